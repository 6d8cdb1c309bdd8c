// The siege engine itself: its start, its frame (driving, turret, fire cycle), shots, damage
// and death.
#include "battle/siege/sc_siege.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/feeds/gui_damage.h"
#include "battle/hud/sc_camera2.h"
#include "battle/hud/sc_input.h"
#include "data/functions.h"
#include "engine/anim/animation.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/net/network.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace {

using eng::Vector3;

// A view alone isn't enough, because an engine may carry one while playing outside a room. In that
// case nothing is sent.
bool EngineOnline(const eng::NetworkView* view) { return view && eng::Network::InRoom(); }

// Tells the other machines, when the engine is a networked object in a room.
void SendOthers(eng::NetworkView* view, const std::string& method, std::initializer_list<eng::Value> args = {}) {
  if (EngineOnline(view)) view->RPC(method, eng::RpcTarget::Others, args);
}

void RemoveEngine(std::vector<eng::Ref<eng::Behaviour>>& list, const sc_siege* s) {
  // Also drops empty references and repeated entries, so lists are tidied whenever an engine
  // leaves them.
  std::erase_if(list, [s](const eng::Ref<eng::Behaviour>& b) { return !b || b.get() == s; });
}

// Whole-number sums of content values, kept within int.
int SaturatedInt(long long v) {
  return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Lets `Start` add the engine to the game's list without making a duplicate.
bool HoldsEngine(const std::vector<eng::Ref<eng::Behaviour>>& list, const sc_siege* s) {
  return std::any_of(list.begin(), list.end(), [s](const eng::Ref<eng::Behaviour>& b) { return b.get() == s; });
}

}  // namespace

// These are the clip names the content must use. `HasClip`, `PlayAnim` and the progress check in
// `OwnerStep` all look clips up through them.
const char* sc_siege::AnimName(EnumAnim _anim) {
  switch (_anim) {
    case EnumAnim::idle: return "idle";
    case EnumAnim::move: return "move";
    case EnumAnim::load: return "load";
    case EnumAnim::fire: return "fire";
    case EnumAnim::death: return "death";
    case EnumAnim::none: break;
  }
  return "";
}

// ---- life ----

void sc_siege::Awake() {
  sc_unit::Awake();
  // A game set in the scene is kept, and the search by object name runs only when there is none.
  if (!script_game)
    if (eng::Object* game = eng::Object::Find("Game")) script_game = game->GetComponent<sc_game>();
  // Damage is worked out from `item` in `CreateProjectile` and `GateDamage`, so an engine without
  // one gets a default record.
  if (!item) item = std::make_shared<ClassInventoryItem>();
}

void sc_siege::Start() {
  sc_unit::Start();  // the unit list
  sc_game* game = script_game.get();
  if (game && !HoldsEngine(game->siege, this)) game->siege.emplace_back(this);
  // The mass of the stone is read here for `SetShotAngle`, which needs it to turn `force` into a
  // launch speed. Other projectile kinds skip this.
  if (game && (projectile == EnumProjectile::stone || projectile == EnumProjectile::fire_stone) && game->res_projectile) {
    ResourcesTransforms& res = *game->res_projectile;
    const auto kind = static_cast<size_t>(projectile);
    if (kind < res.path.size() && !res.path[kind].empty()) {
      // The slots for loaded objects are made as many as the paths before `Load` is asked for this
      // kind.
      if (res.current_transform.size() < res.path.size()) res.current_transform.resize(res.path.size());
      if (eng::Transform* t = res.Load(static_cast<int>(kind)))
        if (auto* body = t->gameObject()->GetComponent<eng::Rigidbody>()) projectile_mass = body->mass();
    }
  }
  if (type == EnumSiegeType::ram && game && game->game_setting)
    enemy_siege = dynamic_cast<sc_unit*>(game->game_setting->gate.get());
  // Detached, the platform no longer moves or vanishes with the engine. It therefore goes on the
  // game's garbage list, and `Death` destroys it separately.
  if (eng::Transform* p = platform.get()) {
    p->SetParent(nullptr);
    if (game) game->garbage.emplace_back(p);
  }
  findman_timer = findman_timer_start;
}

// Takes the engine out of the game's lists however it was removed. After `Death` the entries are
// already gone and this finds nothing.
void sc_siege::OnDestroy() {
  sc_unit::OnDestroy();
  if (!script_game) return;
  RemoveEngine(script_game->siege, this);
  LeaveTeamList();
}

void sc_siege::LeaveTeamList() {
  // An engine without a team, or with an index outside the list, is in no team's list, so there is
  // nothing to leave.
  if (!script_game || team_spawn < 0 || team_spawn >= static_cast<int>(script_game->team_controll.size())) return;
  if (const auto& t = script_game->team_controll[static_cast<size_t>(team_spawn)]) RemoveEngine(t->catapult, this);
}

void sc_siege::SetHealth(int _health) { health = health_max = _health; }

