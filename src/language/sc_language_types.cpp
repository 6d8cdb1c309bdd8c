// Type descriptions of the types in sc_language.h, compiled once here.
#include "engine/core/fields.h"
#include "language/sc_language.h"

void sc_language::Reflect(eng::TypeBuilder<sc_language>& t) {
  t.Field("language", &sc_language::language);
#define SC_LANGUAGE_REFLECT(name) t.Field(#name, &sc_language::name);
  SC_LANGUAGE_TABLES(SC_LANGUAGE_REFLECT, SC_LANGUAGE_REFLECT)
#undef SC_LANGUAGE_REFLECT
  t.Method("SetLanguage", &sc_language::SetLanguage).Method("UpdateLanguages", &sc_language::UpdateLanguages);
}
ENG_DEFINE_COMPONENT(sc_language)
