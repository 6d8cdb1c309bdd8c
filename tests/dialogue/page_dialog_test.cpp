// The page dialogues: buttons lead to pages or run functions, back goes to the start page
// or closes, the campaign's alternative labels, and the townsman's recruiting.
#include <gtest/gtest.h>

#include "battle/characters/ai/sc_bot_town.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/windows.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "dialog_fixture.h"
#include "dialogue/gwn_dialog.h"
#include "interface/widgets/gui_button2.h"

namespace BANNERET_UNIT {

using Page = sc_page_dialog::ClassDialog;

// Checks the page windows of the campaign and the town with pages built in code, so that each
// button's target is known. A click only sets a flag on a button; the window's Update reads it,
// runs the button's function or loads its page, and the tests then read the page index, texts and
// labels. A function answers with the number of the page to go to, and 0 leaves the window where
// it is. The window needs its language, data and back button before the first page is loaded.
class PageDialog : public test::DialogTest {
 public:
  // The name is a text row. A page of 0 means no target and a function of 0 means nothing to run,
  // so Button(0, 0) makes a button that does nothing.
  static std::shared_ptr<ClassDialogButton> Button(int name, int page, int function = 0) {
    auto b = std::make_shared<ClassDialogButton>();
    b->name = name;
    b->dialog = page;
    b->function = function;
    return b;
  }
  static std::shared_ptr<Page> MakePage(int text, std::vector<std::shared_ptr<ClassDialogButton>> buttons,
                                        int function = 0) {
    auto p = std::make_shared<Page>();
    p->text = text;
    p->button = std::move(buttons);
    p->function = function;
    return p;
  }
  // One template serves both the campaign and the town window, because it relies only on fields of
  // the same names in both. The windows manager differs in type, so each test sets it afterwards.
  template <class W>
  W* Window(const char* name) {
    eng::Object* o = Make(name);
    auto* w = o->AddComponent<W>();
    w->language = language;
    w->script_info = info;
    w->button_back = Make("back", &o->transform())->AddComponent<gui_button2>();
    w->button_step = 50;
    w->button_pos = {10, 20};
    return w;
  }
  // Nothing happens until the window's Update sees the flag, so each click in the tests is
  // followed by one.
  static void Click(gui_button2* b) { b->down_pressed = true; }
  std::vector<std::string> Labels(const sc_page_dialog& w) const {
    std::vector<std::string> out;
    for (const auto& b : w.button) out.push_back(b->text);
    return out;
  }
};

TEST_F(PageDialog, CampaignPagesBackAndTheAlternativeLabel) {
  auto* manager = Make("GlobalWindows")->AddComponent<global_windows>();
  manager->script_info = info;
  eng::Object* g = Make("GlobalGame");
  g->SetActive(false);
  auto* game = g->AddComponent<sc_global_game>();
  auto* army = Make("player army")->AddComponent<sc_global_unit>();
  army->global_unit = info->player_global_unit;
  game->script_unit = army;
  manager->script_game = game;
  auto* w = Window<gwn_dialog>("gwn_dialog");
  w->script_windows = manager;
  // The plain choice is row 1 leading to page 2, the alternative row 12 leading to page 3. Which
  // pair applies depends on the player's rank.
  auto claim = Button(1, 2);
  claim->double_function = 1;
  claim->double_name = 12;
  claim->double_dialog = 3;
  w->dialog = {MakePage(2, {Button(0, 0), claim, Button(15, 0, 9)}), MakePage(0, {}), MakePage(5, {}), MakePage(12, {})};
  // The window is opened through the manager so that there is something to leave: the last checks
  // expect window -1 and an empty history.
  manager->ActivateWindow(true, 26, true);
  w->Activate();
  EXPECT_EQ(w->page_text, Row(2));
  EXPECT_EQ(Labels(*w), (std::vector<std::string>{Row(0), Row(12), Row(15)})) << "no rank: the alternative";
  // Buttons are stacked by the step: the third stands at 20 + 2 * 50 = 120, with x kept at 10.
  EXPECT_EQ(w->button[2]->transform()->localPosition(), eng::Vector3(10, 120, 0));

  Click(w->button[0]);  // no function, no page: nothing
  w->Update();
  EXPECT_EQ(w->index, 0);
  // Update has to clear the flag, or the same click would count again on the next frame.
  EXPECT_FALSE(w->button[0]->down_pressed);
  Click(w->button[2]);  // a game action that gives 0, no page
  w->Update();
  EXPECT_EQ(w->index, 0);
  Click(w->button[1]);
  w->Update();
  EXPECT_EQ(w->index, 3) << "the alternative page";
  Click(w->button_back);
  w->Update();
  EXPECT_EQ(w->index, 0) << "back from a page goes to the start page";
  EXPECT_EQ(w->button_back->text, "Back");

  info->player_global_unit->king = 1;  // a king sees the plain label and page
  // The page is loaded again after the change of rank, and the labels are read from the buttons
  // this makes.
  w->LoadDialog(0);
  EXPECT_EQ(Labels(*w)[1], Row(1));
  Click(w->button[1]);
  w->Update();
  EXPECT_EQ(w->index, 2);
  w->LoadDialog(0);
  Click(w->button_back);
  w->Update();
  EXPECT_EQ(manager->current_window, -1) << "back on the start page leaves the window";
  EXPECT_TRUE(manager->history.empty());
}

// Adds a town window with eleven pages and a townsman whose wishes the tests change. Each refusal
// has its own page, so the page index alone tells which check stopped the recruiting.
class TownPageDialog : public PageDialog {
 public:
  void SetUp() override {
    PageDialog::SetUp();
    eng::Object* m = Make("Windows");
    m->SetActive(false);
    manager = m->AddComponent<windows>();
    eng::Object* g = Make("Game");
    g->SetActive(false);
    game = g->AddComponent<sc_game>();
    game->script_info = info;
    manager->script_game = game;
    manager->script_info = info;
    eng::Object* figure = Make("townsman");
    figure->SetActive(false);  // a figure of data only: no body, no walk
    man = figure->AddComponent<sc_man>();
    man->unit = Person(1, 0, 0);
    man->unit->price_index = 3;
    man->unit->level = 1;
    townsman = figure->AddComponent<sc_bot_town>();
    townsman->script_man = man;
    townsman->dialog_type_man = 1;
    townsman->dialog_want_recruit = 2;
    townsman->dialog_want_talk = 1;
    manager->script_man_talk = townsman;
    w = Window<win_dialog>("win_dialog");
    w->script_windows = manager;
    std::vector<std::shared_ptr<Page>> pages;
    // Page 0 shows row 2 and page p shows row 13 + p, so page 1 shows row 14 and no two pages
    // share a text.
    for (int p = 0; p <= 10; ++p) pages.push_back(MakePage(p == 0 ? 2 : 13 + p, {}));
    pages[0]->button = {Button(15, 0, 4), Button(0, 0), Button(18, 9)};
    // A page's own function runs as the page opens. Here it sends the player on to page 1 when the
    // townsman will not talk.
    pages[0]->function = 1;
    pages[6]->button = {Button(18, 0, 5)};
    // Back on this page closes the window, where an unmarked page such as 3 returns to page 0.
    pages[9]->back = true;
    w->dialog = pages;
  }
  windows* manager = nullptr;
  sc_game* game = nullptr;
  sc_man* man = nullptr;
  sc_bot_town* townsman = nullptr;
  win_dialog* w = nullptr;
};

TEST_F(TownPageDialog, RecruitingTheTownsman) {
  EXPECT_EQ(w->RecruitPrice(), 7) << "price index 3, level 1: 7.5 dropped to 7";
  struct Case {
    const char* what;
    int type_man, want_recruit;
    int money;
    int page;
  };
  // The last row meets every condition these cases vary, and each row above it spoils just one:
  // the type, the wish, or the money, where 6 is one short of the price of 7.
  const Case cases[] = {
      {"not a recruit", 0, 2, 1000, 10},
      {"does not want to", 1, 0, 1000, 3},
      {"already in the squad", 1, 10, 1000, 7},
      {"a debt first", 1, 1, 1000, 6},
      {"no money", 1, 2, 6, 8},
      {"no room: the battle manager refuses every soldier", 1, 2, 1000, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    townsman->dialog_type_man = c.type_man;
    townsman->dialog_want_recruit = c.want_recruit;
    // The debt is set in all the cases, so the empty money text on the other pages shows that it
    // depends on the page and not on the amount.
    townsman->dialog_dept = 40;
    Money(c.money);
    w->Activate();
    ASSERT_EQ(w->index, 0);
    Click(w->button[0]);
    w->Update();
    EXPECT_EQ(w->index, c.page);
    EXPECT_EQ(info->money, c.money) << "nothing charged";
    EXPECT_EQ(townsman->dialog_want_recruit, c.want_recruit);
    EXPECT_EQ(w->money_text, c.page == 6 ? "40" : "") << "only the debt page shows money: the debt";
  }
  Money(1000);
  townsman->dialog_want_recruit = 1;
  // Page 6 is loaded directly, since its only button runs function 5. The refusal must leave the
  // debt unpaid as well, so the full 1000 stays.
  w->LoadDialog(6);
  Click(w->button[0]);  // pay the debt and recruit: refused too
  w->Update();
  EXPECT_EQ(w->index, 9);
  EXPECT_EQ(info->money, 1000);
}

TEST_F(TownPageDialog, PagesBackAndTheUnwillingTownsman) {
  w->Activate();
  EXPECT_EQ(w->page_text, Row(2));
  EXPECT_TRUE(w->money_text.empty());
  Click(w->button[1]);  // function 0, page 0
  w->Update();
  EXPECT_EQ(w->index, 0);
  Click(w->button[2]);
  w->Update();
  ASSERT_EQ(w->index, 9);
  // The window was not opened through the manager, so its number is set by hand; otherwise the
  // later check for none could pass without back doing anything.
  manager->current_window = EnumWindow::dialog;
  Click(w->button_back);  // page 9 closes the window
  w->Update();
  EXPECT_EQ(manager->current_window, EnumWindow::none);
  w->LoadDialog(3);
  Click(w->button_back);
  w->Update();
  EXPECT_EQ(w->index, 0);
  manager->current_window = EnumWindow::dialog;
  Click(w->button_back);  // on page 0 back closes, page 0's own flag notwithstanding
  w->Update();
  EXPECT_EQ(manager->current_window, EnumWindow::none);

  townsman->dialog_want_talk = 0;
  w->Activate();
  EXPECT_EQ(w->index, 1) << "a townsman who will not talk";
  EXPECT_EQ(w->page_text, Row(14));

  // Fame: given once; refused by one who does not want to.
  townsman->dialog_want_fame = 1;
  EXPECT_EQ(w->DialogFunction(2), 2);
  EXPECT_EQ(info->fame, 3);
  // The first call marked the fame as given, so the same request now leads to page 4 and adds
  // nothing to the 3.
  EXPECT_EQ(w->DialogFunction(2), 4);
  // The mark is taken off again so that the answer 3 comes from the townsman's unwillingness and
  // not from the earlier gift.
  townsman->dialog_fame = false;
  townsman->dialog_want_fame = 0;
  EXPECT_EQ(w->DialogFunction(2), 3);
  EXPECT_EQ(info->fame, 3);
  // An unknown function number gives 0, which means no page to go to.
  EXPECT_EQ(w->DialogFunction(77), 0);
}

}  // namespace BANNERET_UNIT
