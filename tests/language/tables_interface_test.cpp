// The shipped interface text tables (menus, battle windows, campaign windows): their shape
// in every language, the empty rows and edge blanks the readers rely on, the sentences the
// readers glue together, the Arabic storage rule and how far each language is translated.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/utf.h"
#include "language/language_store.h"
#include "language/sc_language.h"
#include "menu/wn_save_slots.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;

// Compares the shipped tables with expectations written out here as data: kShapes for row counts
// and storage, kEdges for blanks and empty rows. Load reads each file once and keeps two readings
// of it; Table and Row pick a table or a single text out of them. Checks on what the game sees use
// the loaded reading, while checks on what a translator wrote use the written one, because loading
// may turn Arabic round. The fixture tests at the end run the real store component and the save
// slot captions over the same files.
constexpr int kEnglish = 0, kRussian = 1, kChinese = 2, kJapanese = 3, kPortuguese = 4, kSpanish = 5, kArabic = 6,
              kTurkish = 7, kGerman = 8, kFrench = 9, kItalian = 10;
// Must equal the number of constants above, as loops run from 0 to kLanguages - 1 and use the
// index as the language.
constexpr int kLanguages = 11;

// Languages translated so far; the others show the English rows until theirs are written.
const std::vector<int> kTranslated = {kRussian, kChinese, kJapanese, kPortuguese, kSpanish,
                                      kArabic,  kTurkish, kGerman,   kFrench,     kItalian};
// Lets a check skip a language that still shows English rows. With all ten others listed it is
// true for every index from 0 to 10, so no guard skips anything at present.
bool Translated(int lang) {
  return lang == kEnglish || std::find(kTranslated.begin(), kTranslated.end(), lang) != kTranslated.end();
}

const fs::path kDir = fs::path(BANNERET_CONTENT_DIR) / "language";

// Each file once per run, as loaded (Arabic reversed where the table says so) and as
// written (the file's own Arabic text).
struct Loaded {
  // Either one is empty when its reading failed, so callers go through Table, which turns that
  // into null.
  std::optional<LanguageTableFile> file, written;
  std::string error;
};
// The reference stays valid while more tables are loaded, because std::map does not move its
// elements on insertion. A failed load is cached too, so its error text is still there for later
// callers.
const Loaded& Load(const std::string& table) {
  static std::map<std::string, Loaded> cache;
  auto it = cache.find(table);
  if (it != cache.end()) return it->second;
  Loaded l;
  const fs::path path = kDir / (table + ".json");
  l.file = LanguageTables::LoadFile(path, &l.error);
  // The second reading starts from the raw text, since the loaded table no longer tells whether
  // its Arabic was reversed.
  if (auto text = eng::File::ReadText(path)) {
    std::string raw = *text;
    // The flag is matched letter for letter, including the single blank after the colon; another
    // spacing in the file would leave it on and the written reading reversed.
    const std::string on = "\"arabic_reversed\": true", off = "\"arabic_reversed\": false";
    // Each search starts from the beginning again. The loop ends because the replacement does not
    // contain the text searched for.
    for (size_t at; (at = raw.find(on)) != std::string::npos;) raw.replace(at, on.size(), off);
    // No error text is asked for here; a failed parse leaves written empty and shows up as a null
    // table in the tests.
    l.written = LanguageTables::Parse(raw, table, nullptr);
  }
  return cache.emplace(table, std::move(l)).first->second;
}

// Gives null for a file that did not load, an element past the end or an empty slot. A negative
// element means a single table, which sits at index 0. The pointer is borrowed from the file
// passed in, so it lives only as long as that file.
const ClassLanguage* Table(const std::optional<LanguageTableFile>& file, int element) {
  const size_t i = element < 0 ? 0 : static_cast<size_t>(element);
  if (!file || i >= file->tables.size() || !file->tables[i]) return nullptr;
  return file->tables[i].get();
}

// A row as the store holds it, or a marker no row can equal.
std::string Row(const std::string& table, int element, int lang, int row) {
  // Uses the loaded reading, so Arabic comes back reversed for the tables stored that way. Tests
  // that need reading order go to written instead.
  const ClassLanguage* t = Table(Load(table).file, element);
  if (!t || lang >= static_cast<int>(t->language.size()) || !t->language[lang]) return "<no entry>";
  const auto& rows = t->language[lang]->text;
  return row < static_cast<int>(rows.size()) ? rows[row] : "<no row>";
}
// Shorthand for single tables; with three arguments the numbers are language and row, with four
// they are element, language and row.
std::string Row(const std::string& table, int lang, int row) { return Row(table, -1, lang, row); }

