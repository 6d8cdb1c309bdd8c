// A new campaign on the real campaign map, headless, as the menu starts one (the slot's
// "save" flag stored as 0): the wizard's pages, what the campaign starts with, the face
// editor's steps, and a campaign played from the wizard to a forged weapon, saved and loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_camp.h"
#include "campaign/windows/gwn_player_menu.h"
#include "data/save_slot.h"
#include "data/sc_info.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/io/paths.h"
#include "engine/io/settings.h"
#include "engine/platform/device.h"
#include "interface/lists/gui_inventory_panels.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_mobile_label.h"
#include "interface/widgets/gui_slider.h"
#include "menu/scenes.h"
#include "support/engine_fixture.h"
#include "support/quiet_campaign.h"

namespace BANNERET_UNIT {

// Drives the wizard, face editor, forge and save slot through the real map scene by setting widget
// state and then running frames, since the windows act on a press or a pick during a frame.
// LoadMap prepares slot 0, loads the scene and refills the shared game, w and info pointers that
// the tests and helpers read. Wizard and Press work on that scene, so LoadMap has to come first,
// and a second LoadMap replaces the scene along with the objects taken from it. The asserts inside
// these void helpers leave only the helper, which is why tests check pointers such as the wizard's
// again.
class CampNewCampaignTest : public test::EngineTest {
 protected:
  // The base fixture is set up first, then the content folder and scene table that LoadScene
  // depends on. The fixed seed makes runs repeatable, and the language settings matter because the
  // tests compare label texts such as "Poor man" word for word.
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    game::RegisterGameScenes();
    test::ReturningPlayer();
    eng::Random::InitState(7);
    eng::Device::Headless::Reset();
    eng::Settings::SetInt("find_lang", 1);
    eng::Settings::SetInt("language", 0);
  }
  // Time scale, cached resources and the content folder outlive one test, so they are put back
  // before the base fixture goes down; otherwise the next test would start with them.
  void TearDown() override {
    eng::Time::SetTimeScale(1);
    eng::Resources::Clear();
    eng::SetContentDir({});
    EngineTest::TearDown();
  }
  // The map of slot 0, as the menu's new campaign or its Continue loads it.
  void LoadMap(bool new_campaign, int difficulty = 2) {
    eng::Settings::SetInt("save_index", 0);
    if (new_campaign) {
      // Written only for a new campaign. With new_campaign false the slot's settings stay as they
      // are, so a campaign saved earlier in the same test is what loads.
      eng::Settings::SetInt(save_slot::Key(0, "save"), 0);
      eng::Settings::SetInt(save_slot::Key(0, "difficulty"), difficulty);
    }
    ASSERT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
    Frames(4, 1.0 / 30);
    eng::Object* o = eng::Object::Find("GlobalGame");
    ASSERT_NE(o, nullptr);
    // These are plain pointers into the scene just loaded. They own nothing and are fetched anew
    // on each load.
    game = o->GetComponent<sc_global_game>();
    ASSERT_TRUE(game && game->script_windows && game->script_info);
    w = game->script_windows.get();
    info = game->script_info.get();
  }
  // Returns null while the manager has no entry or no made window for the wizard.
  gwn_player_menu* Wizard() {
    const ClassGWSit* e = w->Entry(static_cast<int>(EnumGWN::player_menu));
    return e && e->window ? e->window->gameObject()->GetComponent<gwn_player_menu>() : nullptr;
  }
  // A press is a flag that the window picks up in the next frame, so exactly one frame follows. A
  // button that is switched off fails the test instead of being pressed in a way a player could
  // not.
  void Press(gui_button2* b) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->enabled()) << b->gameObject()->name << " is switched off";
    b->down_pressed = true;
    Frames(1, 1.0 / 60);
  }
  // Next to the history page, then history k.
  void PlayWizard(gwn_player_menu& m, int k) {
    while (m.window_index < static_cast<int>(m.window.size()) - 1) Press(m.button_ok.get());
    // The loop stops on the last page whatever page it starts from: with four pages, three presses
    // of Next from page 0 and one from page 2. The history button then ends the wizard.
    Press(m.button_history.at(static_cast<size_t>(k)).get());
  }

  sc_global_game* game = nullptr;
  global_windows* w = nullptr;
  sc_info* info = nullptr;
};

