// The field-battle driver: armies scaled to the battle size, the first wave and its grids,
// the pause before side 1 advances, reinforcement waves, casualties booked in the armies'
// count records, the end of the battle, restarts and the developer keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/siege/sc_gate.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/windows.h"
#include "battle/siege/sc_siege.h"
#include "data/content_db.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/io/settings.h"
#include "support/engine_fixture.h"
#include "support/field_battle.h"

namespace BANNERET_UNIT {

// An army of one clan: each pair is a unit type and its soldiers.
std::shared_ptr<ClassGlobalMapUnit> Army(int clan, const std::vector<std::pair<int, int>>& stacks, bool player = false) {
  auto army = std::make_shared<ClassGlobalMapUnit>();
  army->clan = clan;
  army->player = player;
  for (const auto& [type, count] : stacks) {
    auto s = std::make_shared<ClassGlobalTypeUnit>();
    s->clan = clan;
    s->type = type;
    s->SetCount(count);
    army->unit.push_back(s);
  }
  return army;
}

int Team(const std::vector<std::shared_ptr<ClassFU>>& queue, size_t from, size_t to) {
  int side_0 = 0;
  for (size_t i = from; i < to && i < queue.size(); ++i) side_0 += queue[i]->team == 0 ? 1 : 0;
  return side_0;
}

// The driver and the battle manager without a battlefield: enough to build and scale armies
// and to book casualties, with the content's clans.
class FightArmyTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Object* profile_object = Make("InfoSimple");
    profile_object->SetActive(false);
    profile = profile_object->AddComponent<sc_info_simple>();
    eng::Object* info_object = Make("Info");
    info_object->SetActive(false);
    info = info_object->AddComponent<sc_info>();
    ASSERT_TRUE(content_db::Load(*info, std::filesystem::path(BANNERET_CONTENT_DIR) / "campaign", profile).ok());
    eng::Object* game_object = Make("Game");
    game_object->SetActive(false);
    game = game_object->AddComponent<sc_game>();
    game->script_info = info;
    game->game_mod = EnumGameMod::Battle;
    game->game_setting->catapults = false;
    for (int i = 0; i < 2; ++i) game->team.push_back(std::make_shared<ClassTeam>());
    eng::Object* fight_object = Make("Fight");
    fight_object->SetActive(false);
    fight = fight_object->AddComponent<sc_fight>();
    fight->script_game = game;
    fight->script_info = info;
    soldier = FirstType(1, false);
    hero = FirstType(1, true);
    ASSERT_GE(soldier, 0);
  }
  void TearDown() override {
    eng::SetContentDir({});
    EngineTest::TearDown();
  }
  // The first unit type of the clan that is (or is not) a character.
  int FirstType(int clan, bool character) const {
    const auto& units = info->clan.at(static_cast<size_t>(clan))->units;
    for (size_t t = 0; t < units.size(); ++t)
      if (units[t] && units[t]->character == character) return static_cast<int>(t);
    return -1;
  }
  // The casualty of one soldier of the army's first stack on `side`, as the soldier reports it.
  std::shared_ptr<ClassFU> Entry(const std::shared_ptr<ClassGlobalMapUnit>& army, size_t stack, int side,
                                 bool player = false) {
    auto e = std::make_shared<ClassFU>();
    e->global_unit = army;
    e->global_type_unit = army->unit.at(stack);
    e->unit = info->GetClanUnit(e->global_type_unit->clan, e->global_type_unit->type);
    e->team = side;
    e->player = player;
    return e;
  }

  sc_info_simple* profile = nullptr;
  sc_info* info = nullptr;
  sc_game* game = nullptr;
  sc_fight* fight = nullptr;
  int soldier = -1, hero = -1;
};

