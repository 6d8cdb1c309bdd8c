// Item prices: condition and health, a town's stock, and the player's trading.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "campaign/map/sc_global_unit.h"
#include "data/sc_info.h"
#include "data/sc_info_parts.h"
#include "engine/core/random.h"
#include "engine/math/mathf.h"

namespace {

using info_parts::Object;

// The share of the price that condition or health keeps; 0 keeps nothing instead of
// dividing by zero.
float Weight(float percent) {
  if (percent == 0) return 0;
  // The result is the percentage as a fraction: 50 gives 1 / (100 / 50) = 0.5, and 100 gives 1.
  return 1.0f / (100.0f / percent);
}

// 1.0 at normal stock, 1.25 with an empty market, falling as the stock grows. A product
// without a normal stock has no market effect; a stock below zero is an empty market.
float StockFactor(int stock, int normal) {
  if (normal <= 0) return 1.0f;
  stock = std::max(stock, 0);
  // The constants 0.2 and 0.8 add up to 1, which fixes the factor at 1 when stock equals normal.
  // With three times the normal stock it is 1 / (0.6 + 0.8), about 0.71.
  return 1.0f / ((1.0f / static_cast<float>(normal)) * static_cast<float>(stock) * 0.2f + 0.8f);
}

// The town's stock and the normal stock of a price type.
float BuildFactor(const sc_info& in, const sc_global_build* build, EnumProductPriceType type) {
  // The null check throws before anything is changed, and the item pricing below relies on that.
  if (!build) throw std::out_of_range("no building for a market price");
  size_t t = static_cast<size_t>(type);
  // The type indexes both the building's stock and the campaign's normal stocks, so the two arrays
  // must follow the same order.
  int stock = build->product_price.at(t);
  int normal = records::Need(in.product_price.at(t), "product price").price_count;
  return StockFactor(stock, normal);
}

}  // namespace

// Works out the value from condition and health and stores it in the item as well as returning it.
// The market overloads start from this result and then overwrite the stored price.
int sc_info::CalculateItemPrice(const std::shared_ptr<ClassInventoryItem>& item, float factor) {
  ClassInventoryItem& it = records::Need(item, "item");
  const ClassObject& o = Object(*this, it.index);
  float p = static_cast<float>(o.price);
  if (o.condition_type != EnumObjectConditionType::None) {
    float c = it.condition;
    // A third of the price does not depend on condition, and the other two thirds shrink with it.
    // A price of 300 at condition 80 gives 100 + 200 * 0.8 = 260.
    p = p / 3.0f + (p - p / 3.0f) * Weight(c);
    // Below 50 the price falls in a step: 300 at condition 50 is worth 200, but at 49 only about
    // 66.
    if (c < 50) p = p / 3.0f;
  }
  // Health scales the whole amount, with no fixed third, so an item with health 0 is worth
  // nothing.
  if (o.health_type != EnumObjectHealthType::None) p = p * Weight(it.health);
  p = p * factor;
  it.price = eng::Mathf::TruncOrZero(p);
  return it.price;
}

int sc_info::CalculateItemPrice(const std::shared_ptr<ClassInventoryItem>& item, int count) {
  const ClassObject& o = Object(*this, records::Need(item, "item").index);
  int normal = records::Need(product_price.at(static_cast<size_t>(o.price_type)), "product price").price_count;
  // The f in 1.0f matters: an integer argument would select this overload, which takes a stock
  // count, and it would call itself without end.
  int a = CalculateItemPrice(item, 1.0f);
  item->price = eng::Mathf::TruncOrZero(StockFactor(count, normal) * static_cast<float>(a));
  return item->price;
}

int sc_info::CalculateItemPrice(const std::shared_ptr<ClassInventoryItem>& item, sc_global_build* build,
                                bool trade_factor, bool buy) {
  const ClassObject& o = Object(*this, records::Need(item, "item").index);
  // An item without a price type has no market, so neither stock nor trading skill touches it, and
  // the building may be null on this path.
  if (o.price_type == EnumProductPriceType::None) return CalculateItemPrice(item, 1.0f);
  // Everything that can fail is looked up before the item's price changes.
  float stock_factor = BuildFactor(*this, build, o.price_type);
  float trade = trade_factor ? GetTradeFactor(item, build, buy) : 1.0f;
  float x = stock_factor * static_cast<float>(CalculateItemPrice(item, 1.0f));
  if (trade_factor) x = x * trade;
  // The base price was already cut to a whole number, and the stock and trade factors are applied
  // together before the second cut.
  item->price = eng::Mathf::TruncOrZero(x);
  return item->price;
}

float sc_info::GetPriceFactor(int count, int count_normal) const { return StockFactor(count, count_normal); }

