// A business slot: creation from resources, equipment, running, staff and products.
#include "campaign/windows/gwn_create_buisnese.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "campaign/windows/gwn_menu_town.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "interface/lists/gui_inventory.h"
#include "interface/lists/gui_inventory_panels.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_button_simple.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace business_parts {

// The two kinds index info->inventory; the one for provisions also indexes info->inventory_max.
constexpr int kProvisions = 1;
constexpr int kGoods = 4;

using Items = std::vector<std::shared_ptr<ClassInventoryItem>>;

// Returns the player's own list and not a copy, so erasing from it takes the item away from the
// player. Null when the kind is out of range or its inventory is missing.
Items* Inventory(sc_info* info, int kind) {
  if (!info || kind < 0 || static_cast<size_t>(kind) >= info->inventory.size() ||
      !info->inventory[static_cast<size_t>(kind)])
    return nullptr;
  return &info->inventory[static_cast<size_t>(kind)]->item;
}

// The pointer is borrowed from the database, which keeps ownership. An index out of range and an
// empty entry both give null.
const ClassObject* Object(const sc_info* info, int o) {
  if (!info || o < 0 || static_cast<size_t>(o) >= info->objects.size()) return nullptr;
  return info->objects[static_cast<size_t>(o)].get();
}

// An unknown object or one without an image resource gives an empty reference, so callers can pass
// the result on untested.
eng::AssetRef<eng::Texture> Picture(const sc_info* info, int o) {
  const ClassObject* x = business_parts::Object(info, o);
  return x && x->image_res ? x->image_res->Load() : eng::AssetRef<eng::Texture>{};
}

// Hands the object's own `name` to the lookup as the fallback; an unknown object gives an empty
// string.
std::string Name(const sc_info* info, const sc_language* lang, int o) {
  const ClassObject* x = business_parts::Object(info, o);
  return x ? LanguageText(lang, &sc_language::object_name, x->name_index, x->name) : std::string();
}

// The first item of the object in the list, or end.
Items::iterator Find(Items& list, int object) {
  // Lists may hold null entries, which are passed over.
  return std::find_if(list.begin(), list.end(), [object](const auto& i) { return i && i->index == object; });
}

// Builds one entry for the fixed grids. Callers add price or the second image, which marks what is
// there and what is missing.
std::shared_ptr<ClassISObjectHard> Place(const eng::AssetRef<eng::Texture>& image, const std::string& text,
                                         const eng::Color& color = eng::Color::white()) {
  auto p = std::make_shared<ClassISObjectHard>();
  p->image = image;
  p->text_0 = text;
  p->color = color;
  return p;
}

// Rows enough for every entry in the grid's columns.
void Rows(gui_inventory_hard& grid) {
  // At least one column is assumed, which keeps a grid of width 0 from dividing by zero. Seven
  // entries in three columns take ceil(7 / 3) = 3 rows.
  const float columns = std::max(1.0f, grid.scale.x);
  grid.scale.y = std::ceil(static_cast<float>(grid.objects.size()) / columns);
}

void SetColor(gui_label* label, const eng::Color& c) {
  if (!label) return;
  // The style is held by a shared pointer, so it is copied before the colour changes; writing into
  // it directly would recolour every label that shares it.
  label->gui_style =
      label->gui_style ? std::make_shared<eng::GUIStyle>(*label->gui_style) : std::make_shared<eng::GUIStyle>();
  label->gui_style->normal.textColor = c;
}

}  // namespace business_parts

// These three go through the gwn helpers for their link. Slot and Kind below are const and read
// the stored links as they stand.
global_windows* gwn_create_buisnese::Windows() { return gwn::Manager(script_windows); }
sc_info* gwn_create_buisnese::Info() { return gwn::Info(script_info, Windows()); }
const sc_language* gwn_create_buisnese::Lang() { return gwn::Language(language, Windows()); }

void gwn_create_buisnese::Help(int row) {
  if (global_windows* w = Windows()) w->Help(row, false);
}

// The business slot picked by the manager's buisnese_index in the current settlement. Null without
// a settlement or with an index out of range, so each caller tests it. The pointer belongs to the
// settlement.
ClassBuildBuisnes* gwn_create_buisnese::Slot() const {
  const global_windows* w = script_windows.get();
  const sc_global_build* b = script_build.get();
  if (!w || !b || w->buisnese_index < 0 || static_cast<size_t>(w->buisnese_index) >= b->create_buisness.size())
    return nullptr;
  return b->create_buisness[static_cast<size_t>(w->buisnese_index)].get();
}

