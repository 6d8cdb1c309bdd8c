#include "battle/hud/sc_player.h"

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
  t.Field("script_man", &sc_player::script_man).Field("script_camera", &sc_player::script_camera);
}
ENG_DEFINE_COMPONENT(sc_player)
