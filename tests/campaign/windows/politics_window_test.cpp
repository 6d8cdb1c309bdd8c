// The king's foreign policy as a player meets it in a real window: war declared and peace
// bought through the diplomacy windows, the report they open, the alliance table and the
// gifts that buy a clan's respect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/gwn_advisor.h"
#include "campaign/windows/gwn_clans.h"
#include "campaign/windows/gwn_diplomacy.h"
#include "campaign/windows/gwn_king.h"
#include "campaign/windows/screens_fixture.h"
#include "engine/core/random.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_slider.h"
#include "support/quiet_campaign.h"

namespace BANNERET_UNIT {

// Plays the ruler's politics in a drawn window, with mouse clicks on the rectangles of buttons and
// list rows, and checks the texts shown along with the campaign data. Tests set relations, money
// and clan sizes directly, open a window by number, and follow the manager's `current_window` from
// one window to the next. `Showing` ties a window number to its component, and `ClickButton` wraps
// a click in the frames it needs. `SetUp` must have run to its end before the helpers are used,
// because they rely on `mine` and `info`.
class PoliticsWindowTest : public test::ScreensWindowFixture {
 protected:
  // The base may skip the test as well as fail it, and either one returns only from the base
  // function. Both are checked before `game` is touched.
  void SetUp() override {
    ScreensWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    test::KeepArmiesHome(*game);
    test::KeepClansQuiet(*game);
    mine = game->script_unit->global_unit->clan;
  }
  // Returns the live record, so assigning to the result changes the campaign. If the pair has
  // none, the test is marked as failed and a shared dummy is returned, which lets the caller go on
  // without a null check.
  ClassClanRespect& Pair(int a, int b) {
    auto r = info->GetRespectRecord(a, b);
    EXPECT_TRUE(r) << a << "-" << b;
    static ClassClanRespect none;
    return r ? *r : none;
  }
  // The first clan of the campaign other than the player's that has a relation with it.
  int OtherClan(int skip = -1) {
    // `skip` leaves out a clan already chosen, which gives a test a second one different from the
    // first. The result is -1 when none is left.
    for (int c : info->current_mod->clans)
      if (c != mine && c != skip && info->GetRespectRecord(mine, c)) return c;
    ADD_FAILURE() << "no clan to deal with";
    return -1;
  }
  // The money as the slot holds it: changes start from the stored copy, which this clears.
  void SetMoney(int m) {
    info->money = m;
    info->money_current.clear();
  }
  void Buildings(int c, int n) { info->clan[static_cast<size_t>(c)]->building.assign(static_cast<size_t>(n), 0); }
  // A press on the button as the player makes it: a click on its drawn rectangle.
  void ClickButton(const eng::Ref<gui_button2>& b) {
    ASSERT_TRUE(b);
    // The frame before the click brings the button's rectangle up to date; the frame after it lets
    // the window act on the press.
    Frames(1);
    hands.Click(b->rect);
    Frames(1);
  }
  template <class T>
  T* Showing(int id) {
    // Null unless this very window is the current one, so a null check on the result also proves
    // that the expected window has opened.
    const ClassGWSit* e = manager->Entry(id);
    if (manager->current_window != id || !e || !e->window) return nullptr;
    return e->window->gameObject()->GetComponent<T>();
  }
  int mine = 0;
};

// Takes the whole way through 62, 31, 32 and 22 by mouse. One clan is set to peace and another to
// union, to show which of them the war list offers.
TEST_F(PoliticsWindowTest, DeclaresWarThroughTheMenuAndReadsTheReport) {
  const int target = OtherClan();
  ASSERT_GE(target, 0);
  Pair(mine, target).state = EnumClanRespectType::Peace;
  const int union_clan = OtherClan(target);
  Pair(mine, union_clan).state = EnumClanRespectType::Union;
  // The player's own respect, separate from the respect between two clans; the war brings it from
  // 200 to 150.
  info->respect = 200;
  ASSERT_NE(Open(62), nullptr);
  auto* menu = Showing<gwn_diplomacy>(62);
  ASSERT_NE(menu, nullptr);
  ClickButton(menu->button_war);
  auto* choice = Showing<gwn_war_peace>(31);
  ASSERT_NE(choice, nullptr) << "the clan choice opened";
  EXPECT_TRUE(choice->war);
  EXPECT_EQ(choice->button_go->text, "Declare a war");
  // Only clans at peace with the player's clan are war targets; a union is in neither list.
  std::vector<int> expected;
  // Built in the order of `all_clans`, because the comparison below checks the order of the rows
  // as well as their content.
  for (int c : info->current_mod->all_clans)
    if (auto r = info->GetRespectRecord(mine, c); r && r->state == EnumClanRespectType::Peace) expected.push_back(c);
  EXPECT_EQ(choice->clan, expected);
  EXPECT_EQ(std::count(choice->clan.begin(), choice->clan.end(), union_clan), 0);
  const auto row = std::find(choice->clan.begin(), choice->clan.end(), target) - choice->clan.begin();
  ASSERT_LT(static_cast<size_t>(row), choice->clan.size());
  // The target's row, picked with a click.
  const float slot = choice->list->slot_size.y * static_cast<float>(kH);
  hands.Click(choice->list->rect.x + choice->list->rect.width / 3,
              choice->list->rect.y + slot * (static_cast<float>(row) + 0.5f));
  Frames(1);
  EXPECT_EQ(manager->list_index_0, row);
  ClickButton(choice->button_go);
  auto* ask = Showing<gwn_wp_aply>(32);
  ASSERT_NE(ask, nullptr) << "the confirmation opened";
  // The choice window hands the target to the confirmation through `clan_1` of the manager.
  EXPECT_EQ(manager->clan_1, target);
  Frames(1);
  EXPECT_EQ(ask->label->text, "Declare a war?");
  EXPECT_FALSE(ask->lab_money->enabled()) << "a war has no price";
  Capture("diplomacy_confirmation.png");
  ClickButton(ask->button_ok);
  EXPECT_EQ(info->respect, 150) << "a war costs the player 50 respect";
  EXPECT_EQ(Pair(mine, target).state, EnumClanRespectType::War);
  auto* report = Showing<gwn_war>(22);
  ASSERT_NE(report, nullptr) << "the report opened";
  Frames(1);
  EXPECT_EQ(report->lab_0->text, "declares war");
  EXPECT_EQ(report->lab_fra_0->text, info->clan[static_cast<size_t>(mine)]->name) << "clan 0 by its name";
  EXPECT_EQ(report->lab_fra_1->text, info->clan[static_cast<size_t>(target)]->name_text);
  EXPECT_EQ(report->lab_info->text, "Reason: the Desire to expand their lands");
  ClickButton(report->button_back);
  EXPECT_EQ(manager->current_window, -1) << "the report closes every window";
}

TEST_F(PoliticsWindowTest, WarCostsRespectEvenAgainstAClanAlreadyAtWar) {
  const int target = OtherClan();
  Pair(mine, target).state = EnumClanRespectType::War;
  info->respect = 100;
  // The confirmation is opened without the menu and the choice before it, so the target and the
  // `war` flag they would have passed on are set by hand.
  manager->clan_1 = target;
  politics::OpenWith<gwn_wp_aply>(*manager, 32, [](gwn_wp_aply& c) { c.war = true; });
  auto* ask = Showing<gwn_wp_aply>(32);
  ASSERT_NE(ask, nullptr);
  ClickButton(ask->button_ok);
  // The 50 respect are taken although the state does not change: 100 - 50 = 50.
  EXPECT_EQ(info->respect, 50);
  EXPECT_EQ(Pair(mine, target).state, EnumClanRespectType::War);
  EXPECT_EQ(manager->current_window, -1) << "no report for a war that already was";
}

// Each case sets up the war, the size, the money and the respect afresh, so none depends on the
// payment before it.
TEST_F(PoliticsWindowTest, PeaceIsFreeUpToFiveBuildingsAndPricedFromSix) {
  struct Case {
    int buildings, money, price;
    const char* question;
  };
  // From six buildings the prices fit a third of the money held between 10000 and 100000: 20000 /
  // 3 is below the lower bound and gives 10000, 60000 gives 20000, and 600000 would give 200000
  // but stops at 100000. With five buildings even 600000 costs nothing.
  const Case cases[] = {{5, 600000, 0, "Make peace?"},
                        {6, 20000, 10000, "You will have to pay. Make peace?"},
                        {6, 60000, 20000, "You will have to pay. Make peace?"},
                        {6, 600000, 100000, "You will have to pay. Make peace?"}};
  const int target = OtherClan();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.buildings);
    SCOPED_TRACE(k.money);
    Pair(mine, target).state = EnumClanRespectType::War;
    // A clan with war time left refuses peace, which would hide the price under test.
    info->clan[static_cast<size_t>(target)]->war_time = 0;
    Buildings(target, k.buildings);
    SetMoney(k.money);
    info->respect = 0;
    manager->clan_1 = target;
    politics::OpenWith<gwn_wp_aply>(*manager, 32, [](gwn_wp_aply& c) { c.war = false; });
    auto* ask = Showing<gwn_wp_aply>(32);
    ASSERT_NE(ask, nullptr);
    Frames(1);
    EXPECT_EQ(ask->money, k.price);
    EXPECT_EQ(ask->lab_money->enabled(), k.price > 0);
    EXPECT_EQ(ask->label->text, k.question);
    ClickButton(ask->button_ok);
    EXPECT_EQ(Pair(mine, target).state, EnumClanRespectType::Peace);
    EXPECT_EQ(info->money, k.money - k.price);
    // A paid peace adds 30 to the player's respect, a free one nothing.
    EXPECT_EQ(info->respect, k.price > 0 ? 30 : 0);
    auto* report = Showing<gwn_war>(22);
    ASSERT_NE(report, nullptr);
    Frames(1);
    EXPECT_EQ(report->lab_0->text, "makes peace with");
    EXPECT_EQ(report->lab_info->text, k.price > 0 ? "Reason: " + info->clan[static_cast<size_t>(mine)]->name_text +
                                                        " paid off"
                                                  : std::string("Reason: Mutual consent"));
    // Closes the report, so that the next case opens its confirmation with no other window
    // showing.
    manager->ActivateWindow(false, 0, true);
  }
}