// Types count from 1, since a slot of type 0 has no business yet. Type 0 and below therefore gives
// null, and so does a type past the table.
const ClassBuisneseCreate* gwn_create_buisnese::Kind(int type) const {
  const sc_info* info = script_info.get();
  if (!info || type < 1 || static_cast<size_t>(type) >= info->buisnese_create.size()) return nullptr;
  return info->buisnese_create[static_cast<size_t>(type)].get();
}

void gwn_create_buisnese::Start() {
  const sc_language* lang = Lang();
  // Takes the language table as a pointer to member, so one lambda serves every table and widget
  // type. The widget's present text is passed as the fallback.
  const auto caption = [lang](auto& widget, std::shared_ptr<ClassLanguage> sc_language::*table, int row) {
    if (widget) widget->text = LanguageText(lang, table, row, widget->text);
  };
  caption(button_back, &sc_language::menu_button, 2);
  caption(button_next, &sc_language::gwn_other, 18);
  caption(but_take_obj_inv, &sc_language::gwn_create_buisnese, 12);
  caption(button_go_build, &sc_language::gwn_create_buisnese, 13);
  caption(but_take_product, &sc_language::gwn_other, 12);
  caption(but_take_product_all, &sc_language::gwn_other, 14);
  caption(lab_cb_info, &sc_language::gwn_create_buisnese, 0);
  caption(lab_cb_resources, &sc_language::gwn_create_buisnese, 1);
  caption(lab_need_resources, &sc_language::gwn_create_buisnese, 1);
  caption(lab_need_objects, &sc_language::gwn_create_buisnese, 14);
  caption(lab_workers, &sc_language::gwn_create_buisnese, 5);
  caption(lab_resources, &sc_language::gwn_create_buisnese, 11);
  caption(box_trader, &sc_language::gwn_profit, 16);
  caption(box_provider, &sc_language::gwn_profit, 17);
  // The size test guards entry 4. GetText may still throw for the row; the label then keeps its
  // text and the failure is logged once.
  if (lab_animals && lang && lang->shop_objects.size() > 4) {
    try {
      lab_animals->text = lang->GetText(lang->shop_objects[4], 1);
    } catch (const std::out_of_range& e) {
      eng::LogOnce(eng::LogLevel::Warning, e.what());
    }
  }
  // The same two prices are charged when Update hires the trader or the provider.
  const std::string salary = LanguageText(lang, &sc_language::other, 30, "weekly salary") + " - ";
  if (lab_price_trader) lab_price_trader->text = salary + std::to_string(trader_price);
  if (lab_price_provider) lab_price_provider->text = salary + std::to_string(provider_price);
  // The first four tabs take rows 3 to 6 of the table; further tabs get an empty caption.
  for (size_t i = 0; i < button_activate.size(); ++i)
    if (button_activate[i])
      button_activate[i]->text =
          i < 4 ? LanguageText(lang, &sc_language::gwn_create_buisnese, static_cast<int>(i) + 3) : "";
}

// Shows one of two panels: the choice of a type for an empty slot, or the running of the business
// already there. CreateBuisnese calls it again to pass from the first to the second.
void gwn_create_buisnese::Activate() {
  global_windows* w = Windows();
  gwn::Info(script_info, w);
  // Must come before Slot, which looks the slot up in script_build.
  script_build = w ? town_menus::Build(*w) : nullptr;
  ClassBuildBuisnes* slot = Slot();
  if (!slot)
    return eng::LogWarning("business window: the settlement has no business slot " +
                           std::to_string(w ? w->buisnese_index : -1));
  const bool created = slot->type > 0;
  if (win_create) win_create->gameObject()->SetActive(!created);
  if (win_buisness) win_buisness->gameObject()->SetActive(created);
  if (!created) {
    // Raising the flag by hand makes the next Update run SelectBuisnese, so the resources of the
    // type selected at that moment are listed without a click.
    if (inv_create_buisness) inv_create_buisness->select = true;
    return;
  }
  // Has to be set before the Load methods, as they find their kind through it.
  current_buisness = slot->type;
  LoadObjects();
  LoadAnimals();
  LoadFood();
  LoadFoodNeed();
  LoadWorkers();
  LoadProducts();
  LoadStartBuisness();
  CheckWorkersButtons();
  OpenWindow(0);
}

