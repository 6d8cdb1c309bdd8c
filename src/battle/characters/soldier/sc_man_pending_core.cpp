// Stand-ins for what the soldier's frame step calls of the outfit, carried-object and combat
// work; each goes when that work lands.
#include "battle/characters/soldier/sc_man.h"

// What the stand-in Damage was last asked, for the frame-step tests.
extern int pending_core_damage_calls;
extern float pending_core_damage_power;
extern int pending_core_damage_direction;
int pending_core_damage_calls = 0;
float pending_core_damage_power = 0;
int pending_core_damage_direction = 0;

void sc_man::HitWeapon() {}
void sc_man::HitEnemy() {}
int sc_man::Damage(float power, eng::Vector3, int, sc_man*, int direction, EnumDamageType) {
  ++pending_core_damage_calls;
  pending_core_damage_power = power;
  pending_core_damage_direction = direction;
  return 0;
}
void sc_man::Death() {}
void sc_man::ShieldNetwork(bool) {}
void sc_man::DestroyShield() {}
void sc_man::CreateCurrentBody() {}
void sc_man::CreateBoots(int) {}
void sc_man::CreateHelmet(int) {}
void sc_man::CreateShield(int) {}
void sc_man::SelectWeaponNetwork(int, bool) {}
void sc_man::TakeObject(int) {}
void sc_man::Action(EnumAction) {}
void sc_man::PlaySoundEffectVoice(const eng::AssetRef<eng::AudioClip>&, float, bool) {}
bool sc_man::SoundAllowed() const { return true; }
