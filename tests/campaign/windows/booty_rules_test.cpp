// The booty window's rules on the real map scene, headless: the prisoner capacity and its
// refusal, the item transfers and the full bag, the way out (fame, respect, the save or the
// skills window), and the report windows' lists, owner line and garrison modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "booty_support.h"
#include "campaign/windows/gwn_booty.h"
#include "campaign/windows/gwn_deserters.h"
#include "campaign/windows/gwn_town_loss.h"
#include "interface/lists/gui_inventory.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_tumbler.h"
#include "windows_fixture.h"

namespace BANNERET_UNIT {

namespace bt = test::booty;

// Opens the booty and report windows on the map scene and checks what their buttons do to the
// campaign's lists. Booty starts from what bt::Pending puts into the fight: money, a number of
// items and rows of prisoners. The booty window then has two pages, items first and prisoners
// second, and its back button goes from the first to the second and from there out. Leaving hands
// over fame and respect and either schedules a save or opens the skills window. Tests that repeat
// in a loop close the window and cancel that save between passes.
class BootyRulesTest : public test::CampaignWindowsTest {
 protected:
  // Runs a frame after opening so the window can set itself up, and gives null when it is not
  // shown; callers assert on that before using it.
  gwn_booty* OpenBooty() {
    w->OpenWindow(static_cast<int>(EnumGWN::booty));
    Frames(1, 1.0 / 60);
    eng::Object* o = Shown(static_cast<int>(EnumGWN::booty));
    return o ? o->GetComponent<gwn_booty>() : nullptr;
  }
  // Bag and Pile return references to the live lists, reached through the fixture's pointers on
  // each call, so edits made here are seen by the window.
  std::vector<std::shared_ptr<ClassInventoryItem>>& Bag() { return info->inventory[0]->item; }
  std::vector<std::shared_ptr<ClassInventoryItem>>& Pile() { return game->script_fight->booty->objects; }
};

TEST_F(BootyRulesTest, PrisonersAreTakenUpToTheArmysCapacity) {
  const int clan = bt::KindClan(*info);
  ASSERT_GE(clan, 0);
  const std::string refusal = "You can not take prisoners. Prisoners should not be more than 1/";
  struct Case {
    const char* what;
    int soldiers, discipline, held;  // the army and the prisoners it leads already
    std::vector<int> rows;           // the battle's rows
    const char* button;
    int capacity, taken;
    const char* factor;  // of the refusal; empty: none
  };
  // Capacity is the soldiers divided by the factor, rounded down: 95 / 10 = 9, 95 / 2 = 47, 95 / 5
  // = 19 and 9 / 10 = 0. In the fourth case 15 are held already, leaving room for 19 - 15 = 4: the
  // first row gives its 3, the second gives 1 and is then refused. The third case takes one of
  // nine possible and so draws no refusal.
  const Case cases[] = {
      {"95 soldiers at factor 10 hold 9 of a row of 12", 95, 0, 0, {12}, "but_take_prisoner_type", 9, 9, "10"},
      {"factor 2 holds the whole row", 95, 80, 0, {12}, "but_take_prisoner_type", 47, 12, ""},
      {"one at a time", 95, 0, 0, {12}, "but_take_prisoner", 9, 1, ""},
      {"all kinds stop at the first refusal", 95, 50, 15, {3, 4}, "but_take_prisoner_all", 19, 4, "5"},
      {"an army of 9 holds none", 9, 0, 0, {12}, "but_take_prisoner", 0, 0, "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w->Close();
    // A refusal of the case before would still be showing and would fail the cases that expect
    // none.
    w->HelpClose();
    bt::ArmyOf(*game, c.soldiers, c.discipline);
    bt::Army(*game).prisoner.clear();
    // A row is added just when someone is held, so the army does not start with a group of zero.
    if (c.held) bt::Army(*game).prisoner.push_back(bt::Row(clan, 1, c.held));
    std::vector<std::shared_ptr<ClassGlobalTypeUnit>> rows;
    for (size_t i = 0; i < c.rows.size(); ++i) rows.push_back(bt::Row(clan, static_cast<int>(i), c.rows[i]));
    bt::Pending(*game, 0, 0, rows);
    const int battle_before = bt::Count(game->script_fight->prisoner);
    gwn_booty* booty = OpenBooty();
    ASSERT_NE(booty, nullptr);
    // On the item page back turns to the prisoners and does not close the window.
    Press(14, "button_back");
    ASSERT_EQ(booty->window_index, 1) << "the prisoner page";
    EXPECT_EQ(booty->max_units_0, c.capacity);
    Press(14, c.button);
    EXPECT_EQ(bt::Count(bt::Army(*game).prisoner), c.held + c.taken);
    // Checked on both sides, because a prisoner added to the army but left in the battle's list
    // would be counted twice.
    EXPECT_EQ(bt::Count(game->script_fight->prisoner), battle_before - c.taken) << "moved, not copied";
    EXPECT_EQ(booty->unit_count_0, c.held + c.taken) << "recounted";
    EXPECT_EQ(booty->unit_count_1, battle_before - c.taken);
    if (*c.factor) {
      EXPECT_TRUE(w->help);
      EXPECT_EQ(w->help_simple_text, refusal + c.factor + " of your army.");
    } else {
      EXPECT_FALSE(w->help) << w->help_simple_text;
    }
  }
}

TEST_F(BootyRulesTest, ItemsMoveBetweenTheBagAndThePileWhileTheBagHasRoom) {
  bt::Pending(*game, 0, 3, {});
  Bag().clear();
  // Two slots for three items: one goes in by itself, take all moves the second and is then
  // refused for the third.
  info->inventory_max[0] = 2;
  gwn_booty* booty = OpenBooty();
  ASSERT_NE(booty, nullptr);
  // Shared pointers kept from the start identify the items after the lists have shifted.
  const auto first = Pile()[0], second = Pile()[1], third = Pile()[2];

  Press(14, "but_take");
  ASSERT_EQ(Bag().size(), 1u);
  EXPECT_EQ(Bag()[0], first) << "the pile's selected row";
  EXPECT_EQ(Pile().size(), 2u);
  Press(14, "but_take_all");
  EXPECT_EQ(Bag().size(), 2u) << "what was moved before the bag filled stays";
  EXPECT_EQ(Pile(), (std::vector<std::shared_ptr<ClassInventoryItem>>{third}));
  EXPECT_TRUE(w->help);
  EXPECT_EQ(w->help_simple_index, 2) << "the full-bag notice";
  w->HelpClose();
  Press(14, "but_take");
  EXPECT_EQ(Bag().size(), 2u) << "a full bag refuses";
  EXPECT_EQ(w->help_simple_index, 2);

  // Giving enlarges the pile's slots to its size plus ten each time.
  Press(14, "but_give");
  EXPECT_EQ(Pile().size(), 2u);
  // The pile held one item and now holds 2, so 2 + 10 = 12 slots; after the rest is given it is 3
  // + 10 = 13.
  EXPECT_EQ(booty->inventory_1->inventory_max, 12);
  Press(14, "but_give_all");
  EXPECT_TRUE(Bag().empty());
  EXPECT_EQ(Pile().size(), 3u);
  EXPECT_EQ(booty->inventory_1->inventory_max, 13);
  EXPECT_EQ(Pile(), (std::vector<std::shared_ptr<ClassInventoryItem>>{third, first, second})) << "given to the end";

  // Take on an empty pile does nothing.
  Pile().clear();
  // The selection is put at 0 although the pile has no row 0, so the take buttons have to look at
  // the pile and not trust the index.
  w->SelectObject(1, Pile(), 0);
  ASSERT_EQ(w->object_index1, 0);
  w->HelpClose();
  Press(14, "but_take");
  Press(14, "but_take_all");
  EXPECT_TRUE(Bag().empty());
  EXPECT_FALSE(w->help);
}

TEST_F(BootyRulesTest, LeavingThePrisonerPageGrantsTheBattlesStandingAndSaves) {
  for (const bool level_up : {false, true}) {
    SCOPED_TRACE(level_up ? "a level-up pending" : "no level-up");
    bt::Pending(*game, 0, 0, {});
    game->script_fight->info->fame = 7;
    game->script_fight->info->respect = 5;
    info->add_level = level_up;
    const int fame = info->fame, respect = info->respect;
    ASSERT_NE(OpenBooty(), nullptr);
    // The first back goes to the prisoner page, the second leaves the window and grants the
    // standing.
    Press(14, "button_back");
    Press(14, "button_back");
    EXPECT_FALSE(game->script_fight->booty->active);
    EXPECT_EQ(info->fame, fame + 7);
    EXPECT_EQ(info->respect, respect + 5);
    EXPECT_EQ(w->current_window, level_up ? static_cast<int>(EnumGWN::menu_skills) : -1);
    EXPECT_EQ(info->IsInvoking("Save"), !level_up) << "saved 0.1 s later";
    // The first pass schedules a save and the second expects none, so one left waiting would fail
    // it.
    info->CancelInvoke("Save");
    w->Close();
  }
}

TEST_F(BootyRulesTest, UpkeepReportsListWhatTheSimulationLeft) {
  const int clan = bt::KindClan(*info);
  ASSERT_GE(clan, 0);
  struct Case {
    std::vector<int> counts;
    const char* total;
  };
  // The lists show one line for each group while the caption sums the soldiers: groups of 3 and 4
  // give two lines and a total of 7. The empty case shows that the windows also open with nothing
  // to list.
  for (const Case& c : {Case{{}, "0"}, Case{{3, 4}, "7"}}) {
    SCOPED_TRACE(c.total);
    global_windows::Groups rows;
    for (size_t i = 0; i < c.counts.size(); ++i) rows.push_back(bt::Row(clan, static_cast<int>(i), c.counts[i]));
    w->death_soldiers = rows;
    w->deserter = rows;
    w->Close();
    w->OpenWindow(static_cast<int>(EnumGWN::death_soldiers));
    Frames(1, 1.0 / 60);
    auto* dead = Shown(79)->GetComponent<gwn_death_soldiers>();
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(dead->list->names.size(), c.counts.size());
    EXPECT_EQ(dead->lab_name->text, std::string("Dead soldiers (") + c.total + ")");
    Press(79, "button_close");
    EXPECT_EQ(w->current_window, -1);
    w->OpenWindow(static_cast<int>(EnumGWN::deserters));
    Frames(1, 1.0 / 60);
    auto* gone = Shown(49)->GetComponent<gwn_deserters>();
    EXPECT_EQ(gone->list->names.size(), c.counts.size());
    EXPECT_EQ(gone->lab_deserters->text, std::string("Deserters.(") + c.total + ")");
  }
  // Animals are single items and not groups, so this caption gives the number of items.
  w->death_horses = {bt::Item(*info, 0), bt::Item(*info, 1)};
  w->Close();
  w->OpenWindow(static_cast<int>(EnumGWN::death_horses));
  Frames(1, 1.0 / 60);
  auto* horses = Shown(78)->GetComponent<gwn_death_horses>();
  EXPECT_EQ(horses->lab_name->text, "Dead animals (2)");
  EXPECT_EQ(horses->inventory->Held().size(), 2u);
}

TEST_F(BootyRulesTest, TakenTownNamesItsFormerOwnerOnlyWhenTheListHasHim) {
  ASSERT_FALSE(game->buildings.empty());
  sc_global_unit* town = game->buildings[0].get();
  ClassGlobalMapUnit& record = *town->global_unit;
  const int old_clan = record.clan;
  // The owner is stored as an index into this list of the former clan's armies, so it has a
  // meaning just together with old_clan.
  const auto& owners = info->clan[static_cast<size_t>(old_clan)]->global_unit.at(0)->global_unit;
  ASSERT_FALSE(owners.empty());
  record.old_clan = old_clan;
  struct Case {
    int owner;
    bool named;
  };
  // One index below the list, one just past its end, and the first valid one. The two outside must
  // leave the line empty, while the line about the capture is the same for all three.
  for (const Case& c : {Case{-1, false}, Case{static_cast<int>(owners.size()), false}, Case{0, true}}) {
    SCOPED_TRACE(c.owner);
    record.owner = c.owner;
    w->Close();
    game->TownLoss(town, old_clan);
    Frames(1, 1.0 / 60);
    auto* report = Shown(21)->GetComponent<gwn_town_loss>();
    ASSERT_NE(report, nullptr);
    const std::string expected =
        c.named ? "Owner - " + owners[0]->name_text + "(" + std::to_string(owners[0]->unit_count) + ")" : "";
    EXPECT_EQ(report->lab_name_owner->text, expected);
    EXPECT_EQ(report->lab_loss->text, "You captured the " + record.name_text);
  }
}

TEST_F(BootyRulesTest, GarrisonModeIsKeptAndBackLeadsToAPendingBooty) {
  ASSERT_FALSE(game->buildings.empty());
  sc_global_unit* town = game->buildings[0].get();
  const char* captions[] = {"Free recruit", "Paid recruit", "No recruit"};
  for (const bool pending : {true, false}) {
    for (int mode = 0; mode < 3; ++mode) {
      SCOPED_TRACE(std::string(pending ? "booty pending, " : "no booty, ") + captions[mode]);
      bt::Pending(*game, 0, 0, {});
      // Set after the booty is laid out, so that the value of this pass is the one the back button
      // finds.
      game->script_fight->booty->active = pending;
      w->Close();
      game->TownLoss(town, town->global_unit->clan);
      Frames(1, 1.0 / 60);
      auto* report = Shown(21)->GetComponent<gwn_town_loss>();
      ASSERT_EQ(report->tumb_recruit.size(), 3u);
      // Stands in for a press; the window reads it in the next frame, stores the mode in the town
      // and sets the three switches so that one alone is down.
      report->tumb_recruit[static_cast<size_t>(mode)]->down_pressed = true;
      Frames(1, 1.0 / 60);
      EXPECT_EQ(town->global_unit->recruit, mode);
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(report->tumb_recruit[static_cast<size_t>(i)]->pressed, i == mode) << i;
        EXPECT_EQ(report->tumb_recruit[static_cast<size_t>(i)]->text, captions[i]);
      }
      Press(21, "button_back");
      EXPECT_EQ(w->current_window, pending ? static_cast<int>(EnumGWN::booty) : -1);
      EXPECT_EQ(info->IsInvoking("Save"), !pending) << "the map saves; the booty saves when it is left";
      // A save left from this pass would make the next pass without booty succeed even if the
      // button had scheduled nothing.
      info->CancelInvoke("Save");
    }
  }
}

}  // namespace