// The engine is taken out of every team's list, not just its former one: `Update` calls this after
// `team_spawn` has been overwritten, so the index no longer tells where it was. A team outside the
// list is still stored, but the engine then joins no list.
void sc_siege::SetTeamSpawn(int _team) {
  if (script_game)
    for (const auto& t : script_game->team_controll)
      if (t) RemoveEngine(t->catapult, this);
  team_spawn = team_spawn_old = _team;
  team = _team;
  if (!script_game || _team < 0 || _team >= static_cast<int>(script_game->team_controll.size())) return;
  if (const auto& t = script_game->team_controll[static_cast<size_t>(_team)]) t->catapult.emplace_back(this);
}

void sc_siege::SetSpawnDefenceIndex(int _index) {
  // Both copies are written together; otherwise `Update` would see a difference and assign the
  // slot again in each frame.
  spawn_defence_index = spawn_defence_index_old = _index;
  if (!script_game || !script_game->game_setting) return;
  const auto& slots = script_game->game_setting->siege_defence;
  if (_index >= 0 && _index < static_cast<int>(slots.size()) && slots[static_cast<size_t>(_index)])
    slots[static_cast<size_t>(_index)]->siege = this;
}

// ---- the frame ----

void sc_siege::Update() {
  const float dt = eng::Time::deltaTime();
  // The health bar faces the camera and shows the share left.
  if (eng::Transform* hp = health_parent.get()) {
    // The battle camera is preferred, and the engine's main camera serves when any link of that
    // chain is missing.
    const eng::Camera* cam = script_game && script_game->script_camera && script_game->script_camera->main_camera
                                 ? script_game->script_camera->main_camera.get()
                                 : eng::Camera::main();
    if (cam) hp->SetRotation(cam->transform()->rotation());
  }
  if (eng::Transform* hm = health_mesh.get()) {
    Vector3 s = hm->localScale();
    // This equals health over maximum: 250 of 1000 gives 1 / 4 = 0.25. At zero health the inner
    // quotient is infinite and the result 0. A zero maximum makes the result infinite, which the
    // next line turns into 0.
    const float x = 1.0f / (static_cast<float>(health_max) / static_cast<float>(health));
    s.x = std::isfinite(x) ? x : 0;
    hm->SetLocalScale(s);
  }
  // Outside a room the local machine drives the engine, and in a room the machine that owns its
  // view does. `TEMP_ISMINE` can switch off driving in both cases.
  const bool owner = TEMP_ISMINE && (!eng::Network::InRoom() || (net_view && net_view->IsMine()));
  if (owner)
    OwnerStep(dt);
  else
    FollowerStep();
  // Campaign battles kill an engine only through Damage; round modes also from outside.
  if (!script_game || script_game->game_mod != EnumGameMod::Battle) {
    if (health <= 0 && !death) Death();
    if (death) return;
    // Comparing with the `_old` copies catches values written straight into the fields, and
    // applies them through the setters so that the lists follow.
    if (team_spawn != team_spawn_old) SetTeamSpawn(team_spawn);
    if (spawn_defence_index != spawn_defence_index_old) SetSpawnDefenceIndex(spawn_defence_index);
  }
}

// Runs where the engine isn't driven. Only idle and move are taken from `network_anim`; the fire
// and load phases are announced by the messages `Fire` and `Load` send.
void sc_siege::FollowerStep() {
  if (network_anim == EnumAnim::idle || network_anim == EnumAnim::move) PlayAnim(network_anim, anim_speed);
  // The source is silenced only if it holds the driving loop, so a fire or load sound still
  // playing is left to finish.
  if (current_anim == EnumAnim::idle && audio_source && MoveClip() && audio_source->clip == MoveClip()) StopSound();
  if (current_anim == EnumAnim::move && sound_move) PlaySound(MoveClip(), sound_move->volume, true);
  FindManID();
}