int sc_info::GetPricePercent(int count, int count_normal) const {
  // Expressed as the difference from the normal price: an empty market gives 25, and three times
  // the normal stock gives -28.
  return eng::Mathf::TruncOrZero((StockFactor(count, count_normal) - 1.0f) * 100.0f);
}

int sc_info::GetPricePercent(sc_global_build* build, EnumProductPriceType product_type) const {
  return eng::Mathf::TruncOrZero((BuildFactor(*this, build, product_type) - 1.0f) * 100.0f);
}

float sc_info::GetPriceBuildFactor(sc_global_build* build, EnumProductPriceType price_type) const {
  return BuildFactor(*this, build, price_type);
}

// Trading skill and the saved trade factor multiply, so either one at 0 leaves the plain 1.1 for
// buying and 0.9 for selling. With trading 50 and a saved factor of 100, x is 0.1 and both become
// 1.0.
float sc_info::GetTradeFactor(bool buy) const {
  float t = static_cast<float>(records::Need(player_global_unit, "player army").trading);
  float k = records::Need(save_info, "save info").trade_factor * 0.01f;
  float x = t * 0.002f * k;
  return buy ? 1.1f - x : 0.9f + x;
}

float sc_info::GetTradeFactor(const std::shared_ptr<ClassInventoryItem>& item, sc_global_build* build, bool buy) const {
  float t = static_cast<float>(records::Need(player_global_unit, "player army").trading);
  float k = records::Need(save_info, "save info").trade_factor * 0.01f;
  // Buying returns before the search below, so the 0.8 rate can apply only when the player sells.
  if (buy) return t * -0.002f * k + 1.1f;
  // The town will not pay the sale price for what it sold back to the player.
  if (build && item &&
      std::find(build->buyed_products.begin(), build->buyed_products.end(), item) != build->buyed_products.end())
    return 0.8f;
  return t * 0.002f * k + 0.9f;
}

int sc_info::GetTradePercent(bool buy) const { return eng::Mathf::TruncOrZero((GetTradeFactor(buy) - 1.0f) * 100.0f); }

int sc_info::GetTradePercent(const std::shared_ptr<ClassInventoryItem>& item, sc_global_build* build, bool buy) const {
  return eng::Mathf::TruncOrZero((GetTradeFactor(item, build, buy) - 1.0f) * 100.0f);
}

void sc_info::AddTradeFactor(int price) {
  ClassSaveInfo& s = records::Need(save_info, "save info");
  // A price of 1000 costs one point and a negative price gives points back: 50 with a price of
  // 2500 becomes 47.5. The clamp keeps the value a percentage, as GetTradeFactor reads it.
  s.trade_factor = std::clamp(s.trade_factor + static_cast<float>(price) / -1000.0f, 0.0f, 100.0f);
}

// Sums the authored object prices, so condition, health and market play no part, and the items'
// stored prices stay untouched.
int sc_info::GetUnitArmorPrice(const std::shared_ptr<ClassGlobalUnit>& unit) const {
  int sum = 0;
  for (auto& i : records::Need(unit, "unit").item)
    if (i) sum += Object(*this, i->index).price;
  return sum;
}

int sc_info::CalculateArmor(const std::shared_ptr<ClassGlobalUnit>& unit, bool weapon, bool random) const {
  const ClassGlobalUnit& u = records::Need(unit, "unit");
  float sum = 0;
  for (size_t slot = 0; slot < u.armor.size(); ++slot) {
    // Slots 0 to 2 count in either case; without the weapon flag the loop ends at slot 3.
    if (slot > 2 && !weapon) break;
    const auto& candidates = u.armor[slot];
    if (!candidates || candidates->value.empty()) continue;  // nothing to wear in that slot
    // The upper bound of the draw is excluded, so the pick is a valid position; the empty list was
    // skipped above. Without random the first candidate is used.
    size_t pick = random ? static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates->value.size()))) : 0;
    sum += Object(*this, candidates->value[pick]).info.at(0);
  }
  return eng::Mathf::TruncOrZero(sum);
}

int sc_info::CalculateArmor(const std::shared_ptr<ClassGlobalUnit>& unit, bool weapon) const {
  const ClassGlobalUnit& u = records::Need(unit, "unit");
  float sum = 0;
  for (size_t slot = 0; slot < u.armor.size(); ++slot) {
    if (slot > 2 && !weapon) break;
    if (u.hero) {
      // A hero's own items wear; soldiers are always equipped as authored.
      if (slot < u.item.size() && u.item[slot]) sum += static_cast<float>(GetItemConditionInfo(u.item[slot], 0));
      // A hero's empty slot adds nothing; without this step the type's candidate list would be
      // counted for armour the hero does not wear.
      continue;
    }
    const auto& candidates = u.armor[slot];
    if (!candidates || candidates->value.empty()) continue;
    sum += Object(*this, candidates->value[0]).info.at(0);
  }
  return eng::Mathf::TruncOrZero(sum);
}
