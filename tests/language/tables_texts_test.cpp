// The shipped text tables for skills, item states, calendar, shops, town places and
// object names: their shape, sample rows in English and other languages, and which
// Arabic entries are stored reversed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/utf.h"
#include "language/language_store.h"

namespace BANNERET_UNIT {

// Checks the text tables for skills, item states, calendar, shops and places against literal
// shapes and rows. Load parses a file once and keeps it, Table picks the single table or one
// element of an array table, and Row reads one cell or gives a marker text. The data lists pair a
// table and element with what is expected, and the tests walk those lists. One test parses the
// files again by itself, because the cached path keeps no error text. Language values are plain
// indices into a table's entry list.
enum Lang {
  kEnglish = 0,
  kRussian = 1,
  kChinese = 2,
  kJapanese = 3,
  kPortuguese = 4,
  kSpanish = 5,
  kArabic = 6,
  kTurkish = 7,
  kGerman = 8,
  kFrench = 9,
  kItalian = 10,
  // Valid only for tables with 12 entries, which in kShapes is "entrance" alone. Loops over the
  // other languages therefore stop below 11.
  kThai = 11,
};

// Built once before the tests run and never changed, so the tests can share it.
const std::filesystem::path kDir = std::filesystem::path(BANNERET_CONTENT_DIR) / "language";

// Each file is parsed once for the whole suite; a failed load is reported by LoadsCleanly.
const LanguageTableFile* Load(const std::string& table) {
  // An empty optional records a file that failed, so it is not parsed again for each lookup.
  static std::map<std::string, std::optional<LanguageTableFile>> cache;
  auto it = cache.find(table);
  if (it == cache.end()) {
    std::string error;
    // The message in error is not passed on: callers only see a null pointer. The reason for a
    // failure comes from LoadsCleanly, which makes its own call to LoadFile.
    it = cache.emplace(table, LanguageTables::LoadFile(kDir / (table + ".json"), &error)).first;
  }
  return it->second ? &*it->second : nullptr;
}

// The table of a single field, or element `element` of an array field; nullptr when absent.
const ClassLanguage* Table(const std::string& table, int element = -1) {
  // The pointer handed out below belongs to the cache, which lives until the program ends, so
  // callers neither free it nor keep a share of it.
  const LanguageTableFile* file = Load(table);
  if (!file) return nullptr;
  // The default of -1 maps to index 0, where a single field keeps its only table. For
  // "shop_objects" the elements run from 0 to 5.
  size_t i = element < 0 ? 0 : static_cast<size_t>(element);
  if (i >= file->tables.size() || !file->tables[i]) return nullptr;
  return file->tables[i].get();
}

// Row `row` of language `lang`; a marker text when the row does not exist, so a
// comparison fails with a readable message instead of crashing.
std::string Row(const std::string& table, int element, int lang, int row) {
  const ClassLanguage* t = Table(table, element);
  // Three different markers tell how far the lookup got. They name neither table nor row, so two
  // lookups that fail alike return equal texts; a test that compares rows with each other also
  // needs a check against a literal.
  if (!t) return "<no table>";
  // The sign is tested before the cast to size_t, and the range before the pointer is read. "<no
  // entry>" is also an expected result: the reversal test uses it for tables that have no Arabic.
  if (lang < 0 || static_cast<size_t>(lang) >= t->language.size() || !t->language[lang]) return "<no entry>";
  const auto& text = t->language[lang]->text;
  if (row < 0 || static_cast<size_t>(row) >= text.size()) return "<no row>";
  return text[row];
}

// An array field takes one line per element, because its elements have different row counts.
struct Shape {
  const char* table;
  // Passed straight on to Table, which understands -1 as the single table.
  int element;  // -1 for a single field
  int entries;
  int rows;
};

// The lines of "shop_objects" must stay in element order, as their row counts are collected in
// that order and compared with the store's vector.
const Shape kShapes[] = {
    {"base_skills", -1, 11, 5},
    {"skills", -1, 11, 30},
    {"base_skills_info", -1, 11, 5},
    {"skills_info", -1, 11, 30},
    {"skills_type", -1, 11, 6},
    {"skills_experience", -1, 11, 10},
    {"skill_man_type", -1, 11, 12},
    {"object_condition", -1, 11, 32},
    {"object_health", -1, 11, 3},
    {"window_level", -1, 11, 8},
    {"time", -1, 4, 4},
    {"week", -1, 11, 7},
    {"mounth", -1, 11, 12},
    {"other", -1, 11, 38},
    {"entrance", -1, 12, 11},
    {"entrance_info", -1, 4, 11},
    {"shop_objects", 0, 11, 4},
    {"shop_objects", 1, 11, 8},
    {"shop_objects", 2, 11, 2},
    {"shop_objects", 3, 11, 2},
    {"shop_objects", 4, 11, 4},
    {"shop_objects", 5, 11, 2},
    {"object_info", -1, 11, 15},
    {"inventory", -1, 11, 3},
    {"object_name", -1, 11, 150},
};

// One name per file, so "shop_objects" appears once here and six times in kShapes. A new table
// belongs in both lists: this one drives the loading check, the other the checks of shape.
const char* const kTables[] = {
    "base_skills",
    "skills",
    "base_skills_info",
    "skills_info",
    "skills_type",
    "skills_experience",
    "skill_man_type",
    "object_condition",
    "object_health",
    "window_level",
    "time",
    "week",
    "mounth",
    "other",
    "entrance",
    "entrance_info",
    "shop_objects",
    "object_info",
    "inventory",
    "object_name",
};

// Takes and returns UTF-8, so the Arabic cases can be typed in normal reading order and turned
// only at the comparison.
std::string Reversed(const std::string& text) { return eng::ReverseUtf16(text); }

TEST(LanguageTablesTexts, LoadsCleanly) {
  for (const char* table : kTables) {
    SCOPED_TRACE(table);
    std::string error;
    // Goes around the cache to have the error text at hand for the assertion below.
    auto file = LanguageTables::LoadFile(kDir / (std::string(table) + ".json"), &error);
    ASSERT_TRUE(file.has_value()) << error;
    // The name stored inside the file must match its file name.
    EXPECT_EQ(file->table, table);
    // The conversion to std::string makes this a comparison of contents; two char pointers would
    // be compared by address.
    EXPECT_EQ(file->is_array, std::string(table) == "shop_objects");
  }
}

// Every entry of every table, fallback copies included, holds the table's row count.
TEST(LanguageTablesTexts, EntriesAndRowsPerTable) {
  for (const Shape& s : kShapes) {
    // Puts the table and element into each failure message of this round, which the bare counts
    // would not show.
    SCOPED_TRACE(std::string(s.table) + " element " + std::to_string(s.element));
    const ClassLanguage* t = Table(s.table, s.element);
    ASSERT_NE(t, nullptr);
    // Fatal, since the loop indexes up to s.entries and would run past a shorter list.
    ASSERT_EQ(t->language.size(), static_cast<size_t>(s.entries));
    for (int lang = 0; lang < s.entries; ++lang) {
      ASSERT_NE(t->language[lang], nullptr) << "language " << lang;
      EXPECT_EQ(t->language[lang]->text.size(), static_cast<size_t>(s.rows)) << "language " << lang;
    }
  }
  const LanguageTableFile* shops = Load("shop_objects");
  ASSERT_NE(shops, nullptr);
  // The loop above proves that elements 0 to 5 exist; this rules out a seventh that no line of
  // kShapes describes.
  EXPECT_EQ(shops->tables.size(), 6u);
}

// The store's own list of shapes must agree with the files, or LoadAll would reject them.
TEST(LanguageTablesTexts, StoreKnowsEveryTableWithThisShape) {
  // Brings the lines of kShapes into the form the store uses, with one vector of row counts per
  // table.
  std::map<std::string, std::vector<int>> rows;
  std::map<std::string, int> entries;
  for (const Shape& s : kShapes) {
    // Single tables end up with one number, such as {5} for "base_skills", and "shop_objects" with
    // {4, 8, 2, 2, 4, 2}.
    rows[s.table].push_back(s.rows);
    // Written again for each element of an array, with the same 11 each time.
    entries[s.table] = s.entries;
  }
  for (const auto& [table, counts] : rows) {
    SCOPED_TRACE(table);
    const LanguageTableShape* shape = LanguageTables::FindShape(table);
    // Stops before the reads through shape below.
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->is_array, table == "shop_objects");
    EXPECT_EQ(shape->entries, entries[table]);
    EXPECT_EQ(shape->rows, counts);
  }
  LanguageTableSet set = LanguageTables::LoadAll(kDir);
  // Errors about tables outside this list are let through; only a message that contains one of
  // these file names fails. The search finds parts of names, so an error for "base_skills.json" is
  // reported for "skills" as well.
  for (const std::string& error : set.errors)
    for (const auto& [table, counts] : rows) EXPECT_EQ(error.find(table + ".json"), std::string::npos) << error;
  // The absence of an error is not enough: the table must also have arrived in the set.
  for (const auto& [table, counts] : rows) EXPECT_TRUE(set.files.count(table)) << table;
}

