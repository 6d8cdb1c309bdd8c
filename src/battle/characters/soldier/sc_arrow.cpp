// A projectile's flight, hits and return to its pool.
#include "battle/characters/soldier/sc_arrow.h"

#include "engine/core/fields.h"

void sc_arrow::SetVelocity() {}
void sc_arrow::ActivateVisual(bool) {}
void sc_arrow::DeActivate() {}
void sc_arrow::PlaySound(const eng::AssetRef<eng::AudioClip>&, float, bool) {}
void sc_arrow::StopSound() {}
void sc_arrow::DisableAudioSource() {}
void sc_arrow::Start() {}
void sc_arrow::Update() {}

void sc_arrow::Reflect(eng::TypeBuilder<sc_arrow>&) {}
ENG_DEFINE_COMPONENT(sc_arrow)
