// The soldier's frame step: pushes towards what the driver asked this frame, the cheap ground
// ray, stamina, timers, burning, unseen swings, the animator's parameters, footsteps, and on
// other machines' copies the rebuild of what the state stream changed.
#include <algorithm>
#include <cmath>

#include "battle/characters/ai/sc_bot.h"
#include "battle/characters/animation/sc_animation_clip.h"
#include "battle/characters/animation/sc_animation_man.h"
#include "battle/characters/soldier/sc_horse.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/characters/soldier/sc_man_lookup.h"
#include "battle/characters/soldier/sc_unit.h"
#include "battle/characters/soldier/sc_weapon_controller.h"
#include "battle/siege/sc_siege.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_player.h"
#include "data/functions.h"
#include "data/sc_info_simple.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/net/network.h"
#include "engine/render/procedural.h"
#include "engine/render/renderer.h"

namespace {

using eng::Vector3;

using soldier::AnimatorRuns;
using soldier::KickType;

using soldier::Skill;

// Skill 0..100 as an animator speed factor, 0.75..1.25.
float SkillParam(int score) { return static_cast<float>(score) * 0.005f + 0.75f; }

// Without settings, or with a table too short for this gait, the factor is 1 and the soldier moves
// at plain speed_max.
float SpeedFactor(const sc_man& m, EnumSpeed s) {
  const ClassGameSettings* settings = m.script_game ? m.script_game->settings.get() : nullptr;
  const size_t i = static_cast<size_t>(s);
  return settings && i < settings->speed_factor.size() ? settings->speed_factor[i] : 1.0f;
}

float SpeedMan(const sc_man& m) {
  return m.script_game && m.script_game->settings ? m.script_game->settings->speed_man : 3.5f;
}

int StaticMask(const sc_man& m) { return m.script_game ? m.script_game->layer_mask_static_default : 0; }

// A random clip of a pool, or none.
eng::AssetRef<eng::AudioClip> PoolClip(const std::vector<std::shared_ptr<ClassAudioClip>>& pools, int index,
                                       float* volume) {
  // Every failed lookup returns an empty clip and leaves volume untouched, so callers set a volume
  // beforehand and test the clip before playing it.
  if (index < 0 || index >= static_cast<int>(pools.size()) || !pools[static_cast<size_t>(index)]) return {};
  const ClassAudioClip& pool = *pools[static_cast<size_t>(index)];
  if (pool.sound.empty()) return {};
  *volume = pool.volume;
  const auto& path = pool.sound[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(pool.sound.size())))];
  return path.empty() ? eng::AssetRef<eng::AudioClip>() : eng::Resources::Load<eng::AudioClip>(path.path);
}

// The shield follows the left hand's bend about x; the look-at weight follows the stance.
void HandStep(sc_man& m, float dt) {
  if (m.shield && m.hand_l) {
    const Vector3 own = m.shield->localEulerAngles();
    m.shield->SetLocalEulerAngles({m.hand_l->localEulerAngles().x, own.y, own.z});
  }
  const ClassKickType* kick = KickType(m);
  // The weight goes to 1 only in a fight, with no hit in progress and a weapon that asks for IK.
  // At 5 per second a full change takes 0.2 s.
  const float target = m.fight && !m.hit && kick && kick->IK ? 1.0f : 0.0f;
  m.ik_weight = eng::Mathf::MoveTowards(m.ik_weight, target, 5 * dt);
}

// Walking and running blend, the weapon guard (unless set already) and the attack-layer weight.
void DriveLocomotion(sc_man& m, const Vector3& v, float dt, bool guard) {
  eng::Animator& a = *m.animator;
  // The direction is horizontal but the length is that of the whole velocity, so climbing a slope
  // does not slow the walking blend.
  const Vector3 flat = Vector3(v.x, 0, v.z).normalized() * v.magnitude();
  m.direction_transform = m.speed_max > 0 ? m.transform()->InverseTransformDirection(flat) / m.speed_max : Vector3();
  // direction_fwd covers both ways, negative when backing up. Despite its name, direction_bwd
  // carries the sideways part, local x.
  a.SetFloat("direction_fwd", m.direction_transform.z, 0.3f, 2 * dt);
  a.SetFloat("direction_bwd", m.direction_transform.x, 0.3f, 2 * dt);
  if (guard && m.shielding && !m.have_shield) {
    a.SetFloat("direction_defend_x", m.direction_defend.x, 0.5f, 5 * dt);
    a.SetFloat("direction_defend_y", m.direction_defend.y, 0.5f, 5 * dt);
  }
  // The blend is full from a speed of 2 upwards. kl_weight follows at 2 per second, so going from
  // rest to full takes half a second, and the two layers below share a total weight of 1.
  m.temp_magnitude = eng::Mathf::Clamp01(flat.magnitude() / 2);
  m.kl_weight = eng::Mathf::MoveTowards(m.kl_weight, m.temp_magnitude, 2 * dt);
  if (const ClassGameSettings* s = m.script_game ? m.script_game->settings.get() : nullptr) {
    if (s->animator_base_layer >= 0 && s->animator_base_layer < a.layerCount())
      a.SetLayerWeight(s->animator_base_layer, 1 - m.kl_weight);
    if (s->animator_kick_layer >= 0 && s->animator_kick_layer < a.layerCount())
      a.SetLayerWeight(s->animator_kick_layer, m.kl_weight);
  }
}