// Lists what the selected type costs in resources and marks each as held in sufficient number or
// not. It only displays; CreateBuisnese does its own count before taking anything.
void gwn_create_buisnese::SelectBuisnese() {
  sc_info* info = Info();
  const sc_language* lang = Lang();
  if (!inv_resources || !inv_create_buisness) return;
  // Cleared before the kind is tested, so an invalid selection leaves an empty grid and not the
  // resources of the previous type.
  inv_resources->objects.clear();
  const ClassBuisneseCreate* kind = Kind(inv_create_buisness->select_num + 1);
  business_parts::Items* goods = business_parts::Inventory(info, business_parts::kGoods);
  if (!kind) return;
  for (const auto& r : kind->resources) {
    if (!r) continue;
    const auto have =
        goods ? std::count_if(goods->begin(), goods->end(), [&r](const auto& i) { return i && i->index == r->value; })
              : 0;
    auto p = business_parts::Place(business_parts::Picture(info, r->value), business_parts::Name(info, lang, r->value));
    // Here the price field carries the number of pieces needed, not money. With 3 needed and 2
    // held, the next line picks tex_have_not.
    p->price = r->count;
    p->image2 = have >= r->count ? tex_have : tex_have_not;
    inv_resources->objects.push_back(p);
  }
  business_parts::Rows(*inv_resources);
}

// Turns an empty slot into a business of the selected type. A slot that already has a type is
// refused, so resources cannot be spent on it twice.
void gwn_create_buisnese::CreateBuisnese() {
  ClassBuildBuisnes* slot = Slot();
  if (!slot || slot->type > 0 || !inv_create_buisness) return;
  const int type = inv_create_buisness->select_num + 1;
  const ClassBuisneseCreate* kind = Kind(type);
  business_parts::Items* goods = business_parts::Inventory(Info(), business_parts::kGoods);
  if (!kind || !goods) return;
  // All or nothing: the items are only taken once every resource is there.
  std::vector<size_t> taken;
  // Collects positions in the goods list without removing anything. A position already in `taken`
  // is skipped, so two entries asking for the same object cannot both count one item. One shortage
  // ends the method with the goods untouched.
  for (const auto& r : kind->resources) {
    if (!r) continue;
    int found = 0;
    for (size_t i = 0; i < goods->size() && found < r->count; ++i)
      if ((*goods)[i] && (*goods)[i]->index == r->value && std::find(taken.begin(), taken.end(), i) == taken.end()) {
        taken.push_back(i);
        ++found;
      }
    if (found < r->count) return Help(8);
  }
  slot->type = type;
  // One place for each piece of equipment the kind needs; 0 marks a place as still empty.
  slot->objects.assign(kind->objects.size(), 0);
  // Erased from the highest position down, because each erase shifts the items behind it.
  // Positions 2, 5, 3 go as 5, 3, 2; in rising order the later ones would hit the wrong items.
  std::sort(taken.rbegin(), taken.rend());
  for (size_t i : taken) goods->erase(goods->begin() + static_cast<std::ptrdiff_t>(i));
  Activate();
}

// Shows one tab and hides the others, keeping its button pressed.
void gwn_create_buisnese::OpenWindow(int _window) {
  for (size_t i = 0; i < window.size(); ++i)
    if (window[i]) window[i]->gameObject()->SetActive(static_cast<int>(i) == _window);
  for (size_t i = 0; i < button_activate.size(); ++i)
    if (button_activate[i]) button_activate[i]->pressed = static_cast<int>(i) == _window;
  // draw_money says for each tab whether the money label shows. A tab without an entry there hides
  // it.
  const bool money =
      _window >= 0 && static_cast<size_t>(_window) < draw_money.size() && draw_money[static_cast<size_t>(_window)] != 0;
  if (lab_money) lab_money->gameObject()->SetActive(money);
}

// True once no place holds 0. A kind that needs no equipment has no places and so counts as
// complete.
bool gwn_create_buisnese::CheckObjInv() {
  const ClassBuildBuisnes* slot = Slot();
  return slot && std::none_of(slot->objects.begin(), slot->objects.end(), [](int o) { return o == 0; });
}

