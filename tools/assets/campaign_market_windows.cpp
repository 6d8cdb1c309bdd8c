// Trade: the markets, selling, goods, ships and siege goods, the equipment window. Each
// window is a full-canvas element carrying its window component and the immediate-mode
// widgets it names, placed in screen fractions laid out for 1280x720. Texts are English
// stand-ins the windows replace from the text tables.
#include <string>
#include <utility>
#include <vector>

#include "battle.h"
#include "battle_hud.h"
#include "campaign_screens.h"
#include "window_parts.h"

namespace assets::campaign {

namespace market_windows {

using battle::RefTo;
using window_parts::Backdrop;
using window_parts::Button;
using window_parts::Root;
using window_parts::Style;
using window_parts::Vec2;
using window_parts::Widget;

using V = eng::Vector3;
using C = eng::Color;

// Used for sums of money and prices; what is gained is green and what is spent is red, as in the
// trade window.
const C kGold{1, 0.85f, 0.3f, 1};

// The battle windows define a function with the same name and signature. The enclosing namespace
// keeps the two apart at link time, so helpers here shouldn't be moved out of it.
std::string Art(const std::string& name) { return battle::kHud + name; }

// The font size comes before the widget size, so a call that only needs another size still has to
// spell out the font. The alignment is fixed to the centre.
Obj Label(const std::string& id, const V& at, const std::string& text, float font_size = 2.4f,
          const V& size = {0.26f, 0.05f, 1}, const C& color = C::white()) {
  return window_parts::MapLabel(id, at, size, text, font_size, "MiddleCenter", color);
}

// A label placed by its centre (gui_new_label, axis none): the percent figures.
Obj NewLabel(const std::string& id, const V& at, const std::string& text, const V& size = {0.12f, 0.05f, 1}) {
  // This builds a gui_new_label, not the gui_label that Label makes. A reference to it has to name
  // that type, which is why the field loops in this section keep the two kinds in separate groups.
  Obj o = Widget(id, at, size);
  o.components.push_back(Component("gui_new_label", {{"axis", 3},
                                                     {"axis_position", 3},
                                                     {"orintation", 0},
                                                     {"depth", 4},
                                                     {"shadow_text", true},
                                                     {"text", text},
                                                     {"text_max_size", Vec2(1, 1)},
                                                     {"text_params", {{"size", 2.2}}},
                                                     {"gui_style", Style(0)}}));
  return o;
}

// A small button of fixed size for the arrows that switch between units. It is referenced as
// gui_new_button, whereas the wide captioned buttons are gui_button2.
Obj NewButton(const std::string& id, const V& at, const std::string& text) {
  return window_parts::MapNewButton(id, at, {0.05f, 0.08f, 1}, text);
}

// Bars differ only in place and colour; width, height and font size are the same in every window
// that shows an item.
Obj Bar(const std::string& id, const V& at, const C& fill) {
  return window_parts::MapBar(id, at, {0.24f, 0.03f, 1}, fill, 1.8f);
}

// A grid of item slots with its top left corner at `at`; `index` is the manager's list.
Obj Grid(const std::string& id, const V& at, const V& size, float columns, float rows, int index = 0) {
  Obj o = Widget(id, at, size);
  // The slot size follows from the width and the number of columns alone, less a gap of 0.002: a
  // width of 0.54 with 7 columns gives about 0.075. The number of rows goes only into scale, so a
  // change of rows has to be matched by hand in the height. Columns must not be zero, since the
  // width is divided by them.
  o.components.push_back(Component("gui_inventory", {{"index", index},
                                                     {"slot_size", R(size.x / columns - 0.002f)},
                                                     {"slot_step", 0.5},
                                                     {"font_size", 1.5},
                                                     {"shadow", true},
                                                     {"depth", 4},
                                                     {"scale", Vec2(columns, rows)},
                                                     {"scroll_size", Vec2(0.015f, 0)},
                                                     {"color_item_condition", Col({0.3f, 0.8f, 0.3f, 1})},
                                                     {"color_item_health", Col({0.85f, 0.2f, 0.2f, 1})},
                                                     {"color_skill_factor", Col({0.9f, 0.2f, 0.2f, 0.6f})},
                                                     {"texture", Art("panel")},
                                                     {"texture_select", Art("weapon_slot_select")},
                                                     {"texture_not_sell", Art("icon_lock")},
                                                     {"texture_bar", Art("bar_fill")},
                                                     {"texture_bar_back", Art("enemy_bar_back")},
                                                     {"gui_style_text", Style(0, "LowerRight")}}));
  return o;
}

using window_parts::Refs;

// The selected item's name, price, description and bars down the right-hand column.
void ItemPanel(Obj& root, Json& f, float x) {
  // Adds the widgets to the root and their references to f in one go, so f has to be a JSON object
  // already, and the window component may be built from it only after this call. The heights are
  // fixed from 0.09 to 0.48 and x is the centre of the column, so callers put their own widgets
  // below 0.5.
  root.Add(Label("label_money", {x, 0.09f, 0}, "0", 3, {0.26f, 0.05f, 1}, kGold));
  root.Add(Label("label_name", {x, 0.17f, 0}, "", 2.4f, {0.3f, 0.05f, 1}));
  root.Add(Label("label_price", {x, 0.23f, 0}, "0", 2.8f, {0.26f, 0.05f, 1}, kGold));
  root.Add(Label("info", {x, 0.34f, 0}, "", 1.9f, {0.3f, 0.14f, 1}));
  root.Add(Bar("bar_condition", {x, 0.44f, 0}, {0.3f, 0.8f, 0.3f, 1}));
  root.Add(Bar("bar_health", {x, 0.48f, 0}, {0.85f, 0.2f, 0.2f, 1}));
  // The ids double as field names. A label added above but left out of this list would be drawn
  // without the window component having a reference to it.
  for (const char* id : {"label_money", "label_name", "label_price", "info"}) f[id] = RefTo(id, "gui_label");
  f["bar_condition"] = RefTo("bar_condition", "gui_bar");
  f["bar_health"] = RefTo("bar_health", "gui_bar");
}

// The three percents with their captions: stock, trade, total. The captions are wide enough
// for "Abondance de marchandises" on one line, the percents right of them.
void PercentPanel(Obj& root, Json& f, float x, float y) {
  // The offsets make caption and percent meet without overlapping. A caption is 0.26 wide and so
  // ends at x - 0.035 + 0.13 = x + 0.095, which is just where a percent of width 0.06 centred on x
  // + 0.125 begins. Widening one means moving the other.
  const float caption = x - 0.035f, percent = x + 0.125f;
  root.Add(NewLabel("lab_price_count", {caption, y, 0}, "Abundance of goods", {0.26f, 0.045f, 1}));
  root.Add(NewLabel("lab_price_factor_count", {percent, y, 0}, "0%", {0.06f, 0.045f, 1}));
  root.Add(NewLabel("lab_price_trade", {caption, y + 0.05f, 0}, "Skill <Trade>", {0.26f, 0.045f, 1}));
  root.Add(NewLabel("lab_price_factor_trade", {percent, y + 0.05f, 0}, "0%", {0.06f, 0.045f, 1}));
  // The total stands in the percent column without a caption, one step of 0.05 below the trade
  // row.
  root.Add(NewLabel("lab_price_procent", {percent, y + 0.1f, 0}, "0%", {0.06f, 0.05f, 1}));
  for (const char* id : {"lab_price_count", "lab_price_factor_count", "lab_price_trade", "lab_price_factor_trade",
                         "lab_price_procent"})
    f[id] = RefTo(id, "gui_new_label");
}

// ---- the category windows ----

struct Category {
  std::string caption;
  // For an equipment market these are item numbers, several to a category if need be. They are
  // written out wrapped as {"value": [...]}, one wrapper for each category.
  std::vector<int> objects;  // for a product market: the product type
  // Goes into inventory_type at the same position as the button. The equipment categories all use
  // 0, while the goods categories use 1, 4 or 5.
  int inventory;
};

// One builder for all the category menus, which differ only in their list, index and two flags.
// The buttons, objects and inventory_type come out as three arrays in the order of the list, so
// position i means the same category in each.
Obj Categories(const std::string& name, int index, bool shop2, bool product, const std::vector<Category>& list) {
  Obj root = Root(name);
  // The column is centred on the screen whatever its length. With 4 categories top is 0.5 - 0.16 =
  // 0.34, so the buttons stand at 0.34, 0.42, 0.5 and 0.58 and Back at 0.67. With 8 the first is
  // at 0.18 and Back at 0.83.
  const float step = 0.08f, top = 0.5f - step * static_cast<float>(list.size()) / 2;
  // The plate counts one row more than the list, for the Back button, plus a margin of 0.06: 4
  // categories give 0.46, which reaches from 0.27 to 0.73.
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.34f, 0.06f + step * static_cast<float>(list.size() + 1), 1}));
  std::vector<std::string> ids;
  Json objects = Json::array(), inventory = Json::array();
  for (size_t i = 0; i < list.size(); ++i) {
    ids.push_back("button_" + std::to_string(i));
    root.Add(Button(ids.back(), {0.5f, top + step * static_cast<float>(i), 0}, list[i].caption, {0.26f, 0.07f, 1}));
    objects.push_back({{"value", list[i].objects}});
    inventory.push_back(list[i].inventory);
  }
  // The extra 0.01 sets Back off a little from the categories. An empty list would leave this
  // button alone near the middle.
  root.Add(Button("button_back", {0.5f, top + step * static_cast<float>(list.size()) + 0.01f, 0}, "Back",
                  {0.2f, 0.07f, 1}));
  root.components.push_back(Component("gwn_shop_objects", {{"shop2", shop2},
                                                           {"product", product},
                                                           {"index", index},
                                                           {"button_back", RefTo("button_back", "gui_button2")},
                                                           {"button", Refs(ids, "gui_button2")},
                                                           {"objects", objects},
                                                           {"inventory_type", inventory}}));
  return root;
}

