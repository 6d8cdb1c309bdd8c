/*
 * Writes a bool to whichever animator is passed in on state exit, taking the parameter name and
 * value from the reflected fields.
 */
#include "interface/windows/set_bool.h"

#include "engine/anim/animator.h"
#include "engine/core/fields.h"

void SetBool::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& /*state*/, int /*layer*/) {
  animator.SetBool(bool_name, bool_set);
}

void SetBool::Reflect(eng::TypeBuilder<SetBool>& t) {
  t.Field("bool_name", &SetBool::bool_name).Field("bool_set", &SetBool::bool_set);
}
ENG_DEFINE_STATE_BEHAVIOUR(SetBool)
