/*
 * Runs the settings store against real files in a temporary folder of the test's own. Setters
 * change values in memory, Save writes them to settings.json, and Reload drops what is in memory
 * and reads the file again, which stands in for a restart. Tests also write the file by hand, or
 * put obstacles in its way, to see what Reload and Save make of it. The fixture's log sink gathers
 * warnings and errors, so a test can check both that a problem was reported and that a clean run
 * stayed quiet.
 */
#include "engine/io/settings.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "support/read_file.h"

namespace fs = std::filesystem;
namespace S = eng::Settings;

namespace BANNERET_UNIT {

using test::ReadRaw;

// Binary mode puts the bytes on disk exactly as given, including the NUL and invalid UTF-8 that
// the damaged-file cases need.
void WriteRaw(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// Each test starts as a first run: an empty data folder and nothing in memory.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so the path has to sit in a writable string, which
    // afterwards holds the real folder name.
    std::string tmpl = (fs::temp_directory_path() / "banneret-settings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    file_ = root_ / "settings.json";
    eng::SetDataDir(root_);
    // The sink captures this fixture, so TearDown must put the old one back before the fixture
    // goes away. Info lines are skipped, which lets an empty problems_ mean that nothing went
    // wrong.
    oldSink_ = eng::SetLogSink([this](eng::LogLevel level, std::string_view m) {
      if (level != eng::LogLevel::Info) problems_.emplace_back(m);
    });
    // Clears what the previous test left in memory. It has to follow SetDataDir, or it would read
    // from the folder set before.
    S::Reload();
  }
  void TearDown() override {
    eng::SetLogSink(oldSink_);
    eng::SetDataDir({});
    fs::remove_all(root_);
  }
  // Whether any warning/error line contains `text`.
  bool Logged(const std::string& text) const {
    for (const auto& p : problems_)
      if (p.find(text) != std::string::npos) return true;
    return false;
  }

  fs::path root_, file_;
  // Warnings and errors since SetUp, or since a test last cleared the list.
  std::vector<std::string> problems_;
  eng::LogSink oldSink_;
};

// Comparing floats with == would take -0.0f for 0.0f; their bits differ (0x80000000 against 0), so
// a lost sign shows up.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

TEST_F(Settings, ValuesSurviveARestart) {
  const float floats[] = {0.1f,        -0.0f,       3.0f, FLT_MAX, -FLT_MIN, std::numeric_limits<float>::denorm_min(),
                          16777216.0f, 1.0f / 3.0f, 1e-7f};
  // 16777217 is 2^24 + 1, the first whole number a float can't hold: an int stored by way of a
  // float would come back as 16777216.
  const int ints[] = {0, -1, INT_MAX, INT_MIN, 16777217};
  const std::string strings[] = {"", "plain", "quote \" backslash \\ newline \n tab \t", "مرحبا 👋", "{\"not\": json}"};

  for (size_t i = 0; i < std::size(floats); ++i) S::SetFloat("f" + std::to_string(i), floats[i]);
  for (size_t i = 0; i < std::size(ints); ++i) S::SetInt("i" + std::to_string(i), ints[i]);
  for (size_t i = 0; i < std::size(strings); ++i) S::SetString("s" + std::to_string(i), strings[i]);
  S::SetString("key with spaces / ünïcode", "v");
  EXPECT_TRUE(S::IsDirty());
  ASSERT_TRUE(S::Save());
  EXPECT_FALSE(S::IsDirty());

  S::Reload();
  for (size_t i = 0; i < std::size(floats); ++i) {
    const std::string key = "f" + std::to_string(i);
    ASSERT_TRUE(S::HasKey(key)) << key;
    // The default 99 is not among the stored values, so a failed read can't pass for a good one.
    EXPECT_EQ(Bits(S::GetFloat(key, 99.0f)), Bits(floats[i])) << key << " must round-trip exactly";
    EXPECT_TRUE(nlohmann::json::parse(ReadRaw(file_))[key].is_number_float())
        << key << " stays a float in the file (3.0 must not be written as 3)";
  }
  for (size_t i = 0; i < std::size(ints); ++i) {
    const std::string key = "i" + std::to_string(i);
    EXPECT_EQ(S::GetInt(key, 99), ints[i]) << key;
    EXPECT_EQ(S::GetFloat(key, -5.0f), -5.0f) << key << " stays an int";
  }
  for (size_t i = 0; i < std::size(strings); ++i) EXPECT_EQ(S::GetString("s" + std::to_string(i), "?"), strings[i]);
  EXPECT_EQ(S::GetString("key with spaces / ünïcode"), "v");
  // Loading values from the file does not count as changing them.
  EXPECT_FALSE(S::IsDirty());
  EXPECT_TRUE(problems_.empty());
}

TEST_F(Settings, UnsavedChangesAreLostOnRestart) {
  S::SetInt("saved", 1);
  ASSERT_TRUE(S::Save());
  S::SetInt("saved", 2);
  S::SetInt("unsaved", 3);
  S::Reload();
  EXPECT_EQ(S::GetInt("saved"), 1);
  EXPECT_FALSE(S::HasKey("unsaved"));
}

TEST_F(Settings, SetReplacesTypeAndOtherTypesReadDefault) {
  S::SetInt("k", 5);
  S::SetString("k", "five");
  // The string took the int's place under the same key. "five" is no number, so the int read falls
  // back to -1.
  EXPECT_EQ(S::GetInt("k", -1), -1);
  EXPECT_EQ(S::GetFloat("k", -1.0f), -1.0f);
  EXPECT_EQ(S::GetString("k"), "five");
  S::SetFloat("k", 5.5f);
  ASSERT_TRUE(S::Save());
  S::Reload();
  EXPECT_EQ(S::GetFloat("k"), 5.5f);
  EXPECT_EQ(S::GetString("k", "none"), "none");
  EXPECT_EQ(S::GetInt("missing", 7), 7);
  EXPECT_EQ(S::GetString("missing", "dflt"), "dflt");
}

TEST_F(Settings, DeleteKeyAndDeleteAll) {
  S::SetInt("a", 1);
  S::SetInt("b", 2);
  ASSERT_TRUE(S::Save());
  S::DeleteKey("a");
  S::DeleteKey("never-there");
  EXPECT_FALSE(S::HasKey("a"));
  EXPECT_TRUE(S::HasKey("b"));
  // A deletion reaches the file through Save, as a set value does; without it the Reload below
  // would bring "a" back.
  ASSERT_TRUE(S::Save());
  S::Reload();
  EXPECT_FALSE(S::HasKey("a"));
  EXPECT_EQ(S::GetInt("b"), 2);

  S::DeleteAll();
  ASSERT_TRUE(S::Save());
  S::Reload();
  EXPECT_FALSE(S::HasKey("b"));
}

TEST_F(Settings, DirtyOnlyOnRealChanges) {
  S::SetInt("i", 1);
  S::SetFloat("f", 0.0f);
  ASSERT_TRUE(S::Save());
  // Setting the value a key already has, or deleting a key that isn't there, leaves nothing to
  // save.
  S::SetInt("i", 1);
  S::DeleteKey("missing");
  EXPECT_FALSE(S::IsDirty());
  S::SetFloat("f", -0.0f);
  EXPECT_TRUE(S::IsDirty()) << "-0 is a different value from 0";
}

TEST_F(Settings, NonFiniteFloatIsRefused) {
  S::SetFloat("f", 1.0f);
  // JSON has no form for NaN or infinity. The refused call leaves the earlier 1.0 in place under
  // "f", and creates no key "g".
  S::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
  S::SetFloat("g", std::numeric_limits<float>::infinity());
  EXPECT_TRUE(Logged("'f'"));
  EXPECT_EQ(S::GetFloat("f"), 1.0f);
  EXPECT_FALSE(S::HasKey("g"));
  ASSERT_TRUE(S::Save());
  S::Reload();
  EXPECT_EQ(S::GetFloat("f"), 1.0f);
}

TEST_F(Settings, InvalidUtf8IsStoredAsReplacementCharacters) {
  // The byte 0xff never occurs in valid UTF-8. It becomes U+FFFD, whose three bytes are EF BF BD,
  // already in memory and not just in the file.
  S::SetString("name", "ab\xff");
  S::SetString("bad\xfekey", "v");
  EXPECT_EQ(S::GetString("name"), "ab\xEF\xBF\xBD");
  ASSERT_TRUE(S::Save()) << "the JSON writer must not choke on it";
  S::Reload();
  EXPECT_EQ(S::GetString("name"), "ab\xEF\xBF\xBD");
  // The file holds the repaired key, yet the raw one still finds it, so lookups must repair a key
  // the same way as setters do.
  EXPECT_EQ(S::GetString("bad\xfekey"), "v");
}

TEST_F(Settings, ReadsAHandWrittenFile) {
  WriteRaw(file_, R"({"volume": 0.75, "lang": "ar", "width": 1280, "big": 4294967, "neg": -3, "e": 1e3})");
  S::Reload();
  EXPECT_EQ(S::GetFloat("volume"), 0.75f);
  EXPECT_EQ(S::GetString("lang"), "ar");
  EXPECT_EQ(S::GetInt("width"), 1280);
  EXPECT_EQ(S::GetInt("big"), 4294967);
  EXPECT_EQ(S::GetInt("neg"), -3);
  EXPECT_EQ(S::GetFloat("e"), 1000.0f);
  EXPECT_TRUE(problems_.empty());
}

// An int setting reads every number form of a whole number; anything else reads the default,
// as a missing key does.
TEST_F(Settings, IntReadsEveryFormOfAWholeNumber) {
  struct Case {
    const char* json;
    // Empty when the value is not a whole number within int range.
    std::optional<int> value;
  };
  // Text counts as well as numbers: " 7 " reads as 7 despite its spaces, and "-3e1" as -30. 1.5
  // has a fraction and 2147483648.0 is one above INT_MAX, so both give nothing.
  const Case cases[] = {{"1", 1},          {"1.0", 1},      {"1e0", 1},       {"\"1\"", 1},   {"\" 7 \"", 7},
                        {"-2.0", -2},      {"\"-3e1\"", -30}, {"16777216.0", 16777216},
                        {"1.5", {}},       {"\"1.5\"", {}},  {"\"yes\"", {}}, {"\"\"", {}},
                        {"2147483648.0", {}}, {"\"nan\"", {}}, {"\"inf\"", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    WriteRaw(file_, std::string("{\"k\": ") + c.json + "}");
    S::Reload();
    EXPECT_EQ(S::FindInt("k"), c.value);
    // No case has the value -9, so getting it back proves that the default was used.
    EXPECT_EQ(S::GetInt("k", -9), c.value.value_or(-9));
  }
}

TEST_F(Settings, FileKeepsEachValuesType) {
  S::SetInt("i", 3);
  S::SetFloat("f", 3.0f);
  S::SetFloat("tenth", 0.1f);
  S::SetString("s", "3");
  ASSERT_TRUE(S::Save());
  const auto j = nlohmann::json::parse(ReadRaw(file_));
  EXPECT_TRUE(j["i"].is_number_integer());
  EXPECT_TRUE(j["f"].is_number_float());
  EXPECT_TRUE(j["s"].is_string());
  // Widened to a double, 0.1f would print as 0.10000000149011612; the file must hold the short
  // form. The newline directly after it also means that "tenth" is the last entry, although "s"
  // was set later.
  EXPECT_NE(ReadRaw(file_).find("\"tenth\": 0.1\n"), std::string::npos) << "short float text: " << ReadRaw(file_);
}

TEST_F(Settings, DamagedFileIsMovedAsideAndGameStartsEmpty) {
  // The array and the number are valid JSON but not an object, and 1e400 is above the largest
  // double, about 1.8e308. The binary text is given its length of 3, since otherwise the string
  // would end at its leading NUL.
  const std::pair<const char*, std::string> cases[] = {
      {"not JSON", "{\"volume\": 0.5"},
      {"empty file", ""},
      {"array", "[1, 2]"},
      {"number", "42"},
      {"invalid UTF-8", "{\"a\": \"\xff\"}"},
      {"number beyond a double", R"({"a": 1e400})"},
      {"binary junk", std::string("\0\x01\x02", 3)},
  };
  int n = 0;
  // The folder is kept from case to case, so the damaged copies pile up and their numbers rise
  // from 1 to 7.
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    ++n;
    WriteRaw(file_, text);
    problems_.clear();
    S::Reload();

    EXPECT_FALSE(S::HasKey("a"));
    EXPECT_FALSE(S::HasKey("volume"));
    EXPECT_EQ(S::GetInt("a", -1), -1);
    EXPECT_TRUE(Logged("damaged"));
    EXPECT_FALSE(fs::exists(file_));
    // Earlier damaged copies are never overwritten: each case gets the next number.
    const fs::path aside = root_ / ("settings.json.damaged-" + std::to_string(n));
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadRaw(aside), text);
    EXPECT_TRUE(Logged(aside.filename().string()));
  }
  EXPECT_EQ(ReadRaw(root_ / "settings.json.damaged-1"), cases[0].second);

