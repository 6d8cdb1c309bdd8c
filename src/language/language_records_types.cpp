// Type descriptions of the language records, compiled once here.
#include "engine/core/fields.h"
#include "language/language_records.h"

void ClassString::Reflect(eng::TypeBuilder<ClassString>& t) { t.Field("text", &ClassString::text); }
ENG_DEFINE_RECORD(ClassString)

void ClassLanguage::Reflect(eng::TypeBuilder<ClassLanguage>& t) { t.Field("language", &ClassLanguage::language); }
ENG_DEFINE_RECORD(ClassLanguage)
