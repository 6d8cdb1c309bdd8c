// The town market's windows on the real campaign map scene, headless, as a player uses
// them: buying by category, the price percents, the order of the refusals, selling with
// its locks and its town price, the goods trade's history, ships, siege goods, and
// dressing the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/gwn_inventory.h"
#include "campaign/windows/gwn_sale.h"
#include "campaign/windows/gwn_shop.h"
#include "campaign/windows/gwn_shop2.h"
#include "campaign/windows/gwn_shop_ships.h"
#include "campaign/windows/gwn_trade.h"
#include "engine/io/settings.h"
#include "interface/lists/gui_inventory.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_inventory_button.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_new_button.h"
#include "engine/core/runtime.h"
#include "support/quiet_campaign.h"
#include "windows_fixture.h"

namespace BANNERET_UNIT {

using Item = std::shared_ptr<ClassInventoryItem>;

// These ids index info->objects. The object's price type in turn picks the town's stock and the
// normal count, so the fish, the helmet and the sword move three separate stocks.
constexpr int kFish = 150;     // food, price type 3
constexpr int kHelmet = 281;   // helmet, price type 15
constexpr int kHelmet2 = 282;
constexpr int kSword = 380;    // swords, price type 19
constexpr int kRam = 84;       // siege engine, object type 8
constexpr int kCog = 93;       // ship
// Positions in info->inventory, and equally in inventory_max and inventory_not_sell_index.
constexpr int kThings = 0, kProvisions = 1, kShips = 3;

// Prepares a quiet map with one foreign town and gives the market tests short ways to its stock,
// the player's inventories and the windows. A test sets the offer, the target inventory and the
// money first, opens a window by id, presses buttons by name and reads the result from the game
// data. The town pointers do not own anything and hold for the loaded scene.
class MarketWindowTest : public test::CampaignWindowsTest {
 protected:
  void SetUp() override {
    CampaignWindowsTest::SetUp();
    // The base class may have stopped on a fatal failure, and the lines below use the game it was
    // meant to load.
    if (HasFatalFailure()) return;
    test::KeepArmiesHome(*game);
    test::KeepClansQuiet(*game);
    for (const auto& u : game->unit)
      if (u && u->script_build && u->global_unit && !u->global_unit->player) {
        town_unit = u.get();
        break;
      }
    ASSERT_NE(town_unit, nullptr) << "the map has a town";
    town = town_unit->script_build.get();
    w->global_unit_1 = town_unit;
    w->shop_build = town;
    // Trading 0 and a trade factor of 100 are the common starting point for prices; tests about
    // skill or factor overwrite them after this.
    info->player_global_unit->trading = 0;
    info->save_info->trade_factor = 100;
    for (auto& d : info->difficulties)
      if (d) d->item_permission = false;
    // Fill depends on these limits, so they are worked out before a test body runs.
    info->ColculateInventoryMax();
  }

  // Each call makes a separate record, which matters where tests compare items by pointer. The
  // condition is 100 unless given.
  static Item New(int id, float condition = 100) {
    auto i = std::make_shared<ClassInventoryItem>();
    i->index = id;
    i->condition = condition;
    return i;
  }
  std::vector<Item>& Inv(int i) { return info->inventory[static_cast<size_t>(i)]->item; }
  // Adds fish up to the limit; an inventory already at or over it stays as it is. What the fish
  // are does not matter, even among ships or siege weapons, because room is a matter of count.
  void Fill(int i) {
    while (static_cast<int>(Inv(i).size()) < info->inventory_max[static_cast<size_t>(i)]) Inv(i).push_back(New(kFish));
  }
  // The count at which the town's stock has no effect on the price: id to price type to
  // price_count. For the fish that is the count of type 3.
  int Normal(int id) const {
    const auto type = static_cast<size_t>(info->objects[static_cast<size_t>(id)]->price_type);
    return info->product_price[type]->price_count;
  }
  // Returns a reference, so a test can set the stock by assignment. Goods of one price type share
  // this number.
  int& Stock(int id) { return town->product_price[static_cast<size_t>(info->objects[static_cast<size_t>(id)]->price_type)]; }
  template <class T>
  T* Open(int id) {
    // Clears an earlier toast, so that Toast afterwards speaks of this window alone.
    w->help = false;
    w->OpenWindow(id);
    Frames(1, 1.0 / 60);
    eng::Object* o = Shown(id);
    // Null both when the window is not shown and when it lacks the component. Tests that need just
    // the opening pass eng::Behaviour.
    return o ? o->GetComponent<T>() : nullptr;
  }
  // The toast's row after the last press, or -1 when none showed.
  int Toast() const { return w->help ? w->help_simple_index : -1; }
  // Opens the goods window over `offer`, buying into inventory `into`.
  gwn_shop2* Goods(std::vector<Item> offer, int into, bool product = false) {
    // The offer and the target are written before the opening, since the window takes them up from
    // the manager. The product flag goes onto the component, which must exist first.
    w->inventory_type = EnumGwnInventoryType::shop;
    w->inventory_index = into;
    w->inventory_max = 0;
    w->sh_objects = std::move(offer);
    auto* s = Open<gwn_shop2>(static_cast<int>(EnumGWN::shop2));
    if (s) s->product = product;
    return s;
  }

