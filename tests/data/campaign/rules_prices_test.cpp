// Item prices, market stock and the player's trading.
#include <limits>
#include <set>

#include "engine/core/random.h"
#include "support/campaign_fixture.h"

namespace BANNERET_UNIT {

// Checks how a base price becomes the price of a deal: wear by condition and health, then the
// factor for the market's stock, then the factor for the player's trading. SetUp fixes all these
// inputs at plain values, so an expected price can be worked out by hand and a test moves only the
// inputs it is about. CalculateItemPrice returns the price and also stores it in the item, so most
// cases look at both. The town matters in two ways: its stock per product sets the market factor,
// and its list of bought records decides which items sell back at a lower rate.
constexpr int kGood = 50;  // an object of price 300 with condition, price type Grain

class RulesPricesTest : public test::CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    Build(false);
    StartScene();
    auto& o = *info->objects[kGood];
    o.price = 300;
    o.condition_type = EnumObjectConditionType::Costume;
    o.price_type = EnumProductPriceType::Grain;
    // Entry 5 is Grain, and price_count is its normal stock. The town also starts with 10, so the
    // market factor is exactly 1 until a test changes one of them.
    info->product_price[5]->price_count = 10;
    town = Make("Town")->AddComponent<sc_global_build>();
    town->product_price.assign(22, 10);
    // With no trading skill the player pays 10 percent more and receives 10 percent less, whatever
    // the trade factor.
    info->player_global_unit->trading = 0;
    info->save_info->trade_factor = 100;
  }
  // Points to the component made on the Town object in SetUp; the tests only borrow it and do not
  // delete it.
  sc_global_build* town = nullptr;
};

TEST_F(RulesPricesTest, ItemPriceByConditionHealthAndFactor) {
  struct Case {
    const char* what;
    EnumObjectConditionType condition_type;
    EnumObjectHealthType health_type;
    float condition, health, factor;
    int price;
  };
  const auto C = EnumObjectConditionType::Costume, NoC = EnumObjectConditionType::None;
  const auto H = EnumObjectHealthType::Health, NoH = EnumObjectHealthType::None;
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  // Condition weighs the price as it weighs item values, and below 50 the result is divided by
  // three once more. At 49, 300 becomes 198 and then 66; at 50 it stays 200. Health scales in
  // proportion, so 50 and 50 give 200 and then 100.
  const Case cases[] = {
      {"perfect", C, NoH, 100, 100, 1, 300},
      {"perfect, factor", C, NoH, 100, 100, 1.5f, 450},
      {"condition 50 keeps two thirds", C, NoH, 50, 100, 1, 200},
      {"below 50 a further third", C, NoH, 49, 100, 1, 66},
      {"ruined: a third of a third", C, NoH, 0, 100, 1, 33},
      {"condition ignored", NoC, NoH, 10, 100, 1, 300},
      {"half health", NoC, H, 100, 50, 1, 150},
      {"no health left, no division by zero", NoC, H, 100, 0, 1, 0},
      {"both", C, H, 50, 50, 1, 100},
      {"infinite factor is no price", C, NoH, 100, 100, inf, 0},
      {"no-number factor is no price", C, NoH, 100, 100, nan, 0},
  };
  for (const Case& c : cases) {
    auto& o = *info->objects[kGood];
    // Both types are set in each row, because the object is shared and would otherwise keep the
    // previous row's rules.
    o.condition_type = c.condition_type;
    o.health_type = c.health_type;
    auto item = Item(kGood, c.condition, c.health);
    EXPECT_EQ(info->CalculateItemPrice(item, c.factor), c.price) << c.what;
    EXPECT_EQ(item->price, c.price) << c.what;
  }
}

