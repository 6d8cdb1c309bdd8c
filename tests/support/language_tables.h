#pragma once
// Language tables for tests: rows per language, English first.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "language/language_records.h"

namespace test {

// A table with a row list per language.
inline std::shared_ptr<ClassLanguage> Rows(std::vector<std::vector<std::string>> languages) {
  auto t = std::make_shared<ClassLanguage>();
  for (auto& rows : languages) {
    auto l = std::make_shared<ClassString>();
    l->text = std::move(rows);
    t->language.push_back(l);
  }
  return t;
}

// An English-only table.
inline std::shared_ptr<ClassLanguage> English(std::vector<std::string> rows) { return Rows({std::move(rows)}); }

// Rows of `size` empty texts but for the given ones.
inline std::vector<std::string> Sparse(size_t size, std::vector<std::pair<size_t, std::string>> set) {
  std::vector<std::string> rows(size);
  for (auto& [row, text] : set) rows[row] = std::move(text);
  return rows;
}

}  // namespace test
