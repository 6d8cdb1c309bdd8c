// The bone player's step, plays, fades and events.
#include "battle/characters/animation/sc_animation_man.h"

#include "engine/core/fields.h"

void sc_animation_man::FindBones() {}
void sc_animation_man::PlayAnimation(sc_animation_clip*, int) {}
void sc_animation_man::PlayAnimation(int, int) {}
void sc_animation_man::PlayAnimationAll(sc_animation_clip*) {}
void sc_animation_man::PlayAnimationAndEnd(sc_animation_clip*) {}
void sc_animation_man::PlayAnimationEndFrame(sc_animation_clip*, int) {}
void sc_animation_man::PlayAnimationEndFrameAll(sc_animation_clip*) {}
void sc_animation_man::PlayAnimationStartFrame(sc_animation_clip*, int) {}
void sc_animation_man::StopAnimation(sc_animation_clip*, int) {}
void sc_animation_man::StopAnimation(int, bool) {}
void sc_animation_man::Fade(sc_animation_clip*, int) {}
void sc_animation_man::Fade(int) {}
void sc_animation_man::FadeAll() {}
void sc_animation_man::SetDoing(int) {}
void sc_animation_man::End(int) {}
void sc_animation_man::ResetParams(int) {}
void sc_animation_man::AddLODController() {}
void sc_animation_man::CheckVisible() {}
void sc_animation_man::Awake() {}
void sc_animation_man::Start() {}
void sc_animation_man::Update() {}

void sc_animation_man::ClassAnimBone::Reflect(eng::TypeBuilder<ClassAnimBone>&) {}
ENG_DEFINE_RECORD(sc_animation_man::ClassAnimBone)
void sc_animation_man::Reflect(eng::TypeBuilder<sc_animation_man>&) {}
ENG_DEFINE_COMPONENT(sc_animation_man)