// ---- 18 and 35: the buy windows ----

Obj EquipmentShop() {
  // The left plate holds the stock and the right plate the chosen item with its percents. The
  // strip between them, from 0.37 to 0.695, stays free, so new widgets belong on one of the
  // plates.
  Obj root = Root("shop");
  // Two plates; the preview figure stands between them.
  root.Add(Backdrop({0.19f, 0.5f, 0}, {0.36f, 0.94f, 1}));
  Obj right = Backdrop({0.845f, 0.5f, 0}, {0.3f, 0.94f, 1});
  // Both the name and the id are replaced before the plate is moved into the root, because
  // Backdrop is not given an id and the left plate already has the default one.
  right.name = right.id = "backdrop_right";  // ids are unique within a template
  root.Add(std::move(right));
  Json f = Json::object();
  root.Add(Grid("inventory", {0.02f, 0.06f, 0}, {0.33f, 0.76f, 1}, 4, 6));
  ItemPanel(root, f, 0.845f);
  // Fits between the last bar of ItemPanel at 0.48 and the percents that begin at 0.6. It is the
  // one line this window has over the goods shop, so its field is entered by hand below.
  root.Add(NewLabel("lab_skill_factor", {0.845f, 0.53f, 0}, "", {0.28f, 0.045f, 1}));
  // Centred a little left of the item column. The percents reach 0.155 to the right of x, so 0.83
  // ends at 0.985, inside a plate that ends at 0.995; with 0.845 they would touch the screen's
  // edge.
  PercentPanel(root, f, 0.83f, 0.6f);
  root.Add(Button("button_buy", {0.845f, 0.82f, 0}, "Buy", {0.18f, 0.08f, 1}));
  root.Add(Button("button_back", {0.19f, 0.9f, 0}, "Back", {0.2f, 0.07f, 1}));
  f["inventory"] = RefTo("inventory", "gui_inventory");
  f["lab_skill_factor"] = RefTo("lab_skill_factor", "gui_new_label");
  f["button_buy"] = RefTo("button_buy", "gui_button2");
  f["button_back"] = RefTo("button_back", "gui_button2");
  root.components.push_back(Component("gwn_shop", f));
  return root;
}