// The order of the steps matters: clip progress is noted in step 2 and acted on by step 1 of the
// next frame. `Fire` starts a cycle, this method brings it to `Shot`, then through loading and the
// reload timer to `Loaded`.
void sc_siege::OwnerStep(float dt) {
  eng::Animation* player = anim_component.get();
  // 1. The fire cycle.
  if (condition == EnumCondition::load) {
    // The timer starts when the load clip has ended, so the wait between shots is the clip's
    // length plus `reload_timer_max`.
    if (anim_condition == EnumAnimCondition::stop) {
      anim_condition = EnumAnimCondition::none;
      reload_timer = reload_timer_max;
    }
  } else if (condition == EnumCondition::fire) {
    if (HasClip(EnumAnim::fire)) {
      const eng::AnimationState* fire = player->GetState(AnimName(EnumAnim::fire));
      // The shot leaves at a share of the clip: with a length of 2 seconds and an event at 0.4,
      // once 0.8 seconds have passed. `Shot` clears `have_projectile`, which keeps the later
      // frames of the clip from shooting again.
      if (fire->time > fire->length() * anim_event_projectile && have_projectile) Shot();
      // The flag is cleared before going on, so the end of the fire clip is handled once. Without
      // a load clip the reload timer alone stands for the loading.
      if (anim_condition == EnumAnimCondition::stop) {
        anim_condition = EnumAnimCondition::none;
        if (HasClip(EnumAnim::load))
          Load();
        else
          reload_timer = reload_timer_max;
      }
      // The condition is tested again because `Load` just above may have changed it. The load
      // sound waits until the fire sound is over, and `load_sound` limits it to once per shot.
      if (condition == EnumCondition::fire && !(audio_source && audio_source->isPlaying()) &&
          !HasClip(EnumAnim::load) && !load_sound && sound_load && !sound_load->sound.empty())
        LoadSound();
    } else if (have_projectile) {
      // No clip to time it by: the shot leaves at once.
      Shot();
      // Must follow `Shot`, which sets the timer to 0. The condition stays `fire` until `Loaded`
      // makes the engine idle, so no second shot starts meanwhile.
      reload_timer = reload_timer_max;
    }
  }
  // 2. Clip progress: a once clip that has run out stands rewound at 0.
  if (player && current_anim != EnumAnim::none) {
    const eng::AnimationState* st = player->GetState(AnimName(current_anim));
    // A clip has to be seen running before its end counts. Just after `PlayAnim` the time may
    // still be 0, and without the `start` stage that would be taken for a finished clip.
    if (st && st->time > 0) {
      if (anim_condition == EnumAnimCondition::start) anim_condition = EnumAnimCondition::play;
    } else if (anim_condition == EnumAnimCondition::play) {
      anim_condition = EnumAnimCondition::stop;
    }
  }
  // 3. Steering.
  if (can_steer && steer != 0) {
    steering = true;
    // The turn is multiplied from the left, so it goes about the parent's vertical axis even when
    // the engine is tilted. A steer of 0.5 with a mobility of 40 turns 0.4 degrees in 0.02
    // seconds.
    transform()->SetLocalRotation(eng::Quaternion::Euler(0, steer * mobility * dt, 0) * transform()->localRotation());
    // The move clip is used for turning on the spot only while idle, so it doesn't break into
    // firing or loading. The condition itself stays idle, and `Fire` remains possible during a
    // turn.
    if (condition == EnumCondition::idle && std::fabs(steer) > 0.2f) {
      PlayAnim(EnumAnim::move, 0.5f);
      if (sound_move) PlaySound(MoveClip(), sound_move->volume, true);
    }
  } else if (steering && condition == EnumCondition::idle) {
    // Cleared first, so `Stop` runs once after a turn and not in all idle frames.
    steering = false;
    Stop();
  }
  // 4. Driving.
  if (eng::Rigidbody* body = rigid_body.get()) {
    velocity = body->velocity();
    magnitude = velocity.magnitude();
    current_speed = Vector3::Dot(velocity, transform()->forward());
    // Held during loading and firing, so the engine doesn't set off in the middle of a cycle.
    // Otherwise it changes by a hundredth of `mobility` a second: at 40, going from rest to full
    // takes 2.5 seconds.
    if (condition != EnumCondition::load && condition != EnumCondition::fire)
      current_throttle = eng::Mathf::MoveTowards(current_throttle, throttle * mans_throttle, mobility * dt * 0.01f);
    const Vector3 wanted = transform()->forward() * speed * current_throttle;
    if (wanted.magnitude() > 0.1f) {
      condition = EnumCondition::move;
      // The vertical part of the velocity is left to physics, so the engine still falls and
      // follows slopes.
      body->SetVelocity(Vector3(wanted.x, velocity.y, wanted.z));
      // `current_speed` is signed along the forward axis, so reversing plays the clip backwards.
      PlayAnim(EnumAnim::move, eng::Mathf::Clamp(current_speed * anim_move_speed, -5.0f, 5.0f));
      if (sound_move) PlaySound(MoveClip(), sound_move->volume, true);
    } else if (condition == EnumCondition::move) {
      Stop();
    }
  } else if (velocity.magnitude() > 0.1f) {
    // Without a rigid body this step moves nothing and merely shows the stored `velocity`. Its
    // length has no sign, so the clip's direction doesn't follow reversing.
    condition = EnumCondition::move;
    PlayAnim(EnumAnim::move, eng::Mathf::Clamp(velocity.magnitude() * anim_move_speed, -5.0f, 5.0f));
    if (sound_move) PlaySound(MoveClip(), sound_move->volume, true);
  } else if (condition == EnumCondition::move) {
    Stop();
  }
  // 5. The turret turns toward the aim point.
  if ((turret_horizontal || turret_vertical) && shot_point && target_point) {
    const Vector3 look = target_point->position() - shot_point->position();
    // With the aim point exactly at the shot point there is no direction to look in, and the
    // turret keeps its angle.
    if (look.sqrMagnitude() > 0) {
      Vector3 a = Functions::Angle180(eng::Quaternion::LookRotation(look).eulerAngles());
      // For the pitch, `angle_max.x` is the lower and `angle_max.y` the upper limit. The heading
      // isn't limited.
      a.x = eng::Mathf::Clamp(a.x, angle_max.x, angle_max.y);
      turret_target_angle = a;
      // The turret turns by at most `mobility` degrees a second. The result is only stored here
      // and put on the transforms in `LateUpdate`.
      turret_angle = eng::Quaternion::RotateTowards(eng::Quaternion::Euler(turret_angle),
                                                    eng::Quaternion::Euler(turret_target_angle), dt * mobility)
                         .eulerAngles();
    }
  }
  // 6. Reload.
  if (reload_timer > 0) {
    // The outer test makes `Loaded` run once, in the frame where the timer passes zero. A timer at
    // rest isn't counted further down.
    reload_timer -= dt;
    if (reload_timer <= 0) Loaded();
  }
  // 7. Crew.
  timer_5 += dt;
  // Places are brought up to date before the check that may make the crew leave, so that check
  // works on current seats.
  if (timer_5 >= 5) {
    UpdatePlaces();
    LeaveIfNobodyElse();
    timer_5 = 0;
  }
  findman_timer -= dt;
  if (findman_timer <= 0 && !place.empty()) FindNearMans();
}

