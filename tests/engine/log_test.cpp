/*
 * Checks where log lines end up: in a sink callback if one is set, otherwise in log.txt under the
 * data folder and, when switched on, on stderr. The sink, the stderr switch and the data folder
 * are global settings, so the fixture sets all three before each test and resets them afterwards.
 * Sink tests collect level and text pairs, while output tests capture stderr and read the file
 * back. The remaining tests cover repeated texts, a change of folder, a folder that cannot be used
 * and a sink that itself logs.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/paths.h"
#include "support/read_file.h"

namespace fs = std::filesystem;

namespace BANNERET_UNIT {

using test::ReadRaw;

// A fresh data folder, the default outputs (no sink) and stderr off unless a test wants it.
class Log : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = MakeDir();
    eng::SetDataDir(root_);
    // SetLogSink hands back the sink it replaces, which is kept so that TearDown can reinstall it.
    oldSink_ = eng::SetLogSink({});
    eng::SetLogToStderr(false);
  }
  void TearDown() override {
    eng::SetLogSink(oldSink_);
    eng::SetLogToStderr(true);
    // The data folder is reset before the temporary folders are deleted, so the logger is not left
    // pointing at a removed one.
    eng::SetDataDir({});
    for (const auto& d : dirs_) fs::remove_all(d);
  }
  fs::path MakeDir() {
    std::string tmpl = (fs::temp_directory_path() / "banneret-log-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and tmpl holds
    // the real path afterwards. ASSERT_NE would not compile here because it returns void from a
    // function that has a result.
    EXPECT_NE(::mkdtemp(tmpl.data()), nullptr);
    dirs_.emplace_back(tmpl);
    return tmpl;
  }

  fs::path root_;
  std::vector<fs::path> dirs_;
  eng::LogSink oldSink_;
};

using Lines = std::vector<std::pair<eng::LogLevel, std::string>>;

TEST_F(Log, SinkReceivesEveryLineInsteadOfOutputs) {
  Lines got;
  // The text is copied into a std::string, so got does not depend on how long the view stays
  // valid.
  eng::SetLogSink([&](eng::LogLevel l, std::string_view m) { got.emplace_back(l, m); });
  // Stderr is switched on so that an empty capture proves the sink took its place.
  eng::SetLogToStderr(true);
  testing::internal::CaptureStderr();
  eng::LogInfo("sink info");
  eng::LogWarning("sink warning");
  eng::LogError("sink error");
  eng::Log(eng::LogLevel::Info, "");
  const std::string err = testing::internal::GetCapturedStderr();

  const Lines expected = {{eng::LogLevel::Info, "sink info"},
                          {eng::LogLevel::Warning, "sink warning"},
                          {eng::LogLevel::Error, "sink error"},
                          {eng::LogLevel::Info, ""}};
  EXPECT_EQ(got, expected);
  EXPECT_EQ(err, "") << "a sink replaces stderr";
  // This has to be checked before the sink is removed, because the later "after sink removed" line
  // goes to the default outputs.
  EXPECT_FALSE(fs::exists(root_ / "log.txt")) << "and the file";

  eng::SetLogToStderr(false);
  EXPECT_TRUE(eng::SetLogSink({})) << "returns the sink it replaces";
  eng::LogInfo("after sink removed");
  EXPECT_EQ(got.size(), expected.size());
}

TEST_F(Log, LogOnceSkipsRepeatsOfTheSameText) {
  // The seen set lives for the whole run; fresh texts keep --gtest_repeat working.
  static int run = 0;
  const std::string texture = "texture missing #" + std::to_string(++run);
  const std::string sound = "sound missing #" + std::to_string(run);
  Lines got;
  eng::SetLogSink([&](eng::LogLevel l, std::string_view m) { got.emplace_back(l, m); });
  eng::LogOnce(eng::LogLevel::Warning, texture);
  eng::LogOnce(eng::LogLevel::Warning, texture);
  // A different level does not make the text new, so this call is dropped too. Of the five calls
  // three get through.
  eng::LogOnce(eng::LogLevel::Error, texture);
  eng::LogOnce(eng::LogLevel::Warning, sound);
  eng::LogWarning(texture);  // plain Log is never filtered
  const Lines expected = {
      {eng::LogLevel::Warning, texture}, {eng::LogLevel::Warning, sound}, {eng::LogLevel::Warning, texture}};
  EXPECT_EQ(got, expected);
}

TEST_F(Log, LinesGoToLogFileAndStderr) {
  // The temporary stream closes at the end of the statement, so the old line is on disk before the
  // logger first opens the file.
  std::ofstream(root_ / "log.txt") << "line from the previous run\n";
  eng::SetLogToStderr(true);
  testing::internal::CaptureStderr();
  eng::LogInfo("starting");
  eng::LogWarning("low memory");
  eng::LogError("crashed");
  const std::string err = testing::internal::GetCapturedStderr();

  const std::string expected = "[info] starting\n[warning] low memory\n[error] crashed\n";
  EXPECT_EQ(err, expected);
  EXPECT_EQ(ReadRaw(root_ / "log.txt"), expected) << "written at once, previous run dropped";

  eng::SetLogToStderr(false);
  testing::internal::CaptureStderr();
  eng::LogInfo("quiet");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // Switching stderr off leaves the file output running.
  EXPECT_EQ(ReadRaw(root_ / "log.txt"), expected + "[info] quiet\n");
}

TEST_F(Log, FileFollowsTheDataFolder) {
  eng::LogInfo("in first");
  const fs::path second = MakeDir();
  // The folder is changed between lines, and each line must land in the folder set at the time of
  // its call.
  eng::SetDataDir(second);
  eng::LogInfo("in second");
  eng::SetDataDir(root_);
  eng::LogInfo("first again");
  EXPECT_EQ(ReadRaw(root_ / "log.txt"), "[info] in first\n[info] first again\n")
      << "returning to a folder appends; only the first open of a run starts fresh";
  EXPECT_EQ(ReadRaw(second / "log.txt"), "[info] in second\n");
}

TEST_F(Log, UnusableFolderFallsBackToStderr) {
  std::ofstream(root_ / "plain-file") << "x";
  // A regular file stands where a parent folder is needed, so creating the folder fails.
  eng::SetDataDir(root_ / "plain-file" / "data");  // cannot be created
  eng::SetLogToStderr(true);
  testing::internal::CaptureStderr();
  eng::LogError("first");
  eng::LogError("second");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[error] first\n"), std::string::npos) << err;
  EXPECT_NE(err.find("[error] second\n"), std::string::npos) << err;
  size_t warnings = 0;
  // Counts the occurrences by searching again from one past each hit.
  for (size_t at = err.find("cannot open log file"); at != std::string::npos;
       at = err.find("cannot open log file", at + 1))
    ++warnings;
  EXPECT_EQ(warnings, 1u) << "tried once, not on every line: " << err;
}

TEST_F(Log, SinkThatLogsDoesNotRecurse) {
  int calls = 0;
  eng::SetLogSink([&](eng::LogLevel, std::string_view m) {
    ++calls;
    // This line is logged while the sink is still running, so it goes to the default outputs and
    // calls stays at 1. The outer line is missing from stderr because the sink took it.
    eng::LogWarning(std::string("inside sink: ") + std::string(m));
  });
  eng::SetLogToStderr(true);
  testing::internal::CaptureStderr();
  eng::LogInfo("outer");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(err, "[warning] inside sink: outer\n");
}

}  // namespace
