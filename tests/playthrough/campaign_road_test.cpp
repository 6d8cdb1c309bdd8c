// The campaign road played by the real game through its script driver, and the driver's own
// failures: what a script that cannot run says, and that it changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <iostream>
#include <filesystem>
#include <regex>
#include <string>

#include "engine/core/sanitizers.h"
#include "engine/window/window.h"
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

// The main menu's own "New game" (its question, then Yes) starts the slot's campaign anew,
// through the new campaign's wizard as the slot windows' road does.
TEST(PlaythroughCampaign, TheMenusNewGameQuestionOpensTheNewCampaignsWizard) {
  Playthrough road("new_game");
  const auto run = road.Run(
      "wait-scene MenuNew limit 10\n"
      "wait-visible button_new_game\n"
      "press button_new_game\n"
      "wait-window menu 1\n"
      "wait-visible button_yes\n"
      "press button_yes\n"
      "wait-scene GlobalMap_2 limit 60\n"
      "wait-window campaign 27 limit 30\n"
      "expect-setting 0save 0\n",
      1, 120);
  ASSERT_EQ(run.exit_code, 0) << Describe(road.road(), run) << run.err;
}

// In the window the advert waits for its close button: the standing rule clicks it where the
// window draws it, so the next press finds the menu free.
TEST(PlaythroughDriverWindow, TheAdvertRuleClosesARewardedAdvertByItsButton) {
  if (!eng::Window::DisplayAvailable()) {
    const char* need = std::getenv("BANNERET_REQUIRE_DISPLAY");
    if (need && *need && std::string(need) != "0") FAIL() << "no DISPLAY, but the window tests must run";
    GTEST_SKIP() << "no display";
  }
  Playthrough road("advert-window");
  const auto run = road.Run(
      "wait-scene MenuNew limit 10\n"
      "dismiss-adverts\n"
      "wait-visible menu_money_button\n"
      "press menu_money_button\n"
      "wait-visible menu_purchases_free limit 5\n"
      "press menu_purchases_free\n"
      "frames 30\n"
      "press menu_purchases_back\n",
      1, 120, /*headless=*/false);
  ASSERT_EQ(run.exit_code, 0) << Describe(road.road(), run) << run.err;
  EXPECT_NE(run.err.find("Rewarded ad full screen content closed."), std::string::npos) << run.err;
}

// ---- the campaign road ----

std::string CampaignScript() {
  return test::ReadWhole(std::filesystem::path(BANNERET_TEST_DATA).parent_path() / "playthrough" / "scripts" /
                         "campaign.script");
}
constexpr uint32_t kSeed = 1;

const nlohmann::json* Army(const nlohmann::json& campaign, int index) {
  for (const auto& a : campaign["armies"])
    if (a.value("index", -1) == index) return &a;
  return nullptr;
}

// The game seconds the driver reports for the whole run.
double GameSeconds(const test::RoadRun& run) {
  std::smatch m;
  const std::string all = run.out + run.err;
  return std::regex_search(all, m, std::regex("every step passed in ([0-9.]+) game seconds")) ? std::stod(m[1]) : 0;
}

