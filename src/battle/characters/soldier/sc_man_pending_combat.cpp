// Stand-ins for the carried-objects code the combat code calls.
#include "battle/characters/soldier/sc_man.h"

void sc_man::DropObject() {}
void sc_man::Doing(EnumDoing, int) {}
void sc_man::Action(EnumAction) {}
void sc_man::PlaySoundEffect(const eng::AssetRef<eng::AudioClip>&, float) {}
void sc_man::PlaySoundEffectVoice(const eng::AssetRef<eng::AudioClip>&, float, bool) {}
bool sc_man::SoundAllowed() const { return false; }
