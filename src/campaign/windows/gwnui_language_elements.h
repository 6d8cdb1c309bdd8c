#pragma once
// Fills a window's canvas texts, button and label captions from the language store, each
// element by its table row.
#include <memory>
#include <vector>

#include "data/records/interface.h"
#include "engine/core/object.h"

class sc_language;

class gwnui_language_elements : public eng::Behaviour {
  ENG_COMPONENT(gwnui_language_elements, eng::Behaviour)
 public:
  eng::Ref<sc_language> language;
  bool update = false;  // refill every frame
  std::vector<std::shared_ptr<ClassGWNUILangElement>> element;

  // Every element whose text (canvas text, gui_button2 or gui_label) is set gets its row; no
  // store, nothing.
  void Activate(sc_language* _language);

  // With a store set: filled at start, and every frame while `update`.
  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<gwnui_language_elements>& t);
};
