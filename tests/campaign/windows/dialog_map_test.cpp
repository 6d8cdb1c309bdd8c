// Conversations on the real campaign map, headless: an encounter with a lord opens window 26
// with the engine the window brings, his name, level and figure; a persuaded lord supports the
// throne, a ransom paid lets the player go, "Attack!!!" leads to the pre-battle window, and the
// closing reply gives the map back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/characters/preview/sc_body_screen.h"
#include "campaign/map/sc_global_bot.h"
#include "campaign/map/sc_global_unit.h"
#include "dialogue/sc_dialog.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"
#include "windows_fixture.h"

namespace BANNERET_UNIT {

// Plays conversations between the player and the nearest lord who can be attacked, without a real
// window. A test sets the relation of the two clans, calls HitUnit and runs a frame, after which
// the dialog window should be current and its engine reachable through w->script_dialog. Reply
// picks an answer by its exact caption, marks the button as pressed and runs the frame that
// handles it. The checks then compare the engine's answer, replies and feed with the money, the
// current window and the pause flag.
class DialogMapTest : public test::CampaignWindowsTest {
 protected:
  void SetUp() override {
    CampaignWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    player = game->script_unit.get();
    // Starts above any distance expected on the map, so the first unit that passes the filter is
    // taken and later ones replace it only when nearer.
    float best = 1e9f;
    for (const auto& u : game->unit)
      if (u && u.get() != player && u->global_unit && u->global_unit->type == 0 && !u->hide &&
          u->global_unit->attack && u->global_unit->unit_count > 0) {
        const float d = eng::Vector3::Distance(u->transform()->position(), player->transform()->position());
        if (d < best) best = d, lord = u.get();
      }
    ASSERT_NE(lord, nullptr);
    // With his scripts disabled the lord neither decides nor moves while the tests run their
    // frames.
    if (lord->script_bot) lord->script_bot->SetEnabled(false);
    if (lord->script_move) lord->script_move->SetEnabled(false);
    // The persuasion and ransom tests rest on these two values and not on what a new campaign
    // starts with.
    info->player_unit->skills->skill[static_cast<size_t>(EnumSkill::Persuasion)]->score = 1000;
    info->money = 5000;
  }
  void Relation(EnumClanRespectType state) {
    // The state is written through the returned record, so the campaign itself sees the change;
    // call this before HitUnit.
    const auto r = info->GetRespectRecord(player->global_unit->clan, lord->global_unit->clan);
    ASSERT_NE(r, nullptr);
    r->state = state;
  }
  // Captions must match in full, and most replies are shown with a trailing space: callers add it
  // for rows 7, 53 and 100, but not for the closing reply, row 54.
  std::string Row(int row) const { return w->language->GetText(w->language->gwn_dialog, row); }
  sc_dialog* Engine() const { return w->script_dialog.get(); }
  // The reply shown as `caption`, pressed as the GUI pass leaves a press.
  void Reply(const std::string& caption) {
    sc_dialog* d = Engine();
    ASSERT_NE(d, nullptr);
    for (const auto& b : d->button_dialog)
      if (b && b->caption == caption) {
        ASSERT_TRUE(b->button);
        b->button->down_pressed = true;
        Frames(1, 1.0 / 60);
        // Leaves the loop at once, because the frame may have replaced the button_dialog list
        // being walked.
        return;
      }
    // Lists the captions on offer, so a failure shows whether the text or the whole page was
    // wrong.
    std::string shown;
    for (const auto& b : d->button_dialog) shown += " [" + b->caption + "]";
    FAIL() << "no reply \"" << caption << "\" among" << shown;
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> c;
    // Needs an open conversation: Engine() is not checked for null here.
    for (const auto& b : Engine()->button_dialog) c.push_back(b->caption);
    return c;
  }
  sc_global_unit* player = nullptr;
  sc_global_unit* lord = nullptr;
};

TEST_F(DialogMapTest, AnEncounterWithALordOpensHisConversationWithNameLevelAndFigure) {
  Relation(EnumClanRespectType::War);
  // The first argument is the one who runs into the other. With the player first he may attack or
  // close; with the lord first the close button is hidden.
  game->HitUnit(player, lord, false);
  Frames(1, 1.0 / 60);
  ASSERT_EQ(w->current_window, static_cast<int>(EnumGWN::dialog));
  sc_dialog* d = Engine();
  ASSERT_NE(d, nullptr) << "window 26 brings the engine";
  EXPECT_EQ(d->gameObject(), Shown(static_cast<int>(EnumGWN::dialog)));
  EXPECT_TRUE(d->gameObject()->activeInHierarchy());
  EXPECT_EQ(ShownCount(), 1);
  EXPECT_EQ(d->script_global_respondent.get(), lord);
  ASSERT_TRUE(d->respondent);
  ASSERT_TRUE(d->text_name && d->text_level && d->text_answer);
  EXPECT_FALSE(d->text_name->text.empty());
  EXPECT_EQ(d->text_name->text, d->name_caption);
  EXPECT_EQ(d->text_level->text,
            std::to_string(d->respondent->level) + "-" + w->language->GetText(w->language->window_level, 0));
  // Answers can begin with a space, so a test for an empty string would let a blank one through.
  EXPECT_NE(d->text_answer->text.find_first_not_of(' '), std::string::npos) << "he says something";
  ASSERT_TRUE(w->body_screen);
  EXPECT_TRUE(w->body_screen->gameObject()->activeSelf()) << "his figure stands on the body screen";
  EXPECT_EQ(w->body_screen->shown_unit, d->respondent);
  // The player ran into him: he demands, the player may attack, and may close.
  const auto c = Captions();
  EXPECT_NE(std::find(c.begin(), c.end(), Row(105) + " "), c.end());
  EXPECT_NE(std::find(c.begin(), c.end(), Row(53) + " "), c.end());
  ASSERT_TRUE(d->button_close);
  EXPECT_TRUE(d->button_close->gameObject()->activeSelf());

  // The close button gives the map back.
  auto* close = d->button_close->gameObject()->GetComponent<gui_button2>();
  ASSERT_NE(close, nullptr);
  close->down_pressed = true;
  Frames(1, 1.0 / 60);
  EXPECT_EQ(w->current_window, -1);
  EXPECT_FALSE(d->gameObject()->activeInHierarchy());
  EXPECT_FALSE(w->body_screen->gameObject()->activeSelf());
  EXPECT_FALSE(game->pause);
}

TEST_F(DialogMapTest, ARansomPaidLetsThePlayerGoAndTheClosingReplyGivesTheMapBack) {
  Relation(EnumClanRespectType::War);
  game->HitUnit(lord, player, false);  // he caught the player
  Frames(1, 1.0 / 60);
  ASSERT_EQ(w->current_window, static_cast<int>(EnumGWN::dialog));
  sc_dialog* d = Engine();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->button_close->gameObject()->activeSelf()) << "caught, the player has to answer";
  Reply(Row(100) + " ");
  // Fatal, because entry 4 is read below: entries 0 to 4 are the prices and 5 is Back.
  ASSERT_EQ(d->button_dialog.size(), 6u) << "five prices and Back";
  // Uses the same index as the button, so the last price on the list is the one expected in its
  // caption.
  const int price = sc_dialog::GetPriceGlobalUnit(player, 4);
  EXPECT_NE(d->button_dialog[4]->caption.find(std::to_string(price)), std::string::npos);
  const int before = info->money;
  Reply(d->button_dialog[4]->caption);
  // The exact price must go, once: a price of 800 would take 5000 down to 4200.
  EXPECT_EQ(info->money, before - price);
  // rfind from position 0 tests the beginning only, so more text may follow this sentence.
  EXPECT_EQ(d->answer.rfind(" Agreed, go in peace.", 0), 0u) << d->answer;
  EXPECT_EQ(d->played_sound, 0) << "the money sound";
  ASSERT_FALSE(d->feed.empty());
  EXPECT_NE(d->feed.back().find(std::to_string(price)), std::string::npos);
  Reply(Row(54));
  EXPECT_EQ(w->current_window, -1);
  EXPECT_TRUE(w->history.empty());
  EXPECT_FALSE(game->pause);

