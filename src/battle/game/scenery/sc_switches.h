#pragma once
// Visibility and activation switches of scene objects.
#include <vector>

#include "engine/core/object.h"

namespace eng {
class Renderer;
}

// Whenever it is enabled, switches every present target on (activate set) or off.
class sc_onenabled_activate : public eng::Behaviour {
  ENG_COMPONENT(sc_onenabled_activate, eng::Behaviour)
 public:
  std::vector<eng::Ref<eng::Transform>> targets;
  bool activate = false;

  static void Reflect(eng::TypeBuilder<sc_onenabled_activate>& t);

 protected:
  void OnEnable() override;
};

// Whether its object's renderer is seen by any camera, read every frame (the visibility
// pass of the frame before, as the frame's updates run ahead of it).
class sc_object_visible : public eng::Behaviour {
  ENG_COMPONENT(sc_object_visible, eng::Behaviour)
 public:
  eng::Ref<eng::Renderer> render;  // its object's, taken at start
  bool visible = false;

  static void Reflect(eng::TypeBuilder<sc_object_visible>& t);

 protected:
  void Start() override;
  void Update() override;
};
