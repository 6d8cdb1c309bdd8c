// The horse's life, drive, clips, sounds, damage and ownership.
#include "battle/characters/soldier/sc_horse.h"
#include "battle/characters/soldier/sc_man_lookup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/characters/soldier/sc_blow_check.h"
#include "battle/characters/soldier/sc_body_death.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_player.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/anim/animation.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/net/network.h"
#include "engine/render/lod.h"
#include "engine/render/renderer.h"
#include "engine/render/rendering.h"

namespace {

using eng::Vector3;

constexpr int kHorseBodyLayer = 11;     // + team
constexpr int kNoTeamLayer = 15;   // a riderless horse belongs to neither side
constexpr int kDamageIcon = 4;     // the floating number of a hit
constexpr int kDeathIcon = 5;      // ... of the blow that killed it

// Indexed by the value of EnumAnimAnimal, so the order here must match the enum; the strings are
// also the clip names asked of the animation component.
const char* const kAnimNames[sc_horse::kAnimCount] = {
    "none",           "idle",           "back",         "left",           "right",          "forward_0",
    "forward_1",      "forward_2",      "back_left",    "back_right",     "forward_1_left", "forward_1_right",
    "forward_2_left", "forward_2_right", "death_0",     "death_1"};

using soldier::At;

std::string Who(const sc_horse& h) { return "horse \"" + h.gameObject()->name.str() + "\""; }

// A random clip of a pool entry, or none.
eng::AssetRef<eng::AudioClip> PoolClip(const ClassAudioClip* pool, float* volume) {
  // The volume is left untouched when there is no pool, which is why callers set it to 1 first.
  if (!pool || pool->sound.empty()) return {};
  *volume = pool->volume;
  // The index relies on the integer Range leaving out its upper end. An entry with an empty path
  // yields no clip, so that draw is silent.
  const eng::AssetPath& path = pool->sound[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(pool->sound.size())))];
  return path.empty() ? eng::AssetRef<eng::AudioClip>() : eng::Resources::Load<eng::AudioClip>(path.path);
}

bool Online(const eng::NetworkView* view) { return view && eng::Network::InRoom(); }

// The copy that simulates the horse: offline, or the horse's view is this machine's.
bool Simulates(const sc_horse& h) { return !Online(h.net_view.get()) || h.net_view->IsMine(); }

// References whose object is gone are swept out along with the horse.
void RemoveFrom(std::vector<eng::Ref<eng::Behaviour>>& list, const sc_horse* h) {
  std::erase_if(list, [h](const eng::Ref<eng::Behaviour>& b) { return !b || b.get() == h; });
}

}  // namespace

const char* sc_horse::AnimName(EnumAnimAnimal clip) {
  const int i = static_cast<int>(clip);
  // An empty name for a value outside the table makes PlayAnim do nothing.
  return i >= 0 && i < kAnimCount ? kAnimNames[i] : "";
}

// ---- life ----

void sc_horse::Awake() {
  // References already set by the template are kept; only the empty ones are looked up.
  if (!net_view) net_view = GetComponent<eng::NetworkView>();
  if (!rigid_body) rigid_body = GetComponent<eng::Rigidbody>();
  if (!script_game)
    if (eng::Object* o = eng::Object::Find("Game")) script_game = o->GetComponent<sc_game>();
}

void sc_horse::Start() {
  if (script_game) script_game->horse.push_back(this);
  idle_timer = eng::Random::Range(1.0f, 3.0f);
  // A random start spreads the periodic work of horses created together over different frames.
  update_timer_01 = eng::Random::Range(0, 59);
  // Already above the threshold of 1, so the first simulated frame casts the ground ray at once.
  grounded_ray_timer = 2;
  if (bone) {
    // The seat's own pose has to be saved before CreateBody hangs it on a model's spine;
    // CreateBody restores it when the model is replaced.
    bone_pos = bone->localPosition();
    bone_rot = bone->localEulerAngles();
  }
  if (optimize_grounded) OptimizeGrounded(true);
  Invoke("OutArea", eng::Random::Range(10.0f, 15.0f));
}

void sc_horse::OnDestroy() {
  if (!script_game) return;
  // Death may have done this already; removing the horse a second time changes nothing.
  RemoveFrom(script_game->horse, this);
  if (ClassTeamControll* t = At(script_game->team_controll, team_spawn)) RemoveFrom(t->horse, this);
}

void sc_horse::OptimizeGrounded(bool on) {
  optimize_grounded = on;
  // The two colliders swap roles. When rays hold the height, the movement collider is off and the
  // body collider is solid; otherwise the movement collider is on and the body collider is just a
  // trigger.
  if (collision_move) collision_move->SetEnabled(!on);
  if (collision) collision->is_trigger = !on;
}

// ---- the frame ----