  sc_global_unit* town_unit = nullptr;
  sc_global_build* town = nullptr;
};

TEST_F(MarketWindowTest, PercentLabelsFollowTheTownsStockAndTheTradeSkill) {
  struct Case {
    int stock_in_normals_x2;  // the stock, in halves of the normal count
    const char* market;
    const char* total;
  };
  // In halves of the normal count, 0 is an empty stock, 2 the normal one and 4 the double. The
  // total is the market part plus the 10 points for skill 0: 25 + 10 = 35, 0 + 10 = 10 and -16 +
  // 10 = -6.
  const Case cases[] = {{0, "+25%", "+35%"}, {2, "0%", "+10%"}, {4, "-16%", "-6%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.market);
    // Multiplied before it is divided, so integer arithmetic hits the normal count exactly for 2.
    Stock(kFish) = Normal(kFish) * c.stock_in_normals_x2 / 2;
    w->shop_product_type = 5;  // food counts its stock
    gwn_shop2* s = Goods({New(kFish)}, kProvisions);
    ASSERT_NE(s, nullptr);
    Frames(1, 1.0 / 60);
    EXPECT_EQ(s->lab_price_factor_count->text, c.market);
    EXPECT_EQ(s->lab_price_factor_trade->text, "+10%") << "trade skill 0 buys dearer";
    EXPECT_EQ(s->lab_price_procent->text, c.total);
    EXPECT_TRUE(s->lab_price_procent->enabled());
    w->Close();
  }
}

// Money is tested before room in the markets and the ships market; the goods trade tests
// room first. A refusal changes neither money nor the inventory.
TEST_F(MarketWindowTest, RefusalsComeInEachWindowsOrderAndChangeNothing) {
  struct Case {
    const char* what;
    int window, inventory;
    bool rich, full;
    int toast;  // -1: bought
  };
  // A row with neither money nor room shows which test comes first, because both refusals would
  // apply: the markets answer 0, the goods trade 2. The next row of each window removes the first
  // obstacle and meets the second.
  const Case cases[] = {
      {"equipment: no money first", 18, kThings, false, true, 0},
      {"equipment: then no room", 18, kThings, true, true, 2},
      {"equipment: bought", 18, kThings, true, false, -1},
      {"goods: no money first", 35, kProvisions, false, true, 0},
      {"goods: then no room", 35, kProvisions, true, true, 2},
      {"ships: no money first", 44, kShips, false, true, 0},
      {"ships: then no room", 44, kShips, true, true, 2},
      {"ships: bought", 44, kShips, true, false, -1},
      {"trade: no room first", 51, kProvisions, false, true, 2},
      {"trade: then no money", 51, kProvisions, false, false, 0},
      {"trade: bought", 51, kProvisions, true, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w->Close();
    Inv(c.inventory).clear();
    // The player has a ship in every ships row, so the bought row goes from one to two.
    if (c.inventory == kShips) Inv(kShips).push_back(New(kCog));
    if (c.full) Fill(c.inventory);
    info->money = c.rich ? 100000 : 0;
    // A fresh list for every row: a purchase takes the ship out of the town's list, and the next
    // row needs it there again.
    town->product[19] = std::make_shared<ClassInventoryItemList>();
    town->product[19]->item = {New(kCog)};
    w->sh_objects = {New(c.window == 18 ? kHelmet : kFish)};
    w->inventory_type = EnumGwnInventoryType::shop;
    w->inventory_index = c.inventory;
    w->help = false;
    w->OpenWindow(c.window);
    Frames(1, 1.0 / 60);
    // Counted once the window is open, so that the comparison covers the press and nothing before
    // it.
    const size_t count = Inv(c.inventory).size();
    const int money = info->money;
    Press(c.window, "button_buy");
    EXPECT_EQ(Toast(), c.toast);
    if (c.toast >= 0) {
      EXPECT_EQ(Inv(c.inventory).size(), count);
      EXPECT_EQ(info->money, money);
      if (c.window == 44) {
        EXPECT_EQ(town->product[19]->item.size(), 1u) << "the town keeps its ship";
      }
    } else {
      EXPECT_EQ(Inv(c.inventory).size(), count + 1);
      // The exact price is left to other tests; here it is enough that something was paid.
      EXPECT_LT(info->money, money);
    }
  }
}

// Goods that stay on offer are sold as records of their own: using up one bought copy must
// not change another.
TEST_F(MarketWindowTest, EveryPurchaseOfAGoodThatStaysOnOfferIsARecordOfItsOwn) {
  info->money = 100000;
  Inv(kProvisions).clear();
  // Kept so that the bought records can be compared with the one on offer. Comparing shared
  // pointers compares addresses, not ids or conditions.
  const Item offered = New(kFish);
  ASSERT_NE(Goods({offered}, kProvisions), nullptr);
  Press(35, "button_buy");
  Press(35, "button_buy");
  w->Close();
  Open<gwn_trade>(51);
  Press(51, "button_buy");
  Press(51, "button_buy");
  const auto& got = Inv(kProvisions);
  // Two from the goods window and two from the trade window, four records that give six pairs to
  // compare.
  ASSERT_EQ(got.size(), 4u);
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NE(got[i], offered);
    for (size_t j = i + 1; j < got.size(); ++j) EXPECT_NE(got[i], got[j]) << i << " and " << j;
  }
}

TEST_F(MarketWindowTest, BuyingTheLastUnitOfAProductEmptiesTheStockAndRaisesThePrice) {
  info->money = 100000;
  Inv(kProvisions).clear();
  // The list and the count are separate: product[5] holds the things on offer and the stock drives
  // the price. Both are set to one unit, so a single purchase must empty both.
  town->product[5] = std::make_shared<ClassInventoryItemList>();
  town->product[5]->item = {New(kFish)};
  Stock(kFish) = 1;
  Open<eng::Behaviour>(47);  // the food market
  Press(47, "button_0");     // "Food": the town's own stock
  ASSERT_EQ(w->current_window, 35);
  auto* s = Shown(35)->GetComponent<gwn_shop2>();
  ASSERT_TRUE(s && s->product);
  // Read before the purchase, because the offer is empty afterwards and has no front.
  const int before = w->sh_objects.front()->price;
  Press(35, "button_buy");
  EXPECT_TRUE(town->product[5]->item.empty());
  EXPECT_TRUE(w->sh_objects.empty());
  EXPECT_EQ(Stock(kFish), 0);
  ASSERT_EQ(Inv(kProvisions).size(), 1u);
  // A new record is priced against the stock of 0, which must come out dearer than the same fish
  // at a stock of 1.
  const Item next = New(kFish);
  EXPECT_GT(info->CalculateItemPrice(next, town, true, true), before);
}

TEST_F(MarketWindowTest, NonProductCategoriesOfferFreshConditionsEachOpening) {
  Open<eng::Behaviour>(17);  // armour
  std::vector<float> seen;
  // Back leads to the category window each time, so the loop can press the same button again and
  // have the offer made anew.
  for (int n = 0; n < 4; ++n) {
    Press(17, "button_0");  // helmets
    ASSERT_EQ(w->current_window, 18);
    ASSERT_FALSE(w->sh_objects.empty());
    for (const Item& i : w->sh_objects) {
      EXPECT_GE(i->condition, 50);
      EXPECT_LE(i->condition, 99);
      seen.push_back(i->condition);
    }
    Press(18, "button_back");
    ASSERT_EQ(w->current_window, 17);
  }
  // std::unique removes neighbours that are equal, so the values are sorted first; what remains is
  // the number of distinct conditions.
  std::sort(seen.begin(), seen.end());
  EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 1) << "new random conditions";
}

// ---- selling ----

class MarketSaleTest : public MarketWindowTest {
 protected:
  // Opens the sale window the way a player does, through the inventory menu with the sale flag on.
  // It returns null unless window 20 is the current one, so a menu button that leads elsewhere
  // shows up in the caller's assertion.
  gwn_sale* Sell(int inventory) {
    w->shop_sale = true;
    w->inventory_type = EnumGwnInventoryType::inventory;
    w->OpenWindow(75);
    Frames(1, 1.0 / 60);
    Press(75, "button_inv_" + std::to_string(inventory));
    eng::Object* o = Shown(20);
    return w->current_window == 20 && o ? o->GetComponent<gwn_sale>() : nullptr;
  }
};

TEST_F(MarketSaleTest, LockedEntriesAreNeverSold) {
  Inv(kProvisions) = {New(kFish), New(kFish), New(kFish)};
  const Item first = Inv(kProvisions)[0];
  // A lock of n covers the first n entries. With 3 all three fish are protected from both sale
  // buttons; two presses on minus leave 1, and "sell all" then spares entry 0 and sells the other
  // two.
  info->inventory_not_sell_index[kProvisions] = 3;
  gwn_sale* s = Sell(kProvisions);
  ASSERT_NE(s, nullptr);
  const int money = info->money;
  Press(20, "button_sale");
  Press(20, "button_sale_all");
  EXPECT_EQ(Inv(kProvisions).size(), 3u) << "every entry locked";
  EXPECT_EQ(info->money, money);
  Press(20, "button_lock_minus");
  Press(20, "button_lock_minus");
  // The window works on the list's own number; the stored one in info changes when Back is
  // pressed, as the last check shows.
  ASSERT_EQ(s->inventory->not_sell_index, 1);
  Press(20, "button_sale_all");
  ASSERT_EQ(Inv(kProvisions).size(), 1u);
  EXPECT_EQ(Inv(kProvisions)[0], first);
  EXPECT_GT(info->money, money);
  Press(20, "button_back");
  EXPECT_EQ(info->inventory_not_sell_index[kProvisions], 1) << "the lock is stored on Back";
}

TEST_F(MarketSaleTest, WhatWasBoughtInThisTownSellsAtEightTenthsWhateverTheSkill) {
  // The skill is set to both ends, and the same formula and label must hold for each.
  for (int trading : {0, 100}) {
    SCOPED_TRACE(trading);
    w->Close();
    info->player_global_unit->trading = trading;
    info->money = 100000;
    Inv(kThings).clear();
    Stock(kHelmet) = Normal(kHelmet);
    // A worn helmet, so the condition has its part in the price as well.
    w->sh_objects = {New(kHelmet, 80)};
    w->inventory_type = EnumGwnInventoryType::shop;
    w->OpenWindow(18);
    Frames(1, 1.0 / 60);
    Press(18, "button_buy");
    ASSERT_EQ(Inv(kThings).size(), 1u);
    const Item bought = Inv(kThings)[0];
    // Priced on a clone with a factor of 1, which leaves the bought record and its own price out
    // of the calculation.
    const int plain = info->CalculateItemPrice(bought->Clone(), 1.0f);
    w->Close();
    gwn_sale* s = Sell(kThings);
    ASSERT_NE(s, nullptr);
    Frames(2, 1.0 / 60);
    // Read after the purchase, because buying can move the stock that this factor depends on.
    const float factor = info->GetPriceBuildFactor(town, info->objects[kHelmet]->price_type);
    // Truncated to a whole number after the multiplications, so the order of the factors is kept
    // the same. A plain price of 1000 at a town factor of 1 gives 800.
    EXPECT_EQ(bought->price, static_cast<int>(factor * static_cast<float>(plain) * 0.8f));
    EXPECT_EQ(s->lab_price_factor_trade->text, "-19%");
    EXPECT_EQ(s->lab_price_trade->text, "Product was purchased in this city");
  }
}

TEST_F(MarketSaleTest, EachSaleOfAProductLowersTheNextPrice) {
  Inv(kThings).clear();
  for (int i = 0; i < 10; ++i) Inv(kThings).push_back(New(kSword));
  info->inventory_not_sell_index[kThings] = 0;
  // Starting from an empty stock, ten sales must bring it to exactly 10, one unit each.
  Stock(kSword) = 0;
  gwn_sale* s = Sell(kThings);
  ASSERT_NE(s, nullptr);
  // The price the window has put on the first sword; the first sale must pay exactly this.
  int last = Inv(kThings)[0]->price;
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const int money = info->money;
    Press(20, "button_sale");
    EXPECT_EQ(info->money - money, last);
    // After the tenth sale there is no entry 0 left to read a price from.
    if (Inv(kThings).empty()) break;
    EXPECT_LT(Inv(kThings)[0]->price, last);
    last = Inv(kThings)[0]->price;
  }
  EXPECT_TRUE(Inv(kThings).empty());
  EXPECT_EQ(Stock(kSword), 10);
}

