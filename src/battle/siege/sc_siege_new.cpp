// The older all-in-one siege engine: its frame with the built-in ram and catapult driver, the
// fire cycle read off the clips, crew, searches, damage and its remote calls.
#include "battle/siege/sc_siege_new.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/characters/ai/sc_bot.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/feeds/gui_damage.h"
#include "battle/hud/sc_camera2.h"
#include "battle/hud/sc_input.h"
#include "battle/siege/sc_siege_drive.h"
#include "data/functions.h"
#include "data/resources.h"
#include "engine/anim/animation.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"
#include "engine/net/network.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"

namespace {

// The stored switch of the developer keys; players never have it.
constexpr const char* kDeveloperKeys = "developer_keys";

// The clip names are also the keys FireCycle looks up, so "load" and "fire" must stay the same in
// both places. The none value yields an empty name.
const char* ClipName(sc_siege_new::EnumAnim a) {
  switch (a) {
    case sc_siege_new::EnumAnim::idle: return "idle";
    case sc_siege_new::EnumAnim::move: return "move";
    case sc_siege_new::EnumAnim::load: return "load";
    case sc_siege_new::EnumAnim::fire: return "fire";
    case sc_siege_new::EnumAnim::death: return "death";
    case sc_siege_new::EnumAnim::none: break;
  }
  return "";
}

// Also false for no soldier at all, so callers may pass an empty controlling place.
bool IsBot(const sc_man* m) { return m && m->script_bot; }


// Whether the remote call running now comes from a participant of the room (always outside one).
bool FromParticipant() {
  // In a room, a call without a sender and one from a player who has left both fail the test.
  if (!eng::Network::InRoom()) return true;
  const eng::NetworkPlayerPtr s = eng::Network::Sender();
  return s && eng::Network::FindPlayer(s->actor_number);
}

// The HUD text of a hit: 100 / (health_max / damage) in floats, held to 0..100 so a hit
// larger than the whole health, or an engine without health, never shows a broken number.
std::string FloatHitText(int health_max, float damage) {
  // A hit of 30 on 400 health is 7.5 percent and shows as 8%. A hit of 0 divides to infinity and
  // then to 0, which shows as 0%.
  float share = health_max > 0 ? std::ceil(100 / (static_cast<float>(health_max) / damage)) : 100;
  if (!std::isfinite(share)) share = 100;
  return std::to_string(static_cast<int>(std::clamp(share, 0.0f, 100.0f))) + "%";
}

}  // namespace

// Gives an empty reference for a missing list, an empty list or an empty path. Callers test the
// result before they read the list's volume, and that test is also what keeps them from following
// a null list.
eng::AssetRef<eng::AudioClip> sc_siege_new::AnyClip(const ClassAudioClip* list) {
  if (!list || list->sound.empty()) return {};
  const int i = eng::Random::Range(0, static_cast<int>(list->sound.size()));
  const std::string& path = list->sound[static_cast<size_t>(i)].path;
  return path.empty() ? eng::AssetRef<eng::AudioClip>() : eng::Resources::Load<eng::AudioClip>(path);
}

void sc_siege_new::Start() {
  if (!script_game)
    if (eng::Object* g = eng::Object::Find("Game")) script_game = g->GetComponent<sc_game>();
  // Deliberately not sc_unit::Start: the prototype stays off the manager's lists.
  sc_game* game = script_game.get();
  // LeadTime and SetShotAngle both need the projectile's mass, which is read from the body of its
  // model. If no model or body is found, projectile_mass keeps the value it had.
  if (game && game->res_projectile) {
    ResourcesTransforms& r = *game->res_projectile;
    const auto kind = static_cast<size_t>(projectile);
    // The model already held by the resources is preferred; it is loaded by path only when that
    // slot is missing or empty.
    eng::Transform* model = kind < r.current_transform.size() ? r.current_transform[kind].get() : nullptr;
    if (!model && kind < r.path.size() && !r.path[kind].empty()) model = r.Load(static_cast<int>(kind));
    if (const eng::Rigidbody* body = model ? model->gameObject()->GetComponent<eng::Rigidbody>() : nullptr)
      projectile_mass = body->mass();
  }
  // Looked up once, here. A ram without a gate is not driven at all, because Drive tests
  // enemy_gate.
  if (type == EnumSiegeType::ram) enemy_gate = siege_drive::SceneGate(game);
}

// The order on the running copy matters: Drive sets throttle and steer and may fire, the countdown
// and FireCycle advance the condition, and Steering and Driving then act on the result within the
// same frame.
void sc_siege_new::Update() {
  const float dt = eng::Time::deltaTime();
  // A developer's shortcut to a wreck; players never have the switch.
  if (eng::Input::GetKey(eng::KeyCode::K) && eng::Settings::GetInt(kDeveloperKeys) == 1 && !death) {
    // Death switches the object off, so nothing more is done in this frame.
    Death();
    return;
  }
  // The health bar takes the camera's rotation each frame and so keeps facing the viewer.
  if (health_parent && script_game && script_game->script_camera)
    if (const eng::Transform* cam = script_game->script_camera->transform()) health_parent->SetRotation(cam->rotation());
  if (health_mesh && health_max > 0) {
    eng::Vector3 s = health_mesh->localScale();
    // Health 150 of 600 scales the bar to 0.25; negative health is held at 0 so the bar does not
    // flip over.
    s.x = static_cast<float>(std::max(health, 0)) / static_cast<float>(health_max);
    health_mesh->SetLocalScale(s);
  }
  if (siege_drive::RunsHere(*this)) {
    if (controll_man) Drive();
    // Zero means no reload is running. The test around the countdown makes Loaded run once, on the
    // frame that reaches the end.
    if (reload_timer > 0) {
      reload_timer -= dt;
      if (reload_timer <= 0) Loaded();
    }
    FireCycle();
    Steering();
    if (rigid_body) Driving();
    // Crew changes are picked up every five seconds, so controll_man and the crew share can lag
    // behind the places by that long.
    timer_5 += dt;
    if (timer_5 >= 5) {
      UpdatePlaces();
      timer_5 = 0;
    }
    findman_timer += dt;
    if (findman_timer >= findman_timer_max) {
      FindNearMans();
      // The restart value is random within a fifth of the period, which spreads the searches of
      // several engines over different frames.
      findman_timer = eng::Random::Range(0.0f, findman_timer_max / 5);
    }
  } else {
    // Followers take only idle and move from network_anim. Firing and loading reach them as
    // FireNet and LoadNet, and this test keeps the line from cutting those clips short.
    if (network_anim == EnumAnim::idle || network_anim == EnumAnim::move) PlayAnim(network_anim, anim_speed);
    // The move loop is stopped only if it is what the source holds, so a fire or load sound plays
    // to its end.
    if (current_anim == EnumAnim::idle && HoldsMoveClip()) StopSound();
    if (current_anim == EnumAnim::move) MoveLoop();
  }
  // Tested on every copy, running or following; the death flag keeps it to one call.
  if (health < 1 && !death) Death();
}

