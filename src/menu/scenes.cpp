#include "menu/scenes.h"

#include "data/sc_info_simple.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "language/sc_language.h"

namespace game {

namespace {

// The singletons every scene carries, found by name.
void AddSceneSingletons() {
  auto& rt = eng::Runtime::Get();
  rt.CreateObject("InfoSimple")->AddComponent<sc_info_simple>();
  rt.CreateObject("Language")->AddComponent<sc_language>();
}

}  // namespace

void RegisterGameScenes() {
  // The main menu; only its singletons until the menu itself lands.
  eng::SceneManager::Register("MenuNew", [] { AddSceneSingletons(); });
}

}  // namespace game