// The ray starts 1.5 above the feet and is 1.8 long, so ground down to 0.3 below them still
// counts. A miss hands the soldier back to physics through GroundedFalse.
void GroundRay(sc_man& m) {
  eng::RaycastHit hit;
  const Vector3 at = m.transform()->position();
  if (eng::Physics::Raycast(at + Vector3(0, 1.5f, 0), Vector3::down(), &hit, 1.8f, StaticMask(m))) {
    // The surface is looked up only on every sixth hit, only at the nearest level of detail, and
    // not once SetSteptMaterial has fixed it. SetFootMaterial resets the counter.
    if (!m.set_step_material && m.lod <= 0 && ++m.fm_timer >= 6) m.SetFootMaterial(hit.collider);
    m.ray_cast = hit;
    m.normal = hit.normal;
    m.normal_point = hit.point;
    // While he is grounded StepOnFoot writes the height itself, so physics must not move the body
    // along y. GroundedFalse and OptimizeGrounded(false) put rb_constraints back.
    constexpr int held = eng::kFreezePositionY | eng::kFreezeRotation;
    if (m.rigid_body && m.rigid_body->constraints() != held) m.rigid_body->SetConstraints(held);
    // On landing the smoothed height starts at the hit point; otherwise the body would glide there
    // from wherever it last stood on the ground.
    if (!m.grounded) m.ray_position_lerp = hit.point.y;
    m.grounded = true;
  } else {
    m.GroundedFalse();
  }
  m.grounded_ray_timer = 0;
}

void StepOnFoot(sc_man& m, float dt, bool tick6) {
  m.current_velocity = m.velocity;
  if (m.optimize_grounded) {
    // Rays come often for fast and near soldiers, rarely for far ones at rest.
    m.grounded_ray_timer += (m.current_velocity.magnitude() + 0.05f) / static_cast<float>(m.lod_visible + 1) * 0.05f;
    // The timer grows per frame, not per second. At speed 4 with lod_visible 0 it gains 4.05 *
    // 0.05 = 0.2025, so the fifth frame casts. At rest with lod_visible 3 it gains 0.000625, about
    // 1600 frames. Code that needs a ray at once sets the timer to 2; the player casts every
    // frame.
    if (m.grounded_ray_timer > 1 || m.player) GroundRay(m);
    if (m.grounded) {
      // Between rays the height follows the slope along the motion.
      const Vector3 flat(m.current_velocity.x, 0, m.current_velocity.z);
      // On level ground this gives the flat velocity back; on a slope it tilts along the surface.
      // With normal (0, 0.8, -0.6) and flat (0, 0, 1) the result is (0, 0.6, 0.8), so the point
      // climbs as he walks forward.
      m.normal_direction = Vector3::Cross(m.normal, eng::Quaternion::Euler(0, -90, 0) * flat);
      m.normal_point.x += m.normal_direction.x * dt;
      m.normal_point.y += m.normal_direction.y * dt * 1.3f;
      m.normal_point.z += m.normal_direction.z * dt;
      Vector3 at = m.transform()->position();
      // Differences up to 0.01 are left alone, which spares a transform write each frame on flat
      // ground. Larger ones are eased through ray_position_lerp, not jumped.
      if (std::fabs(at.y - m.normal_point.y) > 0.01f) {
        m.ray_position_lerp = eng::Mathf::Lerp(m.ray_position_lerp, m.normal_point.y, dt * m.grounded_lerp_speed);
        at.y = m.ray_position_lerp;
        m.transform()->SetPosition(at);
      }
    }
  }
  if (m.grounded) {
    if (tick6) {
      // The wanted velocity is taken over only on a tick, from what Run stored in this same frame,
      // because StepOwned clears direction_temp at the end of each step.
      float allowed = m.speed;
      // Backing up is capped at half of speed_max whatever the gait. With speed_max 4 and a
      // running speed of 4, a soldier pulling back gets 2.
      const float half = std::fabs(m.speed_max) / 2;
      if (m.direction_temp_simple.z < -0.5f) allowed = std::clamp(allowed, -half, half);  // backwards
      m.direction = Vector3::Lerp(m.direction, m.direction_temp * allowed, std::min(dt * 20, 1.0f));
      // The y part is dropped because the ground ray owns the height; pushing along it would work
      // against the frozen axis.
      m.direction_velocity = Vector3(m.direction.x - m.velocity.x, 0, m.direction.z - m.velocity.z);
    }
    if (m.direction_velocity.magnitude() > 0.01f) {
      // The difference is measured once a tick and pushed every frame: over long frames the
      // pushes of one tick would add up to several times the difference and the soldier would
      // swing ever faster, so together they never exceed it.
      const float ticks = m.start_timers ? 6.0f : 1.0f;
      // At dt 1/60 the gain is min(1.67, 10) = 1.67, so six pushes close about a sixth of the
      // difference. At dt 0.1 it is min(10, 1.67) = 1.67, and six pushes add up to exactly the
      // whole. A dt of 0 pushes nothing and avoids the division.
      const float gain = dt > 0 ? std::min(dt * 100, 1 / (ticks * dt)) : 0.0f;
      if (m.rigid_body) m.rigid_body->AddForce(m.direction_velocity * gain, eng::ForceMode::Acceleration);
      m.end_move = false;
    } else if (!m.end_move) {
      // Just stopped: test the resting height at once.
      m.end_move = true;
      m.grounded_ray_timer = 2;
    }
  }
  if (AnimatorRuns(m)) {
    if (m.aim_point_parent) m.aim_point_parent->SetLocalEulerAngles({m.rotation_ver, 0, 0});
    DriveLocomotion(m, m.velocity, dt, true);
  } else if (m.lod == 0 && m.aim_point_parent) {
    m.aim_point_parent->SetLocalEulerAngles({m.rotation_ver, 0, 0});
  }
  // A horse or an engine that went without the normal ending.
  if (m.use == sc_man::EnumUse::horse && !m.script_horse) m.SetHorse(nullptr, false);
  if (m.use == sc_man::EnumUse::siege && !m.script_siege) m.UnuseSiege();
}

