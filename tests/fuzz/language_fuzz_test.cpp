// Text tables with damaged bytes: a refused table names its file and line and stays empty
// while the other tables load; an accepted one is whole (every language has the English
// rows, every text is UTF-8). Never a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/utf.h"
#include "language/language_store.h"
#include "support/engine_fixture.h"
#include "support/fuzz_print.h"
#include "support/json_mutation.h"
#include "support/mutator.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;

const fs::path kTables = fs::path(BANNERET_CONTENT_DIR) / "language";

using Texts = std::vector<std::vector<std::vector<std::string>>>;  // table, language, row

Texts TextsOf(const LanguageTableFile& f) {
  Texts out;
  for (const auto& t : f.tables) {
    out.emplace_back();
    for (const auto& e : t->language) out.back().push_back(e->text);
  }
  return out;
}

// What is wrong with a table the reader accepted, or nothing.
std::string Whole(const LanguageTableFile& f) {
  if (f.tables.empty() && !f.is_array) return "no table";  // an array may be empty
  if (f.arabic_reversed.size() != f.tables.size()) return "a reversal flag per table is missing";
  if (!f.is_array && f.tables.size() != 1) return "a single table file with several tables";
  for (const auto& t : f.tables) {
    if (!t || t->language.empty() || t->language.size() > LanguageTables::LanguageNames().size())
      return "entries out of range";
    for (const auto& e : t->language) {
      if (!e) return "an empty entry";
      if (e->text.size() != t->language[0]->text.size()) return "a language without the English rows";
      for (const auto& row : e->text)
        if (!eng::IsValidUtf8(row)) return "a row that is not UTF-8";
    }
  }
  return "";
}

class LanguageFuzz : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    lang_ = dir_ / "lang";
    fs::create_directories(lang_);
    fs::copy(kTables, lang_, fs::copy_options::recursive);
    baseline_ = LanguageTables::LoadAll(lang_);
  }

  // The whole folder with `name` replaced by `text`: only that table may fail, and only
  // when the reader refuses it on its own.
  std::string CheckFolder(const std::string& name, const std::string& text,
                          const std::optional<LanguageTableFile>& parsed) {
    std::ofstream(lang_ / name, std::ios::binary | std::ios::trunc) << text;
    const LanguageTableSet set = LanguageTables::LoadAll(lang_);
    fs::copy_file(kTables / name, lang_ / name, fs::copy_options::overwrite_existing);
    const std::string table = fs::path(name).stem().string();
    bool failed = false;
    for (const auto& e : set.errors) {
      if (std::find(baseline_.errors.begin(), baseline_.errors.end(), e) != baseline_.errors.end()) continue;
      if (e.find(name) == std::string::npos) return "another table failed: " + e;
      failed = true;
    }
    if (set.errors.size() > baseline_.errors.size() + 1) return "more than one error for one file";
    for (const auto& [other, file] : baseline_.files)
      if (other != table && !set.files.count(other)) return "the table " + other + " did not load";
    const bool loaded = set.files.count(table) > 0;
    if (loaded == failed) return loaded ? "loaded and reported" : "neither loaded nor reported";
    if (!parsed && loaded) return "the folder loaded a table the reader refused";
    if (!loaded && (set.Find(table) || !set.FindArray(table).empty())) return "a refused table is not empty";
    if (loaded && TextsOf(set.files.at(table)) != TextsOf(*parsed)) return "the folder read other texts";
    return "";
  }

  fs::path lang_;
  LanguageTableSet baseline_;
};

TEST_F(LanguageFuzz, DamagedTablesAreRefusedWithTheirPlaceOrLoadWhole) {
  ASSERT_FALSE(baseline_.files.empty());
  // Single tables of 1, 4, 11 and 12 entries, and an array table.
  const char* seeds[] = {"menu_language.json", "time.json", "map.json", "entrance.json", "shop_objects.json"};
  const int runs = test::FuzzRuns(300);
  for (size_t s = 0; s < std::size(seeds); ++s) {
    const std::string name = seeds[s];
    const std::string seed = *eng::File::ReadText(kTables / name);
    test::Mutator mutator(test::FuzzSeed() + static_cast<uint32_t>(s));
    for (int i = 0; i < runs; ++i) {
      // Mostly bytes, for the reader's own JSON code; now and then the tree, for its checks.
      const std::string text = i % 3 == 2 ? test::MutateJson(seed, mutator) : mutator.Mutate(seed);
      std::string error;
      const auto parsed = LanguageTables::Parse(text, name, &error);
      std::string problem;
      if (!parsed) {
        if (error.rfind(name + ": ", 0) != 0 || error.find("line ") == std::string::npos)
          problem = "the error does not name the file and line: " + error;
      } else {
        problem = Whole(*parsed);
      }
      // The folder costs a full load: one mutation in twenty.
      if (problem.empty() && i % 20 == 0) problem = CheckFolder(name, text, parsed);
      if (!problem.empty()) {
        ADD_FAILURE() << name << ", mutation " << i << ": " << problem << "\ninput:\n" << test::Printable(text);
        break;
      }
    }
  }
}

}  // namespace
