// The market's category window.
#include "campaign/windows/gwn_shop_objects.h"

#include <string>

#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_c_shop.h"
#include "campaign/windows/gwn_shop2.h"
#include "data/sc_info.h"
#include "engine/core/random.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

// Turns a pressed category button into a list of goods in the shared window manager and opens the
// buy window for it. Update refreshes the captions and hands at most one press per call to Choose.
// Choose fills the manager's fields first and opens the window last, so the goods are in place
// when it appears. The goods are either the town's own stock or new items made from the category's
// list and the clan's market table.
void gwn_shop_objects::Choose(int i) {
  global_windows* w = script_global_windows.get();
  if (!w || i < 0) return;
  // A category without an entry here leaves the manager's inventory index as it was.
  if (static_cast<size_t>(i) < inventory_type.size()) w->inventory_index = inventory_type[static_cast<size_t>(i)];
  w->inventory_max = 0;
  const ClassListInt* list = static_cast<size_t>(i) < objects.size() ? objects[static_cast<size_t>(i)].get() : nullptr;
  w->sh_objects.clear();
  if (product) {
    w->shop_product_type = list && !list->value.empty() ? list->value[0] : 0;
    sc_global_build* town = market::Town(w);
    const size_t t = static_cast<size_t>(w->shop_product_type);
    // The town's own stock: a purchase takes it out of there (the buy windows remove it).
    if (town && w->shop_product_type >= 0 && t < town->product.size() && town->product[t])
      w->sh_objects = town->product[t]->item;
  } else {
    // An id of 0 makes no item. Each other id becomes a new item with its own random draw, so
    // equal ids can differ and choosing the category again draws anew.
    auto offer = [w](int id) {
      if (id != 0) w->sh_objects.push_back(market::NewItem(id, static_cast<float>(eng::Random::Range(50, 100))));
    };
    if (list)
      for (int id : list->value) offer(id);
    const sc_global_unit* place = w->global_unit_1.get();
    const ClassGlobalMapUnit* u = place ? place->global_unit.get() : nullptr;
    const sc_info* info = script_info.get();
    if (u && info && u->old_clan >= 0 && static_cast<size_t>(u->old_clan) < info->clan.size() &&
        info->clan[static_cast<size_t>(u->old_clan)]) {
      // The clan's goods are added to the common ones. With index 2 and category 1 the ids come
      // from shop[2]->type[1].
      const ClassClan& clan = *info->clan[static_cast<size_t>(u->old_clan)];
      if (index >= 0 && static_cast<size_t>(index) < clan.shop.size() && clan.shop[static_cast<size_t>(index)]) {
        const auto& kinds = clan.shop[static_cast<size_t>(index)]->type;
        if (static_cast<size_t>(i) < kinds.size() && kinds[static_cast<size_t>(i)])
          for (int id : kinds[static_cast<size_t>(i)]->obj) offer(id);
      }
    }
  }
  if (shop2) {
    sc_window* opened = w->OpenWindow(EnumGWN::shop2, true);
    // The flag is set once the window exists; a window of another type fails the cast and is left
    // alone.
    if (auto* goods = dynamic_cast<gwn_shop2*>(opened)) goods->product = product;
  } else {
    w->OpenWindow(EnumGWN::shop, true);
  }
}

void gwn_shop_objects::Update() {
  global_windows* w = script_global_windows.get();
  if (!w) return;
  const sc_language* lang = language.get();
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, button_back->text);
  for (size_t i = 0; i < button.size(); ++i) {
    gui_button2* b = button[i].get();
    if (!b) continue;
    if (lang) {
      try {
        b->text = lang->GetLanguageType(EnumLanguageType::shop_objects, static_cast<int>(i), index);
      } catch (const std::out_of_range&) {
        // A table shorter than the buttons keeps the template's caption.
      }
    }
  }
  if (TakeDownPressed(button_back)) return w->Back();
  for (size_t i = 0; i < button.size(); ++i)
    if (TakeDownPressed(button[i])) return Choose(static_cast<int>(i));
}
