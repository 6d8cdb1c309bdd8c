// Prisoners, the garrison exchange, the soldier sources menu and the trainers on the campaign
// map: the respect and spirit of prisoners applied once, the prisoner capacity, the
// garrison's last soldier and the army limit, and hiring trainers within money and ten.
#include <gtest/gtest.h>

#include "army_fixture.h"
#include "battle/characters/preview/sc_body_screen.h"
#include "campaign/map/sc_global_build.h"
#include "campaign/windows/gwn_trainers.h"
#include "campaign/windows/gwn_units2.h"
#include "campaign/windows/gwn_units_town.h"
#include "data/sc_info.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_button2.h"

namespace BANNERET_UNIT {

// Adds the ways into the prisoner and garrison windows. Each helper puts its lists into the live
// campaign data before opening the window and then runs a frame, so the tests press buttons on a
// window that has already been drawn.
class ArmyExchangeTest : public test::ArmyWindowsTest {
 protected:
  void SetUp() override {
    ArmyWindowsTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // loop would go on with pointers that may be null.
    if (HasFatalFailure()) return;
    // A difficulty whose army keeps a fighting spirit.
    for (int d = 0; d < 5; ++d) {
      // Tries each difficulty by taking one point of spirit: where spirit counts, 500 becomes 499,
      // elsewhere it stays. The break leaves the matching difficulty set for the test, replacing
      // the 0 chosen by the base fixture.
      info->difficulty = d;
      info->spirit = 500;
      game->AddSpirit(-1);
      if (info->spirit == 499) break;
    }
    ASSERT_EQ(info->spirit, 499) << "some difficulty keeps a fighting spirit";
    info->spirit = 500;
    info->respect = 500;
  }
  // The soldier sources menu's prisoners button, as the player finds it in a town.
  void OpenPrisoners(std::vector<Group> prisoners) {
    Army().prisoner = std::move(prisoners);
    w->OpenWindow(static_cast<int>(EnumGWN::menu_soldiers));
    Frames(1, 1.0 / 60);
    Press(52, "button_prisoners");
    Frames(1, 1.0 / 60);
  }
  // Returns the first building on every call, so the garrison filled by OpenGarrison is the same
  // one the tests count afterwards.
  sc_global_unit* Town() const {
    EXPECT_FALSE(game->buildings.empty());
    return game->buildings.front().get();
  }
  // A recruit value of 0 closes the garrison to taking, while giving still works. The limit of 100
  // leaves room for what the tests hand over.
  void OpenGarrison(std::vector<Group> garrison, int recruit = 1) {
    sc_global_unit* town = Town();
    town->global_unit->unit = std::move(garrison);
    town->global_unit->recruit = recruit;
    town->global_unit->max_units = 100;
    // The list was replaced directly, so the town's soldier count has to be worked out again
    // before the window uses it.
    town->ColculateSolders();
    w->global_unit_0 = game->script_unit;
    w->global_unit_1 = town;
    w->OpenWindow(static_cast<int>(EnumGWN::units_town));
    Frames(1, 1.0 / 60);
  }
};

// Each prisoner taken costs 5 respect and 10 spirit, so three cost 15 and 30: 500 falls to 485 and
// 470. The cost is collected while the window is open and applied by its back button.
TEST_F(ArmyExchangeTest, TakingPrisonersCostsRespectAndSpiritOnLeaving) {
  const int type = PlainType(2);
  OpenPrisoners({Make(2, type, 4)});
  ASSERT_EQ(w->current_window, static_cast<int>(EnumGWN::units2));
  for (int i = 0; i < 3; ++i) Press(57, "button_recruit");
  EXPECT_EQ(CountOf(Army().unit, 2, type), 3);
  EXPECT_EQ(CountOf(Army().prisoner, 2, type), 1);
  EXPECT_EQ(info->respect, 500) << "gathered, not yet applied";
  EXPECT_EQ(info->spirit, 500);
  Press(57, "button_back");
  EXPECT_EQ(info->respect, 485);
  EXPECT_EQ(info->spirit, 470);
  EXPECT_EQ(w->current_window, static_cast<int>(EnumGWN::menu_soldiers));
}

TEST_F(ArmyExchangeTest, ReleasingTheLastPrisonerAppliesTheRespectAtOnce) {
  const int type = PlainType(2);
  // Level and price are fixed here because the sale is priced from them: 4 x 2 x 30 = 240.
  TypeOf(2, type).level = 4;
  TypeOf(2, type).price_index = 2;
  OpenPrisoners({Make(2, type, 1), Make(2, PlainType(2, 1), 1)});
  const int money = info->money;
  // Picks the second of two entries. Once it is released only index 0 exists, so the selection has
  // to move down or it would point past the end of the list.
  w->SelectList(1, 0);
  Frames(1, 1.0 / 60);
  Press(57, "button_out");
  EXPECT_EQ(Army().prisoner.size(), 1u);
  EXPECT_EQ(w->list_index_0, 0) << "moved to the new last entry";
  EXPECT_EQ(info->respect, 500);
  Press(57, "button_sale");
  EXPECT_EQ(info->money, money + 4 * 2 * 30) << "level x price_index x 30";
  EXPECT_TRUE(Army().prisoner.empty());
  // The respect gathered in this window, 5 in all, is booked when the sale empties the list. The
  // back button must then find nothing left to book, or it would count twice.
  EXPECT_EQ(info->respect, 505) << "the list ran empty";
  Press(57, "button_back");
  EXPECT_EQ(info->respect, 505) << "nothing more on leaving";
  EXPECT_EQ(info->spirit, 500);
}

// With 40 soldiers the capacity is 4 without any discipline and 20, half the army, at 80. A score
// of 100 still gives 20, so the limit no longer grows there.
TEST_F(ArmyExchangeTest, PrisonerCapacityFollowsDiscipline) {
  const int type = PlainType(1);
  Army().unit.push_back(Make(1, type, 39));  // 40 with the player
  game->script_unit->ColculateSolders();
  ASSERT_EQ(ArmyCount(), 40);
  struct Case {
    int discipline;
    int capacity;
  };
  for (const Case c : {Case{15, 5}, Case{0, 4}, Case{80, 20}, Case{100, 20}}) {
    SCOPED_TRACE(c.discipline);
    SetSkill(EnumSkill::Discipline, c.discipline);
    OpenPrisoners({Make(2, PlainType(2), 2)});
    auto* p = Widget<gwn_units2>(57);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->bar_squad->text, "Captives  2 / " + std::to_string(c.capacity));
    EXPECT_EQ(p->label_count->text, "Captives (2)");
    w->Close();
  }
}

