// Content checks of the name tables: modes, maps, clans, soldier types, groups, titles,
// teams and the proper names of the campaign.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/io/utf.h"
#include "language/language_store.h"

namespace BANNERET_UNIT {

// Compares the shipped name tables with literal expectations, one table per JSON file in the
// content folder. File loads and caches a table, Table takes out its only entry list, and Row
// turns a table name, language index and row index into text that the tests compare. A lookup that
// fails gives a marker text instead of stopping the run, so a test can go on through its whole
// list. The cache is shared by the tests and filled on first use, so they can run in any order.
constexpr int kEnglish = 0, kRussian = 1, kChinese = 2, kJapanese = 3, kPortuguese = 4, kSpanish = 5, kArabic = 6,
              kTurkish = 7, kGerman = 8, kFrench = 9, kItalian = 10;
// One more than the highest language index, kItalian at 10, so loops can run from 0 to below
// kEntries.
constexpr int kEntries = 11;

// Loads a table file once per run; nothing when it fails (the failure is reported).
const LanguageTableFile* File(const std::string& name) {
  // The cache holds failures too, as an empty optional. A broken file is therefore reported once,
  // by the test that asks for it first, and later calls return null without another message.
  static std::map<std::string, std::optional<LanguageTableFile>> loaded;
  if (auto it = loaded.find(name); it != loaded.end()) return it->second ? &*it->second : nullptr;
  const auto path = std::filesystem::path(BANNERET_CONTENT_DIR) / "language" / (name + ".json");
  std::string error;
  auto file = LanguageTables::LoadFile(path, &error);
  if (!file) {
    // ADD_FAILURE marks the test as failed without returning, so the empty result still reaches
    // the cache below. The ASSERT macros would not compile here, because they return from a void
    // function.
    ADD_FAILURE() << name << ": " << error;
  } else if (file->is_array || file->table != name || file->tables.size() != 1 || file->arabic_reversed.size() != 1) {
    // The callers index tables[0] and arabic_reversed[0] without looking at the sizes, so a file
    // with any other layout is reported and then dropped as if it had not loaded.
    ADD_FAILURE() << name << ": not a single table of that name";
    file.reset();
  }
  // Nodes of a std::map stay where they are when others are inserted, so the returned pointer
  // remains valid while further tables are loaded.
  auto& slot = loaded[name] = std::move(file);
  return slot ? &*slot : nullptr;
}

// Indexing element 0 needs no check here, since File has already refused anything but exactly one
// table.
std::shared_ptr<ClassLanguage> Table(const std::string& name) {
  const auto* file = File(name);
  return file ? file->tables[0] : nullptr;
}

// The text of a row, or a marker that can never match a real row.
std::string Row(const std::string& table, int language, int row) {
  // The order of the conditions matters: table, then language range, then a null entry, then the
  // row range, each needed before the next can be read. The marker carries language and row, as in
  // "<missing mod 0:9>", so two failed lookups in different languages do not compare equal either.
  auto t = Table(table);
  if (!t || language >= static_cast<int>(t->language.size()) || !t->language[language] ||
      row >= static_cast<int>(t->language[language]->text.size()))
    return "<missing " + table + " " + std::to_string(language) + ":" + std::to_string(row) + ">";
  return t->language[language]->text[row];
}

// The units of a text in reverse order, as the Arabic entry of a marked table is stored.
std::string Reversed(const std::u16string& text) {
  // Turning the text as 16-bit units keeps each Arabic letter whole; reversing UTF-8 bytes would
  // split letters that take two bytes. "Battle" becomes "elttaB".
  std::u16string r(text.rbegin(), text.rend());
  return eng::Utf16ToUtf8(r);
}

// What a table must look like in each of the kEntries languages. A line {"mod", 6, true} asks for
// 11 entries of 6 rows with the Arabic one stored reversed.
struct Shape {
  const char* table;
  int rows;
  bool arabic_reversed;
};
// Row counts and flags are repeated here on purpose as plain numbers. A change to a table's length
// has to be made in the content, in the store's own list and in this one, or EveryTableHasItsShape
// fails.
constexpr Shape kShapes[] = {
    {"mod", 6, true},         {"game_mod", 9, true},     {"global_mod", 6, true},  {"map", 6, true},
    {"clan_name", 27, false}, {"unit_type", 62, false},  {"unit_nation", 9, true}, {"unit_title", 23, false},
    {"team_name", 6, true},   {"unit_name", 680, false},
};

TEST(LanguageTablesNames, EveryTableHasItsShape) {
  for (const auto& s : kShapes) {
    SCOPED_TRACE(s.table);
    const auto* file = File(s.table);
    // A fatal assertion leaves the whole test, so the tables listed after a missing one are not
    // examined in that run.
    ASSERT_TRUE(file);
    EXPECT_EQ(file->arabic_reversed[0], s.arabic_reversed);
    const auto& t = file->tables[0];
    // Fatal because the loop below indexes language by number up to kEntries.
    ASSERT_EQ(t->language.size(), static_cast<size_t>(kEntries));
    for (int l = 0; l < kEntries; ++l) {
      // The entry pointer may be null, and the next line reads through it.
      ASSERT_TRUE(t->language[l]) << "language " << l;
      EXPECT_EQ(t->language[l]->text.size(), static_cast<size_t>(s.rows)) << "language " << l;
    }
    // The store's own list of shapes must agree with the content.
    const auto* shape = LanguageTables::FindShape(s.table);
    ASSERT_TRUE(shape);
    EXPECT_FALSE(shape->is_array);
    EXPECT_EQ(shape->entries, kEntries);
    EXPECT_EQ(shape->arabic_reversed, s.arabic_reversed);
    // The braces build a vector holding one number, such as {6} for "mod". Parentheses would build
    // a vector of six zeros.
    EXPECT_EQ(shape->rows, std::vector<int>{s.rows});
  }
  // Loading the whole folder accepts every one of them.
  const auto set = LanguageTables::LoadAll(std::filesystem::path(BANNERET_CONTENT_DIR) / "language");
  // LoadAll reads the folder itself and does not go through the cache in File, so this covers the
  // path that takes many tables at once.
  for (const auto& s : kShapes) EXPECT_TRUE(set.Find(s.table)) << s.table;
}

// One expected cell. The text is UTF-8 and is compared byte for byte, so case, accents and the
// kind of apostrophe all count.
struct RowCase {
  const char* table;
  int language;
  int row;
  const char* text;
};

// The empty texts are real expectations: the row has to exist and be empty, because a missing row
// would give the marker, not "". Many cases sit at the first or last row of a table or of a block
// inside it, where an inserted or lost line shows up as a shift.
TEST(LanguageTablesNames, EnglishRowsAsWritten) {
  const RowCase cases[] = {
      {"mod", kEnglish, 0, "WHOLE WORLD"},
      {"mod", kEnglish, 1, ""},
      {"mod", kEnglish, 5, ""},
      {"game_mod", kEnglish, 0, "Battle"},
      {"game_mod", kEnglish, 2, "Battle of the Nations"},
      {"game_mod", kEnglish, 3, "Arms race"},
      {"game_mod", kEnglish, 5, "Capture the flag"},
      {"game_mod", kEnglish, 6, "Explosion"},
      {"game_mod", kEnglish, 8, "One kick"},
      {"global_mod", kEnglish, 0, "SINGLE GLOBAL MODE"},
      {"global_mod", kEnglish, 2, "CUSTOMIZABLE BATTLE"},
      {"global_mod", kEnglish, 3, "ONLINE GLOBAL MODE"},
      {"global_mod", kEnglish, 4, ""},
      {"map", kEnglish, 0, "Field"},
      {"map", kEnglish, 4, "Village"},
      {"map", kEnglish, 5, ""},
      {"clan_name", kEnglish, 0, "PLAYER"},
      {"clan_name", kEnglish, 9, "KHWARAZMIAN DYNASTY"},
      {"clan_name", kEnglish, 17, "EMPIRE SONG"},
      {"clan_name", kEnglish, 21, "SULTANATE OF RUM"},
      {"clan_name", kEnglish, 26, "MERCENARIES"},
      {"unit_type", kEnglish, 0, "Recruit"},
      {"unit_type", kEnglish, 2, "Swordsman Trained"},
      {"unit_type", kEnglish, 20, "Crossbowman Elite"},
      {"unit_type", kEnglish, 21, "Knight Recruit"},
      {"unit_type", kEnglish, 39, "Knight Crossbowman Trained"},
      {"unit_type", kEnglish, 42, "Fencer"},
      {"unit_type", kEnglish, 57, "Knight Shooter Elite"},
      {"unit_type", kEnglish, 61, "Thrower Elite"},
      {"unit_nation", kEnglish, 0, ""},
      {"unit_nation", kEnglish, 3, "Mountain Bandit"},
      {"unit_nation", kEnglish, 4, "Steppe"},
      {"unit_nation", kEnglish, 7, "Desert"},
      {"unit_nation", kEnglish, 8, ""},
      {"unit_title", kEnglish, 0, ""},
      {"unit_title", kEnglish, 1, "King"},
      {"unit_title", kEnglish, 8, "King"},
      {"unit_title", kEnglish, 9, "Grand Knyaz"},
      {"unit_title", kEnglish, 19, "Right Hand of Leader"},
      {"unit_title", kEnglish, 22, "Gong"},
      {"team_name", kEnglish, 0, "Green Team"},
      {"team_name", kEnglish, 2, "Blue Team"},
      {"team_name", kEnglish, 3, ""},
      {"team_name", kEnglish, 5, ""},
      {"unit_name", kEnglish, 0, "Player"},
      {"unit_name", kEnglish, 1, "MOSCOW"},
      {"unit_name", kEnglish, 4, "Pskov"},
      {"unit_name", kEnglish, 45, "SchlossBurg"},
      {"unit_name", kEnglish, 50, "WawelRoyal"},
      {"unit_name", kEnglish, 53, "Gryf"},
      {"unit_name", kEnglish, 135, "Robbers"},
      {"unit_name", kEnglish, 141, "Castle of the Holy Angel"},
      {"unit_name", kEnglish, 147, "Castel Sant'Elmo"},
      {"unit_name", kEnglish, 183, "Hohenzollern"},
      {"unit_name", kEnglish, 191, "Chateau d'Angers"},
      {"unit_name", kEnglish, 194, "Le chateau de Foix"},
      {"unit_name", kEnglish, 224, "village"},
      {"unit_name", kEnglish, 225, "Port"},
      {"unit_name", kEnglish, 226, "Steppe bandits"},
      {"unit_name", kEnglish, 227, "DAMASCUS"},
      {"unit_name", kEnglish, 345, "SETTLEMENT"},
      {"unit_name", kEnglish, 359, "HUINING PREFECTURE"},
      {"unit_name", kEnglish, 369, "HEIAN-KYO"},
      {"unit_name", kEnglish, 410, "Izmir"},
      {"unit_name", kEnglish, 448, "Arg e Bam"},
      {"unit_name", kEnglish, 449, "Falak-ol-Aflak"},
      {"unit_name", kEnglish, 470, "Carthage"},
      {"unit_name", kEnglish, 640, "Desert Bandits"},
      {"unit_name", kEnglish, 641, "Robber Leader"},
      {"unit_name", kEnglish, 647, "Desert Bandit Leader"},
      {"unit_name", kEnglish, 648, ""},
      {"unit_name", kEnglish, 669, ""},
      {"unit_name", kEnglish, 670, "Local resident"},
      {"unit_name", kEnglish, 673, "Bookseller"},
      {"unit_name", kEnglish, 674, "Traveler"},
      {"unit_name", kEnglish, 676, "Local resident"},
      {"unit_name", kEnglish, 679, "Provider"},
  };
  // A non-fatal check, so one run lists every row that differs.
  for (const auto& c : cases) EXPECT_EQ(Row(c.table, c.language, c.row), c.text) << c.table << " row " << c.row;
}

// These literals follow the content as it stands, including rows that look almost alike: row 1 of
// "unit_nation" differs between Chinese and Japanese in one character, and the Italian row 141 has
// a curly apostrophe written as an escape so that it can be told from the straight one.
TEST(LanguageTablesNames, TranslatedRowsAsWritten) {
  const RowCase cases[] = {
      {"mod", kRussian, 0, "ВЕСЬ МИР"},
      {"mod", kTurkish, 0, "BÜTÜN DÜNYA"},
      {"mod", kItalian, 0, "TUTTO IL MONDO"},
      {"mod", kJapanese, 1, ""},
      {"game_mod", kChinese, 2, "国家之战"},
      {"game_mod", kPortuguese, 2, "Batalha das nações"},
      {"game_mod", kTurkish, 2, "Ulusların Savaşı"},
      {"game_mod", kGerman, 2, "Kampf der Nationen"},
      {"global_mod", kRussian, 3, "ОНЛАЙН ГЛОБАЛЬНЫЙ РЕЖИМ"},
      {"global_mod", kJapanese, 3, "オンライングローバルモード"},
      {"global_mod", kSpanish, 3, "MODO GLOBAL EN LÍNEA"},
      {"global_mod", kTurkish, 3, "ÇEVRİMİÇİ KÜRESEL MOD"},
      {"global_mod", kItalian, 3, "MODALITÀ GLOBALE ONLINE"},
      {"map", kTurkish, 2, "Kilit"},
      {"map", kGerman, 2, "Schloß"},
      {"map", kFrench, 2, "Château"},
      {"map", kFrench, 5, ""},
      {"clan_name", kRussian, 1, "РУСЬ"},
      {"clan_name", kChinese, 1, "基辅罗斯"},
      {"clan_name", kPortuguese, 1, "RÚSSIA"},
      {"clan_name", kFrench, 1, "LA RUSSIE"},
      {"unit_type", kFrench, 1, "Swordman"},
      {"unit_type", kTurkish, 1, "Kılıç ustası"},
      {"unit_type", kGerman, 1, "Schwertkämpfer"},
      {"unit_type", kJapanese, 21, "馬募集"},
      {"unit_type", kFrench, 21, "Recrutement Équestre"},
      {"unit_nation", kChinese, 1, "強盜"},
      {"unit_nation", kJapanese, 1, "強盗"},
      {"unit_nation", kGerman, 1, "Räuber"},
      {"unit_title", kRussian, 1, "Король"},
      {"unit_title", kRussian, 6, "Сёгун"},
      {"unit_title", kRussian, 8, "Конунг"},
      {"unit_title", kRussian, 9, "Великий Князь"},
      {"unit_title", kRussian, 18, "Даймё"},
      {"team_name", kRussian, 0, "Зеленые"},
      {"team_name", kGerman, 0, "die Grünen"},
      {"team_name", kItalian, 0, "Verde"},
      {"unit_name", kRussian, 1, "МОСКВА"},
      {"unit_name", kChinese, 23, "巴黎"},
      {"unit_name", kItalian, 23, "PARIGI"},
      {"unit_name", kRussian, 133, "Горные Бандиты"},
      {"unit_name", kItalian, 133, "Banditi delle montagne"},
      {"unit_name", kChinese, 224, "村庄"},
      {"unit_name", kItalian, 39, "MONACO"},
      {"unit_name", kItalian, 141, "Castel Sant\u2019Angelo"},
      {"unit_name", kRussian, 670, "Местный житель"},
      {"unit_name", kRussian, 673, "Продавец книг"},
      {"unit_name", kRussian, 676, "Местная жительница"},
      {"unit_name", kChinese, 673, "Bookseller"},
      // Rows without a translation carry the English text.
      {"game_mod", kRussian, 0, "Battle"},
      {"clan_name", kArabic, 10, "FRANCE"},
      {"unit_type", kRussian, 61, "Thrower Elite"},
      {"team_name", kFrench, 1, "Red Team"},
  };
  // The language index is part of the message because the same table and row occur here in several
  // languages.
  for (const auto& c : cases)
    EXPECT_EQ(Row(c.table, c.language, c.row), c.text) << c.table << " language " << c.language << " row " << c.row;
}

TEST(LanguageTablesNames, TitlesTranslatedOnlyInRussian) {
  // Starts at 2 to pass over English and Russian. Arabic is in the range and can equal English
  // only because "unit_title" is not a reversed table.
  for (int l = kChinese; l < kEntries; ++l)
    for (int r = 0; r < 23; ++r) EXPECT_EQ(Row("unit_title", l, r), Row("unit_title", kEnglish, r)) << l << ":" << r;
  int differ = 0;
  // Each comparison adds 0 or 1. Row 0 is empty in both languages and adds nothing, which leaves
  // 22 of the 23 rows. If the table failed to load, the markers would differ in all rows and give
  // 23.
  for (int r = 0; r < 23; ++r) differ += Row("unit_title", kRussian, r) != Row("unit_title", kEnglish, r);
  EXPECT_EQ(differ, 22);  // all but the empty row 0
}

TEST(LanguageTablesNames, ArabicReversedExactlyInMarkedTables) {
  // The flag has to agree with the table's flag in kShapes. It is repeated per case so that the
  // expected text is worked out from this list alone.
  struct ArabicCase {
    const char* table;
    int row;
    std::u16string written;  // as the table's author writes it
    bool reversed;
  };
  const ArabicCase cases[] = {
      {"mod", 0, u"العالم كله", true},
      {"game_mod", 2, u"معركة الأمم", true},
      {"game_mod", 0, u"Battle", true},  // untranslated rows are reversed with the rest
      {"global_mod", 3, u"الوضع العالمي عبر الإنترنت", true},
      {"map", 2, u"القلعة", true},
      {"unit_nation", 1, u"السارق", true},
      {"unit_nation", 2, u"Forest Bandit", true},
      {"team_name", 0, u"أخضر", true},
      {"clan_name", 0, u"PLAYER", false},
      {"clan_name", 1, u"RUS", false},
      {"clan_name", 26, u"المرتزقة", false},
      {"unit_type", 1, u"Swordsman", false},
      {"unit_type", 21, u"Knight Recruit", false},
      {"unit_title", 1, u"King", false},
      {"unit_name", 1, u"MOSCOW", false},
  };
  for (const auto& c : cases) {
    // A wrong flag shows in Latin rows as well: "PLAYER" in "clan_name" must not come back as
    // "REYALP".
    const std::string expected = c.reversed ? Reversed(c.written) : eng::Utf16ToUtf8(c.written);
    EXPECT_EQ(Row(c.table, kArabic, c.row), expected) << c.table << " row " << c.row;
  }
  // Reversal leaves the empty rows empty and touches no other language.
  EXPECT_EQ(Row("mod", kArabic, 1), "");
  EXPECT_EQ(Row("team_name", kArabic, 5), "");
  // The same row that is stored as "elttaB" for Arabic stays readable in English, so the flag acts
  // on one entry and not on the table as a whole.
  EXPECT_EQ(Row("game_mod", kEnglish, 0), "Battle");
  EXPECT_EQ(Row("map", kRussian, 2), "Замок");
}

// Japanese stands for the shared list, and entries 4 to 9 are compared with it. Arabic, entry 6,
// can take part because "unit_name" is not reversed. Russian, Chinese and Italian lie outside the
// shared list.
TEST(LanguageTablesNames, UnitNameSharedListDiffersOnlyInItsLordRows) {
  std::set<int> own_names;  // lords named differently in entries 3 to 9
  for (int r = 83; r <= 102; ++r) own_names.insert(r);
  for (int r = 325; r <= 334; ++r) own_names.insert(r);
  for (int r = 575; r <= 584; ++r) own_names.insert(r);
  own_names.insert({588, 589});
  // The ranges give 20, 10 and 10 rows and the pair adds 2. A set drops duplicates, so a total of
  // 42 also shows that the ranges do not overlap.
  ASSERT_EQ(own_names.size(), 42u);
  for (int r = 0; r < 680; ++r) {
    const std::string shared = Row("unit_name", kJapanese, r);
    for (int l = kPortuguese; l <= kFrench; ++l) EXPECT_EQ(Row("unit_name", l, r), shared) << l << ":" << r;
    if (own_names.count(r)) {
      EXPECT_NE(shared, Row("unit_name", kEnglish, r)) << r;
      // Needed beside the check above, since an empty row would also differ from the English name.
      EXPECT_FALSE(shared.empty()) << r;
    } else {
      // This branch makes the list of own names exact: a row translated in the shared list but not
      // entered in own_names fails here.
      EXPECT_EQ(shared, Row("unit_name", kEnglish, r)) << r;
    }
  }
  // The Chinese entry takes the shared list's lords in two rows and keeps English in others.
  for (int r : {583, 589}) EXPECT_EQ(Row("unit_name", kChinese, r), Row("unit_name", kJapanese, r)) << r;
  // None of these rows is in own_names, so the shared list has the English text there too.
  for (int r : {122, 126, 641, 647, 650, 660, 670, 679})
    EXPECT_EQ(Row("unit_name", kChinese, r), Row("unit_name", kEnglish, r)) << r;
}

// Besides the two rows named at once, 661 to 669 are empty, 11 rows in all.
TEST(LanguageTablesNames, UnitNameEmptyRowsAndPersonalNames) {
  std::set<int> empty_rows = {648, 649};
  for (int r = 661; r <= 669; ++r) empty_rows.insert(r);
  // Comparing two truth values checks both directions: a listed row must be empty, and a row not
  // listed must have text.
  for (int l = 0; l < kEntries; ++l)
    for (int r = 0; r < 680; ++r) EXPECT_EQ(Row("unit_name", l, r).empty(), empty_rows.count(r) == 1) << l << ":" << r;

  // Each run of personal names holds distinct names in every entry.
  const std::pair<int, int> runs[] = {
      {54, 59},   {60, 72},   {73, 82},   {83, 92},   {93, 102},  {103, 112}, {113, 122}, {123, 132},
      {230, 249}, {250, 269}, {270, 284}, {285, 295}, {296, 309}, {310, 319}, {320, 324}, {325, 334},
      {335, 339}, {340, 344}, {471, 479}, {480, 499}, {500, 524}, {525, 544}, {545, 559}, {560, 574},
      {575, 589}, {590, 604}, {605, 619}, {620, 639}, {650, 660},
  };
  for (int l = 0; l < kEntries; ++l)
    for (const auto& [first, last] : runs) {
      // A new set for each run, so a name may come back in another run but not twice in the same
      // one.
      std::set<std::string> seen;
      for (int r = first; r <= last; ++r) seen.insert(Row("unit_name", l, r));
      // Both ends belong to the run: rows 54 to 59 must give 6 distinct names, and one repeated
      // name would leave 5.
      EXPECT_EQ(seen.size(), static_cast<size_t>(last - first + 1)) << l << ": rows " << first << "-" << last;
    }
}

}  // namespace