// The save flag is not set to 0 here, and no window opens by itself; -1 stands for no open window.
TEST_F(CampNewCampaignTest, AMapOpenedOutsideTheMenuStartsOnTheSlotsNames) {
  LoadMap(false);
  EXPECT_EQ(w->current_window, -1);
}

TEST_F(CampNewCampaignTest, TheWizardsPagesLeadToTheHistoryPageWithNoWayBack) {
  LoadMap(true);
  ASSERT_EQ(w->current_window, static_cast<int>(EnumGWN::player_menu)) << "the wizard opens by itself";
  gwn_player_menu* m = Wizard();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->window.size(), 4u);
  EXPECT_FALSE(m->button_back->enabled()) << "nothing before the first page";
  EXPECT_FALSE(m->clan.empty()) << "the era's clans but the player's own";
  // Clan 0 is the player's own realm, so it must be missing from the realms on offer.
  EXPECT_EQ(std::find(m->clan.begin(), m->clan.end(), 0), m->clan.end());
  ASSERT_FALSE(info->current_mod->clans.empty());
  EXPECT_EQ(m->clan.front(), info->current_mod->clans.front()) << "the era's first realm is offered";
  EXPECT_EQ(m->list_clan->names.size(), m->clan.size());
  // Difficulty 0 and 4: the money label and the start money agree.
  for (const auto& [d, money] : std::vector<std::pair<int, int>>{{0, 25000}, {4, 5000}, {2, 15000}}) {
    // The slider is set directly and the page takes the value over in the next frame. Difficulty 2
    // comes last in the list because the label checks after the loop expect the middle setting.
    m->slider_difficulty->value = d;
    Frames(1, 1.0 / 60);
    EXPECT_EQ(info->difficulty, d);
    EXPECT_EQ(m->lab_money->text, std::to_string(money));
    EXPECT_EQ(gwn_player_menu::StartMoney(d), money);
  }
  EXPECT_NE(m->slider_difficulty->text.find("Difficulty - Middle"), std::string::npos) << m->slider_difficulty->text;
  EXPECT_EQ(m->lab_dif_stamina->text, "Squad stamina - Yes");
  Press(m->button_ok.get());
  EXPECT_TRUE(m->window[1]->gameObject()->activeSelf());
  EXPECT_FALSE(m->window[0]->gameObject()->activeSelf());
  // Back returns from page 1 to page 0, so two more presses of Next are needed to reach page 2,
  // the clan page.
  Press(m->button_back.get());
  EXPECT_EQ(m->window_index, 0);
  Press(m->button_ok.get());
  Press(m->button_ok.get());
  ASSERT_EQ(m->window_index, 2);
  EXPECT_TRUE(m->button_ok->enabled());
  // Next on the clan page: the history page, with neither Next nor Back.
  Press(m->button_ok.get());
  EXPECT_EQ(m->window_index, 3);
  EXPECT_FALSE(m->button_ok->enabled());
  EXPECT_FALSE(m->button_back->enabled());
  EXPECT_EQ(m->button_history.at(8)->text, "Poor man");
  EXPECT_EQ(w->current_window, static_cast<int>(EnumGWN::player_menu));
}