  // Met again, he remembers the payment.
  game->HitUnit(lord, player, false);
  Frames(1, 1.0 / 60);
  ASSERT_EQ(w->current_window, static_cast<int>(EnumGWN::dialog));
  // d still points to the engine of the first talk, so this also relies on the closed window
  // keeping it for the next meeting.
  EXPECT_EQ(d->answer, Row(124) + " ");
}

TEST_F(DialogMapTest, AttackLeadsToThePreBattleWindow) {
  Relation(EnumClanRespectType::War);
  game->HitUnit(player, lord, false);
  Frames(1, 1.0 / 60);
  ASSERT_EQ(w->current_window, static_cast<int>(EnumGWN::dialog));
  Reply(Row(53) + " ");
  EXPECT_EQ(w->current_window, static_cast<int>(EnumGWN::fight));
  EXPECT_FALSE(Shown(static_cast<int>(EnumGWN::dialog))->activeInHierarchy());
}

TEST_F(DialogMapTest, ALordOfThePlayersStateIsPersuadedToSupportTheThrone) {
  // Has to come before HitUnit, since the clans decide what kind of meeting it is. No war is
  // declared in this test.
  player->global_unit->clan = lord->global_unit->clan;  // sworn to his state, no title
  player->global_unit->king = 0;
  game->HitUnit(player, lord, false);
  Frames(1, 1.0 / 60);
  ASSERT_EQ(w->current_window, static_cast<int>(EnumGWN::dialog)) << "met at peace: a word";
  sc_dialog* d = Engine();
  ASSERT_NE(d, nullptr);
  Reply(Row(7) + " ");
  EXPECT_NE(d->answer.find(Row(8)), std::string::npos) << d->answer;
  // The consent must be stored on the respondent's side as well as spoken, and the talk stays open
  // after it.
  EXPECT_EQ(d->GetDialog(EnumInsertUnit::respondent, EnumDialogParam::throne_right), 1);
  EXPECT_EQ(w->current_window, static_cast<int>(EnumGWN::dialog));
}

TEST_F(DialogMapTest, AKindWithNothingToSayOpensNoWindow) {
  // Calls OpenDialog directly, as no encounter is needed to ask for an empty kind.
  w->OpenDialog(EnumDialog::None, lord, false);
  Frames(1, 1.0 / 60);
  EXPECT_EQ(w->current_window, -1);
  EXPECT_TRUE(LogHas("has nothing to say"));
  // A pause left on here would have no window whose closing could lift it.
  EXPECT_FALSE(game->pause);
}

}  // namespace BANNERET_UNIT