// Two limits meet here. The garrison must keep one soldier, so two give up one; the army holds 7
// of 10, so a group of five fills the 3 free places and leaves 2 behind. A partial move still
// shows the toast with the reason it stopped.
TEST_F(ArmyExchangeTest, TheGarrisonKeepsItsLastSoldierAndTheArmyItsLimit) {
  const int type = PlainType(1);
  struct Case {
    const char* what;
    int garrison;
    const char* button;
    int taken;
    const char* toast;
  };
  const Case cases[] = {
      {"one of one stays", 1, "button_take", 0, "You can't take the soldiers."},
      {"two give up one", 2, "button_take_type", 1, "You can't take the soldiers."},
      {"a group of 5 into 3 places", 5, "button_take_type", 3, "The squad is full. Increase leadership."},
  };
  SetSkill(EnumSkill::Leadership, 10);  // 10 soldiers
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cuts the army back to its first entry, the player, so soldiers taken in the previous row do
    // not use up places in this one.
    Army().unit.resize(1);
    Army().unit.push_back(Make(1, PlainType(1, 1), 6));  // 7 of 10
    game->script_unit->ColculateSolders();
    OpenGarrison({Make(1, type, c.garrison)});
    // Drops the toast of the previous row; otherwise a press that showed none would seem to repeat
    // it.
    ClearToast();
    Press(11, c.button);
    EXPECT_EQ(CountOf(Army().unit, 1, type), c.taken);
    EXPECT_EQ(CountOf(Town()->global_unit->unit, 1, type), c.garrison - c.taken);
    EXPECT_EQ(Toast(), c.toast);
    w->Close();
  }
}

TEST_F(ArmyExchangeTest, GivingMovesNoCharacterAndAClosedGarrisonGivesNothing) {
  // Looks for a companion in clan 0 from index 1 on, as entry 0 is the player. If there is none,
  // hero stays -1 and the checks on him are left out.
  int hero = -1;
  const auto& units = info->clan[0]->units;
  for (size_t i = 1; i < units.size() && hero < 0; ++i)
    if (units[i] && units[i]->character) hero = static_cast<int>(i);
  const int type = PlainType(1);
  Army().unit.push_back(Make(1, type, 3));
  if (hero > 0) Army().unit.push_back(Make(0, hero, 1));
  game->script_unit->ColculateSolders();
  // Opened with recruit 0, so the three take buttons are off. Giving all then moves the 3 soldiers
  // to the 4 already there, making 7, while the player and his companion stay behind.
  OpenGarrison({Make(1, type, 4)}, 0);
  auto* g = Widget<gwn_units_town>(11);
  ASSERT_NE(g, nullptr);
  for (gui_button2* b : {g->button_take.get(), g->button_take_type.get(), g->button_take_all.get()})
    EXPECT_FALSE(b->enabled()) << b->gameObject()->name;
  EXPECT_TRUE(g->button_give_all->enabled());
  Press(11, "button_take_all");
  EXPECT_EQ(CountOf(Army().unit, 1, type), 3) << "a disabled button takes nothing";
  Press(11, "button_give_all");
  EXPECT_EQ(CountOf(Town()->global_unit->unit, 1, type), 7);
  EXPECT_EQ(CountOf(Army().unit, 0, 0), 1) << "the player stays";
  if (hero > 0) {
    EXPECT_EQ(CountOf(Army().unit, 0, hero), 1) << "and his companion";
  }
  EXPECT_EQ(CountOf(Town()->global_unit->unit, 0, 0), 0);
}