TEST(PlaythroughCampaign, TheMenuLeadsToTheMapABattleAndBackAndASaveThatContinues) {
  Playthrough road("campaign");
  const auto run = road.Run(CampaignScript(), kSeed, 120);
  ASSERT_EQ(run.exit_code, 0) << Describe(road.road(), run);
  const double played = GameSeconds(run);
  // The pace asked of the playthrough is the release build's; the sanitizers slow it severalfold.
  if (!ENG_ASAN) {
    EXPECT_GE(played, 10 * run.wall_seconds) << "game " << played << " s in " << run.wall_seconds << " s of wall time";
  }
  std::cout << "campaign road: " << played << " game seconds in " << run.wall_seconds << " s\n";

  // On the map through the loading scene, on slot 0, with the new campaign's army.
  const auto map = road.Json("out/map.json");
  EXPECT_EQ(map.value("scene", ""), "GlobalMap_2");
  EXPECT_EQ(map["settings"]["save_index"], 0);
  EXPECT_EQ(map["settings"]["LoadLevel"], 0);
  ASSERT_TRUE(map.contains("campaign"));
  const auto* player = Army(map["campaign"], 0);
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->value("player", false));

  // The army at war the player went for is the other side of the encounter; its lord talks
  // first and his Attack leads to the battle.
  const auto before = road.Json("out/before.json");
  const auto* enemy = Army(before["campaign"], 55);
  ASSERT_NE(enemy, nullptr);
  EXPECT_TRUE(enemy->value("at_war", false)) << "the script heads for an army at war";
  const auto met = road.Json("out/encounter.json");
  EXPECT_EQ(met["windows"]["campaign"], 26) << "an army at war, met on the road, is talked to first";
  ASSERT_TRUE(met.contains("encounter"));
  ASSERT_FALSE(met["encounter"]["side_0"].empty());
  EXPECT_EQ(met["encounter"]["side_0"][0], 0) << "the player's army heads side 0";
  ASSERT_FALSE(met["encounter"]["side_1"].empty());
  EXPECT_EQ(met["encounter"]["side_1"][0], 55);

  // Fight stores the campaign battle's mode; the battle ends, and its loss window opens ten
  // game seconds after the last of a side fell.
  const auto fight = road.Json("out/fight.json");
  EXPECT_EQ(fight["settings"]["game_mod"], 0);
  EXPECT_EQ(fight["settings"]["LoadLevel"], 1) << "a field battle";
  const auto start = road.Json("out/battle.json");
  const auto over = road.Json("out/over.json");
  const auto loss = road.Json("out/loss.json");
  ASSERT_TRUE(start.contains("battle") && over.contains("battle") && loss.contains("battle"));
  EXPECT_EQ(start["battle"]["side_0"]["armies"][0], 0);
  EXPECT_EQ(start["battle"]["side_1"]["armies"][0], 55);
  EXPECT_TRUE(over["battle"]["over"]);
  EXPECT_FALSE(over["battle"]["ended"]);
  EXPECT_TRUE(loss["battle"]["ended"]);
  EXPECT_NEAR(loss.value("game_time", 0.0) - over.value("game_time", 0.0), 10.0, 0.1);
  const auto& lost = loss["battle"];
  EXPECT_GT(lost["side_0"]["dead"].get<int>() + lost["side_0"]["wounded"].get<int>() + lost["side_1"]["dead"].get<int>() +
                lost["side_1"]["wounded"].get<int>(),
            0)
      << "the battle was fought";

  // Back on the map through the loading scene, each side's armies hold what they took into
  // the battle less the dead, and less the wounded among the fit, type by type as the loss
  // window listed them. An army's lord comes back fit: the map unit's commander record stands
  // in for the saved lord stack.
  const auto after = road.Json("out/after.json");
  EXPECT_EQ(after.value("scene", ""), "GlobalMap_2");
  ASSERT_TRUE(after.contains("campaign"));
  for (const char* side : {"side_0", "side_1"}) {
    // count, fit before; count, fit after; a lord of the type among them
    std::map<std::pair<int, int>, std::array<int, 5>> books;
    const auto& armies = start["battle"][side]["armies"];
    for (const auto& a : start["battle"]["armies"]) {
      if (std::find(armies.begin(), armies.end(), a["index"]) == armies.end()) continue;
      for (const auto& u : a["units"]) {
        auto& b = books[{u["clan"].get<int>(), u["type"].get<int>()}];
        b[0] += u["count"].get<int>();
        b[1] += u["alive"].get<int>();
        b[4] |= u["lord"].get<bool>() ? 1 : 0;
      }
      const auto* back = Army(after["campaign"], a["index"].get<int>());
      ASSERT_NE(back, nullptr) << "army " << a["index"];
      for (const auto& u : (*back)["units"]) {
        auto& b = books[{u["clan"].get<int>(), u["type"].get<int>()}];
        b[2] += u["count"].get<int>();
        b[3] += u["alive"].get<int>();
      }
    }
    std::map<std::pair<int, int>, std::pair<int, int>> losses;  // dead, wounded
    for (const auto& d : lost[side]["dead_by_type"]) losses[{d["clan"], d["type"]}].first += d["count"].get<int>();
    for (const auto& d : lost[side]["wounded_by_type"]) losses[{d["clan"], d["type"]}].second += d["count"].get<int>();
    for (const auto& [key, b] : books) {
      const auto [dead, wounded] = losses[key];
      EXPECT_EQ(b[2], b[0] - dead) << side << " clan " << key.first << " type " << key.second << ": soldiers";
      if (!b[4]) {
        EXPECT_EQ(b[3], b[1] - dead - wounded) << side << " clan " << key.first << " type " << key.second << ": fit";
      }
    }
  }

  // The game menu's save, then the menu's continue on slot 0: the same money, date (the slot
  // keeps the hour) and armies of the two sides.
  const auto saved = road.Json("out/saved.json");
  const auto continued = road.Json("out/continued.json");
  EXPECT_EQ(continued.value("scene", ""), "GlobalMap_2");
  EXPECT_EQ(continued["settings"]["save_index"], 0);
  ASSERT_TRUE(saved.contains("campaign") && continued.contains("campaign"));
  const auto& a = saved["campaign"];
  const auto& b = continued["campaign"];
  EXPECT_EQ(a["money"], b["money"]);
  EXPECT_EQ(a["fame"], b["fame"]);
  for (const char* part : {"year", "month", "day", "hour"}) EXPECT_EQ(a["date"][part], b["date"][part]) << part;
  for (int index : {0, 55}) {
    const auto *x = Army(a, index), *y = Army(b, index);
    ASSERT_TRUE(x && y) << "army " << index;
    EXPECT_EQ((*x)["units"], (*y)["units"]) << "army " << index;
  }
  const auto *x = Army(a, 0), *y = Army(b, 0);
  EXPECT_EQ((*x)["position"], (*y)["position"]) << "the player's army stands where it was saved";
  for (const char* file : {"SM0.xml", "SG0.xml", "SC0.xml", "SCU0.xml", "SCH0.xml", "SUNITS0.xml", "SB0.xml"})
    EXPECT_TRUE(std::filesystem::exists(road.data() / file)) << file;
}

