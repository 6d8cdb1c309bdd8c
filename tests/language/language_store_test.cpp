// The text tables: the table file format, the shapes the store expects, the choice of
// language at creation and the lookups.
#include "engine/core/fields.h"
#include "language/language_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "language/sc_language.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;

// A content folder of its own: data/language/ holds a few small tables.
const fs::path kFixtureContent = fs::path(BANNERET_TEST_DATA).parent_path() / "language" / "data";
// The store appends "language" to the content folder itself, so the store tests pass
// kFixtureContent to SetContentDir, while tests that load a single file build its path from this
// one.
const fs::path kFixtures = kFixtureContent / "language";

// The rows are returned as a copy, so they stay valid after the table is gone. A language number
// the table lacks throws from at().
std::vector<std::string> Rows(const ClassLanguage& table, size_t language) { return table.language.at(language)->text; }

// ---- the file format ----

TEST(LanguageFile, LoadsEntriesFallbacksAndArabicReversal) {
  std::string error;
  auto file = LanguageTables::LoadFile(kFixtures / "map.json", &error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->table, "map");
  EXPECT_FALSE(file->is_array);
  const auto& map = *file->Single();
  // Eleven entries mean language numbers 0 to 10; here 0 is English, 1 Russian and 6 Arabic.
  ASSERT_EQ(map.language.size(), 11u);
  EXPECT_EQ(Rows(map, 0), (std::vector<std::string>{"Field", "Forest", "Castle", "", "Sea port", "Village"}));
  EXPECT_EQ(Rows(map, 1).at(2), "Замок");
  // Arabic as the file writes it comes back reversed; the empty row stays empty.
  EXPECT_EQ(Rows(map, 6).at(2), eng::ReverseUtf16("القلعة"));
  EXPECT_EQ(Rows(map, 6).at(3), "");
  // A language the file leaves out holds the English rows.
  for (size_t n : {2u, 5u, 7u, 10u}) EXPECT_EQ(Rows(map, n), Rows(map, 0)) << n;

  // An unmarked table keeps its Arabic entry as written.
  auto week = LanguageTables::LoadFile(kFixtures / "week.json", &error);
  ASSERT_TRUE(week) << error;
  EXPECT_EQ(Rows(*week->Single(), 6).at(0), "Mo");
  EXPECT_EQ(Rows(*week->Single(), 10).at(0), "Lu");
}

TEST(LanguageFile, ArabicFallbackOfAReversedTableIsReversedToo) {
  std::string error;
  // The table gives no Arabic rows, so the English ones stand in, and the flag must turn those
  // round as well.
  auto file = LanguageTables::Parse(R"({"table": "t", "arabic_reversed": true, "entries": 11,
      "languages": {"English": ["abc", "", "x😀y"]}})",
                                    "t.json", &error);
  ASSERT_TRUE(file) << error;
  const auto& t = *file->Single();
  // The emoji takes two UTF-16 units. Reversing unit by unit would swap its halves, so the pair
  // has to keep its order: "x😀y" becomes "y😀x".
  EXPECT_EQ(Rows(t, 6), (std::vector<std::string>{"cba", "", "y😀x"}));
  EXPECT_EQ(Rows(t, 0), (std::vector<std::string>{"abc", "", "x😀y"}));  // English untouched
  EXPECT_EQ(Rows(t, 7), Rows(t, 0));
}

TEST(LanguageFile, ReadsJsonEscapesAndAByteOrderMark) {
  std::string error;
  // The keys come in an unusual order with spaces around them, and "entries" follows "languages",
  // so the rows cannot be checked against the entry count while they are being read.
  auto file = LanguageTables::Parse(
      "\xEF\xBB\xBF"
      R"( { "languages" : { "English" : [ "a\"b\\c", "\u00e9\ud83d\ude00\n\t\/", " " ] } ,
      "entries" : 1 , "arabic_reversed" : false , "table" : "t" } )",
      "t.json", &error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(Rows(*file->Single(), 0), (std::vector<std::string>{"a\"b\\c", "é😀\n\t/", " "}));

  // Texts read whole past 8-byte steps, letters of every length and escapes between them.
  const std::vector<std::string> rows = {"Замок 0123456789 الق 日本 😀\xEF\xBF\xBD!", "0123456789abcdef",
                                         "\"0123456789\"Ж\n😀"};
  // The first row goes in as raw UTF-8, while the third writes its quotes, line break and emoji as
  // escapes; both must come out equal to the decoded rows above.
  file = LanguageTables::Parse(
      R"({"table": "t", "arabic_reversed": false, "entries": 1, "languages": {"English": [")" + rows[0] + R"(",
       "0123456789abcdef", "\"0123456789\"Ж\n\ud83d\ude00"]}})",
      "t.json", &error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(Rows(*file->Single(), 0), rows);
}

