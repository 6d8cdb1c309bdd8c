#pragma once
// Puts the captions of the immediate-mode widgets of a window from their text table rows:
// labels, buttons, new labels and buttons and tumblers.
#include <memory>
#include <vector>

#include "data/records/interface.h"
#include "engine/core/object.h"

class sc_language;
class global_windows;
class windows;

class gwn_language_elements : public eng::Behaviour {
  ENG_COMPONENT(gwn_language_elements, eng::Behaviour)
 public:
  eng::Ref<sc_language> language;
  eng::Ref<global_windows> script_windows;
  eng::Ref<windows> script_windows2;  // the battle's manager
  std::vector<std::shared_ptr<ClassGuiLabel>> label;

  // The store of the campaign manager, else of the battle manager, else its own (a template
  // has none: the scene's); none, nothing. Every widget an entry has gets the entry's row.
  void Activate();

  void Start() override;
  void OnEnable() override;
  static void Reflect(eng::TypeBuilder<gwn_language_elements>& t);
};
