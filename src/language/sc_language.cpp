/*
 * Fills a scene's text tables from the cached table files, settles which language is in use, and
 * answers lookups by table and row. Awake takes the shared set, hands it to FillTables and then
 * reads the language from the settings; from there every GetText depends on the `language` member.
 * Tables are held by shared pointer in common with other stores, so code here replaces pointers
 * rather than editing table contents. GetText throws on a bad language or row, LanguageText turns
 * that into a fallback, and Sentence joins looked-up rows with literal text.
 */
#include "language/sc_language.h"

#include <algorithm>
#include <stdexcept>

#include "data/functions.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "engine/io/utf.h"
#include "engine/platform/device.h"
#include "language/language_store.h"

namespace {

// GetLanguageType returns a reference, so its empty result needs storage that outlives the call.
const std::string kEmpty;

// Awake and UpdateLanguages both go through this path, so the cached set and the reloaded one
// belong to the same folder key.
std::filesystem::path TablesDir() { return eng::ContentDir() / "language"; }

}  // namespace

void sc_language::FillTables(const LanguageTableSet& set) {
  // A table whose file is not there (an interface table not written yet) keeps what it
  // holds, an empty table by default; arrays get their elements so element lookups only
  // fail on the language, like every other empty table.
  auto single = [&](const char* name, std::shared_ptr<ClassLanguage>& field) {
    // Only the pointer is taken over, so the field shares its table with the cached set.
    if (auto table = set.Find(name)) field = std::move(table);
  };
  auto array = [&](const char* name, std::vector<std::shared_ptr<ClassLanguage>>& field) {
    const auto& tables = set.FindArray(name);
    if (!tables.empty()) {
      // The scene sets the array's length; elements the file does not fill stay empty.
      const size_t length = std::max(field.size(), tables.size());
      // `length` has to be taken before this, because assign overwrites the old size. With 5
      // elements from the scene and 3 in the file, the first 3 come from the file and 2 empty ones
      // follow; with 2 and 3, the result is 3.
      field.assign(tables.begin(), tables.end());
      while (field.size() < length) field.push_back(std::make_shared<ClassLanguage>());
      return;
    }
    // Nothing was loaded for this array. Its shape has one row count per element, which gives the
    // number of empty tables to create; a length already set by the scene is kept.
    const auto* shape = LanguageTables::FindShape(name);
    if (shape && field.empty())
      for (size_t i = 0; i < shape->rows.size(); ++i) field.push_back(std::make_shared<ClassLanguage>());
  };
// The stringized field name is the lookup key in the set, so one entry in the list ties the member
// to its table.
#define SC_LANGUAGE_FILL_ARRAY(name) array(#name, name);
#define SC_LANGUAGE_FILL_SINGLE(name) single(#name, name);
  SC_LANGUAGE_TABLES(SC_LANGUAGE_FILL_ARRAY, SC_LANGUAGE_FILL_SINGLE)
#undef SC_LANGUAGE_FILL_ARRAY
#undef SC_LANGUAGE_FILL_SINGLE
}

void sc_language::Awake() {
  instance = this;
  FillTables(*LanguageTables::Cached(TablesDir()));

  // The device is asked once, on the very first start; after that the player's choice rules.
  if (!eng::Settings::HasKey("find_lang")) {
    // Runs before the read below, so the first start already uses the device's language: "Turkish"
    // stores 7, and the next line reads 7 back. Setting "find_lang" keeps later starts out of this
    // branch.
    eng::Settings::SetInt("language", DeviceLanguageNumber(eng::Device::Language()));
    eng::Settings::SetInt("find_lang", 1);
  }
  const int stored = eng::Settings::GetInt("language", 0);
  // The two numbers can differ: a stored 11 leaves language_index at 11 while lookups use 0.
  language_index = stored;
  language = TableLanguage(stored);
  // Number 11 is offered by the menu but has no table entry, so falling back to English is
  // expected and not logged. A stored 15 would be.
  if (language != stored && stored != kMenuLanguages - 1)
    eng::LogOnce(eng::LogLevel::Warning,
                 "Stored language " + std::to_string(stored) + " has no texts; showing English");
}

