// The booty window and the taken-town report as a player meets them in a real window: the
// money of one booty credited once whichever road reopens the window, the squad bar counting
// the army's prisoners from the first page, the prisoner page with the soldier on the
// preview stage, and the report's owner line for an owner the list does not hold.
#include <gtest/gtest.h>

#include <string>

#include "battle/characters/preview/sc_body_screen.h"
#include "booty_support.h"
#include "campaign/windows/gwn_booty.h"
#include "campaign/windows/gwn_town_loss.h"
#include "campaign/windows/screens_fixture.h"
#include "engine/gui/draw_list.h"
#include "interface/lists/gui_units.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_tumbler.h"

namespace BANNERET_UNIT {

namespace bt = test::booty;

class BootyWindowTest : public test::ScreensWindowFixture {
 protected:
  gwn_booty* Booty() {
    const ClassGWSit* e = manager->Entry(static_cast<int>(EnumGWN::booty));
    return e && e->window ? e->window->gameObject()->GetComponent<gwn_booty>() : nullptr;
  }
  static bool Drawn(const std::string& text) {
    return eng::GUI::LastFrameDrawList().Find(eng::GUI::DrawKind::Label, text) != nullptr;
  }
};

TEST_F(BootyWindowTest, MoneyIsCreditedOnceWhicheverRoadReopensTheWindow) {
  ASSERT_FALSE(game->buildings.empty());
  bt::Pending(*game, 500, 0, {});
  const int money = info->money;
  game->StartBooty();  // the simulation's road
  Frames(2);
  ASSERT_NE(Booty(), nullptr);
  EXPECT_EQ(info->money, money + 500);
  EXPECT_TRUE(Drawn("+500"));
  // The battle also took a town: its report's Back leads to the booty still pending.
  sc_global_unit* town = game->buildings[0].get();
  game->TownLoss(town, town->global_unit->clan);
  Frames(2);
  ASSERT_EQ(manager->current_window, static_cast<int>(EnumGWN::town_loss));
  auto* report = manager->Entry(21)->window->gameObject()->GetComponent<gwn_town_loss>();
  hands.Click(report->button_back->rect);
  Frames(1);
  ASSERT_EQ(manager->current_window, static_cast<int>(EnumGWN::booty));
  EXPECT_EQ(info->money, money + 500) << "credited once";
  EXPECT_TRUE(Drawn("+500")) << "the label still shows what the booty brought";
}

TEST_F(BootyWindowTest, SquadBarCountsTheArmysPrisonersFromTheFirstPage) {
  const int clan = bt::KindClan(*info);
  ASSERT_GE(clan, 0);
  bt::ArmyOf(*game, 95, 0);
  bt::Army(*game).prisoner = {bt::Row(clan, 1, 4)};
  bt::Pending(*game, 120, 6, {bt::Row(clan, 2, 12), bt::Row(clan, 1, 3)});
  eng::Object* window = Open(static_cast<int>(EnumGWN::booty));
  ASSERT_NE(window, nullptr);
  gwn_booty* booty = Booty();
  EXPECT_EQ(booty->bar_squad_0->text, "Squad  4 / 9");
  EXPECT_TRUE(Drawn("Squad  4 / 9"));
  EXPECT_TRUE(Drawn("+120"));
  Capture("booty_items.png");

  // The prisoner page shows the battle's first kind on the preview stage.
  hands.Click(booty->but_back->rect);
  Frames(2);
  ASSERT_EQ(booty->window_index, 1);
  sc_body_screen* stage = manager->body_screen.get();
  ASSERT_NE(stage, nullptr);
  EXPECT_TRUE(stage->gameObject()->activeInHierarchy());
  EXPECT_EQ(stage->shown_unit, info->clan[static_cast<size_t>(clan)]->units[2]);
  EXPECT_TRUE(stage->unit) << "a figure stands on the stage";
  EXPECT_TRUE(booty->window_info->gameObject()->activeInHierarchy());
  EXPECT_TRUE(Drawn("Captives (15)"));
  EXPECT_TRUE(Drawn("Your Captives (4)"));
  // Taking one of the selected row.
  hands.Click(booty->but_take_prisoner->rect);
  Frames(1);
  EXPECT_EQ(bt::Count(bt::Army(*game).prisoner), 5);
  EXPECT_TRUE(Drawn("Squad  5 / 9"));
  Capture("booty_prisoners.png");
  // The way out hides the stage and saves.
  info->add_level = false;
  hands.Click(booty->but_back->rect);
  Frames(1);
  EXPECT_EQ(manager->current_window, -1);
  EXPECT_FALSE(stage->gameObject()->activeInHierarchy());
}

TEST_F(BootyWindowTest, PrisonerPageWithoutPrisonersShowsNoSoldier) {
  bt::Army(*game).prisoner.clear();
  bt::Pending(*game, 0, 0, {});
  ASSERT_NE(Open(static_cast<int>(EnumGWN::booty)), nullptr);
  gwn_booty* booty = Booty();
  hands.Click(booty->but_back->rect);
  Frames(2);
  ASSERT_EQ(booty->window_index, 1);
  EXPECT_FALSE(booty->window_info->gameObject()->activeInHierarchy());
  EXPECT_FALSE(manager->body_screen->unit) << "no figure";
}

TEST_F(BootyWindowTest, TakenTownOfAnOwnerPastTheListShowsNoOwnerLine) {
  ASSERT_FALSE(game->buildings.empty());
  sc_global_unit* town = game->buildings[0].get();
  ClassGlobalMapUnit& record = *town->global_unit;
  record.old_clan = record.clan;
  const auto& owners = info->clan[static_cast<size_t>(record.clan)]->global_unit.at(0)->global_unit;
  record.owner = static_cast<int>(owners.size()) + 3;
  game->script_fight->booty->active = false;
  game->TownLoss(town, record.clan);
  Frames(2);
  auto* report = manager->Entry(21)->window->gameObject()->GetComponent<gwn_town_loss>();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->lab_name_owner->text, "");
  EXPECT_TRUE(Drawn("You captured the " + record.name_text));
  // A garrison mode chosen as the player taps it.
  hands.Click(report->tumb_recruit[1]->rect_press);
  Frames(1);
  EXPECT_EQ(record.recruit, 1);
  EXPECT_TRUE(report->tumb_recruit[1]->pressed);
  EXPECT_FALSE(report->tumb_recruit[0]->pressed);
  Capture("town_loss.png");
}

}  // namespace
