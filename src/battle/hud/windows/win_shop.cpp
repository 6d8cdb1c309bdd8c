#include "battle/hud/windows/win_shop.h"

// Placeholder bodies; the window comes next.
void win_shop::Activate() {}
void win_shop::SetItem(const std::shared_ptr<ClassInventoryItem>&) {}
void win_shop::AddArmor() {}
void win_shop::UpdatePlayerItems() {}
void win_shop::Update() {}
