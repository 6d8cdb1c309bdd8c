// The function kinds: what each changes in the campaign and what it gives back, ransoms
// drawn from a seeded source, books and money lines in the feed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/characters/ai/sc_bot_town.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/records/battle.h"
#include "dialog_fixture.h"

namespace BANNERET_UNIT {

using F = EnumDialogFunction;
using R = EnumDialogFunctionReturn;

// Fixture for running single dialogue functions against a conversation with an enemy lord. SetUp
// adds a window manager, an inactive campaign game and two armies to what DialogTest prepares, so
// a test can run one function and then read its effects in info, dialog, windows_ and trace.
class DialogFunctions : public test::DialogTest {
 public:
  void SetUp() override {
    DialogTest::SetUp();
    windows_ = Make("GlobalWindows")->AddComponent<global_windows>();
    dialog->script_global_windows = windows_;
    eng::Object* g = Make("GlobalGame");
    g->SetActive(false);  // the campaign's routines stay still
    game = g->AddComponent<sc_global_game>();
    game->script_info = info;
    // The hook stores each routine line the game reports in trace, so a test can check that a
    // routine was requested with its arguments, such as "DeclareWarSingle 1 0", by comparing
    // strings.
    game->routine_trace = [this](std::string_view r) { trace.emplace_back(r); };
    info->script_global_game = game;
    info->current_mod = std::make_shared<ClassMod>();
    auto peace = std::make_shared<ClassClanRespect>();
    peace->clan1 = static_cast<EnumClanName>(0);
    peace->clan2 = static_cast<EnumClanName>(1);
    // Position 0 holds a blank record and position 1 the record for clans 0 and 1. The
    // respect_clan entries below hold 1 where these two clans refer to each other, so both
    // directions lead to the same shared record.
    info->current_mod->clan_respect = {std::make_shared<ClassClanRespect>(), peace};
    info->clan[0]->respect_clan = {0, 1, 0};
    info->clan[1]->respect_clan = {1, 0, 0};
    player_army = Army("player army", info->player_global_unit, 0);
    enemy_army = Army("enemy army", respondent_unit, 1);
    // The armies must exist by now, since enemy_army is passed in as the one the player talks to.
    // script_global_player is assigned after the load, so the tests use player_army whatever the
    // load leaves in that field.
    dialog->LoadDialogFULL(EnumDialog::Lord, enemy_army, true, nullptr);
    dialog->script_global_player = player_army;
  }
  // Links the component and its record both ways, gives both the same index and lists that index
  // in the clan. The clan must be a valid position in info->clan. The returned pointer does not
  // own the component.
  sc_global_unit* Army(const std::string& name, const std::shared_ptr<ClassGlobalMapUnit>& record, int clan) {
    auto* u = Make(name)->AddComponent<sc_global_unit>();
    u->global_unit = record;
    u->index = record->index;
    u->script_info = info;
    record->script_unit = u;
    info->clan[static_cast<size_t>(clan)]->unit.push_back(record->index);
    return u;
  }
  // Executes one function directly, with no button press and no condition in front of it, and
  // returns what FunctionElement reports.
  R Run(F kind, int value = 0) {
    return dialog->FunctionElement(*sc_dialog::CreateFunction(kind, false, value, 0));
  }
  // Every row of the English dialogue texts reads "#row": which row was shown is visible
  // even where two rows read alike.
  void NumberedRows() {
    // Both the table and its English entry are copied before the rows are overwritten. Copying the
    // table alone would still share the English rows through their pointer, and the change would
    // reach every other holder of them.
    auto table = std::make_shared<ClassLanguage>(*language->gwn_dialog);
    auto english = std::make_shared<ClassString>(*table->language[0]);
    for (size_t i = 0; i < english->text.size(); ++i) english->text[i] = "#" + std::to_string(i);
    table->language[0] = english;
    language->gwn_dialog = table;
  }
  // These raw pointers do not own anything; the components live on the objects created through
  // Make.
  global_windows* windows_ = nullptr;
  sc_global_game* game = nullptr;
  sc_global_unit *player_army = nullptr, *enemy_army = nullptr;
  std::vector<std::string> trace;
};

// Kind, what it leaves behind, and what it gives back.
TEST_F(DialogFunctions, EachKindChangesWhatItNames) {
  // One row of the table: the function and its value, the expected return, and a check that
  // receives the fixture as an argument because the lambdas capture nothing.
  struct Case {
    const char* what;
    F kind;
    int value;
    R result;
    std::function<void(DialogFunctions&)> check;
  };
  // Compares with the values the loop sets before each run: 1000 money, no fame, an empty feed and
  // clan 0.
  const auto unchanged = [](DialogFunctions& t) {
    EXPECT_EQ(t.info->money, 1000);
    EXPECT_EQ(t.info->fame, 0);
    EXPECT_TRUE(t.dialog->feed.empty());
    EXPECT_EQ(t.info->player_global_unit->clan, 0);
  };
  const Case cases[] = {
      {"fame changes nothing", F::fame, 50, R::none, unchanged},
      {"squad fatigue changes nothing", F::squad_fatigue, 50, R::none, unchanged},
      {"kinds outside the table", static_cast<F>(99), 1, R::none, unchanged},
      {"throne right 0", F::throne_right, 0, R::none,
       [](DialogFunctions& t) {
         // A value of 0 still writes a line and still sets the respondent's throne_right to 1, so
         // the zero does not suppress the function.
         ASSERT_EQ(t.dialog->feed.size(), 1u);
         EXPECT_EQ(t.dialog->feed[0], Functions::GetColorText(t.language->GetText(t.language->gwn_info, 2) + " -",
                                                              eng::Color::red()) +
                                          t.Slot("0", 0));
         EXPECT_EQ(t.dialog->GetDialog(EnumInsertUnit::respondent, EnumDialogParam::throne_right), 1);
       }},
      {"lords support 5", F::lords_support, 5, R::none,
       [](DialogFunctions& t) {
         ASSERT_EQ(t.dialog->feed.size(), 1u);
         // The label is cyan and the plus sign green, while the number goes through Slot. Starting
         // from 0, the value 5 leaves lord_support at 5.
         EXPECT_EQ(t.dialog->feed[0],
                   Functions::GetColorText(t.language->GetText(t.language->gwn_info, 8), eng::Color::cyan()) +
                       Functions::GetColorText(" +", eng::Color::green()) + t.Slot("5", 0));
         EXPECT_EQ(t.info->lord_support, 5);
       }},
      {"player clan", F::player_clan, 2, R::none,
       [](DialogFunctions& t) { EXPECT_EQ(t.info->player_global_unit->clan, 2); }},
      {"a window of the manager", F::open_window, 22, R::none,
       [](DialogFunctions& t) { EXPECT_EQ(t.windows_->current_window, 22); }},
      {"an id outside the manager's table is refused", F::open_window, 200, R::none,
       [](DialogFunctions& t) {
         // The loop sets current_window to -1 beforehand, so finding -1 here shows that the
         // refused id was never stored.
         EXPECT_EQ(t.windows_->current_window, -1);
         EXPECT_TRUE(t.Logged("window 200 is not in the window table; refused"));
       }},
      {"a negative id is refused", F::open_window, -3, R::none,
       [](DialogFunctions& t) { EXPECT_EQ(t.windows_->current_window, -1); }},
      {"replenish the squad", F::replenish_squad, 0, R::none,
       [](DialogFunctions& t) {
         EXPECT_EQ(t.windows_->current_window, 11);
         // The loop sets this field to 1 before each run, so the 0 must have been written by the
         // function.
         EXPECT_EQ(t.windows_->body_screen_interior, 0);
       }},
      {"attack a castle", F::attack_castle, 0, R::none,
       [](DialogFunctions& t) {
         EXPECT_EQ(t.windows_->current_window, 68);
       }},
      {"oath", F::oath, 0, R::none,
       [](DialogFunctions& t) {
         // The player joins the respondent's clan, 1. The loop already sets king to 0, so the next
         // check shows only that the oath does not raise it.
         EXPECT_EQ(t.info->player_global_unit->clan, 1);
         EXPECT_EQ(t.info->player_global_unit->king, 0);
         // The loop does not reset respect, so this range is checked on the first oath of the
         // table. A new case placed earlier that changes respect between clans 0 and 1 could upset
         // it.
         const int respect = t.info->GetRespectRecord(0, 1)->respect;
         EXPECT_GE(respect, 5);
         EXPECT_LE(respect, 14);
       }},
      {"renouncing the oath", F::renounce_oath, 0, R::none,
       [](DialogFunctions& t) {
         // The player returns to clan 0 as its king, and the only routine traced is the war
         // between clan 1, which he left, and clan 0.
         EXPECT_EQ(t.info->player_global_unit->clan, 0);
         EXPECT_EQ(t.info->player_global_unit->king, 1);
         EXPECT_EQ(t.trace, (std::vector<std::string>{"DeclareWarSingle 1 0"}));
       }},
      {"close", F::close, 0, R::reset, [](DialogFunctions& t) { EXPECT_EQ(t.windows_->current_window, -1); }},
      {"no money", F::no_money, 0, R::none,
       [](DialogFunctions& t) {
         // The replies are replaced by a single Back button whose function is reset.
         EXPECT_EQ(t.Captions(), std::vector<std::string>{"Back"});
         EXPECT_EQ(t.dialog->button_dialog[0]->function->type, F::reset);
       }},
  };
  // All cases share one fixture, so whatever a check reads has to be put back here first. A case
  // that touches a further field needs that field added to the resets, or its result will depend
  // on table order.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Money(1000);
    info->fame = info->lord_support = 0;
    info->player_global_unit->clan = 0;
    info->player_global_unit->king = 0;
    windows_->current_window = -1;
    windows_->history.clear();
    windows_->body_screen_interior = 1;
    dialog->feed.clear();
    trace.clear();
    // Renouncing needs an oath to renounce: this run moves the player into clan 1, so the case can
    // show him coming back to clan 0.
    if (c.kind == F::renounce_oath) Run(F::oath);
    // Drops whatever the preparatory oath traced, leaving only the routines of the function under
    // test.
    trace.clear();
    EXPECT_EQ(Run(c.kind, c.value), c.result);
    c.check(*this);
  }
}

