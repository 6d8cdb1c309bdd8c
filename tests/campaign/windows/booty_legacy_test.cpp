// The older map menus the map scene carries inactive ("GUI"), shown as a scene would show
// them: the ten-second siege build-up and its back button, the army list's rows as the GUI
// pass draws them (yellow for the selected row) and a press on one, the encounter's texts,
// the fill bar's halves, and the fight press that stores LoadLevel 11.
#include <gtest/gtest.h>

#include <string>

#include "booty_support.h"
#include "campaign/windows/sc_gui.h"
#include "engine/gui/draw_list.h"
#include "engine/gui/screen.h"
#include "engine/input/input.h"
#include "interface/lists/gui_list_loss.h"
#include "interface/widgets/gui_button_simple.h"
#include "windows_fixture.h"

namespace BANNERET_UNIT {

namespace bt = test::booty;

class BootyLegacyTest : public test::CampaignWindowsTest {
 protected:
  void SetUp() override {
    CampaignWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    eng::Object* o = nullptr;
    for (const auto& each : eng::Runtime::Get().objects())
      if (each && each->name == "GUI" && each->GetComponent<sc_gui>()) o = each.get();
    ASSERT_NE(o, nullptr) << "the map scene carries the older menus";
    EXPECT_FALSE(o->activeSelf()) << "no scene of the game shows them";
    o->SetActive(true);
    Frames(1, 1.0 / 30);
    gui = o->GetComponent<sc_gui>();
    ASSERT_NE(gui->script_unit, nullptr) << "the player's army";
    ASSERT_FALSE(game->buildings.empty());
    town = game->buildings[0].get();
    gui->SetUnit(gui->unit.get(), town->transform());
  }
  sc_gui* gui = nullptr;
  sc_global_unit* town = nullptr;
};

TEST_F(BootyLegacyTest, SiegeBuildUpFillsInTenSecondsAndSetsTheSiege) {
  gui->ActivateMenu(true, 3);
  EXPECT_TRUE(game->pause);
  Frames(95, 0.1);
  EXPECT_FALSE(town->siege);
  EXPECT_NEAR(gui->menu_siege->bar->count_1 / gui->menu_siege->bar->count_0, 0.95f, 0.02f);
  Frames(6, 0.1);
  EXPECT_TRUE(town->siege);
  EXPECT_FALSE(gui->menu_siege->gameObject()->activeSelf());
  EXPECT_TRUE(gui->menu_fight->gameObject()->activeSelf()) << "back to the encounter";
  EXPECT_EQ(gui->menu_siege->timer, 0);

  // Held back, the build-up gives up.
  gui->ActivateMenu(false, 1);
  gui->ActivateMenu(true, 3);
  Frames(20, 0.1);
  gui->menu_siege->button_back->pressed = true;
  Frames(1, 0.1);
  EXPECT_FALSE(town->siege);
  EXPECT_EQ(gui->menu_siege->timer, 0);
  EXPECT_FALSE(gui->menu_siege->gameObject()->activeSelf());
}

TEST_F(BootyLegacyTest, ArmyListRowsSelectAndTint) {
  const int clan = bt::KindClan(*info);
  ASSERT_GE(clan, 0);
  auto& rows = gui->script_unit->global_unit->unit;
  rows.push_back(bt::Row(clan, 1, 3));
  rows.push_back(bt::Row(clan, 2, 1));
  const int n = static_cast<int>(rows.size());
  ASSERT_GE(n, 2);
  gui->Activate(true, true, false, false, false);
  Frames(2, 1.0 / 30);
  const auto buttons = [] {
    std::vector<const eng::GUI::DrawCommand*> out;
    for (const auto* c : eng::GUI::LastFrameDrawList().All(eng::GUI::DrawKind::Button))
      if (c->text.empty()) out.push_back(c);
    return out;
  };
  auto drawn = buttons();
  ASSERT_GE(static_cast<int>(drawn.size()), n) << "a row each";
  const auto yellow = [](const eng::GUI::DrawCommand* c) { return c->tint.b < 0.5f && c->tint.r > 0.9f; };
  EXPECT_TRUE(yellow(drawn[0])) << "row 0 selected";
  EXPECT_FALSE(yellow(drawn[1]));
  EXPECT_NE(eng::GUI::LastFrameDrawList().Find(eng::GUI::DrawKind::Label, info->GetUnitName(rows[static_cast<size_t>(n - 2)]) + "(3)"),
            nullptr);

  // A press on the last row selects it, as the mouse gives it.
  const eng::Rect r = drawn[static_cast<size_t>(n - 1)]->rect;
  const eng::Vector2 at(r.x + r.width / 2, static_cast<float>(eng::Screen::height()) - (r.y + r.height / 2));
  eng::InputFeed::MouseMove(at);
  Frames(1, 1.0 / 30);
  eng::InputFeed::MouseDown(0, at);
  Frames(1, 1.0 / 30);
  eng::InputFeed::MouseUp(0, at);
  Frames(2, 1.0 / 30);
  EXPECT_EQ(gui->unit_select, n - 1);
  drawn = buttons();
  ASSERT_GE(static_cast<int>(drawn.size()), n);
  EXPECT_FALSE(yellow(drawn[0]));
  EXPECT_TRUE(yellow(drawn[static_cast<size_t>(n - 1)]));
  EXPECT_EQ(gui->SelectedKind(), info->clan[static_cast<size_t>(clan)]->units[2]);
}

TEST_F(BootyLegacyTest, EncounterListsBothSidesAndItsFightStoresLevelEleven) {
  gui->SetUnits({gui->unit}, {eng::Ref<eng::Transform>(town->transform())});
  gui->ActivateMenu(true, 1);
  const ClassGlobalMapUnit& mine = *gui->script_unit->global_unit;
  const std::string head = "      ALL(" + std::to_string(mine.unit_count) + ")          ====" +
                           gui->unit->gameObject()->name + "(" + std::to_string(mine.unit_count) + ")====        ";
  EXPECT_EQ(gui->menu_fight->label_0->text.rfind(head, 0), 0u) << gui->menu_fight->label_0->text;
  EXPECT_EQ(gui->menu_fight->label_0->height, 40 * static_cast<int>(mine.unit.size()));
  // The town met is neither an army nor besieged: fight leads to the siege build-up.
  ASSERT_NE(town->global_unit->type, 0);
  town->siege = false;
  gui->menu_fight->button[0]->down_pressed = true;
  Frames(1, 1.0 / 30);
  EXPECT_FALSE(gui->menu_fight->gameObject()->activeSelf());
  EXPECT_TRUE(gui->menu_siege->gameObject()->activeSelf());
  EXPECT_FALSE(game->pause);
  // Once besieged it loads the battle, under a level the loading scene has no entry for.
  town->siege = true;
  eng::Settings::SetInt("LoadLevel", 3);
  gui->ActivateMenu(false, 3);
  gui->ActivateMenu(true, 1);
  gui->menu_fight->button[0]->down_pressed = true;
  Frames(1, 1.0 / 30);
  EXPECT_EQ(eng::Settings::GetInt("LoadLevel"), 11);
}

TEST_F(BootyLegacyTest, FillBarDrawsItsShareOfHalfTheScreen) {
  auto* bar = gui->menu_siege->bar.get();
  ASSERT_NE(bar, nullptr);
  bar->count_0 = 10;
  bar->count_1 = 2.5f;
  eng::Rect full, filled;
  bar->Rects(1281, 721, full, filled);
  const eng::Vector3 s = bar->transform()->localScale();
  EXPECT_FLOAT_EQ(full.width, s.x * 640) << "integer halves";
  EXPECT_FLOAT_EQ(full.height, s.y * 360);
  EXPECT_FLOAT_EQ(filled.width, full.width / 4);
  bar->count_0 = 0;
  bar->Rects(1280, 720, full, filled);
  EXPECT_EQ(filled.width, 0) << "an empty maximum fills nothing";
}

}  // namespace
