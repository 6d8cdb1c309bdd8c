// The upkeep of the player's squad: food and forage, starvation of soldiers and animals,
// wounds and healing, the fighting spirit and the squad's stamina, training, desertion and
// the wear of equipment. Each routine runs from the engine's delayed-call queue as the
// schedule issues it; the random source is seeded and the statistical cases run many times.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/map_fixture.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "engine/io/settings.h"
#include "interface/widgets/gui_info.h"
#include "language/sc_language.h"

namespace BANNERET_UNIT {

using GT = EnumObjectConditionGlobalType;
using Inv = EnumInventoryType;

// The fixture builds one small squad in SetUp and then lets each test edit the live game state
// through Stock, TypeOf, Entries and Hunger, which all return references. A test sets its state,
// calls Run with the routine's name and reads the same state back. GoogleTest makes a new fixture
// object for each test, but the rows of a case table share one, so every loop has to put back what
// an earlier row changed.
class UpkeepTest : public test::MapTest {
 protected:
  // Object records.
  static constexpr int kFood = 60, kCheapFood = 61, kForage = 62, kHorse = 63, kSword = 64, kRam = 65, kCloth = 66,
                       kRock = 67;
  // Unit types of clan 0: 0 the player (hero, level 5, rides), 1 a foot soldier (level 1, can
  // be upgraded), 2 a rider (level 2, no upgrade), 3 a companion (hero, level 3).
  static constexpr int kPlayer = 0, kFoot = 1, kRider = 2, kCompanion = 3;

  void SetUp() override {
    MapTest::SetUp();
    Frames(301);  // the start's own hunger checks have run
    // Five entries make 0 to 4 the valid difficulties. All four switches are on, so a routine that
    // does nothing in a test has another reason than being switched off.
    for (int i = 0; i < 5; ++i) {
      auto d = std::make_shared<ClassDifficulty>();
      d->squad_food = d->animal_food = d->squad_fight_spirit = d->squad_stamina = true;
      info->difficulties.push_back(d);
    }
    // Difficulty 2 is the base for the worked figures: food and forage needs are divided by 5 - 2
    // = 3.
    info->difficulty = 2;
    for (int k = 0; k < 6; ++k) info->inventory.push_back(std::make_shared<ClassInventory>());
    Object(kFood, 50, GT::Food, EnumObjectConditionType::FoodMasculine);
    Object(kCheapFood, 9, GT::Food, EnumObjectConditionType::FoodMasculine);
    Object(kForage, 50, GT::Fodder, EnumObjectConditionType::FoodMasculine);
    Object(kHorse, 100, GT::Animals, EnumObjectConditionType::Horse);
    Object(kSword, 30, GT::ArmourWeapon, EnumObjectConditionType::Costume);
    Object(kRam, 80, GT::SiegeWeapons, EnumObjectConditionType::Costume);
    Object(kCloth, 10, GT::Other, EnumObjectConditionType::Helmet);
    Object(kRock, 10, GT::Other, EnumObjectConditionType::None);
    // The list is indexed by condition type. The helmet's 0.25 differs from the 5.0 of the rest,
    // so the wear test can tell that cloth takes its loss from this table while swords, horses and
    // rams do not.
    for (int i = 0; i < 10; ++i) {
      auto c = std::make_shared<ClassObjectCondition>();
      c->condition_factor = i == static_cast<int>(EnumObjectConditionType::Helmet) ? 0.25f : 5.0f;
      info->object_condition.push_back(c);
    }
    // The companion is appended, so clan 0 must hold exactly three types at this point for it to
    // land at index kCompanion.
    auto& types = info->clan[0]->units;
    types.push_back(Type(0, kCompanion, 3, false, true));
    for (int t : {kPlayer, kCompanion}) {
      types[static_cast<size_t>(t)]->hero = true;
      types[static_cast<size_t>(t)]->skills->skill[0]->score = 10;  // 100 health at factor 10
      types[static_cast<size_t>(t)]->health = 100;
    }
    *types[kFoot]->next_solder = {kRider};
    // This is the amount AddFlagFightSpirit adds when it cheers, hence the 500 or 520 in the
    // countdown test.
    info->flag[0]->fight_spirit = 20;

    windows = Make("Windows")->AddComponent<global_windows>();
    game->script_windows = windows;
    game->language = Make("Language")->AddComponent<sc_language>();
    game->list_info = Make("list_info", game->transform())->AddComponent<gui_info>();
    for (int i = 0; i < 6; ++i) game->color_info.push_back(eng::Color32(10, 20, static_cast<uint8_t>(i), 255));
    army = Unit(0, 0, {Entry(0, kPlayer, 1, 1, true), Entry(0, kFoot, 10)});
    Frames(1);
    game->SetPlayer(army->transform());
    // With 0 the hunger message comes as a line in the list; with 1 a help window opens instead.
    // The settings are reached through static calls and not through the fixture, so they are put
    // back here for each test.
    for (const char* s : {"wn_food", "wn_an_food", "wn_stamina"}) eng::Settings::SetInt(s, 0);
    // 500 lies well away from both 0 and 1000, so gains and losses show in full and are not cut at
    // a limit.
    info->spirit = info->squad_stamina = 500;
    info->spirit_count = 30;
    // ExpectLines compares the exact number of lines, so messages from the start-up frames must go
    // before a test begins.
    game->list_info->element.clear();
  }