Obj GoodsShop() {
  // Shares the item and percent panels with the equipment shop but has a single plate and no
  // figure, so the grid can take 7 columns across 0.54 of the screen. Without the skill line the
  // percents move up to 0.56.
  Obj root = Root("shop2");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.98f, 0.94f, 1}));
  Json f = Json::object();
  root.Add(Label("label_inventory", {0.3f, 0.05f, 0}, "Market", 3));
  root.Add(Grid("inventory", {0.04f, 0.09f, 0}, {0.54f, 0.72f, 1}, 7, 6));
  ItemPanel(root, f, 0.8f);
  PercentPanel(root, f, 0.78f, 0.56f);
  root.Add(Button("button_buy", {0.8f, 0.8f, 0}, "Buy", {0.18f, 0.08f, 1}));
  root.Add(Button("button_back", {0.3f, 0.9f, 0}, "Back", {0.2f, 0.07f, 1}));
  f["label_inventory"] = RefTo("label_inventory", "gui_label");
  f["inventory"] = RefTo("inventory", "gui_inventory");
  f["button_buy"] = RefTo("button_buy", "gui_button2");
  f["button_back"] = RefTo("button_back", "gui_button2");
  root.components.push_back(Component("gwn_shop2", f));
  return root;
}

// ---- 20: selling ----