// A ram with a gate is driven whoever holds the controlling place, while a catapult is driven only
// for a bot. In the remaining cases throttle and steer are left as they were set elsewhere.
void sc_siege_new::Drive() {
  if (type == EnumSiegeType::ram && enemy_gate)
    DriveRam();
  else if (type == EnumSiegeType::catapult && controlled && IsBot(controll_man.get()))
    DriveCatapult();
}

// Far from the gate the ram follows its waypoints. Within twice the stop distance it turns to the
// gate itself, and within the stop distance it stands and strikes.
void sc_siege_new::DriveRam() {
  const sc_unit& gate = *enemy_gate;
  const eng::Transform& hull = *transform();
  target = gate.transform();
  // The gate is down: the route runs out and the engine goes out of use.
  if (gate.death) NextPoint();
  target_distance = siege_drive::GroundDistance(gate.transform()->position(), hull.position());
  // With a stop distance of 4, the ram leaves the route below 8 and halts below 4.
  if (target_distance < stop_distance * 2) {
    const float e = siege_drive::YawError(hull, gate.transform()->position());
    if (target_distance < stop_distance) {
      throttle = 0;
      // Called in each frame spent in reach; Fire ignores the calls that come while a shot or a
      // reload is running.
      Fire();
    } else {
      // With an error of 20 degrees or more the ram turns on the spot, because driving on would
      // carry it off its line.
      throttle = std::fabs(e) < 20 ? 1.0f : 0.0f;
    }
    steer = siege_drive::Steer(e, 1);
    return;
  }
  if (point.empty()) return;
  // The index is held inside the route before it is used, since it can be set through the
  // registered field.
  current_point = std::clamp(current_point, 0, static_cast<int>(point.size()) - 1);
  const eng::Transform* p = point[static_cast<size_t>(current_point)].get();
  if (!p) return;
  target_distance = eng::Vector3::Distance(p->position(), hull.position());
  const float e = siege_drive::YawError(hull, p->position());
  // A waypoint counts as reached within a distance of 1. The last one only stops the ram, as there
  // is no next point to move on to.
  if (target_distance > 1)
    throttle = std::fabs(e) < 20 ? 1.0f : 0.0f;
  else if (current_point < static_cast<int>(point.size()) - 1)
    NextPoint();
  else
    throttle = 0;
  steer = siege_drive::Steer(e, 1);
}

// An enemy comes first and makes the catapult stand and aim; without one it drives to its target;
// without either it stops and looks for a target.
void sc_siege_new::DriveCatapult() {
  const float dt = eng::Time::deltaTime();
  const eng::Transform& hull = *transform();
  if (const sc_man* m = enemy_man.get()) {
    throttle = 0;
    const eng::Vector3 body = m->transform()->position();
    enemy_distance = eng::Vector3::Distance(body, hull.position());
    // The errors are taken toward the aim point as it was, before it moves to the lead.
    const eng::Vector3 was = target_point ? target_point->position() : body;
    enemy_angle = siege_drive::LookAngles(hull.position(), was);
    const float e = siege_drive::YawError(hull, was);
    // The lead uses the distance to the body as it is now, not to the led point, so the estimate
    // does not feed on itself.
    const float lead = siege_drive::LeadTime(enemy_distance, static_cast<float>(force), projectile_mass);
    // A soldier moving at 2 along x with a lead of 1.5 seconds is aimed at 3 ahead of his body.
    if (target_point) target_point->SetPosition(body + m->current_velocity * lead);
    steer = siege_drive::Steer(e, 0.5f);
    // The shot needs less than 2 degrees of yaw error and a pitch strictly inside angle_max. The
    // dead band above is 0.5, so steering goes on after firing is already allowed.
    if (std::fabs(e) < 2 && siege_drive::PitchInside(enemy_angle.x, angle_max)) Fire();
  } else if (const eng::Transform* t = target.get()) {
    target_distance = eng::Vector3::Distance(t->position(), hull.position());
    target_angle = siege_drive::LookAngles(hull.position(), t->position());
    const float e = siege_drive::YawError(hull, t->position());
    // Closer than this the direction to the target swings wildly, so both throttle and steer are
    // released.
    if (target_distance > 1) {
      throttle = std::fabs(e) < 20 ? 1.0f : 0.0f;
      steer = siege_drive::Steer(e, 1);
    } else {
      throttle = steer = 0;
    }
  } else {
    throttle = steer = 0;
    // This timer runs only while there is neither enemy nor target.
    find_target_timer -= dt;
    if (find_target_timer <= 0) FindTarget();
  }
  // The enemy timer runs in all three cases, so an enemy already chosen is tested again for death,
  // range and sight.
  find_enemy_timer -= dt;
  if (find_enemy_timer <= 0) FindEnemy();
}

