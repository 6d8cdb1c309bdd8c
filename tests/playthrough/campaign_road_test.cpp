// The campaign road played by the real game through its script driver, and the driver's own
// failures: what a script that cannot run says, and that it changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/playthrough.h"

namespace BANNERET_UNIT {

using test::Describe;
using test::Playthrough;

TEST(PlaythroughDriver, ATinyScriptSeesTheMenuAndDumpsIt) {
  Playthrough road("menu");
  const auto run = road.Run(
      "# the menu loads\n"
      "wait-scene MenuNew limit 10\n"
      "wait-visible button_global_map\n"
      "dump out/menu.json music_volume\n"
      "expect-file out/menu.json\n",
      1, 60);
  ASSERT_EQ(run.exit_code, 0) << Describe(road.road(), run) << run.err;
  const auto dump = road.Json("out/menu.json");
  EXPECT_EQ(dump.value("scene", ""), "MenuNew");
  EXPECT_EQ(dump["windows"]["menu"], 0) << "the main panel";
  EXPECT_TRUE(dump["settings"].contains("music_volume"));
  EXPECT_FALSE(dump.contains("campaign")) << "no campaign is loaded in the menu";
  EXPECT_TRUE(std::filesystem::exists(road.data() / "settings.json")) << "the normal quit saves the settings";
}

// A script that cannot be read runs no frame: its line and why, exit 1, and the data folder
// stays as it was.
TEST(PlaythroughDriver, AScriptThatCannotRunSaysWhichLineAndWhy) {
  struct Case {
    const char* script;
    const char* says;
  } cases[] = {
      {"wait-scene MenuNew\nwait-scen MenuNew\n", "script line 2: unknown step \"wait-scen\""},
      {"dump ../outside.json\n", "script line 1: dump: \"../outside.json\" leaves the data folder (..)"},
      {"expect-file out/../../x\n", "leaves the data folder (..)"},
      {"capture /tmp/shot.png\n", "is absolute: paths are in the data folder"},
      {"log \"open quote\n", "script line 1: a quote is not closed"},
      {"frames many\n", "script line 1: frames: takes a whole number of frames, not \"many\""},
      {"press\n", "script line 1: press takes a CONTROL"},
      {"wait-scene Nowhere\n", "unknown scene \"Nowhere\""},
      {"wait-scene MenuNew limit -3\n", "limit takes game seconds above 0"},
      {"key NoSuchKey\n", "unknown key \"NoSuchKey\""},
      {"wait-window map 3\n", "takes campaign, battle or menu"},
  };
  for (const Case& c : cases) {
    Playthrough road("bad");
    const auto run = road.Run(c.script, 1, 30);
    EXPECT_EQ(run.exit_code, 1) << c.script << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.script << "\nstderr: " << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(road.data())) << c.script << ": the data folder changed";
    EXPECT_FALSE(std::filesystem::exists(road.root() / "outside.json"));
  }
}

// A step that does not come to pass fails in the driver's format, after the normal quit.
TEST(PlaythroughDriver, AWaitThatRunsOutNamesItsLineAndWhatItSaw) {
  Playthrough road("late");
  const auto run = road.Run(
      "wait-scene MenuNew\n"
      "wait-scene GlobalMap_2 limit 2\n"
      "log never\n",
      1, 60);
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_NE(run.err.find("banneret: script line 2 (wait-scene GlobalMap_2): not reached within 2 s (scene is MenuNew)"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.out.find("script: never"), std::string::npos) << "no step after the failed one runs";
  EXPECT_TRUE(std::filesystem::exists(road.data() / "settings.json")) << "the settings are saved on the way out";

  // A press of a control that is not there fails at once, not at its limit.
  Playthrough missing("press");
  const auto pressed = missing.Run("wait-scene MenuNew\npress no_such_button\n", 1, 60);
  EXPECT_EQ(pressed.exit_code, 1);
  EXPECT_NE(pressed.err.find("script line 2 (press no_such_button): no control named \"no_such_button\""),
            std::string::npos)
      << pressed.err;
}

}  // namespace BANNERET_UNIT
