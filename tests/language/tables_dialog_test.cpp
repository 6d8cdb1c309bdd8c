// The dialogue text table: its shape, the edge blanks the engine glues rows with, the rows
// the engine names, and the Arabic storage rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/files.h"
#include "engine/io/utf.h"
#include "language/language_store.h"

namespace BANNERET_UNIT {

namespace fs = std::filesystem;

// Loads the shipped table afresh in each test, so its shape, its English wording and its Arabic
// storage pass or fail on their own. The first test also loads the whole folder, which shows that
// the file works beside the others as well as alone. Rows are addressed by number throughout, so
// inserting or dropping one breaks the checks on every row after it.
const fs::path kDialogFile = fs::path(BANNERET_CONTENT_DIR) / "language" / "gwn_dialog.json";

TEST(LanguageTablesDialog, ElevenRecordsOf215RowsNoneEmpty) {
  std::string error;
  auto file = LanguageTables::LoadFile(kDialogFile, &error);
  // ASSERT stops the test here, since the lines below would otherwise read through an empty
  // result.
  ASSERT_TRUE(file) << error;
  const auto table = file->Single();
  ASSERT_EQ(table->language.size(), 11u);
  for (size_t lang = 0; lang < 11; ++lang) {
    // The row count is asserted before the inner loop because that loop indexes all 215 rows
    // unchecked.
    ASSERT_EQ(table->language[lang]->text.size(), 215u) << lang;
    for (size_t row = 0; row < 215; ++row) EXPECT_FALSE(table->language[lang]->text[row].empty()) << lang << " " << row;
  }
  const LanguageTableShape* shape = LanguageTables::FindShape("gwn_dialog");
  ASSERT_NE(shape, nullptr);
  EXPECT_TRUE(shape->required);
  EXPECT_TRUE(shape->arabic_reversed);
  // The shipped folder loads it with the other tables.
  const LanguageTableSet set = LanguageTables::LoadAll(kDialogFile.parent_path());
  for (const std::string& e : set.errors) ADD_FAILURE() << e;
  EXPECT_TRUE(set.Find("gwn_dialog"));
}

TEST(LanguageTablesDialog, EnglishRowsTheEngineGluesAndNames) {
  auto file = LanguageTables::LoadFile(kDialogFile, nullptr);
  ASSERT_TRUE(file);
  const auto& en = file->Single()->language[0]->text;
  // Compared whole, so a lost edge blank fails: row 6 ends in one, row 46 starts with one, row 173
  // has both. Rows 39 and 40 hold the same word and both must stay, or later rows would shift.
  const std::pair<int, const char*> rows[] = {
      {6, "Nobody respects you. "},
      {35, "Can't say anything about it. "},
      {39, "Stranger"},
      {40, "Stranger"},
      {46, " What brought you to our region?"},
      {54, "I have to go. See you soon."},
      {59, "I have no possessions at the moment."},
      {75, "'s why you can't serve me."},
      {128, " Agreed, go in peace. I give you my word, we won't hurt you."},
      {168, " After reading this book, your skill * will increase by &. Its price is only $."},
      {173, " I agree. "},
      {183, " Someone from the companions"},
      {199, " My Lord"},
      {214, " OK, I guess I'll stay for a while."},
  };
  for (const auto& [row, text] : rows) EXPECT_EQ(en.at(row), text) << row;
  // The two rows the texts only summarise keep their length and opening words.
  EXPECT_EQ(en.at(140).size(), 213u);
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(en.at(140).rfind(" Since childhood I have been helping my parents in the stable.", 0), 0u);
  EXPECT_EQ(en.at(144).size(), 209u);
  EXPECT_EQ(en.at(144).rfind("I am a former vigilante, mostly we patrolled the districts of our prince's possessions.", 0),
            0u);
}

// Untranslated languages read English; the stored Arabic row reversed gives its source.
TEST(LanguageTablesDialog, OtherLanguagesCopyEnglishAndArabicIsStoredReversed) {
  auto file = LanguageTables::LoadFile(kDialogFile, nullptr);
  ASSERT_TRUE(file);
  const auto& t = *file->Single();
  ASSERT_EQ(file->arabic_reversed.size(), 1u);
  EXPECT_TRUE(file->arabic_reversed[0]);
  for (size_t row = 0; row < 215; ++row) {
    const std::string& en = t.language[0]->text[row];
    // Every index but 0, the English source itself, and 6, the Arabic record checked below.
    for (size_t lang : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 10u}) EXPECT_EQ(t.language[lang]->text[row], en) << lang;
    // Reversing twice restores a text: "abc" is stored as "cba", and reversing that gives "abc"
    // again.
    EXPECT_EQ(eng::ReverseUtf16(t.language[6]->text[row]), en) << row;
  }
}

}  // namespace BANNERET_UNIT