// The cycle goes from idle by Fire to the fire condition, by Shot and Load to the load condition,
// and by Loaded back to idle. The clip times drive it, so the playing speed of the clips also sets
// the rate of fire.
void sc_siege_new::FireCycle() {
  eng::Animation* a = anim_component.get();
  if (condition == EnumCondition::load) {
    const eng::AnimationState* load = a ? a->GetState("load") : nullptr;
    // The timer is refilled in each frame spent past nine tenths of the clip. The countdown in
    // Update therefore makes headway only once the clip time has left that stretch.
    if (!a || (load && load->time > load->length() * 0.9f)) reload_timer = reload_timer_max;
  } else if (condition == EnumCondition::fire) {
    const eng::AnimationState* fire = a ? a->GetState("fire") : nullptr;
    if (!fire) {
      // Without a player the clips never run out: the shot leaves at once.
      if (have_projectile) {
        // Shot sets reload_timer to zero, so the refill has to come after it.
        Shot();
        reload_timer = reload_timer_max;
      }
      return;
    }
    // The event is a fraction of the clip: 0.5 on a clip of 2 seconds releases the shot after 1
    // second of clip time. have_projectile is cleared by Shot and keeps this from repeating.
    if (have_projectile && fire->time > fire->length() * anim_event_projectile) Shot();
    // Tested after the release, so the shot has left before loading starts. A clip set without
    // "load" goes straight to the countdown.
    if (fire->time > fire->length() * 0.9f) {
      if (a->has("load"))
        Load();
      else
        reload_timer = reload_timer_max;
    }
  }
}

void sc_siege_new::Steering() {
  const float dt = eng::Time::deltaTime();
  // The heading is turned directly rather than by a force on the body, so it also works for an
  // engine without one.
  if (steer != 0) {
    steering = true;
    eng::Vector3 e = transform()->localEulerAngles();
    // Steer 1 with mobility 20 turns 20 degrees a second. A positive yaw error comes out of
    // siege_drive::Steer as a negative value, which lowers the yaw and closes the error.
    e.y += steer * mobility * dt;
    transform()->SetLocalEulerAngles(e);
    // Turning on the spot borrows the move clip at half speed. Small corrections up to 0.2 do not
    // start it, which keeps a ram or catapult that is nearly on line from flickering between
    // clips.
    if (condition == EnumCondition::idle && std::fabs(steer) > 0.2f) {
      PlayAnim(EnumAnim::move, 0.5f);
      MoveLoop();
    }
  } else if (steering && condition == EnumCondition::idle) {
    // The flag lets Stop run once when the turn ends instead of in each idle frame.
    steering = false;
    Stop();
  }
}

void sc_siege_new::Driving() {
  const float dt = eng::Time::deltaTime();
  eng::Rigidbody& body = *rigid_body;
  velocity = body.velocity();
  magnitude = velocity.magnitude();
  // Signed: negative when the engine rolls backward, which makes the move clip below run in
  // reverse.
  current_speed = eng::Vector3::Dot(velocity, transform()->forward());
  // The throttle is frozen during firing and loading. Fire starts only from idle, when the wanted
  // speed is at most 0.1, so with an unchanged speed setting the move branch below cannot break
  // into the cycle.
  if (condition != EnumCondition::load && condition != EnumCondition::fire) {
    // A crew of 2 in 4 places halves the throttle that can be reached. With mobility 20 the step
    // is 0.2 a second, so going from 0 to 1 takes five seconds.
    const float want = throttle * mans_throttle, step = mobility * dt * 0.01f;
    current_throttle += std::clamp(want - current_throttle, -step, step);
  }
  const eng::Vector3 wanted = transform()->forward() * (speed * current_throttle);
  // The small threshold lets the engine come to rest as the throttle fades out instead of staying
  // in the move condition.
  if (wanted.magnitude() > 0.1f) {
    condition = EnumCondition::move;
    // The body keeps its own vertical speed, so gravity still acts while it drives; only the
    // ground part is replaced.
    body.SetVelocity({wanted.x, body.velocity().y, wanted.z});
    PlayAnim(EnumAnim::move, std::clamp(current_speed * anim_move_speed, -5.0f, 5.0f));
    MoveLoop();
  } else if (condition == EnumCondition::move) {
    Stop();
  }
}

bool sc_siege_new::HoldsMoveClip() const {
  // An engine without a move sound has no loop to hold, so the answer is false before a path is
  // loaded.
  if (!audio_source || !audio_source->clip || !sound_move || sound_move->audio.path.empty()) return false;
  return audio_source->clip == eng::Resources::Load<eng::AudioClip>(sound_move->audio.path);
}

void sc_siege_new::MoveLoop() {
  if (!sound_move || sound_move->audio.path.empty()) return;
  // Called in each frame of movement. PlaySound skips a looping clip that is already set, so the
  // loop is not restarted.
  PlaySound(eng::Resources::Load<eng::AudioClip>(sound_move->audio.path), sound_move->volume, true);
}

void sc_siege_new::Fire() {
  // The one gate into the cycle: the engine has to be loaded and at rest, which makes repeated
  // calls from the drivers harmless.
  if (!have_projectile || condition != EnumCondition::idle) return;
  condition = EnumCondition::fire;
  if (anim_component) PlayAnim(EnumAnim::fire, anim_fire_speed);
  const eng::AssetRef<eng::AudioClip> clip = AnyClip(sound_fire.get());
  if (clip) PlaySound(clip, sound_fire->volume, false);
  // The others get only the clip and its sound from this; the projectile follows in a call of its
  // own at the moment of release.
  if (net_view && eng::Network::InRoom()) net_view->RPC("FireNet", eng::RpcTarget::Others);
}