  // Rewrites an existing object record in place. The global type decides whether the thing counts
  // as food, forage, animal or siege weapon, and the condition type how it wears. Price sets the
  // food's worth: the cases take 50 as worth 5 and 9 as worth nothing.
  void Object(int index, int price, GT kind, EnumObjectConditionType wear) {
    auto& o = *info->objects[static_cast<size_t>(index)];
    o.price = price;
    o.global_type = kind;
    o.condition_type = wear;
    o.type = kind == GT::Animals ? static_cast<int>(EnumObjectType::Horses) : 0;
  }
  // Condition and health are separate scales. For provisions, condition is freshness, with 20
  // already inedible and 21 still good, and health is the amount left. For an animal, health is
  // its life, and 0 means it can starve.
  static std::shared_ptr<ClassInventoryItem> Item(int index, float condition, float health) {
    auto i = std::make_shared<ClassInventoryItem>();
    i->index = index;
    i->condition = condition;
    i->health = health;
    return i;
  }
  // The enum value is the index, and SetUp makes six lists, so a kind of 6 or more would read past
  // the end. Worn equipment is not kept here but in the item slots of the hero's type.
  std::vector<std::shared_ptr<ClassInventoryItem>>& Stock(Inv kind) {
    return info->inventory[static_cast<size_t>(kind)]->item;
  }
  // A hero's health and worn items sit on the type record, not on the army entry, so replacing
  // Entries() does not reset them.
  ClassGlobalUnit& TypeOf(int type) { return *info->clan[0]->units[static_cast<size_t>(type)]; }
  std::vector<std::shared_ptr<ClassGlobalTypeUnit>>& Entries() { return army->global_unit->unit; }
  ClassGlobalUnitInfo& Hunger() { return *info->global_unit_info; }

  // The routine as the schedule issues it: a delayed call, run by the next frame.
  void Run(const char* routine) {
    // The routine is found by its name in the queue. One frame is enough for a routine that acts
    // at once, but one that waits for the pause is still queued when this returns and has changed
    // nothing yet.
    game->Invoke(routine, 0);
    Frames(1);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const auto& l : game->list_info->element) out.push_back(l->text);
    return out;
  }
  // Each part shows in its own line, in order.
  void ExpectLines(const std::vector<std::string>& parts) const {
    // A failed ASSERT leaves this helper and not the calling test. It also guards the loop below,
    // which would index past the end if fewer lines came than expected.
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), parts.size()) << ::testing::PrintToString(lines);
    // Parts are searched as substrings, so a case can name just the words it cares about and leave
    // out colour marks and varying numbers.
    for (size_t i = 0; i < parts.size(); ++i)
      EXPECT_NE(lines[i].find(parts[i]), std::string::npos) << lines[i] << " lacks " << parts[i];
  }

  global_windows* windows = nullptr;
  sc_global_unit* army = nullptr;
};