// Seeded, the road replays: two fresh processes write the same slot files byte for byte. (The
// profile's id is drawn from the system's secure source on purpose, so SP.xml differs.)
TEST(PlaythroughCampaign, TwoRunsOfOneSeedWriteTheSameSlotFiles) {
  Playthrough first("replay-1"), second("replay-2");
  const auto a = first.Run(CampaignScript(), kSeed, 120);
  const auto b = second.Run(CampaignScript(), kSeed, 120);
  ASSERT_EQ(a.exit_code, 0) << Describe(first.road(), a);
  ASSERT_EQ(b.exit_code, 0) << Describe(second.road(), b);
  int compared = 0;
  for (const auto& e : std::filesystem::directory_iterator(first.data())) {
    const std::string name = e.path().filename().string();
    if (name.size() < 5 || name[0] != 'S' || name == "SP.xml" || e.path().extension() != ".xml") continue;
    ++compared;
    EXPECT_EQ(test::ReadWhole(e.path()), test::ReadWhole(second.data() / name)) << name << " differs";
  }
  EXPECT_EQ(compared, 70) << "seven files for each of the ten slots";
}

// The same road in the real window, its frames still stepped by the driver, leaving pictures
// of its points for a person to look at (BANNERET_KEEP_CAPTURES keeps them).
TEST(PlaythroughCampaignWindow, TheRoadInTheWindowLeavesItsPictures) {
  if (!eng::Window::DisplayAvailable()) {
    const char* need = std::getenv("BANNERET_REQUIRE_DISPLAY");
    if (need && *need && std::string(need) != "0") FAIL() << "no DISPLAY, but the window tests must run";
    GTEST_SKIP() << "no display";
  }
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the road's battle drawn by the sanitizer build takes too long; the release suite runs it";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the road's battle drawn by the sanitizer build takes too long; the release suite runs it";
#endif
#endif
  Playthrough road("campaign-window");
  const auto run = road.Run(CampaignScript(), kSeed, 840, /*headless=*/false);
  ASSERT_EQ(run.exit_code, 0) << Describe(road.road(), run);
  const char* keep = std::getenv("BANNERET_KEEP_CAPTURES");
  for (const char* shot : {"menu", "era", "slots", "loading", "map", "encounter", "prebattle", "battle", "loss", "after",
                           "continue", "continued"}) {
    const auto png = road.data() / "shots" / (std::string(shot) + ".png");
    ASSERT_TRUE(std::filesystem::exists(png)) << png;
    EXPECT_GT(std::filesystem::file_size(png), 1000u) << png;
    if (keep) {
      std::filesystem::create_directories(keep);
      std::filesystem::copy_file(png, std::filesystem::path(keep) / ("campaign_road_" + std::string(shot) + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
}

}  // namespace BANNERET_UNIT