void sc_siege_new::Shot() {
  // A ram has no projectile: its shot is the blow at the gate, yet have_projectile still marks it
  // as ready.
  if (type == EnumSiegeType::ram)
    GateDamage();
  else
    CreateProjectile();
  have_projectile = false;
  reload_timer = 0;
}

void sc_siege_new::Load() {
  // A second call would start the sound again and send another LoadNet, so it is ignored.
  if (condition == EnumCondition::load) return;
  condition = EnumCondition::load;
  PlayAnim(EnumAnim::load, anim_load_speed);
  const eng::AssetRef<eng::AudioClip> clip = AnyClip(sound_load.get());
  if (clip) PlaySound(clip, sound_load->volume, false);
  if (net_view && eng::Network::InRoom()) net_view->RPC("LoadNet", eng::RpcTarget::Others);
}

void sc_siege_new::Loaded() {
  // Stop returns the condition to idle; without that Fire would refuse the next shot even though
  // the engine is loaded.
  Stop();
  have_projectile = true;
  if (visual_projectile) visual_projectile->gameObject()->SetActive(true);
  if (net_view && eng::Network::InRoom()) net_view->RPC("LoadedNet", eng::RpcTarget::Others);
}

void sc_siege_new::Stop() {
  // A fire or load sound is left to finish; only the move loop is cut.
  if (HoldsMoveClip()) StopSound();
  condition = EnumCondition::idle;
  PlayAnim(EnumAnim::idle, 1);
}

void sc_siege_new::PlayAnim(EnumAnim _anim, float _speed) {
  eng::Animation* a = anim_component.get();
  if (!a) return;
  // The speed is set before the test for the same clip, so the move clip follows the engine's
  // speed from frame to frame without being faded in anew.
  if (eng::AnimationState* s = a->GetState(ClipName(_anim))) s->speed = _speed;
  anim_speed = _speed;
  // A clip is faded in only on a change. Two shots in a row both show because Loaded passes
  // through idle between them.
  if (current_anim == _anim) return;
  // Set even when the player lacks the clip, so the state that followers read does not depend on
  // which clips the model has.
  network_anim = current_anim = _anim;
  if (a->has(ClipName(_anim))) a->CrossFade(ClipName(_anim));
}

void sc_siege_new::PlaySound(const eng::AssetRef<eng::AudioClip>& _sound, float _volume, bool _loop) {
  eng::AudioSource* s = audio_source.get();
  // Only a looping request for the clip already set is skipped; a sound played once starts again
  // each time.
  if (!s || (_loop && s->clip == _sound)) return;
  if (!s->enabled()) s->SetEnabled(true);
  s->clip = _sound;
  s->volume = _volume;
  s->loop = _loop;
  s->Play();
}

void sc_siege_new::StopSound() {
  if (eng::AudioSource* s = audio_source.get()) {
    s->loop = false;
    // With the clip cleared HoldsMoveClip turns false, and the next MoveLoop is able to start the
    // loop again.
    s->clip = {};
    s->Stop();
  }
}

void sc_siege_new::CreateProjectile() {
  // Has to come first: it turns the parent of the shot point, whose position and rotation are read
  // below.
  if (target_point) SetShotAngle(target_point->position());
  if (visual_projectile) visual_projectile->gameObject()->SetActive(false);
  sc_game* game = script_game.get();
  if (!game || !shot_point) return;
  // The push is built along the shot point's own axes. An accuracy of 0.5 adds up to 500 sideways
  // and 500 up or down to the forward force, so a larger value spreads the shots more and 0 sends
  // them straight.
  const eng::Vector3 push = shot_point->rotation() * eng::Vector3(1000.0f * eng::Random::Range(-accuracy, accuracy),
                                                                   1000.0f * eng::Random::Range(-accuracy, accuracy),
                                                                   static_cast<float>(force));
  const eng::Vector3 spin(static_cast<float>(eng::Random::Range(-1000, 1000)),
                          static_cast<float>(eng::Random::Range(-1000, 1000)),
                          static_cast<float>(eng::Random::Range(-1000, 1000)));
  const int kind = static_cast<int>(projectile);
  game->CreateProjectile(kind, shot_point->position(), shot_point->rotation(), push, spin, damage, this,
                         controll_man.get());
  // The random push and spin are drawn once and sent along, so the other copies start their
  // projectile from the same values.
  if (net_view && eng::Network::InRoom())
    net_view->RPC("CreateProjectileNet", eng::RpcTarget::Others,
                  {kind, shot_point->position(), shot_point->eulerAngles(), push, spin});
}

void sc_siege_new::GateDamage() {
  sc_unit* gate = enemy_gate.get();
  if (!gate || gate->death) return;
  // The distance is measured again at the moment of the blow, as the ram may have been moved since
  // Fire was called.
  if (siege_drive::GroundDistance(gate->transform()->position(), transform()->position()) < stop_distance)
    gate->Damage(static_cast<float>(damage), transform()->forward(), 0, nullptr);
}

