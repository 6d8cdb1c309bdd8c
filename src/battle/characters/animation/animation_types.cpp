// Type descriptions of the bone player's data components, compiled once here.
#include "battle/characters/animation/sc_animation_clip.h"
#include "engine/core/fields.h"

// Each entry pairs a name string with a member pointer. Renaming a member breaks the build here,
// but the string beside it does not follow by itself and has to be changed by hand.
void sc_animation_clip::Reflect(eng::TypeBuilder<sc_animation_clip>& t) {
  t.Field("speed", &sc_animation_clip::speed)
      .Field("fade_frames", &sc_animation_clip::fade_frames)
      .Field("fade_bone", &sc_animation_clip::fade_bone)
      .Field("time", &sc_animation_clip::time)
      .Field("loop", &sc_animation_clip::loop)
      .Field("frame", &sc_animation_clip::frame)
      .Field("event_frame", &sc_animation_clip::event_frame)
      .Field("source", &sc_animation_clip::source)
      .Field("rig", &sc_animation_clip::rig);
}
ENG_DEFINE_COMPONENT(sc_animation_clip)

void sc_animation_mask::Reflect(eng::TypeBuilder<sc_animation_mask>& t) {
  // CommandSetBones is registered beside the data, which makes it reachable by its name; a direct
  // call from C++ would need no entry.
  t.Field("empty", &sc_animation_mask::empty)
      .Field("bones", &sc_animation_mask::bones)
      .Method("CommandSetBones", &sc_animation_mask::CommandSetBones);
}
ENG_DEFINE_COMPONENT(sc_animation_mask)

void sc_animation_tree::Reflect(eng::TypeBuilder<sc_animation_tree>& t) { t.Field("tree", &sc_animation_tree::tree); }
ENG_DEFINE_COMPONENT(sc_animation_tree)