// Times a swing by the clock while the soldier is not visible, landing the blow or shot without
// relying on clip events. StepOwned calls it only while kick_index is not 0.
void UnseenSwing(sc_man& m, float dt) {
  const ClassKickType* kick = KickType(m);
  if (!kick || kick->direction.size() < 2) return;
  m.lod_kick_timer += dt;
  // Entry 0 stands for no swing, so the index is held to 1 and above. The size test before this
  // keeps the clamp's upper bound from falling below its lower one.
  m.kick_index = std::clamp(m.kick_index, 1, static_cast<int>(kick->direction.size()) - 1);
  const std::shared_ptr<ClassKickDirection> swing = kick->direction[static_cast<size_t>(m.kick_index)];
  if (!swing) return;
  // time_kick_start is a share of time_kick_full. With a full time of 1 s and a start of 0.4, the
  // blow lands once 0.4 s have passed and the swing ends after 0.9 s. lod_kicked limits it to one
  // blow.
  if (m.lod_kick_timer > 0.9f * swing->time_kick_full) {
    m.KickFalse();
    m.lod_kick_timer = 0;
  }
  if (m.lod_kick_timer > swing->time_kick_full * swing->time_kick_start && !m.lod_kicked) {
    if (kick->type == EnumWeaponType::bow)
      m.Shoot();
    else
      m.HitEnemy();
    m.lod_kicked = true;
  }
}

// The full step of a soldier this machine controls. Velocity is read first because the walking
// push is measured from it, and the driver's request is cleared only after the riding, seat or
// foot step has used it.
void StepOwned(sc_man& m, float dt, bool tick6) {
  // Read on ticks only, so between ticks StepOnFoot keeps pushing against the same measured
  // velocity. Its gain limit is built on that.
  if (tick6 && m.rigid_body) m.velocity = m.rigid_body->velocity();
  if (AnimatorRuns(m)) {
    if (tick6) {
      m.animator->SetBool("shield", m.shielding);
      m.animator->SetBool("fight", m.fight);
    }
    HandStep(m, dt);
  }
  if (m.script_horse) {
    m.RideStep(dt);
  } else if (m.script_siege) {
    m.SeatStep(dt);
  } else {
    StepOnFoot(m, dt, tick6);
  }
  // A driver that stops calling Run stops the soldier.
  m.direction_temp = Vector3();
  // The steering request goes too, so Run has to be called every frame for the soldier to keep
  // moving.
  m.direction_temp_simple = Vector3();
  if (m.weapon_controller_enabled) {
    m.HitWeapon();
  } else if (m.kick_index != 0 && sc_weapon_controller::sweep_blades) {
    if (sc_weapon_controller* blade = m.WeaponTrigger()) blade->NotePose();
  }

  // A soldier assigned to a place is put back on its point every frame, after the movement step,
  // so that step cannot carry him off.
  if (m.set_position) {
    if (m.position_point && m.position_point->gameObject()->activeInHierarchy()) {
      m.SetPosition(m.position_point->position());
    } else {
      // The place went away: back to walking.
      if (auto* bot = dynamic_cast<sc_bot*>(m.script_bot.get())) bot->other_doing = false;
      // Going back to walking needs all of this: the body answers to forces again, the pin is
      // dropped, and for 20 s a ground ray is cast every frame, because he may have been left
      // above or below the ground.
      if (m.rigid_body) m.rigid_body->SetKinematic(false);
      m.position_point = nullptr;
      m.set_position = false;
      m.check_grounded_timer = 20;
      m.GroundedFalse();
    }
  }

  if (m.fire_man) {
    m.fire_man_timer += dt;
    m.fire_man_damage_timer += dt;
    // Burning hurts in bursts a little over half a second apart, each between fire_man_damage and
    // one and a half times that, with no attacker to credit.
    if (m.fire_man_damage_timer > 0.5f) {
      m.Damage(eng::Random::Range(m.fire_man_damage, m.fire_man_damage * 1.5f), Vector3(), 0, nullptr, -2,
               EnumDamageType::none);
      m.fire_man_damage_timer = 0;
    }
    // fire_man is tested again because Damage has run since the first test. The fire object is
    // destroyed after 5 s.
    if (m.fire_man_timer >= 5 && m.fire_man) {
      eng::Runtime::Get().Destroy(m.fire_man->gameObject());
      m.fire_man_timer = 0;
    }
  }

  if (m.hit_gate) {
    m.hit_gate_timer += dt;
    if (m.hit_gate_timer > 1) {
      m.hit_gate_timer = 0;
      m.hit_gate = false;
    }
  }
  // The fight stance ends after 3 s without a raised guard. While shielding the timer stands
  // still, so a long block does not use up the stance.
  if (m.fight && !m.shielding) {
    m.fight_timer += dt;
    if (m.fight_timer > 3) {
      m.fight = false;
      m.fight_timer = 0;
    }
  }
  // Recovery waits until stamina_timer has run out, then adds 5 percent of stamina_max per second
  // and stops at restore_stamina. With a maximum of 100 that is 5 a second, or 10 s from 0 to 50.
  if (m.stamina < m.restore_stamina) {
    if (m.stamina_timer > 0)
      m.stamina_timer -= dt;
    else
      m.stamina = eng::Mathf::MoveTowards(m.stamina, static_cast<float>(m.restore_stamina), m.stamina_max * 0.05f * dt);
  }
  if (m.stamina < m.breath_stamina) {
    m.breath_timer -= dt;
    // BreathSound sets the timer to a new random pause, which is what keeps this from firing again
    // on the next frame.
    if (m.breath_timer <= 0) m.BreathSound();
  }
  if (m.check_grounded_timer > 0) {
    m.check_grounded_timer -= dt;
    // Set after the foot step, so it takes effect in the next frame: that step finds the timer
    // above 1 and casts.
    m.grounded_ray_timer = 2;
  }
  if (!m.visible && m.kick_index != 0) UnseenSwing(m, dt);
  m.timer_5 += dt;
  if (m.timer_5 >= 5) m.Timer5();
}

