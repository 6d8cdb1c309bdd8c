// The land siege scenes started straight from the command line play a custom battle of the
// content's clans, headless, to its end: the defenders in the courtyard and on the walls, the
// attackers out on the field crewing the ram and both towers, through the fallen gate and over
// the towers' platforms.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/sanitizers.h"
#include "engine/io/files.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

class SiegeSceneAppTest : public test::EngineTest {};

TEST_F(SiegeSceneAppTest, AHeadlessCustomBattlePlaysOnEachSiegeScene) {
  constexpr bool kSanitized = ENG_ASAN;
  const struct {
    const char* scene;
    bool sanitized;  // also under the sanitizers (bounded there: a whole battle takes too long)
  } cases[] = {{"FightCastleNew", true}, {"FightBigTownTower", false}, {"FightVillageNew", true}};
  for (const auto& c0 : cases) {
    if (kSanitized && !c0.sanitized) continue;
    const struct {
      const char* scene;
      bool to_the_end;
    } c{c0.scene, !kSanitized};
    const char* scene = c.scene;
    SCOPED_TRACE(scene);
    const std::filesystem::path data = dir_ / scene;
    std::filesystem::create_directories(data);
    // A returning player's settings (no control layout editor over the battle), rams and
    // towers on.
    ASSERT_TRUE(eng::File::WriteText(data / "settings.json", R"({"fight_scale": 40, "open_button_opt": 1, "rams_active": 1, "towers_active": 1})"));
    // Seeded, so a run repeats. Most end within 4,000 to 11,000 frames.
    const std::string out = (data / "out.txt").string();
    const std::string cmd = std::string(BANNERET_BINARY) + " --data-dir " + data.string() + " --headless --scene " +
                            scene + " --seed 7" +
                            (c.to_the_end ? " --frames 60000 --dt 0.1 --until-battle-ends" : " --frames 3000 --dt 0.1") +
                            " >" + out + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    const auto text = eng::File::ReadText(out).value_or("");
    EXPECT_EQ(WEXITSTATUS(status), 0) << text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
    const auto log = eng::File::ReadText(data / "log.txt").value_or("");
    EXPECT_NE(log.find("custom battle of clan"), std::string::npos);
    if (c.to_the_end) {
      EXPECT_NE(log.find("the battle ended after"), std::string::npos);
    }
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log.substr(0, 4000);
  }
}

}  // namespace