TEST_F(RulesPricesTest, StockFactor) {
  // The first argument is the stock, the second the normal stock. The percentages are whole
  // numbers compared exactly, so a factor a hair under 1.25 must not come out as 24.
  for (int n : {1, 7, 10, 49, 1000}) {
    EXPECT_FLOAT_EQ(info->GetPriceFactor(n, n), 1.0f) << n;
    EXPECT_FLOAT_EQ(info->GetPriceFactor(0, n), 1.25f) << n;
    EXPECT_FLOAT_EQ(info->GetPriceFactor(6 * n, n), 0.5f) << n;
    EXPECT_EQ(info->GetPricePercent(0, n), 25) << n;
    EXPECT_EQ(info->GetPricePercent(n, n), 0) << n;
    EXPECT_EQ(info->GetPricePercent(6 * n, n), -50) << n;
  }
  // No normal stock means no market effect rather than an infinite quotient; a stock below
  // zero is an empty market.
  EXPECT_FLOAT_EQ(info->GetPriceFactor(5, 0), 1.0f);
  EXPECT_EQ(info->GetPricePercent(0, 0), 0);
  EXPECT_FLOAT_EQ(info->GetPriceFactor(-100, 10), 1.25f);

  auto item = Item(kGood);
  // A whole number here is a stock, while a float is a factor. Stock 0 therefore raises 300 by a
  // quarter to 375; stock 60, six times the normal 10, halves it to 150.
  EXPECT_EQ(info->CalculateItemPrice(item, 0), 375);  // empty market
  EXPECT_EQ(item->price, 375);
  EXPECT_EQ(info->CalculateItemPrice(item, 60), 150);
  // Without a normal stock the market factor is 1, so even an empty market leaves the price at
  // 300.
  info->product_price[5]->price_count = 0;
  EXPECT_EQ(info->CalculateItemPrice(item, 0), 300);
}

TEST_F(RulesPricesTest, TownPrice) {
  town->product_price[5] = 0;  // the town has no grain
  EXPECT_FLOAT_EQ(info->GetPriceBuildFactor(town, EnumProductPriceType::Grain), 1.25f);
  EXPECT_EQ(info->GetPricePercent(town, EnumProductPriceType::Grain), 25);
  EXPECT_EQ(info->GetPricePercent(town, EnumProductPriceType::Bakery), 0);

  auto item = Item(kGood);
  auto bought = Item(kGood);
  town->buyed_products.push_back(bought);
  struct Case {
    const char* what;
    // A reference to the pointer, so the row works on the very record in the town's list; item and
    // bought must outlive the table.
    const std::shared_ptr<ClassInventoryItem>& item;
    bool trade, buy;
    int price;
  };
  // Each row starts from 300 x 1.25 = 375. Buying gives 412.5, selling 337.5, both cut down;
  // selling back takes the factor 0.8 and gives 300.
  const Case cases[] = {
      {"stock only", item, false, true, 375},
      {"buying", item, true, true, 412},
      {"selling", item, true, false, 337},
      {"selling back what the town sold", bought, true, false, 300},
      {"the bought flag needs the trade factor", bought, false, false, 375},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(info->CalculateItemPrice(c.item, town, c.trade, c.buy), c.price) << c.what;
    EXPECT_EQ(c.item->price, c.price) << c.what;
  }

  // Without a market price only condition and health count, whatever the stock and trade.
  info->objects[kGood]->price_type = EnumProductPriceType::None;
  // Entry 0 belongs to the type None. Emptying it would raise the price by a quarter if the stock
  // were read; the price stays 66.
  town->product_price[0] = 0;
  for (bool trade : {false, true})
    for (bool buy : {false, true}) EXPECT_EQ(info->CalculateItemPrice(Item(kGood, 49), town, trade, buy), 66);
  EXPECT_EQ(info->CalculateItemPrice(Item(kGood), nullptr, true, true), 300);

  // A market price needs a town; the failed call leaves the item's price alone.
  info->objects[kGood]->price_type = EnumProductPriceType::Grain;
  // The 7 is a marker: it survives only if the call throws before it stores a price.
  item->price = 7;
  EXPECT_THROW(info->CalculateItemPrice(item, nullptr, true, true), std::out_of_range);
  EXPECT_EQ(item->price, 7);
}

TEST_F(RulesPricesTest, TradeFactors) {
  auto item = Item(kGood);
  auto bought = Item(kGood);
  town->buyed_products.push_back(bought);
  struct Case {
    int trading;
    float mood;
    float buy, sell;
  };
  // The rows fit a margin of 10 percent, less trading / 5 scaled by the trade factor. Trading 50
  // at 100 removes it all; at 50 it removes half, leaving 5 percent.
  const Case cases[] = {
      {0, 100, 1.1f, 0.9f},   {0, 0, 1.1f, 0.9f},   {50, 100, 1.0f, 1.0f},
      {50, 50, 1.05f, 0.95f}, {100, 0, 1.1f, 0.9f},  // a sour market ignores the skill
  };
  for (const Case& c : cases) {
    info->player_global_unit->trading = c.trading;
    info->save_info->trade_factor = c.mood;
    EXPECT_NEAR(info->GetTradeFactor(true), c.buy, 1e-6) << c.trading << " " << c.mood;
    EXPECT_NEAR(info->GetTradeFactor(false), c.sell, 1e-6) << c.trading << " " << c.mood;
    EXPECT_NEAR(info->GetTradeFactor(item, town, true), c.buy, 1e-6);
    EXPECT_NEAR(info->GetTradeFactor(item, town, false), c.sell, 1e-6);
    EXPECT_NEAR(info->GetTradeFactor(bought, town, true), c.buy, 1e-6);
    // Selling back ignores skill and trade factor alike, but buying the same record follows the
    // usual rule.
    EXPECT_FLOAT_EQ(info->GetTradeFactor(bought, town, false), 0.8f);
  }
  // The town's purchases are told apart by the record, not by the object.
  info->player_global_unit->trading = 0;
  info->save_info->trade_factor = 100;
  // A new record of the same object is not in the town's list, so the usual 0.9 applies.
  EXPECT_FLOAT_EQ(info->GetTradeFactor(Item(kGood), town, false), 0.9f);
  EXPECT_FLOAT_EQ(info->GetTradeFactor(bought, nullptr, false), 0.9f);

  EXPECT_EQ(info->GetTradePercent(true), 10);
  EXPECT_EQ(info->GetTradePercent(false), -10);
  EXPECT_EQ(info->GetTradePercent(item, town, true), 10);
  EXPECT_EQ(info->GetTradePercent(item, town, false), -10);
}