// 10 stays 10; 11 and -1 both become 0.
int sc_language::TableLanguage(int number) { return number >= 0 && number < kTableLanguages ? number : 0; }

// The match is exact, including case and spaces, so a new spelling of a device name needs its own
// row. Several names may share one number, as the Chinese variants do.
int sc_language::DeviceLanguageNumber(const std::string& device) {
  struct Map {
    const char* name;
    int number;
  };
  static const Map kMap[] = {
      {"Russian", 1},
      {"Ukrainian", 1},
      {"Belarusian", 1},
      {"Chinese", 2},
      {"ChineseSimplified", 2},
      {"Chinese Simplified", 2},
      {"ChineseTraditional", 2},
      {"Chinese Traditional", 2},
      {"Japanese", 3},
      {"Portuguese", 4},
      {"Spanish", 5},
      {"Arabic", 6},
      {"Turkish", 7},
      {"German", 8},
      {"French", 9},
      {"Italian", 10},
  };
  for (const auto& m : kMap)
    if (device == m.name) return m.number;
  return 0;
}

const std::string& sc_language::GetText(const ClassLanguage& table, int row) const {
  // Unsigned compares, so negative numbers fail the same way as too large ones.
  const auto& entries = table.language;
  // The entry pointer is tested as well as the index, since a table may have a slot with nothing
  // in it. With 11 entries, language 10 passes and 11 throws.
  if (static_cast<size_t>(language) >= entries.size() || !entries[static_cast<size_t>(language)])
    throw std::out_of_range("text lookup: language " + std::to_string(language) + " is not below the table's " +
                            std::to_string(entries.size()) + " entries");
  const auto& rows = entries[static_cast<size_t>(language)]->text;
  if (static_cast<size_t>(row) >= rows.size())
    throw std::out_of_range("text lookup: row " + std::to_string(row) + " is not below the " +
                            std::to_string(rows.size()) + " rows of language " + std::to_string(language));
  // The reference points into the table, so it lasts only while something still holds that table;
  // copy the text to keep it across UpdateLanguages.
  return rows[static_cast<size_t>(row)];
}

const std::string& sc_language::GetText(const std::shared_ptr<ClassLanguage>& table, int row) const {
  if (!table) throw std::out_of_range("text lookup: no table");
  return GetText(*table, row);
}

const std::string& sc_language::GetLanguageType(EnumLanguageType type, int row, int element) const {
  // Checks the element before the row, so a wrong element is reported as such. `element` matters
  // only to the array types; the single tables ignore it.
  auto element_of = [&](const std::vector<std::shared_ptr<ClassLanguage>>& tables) -> const std::string& {
    if (static_cast<size_t>(element) >= tables.size())
      throw std::out_of_range("text lookup: element " + std::to_string(element) + " is not below the array's " +
                              std::to_string(tables.size()) + " tables");
    return GetText(tables[static_cast<size_t>(element)], row);
  };
  switch (type) {
    case EnumLanguageType::gwn_town:
      return GetText(gwn_town, row);
    case EnumLanguageType::gwn_open_windows:
      return element_of(gwn_open_windows);
    case EnumLanguageType::other:
      return GetText(other, row);
    case EnumLanguageType::gwn_other:
      return GetText(gwn_other, row);
    case EnumLanguageType::global_menu:
      return GetText(global_menu, row);
    case EnumLanguageType::gwn_king:
      return GetText(gwn_king, row);
    case EnumLanguageType::menu_window:
      return GetText(menu_window, row);
    case EnumLanguageType::menu:
      return GetText(menu, row);
    case EnumLanguageType::menu_options:
      return GetText(menu_options, row);
    case EnumLanguageType::game_menu:
      return GetText(game_menu, row);
    case EnumLanguageType::gwn_army:
      return GetText(gwn_army, row);
    case EnumLanguageType::base_skills:
      return GetText(base_skills, row);
    case EnumLanguageType::skills:
      return GetText(skills, row);
    case EnumLanguageType::object_info:
      return GetText(object_info, row);
    case EnumLanguageType::window_level:
      return GetText(window_level, row);
    case EnumLanguageType::menu_button:
      return GetText(menu_button, row);
    case EnumLanguageType::shop_objects:
      return element_of(shop_objects);
    case EnumLanguageType::global_mod:
      return GetText(global_mod, row);
    case EnumLanguageType::gwn_info:
      return GetText(gwn_info, row);
    case EnumLanguageType::none:
      break;
  }
  return kEmpty;  // none, and numbers without a name (scene data may hold any int)
}