// The sold record leaves the list while its sale is booked: the money is its own price, not
// the price of the entry that moves into its place.
TEST_F(MarketSaleTest, EachSaleEarnsTheSoldItemsOwnPrice) {
  // Three different price types: a sale changes the stock of its own type, so the prices of the
  // other two stand and their sum can be taken in advance.
  Inv(kThings) = {New(kSword), New(kFish), New(kHelmet)};
  info->inventory_not_sell_index[kThings] = 0;
  gwn_sale* s = Sell(kThings);
  ASSERT_NE(s, nullptr);
  const int sword = Inv(kThings)[0]->price, fish = Inv(kThings)[1]->price;
  // With equal prices the test could not tell the sold item's money from that of the entry that
  // follows it.
  ASSERT_NE(sword, fish);
  int money = info->money;
  Press(20, "button_sale");
  EXPECT_EQ(info->money - money, sword);
  money = info->money;
  // Summed before the press, since the records leave the list during the sale.
  const int rest = Inv(kThings)[0]->price + Inv(kThings)[1]->price;
  Press(20, "button_sale_all");
  EXPECT_EQ(info->money - money, rest);
  EXPECT_TRUE(Inv(kThings).empty());
}

TEST_F(MarketSaleTest, TradeExperienceComesFromGoodGoodsWhereTheyAreShortAndIsHandedOverOnBack) {
  struct Case {
    float condition;
    int stock;
    bool earns;
  };
  // The first row meets both conditions, good state and a short supply. The second fails on the
  // condition of 50, the third on a stock of 1000.
  const Case cases[] = {{100, 0, true}, {50, 0, false}, {100, 1000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.condition) + " at stock " + std::to_string(c.stock));
    w->Close();
    Inv(kThings) = {New(kSword, c.condition)};
    info->inventory_not_sell_index[kThings] = 0;
    Stock(kSword) = c.stock;
    // Sets the stored factor and remembers it in one step. The factor falls by condition alone, so
    // the third row lowers it although it earns no experience.
    const float trade_factor = info->save_info->trade_factor = 50;
    gwn_sale* s = Sell(kThings);
    ASSERT_NE(s, nullptr);
    // A reference to the live skill, so the later sums see what Back has changed.
    const ClassSkill& skill = *game->player->skills->skill[static_cast<size_t>(EnumSkill::Trading)];
    // Score and experience are joined into one number with the score in front, so a gain that
    // raises the score and starts the experience again still counts as more: score 2 with 10
    // points is 200010, above score 1 with 900 at 100900.
    const int before = skill.score * 100000 + skill.experience;
    Press(20, "button_sale");
    EXPECT_EQ(s->trade_experience > 0, c.earns);
    EXPECT_EQ(skill.score * 100000 + skill.experience, before) << "not before Back";
    EXPECT_EQ(info->save_info->trade_factor < trade_factor, c.condition > 50) << "the trade factor";
    Press(20, "button_back");
    EXPECT_EQ(skill.score * 100000 + skill.experience > before, c.earns);
  }
}

