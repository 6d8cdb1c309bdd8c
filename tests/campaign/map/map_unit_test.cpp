// The map unit: its counts, marching weight and strength, recruiting from its culture, the
// label, healing, the loss of a town or an army, the bot's truce, sector filing, the
// camera check, and look-ups a damaged slot or content gets wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "campaign/map/map_fixture.h"
#include "engine/render/renderer.h"

namespace BANNERET_UNIT {

// Checks how a map unit keeps its books on the fixture's map, without a window. Each test builds
// armies and towns with Unit from soldier entries made by Entry, sets fields of the record behind
// them (global_unit), calls one method or runs frames, and then reads the record, the unit or the
// campaign's clan lists. The record's totals are cached, so a test that edits an entry directly
// must call ColculateSolders before it reads them. Where a test calls Frames(1) first, it gives
// the new units a frame to start in.
class MapUnitTest : public test::MapTest {};

// Power counts living soldiers only: 10 foot at 1 and 10 riders at 2 make 30, and 4 living foot
// beside 5 fallen riders make 4. An entry of an unknown type still adds to both head counts, but
// nothing to power.
TEST_F(MapUnitTest, CountsWeightAndStrength) {
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<ClassGlobalTypeUnit>> entries;
    bool hidden;
    float squad_speed;
    int power, count, alive;
  } cases[] = {
      {"10 foot, 10 riders", {Entry(1, 1, 10), Entry(1, 2, 10)}, false, 12.0f, 30, 20, 20},
      {"the same inside a building", {Entry(1, 1, 10), Entry(1, 2, 10)}, true, 12.0f, 90, 20, 20},
      {"wounded count no strength", {Entry(1, 1, 10, 4), Entry(1, 2, 5, 0)}, false, 11.0f, 4, 15, 4},
      {"an unknown type counts its men only", {Entry(1, 1, 3), Entry(1, 9, 2)}, false, 5.0f, 3, 5, 5},
  };
  for (const Case& c : cases) {
    sc_global_unit* u = Unit(1, 0, c.entries);
    // The multiplier is set by hand, so no building is needed: with 3 in place of 1 the same 30
    // becomes 90.
    u->power_index = c.hidden ? 3 : 1;
    u->ColculateSolders();
    EXPECT_FLOAT_EQ(u->global_unit->squad_speed, c.squad_speed) << c.name;
    EXPECT_EQ(u->power, c.power) << c.name;
    EXPECT_EQ(u->global_unit->unit_count, c.count) << c.name;
    EXPECT_EQ(u->global_unit->unit_alive_count, c.alive) << c.name;
  }
}

TEST_F(MapUnitTest, RecruitsFromItsCulture) {
  struct Case {
    const char* name;
    int clan, recruit, min, max;
    // The upper bound is exclusive, so 2 and 5 never give 5. When the minimum exceeds the maximum,
    // as in 10 and 5, the minimum is used.
    std::set<int> added;  // the soldiers one call may add
  } cases[] = {
      {"0 and 2 add one", 1, 0, 0, 2, {1}},
      {"10 and 5 add ten", 1, 0, 10, 5, {10}},
      {"2 and 5 add two to four", 1, 0, 2, 5, {2, 3, 4}},
      {"the player's town without recruiting", 0, 2, 2, 5, {0}},
  };
  for (const Case& c : cases) {
    sc_global_unit* u = Unit(c.clan, 1, {});
    u->global_unit->recruit = c.recruit;
    std::set<int> seen;
    // Forty calls make it very unlikely that one of three equally likely sizes is missed; the
    // chance is below one in a million.
    for (int i = 0; i < 40; ++i) {
      // The count is read again before each call, because the town keeps the recruits of the
      // earlier calls.
      const int before = u->global_unit->unit_count;
      u->AddSoldersOldClan(c.min, c.max);
      seen.insert(u->global_unit->unit_count - before);
    }
    // Comparing whole sets fails both on a size outside the range and on a size that never came
    // up.
    EXPECT_EQ(seen, c.added) << c.name;
    for (const auto& e : u->global_unit->unit) EXPECT_EQ(e->type, 1) << c.name << ": the culture's foot soldier";
  }
}

