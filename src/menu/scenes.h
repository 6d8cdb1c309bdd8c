#pragma once

namespace game {

// Registers the game's scenes in build-index order.
void RegisterGameScenes();

}  // namespace game
