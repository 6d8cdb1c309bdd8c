// Canvas captions by text table row.
#include "campaign/windows/gwnui_language_elements.h"

#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"

// Each call writes the captions again from the table, so it can be repeated at will.
void gwnui_language_elements::Activate(sc_language* _language) {
  if (!_language) return;
  // Blank entries and entries without a target are passed over, and the rest are still filled.
  for (const auto& e : element) {
    if (!e) continue;
    eng::Component* c = e->text.get();
    if (!c) continue;
    const std::string& row = _language->GetLanguageType(e->language_type, e->language_index, e->language_type_index);
    // The target is stored as a general component, so its real type is tried in turn: canvas text,
    // button, label. Any other type is left untouched without a message.
    if (auto* text = dynamic_cast<eng::UI::Text*>(c))
      text->text = row;
    else if (auto* b = dynamic_cast<gui_button2*>(c))
      b->text = row;
    else if (auto* l = dynamic_cast<gui_label*>(c))
      l->text = row;
  }
}

void gwnui_language_elements::Start() {
  // A window made from a template has no store of its own: the scene's.
  if (!language) language = sc_language::instance.get();
  if (language) Activate(language.get());
}

// Refilling lets a change of language reach an open window. With `update` off, the captions keep
// what Start or a direct Activate call gave them.
void gwnui_language_elements::Update() {
  if (update && language) Activate(language.get());
}

void gwnui_language_elements::Reflect(eng::TypeBuilder<gwnui_language_elements>& t) {
  using T = gwnui_language_elements;
  t.Field("language", &T::language).Field("update", &T::update).Field("element", &T::element);
}
ENG_DEFINE_COMPONENT(gwnui_language_elements)