// ---- goods trade, ships, siege goods ----

TEST_F(MarketWindowTest, TradePurchasesSumUpInOneRedLineAndTheTotalsCarryOn) {
  info->money = 1000;
  Inv(kProvisions).clear();
  auto* t = Open<gwn_trade>(51);
  ASSERT_NE(t, nullptr);
  // Set after the opening, which leaves the amounts plain: three purchases cost 30 and take the
  // money from 1000 to 970.
  t->buy_price = 10;
  // The history may hold lines already, so the new ones are counted from here.
  const size_t lines = t->list_history->names.size();
  for (int i = 0; i < 3; ++i) Press(51, "button_buy");
  Frames(1, 1.0 / 60);
  ASSERT_EQ(t->list_history->names.size(), lines + 1);
  EXPECT_EQ(t->list_history->names.back(), "-30");
  EXPECT_EQ(t->list_history->colors.back(), t->red_color);
  EXPECT_EQ(t->lab_buy_money->text, "-30");
  EXPECT_EQ(info->money, 970);
  EXPECT_EQ(Inv(kProvisions).size(), 3u);
  Press(51, "button_back");
  Open<gwn_trade>(51);
  // The same t is read after reopening, because a window is kept and not made anew. The purchase
  // adds a second line of -10, while the total goes on from -30 to -40.
  Press(51, "button_buy");
  Frames(1, 1.0 / 60);
  ASSERT_EQ(t->list_history->names.size(), lines + 2) << "a new visit starts a new line";
  EXPECT_EQ(t->list_history->names.back(), "-10");
  EXPECT_EQ(t->lab_buy_money->text, "-40");
  EXPECT_FALSE(t->inventory_0->Held().empty()) << "the town's supply is endless";
}

