#include "battle/hud/windows/win_winner.h"

// Placeholder bodies; the window comes next.
void win_winner::Activate() {}
void win_winner::AddTops() {}
void win_winner::Update() {}
void win_winner::OnGUI() {}
