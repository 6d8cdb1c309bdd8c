#pragma once
// A campaign window that is not an sc_window: the manager runs its own Activate() each time
// it shows it.
#include "engine/core/object.h"

class global_windows;

class gwn_window : public eng::Behaviour {
  ENG_COMPONENT(gwn_window, eng::Behaviour)
 public:
  eng::Ref<global_windows> script_windows;
  virtual void Activate() {}

  static void Reflect(eng::TypeBuilder<gwn_window>& t);
};