void sc_horse::Update() {
  const bool paused = script_game && script_game->pause;
  if (!paused) {
    const float dt = script_game ? script_game->DeltaTime : eng::Time::deltaTime();
    // After the random first wait this is true on every sixth unpaused frame, and paces the speed
    // readings, the level of detail and the choice of clip.
    const bool tick = --update_timer_01 <= 0;
    if (tick) update_timer_01 = 6;
    if (body && !death) {
      if (Simulates(*this)) {
        if (TEMP_ISMINE) {
          // Read before anything below uses it. The magnitude and the signed forward speed are
          // refreshed on ticks only, so they may lag a few frames behind.
          if (rigid_body) velocity = rigid_body->velocity();
          if (tick) {
            magnitude = velocity.magnitude();
            current_speed = transform()->InverseTransformDirection(velocity).z;
            CheckLod();
          }
          // A hard turn at speed eases the throttle off, and it comes back slowly.
          if (throttle_temp > 0 && magnitude > 7 && std::fabs(steer_temp) > 0.8f)
            steer_throttle = eng::Mathf::MoveTowards(steer_throttle, 0.2f, 0.3f * dt);
          else
            steer_throttle = eng::Mathf::MoveTowards(steer_throttle, 1, 0.5f * dt);
          // At full throttle a lasting hard turn takes the factor from 1 to 0.2 in about 2.7 s
          // (0.8 / 0.3), and it recovers in 1.6 s (0.8 / 0.5). The throttle itself then creeps
          // towards the product at a rate set by quckly.
          throttle = eng::Mathf::MoveTowards(throttle, throttle_temp * steer_throttle, quckly * 0.05f * dt);
          steer = eng::Mathf::MoveTowards(steer, steer_temp, quckly * 0.1f * dt);

          if (optimize_grounded) {
            // The wait shrinks with speed and grows with the visible level. At speed 10 and level
            // 0 a frame adds about 0.5, so a ray goes out every second frame; at level 1 every
            // fourth. A standing horse adds 0.0025 and waits some 400 frames.
            grounded_ray_timer += (velocity.magnitude() + 0.05f) / static_cast<float>(lod_visible + 1) * 0.05f;
            if (grounded_ray_timer > 1) {
              const int mask = script_game ? script_game->layer_mask_static_default : 0;
              eng::RaycastHit hit;
              // Starting 10 above the root, the ray finds ground that has risen over it, and its
              // length of 11.3 reaches 1.3 below. Anything lower counts as no ground.
              if (eng::Physics::Raycast(transform()->position() + Vector3(0, 10, 0), Vector3::down(), &hit, 11.3f,
                                        mask)) {
                ray_cast = hit;
                normal = hit.normal;
                normal_point = hit.point;
                // With the height frozen, gravity no longer pulls the body and the code below sets
                // its height. The branch without a hit gives the template's constraints back so
                // that it can fall.
                if (rigid_body) rigid_body->SetConstraints(eng::kFreezePositionY | eng::kFreezeRotation);
                // On touching down the smoothed height starts at the ground; otherwise it would
                // glide in from a stale value. The test must come before grounded is set.
                if (!grounded) ray_position_lerp = hit.point.y;
                grounded = true;
              } else {
                if (rigid_body) rigid_body->SetConstraints(rb_constraints);
                grounded = false;
              }
              grounded_ray_timer = 0;
            }
            if (grounded) {
              // Between rays the height follows the slope along the motion.
              const Vector3 flat(velocity.x, 0, velocity.z);
              // Turning the flat velocity a quarter to the left and crossing the normal with it
              // gives the motion laid on the slope. For a normal of (0, 0.8, -0.6) and a velocity
              // of (0, 0, 1) it is (0, 0.6, 0.8), which climbs.
              normal_direction = Vector3::Cross(normal, eng::Quaternion::Euler(0, -90, 0) * flat);
              normal_point += Vector3(normal_direction.x, normal_direction.y * 1.3f, normal_direction.z) * dt;
              Vector3 at = transform()->position();
              // Differences up to 0.01 are left alone; larger ones are closed smoothly, so a new
              // ray result does not make the horse jump.
              if (std::fabs(at.y - normal_point.y) > 0.01f) {
                ray_position_lerp = eng::Mathf::Lerp(ray_position_lerp, normal_point.y, dt * 20);
                at.y = ray_position_lerp;
                transform()->SetPosition(at);
              }
            }
          }

          if (steer != 0) {
            // Full turning up to speed 5, then less the faster it runs.
            speed_steer = std::clamp(5 / std::max(current_speed, 1.0f), 0.0f, 1.0f);
            // At forward speed 10 half of the turning is left, at 20 a quarter. Backing up or
            // standing keeps it whole, because the divisor is never below 1. The turn is about the
            // world's up axis.
            transform()->Rotate(Vector3::up(), dt * steer * quckly * speed_steer * 3, eng::Space::World);
          }

          const Vector3 desired = transform()->forward() * throttle * speed * 0.2f;
          // The push is zero once the velocity is half of the desired one. With throttle 1 and
          // speed 50 the desired velocity is 10, so the drive balances at 5. The same term brakes
          // a horse that runs faster or slides sideways.
          temp_velocity = desired - 2 * velocity;
          temp_force = temp_velocity * dt * 100;
          // The vertical part is dropped: height belongs to gravity or to the ground ray.
          if (temp_velocity.magnitude() > 0.01f && rigid_body)
            rigid_body->AddForce(Vector3(temp_force.x, 0, temp_force.z), eng::ForceMode::Acceleration);

          if (visible) {
            // The half turn matches the one CreateBody gives the model. At full steer the roll
            // grows to 10 degrees at speed 5 and stays there, since speed_steer falls as the speed
            // rises.
            body_rotation = Vector3(0, 180, steer * current_speed * speed_steer * 2);
            if (Functions::AngleSingle180Abs(body->localEulerAngles().z - body_rotation.z) > 1)
              body->SetLocalRotation(
                  eng::Quaternion::Slerp(body->localRotation(), eng::Quaternion::Euler(body_rotation), dt * 10));
            if (tick) {
              // Steer picks the column and forward speed the row, both shifted by one because they
              // start at -1. Speed 4 gives 2 and so row 3; steer 0.2 rounds to 0, the middle
              // column. A missing row or column leaves the current clip running.
              const int x = static_cast<int>(eng::Mathf::Round(std::clamp(steer, -1.0f, 1.0f)));
              const int z = static_cast<int>(eng::Mathf::Round(std::clamp(current_speed * 0.5f, -1.0f, 3.0f)));
              const ClassAnimAnimalArray* table = script_game ? At(script_game->anim_animal, animal_type) : nullptr;
              const ClassAnimAnimal* row = table ? At(table->anim, z + 1) : nullptr;
              const size_t column = static_cast<size_t>(x + 1);
              if (row && column < row->anim.size())
                PlayAnim(row->anim[column], column < row->speed.size() ? row->speed[column] : 1.0f);
            }
          }
        }
      } else {
        // This copy neither steers nor reads the rigid body: it works from the velocity field as
        // it stands, and needs both values for the footsteps and the choice of death clip.
        magnitude = velocity.magnitude();
        current_speed = transform()->InverseTransformDirection(velocity).z;
        // PlayAnim makes the two equal, so a changed clip is faded in once and not on each frame.
        if (anim != anim_network) PlayAnim(anim_network, anim_speed);
        // The link to the rider follows man_id: an id without a rider is looked up until he is
        // found, and a rider without an id is taken off, unless this machine runs him.
        if (!script_man && man_id != 0) {
          FindManID();
        } else if (script_man && man_id == 0 && !(script_man->net_view && script_man->net_view->IsMine())) {
          script_man->SetHorse(nullptr, false);
        }
      }

      if (lod == 0) {
        if (magnitude > 0.1f || std::fabs(steer) > 0.1f) {
          sound_timer += dt;
          // The pause between steps is 1 s when turning on the spot, 0.625 s at speed 4, and no
          // less than 0.4 s from speed 10 on.
          if (sound_timer > std::clamp(1 / (magnitude * 0.15f + 1), 0.4f, 1.0f)) {
            sound_timer = 0;
            FootSteps();
          }
        }
        idle_timer -= dt;
        if (idle_timer <= 0) {
          // Half of the draws stay silent, but the timer restarts either way.
          if (eng::Random::Range(0, 2) == 0 && script_game) {
            float volume = 1;
            if (auto clip = PoolClip(At(script_game->sound_animal_idle, animal_type), &volume))
              PlaySoundVoice(clip, volume);
          }
          idle_timer = eng::Random::Range(3.0f, 10.0f);
        }
      }
      // Health lowered by DamageNet leads to death here, because that call only subtracts.
      if (health <= 0) Death();
    }
    // Outside the check for a body, since this is also what builds the first one. A change of the
    // horse field swaps the model in the same way.
    if (horse != current_horse) CreateBody(horse);
  }
  // Runs even while paused, and catches a team_spawn that was written directly without moving the
  // horse between the team lists.
  if (script_game && script_game->game_mod != EnumGameMod::Battle && team_spawn != team_spawn_old)
    SetTeamSpawn(team_spawn);
}