// Runs after the frame's updates, so the turret angles are written over what a clip has set. Each
// part gets one axis and keeps the others. Yaw is added to its base angle, while pitch is
// subtracted.
void sc_siege::LateUpdate() {
  if (eng::Transform* h = turret_horizontal.get()) {
    const Vector3 e = h->eulerAngles();
    h->SetEulerAngles(Vector3(e.x, turret_horizontal_angle + turret_angle.y, e.z));
  }
  if (eng::Transform* v = turret_vertical.get()) {
    const Vector3 e = v->eulerAngles();
    v->SetEulerAngles(Vector3(turret_vertical_angle - turret_angle.x, e.y, e.z));
  }
}

// ---- the fire cycle ----

void sc_siege::Fire() {
  // Never while moving, loading or already firing, and not empty.
  if (!have_projectile || projectile_count <= 0 || condition != EnumCondition::idle) return;
  // Leaving idle at once makes further calls do nothing until `Loaded`. No projectile leaves here;
  // `OwnerStep` calls `Shot` at the right moment of the clip.
  condition = EnumCondition::fire;
  if (anim_component) PlayAnim(EnumAnim::fire, anim_fire_speed);
  if (sound_fire && !sound_fire->sound.empty()) PlaySound(RandomClip(sound_fire), sound_fire->volume, false);
  SendOthers(net_view.get(), "FireNet");
}

// Does the work of the engine's type and leaves it unloaded. Only the catapult uses up
// `projectile_count`; the other types don't lower it here.
void sc_siege::Shot() {
  switch (type) {
    case EnumSiegeType::balista:
    case EnumSiegeType::tower: CreateArrow(); break;
    case EnumSiegeType::ram: GateDamage(); break;
    case EnumSiegeType::catapult:
      CreateProjectile();
      projectile_count -= 1;
      break;
    case EnumSiegeType::siege_tower: break;
  }
  // The projectile shown on the engine is hidden as the real one leaves, and `Loaded` shows it
  // again.
  if (visual_projectile && visual_projectile->gameObject()->activeSelf()) visual_projectile->gameObject()->SetActive(false);
  load_sound = false;
  have_projectile = false;
  reload_timer = 0;
}

void sc_siege::Load() {
  // A repeated call would start another random sound and send the message again.
  if (condition == EnumCondition::load) return;
  condition = EnumCondition::load;
  PlayAnim(EnumAnim::load, anim_load_speed);
  if (sound_load && !sound_load->sound.empty()) PlaySound(RandomClip(sound_load), sound_load->volume, false);
  SendOthers(net_view.get(), "LoadNet");
}

// Gives content without a load clip its loading sound. The flag set here is cleared by the next
// `Shot`.
void sc_siege::LoadSound() {
  load_sound = true;
  if (sound_load && !sound_load->sound.empty()) PlaySound(RandomClip(sound_load), sound_load->volume, false);
  SendOthers(net_view.get(), "LoadSoundNet");
}

void sc_siege::Loaded() {
  // Brings the engine back to idle, which `Fire` demands together with `have_projectile`.
  Stop();
  have_projectile = true;
  if (visual_projectile) visual_projectile->gameObject()->SetActive(true);
  SendOthers(net_view.get(), "LoadedNet");
}

// Ends driving, turning or reloading alike. A fire or load sound isn't cut off, because only the
// driving loop is stopped.
void sc_siege::Stop() {
  if (audio_source && MoveClip() && audio_source->clip == MoveClip()) StopSound();
  condition = EnumCondition::idle;
  PlayAnim(EnumAnim::idle, 1);
}

