// A campaign battle at a fortification, handed over as the campaign fills the record: both
// sides' armies, their catapults, rams and towers, the gate level, the castle's dress and
// wall towers. Each battle scene of the loading table loads and plays headless there.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/sc_ls_castle.h"
#include "battle/siege/sc_gate.h"
#include "battle/siege/sc_ram.h"
#include "battle/siege/sc_siege.h"
#include "battle/siege/sc_siege_old.h"
#include "battle/siege/sc_siege_tower.h"
#include "battle/siege/sc_ship.h"
#include "battle/siege/sc_tower.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/render/renderer.h"
#include "menu/loading_component.h"
#include "menu/scenes.h"
#include "support/content_scene_fixture.h"

namespace BANNERET_UNIT {

class SiegeHandoverTest : public test::ContentSceneTest {
 protected:
  void SetUp() override {
    ContentSceneTest::SetUp();
    test::ReturningPlayer();
    eng::Settings::SetInt("game_mod", 0);  // the campaign's level change stores it
    eng::Settings::SetInt("fight_scale", 30);
    // The player's siege switches of the campaign's battle settings.
    for (const char* key : {"rams_active", "towers_active", "catapults_active"}) eng::Settings::SetInt(key, 1);
  }
  static std::shared_ptr<ClassInventoryItem> Item(int index) {
    auto item = std::make_shared<ClassInventoryItem>();
    item->index = index;
    return item;
  }
  static std::shared_ptr<ClassGlobalMapUnit> Army(int clan, bool player, const std::vector<int>& types, int count) {
    auto army = std::make_shared<ClassGlobalMapUnit>();
    army->clan = clan;
    army->player = player;
    for (int type : types) {
      auto stack = std::make_shared<ClassGlobalTypeUnit>();
      stack->clan = clan;
      stack->type = type;
      stack->SetCount(count);
      army->unit.push_back(stack);
    }
    army->ColculateSolders();
    return army;
  }
};

TEST_F(SiegeHandoverTest, EachLevelsSceneTakesTheRecordAndPlays) {
  struct Case {
    int level;
    int defenders;  // the record's `team`
    int gate;       // gate level; -1: the scene has no gate
    int rams, towers, wall_towers, catapults, ships;
  };
  const Case cases[] = {
      {2, 1, 3, 1, 2, 4, 1, 0},   // the player storms a castle
      {3, 1, -1, 0, 0, 0, 2, 0},  // a village: no walls, both sides bring catapults
      {4, 1, 2, 1, 2, 6, 1, 0},   // a great town
      {5, 0, 1, 1, 2, 4, 1, 0},   // the player holds a castle
      {6, 1, -1, 0, 0, 0, 1, 3},  // landing from the sea
      {8, 1, -1, 0, 0, 0, 1, 3},  // the port
  };
  for (const Case& c : cases) {
    const std::string scene = LoadingComponent::SceneOf(c.level);
    SCOPED_TRACE(std::to_string(c.level) + " " + scene);
    log.clear();
    const int attackers = 1 - c.defenders;
    auto* record = Make("FightInfo")->AddComponent<sc_fight_info>();
    record->team = c.defenders;
    record->gate = std::max(c.gate, 0);
    record->gate_weapon = 1;
    record->type_castle = {1, 0, 1};
    record->tower = {2, 2, 2, 2, 1, 1, 2, 2};  // wall towers, two ballistas, wall towers
    record->landscape = 2;
    record->FU_0 = {Army(1, true, {0, 1, 2}, 8)};
    record->FU_1 = {Army(2, false, {1, 2}, 10)};
    record->siege_weapon_0 = {Item(91), Item(92)};
    record->siege_weapon_player = {record->siege_weapon_0[0]};
    record->siege_weapon_1 = {Item(91)};
    for (int side = 0; side < 2; ++side) {
      auto kit = std::make_shared<ClassFightTeam>();
      if (side == attackers) {
        kit->siege_ram2 = {Item(85)};
        kit->siege_tower = {Item(86), Item(86)};
      }
      kit->fire_stone = 5;
      record->team_set.push_back(kit);
    }
    Frames(1);  // the record marks itself to survive the load
    ASSERT_TRUE(eng::SceneManager::LoadScene(scene));
    ASSERT_EQ(Named<sc_fight_info>("FightInfo"), record);
    auto* game = Named<sc_game>("Game");
    auto* fight = Named<sc_fight>("Fight");
    ASSERT_TRUE(game && fight && game->game_setting);
    Frames(300, 0.05);
    EXPECT_EQ(game->game_mod, EnumGameMod::Battle);
    EXPECT_EQ(fight->script_fight_info.get(), record);
    EXPECT_EQ(fight->tactic_team, c.defenders);
    const ClassGameSetting& gs = *game->game_setting;
    auto* gate = dynamic_cast<sc_gate*>(gs.gate.get());
    ASSERT_EQ(gate != nullptr, c.gate >= 0);
    if (gate) {
      EXPECT_EQ(gate->health_max, 2000 * c.gate);
      EXPECT_EQ(gate->team, c.defenders);
    }
    int soldiers[2] = {};
    for (const auto& m : game->man)
      if (m && m->team >= 0 && m->team < 2) ++soldiers[m->team];
    EXPECT_GT(soldiers[0], 0);
    EXPECT_GT(soldiers[1], 0);

    int rams = 0, towers = 0, wall_towers = 0, catapults = 0;
    auto* castle = Named<sc_castle>("Castle");
    for (const auto& ref : game->siege) {
      auto* s = dynamic_cast<sc_siege*>(ref.get());
      if (!s) continue;
      switch (s->type) {
        case EnumSiegeType::ram:
          ++rams;
          break;
        case EnumSiegeType::siege_tower: {
          ++towers;
          auto* t = s->gameObject()->GetComponent<sc_siege_tower>();
          ASSERT_NE(t, nullptr);
          EXPECT_EQ(t->side, attackers);
          EXPECT_FALSE(t->target_point.empty()) << "its slot's route";
          break;
        }
        case EnumSiegeType::catapult:
          ++catapults;
          break;
        case EnumSiegeType::tower: {
          // The wall towers built for the record wear the castle's wall and roof.
          ++wall_towers;
          EXPECT_EQ(s->team, c.defenders);
          auto* t = s->gameObject()->GetComponent<sc_tower>();
          ASSERT_TRUE(t && t->body && castle && castle->material_body);
          EXPECT_EQ(t->body->sharedMaterial().get(), castle->material_body.get());
          EXPECT_EQ(s->death_material.get(), castle->material_body.get());
          if (t->roof) {
            EXPECT_TRUE(t->roof->gameObject()->activeSelf());
            EXPECT_EQ(t->roof->sharedMaterial().get(), castle->material_roof.get());
          }
          break;
        }
        default:
          break;
      }
    }
    EXPECT_EQ(rams, c.rams);
    EXPECT_EQ(towers, c.towers);
    EXPECT_EQ(wall_towers, c.wall_towers);
    EXPECT_EQ(catapults, c.catapults);
    ASSERT_EQ(fight->siege_ship.size(), static_cast<size_t>(c.ships));
    for (const auto& ship : fight->siege_ship) {
      auto* health = dynamic_cast<sc_siege_old*>(ship.get());
      ASSERT_NE(health, nullptr);
      EXPECT_EQ(health->team, attackers);
    }
    EXPECT_FALSE(LogHas("error: ")) << (log.empty() ? "" : log.back());
    eng::Runtime::Get().DestroyNow(record->gameObject());
  }
}

}  // namespace BANNERET_UNIT

