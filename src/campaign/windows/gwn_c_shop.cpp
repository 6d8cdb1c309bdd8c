// The price percent labels of the market windows and the trade windows' look-ups.
#include "campaign/windows/gwn_c_shop.h"

#include <algorithm>
#include <string>

#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/gui/style.h"
#include "interface/lists/gui_inventory.h"
#include "interface/lists/gui_price_sort.h"
#include "interface/widgets/gui_new_button.h"
#include "language/sc_language.h"

namespace market {

Item NewItem(int index, float condition, float health) {
  auto item = std::make_shared<ClassInventoryItem>();
  item->index = index;
  item->condition = condition;
  item->health = health;
  return item;
}

// An item's index is its place in objects. A negative index, one past the end and an empty entry
// all give null, so callers test the pointer rather than the index.
const ClassObject* ObjectAt(const sc_info* info, int index) {
  if (!info || index < 0 || static_cast<size_t>(index) >= info->objects.size()) return nullptr;
  return info->objects[static_cast<size_t>(index)].get();
}

ClassInventory* Inventory(sc_info* info, int i) {
  if (!info || i < 0 || static_cast<size_t>(i) >= info->inventory.size()) return nullptr;
  return info->inventory[static_cast<size_t>(i)].get();
}

// The holder is built from the owning record and the address of its list, so it refers to the live
// list instead of a copy. A missing inventory gets a fresh empty list, so the caller still has one
// to show.
HeldList<Item> Hold(sc_info* info, int i) {
  if (!Inventory(info, i)) return NewHeldList<Item>();
  const std::shared_ptr<ClassInventory>& inv = info->inventory[static_cast<size_t>(i)];
  return HeldList<Item>(inv, &inv->item);
}

int Capacity(const sc_info* info, int i) {
  if (!info || i < 0 || static_cast<size_t>(i) >= info->inventory_max.size()) return 0;
  return info->inventory_max[static_cast<size_t>(i)];
}

// shop_build wins when both are set; global_unit_1 is asked only without it and may itself have no
// building, so null is an ordinary answer.
sc_global_build* Town(const global_windows* w) {
  if (!w) return nullptr;
  if (w->shop_build) return w->shop_build.get();
  return w->global_unit_1 ? w->global_unit_1->script_build.get() : nullptr;
}

// The stored price is the key and nothing is priced here, so stale prices give a stale order. Null
// entries count as price 0.
void SortByPrice(std::vector<Item>& list) {
  list = gui_price_sort::Sort(list, 100000, true, [](const Item& i) { return i ? i->price : 0; });
}

std::string Text(const sc_language* lang, std::shared_ptr<ClassLanguage> sc_language::*table, int row,
                 const std::string& fallback) {
  return LanguageText(lang, table, row, fallback);
}

sc_global_game* Game(const global_windows* w) { return w ? w->script_game.get() : nullptr; }

sc_global_move* PlayerMove(const global_windows* w) {
  sc_global_game* g = Game(w);
  return g ? g->script_unit_move.get() : nullptr;
}

sc_global_unit* PlayerArmy(const global_windows* w) {
  sc_global_game* g = Game(w);
  return g ? g->script_unit.get() : nullptr;
}

}  // namespace market

// The icon follows the sign alone, while the colour also depends on the side: +10% is red to a
// buyer and green to a seller, -10% the reverse, and 0 is blue to both.
void gwn_c_shop::SetPriceFactor(gui_new_label* label, int percent, bool buy) {
  if (!label) return;
  static const eng::Color kRed{0.9f, 0.2f, 0.15f, 1}, kGreen{0.25f, 0.85f, 0.3f, 1}, kBlue{0.35f, 0.6f, 1, 1};
  if (percent > 0) {
    label->texture = texture_hp;
    label->color_normal = buy ? kRed : kGreen;
  } else if (percent < 0) {
    label->texture = texture_lp;
    label->color_normal = buy ? kGreen : kRed;
  } else {
    label->texture = texture_mp;
    label->color_normal = kBlue;
  }
  if (label->gui_style) label->gui_style->normal.textColor = label->color_normal;
  // A negative number brings its own minus sign, so only the plus has to be added; zero shows as
  // 0%.
  label->text = (percent > 0 ? "+" : "") + std::to_string(percent) + "%";
}

