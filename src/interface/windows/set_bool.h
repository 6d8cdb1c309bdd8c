#pragma once
// A state behaviour: when the state machine leaves the state it sits on, it sets one bool
// parameter of the machine (a one-shot action's flag goes back off as its state ends).
#include <string>

#include "engine/anim/controller.h"

class SetBool : public eng::StateMachineBehaviour {
  ENG_STATE_BEHAVIOUR(SetBool)
 public:
  std::string bool_name;  // the parameter
  bool bool_set = false;  // the value written

  void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& state, int layer) override;
  static void Reflect(eng::TypeBuilder<SetBool>& t);
};