TEST(LanguageFile, EntriesCountFollowsTheFile) {
  std::string error;
  auto time = LanguageTables::LoadFile(kFixtures / "time.json", &error);
  ASSERT_TRUE(time) << error;
  // Four entries cover numbers 0 to 3, so Japanese, number 3, is the last language this table can
  // hold.
  ASSERT_EQ(time->Single()->language.size(), 4u);
  EXPECT_EQ(Rows(*time->Single(), 3).at(0), "朝");
  EXPECT_EQ(Rows(*time->Single(), 1).at(0), "Morn");

  auto entrance = LanguageTables::LoadFile(kFixtures / "entrance.json", &error);
  ASSERT_TRUE(entrance) << error;
  // With twelve entries the table reaches number 11, Thai, one more than the eleven-entry tables.
  ASSERT_EQ(entrance->Single()->language.size(), 12u);
  EXPECT_EQ(Rows(*entrance->Single(), 11).at(0), "ออก");

  auto shop = LanguageTables::LoadFile(kFixtures / "shop_objects.json", &error);
  ASSERT_TRUE(shop) << error;
  EXPECT_TRUE(shop->is_array);
  ASSERT_EQ(shop->tables.size(), 6u);
  EXPECT_EQ(Rows(*shop->tables[3], 8).at(1), "e3r1 de");
  // Element 3 shows the Arabic reversal inside an array file: "e3r1" turns into "1r3e".
  EXPECT_EQ(Rows(*shop->tables[3], 6).at(1), "1r3e");
}