// Another machine's soldier is only displayed here: no forces, stamina, timers or damage, just the
// animator and the rider's pose fed from the fields as they stand.
void StepCopy(sc_man& m, float dt) {
  if (AnimatorRuns(m)) {
    eng::Animator& a = *m.animator;
    a.SetBool("shield", m.shielding);
    a.SetBool("fight", m.fight);
    a.SetFloat("direction_defend_x", m.direction_defend.x, 0.5f, 5 * dt);
    a.SetFloat("direction_defend_y", m.direction_defend.y, 0.5f, 5 * dt);
    const ClassKickType* kick = KickType(m);
    // The index is checked against the weapon held now, because on a copy the weapon is rebuilt
    // later, by StepRoundModes, and its swing table may be shorter than the index expects.
    if (kick && m.kick_index >= 0 && m.kick_index < static_cast<int>(kick->direction.size()) &&
        kick->direction[static_cast<size_t>(m.kick_index)])
      a.SetInteger("kick", kick->direction[static_cast<size_t>(m.kick_index)]->animation);
    HandStep(m, dt);
  }
  if (m.script_horse) {
    m.RiderCopyStep(dt);
  } else if (AnimatorRuns(m)) {
    // The guard direction was already sent above, so DriveLocomotion is told to leave it alone;
    // damping it twice in one frame would make it move too fast.
    DriveLocomotion(m, m.velocity, dt, false);
  }
}

void StepNearest(sc_man& m, float dt) {
  if (m.update_arrow && m.current_weapon && m.current_weapon->projectile && m.bow_arrow_point) {
    eng::Transform* arrow = m.current_weapon->projectile;
    // LookAt points the arrow's z axis at the target; the extra 90 degrees about x then brings its
    // y axis, the model's long one, onto that line.
    arrow->LookAt(m.bow_arrow_point->position());
    arrow->Rotate(Vector3(90, 0, 0));
  }
  if (m.bow_string) {
    const float engine_dt = eng::Time::deltaTime();
    eng::Transform* to = m.bow_string_pos;
    float rate = 50;
    // The string has three goals: bow_string_pos at rest, the right hand while it is drawn, and
    // bow_string_pos2 once update_arrow is set. The last uses rate 5 instead of 50, so the string
    // eases there instead of snapping.
    if (m.update_bow_string) {
      if (m.update_arrow && m.bow_string_pos2) {
        to = m.bow_string_pos2;
        rate = 5;
      } else {
        to = m.item_r;
      }
    }
    if (to) m.bow_string->SetPosition(Vector3::Slerp(m.bow_string->position(), to->position(), engine_dt * rate));
  }
  const float v = m.velocity.magnitude();
  if (m.grounded && v > 1) {
    m.step_timer += dt;
    // Faster movement shortens the pause, but only by the square root of the speed: about 0.85 s
    // just above speed 1 and 0.425 s at speed 4. FootStep resets the timer.
    if (m.step_timer > 0.85f / std::sqrt(v)) m.FootStep();
  }
}

// Runs for owned soldiers and copies alike, in modes other than Battle and CustomBattle. It
// compares each current value with its old partner and rebuilds what differs; code that changes
// both together, as Shield does, triggers nothing here.
void StepRoundModes(sc_man& m, bool tick300) {
  if (tick300 && AnimatorRuns(m) && eng::Network::IsMasterClient())
    m.animator->cullingMode = eng::AnimatorCullingMode::AlwaysAnimate;
  // A horse asked for before mounting, now handed over.
  if (auto* asked = dynamic_cast<sc_horse*>(m.script_horse_network.get());
      asked && !m.script_horse && asked->net_view && asked->net_view->IsMine())
    m.Mounting(asked);
  if (m.text_name && m.text_name->gameObject()->activeSelf() && m.script_game && m.script_game->script_camera)
    if (eng::Transform* cam = m.script_game->script_camera->camera_main_transform) {
      m.text_name->transform()->SetRotation(cam->rotation());
      // A background that is a child of the text has already turned with it, so only a separate
      // one is rotated here.
      if (m.text_name_fon && !m.text_name_fon->transform()->IsChildOf(m.text_name->transform()))
        m.text_name_fon->transform()->SetRotation(cam->rotation());
    }
  if (m.team != m.old_team) m.SetTeam(m.team);
  // One outfit part a frame. The pair is settled even when a part refuses its index, so a
  // bad value from the stream is not retried every frame nor blocks the parts after it.
  if (m.current_body != m.old_body) {
    m.CreateCurrentBody();
    m.old_body = m.current_body;
  } else if (m.current_boot != m.old_boot) {
    m.CreateBoots(m.current_boot);
    m.old_boot = m.current_boot;
  } else if (m.current_helmet != m.old_helmet) {
    m.CreateHelmet(m.current_helmet);
    m.old_helmet = m.current_helmet;
  } else if (m.current_shield != m.old_shield) {
    m.CreateShield(m.current_shield);
    m.old_shield = m.current_shield;
  } else if (m.current_weapon_index != m.old_weapon_index) {
    m.SelectWeaponNetwork(m.current_weapon_index, m.current_shield_inarm);
    m.old_weapon_index = m.current_weapon_index;
  } else if (m.shielding != m.old_shielding) {
    // Guarding comes after the shield and weapon in this chain because ShieldNetwork enables the
    // shield's collider or the weapon's, depending on what the soldier carries by then.
    m.ShieldNetwork(m.shielding);
    m.old_shielding = m.shielding;
  } else if (m.current_take_object != m.old_take_object) {
    m.TakeObject(m.current_take_object);
    m.old_take_object = m.current_take_object;
  }
  // Death and shield loss are also derived from the numbers, so a machine that did not see the
  // final blow still reaches the same state.
  if (m.health < 1 && !m.death && m.animator) m.Death();
  if (m.shield_health < 1 && m.shield) m.DestroyShield();
  // The master client gives an AI to a soldier who is no player and has none, but only once
  // set_params says his parameters are in place.
  if (m.set_params && !m.is_player && !m.script_bot && eng::Network::IsMasterClient()) m.AddScriptBot();
}

}  // namespace

