// The army window and the garrison exchange as the player uses them in a real window: a tap
// on a row shows that soldier on the stage with his bars, the upgrade panel lists where he
// can go and upgrades him; the exchange shows both lists and takes one soldier.
#include <gtest/gtest.h>

#include <string>

#include "battle/characters/preview/sc_body_screen.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/gwn_units.h"
#include "campaign/windows/gwn_units_town.h"
#include "campaign/windows/screens_fixture.h"
#include "interface/lists/gui_list.h"
#include "interface/lists/gui_units.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "support/quiet_campaign.h"

namespace BANNERET_UNIT {

// Opens the army window and the garrison exchange in a drawn window and works them with clicks on
// screen rectangles. Each test puts groups into the campaign data, recounts them, sets the
// manager's fields that name the list to show, and then opens the window. Clicks go to the
// rectangles the widgets and lists hold, and the checks compare the shown texts with the data
// behind them. SetUp brings the army down to the player himself, with leadership 30, which the
// tests see as a limit of 90.
class ArmyWindowTest : public test::ScreensWindowFixture {
 protected:
  void SetUp() override {
    ScreensWindowFixture::SetUp();
    // A skipped or failed base setup ends here, because the lines below reach straight into the
    // game and its data.
    if (IsSkipped() || HasFatalFailure()) return;
    test::KeepArmiesHome(*game);
    test::KeepClansQuiet(*game);
    info->money = 100000;
    info->player_unit->skills->skill.at(static_cast<size_t>(EnumSkill::Leadership))->score = 30;
    ClassGlobalMapUnit& army = *info->player_global_unit;
    // Keeps the group of clan 0 and type 0, the player, and drops null entries too. The tests rely
    // on it: their own groups then begin at row 1, and the totals are one more than the soldiers
    // they add.
    std::erase_if(army.unit, [](const auto& g) { return !g || g->clan != 0 || g->type != 0; });
    const auto& units = info->clan[1]->units;
    // Stops at the first ordinary type with an upgrade; from stays -1 when there is none, and the
    // assertion below ends the test.
    for (size_t i = 1; i < units.size() && from < 0; ++i)
      if (units[i] && !units[i]->hero && !units[i]->character && units[i]->next_solder && !units[i]->next_solder->empty())
        from = static_cast<int>(i);
    ASSERT_GE(from, 0);
  }
  // Makes a new group on each call, so a test that keeps the pointer sees what the window does to
  // that very group.
  static std::shared_ptr<ClassGlobalTypeUnit> Make(int clan, int type, int count, int experience = 0) {
    auto g = std::make_shared<ClassGlobalTypeUnit>();
    g->clan = clan;
    g->type = type;
    g->SetCount(count);
    g->experience = experience;
    return g;
  }
  // Row `row` of a group list as it drew it.
  static eng::Rect RowRect(const gui_units& list, int row) {
    // Uses the place and slot size the list stored, so the window must have been opened before a
    // row can be clicked. Row 1 lies one slot height below row 0.
    return {list.rect_temp.x, list.rect_temp.y + list.slot_size_temp.y * static_cast<float>(row), list.slot_size_temp.x,
            list.slot_size_temp.y};
  }
  int from = -1;
};

TEST_F(ArmyWindowTest, ATappedSoldierShowsOnTheStageAndUpgradesFromThePanel) {
  // Enough experience for two upgrades at 100 each, so that the panel is still of use after the
  // first one.
  auto group = Make(1, from, 4, 250);
  info->player_global_unit->unit.push_back(group);
  game->script_unit->ColculateSolders();
  // The list, its kind and the unit price are set before opening, because the window takes what it
  // shows from the manager.
  manager->global_unit = info->player_global_unit;
  manager->type_units = EnumGwnTypeUnits::squad;
  manager->unit_price = 5;
  eng::Object* window = Open(2);
  ASSERT_NE(window, nullptr);
  auto* units = window->GetComponent<gwn_units>();
  ASSERT_TRUE(units && units->list);
  EXPECT_FALSE(units->recruit->gameObject()->activeSelf()) << "no recruiting from the own army";
  EXPECT_FALSE(units->button_upgrade->enabled()) << "the player himself is selected";

  hands.Click(RowRect(*units->list, 1));
  ASSERT_EQ(manager->list_index_0, 1);
  Frames(1);
  const ClassGlobalUnit& t = *info->clan[1]->units[static_cast<size_t>(from)];
  ASSERT_NE(manager->body_screen, nullptr);
  // Compares addresses: the stage must hold the very type object from the clan's table, not one
  // that looks the same.
  EXPECT_EQ(manager->body_screen->shown_unit.get(), &t) << "the tapped soldier on the stage";
  EXPECT_EQ(units->label_level->text, std::to_string(t.level) + " - level");
  EXPECT_EQ(units->bar[0]->text, std::to_string(t.health / 10) + "/100");
  EXPECT_EQ(units->bar[3]->text, "defence - " + std::to_string(units->armor / 5) + "/100");
  // The player and the group of four make 5.
  EXPECT_EQ(units->bar_squad->text, "Squad  5 / 90");
  ASSERT_TRUE(units->button_upgrade->enabled());

  hands.Click(units->button_upgrade->rect);
  ASSERT_TRUE(units->upgrade_window->gameObject()->activeInHierarchy());
  ASSERT_EQ(units->list_upgrade->names.size(), t.next_solder->size());
  EXPECT_NE(units->list_upgrade->names.front().find('-'), std::string::npos) << units->list_upgrade->names.front();
  Capture("army_upgrade.png");
  const int money = info->money;
  hands.Click(units->button_window_upgrade->rect);
  // One upgrade takes one soldier and 100 experience from the group: 4 to 3 and 250 to 150. As 150
  // is still above 100, the panel stays open.
  EXPECT_EQ(group->count, 3);
  EXPECT_EQ(group->experience, 150);
  EXPECT_LT(info->money, money);
  EXPECT_TRUE(units->upgrade_window->gameObject()->activeInHierarchy()) << "enough experience for more";
  hands.Click(units->button_back_upgrade->rect);
  EXPECT_FALSE(units->upgrade_window->gameObject()->activeInHierarchy());
  Capture("army_window.png");
  // Written by hand because the window was opened directly and not from a menu. Back then leads to
  // 36, the entry before the window's own 2.
  manager->history = {36, 2};
  hands.Click(units->button_back->rect);
  EXPECT_EQ(manager->current_window, 36);
}

TEST_F(ArmyWindowTest, ATownsVolunteersJoinByTheRecruitButton) {
  auto pool = std::make_shared<ClassGlobalMapUnit>();
  pool->unit = {Make(1, from, 2)};
  pool->ColculateSolders();
  // Level 1 keeps the recruits within the level limit and drops out of the price, which is why the
  // money check below multiplies unit price and price index alone.
  info->clan[1]->units[static_cast<size_t>(from)]->level = 1;
  manager->global_unit = pool;
  manager->type_units = EnumGwnTypeUnits::volunteers;
  manager->unit_price = 5;
  eng::Object* window = Open(2);
  ASSERT_NE(window, nullptr);
  auto* units = window->GetComponent<gwn_units>();
  ASSERT_TRUE(units->recruit->gameObject()->activeInHierarchy());
  EXPECT_EQ(units->label_count->text, "Volunteers (2)");
  Capture("army_volunteers.png");
  const int money = info->money;
  hands.Click(units->button_recruit->rect);
  EXPECT_EQ(pool->unit.at(0)->count, 1);
  EXPECT_EQ(info->money, money - 5 * info->clan[1]->units[static_cast<size_t>(from)]->price_index);
  hands.Click(units->button_recruit->rect);
  EXPECT_TRUE(pool->unit.empty());
  EXPECT_FALSE(units->recruit->gameObject()->activeInHierarchy()) << "nothing left to recruit";
  // The player and the two volunteers.
  EXPECT_EQ(info->player_global_unit->unit_count, 3);
}

TEST_F(ArmyWindowTest, TheGarrisonExchangeShowsBothListsAndTakesOne) {
  ASSERT_FALSE(game->buildings.empty());
  sc_global_unit* town = game->buildings.front().get();
  ClassGlobalMapUnit& g = *town->global_unit;
  g.unit = {Make(1, from, 6), Make(2, 1, 2)};
  g.recruit = 1;
  // Fixes the number after the slash in the garrison's bar; the 8 before it is the sum of the
  // groups of 6 and 2.
  g.max_units = 40;
  town->ColculateSolders();
  info->player_global_unit->unit.push_back(Make(1, from, 2));
  game->script_unit->ColculateSolders();
  manager->global_unit_0 = game->script_unit;
  manager->global_unit_1 = town;
  eng::Object* window = Open(11);
  ASSERT_NE(window, nullptr);
  auto* ex = window->GetComponent<gwn_units_town>();
  ASSERT_TRUE(ex && ex->list_0 && ex->list_1);
  EXPECT_EQ(ex->label_count_1->text, g.name_text + " (8)");
  EXPECT_EQ(ex->bar_squad_0->text, "Squad  3 / 90");
  EXPECT_EQ(ex->bar_squad_1->text, "Squad  8 / 40");
  hands.Click(RowRect(*ex->list_1, 0));
  EXPECT_EQ(manager->list_index_1, 0);
  EXPECT_EQ(manager->select_list_1, false) << "the window took the selection";
  // Takes one soldier of the selected row, so the garrison goes from 8 to 7 and the army from 3 to
  // 4.
  hands.Click(ex->button_take->rect);
  EXPECT_EQ(g.unit_count, 7);
  EXPECT_EQ(info->player_global_unit->unit_count, 4);
  // The label is checked after another frame, so that the window has had time to rewrite it from
  // the new count.
  Frames(1);
  EXPECT_EQ(ex->label_count_1->text, g.name_text + " (7)");
  Capture("garrison_exchange.png");
  hands.Click(ex->button_back->rect);
  EXPECT_EQ(manager->current_window, -1);
}

}  // namespace BANNERET_UNIT