// One expected table. An array table takes one record per element: gwn_open_windows has four, with
// 8, 5, 1 and 2 rows. The counts are written out by hand so that they check both the file and the
// store's own shape list.
struct Shape {
  const char* table;
  int element;  // -1: a single table
  int rows;
  bool arabic_reversed;
};
// Every table of the menus, the battle windows and the campaign windows.
const Shape kShapes[] = {
    {"game_menu", -1, 7, true},
    {"fight", -1, 2, true},
    {"helpbox", -1, 3, true},
    {"landscape", -1, 11, true},
    {"menu", -1, 7, true},
    {"menu_question", -1, 3, true},
    {"menu_button", -1, 16, true},
    {"menu_options", -1, 60, true},
    {"menu_window", -1, 62, true},
    {"gwn_help", -1, 37, true},
    {"gwn_help_simple", -1, 21, true},
    {"gwn_war", -1, 3, true},
    {"gwn_profit", -1, 22, true},
    {"gwn_mail", -1, 4, true},
    {"gwn_other", -1, 136, true},
    {"global_menu", -1, 8, true},
    {"gwn_town", -1, 15, true},
    {"gwn_open_windows", 0, 8, true},
    {"gwn_open_windows", 1, 5, true},
    {"gwn_open_windows", 2, 1, true},
    {"gwn_open_windows", 3, 2, true},
    {"gwn_town_loss", -1, 3, true},
    {"gwn_town_loss_button", -1, 3, true},
    {"gwn_army", -1, 9, true},
    {"gwn_king", -1, 9, true},
    {"gwn_info", -1, 36, true},
    {"gwn_difficulty", -1, 5, true},
    {"gwn_bisnes", -1, 6, true},
    {"gwn_siege_shop", -1, 4, true},
    {"gwn_spirit", -1, 3, true},
    {"gwn_create_buisnese", -1, 15, true},
    {"gwn_war_reason", -1, 13, true},
    {"gwn_advisor", -1, 27, false},
    {"gwn_start_history", -1, 9, true},
    {"product_type", -1, 22, false},
};

// Eleven records of the same row count, the store's shape agreeing and the file required,
// and every stored Arabic row the reverse of the file's text (or the file's text itself
// where the table keeps Arabic as written).
TEST(LanguageTablesInterface, ShapesInEveryLanguageAndArabicStorage) {
  for (const Shape& s : kShapes) {
    // Names the table in every failure below, which matters because one failed ASSERT ends the
    // loop for all remaining tables.
    SCOPED_TRACE(std::string(s.table) + " element " + std::to_string(s.element));
    const Loaded& l = Load(s.table);
    ASSERT_TRUE(l.file) << l.error;
    const ClassLanguage* t = Table(l.file, s.element);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->language.size(), static_cast<size_t>(kLanguages));
    for (int lang = 0; lang < kLanguages; ++lang)
      EXPECT_EQ(t->language[lang]->text.size(), static_cast<size_t>(s.rows)) << "language " << lang;

    const LanguageTableShape* shape = LanguageTables::FindShape(s.table);
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->required);
    // Element -1 marks a single table and 0 or above an array, so the sign alone tells what the
    // store must declare.
    EXPECT_EQ(shape->is_array, s.element >= 0);
    EXPECT_EQ(shape->arabic_reversed, s.arabic_reversed);
    // Guards the index on the next line. For a single table, max turns -1 into 0, its only entry.
    ASSERT_LT(static_cast<size_t>(std::max(s.element, 0)), shape->rows.size());
    EXPECT_EQ(shape->rows[std::max(s.element, 0)], s.rows);

    const ClassLanguage* written = Table(l.written, s.element);
    ASSERT_NE(written, nullptr);
    for (int row = 0; row < s.rows; ++row) {
      const std::string& source = written->language[kArabic]->text[row];
      const std::string& stored = t->language[kArabic]->text[row];
      // With reversal on, a source "abc" must be stored as "cba". With it off, as for gwn_advisor
      // and product_type, both readings must be identical, which catches a flag that differs
      // between file and list.
      EXPECT_EQ(stored, s.arabic_reversed ? eng::ReverseUtf16(source) : source) << "Arabic row " << row;
    }
  }
  const LanguageTableSet set = LanguageTables::LoadAll(kDir);
  for (const std::string& e : set.errors) ADD_FAILURE() << e;
  // Matches the four gwn_open_windows records in kShapes; a further element in the file needs a
  // record there too.
  EXPECT_EQ(set.FindArray("gwn_open_windows").size(), 4u);
}

