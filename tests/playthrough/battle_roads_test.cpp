// The custom battle and arena roads played by the real game through its script driver, each
// on a fresh data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/sanitizers.h"
#include "engine/io/base64.h"
#include "support/playthrough.h"

namespace BANNERET_UNIT {

using test::Describe;
using test::Playthrough;

std::string Script(const std::string& name) {
  std::ifstream in(std::string(BANNERET_TEST_DATA) + "/../playthrough/scripts/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int Lost(const nlohmann::json& side) { return side.value("dead", 0) + side.value("wounded", 0); }

// The menu's custom battle: the set-up window's two clans a side take the field in waves of
// the battle size, the battle ends, and the end window's exit returns to the menu.
TEST(PlaythroughRoads, CustomBattle) {
  Playthrough road("custom_battle");
  const std::string script = Script("custom_battle.script");
  ASSERT_FALSE(script.empty());
  const auto run = road.Run(script, 7, 120);
  ASSERT_EQ(run.exit_code, 0) << Describe(road.road(), run) << run.err;

  const auto field = road.Json("out/field.json");
  ASSERT_TRUE(field.is_object()) << "no field dump";
  EXPECT_EQ(field["fight_scale"], 10) << "the settings window's smallest size";
  const int sizes[2] = {13, 12};  // the typed heads, the player's character among side 0's
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE("side " + std::to_string(side));
    const auto& s = field["side_" + std::to_string(side)];
    ASSERT_EQ(s["composition"].size(), 2u) << "two clans a side";
    EXPECT_EQ(s["total"], sizes[side]);
    // Ten on the field at once, shared by the sides' strengths.
    EXPECT_EQ(s["fielded"], field["on_field_max"][side]);
    EXPECT_EQ(s["fielded"], 5);
  }
  EXPECT_EQ(field["side_1"]["fielded_by_clan"].size(), 2u) << "both enemy clans in the first wave";

  const auto end = road.Json("out/end.json");
  ASSERT_TRUE(end["battle"]["ended"].get<bool>());
  const int lost_0 = Lost(end["battle"]["side_0"]), lost_1 = Lost(end["battle"]["side_1"]);
  EXPECT_TRUE(lost_0 == sizes[0] || lost_1 == sizes[1]) << "one side lost every soldier it brought: " << lost_0 << "/"
                                                        << lost_1;
  EXPECT_LE(lost_0, sizes[0]);
  EXPECT_LE(lost_1, sizes[1]);

  const auto menu = road.Json("out/menu.json");
  EXPECT_EQ(menu.value("scene", ""), "MenuNew");
  EXPECT_EQ(menu["settings"]["LoadLevel"], -1);
  const double game = road.Json("out/clock.json").value("game_seconds", 0.0);
  EXPECT_GT(game, 30.0);
  EXPECT_GE(game, 10 * run.wall_seconds) << "game " << game << " s in " << run.wall_seconds << " s";
  std::cout << "custom battle road: " << game << " game s in " << run.wall_seconds << " wall s\n";
}

// An attribute of slot 0's main file: the file is stored encoded, and so is the money.
std::string SlotValue(const Playthrough& road, const std::string& key, bool encoded) {
  std::ifstream in(road.data() / "SM0.xml");
  std::stringstream s;
  s << in.rdbuf();
  const auto xml = eng::Base64DecodeText(s.str());
  if (!xml) return "";
  const std::string mark = " " + key + "=\"";
  const size_t at = xml->find(mark);
  if (at == std::string::npos) return "";
  const size_t from = at + mark.size(), to = xml->find('"', from);
  const std::string value = xml->substr(from, to - from);
  return encoded ? eng::Base64DecodeText(value).value_or("") : value;
}

// From a town on the campaign map into its arena: the fee and a bet are paid, the player's
// soldier fights the tournament with a player's hands (the driver's fight-arena: the mouse
// turns him to the nearest opponent, W walks at him, the left button strikes in reach), and
// the way back to the map keeps the purse and the fame in the slot. The hands win about
// half of the seeds' tournaments (10 of seeds 1 to 20); the seeds of the list are tried
// until one wins, and one must: its prize, twice the bet and its fame are checked, as are a
// lost one's purse and fame for the rounds he lasted on the way.
TEST(PlaythroughRoads, Arena) {
  const std::string script = Script("arena.script");
  ASSERT_FALSE(script.empty());
  const std::vector<uint32_t> seeds = ENG_ASAN ? std::vector<uint32_t>{2, 3, 7} : std::vector<uint32_t>{2, 3, 7, 10, 11};
  bool won_one = false;
  for (const uint32_t seed : seeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Playthrough road("arena");
    const auto run = road.Run(script, seed, 120);
    ASSERT_EQ(run.exit_code, 0) << Describe(road.road(), run) << run.err;

    const int start = road.Json("out/map.json")["campaign"].value("money", -1);
    const auto entered = road.Json("out/arena.json");
    EXPECT_EQ(entered.value("scene", ""), "NewArena");
    EXPECT_EQ(entered["settings"]["LoadLevel"], 9) << "the town's arena button";
    const auto entry = road.Json("out/entry.json");
    EXPECT_EQ(entry["money"], start) << "the arena shows the campaign's purse";
    const int profit = entry.value("profit", 0), fame = entry.value("fame", -1);
    EXPECT_GT(profit, 0);
    EXPECT_EQ(entry["fee"], profit / 10);
    const auto paid = road.Json("out/paid.json");
    EXPECT_EQ(paid["bet"], 500);
    const int after_entry = start - profit / 10 - 500;
    EXPECT_EQ(paid["money"], after_entry) << "the fee and the bet";
    EXPECT_TRUE(paid["fighting"].get<bool>()) << "the first round began";

    const auto result = road.Json("out/result.json");
    const bool won = result["player_alive"].get<bool>();
    const int round = result.value("round", 0);
    int money = after_entry, famed = fame + 5 * round;  // 5 for each round after the first
    if (won) {
      EXPECT_GE(round + 1, 3) << "every round of the town's tournament";
      EXPECT_EQ(result.value("info", ""), "VICTORY") << "the victory is shown";
      money += profit + 2 * 500;
      famed += 20;
    } else {
      EXPECT_NE(result.value("info", "").find("LOSE"), std::string::npos) << "the loss is shown";
    }
    EXPECT_EQ(result["money"], money) << (won ? "the prize and twice the bet" : "nothing back");
    EXPECT_EQ(result["fame"], famed);

    const auto back = road.Json("out/back.json");
    EXPECT_EQ(back.value("scene", ""), "GlobalMap_2");
    EXPECT_EQ(back["settings"]["LoadLevel"], 0);
    EXPECT_EQ(back["campaign"]["money"], money);
    EXPECT_EQ(back["campaign"]["fame"], famed);
    EXPECT_EQ(SlotValue(road, "money", true), std::to_string(money)) << "saved in the slot";
    EXPECT_EQ(SlotValue(road, "fame", false), std::to_string(famed));
    const double game = road.Json("out/clock.json").value("game_seconds", 0.0);
    EXPECT_GE(game, 10 * run.wall_seconds) << "game " << game << " s in " << run.wall_seconds << " s";
    std::cout << "arena road, seed " << seed << ": " << (won ? "won" : "lost in round " + std::to_string(round + 1))
              << ", " << game << " game s in " << run.wall_seconds << " wall s\n";
    if (won || HasFailure()) {
      won_one = won;
      break;
    }
  }
  EXPECT_TRUE(won_one || HasFailure()) << "no seed of the list won the tournament";
}

// The roads' own steps refuse bad words before any frame runs, and never a path outside
// the data folder.
TEST(PlaythroughRoads, TheRoadsStepsRefuseBadWords) {
  struct Case {
    const char* script;
    const char* says;
  } cases[] = {
      {"dump-field ../field.json\n", "leaves the data folder (..)"},
      {"dump-arena /tmp/arena.json\n", "is absolute"},
      {"dump-clock out/../../clock.json\n", "leaves the data folder (..)"},
      {"type-count 2 0 0 5\n", "takes side 0 or 1"},
      {"type-count 0 0 x 5\n", "takes whole numbers, not \"x\""},
      {"slide slider_fight_scale 1.5\n", "takes a fraction from 0 to 1"},
      {"hold-attack 0\n", "takes game seconds above 0"},
      {"fight-arena 300\n", "script line 1: fight-arena takes no words"},
      {"retype side_0_catapults\n", "script line 1: retype"},
  };
  for (const Case& c : cases) {
    Playthrough road("bad_words");
    const auto run = road.Run(c.script, 1, 30);
    EXPECT_EQ(run.exit_code, 1) << c.script << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.script << "\nstderr: " << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(road.data())) << c.script << ": the data folder changed";
  }
}

}  // namespace BANNERET_UNIT