// Stores the number as given, not the one lookups fall back to, so the choice survives a restart
// and Awake splits it the same way.
void sc_language::SetLanguage(int number) {
  language_index = number;
  language = TableLanguage(number);
  eng::Settings::SetInt("language", number);
}

// A null entry passes straight through. Every holder of the entry sees the change.
std::shared_ptr<ClassString> sc_language::InvertLanguageText(std::shared_ptr<ClassString> entry) {
  if (entry)
    for (auto& text : entry->text) text = Functions::InvertText(text);
  return entry;
}

void sc_language::UpdateLanguages() {
  // New empty tables rather than clearing the loaded ones: other scenes' stores share them.
  for (auto* array : {&button, &shop_objects, &gwn_open_windows})
    for (auto& element : *array) element = std::make_shared<ClassLanguage>();
// Left blank because the loop above has already replaced the array elements; an array added to the
// table list must be added to that loop too.
#define SC_LANGUAGE_EMPTY_ARRAY(name)
#define SC_LANGUAGE_EMPTY_SINGLE(name) name = std::make_shared<ClassLanguage>();
  SC_LANGUAGE_TABLES(SC_LANGUAGE_EMPTY_ARRAY, SC_LANGUAGE_EMPTY_SINGLE)
#undef SC_LANGUAGE_EMPTY_ARRAY
#undef SC_LANGUAGE_EMPTY_SINGLE
  FillTables(*LanguageTables::Reload(TablesDir()));
  eng::LogInfo("UpdateLanguages");
}

// The member pointer type admits single tables only. The result is a copy, so it stays valid after
// a reload.
std::string LanguageText(const sc_language* language, std::shared_ptr<ClassLanguage> sc_language::*table, int row,
                         const std::string& fallback) {
  if (!language) return fallback;
  try {
    return language->GetText(language->*table, row);
  } catch (const std::out_of_range& e) {
    eng::LogOnce(eng::LogLevel::Warning, e.what());
    return fallback;
  }
}

std::string Sentence(const sc_language* language, const std::vector<SentencePart>& parts) {
  std::string out;
  // Without a store, or in any language but Arabic, the pieces are joined just as they come.
  if (!language || language->language != LanguageTables::kArabic) {
    for (const SentencePart& p : parts) out += p.text;
    return out;
  }
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    // Rows are already stored reversed, so only their place in the sentence changes.
    if (it->row) {
      out += it->text;
      continue;
    }
    std::string literal = it->text;
    eng::ReverseUtf16InPlace(literal);
    // Going byte by byte works in UTF-8, as no byte of a longer character equals an ASCII bracket.
    // The literal "(ab" is reversed to "ba(" and then mirrored to "ba)".
    for (char& c : literal) {
      constexpr std::string_view kOpen = "<([{", kClose = ">)]}";
      // The else matters: a second independent test would turn a bracket just swapped back again.
      if (const size_t k = kOpen.find(c); k != std::string_view::npos) c = kClose[k];
      else if (const size_t k2 = kClose.find(c); k2 != std::string_view::npos) c = kOpen[k2];
    }
    out += literal;
  }
  return out;
}