// A file that is missing or short is an error of the content check, not an empty table.
TEST(LanguageTablesInterface, MissingOrShortFileIsAnError) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("banneret-interface-" + std::to_string(::getpid()));
  // Clears leftovers of an earlier run that had the same process id, since a stray table file
  // would change the errors.
  fs::remove_all(dir);
  fs::create_directories(dir);
  // A well-formed file that holds a single English row, so the error must come from counting rows
  // and not from parsing.
  eng::File::WriteText(dir / "gwn_profit.json", R"({"table": "gwn_profit", "arabic_reversed": true, "entries": 11,
      "languages": {"English": ["the salaries of the soldiers"]}})");
  const LanguageTableSet set = LanguageTables::LoadAll(dir);
  // Searches for a part of the message, so the test does not depend on the order of the errors or
  // on any text around it.
  auto has = [&](const std::string& part) {
    return std::any_of(set.errors.begin(), set.errors.end(),
                       [&](const std::string& e) { return e.find(part) != std::string::npos; });
  };
  // The count expected is the store's 22 and not the 11 in the file's entries field. The next two
  // checks show that loading goes on after this error and reports absent files as well, both for a
  // single table and for an array.
  EXPECT_TRUE(has("gwn_profit.json: English has 1 rows, expected 22"));
  EXPECT_TRUE(has("gwn_advisor.json: the table file is missing"));
  EXPECT_TRUE(has("gwn_open_windows.json: the table file is missing"));
  fs::remove_all(dir);
}

// What a row must look like at its ends. A row that is one blank has its own value, because the
// leading and trailing checks both want text beside the blank.
enum class Edge { kEmpty, kLeadingBlank, kTrailingBlank, kBothBlanks, kSingleBlank };

// Tests for the plain space only; a no-break space does not count as a blank here. It looks at
// bytes, which is sound in UTF-8 because a space byte is never part of a longer character.
bool Holds(Edge e, const std::string& s) {
  switch (e) {
    case Edge::kEmpty:
      return s.empty();
    case Edge::kSingleBlank:
      return s == " ";
    case Edge::kLeadingBlank:
      // Exactly one blank in front: " My" passes, "  My" and " " do not. The size test comes first
      // so that s[1] exists. The other end is not looked at.
      return s.size() > 1 && s.front() == ' ' && s[1] != ' ';
    case Edge::kTrailingBlank:
      // The mirror case: "My " passes, "My  " does not.
      return s.size() > 1 && s.back() == ' ' && s[s.size() - 2] != ' ';
    case Edge::kBothBlanks:
      // Looser than the two above, as doubled blanks pass here. The size test asks for at least
      // one character between the blanks.
      return s.size() > 2 && s.front() == ' ' && s.back() == ' ';
  }
  return false;
}

// One expectation for every pairing of the listed rows and languages, so rows that behave alike
// share a record.
struct EdgeCase {
  const char* table;
  int element;
  std::vector<int> rows;
  std::vector<int> langs;  // empty: every language
  Edge edge;
};
// Stands for every language by being empty; the test expands it. A record with an empty language
// list is therefore never a record that checks nothing.
const std::vector<int> kAll = {};
// Row 7 of global_menu: these six languages leave it empty, four hold "reset" and Chinese has its
// own word, which the test below checks apart. Together that covers all eleven.
const std::vector<int> kGlobalMenuEmpty = {kPortuguese, kSpanish, kArabic, kTurkish, kGerman, kFrench};

