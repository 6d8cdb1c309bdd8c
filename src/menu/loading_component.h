#pragma once
// The loading scene's one component: on its first frame it loads the scene the player goes
// on to. Until the menus and the campaign map exist every way through the loading scene
// leads to the main menu, whatever the stored "LoadLevel" asks for; the scene table of
// "LoadLevel" comes with them.
#include <string>

#include "engine/core/object.h"

class LoadingComponent : public eng::Behaviour {
  ENG_COMPONENT(LoadingComponent, eng::Behaviour)
 public:
  std::string levelName = "MenuNew";  // the scene loaded next
  std::string loadingText = "Loading Now...";

  // The next scene, once; an unknown name falls back to the main menu so the player is
  // never left on the bare loading screen.
  void Start() override;
  static void Reflect(eng::TypeBuilder<LoadingComponent>& t);
};