// One expected cell, with the first four fields in the order in which Row takes them.
struct Text {
  const char* table;
  int element;
  int lang;
  int row;
  const char* text;
};

// English rows, chosen for spacing, punctuation, brackets, repeats and empty rows.
const Text kEnglishRows[] = {
    {"base_skills", -1, kEnglish, 4, "Diligence"},
    {"base_skills_info", -1, kEnglish, 1,
     "Allows you to use the best small arms. Slightly increases the damage from small arms. "},
    {"base_skills_info", -1, kEnglish, 2, " Increases the speed of reading books. "},
    {"skills", -1, kEnglish, 1, "One-handed"},
    {"skills", -1, kEnglish, 11, "Hunting/Fishing"},
    {"skills", -1, kEnglish, 29, "Looting"},
    {"skills_info", -1, kEnglish, 12, " Increases the speed of building a siege camp and siege guns."},
    {"skills_info", -1, kEnglish, 13,
     "Gives an advantage in battle when the enemy's army is larger. Works only if the size of the battle "
     "is less than the number of all soldiers. "},
    {"skills_info", -1, kEnglish, 28, " Increases the service life of weapons and armor. "},
    {"skills_type", -1, kEnglish, 1, "Leader Skill - affects only the leader skill. "},
    {"skills_type", -1, kEnglish, 5,
     "Paired skill - affects the skill of only one squad member who has the sum of two skills more."},
    {"skills_experience", -1, kEnglish, 0, "Nothing"},
    {"skills_experience", -1, kEnglish, 9, "Sell and buy products at the best price."},
    {"skill_man_type", -1, kEnglish, 0, ""},
    {"skill_man_type", -1, kEnglish, 11, "Squire"},
    {"object_condition", -1, kEnglish, 3, "Worn Out"},
    {"object_condition", -1, kEnglish, 13, "Dumb"},
    {"object_condition", -1, kEnglish, 26, "Rotten"},
    {"object_condition", -1, kEnglish, 31, "Rotten"},
    {"object_health", -1, kEnglish, 0, ""},
    {"object_health", -1, kEnglish, 2, "quantity"},
    {"window_level", -1, kEnglish, 0, "level"},
    {"window_level", -1, kEnglish, 7, "perks"},
    {"time", -1, kEnglish, 0, "Morn"},
    {"time", -1, kEnglish, 3, "Night"},
    {"week", -1, kEnglish, 6, "Su"},
    {"mounth", -1, kEnglish, 8, "Sep"},
    {"other", -1, kEnglish, 15, "\u0441hest"},
    {"other", -1, kEnglish, 17, "Saving"},
    {"other", -1, kEnglish, 20, " closed"},
    {"other", -1, kEnglish, 21, "Mode From "},
    {"other", -1, kEnglish, 22, " To "},
    {"other", -1, kEnglish, 37, "Your"},
    {"entrance", -1, kEnglish, 0, "Exit"},
    {"entrance", -1, kEnglish, 9, "Work lumberjack"},
    {"entrance_info", -1, kEnglish, 8, "At home you can sleep, eat, use the chest."},
    {"entrance_info", -1, kEnglish, 10, "You can earn money by selling the meat and skin of dead animals."},
    {"shop_objects", 0, kEnglish, 3, "shields"},
    {"shop_objects", 1, kEnglish, 7, "ranged weapons"},
    {"shop_objects", 2, kEnglish, 1, "catapults"},
    {"shop_objects", 3, kEnglish, 0, "Horses"},
    {"shop_objects", 4, kEnglish, 3, "Baggage animals"},
    {"shop_objects", 5, kEnglish, 1, "Fodder"},
    {"object_info", -1, kEnglish, 13, "Inventory capacity"},
    {"object_info", -1, kEnglish, 14, "Required"},
    {"inventory", -1, kEnglish, 1, "to remove"},
    {"object_name", -1, kEnglish, 0, "Helmet"},
    {"object_name", -1, kEnglish, 62, "Battering RAM"},
    {"object_name", -1, kEnglish, 102, "Book <Hannibal's Tactical Techniques>"},
    {"object_name", -1, kEnglish, 108, "Book of <Blacksmithing>"},
    {"object_name", -1, kEnglish, 140, "Shepherd's staff"},
    {"object_name", -1, kEnglish, 148, "Saber"},
    {"object_name", -1, kEnglish, 149, "Worker"},
};