  S::SetInt("fresh", 1);
  ASSERT_TRUE(S::Save());
  S::Reload();
  EXPECT_EQ(S::GetInt("fresh"), 1);
}

// A value no setting can hold costs only its key; the rest of the file (every save slot's
// flag among it) stays, and the next save writes the file without it.
TEST_F(Settings, BadValueDropsOnlyThatKey) {
  // The int cases lie just outside or well above -2147483648 to 2147483647. 1e300 fits a double
  // but not a float, and -3.4028236e38 is slightly too far beyond -FLT_MAX to round back to it.
  const std::pair<const char*, const char*> cases[] = {
      {"bool", "true"},
      {"null", "null"},
      {"object", R"({"b": 1})"},
      {"array", "[1, 2]"},
      {"int above range", "3000000000"},
      {"int below range", "-2147483649"},
      {"float out of range", "1e300"},
      {"float just beyond FLT_MAX", "-3.4028236e38"},
  };
  for (const auto& [name, value] : cases) {
    SCOPED_TRACE(name);
    // The bad entry stands between good ones, so a reader that stopped at it would lose "lang".
    WriteRaw(file_, std::string(R"({"slot1_save": 1, "volume": 0.5, "bad": )") + value + R"(, "lang": "ar"})");
    problems_.clear();
    S::Reload();

    EXPECT_FALSE(S::HasKey("bad"));
    EXPECT_EQ(S::GetInt("slot1_save"), 1);
    EXPECT_EQ(S::GetFloat("volume"), 0.5f);
    EXPECT_EQ(S::GetString("lang"), "ar");
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_TRUE(Logged("'bad'"));
    EXPECT_TRUE(Logged(file_.string()));
    EXPECT_FALSE(Logged("damaged"));
    EXPECT_FALSE(fs::exists(root_ / "settings.json.damaged-1")) << "the file is not moved aside";

    // Dropping the key marks the settings as changed though no setter ran, so the next Save
    // rewrites the file and the warning does not return.
    EXPECT_TRUE(S::IsDirty());
    ASSERT_TRUE(S::Save());
    problems_.clear();
    S::Reload();
    // The streamed text is evaluated when the check fails, and then problems_ has a first element.
    EXPECT_TRUE(problems_.empty()) << problems_.front();
    EXPECT_EQ(nlohmann::json::parse(ReadRaw(file_)),
              nlohmann::json::parse(R"({"slot1_save": 1, "volume": 0.5, "lang": "ar"})"));
  }
}

