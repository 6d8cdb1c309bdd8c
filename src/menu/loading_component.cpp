#include "menu/loading_component.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace {
constexpr const char* kMainMenu = "MenuNew";
}

void LoadingComponent::Start() {
  if (!eng::SceneManager::Exists(levelName)) {
    eng::LogWarning("LoadingComponent: no scene \"" + levelName + "\"; loading the main menu");
    levelName = kMainMenu;
  }
  eng::SceneManager::LoadScene(levelName);
}

void LoadingComponent::Reflect(eng::TypeBuilder<LoadingComponent>& t) {
  using T = LoadingComponent;
  t.Field("levelName", &T::levelName).Field("loadingText", &T::loadingText);
}
ENG_DEFINE_COMPONENT(LoadingComponent)