Obj Sale() {
  Obj root = Root("sell");
  // The sound source sits on the root itself and not on a child, which decides how it is
  // referenced further down.
  root.components.push_back(Component("AudioSource", {{"play_on_awake", false}, {"spatial_blend", 0.0}}));
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.98f, 0.94f, 1}));
  Json f = Json::object();
  root.Add(Grid("inventory", {0.04f, 0.09f, 0}, {0.54f, 0.72f, 1}, 7, 6));
  ItemPanel(root, f, 0.8f);
  // Stands right of the money and starts empty, so nothing is shown beside the sum until a text is
  // set.
  root.Add(Label("label_money_plus", {0.95f, 0.09f, 0}, "", 2.6f, {0.1f, 0.05f, 1}, {0.3f, 0.9f, 0.3f, 1}));
  PercentPanel(root, f, 0.78f, 0.55f);
  // The minus and plus buttons stand under the grid, while the selling buttons and the mode
  // tumbler stand under the item column.
  root.Add(Button("button_lock_minus", {0.1f, 0.9f, 0}, "-", {0.06f, 0.07f, 1}));
  root.Add(Button("button_lock_plus", {0.17f, 0.9f, 0}, "+", {0.06f, 0.07f, 1}));
  root.Add(Button("button_back", {0.36f, 0.9f, 0}, "Back", {0.18f, 0.07f, 1}));
  root.Add(Button("button_sale", {0.72f, 0.79f, 0}, "Sell", {0.14f, 0.08f, 1}));
  root.Add(Button("button_sale_all", {0.88f, 0.79f, 0}, "Sell all", {0.14f, 0.08f, 1}));
  // A tumbler is no gui_button2, so despite its id it is left out of the button loop below and
  // gets a reference of its own type.
  Obj mode = Widget("button_sale_mode", {0.8f, 0.9f, 0}, {0.2f, 0.06f, 1});
  mode.components.push_back(Component("gui_tumbler", {{"center", true},
                                                      {"Shadow", true},
                                                      {"font_size", 2.2},
                                                      {"text", "Mode of sale"},
                                                      {"texture", Art("window_button")},
                                                      {"texture_box", Art("weapon_slot")},
                                                      {"texture_true", Art("weapon_slot_select")},
                                                      {"gui_style_text", Style(0)}}));
  root.Add(std::move(mode));
  for (const char* id : {"button_lock_minus", "button_lock_plus", "button_back", "button_sale", "button_sale_all"})
    f[id] = RefTo(id, "gui_button2");
  f["button_sale_mode"] = RefTo("button_sale_mode", "gui_tumbler");
  f["label_money_plus"] = RefTo("label_money_plus", "gui_label");
  f["inventory"] = RefTo("inventory", "gui_inventory");
  // The root goes by the id "window" whatever name Root was given, so this points at the source on
  // the root and must not be changed to "sell".
  f["audio_source"] = RefTo("window", "AudioSource");
  root.components.push_back(Component("gwn_sale", f));
  return root;
}

// ---- 51: the goods trade ----