void sc_horse::SetThrottle(float new_throttle, float new_steer) {
  // A NaN let in here would spread through throttle and steer into the rotation and the force; the
  // last good targets stay instead.
  if (!std::isfinite(new_throttle) || !std::isfinite(new_steer)) return;
  // These are only targets, which Update approaches gradually.
  throttle_temp = new_throttle;
  steer_temp = new_steer;
  if (new_throttle < 0) {
    // Backing up is slow and the reins work the other way round.
    throttle_temp = std::clamp(new_throttle, -0.3f, 1.0f);
    // A steer of 0.5 becomes -0.3 when backing.
    steer_temp = new_steer * -0.6f;
  }
}

void sc_horse::CheckLod() {
  // A ridden horse shares its rider's visibility and levels, so both change detail together and
  // its own renderers are not asked.
  if (script_man) {
    visible = script_man->visible;
    lod_visible = script_man->lod_visible;
    lod = script_man->lod;
    return;
  }
  const int n = static_cast<int>(lod_mesh.size());
  // Nothing in view anywhere (headless, every camera off): no renderer needs asking.
  const bool any = eng::Rendering::AnyVisible();
  // The search runs from the last level to the first and stops at the first visible renderer.
  for (int i = any ? n - 1 : -1; i >= 0; --i) {
    eng::Renderer* r = lod_mesh[static_cast<size_t>(i)];
    if (!r || !r->isVisible()) continue;
    visible = true;
    lod_visible = i;
    lod = i;
    // lod_visible keeps the level actually drawn, while lod may be remapped by the options; sounds
    // go by lod, the ground ray by lod_visible.
    const sc_info_simple* options = script_game ? script_game->script_info_simple.get() : nullptr;
    if (options && options->current_fight_opt && i < static_cast<int>(options->current_fight_opt->lod.size()))
      lod = options->current_fight_opt->lod[static_cast<size_t>(i)];
    return;
  }
  visible = false;
  // One past the last level means unseen. It also stretches the wait between ground rays.
  lod_visible = lod = n;
}