// Moves whatever missing equipment the player has into the slot, one item for each place. A
// partial delivery is kept, and the message comes only when nothing could be moved.
void gwn_create_buisnese::TakeObjInv() {
  ClassBuildBuisnes* slot = Slot();
  const ClassBuisneseCreate* kind = Kind(current_buisness);
  business_parts::Items* goods = business_parts::Inventory(Info(), business_parts::kGoods);
  if (!slot || !kind || !goods) return;
  // Brings the slot to the kind's number of places, keeping what is already installed, so that
  // both lists can be walked with one index.
  slot->objects.resize(kind->objects.size(), 0);
  bool any = false;
  for (size_t i = 0; i < kind->objects.size(); ++i) {
    if (slot->objects[i] == kind->objects[i]) continue;
    // Searched afresh for each place, since the erase below invalidates iterators into the list.
    auto it = business_parts::Find(*goods, kind->objects[i]);
    if (it == goods->end()) continue;
    slot->objects[i] = kind->objects[i];
    goods->erase(it);
    any = true;
  }
  LoadObjects();
  if (!any) Help(9);
}

// Redraws the equipment and also adjusts the slot's list of places to the kind. The take button is
// disabled once CheckObjInv finds no empty place.
void gwn_create_buisnese::LoadObjects() {
  ClassBuildBuisnes* slot = Slot();
  const ClassBuisneseCreate* kind = Kind(current_buisness);
  sc_info* info = Info();
  if (!slot || !kind) return;
  slot->objects.resize(kind->objects.size(), 0);
  if (inv_objects) {
    inv_objects->objects.clear();
    for (size_t i = 0; i < kind->objects.size(); ++i) {
      auto p = business_parts::Place(business_parts::Picture(info, kind->objects[i]),
                                     business_parts::Name(info, Lang(), kind->objects[i]));
      p->image2 = slot->objects[i] == kind->objects[i] ? tex_have : tex_have_not;
      inv_objects->objects.push_back(p);
    }
    business_parts::Rows(*inv_objects);
  }
  if (but_take_obj_inv) but_take_obj_inv->SetEnabled(!CheckObjInv());
}

// Moves one animal per call from the goods to the slot. A full slot ends quietly; only a missing
// animal brings a message.
void gwn_create_buisnese::TakeAnimalsInv() {
  ClassBuildBuisnes* slot = Slot();
  const ClassBuisneseCreate* kind = Kind(current_buisness);
  business_parts::Items* goods = business_parts::Inventory(Info(), business_parts::kGoods);
  if (!slot || !kind || !goods || slot->animals_count >= kind->animals_count) return;
  auto it = business_parts::Find(*goods, kind->animals_index);
  if (it == goods->end()) return Help(9);
  goods->erase(it);
  ++slot->animals_count;
  LoadAnimals();
}

void gwn_create_buisnese::LoadAnimals() {
  const ClassBuildBuisnes* slot = Slot();
  const ClassBuisneseCreate* kind = Kind(current_buisness);
  if (!slot || !kind || !inv_animals) return;
  inv_animals->objects.clear();
  const auto picture = business_parts::Picture(Info(), kind->animals_index);
  // With two workers tending 3 animals each, 6 are tended. If 8 of 10 places are filled, places 0
  // to 5 are white, 6 and 7 red, and the last two gray.
  const int tended = slot->workers_count * kind->one_worker_animals;
  for (int i = 0; i < kind->animals_count; ++i) {
    // An animal without a worker to tend it shows red.
    const eng::Color c = i >= slot->animals_count ? gray_color : i < tended ? eng::Color::white() : eng::Color::red();
    inv_animals->objects.push_back(business_parts::Place(picture, "", c));
  }
  business_parts::Rows(*inv_animals);
}

// Stores one piece of food per call: the first in the order of the kind's list that the player
// has. A full store and a lack of suitable food end in the same message.
void gwn_create_buisnese::TakeFoodInv() {
  ClassBuildBuisnes* slot = Slot();
  const ClassBuisneseCreate* kind = Kind(current_buisness);
  business_parts::Items* food = business_parts::Inventory(Info(), business_parts::kProvisions);
  if (!slot || !kind) return;
  if (slot->food.size() < kFoodStore && food)
    for (int f : kind->food) {
      auto it = business_parts::Find(*food, f);
      if (it == food->end()) continue;
      // The item leaves the provisions, and the slot keeps only its object number.
      food->erase(it);
      slot->food.push_back(f);
      LoadFood();
      return;
    }
  Help(9);
}

