#pragma once
// A text table: one entry per language, each entry the rows of that language.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

// The texts of one language inside one table; entry r is row r.
class ClassString {
  ENG_RECORD(ClassString)
 public:
  std::vector<std::string> text;
  static void Reflect(eng::TypeBuilder<ClassString>& t);
};

// One text table; entry n holds the texts of language number n.
class ClassLanguage {
  ENG_RECORD(ClassLanguage)
 public:
  std::vector<std::shared_ptr<ClassString>> language;
  static void Reflect(eng::TypeBuilder<ClassLanguage>& t);
};
