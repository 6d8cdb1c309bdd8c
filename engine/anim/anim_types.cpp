// Type descriptions of the animation records and components, compiled once here.
#include "engine/anim/animation.h"
#include "engine/anim/curve.h"
#include "engine/core/fields.h"

namespace eng {

void Keyframe::Reflect(TypeBuilder<Keyframe>& t) {
  // The compiler checks the member pointers but not the strings beside them, so a renamed member
  // keeps its old field name until the string is edited too.
  t.Field("time", &Keyframe::time)
      .Field("value", &Keyframe::value)
      .Field("in_tangent", &Keyframe::in_tangent)
      .Field("out_tangent", &Keyframe::out_tangent);
}
ENG_DEFINE_RECORD(Keyframe)

void AnimationCurve::Reflect(TypeBuilder<AnimationCurve>& t) {
  t.Field("keys", &AnimationCurve::keys)
      .Field("pre_wrap_mode", &AnimationCurve::pre_wrap_mode)
      .Field("post_wrap_mode", &AnimationCurve::post_wrap_mode);
}
ENG_DEFINE_RECORD(AnimationCurve)

void Animation::Reflect(TypeBuilder<Animation>& t) {
  // Only the player's settings are listed, since Awake builds the states from clip and clips. Stop
  // and Rewind are overloaded, so each cast picks the form without arguments; CrossFade has one
  // form and needs none, but its pointer does not carry the 0.3 default of fade_length.
  t.Field("clip", &Animation::clip)
      .Field("clips", &Animation::clips)
      .Field("play_automatically", &Animation::play_automatically)
      .Field("wrap_mode", &Animation::wrap_mode)
      .Field("culling_type", &Animation::culling_type)
      .Method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop))
      .Method("Rewind", static_cast<void (Animation::*)()>(&Animation::Rewind))
      .Method("CrossFade", &Animation::CrossFade);
}
ENG_DEFINE_COMPONENT(Animation)

}  // namespace eng