bool sc_siege::HasClip(EnumAnim _anim) const { return anim_component && anim_component->has(AnimName(_anim)); }

void sc_siege::PlayAnim(EnumAnim _anim, float _speed) {
  eng::Animation* player = anim_component.get();
  if (!player) return;
  eng::AnimationState* st = player->GetState(AnimName(_anim));
  // The speed is updated even when the clip is already playing, so driving can adjust it in each
  // frame without restarting the clip.
  if (st) st->speed = _speed;
  anim_speed = _speed;
  if (current_anim == _anim) return;
  // `network_anim` is the value a machine that doesn't drive the engine replays in `FollowerStep`.
  network_anim = current_anim = _anim;
  // A clip the content lacks is skipped: the cycle times itself without it.
  if (st) player->CrossFade(AnimName(_anim), 0.2f);
  anim_condition = EnumAnimCondition::start;
}

const eng::AssetRef<eng::AudioClip>& sc_siege::MoveClip() {
  // A flag records the attempt, not the result, so an engine without a driving sound doesn't
  // search again on each call. The clip is loaded once, and comparing the source's clip with it
  // tells whether the driving loop is on.
  if (!move_clip_loaded_) {
    move_clip_loaded_ = true;
    if (sound_move && !sound_move->audio.path.empty())
      move_clip_ = eng::Resources::Load<eng::AudioClip>(sound_move->audio.path);
  }
  return move_clip_;
}

// Draws anew on each call, so a caller that needs the same clip twice must keep the result, as
// `Death` does.
eng::AssetRef<eng::AudioClip> sc_siege::RandomClip(const std::shared_ptr<ClassAudioClip>& list) const {
  if (!list || list->sound.empty()) return {};
  const auto& path = list->sound[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list->sound.size())))];
  return path.path.empty() ? eng::AssetRef<eng::AudioClip>() : eng::Resources::Load<eng::AudioClip>(path.path);
}

void sc_siege::PlaySound(const eng::AssetRef<eng::AudioClip>& _sound, float _volume, bool _loop) {
  eng::AudioSource* source = audio_source.get();
  if (!source) return;
  // Driving asks for its loop in each frame; without this test the sound would start over every
  // time. Single sounds aren't held back and restart even with the same clip.
  if (_loop && source->clip == _sound) return;
  if (!source->enabled()) source->SetEnabled(true);
  source->clip = _sound;
  source->SetVolume(_volume);
  source->loop = _loop;
  source->Play();
}

void sc_siege::StopSound() {
  eng::AudioSource* source = audio_source.get();
  if (!source) return;
  source->loop = false;
  // The clip must be cleared: `PlaySound` takes a loop whose clip is still in the source for one
  // already playing and wouldn't start it again.
  source->clip = {};
  source->Stop();
}

// ---- shots ----

void sc_siege::CreateProjectile() {
  sc_game* game = script_game.get();
  if (!game || !shot_point) return;
  if (type == EnumSiegeType::catapult) {
    auto* fight = dynamic_cast<sc_fight*>(game->scrip_fight.get());
    // A fire stone is used when the team has at least one left. The test begins with `fight`, so
    // the pointer is known to be set where `FireStone` is called.
    const bool fire = fight && team >= 0 && team < static_cast<int>(fight->fire_stones.size()) &&
                      fight->fire_stones[static_cast<size_t>(team)] >= 1;
    projectile = fire ? EnumProjectile::fire_stone : EnumProjectile::stone;
    if (fire) fight->FireStone(this);
  }
  // Aiming turns the parent of the shot point, so it must come before the direction and position
  // are read below.
  if (target_point) SetShotAngle(target_point->position());
  // Widened before taking the size, because the lowest int has no positive counterpart. An
  // accuracy of -3 and one of 3 give the same bounds, so a greater value scatters more.
  const int spread = SaturatedInt(std::llabs(static_cast<long long>(accuracy)));
  const int a = eng::Random::Range(-spread, spread);
  const int b = eng::Random::Range(-spread, spread);
  // Scatter is a sideways and upward push in steps of 1000 beside the forward `force`. With a
  // force of 40000, a step of 2 turns the shot by about 2.9 degrees.
  const Vector3 push = shot_point->TransformDirection(
      Vector3(1000.0f * static_cast<float>(a), 1000.0f * static_cast<float>(b), static_cast<float>(force)));
  Vector3 spin;
  spin.x = static_cast<float>(eng::Random::Range(-1000, 1000));
  spin.y = static_cast<float>(eng::Random::Range(-1000, 1000));
  spin.z = static_cast<float>(eng::Random::Range(-1000, 1000));
  const Vector3 pos = shot_point->position();
  const eng::Quaternion rot = shot_point->rotation();
  game->CreateProjectile(static_cast<int>(projectile), pos, rot, push, spin,
                         Functions::GetItemConditionInfo(item, static_cast<float>(damage)), this, controll_man.get());
  // The drawn push and spin are sent as they are, so the other machines don't draw their own and
  // show a different flight.
  SendOthers(net_view.get(), "CreateProjectileNet",
             {static_cast<int>(projectile), pos, shot_point->eulerAngles(), push, spin});
}

