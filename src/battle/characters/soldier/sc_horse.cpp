// The horse's life, drive, clips, sounds, damage and ownership.
#include "battle/characters/soldier/sc_horse.h"

#include "engine/core/fields.h"

void sc_horse::SetThrottle(float, float) {}
void sc_horse::SetTeam(int) {}
void sc_horse::SetTeamSpawn(int) {}
void sc_horse::Damage(float, int, sc_man*) {}
void sc_horse::DamageNet(int) {}
void sc_horse::DamageALLNet() {}
void sc_horse::SetOwner() {}
void sc_horse::SetOwnerNet(std::shared_ptr<eng::NetworkPlayer>) {}
void sc_horse::SetViewID(eng::NetworkView*) {}
void sc_horse::SetViewIDNet(int) {}
void sc_horse::ManDeath() {}
void sc_horse::Dismount() {}
void sc_horse::Death() {}
void sc_horse::CreateBody(int) {}
void sc_horse::FindBones() {}
void sc_horse::AddAnimClips() {}
void sc_horse::AddLODController() {}
void sc_horse::CheckLod() {}
void sc_horse::PlayAnim(EnumAnimAnimal, float) {}
void sc_horse::FootSteps() {}
void sc_horse::PlaySoundEffect(const eng::AssetRef<eng::AudioClip>&, float) {}
void sc_horse::PlaySoundVoice(const eng::AssetRef<eng::AudioClip>&, float) {}
void sc_horse::OptimizeGrounded(bool) {}
void sc_horse::FindManID() {}
void sc_horse::OutArea() {}
void sc_horse::ResetThrottle() {}
void sc_horse::DestroyObject() {}
void sc_horse::DestroyAnimation() {}
sc_body_death* sc_horse::AddDeathController() { return nullptr; }
void sc_horse::Awake() {}
void sc_horse::Start() {}
void sc_horse::Update() {}
void sc_horse::OnDestroy() {}

void sc_horse::Reflect(eng::TypeBuilder<sc_horse>&) {}
ENG_DEFINE_COMPONENT(sc_horse)