// ---- clips and sounds ----

void sc_horse::PlayAnim(EnumAnimAnimal clip, float clip_speed) {
  const char* name = AnimName(clip);
  if (!anim_component || !*name) return;
  if (anim_speed != clip_speed) {
    if (eng::AnimationState* state = anim_component->GetState(name)) state->speed = clip_speed;
    anim_speed = clip_speed;
  }
  if (clip != anim) {
    // Noted even if the component lacks the clip, so a missing one is not tried again on every
    // call.
    anim = anim_network = clip;
    if (anim_component->has(name)) anim_component->CrossFade(name);
  }
}

void sc_horse::FootSteps() {
  if (!script_game) return;
  const ClassAudioClip2* bands = At(script_game->sound_animal_step, animal_type);
  // Below a speed of about 3.3 the first band is used, at 5 the second (1.5 rounds down to 1), and
  // from about 6.7 the third.
  temp_sound_index = std::clamp(static_cast<int>(std::floor(magnitude * 0.3f)), 0, 2);
  float volume = 1;
  if (auto clip = PoolClip(bands ? At(bands->sound, temp_sound_index) : nullptr, &volume)) PlaySoundEffect(clip, volume);
}

void sc_horse::PlaySoundEffect(const eng::AssetRef<eng::AudioClip>& clip, float volume) {
  if (!audio_source) return;
  // The source may be switched off between sounds, so it is enabled before playing.
  if (!audio_source->enabled()) audio_source->SetEnabled(true);
  Functions::PlayAudio(audio_source, clip, volume);
}

void sc_horse::PlaySoundVoice(const eng::AssetRef<eng::AudioClip>& clip, float volume) {
  if (!audio_source_voice) return;
  if (!audio_source_voice->enabled()) audio_source_voice->SetEnabled(true);
  Functions::PlayAudio(audio_source_voice, clip, volume);
}

// ---- the body model ----

void sc_horse::CreateBody(int index) {
  // Set before the model is looked up: if that fails, Update sees no difference and the warning
  // comes once instead of every frame.
  current_horse = index;
  create = true;
  if (body) {
    // The seat and the body collider hang on the old model and would be destroyed with it, so both
    // go back under the root first.
    if (bone) {
      bone->SetParent(transform(), false);
      bone->SetLocalPosition(bone_pos);
      bone->SetLocalEulerAngles(bone_rot);
    }
    if (collision && collision->transform() != transform() && collision->transform()->IsChildOf(body))
      collision->transform()->SetParent(transform());
    eng::Destroy(body->gameObject());
    body = nullptr;
    lod_mesh.clear();
  }
  const sc_info* info = script_game ? script_game->script_info.get() : nullptr;
  const ClassObject* object = info ? At(info->objects, index) : nullptr;
  eng::Transform* model = object && object->res_objects && !object->res_objects->path.empty()
                              ? object->res_objects->Load(0)
                              : nullptr;
  // Without a body the horse stays inert: Update skips driving, sounds and the death check.
  if (!model) {
    eng::LogWarning(Who(*this) + ": object " + std::to_string(index) + " has no horse model");
    return;
  }
  eng::Object* o = eng::Instantiate(*model->gameObject(), transform());
  o->SetActive(true);
  body = &o->transform();
  body->SetLocalPosition(Vector3::zero());
  body->SetLocalEulerAngles({0, 180, 0});
  anim_component = o->GetComponent<eng::Animation>();
  // Forgetting the last clip makes the next PlayAnim start one on the new component, even if it is
  // the same clip.
  anim = EnumAnimAnimal::none;
  // These need the new body and animation component, so they come last.
  FindBones();
  AddAnimClips();
  AddLODController();
}