void sc_siege::SetShotAngle(const Vector3& _position) {
  if (!shot_point) return;
  const Vector3 from = shot_point->position();
  const Vector3 look = _position - from;
  // Without a mass (refused by the content check) there is no solution: keep the last angle.
  if (look.sqrMagnitude() > 0 && projectile_mass > 0) {
    const float d = look.magnitude();
    const float pitch = eng::Quaternion::LookRotation(look).eulerAngles().x;
    const float g = eng::Physics::gravity().y;
    const float v = static_cast<float>(force) / projectile_mass / 20;
    // With force 40000 and mass 100, `v` is 20. For a level target 20 away and gravity -9.81, the
    // arc sine of 0.49 is 29.4 degrees, and half of it gives -14.7. Negative pitch points upward.
    // The height term is zero here, and `pitch` adds the slope to a higher or lower target.
    const float a = (from.y - _position.y) * 0.07f + pitch + std::asin(-d * g / (v * v)) * -57.29578f * 0.5f;
    // Beyond reach the arc sine has no value and the last elevation stays.
    if (std::isfinite(a)) fire_angle = a;
  }
  eng::Transform* parent = shot_point_parent.get();
  if (!parent) return;
  const Vector3 own = transform()->localEulerAngles();
  const float yaw = transform()->eulerAngles().y;
  // Tipped over by 45 degrees or more, the engine keeps its last aim.
  if (Functions::AngleSingle180Abs(own.z) < 45) {
    // Heading and elevation are set separately: an engine pitched by 45 degrees or more still
    // turns with its hull but keeps the elevation it had.
    parent->SetEulerAngles(Vector3(parent->eulerAngles().x, yaw, 0));
    if (Functions::AngleSingle180Abs(own.x) < 45)
      parent->SetEulerAngles(Vector3(fire_angle, yaw, parent->eulerAngles().z));
  }
}

void sc_siege::CreateArrow() {
  sc_game* game = script_game.get();
  if (!game || !shot_point) return;
  const Vector3 pos = shot_point->position();
  // With an enemy chosen the flight direction is calculated toward it; without one the arrow
  // follows the shot point.
  const eng::Quaternion dir =
      enemy ? eng::Quaternion::Euler(game->CalcArrow(pos, enemy.get(), true)) : shot_point->rotation();
  // The sum is formed in a wider type and cut to the int range, so large content values can't wrap
  // to a negative damage.
  game->AttackArcher(controll_man.get(), pos, dir, SaturatedInt(static_cast<long long>(damage) + accuracy), accuracy,
                     static_cast<int>(projectile));
}

void sc_siege::GateDamage() {
  sc_unit* gate = enemy_siege.get();
  // `enemy_siege` can hold any unit, but the blow is meant for gates, so other types are left
  // alone.
  if (!gate || gate->unit_type != EnumUnitType::gate) return;
  const Vector3 a = gate->transform()->position(), b = transform()->position();
  const float d = Vector3(a.x - b.x, 0, a.z - b.z).magnitude();
  // Checked again at the moment of the blow, since the gate may have fallen or the ram been moved
  // since `Fire`. Height is left out of the distance, so a gate whose origin lies higher is still
  // hit.
  if (gate->death || d >= stop_distance) return;
  gate->Damage(static_cast<float>(Functions::GetItemConditionInfo(item, static_cast<float>(damage))),
               transform()->forward() * static_cast<float>(force), 0, nullptr);
}

// ---- damage and death ----

void sc_siege::Damage(float _damage, const Vector3&, int, sc_man* _killer) {
  if (death || unkillable) return;
  // A negative hit would heal, a non-finite one has no size.
  if (!std::isfinite(_damage) || _damage < 0) {
    eng::LogWarning("Siege engine \"" + gameObject()->name.str() + "\": a hit of " + std::to_string(_damage) +
                    " is ignored");
    return;
  }
  // A hit of 100 takes between 100 and 150. It is drawn once, and the same number is used for the
  // health, the shown text and the message to the owner.
  const int n = eng::Mathf::TruncOrZero(eng::Random::Range(_damage, 1.5f * _damage));
  // Computed in a wider type: a health of -2000000000 less 1000000000 stops at the lowest int and
  // doesn't wrap to a positive value.
  health = SaturatedInt(static_cast<long long>(health) - n);
  sc_input* input = script_game ? script_game->script_input.get() : nullptr;
  gui_damage* feed = nullptr;
  if (input) {
    // A player at the controls sees the hit among damage taken. Otherwise it shows among damage
    // dealt, provided the attacker is a player.
    if (controll_man && controll_man->player)
      feed = input->damage_player.get();
    else if (_killer && _killer->player)
      feed = input->damage_enemy.get();
  }
  // Each engine type owns two neighbouring entries, one for a hit survived and one for
  // destruction: a type with value 2 gives 10 while it stands and 11 when it falls.
  if (feed) feed->AddElement(static_cast<int>(type) * 2 + (health > 0 ? 6 : 7), HitText(health_max, n));
  if (health <= 0) Death();
  // The owner keeps the health; a copy tells it (the owner itself has already counted it).
  if (EngineOnline(net_view.get()) && !net_view->IsMine())
    net_view->RPC("DamageNet", Functions::TargetOwner(net_view.get()), {n});
}