TEST(LanguageFile, MalformedFilesNameTheFileAndThePlace) {
  // A valid opening without the outer brace, shared by the cases whose fault lies further on, so
  // that the fault under test is the one reported.
  const std::string ok_head = R"("table": "t", "arabic_reversed": false, "entries": 11)";
  // Rows and elements are counted from 0 in the messages, lines from 1. With three English rows
  // and two German ones, German row 2 is missing. With 4 entries the numbers stop at 3, so
  // Italian, number 10, lies beyond them. Faults inside an array file name the element before the
  // language.
  struct Case {
    const char* what;
    std::string json;
    std::vector<std::string> message;  // parts the error must hold
  } cases[] = {
      {"bad JSON", "{\n  \"table\": \"t\",\n  \"entries\": ,\n}", {"t.json: line 3: bad JSON"}},
      {"not an object", "[1, 2]", {"t.json: ", "not an object"}},
      {"no table name", R"({"arabic_reversed": false, "entries": 11, "languages": {"English": []}})", {"\"table\""}},
      {"misspelt key",
       "{" + ok_head + R"(, "arabic_reverse": true, "languages": {"English": []}})",
       {"unknown key \"arabic_reverse\""}},
      {"no Arabic flag", R"({"table": "t", "entries": 11, "languages": {"English": []}})", {"\"arabic_reversed\""}},
      {"flag not a boolean",
       R"({"table": "t", "arabic_reversed": 1, "entries": 11, "languages": {"English": []}})",
       {"\"arabic_reversed\""}},
      {"no entries", R"({"table": "t", "arabic_reversed": false, "languages": {"English": []}})", {"\"entries\""}},
      {"entries 0",
       R"({"table": "t", "arabic_reversed": false, "entries": 0, "languages": {"English": []}})",
       {"\"entries\" is 0"}},
      {"entries 13",
       R"({"table": "t", "arabic_reversed": false, "entries": 13, "languages": {"English": []}})",
       {"\"entries\" is 13"}},
      {"unknown language",
       "{" + ok_head + R"(, "languages": {"English": ["a"], "Klingon": ["b"]}})",
       {"unknown language \"Klingon\""}},
      {"language beyond the entries",
       R"({"table": "t", "arabic_reversed": false, "entries": 4, "languages": {"English": ["a"], "Italian": ["b"]}})",
       {"language Italian is number 10"}},
      {"no English", "{" + ok_head + R"(, "languages": {"Russian": ["a"]}})", {"English rows are missing"}},
      {"rows not a list", "{" + ok_head + R"(, "languages": {"English": "a"}})", {"language English", "not a text"}},
      {"row not a text",
       "{" + ok_head + R"(, "languages": {"English": ["a", "b"], "Russian": ["a", 5]}})",
       {"t.json: language Russian, row 1: not a text but a number"}},
      {"a row short",
       "{" + ok_head + R"(, "languages": {"English": ["a", "b", "c"], "German": ["a", "b"]}})",
       {"language German, row 2: missing"}},
      {"a row too many",
       "{" + ok_head + R"(, "languages": {"English": ["a"], "French": ["a", "b"]}})",
       {"language French, row 1: beyond"}},
      {"bad element",
       R"({"table": "t", "elements": [{"arabic_reversed": false, "entries": 11, "languages": {"English": ["a"]}},
           {"arabic_reversed": false, "entries": 11, "languages": {"English": [null]}}]})",
       {"element 1: language English, row 0: not a text but null"}},
      {"elements not a list", R"({"table": "t", "elements": {}})", {"\"elements\""}},
      {"invalid UTF-8",
       "{" + ok_head + ", \"languages\": {\"English\": [\"\xC3\x28\"]}}",
       {"language English, row 0: not valid UTF-8"}},
      // Bad bytes after long ASCII runs, next to escapes and at a text's end; the line is the row's.
      {"invalid UTF-8 after a run",
       "{" + ok_head + ", \"languages\": {\"English\": [\"ok\",\n\"Name of the castle \xE6\x97 here\"]}}",
       {"language English, row 1: not valid UTF-8 (line 2)"}},
      {"a letter cut by an escape",
       "{" + ok_head + ", \"languages\": {\"English\": [\"abc\xC3\\n\"]}}",
       {"language English, row 0: not valid UTF-8"}},
      {"bad bytes after an escape",
       "{" + ok_head + ", \"languages\": {\"English\": [\"\\u00e9 0123456789\xED\xA0\x80\"]}}",
       {"language English, row 0: not valid UTF-8"}},
      {"truncated letter before the quote",
       "{" + ok_head + ", \"languages\": {\"English\": [\"Замок\xD0\"]}}",
       {"language English, row 0: not valid UTF-8"}},
      {"overlong letter",
       "{" + ok_head + ", \"languages\": {\"English\": [\"a\xC0\xAF\"]}}",
       {"language English, row 0: not valid UTF-8"}},
      // A text that is not closed is a JSON fault, whatever its bytes.
      {"bad bytes in an unclosed text",
       "{" + ok_head + ", \"languages\": {\"English\": [\"a\xFF",
       {"bad JSON (a text is not closed)"}},
      {"duplicated language",
       "{" + ok_head + R"(, "languages": {"English": ["a"], "English": ["b"]}})",
       {"\"English\" is given twice"}},
      {"text after the table", "{" + ok_head + R"(, "languages": {"English": []}} {})", {"bad JSON (text after"}},
      // The end is where the text ends, not at a NUL byte.
      {"NUL and garbage after the table",
       "{" + ok_head + R"(, "languages": {"English": []}})" + std::string("\0garbage", 8),
       {"t.json: line 1: bad JSON (text after the end of the table)"}},
      {"NUL after the table",
       "{" + ok_head + R"(, "languages": {"English": []}})" + std::string(1, '\0'),
       {"t.json: line 1: bad JSON (text after"}},
      {"NUL for a value",
       "{" + ok_head + R"(, "languages": {"English": )" + std::string(1, '\0') + "}}",
       {"t.json: line 1: bad JSON (a NUL byte)"}},
      {"file ends early", "{" + ok_head + R"(, "languages": {"English": ["a")", {"bad JSON"}},
      {"fraction",
       R"({"table": "t", "arabic_reversed": false, "entries": 1.5, "languages": {"English": []}})",
       {"\"entries\" must be a whole number"}},
      {"array file with table keys", R"({"table": "t", "entries": 11, "elements": []})", {"in \"elements\" only"}},
  };
  // Parse must return nothing and fill in the error, which is searched for each part rather than
  // compared whole. The cases with a NUL byte build their strings with an explicit length, since a
  // plain literal would end at the NUL: "\0garbage" with length 8 is the NUL and seven letters.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(LanguageTables::Parse(c.json, "t.json", &error)) << c.what;
    for (const auto& part : c.message) EXPECT_NE(error.find(part), std::string::npos) << c.what << ": " << error;
  }
}

class LanguageDir : public test::EngineTest {
 protected:
  // Writing the same name again replaces the old content. The stream is a temporary that closes at
  // the end of the statement, so the whole text is on disk before a test reads it.
  void Write(const std::string& name, const std::string& text) {
    fs::create_directories(dir_ / "lang");
    std::ofstream(dir_ / "lang" / name) << text;
  }
  // A file that loads after all is recorded as a failure here without stopping the test, and the
  // caller's search of the returned text goes ahead.
  std::string LoadError(const std::string& name) {
    std::string error;
    EXPECT_FALSE(LanguageTables::LoadFile(dir_ / "lang" / name, &error));
    return error;
  }
};

