// Type description of the soldier, compiled once here. The template's parts (pivots, sources,
// labels, network view, the scene-set numbers) and the state a test or a dump reads.
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "data/sc_info.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/net/network.h"
#include "engine/render/renderer.h"

void sc_man::Reflect(eng::TypeBuilder<sc_man>& t) {
  using T = sc_man;
  // Unit, identity and network.
  t.Field("unit", &T::unit)
      .Field("fight_unit", &T::fight_unit)
      .Field("player_name", &T::player_name)
      .Field("is_mine", &T::is_mine)
      .Field("player", &T::player)
      .Field("is_player", &T::is_player)
      .Field("clan", &T::clan)
      .Field("type", &T::type)
      .Field("set_params", &T::set_params)
      .Field("player_info", &T::player_info)
      .Field("net_view", &T::net_view);
  // State, team, vital numbers.
  t.Field("speed_condition", &T::speed_condition)
      .Field("doing", &T::doing)
      .Field("doing_local", &T::doing_local)
      .Field("use", &T::use)
      .Field("death", &T::death)
      .Field("team", &T::team)
      .Field("old_team", &T::old_team)
      .Field("team_enemy", &T::team_enemy)
      .Field("health", &T::health)
      .Field("health_max", &T::health_max)
      .Field("stamina", &T::stamina)
      .Field("stamina_max", &T::stamina_max)
      .Field("shield_health", &T::shield_health)
      .Field("shield_health_max", &T::shield_health_max)
      .Field("power", &T::power)
      .Field("agility", &T::agility)
      .Field("material", &T::material)
      .Field("restore_stamina", &T::restore_stamina)
      .Field("breath_stamina", &T::breath_stamina)
      .Field("armor", &T::armor);
  // What the soldier template sets.
  t.Field("rb_constraints", &T::rb_constraints)
      .Field("optimize_grounded", &T::optimize_grounded)
      .Field("grounded_lerp_speed", &T::grounded_lerp_speed)
      .Field("visibling", &T::visibling)
      .Field("lod_controller", &T::lod_controller)
      .Field("fe_distance_type", &T::fe_distance_type)
      .Field("rotate_object", &T::rotate_object)
      .Field("aim_point_parent", &T::aim_point_parent)
      .Field("aim_point", &T::aim_point)
      .Field("weapon_point", &T::weapon_point)
      .Field("script_squad_gui", &T::script_squad_gui)
      .Field("audio_source", &T::audio_source)
      .Field("audio_source_voice", &T::audio_source_voice)
      .Field("audio_source_step", &T::audio_source_step)
      .Field("sphere", &T::sphere)
      .Field("capsule_collider", &T::capsule_collider)
      .Field("text_name", &T::text_name)
      .Field("text_name_fon", &T::text_name_fon)
      .Field("defence_num", &T::defence_num)
      .Field("siege_index", &T::siege_index)
      .Field("force", &T::force);
  // The outfit as the state stream carries it.
  t.Field("current_body", &T::current_body)
      .Field("current_helmet", &T::current_helmet)
      .Field("current_boot", &T::current_boot)
      .Field("current_head", &T::current_head)
      .Field("current_hair", &T::current_hair)
      .Field("current_beard", &T::current_beard)
      .Field("current_face", &T::current_face)
      .Field("current_hair_color", &T::current_hair_color)
      .Field("current_beard_color", &T::current_beard_color)
      .Field("current_shield", &T::current_shield)
      .Field("current_weapon_index", &T::current_weapon_index)
      .Field("current_take_object", &T::current_take_object)
      .Field("step_material", &T::step_material);
  // Life, teams, parameters and removal: delayed and remote calls.
  t.Method("StartTimers", &T::StartTimers)
      .Method("RequestParamsNet", &T::RequestParamsNet)
      .Method("SendParamsNet", &T::SendParamsNet)
      .Method("DestroyObjectNet", &T::DestroyObjectNet);
  // Frame step: the delayed cull switch after a body is built.
  t.Method("AnimatorCullMode", &T::AnimatorCullMode);
  // Melee, damage and shields: remote calls and delayed calls.
  t.Method("HitWeaponVisualNet", &T::HitWeaponVisualNet)
      .Method("DamageNet", &T::DamageNet)
      .Method("HitVisualNet", &T::HitVisualNet)
      .Method("ShieldDamageNet", &T::ShieldDamageNet)
      .Method("HitFalse", &T::HitFalse)
      .Method("HitSound", &T::HitSound)
      .Method("ColliderFalse", &T::ColliderFalse)
      .Method("InvokeActivateCollider", &T::InvokeActivateCollider)
      .Method("DeathProcess", &T::DeathProcess);
  // Outfit, weapons, carried objects and voices: delayed calls, animation events, remote calls.
  t.Method("WeaponSelectAnim", &T::WeaponSelectAnim)
      .Method("SelectWeaponFalse", &T::SelectWeaponFalse)
      .Method("SelectWeaponSound", &T::SelectWeaponSound)
      .Method("DoingLocalFalse", &T::DoingLocalFalse)
      .Method("TakeObjectBombNet", &T::TakeObjectBombNet)
      .Method("TakeObjectFlagNet", &T::TakeObjectFlagNet)
      .Method("ActionNet", &T::ActionNet)
      .Method("CheeringPlayer", &T::CheeringPlayer)
      .Method("VoiceAttack", &T::VoiceAttack)
      .Method("VoiceAttackEnemey", &T::VoiceAttackEnemey);
  // Mounting, riding and siege seats: the end events of the mount and dismount clips.
  t.Method("Mount", &T::Mount).Method("Dismount", &T::Dismount);
  // Ranged shots.
  t.Method("Shoot", &T::Shoot)
      .Method("ActivateArrow", &T::ActivateArrow)
      .Method("ActivateArrowFalse", &T::ActivateArrowFalse)
      .Method("ActivateArrowFalse2", &T::ActivateArrowFalse2)
      .Method("BowReleaseSound", &T::BowReleaseSound);
  // Tactics, combat stance and enemies.
}
ENG_DEFINE_COMPONENT(sc_man)