// Finds the pitch for a target and turns the shot point's parent to it. Distance, force and
// projectile mass decide the lift.
void sc_siege_new::SetShotAngle(const eng::Vector3& _position) {
  if (!shot_point) return;
  const eng::Vector3 from = shot_point->position();
  const float d = eng::Vector3::Distance(from, _position);
  const float pitch = siege_drive::LookAngles(from, _position).x;
  const float g = eng::Physics::gravity().y;
  // No mass: no ballistic solution, the last angle stays.
  if (projectile_mass > 0) {
    // Force 10000 and mass 10 give a launch speed of 50 for the formula below.
    const float v = static_cast<float>(force) / projectile_mass / 20;
    // Only a target below the shot point lifts the aim; one above gets no correction.
    const float height = std::max((from.y - _position.y) * 0.07f, 0.0f);
    // Half the arcsine of d * g / v² is the launch angle on level ground. For distance 100, speed
    // 50 and gravity -9.81 the arcsine is about 23.1 degrees, so 11.55 are subtracted from the
    // pitch; the long constant turns radians into degrees.
    const float a = height + pitch + std::asin(-d * g / (v * v)) * -57.29578f * 0.5f;
    // Out of reach, the arcsine gets a value above 1 and yields NaN. The previous angle is then
    // kept rather than passed into a rotation.
    if (std::isfinite(a)) fire_angle = a;
  }
  if (!shot_point_parent) return;
  const eng::Vector3 own = transform()->localEulerAngles();
  const float yaw = transform()->eulerAngles().y;
  // On a hull rolled by 45 degrees or more the parent is left alone. Yaw and a level roll are set
  // first, and the pitch is added only if the hull's own pitch is below 45 degrees as well.
  if (Functions::AngleSingle180Abs(own.z) < 45) {
    shot_point_parent->SetEulerAngles({shot_point_parent->eulerAngles().x, yaw, 0});
    if (Functions::AngleSingle180Abs(own.x) < 45)
      shot_point_parent->SetEulerAngles({fire_angle, yaw, shot_point_parent->eulerAngles().z});
  }
}

void sc_siege_new::Damage(float _damage, const eng::Vector3&, int, sc_man* _killer) {
  // Drawn from the damage to 1.5 times it, cut to a whole number within int's range.
  const float hi = _damage * 1.5f;
  // Damage 40 takes between 40 and 60. The clamp comes before the cast, since casting a float
  // beyond int's range is undefined, and a damage that is not finite takes nothing.
  const int n = std::isfinite(hi) ? static_cast<int>(std::clamp(eng::Random::Range(_damage, hi), -1e9f, 1e9f)) : 0;
  health -= n;
  sc_input* input = script_game ? script_game->script_input.get() : nullptr;
  gui_damage* feed = nullptr;
  // A player at the controls sees the hit as damage taken; otherwise a player who dealt it sees it
  // as damage done. One hit feeds at most one of the two.
  if (input && controll_man && controll_man->player)
    feed = input->damage_player.get();
  else if (input && _killer && _killer->player)
    feed = input->damage_enemy.get();
  // An engine already dead counts as standing here, so a later hit neither shows as the final one
  // nor calls Death again.
  const bool stands = health > 0 || death;
  if (feed) feed->AddElement(stands ? 6 : 7, FloatHitText(health_max, _damage));
  if (!stands) Death();
  // The owner's own copy has taken the hit already; sent to itself it would count twice.
  if (net_view && eng::Network::InRoom() && !net_view->IsMine())
    net_view->RPC("DamageNet", Functions::TargetOwner(net_view.get()), {n});
}

void sc_siege_new::Death() {
  // Set before anything else, because Update and Damage both test it to avoid a second death.
  death = true;
  const eng::Transform& me = *transform();
  if (death_object) {
    // The wreck is a separate object at the engine's pose, so it stays when the engine's own
    // object is switched off below.
    eng::Object* wreck = eng::Runtime::Get().Instantiate(*death_object->gameObject(), me.position(), me.rotation());
    for (int i = 0; i < wreck->transform().childCount(); ++i)
      eng::Destroy(wreck->transform().GetChild(i)->gameObject(), eng::Random::Range(5.0f, 10.0f));
    const eng::AssetRef<eng::AudioClip> clip = AnyClip(sound_death.get());
    // The wreck's own audio source is preferred, as the engine's object is about to be switched
    // off.
    if (eng::AudioSource* s = wreck->GetComponent<eng::AudioSource>(); s && clip)
      Functions::PlayAudio(s, clip, sound_death->volume);
    else if (clip)
      PlaySound(clip, sound_death->volume, false);
  } else if (const eng::AssetRef<eng::AudioClip> clip = AnyClip(sound_death.get())) {
    PlaySound(clip, sound_death->volume, false);
  }
  gameObject()->SetActive(false);
}

void sc_siege_new::UpdatePlaces() {
  // The controlling soldier is chosen anew on each pass, so an engine whose crew has gone ends up
  // without one.
  controll_man = nullptr;
  controll_place = 0;
  const int n = static_cast<int>(place.size());
  int manned = 0, reserved = 0;
  for (int j = 0; j < n; ++j) {
    ClassPlace* p = place[static_cast<size_t>(j)].get();
    if (!p) continue;
    if (activate) {
      const bool has_man = static_cast<bool>(p->man), has_busy = static_cast<bool>(p->busy_man);
      // This looks from the far end while the loop counts up, so the last hit, and the one that
      // stays, is the lowest manned index. With three manned places it picks 2, then 1, then 0.
      // The engine also takes that soldier's team.
      if (const ClassPlace* q = place[static_cast<size_t>(n - 1 - j)].get(); q && q->man) {
        controll_place = n - 1 - j;
        controll_man = q->man;
        team = q->man->team;
      }
      if (p->man && p->man->death) p->man = nullptr;
      if (p->busy_man && p->busy_man->death) p->busy_man = nullptr;
      manned += has_man;
      reserved += has_busy;
    } else if (sc_man* m = p->man.get(); m && !m->death) {
      // Out of use: the crew leaves. The soldier's own leave step knows only the engine.
      p->man = nullptr;
      if (p->busy_man.get() == m) p->busy_man = nullptr;
      if (j == controll_place) throttle = steer = 0;
      m->UnuseSiege();
    }
  }
  // An engine without places is neither full nor reserved, although both counts would equal n.
  full = n > 0 && manned == n;
  full_busy = n > 0 && reserved == n;
  // No places: no crew share rather than 0 / 0.
  mans_throttle = n > 0 ? static_cast<float>(manned) / static_cast<float>(n) : 0;
}

