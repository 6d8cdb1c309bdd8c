#pragma once
// The base of the town market's buy and sell windows: the three price percent labels (the
// town's stock, the player's trade, their sum) with their icons and colours. Also the small
// look-ups the market, trade, ships, siege and equipment windows share.
#include <memory>
#include <string>
#include <vector>

#include "data/records/items.h"
#include "data/records/units.h"
#include "engine/core/object.h"
#include "interface/lists/gui_held_list.h"
#include "interface/windows/sc_window.h"

class gui_new_label;
class gui_label;
class gui_button2;
class global_windows;
class sc_global_build;
class sc_global_game;
class sc_global_unit;
class sc_global_move;
class sc_info;
class sc_language;
class ClassLanguage;

class gwn_c_shop : public sc_window {
  ENG_COMPONENT(gwn_c_shop, sc_window)
 public:
  eng::Ref<gui_new_label> lab_price_procent;       // market plus trade
  eng::Ref<gui_new_label> lab_price_factor_count;  // market
  eng::Ref<gui_new_label> lab_price_factor_trade;  // trade
  eng::Ref<gui_new_label> lab_price_count;         // caption of the market percent
  eng::Ref<gui_new_label> lab_price_trade;         // caption of the trade percent
  eng::AssetRef<eng::Texture> texture_hp, texture_mp, texture_lp;  // dearer, even, cheaper

  using sc_window::Activate;

  // The percent with its sign and icon, coloured for a buyer or a seller.
  void SetPriceFactor(gui_new_label* label, int percent, bool buy);
  // The market percent of the price type in `build` and the trade percent given; the total
  // label shows their sum. Without a town the market term is 0.
  void SetPriceFactors(sc_global_build* build, EnumProductPriceType type, int trade, bool buy);
  void ShowPriceLabels(bool show);
  // "Abundance of goods" and "Skill <Trade>".
  void SetPriceCaptions();

  static void Reflect(eng::TypeBuilder<gwn_c_shop>& t);
};

// Shared look-ups of the trade windows, each null or empty where the content lacks it.
namespace market {

using Item = std::shared_ptr<ClassInventoryItem>;

Item NewItem(int index, float condition = 100, float health = 100);
const ClassObject* ObjectAt(const sc_info* info, int index);
// The player's inventory `i` (EnumInventoryType), or null.
ClassInventory* Inventory(sc_info* info, int i);
// The inventory held by the grid as it is (its later changes show).
HeldList<Item> Hold(sc_info* info, int i);
int Capacity(const sc_info* info, int i);
// The town whose market is open: the manager's shop_build, else the building of
// global_unit_1.
sc_global_build* Town(const global_windows* w);
// Highest price first, in place (the grid's own order).
void SortByPrice(std::vector<Item>& list);
std::string Text(const sc_language* lang, std::shared_ptr<ClassLanguage> sc_language::*table, int row,
                 const std::string& fallback);
// The player's map army (its sc_global_unit), or null.
sc_global_unit* PlayerArmy(const global_windows* w);
sc_global_game* Game(const global_windows* w);
// The player's army on the map (its icon), or null.
sc_global_move* PlayerMove(const global_windows* w);

}  // namespace market

class gui_bar;
class gui_inventory;
namespace market {
// The item's texts and bars in the manager's way (the empty item when null); a record the
// content lacks is logged and leaves the labels as they were.
void ShowItem(sc_windows* w, const Item& item, gui_label* info, gui_label* name, gui_label* price, gui_bar* cond,
              gui_bar* health);
void ShowSkill(sc_windows* w, const Item& item, const std::shared_ptr<ClassGlobalUnit>& unit, gui_new_label* label);
// Re-prices the grid for buying or selling in `town` (plain prices without one).
void Price(gui_inventory* grid, sc_global_build* town, bool buy);
// The grid's entry at its selected slot (clamped), or null for an empty grid; the grid's own
// copy of it is refreshed only in its frame step.
Item Selected(gui_inventory* grid);
// The player's money, or 0.
int Money(const sc_info* info);
// Pays or receives money: with the map's money animation when `visual`.
void AddMoney(global_windows* w, sc_info* info, int amount, bool visual);
}  // namespace market