namespace BANNERET_UNIT {

// The road's end after a won automatic battle: the booty it drew is handed over and saved,
// and the next load of the slot shows it.
TEST_F(BootyRulesTest, HandedOverBootyIsInTheNextLoadOfTheSlot) {
  const int clan = bt::KindClan(*info);
  ASSERT_GE(clan, 0);
  // Discipline 0 gives a factor of 10 and so room for 9 prisoners, enough for the row of 4 to be
  // taken whole.
  bt::ArmyOf(*game, 95, 0);
  bt::Army(*game).prisoner.clear();
  Bag().clear();
  info->inventory_max[0] = 20;
  // With a level-up pending, leaving would open the skills window and schedule no save.
  info->add_level = false;
  bt::Pending(*game, 450, 2, {bt::Row(clan, 1, 4)});
  // Read before the booty window opens, so the 450 credited on the way counts in the comparison
  // after the load.
  const int money = info->money;
  const int items = static_cast<int>(Bag().size());
  // What the automatic battle's victory leaves: the booty window over the map.
  game->StartBooty();
  Frames(1, 1.0 / 60);
  ASSERT_EQ(w->current_window, static_cast<int>(EnumGWN::booty));
  Press(14, "but_take_all");
  Press(14, "button_back");
  Press(14, "but_take_prisoner_all");
  Press(14, "button_back");
  EXPECT_EQ(w->current_window, -1);
  // Ten frames of 1/30 s make about 0.33 s, well past the delay of 0.1 s, so the save has been
  // written before the scene is loaded.
  Frames(10, 1.0 / 30);  // the save 0.1 s later
  EXPECT_FALSE(info->IsInvoking("Save"));

  ASSERT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
  Frames(4, 1.0 / 30);
  eng::Object* o = eng::Object::Find("GlobalGame");
  ASSERT_NE(o, nullptr);
  // The fixture's pointers are moved to the new scene's objects, since the checks below and the
  // fixture's own helpers go through them.
  game = o->GetComponent<sc_global_game>();
  info = game->script_info.get();
  w = game->script_windows.get();
  EXPECT_EQ(info->money, money + 450);
  EXPECT_EQ(static_cast<int>(info->inventory[0]->item.size()), items + 2);
  const auto& prisoners = game->script_unit->global_unit->prisoner;
  ASSERT_EQ(prisoners.size(), 1u);
  EXPECT_EQ(prisoners[0]->clan, clan);
  EXPECT_EQ(prisoners[0]->count, 4);
  // Were the money still stored with the booty, it could be credited a second time.
  EXPECT_EQ(game->script_fight->booty->money, 0) << "nothing left to credit";
  EXPECT_EQ(w->current_window, -1) << "no booty window opens again";
}

}  // namespace