void sc_horse::FindBones() {
  if (!body) return;
  // Each bone is looked for under the one before, so a missing link leaves all the later ones
  // empty.
  abdomen = body->Find("abdomen");
  thorax = abdomen ? abdomen->Find("thorax") : nullptr;
  spine_2 = thorax ? thorax->Find("spine_2") : nullptr;
  spine_3 = spine_2 ? spine_2->Find("spine_3") : nullptr;
  neck = spine_3 ? spine_3->Find("neck") : nullptr;
  neck2 = neck ? neck->Find("neck2") : nullptr;
  // A model with its own head collider moves it with the head: that one is the head, and the
  // template's fixed stand-in goes, so a rider ignores the head he can actually strike.
  if (eng::Transform* head = neck2 ? neck2->Find("collider_head") : nullptr)
    if (auto* model_head = head->gameObject()->GetComponent<eng::Collider>(); model_head && model_head != collision_head) {
      // A head collider on the root itself must not take its object along, as that would be the
      // whole horse.
      if (collision_head && collision_head->transform() != transform()) eng::Destroy(collision_head->gameObject());
      collision_head = model_head;
      // Puts the newly adopted collider on the layer of the current team.
      SetTeam(team);
    }
  // The body collider leans with the body; the root's own collider stays where it is.
  if (collision && collision->transform() != transform()) collision->transform()->SetParent(body);
  // Without this spine bone the seat stays under the root and does not follow the model's
  // movement.
  if (!bone || !spine_2) return;
  // A model with its own saddle point dictates the seat's pose, hence the zeros.
  if (eng::Transform* saddle = spine_2->Find("bone")) {
    bone->SetParent(saddle, false);
    bone->SetLocalPosition(Vector3::zero());
    bone->SetLocalEulerAngles(Vector3::zero());
  } else {
    bone->SetParent(spine_2);
  }
}

void sc_horse::AddAnimClips() {
  const ClassAnimationClip* clips = script_game ? At(script_game->clip_animal, animal_type) : nullptr;
  if (!anim_component || !clips) return;
  for (const eng::AssetPath& path : clips->clip) {
    // Empty entries are passed over, and a clip that fails to load costs a warning but does not
    // stop the rest.
    if (path.empty()) continue;
    auto clip = eng::Resources::Load<eng::AnimationClip>(path.path);
    if (clip)
      anim_component->AddClip(clip);
    else
      eng::LogWarning(Who(*this) + ": no clip " + path.path);
  }
}

void sc_horse::AddLODController() {
  if (!body) return;
  const eng::LODGroup* group = body->gameObject()->GetComponent<eng::LODGroup>();
  if (!group) return;
  // The first renderer stands for its whole level. The list is only appended to here; CreateBody
  // empties it when it drops the old model.
  for (const eng::LOD& level : group->GetLODs())
    if (!level.renderers.empty()) lod_mesh.push_back(level.renderers.front());
}

// ---- teams ----

void sc_horse::SetTeam(int new_team) {
  team = new_team;
  // Team 0 gives layer 11, team 1 gives 12, and any other value 15.
  const int layer = team == 0 || team == 1 ? kHorseBodyLayer + team : kNoTeamLayer;
  if (collision) collision->gameObject()->layer = layer;
  // The head is struck and seen like the body, and is never ground.
  if (collision_head) collision_head->gameObject()->layer = layer;
}

void sc_horse::SetTeamSpawn(int new_team) {
  // The horse leaves its old list before team_spawn_old is overwritten, as afterwards nothing
  // would tell which list that was.
  if (script_game)
    if (ClassTeamControll* old = At(script_game->team_controll, team_spawn_old)) RemoveFrom(old->horse, this);
  team_spawn_old = team_spawn = new_team;
  if (!script_game) return;
  if (ClassTeamControll* t = At(script_game->team_controll, new_team)) {
    // Removing first keeps the horse from being listed twice when the team is unchanged. A team
    // without an entry leaves it in no list.
    RemoveFrom(t->horse, this);
    t->horse.push_back(this);
  }
}

// ---- damage and death ----