// Reached from `Damage` and, outside campaign battles, from `Update`. The flag is set before
// anything else, so a second call, even from inside the steps below, returns at once.
void sc_siege::Death() {
  if (death) return;
  death = true;
  // Nobody stays seated on a wreck.
  for (const auto& p : place)
    if (sc_man* m = p ? p->man.get() : nullptr; m && m->script_siege.get() == this) m->UnuseSiege();
  eng::Transform* self = transform();
  eng::Object* wreck = nullptr;
  if (death_object) {
    // The wreck is copied before the engine's own children are hidden, and switched on explicitly
    // because the model it comes from may be inactive.
    wreck = eng::Instantiate(*death_object->gameObject(), self->position(), self->rotation());
    if (wreck) {
      wreck->SetActive(true);
      eng::Destroy(wreck, 10);
      for (eng::Transform* child : Functions::GetChilds(&wreck->transform())) {
        // Pieces go after 5 to 10 seconds, no later than the wreck's root at 10, so the wreck
        // crumbles instead of vanishing whole.
        eng::Destroy(child->gameObject(), eng::Random::Range(5.0f, 10.0f));
        if (death_material)
          if (auto* r = child->gameObject()->GetComponent<eng::Renderer>()) r->SetSharedMaterial(death_material);
      }
    }
  }
  // Since `Start` detached it, the platform isn't among the children hidden below and needs its
  // own removal.
  if (platform) eng::Destroy(platform->gameObject(), 10);
  // Only the children are hidden. The object itself stays for a while, so its own sound source can
  // still play and its removal can be scheduled.
  for (eng::Transform* child : Functions::GetChilds(self)) child->gameObject()->SetActive(false);
  const eng::AssetRef<eng::AudioClip> clip = RandomClip(sound_death);
  // A wreck with a sound source carries the sound itself, and the engine's source is the fallback.
  auto* wreck_sound = wreck ? wreck->GetComponent<eng::AudioSource>() : nullptr;
  if (wreck_sound && sound_death)
    Functions::PlayAudio(wreck_sound, clip, sound_death->volume);
  else if (clip)
    PlaySound(clip, sound_death ? sound_death->volume : 1, false);
  if (script_game) {
    if (type == EnumSiegeType::ram) script_game->AddSiegeDestroy(2, team);
    if (type == EnumSiegeType::siege_tower) script_game->AddSiegeDestroy(1, team);
  }
  // Ends the frame updates, so no driving, firing or crew search goes on while the object waits
  // for removal.
  SetEnabled(false);
  if (script_game) {
    // Taken from the lists now rather than in `OnDestroy`, because the object lives on for about 3
    // seconds and would still be found as a unit until then.
    std::erase_if(script_game->unit, [this](const eng::Ref<sc_unit>& u) { return !u || u.get() == this; });
    RemoveEngine(script_game->siege, this);
    LeaveTeamList();
  }
  // In a room only the owner schedules the removal; the other machines leave it to the owner and
  // don't remove their copy here.
  if (!eng::Network::InRoom() || (net_view && net_view->IsMine())) Invoke("DestroyObject", 3);
}

void sc_siege::ClassPlace::Reflect(eng::TypeBuilder<ClassPlace>& t) {
  using T = ClassPlace;
  t.Field("point", &T::point).Field("man", &T::man).Field("busy_man", &T::busy_man).Field("anim", &T::anim).Field(
      "man_id", &T::man_id);
}
ENG_DEFINE_RECORD(sc_siege::ClassPlace)

