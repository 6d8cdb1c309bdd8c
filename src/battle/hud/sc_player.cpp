#include "battle/hud/sc_player.h"

#include "battle/characters/soldier/sc_horse.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/windows.h"
#include "battle/siege/sc_siege.h"
#include "data/sc_info.h"
#include "language/sc_language.h"

#include "battle/characters/soldier/sc_man.h"
#include "engine/core/fields.h"

void sc_player::Save() {}
void sc_player::Load() {}
void sc_player::SetPlayer(sc_man* _man) {
  script_man = _man;
  dead = false;
  if (!_man) return;
  _man->gameObject()->layer = 17;
  if (script_camera) script_camera->target = _man->transform();
}
void sc_player::SetHorse(bool) {}
void sc_player::ResetPlayer() { script_man = nullptr; }
void sc_player::PlayerDeath() { dead = true; }
void sc_player::ShowDeathAdvert() {}
void sc_player::UpdateWeaponIcon() {}
void sc_player::OpenSelectWeapon() {}
void sc_player::SelectWeapon() {}
void sc_player::HideBlock() {}
void sc_player::OpenLevel() {}
void sc_player::FindHorse() {}
void sc_player::FindSiege() {}
void sc_player::FindEnemy() {}
void sc_player::AddExperience(int _amount) { experience += _amount; }
void sc_player::ExperienceEffect() { ++experience_effects; }
void sc_player::HitEffectFalse() {}
void sc_player::NextCamera() {}
void sc_player::NextCameraFree() {}
void sc_player::NextCameraBot() {}
void sc_player::NextCameraBotOld() {}
void sc_player::NextCameraTarget() {}
void sc_player::PrevCameraTarget() {}
void sc_player::Awake() {}
void sc_player::Update() {}
void sc_player::OnGUI() {}

void sc_player::Reflect(eng::TypeBuilder<sc_player>& t) {
  using T = sc_player;
  t.Field("find_enemy", &T::find_enemy)
      .Field("joystick", &T::joystick)
      .Field("script_man", &T::script_man)
      .Field("script_man_enemy", &T::script_man_enemy)
      .Field("script_near_horse", &T::script_near_horse)
      .Field("script_near_siege", &T::script_near_siege)
      .Field("script_camera", &T::script_camera)
      .Field("script_game", &T::script_game)
      .Field("textures", &T::textures)
      .Field("texture_use", &T::texture_use)
      .Field("cameras", &T::cameras)
      .Field("squad_menu", &T::squad_menu)
      .Field("squad_man_menu", &T::squad_man_menu)
      .Field("target_plane_ob", &T::target_plane_ob)
      .Field("language", &T::language)
      .Field("script_windows", &T::script_windows)
      .Field("script_input", &T::script_input)
      .Field("script_info", &T::script_info)
      .Field("script_fight", &T::script_fight)
      .Field("layer_mask_cross", &T::layer_mask_cross)
      .Field("target_plane", &T::target_plane)
      .Field("cursor_lock", &T::cursor_lock)
      .Field("timer_next_target", &T::timer_next_target)
      .Field("timer_find", &T::timer_find)
      .Field("timer_attack_direction", &T::timer_attack_direction)
      .Field("attack_direction", &T::attack_direction)
      .Field("camera_ray_pos", &T::camera_ray_pos)
      .Field("cam_index", &T::cam_index)
      .Field("cam_spec_index", &T::cam_spec_index)
      .Field("run_timer", &T::run_timer)
      .Field("health_procent", &T::health_procent)
      .Field("health_horse_procent", &T::health_horse_procent)
      .Field("health_shield_procent", &T::health_shield_procent)
      .Field("temp_direction", &T::temp_direction)
      .Field("temp_vehicle", &T::temp_vehicle)
      .Method("Save", &T::Save)
      .Method("Load", &T::Load)
      .Method("ResetPlayer", &T::ResetPlayer)
      .Method("PlayerDeath", &T::PlayerDeath)
      .Method("ShowDeathAdvert", &T::ShowDeathAdvert)
      .Method("UpdateWeaponIcon", &T::UpdateWeaponIcon)
      .Method("OpenSelectWeapon", &T::OpenSelectWeapon)
      .Method("SelectWeapon", &T::SelectWeapon)
      .Method("HideBlock", &T::HideBlock)
      .Method("OpenLevel", &T::OpenLevel)
      .Method("FindHorse", &T::FindHorse)
      .Method("FindSiege", &T::FindSiege)
      .Method("FindEnemy", &T::FindEnemy)
      .Method("ExperienceEffect", &T::ExperienceEffect)
      .Method("HitEffectFalse", &T::HitEffectFalse)
      .Method("NextCamera", &T::NextCamera)
      .Method("NextCameraFree", &T::NextCameraFree)
      .Method("NextCameraBot", &T::NextCameraBot)
      .Method("NextCameraBotOld", &T::NextCameraBotOld)
      .Method("NextCameraTarget", &T::NextCameraTarget)
      .Method("PrevCameraTarget", &T::PrevCameraTarget)
      .Method("AddExperience", &T::AddExperience)
      .Method("SetHorse", &T::SetHorse);
}
ENG_DEFINE_COMPONENT(sc_player)