// The fame comes from the change of the parameter from 0 to 1. The second run finds it already at
// 1, so fame stays at 10 instead of reaching 20.
TEST_F(DialogFunctions, AFirstAcquaintanceGivesFameOnce) {
  auto acquaint = sc_dialog::CreateFunction(F::dialog_param, false, 1, 0);
  acquaint->unit = EnumInsertUnit::respondent;
  acquaint->dialog_param = EnumDialogParam::acquainted;
  EXPECT_EQ(dialog->FunctionElement(*acquaint), R::none);
  EXPECT_EQ(info->fame, 10);
  EXPECT_EQ(dialog->feed, std::vector<std::string>{language->GetText(language->gwn_info, 0) +
                                                   Functions::GetColorText(" +10", eng::Color::green())});
  dialog->FunctionElement(*acquaint);
  EXPECT_EQ(info->fame, 10);
  EXPECT_EQ(dialog->GetDialog(EnumInsertUnit::respondent, EnumDialogParam::acquainted), 1);
}

// A price button at position 4 offers the least and always comes to the persuasion; at
// position 0 the greed test refuses three times in four first.
TEST_F(DialogFunctions, ThePlayersRansomOffer) {
  NumberedRows();
  player_army->power = 250;
  // Counts the runs out of 400 whose answer begins with row 127, the refusal. The button's value
  // runs opposite to its position: position 4 passes 0 and position 0 passes 4.
  const auto refused = [&](int position) {
    int n = 0;
    for (int i = 0; i < 400; ++i) {
      Run(F::player_life_offer, 4 - position);
      n += dialog->answer.rfind("#127 ", 0) == 0;
    }
    return n;
  };
  // A fixed seed makes the draws repeat from run to run, so the bounds below cannot fail by
  // chance.
  eng::Random::InitState(3);
  EXPECT_EQ(refused(4), 0);
  const int greedy = refused(0);
  // Three refusals in four give about 300 of 400, and the bounds leave 40 on either side.
  EXPECT_GT(greedy, 260);
  EXPECT_LT(greedy, 340);
  EXPECT_EQ(dialog->GetDialog(EnumInsertUnit::respondent, EnumDialogParam::insulted), 1);
  EXPECT_EQ(Captions(), std::vector<std::string>{"Back"});

  // A persuasive player pays the price of position 4 and goes: money in red, a Quit button.
  info->player_unit->skills->skill[static_cast<size_t>(EnumSkill::Persuasion)]->score = 1000;
  // Restores the purse after the 400-run loops, so the amount below reflects one payment.
  Money(1000);
  EXPECT_EQ(Run(F::player_life_offer, 0), R::reset);
  EXPECT_EQ(dialog->answer, "#128");
  EXPECT_EQ(info->money, 1000 - 360);
  EXPECT_EQ(dialog->feed.back(), Functions::GetColorText("-", eng::Color::red()) + Slot("360", 4));
  // The enemy record stores the player army's index. When the enemy pays instead, the end of the
  // test finds the mirror image: the player's record holds the enemy army's index.
  EXPECT_EQ(respondent_unit->ignore_unit, player_army->index) << "the enemy ignores the player";
  EXPECT_EQ(dialog->GetDialog(EnumInsertUnit::respondent, EnumDialogParam::player_paid_for_life), 1);
  EXPECT_EQ(Captions(), std::vector<std::string>{"#54"});

  // The enemy pays for its own life: money in green, a Reset button.
  enemy_army->power = 100;
  EXPECT_EQ(Run(F::respondent_life_offer, 0), R::reset);
  // The purse carries on from the first ransom: 1000 - 360 + 100 = 740.
  EXPECT_EQ(info->money, 1000 - 360 + 100);
  EXPECT_EQ(dialog->feed.back(), Functions::GetColorText("+", eng::Color::green()) + Slot("100", 4));
  EXPECT_EQ(dialog->answer, "#123");
  EXPECT_EQ(info->player_global_unit->ignore_unit, enemy_army->index);
}