Obj Trade() {
  // The window is mirrored about the middle: the town's goods, their price and Buy on the left,
  // the player's goods, their price and Sell on the right, with the money and the history between
  // them.
  Obj root = Root("trade");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.98f, 0.94f, 1}));
  root.Add(Label("lab_goods", {0.2f, 0.07f, 0}, "provisions", 3));
  root.Add(Label("lab_your_goods", {0.8f, 0.07f, 0}, "your provisions", 3));
  // The town's goods: fresh food and fodder, endless.
  Obj town = Grid("inventory_0", {0.03f, 0.11f, 0}, {0.34f, 0.56f, 1}, 5, 4, 0);
  Json goods = Json::array();
  // Each of the town's goods carries its own price of 10, the same number as buy_price below.
  // Whoever changes one should look at the other.
  for (int id : {150, 151, 153, 156, 157, 170, 171, 172}) goods.push_back({{"index", id}, {"price", 10}});
  // Relies on the inventory being the last component that Grid adds; a component appended after it
  // there would receive the goods instead. The change also has to come before the grid is moved
  // into the root, since town is not to be used after that.
  town.components.back()["fields"]["objects"] = goods;
  root.Add(std::move(town));
  // The last argument is the list number: 0 for the town's grid and 1 for the player's. With the
  // default, both grids would claim list 0.
  root.Add(Grid("inventory_1", {0.63f, 0.11f, 0}, {0.34f, 0.56f, 1}, 5, 4, 1));
  Obj history = Widget("list_history", {0.43f, 0.2f, 0}, {0.14f, 0.4f, 1});
  // The numbers fill the widget exactly: 8 rows of 0.05 make its height of 0.4, and rows of 0.13
  // plus a scroll bar of 0.01 make its width of 0.14. It is placed by its corner, so 0.43 to 0.57
  // is centred between the two grids.
  history.components.push_back(Component("gui_list", {{"slot_size", Vec2(0.13f, 0.05f)},
                                                      {"scale", Vec2(1, 8)},
                                                      {"font_size", 2.2},
                                                      {"shadow", true},
                                                      {"box_select", false},
                                                      {"scroll_size", Vec2(0.01f, 0)},
                                                      {"texture", Art("panel")},
                                                      {"gui_style_text", Style(0)}}));
  root.Add(std::move(history));
  root.Add(Label("lab_money", {0.5f, 0.09f, 0}, "0", 3, {0.2f, 0.05f, 1}, kGold));
  root.Add(Label("lab_buy_money", {0.44f, 0.66f, 0}, "0", 2.6f, {0.1f, 0.05f, 1}, {0.9f, 0.25f, 0.2f, 1}));
  root.Add(Label("lab_sell_money", {0.56f, 0.66f, 0}, "+0", 2.6f, {0.1f, 0.05f, 1}, {0.3f, 0.9f, 0.3f, 1}));
  root.Add(Label("text_buy_price", {0.14f, 0.72f, 0}, "purchase price", 2.2f));
  root.Add(Label("lab_buy_price", {0.26f, 0.72f, 0}, "0", 2.6f, {0.08f, 0.05f, 1}, kGold));
  // This label and icon_arrow_sell start with no text. They are still referenced like any other
  // label, so the window component can fill them in.
  root.Add(Label("icon_arrow_buy", {0.33f, 0.72f, 0}, "", 2.2f, {0.07f, 0.05f, 1}));
  root.Add(Label("text_sell_price", {0.74f, 0.72f, 0}, "selling price", 2.2f));
  root.Add(Label("lab_sell_price", {0.86f, 0.72f, 0}, "0", 2.6f, {0.08f, 0.05f, 1}, kGold));
  root.Add(Label("icon_arrow_sell", {0.93f, 0.72f, 0}, "", 2.2f, {0.07f, 0.05f, 1}));
  root.Add(Button("button_buy", {0.2f, 0.82f, 0}, "Buy", {0.16f, 0.08f, 1}));
  root.Add(Button("button_sell", {0.8f, 0.82f, 0}, "Sell", {0.16f, 0.08f, 1}));
  root.Add(Button("button_back", {0.5f, 0.9f, 0}, "Back", {0.18f, 0.07f, 1}));
  // Besides the references, two plain numbers are stored: buying starts at 10 and selling at 6.
  Json f = {{"inventory_0", RefTo("inventory_0", "gui_inventory")},
            {"inventory_1", RefTo("inventory_1", "gui_inventory")},
            {"list_history", RefTo("list_history", "gui_list")},
            {"buy_price", 10},
            {"sell_price", 6}};
  for (const char* id : {"button_back", "button_buy", "button_sell"}) f[id] = RefTo(id, "gui_button2");
  // Every label of the window appears in this list, even the fixed captions, so that the component
  // can replace their English texts.
  for (const char* id : {"lab_your_goods", "lab_goods", "lab_money", "lab_sell_price", "lab_buy_price", "lab_sell_money",
                         "lab_buy_money", "icon_arrow_sell", "icon_arrow_buy", "text_sell_price", "text_buy_price"})
    f[id] = RefTo(id, "gui_label");
  root.components.push_back(Component("gwn_trade", f));
  return root;
}

// ---- 44 and 34: ships and siege goods ----

