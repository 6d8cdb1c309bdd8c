// The new campaign's wizard, the face editor and the forging panel in a real window, played
// through the window's event queue: the player clicks the drawn buttons and reads the texts.
#include <gtest/gtest.h>

#include <string>

#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/gwn_camp.h"
#include "campaign/windows/gwn_player_menu.h"
#include "data/sc_info_simple.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_button_simple.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_slider.h"
#include "menu/widgets/ui_lists.h"
#include "engine/core/runtime.h"
#include "support/quiet_campaign.h"
#include "campaign/windows/screens_fixture.h"

namespace BANNERET_UNIT {

// Drives three campaign screens by mouse and compares what they show with the campaign data behind
// them. Each test opens a screen, clicks at the place where a button is drawn, runs frames and
// then reads labels, window fields and the shared `info` and `manager` records. Old-style buttons
// carry their own rectangle, while canvas buttons are looked up by name and need their y turned
// over. The steps inside a test build on each other, since a click works on the page or panel the
// previous one left open.
class CampWindowTest : public test::ScreensWindowFixture {
 protected:
  void Click(gui_button2* b) {
    // A failed assertion here leaves only this helper, not the test that called it, so later
    // checks in the test still run and may fail as a consequence.
    ASSERT_NE(b, nullptr);
    hands.Click(b->rect);
    Frames(2);
  }
  // A canvas button by its screen rectangle (y up).
  void ClickCanvas(eng::Object* window, const std::string& name) {
    auto* rt = Named<eng::RectTransform>(window, name);
    ASSERT_NE(rt, nullptr) << name;
    const eng::Rect r = rt->screenRect();
    ASSERT_GT(r.width, 0) << name;
    // The canvas measures y from the bottom and the mouse from the top of the 720 high window. A
    // button at y 100 with height 40 has its centre at 120, so the click lands at 720 - 120 = 600.
    hands.Click(r.x + r.width / 2, 720.0f - (r.y + r.height / 2));
    Frames(2);
  }
};

TEST_F(CampWindowTest, TheWizardsPagesShowTheirTextsAndTheHistoryStartsTheCampaign) {
  eng::Object* window = Open(static_cast<int>(EnumGWN::player_menu));
  ASSERT_NE(window, nullptr);
  auto* m = window->GetComponent<gwn_player_menu>();
  ASSERT_NE(m, nullptr);
  m->slider_difficulty->value = 4;
  Frames(2);
  EXPECT_EQ(m->lab_money->text, "5000");
  EXPECT_EQ(m->lab_dif_item_permision->text, "Skills limit equipment - Yes");
  Capture("wizard_0_difficulty.png");
  // The slider stays at 2 for the rest of the test, and the 15000 shown here is the amount the
  // last page has to pay out.
  m->slider_difficulty->value = 2;
  Frames(1);
  EXPECT_EQ(m->lab_money->text, "15000");
  Click(m->button_ok.get());
  EXPECT_EQ(m->window_index, 1);
  EXPECT_EQ(m->lab_player_name->text, "Your name");
  Capture("wizard_1_names.png");
  Click(m->button_ok.get());
  ASSERT_EQ(m->window_index, 2);
  EXPECT_EQ(m->lab_state->text, "In what place you appear");
  // The clan list ends above the wizard's buttons, so its last rows are not under them.
  ASSERT_NE(m->list_clan, nullptr);
  EXPECT_LT(m->list_clan->rect.y + m->list_clan->rect.height, m->button_ok->rect.y);
  Capture("wizard_2_clan.png");
  Click(m->button_ok.get());
  ASSERT_EQ(m->window_index, 3);
  // On this page the ordinary buttons are off, so the wizard goes on only through the history
  // answers.
  EXPECT_FALSE(m->button_ok->enabled());
  EXPECT_FALSE(m->button_back->enabled());
  EXPECT_EQ(m->lab_history->text, "Who are you?");
  Capture("wizard_3_history.png");
  // The campaign already holds some money, so the payout is measured as a difference and not as a
  // total.
  const int money = info->money;
  Click(m->button_history.at(3).get());
  EXPECT_EQ(info->money - money, 15000);
  EXPECT_EQ(manager->current_window, static_cast<int>(EnumGWN::menu_skills));
  EXPECT_TRUE(manager->history.empty());
}

TEST_F(CampWindowTest, TheFaceEditorStepsTheLooksOnThePortraitStage) {
  eng::Object* window = Open(static_cast<int>(EnumGWN::menu_player_face));
  ASSERT_NE(window, nullptr);
  auto* face = window->GetComponent<gwn_player_face>();
  ASSERT_NE(face, nullptr);
  auto& body = info->player_unit->body;
  // Starting from the first head makes the step to the left wrap round to the last one, at index
  // size - 1. `body` is a reference into the player's record, so the check below reads what the
  // window wrote.
  body.at(0)->value.at(0) = 0;
  Click(face->button_head_left.get());
  EXPECT_EQ(body[0]->value[0], static_cast<int>(info->player_heads.size()) - 1);
  Click(face->button_hair_right.get());
  EXPECT_EQ(face->but_man->text, "Man");
  Capture("face_editor.png");
  Click(face->button_back.get());
  EXPECT_EQ(manager->current_window, -1);
}

TEST_F(CampWindowTest, TheForgingPanelQueuesAWeaponForItsIronAndWood) {
  test::KeepArmiesHome(*game);
  test::KeepClansQuiet(*game);
  game->player->skills->skill[static_cast<size_t>(EnumSkill::Forging)]->score = 30;
  for (int i = 0; i < 4; ++i) info->AddInventoryOld(4, 112, 100, 100);
  for (int i = 0; i < 4; ++i) info->AddInventoryOld(4, 110, 100, 100);
  const auto& weapons = info->script_info_simple->armor.at(4)->value;
  // One weapon is already queued before the panel opens. The later check therefore compares with
  // the queue's size just before the click, not with zero.
  info->save_info->camp_forge_object = {weapons.at(0)};
  info->save_info->camp_forging = 30;
  game->script_unit_move->camp = true;
  manager->OpenWindowFon(EnumGWindowFon::camp_forging);
  Frames(2);
  const ClassFGWN* e = manager->window_fon[static_cast<size_t>(EnumGWindowFon::camp_forging)].get();
  ASSERT_TRUE(e && e->window);
  eng::Object* window = e->window->gameObject();
  auto* forge = window->GetComponent<fgwn_camp_forging>();
  ASSERT_NE(forge, nullptr);
  EXPECT_EQ(forge->text_name->text, "Camp - Blacksmithing");
  Capture("forging_closed.png");
  ClickCanvas(window, "button_add");
  ASSERT_TRUE(forge->window_add->gameObject()->activeSelf());
  ASSERT_FALSE(forge->forge_weapons.empty());
  Frames(3);
  // The expected iron comes from the price of whichever item the panel has selected, through the
  // panel's own static function. The check ties the label to the selection and keeps working when
  // the content's prices change.
  EXPECT_EQ(forge->text_iron->text, std::to_string(fgwn_camp_forging::IronCount(
                                        info->objects[static_cast<size_t>(forge->inventory->select_item->index)]->price)));
  Capture("forging_panel.png");
  const size_t queued = info->save_info->camp_forge_object.size();
  ClickCanvas(window, "button_forge");
  EXPECT_EQ(info->save_info->camp_forge_object.size(), queued + 1);
  // Closing the add panel hides only that part; the forging window itself stays open until its own
  // close button is clicked.
  ClickCanvas(window, "button_add_close");
  EXPECT_FALSE(forge->window_add->gameObject()->activeSelf());
  Capture("forging_queue.png");
  ClickCanvas(window, "button_close");
  EXPECT_EQ(manager->current_window_fon, EnumGWindowFon::none);
}

}  // namespace
