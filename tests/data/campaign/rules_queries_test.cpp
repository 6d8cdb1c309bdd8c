// Clan relations, the difficulty, the make-up of armies, siege weapons in the baggage, and
// the fate of the wounded and the horses.
#include "engine/core/random.h"
#include "support/campaign_fixture.h"

namespace BANNERET_UNIT {

class RulesQueriesTest : public test::CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    Build(false);
    StartScene();
  }
  // The relation table as the clans file builds it: 0 where a pair has no record.
  void LinkRelations() {
    for (auto& c : info->clan) c->respect_clan.assign(info->clan.size(), 0);
    const auto& list = info->current_mod->clan_respect;
    for (size_t m = 0; m < list.size(); ++m) {
      auto a = static_cast<size_t>(list[m]->clan1), b = static_cast<size_t>(list[m]->clan2);
      info->clan[a]->respect_clan[b] = info->clan[b]->respect_clan[a] = static_cast<int>(m);
    }
  }
  // The draw 0..99 the next call will make, leaving the generator where it was.
  static int NextDraw() {
    auto state = eng::Random::GetState();
    int r = eng::Random::Range(0, 100);
    eng::Random::SetState(state);
    return r;
  }
};

TEST_F(RulesQueriesTest, ClanRelations) {
  // The era's records: 0-1 war, 0-4 peace, 1-4 peace; add 1-3 union.
  auto u = std::make_shared<ClassClanRespect>();
  u->clan1 = static_cast<EnumClanName>(1);
  u->clan2 = static_cast<EnumClanName>(3);
  u->state = EnumClanRespectType::Union;
  info->current_mod->clan_respect.push_back(u);
  LinkRelations();
  struct Case {
    int a, b;
    int state;
  };
  const Case cases[] = {
      {0, 1, -1},
      {1, 0, -1},
      {0, 4, 0},
      {1, 3, 1},
      {3, 1, 1},
      // No record: the table's 0 must not read record 0's war.
      {0, 2, 0},
      {2, 0, 0},
      {2, 3, 0},
      {0, 0, 0},
      // Clans the table does not know.
      {-1, 1, 0},
      {0, 9, 0},
      {9, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(info->GetClanRespect(c.a, c.b), c.state) << c.a << "-" << c.b;
    EXPECT_EQ(info->GetClanWar(c.a, c.b), c.state == -1) << c.a << "-" << c.b;
    EXPECT_EQ(info->GetClanUnion(c.a, c.b), c.state == 1) << c.a << "-" << c.b;
  }
  EXPECT_EQ(info->GetRespectRecord(1, 0), info->current_mod->clan_respect[0]);
  EXPECT_EQ(info->GetRespectRecord(0, 2), nullptr);
  // A table pointing past the records is no relation either.
  Clan(2).respect_clan[3] = 40;
  EXPECT_EQ(info->GetRespectRecord(2, 3), nullptr);

  // Any map unit of a clan at war.
  auto unit_of = [&](int clan) {
    auto* u = Make("Unit")->AddComponent<sc_global_unit>();
    u->global_unit = std::make_shared<ClassGlobalMapUnit>();
    u->global_unit->clan = clan;
    return eng::Ref<sc_global_unit>(u);
  };
  EXPECT_FALSE(info->GetClanWarGlobalUnits({}, 0));
  EXPECT_FALSE(info->GetClanWarGlobalUnits({unit_of(4), unit_of(2)}, 0));
  EXPECT_TRUE(info->GetClanWarGlobalUnits({unit_of(4), unit_of(1)}, 0));
  EXPECT_FALSE(info->GetClanWarGlobalUnits({unit_of(4), nullptr}, 0));
}

TEST_F(RulesQueriesTest, Difficulty) {
  info->difficulty = 1;
  EXPECT_EQ(info->GetDifficulty(), 1);
  EXPECT_EQ(info->GetDifficultyInvert(), 4);
  EXPECT_EQ(info->GetDifficultyClass(), info->difficulties[1]);
  info->difficulty = 5;
  EXPECT_EQ(info->GetDifficultyInvert(), 0);
  EXPECT_THROW(info->GetDifficultyClass(), std::out_of_range);
}

TEST_F(RulesQueriesTest, ArmyMakeUp) {
  // The player and the hired hero (characters and heroes), a recruit, the enemy lord
  // (a character).
  sc_info::List<ClassGlobalUnit> units = {Clan(0).units[0], Clan(0).units[1], Clan(4).units[1], Clan(1).units[0]};
  EXPECT_EQ(info->GetSoldiers(units), sc_info::List<ClassGlobalUnit>{Clan(0).units[1]});
  EXPECT_EQ(info->GetCharacters(units),
            (sc_info::List<ClassGlobalUnit>{Clan(0).units[0], Clan(4).units[1], Clan(1).units[0]}));
  EXPECT_EQ(info->GetHeroes(units), (sc_info::List<ClassGlobalUnit>{Clan(0).units[0], Clan(4).units[1]}));
  EXPECT_TRUE(info->GetHeroes({}).empty());

  auto army = std::make_shared<ClassGlobalMapUnit>();
  army->unit = {Stack(0, 0), Stack(1, 1, 40), Stack(4, 1, 3)};
  EXPECT_EQ(info->ColculateCharacters(army), 2);  // stacks, not soldiers
  EXPECT_EQ(army->character_counts, 2);
  army->unit.clear();
  EXPECT_EQ(info->ColculateCharacters(army), 0);
  EXPECT_EQ(army->character_counts, 0);
}

TEST_F(RulesQueriesTest, SiegeWeaponInTheBaggage) {
  info->objects[60]->global_type = EnumObjectConditionGlobalType::SiegeWeapons;
  auto ram = std::make_shared<ClassInventoryItem>();
  ram->index = 60;
  EXPECT_FALSE(info->CheckSiegeWeapon());
  info->GetInventory(0).push_back(ram);  // not where siege weapons are carried
  EXPECT_FALSE(info->CheckSiegeWeapon());
  auto other = std::make_shared<ClassInventoryItem>();
  other->index = 61;
  info->GetInventory(2).push_back(other);
  EXPECT_FALSE(info->CheckSiegeWeapon());
  info->GetInventory(2).push_back(ram);
  EXPECT_TRUE(info->CheckSiegeWeapon());
}

TEST_F(RulesQueriesTest, WoundedSoldiersDieByTheDrawAndTheSurgeon) {
  auto army = std::make_shared<ClassGlobalMapUnit>();
  eng::Random::InitState(11);
  for (int surgery : {0, 40, 137, 140, 300}) {
    army->surgery = surgery;
    int deaths = 0;
    for (int n = 0; n < 200; ++n) {
      auto e = Stack(1, 1, 5);
      auto loss = std::make_shared<ClassAutoFightUnit>();
      int side = n % 3;
      bool dies = surgery / 2 + 30 < NextDraw();
      ASSERT_EQ(info->KillTypeUnit(army, e, loss, side), dies) << surgery;
      auto& killed = side != 0 ? loss->unit_1 : loss->unit_0;
      auto& wounded = side != 0 ? loss->wounded_unit_1 : loss->wounded_unit_0;
      EXPECT_EQ(killed.size() + wounded.size(), 1u);
      EXPECT_EQ((dies ? killed : wounded).front(), e);
      EXPECT_EQ(e->count, dies ? 4 : 5);
      EXPECT_EQ(e->count_alive, 4);
      deaths += dies;
    }
    if (surgery <= 40) {
      EXPECT_GT(deaths, 0) << surgery;
      EXPECT_LT(deaths, 200) << surgery;
    }
    if (surgery >= 140) {
      EXPECT_EQ(deaths, 0) << surgery;
    }
  }
}

TEST_F(RulesQueriesTest, CharactersAreOnlyEverWounded) {
  auto army = std::make_shared<ClassGlobalMapUnit>();
  army->surgery = 0;
  auto& lord = UnitType(1, 0);
  auto& hero = UnitType(4, 1);
  lord.health = 77;
  eng::Random::InitState(5);
  for (int n = 0; n < 100; ++n) {
    auto loss = std::make_shared<ClassAutoFightUnit>();
    auto e = Stack(1, 0);
    EXPECT_FALSE(info->KillTypeUnit(army, e, loss, 0));
    EXPECT_EQ(e->count, 1);
    EXPECT_EQ(e->count_alive, 0);
    EXPECT_EQ(loss->wounded_unit_0, std::vector<std::shared_ptr<ClassGlobalTypeUnit>>{e});
    EXPECT_TRUE(loss->unit_0.empty());
    // Already wounded: the count stays at 0.
    EXPECT_FALSE(info->KillTypeUnit(army, e, loss, 1));
    EXPECT_EQ(e->count_alive, 0);
    EXPECT_EQ(loss->wounded_unit_1.size(), 1u);
  }
  EXPECT_EQ(lord.health, 77);  // not a hero: its health stays

  // A hero's health is set back by the surgeon: (surgery x 0.006 + 0.2) of its restore value.
  struct Case {
    int surgery, restore, health;
  };
  for (Case c : {Case{50, 100, 50}, Case{0, 100, 20}, Case{100, 50, 40}}) {
    army->surgery = c.surgery;
    hero.health_restore = c.restore;
    hero.health = 999;
    EXPECT_FALSE(info->KillTypeUnit(army, Stack(4, 1, 2), std::make_shared<ClassAutoFightUnit>(), 0));
    EXPECT_EQ(hero.health, c.health) << c.surgery;
    EXPECT_EQ(hero.health_restore, c.health) << c.surgery;
  }
}

TEST_F(RulesQueriesTest, HorsesDieByTheDrawAndTheVeterinary) {
  auto army = std::make_shared<ClassGlobalMapUnit>();
  auto rider = UnitType(1, 0).Clone(true);  // the enemy lord rides object 6
  eng::Random::InitState(2);
  for (int veterinary : {0, 60, 140}) {
    army->veterinary = veterinary;
    int deaths = 0;
    for (int n = 0; n < 100; ++n) {
      rider->item[6]->index = 6;
      rider->item[6]->health = 55;
      rider->armor[6]->value = {6};
      bool dies = veterinary / 2 + 30 < NextDraw();
      ASSERT_EQ(info->KillHorse(rider, army), dies) << veterinary;
      EXPECT_EQ(rider->item[6]->index, dies ? 0 : 6);
      EXPECT_EQ(rider->armor[6]->value[0], dies ? 0 : 6);
      if (!dies) {
        EXPECT_FLOAT_EQ(rider->item[6]->health, 10);
      }
      deaths += dies;
    }
    if (veterinary == 140) {
      EXPECT_EQ(deaths, 0);
    } else {
      EXPECT_GT(deaths, 0);
    }
  }
}

}  // namespace