// One frame of any soldier. The owned or copy step runs first, so the nearest-detail effects, the
// friction, the bone player and the round-mode rebuild all see this frame's state. Nothing at all
// runs during a pause.
void sc_man::Update() {
  if (script_game && script_game->pause) return;
  const float dt = script_game ? script_game->DeltaTime : eng::Time::deltaTime();
  // A counter reset to 6 reaches 0 on the sixth frame and fires then. One reset to 0 goes to -1
  // and so fires every frame.
  const bool tick6 = --update_timer_01 < 1;
  const bool tick30 = --update_timer_05 < 1;
  const bool tick300 = --update_timer_5 < 1;

  if (is_mine)
    StepOwned(*this, dt, tick6);
  else
    StepCopy(*this, dt);
  if (lod == 0) StepNearest(*this, dt);

  if (tick30 && capsule_collider) {
    // Low friction while moving, a firm stand at rest.
    const bool moving = direction.magnitude() > 0.1f;
    // The material is written only when the state flips. Moving is judged by the wanted direction,
    // not the real velocity, so friction drops as soon as he is asked to walk.
    if (moving != collider_friction) {
      collider_friction = moving;
      const eng::PhysicMaterialPtr& material = capsule_collider->material();
      material->dynamicFriction = material->staticFriction = moving ? 0.01f : 1.5f;
    }
  }
  // No ground under the feet: falling, or pushed through the ground's thin mesh. Looked at
  // twice a second, and only while airborne.
  if (!grounded && (under_ground_timer += dt) >= 0.5f) CheckUnderGround();
  if (tick6 && check_lod) CheckLod();
  if (animation_man && animation_man->isActiveAndEnabled()) AnimationManUpdate();
  if (script_game && script_game->game_mod != EnumGameMod::Battle && script_game->game_mod != EnumGameMod::CustomBattle)
    StepRoundModes(*this, tick300);

  // Until the counters are staggered every one of them fires every frame.
  if (tick6) update_timer_01 = start_timers ? 6 : 0;
  if (tick30) update_timer_05 = start_timers ? 30 : 0;
  if (tick300) update_timer_5 = start_timers ? 300 : 0;
}

// Only records the request; StepOwned acts on it and then clears it. The turn is applied at once,
// but not while the soldier is doing something else.
void sc_man::Run(const Vector3& wanted, const Vector3& control, float heading, bool turn) {
  direction_temp = wanted;
  direction_temp_simple = control;
  if (turn && doing == EnumDoing::none) RotateTo(heading, 2);
}

// On a horse or a siege engine the heading becomes a steering input for the mount; on foot the
// body itself turns.
void sc_man::RotateTo(float heading, float rate) {
  eng::Behaviour* steered = script_horse ? script_horse.get() : script_siege.get();
  if (steered) {
    rotate_angle_diff = Functions::AngleSingle180(heading - steered->transform()->rotation().eulerAngleY());
    // Full steering is reached at 20 degrees off for a horse and 30 for an engine. 10 degrees off
    // on horseback gives 0.5. This overwrites the x that Run has just stored, so Run must set its
    // control first.
    const float steer = rotate_angle_diff / (script_horse ? 20.0f : 30.0f);
    direction_temp_simple.x = std::clamp(steer, -1.0f, 1.0f);
    direction_temp_simple.y = 0;
    return;
  }
  const float dt = script_game ? script_game->DeltaTime : eng::Time::deltaTime();
  eng::Transform* t = transform();
  t_rotation = t->eulerAngles();
  // The tolerance changes in a cycle to prevent jitter. At 1.5 he ignores small errors; once
  // further off he turns and the limit drops to 1, then to 0.1 when he is within 1 degree, and
  // back to 1.5 when he is within 0.1. The equality tests hold because the same literals are
  // assigned.
  if (std::fabs(Functions::AngleSingle180(heading - t_rotation.y)) > rotate_diff) {
    if (rotate_diff == 1.5f) rotate_diff = 1;
    const eng::Quaternion target = eng::Quaternion::Euler(t_rotation.x, heading, t_rotation.z);
    // Only the yaw is taken from the blend; pitch and roll are written back as they were, so
    // turning never tips the body.
    const float yaw = eng::Quaternion::Slerp(t->rotation(), target, rotation_speed * rate * dt).eulerAngleY();
    t->SetEulerAngles({t_rotation.x, yaw, t_rotation.z});
    rotate_angle = yaw;
  } else if (rotate_diff == 1.0f) {
    rotate_diff = 0.1f;
  } else if (rotate_diff == 0.1f) {
    rotate_diff = 1.5f;
  }
}

void sc_man::RotateVer(float vertical, float horizontal) {
  rotation_ver = Functions::AngleSingle180(vertical);
  RotateHor(horizontal);
  if (AnimatorRuns(*this)) {
    const float dt = script_game ? script_game->DeltaTime : eng::Time::deltaTime();
    // A damping time of 10 against 100 * dt has the same ratio as 0.1 s against dt.
    animator->SetFloat("rotation_ver", rotation_ver, 10, 100 * dt);
  }
}

void sc_man::RotateHor(float horizontal) {
  rotation_hor = Functions::AngleSingle180(horizontal);
  if (AnimatorRuns(*this)) {
    const float dt = script_game ? script_game->DeltaTime : eng::Time::deltaTime();
    animator->SetFloat("rotation_hor", rotation_hor, 10, 100 * dt);
  }
}

void sc_man::SpeedCondition(EnumSpeed s) {
  speed_condition = s;
  speed = speed_max * SpeedFactor(*this, s);
}