// Two separate obstacles: first the clan's remaining war time, which disables the button, then a
// lack of money that arises only after the price was shown.
TEST_F(PoliticsWindowTest, PeaceRefusedWhileTheTargetStillWantsWarOrThePlayerCannotPay) {
  const int target = OtherClan();
  ClassClan& other = *info->clan[static_cast<size_t>(target)];
  Pair(mine, target).state = EnumClanRespectType::War;
  other.war_time = 3;
  manager->clan_1 = target;
  politics::OpenWith<gwn_wp_aply>(*manager, 32, [](gwn_wp_aply& c) { c.war = false; });
  auto* ask = Showing<gwn_wp_aply>(32);
  ASSERT_NE(ask, nullptr);
  Frames(1);
  EXPECT_FALSE(ask->button_ok->enabled());
  EXPECT_EQ(ask->label->text, other.name_text + " do not want to make peace with you");
  // Sets the pressed flag itself, since a click would test only the disabled button and not what
  // the window does with a press.
  ask->button_ok->down_pressed = true;  // pressed anyway
  Frames(1);
  EXPECT_EQ(Pair(mine, target).state, EnumClanRespectType::War);

  // A priced peace the player cannot pay when he confirms: the toast, nothing else.
  other.war_time = 0;
  Buildings(target, 8);
  // The price is worked out as the window opens: 30000 / 3 = 10000.
  SetMoney(30000);
  manager->clan_1 = target;
  politics::OpenWith<gwn_wp_aply>(*manager, 32, [](gwn_wp_aply& c) { c.war = false; });
  ask = Showing<gwn_wp_aply>(32);
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->money, 10000);
  // The money drops while the question is open. The price stays at 10000, so the payment must fail
  // when it is confirmed and the 5000 must remain.
  SetMoney(5000);
  ClickButton(ask->button_ok);
  EXPECT_EQ(Pair(mine, target).state, EnumClanRespectType::War);
  EXPECT_EQ(info->money, 5000);
  EXPECT_NE(manager->current_window, 22);
}