// The range test is strict at both ends. The bound is the full range for a fresh test and the
// distance of the best find so far during a search.
bool sc_siege_new::InField(const eng::Vector3& at, float bound) const {
  const float d = eng::Vector3::Distance(at, transform()->position());
  if (!(static_cast<float>(range_min) < d && d < bound)) return false;
  // The pitch is taken from the shot point, where the projectile starts, while the distance is
  // measured from the hull.
  const eng::Vector3 from = shot_point ? shot_point->position() : transform()->position();
  return siege_drive::PitchInside(siege_drive::LookAngles(from, at).x, angle_max);
}

// The line ends 1.5 above the soldier's position and must strike him first. A line that meets
// nothing counts as unseen, just like one stopped by a wall.
bool sc_siege_new::Seen(const sc_man& m, const eng::Vector3& eye) const {
  eng::RaycastHit hit;
  const int mask = script_game ? script_game->layer_mask_unit : eng::Physics::kDefaultRaycastLayers;
  if (!eng::Physics::Linecast(eye, m.transform()->position() + eng::Vector3(0, 1.5f, 0), &hit, mask)) return false;
  const eng::Transform* root = hit.root();
  // A soldier who serves an engine may be hidden behind it, so hitting that engine counts as
  // seeing him.
  return root && (root == m.transform()->root() ||
                  (m.script_siege && root == m.script_siege->transform()->root()));
}

void sc_siege_new::FindNearMans() {
  if (full_busy || !activate || !script_game) return;
  float best = find_mans_radius;
  const eng::Vector3 eye = (find_point ? find_point->position() : transform()->position()) + eng::Vector3(0, 1.5f, 0);
  for (const auto& ref : script_game->man) {
    const sc_man* m = ref.get();
    if (!m || m->death || !IsBot(m) || m->script_siege) continue;
    if (const auto* bot = dynamic_cast<const sc_bot*>(m->script_bot.get()); bot && bot->script_siege) continue;
    if (team != -1 && m->team != team) continue;
    const float d = eng::Vector3::Distance(m->transform()->position(), transform()->position());
    if (d < best && Seen(*m, eye)) best = d;
  }
  // The choice is not acted on: this engine gets crew only from soldiers who come by themselves.
}

void sc_siege_new::FindTarget() {
  // Set before the early returns, so a search that cannot run also waits 5 to 10 seconds before
  // the next try.
  find_target_timer = eng::Random::Range(5.0f, 10.0f);
  const sc_man* op = controll_man.get();
  if (!IsBot(op) || target || !script_game) return;
  const int enemy = op->team_enemy;
  // The enemy index comes from the soldier, so it is tested against the team list, and the entry
  // itself may still be null.
  if (enemy < 0 || enemy >= static_cast<int>(script_game->team.size()) || !script_game->team[static_cast<size_t>(enemy)])
    return;
  const auto& list = script_game->team[static_cast<size_t>(enemy)]->man;
  // The target is a random soldier, not the nearest: it gives the catapult somewhere to drive,
  // while FindEnemy picks whom to shoot at.
  for (EnumTarget t : target_type)
    if (t == EnumTarget::man && !list.empty())
      if (const eng::Behaviour* m = list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))].get())
        target = m->transform();
}

void sc_siege_new::FindEnemy() {
  float r = 1000, last = 0;
  for (EnumTarget t : target_type) {
    if (t == EnumTarget::man) last = FindManEnemy();
    r = std::min(r, last);
  }
  // The value 1000 means no enemy was found and none is expected, so the next search is put off by
  // 5 to 10 seconds.
  if (r == 1000) {
    find_enemy_timer = eng::Random::Range(5.0f, 10.0f);
  } else {
    // Otherwise the result is read as seconds. If an enemy could be in range after 12, the next
    // search comes 12 to 14 seconds from now; the clamp keeps the wait from falling below 3 or
    // growing far past 30.
    const float t = std::clamp(r, 3.0f, 30.0f);
    find_enemy_timer = eng::Random::Range(t, t + 2);
  }
}

// Stores the nearest enemy who can be hit and returns how long the next search may wait: 1000 for
// no prospect, 3 for an enemy that is kept, otherwise the shortest time until a soldier might come
// into range.
float sc_siege_new::FindManEnemy() {
  const sc_man* op = controll_man.get();
  if (!IsBot(op) || !script_game) return 1000;
  auto eye_for = [this](const sc_man& m) {
    // Without a viewing point the line starts 50 above the soldier, which tests whether the sky
    // over him is open instead of the view from the engine.
    return see_point ? see_point->position() : m.transform()->position() + eng::Vector3(0, 50, 0);
  };
  // An enemy who still qualifies is kept even if another has come nearer, so the aim does not jump
  // between soldiers.
  if (const sc_man* e = enemy_man.get(); e && !e->death && InField(e->transform()->position(), static_cast<float>(range)) &&
                                         Seen(*e, eye_for(*e)))
    return 3;
  enemy_man = nullptr;
  const int enemy = op->team_enemy;
  if (enemy < 0 || enemy >= static_cast<int>(script_game->team.size()) || !script_game->team[static_cast<size_t>(enemy)])
    return 1000;
  float result = 1000, bound = static_cast<float>(range);
  sc_man* found = nullptr;
  for (const auto& ref : script_game->team[static_cast<size_t>(enemy)]->man) {
    auto* m = dynamic_cast<sc_man*>(ref.get());
    if (!m || m->death) continue;
    const float d = eng::Vector3::Distance(m->transform()->position(), transform()->position());
    // Each find lowers the bound to its own distance, so only a nearer soldier can replace it and
    // the last find is the nearest.
    if (InField(m->transform()->position(), bound) && Seen(*m, eye_for(*m))) {
      found = m;
      bound = d;
    }
    const float closing = speed + m->potencial_speed;
    // At distance 260 with range 200 and a joint speed of 6 the wait is 10 seconds. Inside the
    // range the value is negative, which the clamp in FindEnemy lifts to 3. Speeds that add up to
    // nothing are skipped to avoid dividing by zero.
    if (closing > 0) result = std::min(result, (d - static_cast<float>(range)) / closing);
  }
  if (found) enemy_man = found;
  return result;
}

