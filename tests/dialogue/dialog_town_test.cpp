// A tavern hero in the town scene, headless: the talk offer appears by him, its press opens
// the conversation window with his greeting, and his offer names his price.
#include <gtest/gtest.h>

#include "battle/hud/windows.h"
#include "battle/town_fixture.h"
#include "dialogue/sc_dialog.h"
#include "interface/widgets/gui_button2.h"
#include "language/sc_language.h"

namespace BANNERET_UNIT {

class DialogTown : public town_test::TownTest {};

TEST_F(DialogTown, TheTalkOfferOpensATavernHerosConversation) {
  sc_fight_info* r = MakeRecord(-1);
  Make("Language")->AddComponent<sc_language>();  // as the game gives every scene one
  Load();
  const auto& heroes = info->current_mod->hero;
  ASSERT_GT(heroes.size(), 10u);
  const ClassUnitIndex& who = *heroes.at(10);
  ClassUnitInfo& stay = *info->unit_info.at(static_cast<size_t>(info->clan.at(4)->units.at(who.type)->unit));
  stay.status = EnumUnitStatus::Tavern;
  stay.building = 3;
  r->LoadBuildInfo(3, info);
  town->ActivateInterior(5, 0, true);
  Frames(1, 0.02);
  sc_man* hero = nullptr;
  for (const auto& m : game->man)
    if (m && m->unit && m->unit->clan == who.clan && m->unit->type == who.type) hero = m.get();
  ASSERT_NE(hero, nullptr) << "the hero stays in the tavern";
  auto* control = eng::Object::Find("InteriorControl")->GetComponent<sc_interior_control>();
  ASSERT_TRUE(control && control->button_talk) << "the scene carries the talk offer";
  control->talk_man = nullptr;
  Player()->SetPosition(hero->transform()->position() + eng::Vector3(1, 0, 0));
  Seconds(1.1f);
  ASSERT_TRUE(control->talk_man);
  ASSERT_TRUE(control->button_talk->gameObject()->activeInHierarchy());
  // The content's persons carry no conversation kind yet; a tavern hero's is this.
  EXPECT_EQ(control->talk_man->dialog_type, EnumDialog::None);
  control->talk_man->dialog_type = EnumDialog::TavernHero;
  control->button_talk->pressed = true;  // as the GUI pass leaves a press
  Frames(1, 0.02);
  windows* w = control->script_windows.get();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->current_window, EnumWindow::dialog);
  sc_dialog* d = w->script_dialog.get();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->kind, EnumDialog::TavernHero);
  EXPECT_EQ(d->script_respondent.get(), hero);
  ASSERT_TRUE(d->language) << "the engine reads the scene's texts";
  const sc_language& l = *d->language;
  EXPECT_EQ(d->answer.rfind(l.GetText(l.gwn_dialog, 48).substr(0, 11), 0), 0u) << d->answer;  // "My name is "
  EXPECT_FALSE(control->button_talk->gameObject()->activeInHierarchy()) << "no offer over an open conversation";
  sc_dialog_button* terms = nullptr;
  for (const auto& b : d->button_dialog)
    if (b->caption == l.GetText(l.gwn_dialog, 15) + " ") terms = b.get();
  ASSERT_NE(terms, nullptr);
  terms->PressButton();
  EXPECT_EQ(d->answer.rfind("You need to pay me <color=", 0), 0u) << d->answer;
}

}  // namespace BANNERET_UNIT