// The needs divide the army's power (food) or five per animal (forage) by 5 - difficulty;
// edible items are eaten in order and what is used up goes.
TEST_F(UpkeepTest, FoodAndForageMeetTheNeedInInventoryOrder) {
  // Plain values instead of shared items: CheckFood changes health and removes items, so the loop
  // builds fresh ones from these for each case.
  struct Stocked {
    int index;
    float condition, health;
  };
  // The expected stocks fit one portion of 20 health for each 10 of need, rounded up. Power 100 at
  // difficulty 2 is 100 / 3 = 33.3, so 4 portions and 100 - 80 = 20 left; at difficulty 0 it is
  // 100 / 5 = 20, so 2 portions and 60 left. Power 300 needs 10 portions, 200 health: the first
  // item is removed, the second stays at 0 and the third is untouched.
  struct Case {
    const char* name;
    const char* routine;
    int difficulty, power;
    std::vector<Stocked> provisions;
    std::vector<Stocked> after;  // the provisions afterwards
    bool hungry;
    std::vector<std::string> lines;
    int help_setting = 0;
    // -1 means that no help window was opened, which holds for every case except the one with the
    // help setting at 1.
    int open_help = -1;
  } cases[] = {
      {"difficulty 2 and power 100 need 4 of an item worth 5", "CheckFood", 2, 100, {{kFood, 100, 100}},
       {{kFood, 100, 20}}, false, {}},
      {"difficulty 0 needs 2", "CheckFood", 0, 100, {{kFood, 100, 100}}, {{kFood, 100, 60}}, false, {}},
      {"food at condition 20 with some left is neither eaten nor removed", "CheckFood", 2, 100, {{kFood, 20, 50}},
       {{kFood, 20, 50}}, true, {"Fighting spirit", "Squad has nothing to eat"}},
      {"the help window in place of the line", "CheckFood", 2, 100, {}, {}, true, {"Fighting spirit"}, 1, 16},
      {"spoiled and empty food goes", "CheckFood", 2, 100, {{kFood, 10, 0}, {kFood, 100, 100}}, {{kFood, 100, 20}},
       false, {}},
      {"used-up items are counted and removed, the last one stays", "CheckFood", 2, 300,
       {{kFood, 100, 100}, {kFood, 100, 100}, {kFood, 100, 100}}, {{kFood, 100, 0}, {kFood, 100, 100}}, false,
       {"Food stocks</color><color=#FF0000FF> -1"}},
      {"food worth nothing is passed over", "CheckFood", 2, 100, {{kCheapFood, 100, 100}, {kFood, 100, 100}},
       {{kCheapFood, 100, 100}, {kFood, 100, 20}}, false, {}},
      {"not enough food: everything eaten and the squad hungry", "CheckFood", 2, 300, {{kFood, 100, 100}}, {}, true,
       {"Fighting spirit", "Squad has nothing to eat", "Food stocks"}},
      {"forage is not food", "CheckFood", 2, 100, {{kForage, 100, 100}}, {{kForage, 100, 100}}, true,
       {"Fighting spirit", "Squad has nothing to eat"}},
      // Two animals (the player's horse and a pack animal): ceil(10 / 15) = 1.
      {"forage for two animals", "CheckFoodAnimals", 2, 0, {{kFood, 100, 100}, {kForage, 100, 100}},
       {{kFood, 100, 100}, {kForage, 100, 80}}, false, {}},
      {"no forage", "CheckFoodAnimals", 2, 0, {}, {}, true, {"Fighting spirit", "Your animals have nothing to eat"}},
      {"a difficulty outside the table stops the feeding", "CheckFood", 5, 100, {{kFood, 10, 0}}, {{kFood, 10, 0}},
       false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    info->difficulty = c.difficulty;
    army->power = c.power;
    // A flag left true by the previous case would hide a routine that fails to set it, so the
    // hunger record starts empty.
    Hunger() = {};
    windows->open_help = -1;
    eng::Settings::SetInt("wn_food", c.help_setting);
    Stock(Inv::PackAnimals) = {Item(kHorse, 100, 100)};
    auto& p = Stock(Inv::Provisions);
    p.clear();
    for (const Stocked& s : c.provisions) p.push_back(Item(s.index, s.condition, s.health));
    game->list_info->element.clear();
    Run(c.routine);
    // The size is asserted first because the loop indexes both lists. Condition is compared as
    // well, since eating must lower the health and leave the freshness alone.
    ASSERT_EQ(p.size(), c.after.size());
    for (size_t i = 0; i < p.size(); ++i) {
      EXPECT_EQ(p[i]->index, c.after[i].index) << i;
      EXPECT_FLOAT_EQ(p[i]->condition, c.after[i].condition) << i;
      EXPECT_NEAR(p[i]->health, c.after[i].health, 1e-3) << i;
    }
    // The two routines report through different flags, so the flag is chosen by the routine that
    // ran.
    const bool hungry = std::string(c.routine) == "CheckFood" ? Hunger().hunger : Hunger().hunger_animal;
    EXPECT_EQ(hungry, c.hungry);
    ExpectLines(c.lines);
    EXPECT_EQ(windows->open_help, c.open_help);
  }
  // The last case uses difficulty 5, which is past the table and would make the divisor 5 - 5 = 0.
  // The routine logs this and returns before touching the stock, so even the spoiled, empty item
  // is still there.
  EXPECT_TRUE(LogHas("no difficulty 5"));
}

// These checks set the flag from what is in stock and eat nothing. One item is enough if its
// condition is above 20 and some health is left: condition 21 with health 1 counts as food,
// condition 20 with health 50 does not.
TEST_F(UpkeepTest, HungerFlagsAtStartFollowTheEdibleStock) {
  struct Case {
    const char* name;
    const char* routine;
    std::vector<std::shared_ptr<ClassInventoryItem>> provisions;
    bool switch_on, hungry;
  } cases[] = {
      {"edible food", "CheckHunger", {Item(kFood, 21, 1)}, true, false},
      {"spoiled food", "CheckHunger", {Item(kFood, 20, 50)}, true, true},
      {"food used up", "CheckHunger", {Item(kFood, 100, 0)}, true, true},
      {"food does not feed the animals", "CheckHungerAnimals", {Item(kFood, 100, 100)}, true, true},
      {"forage", "CheckHungerAnimals", {Item(kForage, 100, 100)}, true, false},
      {"hunger switched off leaves the flag", "CheckHunger", {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hunger() = {};
    // Both switches are changed together on entry 2, the difficulty SetUp selected, so one column
    // serves the food cases and the animal cases.
    info->difficulties[2]->squad_food = info->difficulties[2]->animal_food = c.switch_on;
    Stock(Inv::Provisions) = c.provisions;
    Run(c.routine);
    EXPECT_EQ(std::string(c.routine) == "CheckHunger" ? Hunger().hunger : Hunger().hunger_animal, c.hungry);
  }
}

// Only soldiers who are all wounded starve, never heroes; each pass has a fresh bound drawn
// from 0 to difficulty + 1, so at difficulty 0 one soldier dies at most.
TEST_F(UpkeepTest, StarvationKillsWoundedSoldiersAtMostOneAtDifficultyZero) {
  struct Case {
    int difficulty;
    int most;  // deaths of one run at most
  } cases[] = {{0, 1}, {4, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty);
    info->difficulty = c.difficulty;
    int most = 0, runs_with_deaths = 0;
    for (int run = 0; run < 200; ++run) {
      // The foot soldiers have nobody fit and may starve; the three riders are all fit and may
      // not. The hero is wounded too, so only being a hero protects him.
      Entries() = {Entry(0, kPlayer, 1, 0, true), Entry(0, kFoot, 6, 0), Entry(0, kRider, 3, 3)};
      Hunger().hunger = true;
      info->spirit = 500;
      windows->current_window = -1;
      // The stale entry shows that the routine empties the list on every run, also on a run in
      // which nobody dies.
      windows->death_soldiers = {Entry(0, kRider, 9)};  // what an earlier run left
      Run("HungerUnits");
      // Six soldiers are one more than the five that can die at difficulty 4, so the entry cannot
      // be used up and index 1 stays valid.
      const int dead = 6 - Entries()[1]->count;
      EXPECT_EQ(Entries()[0]->count, 1) << "a hero never starves";
      EXPECT_EQ(Entries()[2]->count, 3) << "fit soldiers do not starve";
      most = std::max(most, dead);
      if (dead == 0) {
        EXPECT_EQ(windows->current_window, -1);
        EXPECT_TRUE(windows->death_soldiers.empty());
        continue;
      }
      ++runs_with_deaths;
      EXPECT_EQ(windows->current_window, static_cast<int>(EnumGWN::death_soldiers));
      ASSERT_EQ(windows->death_soldiers.size(), 1u);
      EXPECT_EQ(windows->death_soldiers[0]->type, kFoot);
      EXPECT_EQ(windows->death_soldiers[0]->count, dead);
      // The squad loses 10 to 19 spirit once per run with deaths, not per soldier: five deaths
      // still cost no more than 19.
      EXPECT_GE(info->spirit, 500 - 19);
      EXPECT_LE(info->spirit, 500 - 10);
    }
    EXPECT_LE(most, c.most);
    // Without this floor the upper limit would also pass if nobody ever starved. The next check
    // asks the same of difficulty 4, where some run must take more than one soldier.
    EXPECT_GT(runs_with_deaths, 20);
    if (c.most > 1) {
      EXPECT_GT(most, 1);
    }
  }
}

// Hunger wounds soldiers and heroes (never below 10 health); without it the wounded heal,
// at least one entry every run even with bandaging 0.
TEST_F(UpkeepTest, HungerWoundsAndCareHeals) {
  // The fed cases fit bandaging / 10 + 1 passes in a run. Bandaging 0 gives one pass; 45 doubled
  // in camp is 90 and gives ten, so ten soldiers recover; 50 gives six passes of 20, more than the
  // 100 health a hero can hold.
  struct Case {
    const char* name;
    bool hungry, camp;
    int bandaging;
    // The hungry hero cases start with no fit foot soldier and expect none afterwards, which also
    // shows that a hungry squad heals no soldiers.
    int hero_health, hero_alive, foot_alive;  // the foot soldiers are 20
    int runs;
    int hero_lo, hero_hi;  // the hero's health
    int foot_lo, foot_hi;  // fit foot soldiers afterwards
    int hero_alive_after;
  } cases[] = {
      {"a hero at 10 or less is not hurt further", true, false, 0, 5, 1, 0, 200, 5, 5, 0, 0, 1},
      {"hunger takes a hero down to 10 at the lowest", true, false, 0, 30, 1, 0, 200, 10, 29, 0, 0, 1},
      {"hunger wounds fit soldiers", true, false, 0, 100, 1, 20, 20, 10, 100, 0, 19, 1},
      {"bandaging 0 heals one soldier a run", false, false, 0, 100, 1, 5, 1, 100, 100, 6, 6, 1},
      {"bandaging 45 doubled in camp: ten passes", false, true, 45, 100, 1, 0, 1, 100, 100, 10, 10, 1},
      {"the soldiers leave the list once all are fit", false, false, 1000, 100, 1, 15, 1, 100, 100, 20, 20, 1},
      // 10 a pass with bandaging 0: above a third of 100 the hero fights again.
      {"a hero at 30 is still wounded", false, false, 0, 0, 0, 20, 3, 30, 30, 20, 20, 0},
      {"a hero at 40 fights again", false, false, 0, 0, 0, 20, 4, 40, 40, 20, 20, 1},
      // 10 + 100 x 50 x 0.002 = 20 a pass, six passes: full health and out of the list.
      {"bandaging 50 heals a hero fully", false, false, 50, 0, 0, 20, 1, 100, 100, 20, 20, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClassGlobalUnit& hero = TypeOf(kPlayer);
    // Both values are set together because the routine has to keep them equal, as the check after
    // each run demands.
    hero.health = hero.health_restore = c.hero_health;
    army->global_unit->bandaging = c.bandaging;
    army->script_move->camp = c.camp;
    Entries() = {Entry(0, kPlayer, 1, c.hero_alive, true), Entry(0, kFoot, 20, c.foot_alive)};
    Hunger().hunger = c.hungry;
    int lowest = hero.health;
    for (int run = 0; run < c.runs; ++run) {
      // Once worn down to 10 the hero can lose no more, so his health is put back every fifth run.
      // The 200 runs thus give 40 fresh declines, and the lowest value of them all is tested
      // against the floor.
      if (c.hungry && run % 5 == 0) hero.health = hero.health_restore = c.hero_health;
      Run("RestoreWoundedUnits");
      lowest = std::min(lowest, hero.health);
      EXPECT_EQ(hero.health_restore, hero.health);
      if (c.hungry) {
        EXPECT_LE(hero.health, c.hero_health) << "hunger heals nobody";
      }
    }
    // Hungry: the lowest health seen; fed: the health at the end.
    const int health = c.hungry ? lowest : hero.health;
    EXPECT_GE(health, c.hero_lo);
    EXPECT_LE(health, c.hero_hi);
    EXPECT_GE(Entries()[1]->count_alive, c.foot_lo);
    EXPECT_LE(Entries()[1]->count_alive, c.foot_hi);
    EXPECT_EQ(Entries()[0]->count_alive, c.hero_alive_after);
    // The army's total of fit people is stored separately from the entries and must be brought up
    // to date whenever an entry changes.
    EXPECT_EQ(army->global_unit->unit_alive_count, Entries()[0]->count_alive + Entries()[1]->count_alive);
  }
  army->script_move->camp = false;
}

// Starved animals die and leave their place: a kept item, a pack animal or a hero's saddle
// (the hero's own, not the player's); the living heal or waste away.
TEST_F(UpkeepTest, AnimalsStarveAndHeal) {
  // Three horses start at health 0: one in the pack, one among the things and the companion's. The
  // player's horse has 80 and the other pack animal 50, so exactly three deaths are expected. The
  // sword with health 0 shows that only animals are taken from the things.
  auto player_horse = Item(kHorse, 100, 80);
  auto companion_horse = Item(kHorse, 100, 0);
  TypeOf(kPlayer).item[6] = player_horse;
  TypeOf(kCompanion).item[6] = companion_horse;
  // The worn horse is recorded twice, as the item and as an object index in the armour slot. Both
  // must agree now, and both must be 0 once the horse is dead.
  TypeOf(kCompanion).armor[6]->value = {kHorse};
  Entries().push_back(Entry(0, kCompanion, 1, 1, true));
  auto pack_dead = Item(kHorse, 100, 0), pack_alive = Item(kHorse, 100, 50), kept_dead = Item(kHorse, 100, 0);
  Stock(Inv::PackAnimals) = {pack_dead, pack_alive};
  Stock(Inv::Things) = {kept_dead, Item(kSword, 100, 0)};
  Hunger().hunger_animal = true;
  info->difficulty = 4;
  int dead = 0;
  // How many animals die in one run is random, so the routine is repeated until all three are
  // gone, with 30 runs as the limit.
  for (int run = 0; run < 30 && dead < 3; ++run) {
    windows->current_window = -1;
    const int spirit = info->spirit;
    Run("HungerHorses");
    // The list is counted only if this run opened the window; otherwise it could still hold the
    // dead of an earlier run and count them twice.
    const int now = static_cast<int>(windows->current_window == static_cast<int>(EnumGWN::death_horses)
                                         ? windows->death_horses.size()
                                         : 0);
    EXPECT_EQ(info->spirit, spirit - 5 * now);
    dead += now;
  }
  EXPECT_EQ(dead, 3);
  // This compares pointers, so the survivor has to be the very same object and not an equal copy.
  EXPECT_EQ(Stock(Inv::PackAnimals), (std::vector<std::shared_ptr<ClassInventoryItem>>{pack_alive}));
  ASSERT_EQ(Stock(Inv::Things).size(), 1u);
  EXPECT_EQ(Stock(Inv::Things)[0]->index, kSword);
  EXPECT_EQ(TypeOf(kCompanion).item[6]->index, 0) << "the companion's saddle is empty";
  EXPECT_EQ(TypeOf(kCompanion).armor[6]->value[0], 0);
  EXPECT_EQ(TypeOf(kPlayer).item[6], player_horse) << "the player keeps his horse";

  // Still hungry: the living lose 10 to 29 each pass picked.
  Run("RestoreWoundedHorses");
  // 130 is the 50 and 80 the two survivors started with. At most two passes of up to 29 can hit,
  // and none need hit, so no loss at all is accepted too.
  EXPECT_GE(pack_alive->health + player_horse->health, 130 - 29 * 2);
  EXPECT_LE(pack_alive->health + player_horse->health, 130);

  // Fed: one pass of 10 with no skills, more with them (v / 10 + c / 50 + 1 passes).
  struct Case {
    // Veterinary 10 gives 10 / 10 + 1 = 2 passes of 13; camp doubles it to 20, giving 3 passes of
    // 16. Animal care 100 gives 100 / 50 + 1 = 3 passes of 15.
    int veterinary, animalcare;
    bool camp;
    // Which animal a pass picks is random, so only the sum is fixed. Even if all three passes of
    // 16 go to the horse at 40 it ends at 88, so no gain is lost at 100.
    float total_gain;  // of the two animals, from 30 and 40
  } cases[] = {{0, 0, false, 10}, {10, 0, false, 2 * 13}, {10, 0, true, 3 * 16}, {0, 100, false, 3 * 15}};
  Hunger().hunger_animal = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.veterinary * 1000 + c.animalcare);
    pack_alive->health = 30;
    player_horse->health = 40;
    army->global_unit->veterinary = c.veterinary;
    army->global_unit->animalcare = c.animalcare;
    army->script_move->camp = c.camp;
    Run("RestoreWoundedHorses");
    EXPECT_FLOAT_EQ(pack_alive->health + player_horse->health, 70 + c.total_gain);
  }
  army->script_move->camp = false;
}

// The counters of spirit and stamina: decay and battle results, fatigue on the march, rest
// in camp, the army's flag.
TEST_F(UpkeepTest, SpiritAndStaminaMove) {
  struct Case {
    const char* name;
    const char* routine;
    std::function<void()> set;
    // Bounds are inclusive. The losses fit a range from half the amount to one less than the
    // whole: fatigue 40 costs 20 to 39, so 500 becomes 461 to 480, and fatigue 100 costs 50 to 99,
    // so 60 becomes 10 at most and stops at 0.
    int spirit_lo, spirit_hi, stamina_lo, stamina_hi;
    // The zero defaults also test something: after SquadStamina the fatigue must be used up, so
    // the same tiredness is not charged twice.
    int temp_lo = 0, temp_hi = 0;
  };
  // Battle results wait here until the upkeep collects them. A reference is needed, because the
  // cases write to the live record and the loop checks that it was emptied.
  ClassFIInfo& pending = *game->script_fight->info;
  army->script_move->SetEnabled(false);  // the march is only its flag here
  const std::vector<Case> cases = {
      // d = 3: 21 to 44 lost.
      {"spirit decays when the countdown runs out", "CheckSpirit", [&] { info->spirit_count = 1; }, 456, 479, 500,
       500},
      {"the countdown only counts", "CheckSpirit", [] {}, 500, 500, 500, 500},
      {"no decay without spirit", "CheckSpirit", [&] { info->spirit = 0, info->spirit_count = 1; }, 0, 0, 500, 500},
      {"a battle's spirit comes in", "CheckSpirit", [&] { pending.spirit = 50; }, 550, 550, 500, 500},
      {"a battle's stamina of 1 costs nothing", "CheckSquadStamina", [&] { pending.stamina = 1; }, 500, 500, 500,
       500},
      {"a battle's stamina of 10 costs 5 to 9", "CheckSquadStamina", [&] { pending.stamina = 10; }, 500, 500, 491,
       495},
      {"marching tires", "CheckSquadStamina", [&] { army->script_move->move = true; }, 500, 500, 500, 500, 5, 9},
      {"fatigue tops at 100", "CheckSquadStamina",
       [&] { army->script_move->move = true, info->squad_stamina_temp = 98; }, 500, 500, 500, 500, 100, 100},
      {"standing sheds 2 to 4", "CheckSquadStamina", [&] { info->squad_stamina_temp = 50; }, 500, 500, 500, 500, 46,
       48},
      {"nothing inside a town", "CheckSquadStamina",
       [&] { army->hide = true, army->script_move->move = true; }, 500, 500, 500, 500},
      {"fatigue turns into lost stamina", "SquadStamina", [&] { info->squad_stamina_temp = 40; }, 500, 500, 461, 480},
      {"a tired squad loses spirit", "SquadStamina",
       [&] { info->squad_stamina_temp = 100, info->squad_stamina = 60; }, 490, 495, 0, 10},
      {"no fatigue in camp", "SquadStamina", [&] { info->squad_stamina_temp = 40, army->script_move->camp = true; },
       500, 500, 500, 500},
      {"camp at full stamina costs 5 to 10 spirit", "SquadStaminaCamp",
       [&] { info->squad_stamina = 1000, army->script_move->camp = true; }, 490, 495, 1000, 1000},
      {"camp rests 50 to 100 and cheers a tired squad", "SquadStaminaCamp",
       [&] { info->squad_stamina = 300, army->script_move->camp = true; }, 505, 510, 350, 400},
      {"camp near full rests 10 to 20", "SquadStaminaCamp",
       [&] { info->squad_stamina = 995, army->script_move->camp = true; }, 500, 500, 1000, 1000},
      {"no rest on the march", "SquadStaminaCamp", [&] { info->squad_stamina = 300; }, 500, 500, 300, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The full baseline comes before set(), so each case states just what differs from a rested,
    // standing squad outside a town.
    info->spirit = info->squad_stamina = 500;
    info->spirit_count = 30;
    info->squad_stamina_temp = 0;
    pending.spirit = pending.stamina = 0;
    army->hide = army->script_move->camp = army->script_move->move = false;
    c.set();
    Run(c.routine);
    EXPECT_GE(info->spirit, c.spirit_lo);
    EXPECT_LE(info->spirit, c.spirit_hi);
    EXPECT_GE(info->squad_stamina, c.stamina_lo);
    EXPECT_LE(info->squad_stamina, c.stamina_hi);
    EXPECT_GE(info->squad_stamina_temp, c.temp_lo);
    EXPECT_LE(info->squad_stamina_temp, c.temp_hi);
    // Collected results must be zeroed, or the next run would add the same battle again.
    EXPECT_EQ(pending.spirit, 0);
    EXPECT_EQ(pending.stamina, 0);
  }
  army->hide = army->script_move->camp = army->script_move->move = false;
}

TEST_F(UpkeepTest, SpiritCountdownFollowsGains) {
  // A gain adds 10 to the countdown, and one of 50 adds 10 more, giving 30 + 10 + 10 = 50. The
  // usual step down by one is not taken on such a run; a loss of 20 leaves it in place, 30 to 29.
  struct Case {
    const char* name;
    int pending, count_after;
  } cases[] = {
      {"a battle gain of 50 puts the decay off by 10 and 10", 50, 30 + 10 + 10},
      {"a gain of 10 only by the battle's 10", 10, 30 + 10},
      {"a loss counts down", -20, 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    info->spirit = 500;
    info->spirit_count = 30;
    game->script_fight->info->spirit = c.pending;
    Run("CheckSpirit");
    EXPECT_EQ(info->spirit_count, c.count_after);
    EXPECT_EQ(info->spirit, 500 + c.pending);
  }
  // The flag cheers about every second minute.
  int raised = 0;
  // Spirit is reset each time so that one cheer can be told from none: 500 or 520. About 20 of the
  // 40 runs should cheer, and the limits of 5 and 35 are wide enough that chance hardly matters.
  for (int run = 0; run < 40; ++run) {
    info->spirit = 500;
    Run("AddFlagFightSpirit");
    EXPECT_TRUE(info->spirit == 500 || info->spirit == 520) << info->spirit;
    raised += info->spirit == 520;
  }
  EXPECT_GT(raised, 5);
  EXPECT_LT(raised, 35);
}

// The schedule runs the upkeep on its own: camp at full stamina costs spirit every 10 s,
// and the routines that wait for the pause leave the squad as it is until it ends.
TEST_F(UpkeepTest, TheScheduleRunsTheUpkeepAndThePauseHoldsIt) {
  // At full stamina resting changes nothing more, so the spirit lost in camp is the one effect to
  // measure.
  info->squad_stamina = 1000;
  army->script_move->camp = true;
  for (int step = 1; step <= 3; ++step) {
    const int before = info->spirit;
    // The timer is set just short of ten seconds so that it runs out within the next frames, and
    // the delayed call it issues has time to run as well.
    game->timer10 = 9.995f;
    Frames(301);
    // Far below zero the timer cannot run out again, so each step measures one firing. Two firings
    // could cost up to 20 and break the limit of 10.
    game->timer10 = -1e9f;
    EXPECT_GE(before - info->spirit, 5) << step;
    EXPECT_LE(before - info->spirit, 10) << step;
  }
  army->script_move->camp = false;

  auto food = Item(kFood, 100, 100);
  Stock(Inv::Provisions) = {food};
  army->power = 100;
  // The pause is set before the call is issued. The routine must neither eat nor drop out of the
  // queue, however many frames pass.
  game->pause = true;
  Run("CheckFood");
  Frames(400);
  EXPECT_FLOAT_EQ(food->health, 100);
  EXPECT_TRUE(game->IsInvoking("CheckFood")) << "it waits for the pause to end";
  game->pause = false;
  Frames(301);
  // Power 100 at difficulty 2 takes 80 health, as in the first food case. Exactly one meal was
  // eaten, so the waiting did not pile up several calls.
  EXPECT_NEAR(food->health, 20, 1e-3);
  EXPECT_FALSE(game->IsInvoking("CheckFood"));
}

// Pupils are the entries below the trainer's level; a pass gains 5 to 9 for a hero or a
// soldier with an upgrade, and the passes end after 1001 whatever the budget.
TEST_F(UpkeepTest, TrainingGainsWithinTheBudgetAndStopsAfter1001Passes) {
  // Training 5 gives a budget of 10 to 19, and passes go on until it is reached. With a budget of
  // 19 and 18 gained, one more pass of 9 ends at 27, which is the 19 + 8 in the table. In the long
  // case 1001 passes of 5 to 9 give 5005 to 9009.
  struct Case {
    const char* name;
    // Trainer 0 is the player at level 5, who can teach the foot soldiers at level 1. Trainer 1 is
    // the foot soldiers themselves, who have nobody below them.
    int training, trainer;
    bool upgrade;
    int lo, hi;  // the foot soldiers' experience afterwards
    bool checked;  // the experience check ran
  } cases[] = {
      {"no training", 0, 0, true, 0, 0, false},
      {"a budget of 10 to 19", 5, 0, true, 10, 19 + 8, true},
      {"no upgrade, no gain", 5, 0, false, 0, 0, true},
      {"a trainer below the pupils", 5, 1, true, 0, 0, true},
      {"a budget of 20,000 and more stops after 1001 passes", 10000, 0, true, 5005, 9009, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New entries start without experience, so the value read after the run is the gain itself.
    // The player is not below his own level and takes no share of it.
    Entries() = {Entry(0, kPlayer, 1, 1, true), Entry(0, kFoot, 10)};
    army->global_unit->training = c.training;
    army->global_unit->trainer = c.trainer;
    *TypeOf(kFoot).next_solder = c.upgrade ? std::vector<int>{kRider} : std::vector<int>{};
    // The counter runs on across cases, so the difference is compared. The check is due whenever
    // there is training at all, even if nobody gained.
    const int checks = game->check_experience_calls;
    game->list_info->element.clear();
    Run("TrainingSquad");
    const int gained = Entries()[1]->experience;
    EXPECT_GE(gained, c.lo);
    EXPECT_LE(gained, c.hi);
    EXPECT_EQ(game->check_experience_calls, checks + (c.checked ? 1 : 0));
    // All passes are summed into one line, and a run without gain prints nothing.
    if (gained > 0)
      ExpectLines({"Training experience</color><color=#00FF00FF> +" + std::to_string(gained)});
    else
      ExpectLines({});
  }
}

// Only soldiers desert, wherever the characters stand in the list; discipline suppresses it
// and high spirits keep the squad together.
TEST_F(UpkeepTest, DesertersAreSoldiersNeverCharacters) {
  struct Case {
    const char* name;
    int spirit, discipline;
    bool deserts, suppressed;
  } cases[] = {
      {"low spirits and no discipline", 0, 0, true, false},
      {"discipline 150 suppresses every desertion", 0, 150, false, true},
      {"spirits of 700 keep everyone", 700, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game->player->skills->skill[static_cast<size_t>(EnumSkill::Discipline)]->score = c.discipline;
    int deserted = 0;
    bool suppressed = false;
    for (int run = 0; run < 100; ++run) {
      // The companion stands behind the soldiers on purpose: a routine that took everyone after
      // the first entry for a soldier would lose him.
      Entries() = {Entry(0, kPlayer, 1, 1, true), Entry(0, kFoot, 30), Entry(0, kCompanion, 1, 1, true)};
      info->spirit = c.spirit;
      windows->current_window = -1;
      game->list_info->element.clear();
      Run("Deserters");
      // The check must stop the test here, because index 2 is read next and would not exist if an
      // entry had been removed.
      ASSERT_EQ(Entries().size(), 3u);
      EXPECT_EQ(Entries()[0]->count, 1);
      EXPECT_EQ(Entries()[2]->count, 1) << "a character placed after the soldiers stays";
      const int gone = 30 - Entries()[1]->count;
      deserted += gone;
      if (gone > 0) {
        EXPECT_EQ(windows->current_window, static_cast<int>(EnumGWN::deserters));
        ASSERT_EQ(windows->deserter.size(), 1u);
        EXPECT_EQ(windows->deserter[0]->type, kFoot);
        EXPECT_EQ(windows->deserter[0]->count, gone);
      }
      // Chance decides whether a run gets as far as a desertion, so one message in 100 runs is
      // enough. At spirit 700 none may appear, since there is nothing to suppress.
      for (const auto& l : Lines()) suppressed |= l.find("Desertion suppressed") != std::string::npos;
    }
    // Both directions are tested: the first case must lose someone in 100 runs, and the other two
    // must lose nobody in any.
    EXPECT_EQ(deserted > 0, c.deserts);
    EXPECT_EQ(suppressed, c.suppressed);
  }
  // An army of characters only has nobody to lose.
  game->player->skills->skill[static_cast<size_t>(EnumSkill::Discipline)]->score = 0;
  info->spirit = 0;
  // With no soldier to pick, the routine has to finish without removing or choosing a character.
  // The entries are rebuilt each time so every run starts from the same pair.
  for (int run = 0; run < 50; ++run) {
    Entries() = {Entry(0, kPlayer, 1, 1, true), Entry(0, kCompanion, 1, 1, true)};
    Run("Deserters");
    EXPECT_EQ(Entries().size(), 2u);
  }
}

// Every kept or worn object that wears loses condition each run by its kind and the
// army's care skills; swords and armour in the baggage do not.
TEST_F(UpkeepTest, WearFollowsTheKindAndTheCare) {
  // The expected loss depends on the kind. A sword loses 1.0, and 0.3 with weapon care 100; a
  // horse loses 1.1, and 0.3 with animal care 50; a ram loses 0.65 with engineering 50. Cloth
  // loses its condition factor of 0.25.
  struct Case {
    const char* name;
    int index;
    Inv where;  // Equipment: worn by the player
    int weaponcare, animalcare, engineering;
    // The last case starts at 0.5, less than the ram's loss without engineering, so the condition
    // must stop at 0 and not turn negative.
    float condition, after;
  } cases[] = {
      {"a sword in the baggage", kSword, Inv::Things, 0, 0, 0, 100, 100},
      {"a sword in the provisions", kSword, Inv::Provisions, 0, 0, 0, 100, 99.0f},
      {"a worn sword without care", kSword, Inv::Equipment, 0, 0, 0, 100, 99.0f},
      {"a worn sword with full care", kSword, Inv::Equipment, 100, 0, 0, 100, 99.7f},
      {"a pack animal without care", kHorse, Inv::PackAnimals, 0, 0, 0, 100, 98.9f},
      {"a pack animal with care 50", kHorse, Inv::PackAnimals, 0, 50, 0, 100, 99.7f},
      {"a worn horse", kHorse, Inv::Equipment, 0, 0, 0, 100, 98.9f},
      {"a ram with engineering 50", kRam, Inv::SiegeWeapons, 0, 0, 50, 100, 99.35f},
      {"cloth by its condition factor", kCloth, Inv::Other, 0, 0, 0, 100, 99.75f},
      {"a rock does not wear", kRock, Inv::Other, 0, 0, 0, 100, 100},
      {"worn out stays at 0", kRam, Inv::SiegeWeapons, 0, 0, 0, 0.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Everything else is cleared so the object under test is the only one that can wear. The
    // routine therefore also has to cope with empty lists and null item slots.
    for (auto& kind : info->inventory) kind->item.clear();
    for (auto& slot : TypeOf(kPlayer).item) slot = nullptr;
    // The test keeps its own shared pointer, so the condition can still be read after the run
    // wherever the object was placed.
    auto it = Item(c.index, c.condition, 100);
    // Worn objects go straight into a slot of the player's type: 6 is the saddle, and the sword
    // goes into 4.
    if (c.where == Inv::Equipment)
      TypeOf(kPlayer).item[c.index == kHorse ? 6 : 4] = it;
    else
      Stock(c.where).push_back(it);
    army->global_unit->weaponcare = c.weaponcare;
    army->global_unit->animalcare = c.animalcare;
    army->global_unit->engineering = c.engineering;
    Run("ObjectsCondition");
    EXPECT_NEAR(it->condition, c.after, 1e-4);
  }
}

}  // namespace BANNERET_UNIT
