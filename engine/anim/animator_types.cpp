// The Animator's field and method declarations, compiled once.
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/core/fields.h"

namespace eng {

// Registers the Animator's five public settings under their names with the type builder, and the
// macro below defines the component; parameters, layers and playback state are not registered
// here.
void Animator::Reflect(TypeBuilder<Animator>& t) {
  t.Field("runtimeAnimatorController", &Animator::runtimeAnimatorController)
      .Field("cullingMode", &Animator::cullingMode)
      .Field("speed", &Animator::speed)
      .Field("applyRootMotion", &Animator::applyRootMotion)
      .Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable);
}
ENG_DEFINE_COMPONENT(Animator)

}  // namespace eng