// Rows given in other languages, and languages that fall back to English.
const Text kOtherRows[] = {
    {"base_skills", -1, kJapanese, 0, "パワー"},
    {"base_skills", -1, kTurkish, 0, "Güç"},
    {"base_skills", -1, kGerman, 1, "Agility"},  // only row 0 is translated
    {"skills", -1, kFrench, 5, "Stamina"},
    {"object_condition", -1, kRussian, 2, "Потёртый"},
    {"object_condition", -1, kRussian, 31, "Прелый"},
    {"object_condition", -1, kChinese, 16, "behaved"},
    {"object_condition", -1, kChinese, 31, "prely"},
    {"window_level", -1, kItalian, 0, "Livello"},
    {"time", -1, kRussian, 3, "ночь"},
    {"time", -1, kJapanese, 2, "夜"},
    {"week", -1, kItalian, 0, "Lu"},
    {"week", -1, kJapanese, 6, "日曜日"},
    {"week", -1, kFrench, 3, "Th"},
    {"mounth", -1, kItalian, 0, "Gen"},
    {"mounth", -1, kJapanese, 11, "Dec"},
    {"mounth", -1, kRussian, 10, "Нбр"},
    {"other", -1, kRussian, 17, "Сохранение"},
    {"other", -1, kTurkish, 5, "satın almak"},
    {"other", -1, kSpanish, 15, "hest"},
    {"other", -1, kFrench, 15, "\u0441hest"},
    {"other", -1, kGerman, 21, "Modus von"},
    {"other", -1, kItalian, 21, "Mode From "},
    {"entrance", -1, kGerman, 0, "Ausgang"},
    {"entrance", -1, kGerman, 2, ""},
    {"entrance", -1, kTurkish, 2, "Eğitim"},
    {"entrance", -1, kTurkish, 3, ""},
    {"entrance", -1, kFrench, 1, "Arène"},
    {"entrance", -1, kItalian, 0, "Exit"},
    {"entrance", -1, kThai, 0, "Exit"},
    {"entrance", -1, kThai, 10, "Forest"},
    {"entrance_info", -1, kRussian, 6, "У лекаря вы сможете восстановить здоровье и купить лекарства."},
    {"shop_objects", 1, kFrench, 0, "épées"},
    {"object_info", -1, kFrench, 0, "La défense"},
    {"inventory", -1, kItalian, 0, "Prendi"},
    {"object_name", -1, kJapanese, 39, "うま"},
    {"object_name", -1, kSpanish, 90, " Caña de pescar"},
    {"object_name", -1, kChinese, 111, "Fangs"},
    {"object_name", -1, kRussian, 147, ""},
};