void gwn_c_shop::SetPriceFactors(sc_global_build* build, EnumProductPriceType type, int trade, bool buy) {
  int count = 0;
  if (build && script_info && type != EnumProductPriceType::None) {
    // A price type without a stock figure throws out_of_range; it is logged and count stays 0, so
    // the labels still show the trade term.
    try {
      count = script_info->GetPricePercent(build, type);
    } catch (const std::out_of_range& e) {
      eng::LogWarning(std::string("market: no stock figure for the price type: ") + e.what());
    }
  }
  SetPriceFactor(lab_price_factor_count.get(), count, buy);
  SetPriceFactor(lab_price_factor_trade.get(), trade, buy);
  // With a market term of 10 and a trade term of -15 the total reads -5%, coloured by its own sign
  // rather than by either part.
  SetPriceFactor(lab_price_procent.get(), count + trade, buy);
}

void gwn_c_shop::ShowPriceLabels(bool show) {
  for (gui_new_label* l : {lab_price_procent.get(), lab_price_factor_count.get(), lab_price_factor_trade.get(),
                           lab_price_count.get(), lab_price_trade.get()})
    if (l) l->SetEnabled(show);
}

void gwn_c_shop::SetPriceCaptions() {
  const sc_language* lang = language.get();
  if (lab_price_count) lab_price_count->text = LanguageText(lang, &sc_language::gwn_other, 118, "Abundance of goods");
  if (lab_price_trade)
    lab_price_trade->text = LanguageText(lang, &sc_language::gwn_other, 119, "Skill") + " <" +
                            LanguageText(lang, &sc_language::skills, 20, "Trade") + ">";
}

namespace market {

void ShowItem(sc_windows* w, const Item& item, gui_label* info, gui_label* name, gui_label* price, gui_bar* cond,
              gui_bar* health) {
  if (!w) return;
  // An exception from the manager ends here as a log line, so one item that cannot be shown does
  // not stop the rest of the caller's frame.
  try {
    w->SetItem(item ? item : NewItem(0), info, name, price, cond, health);
  } catch (const std::exception& e) {
    eng::LogWarning(std::string("market: the item cannot be shown: ") + e.what());
  }
}

void ShowSkill(sc_windows* w, const Item& item, const std::shared_ptr<ClassGlobalUnit>& unit, gui_new_label* label) {
  if (!w || !item || !unit || !label) return;
  try {
    w->CheckSkillPermission(item, unit, label);
  } catch (const std::exception& e) {
    eng::LogWarning(std::string("market: no skill requirement: ") + e.what());
  }
}

void Price(gui_inventory* grid, sc_global_build* town, bool buy) {
  if (!grid) return;
  try {
    grid->CalculatePrice(eng::Ref<sc_global_build>(town), buy);
  } catch (const std::exception& e) {
    eng::LogWarning(std::string("market: the goods cannot be priced here: ") + e.what());
  }
}

Item Selected(gui_inventory* grid) {
  if (!grid || grid->Held().empty()) return nullptr;
  const auto& list = grid->Held();
  // select_num can point past a list that has shrunk: with 3 entries, slot 7 becomes 2. Empty
  // lists are turned away above because the clamp needs an upper bound of at least 0.
  return list[static_cast<size_t>(std::clamp(grid->select_num, 0, static_cast<int>(list.size()) - 1))];
}

int Money(const sc_info* info) { return info ? info->money : 0; }

void AddMoney(global_windows* w, sc_info* info, int amount, bool visual) {
  // Only one of the two is called for an amount: the game when there is one, else the player's
  // record directly, where visual has no effect.
  if (sc_global_game* g = Game(w)) return g->AddMoney(amount, visual);
  if (info) info->AddMoney(amount);
}

}  // namespace market