TEST_F(LanguageDir, MissingFileAndMismatchedNameAreErrors) {
  EXPECT_NE(LoadError("gone.json").find("gone.json: the table file is missing"), std::string::npos);
  // The table is otherwise valid; it is refused because the name inside it differs from the file's
  // name.
  Write("week.json", R"({"table": "weak", "arabic_reversed": false, "entries": 1, "languages": {"English": []}})");
  EXPECT_NE(LoadError("week.json").find("\"table\" is \"weak\""), std::string::npos);
}

// What lies under a table's name but is no file: a folder, a pipe (which must not hold the
// reader waiting for a writer).
TEST_F(LanguageDir, AFolderOrAPipeIsAMissingTable) {
  // This also creates the "lang" folder itself, which mkfifo below needs because it makes no
  // folders.
  fs::create_directories(dir_ / "lang" / "folder.json");
  EXPECT_NE(LoadError("folder.json").find("folder.json: the table file is missing"), std::string::npos);
  ASSERT_EQ(::mkfifo((dir_ / "lang" / "pipe.json").c_str(), 0600), 0);
  EXPECT_NE(LoadError("pipe.json").find("pipe.json: the table file is missing"), std::string::npos);
}

// A folder's files share one read buffer: a short file read after a long one is itself.
TEST_F(LanguageDir, AShortFileAfterALongOneInTheSameBufferReadsAlone) {
  // The text stops inside the English list, so each write adds its rows and the closing brackets.
  const std::string head = R"({"table": "t", "arabic_reversed": false, "entries": 1, "languages": {"English": [)";
  Write("t.json", head + R"("a long first row", "and a second one"]}})");
  // The same buffer goes into both loads. After the first it holds the longer text, and if the
  // second load used the old length, leftovers of that text would follow the short table.
  std::string buffer, error;
  const auto long_file = LanguageTables::LoadFile(dir_ / "lang" / "t.json", &error, buffer);
  ASSERT_TRUE(long_file) << error;
  Write("t.json", head + R"("b"]}})");
  const auto short_file = LanguageTables::LoadFile(dir_ / "lang" / "t.json", &error, buffer);
  ASSERT_TRUE(short_file) << error;
  ASSERT_EQ(short_file->Single()->language.at(0)->text, std::vector<std::string>{"b"});
}

TEST_F(LanguageDir, GarbageAfterANulByteIsRefused) {
  std::string text = *eng::File::ReadText(kFixtures / "map.json");
  const auto lines = std::count(text.begin(), text.end(), '\n');
  // The length of 10 covers the NUL, the line break, the brace and the seven letters.
  Write("map.json", text + std::string("\0\n}garbage", 10));
  EXPECT_NE(LoadError("map.json").find("map.json: line " + std::to_string(lines + 1) + ": bad JSON (text after"),
            std::string::npos)
      << LoadError("map.json");
}

// ---- the set of files and their shapes ----

TEST(LanguageShapes, ListEveryTableFieldOnceAndMatchTheStore) {
  // The fields come from the store's own description in declaration order, which is why the checks
  // on the first, second and last name work.
  std::vector<std::string> fields;
  for (const auto* f : sc_language::StaticInfo().AllFields()) fields.push_back(f->name);
  ASSERT_EQ(fields.size(), 66u);  // language + 65 tables
  EXPECT_EQ(fields.front(), "language");
  EXPECT_EQ(fields[1], "button");
  EXPECT_EQ(fields.back(), "gwn_start_history");
  // Every field but `button` (never filled) has a file shape, and only fields do.
  EXPECT_EQ(LanguageTables::Shapes().size(), 64u);
  // The 66 fields less "language" and "button" leave the 64 shapes. A new table field needs a
  // shape as well, and both counts here change with it.
  for (const auto& shape : LanguageTables::Shapes()) {
    EXPECT_NE(std::find(fields.begin(), fields.end(), std::string(shape.table)), fields.end()) << shape.table;
    // A lookup by name gives one entry for a name, so if a table were listed twice, the address of
    // one of the two would differ from the result.
    EXPECT_EQ(&shape, LanguageTables::FindShape(shape.table)) << "listed twice: " << shape.table;
  }
  EXPECT_EQ(LanguageTables::FindShape("button"), nullptr);
}