TEST_F(FightArmyTest, BothSidesAreScaledToTheBattleSize) {
  struct Case {
    const char* name;
    int r0, r1, size, tactics;
    int want_0, want_1;
    int width, height;  // side 0's first formation
  };
  const Case cases[] = {
      {"300 against 100 at 100", 300, 100, 100, 0, 75, 25, 9, 8},
      {"reserves smaller than the size", 30, 40, 100, 0, 30, 40, 5, 6},
      {"a side below a fifth fields only its reserve", 5, 200, 100, 0, 5, 95, 2, 2},
      {"the weaker side keeps a fifth", 30, 400, 100, 0, 20, 80, 4, 5},
      {"tactics 30 for the weaker side", 100, 300, 100, 30, 32, 68, 6, 5},
      {"tactics do not help the stronger side", 300, 100, 100, 30, 75, 25, 9, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fight->FU.clear();
    for (auto& r : fight->FU_all) r->FU.clear();
    fight->load_units = false;
    fight->use_tactic = c.tactics > 0;
    fight->fight_scale = c.size;
    // The bonus needs a hand-over record and the player's army.
    eng::Object* record = c.tactics > 0 ? Make("FightInfo") : nullptr;
    fight->script_fight_info = record ? record->AddComponent<sc_fight_info>() : nullptr;
    fight->global_map_player = Army(1, {});
    fight->global_map_player->tactics = c.tactics;
    fight->FU_0 = {Army(1, {{hero, 1}, {soldier, c.r0 - 1}}, true)};
    fight->FU_1 = {Army(2, {{FirstType(2, false), c.r1}})};
    fight->LoadFightUnits();
    EXPECT_EQ(fight->unit_0_scale, c.want_0);
    EXPECT_EQ(fight->unit_1_scale, c.want_1);
    EXPECT_EQ(fight->unit_all_scale, c.r0 + c.r1);
    // The queue: side 0 first, its head the player's own character, then side 1.
    ASSERT_EQ(static_cast<int>(fight->FU.size()), c.want_0 + c.want_1);
    EXPECT_TRUE(fight->FU.front()->player);
    EXPECT_EQ(Team(fight->FU, 0, static_cast<size_t>(c.want_0)), c.want_0);
    EXPECT_EQ(Team(fight->FU, static_cast<size_t>(c.want_0), fight->FU.size()), 0);
    EXPECT_EQ(fight->ReserveCount(0), c.r0 - c.want_0);
    EXPECT_EQ(fight->ReserveCount(1), c.r1 - c.want_1);
    EXPECT_EQ(fight->fight_sit[0]->count_max, c.want_0);
    EXPECT_EQ(fight->fight_sit[0]->squad_width, c.width);
    EXPECT_EQ(fight->fight_sit[0]->squad_height, c.height);
    EXPECT_EQ(fight->unit_start_count_0 > 0, true);
    fight->unit_start_count_0 = fight->unit_start_count_1 = 0;
    if (record) eng::Destroy(record);
  }
}

TEST_F(FightArmyTest, EveryLivingSoldierIsOneReserveEntryOfHisStack) {
  fight->fight_scale = 0;  // nothing queued: the reserves stay whole
  auto own = Army(1, {{hero, 1}, {soldier, 4}}, true);
  own->unit[1]->count_alive = 3;  // one wounded stays at home
  auto ally = Army(1, {{soldier, 2}});
  ally->active = false;  // not in this battle
  fight->alone = true;
  fight->FU_0 = {own, ally, Army(1, {{soldier, 6}})};
  fight->FU_1 = {Army(2, {{FirstType(2, false), 5}})};
  fight->LoadFightUnits();
  // Alone: only the player's own character of side 0.
  ASSERT_EQ(fight->ReserveCount(0), 1);
  EXPECT_TRUE(fight->FU_all[0]->FU[0]->player);
  ASSERT_EQ(fight->ReserveCount(1), 5);
  for (const auto& e : fight->FU_all[1]->FU) EXPECT_EQ(e, fight->FU_all[1]->FU[0]) << "one entry per stack";
  EXPECT_EQ(fight->unit_count_0, 1 + 3 + 2 + 6);  // every army's fit soldiers, in the battle or not
}

TEST_F(FightArmyTest, CasualtiesAreKilledOrWoundedBySurgery) {
  struct Case {
    int surgery;
    bool character;
  };
  for (const Case c : {Case{0, false}, Case{60, false}, Case{60, true}}) {
    SCOPED_TRACE("surgery " + std::to_string(c.surgery) + (c.character ? ", a character" : ""));
    auto army = Army(1, {{c.character ? hero : soldier, 200}});
    army->surgery = c.surgery;
    fight->unit_loss = std::make_shared<ClassAutoFightUnit>();
    int killed = 0, wounded = 0;
    for (int seed = 1; seed <= 100; ++seed) {
      eng::Random::InitState(static_cast<uint32_t>(seed));
      const bool dies = !c.character && eng::Random::Range(0, 100) > c.surgery / 2 + 30;
      eng::Random::InitState(static_cast<uint32_t>(seed));
      fight->DeathUnit(Entry(army, 0, 1));
      (dies ? killed : wounded) += 1;
    }
    const ClassGlobalTypeUnit& stack = *army->unit[0];
    EXPECT_EQ(stack.count, 200 - killed);
    EXPECT_EQ(stack.count_alive, 200 - killed - wounded);
    EXPECT_EQ(static_cast<int>(fight->unit_loss->unit_1.size()), killed);
    EXPECT_EQ(static_cast<int>(fight->unit_loss->wounded_unit_1.size()), wounded);
    EXPECT_TRUE(fight->unit_loss->unit_0.empty() && fight->unit_loss->wounded_unit_0.empty());
    if (c.character) {
      EXPECT_EQ(killed, 0);
    } else if (c.surgery == 0) {
      EXPECT_GT(killed, 50);
    } else {
      EXPECT_LT(killed, 55);
    }
  }
  // Another battle mode: no driver work at all.
  auto army = Army(1, {{soldier, 3}});
  game->game_mod = EnumGameMod::Standard;
  fight->DeathUnit(Entry(army, 0, 0));
  EXPECT_EQ(army->unit[0]->count_alive, 3);
}

TEST_F(FightArmyTest, ThePlayerRisesAgainWhileBandagingAllows) {
  // Bandaging 20: twice, each time with (0.2 + 0.12) of the restore value.
  eng::Object* record_object = Make("FightInfo");
  auto* record = record_object->AddComponent<sc_fight_info>();
  auto own = Army(1, {{hero, 1}, {soldier, 10}}, true);
  own->bandaging = 20;
  record->global_map_player = own;
  record->FU_0 = {own};
  record->FU_1 = {Army(2, {{FirstType(2, false), 10}})};
  record->team_set = {std::make_shared<ClassFightTeam>(), std::make_shared<ClassFightTeam>()};
  fight->script_fight_info = nullptr;
  eng::Settings::SetInt("fight_scale", 2);
  fight->Start();  // reads the record
  ASSERT_EQ(fight->respawn_count, 2);
  fight->LoadFightUnits();
  auto player = fight->FU.front();
  ASSERT_TRUE(player->player);
  ClassGlobalUnit& me = *player->unit;
  me.hero = true;
  me.health = me.health_restore = 1000;
  const auto cut = [](float skill, int value) { return static_cast<int>((skill * 0.006f + 0.2f) * static_cast<float>(value)); };
  fight->DeathUnit(player);
  EXPECT_EQ(me.health, cut(20, 1000));
  EXPECT_EQ(me.health_restore, me.health);
  EXPECT_EQ(fight->respawn_count, 1);
  EXPECT_TRUE(fight->respawn_player);
  EXPECT_EQ(fight->FU_all[0]->FU.front(), player) << "at the head of side 0's reserve";
  EXPECT_TRUE(fight->unit_loss->wounded_unit_0.empty()) << "no loss";
  EXPECT_EQ(own->unit[0]->count_alive, 1);

  // The next wave of side 0 brings him first.
  game->team[0]->man.clear();
  fight->FU.clear();
  fight->AddSupport();
  ASSERT_FALSE(fight->FU.empty());
  EXPECT_EQ(fight->FU.front(), player);
  EXPECT_TRUE(player->support);
  EXPECT_FALSE(fight->respawn_player);

  // The second rise, then no more: wounded like any hero, health cut by surgery.
  fight->DeathUnit(player);
  EXPECT_EQ(me.health, cut(20, cut(20, 1000)));
  EXPECT_EQ(fight->respawn_count, 0);
  fight->FU_all[0]->FU.erase(fight->FU_all[0]->FU.begin());
  fight->DeathUnit(player);
  EXPECT_EQ(me.health, cut(0, cut(20, cut(20, 1000))));  // surgery 0
  EXPECT_EQ(own->unit[0]->count_alive, 0);
  EXPECT_EQ(own->unit[0]->count, 1);
  EXPECT_EQ(fight->unit_loss->wounded_unit_0.size(), 1u);
}

TEST_F(FightArmyTest, ExperienceGoesToSideZerosStacks) {
  auto own = Army(1, {{soldier, 5}});
  auto enemy = Army(2, {{FirstType(2, false), 5}});
  fight->AddExperience(Entry(own, 0, 0), 40);
  fight->AddExperience(Entry(enemy, 0, 1), 40);
  EXPECT_EQ(own->unit[0]->experience, 40);
  EXPECT_EQ(enemy->unit[0]->experience, 0);
}

TEST_F(FightArmyTest, TheHornSoundsWhenOneEntryIsLeft) {
  for (const size_t queued : {size_t{1}, size_t{2}, size_t{5}}) {
    SCOPED_TRACE(std::to_string(queued) + " queued");
    fight->fight_ready = false;
    fight->FU.clear();
    for (size_t i = 0; i < queued; ++i) fight->FU.push_back(std::make_shared<ClassFU>());
    for (int frame = 0; frame < 5; ++frame) fight->CreateFight();
    EXPECT_TRUE(fight->FU.empty());
    EXPECT_EQ(fight->fight_ready, queued > 1);
  }
}

// A custom battle's engine count comes from its window: a hand-over record left over from an
// earlier battle, with fewer engines listed, gives what it has and the rest are made up.
TEST_F(FightArmyTest, ACustomBattleFieldsItsEnginesPastALeftoverRecordsList) {
  game->game_mod = EnumGameMod::CustomBattle;
  eng::Object* record_object = Make("FightInfo");
  auto* record = record_object->AddComponent<sc_fight_info>();
  auto listed = std::make_shared<ClassInventoryItem>();
  listed->index = 92;
  record->siege_weapon_0 = {listed};
  fight->script_fight_info = record;
  fight->catapults_0 = 3;
  fight->catapults_1 = 2;
  fight->fight_scale_max = 100;
  eng::Object* a = Make("a");
  eng::Object* b = Make("b");
  fight->AddCatapults(&a->transform(), &b->transform());
  ASSERT_EQ(fight->FU_siege_0.size(), 3u);
  ASSERT_EQ(fight->FU_siege_1.size(), 2u);
  EXPECT_EQ(fight->FU_siege_0[0]->siege, listed);
  for (const auto& e : fight->FU_siege_0) {
    ASSERT_TRUE(e->siege);
    EXPECT_TRUE(e->siege->index == 91 || e->siege->index == 92);
  }
}

TEST_F(FightArmyTest, StonesFeedFireStonesUntilTheyRunOut) {
  int stone = -1;
  for (size_t i = 1; i < info->objects.size() && stone < 0; ++i)
    if (info->objects[i] && info->objects[i]->type != 16) stone = static_cast<int>(i);
  ASSERT_GT(stone, 0);
  info->objects[static_cast<size_t>(stone)]->type = 16;
  while (info->inventory.size() < 3) info->inventory.push_back(std::make_shared<ClassInventory>());
  auto& siege_inventory = info->GetInventory(2);
  auto item = [](int object, float health) {
    auto i = std::make_shared<ClassInventoryItem>();
    i->index = object;
    i->health = health;
    return i;
  };
  siege_inventory = {item(91, 100), item(stone, 30)};
  fight->AddStones();
  ASSERT_EQ(fight->stones.size(), 1u);
  fight->fire_stones = {0, 3};
  auto* engine = Make("Engine")->AddComponent<sc_siege>();
  engine->team = 1;
  engine->player = true;
  fight->FireStone(engine);
  EXPECT_EQ(fight->fire_stones[1], 2);
  EXPECT_FLOAT_EQ(fight->stones[0]->health, 10);
  fight->FireStone(engine);
  EXPECT_TRUE(fight->stones.empty());
  EXPECT_EQ(siege_inventory.size(), 1u) << "the spent stone leaves the inventory";
  engine->player = false;
  fight->FireStone(engine);  // not the player's engine: his stones stay as they are
  fight->RemoveStone();      // none left: nothing happens
  EXPECT_EQ(fight->fire_stones[1], 0);
  EXPECT_EQ(siege_inventory.size(), 1u);
}

// ---- on the forest field ----

class FieldArmyTest : public test::EngineTest {
 protected:
  void TearDown() override {
    battle.Unload();
    EngineTest::TearDown();
  }
  // The forest field with the driver deploying `r0` soldiers of clan 1 against `r1` of clan 2.
  // With `player`, the army's first stack is one more soldier: the player's own.
  void Deploy(int r0, int r1, int size, bool player = false) {
    eng::Random::InitState(7);
    eng::Settings::SetInt("fight_scale", size);
    eng::Settings::SetInt("fight_dis", 2);
    std::string error;
    ASSERT_TRUE(battle.Load(&error, [&](test::FieldBattle& b) {
      const auto a = b.UnitFor(1, test::FieldBattle::Role::melee);
      const auto e = b.UnitFor(2, test::FieldBattle::Role::melee);
      b.fight->FU_0 = {player ? Army(1, {{a->type, 1}, {a->type, r0}}, true) : Army(1, {{a->type, r0}})};
      b.fight->FU_1 = {Army(2, {{e->type, r1}})};
      b.fight->catapults_0 = b.fight->catapults_1 = 0;
    })) << error;
    fight = battle.fight;
    game = battle.game;
  }
  // Frames until the queue is empty; false when it never empties.
  bool Deployed(int limit = 400) {
    for (int i = 0; i < limit && !fight->FU.empty(); ++i) Frames(1, 0.02);
    Frames(2, 0.02);  // the last soldiers' start
    return fight->FU.empty();
  }
  std::vector<sc_man*> Soldiers(int side) const {
    std::vector<sc_man*> out;
    for (const auto& r : game->team[static_cast<size_t>(side)]->man)
      if (auto* m = dynamic_cast<sc_man*>(r.get()); m && !m->death) out.push_back(m);
    return out;
  }
  void Kill(sc_man* m) { m->Damage(100000, eng::Vector3::zero(), 0, nullptr, -2, EnumDamageType::none); }
  // Kills side's soldiers until `left` stand.
  void KillDownTo(int side, int left) {
    auto list = Soldiers(side);
    for (size_t i = static_cast<size_t>(std::max(left, 0)); i < list.size(); ++i) Kill(list[i]);
  }
  int Window() const { return static_cast<int>(game->script_windows->current_window); }

  test::FieldBattle battle;
  sc_fight* fight = nullptr;
  sc_game* game = nullptr;
};

TEST_F(FieldArmyTest, AnEncounterDeploysInGridsFacingEachOther) {
  Deploy(300, 100, 100);
  EXPECT_EQ(fight->unit_0_scale, 75);
  EXPECT_EQ(fight->unit_1_scale, 25);
  ASSERT_TRUE(fight->friend_point && fight->enemy_point);
  // Far apart: the third pair of spawn points, facing each other.
  const eng::Vector3 own = fight->friend_point->position(), enemy = fight->enemy_point->position();
  EXPECT_NEAR(std::abs(own.z - enemy.z), 100, 0.01);
  EXPECT_GT(eng::Vector3::Dot(fight->friend_point->forward(), (enemy - own).normalized()), 0.99f);
  EXPECT_GT(eng::Vector3::Dot(fight->enemy_point->forward(), (own - enemy).normalized()), 0.99f);
  // Two or three soldiers a frame.
  std::vector<int> per_frame;
  size_t before = fight->FU.size();
  while (!fight->FU.empty() && per_frame.size() < 100) {
    Frames(1, 0.02);
    per_frame.push_back(static_cast<int>(before - fight->FU.size()));
    before = fight->FU.size();
  }
  ASSERT_TRUE(fight->FU.empty());
  per_frame.pop_back();  // the last frame takes what is left
  for (int n : per_frame) EXPECT_TRUE(n == 2 || n == 3) << n;
  Frames(2, 0.02);
  ASSERT_EQ(Soldiers(0).size(), 75u);
  ASSERT_EQ(Soldiers(1).size(), 25u);
  // Each side stands in its grid in front of its point: 10 by 8 places two metres apart.
  for (int side = 0; side < 2; ++side) {
    eng::Transform* point = side == 0 ? fight->friend_point.get() : fight->enemy_point.get();
    const ClassFS& fs = *fight->fight_sit[static_cast<size_t>(side)];
    EXPECT_TRUE(fs.create);
    const float half_w = fight->step * (static_cast<float>(fs.squad_width) * 0.5f + 1.5f);
    const float depth = fight->step * (static_cast<float>(fs.squad_height) * 0.5f + 2.5f);
    for (sc_man* m : Soldiers(side)) {
      const eng::Vector3 local = point->InverseTransformPoint(m->transform()->position());
      EXPECT_LE(std::abs(local.x), half_w) << "side " << side;
      EXPECT_LE(std::abs(local.z), depth) << "side " << side;
      EXPECT_EQ(m->fight_unit->team, side);
    }
  }
  EXPECT_TRUE(fight->fight_ready) << "the horn sounded";
}

TEST_F(FieldArmyTest, SideOneWaitsForTheReadyButton) {
  eng::Settings::SetInt("fight_time", 1);
  Deploy(20, 20, 40);
  ASSERT_TRUE(fight->fight_time);
  Frames(300, 0.02);  // six seconds of waiting
  EXPECT_EQ(Soldiers(0).size(), 20u);
  EXPECT_EQ(Soldiers(1).size(), 0u);
  ASSERT_FALSE(fight->FU.empty());
  EXPECT_EQ(fight->FU.front()->team, 1);
  fight->ReadyToFight();
  EXPECT_TRUE(Deployed());
  EXPECT_EQ(Soldiers(1).size(), 20u);
}

// The player's soldier, placed first, moves to the end of his side's list once side 0's
// first wave stands, and only then: a later wave lines up behind him.
TEST_F(FieldArmyTest, ThePlayerGoesToTheEndOfHisSideWhenTheFirstWaveStands) {
  Deploy(99, 100, 40, true);
  ASSERT_EQ(fight->unit_0_scale, 20);
  const ClassFS& own = *fight->fight_sit[0];
  for (int i = 0; i < 100 && !game->script_man; ++i) Frames(1, 0.02);
  sc_man* player = game->script_man.get();
  ASSERT_TRUE(player);
  for (int i = 0; i < 100 && !own.create; ++i) {
    ASSERT_EQ(Soldiers(0).front(), player) << "first until the wave stands";
    Frames(1, 0.02);
  }
  ASSERT_TRUE(Deployed());
  ASSERT_TRUE(own.create);
  ASSERT_EQ(Soldiers(0).size(), 20u);
  EXPECT_EQ(Soldiers(0).back(), player);
  EXPECT_TRUE(fight->insert_player_team);
  EXPECT_EQ(Soldiers(1).back()->player, false);

  Frames(260, 0.02);  // past the five seconds before the first reserve check
  for (sc_man* m : Soldiers(0))
    if (m != player && Soldiers(0).size() > 10) Kill(m);
  Frames(1, 0.02);
  ASSERT_FALSE(fight->FU.empty()) << "a wave is queued";
  ASSERT_TRUE(Deployed());
  const auto side = Soldiers(0);
  ASSERT_EQ(side.size(), 20u);
  EXPECT_NE(side.back(), player);
  EXPECT_EQ(std::count(side.begin(), side.end(), player), 1);
}

TEST_F(FieldArmyTest, ASideAtHalfStrengthGetsAWave) {
  Deploy(100, 100, 40);
  ASSERT_TRUE(Deployed());
  Frames(260, 0.02);  // past the five seconds before the first check
  ASSERT_EQ(fight->unit_0_scale, 20);
  KillDownTo(0, 11);
  Frames(3, 0.02);
  EXPECT_TRUE(fight->FU.empty()) << "eleven of twenty still hold";
  KillDownTo(0, 10);
  Frames(1, 0.02);
  // Half the share is queued, and the wave's first already walk in at the grid's start.
  EXPECT_EQ(fight->ReserveCount(0), 70);
  EXPECT_EQ(static_cast<int>(fight->FU.size()) + fight->fight_sit[0]->count, 10);
  EXPECT_LE(fight->fight_sit[0]->count, 3);
  for (const auto& e : fight->FU) {
    EXPECT_EQ(e->team, 0);
    EXPECT_TRUE(e->support);
  }
  // Killed and wounded are booked in the army's stack.
  const ClassGlobalTypeUnit& stack = *fight->FU_0[0]->unit[0];
  const int killed = static_cast<int>(fight->unit_loss->unit_0.size());
  EXPECT_EQ(killed + static_cast<int>(fight->unit_loss->wounded_unit_0.size()), 10);
  EXPECT_EQ(stack.count, 100 - killed);
  EXPECT_EQ(stack.count_alive, 90);
}

TEST_F(FieldArmyTest, AWipedOutSideEndsTheBattleAndARestartDeploysTheSurvivors) {
  Deploy(12, 6, 100);
  ASSERT_TRUE(Deployed());
  Frames(260, 0.02);
  KillDownTo(1, 0);
  Frames(2, 0.02);
  EXPECT_TRUE(fight->restart);
  EXPECT_TRUE(fight->winner);
  EXPECT_EQ(Window(), static_cast<int>(EnumWindow::none)) << "the end window waits 10 s";
  Frames(520, 0.02);
  EXPECT_EQ(Window(), static_cast<int>(EnumWindow::fight_loss));
  // Side 1's killed stacks are gone, its wounded stay.
  for (const auto& s : fight->FU_1[0]->unit) EXPECT_GE(s->count, 1);

  // Fight on: the field is cleared, then side 0's fit soldiers come back; side 1 has none
  // fit, so the battle ends again.
  game->script_windows->Back();
  fight->Restart();
  EXPECT_FALSE(fight->restart);
  for (int i = 0; i < 300 && fight->add_units_calls == 0; ++i) Frames(1, 0.02);
  ASSERT_EQ(fight->add_units_calls, 1);
  EXPECT_EQ(fight->FU.size(), 12u);
  EXPECT_TRUE(Deployed());
  EXPECT_EQ(Soldiers(0).size(), 12u);
  Frames(300, 0.02);
  EXPECT_TRUE(fight->restart) << "ended again";
}

TEST_F(FieldArmyTest, BothSidesFallingInOneFrameEndTheBattleAsLost) {
  Deploy(5, 5, 100);
  ASSERT_TRUE(Deployed());
  Frames(260, 0.02);
  KillDownTo(0, 0);
  KillDownTo(1, 0);
  Frames(2, 0.02);
  EXPECT_TRUE(fight->restart) << "the check does not wait for a soldier that never comes";
  EXPECT_FALSE(fight->winner);
  EXPECT_TRUE(LogHas("both sides fell at once"));
}

TEST_F(FieldArmyTest, DeveloperKeysWorkOnlyBehindTheirSwitch) {
  Deploy(10, 10, 100);
  ASSERT_TRUE(Deployed());
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "switched on" : "off by default");
    if (on) eng::Settings::SetInt("developer_keys", 1);
    const size_t before = Soldiers(1).size() + Soldiers(0).size();
    eng::InputFeed::KeyDown(eng::KeyCode::U);
    eng::InputFeed::KeyDown(eng::KeyCode::Y);
    Frames(1, 0.02);
    eng::InputFeed::KeyUp(eng::KeyCode::U);
    eng::InputFeed::KeyUp(eng::KeyCode::Y);
    Frames(1, 0.02);
    if (on)
      EXPECT_LT(Soldiers(1).size() + Soldiers(0).size(), before);
    else
      EXPECT_EQ(Soldiers(1).size() + Soldiers(0).size(), before);
  }
}