// Tiredness leaves speed_condition at run and changes only the speed. At 0 stamina he walks and
// stamina_min becomes 20; he runs again only above 20, which sets it back to 0. Without the gap he
// would switch between the two gaits at every bit of recovery.
void sc_man::UpdateRunStamina() {
  if (speed_condition != EnumSpeed::run) return;
  // Run dry and walk until past 20 again.
  if (stamina <= static_cast<float>(stamina_min)) {
    stamina_min = 20;
    speed = speed_max * SpeedFactor(*this, EnumSpeed::walk);
  } else {
    stamina_min = 0;
    speed = speed_max * SpeedFactor(*this, EnumSpeed::run);
  }
}

// Moves stamina by 3 per second towards the target. Each call also restarts the 3 s wait, so
// recovery in StepOwned begins only 3 s after the last one.
void sc_man::SetRunStamina(float target) {
  const float dt = script_game ? script_game->DeltaTime : eng::Time::deltaTime();
  stamina = eng::Mathf::MoveTowards(stamina, target, 3 * dt);
  stamina_timer = 3;
}

void sc_man::SetAnimatorParams() {
  SetAthletics();
  if (!animator) return;
  const ClassGlobalUnit* u = unit.get();
  // Five steps of 20 points: a skill of 45 gives 2, and 100 would give 5 but is held to 4.
  animator->SetInteger("param_shield", std::clamp(Skill(u, EnumSkill::ShieldMastery) / 20, 0, 4));
  animator->SetFloat("param_one_handed", SkillParam(Skill(u, EnumSkill::OneHanded)));
  animator->SetFloat("param_two_handed", SkillParam(Skill(u, EnumSkill::TwoHanded)));
  animator->SetFloat("param_polearm", SkillParam(Skill(u, EnumSkill::Polearm)));
  animator->SetFloat("param_throwing", SkillParam(Skill(u, EnumSkill::Throwing)));
  animator->SetFloat("param_bow", SkillParam(Skill(u, EnumSkill::Bow)));
  animator->SetFloat("param_crossbow", SkillParam(Skill(u, EnumSkill::Crossbow)));
}

void sc_man::SetAthletics() {
  const int athletics = Skill(unit.get(), EnumSkill::Athletics);
  // Athletics 0, 50 and 100 give factors of 0.5, 1 and 1.5. With a speed_man of 3.5 that is 1.75,
  // 3.5 and 5.25.
  speed_factor = static_cast<float>(athletics) / 100 + 0.5f;
  speed_max = potencial_speed = speed_factor * SpeedMan(*this);
  // speed is derived from speed_max, so the current gait has to be applied again whenever the
  // maximum changes.
  SpeedCondition(speed_condition);
  if (animator) animator->SetFloat("param_speed", SkillParam(athletics));
}

void sc_man::SetAthleticsMiddle() {
  // A squad marches at one common pace.
  speed_factor = 0.75f;
  // The soldier's own Athletics are ignored here. A later SetAthletics, or SetAnimatorParams which
  // calls it, brings his personal pace back.
  speed_max = potencial_speed = 0.75f * SpeedMan(*this);
  SpeedCondition(speed_condition);
  if (animator) animator->SetFloat("param_speed", 1);
}

// Switches between script-held height, with rays and a frozen y axis, and plain physics standing
// on the capsule.
void sc_man::OptimizeGrounded(bool on) {
  optimize_grounded = on;
  if (on) {
    const Vector3 at = transform()->position();
    // The smoothing starts from where he stands now; old values would pull him towards an earlier
    // height.
    ray_position_lerp = at.y;
    normal_point = at;
    if (capsule_collider) {
      // The capsule now spans 0.3 to 1.8 above the feet, so it clears low bumps while the ray sets
      // the height. The other branch restores the full 0 to 1.8 that physics needs to stand on.
      capsule_collider->center = Vector3(0, 1.05f, 0);
      capsule_collider->height = 1.5f;
    }
  } else {
    if (rigid_body) rigid_body->SetConstraints(rb_constraints);
    if (capsule_collider) {
      capsule_collider->center = Vector3(0, 0.9f, 0);
      capsule_collider->height = 1.8f;
    }
  }
}

// Moves the soldier together with the heights StepOnFoot works from. Setting the transform alone
// would let the next foot step ease him back towards the old height.
void sc_man::SetPosition(const Vector3& position) {
  transform()->SetPosition(position);
  ray_position_lerp = position.y;
  normal_point.y = position.y;
}

// Frees the y axis along with the flag, so gravity can act; clearing grounded alone would leave
// him hanging in the air.
void sc_man::GroundedFalse() {
  if (rigid_body) rigid_body->SetConstraints(rb_constraints);
  grounded = false;
}

void sc_man::Timer5() {
  // A crew shouts while its engine rolls.
  if (script_siege) {
    const auto* engine = dynamic_cast<const sc_unit*>(script_siege.get());
    // Only an engine moving faster than 1 counts, and then one check in three, so the crew shouts
    // every 15 s on average.
    if (engine && engine->velocity.magnitude() > 1 && eng::Random::Range(0, 3) == 0) Action(EnumAction::siege_force);
  }
  CheckUnderGround();
  timer_5 = 0;
}

void sc_man::CheckUnderGround() {
  under_ground_timer = 0;
  const Vector3 at = transform()->position();
  // Terrain above the feet means he went through it: back onto it, at rest. Roofs and
  // trees above him do not count.
  constexpr float kAbove = 400;
  for (const eng::RaycastHit& hit :
       eng::Physics::RaycastAll(at + Vector3(0, kAbove, 0), Vector3::down(), kAbove, StaticMask(*this))) {
    // Terrain must lie at least 0.5 above the feet, so a slight dip into uneven ground is left to
    // the normal ground ray.
    if (!hit.collider || hit.point.y < at.y + 0.5f || !hit.collider->gameObject()->GetComponent<eng::Terrain>()) continue;
    SetPosition(hit.point);
    // The fall speed he had gathered is cleared, or it would drive him straight through the
    // surface again. A kinematic body has no such speed to clear.
    if (rigid_body && !rigid_body->isKinematic()) rigid_body->SetVelocity(Vector3());
    grounded_ray_timer = 2;
    return;
  }
  // Reached only when no terrain was found overhead: a soldier below -100 has left the map, and
  // the huge damage is there to end his fall.
  if (at.y < -100) Damage(1000000, Vector3(), 0, nullptr, -2, EnumDamageType::none);
}