TEST_F(ArmyExchangeTest, SourcesOpenTheTownsListsOrSayThereIsNone) {
  sc_global_unit* town = Town();
  ASSERT_TRUE(town->script_build);
  sc_global_build& b = *town->script_build;
  // One source is filled and the other emptied, so the test sees both outcomes: a list that opens
  // in window 2 and a message in window 12. The prisoner list is already empty from the base
  // SetUp.
  b.recruit->unit = {Make(1, PlainType(1), 3)};
  b.mercenary->unit.clear();
  w->unit_1 = {town};
  struct Case {
    const char* button;
    int window;
    int help_row;
    EnumGwnTypeUnits type;
    int price;
  };
  const Case cases[] = {{"button_recruit", 2, -1, EnumGwnTypeUnits::volunteers, 5},
                        {"button_mercenary", 12, 0, EnumGwnTypeUnits::volunteers, 5},
                        {"button_prisoners", 12, 15, EnumGwnTypeUnits::volunteers, 5},
                        {"button_trainer", 53, -1, EnumGwnTypeUnits::volunteers, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    w->Close();
    // Reset so that the rows opening a real window can show that no help row was chosen.
    w->open_help = -1;
    w->OpenWindow(static_cast<int>(EnumGWN::menu_soldiers));
    Frames(1, 1.0 / 60);
    Press(52, c.button);
    EXPECT_EQ(w->current_window, c.window);
    EXPECT_EQ(w->open_help, c.help_row);
    // Only the army window is handed a list, a unit type and a price, so the last two columns
    // matter for the first row alone.
    if (c.window == 2) {
      EXPECT_EQ(w->global_unit, b.recruit);
      EXPECT_EQ(w->type_units, c.type);
      EXPECT_EQ(w->unit_price, c.price);
    }
  }
}

// A trainer costs exactly 10000: with that sum the purse ends at 0, with 9999 the hire is refused
// with a toast. At ten trainers, or with none to sack, the button itself is disabled, so pressing
// it changes nothing and shows no toast.
TEST_F(ArmyExchangeTest, TrainersCostTenThousandAndStopAtTen) {
  ClassSaveInfo& s = *info->save_info;
  struct Case {
    const char* what;
    int trainers;
    int money;
    const char* button;
    int trainers_after;
    int money_after;
    const char* toast;
  };
  const Case cases[] = {
      {"short of money", 0, 9999, "button_recruit", 0, 9999, "No money."},
      {"just enough", 0, 10000, "button_recruit", 1, 0, ""},
      {"ten is the most", 10, 50000, "button_recruit", 10, 50000, ""},
      {"sacking returns nothing", 3, 0, "button_sack", 2, 0, ""},
      {"none to sack", 0, 0, "button_sack", 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.trainers = c.trainers;
    info->money = c.money;
    w->OpenWindow(static_cast<int>(EnumGWN::trener));
    Frames(1, 1.0 / 60);
    auto* t = Widget<gwn_trainers>(53);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->button_recruit->enabled(), c.trainers < 10);
    EXPECT_EQ(t->button_sack->enabled(), c.trainers > 0);
    ClearToast();
    Press(53, c.button);
    EXPECT_EQ(s.trainers, c.trainers_after);
    EXPECT_EQ(info->money, c.money_after);
    EXPECT_EQ(Toast(), c.toast);
    // The count label is refreshed when the window draws, so it is read one frame after the press.
    Frames(1, 1.0 / 60);
    EXPECT_EQ(t->lab_count->text, "number of trainers - " + std::to_string(c.trainers_after));
    w->Close();
  }
}

}  // namespace BANNERET_UNIT

namespace BANNERET_UNIT {

// A window left by any way but its Back (the conversation it opened closing everything, the
// top bar) takes the preview stage with it: its camera would cover the map.
TEST_F(ArmyExchangeTest, TheStageGoesWithTheWindowHoweverItIsLeft) {
  sc_body_screen* body = w->body_screen.get();
  ASSERT_NE(body, nullptr);
  const int type = PlainType(1);
  // These are the army, prisoner and garrison windows, each reached by its own helper with
  // soldiers to show. All are left through Close() and not their back button, and the stage must
  // be off after one more frame.
  for (int id : {2, 57, 11}) {
    SCOPED_TRACE(id);
    if (id == 2) {
      Army().unit.push_back(Make(1, type, 2));
      game->script_unit->ColculateSolders();
      OpenUnits(info->player_global_unit, EnumGwnTypeUnits::squad, 5);
    } else if (id == 57) {
      OpenPrisoners({Make(2, PlainType(2), 2)});
    } else {
      OpenGarrison({Make(1, type, 3)});
    }
    ASSERT_EQ(w->current_window, id);
    EXPECT_TRUE(body->gameObject()->activeSelf()) << "the soldier on the stage";
    w->Close();
    Frames(1, 1.0 / 60);
    EXPECT_FALSE(body->gameObject()->activeSelf());
  }
}

}  // namespace BANNERET_UNIT