// The townsman's slots drive this test: dialog[6] holds his price and dialog[2] becomes 1 once he
// is recruited. At price 0 he joins at once, the money stays at 1000 and the feed reports one
// more.
TEST_F(DialogFunctions, HiringChargesLevelTimesPrice) {
  auto* townsman = Make("townsman")->AddComponent<sc_bot_town>();
  dialog->script_talk_man = townsman;
  townsman->dialog[6] = 0;  // asks nothing
  EXPECT_EQ(Run(F::hire_soldier), R::reset);
  EXPECT_EQ(info->money, 1000);
  EXPECT_EQ(dialog->answer, Row(162));
  EXPECT_EQ(townsman->dialog[2], 1) << "recruited";
  EXPECT_EQ(dialog->feed.back(), language->GetText(language->gwn_info, 5) +
                                     Functions::GetColorText(" +1", eng::Color::green()));

  townsman->dialog[6] = 400;  // level 3 x price index 1 x 400
  // Clears the mark left by the first hire, so that a 0 after the next run proves the refusal.
  townsman->dialog[2] = 0;
  // The cost is 3 x 1 x 400 = 1200, more than the 1000 in hand, so nothing is charged and he is
  // not recruited.
  Run(F::hire_soldier);
  EXPECT_EQ(townsman->dialog[2], 0);
  EXPECT_EQ(info->money, 1000);
  const std::string answer = dialog->answer;
  // The refusal is worded in one of several ways, so any of these four rows is accepted.
  EXPECT_TRUE(answer == Row(20) || answer == Row(163) || answer == Row(164) || answer == Row(165)) << answer;

  info->hero_info->price = 300;  // level 3 x 300
  Run(F::hire_hero);
  // 3 x 300 = 900 is affordable, which leaves 1000 - 900 = 100.
  EXPECT_EQ(info->money, 100);
}