TEST_F(LanguageDir, LoadAllChecksShapesAndReportsEveryBadFile) {
  // Only a few of the required files are there, two of them of the wrong shape.
  fs::create_directories(dir_ / "lang");
  // These two copies are the good files of the folder; they must still load although their
  // neighbours fail.
  fs::copy_file(kFixtures / "map.json", dir_ / "lang" / "map.json");
  fs::copy_file(kFixtures / "entrance.json", dir_ / "lang" / "entrance.json");
  Write("week.json", R"({"table": "week", "arabic_reversed": false, "entries": 11,
                          "languages": {"English": ["Mo", "Tu"]}})");
  Write("other.json", R"({"table": "other", "arabic_reversed": false, "entries": 11,
                          "languages": {"English": []}})");
  Write("shop_objects.json", R"({"table": "shop_objects", "elements": []})");
  // This file has several marks that could be checked, among them three rows and the flag; the
  // error looked for is the one on the entry count.
  Write("inventory.json", R"({"table": "inventory", "arabic_reversed": true, "entries": 4,
                          "languages": {"English": ["a", "b", "c"]}})");
  Write("game_mod.json", R"({"table": "game_mod", "elements": []})");
  Write("notes.json", "not even JSON");  // files the store does not know are ignored

  auto set = LanguageTables::LoadAll(dir_ / "lang");
  // The errors of all files are in one list, so each check looks for its file's message anywhere
  // in it, regardless of order.
  auto has = [&](const std::string& part) {
    for (const auto& e : set.errors)
      if (e.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(set.Find("map"));
  EXPECT_TRUE(set.Find("entrance"));
  EXPECT_TRUE(has("week.json: English has 2 rows, expected 7"));
  EXPECT_TRUE(has("other.json: \"arabic_reversed\" must be true"));
  EXPECT_TRUE(has("shop_objects.json: 0 elements, expected 6"));
  EXPECT_TRUE(has("inventory.json: \"entries\" is 4, expected 11"));
  EXPECT_TRUE(has("game_mod.json: the table must be a single table"));
  EXPECT_TRUE(has("unit_name.json: the table file is missing"));
  EXPECT_TRUE(has("gwn_dialog.json: the table file is missing"));
  EXPECT_FALSE(has("notes"));
  EXPECT_FALSE(set.Find("week"));  // a bad file is left out, not half loaded
  // A refused array table gives an empty list, where a refused single table gives a null pointer.
  EXPECT_TRUE(set.FindArray("shop_objects").empty());
}

// ---- the store in a scene ----

class LanguageStore : public test::EngineTest {
 protected:
  // The parsed tables are cached between scenes, so the cache is cleared once the folder is set;
  // otherwise a store could be handed what an earlier test had read.
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(kFixtureContent);
    LanguageTables::ClearCache();
  }
  // The cache and the folder are both reset, so tests that run later do not meet the small fixture
  // tables.
  void TearDown() override {
    LanguageTables::ClearCache();
    eng::SetContentDir({});
    EngineTest::TearDown();
  }
  // The store picks its language and takes its tables while it is being added, so settings and
  // locale must be set before this call.
  sc_language* Create() { return Make("Language")->AddComponent<sc_language>(); }
};

TEST_F(LanguageStore, FirstStartTakesTheDeviceLanguage) {
  // The region and character set do not matter, and both "_" and "-" may follow the language.
  // Ukrainian and Belarusian map to Russian, 1. Thai gives English, 0, although it has a number of
  // its own, and so do an unlisted language and an empty locale.
  struct Case {
    const char* locale;
    int number;
  } cases[] = {{"uk_UA.UTF-8", 1}, {"be_BY", 1}, {"ru_RU", 1},  {"zh_TW", 2}, {"zh-Hans-CN", 2},
               {"ja_JP", 3},       {"pt_BR", 4}, {"es_MX", 5},  {"ar_EG", 6}, {"tr_TR", 7},
               {"de_AT", 8},       {"fr_CA", 9}, {"it_IT", 10}, {"th_TH", 0}, {"ko_KR", 0},
               {"en_GB", 0},       {"", 0}};
  for (const auto& c : cases) {
    // Every pass stores find_lang and the language, so without this the second locale would be
    // ignored in favour of the first choice.
    eng::Settings::DeleteAll();
    eng::Device::Headless::SetLocale(c.locale);
    auto* store = Create();
    EXPECT_EQ(store->language, c.number) << c.locale;
    EXPECT_EQ(sc_language::language_index, c.number) << c.locale;
    // The default of -1 tells a stored English, 0, from a setting that was never written.
    EXPECT_EQ(eng::Settings::GetInt("language", -1), c.number) << c.locale;
    EXPECT_EQ(eng::Settings::GetInt("find_lang", 0), 1) << c.locale;
  }
  // Ukrainian reads the Russian rows.
  eng::Settings::DeleteAll();
  eng::Device::Headless::SetLocale("uk_UA");
  auto* store = Create();
  EXPECT_EQ(store->GetText(store->map, 2), "Замок");
}