namespace BANNERET_UNIT {

// The attackers of a campaign castle battle (gate level 3) man their covered ram, which rolls
// its route towards the gate, and their two catapults: crews once walked into an engine's body
// towards the find point behind it and stood there for good, and the first one to take the
// ram's controlling place made it forget the gate, so it never moved. (Whether the ram or the
// sword bots' kicks bring the gate down is the battle's business.)
TEST_F(SiegeHandoverTest, TheAttackersManTheirRamAndItRollsToTheGate) {
  eng::Random::InitState(11);
  auto* record = Make("FightInfo")->AddComponent<sc_fight_info>();
  record->team = 0;  // the player holds the castle; the attackers are all bots
  record->gate = 3;
  record->type_castle = {1, 0, 1};
  record->tower = {2, 2, 2, 2, 0, 0};
  record->FU_0 = {Army(1, true, {1, 2}, 40)};
  record->FU_1 = {Army(2, false, {1, 2}, 40)};
  for (int side = 0; side < 2; ++side) {
    auto kit = std::make_shared<ClassFightTeam>();
    if (side == 1) kit->siege_ram2 = {Item(85)};
    record->team_set.push_back(kit);
  }
  record->siege_weapon_1 = {Item(91), Item(92)};
  eng::Settings::SetInt("fight_scale", 40);
  Frames(1);
  ASSERT_TRUE(eng::SceneManager::LoadScene("FightCastleNew"));
  auto* game = Named<sc_game>("Game");
  ASSERT_TRUE(game && game->game_setting);
  const eng::Ref<sc_gate> gate = dynamic_cast<sc_gate*>(game->game_setting->gate.get());
  ASSERT_NE(gate, nullptr);
  const eng::Vector3 g = gate->transform()->position();
  const auto ground = [&](const sc_siege& ram) {
    eng::Vector3 d = ram.transform()->position() - g;
    d.y = 0;
    return d.magnitude();
  };
  double t = 0, crewed = -1;
  float start = -1, nearest = 1e9f;
  bool at_gate = false;
  std::set<const sc_siege*> catapults_manned;
  constexpr double kDt = 0.05;
  while (t < 120 && gate && !gate->death && !at_gate) {
    Frames(1, kDt);
    t += kDt;
    const auto* slot = game->game_setting->ram.get();
    auto* ram = slot ? dynamic_cast<sc_siege*>(slot->ram.get()) : nullptr;
    if (!ram) continue;
    if (start < 0) start = ground(*ram);
    if (crewed < 0 && ram->controll_man) crewed = t;
    nearest = std::min(nearest, ground(*ram));
    at_gate = nearest < ram->stop_distance;
    if (t < 40)
      for (const auto& ref : game->siege)
        if (auto* s = dynamic_cast<sc_siege*>(ref.get()); s && s->type == EnumSiegeType::catapult && s->controll_man)
          catapults_manned.insert(s);
  }
  ASSERT_GT(start, 30.0f) << "the ram starts out on the field";
  EXPECT_GT(crewed, 0) << "nobody took a place on the ram";
  EXPECT_LT(crewed, 30);
  EXPECT_LT(nearest, start - 10) << "the ram stood where it started; " << t << " s played";
  EXPECT_EQ(catapults_manned.size(), 2u) << "catapults manned within 40 s";
  eng::Runtime::Get().DestroyNow(record->gameObject());
}

}  // namespace BANNERET_UNIT