// The book offer names its skills and price; a buyer without money never hears row 164.
TEST_F(DialogFunctions, BooksAreOfferedAndSold) {
  // Three objects guarantee that position 2 exists for the book to refer to.
  for (int i = 0; i < 3; ++i) info->objects.push_back(std::make_shared<ClassObject>());
  info->objects[2]->price = 400;
  info->objects[2]->info = {2.5f};
  auto book = std::make_shared<ClassBook>();
  book->index = 2;
  book->skill_first = EnumSkill::Tactics;
  book->skill_second = EnumSkill::Trading;
  info->book = {book};
  dialog->build_info = std::make_shared<ClassFIBuildInfo>();
  // Two lookups lie behind an offer: the 0 here selects an entry of info->book, and that entry's
  // index, 2, selects the object holding the price of 400 and the gain of 2.5.
  dialog->build_info->books = {0};
  EXPECT_EQ(Run(F::offer_book, 0), R::reset);
  const std::string skills = language->GetText(language->skills, 13) + ", " + language->GetText(language->skills, 20);
  EXPECT_EQ(dialog->answer, " After reading this book, your skill " + Slot(skills, 6) + " will increase by " +
                                Slot("2.5", 3) + ". Its price is only " + Slot("400", 4) + ".");
  EXPECT_EQ(Captions(), (std::vector<std::string>{"I am ready to make a purchase.", "Back"}));
  // With no second skill the name must be followed directly by " will", with no comma or empty
  // name between them.
  book->skill_second = EnumSkill::None;
  Run(F::offer_book, 0);
  EXPECT_NE(dialog->answer.find(Slot(language->GetText(language->skills, 13), 6) + " will"), std::string::npos);

  NumberedRows();
  Money(100);
  // Repeated because the refusal varies. If row 164 were one of four equally likely rows, 60 runs
  // would all miss it with a chance of about 3 in 100 million.
  for (int i = 0; i < 60; ++i) {
    Run(F::buy_book, 0);
    EXPECT_TRUE(dialog->answer == "#20" || dialog->answer == "#163" || dialog->answer == "#165") << dialog->answer;
  }
  // With 100 against a price of 400 the sale fails each time, so the book stays on offer.
  EXPECT_EQ(dialog->build_info->books, std::vector<int>{0});
}