TEST_F(LanguageStore, LaterStartsKeepTheStoredChoice) {
  // find_lang set to 1 means the device has been asked before. The German locale would give 8, so
  // the 4 read below can only come from the settings.
  eng::Settings::SetInt("find_lang", 1);
  eng::Settings::SetInt("language", 4);
  eng::Device::Headless::SetLocale("de_DE");
  auto* store = Create();
  EXPECT_EQ(store->language, 4);
  EXPECT_EQ(sc_language::language_index, 4);

  // find_lang is still 1, so the device is not asked again; otherwise the result would be 8, for
  // German.
  eng::Settings::DeleteKey("language");  // absent reads as English
  EXPECT_EQ(Create()->language, 0);
}

TEST_F(LanguageStore, StoredLanguageWithoutTextsFallsBackToEnglish) {
  // The smallest int is written as a subtraction because 2147483648 does not fit an int; the
  // literal would have a wider type and the list would no longer have a single one.
  for (int stored : {11, 12, 99, -1, -2147483647 - 1}) {
    eng::Settings::SetInt("find_lang", 1);
    eng::Settings::SetInt("language", stored);
    auto* store = Create();
    EXPECT_EQ(store->language, 0) << stored;
    EXPECT_EQ(store->GetText(store->map, 1), "Forest") << stored;
    EXPECT_EQ(sc_language::language_index, stored) << stored;        // canvas texts test it themselves
    EXPECT_EQ(eng::Settings::GetInt("language"), stored) << stored;  // the choice itself is kept
  }
  EXPECT_TRUE(LogHas("Stored language 99 has no texts"));
}

TEST_F(LanguageStore, SetLanguageSetsAllThree) {
  auto* store = Create();
  store->SetLanguage(8);
  // The choice lives in three places: the store's field, the static index and the saved setting.
  // For a language with texts they agree; for one without, the field alone falls back to 0.
  EXPECT_EQ(store->language, 8);
  EXPECT_EQ(sc_language::language_index, 8);
  EXPECT_EQ(eng::Settings::GetInt("language"), 8);
  store->SetLanguage(11);  // Thai: stored and kept for the menu, English texts
  EXPECT_EQ(store->language, 0);
  EXPECT_EQ(sc_language::language_index, 11);
  EXPECT_EQ(eng::Settings::GetInt("language"), 11);
}

TEST_F(LanguageStore, GetTextReturnsTheStoredRowOrThrows) {
  auto* store = Create();
  store->language = 1;
  const std::string& text = store->GetText(store->map, 2);
  EXPECT_EQ(text, "Замок");
  // The result is a reference into the table, so it stays valid only as long as that table and its
  // rows do.
  EXPECT_EQ(&text, &store->map->language[1]->text[2]);  // no copy
  EXPECT_EQ(&store->GetText(*store->map, 2), &text);

  // The map has rows 0 to 5 and languages 0 to 10, so row 6 and language 11 are each the first one
  // beyond the end. Negative and very large numbers must throw too, not wrap round.
  struct Case {
    int language;
    int row;
  } bad[] = {{1, -1}, {1, 6}, {11, 0}, {-1, 0}, {0, 2147483647}};
  for (const auto& c : bad) {
    store->language = c.language;
    EXPECT_THROW(store->GetText(store->map, c.row), std::out_of_range) << c.language << " " << c.row;
  }
  store->language = 4;  // time holds four languages only
  EXPECT_THROW(store->GetText(store->time, 0), std::out_of_range);
  store->language = 3;
  EXPECT_EQ(store->GetText(store->time, 0), "朝");
  // A null table is reported like a bad row number, so callers have one kind of exception to deal
  // with.
  EXPECT_THROW(store->GetText(std::shared_ptr<ClassLanguage>(), 0), std::out_of_range);
  // A table whose file is not there yet is empty: every lookup is a range error.
  EXPECT_THROW(store->GetText(store->gwn_dialog, 0), std::out_of_range);
}