TEST_F(MarketWindowTest, TheLastShipIsNotSold) {
  Inv(kShips) = {New(kCog)};
  const int money = info->money;
  Open<gwn_shop_ships>(44);
  Press(44, "button_sell");
  EXPECT_EQ(Inv(kShips).size(), 1u);
  EXPECT_EQ(info->money, money);
  // With a second ship the same button sells, and one is left again. The window is opened once
  // more so that it takes up the changed list.
  Inv(kShips).push_back(New(kCog));
  Open<gwn_shop_ships>(44);
  Press(44, "button_sell");
  EXPECT_EQ(Inv(kShips).size(), 1u);
  EXPECT_GT(info->money, money) << "sold at the shown price";
}

TEST_F(MarketWindowTest, FireStonesAreCountedAndStoredAndEnginesGoToTheSiegeWeapons) {
  info->money = 1000;
  auto* s = Open<gwn_shop_siege>(34);
  ASSERT_NE(s, nullptr);
  const int stones = game->script_unit->fire_stone;
  // Nothing has been chosen yet, and the purchase goes to the fire stones, the fourth good with
  // index 3.
  Press(34, "button_buy");
  Press(34, "button_buy");
  EXPECT_EQ(game->script_unit->fire_stone, stones + 2);
  EXPECT_EQ(s->button_siege[3]->text, std::to_string(stones + 2));
  // Buying also writes the count to the settings, under the save index followed by the name: for
  // index 0 the key is "0fire_stone".
  EXPECT_EQ(eng::Settings::GetInt(std::to_string(info->save_index) + "fire_stone"), stones + 2);
  EXPECT_EQ(info->money, 1000 - 2 * s->price[3]);
  // A ram is an item of the siege weapons; a full inventory refuses it and keeps the money.
  auto& siege = Inv(static_cast<int>(EnumInventoryType::SiegeWeapons));
  siege.clear();
  info->money_current.clear();  // the money is kept encoded: a plain write is read back
  info->money = 10000;
  // Adds nothing to the amount, but passes the plainly written money through the usual bookkeeping
  // before the next purchase.
  info->AddMoney(0);
  Press(34, "button_siege_0");
  EXPECT_EQ(s->index, 0);
  Press(34, "button_buy");
  ASSERT_EQ(siege.size(), 1u);
  EXPECT_EQ(siege[0]->index, kRam);
  EXPECT_EQ(info->money, 10000 - s->price[0]);
  // The ram must not be booked as a stone: the count stays where the two purchases left it.
  EXPECT_EQ(game->script_unit->fire_stone, stones + 2);
  // The fish are there to use up the room; the refusal depends on the count.
  Fill(static_cast<int>(EnumInventoryType::SiegeWeapons));
  const size_t full = siege.size();
  const int money = info->money;
  Press(34, "button_buy");
  EXPECT_EQ(siege.size(), full);
  EXPECT_EQ(info->money, money);
  EXPECT_EQ(Toast(), 2);
  // A good that names no engine cannot be chosen, so nothing is charged for it.
  s->objects[1] = 0;
  // Written directly, because a disabled button could not be pressed to choose this good.
  s->index = 1;
  s->Activate();
  EXPECT_FALSE(s->button_siege[1]->enabled());
  // Emptied, so that the lack of room cannot be the reason for the refusal that follows.
  siege.clear();
  Press(34, "button_buy");
  EXPECT_TRUE(siege.empty());
  EXPECT_EQ(info->money, money);
}

