#include "battle/hud/windows/win_fight_loss.h"

// Placeholder bodies; the window comes next.
void win_fight_loss::Activate() {}
void win_fight_loss::CalculateLoss(const ClassAutoFightUnit&) {}
void win_fight_loss::Update() {}
void win_fight_solders::Activate() {}
void win_fight_solders::Update() {}
