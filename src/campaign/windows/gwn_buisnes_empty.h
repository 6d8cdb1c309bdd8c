#pragma once
// Window 69: the business slots of a settlement, one button each; a slot opens its creation
// and management window.
#include <vector>

#include "engine/core/object.h"

class gui_button2;
class global_windows;
class sc_language;

class gwn_buisnes_empty : public eng::Behaviour {
  ENG_COMPONENT(gwn_buisnes_empty, eng::Behaviour)
 public:
  eng::Ref<gui_button2> button_back;
  std::vector<eng::Ref<gui_button2>> button;  // by slot
  eng::Ref<global_windows> script_windows;
  eng::Ref<sc_language> language;

  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_buisnes_empty>& t);
};