TEST_F(RulesPricesTest, AddTradeFactorStaysWithin0And100) {
  struct Case {
    float before;
    int price;
    float after;
  };
  // A deal moves the factor by one point per 1000, down for a positive price and up for a negative
  // one. 2 less 5 stops at 0, and 99 plus 5 stops at 100.
  for (Case c : {Case{100, 5000, 95}, Case{50, -1000, 51}, Case{2, 5000, 0}, Case{99, -5000, 100}, Case{0, 0, 0},
                 Case{100, -1, 100}}) {
    info->save_info->trade_factor = c.before;
    info->AddTradeFactor(c.price);
    EXPECT_FLOAT_EQ(info->save_info->trade_factor, c.after) << c.before << " " << c.price;
  }
}

TEST_F(RulesPricesTest, ArmourAndItsPrice) {
  auto u = UnitType(4, 1).Clone(true);  // the hero for hire
  for (int slot = 0; slot < 7; ++slot) {
    // Slots 0 to 6 hold objects 1 to 7 with values 10.5, 20.5 and so on to 70.5. The halves show
    // where a sum is cut down.
    info->objects[static_cast<size_t>(slot + 1)]->info = {static_cast<float>(10 * (slot + 1)) + 0.5f, 0, 0, 0};
    u->armor[static_cast<size_t>(slot)]->value = {slot + 1};
    u->item[static_cast<size_t>(slot)] = Item(slot + 1, 0);  // ruined: a third of each value
  }
  EXPECT_EQ(info->GetUnitArmorPrice(u), 10 + 20 + 30 + 40 + 50 + 60 + 70);
  // An empty slot is skipped: the sum of 280 loses the shield's 40. The ruined condition does not
  // lower this sum.
  u->item[3] = nullptr;
  EXPECT_EQ(info->GetUnitArmorPrice(u), 280 - 40);

  // Authored candidates: helmet, body and boots, then every slot with weapons; the sum of
  // the fractions is truncated once.
  EXPECT_EQ(info->CalculateArmor(u, false, false), 61);
  // The shield counts here although its item is gone, because this form reads the candidates:
  // 283.5 is cut to 283.
  EXPECT_EQ(info->CalculateArmor(u, true, false), 283);
  // The worn items of a hero, by condition: 10.5/3 -> 3, 20.5/3 -> 6, 30.5/3 -> 10.
  EXPECT_EQ(info->CalculateArmor(u, false), 3 + 6 + 10);
  EXPECT_EQ(info->CalculateArmor(u, true), 3 + 6 + 10 + 16 + 20 + 23);  // the empty shield slot adds nothing
  // The worn items are still there, but a unit that is not a hero is judged by its candidates
  // again.
  u->hero = false;
  EXPECT_EQ(info->CalculateArmor(u, false), 61);

  // A random candidate per slot.
  u->armor[0]->value = {1, 2};
  u->armor[1]->value = {};  // nothing to wear there
  eng::Random::InitState(3);
  std::set<int> seen;
  for (int n = 0; n < 50; ++n) seen.insert(info->CalculateArmor(u, false, true));
  EXPECT_EQ(seen, (std::set<int>{41, 51}));  // 10.5 or 20.5, with the boots' 30.5
  // Without the random draw the first candidate counts: 10.5 + 30.5 = 41.
  EXPECT_EQ(info->CalculateArmor(u, false, false), 41);
}

}  // namespace