// The labels form an n by n square stored row by row: with n = 8, row 2 and column 1 is label 2 *
// 8 + 1 = 17. Three clans are the fewest that can show war, union and peace at once.
TEST_F(PoliticsWindowTest, AllianceTableLeavesTheDiagonalBlank) {
  ASSERT_NE(Open(40), nullptr);
  auto* table = Showing<gwn_unions>(40);
  ASSERT_NE(table, nullptr);
  const size_t n = table->clan.size();
  ASSERT_GE(n, 3u);
  ASSERT_EQ(table->label.size(), n * n);
  // The pair is set once and later read from both cells, (2, 1) and (1, 2), as the relation is the
  // same from either side.
  Pair(table->clan[1], table->clan[2]).state = EnumClanRespectType::War;
  Pair(table->clan[0], table->clan[2]).state = EnumClanRespectType::Union;
  Pair(table->clan[0], table->clan[1]).state = EnumClanRespectType::Peace;
  Frames(1);
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(table->label[i * n + i]->text, "") << "cell " << i;
  const auto cell = [&](size_t row, size_t col) { return table->label[row * n + col]->text; };
  EXPECT_EQ(cell(2, 1), "war");
  EXPECT_EQ(cell(1, 2), "war");
  EXPECT_EQ(cell(2, 0), "union");
  // Peace is written as "truce" in the table.
  EXPECT_EQ(cell(1, 0), "truce");
  EXPECT_EQ(table->lab_clan_0[1]->text, info->clan[static_cast<size_t>(table->clan[1])]->name);
  EXPECT_EQ(table->lab_clan_1[1]->text, table->lab_clan_0[1]->text);
  // The label's text alone does not prove that it reached the screen, so the last frame's draw
  // list is searched too.
  EXPECT_NE(eng::GUI::LastFrameDrawList().Find(eng::GUI::DrawKind::Label, "war"), nullptr) << "drawn";
  Capture("alliance_table.png");
  ClickButton(table->button_back);
  EXPECT_EQ(manager->current_window, -1);
}

