// The battle shop: slots (the ranged one shut with bows off), the sale list's order, buying
// with battle money onto the participant's unit, and the slot kept between openings.
#include <gtest/gtest.h>

#include "choice_window_fixture.h"

namespace BANNERET_UNIT {

// Objects of the content database the tests price and offer.
constexpr int kCheap = 1, kDear = 2, kMiddle = 3, kDearToo = 4, kHelmet = 5;

// Shared ground for the shop tests: SetUp fixes prices, sale lists and the unit being dressed, and
// the helpers act on the window by setting a button's down_pressed and running one frame, in which
// the window has to respond.
class ShopWindowTest : public choice_test::ChoiceWindowTest {
 protected:
  void SetUp() override {
    ChoiceWindowTest::SetUp();
    Start(EnumGameMod::BattleOfNations);
    game->SetTeam(0);
    // Indexed by the object constants, so entry 0 is padding the loop skips. kDear and kDearToo
    // both cost 30, which gives the sort test its tie.
    const int prices[] = {0, 10, 30, 20, 30, 25};
    for (int k = kCheap; k <= kHelmet; ++k) info->objects.at(static_cast<size_t>(k))->price = prices[k];
    profile->armor.clear();
    // One list per slot, filled out of price order on purpose in slot 1. Slots 3 to 5 stay empty,
    // and the test that buys nothing relies on that for slot 5.
    for (int slot = 0; slot < 6; ++slot) profile->armor.push_back(std::make_shared<ClassListInt>());
    profile->armor[0]->value = {kHelmet, kCheap};
    profile->armor[1]->value = {kCheap, kDear, kMiddle, kDearToo};
    profile->armor[2]->value = {kMiddle};
    pi = game->player_info.get();
    pi->unit = Offered().Clone(true);
    // Cuts each slot of the unit to its first entry, the one Worn() reads.
    for (auto& slot : pi->unit->armor)
      if (slot && slot->value.size() > 1) slot->value.erase(slot->value.begin() + 1, slot->value.end());
  }
  std::vector<int> OnSale() {
    std::vector<int> out;
    for (const auto& item : *shop->inventory->objects) out.push_back(item->index);
    return out;
  }
  void PressSlot(int slot) {
    shop->button_armor[static_cast<size_t>(slot)]->button->down_pressed = true;
    Frames(1, 0.02);
  }
  // Chooses the object on sale and presses buy.
  void Buy(int object) {
    // An object that is not on sale leaves the selection as it was, and buy is still pressed.
    // Callers therefore check OnSale() first if it matters.
    const auto& list = *shop->inventory->objects;
    for (size_t k = 0; k < list.size(); ++k)
      if (list[k]->index == object) {
        shop->inventory->SelectObject(static_cast<int>(k), true);
        shop->inventory->SelectObject();
      }
    shop->button_buy->down_pressed = true;
    Frames(1, 0.02);
  }
  // Throws if the slot's list is empty, so the unit needs an entry in any slot asked about.
  int Worn(int slot) const { return pi->unit->armor.at(static_cast<size_t>(slot))->value.at(0); }