namespace {

// The bone player's clip tables, read with every index checked.
sc_animation_clip* ClipAt(const std::vector<eng::Ref<sc_animation_clip>>& clips, int index) {
  return index >= 0 && index < static_cast<int>(clips.size()) ? clips[static_cast<size_t>(index)].get() : nullptr;
}

sc_animation_clip* NamedClip(const sc_game& game, EnumAnimLegasy motion) {
  return ClipAt(game.animation_man_clip, static_cast<int>(motion));
}

// tree[row] -> anim[column] of a custom clip set.
sc_animation_clip* TreeClip(const std::vector<std::shared_ptr<CustomAnimTreeArray>>& sets, int set, int row,
                            int column) {
  if (set < 0 || set >= static_cast<int>(sets.size()) || !sets[static_cast<size_t>(set)]) return nullptr;
  const auto& trees = sets[static_cast<size_t>(set)]->tree;
  if (row < 0 || row >= static_cast<int>(trees.size()) || !trees[static_cast<size_t>(row)]) return nullptr;
  const auto& clips = trees[static_cast<size_t>(row)]->anim;
  if (column < 0 || column >= static_cast<int>(clips.size())) return nullptr;
  return dynamic_cast<sc_animation_clip*>(clips[static_cast<size_t>(column)].get());
}

// The locomotion clip of a grid cell (sideways x, forward z, each -2..2).
sc_animation_clip* GridClip(const sc_game& game, int type_anim, const eng::Vector3& cell) {
  if (type_anim < 0 || type_anim >= static_cast<int>(game.anim_legasy.size())) return nullptr;
  const ClassAnimLegasyArray* grid = game.anim_legasy[static_cast<size_t>(type_anim)].get();
  // Cells run from -2 to 2 and table indices from 0 to 4. Straight ahead at full pace, x 0 and z
  // 2, reads row 4, column 2; standing still reads row 2, column 2.
  const int row = eng::Mathf::RoundToInt(cell.z) + 2, column = eng::Mathf::RoundToInt(cell.x) + 2;
  if (!grid || row < 0 || row >= static_cast<int>(grid->anim.size()) || !grid->anim[static_cast<size_t>(row)])
    return nullptr;
  const auto& motions = grid->anim[static_cast<size_t>(row)]->anim;
  if (column < 0 || column >= static_cast<int>(motions.size())) return nullptr;
  return NamedClip(game, motions[static_cast<size_t>(column)]);
}

// An event the clip raised (1) is taken: marked handled (2), true once.
bool TakeEvent(ClassAnimLayer& layer, int e) {
  if (e < 0 || e >= static_cast<int>(layer.anim_event.size()) || layer.anim_event[static_cast<size_t>(e)] != 1)
    return false;
  layer.anim_event[static_cast<size_t>(e)] = 2;
  return true;
}

ClassAnimLayer* LayerOf(sc_animation_man& player, int index) {
  return index >= 0 && index < static_cast<int>(player.layer.size()) ? player.layer[static_cast<size_t>(index)].get()
                                                                      : nullptr;
}

}  // namespace

