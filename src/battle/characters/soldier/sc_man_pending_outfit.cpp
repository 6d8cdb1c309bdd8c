// Stand-ins for operations of the soldier's other files that the outfit calls.
#include "battle/characters/soldier/sc_man.h"

void sc_man::SetAnimatorParams() {}
void sc_man::ActivateAnimator(bool) {}
void sc_man::ActivateAnimation(bool) {}
void sc_man::AnimatorCullMode() {}
int sc_man::GetItemConditionInfo(int, float value) { return static_cast<int>(value); }
void sc_man::Shield(bool, bool) {}