// Shows what is in store, one entry for each stored piece, so the same food can appear several
// times.
void gwn_create_buisnese::LoadFood() {
  const ClassBuildBuisnes* slot = Slot();
  if (!slot || !inv_food) return;
  inv_food->objects.clear();
  for (int f : slot->food) inv_food->objects.push_back(business_parts::Place(business_parts::Picture(Info(), f), ""));
  business_parts::Rows(*inv_food);
}

// Shows which foods the kind accepts, whether or not the player has them.
void gwn_create_buisnese::LoadFoodNeed() {
  const ClassBuisneseCreate* kind = Kind(current_buisness);
  if (!kind || !inv_food_need) return;
  inv_food_need->objects.clear();
  for (int f : kind->food)
    inv_food_need->objects.push_back(
        business_parts::Place(business_parts::Picture(Info(), f), business_parts::Name(Info(), Lang(), f)));
  business_parts::Rows(*inv_food_need);
}

// Hires one worker for the price of the worker's object; an object that is not found costs 0. At
// the kind's limit nothing happens.
void gwn_create_buisnese::BuyWorkers() {
  ClassBuildBuisnes* slot = Slot();
  const ClassBuisneseCreate* kind = Kind(current_buisness);
  sc_info* info = Info();
  if (!slot || !kind || !info || slot->workers_count >= kind->workers_count) return;
  const ClassObject* worker = business_parts::Object(info, kind->workers_index);
  const int price = worker ? worker->price : 0;
  if (!info->CheckMoney(price)) return Help(0);
  ++slot->workers_count;
  // The payment goes through the campaign when there is one, otherwise straight to the database's
  // money.
  if (sc_global_game* game = gwn::Game(script_game))
    game->AddMoney(-price, false);
  else
    info->AddMoney(-price);
  LoadWorkers();
  // One more worker raises the number of tended animals, so their colours must be worked out
  // again.
  LoadAnimals();
}

// Draws every place the kind offers: the hired workers first in white, then the free places in
// gray, all with the price of one worker.
void gwn_create_buisnese::LoadWorkers() {
  const ClassBuildBuisnes* slot = Slot();
  const ClassBuisneseCreate* kind = Kind(current_buisness);
  sc_info* info = Info();
  if (!slot || !kind || !inv_workers) return;
  inv_workers->objects.clear();
  const ClassObject* worker = business_parts::Object(info, kind->workers_index);
  for (int i = 0; i < kind->workers_count; ++i) {
    auto p = business_parts::Place(business_parts::Picture(info, kind->workers_index), "",
                                   i < slot->workers_count ? eng::Color::white() : gray_color);
    p->price = worker ? worker->price : 0;
    inv_workers->objects.push_back(p);
  }
  business_parts::Rows(*inv_workers);
}

// Each button offers the opposite of the present state, so its caption must be renewed after each
// change; the hire step in Update does so.
void gwn_create_buisnese::CheckWorkersButtons() {
  const ClassBuildBuisnes* slot = Slot();
  const sc_language* lang = Lang();
  if (!slot) return;
  const auto caption = [lang](const eng::Ref<gui_button2>& b, bool hired) {
    if (b) b->text = LanguageText(lang, &sc_language::gwn_other, hired ? 54 : 1, hired ? "Sack" : "Recruit");
  };
  caption(but_recruit_trader, slot->trader);
  caption(but_recruit_provider, slot->provider);
}

// A business can start with all its equipment, at least one animal and one worker. The tests run
// in that order and only the first failure is reported. Without `_help` the result comes silently,
// which LoadStartBuisness uses for its colour.
bool gwn_create_buisnese::CheckStartBuisness(bool _help) {
  const ClassBuildBuisnes* slot = Slot();
  const ClassBuisneseCreate* kind = Kind(current_buisness);
  if (!slot || !kind) return false;
  // The slot's list may be shorter than the kind's, so its size is tested before the entry is
  // read. Each place must hold the very object the kind names there.
  for (size_t i = 0; i < kind->objects.size(); ++i)
    if (i >= slot->objects.size() || slot->objects[i] != kind->objects[i]) {
      if (_help) Help(10);
      return false;
    }
  if (slot->animals_count < 1) {
    if (_help) Help(11);
    return false;
  }
  if (slot->workers_count < 1) {
    if (_help) Help(12);
    return false;
  }
  return true;
}