Obj Ships() {
  // Built like the goods trade, with the ships on offer as list 0 on the left and the player's own
  // as list 1 on the right. Overall speed and capacity stand between the grids.
  Obj root = Root("shop_ship");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.98f, 0.94f, 1}));
  root.Add(Label("lab_ships", {0.2f, 0.07f, 0}, "Ships", 3));
  root.Add(Label("lab_yourships", {0.8f, 0.07f, 0}, "Your ships", 3));
  root.Add(Grid("inventory_0", {0.03f, 0.11f, 0}, {0.34f, 0.42f, 1}, 4, 3, 0));
  root.Add(Grid("inventory_1", {0.63f, 0.11f, 0}, {0.34f, 0.42f, 1}, 4, 3, 1));
  root.Add(Label("lab_money", {0.5f, 0.09f, 0}, "0", 3, {0.2f, 0.05f, 1}, kGold));
  // The two sums are centred under their grids: 0.03 + 0.34 / 2 = 0.2 and 0.63 + 0.17 = 0.8. They
  // are separate from lab_money, the sum at the top.
  root.Add(Label("lab_money1", {0.2f, 0.58f, 0}, "0", 2.8f, {0.2f, 0.05f, 1}, kGold));
  root.Add(Label("lab_money2", {0.8f, 0.58f, 0}, "0", 2.8f, {0.2f, 0.05f, 1}, kGold));
  root.Add(Label("lab_speed", {0.5f, 0.3f, 0}, "overall speed", 2.2f, {0.24f, 0.05f, 1}));
  root.Add(Label("lab_capacity", {0.5f, 0.36f, 0}, "overall capacity", 2.2f, {0.24f, 0.05f, 1}));
  root.Add(Label("info", {0.5f, 0.66f, 0}, "", 2.2f, {0.7f, 0.05f, 1}));
  root.Add(Button("button_buy", {0.2f, 0.78f, 0}, "Buy", {0.16f, 0.08f, 1}));
  root.Add(Button("button_sell", {0.8f, 0.78f, 0}, "Sell", {0.16f, 0.08f, 1}));
  root.Add(Button("button_back", {0.5f, 0.9f, 0}, "Back", {0.18f, 0.07f, 1}));
  Json f = {{"inventory_0", RefTo("inventory_0", "gui_inventory")}, {"inventory_1", RefTo("inventory_1", "gui_inventory")}};
  for (const char* id : {"button_back", "button_buy", "button_sell"}) f[id] = RefTo(id, "gui_button2");
  for (const char* id : {"info", "lab_ships", "lab_yourships", "lab_speed", "lab_capacity", "lab_money", "lab_money1",
                         "lab_money2"})
    f[id] = RefTo(id, "gui_label");
  root.components.push_back(Component("gwn_shop_ships", f));
  return root;
}

Obj SiegeShop() {
  Obj root = Root("market_siege");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.6f, 0.8f, 1}));
  root.Add(Label("lab_money", {0.5f, 0.17f, 0}, "0", 3, {0.2f, 0.05f, 1}, kGold));
  // Goods 0-2 and 4-5 are engines put into the siege-weapon inventory (the window names them
  // in the player's language); good 3, the fire stones, is counted on the army.
  const std::vector<std::string> goods = {"Battering ram", "Siege tower", "Covered ram", "0", "Mangonel", "Trebuchet"};
  std::vector<std::string> ids;
  // Fills two rows of three, the column from i % 3 and the row from the whole-number division i /
  // 3. Good 4, for example, lands in column 1 of row 1, at x = 0.32 + 0.18 = 0.5 and y = 0.29 +
  // 0.11 = 0.4. A seventh good would start a third row at 0.51, on top of the info line.
  for (size_t i = 0; i < goods.size(); ++i) {
    ids.push_back("button_siege_" + std::to_string(i));
    const float x = 0.32f + 0.18f * static_cast<float>(i % 3), y = 0.29f + 0.11f * static_cast<float>(i / 3);
    root.Add(Button(ids.back(), {x, y, 0}, goods[i], {0.17f, 0.09f, 1}));
  }
  root.Add(Label("lab_info", {0.5f, 0.5f, 0}, "Fire projectiles for catapults", 2.6f, {0.5f, 0.05f, 1}));
  root.Add(Label("lab_price", {0.5f, 0.57f, 0}, "price", 2.6f, {0.3f, 0.05f, 1}, kGold));
  root.Add(Button("button_buy", {0.5f, 0.67f, 0}, "Buy", {0.16f, 0.08f, 1}));
  root.Add(Button("button_back", {0.5f, 0.8f, 0}, "Back", {0.18f, 0.07f, 1}));
  // The buttons, price and objects run in parallel, six entries each. Good 3 has a price of 40 but
  // the object 0, because the fire stones are a count on the army and not an item; index 3 names
  // the same position. Inserting a good before it means moving all of these together.
  Json f = {{"button_back", RefTo("button_back", "gui_button2")},
            {"button_buy", RefTo("button_buy", "gui_button2")},
            {"button_siege", Refs(ids, "gui_button2")},
            {"lab_money", RefTo("lab_money", "gui_label")},
            {"lab_price", RefTo("lab_price", "gui_label")},
            {"lab_info", RefTo("lab_info", "gui_label")},
            {"price", Json::array({1500, 3000, 2200, 40, 2500, 4000})},
            {"objects", Json::array({84, 86, 85, 0, 91, 92})},
            {"index", 3}};
  root.components.push_back(Component("gwn_shop_siege", f));
  return root;
}

// ---- 75 and 15: the inventory menu and the equipment window ----