TEST_F(LanguageStore, GetLanguageTypePicksTheTable) {
  auto* store = Create();
  // The second argument is the row and the third the element: (1, 3) reads row 1 of element 3.
  // Element 5 gives plain "e5r0", with no German ending, although German is set.
  store->language = 8;
  EXPECT_EQ(store->GetLanguageType(EnumLanguageType::shop_objects, 1, 3), "e3r1 de");
  EXPECT_EQ(store->GetLanguageType(EnumLanguageType::shop_objects, 0, 5), "e5r0");
  // These type numbers select no table, so the answer is an empty text before the row or the
  // element is looked at; 12345 and 99 would throw for a real table.
  for (int type : {0, 19, 33, 35, -1})
    EXPECT_EQ(store->GetLanguageType(static_cast<EnumLanguageType>(type), 12345, 99), "") << type;
  // Six elements are numbered 0 to 5, so 6 is the first one outside. The last of these three calls
  // has a valid element and a row that is too high.
  EXPECT_THROW(store->GetLanguageType(EnumLanguageType::shop_objects, 0, 6), std::out_of_range);
  EXPECT_THROW(store->GetLanguageType(EnumLanguageType::shop_objects, 0, -1), std::out_of_range);
  EXPECT_THROW(store->GetLanguageType(EnumLanguageType::shop_objects, 4, 3), std::out_of_range);
  // Interface tables not written yet: empty tables, the array with its four elements.
  ASSERT_EQ(store->gwn_open_windows.size(), 4u);
  EXPECT_THROW(store->GetLanguageType(EnumLanguageType::gwn_open_windows, 0, 0), std::out_of_range);
  EXPECT_THROW(store->GetLanguageType(EnumLanguageType::gwn_info, 0, 0), std::out_of_range);
  EXPECT_TRUE(store->button.empty());
}

TEST_F(LanguageStore, InvertLanguageTextReversesInPlace) {
  auto entry = std::make_shared<ClassString>();
  entry->text = {"abc", ""};
  // The entry passed in is changed and returned, not copied. Reversing it again would turn "cba"
  // back into "abc", so a table must go through this once.
  auto same = sc_language::InvertLanguageText(entry);
  EXPECT_EQ(same, entry);
  EXPECT_EQ(entry->text, (std::vector<std::string>{"cba", ""}));
}

TEST_F(LanguageStore, ScenesShareOneParseAndInstanceIsTheLastStore) {
  auto* first = Create();
  EXPECT_EQ(sc_language::instance.get(), first);
  // The reset ends the first scene, so the first store must not be used from here on.
  eng::Runtime::Reset();  // the next scene
  auto* second = Create();
  EXPECT_EQ(sc_language::instance.get(), second);
  // Comparing the pointers, not the texts, proves that the second scene took the cached tables and
  // did not read the files again.
  EXPECT_EQ(second->map, LanguageTables::Cached(eng::ContentDir() / "language")->Find("map"));
  EXPECT_EQ(second->GetText(second->week, 6), "Su");
}

TEST_F(LanguageStore, UpdateLanguagesRebuildsTheSameTables) {
  auto* other = Create();
  auto* store = Create();
  const auto before = eng::DumpObject(*store->gameObject());
  // Two calls in a row would show up in the dump if rows were added to the old ones instead of
  // replacing them.
  store->UpdateLanguages();
  store->UpdateLanguages();
  EXPECT_EQ(eng::DumpObject(*store->gameObject()), before);
  // The other store shared the old tables; they were replaced, not emptied under it.
  EXPECT_NE(store->map, other->map);
  // Both stores began with the same shared tables. Clearing them in place would have emptied this
  // store's map too, so its eleven languages and its first row must still be there.
  EXPECT_EQ(other->map->language.size(), 11u);
  EXPECT_EQ(other->GetText(other->map, 0), "Field");
  EXPECT_TRUE(LogHas("info: UpdateLanguages"));
}

TEST_F(LanguageStore, BrokenTableFilesAreLoggedOnceByName) {
  Create();
  Create();
  int missing = 0;
  // The comparison adds 1 for a log line that holds the message. Two stores are created after
  // SetUp cleared the cache, so a sum of 2 would mean that the second one reported the file again.
  for (const auto& l : log) missing += l.find("unit_name.json: the table file is missing") != std::string::npos;
  EXPECT_EQ(missing, 1);
}

TEST(LanguageRecords, TableReadsAndDumpsUnchanged) {
  // The empty text and the one with spaces at both ends are there because a reader that drops or
  // trims values would change them.
  const auto text = eng::Json::parse(R"({"language": [{"text": ["a", ""]}, {"text": ["б", " x "]}]})");
  // The record holds nothing but texts, so lookups that find nothing are enough for reading it.
  struct Context : eng::LoadContext {
    eng::Object* FindById(const std::string&) const override { return nullptr; }
    eng::Object* FindTemplate(const std::string&) const override { return nullptr; }
    std::string Describe(const std::string& m) const override { return m; }
  } ctx;
  ClassLanguage table;
  eng::FieldTraits<ClassLanguage>::Read(table, text, ctx);
  // The dump is compared with the parsed input, so reading and writing must be exact opposites,
  // including the order of the rows.
  EXPECT_EQ(eng::FieldTraits<ClassLanguage>::Dump(table), text);
  EXPECT_TRUE(ClassString().text.empty());
  EXPECT_TRUE(ClassLanguage().language.empty());
}

