// Type descriptions of the language records, compiled once here.
#include "engine/core/fields.h"
#include "language/language_records.h"

ENG_DEFINE_RECORD(ClassString)
ENG_DEFINE_RECORD(ClassLanguage)