// Reserved and empty rows keep their places; rows glued to names and numbers keep their
// edge blanks (Arabic checked in the file's own order, before the store reverses it).
const EdgeCase kEdges[] = {
    {"landscape", -1, {9, 10}, kAll, Edge::kEmpty},
    {"gwn_help", -1, {23}, kAll, Edge::kEmpty},
    {"menu_window", -1, {32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 49, 56, 57, 58}, kAll, Edge::kEmpty},
    {"menu_options", -1, {56, 57, 58, 59}, kAll, Edge::kEmpty},
    {"gwn_create_buisnese", -1, {7, 8}, {0, 1, 2, 3, 4, 7, 8, 9, 10}, Edge::kEmpty},
    {"gwn_create_buisnese", -1, {7}, {kSpanish}, Edge::kEmpty},
    {"gwn_create_buisnese", -1, {8}, {kSpanish}, Edge::kSingleBlank},
    {"gwn_create_buisnese", -1, {7, 8}, {kArabic}, Edge::kSingleBlank},
    {"global_menu", -1, {7}, kGlobalMenuEmpty, Edge::kEmpty},
    {"product_type", -1, {0}, kAll, Edge::kEmpty},
    {"menu_button", -1, {5}, kAll, Edge::kTrailingBlank},
    {"gwn_help", -1, {32}, kAll, Edge::kLeadingBlank},
    {"gwn_help_simple", -1, {18, 19}, kAll, Edge::kTrailingBlank},
    {"gwn_other", -1, {28, 45, 46}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}, Edge::kLeadingBlank},
    {"gwn_other", -1, {43, 73, 121, 122}, kAll, Edge::kTrailingBlank},
    {"gwn_war", -1, {0, 1, 2}, {kItalian}, Edge::kBothBlanks},
    {"gwn_mail", -1, {0, 1, 2}, {kItalian}, Edge::kBothBlanks},
    {"gwn_help", -1, {22, 25, 26}, {kItalian}, Edge::kLeadingBlank},
    {"gwn_siege_shop", -1, {3}, {kTurkish, kItalian}, Edge::kTrailingBlank},
};

TEST(LanguageTablesInterface, EmptyRowsAndEdgeBlanks) {
  for (const EdgeCase& c : kEdges) {
    // A copy, because an empty list is filled in here and the shared record must stay as it is.
    std::vector<int> langs = c.langs;
    if (langs.empty())
      for (int l = 0; l < kLanguages; ++l) langs.push_back(l);
    for (int lang : langs)
      for (int row : c.rows) {
        if (!Translated(lang)) continue;
        // The written reading matters for Arabic: reversal would turn a leading blank into a
        // trailing one and fail the wrong rows.
        const ClassLanguage* t = Table(Load(c.table).written, c.element);
        ASSERT_NE(t, nullptr) << c.table;
        // at() throws on an index outside the table, which fails the test instead of reading past
        // the end.
        const std::string text = t->language.at(lang)->text.at(row);
        EXPECT_TRUE(Holds(c.edge, text)) << c.table << " language " << lang << " row " << row << ": \"" << text << "\"";
      }
  }
  // Two blanks inside, none at the edges.
  for (int lang : {kEnglish, kItalian}) EXPECT_NE(Row("gwn_info", lang, 11).find("  "), std::string::npos) << lang;
  // The French rows glued to names start with a no-break space and a blank.
  if (Translated(kFrench)) {
    // French is left out of the kEdges record for these rows because its first character is the
    // no-break space, which Holds would not take for a blank.
    for (int row : {28, 45, 46}) EXPECT_EQ(Row("gwn_other", kFrench, row).rfind("\u00a0 ", 0), 0u) << row;
  }
  // English repeats the same text in rows 0 and 2 while Italian words them differently, so the two
  // rows cannot be merged into one.
  EXPECT_EQ(Row("gwn_siege_shop", kEnglish, 0), Row("gwn_siege_shop", kEnglish, 2));
  if (Translated(kItalian)) {
    EXPECT_NE(Row("gwn_siege_shop", kItalian, 0), Row("gwn_siege_shop", kItalian, 2));
  }
  for (int lang : {kEnglish, kRussian, kJapanese, kItalian}) EXPECT_EQ(Row("global_menu", lang, 7), "reset") << lang;
  if (Translated(kChinese)) {
    EXPECT_FALSE(Row("global_menu", kChinese, 7).empty());
    EXPECT_NE(Row("global_menu", kChinese, 7), "reset");
  }
}