TEST_F(PoliticsWindowTest, GiftsBuyRespectWithinTheirRange) {
  const int target = OtherClan();
  Pair(mine, target).state = EnumClanRespectType::Peace;
  struct Case {
    int thousands, respect, lo, hi;  // gain in [lo, hi]
    int paid;
  };
  // Ten thousand at respect 0 gains 7 to 9. One thousand gains nothing and is still paid. At
  // respect 100 there is nothing to gain, and no money is taken.
  const Case cases[] = {{10, 0, 7, 9, 10000}, {1, 0, 0, 0, 1000}, {10, 100, 0, 0, 0}};
  ASSERT_NE(Open(67), nullptr);
  auto* gifts = Showing<gwn_respect_clans_menu>(67);
  ASSERT_NE(gifts, nullptr);
  ASSERT_FALSE(gifts->list_0->element.empty());
  for (const Case& k : cases)
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(k.thousands);
      SCOPED_TRACE(k.respect);
      eng::Random::InitState(seed);
      // The clan is given to the window directly, so the result does not depend on which row of
      // the list is selected.
      gifts->current_clan = info->clan[static_cast<size_t>(target)];
      gifts->slider_money->value = k.thousands;
      Pair(mine, target).respect = k.respect;
      SetMoney(50000);
      ClickButton(gifts->button_pay);
      // Measured from the starting respect of the case, because the gain is drawn at random and
      // only its range is fixed.
      const int gain = Pair(mine, target).respect - k.respect;
      EXPECT_GE(gain, k.lo);
      EXPECT_LE(gain, k.hi);
      EXPECT_EQ(info->money, 50000 - k.paid);
    }
  // The bar: red and empty at -100, yellow and half full at 0.
  Pair(mine, target).respect = -100;
  Frames(1);
  // The bar shows the respect shifted by 100 on a scale of 200: -100 becomes 0 and 0 becomes 100.
  EXPECT_EQ(gifts->bar_respect->count_1, 0);
  EXPECT_EQ(gifts->bar_respect->_color, eng::Color::red());
  Pair(mine, target).respect = 0;
  Frames(1);
  EXPECT_EQ(gifts->bar_respect->count_1, 100);
  EXPECT_EQ(gifts->bar_respect->count_0, 200);
  EXPECT_EQ(gifts->bar_respect->_color, eng::Color::yellow());
}

