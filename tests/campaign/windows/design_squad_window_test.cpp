// The squad menu and the windows of the map units met at a spot, in the campaign map of a new
// campaign in a real window: the squad skills with who provides each, the choice among stacked
// units that sends the army to the one chosen, and leaving the map unit window to the map.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/gwn_many_units.h"
#include "campaign/windows/gwn_squad_menu.h"
#include "campaign/windows/gwn_unit_info.h"
#include "campaign/windows/screens_fixture.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_new_button.h"
#include "support/quiet_campaign.h"

namespace BANNERET_UNIT {

// Checks three campaign windows, ids 72, 7 and 4, by clicking their buttons in a running campaign.
// Each test puts the window's input on the shared manager first (global_unit, unit_0 or unit_1),
// calls the inherited Open, reads the widgets of the component it gets back, and presses a button.
// The result is then read from the same manager: which window is current, and which unit list or
// army it was handed. The order matters, because the skill labels keep what they were given on
// opening.
class DesignSquadWindowTest : public test::ScreensWindowFixture {
 protected:
  void SetUp() override {
    ScreensWindowFixture::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so without this
    // check game could be dereferenced before it is set.
    if (IsSkipped() || HasFatalFailure()) return;
    test::KeepArmiesHome(*game);
    test::KeepClansQuiet(*game);
  }
  void Press(const eng::Ref<gui_button2>& b) {
    ASSERT_TRUE(b);
    hands.Click(b->rect);
  }
};

TEST_F(DesignSquadWindowTest, TheSkillLabelsShowValueAndProvider) {
  auto army = info->player_global_unit;
  ASSERT_TRUE(army && !army->unit.empty());
  const std::string player = info->GetClanUnit(*army->unit[0])->name_text;
  ClassGlobalMapUnit& a = *army;
  // The values all differ, so a label showing the wrong skill fails. Provider 0 must show as the
  // name of army->unit[0], while -1 must leave the brackets out.
  a.engineering = 12, a.enginer = 0;
  a.tactics = 3, a.tactic = -1;  // no provider listed
  a.scouting = 7, a.scout = 0;
  a.surgery = 1, a.surgeon = 0;
  a.bandaging = 2, a.bandager = 0;
  a.veterinary = 4, a.veterinar = 0;
  a.training = 5, a.trainer = 0;
  a.trading = 6, a.trader = 0;
  a.shipping = 8, a.shipper = 0;
  a.packaging = 30;
  a.animalcare = 31;
  a.weaponcare = 9, a.weaponcarer = 0;
  a.booting = 32;
  manager->global_unit = army;
  eng::Object* o = Open(72);
  ASSERT_NE(o, nullptr);
  auto* w = o->GetComponent<gwn_squad_menu>();
  ASSERT_TRUE(w && w->label_skill.size() == 13);
  const std::string by = " (" + player + ")";
  const std::vector<std::string> want = {"Engineering - 12" + by, "Tactics - 3",          "Scouting - 7" + by,
                                         "Surgery - 1" + by,      "Bandaging wounds - 2" + by, "Veterinary - 4" + by,
                                         "Training - 5" + by,     "Trade - 6" + by,      "Seafaring - 8" + by,
                                         "Packaging - 30",        "Animal care - 31",    "Weapon care - 9" + by,
                                         "Looting - 32"};
  for (size_t i = 0; i < 13; ++i) EXPECT_EQ(w->label_skill[i]->text, want[i]) << "label " << i;
  // Filled on opening only.
  a.engineering = 99;
  // Two more frames would let a refreshing label turn to 99; it must still read 12.
  Frames(2);
  EXPECT_EQ(w->label_skill[0]->text, want[0]);
  EXPECT_EQ(w->button_advisor->text, "Advisor");
  Press(w->button_squad);
  EXPECT_EQ(manager->current_window, 2);
  EXPECT_EQ(manager->type_units, EnumGwnTypeUnits::squad);
  EXPECT_EQ(manager->unit_price, 5);
  EXPECT_EQ(manager->global_unit, info->player_global_unit);
}

TEST_F(DesignSquadWindowTest, TheThirdOfThreeStackedUnitsIsTheOneTheArmyGoesTo) {
  std::vector<sc_global_unit*> stack;
  for (const auto& u : game->unit)
    if (u && !u->player && u->global_unit && stack.size() < 3) stack.push_back(u.get());
  // Fatal, because stack[2] is read below.
  ASSERT_EQ(stack.size(), 3u);
  manager->unit_0.clear();
  // The order pushed here is the order of the rows, so names[2] must carry the unit count of
  // stack[2].
  for (sc_global_unit* u : stack) manager->unit_0.push_back(u);
  eng::Object* o = Open(7);
  ASSERT_NE(o, nullptr);
  auto* w = o->GetComponent<gwn_many_units>();
  ASSERT_TRUE(w && w->list);
  ASSERT_EQ(w->list->names.size(), 3u);
  EXPECT_NE(w->list->names[2].find("(" + std::to_string(stack[2]->global_unit->unit_count) + ")"), std::string::npos);
  // The third row, clicked where the list drew it.
  const float row = w->list->slot_size.y * static_cast<float>(kH);
  // Two and a half rows down is the middle of the third row: with rows of 40 pixels the click
  // lands 100 below the list's top, between 80 and 120.
  hands.Click(w->list->rect.x + w->list->rect.width / 3, w->list->rect.y + row * 2.5f);
  EXPECT_EQ(manager->list_index_0, 2);
  Press(w->button_go);
  EXPECT_EQ(manager->current_window, -1) << "back on the map";
  sc_global_move* move = game->script_unit->script_move.get();
  ASSERT_NE(move, nullptr);
  // Compares the transform itself and not a position, so another unit standing on the same spot
  // would not pass.
  EXPECT_EQ(move->target.get(), stack[2]->transform()) << "not the first";
}

TEST_F(DesignSquadWindowTest, LeavingTheUnitInformationShowsTheMap) {
  sc_global_unit* other = nullptr;
  for (const auto& u : game->unit)
    if (u && !u->player && u->global_unit && !other) other = u.get();
  ASSERT_NE(other, nullptr);
  manager->unit_1 = {other};
  // Window 72 is activated before window 4, so the last checks also show that Back does not return
  // to it.
  manager->ActivateWindow(true, 72, true);
  eng::Object* o = Open(4);
  ASSERT_NE(o, nullptr);
  auto* w = o->GetComponent<gwn_unit_info>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->button_go->text, "Go");
  // The army's groups are named in their rows, the totals above them.
  Frames(1);
  const auto& drawn = eng::GUI::LastFrameDrawList();
  const auto& g = *other->global_unit;
  ASSERT_FALSE(g.unit.empty());
  EXPECT_NE(drawn.Find(eng::GUI::DrawKind::Label, info->GetUnitName(g.unit[0], other->global_unit)), nullptr);
  bool totals = false;
  // Only the " - " and the count are matched, as in " - 120" for 120 units, so the words around
  // them may vary.
  for (const auto* d : drawn.All(eng::GUI::DrawKind::Label))
    if (d->text.find(" - " + std::to_string(g.unit_count)) != std::string::npos) totals = true;
  EXPECT_TRUE(totals) << "the totals line";
  Press(w->button_units);
  EXPECT_EQ(manager->current_window, 2);
  EXPECT_EQ(manager->type_units, EnumGwnTypeUnits::squad_other);
  EXPECT_EQ(manager->global_unit, other->global_unit);
  EXPECT_EQ(manager->back_level, 4);
  Open(4);
  // w was fetched at the first opening, so this press relies on window 4 being the same object
  // when opened again.
  Press(w->button_back);
  EXPECT_EQ(manager->current_window, -1);
  EXPECT_TRUE(manager->history.empty()) << "every campaign window closed";
}

}  // namespace