// The money is the player's, and the king flag sits on his army while the town does the
// recruiting. The first call takes 15 to 5; the second finds 5 against a price of 10 and must
// leave both the garrison and the money alone.
TEST_F(MapUnitTest, TheKingPaysForPaidRecruits) {
  sc_global_unit* king = Unit(0, 0, {Entry(0, 0, 1, 1, true)});
  king->global_unit->king = 1;
  sc_global_unit* town = Unit(0, 1, {});
  town->global_unit->recruit = 1;
  info->money = 15;
  town->AddSoldersOldClan(0, 2);  // one foot soldier of level 1: 10
  EXPECT_EQ(town->global_unit->unit_count, 1);
  EXPECT_EQ(info->money, 5);
  town->AddSoldersOldClan(0, 2);
  EXPECT_EQ(town->global_unit->unit_count, 1) << "not enough money: nobody joins";
  EXPECT_EQ(info->money, 5);
}

// The label reads living/all while someone is wounded, here 9/12, and shrinks to a single number
// once the two are equal.
TEST_F(MapUnitTest, TheLabelShowsWoundedAndAll) {
  sc_global_unit* u = Unit(1, 0, {Entry(1, 1, 12, 9)});
  Frames(1);
  u->draw_name = true;
  Frames(1);
  EXPECT_EQ(u->name_text, "Unit 0-9/12");
  u->global_unit->unit[0]->count_alive = 12;
  // The entry was healed behind the unit's back, so the totals the label is made from must be
  // refreshed before the next frame.
  u->ColculateSolders();
  Frames(1);
  EXPECT_EQ(u->name_text, "Unit 0-12");
}

TEST_F(MapUnitTest, RemovingOneSoldierAlwaysRecounts) {
  // The strength and the label follow every soldier who leaves, not only the last of an
  // entry.
  sc_global_unit* u = Unit(1, 0, {Entry(1, 1, 3), Entry(1, 2, 1)});
  // Three foot at 1 and one rider at 2 give the starting 5. Nothing below recounts by hand, so the
  // later values show that RemoveSolder does it.
  u->ColculateSolders();
  ASSERT_EQ(u->power, 5);
  u->RemoveSolder(u->global_unit->unit[0]);
  EXPECT_EQ(u->global_unit->unit_count, 3);
  EXPECT_EQ(u->power, 4);
  // The foot entry still holds two men, so the rider's entry is still at index 1. Removing its
  // only man erases the entry and leaves 2 foot, power 2.
  u->RemoveSolder(u->global_unit->unit[1]);
  EXPECT_EQ(u->global_unit->unit.size(), 1u) << "the last rider leaves with his entry";
  EXPECT_EQ(u->power, 2);
}

TEST_F(MapUnitTest, HealingSteps) {
  struct Case {
    const char* name;
    int type, bandaging;
    // The unit shares this entry with the table, so the result can be read from the case itself
    // after healing.
    std::shared_ptr<ClassGlobalTypeUnit> entry;
    // The first case heals 3 (5 to 8), the second 6 (2 to 8). In the third only 2 are wounded, so
    // the count stops at the entry's 10.
    int alive_after;
  } cases[] = {
      {"5 wounded, bandaging 25", 0, 25, Entry(1, 1, 10, 5), 8},
      {"8 wounded in a building, bandaging 50", 1, 50, Entry(1, 1, 10, 2), 8},
      {"2 wounded, bandaging 50: no more than there are", 0, 50, Entry(1, 1, 10, 8), 10},
      {"a wounded lord", 0, 25, Entry(1, 0, 1, 0, true), 1},
  };
  for (const Case& c : cases) {
    sc_global_unit* u = Unit(1, c.type, {c.entry});
    u->global_unit->bandaging = c.bandaging;
    u->ColculateSolders();
    // The list holds indexes into the unit's entries; 0 is the only entry here.
    u->wounded_unit = {0};
    u->RestoreWoundedUnits();
    EXPECT_EQ(c.entry->count_alive, c.alive_after) << c.name;
    // No recount is called after healing, so this total is right only if RestoreWoundedUnits
    // refreshes it.
    EXPECT_EQ(u->global_unit->unit_alive_count, c.alive_after) << c.name;
  }
}