// The button offers to stop a running business and to start a stopped one. The label is green
// while it runs, white when it could start and red when something is still missing.
void gwn_create_buisnese::LoadStartBuisness() {
  const ClassBuildBuisnes* slot = Slot();
  if (!slot) return;
  const sc_language* lang = Lang();
  if (button_start) button_start->text = LanguageText(lang, &sc_language::gwn_create_buisnese, slot->start ? 10 : 9);
  if (slot->start)
    business_parts::SetColor(lab_start_buisness.get(), eng::Color::green());
  else
    business_parts::SetColor(lab_start_buisness.get(),
                             CheckStartBuisness(false) ? eng::Color::white() : eng::Color::red());
}

// Rebuilds the shown list from the slot's products. TakeOneProduct relies on the two matching, so
// this must run after each change to the products.
void gwn_create_buisnese::LoadProducts() {
  const ClassBuildBuisnes* slot = Slot();
  if (!slot || !inv_products) return;
  // A grid made from a template finds no database of its own.
  if (!inv_products->script_info) inv_products->script_info = script_info;
  auto& list = inv_products->Held();
  list.clear();
  for (int o : slot->product)
    if (o > 0) list.push_back(Functions::AddInvetoryItem(o, -1, -1));
  inv_products->ReScale(0);
  // Priced as the settlement's market would buy them.
  inv_products->CalculatePrice(script_build, false);
}