TEST_F(FieldArmyTest, AKillEarnsTheKillersStackExperience) {
  Deploy(4, 4, 100);
  ASSERT_TRUE(Deployed());
  sc_man* killer = Soldiers(0).front();
  sc_man* victim = Soldiers(1).front();
  victim->Damage(100000, eng::Vector3::zero(), 0, killer, -2, EnumDamageType::none);
  EXPECT_EQ(fight->FU_0[0]->unit[0]->experience, 20 * victim->unit->level);
  EXPECT_GT(victim->unit->level, 0);
}

TEST_F(FightArmyTest, TheSceneGateTakesTheRecordsStrengthAndTheDefendersSide) {
  struct Case {
    const char* what;
    bool record;
    int level, team;
    int health;  // expected; the template's own without a record
  };
  const Case cases[] = {{"gate level 3 held by side 1", true, 3, 1, 6000},
                        {"gate level 1 held by side 0", true, 1, 0, 2000},
                        {"custom battle: the gate keeps its strength", false, 0, 0, 777}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* gate = Make("Gate")->AddComponent<sc_gate>();
    gate->health = gate->health_max = 777;
    gate->team = -1;
    game->game_setting->gate = gate;
    sc_fight_info* record = nullptr;
    if (c.record) {
      record = Make("FightInfo")->AddComponent<sc_fight_info>();
      record->gate = c.level;
      record->team = c.team;
    }
    fight->script_fight_info = record;
    fight->tactic_team = 0;
    fight->Start();
    EXPECT_EQ(gate->health, c.health);
    EXPECT_EQ(gate->health_max, c.health);
    EXPECT_EQ(gate->team, c.team);
    if (record) record->gameObject()->SetActive(false);
    gate->gameObject()->SetActive(false);
  }
}

}  // namespace