TEST_F(MapUnitTest, ABeatenTownChangesOwnerAndRefills) {
  sc_global_unit* winner = Unit(2, 0, {Entry(2, 1, 30)});
  sc_global_unit* lord = Unit(1, 0, {Entry(1, 0, 1, 1, true)});
  sc_global_unit* town = Unit(1, 1, {Entry(1, 1, 7), Entry(1, 0, 1, 1, true)});
  town->global_unit->min_units = 10;
  // The owner is a position in the army list of clan index_clan, not a map unit index. The list is
  // filled below with the lord's record alone, so 0 means him.
  town->global_unit->owner = 0;
  town->global_unit->index_clan = 1;
  info->clan[1]->global_unit[0]->global_unit = {lord->global_unit};
  Frames(1);
  town->Loss(winner->global_unit);
  const ClassGlobalMapUnit& r = *town->global_unit;
  EXPECT_EQ(r.clan, 2);
  EXPECT_EQ(info->clan[1]->building, std::vector<int>{});
  EXPECT_EQ(info->clan[2]->building, std::vector<int>{town->index});
  EXPECT_EQ(lord->global_unit->clan, 2) << "the owner lord follows his town";
  // The lord stays; three draws of 1 or 2 soldiers of the old culture.
  ASSERT_GE(r.unit.size(), 2u);
  EXPECT_TRUE(r.unit[0]->lord);
  // The lord is taken off the count. Three draws of 1 or 2 give 3 to 6, so the 7 old foot soldiers
  // cannot still be there.
  const int recruits = r.unit_count - 1;
  EXPECT_GE(recruits, 3);
  EXPECT_LE(recruits, 6);
  // Recruits keep the culture of the town's former clan, although the town itself now belongs to
  // clan 2.
  EXPECT_EQ(r.unit[1]->clan, 1);
}

// The 25 foot and 5 riders are gone and only the lord's entry survives. The clan has one town, so
// there is no doubt which one he returns to, 100 m away along x.
TEST_F(MapUnitTest, ABeatenArmyKeepsItsLordsAndGoesHome) {
  sc_global_unit* home = Unit(1, 1, {Entry(1, 1, 20)}, {40, 0, 40});
  sc_global_unit* army = Unit(1, 0, {Entry(1, 0, 1, 1, true), Entry(1, 1, 25), Entry(1, 2, 5)}, {-60, 0, 0});
  sc_global_unit* winner = Unit(2, 0, {Entry(2, 1, 30)});
  Frames(1);
  army->Loss(winner->global_unit);
  ASSERT_EQ(army->global_unit->unit.size(), 1u);
  EXPECT_TRUE(army->global_unit->unit[0]->lord);
  EXPECT_EQ(army->global_unit->unit_count, 1);
  EXPECT_NEAR(army->transform()->position().x, home->transform()->position().x, 1e-3);
  EXPECT_TRUE(army->hide) << "it enters its friendly town";
  EXPECT_EQ(army->script_move->script_target_build.get(), home);
}

TEST_F(MapUnitTest, TheTruceEndsAfter120Seconds) {
  sc_global_unit* u = Unit(1, 0, {Entry(1, 1, 5)});
  // All five entries start at 1, so the end of the truce shows exactly which ones it clears: the
  // third and the fourth.
  u->global_unit->dialog = {1, 1, 1, 1, 1};
  Frames(1);
  // Only the number 7 is kept; no unit with that index has to exist for the truce to run.
  u->SetIgnoreUnit(7);
  Frames(476, 0.25);  // 119 s
  EXPECT_EQ(u->global_unit->ignore_unit, 7);
  // Eight more quarter seconds bring the total to 121 s, just past the limit, while the check
  // above stands just before it.
  Frames(8, 0.25);
  EXPECT_EQ(u->global_unit->ignore_unit, -1);
  EXPECT_EQ(u->global_unit->dialog, (std::vector<int>{1, 1, 0, 0, 1}));
}

TEST_F(MapUnitTest, ArmiesFileThemselvesInSectors) {
  sc_global_unit* u = Unit(1, 0, {Entry(1, 1, 5)}, {-120, 0, -120});
  Frames(1);
  ASSERT_TRUE(u->sector->activate);
  EXPECT_EQ(u->sector, game->sector[0]);
  u->transform()->SetPosition({60, 0, 60});
  // The sector is looked up on a timer. Setting it to 0 makes the check due in the next frame, so
  // the move is noticed at once.
  u->timer_10 = 0;
  Frames(1);
  EXPECT_EQ(u->sector, game->sector[10]);
  EXPECT_TRUE(game->sector[0]->unit.empty()) << "it left the old sector";
  EXPECT_EQ(game->sector[10]->unit.size(), 1u);
}

