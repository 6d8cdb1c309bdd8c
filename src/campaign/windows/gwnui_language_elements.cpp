// Canvas captions by text table row.
#include "campaign/windows/gwnui_language_elements.h"

#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "language/sc_language.h"

void gwnui_language_elements::Activate(sc_language* _language) {
  if (!_language) return;
  for (const auto& e : element) {
    if (!e) continue;
    if (auto* text = dynamic_cast<eng::UI::Text*>(e->text.get()))
      text->text = _language->GetLanguageType(e->language_type, e->language_index, e->language_type_index);
  }
}

void gwnui_language_elements::Start() {
  if (language) Activate(language.get());
}

void gwnui_language_elements::Update() {
  if (update && language) Activate(language.get());
}

void gwnui_language_elements::Reflect(eng::TypeBuilder<gwnui_language_elements>& t) {
  using T = gwnui_language_elements;
  t.Field("language", &T::language).Field("update", &T::update).Field("element", &T::element);
}
ENG_DEFINE_COMPONENT(gwnui_language_elements)