// The markers the readers replace, and the angle brackets that stay, in every language.
TEST(LanguageTablesInterface, MarkersStandInEveryLanguage) {
  struct Marker {
    const char* table;
    int row;
    const char* marker;
  };
  const Marker markers[] = {
      {"gwn_help_simple", 5, "*"}, {"gwn_help_simple", 15, "*"}, {"gwn_help_simple", 15, "&"},
      {"menu_options", 54, "<"},   {"menu_options", 54, ">"},    {"menu_question", 0, "<"},
      {"menu_question", 0, ">"},
  };
  for (const Marker& m : markers)
    for (int lang = 0; lang < kLanguages; ++lang) {
      // The Japanese row has no angle brackets, so asking for them would fail a correct text.
      if (lang == kJapanese && std::string(m.table) == "menu_question") continue;  // the question alone
      // Row returns stored text, reversed for Arabic. The search still works because each marker
      // is a single character, which reversal moves but does not change.
      EXPECT_NE(Row(m.table, lang, m.row).find(m.marker), std::string::npos)
          << m.table << " " << m.row << " language " << lang << " lacks " << m.marker;
    }
}

// What readers build from rows, names and numbers, in English.
TEST(LanguageTablesInterface, ComposedEnglishTexts) {
  // Replaces the first occurrence only, and returns the text unchanged if the marker is absent, so
  // a lost marker shows up as a mismatch in the table of cases.
  auto replaced = [](std::string text, const std::string& marker, const std::string& by) {
    const size_t at = text.find(marker);
    if (at != std::string::npos) text.replace(at, marker.size(), by);
    return text;
  };
  // Edge blanks decide how each sentence is glued. Row 43 of gwn_other ends in a blank and row 45
  // starts with one, so adding a bare "3" between them gives "at least 3 opponent". Where neither
  // row carries a blank, as in "Graphics - Maximum", the joining text brings its own.
  const std::pair<std::string, std::string> cases[] = {
      {Row("menu_button", 0, 4) + " <" + Row("menu", 0, 0) + "> " + Row("menu_button", 0, 5) + Row("menu_button", 0, 6),
       "If after pressing the button <New game> nothing happens, allow memory access in the app settings."},
      {Row("menu_button", 0, 8) + " - 3", "empty slot - 3"},
      {Row("gwn_other", 0, 27) + " - " + Row("gwn_difficulty", 0, 2), "Difficulty - Middle"},
      {replaced(Row("gwn_help_simple", 0, 5), "*", "1/3"),
       "You can not take prisoners. Prisoners should not be more than 1/3 of your army."},
      {Row("gwn_other", 0, 43) + "3" + Row("gwn_other", 0, 45), "Eliminate at least 3 opponent"},
      {Row("menu_options", 0, 17) + " - " + Row("menu_options", 0, 23), "Graphics - Maximum"},
      {"Clan" + Row("gwn_other", 0, 28), "Clan is at war with"},
      {Row("gwn_other", 0, 25) + " " + Row("gwn_king", 0, 2) + "?", "You will have to pay. Make peace?"},
      {Row("gwn_help_simple", 0, 18) + "Sword, Axe", "One of these items should be in the inventory: Sword, Axe"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
  EXPECT_EQ(Row("gwn_other", kEnglish, 92), "Spectator");
  // Length and opening words stand in for the full text, so an edit that changes the length fails
  // even when the start is the same.
  EXPECT_EQ(Row("gwn_other", kEnglish, 82).size(), 242u);
  EXPECT_EQ(Row("gwn_other", kEnglish, 82).rfind("Make camp, if your troops need to recuperate", 0), 0u);
  EXPECT_EQ(Row("gwn_advisor", kEnglish, 6).size(), 300u);
  EXPECT_EQ(Row("fight", kEnglish, 1), "Bet");
}

// Rows that once held another language's words hold their own language's.
TEST(LanguageTablesInterface, RowsHoldTheirOwnLanguage) {
  // Looks for any UTF-16 unit from 0x400 to 0x4FF, the Cyrillic block. Surrogate units start at
  // 0xD800 and cannot match, and the order of the units does not matter, so reversed Arabic rows
  // can be tested as stored.
  auto cyrillic = [](const std::string& s) {
    for (char16_t c : eng::Utf8ToUtf16(s))
      if (c >= 0x400 && c < 0x500) return true;
    return false;
  };
  // Guards against one language's text standing in the other's place; the two rows must differ,
  // whatever they say.
  if (Translated(kGerman) || Translated(kTurkish)) {
    EXPECT_NE(Row("menu_button", kGerman, 12), Row("menu_button", kTurkish, 12));
  }
  // Arabic advice is English read left to right, speaking of clans where English says states.
  if (Translated(kArabic)) {
    for (int row = 0; row < 27; ++row) {
      // Nine rows, 12, 16, 18 to 23 and 25, must mention a clan; the other 18 must equal English
      // exactly. The direct comparison works because gwn_advisor keeps its Arabic as written.
      const bool clans = row == 12 || row == 16 || (row >= 18 && row <= 23) || row == 25;
      const std::string text = Row("gwn_advisor", kArabic, row);
      if (clans)
        EXPECT_NE(text.find("clan"), std::string::npos) << row << ": " << text;
      else
        EXPECT_EQ(text, Row("gwn_advisor", kEnglish, row)) << row;
    }
    for (int row = 0; row < 22; ++row) EXPECT_EQ(Row("product_type", kArabic, row), Row("product_type", kEnglish, row));
  }
  for (int lang : {kPortuguese, kTurkish}) EXPECT_FALSE(cyrillic(Row("menu_options", lang, 32))) << lang;
  for (const Shape& s : kShapes)
    for (int lang = 0; lang < kLanguages; ++lang) {
      // Russian is the one language whose rows are meant to be Cyrillic.
      if (lang == kRussian) continue;
      const ClassLanguage* t = Table(Load(s.table).file, s.element);
      // An absent table is already reported by the shape test, so this one moves on to the rows it
      // can read.
      if (!t) continue;
      for (int row = 0; row < s.rows; ++row)
        EXPECT_FALSE(cyrillic(t->language[lang]->text[row])) << s.table << " language " << lang << " row " << row;
    }
}

TEST(LanguageTablesInterface, TranslatedLanguagesDifferFromEnglish) {
  // Words the languages share with English, and global_menu's "reset" kept in English.
  const std::vector<std::string> shared = {"Menu",   "Tutorial", "Info",      "Online", "Mod",
                                           "Volume", "Options",  "Relations", "reset"};
  for (int lang : kTranslated)
    for (const Shape& s : kShapes) {
      // gwn_advisor and product_type would fail the limit below for Arabic, since their rows there
      // are largely or wholly the English ones.
      if (lang == kArabic && !s.arabic_reversed) continue;  // English texts by design
      // Needs the written reading: English words left in an Arabic record would be stored
      // backwards, look different from English and slip through.
      const ClassLanguage* t = Table(Load(s.table).written, s.element);
      ASSERT_NE(t, nullptr) << s.table;
      int rows = 0, same = 0;
      for (int row = 0; row < s.rows; ++row) {
        const std::string& en = t->language[kEnglish]->text[row];
        // Empty rows are reserved places, equal in most languages; counting them would both add
        // false matches and raise the limit.
        if (en.empty()) continue;
        ++rows;
        const bool allowed = std::find(shared.begin(), shared.end(), en) != shared.end();
        // A shared word still counts in rows but never in same, so a short table of such words can
        // pass.
        if (!allowed && t->language[lang]->text[row] == en) ++same;
      }
      // At most one row in ten may read as English. Whole numbers avoid rounding: 22 rows allow 2,
      // since 20 <= 22 but 30 > 22, and a table with fewer than ten filled rows allows none.
      EXPECT_LE(same * 10, rows) << s.table << " element " << s.element << " language " << lang << ": " << same
                                 << " of " << rows << " rows read as English";
    }
}

// Runs the real component on the shipped content folder. The cache used by Load is separate: it
// reads by full path and is not touched here.
class LanguageInterfaceStore : public test::EngineTest {
 protected:
  // The base fixture comes up first, then the content folder is set, and the table cache is
  // dropped last so that nothing read before the change is reused.
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(fs::path(BANNERET_CONTENT_DIR));
    LanguageTables::ClearCache();
  }
  // Undoes SetUp in reverse, so later tests find neither this folder nor its tables.
  void TearDown() override {
    LanguageTables::ClearCache();
    eng::SetContentDir({});
    EngineTest::TearDown();
  }
};

// The scene sets the length of gwn_open_windows; a rebuild fills elements 0 to 3 and leaves
// the others empty, the same on every run.
TEST_F(LanguageInterfaceStore, RebuildLeavesExtraOpenWindowElementsEmpty) {
  auto* store = Make("Language")->AddComponent<sc_language>();
  for (int run = 0; run < 2; ++run) {
    // Six is two more than the file's four elements, which gives the rebuild something to leave
    // empty.
    store->gwn_open_windows.resize(6);
    for (auto& element : store->gwn_open_windows) element = std::make_shared<ClassLanguage>();
    // Plants old text in element 5. Without it the element would be empty anyway and the check for
    // emptiness would prove nothing about clearing.
    store->gwn_open_windows[5]->language.push_back(std::make_shared<ClassString>());
    store->gwn_open_windows[5]->language[0]->text = {"stale"};
    // On the second run the store already holds a full set of tables, so this also covers
    // rebuilding over earlier results.
    store->UpdateLanguages();
    ASSERT_EQ(store->gwn_open_windows.size(), 6u) << run;
    const std::vector<int> rows = {8, 5, 1, 2};
    for (size_t e = 0; e < rows.size(); ++e) {
      ASSERT_EQ(store->gwn_open_windows[e]->language.size(), 11u) << e;
      EXPECT_EQ(store->gwn_open_windows[e]->language[0]->text.size(), static_cast<size_t>(rows[e])) << e;
    }
    for (size_t e = 4; e < 6; ++e) EXPECT_TRUE(store->gwn_open_windows[e]->language.empty()) << e;
    // Element 5 was just shown to be empty, so the 5 here cannot be the element; the text comes
    // from a filled one.
    EXPECT_EQ(store->GetLanguageType(EnumLanguageType::gwn_open_windows, 5, 0), "Trade");
    EXPECT_EQ(store->gwn_other->language.size(), 11u);
    EXPECT_EQ(store->gwn_other->language[0]->text.size(), 136u);
  }
  // Neither rebuild may leave a line with this prefix in the log.
  for (const auto& line : log) EXPECT_EQ(line.find("Text tables:"), std::string::npos) << line;
}

}  // namespace BANNERET_UNIT

