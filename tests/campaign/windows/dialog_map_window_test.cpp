// A lord's conversation over the campaign map in a real window at 1280x720, played through the
// window's event queue: his figure, name, answer and replies drawn; a click on a reply's drawn
// rectangle goes on to the ransom list, a price clicked pays it, and the closing reply gives
// the map back. "Attack!!!" clicked opens the pre-battle window.
#include <gtest/gtest.h>

#include <string>

#include "battle/characters/preview/sc_body_screen.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/screens_fixture.h"
#include "dialogue/sc_dialog.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"
#include "support/quiet_campaign.h"

namespace BANNERET_UNIT {

class DialogMapWindowTest : public test::ScreensWindowFixture {
 protected:
  void SetUp() override {
    ScreensWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    test::KeepArmiesHome(*game);
    test::KeepClansQuiet(*game);
    player = game->script_unit.get();
    float best = 1e9f;
    for (const auto& u : game->unit)
      if (u && u.get() != player && u->global_unit && u->global_unit->type == 0 && !u->hide &&
          u->global_unit->attack && u->global_unit->unit_count > 0) {
        const float d = eng::Vector3::Distance(u->transform()->position(), player->transform()->position());
        if (d < best) best = d, lord = u.get();
      }
    ASSERT_NE(lord, nullptr);
    const auto r = info->GetRespectRecord(player->global_unit->clan, lord->global_unit->clan);
    ASSERT_NE(r, nullptr);
    r->state = EnumClanRespectType::War;
    info->player_unit->skills->skill[static_cast<size_t>(EnumSkill::Persuasion)]->score = 1000;
    info->money = 5000;
  }
  std::string Row(int row) const { return manager->language->GetText(manager->language->gwn_dialog, row); }
  sc_dialog_button* Reply(const std::string& caption) const {
    for (const auto& b : manager->script_dialog->button_dialog)
      if (b && b->caption == caption) return b.get();
    return nullptr;
  }
  void Click(sc_dialog_button* b) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->button);
    ASSERT_GT(b->button->rect.width, 0) << b->caption << " is drawn";
    hands.Click(b->button->rect);
    Frames(2);  // the new replies are drawn before a hand can reach them
  }
  sc_global_unit* player = nullptr;
  sc_global_unit* lord = nullptr;
};

TEST_F(DialogMapWindowTest, ALordsRansomIsChosenAndPaidByClicks) {
  game->HitUnit(lord, player, false);
  Frames(3);
  ASSERT_EQ(manager->current_window, static_cast<int>(EnumGWN::dialog));
  sc_dialog* d = manager->script_dialog.get();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(manager->body_screen->gameObject()->activeSelf()) << "his figure";
  EXPECT_EQ(d->text_answer->text, d->answer);
  for (const auto& b : d->button_dialog) EXPECT_EQ(b->button->text, b->caption);
  Capture("dialog_map_lord.png");

  Click(Reply(Row(100) + " "));
  ASSERT_EQ(d->button_dialog.size(), 6u) << "five prices and Back";
  Capture("dialog_map_ransom.png");
  const int price = sc_dialog::GetPriceGlobalUnit(player, 4);
  const int before = info->money;
  Click(d->button_dialog[4].get());
  EXPECT_EQ(info->money, before - price);
  EXPECT_EQ(d->answer.rfind(" Agreed, go in peace.", 0), 0u) << d->answer;
  Click(Reply(Row(54)));
  EXPECT_EQ(manager->current_window, -1) << "back on the map";
  EXPECT_FALSE(d->gameObject()->activeInHierarchy());
  EXPECT_FALSE(manager->body_screen->gameObject()->activeSelf());
}

TEST_F(DialogMapWindowTest, AttackClickedOpensThePreBattleWindow) {
  game->HitUnit(player, lord, false);
  Frames(3);
  ASSERT_EQ(manager->current_window, static_cast<int>(EnumGWN::dialog));
  Click(Reply(Row(53) + " "));
  EXPECT_EQ(manager->current_window, static_cast<int>(EnumGWN::fight));
}

}  // namespace BANNERET_UNIT
