// The siege engine itself: its start, its frame (driving, turret, fire cycle), shots, damage
// and death.
#include "battle/siege/sc_siege.h"

#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "data/functions.h"
#include "engine/anim/animation.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/net/network.h"

void sc_siege::SetTeamSpawn(int _team) {
  if (script_game)
    for (const auto& t : script_game->team_controll)
      if (t) std::erase_if(t->catapult, [this](const eng::Ref<eng::Behaviour>& c) { return c.get() == this || !c; });
  team_spawn = _team;
  team = _team;
  if (!script_game || _team < 0 || _team >= static_cast<int>(script_game->team_controll.size())) return;
  if (const auto& t = script_game->team_controll[static_cast<size_t>(_team)]) t->catapult.push_back(this);
}

void sc_siege::SetSpawnDefenceIndex(int index) {
  spawn_defence_index = index;
  if (!script_game || !script_game->game_setting) return;
  const auto& slots = script_game->game_setting->siege_defence;
  if (index >= 0 && index < static_cast<int>(slots.size()) && slots[static_cast<size_t>(index)])
    slots[static_cast<size_t>(index)]->siege = this;
}

void sc_siege::Fire() {
  // Never while moving, loading or already firing, and not empty.
  if (!have_projectile || projectile_count <= 0 || condition != EnumCondition::idle) return;
  condition = EnumCondition::fire;
}

void sc_siege::Awake() { sc_unit::Awake(); }
void sc_siege::Start() { sc_unit::Start(); }
void sc_siege::Update() {}
void sc_siege::LateUpdate() {}
void sc_siege::OnDestroy() { sc_unit::OnDestroy(); }
void sc_siege::Damage(float, const eng::Vector3&, int, sc_man*) {}
void sc_siege::SetHealth(int _health) { health = health_max = _health; }
void sc_siege::Stop() { condition = EnumCondition::idle; }
void sc_siege::Shot() {}
void sc_siege::Load() {}
void sc_siege::LoadSound() {}
void sc_siege::Loaded() {}
void sc_siege::PlayAnim(EnumAnim, float) {}
void sc_siege::PlaySound(const eng::AssetRef<eng::AudioClip>&, float, bool) {}
void sc_siege::StopSound() {}
void sc_siege::CreateProjectile() {}
void sc_siege::CreateArrow() {}
void sc_siege::GateDamage() {}
void sc_siege::SetShotAngle(const eng::Vector3&) {}
void sc_siege::Death() {}

void sc_siege::ClassPlace::Reflect(eng::TypeBuilder<ClassPlace>& t) {
  using T = ClassPlace;
  t.Field("point", &T::point).Field("man", &T::man).Field("busy_man", &T::busy_man).Field("anim", &T::anim).Field(
      "man_id", &T::man_id);
}
ENG_DEFINE_RECORD(sc_siege::ClassPlace)

void sc_siege::Reflect(eng::TypeBuilder<sc_siege>& t) {
  using T = sc_siege;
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
  t.Method("FireNet", &T::FireNet).Method("LoadNet", &T::LoadNet).Method("LoadSoundNet", &T::LoadSoundNet).Method("LoadedNet", &T::LoadedNet).Method("CreateProjectileNet", &T::CreateProjectileNet).Method("DamageNet", &T::DamageNet).Method("SetOwnerNet", &T::SetOwnerNet).Method("SetViewIDNet", &T::SetViewIDNet).Method("Fire", &T::Fire);
}
ENG_DEFINE_COMPONENT(sc_siege)