// Moves the selected product into the provisions and returns whether it did. The shown list must
// not be empty, because clamp needs a lower bound no greater than the upper one; both callers
// check this. The caller also reloads the list afterwards.
bool gwn_create_buisnese::TakeOneProduct() {
  ClassBuildBuisnes* slot = Slot();
  sc_info* info = Info();
  business_parts::Items* food = business_parts::Inventory(info, business_parts::kProvisions);
  if (!slot || !info || !food || !inv_products) return false;
  // Without an entry for the limit the room counts as 0, and the product is refused with the
  // message.
  const int room = static_cast<size_t>(business_parts::kProvisions) < info->inventory_max.size()
                       ? info->inventory_max[business_parts::kProvisions]
                       : 0;
  if (static_cast<int>(food->size()) >= room) {
    Help(2);
    return false;
  }
  // The list shows the slot's products above 0 in order: its k-th entry is the k-th of them.
  const int k = std::clamp(inv_products->select_num, 0, static_cast<int>(inv_products->Held().size()) - 1);
  int seen = -1;
  for (size_t i = 0; i < slot->product.size(); ++i) {
    // `seen` advances only on products above 0. With products 0, 12, 0, 15 and k = 1, it reaches 0
    // at i = 1 and 1 at i = 3, so 15 is taken.
    if (slot->product[i] <= 0 || ++seen != k) continue;
    info->AddInventoryOld(business_parts::kProvisions, slot->product[i], 100, 100);
    slot->product.erase(slot->product.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  return false;
}

// The list is reloaded only after a product has moved; a refusal leaves it as it was.
void gwn_create_buisnese::TakeProduct() {
  if (!inv_products || inv_products->Held().empty()) return;
  if (TakeOneProduct()) LoadProducts();
}

void gwn_create_buisnese::TakeProductAll() {
  if (!inv_products || inv_products->Held().empty()) return;
  // The count is taken up front because the list shrinks with each pass; it also bounds the loop.
  const size_t n = inv_products->Held().size();
  inv_products->select_num = 0;
  for (size_t i = 0; i < n; ++i) {
    // Each pass reloads first, so the shown list agrees with the slot again after the last
    // removal. When the room runs out the loop breaks, so its message comes once and the remaining
    // products stay in the slot.
    LoadProducts();
    if (inv_products->Held().empty() || !TakeOneProduct()) break;
  }
  LoadProducts();
}

// Refreshes the texts, then handles input. Each handled press or pick returns, so at most one
// action runs per frame and nothing later works with state that the action has just changed.
void gwn_create_buisnese::Update() {
  global_windows* w = Windows();
  sc_info* info = Info();
  if (!w) return;
  const sc_language* lang = Lang();
  if (lab_money && info) lab_money->text = std::to_string(info->money);
  // The type list names its entries (entry e is type e + 1) in the player's language.
  if (inv_create_buisness)
    for (size_t e = 0; e < inv_create_buisness->objects.size(); ++e)
      if (const auto& entry = inv_create_buisness->objects[e])
        if (const ClassBuisneseCreate* k = Kind(static_cast<int>(e) + 1))
          entry->text_0 = LanguageText(lang, &sc_language::gwn_bisnes, k->name_index, entry->text_0);
  // Follows the selection in every frame, while the list of resources is rebuilt only when the
  // select flag is raised.
  if (inv_create_buisness)
    if (const ClassBuisneseCreate* k = Kind(inv_create_buisness->select_num + 1)) {
      if (lab_info1) lab_info1->text = LanguageText(lang, &sc_language::gwn_bisnes, k->name_index, k->name);
      if (lab_cb_buildprice)
        lab_cb_buildprice->text =
            std::to_string(k->build_price) + " - " + LanguageText(lang, &sc_language::gwn_create_buisnese, 2);
    }
  if (TakeDownPressed(button_back)) return w->Back();
  if (TakeDownPressed(button_next)) return CreateBuisnese();
  if (inv_create_buisness && inv_create_buisness->select) {
    // Cleared before the rebuild, or SelectBuisnese would run in every frame and no button tested
    // below would be reached.
    inv_create_buisness->select = false;
    return SelectBuisnese();
  }
  if (TakeDownPressed(button_go_build)) {
    const ClassBuildBuisnes* slot = Slot();
    if (!slot) return;
    // Slot types count from 1 and the argument here from 0: a business of type 3 is passed as 2.
    return town_menus::LoadInterior(*w, gwn::Game(script_game), info, w->buisnese_index, slot->type - 1, true);
  }
  if (TakeDownPressed(but_take_obj_inv)) return TakeObjInv();
  for (size_t i = 0; i < button_activate.size(); ++i)
    if (TakeDownPressed(button_activate[i])) return OpenWindow(static_cast<int>(i));
  if (TakeDownPressed(button_start)) {
    // Stopping is always allowed; starting must pass the check, which tells the player what is
    // missing.
    if (ClassBuildBuisnes* slot = Slot()) {
      if (slot->start)
        slot->start = false;
      else if (CheckStartBuisness(true))
        slot->start = true;
    }
    return LoadStartBuisness();
  }
  // One step for both helpers: the pointer to member says which flag of the slot to toggle. Hiring
  // needs the full price in hand, and the flag is set only after the payment.
  const auto hire = [this, info](bool ClassBuildBuisnes::*who, int price) {
    ClassBuildBuisnes* slot = Slot();
    if (!slot || !info) return;
    if (slot->*who) {
      // Sacked without a refund: the wages are the week's accounts.
      slot->*who = false;
    } else if (info->CheckMoney(price)) {
      if (sc_global_game* game = gwn::Game(script_game))
        game->AddMoney(-price, false);
      else
        info->AddMoney(-price);
      slot->*who = true;
    } else {
      Help(0);
    }
    CheckWorkersButtons();
  };
  if (TakeDownPressed(but_recruit_trader)) return hire(&ClassBuildBuisnes::trader, trader_price);
  if (TakeDownPressed(but_recruit_provider)) return hire(&ClassBuildBuisnes::provider, provider_price);
  // Reads a grid's click and clears it. A grid not reached because an earlier one was handled
  // keeps its flag for a later frame.
  const auto picked = [](const eng::Ref<gui_inventory_hard>& grid) {
    if (!grid || !grid->selected) return false;
    grid->selected = false;
    return true;
  };
  if (picked(inv_animals)) return TakeAnimalsInv();
  // A click on the store and one on the list of accepted foods do the same; which entry was
  // clicked plays no part.
  if (picked(inv_food) || picked(inv_food_need)) return TakeFoodInv();
  if (picked(inv_workers)) return BuyWorkers();
  if (TakeDownPressed(but_take_product)) return TakeProduct();
  if (TakeDownPressed(but_take_product_all)) return TakeProductAll();
}
