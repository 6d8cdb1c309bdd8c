// A seeded game week of the content campaign, headless: the binary exits cleanly after the
// weekly accounts, a war between clans and an operation their AIs sent armies on.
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
  const test::GameRun run = test::RunGame("", dir, "--headless --scene GlobalMap_2 --frames 10080 --dt 0.1 --seed 4");
  std::filesystem::remove_all(dir);
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(" declares war on "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("ClanAI: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("TargetAttacked"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("the weekly profit report"), std::string::npos) << run.output;
  // Nobody is there to leave the report's window: the headless run does, and the week goes on.
  EXPECT_NE(run.output.find("headless: leaves campaign window 23"), std::string::npos) << run.output;
}

}  // namespace BANNERET_UNIT
