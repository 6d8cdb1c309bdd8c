// A townsman's conversation in the town scene at 1280x720, as a player meets it: window 8
// opens with his answer and the replies drawn, a click on a reply's drawn rectangle goes on,
// the closing reply and walking away both end it and give play back.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "battle/characters/ai/sc_bot_town.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/town/sc_interior.h"
#include "battle/game/town/sc_town.h"
#include "battle/hud/windows.h"
#include "data/sc_info.h"
#include "dialogue/sc_dialog.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"
#include "support/battlefield_fixture.h"

namespace BANNERET_UNIT {

class DialogWindowTest : public test::BattleSceneWindowFixture {
 public:
  void SetUp() override {
    BattleSceneWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    eng::Settings::SetInt("find_lang", 1);
    eng::Settings::SetInt("language", 0);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Window::Frame(1.0 / 30);
  }
  void Click(const eng::Rect& r) {
    const float x = r.x + r.width / 2, y = r.y + r.height / 2;
    test::input::Motion(x, y);
    Frames(1);
    for (bool down : {true, false}) {
      test::input::Button(down, x, y);
      Frames(1);
    }
    Frames(1);
  }
  // The reply shown with `caption`, or none.
  sc_dialog_button* Reply(const sc_dialog& d, const std::string& caption) {
    for (const auto& b : d.button_dialog)
      if (b && b->caption == caption) return b.get();
    return nullptr;
  }
};

TEST_F(DialogWindowTest, ATownsmansConversationOpensGoesOnAndCloses) {
  eng::SceneManager::LoadScene("TownInteriorNew");
  Frames(4);
  eng::Object* o = eng::Object::Find("Windows");
  ASSERT_NE(o, nullptr);
  auto* w = o->GetComponent<windows>();
  ASSERT_TRUE(w && w->script_game && w->script_game->script_man);
  // A standing figure to talk to, made for the test beside the player.
  sc_man* player = w->script_game->script_man.get();
  eng::Object* figure = eng::Runtime::Get().CreateObject("talker");
  figure->SetActive(false);
  auto* man = figure->AddComponent<sc_man>();
  man->unit = player->unit;
  auto* bot = figure->AddComponent<sc_bot_town>();
  bot->script_man = man;
  figure->transform().SetPosition(player->transform()->position() + eng::Vector3(1, 0, 0));
  const std::string& bye = w->language->GetText(w->language->gwn_dialog, 54);

  w->OpenDialog(EnumDialog::Local, man, false, &figure->transform());
  Frames(3);
  ASSERT_EQ(w->current_window, EnumWindow::dialog);
  sc_dialog* d = w->script_dialog.get();
  ASSERT_NE(d, nullptr) << "the engine came with window 8";
  EXPECT_TRUE(d->gameObject()->activeInHierarchy());
  EXPECT_EQ(d->answer, w->language->GetText(w->language->gwn_dialog, 2) + " ") << "a willing townsman greets";
  ASSERT_TRUE(d->text_answer);
  EXPECT_EQ(d->text_answer->text, d->answer);
  ASSERT_EQ(d->button_dialog.size(), 2u);
  for (const auto& b : d->button_dialog) {
    ASSERT_TRUE(b->button);
    EXPECT_GT(b->button->rect.width, 0) << b->caption << " is drawn";
    EXPECT_EQ(b->button->text, b->caption);
  }
  Capture("dialog_town_townsman.png");

  // Asking about visitors: the list of three and Back.
  sc_dialog_button* ask = Reply(*d, w->language->GetText(w->language->gwn_dialog, 176) + " ");
  ASSERT_NE(ask, nullptr);
  Click(ask->button->rect);
  ASSERT_EQ(d->button_dialog.size(), 4u);
  EXPECT_EQ(d->button_dialog[0]->caption, "Bookseller");
  Frames(1);
  Capture("dialog_town_visitors.png");
  Click(d->button_dialog[3]->button->rect);  // Back
  Frames(2);  // the new replies are drawn before a hand can reach them
  sc_dialog_button* leave = Reply(*d, bye);
  ASSERT_NE(leave, nullptr);
  Click(leave->button->rect);
  EXPECT_EQ(w->current_window, EnumWindow::none) << "back to play";
  EXPECT_FALSE(d->gameObject()->activeInHierarchy());

  // Walking more than 2 units away ends it too.
  w->OpenDialog(EnumDialog::Local, man, false, &figure->transform());
  Frames(2);
  ASSERT_EQ(w->current_window, EnumWindow::dialog);
  EXPECT_EQ(d->script_player.get(), player);
  figure->transform().SetPosition(player->transform()->position() + eng::Vector3(2.5f, 0, 0));
  Frames(2);
  EXPECT_EQ(w->current_window, EnumWindow::none);

  // A hero of the era's tavern list: his story, then his terms.
  sc_info* info = w->script_info.get();
  ASSERT_TRUE(info && info->current_mod && info->current_mod->hero.size() > 10);
  const ClassUnitIndex& who = *info->current_mod->hero[10];
  man->unit = info->clan.at(static_cast<size_t>(who.clan))->units.at(static_cast<size_t>(who.type));
  figure->transform().SetPosition(player->transform()->position() + eng::Vector3(1, 0, 0));
  w->OpenDialog(EnumDialog::TavernHero, man, false, &figure->transform());
  Frames(3);
  ASSERT_EQ(w->current_window, EnumWindow::dialog);
  EXPECT_EQ(d->text_name->text, info->GetUnitName(man->unit)) << "his name from the name table";
  EXPECT_FALSE(d->text_name->text.empty());
  sc_dialog_button* terms = Reply(*d, w->language->GetText(w->language->gwn_dialog, 15) + " ");
  ASSERT_NE(terms, nullptr);
  Click(terms->button->rect);
  EXPECT_EQ(d->answer.rfind("You need to pay me <color=", 0), 0u) << d->answer;
  ASSERT_EQ(d->button_dialog.size(), 2u) << "hire, or back";
  Frames(1);
  Capture("dialog_town_tavern_hero.png");
}

TEST_F(DialogWindowTest, ATavernHerosOfferOpensFromTheTalkButton) {
  eng::SceneManager::LoadScene("TownInteriorNew");
  Frames(4);
  auto* w = eng::Object::Find("Windows")->GetComponent<windows>();
  auto* town = eng::Object::Find("Town")->GetComponent<sc_town>();
  auto* control = eng::Object::Find("InteriorControl")->GetComponent<sc_interior_control>();
  ASSERT_TRUE(w && town && control && control->button_talk && w->script_game);
  town->ActivateInterior(5, 0, true);  // the tavern; without an offer a hero of the era sits in it
  Frames(2);
  sc_man* player = w->script_game->script_man.get();
  sc_man* hero = nullptr;
  for (const auto& m : w->script_game->man)
    if (auto* bot = m ? dynamic_cast<sc_bot_town*>(m->script_bot_town.get()) : nullptr;
        bot && bot->dialog_type == EnumDialog::TavernHero)
      hero = m.get();
  ASSERT_NE(hero, nullptr) << "a hero for hire in the tavern";
  control->talk_man = nullptr;
  player->transform()->SetPosition(hero->transform()->position() + eng::Vector3(1, 0, 0));
  for (int i = 0; i < 40 && !(control->talk_man && control->button_talk->gameObject()->activeInHierarchy()); ++i)
    Frames(1);
  ASSERT_TRUE(control->talk_man && control->talk_man->script_man.get() == hero);
  // Tab held frees the pointer the walk holds; a button just shown takes presses a hundredth
  // of a second later, in real time.
  test::input::Key(SDLK_TAB, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Frames(2);
  Click(control->button_talk->rect);
  test::input::Key(SDLK_TAB, false);
  Frames(1);
  ASSERT_EQ(w->current_window, EnumWindow::dialog) << "the talk button opens his conversation";
  sc_dialog* d = w->script_dialog.get();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->kind, EnumDialog::TavernHero);
  sc_dialog_button* terms = Reply(*d, w->language->GetText(w->language->gwn_dialog, 15) + " ");
  ASSERT_NE(terms, nullptr);
  Frames(1);
  Click(terms->button->rect);
  EXPECT_EQ(d->answer.rfind("You need to pay me <color=", 0), 0u) << d->answer;
  Frames(1);
  Capture("dialog_tavern_hero_offer.png");
}

}  // namespace BANNERET_UNIT