void sc_horse::Damage(float damage, int, sc_man* killer) {
  if (death) return;
  // NaN would make the conversion to int undefined, and a negative damage would heal.
  if (!std::isfinite(damage) || damage < 0) {
    eng::LogWarning(Who(*this) + ": a damage of " + std::to_string(damage) + " does nothing");
    return;
  }
  // A damage of 10 takes between 10 and 15, cut to a whole number.
  const int a = static_cast<int>(eng::Random::Range(damage, 1.5f * damage));
  health -= a;
  gui_damage* display = nullptr;
  if (sc_input* input = script_game ? script_game->script_input.get() : nullptr) {
    // The player's own mount being hit takes precedence over the player's own hit; a blow that
    // involves no player shows no number.
    if (script_man && script_man->player)
      display = input->damage_player;
    else if (killer && killer->player)
      display = input->damage_enemy;
  }
  // The percentage comes from the damage before the random rise: 10 of 200 shows 5%. Requiring
  // damage above zero avoids a division by zero.
  const std::string text =
      damage > 0 && health_max > 0
          ? std::to_string(static_cast<int>(std::ceil(100 / (static_cast<float>(health_max) / damage)))) + "%"
          : "0%";
  if (health <= 0) {
    if (display) display->AddElement(kDeathIcon, text);
    Death();
  } else {
    // The rider gets the health that is left, in percent: 150 of 200 gives 75.
    if (script_man && health_max > 0)
      script_man->HorseDamage(static_cast<int>(static_cast<float>(health) / static_cast<float>(health_max) * 100));
    if (display) display->AddElement(kDamageIcon, text);
    // The cry plays here directly and on the other machines by the remote call; a killing blow
    // skips both, since Death has its own sound.
    DamageALLNet(blow::AttackerId(killer));
    if (Online(net_view.get())) net_view->RPC("DamageALLNet", eng::RpcTarget::Others, {blow::AttackerId(killer)});
  }
  // The owner's copy lowers its own health; an owner elsewhere learns of the blow. A local
  // owner must not be sent it: the call would run here at once and strike twice.
  if (Online(net_view.get())) {
    const eng::NetworkPlayerPtr runner = Functions::TargetOwner(net_view.get());
    // Sends the amount already rolled, so the owner subtracts exactly what was taken here. It is
    // sent after a killing blow too, and the owner's Update then brings about the death there.
    if (runner && !runner->is_local) net_view->RPC("DamageNet", runner, {a, blow::AttackerId(killer)});
  }
}

bool sc_horse::AcceptBlowCall(const char* call, int attacker) const {
  blow::Victim victim;
  victim.view = net_view.get();
  victim.game = script_game.get();
  // A horse whose rider died has team 2, which matches neither side, so blades of both are
  // accepted.
  victim.team = team;
  victim.position = transform()->position();
  victim.speed = velocity.magnitude();
  victim.name = Who(*this);
  return blow::Accept(call, blow::Target::Horse, victim, attacker);
}

void sc_horse::DamageNet(int damage, int attacker) {
  if (!AcceptBlowCall("DamageNet", attacker)) return;
  if (damage < 0) {
    eng::LogWarning("DamageNet on " + Who(*this) + ": dropped, a damage of " + std::to_string(damage));
    return;
  }
  // Just the number changes: the cry comes with DamageALLNet and the death with the next Update.
  if (!death) health -= damage;
}

void sc_horse::DamageALLNet(int attacker) {
  if (!script_game || !AcceptBlowCall("DamageALLNet", attacker)) return;
  float volume = 1;
  if (auto clip = PoolClip(At(script_game->sound_animal_damage, animal_type), &volume)) PlaySoundVoice(clip, volume);
}

void sc_horse::Death() {
  if (death) return;
  if (script_game) {
    float volume = 1;
    if (auto clip = PoolClip(At(script_game->sound_animal_death, animal_type), &volume)) PlaySoundVoice(clip, volume);
  }
  // The fall must play to its end even off screen, or a horse that died unseen would be found in
  // mid-stride.
  if (anim_component) anim_component->culling_type = eng::AnimationCullingType::AlwaysAnimate;
  // A horse standing, backing or barely moving gets the first clip, a running one the second.
  PlayAnim(current_speed < 1 ? EnumAnimAnimal::death_0 : EnumAnimAnimal::death_1, anim_speed_death);
  // The rider is told while the link still exists; it is cleared further down.
  if (sc_man* rider = script_man.get()) {
    rider->HorseDeath();
    rider->HorseFalse();
  }
  if (rigid_body) eng::Destroy(rigid_body.get());
  if (collision_move) eng::Destroy(collision_move.get());
  if (collision) {
    // A collider on the root is removed alone, because destroying its object would take the corpse
    // with it. One on a separate object goes together with that object.
    if (collision->gameObject() == gameObject())
      eng::Destroy(collision.get());
    else
      eng::Destroy(collision->gameObject());
  }
  if (script_game) {
    // From here on the battle's lists no longer offer this horse, although its object lives on as
    // a corpse.
    RemoveFrom(script_game->horse, this);
    if (ClassTeamControll* t = At(script_game->team_controll, team_spawn)) RemoveFrom(t->horse, this);
  }
  script_man = nullptr;
  script_man_busy = nullptr;
  SetEnabled(false);
  health = 0;
  // Blocks a second Death and further damage. Health is forced to 0 above, so an overkill does not
  // leave a negative value.
  death = true;
  // Leaves the fall time to finish; without the component the body keeps its last pose.
  Invoke("DestroyAnimation", 5);
  // In a room the corpse is removed after a minute. Offline it gets a corpse controller and joins
  // the battle's list at the front, so the newest comes first.
  if (Online(net_view.get())) {
    Invoke("DestroyObject", 60);
  } else if (sc_body_death* corpse = AddDeathController(); corpse && script_game) {
    script_game->body_deaths.insert(script_game->body_deaths.begin(), corpse);
  }
}