void sc_siege_new::NextPoint() {
  const int last = static_cast<int>(point.size()) - 1;
  // Also covers an empty route, where last is -1.
  if (current_point >= last) return;
  ++current_point;
  // Moving on to the last point takes the engine out of use: with three points that is the step
  // from 1 to 2. UpdatePlaces then sends the crew away on its next pass.
  if (current_point == last) activate = false;
}

void sc_siege_new::TargetPosPlus() {
  if (!target_point) return;
  eng::Vector3 p = target_point->localPosition();
  p.x = 0;
  // The aim point moves outward by 10 a second in local space, and x is reset so that it stays
  // straight ahead.
  p.z += 10 * eng::Time::deltaTime();
  // The length includes the height, so the test can trigger a little before z alone reaches the
  // range; the point is then set to the full range at its own height.
  if (p.magnitude() >= static_cast<float>(range)) p = {0, p.y, static_cast<float>(range)};
  target_point->SetLocalPosition(p);
}

void sc_siege_new::TargetPosMinus() {
  if (!target_point) return;
  eng::Vector3 p = target_point->localPosition();
  p.x = 0;
  p.z -= 10 * eng::Time::deltaTime();
  // The lower limit mirrors TargetPosPlus: the point cannot be drawn nearer than range_min.
  if (p.magnitude() <= static_cast<float>(range_min)) p = {0, p.y, static_cast<float>(range_min)};
  target_point->SetLocalPosition(p);
}

void sc_siege_new::SetViewID() {
  if (!net_view || !eng::Network::InRoom()) return;
  // What is sent is the local player, not a view id: the call asks the one who runs the view to
  // hand it over.
  net_view->RPC("SetViewIDNet", Functions::TargetOwner(net_view.get()), {eng::Value(eng::Network::LocalPlayer())});
}

void sc_siege_new::SetViewIDNet(std::shared_ptr<eng::NetworkPlayer> _player) {
  if (!net_view || !_player) return;
  // The view goes only to the player who asks for it.
  const eng::NetworkPlayerPtr sender = eng::Network::Sender();
  if (eng::Network::InRoom() && (!sender || sender->actor_number != _player->actor_number)) {
    eng::LogWarning("SetViewIDNet on siege engine \"" + gameObject()->name.str() + "\": dropped, sent by player " +
                    std::to_string(sender ? sender->actor_number : 0) + " for player " +
                    std::to_string(_player->actor_number));
    return;
  }
  // Only the holder can pass the view on, so on other copies the request ends here.
  if (!net_view->IsMine()) return;
  // Looked up by number, so the view goes to the room's own entry for that player.
  net_view->TransferOwnership(eng::Network::FindPlayer(_player->actor_number));
}

void sc_siege_new::FireNet() {
  if (!Functions::SentByActor(net_view.get(), false)) return;
  // PlayAnim also stores fire in network_anim, so the follower branch of Update does not replace
  // the clip with idle or move in the next frame.
  if (anim_component) PlayAnim(EnumAnim::fire, anim_fire_speed);
  const eng::AssetRef<eng::AudioClip> clip = AnyClip(sound_fire.get());
  if (clip) PlaySound(clip, sound_fire->volume, false);
}

void sc_siege_new::LoadNet() {
  if (!Functions::SentByActor(net_view.get(), false)) return;
  // have_projectile and condition are left untouched: the running copy alone advances the cycle,
  // and this one only shows it.
  PlayAnim(EnumAnim::load, anim_load_speed);
  const eng::AssetRef<eng::AudioClip> clip = AnyClip(sound_load.get());
  if (clip) PlaySound(clip, sound_load->volume, false);
}

void sc_siege_new::LoadedNet() {
  if (!Functions::SentByActor(net_view.get(), false)) return;
  // Pairs with CreateProjectileNet, which hides the model when the shot leaves.
  if (visual_projectile) visual_projectile->gameObject()->SetActive(true);
}

void sc_siege_new::CreateProjectileNet(int _projectile, const eng::Vector3& _pos, const eng::Vector3& _rot,
                                       const eng::Vector3& _vel, const eng::Vector3& _tor) {
  if (!Functions::SentByActor(net_view.get(), false)) return;
  const bool stone = _projectile == static_cast<int>(EnumProjectile::stone) ||
                     _projectile == static_cast<int>(EnumProjectile::fire_stone);
  // Of the projectile kinds only the two stones are accepted here. The vectors are tested before
  // use, because a value that is not finite would spread into the projectile's position and
  // movement.
  if (!stone || !eng::IsFinite(_pos) || !eng::IsFinite(_rot) || !eng::IsFinite(_vel) || !eng::IsFinite(_tor)) {
    eng::LogWarning("CreateProjectileNet on siege engine \"" + gameObject()->name.str() + "\": dropped, kind " +
                    std::to_string(_projectile));
    return;
  }
  if (visual_projectile && visual_projectile->gameObject()->activeSelf())
    visual_projectile->gameObject()->SetActive(false);
  if (script_game)
    script_game->CreateProjectileFake(_projectile, _pos, eng::Quaternion::Euler(_rot), _vel, _tor, this);
}