// ---- dressing ----

class MarketEquipmentTest : public MarketWindowTest {
 protected:
  // The counterpart of Sell: with the sale flag off the same menu button opens window 15. Null
  // when another window came up.
  gwn_inventory* Dress() {
    w->shop_sale = false;
    w->OpenWindow(75);
    Frames(1, 1.0 / 60);
    Press(75, "button_inv_0");
    eng::Object* o = Shown(15);
    return w->current_window == 15 && o ? o->GetComponent<gwn_inventory>() : nullptr;
  }
  // Chooses grid entry `k`, as a tap on it would, and puts it on.
  void PutOn(gwn_inventory* e, int k) {
    e->inventory->SelectObject(k, true);
    w->SelectObject(0, e->inventory->Held(), k);
    Press(15, "button_take");
  }
  // Answers 0 for a slot the player does not have as well as for an empty one, so tests can ask
  // for any slot number.
  int Worn(int slot) const {
    const auto& a = info->player_unit->armor;
    return static_cast<size_t>(slot) < a.size() && a[static_cast<size_t>(slot)] ? a[static_cast<size_t>(slot)]->value.at(0) : 0;
  }
};

TEST_F(MarketEquipmentTest, ASecondSwordFillsTheSecondSlotAndAThirdSwapsWithIt) {
  info->player_unit->SetItem(New(kSword), 4);
  // Object 0 empties the second sword slot, which exists only when the player has more than seven.
  if (info->player_unit->armor.size() > 7) info->player_unit->SetItem(New(0), 7);
  Inv(kThings) = {New(kSword + 1), New(kSword + 2)};
  gwn_inventory* e = Dress();
  ASSERT_NE(e, nullptr);
  // The second slot is free, so the bag shrinks from two to one. The next call finds the third
  // sword at position 0 and both slots taken, so it trades places with 381 and the bag stays at
  // one.
  PutOn(e, 0);
  EXPECT_EQ(Worn(4), kSword);
  EXPECT_EQ(Worn(7), kSword + 1);
  ASSERT_EQ(Inv(kThings).size(), 1u);
  PutOn(e, 0);
  EXPECT_EQ(Worn(7), kSword + 2);
  ASSERT_EQ(Inv(kThings).size(), 1u);
  EXPECT_EQ(Inv(kThings)[0]->index, kSword + 1) << "swapped into the same grid position";
}