namespace BANNERET_UNIT {

// Sets the player's army and the attacker in the manager and answers the same request twice, first
// by staying and then by defending. The two armies are not set again for the second opening, so
// going back must leave them in place.
TEST_F(BootyRulesTest, DefenceRequestLeavesOrMeetsTheAttacker) {
  sc_global_unit* attacker = nullptr;
  // Looks for an army of type 0 other than the player's. The loop does not stop at a match, so the
  // last one found is used.
  for (const auto& u : game->unit)
    if (u && u.get() != game->script_unit.get() && u->global_unit && u->global_unit->type == 0) attacker = u.get();
  ASSERT_NE(attacker, nullptr);
  w->global_unit_0 = game->script_unit;
  w->global_unit_1 = attacker;
  w->OpenWindow(static_cast<int>(EnumGWN::attack_town));
  Frames(1, 1.0 / 60);
  Press(28, "button_back");
  EXPECT_EQ(w->current_window, -1) << "stays in the town";
  w->OpenWindow(static_cast<int>(EnumGWN::attack_town));
  Frames(1, 1.0 / 60);
  Press(28, "button_defend");
  EXPECT_NE(w->current_window, static_cast<int>(EnumGWN::attack_town));
  EXPECT_NE(w->current_window, -1) << "the meeting with the attacker opened its window";
}

}  // namespace
