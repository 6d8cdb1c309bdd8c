#include "battle/hud/windows/win_units.h"

// Placeholder bodies; the window comes next.
void win_units::Activate() {}
void win_units::LoadUnits() {}
void win_units::CreateUnit() {}
bool win_units::CheckTeams(int) { return true; }
void win_units::ChoseTeam(int) {}
void win_units::Start() {}
void win_units::Update() {}
