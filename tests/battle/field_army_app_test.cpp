// The forest field started straight from the command line plays a custom battle of the
// content's clans, headless, to its end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/files.h"
#include "support/engine_fixture.h"

namespace {

class FieldArmyAppTest : public test::EngineTest {};

TEST_F(FieldArmyAppTest, AHeadlessCustomBattleRunsToItsEnd) {
  const std::string out = (dir_ / "out.txt").string();
  const std::string cmd = std::string(BANNERET_BINARY) + " --data-dir " + dir_.string() +
                          " --headless --scene Fight_forest --frames 60000 --dt 0.02 --until-battle-ends >" + out +
                          " 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  const auto text = eng::File::ReadText(out).value_or("");
  EXPECT_EQ(WEXITSTATUS(status), 0) << text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
  const auto log = eng::File::ReadText(dir_ / "log.txt").value_or("");
  EXPECT_NE(log.find("custom battle of clan"), std::string::npos);
  EXPECT_NE(log.find("the battle ended after"), std::string::npos);
}

TEST_F(FieldArmyAppTest, UntilBattleEndsNeedsAFrameBound) {
  const std::string cmd = std::string(BANNERET_BINARY) + " --data-dir " + dir_.string() +
                          " --headless --scene Fight_forest --until-battle-ends >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