TEST_F(CampNewCampaignTest, PlayGameStoresTheChoicesAppliesTheHistoryAndOpensTheSkills) {
  // Each pass loads the map again with the save flag at 0, so the second difficulty starts from a
  // fresh campaign and not from the first pass's money and skills.
  for (const int d : {0, 4}) {
    SCOPED_TRACE(d);
    LoadMap(true, d);
    gwn_player_menu* m = Wizard();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->slider_difficulty->value, d) << "the slot's difficulty";
    // Taken before the wizard ends, because the start money is added to what is already there:
    // 25000 more at difficulty 0 and 5000 more at 4.
    const int money = info->money;
    m->lab_name->text = "Tester";
    m->lab_clan_name->text = "Testland";
    Press(m->button_ok.get());
    Press(m->button_ok.get());
    m->list_clan->select_num = 1;
    // The list holds a row and the campaign stores a clan number, so row 1 is translated through
    // the wizard's own clan table.
    const int clan = m->clan.at(1);
    const int blacksmith = 3;
    const auto& start = *info->start_history.at(blacksmith);
    auto& sk = *info->player_unit->skills;
    // The history adds to these scores, so the old values have to be read before PlayWizard.
    const int forge = sk.skill[24]->score, charisma = sk.base_skill[3]->score;
    PlayWizard(*m, blacksmith);
    EXPECT_EQ(info->money, money + gwn_player_menu::StartMoney(d));
    EXPECT_EQ(eng::Settings::GetString(save_slot::Key(0, "player_name")), "Tester");
    EXPECT_EQ(eng::Settings::GetString(save_slot::Key(0, "clan_name")), "Testland");
    EXPECT_EQ(eng::Settings::GetInt(save_slot::Key(0, "difficulty"), -1), d);
    EXPECT_EQ(info->player_name, "Tester");
    EXPECT_EQ(info->clan[0]->name, "Testland");
    EXPECT_EQ(info->player_global_unit->friend_, clan);
    EXPECT_EQ(info->save_info->player_nation, clan);
    EXPECT_EQ(info->save_info->player_history, blacksmith);
    EXPECT_EQ(sk.skill[24]->score, forge + start.skill[24]);
    EXPECT_EQ(sk.base_skill[3]->score, charisma + start.base_skill[3]);
    const int level = info->difficulties[static_cast<size_t>(d)]->level;
    EXPECT_EQ(info->player_unit->level, level + start.level);
    // Skill points follow the difficulty's level alone. If the difficulty gave level 3 and the
    // history 2 more, the player would be level 5 with 6 points, not 10.
    EXPECT_EQ(sk.score, 2 * level);
    const auto& body = info->player_unit->body;
    // Slot 4 of the body holds the hair colour and slot 5 the beard colour, as the face editor
    // test shows by setting them apart.
    EXPECT_EQ(body.at(4)->value.at(0), body.at(5)->value.at(0)) << "hair and beard of one colour";
    EXPECT_EQ(w->current_window, static_cast<int>(EnumGWN::menu_skills));
    EXPECT_TRUE(w->history.empty()) << "no way back into the wizard";
  }
}

// A run with nobody at the screen cannot leave the wizard by Back: it starts the campaign.
TEST_F(CampNewCampaignTest, AnUnattendedRunStartsTheCampaignFromTheWizard) {
  LoadMap(true, 2);
  ASSERT_EQ(w->current_window, static_cast<int>(EnumGWN::player_menu));
  const int money = info->money;
  int shown = 0;
  // A window takes two calls: the first returns -1 and leaves it open, the second leaves it and
  // returns its number. The skills window that follows the wizard needs its own pair.
  EXPECT_EQ(LeaveUnattendedWindow(shown), -1);
  EXPECT_EQ(LeaveUnattendedWindow(shown), static_cast<int>(EnumGWN::player_menu));
  EXPECT_EQ(info->money - money, 15000) << "the campaign started";
  EXPECT_EQ(w->current_window, static_cast<int>(EnumGWN::menu_skills));
  EXPECT_EQ(LeaveUnattendedWindow(shown), -1);
  EXPECT_EQ(LeaveUnattendedWindow(shown), static_cast<int>(EnumGWN::menu_skills));
  EXPECT_EQ(w->current_window, -1);
}