TEST_F(MapUnitTest, NearTheCameraNamesShowFarTheyHide) {
  sc_global_unit* u = Unit(1, 0, {Entry(1, 1, 5)});
  // The label is a child object of the unit, so hiding it switches off the text without touching
  // the army itself.
  eng::Object* label = Make("name", u->transform());
  u->name_text_mesh = label->AddComponent<eng::TextMesh>();
  Frames(1);
  camera = 120;
  // The check is called directly because its own timer would otherwise decide when the new
  // distance counts.
  u->InCamera();
  EXPECT_TRUE(u->draw_name);
  EXPECT_TRUE(label->activeSelf());
  camera = 900;
  u->InCamera();
  EXPECT_FALSE(u->draw_name);
  EXPECT_FALSE(label->activeSelf());
  EXPECT_TRUE(u->script_move->out_camera);
  EXPECT_GE(u->camera_timer_max, 9.0f) << "a far unit is looked at again after 9 to 12 s";
  EXPECT_LE(u->camera_timer_max, 12.0f);
}

TEST_F(MapUnitTest, BadLookUpsAreLoggedAndChangeNothing) {
  // These two are captured by reference: a case's act stores the town or the figure here, and its
  // unchanged function reads it afterwards.
  sc_global_unit* town = nullptr;
  const eng::Transform* figure = nullptr;
  struct Case {
    const char* name;
    std::function<void(sc_global_unit&)> act;
    std::function<bool(const sc_global_unit&)> unchanged;
  } cases[] = {
      {"a slot's start_loss past the map's units",
       [](sc_global_unit& u) {
         // The bad index must be dropped as well as ignored: start_loss goes back to -1 and the
         // lord and 5 foot still make 6.
         u.global_unit->start_loss = 400;
         u.StartLoss();
       },
       [](const sc_global_unit& u) { return u.global_unit->start_loss == -1 && u.global_unit->unit_count == 6; }},
      {"a change to a clan the campaign lacks", [](sc_global_unit& u) { u.NewClan(55); },
       [](const sc_global_unit& u) { return u.global_unit->clan == 1; }},
      {"a banner the campaign lacks",
       [](sc_global_unit& u) {
         // There is no state to compare in this case; it passes when the call returns, and so does
         // the clan 70 case below.
         u.global_unit->flag = 9;
         u.ActivateFlag();
       },
       [](const sc_global_unit&) { return true; }},
      {"a home past the map's units",
       [](sc_global_unit& u) {
         u.global_unit->home = 300;
         u.Loss(u.global_unit);
       },
       [](const sc_global_unit& u) { return u.transform()->position() == eng::Vector3(5, 0, 5); }},
      {"recruits of a squad row the culture lacks",
       [](sc_global_unit& u) {
         u.global_unit->squad = 12;
         u.AddSoldersOldClan(2, 5);
       },
       [](const sc_global_unit& u) { return u.global_unit->unit_count == 6; }},
      {"an owner clan past the clans",
       [](sc_global_unit& u) {
         u.global_unit->clan = 70;
         u.SetColor();
         u.ActivateKing();
       },
       [](const sc_global_unit&) { return true; }},
      {"a beaten town's owner past its clan's armies: the town is taken, no lord follows",
       [&](sc_global_unit& u) {
         // The beaten town is a second unit, so the army of the loop can show that clan 1's other
         // units keep their clan.
         town = Unit(1, 1, {Entry(1, 1, 5)}, {40, 0, 40});
         town->global_unit->index_clan = 1;
         town->global_unit->owner = 40;
         town->Loss(Unit(2, 0, {Entry(2, 1, 9)})->global_unit);
         (void)u;
       },
       [&](const sc_global_unit& u) {
         return town->global_unit->clan == 2 && u.global_unit->clan == 1 && LogHas("no owner lord 40");
       }},
      {"a marching figure past the icon list: the army keeps the one it has",
       [&](sc_global_unit& u) {
         // The present figure is remembered by address, so a replacement would be noticed even if
         // it looked the same.
         figure = u.script_move->icon_player.get();
         info->clan[1]->icon_man = {40};
         u.script_move->CreateDefaultIcon();
         // The icon list belongs to the clan, not to this unit, so it is put back for whoever uses
         // the clan next.
         info->clan[1]->icon_man = {1};
       },
       [&](const sc_global_unit& u) {
         return figure && u.script_move->icon_player.get() == figure && LogHas("no marching figure 40");
       }},
  };
  for (const Case& c : cases) {
    // Every case gets a new army, so a record damaged by one case does not reach the next. The
    // place (5, 0, 5) is what the bad home case compares with.
    sc_global_unit* u = Unit(1, 0, {Entry(1, 0, 1, 1, true), Entry(1, 1, 5)}, {5, 0, 5});
    Frames(1);
    u->global_unit->ColculateSolders();
    c.act(*u);
    EXPECT_TRUE(c.unchanged(*u)) << c.name;
  }
}

}  // namespace