sc_body_death* sc_horse::AddDeathController() {
  auto* corpse = gameObject()->AddComponent<sc_body_death>();
  // A copy of the list, so the corpse can be checked without this component.
  corpse->lod_mesh = lod_mesh;
  return corpse;
}

void sc_horse::DestroyAnimation() {
  if (anim_component) eng::Destroy(anim_component.get());
}

void sc_horse::DestroyObject() {
  if (Online(net_view.get())) {
    // Every copy may get here, but only the owner removes the horse, for the whole room; the
    // others just return.
    if (net_view->IsMine()) eng::Network::Destroy(gameObject());
    return;
  }
  eng::Destroy(gameObject());
}

// ---- riders ----

void sc_horse::ManDeath() {
  // Moves the colliders to the layer of neither side, so the horse no longer counts for its dead
  // rider's team.
  SetTeam(2);
  script_man = nullptr;
  script_man_busy = nullptr;
  Invoke("ResetThrottle", eng::Random::Range(10.0f, 15.0f));
}

void sc_horse::ResetThrottle() {
  // A new rider ends the chain of delayed calls, because the next one is scheduled only after this
  // check.
  if (script_man) return;
  Invoke("ResetThrottle", eng::Random::Range(10.0f, 15.0f));
  // A riderless horse wanders off now and then, or stands.
  throttle_temp = eng::Random::Range(0, 3) != 0 ? 1.0f : 0.0f;
  // Two draws in three (1 and 2) start the horse at full throttle; with the steer at zero it walks
  // straight ahead until the next draw.
  steer_temp = 0;
}

// Unlike ManDeath this leaves the team and the throttle as they are.
void sc_horse::Dismount() { script_man = nullptr; }

void sc_horse::OutArea() {
  // Scheduled before the early returns, so a horse that is ridden now is still checked later.
  Invoke("OutArea", eng::Random::Range(10.0f, 15.0f));
  if (script_man || !script_game) return;
  // The round modes' deactivation area needs the scene markers, which come with the set-up.
  if (script_game->game_mod != EnumGameMod::Battle) return;
  const sc_camera2* rig = script_game->script_camera.get();
  const eng::Transform* cam = rig ? rig->camera_main_transform.get() : nullptr;
  if (!cam) return;
  const Vector3 to = transform()->position() - cam->position();
  // Horses within 50 of the camera stay, even behind its back.
  if (to.magnitude() <= 50) return;
  const Vector3 look = eng::Quaternion::LookRotation(to).eulerAngles();
  const Vector3 own = cam->eulerAngles();
  // Compares the direction to the horse with the camera's own: more than 30 degrees off in pitch
  // or 60 in yaw counts as out of view. A horse straight behind is about 180 off in yaw and goes.
  if (Functions::AngleSingle180Abs(look.x - own.x) > 30 || Functions::AngleSingle180Abs(look.y - own.y) > 60)
    DestroyObject();
}

// ---- ownership ----

void sc_horse::SetOwner() {
  if (!Online(net_view.get())) return;
  const eng::NetworkPlayerPtr owner = net_view->owner();
  if (owner && owner->is_local) return;
  // Ownership is asked for, not taken: the machine running the horse decides in SetOwnerNet, and
  // may ignore the request.
  net_view->RPC("SetOwnerNet", Functions::TargetOwner(net_view.get()), {eng::Value(eng::Network::LocalPlayer())});
}