  sc_player_info* pi = nullptr;
};

TEST_F(ShopWindowTest, WithBowsOffOnlyTheRangedSlotIsShut) {
  game->bows = false;
  Open(EnumWindow::shop);
  ASSERT_EQ(win->current_window, EnumWindow::shop);
  EXPECT_EQ(shop->button_buy->text, "Buy");
  EXPECT_EQ(shop->button_play->text, "Play");
  for (int slot = 0; slot < 6; ++slot) {
    SCOPED_TRACE(slot);
    // Start from a different slot, so that an open slot passes only if the press really switched
    // to it. The shut slot 5 starts from 0 and must stay there.
    shop->current_inventory = slot == 0 ? 1 : 0;
    PressSlot(slot);
    const bool shut = slot == 5;
    EXPECT_EQ(shop->button_armor[5]->button->blocked, true);
    EXPECT_EQ(shop->current_inventory, shut ? 0 : slot);
    EXPECT_EQ(shop->button_armor[static_cast<size_t>(slot)]->button->pressed, !shut);
  }
  game->bows = true;
  Open(EnumWindow::none);
  Open(EnumWindow::shop);
  EXPECT_FALSE(shop->button_armor[5]->button->blocked);
}

TEST_F(ShopWindowTest, TheSaleListIsDearestFirstWithEqualPricesInTheirOrder) {
  shop->current_inventory = 1;
  Open(EnumWindow::shop);
  // The list holds 1, 2, 3, 4 at 10, 30, 20, 30. Sorted by falling price it reads 2, 4, 3, 1, with
  // 2 still ahead of 4 because their prices are equal.
  EXPECT_EQ(OnSale(), (std::vector<int>{kDear, kDearToo, kMiddle, kCheap}));
  // The dearest is the manager's choice from the start.
  ASSERT_NE(win->select_item, nullptr);
  EXPECT_EQ(win->select_item->index, kDear);
  EXPECT_EQ(shop->inventory->objects->front()->price, 30);
}

TEST_F(ShopWindowTest, BuyingSpendsTheContentPriceAndDressesTheSlot) {
  // The helmet costs 25: 25 leaves 0, 60 leaves 10 after two purchases (wearing it already does
  // not stop the second), and 24 is refused with money and slot untouched.
  const struct {
    const char* what;
    int money;
    int buys;
    int money_after;
    bool bought;
    const char* help;
  } cases[] = {{"exact money", 25, 1, 0, true, ""},
               {"twice", 60, 2, 10, true, ""},
               {"too little", 24, 1, 24, false, "No money."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pi->money = c.money;
    // The unit lives through all the cases, so the helmet from the previous one has to come off
    // first.
    pi->unit->armor[0]->value = {0};
    shop->current_inventory = 0;
    win->help_box->gameObject()->SetActive(false);
    Open(EnumWindow::shop);
    ASSERT_EQ(OnSale(), (std::vector<int>{kHelmet, kCheap}));
    for (int i = 0; i < c.buys; ++i) Buy(kHelmet);
    EXPECT_EQ(pi->money, c.money_after);
    EXPECT_EQ(Worn(0), c.bought ? kHelmet : 0);
    EXPECT_EQ(shop->button_armor[0]->button->item->index, c.bought ? kHelmet : 0);
    EXPECT_EQ(HelpText(), c.help);
    Frames(1, 0.02);
    EXPECT_EQ(shop->money->text, std::to_string(c.money_after));
    // The purchase is the participant's own unit, which the portrait shows.
    EXPECT_EQ(shop->unit, pi->unit);
    EXPECT_EQ(body->shown_unit, pi->unit);
  }
}

TEST_F(ShopWindowTest, NothingChosenIsNotBought) {
  // More than the dearest price of 30, so lack of money cannot be what stops the purchase.
  pi->money = 100;
  shop->current_inventory = 5;  // nothing on sale there
  Open(EnumWindow::shop);
  EXPECT_TRUE(OnSale().empty());
  const int before = Worn(5);
  shop->button_buy->down_pressed = true;
  Frames(1, 0.02);
  EXPECT_EQ(pi->money, 100);
  EXPECT_EQ(Worn(5), before);
  EXPECT_EQ(shop->label_name->text, "not chosen");
}

TEST_F(ShopWindowTest, ReopeningShowsTheSlotChosenLast) {
  Open(EnumWindow::shop);
  PressSlot(2);
  EXPECT_EQ(OnSale(), std::vector<int>{kMiddle});
  Open(EnumWindow::none);
  Open(EnumWindow::shop);
  EXPECT_EQ(shop->current_inventory, 2);
  EXPECT_EQ(OnSale(), std::vector<int>{kMiddle});
  // The kept slot and its list are checked right after opening, the buttons' pressed state after a
  // frame has run.
  Frames(1, 0.02);
  EXPECT_TRUE(shop->button_armor[2]->button->pressed);
  EXPECT_FALSE(shop->button_armor[0]->button->pressed);
}

TEST_F(ShopWindowTest, PlaySpawnsWithoutTheShopAndStandardInPlayDoesItAtOnce) {
  const struct {
    EnumGameMod mode;
    bool press;
  } cases[] = {{EnumGameMod::BattleOfNations, true}, {EnumGameMod::Standard, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    if (c.mode != EnumGameMod::BattleOfNations) {
      // Rebuilds the scene for the other mode. The base SetUp is called directly because this
      // class's own would start BattleOfNations again, and pi must then be fetched anew from the
      // new game.
      TearDown();
      ChoiceWindowTest::SetUp();
      Start(c.mode);
      game->SetTeam(0);
      pi = game->player_info.get();
      game->SetPIUnit(game->player_units.at(0)->clan, game->player_units.at(0)->type, 0);
      game->round_condition = EnumRoundCondition::play;
    } else {
      game->SetPIUnit(game->player_units.at(0)->clan, game->player_units.at(0)->type, 0);
    }
    pi->money = 500;  // money left does not send the player back to the shop
    Open(EnumWindow::shop);
    if (c.press) shop->button_play->down_pressed = true;
    Frames(1, 0.02);
    EXPECT_EQ(win->current_window, EnumWindow::none);
    EXPECT_NE(pi->script_man.get(), nullptr);
    EXPECT_TRUE(pi->buyed);
    EXPECT_FALSE(body->activate);
  }
}

}  // namespace