TEST_F(MarketEquipmentTest, PuttingOnIntoATakenSlotSwapsInPlace) {
  info->player_unit->SetItem(New(kHelmet), 0);
  // The helmet lies between two fish: an exchange that appended the old helmet would put it last
  // and leave a fish at position 1.
  Inv(kThings) = {New(kFish), New(kHelmet2), New(kFish)};
  gwn_inventory* e = Dress();
  ASSERT_NE(e, nullptr);
  PutOn(e, 1);
  EXPECT_EQ(Worn(0), kHelmet2);
  ASSERT_EQ(Inv(kThings).size(), 3u);
  EXPECT_EQ(Inv(kThings)[1]->index, kHelmet);
}

TEST_F(MarketEquipmentTest, ObjectsWithoutASlotAreRefused) {
  // The slots are noted first, because the player may already be wearing things that must not
  // change.
  const std::vector<int> worn = {Worn(0), Worn(1), Worn(2), Worn(3), Worn(4), Worn(5), Worn(6)};
  Inv(kThings) = {New(kRam), New(86)};  // a ram (type 8) and the siege tower (type 9)
  gwn_inventory* e = Dress();
  ASSERT_NE(e, nullptr);
  PutOn(e, 0);
  // Position 1 is still the siege tower, since the ram before it was refused and stayed in the
  // bag.
  PutOn(e, 1);
  EXPECT_EQ(Inv(kThings).size(), 2u);
  for (int s = 0; s < 7; ++s) EXPECT_EQ(Worn(s), worn[static_cast<size_t>(s)]) << "slot " << s;
}