void sc_siege::Reflect(eng::TypeBuilder<sc_siege>& t) {
  using T = sc_siege;
  // Settings and running state are both registered, so timers, angles and the `_old` copies can be
  // reached by name as well.
  t
      .Field("controll_man", &T::controll_man)
      .Field("enemy_man", &T::enemy_man)
      .Field("enemy_siege", &T::enemy_siege)
      .Field("script_squad_gui", &T::script_squad_gui)
      .Field("enemy", &T::enemy)
      .Field("target", &T::target)
      .Field("death_material", &T::death_material)
      .Field("rigid_body", &T::rigid_body)
      .Field("anim_component", &T::anim_component)
      .Field("audio_source", &T::audio_source)
      .Field("health_mesh", &T::health_mesh)
      .Field("health_parent", &T::health_parent)
      .Field("death_object", &T::death_object)
      .Field("visual_projectile", &T::visual_projectile)
      .Field("shot_point_parent", &T::shot_point_parent)
      .Field("see_point", &T::see_point)
      .Field("platform", &T::platform)
      .Field("turret_horizontal", &T::turret_horizontal)
      .Field("turret_vertical", &T::turret_vertical)
      .Field("shot_point", &T::shot_point)
      .Field("camera_point", &T::camera_point)
      .Field("target_point", &T::target_point)
      .Field("find_point", &T::find_point)
      .Field("place", &T::place)
      .Field("sound_move", &T::sound_move)
      .Field("sound_fire", &T::sound_fire)
      .Field("sound_load", &T::sound_load)
      .Field("sound_death", &T::sound_death)
      .Field("target_type", &T::target_type)
      .Field("type", &T::type)
      .Field("current_anim", &T::current_anim)
      .Field("network_anim", &T::network_anim)
      .Field("condition", &T::condition)
      .Field("projectile", &T::projectile)
      .Field("main_target_type", &T::main_target_type)
      .Field("current_target_type", &T::current_target_type)
      .Field("anim_condition", &T::anim_condition)
      .Field("camera_type", &T::camera_type)
      .Field("item", &T::item)
      .Field("TEMP_ISMINE", &T::TEMP_ISMINE)
      .Field("controlled", &T::controlled)
      .Field("takeover", &T::takeover)
      .Field("find_man_raycast", &T::find_man_raycast)
      .Field("can_steer", &T::can_steer)
      .Field("activate", &T::activate)
      .Field("full_busy", &T::full_busy)
      .Field("full", &T::full)
      .Field("other_doing", &T::other_doing)
      .Field("team_spawn", &T::team_spawn)
      .Field("spawn_defence_index", &T::spawn_defence_index)
      .Field("range", &T::range)
      .Field("range_min", &T::range_min)
      .Field("accuracy", &T::accuracy)
      .Field("damage", &T::damage)
      .Field("force", &T::force)
      .Field("kill_icon", &T::kill_icon)
      .Field("projectile_count", &T::projectile_count)
      .Field("mobility", &T::mobility)
      .Field("stop_distance", &T::stop_distance)
      .Field("find_radius", &T::find_radius)
      .Field("find_mans_radius", &T::find_mans_radius)
      .Field("reload_timer_max", &T::reload_timer_max)
      .Field("findman_timer_max", &T::findman_timer_max)
      .Field("findman_timer_start", &T::findman_timer_start)
      .Field("turret_horizontal_angle", &T::turret_horizontal_angle)
      .Field("turret_vertical_angle", &T::turret_vertical_angle)
      .Field("anim_move_speed", &T::anim_move_speed)
      .Field("anim_fire_speed", &T::anim_fire_speed)
      .Field("anim_load_speed", &T::anim_load_speed)
      .Field("anim_event_projectile", &T::anim_event_projectile)
      .Field("angle_max", &T::angle_max)
      .Field("controll_place", &T::controll_place)
      .Field("throttle", &T::throttle)
      .Field("steer", &T::steer)
      .Field("magnitude", &T::magnitude)
      .Field("current_speed", &T::current_speed)
      .Field("anim_speed", &T::anim_speed)
      .Field("find_enemy_timer", &T::find_enemy_timer)
      .Field("find_target_timer", &T::find_target_timer)
      .Field("mans_throttle", &T::mans_throttle)
      .Field("projectile_mass", &T::projectile_mass)
      .Field("turret_angle", &T::turret_angle)
      .Field("turret_target_angle", &T::turret_target_angle)
      .Field("steering", &T::steering)
      .Field("load_sound", &T::load_sound)
      .Field("have_projectile", &T::have_projectile)
      .Field("team_spawn_old", &T::team_spawn_old)
      .Field("spawn_defence_index_old", &T::spawn_defence_index_old)
      .Field("current_throttle", &T::current_throttle)
      .Field("reload_timer", &T::reload_timer)
      .Field("findman_timer", &T::findman_timer)
      .Field("timer_5", &T::timer_5)
      .Field("fire_angle", &T::fire_angle)
      .Field("enemy_distance", &T::enemy_distance);
  // The names ending in `Net` are the texts `SendOthers` and `Damage` send, so a renamed message
  // must be changed in both places or it no longer finds its method.
  t.Method("FireNet", &T::FireNet).Method("LoadNet", &T::LoadNet).Method("LoadSoundNet", &T::LoadSoundNet).Method("LoadedNet", &T::LoadedNet).Method("CreateProjectileNet", &T::CreateProjectileNet).Method("DamageNet", &T::DamageNet).Method("SetOwnerNet", &T::SetOwnerNet).Method("SetViewIDNet", &T::SetViewIDNet).Method("Fire", &T::Fire);
}
ENG_DEFINE_COMPONENT(sc_siege)
