// The forest field started straight from the command line plays a custom battle of the
// content's clans, headless, to its end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/sanitizers.h"
#include "engine/io/files.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

class FieldArmyAppTest : public test::EngineTest {};

TEST_F(FieldArmyAppTest, AHeadlessCustomBattleRunsToItsEnd) {
  constexpr bool kSanitized = ENG_ASAN;
  const struct {
    const char* what;
    // The data folder's stored settings before the run: mostly a returning player's, who has
    // seen the control layout editor that opens over a player's first battle.
    const char* settings;
    const char* dt;
    const char* frames;  // the longest the battle may take (and the seed, where it is fixed)
    bool sanitized;      // also under the sanitizers, where the default battle is too slow
  } cases[] = {
      {"the default battle size", R"({"open_button_opt": 1})", "0.02", "60000", false},
      {"everyone at once, long steps", R"({"fight_scale": 300, "open_button_opt": 1})", "0.1", "60000", true},
      // A fresh data folder: the editor would open over the battle and wait for a player.
      // Release only: a second sanitized battle would take the test past its time limit.
      {"a first battle", R"({"fight_scale": 300})", "0.1", "60000", false},
      // Two catapults a side, crewed by the bots, throwing at the ranks.
      {"with catapults", R"({"fight_scale": 40, "open_button_opt": 1, "max_catapults": 2})", "0.1", "60000", false},
      // Nothing stored, the default frame time: the default sides, 20 on the field at a
      // time, are done within 20000 frames (333 s).
      {"the default sides in a fresh folder", "{}", "0.0166666667", "20000 --seed 7", false},
  };
  for (const auto& c : cases) {
    if (kSanitized && !c.sanitized) continue;
    SCOPED_TRACE(c.what);
    const std::filesystem::path data = dir_ / std::to_string(&c - cases);
    std::filesystem::create_directories(data);
    ASSERT_TRUE(eng::File::WriteText(data / "settings.json", c.settings));
    const std::string out = (data / "out.txt").string();
    const std::string cmd = std::string(BANNERET_BINARY) + " --data-dir " + data.string() +
                            " --headless --scene Fight_forest --frames " + c.frames + " --dt " + c.dt +
                            " --until-battle-ends >" + out + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    const auto text = eng::File::ReadText(out).value_or("");
    EXPECT_EQ(WEXITSTATUS(status), 0) << text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
    const auto log = eng::File::ReadText(data / "log.txt").value_or("");
    EXPECT_NE(log.find("custom battle of clan"), std::string::npos);
    EXPECT_NE(log.find("the battle ended after"), std::string::npos);
  }
}

TEST_F(FieldArmyAppTest, UntilBattleEndsNeedsAFrameBound) {
  const std::string cmd = std::string(BANNERET_BINARY) + " --data-dir " + dir_.string() +
                          " --headless --scene Fight_forest --until-battle-ends >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