TEST_F(MarketEquipmentTest, TakingOffIntoAFullBagKeepsTheSlot) {
  info->player_unit->SetItem(New(kHelmet), 0);
  Inv(kThings).clear();
  Fill(kThings);
  gwn_inventory* e = Dress();
  ASSERT_NE(e, nullptr);
  // The press is set on the slot's button directly, and one frame lets the window take it up and
  // choose slot 0.
  e->button_inventory[0]->button->down_pressed = true;
  Frames(1, 1.0 / 60);
  ASSERT_EQ(e->current_inventory, 0);
  w->help = false;
  Press(15, "button_out");
  EXPECT_EQ(Toast(), 2);
  EXPECT_EQ(Worn(0), kHelmet);
  // One free place is enough for the second try, and the helmet then lies at the end of the bag.
  Inv(kThings).pop_back();
  Press(15, "button_out");
  EXPECT_EQ(Worn(0), 0);
  EXPECT_EQ(Inv(kThings).back()->index, kHelmet);
}

// ---- one visit, saved and loaded ----

TEST_F(MarketEquipmentTest, AVisitsMoneyGoodsAndDressKeepThroughASaveAndLoad) {
  info->money = 100000;
  for (int i : {kThings, kProvisions}) Inv(i).clear();
  info->inventory_not_sell_index[kThings] = 0;
  // Buy the town's own food, then a helmet.
  town->product[5] = std::make_shared<ClassInventoryItemList>();
  // Three different foods, so the saved list of ids says which one was bought.
  town->product[5]->item = {New(kFish), New(kFish + 1), New(kFish + 3)};
  Open<eng::Behaviour>(47);
  Press(47, "button_0");
  ASSERT_EQ(w->current_window, 35);
  Press(35, "button_buy");
  w->Close();
  w->sh_objects = {New(kHelmet2, 90)};
  w->inventory_type = EnumGwnInventoryType::shop;
  w->OpenWindow(18);
  Frames(1, 1.0 / 60);
  Press(18, "button_buy");
  w->Close();
  // Sell a sword, trade for provisions, put on the helmet.
  Inv(kThings).push_back(New(kSword));
  gwn_sale* sale = [&] {
    w->shop_sale = true;
    w->OpenWindow(75);
    Frames(1, 1.0 / 60);
    Press(75, "button_inv_0");
    return Shown(20)->GetComponent<gwn_sale>();
  }();
  ASSERT_NE(sale, nullptr);
  sale->inventory->SelectObject(1, false);
  Press(20, "button_sale");
  ASSERT_EQ(Inv(kThings).size(), 1u) << "the sword is sold";
  Press(20, "button_back");
  w->Close();
  Open<gwn_trade>(51);
  Press(51, "button_buy");
  w->Close();
  gwn_inventory* e = Dress();
  ASSERT_NE(e, nullptr);
  PutOn(e, 0);
  ASSERT_EQ(Worn(0), kHelmet2);
  Press(15, "button_back");

  // Reduces an inventory to its ids, which can be compared across the load although the records
  // are new objects. A null entry becomes -1 instead of being followed.
  auto ids = [&](int i) {
    std::vector<int> out;
    for (const Item& it : Inv(i)) out.push_back(it ? it->index : -1);
    return out;
  };
  const int money = info->money;
  const std::vector<int> things = ids(kThings), provisions = ids(kProvisions);
  std::vector<int> worn;
  for (int s = 0; s < 7; ++s) worn.push_back(Worn(s));
  // One food from the market and one from the goods trade. The bag is not given a fixed count, as
  // the player may have worn a helmet that came back in exchange.
  ASSERT_EQ(provisions.size(), 2u);

  info->Save();
  ASSERT_TRUE(eng::SceneManager::LoadScene("GlobalMap_2"));
  Frames(4, 1.0 / 30);
  // Loading builds the scene anew, so game and info must be fetched again before Inv and Worn are
  // used, as both read through info. The town pointers are not renewed, and nothing below uses
  // them.
  game = eng::Object::Find("GlobalGame")->GetComponent<sc_global_game>();
  info = game->script_info.get();
  EXPECT_EQ(info->money, money);
  EXPECT_EQ(ids(kThings), things);
  EXPECT_EQ(ids(kProvisions), provisions);
  for (int s = 0; s < 7; ++s) EXPECT_EQ(Worn(s), worn[static_cast<size_t>(s)]) << "slot " << s;
  // The towns' markets are not part of the save: each town stocks anew when the map loads.
}

}  // namespace BANNERET_UNIT
