// A seeded game week of the content campaign, headless: the binary exits cleanly after the
// clans went to war and their AIs sent armies out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/window_fixture.h"

namespace BANNERET_UNIT {

TEST(CampaignWeekTest, ASeededWeekOnTheMapBringsAWarAndAClanOperation) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "banneret_campaign_week";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // 10,080 frames of 0.1 s: the clock moves a minute a frame.
  const test::GameRun run = test::RunGame("", dir, "--headless --scene GlobalMap_2 --frames 10080 --dt 0.1 --seed 7");
  std::filesystem::remove_all(dir);
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(" declares war on "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("ClanAI: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("TargetAttacked"), std::string::npos) << run.output;
  // The weekly profit report joins these checks once the profit routine reports it.
}

}  // namespace BANNERET_UNIT