Obj InventoryMenu() {
  // The order of the captions is the order of the references in button_inv, so rearranging the
  // menu changes which position each entry has in the component.
  Obj root = Root("menu_inventory");
  const std::vector<std::string> captions = {"Things", "Provisions", "Siege weapons", "Ships", "Other", "Baggage animals"};
  // Unlike Categories, this menu has its length written into the numbers: 3.5 here, 0.66 for the
  // plate and 6 steps for Back. They give buttons from 0.22 to 0.62 and Back at 0.71. A seventh
  // caption would land at 0.7 and collide with Back unless all three are adjusted.
  const float step = 0.08f, top = 0.5f - step * 3.5f;
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.34f, 0.66f, 1}));
  std::vector<std::string> ids;
  for (size_t i = 0; i < captions.size(); ++i) {
    ids.push_back("button_inv_" + std::to_string(i));
    root.Add(Button(ids.back(), {0.5f, top + step * static_cast<float>(i), 0}, captions[i], {0.26f, 0.07f, 1}));
  }
  root.Add(Button("button_back", {0.5f, top + step * 6 + 0.01f, 0}, "Back", {0.2f, 0.07f, 1}));
  root.components.push_back(Component(
      "gwn_menu_inventory", {{"button_inv", Refs(ids, "gui_button2")}, {"button_back", RefTo("button_back", "gui_button2")}}));
  return root;
}

Obj Equipment() {
  Obj root = Root("inventory");
  // The source goes on the root, as in the selling window, but here the component knows it as
  // audio_lock.
  root.components.push_back(Component("AudioSource", {{"play_on_awake", false}, {"spatial_blend", 0.0}}));
  // Two plates; the wearer stands between them.
  root.Add(Backdrop({0.21f, 0.5f, 0}, {0.4f, 0.94f, 1}));
  Obj right = Backdrop({0.8f, 0.5f, 0}, {0.38f, 0.94f, 1});
  // Renamed for the same reason as in the equipment shop: two plates with one id would clash
  // within the template.
  right.name = right.id = "backdrop_right";
  root.Add(std::move(right));
  Json armor = Json::array();
  // Eight slots in two columns of four, the first half at x = 0.05 and the second at 0.12. Slot 5
  // is the second of the right column, at y = 0.16 + 0.15 = 0.31.
  for (int i = 0; i < 8; ++i) {
    const std::string id = "button_armor_" + std::to_string(i);
    const float x = i < 4 ? 0.05f : 0.12f, y = 0.16f + 0.15f * static_cast<float>(i % 4);
    Obj slot = Widget(id, {x, y, 0}, {0.06f, 0.11f, 1});
    slot.components.push_back(Component("gui_inventory_button", {{"draw_box", true},
                                                                 {"Shadow", true},
                                                                 {"font_size", 1.6},
                                                                 {"offset_scale", 0.85},
                                                                 {"texture_empty", Art("weapon_slot")},
                                                                 {"texture_backround", Art("weapon_slot")},
                                                                 {"texture_select", Art("weapon_slot_select")},
                                                                 {"texture_bar", Art("bar_fill")},
                                                                 {"texture_bar_back", Art("enemy_bar_back")},
                                                                 {"gui_style_text", Style(0)}}));
    root.Add(std::move(slot));
    // Stores the slot's number as its type beside the reference, so the type follows from the
    // position on the screen. Reordering the slots would change their types.
    armor.push_back({{"type", i}, {"button", RefTo(id, "gui_inventory_button")}});
  }
  root.Add(Label("label_unit_name", {0.21f, 0.05f, 0}, "", 2.8f, {0.26f, 0.05f, 1}));
  // The arrows stand below the last slots, which are centred at 0.61, and in the same two columns.
  // Their ids say prev and next; the captions are only the signs.
  root.Add(NewButton("button_unit_prev", {0.05f, 0.8f, 0}, "<"));
  root.Add(NewButton("button_unit_next", {0.12f, 0.8f, 0}, ">"));
  // Placed by its corner, so it runs from 0.17 to 0.4 and ends just inside the left plate, whose
  // right edge is at 0.41.
  root.Add(Grid("inventory", {0.17f, 0.09f, 0}, {0.23f, 0.7f, 1}, 4, 6));
  Json f = Json::object();
  // These are the same ids and heights as in ItemPanel, but most of the labels are narrower and
  // some fonts smaller, so the helper isn't called. A field added to ItemPanel has to be added
  // here separately if this window needs it too.
  root.Add(Label("label_money", {0.8f, 0.09f, 0}, "0", 3, {0.2f, 0.05f, 1}, kGold));
  root.Add(Label("label_name", {0.8f, 0.17f, 0}, "", 2.2f, {0.24f, 0.05f, 1}));
  root.Add(Label("label_price", {0.8f, 0.23f, 0}, "0", 2.6f, {0.2f, 0.05f, 1}, kGold));
  root.Add(Label("info", {0.8f, 0.34f, 0}, "", 1.8f, {0.24f, 0.14f, 1}));
  root.Add(Bar("bar_condition", {0.8f, 0.44f, 0}, {0.3f, 0.8f, 0.3f, 1}));
  root.Add(Bar("bar_health", {0.8f, 0.48f, 0}, {0.85f, 0.2f, 0.2f, 1}));
  root.Add(NewLabel("lab_skill_factor", {0.8f, 0.53f, 0}, "", {0.24f, 0.045f, 1}));
  // Putting on and taking off are two buttons side by side, centred on 0.8 like the rest of the
  // column: 0.71 and 0.89.
  root.Add(Button("button_take", {0.71f, 0.72f, 0}, "put on", {0.16f, 0.08f, 1}));
  root.Add(Button("button_out", {0.89f, 0.72f, 0}, "to remove", {0.16f, 0.08f, 1}));
  root.Add(Button("button_back", {0.8f, 0.88f, 0}, "Back", {0.18f, 0.07f, 1}));
  // The loops are split by widget type, because the type in a reference has to match the component
  // the widget was built with. The arrows are gui_new_button and would not be found as
  // gui_button2.
  for (const char* id : {"label_money", "label_name", "label_price", "info", "label_unit_name"}) f[id] = RefTo(id, "gui_label");
  for (const char* id : {"button_back", "button_take", "button_out"}) f[id] = RefTo(id, "gui_button2");
  for (const char* id : {"button_unit_next", "button_unit_prev"}) f[id] = RefTo(id, "gui_new_button");
  f["bar_condition"] = RefTo("bar_condition", "gui_bar");
  f["bar_health"] = RefTo("bar_health", "gui_bar");
  f["lab_skill_factor"] = RefTo("lab_skill_factor", "gui_new_label");
  f["inventory"] = RefTo("inventory", "gui_inventory");
  // The field is an array of type and button pairs, not of bare references like button_inv in the
  // inventory menu.
  f["button_inventory"] = armor;
  f["audio_lock"] = RefTo("window", "AudioSource");
  root.components.push_back(Component("gwn_inventory", f));
  return root;
}

}  // namespace market_windows

