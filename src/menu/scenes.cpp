#include "menu/scenes.h"

#include "engine/core/scene.h"

namespace game {

void RegisterGameScenes() {
  // The main menu; empty until the menu lands.
  eng::SceneManager::Register("MenuNew", [] {});
}

}  // namespace game