// The informant: unknown, known for free (the buttons stay), or known for a reward.
TEST_F(DialogFunctions, AskingWhereAHeroIs) {
  NumberedRows();
  dialog->build_info = std::make_shared<ClassFIBuildInfo>();
  dialog->build_info->heroes_info = {std::make_shared<ClassFIHeroInfo>()};
  auto& h = *dialog->build_info->heroes_info[0];
  // A marker button: if it is still there afterwards, the function left the replies alone.
  dialog->CreateButton(0, "kept");
  EXPECT_EQ(Run(F::hero_location, 0), R::reset);
  EXPECT_EQ(dialog->answer, "#170");
  h.know = true;
  Run(F::hero_location, 0);
  EXPECT_EQ(dialog->answer, "#182") << "the hero is in no tavern";
  EXPECT_EQ(Captions(), std::vector<std::string>{"kept"});
  // With pay set, the informant names his reward and replaces the marker button with a paying
  // reply and Back.
  h.pay = true;
  h.pay_price = 50;
  Run(F::hero_location, 0);
  EXPECT_EQ(dialog->answer, "#171");
  ASSERT_EQ(Captions(), (std::vector<std::string>{"#173", "Back"}));
  EXPECT_EQ(dialog->button_dialog[0]->condition->condition, EnumAnswerCondition::player_paid);
  // The function kept for when the payment condition is not met; here it leads to the no_money
  // reply.
  EXPECT_EQ(dialog->button_dialog[0]->condition_function->type, F::no_money);
  Run(F::tavern_visitor, 0);
  EXPECT_EQ(dialog->button_dialog[0]->condition_function->type, F::none) << "a visitor has no fallback";
  Press(0);
  // The reward is taken once, 1000 - 50 = 950, and pay is cleared, so the hero no longer carries
  // an unpaid reward.
  EXPECT_EQ(info->money, 950);
  EXPECT_FALSE(h.pay);
}

}  // namespace BANNERET_UNIT
