// A tavern hero in the town scene, headless: the talk offer appears by him, its press opens
// the conversation window with his greeting, and his offer names his price.
#include <gtest/gtest.h>

#include "battle/characters/soldier/sc_take_object.h"
#include "battle/hud/windows.h"
#include "engine/audio/audio.h"
#include "battle/town_fixture.h"
#include "dialogue/sc_dialog.h"
#include "interface/widgets/gui_button2.h"
#include "language/sc_language.h"

namespace BANNERET_UNIT {

// Runs conversations in a loaded town scene, so the dialogue is reached through the interior
// control and the windows that play uses.
class DialogTown : public town_test::TownTest {};

TEST_F(DialogTown, TheTalkOfferOpensATavernHerosConversation) {
  sc_fight_info* r = MakeRecord(-1);
  // Created before Load, so the scene's texts are already there when the conversation looks for
  // them.
  Make("Language")->AddComponent<sc_language>();  // as the game gives every scene one
  Load();
  const auto& heroes = info->current_mod->hero;
  ASSERT_GT(heroes.size(), 10u);
  const ClassUnitIndex& who = *heroes.at(10);
  // The hero's type selects an entry among clan 4's units, and that entry's unit number selects
  // the record whose whereabouts are changed.
  ClassUnitInfo& stay = *info->unit_info.at(static_cast<size_t>(info->clan.at(4)->units.at(who.type)->unit));
  // The status and building are set before the build info for building 3 is loaded and the
  // interior is activated, so that both find the hero staying there.
  stay.status = EnumUnitStatus::Tavern;
  stay.building = 3;
  r->LoadBuildInfo(3, info);
  town->ActivateInterior(5, 0, true);
  Frames(1, 0.02);
  sc_man* hero = nullptr;
  // The characters are told apart by clan and type, since the hero's object is created by the
  // scene and the test has no pointer to it. Empty entries in the list are skipped.
  for (const auto& m : game->man)
    if (m && m->unit && m->unit->clan == who.clan && m->unit->type == who.type) hero = m.get();
  ASSERT_NE(hero, nullptr) << "the hero stays in the tavern";
  auto* control = eng::Object::Find("InteriorControl")->GetComponent<sc_interior_control>();
  ASSERT_TRUE(control && control->button_talk) << "the scene carries the talk offer";
  // Cleared so that a partner found below must have been chosen by the control after the player
  // moved.
  control->talk_man = nullptr;
  Player()->SetPosition(hero->transform()->position() + eng::Vector3(1, 0, 0));
  // Gives the control time to notice who is near; the offer is not expected in the same frame as
  // the move.
  Seconds(1.1f);
  ASSERT_TRUE(control->talk_man);
  ASSERT_TRUE(control->button_talk->gameObject()->activeInHierarchy());
  EXPECT_EQ(control->talk_man->dialog_type, EnumDialog::TavernHero) << "the kind his content gives";
  control->button_talk->pressed = true;  // as the GUI pass leaves a press
  // The press is only a flag until a frame runs, and that frame opens the window.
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
  // Only the first 11 characters of row 48 are compared, because the rest of the greeting depends
  // on the hero.
  EXPECT_EQ(d->answer.rfind(l.GetText(l.gwn_dialog, 48).substr(0, 11), 0), 0u) << d->answer;  // "My name is "
  EXPECT_FALSE(control->button_talk->gameObject()->activeInHierarchy()) << "no offer over an open conversation";
  sc_dialog_button* terms = nullptr;
  // The caption is the text of row 15 with one trailing space, so a comparison without the space
  // would not find the button.
  for (const auto& b : d->button_dialog)
    if (b->caption == l.GetText(l.gwn_dialog, 15) + " ") terms = b.get();
  ASSERT_NE(terms, nullptr);
  terms->PressButton();
  // The answer must go straight on into colour markup, which shows that a coloured insert follows
  // the words. The amount itself is not checked.
  EXPECT_EQ(d->answer.rfind("You need to pay me <color=", 0), 0u) << d->answer;
}

// Two ways out of one conversation, taken in turn with the same barman: moving away from him, then
// pressing the closing reply.
TEST_F(DialogTown, ATownsmansConversationOpensFromTheOfferAndEndsByWalkingAwayOrClosing) {
  MakeRecord(-1);
  Make("Language")->AddComponent<sc_language>();
  Load();
  town->ActivateInterior(5, 0, true);
  Frames(1, 0.02);
  // The barman's place is always filled, by a townsman of the content.
  sc_interior* room = Room(5);
  // Place 0 is the barman's. Its man field gives the type by which his character is found below.
  ASSERT_TRUE(room && !room->man.empty() && room->man[0]->blocked);
  sc_man* barman = nullptr;
  for (const auto& m : game->man)
    if (m && m->unit && m->unit->clan == 4 && m->unit->type == room->man[0]->man) barman = m.get();
  ASSERT_NE(barman, nullptr);
  auto* control = eng::Object::Find("InteriorControl")->GetComponent<sc_interior_control>();
  ASSERT_TRUE(control && control->button_talk);
  // Brings the player within 1 unit of the barman and waits for the offer. Clearing talk_man first
  // makes the second meeting a new choice, not a leftover from the first.
  const auto meet = [&] {
    control->talk_man = nullptr;
    Player()->SetPosition(barman->transform()->position() + eng::Vector3(1, 0, 0));
    Seconds(1.1f);
  };
  meet();
  ASSERT_TRUE(control->talk_man);
  // Others may be in the room too, so the partner is checked to be the barman himself.
  ASSERT_EQ(control->talk_man->script_man.get(), barman);
  EXPECT_EQ(control->talk_man->dialog_type, EnumDialog::Local) << "the kind his content gives";
  ASSERT_TRUE(control->button_talk->gameObject()->activeInHierarchy());
  control->button_talk->pressed = true;
  Frames(1, 0.02);
  windows* w = control->script_windows.get();
  ASSERT_EQ(w->current_window, EnumWindow::dialog);
  sc_dialog* d = w->script_dialog.get();
  EXPECT_EQ(d->kind, EnumDialog::Local);
  EXPECT_EQ(d->script_respondent.get(), barman);
  // The wording may vary, so the test asks only for an answer that is not empty or all spaces.
  EXPECT_NE(d->answer.find_first_not_of(' '), std::string::npos);

  // The player walks more than 2 units off: the conversation ends, play goes on.
  Player()->SetPosition(barman->transform()->position() + eng::Vector3(2.6f, 0, 0));
  Frames(2, 0.02);
  EXPECT_EQ(w->current_window, EnumWindow::none);

  // Met again, the closing reply ends it, and the offer is back.
  meet();
  ASSERT_TRUE(control->button_talk->gameObject()->activeInHierarchy());
  control->button_talk->pressed = true;
  Frames(1, 0.02);
  ASSERT_EQ(w->current_window, EnumWindow::dialog);
  // Row 54 is the caption of the closing reply, compared whole and without a trailing space.
  const std::string bye = d->language->GetText(d->language->gwn_dialog, 54);
  sc_dialog_button* leave = nullptr;
  for (const auto& b : d->button_dialog)
    if (b->caption == bye) leave = b.get();
  ASSERT_NE(leave, nullptr);
  leave->PressButton();
  // The window, the pause and the offer are read after a further frame, which lets the scene react
  // to the closing.
  Frames(1, 0.02);
  EXPECT_EQ(w->current_window, EnumWindow::none);
  EXPECT_FALSE(game->pause);
  EXPECT_TRUE(control->button_talk->gameObject()->activeInHierarchy()) << "he can be spoken to again";
}

TEST_F(DialogTown, TheBooksellerOffersTheBooksOnSaleByTheirNames) {
  sc_fight_info* r = MakeRecord(-1);
  Make("Language")->AddComponent<sc_language>();
  Load();
  r->LoadBuildInfo(3, info);
  // Set after the build info is loaded, which creates the record, and before the interior is
  // activated, which fills the room. Set later, it would miss the moment the people are placed.
  r->build_info->bookseller = true;
  ASSERT_GE(r->build_info->books.size(), 3u);
  town->ActivateInterior(5, 0, true);
  Frames(1, 0.02);
  sc_man* seller = nullptr;
  for (const auto& m : game->man)
    if (m && m->unit && m->unit->clan == 4 && m->unit->type == 9) seller = m.get();
  ASSERT_NE(seller, nullptr) << "the offer brings the bookseller";
  auto* bot = dynamic_cast<sc_bot_town*>(seller->script_bot_town.get());
  ASSERT_EQ(bot->dialog_type, EnumDialog::BookSeller) << "the kind his content gives";
  windows* w = eng::Object::Find("Windows")->GetComponent<windows>();
  Player()->SetPosition(seller->transform()->position() + eng::Vector3(1, 0, 0));
  // Opens the window directly, without the offer or its button, because this test is about the
  // list of books.
  w->OpenDialog(bot->dialog_type, seller, false, seller->transform());
  sc_dialog* d = w->script_dialog.get();
  // One button for each book plus one to leave, so with three books there are four.
  ASSERT_EQ(d->button_dialog.size(), r->build_info->books.size() + 1) << "the books and the way out";
  const sc_language& l = *d->language;
  for (size_t i = 0; i < r->build_info->books.size(); ++i) {
    // A caption's name takes four steps: the offered number leads to a book, its index to an
    // object, that object's name_index to a row of object names. The buttons follow the order of
    // the offered books.
    const ClassObject& book = *info->objects.at(static_cast<size_t>(info->book.at(static_cast<size_t>(r->build_info->books[i]))->index));
    // The name must be followed by three spaces, which separate it from the rest of the caption.
    EXPECT_EQ(d->button_dialog[i]->caption.rfind(l.GetText(l.object_name, book.name_index) + "   ", 0), 0u)
        << d->button_dialog[i]->caption;
    EXPECT_EQ(d->button_dialog[i]->caption.rfind("Book", 0), 0u) << d->button_dialog[i]->caption;
  }
}

TEST_F(DialogTown, TheTavernMusicianPlaysTheMelodyOrderedOnHisLute) {
  MakeRecord(-1);
  Make("Language")->AddComponent<sc_language>();
  Load();
  town->ActivateInterior(5, 0, true);
  sc_interior* room = Room(5);
  ASSERT_TRUE(room);
  // Stays -1 if the room has no place for a musician, which the assertion below catches before the
  // value is used as an index.
  int place = -1;
  for (size_t i = 0; i < room->man.size(); ++i)
    if (room->man[i] && room->man[i]->type == EnumManTownType::musician) place = static_cast<int>(i);
  ASSERT_GE(place, 0);
  // He is there this evening.
  if (!room->man[static_cast<size_t>(place)]->used)
    town->CreateManInterior(room, place, room->man[static_cast<size_t>(place)]->man);
  Frames(2, 0.02);
  sc_man* musician = nullptr;
  // The bot is tested as well as the character, since an entry may be null or have no town bot.
  // The bot's type identifies the musician.
  for (const auto& m : game->man)
    if (auto* bot = m ? dynamic_cast<sc_bot_town*>(m->script_bot_town.get()) : nullptr;
        bot && bot->type == EnumManTownType::musician)
      musician = m.get();
  ASSERT_NE(musician, nullptr);
  auto* lute = dynamic_cast<sc_take_object*>(musician->script_take_object.get());
  ASSERT_NE(lute, nullptr) << "he carries his lute";
  // Five sounds match the five melody buttons, and the sixth button leaves the conversation.
  ASSERT_EQ(lute->sound.size(), 5u);
  auto* bot = dynamic_cast<sc_bot_town*>(musician->script_bot_town.get());
  EXPECT_EQ(bot->dialog_type, EnumDialog::Musician) << "the kind his content gives";

  info->money = 500;
  windows* w = eng::Object::Find("Windows")->GetComponent<windows>();
  Player()->SetPosition(musician->transform()->position() + eng::Vector3(1, 0, 0));
  w->OpenDialog(bot->dialog_type, musician, false, musician->transform());
  ASSERT_EQ(w->current_window, EnumWindow::dialog);
  sc_dialog* d = w->script_dialog.get();
  ASSERT_EQ(d->button_dialog.size(), 6u) << "five melodies and the way out";
  EXPECT_EQ(d->button_dialog[1]->caption.rfind("Duel", 0), 0u) << d->button_dialog[1]->caption;
  // Button 1 stands for sound 1: the same position is used below to find the expected clip.
  d->button_dialog[1]->PressButton();
  EXPECT_EQ(d->answer, d->language->GetText(d->language->gwn_dialog, 175));
  // 500 - 100 = 400, so the price is taken as soon as the button is pressed.
  EXPECT_EQ(info->money, 400) << "a melody costs 100";
  ASSERT_TRUE(lute->audio_source);
  // Loads the melody by its own path to compare with the lute's clip. The comparison is by
  // pointer, so it needs both loads of one path to give the same object.
  const auto duel = eng::Resources::Load<eng::AudioClip>(lute->sound[1]->audio.path);
  ASSERT_TRUE(duel) << lute->sound[1]->audio.path;
  // The clip is compared only where the musician may sound; the answer and the payment are checked
  // in either case.
  if (musician->SoundAllowed()) {
    EXPECT_EQ(lute->audio_source->clip.get(), duel.get());
  }
}

}  // namespace BANNERET_UNIT