TEST_F(CampNewCampaignTest, TheFaceEditorWrapsHeadsAndBeards) {
  LoadMap(false);
  ASSERT_FALSE(info->player_heads.empty());
  w->OpenWindow(static_cast<int>(EnumGWN::menu_player_face));
  Frames(1, 1.0 / 60);
  const ClassGWSit* e = w->Entry(static_cast<int>(EnumGWN::menu_player_face));
  ASSERT_TRUE(e && e->window);
  auto* face = e->window->gameObject()->GetComponent<gwn_player_face>();
  ASSERT_NE(face, nullptr);
  auto& body = info->player_unit->body;
  // Starting at head 0 makes the left button step over the lower end to the last head, and the
  // right button step back over the upper end to 0.
  body.at(0)->value.at(0) = 0;
  Press(face->button_head_left.get());
  EXPECT_EQ(body[0]->value[0], static_cast<int>(info->player_heads.size()) - 1);
  Press(face->button_head_right.get());
  EXPECT_EQ(body[0]->value[0], 0);
  // Beards run from 0 to 18, so 18 is the upper end: right wraps to 0 and left returns to 18.
  body.at(2)->value.at(0) = 18;
  Press(face->button_beard_right.get());
  EXPECT_EQ(body[2]->value[0], 0);
  Press(face->button_beard_left.get());
  EXPECT_EQ(body[2]->value[0], 18);
  // Hair and beard colours apart.
  face->hair_color->select_num = 1;
  // A pick in a list is the row together with this flag. Both lists are picked before one frame,
  // with different rows, so a colour written to the wrong slot would show.
  face->hair_color->selected = true;
  face->beard_color->select_num = 2;
  face->beard_color->selected = true;
  Frames(1, 1.0 / 60);
  EXPECT_EQ(body.at(4)->value.at(0), 1);
  EXPECT_EQ(body.at(5)->value.at(0), 2);
  Press(face->button_back.get());
  EXPECT_EQ(w->current_window, -1);
}

// The wizard to the map at difficulty 2, a weapon forged to the end and one half made, a
// book half read, saved; the slot loaded again shows them.
TEST_F(CampNewCampaignTest, ANewCampaignForgesSavesAndLoadsItsQueueAndBook) {
  LoadMap(true, 2);
  gwn_player_menu* m = Wizard();
  ASSERT_NE(m, nullptr);
  const int money = info->money;
  PlayWizard(*m, 3);
  EXPECT_EQ(info->money - money, 15000);
  // The wizard leaves the skills window open; it is closed so that the campaign runs on the map
  // while the forge works.
  w->Close();
  test::KeepArmiesHome(*game);
  test::KeepClansQuiet(*game);
  auto& sk = *game->player->skills;
  sk.skill[24]->score = 100;
  sk.base_skill[2]->score = 10;
  const auto& weapons = info->script_info_simple->armor.at(4)->value;
  const int first = weapons.at(0), second = weapons.at(1);
  // At skill 100 the first weapon needs 13.3 s and the second 133.3 s. Sixty frames of 0.25 s make
  // 15 s: the first is done at 13.5 s, and the remaining 1.5 s bring the second to about 1.1 of
  // 100, just over the 1.0 checked below.
  info->objects[static_cast<size_t>(first)]->price = 400;
  info->objects[static_cast<size_t>(second)]->price = 4000;
  info->save_info->camp_forge_object = {first, second};
  info->save_info->camp_forging = 0;
  game->script_unit_move->camp = true;
  w->OpenWindowFon(EnumGWindowFon::camp_forging);
  // 400 / (10 * 3) s for the first, then part of the second.
  Frames(60, 0.25);
  ASSERT_EQ(info->save_info->camp_forge_object, std::vector<int>{second});
  const float progress = info->save_info->camp_forging;
  EXPECT_GT(progress, 1.0f);
  const int book_object = 121;
  // An object's type2 is its place in the book table, and progress is kept there, not on the item
  // in the bag.
  ClassBook& book = *info->book.at(static_cast<size_t>(info->objects[book_object]->type2));
  book.process = 40;
  info->AddInventoryOld(4, book_object, 100, 100);
  info->Save();
  Frames(2, 1.0 / 30);
  // LoadMap(true) stored 0 here and LoadMap(false) does not touch the flag, so the saved 1 is what
  // the second load meets.
  ASSERT_EQ(save_slot::SaveFlag(0), 1);

  LoadMap(false);
  EXPECT_EQ(w->current_window, -1);
  EXPECT_EQ(info->save_info->camp_forge_object, std::vector<int>{second});
  // Forging progress is saved as a whole number: about 1.1 before the save comes back as 1.
  EXPECT_EQ(info->save_info->camp_forging, static_cast<float>(static_cast<int>(progress)));
  // The book is looked up again because the earlier reference belongs to the scene that the second
  // load replaced.
  const ClassBook& loaded = *info->book.at(static_cast<size_t>(info->objects[book_object]->type2));
  EXPECT_EQ(loaded.process, 40);
  EXPECT_FALSE(loaded.readed);
}

}  // namespace