void sc_siege_new::DamageNet(int _damage) {
  // A negative amount would add health, so it is refused along with calls from outside the room.
  if (_damage < 0 || !FromParticipant()) {
    const eng::NetworkPlayerPtr sender = eng::Network::Sender();
    eng::LogWarning("DamageNet on siege engine \"" + gameObject()->name.str() + "\": dropped " +
                    std::to_string(_damage) + " from player " + std::to_string(sender ? sender->actor_number : 0));
    return;
  }
  health -= _damage;
  if (health <= 0) Invoke("DestroyObjectNet", 3);
}

void sc_siege_new::ClassPlace::Reflect(eng::TypeBuilder<ClassPlace>& t) {
  using T = ClassPlace;
  // These are the names under which a place's data is stored and found, so renaming one cuts it
  // off from existing data.
  t.Field("point", &T::point).Field("man", &T::man).Field("busy_man", &T::busy_man).Field("anim", &T::anim);
}
ENG_DEFINE_RECORD(sc_siege_new::ClassPlace)

void sc_siege_new::Reflect(eng::TypeBuilder<sc_siege_new>& t) {
  using T = sc_siege_new;
  t.Field("controll_man", &T::controll_man)
      .Field("enemy_man", &T::enemy_man)
      .Field("enemy_gate", &T::enemy_gate)
      .Field("anim_component", &T::anim_component)
      .Field("rigid_body", &T::rigid_body)
      .Field("audio_source", &T::audio_source)
      .Field("death_object", &T::death_object)
      .Field("visual_projectile", &T::visual_projectile)
      .Field("shot_point", &T::shot_point)
      .Field("shot_point_parent", &T::shot_point_parent)
      .Field("see_point", &T::see_point)
      .Field("target", &T::target)
      .Field("health_mesh", &T::health_mesh)
      .Field("health_parent", &T::health_parent)
      .Field("target_point", &T::target_point)
      .Field("find_point", &T::find_point)
      .Field("place", &T::place)
      .Field("point", &T::point)
      .Field("sound_move", &T::sound_move)
      .Field("sound_fire", &T::sound_fire)
      .Field("sound_load", &T::sound_load)
      .Field("sound_death", &T::sound_death)
      .Field("type", &T::type)
      .Field("current_anim", &T::current_anim)
      .Field("network_anim", &T::network_anim)
      .Field("condition", &T::condition)
      .Field("projectile", &T::projectile)
      .Field("target_type", &T::target_type)
      .Field("controlled", &T::controlled)
      .Field("have_projectile", &T::have_projectile)
      .Field("full_busy", &T::full_busy)
      .Field("full", &T::full)
      .Field("activate", &T::activate)
      .Field("find_radius", &T::find_radius)
      .Field("controll_place", &T::controll_place)
      .Field("throttle", &T::throttle)
      .Field("steer", &T::steer)
      .Field("magnitude", &T::magnitude)
      .Field("current_speed", &T::current_speed)
      .Field("anim_speed", &T::anim_speed)
      .Field("range", &T::range)
      .Field("range_min", &T::range_min)
      .Field("accuracy", &T::accuracy)
      .Field("damage", &T::damage)
      .Field("force", &T::force)
      .Field("kill_icon", &T::kill_icon)
      .Field("current_point", &T::current_point)
      .Field("mobility", &T::mobility)
      .Field("find_mans_radius", &T::find_mans_radius)
      .Field("stop_distance", &T::stop_distance)
      .Field("reload_timer_max", &T::reload_timer_max)
      .Field("findman_timer_max", &T::findman_timer_max)
      .Field("anim_move_speed", &T::anim_move_speed)
      .Field("anim_fire_speed", &T::anim_fire_speed)
      .Field("anim_load_speed", &T::anim_load_speed)
      .Field("anim_event_projectile", &T::anim_event_projectile)
      .Field("angle_max", &T::angle_max)
      .Field("current_throttle", &T::current_throttle)
      .Field("find_enemy_timer", &T::find_enemy_timer)
      .Field("find_target_timer", &T::find_target_timer)
      .Field("reload_timer", &T::reload_timer)
      .Field("findman_timer", &T::findman_timer)
      .Field("timer_5", &T::timer_5)
      .Field("mans_throttle", &T::mans_throttle)
      .Field("enemy_distance", &T::enemy_distance)
      .Field("target_distance", &T::target_distance)
      .Field("projectile_mass", &T::projectile_mass)
      .Field("fire_angle", &T::fire_angle)
      .Field("steering", &T::steering)
      .Field("enemy_angle", &T::enemy_angle)
      .Field("target_angle", &T::target_angle);
  // Remote calls find their target by these strings. A method renamed here must be renamed in the
  // matching RPC call too, for instance "FireNet" in Fire or "DamageNet" in Damage.
  t.Method("FireNet", &T::FireNet)
      .Method("LoadNet", &T::LoadNet)
      .Method("LoadedNet", &T::LoadedNet)
      .Method("CreateProjectileNet", &T::CreateProjectileNet)
      .Method("DamageNet", &T::DamageNet)
      .Method("SetViewIDNet", &T::SetViewIDNet)
      .Method("NextPoint", &T::NextPoint)
      .Method("TargetPosPlus", &T::TargetPosPlus)
      .Method("TargetPosMinus", &T::TargetPosMinus)
      .Method("SetViewID", &T::SetViewID);
}
ENG_DEFINE_COMPONENT(sc_siege_new)

void sc_catapult_new::Damage(float _damage, const eng::Vector3&, int, sc_man*) {
  // A hit is only written to the log; no health is taken and no death follows.
  eng::LogInfo("UnitDamage" + std::to_string(_damage));
}

void sc_catapult_new::Reflect(eng::TypeBuilder<sc_catapult_new>& t) { t.Field("power", &sc_catapult_new::power); }
ENG_DEFINE_COMPONENT(sc_catapult_new)