namespace BANNERET_UNIT {

// Sentences built from rows read in order in every language: in Arabic, where rows are
// stored reversed, the whole sentence is its reading-order text reversed, brackets mirrored.
TEST_F(LanguageInterfaceStore, SaveSlotSentencesReadInOrder) {
  auto* store = Make("Language")->AddComponent<sc_language>();
  store->UpdateLanguages();
  // Fetches Arabic in reading order from the written file, so the expected sentence does not
  // depend on the stored rows under test.
  const auto source = [](const std::string& table, int row) {
    const ClassLanguage* t = Table(Load(table).written, -1);
    return t ? t->language[LanguageTables::kArabic]->text.at(static_cast<size_t>(row)) : std::string("<no table>");
  };
  // Builds the expected stored form. Reading order "ab <cd>" reverses to ">dc< ba", and swapping
  // the brackets gives "<dc> ba", so they still enclose the word. Swapping byte by byte is sound
  // in UTF-8, where these two bytes never occur inside a longer character.
  const auto mirrored_reverse = [](const std::string& reading) {
    std::string s = eng::ReverseUtf16(reading);
    for (char& c : s) c = c == '<' ? '>' : c == '>' ? '<' : c;
    return s;
  };
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; they only fix
    // the slot or difficulty number, so all captions share one signature.
    std::string (*build)(const sc_language*);
    std::string english, arabic_reading;
  } cases[] = {
      {"memory hint", [](const sc_language* l) { return save_slots::MemoryHint(l); },
       "If after pressing the button <New game> nothing happens, allow memory access in the app settings.",
       source("menu_button", 4) + " <" + source("menu", 0) + "> " + source("menu_button", 5) + source("menu_button", 6)},
      {"empty slot", [](const sc_language* l) { return save_slots::DefaultLabel(l, 3); }, "empty slot - 3",
       source("menu_button", 8) + " - 3"},
      {"difficulty", [](const sc_language* l) { return save_slots::DifficultyCaption(l, 2); }, "Difficulty - Middle",
       source("gwn_other", 27) + " - " + source("gwn_difficulty", 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The language is set on the store before each call, and the same caption is then built again
    // in Arabic, so both results come from one set of loaded tables.
    store->language = 0;
    EXPECT_EQ(c.build(store), c.english);
    store->language = LanguageTables::kArabic;
    // Fails if the rows are glued in English order: each row would be reversed on its own, but the
    // sentence would run the wrong way. "empty slot - 3" shows it, as the number must come first
    // in the stored form.
    EXPECT_EQ(c.build(store), mirrored_reverse(c.arabic_reading));
  }
}

}  // namespace BANNERET_UNIT