TEST_F(PoliticsWindowTest, BecomingKingNeedsTheRightToTheThroneOfTenPerLord) {
  ClassGlobalMapUnit& me = *game->script_unit->global_unit;
  me.king = 2;
  // Fame and respect are put exactly at their required values, which leaves the right to the
  // throne as the one condition that decides.
  info->fame = info->info_king_fame;
  info->respect = info->info_king_respect;
  struct Case {
    int lords, throne;
    const char* shown;  // empty: the question whether to become king
  };
  // Three lords need 3 * 10 = 30: 29 is refused and 30 itself is enough. For 150 lords the product
  // would be 1500, but the need stops at 1000.
  const Case cases[] = {{3, 29, "Need right to the throne more than 30"},
                        {3, 30, ""},
                        {150, 999, "Need right to the throne more than 1000"},
                        {150, 1000, ""}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lords);
    SCOPED_TRACE(k.throne);
    info->clan[static_cast<size_t>(me.clan)]->unit.assign(static_cast<size_t>(k.lords), 0);
    info->throne = k.throne;
    ASSERT_NE(Open(29), nullptr);
    auto* menu = Showing<gwn_king>(29);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->label_name->text, "Warlord Menu");
    EXPECT_FALSE(menu->button_throne->enabled());
    EXPECT_FALSE(menu->button_diplomacy->enabled());
    ClickButton(menu->button_king);
    // A case with a text expects the refusal in window 12; a case without one expects the question
    // in window 9, with `apply_index` telling the manager what a yes would do.
    if (*k.shown) {
      ASSERT_EQ(manager->current_window, 12);
      EXPECT_EQ(manager->help_index, 9);
      EXPECT_NE(eng::GUI::LastFrameDrawList().Find(eng::GUI::DrawKind::Label, k.shown), nullptr) << "shown";
    } else {
      EXPECT_EQ(manager->current_window, 9);
      EXPECT_EQ(manager->apply_index, 4);
    }
    manager->ActivateWindow(false, 0, true);
  }
  // A king gives up the throne only through the confirmation, which the manager carries out.
  me.king = 1;
  ASSERT_NE(Open(29), nullptr);
  auto* menu = Showing<gwn_king>(29);
  EXPECT_EQ(menu->label_name->text, "King's Menu");
  EXPECT_FALSE(menu->button_king->enabled());
  ClickButton(menu->button_throne);
  EXPECT_EQ(manager->current_window, 9);
  EXPECT_EQ(manager->apply_index, 5);
  EXPECT_EQ(manager->help_index, 12);
}

TEST_F(PoliticsWindowTest, ClanWarsFollowTheClanPickedInTheList) {
  ASSERT_NE(Open(63), nullptr);
  auto* clans = Showing<gwn_clans>(63);
  ASSERT_NE(clans, nullptr);
  const auto& all = info->current_mod->all_clans;
  // One row for every clan, which lets `row` serve as an index into `all_clans` below.
  ASSERT_EQ(clans->list_0->element.size(), all.size());
  const size_t row = 2;
  const int chosen = all[row];
  // All relations of the chosen clan are set to peace first, so the single war added next must be
  // the only entry in the second list.
  for (int c : all)
    if (auto r = info->GetRespectRecord(chosen, c)) r->state = EnumClanRespectType::Peace;
  const int enemy = all[5];
  Pair(chosen, enemy).state = EnumClanRespectType::War;
  const float slot = clans->list_0->slot_size.y * static_cast<float>(kH);
  // Aims at the middle of row 2, two and a half slots below the top of the list.
  hands.Click(clans->list_0->rect.x + clans->list_0->rect.width / 3,
              clans->list_0->rect.y + slot * (static_cast<float>(row) + 0.5f));
  Frames(2);
  ASSERT_EQ(clans->list_0->select_num, static_cast<int>(row));
  ASSERT_EQ(clans->list_1->element.size(), 1u);
  EXPECT_EQ(clans->list_1->element[0]->index, enemy);
  EXPECT_EQ(clans->label_0->text, info->clan[static_cast<size_t>(chosen)]->name_text + " is at war with");
  // The manager's flag for a new choice must be cleared once the window has used it.
  EXPECT_FALSE(manager->select_list_0) << "the window took the choice";
}

TEST_F(PoliticsWindowTest, TheRulersWindowsAsDrawn) {
  // Pictures of the other politics windows, looked at by hand; each draws its captions.
  game->script_unit->global_unit->king = 1;
  // Window 73 draws its foreign policy button for a hired advisor, so he has to be present before
  // the pictures are taken.
  info->save_info->advisor = true;
  const std::pair<int, const char*> shots[] = {{29, "King's Menu"}, {30, "Meet here"},
                                               {65, "The approximate profit"}, {73, "Foreign policy"},
                                               {64, "Back"}, {67, "Pay out"}};
  for (const auto& [id, caption] : shots) {
    SCOPED_TRACE(id);
    ASSERT_NE(Open(id), nullptr);
    Frames(1);
    EXPECT_NE(eng::GUI::LastFrameDrawList().Find(eng::GUI::DrawKind::Label, caption), nullptr);
    // The caption is checked first; then the trade question is pressed, so that the picture also
    // shows an answer.
    if (id == 73) {
      if (auto* a = Showing<gwn_advisor>(73); a && a->button_trade) ClickButton(a->button_trade);
    }
    Capture("politics_" + std::to_string(id) + ".png");
    manager->ActivateWindow(false, 0, true);
  }
}

}  // namespace BANNERET_UNIT