// Spaces at either end are part of the expected text, since labels such as " To " carry them. Row
// 15 of "other" starts with a Cyrillic letter that looks like a Latin c, written as an escape to
// make it visible; the Spanish row lacks that letter.
TEST(LanguageTablesTexts, ExactRows) {
  // The two arrays have different lengths and so different types. Viewing both as spans lets one
  // loop run over them without copying.
  for (std::span<const Text> list : {std::span<const Text>(kEnglishRows), std::span<const Text>(kOtherRows)}) {
    for (const Text& c : list) {
      EXPECT_EQ(Row(c.table, c.element, c.lang, c.row), c.text)
          << c.table << " element " << c.element << " language " << c.lang << " row " << c.row;
    }
  }
}

// Rows said to be empty, or equal to each other, in every language.
TEST(LanguageTablesTexts, EmptyAndSharedRowsInEveryLanguage) {
  // A row listed here must exist and be empty in each language, because a marker text would not
  // equal "".
  const std::pair<const char*, std::vector<int>> empty[] = {
      {"skill_man_type", {0}},
      {"object_health", {0}},
      {"object_name", {68, 79, 84, 89, 93, 99, 112, 119}},
  };
  for (const auto& [table, rows] : empty) {
    // The three tables named above have 11 entries each, so the bound fits them all.
    for (int lang = 0; lang < 11; ++lang)
      for (int row : rows) EXPECT_EQ(Row(table, -1, lang, row), "") << table << " " << lang << " " << row;
  }
  // The pairs hold for Arabic too, because both rows of a pair are reversed in the same way.
  for (int lang = 0; lang < 11; ++lang) {
    EXPECT_EQ(Row("object_name", -1, lang, 31), Row("object_name", -1, lang, 36)) << lang;
    EXPECT_EQ(Row("object_name", -1, lang, 120), Row("object_name", -1, lang, 123)) << lang;
  }
  // Pins one row of each pair to its real text. Without this, two equal markers from a missing
  // table would satisfy the comparisons above.
  EXPECT_EQ(Row("object_name", -1, kEnglish, 31), "Fresh meat");
  EXPECT_EQ(Row("object_name", -1, kEnglish, 120), "Dart");
}