WindowSet MarketWindows() {
  using market_windows::Categories;
  // Each entry pairs a window number with its finished object. The numbers follow no order here,
  // but none of them occurs twice.
  WindowSet set;
  // Equipment markets (the figure shows the piece): armour, weapons, horses.
  set.windows.emplace_back(17, Categories("market_armor", 0, false, false,
                                          {{"helmets", {281, 282}, 0},
                                           {"costumes", {180, 181}, 0},
                                           {"boots", {1260, 1261}, 0},
                                           {"shields", {509, 510}, 0}}));
  // A category may hold a single item, as throwing does with 1460; it still needs the inner
  // braces, since the field is a list.
  set.windows.emplace_back(19, Categories("market_weapon", 1, false, false,
                                          {{"swords", {380, 381}, 0},
                                           {"axes", {409, 410}, 0},
                                           {"spears", {440, 441}, 0},
                                           {"maces", {430, 404}, 0},
                                           {"bows", {550, 551}, 0},
                                           {"throwing", {1460}, 0},
                                           {"melee weapons", {384}, 0},
                                           {"ranged weapons", {553}, 0}}));
  set.windows.emplace_back(39, Categories("market_horses", 3, false, false,
                                          {{"Horses", {600, 601}, 0}, {"Other", {604}, 0}}));
  // Goods markets: the town's own stock. Siege engines are sold by the siege shop (34).
  set.windows.emplace_back(70, Categories("market_other", 4, true, true,
                                          {{"Resources", {0}, 4},
                                           {"Animals", {1}, 5},
                                           {"Other", {2}, 4},
                                           {"Baggage animals", {3}, 5}}));
  // With the product flag set, the single number in each list is a product type and not an item: 5
  // for food and 6 for fodder. Both use inventory type 1.
  set.windows.emplace_back(47, Categories("market_food", 5, true, true, {{"Food", {5}, 1}, {"Fodder", {6}, 1}}));
  // From here on the windows take no arguments, since their contents are fixed in their builders.
  set.windows.emplace_back(18, market_windows::EquipmentShop());
  set.windows.emplace_back(35, market_windows::GoodsShop());
  set.windows.emplace_back(20, market_windows::Sale());
  set.windows.emplace_back(51, market_windows::Trade());
  set.windows.emplace_back(44, market_windows::Ships());
  set.windows.emplace_back(34, market_windows::SiegeShop());
  set.windows.emplace_back(75, market_windows::InventoryMenu());
  set.windows.emplace_back(15, market_windows::Equipment());
  return set;
}

}  // namespace assets::campaign