TEST_F(Settings, CrashDuringSaveLeavesOldSettings) {
  S::SetInt("level", 4);
  ASSERT_TRUE(S::Save());
  // A crash mid-save leaves a partial temporary; the settings file itself is whole.
  const fs::path temp = eng::File::TempPathFor(file_);
  // The text breaks off inside a key. Reload must still read level 4 from settings.json and take
  // no notice of this leftover.
  WriteRaw(temp, "{\"level\": 5, \"na");
  S::Reload();
  EXPECT_EQ(S::GetInt("level"), 4);
  EXPECT_TRUE(problems_.empty());

  S::SetInt("level", 6);
  ASSERT_TRUE(S::Save()) << "the stale temporary does not block the next save";
  EXPECT_FALSE(fs::exists(temp));
  S::Reload();
  EXPECT_EQ(S::GetInt("level"), 6);
}

TEST_F(Settings, FailedSaveKeepsFileAndChanges) {
  S::SetInt("level", 4);
  ASSERT_TRUE(S::Save());
  const std::string before = ReadRaw(file_);
  // Makes the temporary's path a folder with something in it, which can be neither opened for
  // writing nor removed as a plain file.
  const fs::path blocker = eng::File::TempPathFor(file_) / "x";
  fs::create_directories(blocker);

  S::SetInt("level", 5);
  EXPECT_FALSE(S::Save());
  EXPECT_TRUE(Logged(root_.string()));
  EXPECT_TRUE(S::IsDirty()) << "changes stay for a later Save";
  EXPECT_EQ(S::GetInt("level"), 5);
  EXPECT_EQ(ReadRaw(file_), before) << "old file untouched";

  // The parent of the blocker is the temporary's path itself. With it gone, the kept change is
  // saved without being set again.
  fs::remove_all(blocker.parent_path());
  EXPECT_TRUE(S::Save());
  S::Reload();
  EXPECT_EQ(S::GetInt("level"), 5);
}

TEST_F(Settings, RenameImpossible) {
  // A folder now has the settings file's own name, and a file can't be renamed over it, so Save
  // fails at its last step.
  fs::create_directories(file_ / "in-the-way");
  S::Reload();  // unreadable: logged, empty settings
  EXPECT_TRUE(Logged(file_.string()));
  S::SetInt("a", 1);
  EXPECT_FALSE(S::Save());
  EXPECT_TRUE(fs::is_directory(file_ / "in-the-way"));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(root_)) names.push_back(e.path().filename().string());
  // The single name also shows that the folder was not moved aside as a damaged file would be.
  EXPECT_EQ(names, std::vector<std::string>{"settings.json"}) << "no temporary left behind";
}

}  // namespace