// Feeds the bone player, which keeps locomotion on layer 0 and swings, guards and seat poses on
// layer 1. The events its clips raise drive the same combat methods as the rest of the soldier, so
// a swing here strikes, ends and resets through them.
void sc_man::AnimationManUpdate() {
  auto* player = dynamic_cast<sc_animation_man*>(animation_man.get());
  if (!player || !script_game) return;
  const sc_game& game = *script_game;
  player->lod = lod_anim;
  const ClassKickType* kick = KickType(*this);

  if (kick_index != 0) {
    if (kick && kick_index > 0 && kick_index < static_cast<int>(kick->direction.size()) &&
        kick->direction[static_cast<size_t>(kick_index)])
      player->PlayAnimation(NamedClip(game, kick->direction[static_cast<size_t>(kick_index)]->animation_legasy), 1);
    if (ClassAnimLayer* action = LayerOf(*player, 1)) {
      if (kick && kick->type == EnumWeaponType::bow) {
        // The bow's events are tested one by one, so several raised in the same frame are all
        // handled. The other weapons take at most one of 1, 2 and 4 a frame, in that order.
        if (TakeEvent(*action, 1)) Shoot();
        if (TakeEvent(*action, 2)) ActivateArrow();
        if (TakeEvent(*action, 4)) BowReleaseSound();
        if (TakeEvent(*action, 5)) ActivateArrowFalse2();
      } else if (TakeEvent(*action, 1)) {
        StartKick();
      } else if (TakeEvent(*action, 2)) {
        EndKick();
      } else if (TakeEvent(*action, 4)) {
        DefenceEnemy();
      }
      // The end of the swing comes last, so a blow or shot raised in the same frame is carried out
      // before KickFalse resets the swing.
      if (TakeEvent(*action, 3)) KickFalse();
    }
  } else if (doing_local_index > 0) {
    player->PlayAnimation(ClipAt(game.custom_anim_doing_local, doing_local_index), 1);
    // The clip is asked for once and the index cleared; otherwise it would be requested again
    // every frame.
    doing_local_index = 0;
  }

  const int type_anim = kick ? kick->type_anim : 0;
  auto* horse = dynamic_cast<sc_horse*>(script_horse.get());
  // While sliding off the horse he still has script_horse set but is already animated as a man on
  // foot.
  if (!horse || doing == EnumDoing::dismounting_lerp_pos) {
    Vector3 moving = velocity;
    if (auto* siege = dynamic_cast<sc_siege*>(script_siege.get())) {
      if (siege_place >= 0 && siege_place < static_cast<int>(siege->place.size()) &&
          siege->place[static_cast<size_t>(siege_place)])
        player->PlayAnimation(ClipAt(game.custom_anim_doing, siege->place[static_cast<size_t>(siege_place)]->anim), 1);
      moving = current_velocity;
    } else {
      if (rotate_object) rotate_object->SetLocalEulerAngles({-rotation_ver, 0, 0});
      player->SetDoing(velocity.magnitude() > 0.1f ? 1 : 0);
      if (shielding) {
        sc_animation_clip* guard =
            have_shield ? NamedClip(game, EnumAnimLegasy::shielding)
                        : TreeClip(game.custom_anim_defence, type_anim, eng::Mathf::TruncOrZero(direction_defend.y),
                                   eng::Mathf::TruncOrZero(direction_defend.x) + 1);
        player->PlayAnimation(guard, 1);
      } else {
        player->StopAnimation(1, true);
      }
    }
    // The cell is chosen on ticks only and kept in between, so the clip does not flicker at a
    // cell's edge. Testing speed_max first prevents a division by zero.
    if (update_timer_01 < 1 && speed_max > 0) {
      // One cell is half of speed_max. With speed_max 4, moving forward at 2 gives z 1 and at 4
      // gives z 2; anything faster is held at 2.
      direction_anim_current = transform()->InverseTransformDirection(moving) / (speed_max / 2);
      direction_anim = Vector3(eng::Mathf::Round(std::clamp(direction_anim_current.x, -2.0f, 2.0f)), 0,
                               eng::Mathf::Round(std::clamp(direction_anim_current.z, -2.0f, 2.0f)));
    }
    player->PlayAnimation(GridClip(game, type_anim, direction_anim), 0);
    return;
  }

  if (rotate_object) rotate_object->SetLocalEulerAngles({-rotation_ver, rotation_hor_clamp, 0});
  player->SetDoing(1);
  if (doing == EnumDoing::none || doing == EnumDoing::mounting_lerp_pos) {
    // Standing gives 1, and a speed of 5 gives 2.5, cut to 2, plus 1 = 3. From 8 upwards it stays
    // at 5. Backing counts as standing until the speed reaches -2, which gives 0.
    const int pace = eng::Mathf::TruncOrZero(std::clamp(horse->current_speed / 2, -1.0f, 4.0f)) + 1;
    player->PlayAnimation(ClipAt(game.custom_anim_horse, pace), 0);
    if (knight_spear)
      player->PlayAnimation(
          NamedClip(game, have_shield ? EnumAnimLegasy::knight_spear_shield : EnumAnimLegasy::knight_spear_no_shield),
          1);
    else if (shielding && have_shield)
      player->PlayAnimation(NamedClip(game, EnumAnimLegasy::shielding), 1);
    else
      player->StopAnimation(1, true);
  }
  // Getting on or off is completed by event 3 of the base-layer clip, so the change of state waits
  // for the movement to be shown.
  if (doing == EnumDoing::mounting || doing == EnumDoing::dismounting)
    if (ClassAnimLayer* base = LayerOf(*player, 0); base && TakeEvent(*base, 3)) {
      if (doing == EnumDoing::dismounting)
        Dismount();
      else
        Mount();
    }
}

void sc_man::AnimatorCullMode() {
  if (animator) animator->cullingMode = eng::AnimatorCullingMode::CullUpdateTransforms;
}

void sc_man::StartFootMaterial() {
  eng::RaycastHit hit;
  // The long ray finds the surface even for a soldier placed well above the ground, without
  // waiting for the sixth hit in GroundRay.
  if (eng::Physics::Raycast(transform()->position() + Vector3(0, 1, 0), Vector3::down(), &hit, 100, StaticMask(*this)))
    SetFootMaterial(hit.collider);
}

void sc_man::SetFootMaterial(eng::Collider* collider) {
  // Reset even when there is no collider, so a failed lookup also waits another six hits before
  // the next try.
  fm_timer = 0;
  if (!collider) return;
  static const char* const kNames[] = {"Grass (Instance)", "Snow (Instance)",  "Sand (Instance)",  "Wood (Instance)",
                                       "Metal (Instance)", "Stone (Instance)", "Ground (Instance)"};
  const std::string& name = collider->material()->name;
  // The whole name has to match, suffix included. Grass gives 1 and Ground 7; any other name gives
  // 0, which is also a valid index into the footstep pools.
  step_material = 0;
  for (int i = 0; i < 7; ++i)
    if (name == kNames[i]) step_material = i + 1;
}

void sc_man::SetSteptMaterial(int step) {
  // Stops GroundRay from replacing the chosen surface. Nothing in these methods clears the flag
  // again.
  set_step_material = true;
  step_material = step;
}

void sc_man::FootStep() {
  // Reset before the tests, so a step that cannot sound is skipped and not tried again on the next
  // frame.
  step_timer = 0;
  if (!audio_source_step || !script_game || !SoundAllowed()) return;
  float volume = 1;
  eng::AssetRef<eng::AudioClip> clip = PoolClip(script_game->sound_foot_step, step_material, &volume);
  if (!clip) return;
  // The source is switched on only once there is a clip to play, so soldiers who make no sound
  // keep it as it was.
  if (!audio_source_step->enabled()) audio_source_step->SetEnabled(true);
  Functions::PlayAudio(audio_source_step, clip, volume);
}

void sc_man::BreathSound() {
  // The pause is chosen before the tests for the same reason: a soldier without a unit or a clip
  // tries again in 1 to 3 s, not every frame.
  breath_timer = eng::Random::Range(1.0f, 3.0f);
  if (!script_game || !unit) return;
  float volume = 1;
  eng::AssetRef<eng::AudioClip> clip = PoolClip(script_game->sound_breath, unit->man, &volume);
  if (clip) PlaySoundEffectVoice(clip, volume, true);
}
