// Stand-ins for the outfit and carried-object work the rest of the soldier calls; each goes
// when that work lands.
#include "battle/characters/soldier/sc_man.h"

void sc_man::DropObject() {}
void sc_man::Doing(EnumDoing, int) {}
void sc_man::Action(EnumAction) {}
void sc_man::PlaySoundEffect(const eng::AssetRef<eng::AudioClip>&, float) {}
void sc_man::PlaySoundEffectVoice(const eng::AssetRef<eng::AudioClip>&, float, bool) {}
bool sc_man::SoundAllowed() const { return true; }
void sc_man::CreateCurrentBody() {}
void sc_man::CreateBoots(int) {}
void sc_man::CreateHelmet(int) {}
void sc_man::CreateShield(int) {}
void sc_man::SelectWeaponNetwork(int, bool) {}
void sc_man::TakeObject(int) {}