// ---- the shipped tables (skipped until the folder exists) ----

TEST(LanguageContent, EveryShippedTableLoadsAndAnswersInEveryLanguage) {
  const fs::path dir = fs::path(BANNERET_CONTENT_DIR) / "language";
  if (!fs::exists(dir)) GTEST_SKIP() << "no " << dir;
  auto set = LanguageTables::LoadAll(dir);
  // ADD_FAILURE does not stop the test, so one run lists every bad file.
  for (const auto& e : set.errors) ADD_FAILURE() << e;
  for (const auto& shape : LanguageTables::Shapes()) {
    auto it = set.files.find(shape.table);
    // A table without a file is passed over here, as LoadAll has already put its error on the list
    // above.
    if (it == set.files.end()) continue;
    // Languages are compared with English by row count, which is what lets a row number be used
    // whatever language is set.
    for (const auto& table : it->second.tables)
      for (int n = 0; n < shape.entries; ++n)
        EXPECT_EQ(table->language.at(n)->text.size(), table->language.at(0)->text.size()) << shape.table << " " << n;
  }
  // The language menu names each language in its own script, row n naming language n.
  auto names = set.Find("menu_language");
  ASSERT_TRUE(names);
  // The menu has twelve rows, 0 to 11. Its last, Thai, can be chosen even though the store then
  // shows English texts.
  EXPECT_EQ(Rows(*names, 0), (std::vector<std::string>{"English", "Русский", "中國", "日本の", "Português", "Español",
                                                       "العربيه", "Türkçe", "Deutsch", "Français", "Italiano", "ไทย"}));
}

class LanguageContentStore : public test::EngineTest {
 protected:
  // The test sets the content folder itself, after its check for skipping, so this class has no
  // SetUp; the reset here is harmless when the test was skipped.
  void TearDown() override {
    LanguageTables::ClearCache();
    eng::SetContentDir({});
    EngineTest::TearDown();
  }
};

TEST_F(LanguageContentStore, StoreAnswersEveryShippedTableInEveryLanguage) {
  const fs::path content = fs::path(BANNERET_CONTENT_DIR);
  if (!fs::exists(content / "language")) GTEST_SKIP() << "no " << content / "language";
  eng::SetContentDir(content);
  // The order matters: first the folder, then the empty cache, then the store, which loads as soon
  // as it is added.
  LanguageTables::ClearCache();
  auto* store = Make("Language")->AddComponent<sc_language>();
  // This is the set the store took its tables from, which is why the checks at the end can compare
  // pointers.
  auto set = LanguageTables::Cached(content / "language");
  for (const auto& shape : LanguageTables::Shapes()) {
    if (!set->files.count(shape.table)) continue;  // an interface table not written yet
    const auto* field = sc_language::StaticInfo().FindField(std::string(shape.table));
    ASSERT_TRUE(field) << shape.table;
    // rows holds one count for each element, so a single table goes round this loop once, with
    // element 0.
    for (size_t element = 0; element < shape.rows.size(); ++element) {
      const auto& table = shape.is_array ? set->FindArray(shape.table).at(element) : set->Find(shape.table);
      // Rows are tried at both ends and one past the end: for a table of 7 rows, 0 and 6 must
      // answer and 7 must throw.
      const int last = shape.rows[element] - 1;
      for (int n = 0; n < sc_language::kMenuLanguages; ++n) {
        // The field is set directly rather than through SetLanguage, whose fallback to English
        // would keep the numbers without texts from ever reaching GetText.
        store->language = n;
        if (n < shape.entries) {
          EXPECT_NO_THROW(store->GetText(table, 0)) << shape.table << " " << n;
          EXPECT_NO_THROW(store->GetText(table, last)) << shape.table << " " << n;
          EXPECT_THROW(store->GetText(table, last + 1), std::out_of_range) << shape.table << " " << n;
        } else {
          // A table of four entries, for example, answers for languages 0 to 3 and must throw from
          // 4 on instead of quietly giving another language.
          EXPECT_THROW(store->GetText(table, 0), std::out_of_range) << shape.table << " " << n;
        }
      }
    }
  }
  // The store's own fields hold those same tables.
  EXPECT_EQ(store->clan_name, set->Find("clan_name"));
  EXPECT_EQ(store->shop_objects, set->FindArray("shop_objects"));
}

}  // namespace