void sc_horse::SetOwnerNet(std::shared_ptr<eng::NetworkPlayer> player) {
  const eng::NetworkPlayerPtr sender = eng::Network::Sender();
  // Only a player may ask for the horse for himself.
  if (!player || (sender && sender->actor_number != player->actor_number)) {
    eng::LogWarning("SetOwnerNet on " + Who(*this) + ": dropped, sent by player " +
                    std::to_string(sender ? sender->actor_number : 0) + " for player " +
                    std::to_string(player ? player->actor_number : 0));
    return;
  }
  // A ridden horse is not handed over, so of two players asking for it, the later one gets nothing
  // once somebody is mounted.
  if (!net_view || script_man) return;
  // Only the machine that runs the horse can pass it on.
  if (Online(net_view.get()) && !net_view->IsMine()) return;
  // The player is looked up again by number, so the transfer uses this machine's own entry and not
  // the object that came with the call.
  net_view->TransferOwnership(eng::Network::FindPlayer(player->actor_number));
}

void sc_horse::SetViewID(eng::NetworkView* rider_view) {
  if (!net_view || !rider_view) return;
  // Set here at once, even when the owner is elsewhere and has yet to receive the id.
  man_id = rider_view->view_id;
  if (!Online(net_view.get())) return;
  const eng::NetworkPlayerPtr runner = Functions::TargetOwner(net_view.get());
  if (runner && !runner->is_local) net_view->RPC("SetViewIDNet", runner, {man_id});
}

void sc_horse::SetViewIDNet(int id) {
  // Zero is valid and means no rider; negative ids are not.
  if (id < 0) {
    eng::LogWarning("SetViewIDNet on " + Who(*this) + ": dropped, view " + std::to_string(id));
    return;
  }
  const eng::NetworkPlayerPtr sender = eng::Network::Sender();
  if (sender && !sender->is_local) {
    // From the rider's machine, or the master acting for a room soldier.
    const eng::NetworkView* rider = id != 0 ? eng::NetworkView::Find(id) : nullptr;
    // With id 0, or an id that matches no view here, there is no rider to compare the sender with,
    // so only the master is accepted.
    if (!(rider ? Functions::SentByActor(rider, true) : Functions::SentByMaster())) {
      eng::LogWarning("SetViewIDNet on " + Who(*this) + ": dropped, sent by player " +
                      std::to_string(sender->actor_number) + " who does not run the rider");
      return;
    }
  }
  man_id = id;
}

void sc_horse::FindManID() {
  if (!script_game) return;
  // If the soldier is not in the list yet, nothing changes and Update tries again on the next
  // frame.
  for (const auto& m : script_game->man)
    if (m && m->net_view && m->net_view->view_id == man_id) {
      m->SetHorse(this, false);
      return;
    }
}

// ---- type ----

void sc_horse::Reflect(eng::TypeBuilder<sc_horse>& t) {
  using T = sc_horse;
  // What the template and the battle manager set.
  t.Field("horse", &T::horse)
      .Field("health", &T::health)
      .Field("health_max", &T::health_max)
      .Field("speed", &T::speed)
      .Field("quckly", &T::quckly)
      .Field("team", &T::team)
      .Field("team_spawn", &T::team_spawn)
      .Field("animal_type", &T::animal_type)
      .Field("material", &T::material)
      .Field("optimize_grounded", &T::optimize_grounded)
      .Field("anim_speed_death", &T::anim_speed_death)
      .Field("rb_constraints", &T::rb_constraints)
      .Field("rigid_body", &T::rigid_body)
      .Field("audio_source", &T::audio_source)
      .Field("audio_source_voice", &T::audio_source_voice)
      .Field("collision", &T::collision)
      .Field("collision_head", &T::collision_head)
      .Field("collision_move", &T::collision_move)
      .Field("bone", &T::bone)
      .Field("script_game", &T::script_game)
      .Field("net_view", &T::net_view);
  // State a dump or a test reads.
  t.Field("death", &T::death)
      .Field("create", &T::create)
      .Field("man_id", &T::man_id)
      .Field("throttle", &T::throttle)
      .Field("steer", &T::steer)
      .Field("steer_throttle", &T::steer_throttle)
      .Field("throttle_temp", &T::throttle_temp)
      .Field("steer_temp", &T::steer_temp)
      .Field("magnitude", &T::magnitude)
      .Field("current_speed", &T::current_speed)
      .Field("grounded", &T::grounded);
  // Remote and delayed calls.
  t.Method("DamageNet", &T::DamageNet)
      .Method("DamageALLNet", &T::DamageALLNet)
      .Method("SetOwnerNet", &T::SetOwnerNet)
      .Method("SetViewIDNet", &T::SetViewIDNet)
      .Method("OutArea", &T::OutArea)
      .Method("ResetThrottle", &T::ResetThrottle)
      .Method("DestroyObject", &T::DestroyObject)
      .Method("DestroyAnimation", &T::DestroyAnimation);
}
// Invoke and RPC find methods by the strings registered in Reflect, so renaming one means changing
// the registration and the calls together.
ENG_DEFINE_COMPONENT(sc_horse)