// The no-break space starts rows 20 and 22 in six entries; English keeps a plain space.
TEST(LanguageTablesTexts, OtherKeepsNoBreakSpaces) {
  // Arabic is the sixth entry and is left out of this loop, because its reversed text has the
  // prefix at the other end.
  for (int lang : {kPortuguese, kSpanish, kTurkish, kGerman, kFrench}) {
    for (int row : {20, 22}) {
      const std::string text = Row("other", -1, lang, row);
      // With a start position of 0, rfind can match only at the beginning, so this is a test for
      // the prefix. The text must open with a no-break space and then a plain one.
      EXPECT_EQ(text.rfind("\u00a0 ", 0), 0u) << lang << " row " << row;
    }
    const std::string mode = Row("other", -1, lang, 21);
    // Calling back() on an empty string is undefined, so this check has to come first and be
    // fatal.
    ASSERT_FALSE(mode.empty());
    // English has "Mode From " with a space at the end, while these languages have none, as in
    // "Modus von".
    EXPECT_NE(mode.back(), ' ') << lang;
  }
  // Stored reversed, the Arabic row ends with the no-break space.
  EXPECT_EQ(Row("other", -1, kArabic, 20), Reversed("\u00a0 closed"));
  // Russian follows English here and has the plain space alone.
  EXPECT_EQ(Row("other", -1, kRussian, 20), " closed");
}

// Marked tables keep Arabic reversed (translated rows and English fallbacks alike); the
// calendar tables and entrance_info keep theirs as written or have none.
TEST(LanguageTablesTexts, ArabicReversalFollowsTheTable) {
  // The texts stand in reading order and are reversed in the loop. Two elements of "shop_objects"
  // are included because each element of an array is stored as a table of its own.
  const Text reversed[] = {
      {"object_name", -1, kArabic, 0, "خوذة"},
      {"object_name", -1, kArabic, 39, "حصان"},
      {"object_name", -1, kArabic, 148, "Saber"},  // English fallback, reversed too
      {"object_name", -1, kArabic, 102, "Book <Hannibal's Tactical Techniques>"},
      {"base_skills", -1, kArabic, 0, "القوة"},
      {"base_skills_info", -1, kArabic, 2, " Increases the speed of reading books. "},
      {"skill_man_type", -1, kArabic, 1, " Swordsman"},
      {"object_health", -1, kArabic, 2, " quantity"},
      {"window_level", -1, kArabic, 0, "مستوى"},
      {"other", -1, kArabic, 5, "يشترى"},
      {"other", -1, kArabic, 15, "\u0441hest"},
      {"entrance", -1, kArabic, 0, "Exit"},
      {"shop_objects", 1, kArabic, 0, "السيوف"},
      {"shop_objects", 5, kArabic, 0, "الغذاء"},
      {"object_info", -1, kArabic, 0, "دفاع"},
      {"inventory", -1, kArabic, 0, "حط، ضع"},
  };
  for (const Text& c : reversed) {
    EXPECT_EQ(Row(c.table, c.element, c.lang, c.row), Reversed(c.text))
        << c.table << " element " << c.element << " row " << c.row;
  }
  // An empty row has nothing to reverse and must not pick up a character.
  EXPECT_EQ(Row("object_name", -1, kArabic, 68), "");
  // Other languages of a reversed table stay as written.
  EXPECT_EQ(Row("object_name", -1, kTurkish, 0), "Kask");
  // The same row is expected reversed in the list above, so English text is turned only where it
  // fills the Arabic entry.
  EXPECT_EQ(Row("object_name", -1, kGerman, 148), "Saber");

  // Equality with English shows both that the Arabic entry is a copy and that it was not turned:
  // "Mo" would otherwise read "oM".
  for (int row = 0; row < 7; ++row) EXPECT_EQ(Row("week", -1, kArabic, row), Row("week", -1, kEnglish, row));
  for (int row = 0; row < 12; ++row) EXPECT_EQ(Row("mounth", -1, kArabic, row), Row("mounth", -1, kEnglish, row));
  // Literals guard the two loops above, which equal markers on both sides would also satisfy.
  EXPECT_EQ(Row("week", -1, kArabic, 0), "Mo");
  EXPECT_EQ(Row("mounth", -1, kArabic, 0), "Jan");
  // This table and "time" have 4 entries, 0 to 3, so index 6 lies outside and Row answers with its
  // marker.
  EXPECT_EQ(Row("entrance_info", -1, kArabic, 0), "<no entry>");
  EXPECT_EQ(Row("time", -1, kArabic, 0), "<no entry>");
}

}  // namespace
