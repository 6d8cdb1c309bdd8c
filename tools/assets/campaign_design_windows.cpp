// Own soldier designs, the squad and map unit windows, fighting spirit and banners, the skills
// window. The skills window is a canvas window laid out for 1280 x 720 canvas units; the others
// are immediate-mode windows placed in screen fractions. Texts are English stand-ins the windows
// replace from the text tables.
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "battle.h"
#include "battle_hud.h"
#include "campaign_screens.h"
#include "window_parts.h"

namespace assets::campaign {

namespace design_windows {

using battle::RefTo;
using window_parts::Vec2;

using V = eng::Vector3;
using C = eng::Color;

// The prefix is joined with no separator in between, so callers pass the bare texture name. All
// the windows share one set of HUD art this way: "panel" and "bar_fill" mean the same picture in a
// list, a skill row or an outfit slot.
std::string Hud(const std::string& name) { return battle::kHud + name; }

// ---- canvas pieces ----

// A canvas element anchored at (x, y) of its parent (y from the bottom), w x h canvas units,
// turning about `pivot`.
Obj Element(const std::string& id, float x, float y, float w, float h, float pivot_x = 0.5f) {
  // References made with RefTo carry just an id and a component name, so an id has to be unique
  // within its window. The suffixes and index numbers added to ids further down serve that
  // purpose.
  Obj o = Point(id, {});
  o.id = id;
  // Both anchors are the same point, so sizeDelta is the full size in canvas units instead of a
  // margin around a stretched box. With anchoredPosition at zero the pivot lies exactly on (x, y):
  // pivot_x 0.5 makes x the centre, and pivot_x 0 makes it the left edge.
  o.components.push_back(Component("RectTransform", {{"anchorMin", Vec2(x, y)},
                                                     {"anchorMax", Vec2(x, y)},
                                                     {"anchoredPosition", Vec2(0, 0)},
                                                     {"pivot", Vec2(pivot_x, 0.5f)},
                                                     {"sizeDelta", Vec2(w, h)}}));
  return o;
}

// The root of a canvas window, stretched over its whole parent by anchors 0 to 1 with no extra
// size. Its id is the fixed "window" because Call addresses its target by that id, so the window's
// component has to be added to this object.
Obj CanvasRoot(const std::string& name) {
  Obj root = Point(name, {});
  root.id = "window";
  root.components.push_back(Component("RectTransform", {{"anchorMin", Vec2(0, 0)},
                                                        {"anchorMax", Vec2(1, 1)},
                                                        {"sizeDelta", Vec2(0, 0)}}));
  return root;
}

// Raycasting is off by default, so a decorative image lets clicks through to whatever lies below
// it. Plates that act as buttons, and panels that must block the elements behind them, pass true.
Obj Img(const std::string& id, float x, float y, float w, float h, const std::string& sprite, const C& color,
        bool raycast = false, float pivot_x = 0.5f) {
  Obj o = Element(id, x, y, w, h, pivot_x);
  o.components.push_back(Component("Image", {{"sprite", sprite}, {"color", Col(color)}, {"raycastTarget", raycast}}));
  return o;
}

// TextAnchor: 3 middle left, 4 middle centre, 5 middle right.
Obj Caption(const std::string& id, float x, float y, float w, float h, const std::string& text, int size,
            int alignment = 4, const C& color = C::white()) {
  Obj o = Element(id, x, y, w, h);
  // The text never takes clicks itself. A caption covers most of its button, and as a raycast
  // target it would stand between the pointer and the plate.
  o.components.push_back(Component("Text", {{"text", text},
                                            {"fontSize", size},
                                            {"alignment", alignment},
                                            {"color", Col(color)},
                                            {"raycastTarget", false}}));
  // The dark copy is offset one unit right and one unit down, since y grows upward on the canvas.
  o.components.push_back(Component("Shadow", {{"effectColor", Col({0, 0, 0, 0.8f})}, {"effectDistance", Vec2(1, -1)}}));
  return o;
}

// A bound call of a method of the window's component, with an int or none.
Json Call(const std::string& component, const std::string& method, int argument = -1) {
  // The method is bound by its name as plain text, so the compiler can't catch a misspelling.
  // Renaming a method of the window's component means changing the string here too.
  Json call = {{"target", RefTo("window", component)}, {"method", method}};
  // A negative value stands for "no argument", so zero still goes out as a real argument.
  // Call(kSkills, "Back") has no argument entry, while the info call of skill 0 carries {"int":
  // 0}. A negative number can't be sent through this helper.
  if (argument >= 0) call["argument"] = {{"int", argument}};
  return call;
}

// A plate that calls the window when clicked, its caption the child "<id>_text".
Obj CanvasButton(const std::string& id, float x, float y, float w, float h, const std::string& text, Json calls,
                 int font = 20) {
  // The plate is created as a raycast target so that it receives the click, and the button uses
  // that same Image as its target graphic. `calls` is a list, so callers wrap even a single call
  // in Json::array.
  Obj o = Img(id, x, y, w, h, Hud("window_button"), C::white(), true);
  o.components.push_back(Component("PushButton", {{"targetGraphic", RefTo(id, "Image")}, {"onClick", std::move(calls)}}));
  // The caption is 8 units narrower and 4 lower than the plate, which leaves a margin of 4 at each
  // side and 2 above and below. The "_text" suffix is relied on elsewhere: the skills window
  // refers to "button_back_text" for its translated caption.
  o.Add(Caption(id + "_text", 0.5f, 0.5f, w - 8, h - 4, text, font));
  return o;
}


// ---- immediate-mode pieces ----

using window_parts::Backdrop;
using window_parts::Button;
using window_parts::Root;
using window_parts::Style;
using window_parts::Widget;

// Wraps MapLabel with defaults suited to a one-line centred caption. The parameter order differs
// from MapLabel's: text and font size come before the size here, because most callers set those
// first.
Obj Label(const std::string& id, const V& at, const std::string& text, float font_size = 2.5f,
          const V& size = {0.3f, 0.06f, 1}, const std::string& alignment = "MiddleCenter", const C& color = C::white()) {
  return window_parts::MapLabel(id, at, size, text, font_size, alignment, color);
}

// The look shared by the budget, spirit and stamina bars, which differ in place, size and fill
// colour. No value is set here; each window gets a reference to its bar through its own component.
Obj Bar(const std::string& id, const V& at, const V& size, const C& fill) {
  Obj o = Widget(id, at, size);
  o.components.push_back(Component("gui_bar", {{"center", true},
                                               {"front", true},
                                               {"Shadow", true},
                                               {"font_size", 2.2},
                                               {"depth", 4},
                                               {"bar_scale", Vec2(1, 10)},
                                               {"texture", Hud("bar_fill")},
                                               {"texture_back", Hud("enemy_bar_back")},
                                               {"_color", Col(fill)},
                                               {"gui_style", Style(0)}}));
  return o;
}

// A scrolled list of names whose rows report to the manager's list 0.
Obj List(const std::string& id, const V& corner, const V& size, float row_height) {
  // Unlike labels and buttons, which are placed by their centre, a list is placed by its upper
  // left corner. In the designs window, corner (0.1, 0.1) with size (0.45, 0.66) covers x 0.1 to
  // 0.55 and y 0.1 to 0.76.
  Obj o = Widget(id, corner, size);
  // Each row is as wide as the whole list, and row_height uses the same screen fractions as the
  // size. A list 0.66 high with rows of 0.06 therefore has room for eleven rows.
  o.components.push_back(Component("gui_list", {{"font_size", 2.2},
                                                {"shadow", true},
                                                {"scale", Vec2(1, 1)},
                                                {"slot_size", Vec2(size.x, row_height)},
                                                {"scroll_size", Vec2(0.02f, 0)},
                                                {"texture", Hud("panel")},
                                                {"texture_select", Hud("list_select")},
                                                {"gui_style_text", Style(0)}}));
  return o;
}

// ---- 54: the designs ----

Obj DesignsWindow() {
  // The immediate-mode windows share one pattern: build the widgets, then add to the root one
  // component whose fields refer to them by id. A widget's id therefore appears twice, and both
  // places have to change together.
  Obj root = Root("create_solders");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.9f, 0.9f, 1}));
  root.Add(Label("lab_money", {0.85f, 0.1f, 0}, "0", 3, {0.2f, 0.06f, 1}, "MiddleCenter", {1, 0.85f, 0.3f, 1}));
  root.Add(List("list", {0.1f, 0.1f, 0}, {0.45f, 0.66f, 1}, 0.06f));
  root.Add(Label("lab_info", {0.33f, 0.83f, 0}, "Do not hire too many of your own soldiers.", 2, {0.46f, 0.08f, 1}));
  root.Add(Button("button_edit", {0.72f, 0.25f, 0}, "Edit", {0.2f, 0.08f, 1}));
  root.Add(Button("button_recruit", {0.72f, 0.36f, 0}, "Recruit soldiers", {0.2f, 0.08f, 1}));
  // The upgrade label, price and button share one parent, which the component gets as a Transform,
  // so the three can be handled as one group. The parent starts at the origin with size 1 x 1, so
  // its children keep plain screen fractions as positions.
  Obj panel = Widget("up_level", {0, 0, 0}, {1, 1, 1});
  panel.Add(Label("lab_up_level", {0.78f, 0.55f, 0}, "Increase the maximum amount by 20%", 2.2f, {0.3f, 0.08f, 1}));
  // The amount is only caption text, as is the 20% in the label above it. Nothing in this builder
  // reads either number, so editing them changes no rule of the upgrade.
  panel.Add(Label("lab_price", {0.78f, 0.62f, 0}, "price - 30000", 2.4f, {0.3f, 0.06f, 1}));
  panel.Add(Button("button_up_level", {0.78f, 0.71f, 0}, "Upgrade", {0.2f, 0.08f, 1}));
  root.Add(std::move(panel));
  root.Add(Button("button_back", {0.78f, 0.86f, 0}, "Back", {0.2f, 0.08f, 1}));
  root.components.push_back(Component("gwn_create_solders", {{"button_back", RefTo("button_back", "gui_button2")},
                                                             {"button_edit", RefTo("button_edit", "gui_button2")},
                                                             {"button_recruit", RefTo("button_recruit", "gui_button2")},
                                                             {"button_up_level", RefTo("button_up_level", "gui_button2")},
                                                             {"lab_money", RefTo("lab_money", "gui_label")},
                                                             {"lab_info", RefTo("lab_info", "gui_label")},
                                                             {"lab_up_level", RefTo("lab_up_level", "gui_label")},
                                                             {"lab_price", RefTo("lab_price", "gui_label")},
                                                             {"list", RefTo("list", "gui_list")},
                                                             {"up_level", RefTo("up_level", "Transform")}}));
  return root;
}

// ---- 56: outfitting a design ----

// The base equipment budget of each of clan 0's designs (entry 0, the player, is not one).
constexpr int kDesigns = 34;
// Given to designs 1 to 33; entry 0 of the budget list gets 0 instead.
constexpr int kDesignBudget = 10000;

// Lays the window out in three parts: slots and offers on the left, free space for the soldier in
// the middle, and the money, item details and buttons on the right. The budget bar and its labels
// run below the middle.
Obj OutfitWindow() {
  Obj root = Root("inventory_create_solders");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.96f, 0.94f, 1}));
  // Helmet, armour, boots, shield, sword, bow, horse down the left side.
  Json slots = Json::array();
  // Here y grows downward, the opposite of the canvas pieces. Slot 0 starts at 0.1 and slot 6 at
  // 0.1 + 6 * 0.112 = 0.772. Each slot is 0.1 high, so a gap of 0.012 separates neighbours and the
  // last one ends at 0.872.
  for (int i = 0; i < 7; ++i) {
    const std::string id = "button_inventory_" + std::to_string(i);
    Obj slot = Widget(id, {0.06f, 0.1f + 0.112f * static_cast<float>(i), 0}, {0.06f, 0.1f, 1});
    slot.components.push_back(Component("gui_inventory_button", {{"draw_box", true},
                                                                 {"Shadow", true},
                                                                 {"font_size", 1.6},
                                                                 {"offset_scale", 0.85},
                                                                 {"texture_empty", Hud("weapon_slot")},
                                                                 {"texture_backround", Hud("weapon_slot")},
                                                                 {"texture_select", Hud("weapon_slot_select")},
                                                                 {"gui_style_text", Style(0)}}));
    root.Add(std::move(slot));
    // References are added in loop order, so position i in button_inventory is the widget
    // "button_inventory_i". The order of equipment kinds depends on that match.
    slots.push_back(RefTo(id, "gui_inventory_button"));
  }
  // The offers for the chosen slot beside the slots; the soldier stands in the middle.
  Obj inventory = Widget("inventory", {0.12f, 0.08f, 0}, {0.3f, 0.62f, 1});
  // The panel's left edge, 0.12, is where the slots end (0.06 + 0.06), so the offers touch the
  // slot column without covering it.
  inventory.components.push_back(Component("gui_inventory", {{"slot_size", 0.085},
                                                             {"slot_step", 0.5},
                                                             {"font_size", 1.6},
                                                             {"shadow", true},
                                                             {"scale", Vec2(3, 4)},
                                                             {"scroll_size", Vec2(0.02f, 0)},
                                                             {"texture", Hud("panel")},
                                                             {"texture_select", Hud("weapon_slot_select")},
                                                             {"texture_bar", Hud("bar_fill")},
                                                             {"texture_bar_back", Hud("enemy_bar_back")},
                                                             {"gui_style_text", Style(0)}}));
  root.Add(std::move(inventory));
  // The right column is centred on 0.87. At a width of 0.22 its labels reach 0.98, exactly the
  // right edge of the backdrop (0.5 + 0.96 / 2), so a wider label here would stick out.
  root.Add(Label("label_money", {0.87f, 0.08f, 0}, "0", 3, {0.22f, 0.06f, 1}, "MiddleCenter", {1, 0.85f, 0.3f, 1}));
  root.Add(Label("label_name", {0.87f, 0.17f, 0}, "", 2.6f, {0.22f, 0.06f, 1}));
  root.Add(Label("info", {0.87f, 0.32f, 0}, "", 2, {0.22f, 0.2f, 1}));
  root.Add(Label("label_price", {0.87f, 0.46f, 0}, "0", 2.6f, {0.22f, 0.06f, 1}, "MiddleCenter", {1, 0.85f, 0.3f, 1}));
  root.Add(Button("button_take", {0.87f, 0.56f, 0}, "put on", {0.18f, 0.08f, 1}));
  root.Add(Button("button_out", {0.87f, 0.66f, 0}, "to remove", {0.18f, 0.08f, 1}));
  // The budget: what the equipment is worth out of the maximum, and what a soldier costs.
  root.Add(Bar("bar_money", {0.44f, 0.77f, 0}, {0.5f, 0.05f, 1}, {0.85f, 0.7f, 0.25f, 1}));
  root.Add(Label("lab_max_money", {0.3f, 0.84f, 0}, "maximum amount", 2.2f, {0.26f, 0.05f, 1}));
  root.Add(Label("lab_end_money", {0.58f, 0.84f, 0}, "residual amount", 2.2f, {0.26f, 0.05f, 1}));
  root.Add(Label("lab_unit_money", {0.44f, 0.9f, 0}, "cost of a soldier", 2.4f, {0.4f, 0.05f, 1}, "MiddleCenter",
                 {1, 0.85f, 0.3f, 1}));
  root.Add(Button("button_back", {0.87f, 0.88f, 0}, "Back", {0.18f, 0.08f, 1}));
  Json budgets = Json::array();
  // The list is indexed directly by design number, so the player's unused entry has to stay in
  // place. The result is 0 followed by 33 times 10000; dropping the first entry would shift each
  // budget to the design before it.
  for (int i = 0; i < kDesigns; ++i) budgets.push_back(i == 0 ? 0 : kDesignBudget);
  root.components.push_back(Component("gwn_cs_inventory", {{"button_back", RefTo("button_back", "gui_button2")},
                                                           {"button_take", RefTo("button_take", "gui_button2")},
                                                           {"button_out", RefTo("button_out", "gui_button2")},
                                                           {"button_inventory", slots},
                                                           {"inventory", RefTo("inventory", "gui_inventory")},
                                                           {"lab_max_money", RefTo("lab_max_money", "gui_label")},
                                                           {"lab_end_money", RefTo("lab_end_money", "gui_label")},
                                                           {"lab_unit_money", RefTo("lab_unit_money", "gui_label")},
                                                           {"label_money", RefTo("label_money", "gui_label")},
                                                           {"label_name", RefTo("label_name", "gui_label")},
                                                           {"label_price", RefTo("label_price", "gui_label")},
                                                           {"info", RefTo("info", "gui_label")},
                                                           {"bar_money", RefTo("bar_money", "gui_bar")},
                                                           {"max_moneys", budgets}}));
  return root;
}


// ---- 61, 50 and 48: the squad's condition, spirit boosts, banners ----

Obj SquadWindow() {
  // Two groups of heading and bar, one for spirit and one for stamina, each with the bar 0.07
  // below its heading. The button for raising each value stands underneath, spirit on the left and
  // stamina on the right.
  Obj root = Root("squad_menu_info");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.6f, 0.7f, 1}));
  root.Add(Label("lab_money", {0.5f, 0.22f, 0}, "0", 3, {0.3f, 0.06f, 1}, "MiddleCenter", {1, 0.85f, 0.3f, 1}));
  root.Add(Label("lab_spirit", {0.5f, 0.32f, 0}, "Fighting spirit", 2.6f));
  root.Add(Bar("bar_spirit", {0.5f, 0.39f, 0}, {0.44f, 0.05f, 1}, {0.85f, 0.3f, 0.25f, 1}));
  root.Add(Label("lab_stamina", {0.5f, 0.48f, 0}, "Squad stamina", 2.6f));
  root.Add(Bar("bar_stamina", {0.5f, 0.55f, 0}, {0.44f, 0.05f, 1}, {0.3f, 0.6f, 0.85f, 1}));
  // This button and the next lie 0.14 to either side of the centre. At a width of 0.24 they cover
  // 0.24 to 0.48 and 0.52 to 0.76, which keeps both inside the backdrop's 0.2 to 0.8.
  root.Add(Button("button_spirit", {0.36f, 0.68f, 0}, "Boost fighting spirit", {0.24f, 0.08f, 1}));
  root.Add(Button("button_stamina", {0.64f, 0.68f, 0}, "Set up camp", {0.24f, 0.08f, 1}));
  root.Add(Button("button_back", {0.5f, 0.79f, 0}, "Back", {0.2f, 0.08f, 1}));
  root.components.push_back(Component("gwn_squad", {{"button_back", RefTo("button_back", "gui_button2")},
                                                    {"button_spirit", RefTo("button_spirit", "gui_button2")},
                                                    {"button_stamina", RefTo("button_stamina", "gui_button2")},
                                                    {"bar_spirit", RefTo("bar_spirit", "gui_bar")},
                                                    {"bar_stamina", RefTo("bar_stamina", "gui_bar")},
                                                    {"lab_spirit", RefTo("lab_spirit", "gui_label")},
                                                    {"lab_stamina", RefTo("lab_stamina", "gui_label")},
                                                    {"lab_money", RefTo("lab_money", "gui_label")}}));
  return root;
}

// A row of picture tiles with a price and a caption each.
Obj Tiles(const std::string& id, const V& corner, const V& size, int columns, Json objects) {
  // Placed by its upper left corner, like List. `objects` holds the tiles' contents and may be an
  // empty array, as the banner window passes; `columns` becomes the x part of the scale, with 1 as
  // the y part.
  Obj o = Widget(id, corner, size);
  o.components.push_back(Component("gui_inventory_simple", {{"slot_size", Vec2(0.12f, 0.12f)},
                                                            {"slot_step", 0.5},
                                                            {"font_size", 2},
                                                            {"shadow", true},
                                                            {"select_box", true},
                                                            {"scale", Vec2(static_cast<float>(columns), 1)},
                                                            {"scroll_size", Vec2(0.02f, 0)},
                                                            {"texture_select", Hud("list_select")},
                                                            {"gui_style_text", Style(0, "LowerCenter", {1, 0.85f, 0.3f, 1})},
                                                            {"gui_style_text1", Style(0, "UpperCenter")},
                                                            {"objects", std::move(objects)}}));
  return o;
}

// The boosts on offer: a round of drinks, a feast, an award; each first bought at counter 1.
struct Boost {
  // In the same money as the campaign's purse, shown by lab_money.
  int price;
  const char* caption;
};
// A boost's position in this table becomes its "index" in the offer and also its place in the
// counter list. Reordering the rows therefore changes which number each boost has, not just where
// its tile appears.
constexpr Boost kBoosts[] = {{500, "Drinks all around!!!"}, {1500, "Feast"}, {3000, "To give the award"}};

Obj SpiritWindow() {
  Obj root = Root("up_spirit");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.7f, 0.7f, 1}));
  root.Add(Label("lab_money", {0.5f, 0.22f, 0}, "0", 3, {0.3f, 0.06f, 1}, "MiddleCenter", {1, 0.85f, 0.3f, 1}));
  // The two arrays grow in step, one entry in each per boost, so that offer i and counter i belong
  // together.
  Json offers = Json::array(), counters = Json::array();
  for (size_t i = 0; i < std::size(kBoosts); ++i) {
    offers.push_back({{"index", static_cast<int>(i)}, {"price", kBoosts[i].price}, {"text_0", kBoosts[i].caption}});
    counters.push_back(1);
  }
  // The column count is written out by hand and equals the number of rows in kBoosts, which puts
  // all the offers side by side. The loop above follows the table's size by itself, but this 3
  // does not.
  root.Add(Tiles("inventory", {0.23f, 0.3f, 0}, {0.54f, 0.3f, 1}, 3, offers));
  root.Add(Label("lab_spirit", {0.5f, 0.66f, 0}, "Fighting spirit +0", 2.8f));
  root.Add(Button("button_buy", {0.38f, 0.78f, 0}, "Use", {0.2f, 0.08f, 1}));
  root.Add(Button("button_back", {0.62f, 0.78f, 0}, "Back", {0.2f, 0.08f, 1}));
  root.components.push_back(Component("gwn_spiritup", {{"button_back", RefTo("button_back", "gui_button2")},
                                                       {"button_buy", RefTo("button_buy", "gui_button2")},
                                                       {"lab_money", RefTo("lab_money", "gui_label")},
                                                       {"lab_spirit", RefTo("lab_spirit", "gui_label")},
                                                       {"inventory", RefTo("inventory", "gui_inventory_simple")},
                                                       {"type", counters}}));
  return root;
}

// Has the same frame as the spirit window, but buying and using are separate buttons, since a
// banner can be bought at one time and used at another.
Obj FlagsWindow() {
  Obj root = Root("flags");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.8f, 0.76f, 1}));
  root.Add(Label("lab_money", {0.5f, 0.18f, 0}, "0", 3, {0.3f, 0.06f, 1}, "MiddleCenter", {1, 0.85f, 0.3f, 1}));
  // The tile area starts with no objects, so no banner, price or picture is defined here. The
  // component gets a reference to the area through inv_flags.
  root.Add(Tiles("inv_flags", {0.14f, 0.24f, 0}, {0.72f, 0.42f, 1}, 5, Json::array()));
  root.Add(Label("lab_fight_spirit", {0.5f, 0.7f, 0}, "", 2.6f, {0.5f, 0.06f, 1}));
  // The three buttons are 0.2 apart and 0.18 wide, which leaves 0.02 between them.
  root.Add(Button("button_buy", {0.3f, 0.8f, 0}, "Buy", {0.18f, 0.08f, 1}));
  root.Add(Button("button_use", {0.5f, 0.8f, 0}, "Use", {0.18f, 0.08f, 1}));
  root.Add(Button("button_back", {0.7f, 0.8f, 0}, "Back", {0.18f, 0.08f, 1}));
  root.components.push_back(Component("gwn_flags", {{"button_back", RefTo("button_back", "gui_button2")},
                                                    {"button_buy", RefTo("button_buy", "gui_button2")},
                                                    {"button_use", RefTo("button_use", "gui_button2")},
                                                    {"lab_money", RefTo("lab_money", "gui_label")},
                                                    {"lab_fight_spirit", RefTo("lab_fight_spirit", "gui_label")},
                                                    {"inv_flags", RefTo("inv_flags", "gui_inventory_simple")}}));
  return root;
}


// ---- 72, 4 and 7: the squad menu and the map units at a spot ----

// A text placed by its centre and sized in screen fractions (gui_new_label, axis none).
Obj NewLabel(const std::string& id, const V& at, const V& size, const std::string& text) {
  Obj o = Widget(id, at, size);
  // The text is left-aligned inside its box although the box is placed by its centre. In the squad
  // menu, a centre of 0.4 and a width of 0.5 make each line start at 0.15.
  o.components.push_back(Component("gui_new_label", {{"axis", 3},
                                                     {"axis_position", 3},
                                                     {"orintation", 0},
                                                     {"depth", 4},
                                                     {"shadow_text", true},
                                                     {"text", text},
                                                     {"text_max_size", Vec2(1, 1)},
                                                     {"text_params", {{"size", 1.7}}},
                                                     {"gui_style", Style(0, "MiddleLeft")}}));
  return o;
}

// Thirteen text lines on the left and five buttons on the right. The component's fields are
// collected in a Json object while the widgets are built, because the button loop adds one field
// per button.
Obj SquadMenuWindow() {
  Obj root = Root("menu_squad");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.8f, 0.86f, 1}));
  Json labels = Json::array();
  // Lines are 0.052 apart and 0.045 high. The first is centred at 0.14 and the last at 0.14 + 12 *
  // 0.052 = 0.764, well above the backdrop's lower edge at 0.93. The dash is what a line shows
  // until its text is replaced.
  for (int i = 0; i < 13; ++i) {
    const std::string id = "label_skill_" + std::to_string(i);
    root.Add(NewLabel(id, {0.4f, 0.14f + 0.052f * static_cast<float>(i), 0}, {0.5f, 0.045f, 1}, "-"));
    labels.push_back(RefTo(id, "gui_new_label"));
  }
  // Each name serves both as the widget's id and as the field name on gwn_squad_menu, so it can't
  // be changed for the layout alone. The captions are matched to the names by position, and the
  // loop's 5 has to equal the length of both arrays.
  const char* names[] = {"button_squad", "button_info", "button_advisor", "button_camp", "button_back"};
  const char* captions[] = {"Squad", "Info", "Advisor", "Camp", "Back"};
  Json fields = {{"label_skill", labels}};
  for (int i = 0; i < 5; ++i) {
    root.Add(Button(names[i], {0.78f, 0.2f + 0.13f * static_cast<float>(i), 0}, captions[i], {0.2f, 0.08f, 1}));
    fields[names[i]] = RefTo(names[i], "gui_button2");
  }
  root.components.push_back(Component("gwn_squad_menu", fields));
  return root;
}

// The list takes its corner position from 0.18 to 0.82 across and 0.1 to 0.74 down. The buttons,
// centred at 0.84 and 0.08 high, begin at 0.80 and so stay clear of it.
Obj UnitInfoWindow() {
  Obj root = Root("unit_info");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.7f, 0.86f, 1}));
  Obj list = Widget("list_info", {0.18f, 0.1f, 0}, {0.64f, 0.64f, 1});
  // The row width of 0.64 repeats the width of the widget above; the two have to be changed
  // together if rows are to fill the list.
  list.components.push_back(Component("gui_units_info", {{"font_size", 2},
                                                         {"shadow", true},
                                                         {"slot_size", Vec2(0.64f, 0.05f)},
                                                         {"scroll_size", Vec2(0.02f, 0)},
                                                         {"texture", Hud("panel")},
                                                         {"texture_select", Hud("list_select")},
                                                         {"gui_style_text", Style(0, "MiddleLeft")}}));
  root.Add(std::move(list));
  root.Add(Button("button_units", {0.32f, 0.84f, 0}, "Squad", {0.18f, 0.08f, 1}));
  root.Add(Button("button_go", {0.5f, 0.84f, 0}, "Go", {0.18f, 0.08f, 1}));
  root.Add(Button("button_back", {0.68f, 0.84f, 0}, "Back", {0.18f, 0.08f, 1}));
  root.components.push_back(Component("gwn_unit_info", {{"button_back", RefTo("button_back", "gui_button2")},
                                                        {"button_units", RefTo("button_units", "gui_button2")},
                                                        {"button_go", RefTo("button_go", "gui_button2")},
                                                        {"list_info", RefTo("list_info", "gui_units_info")}}));
  return root;
}

// Reuses the general List, with slightly taller rows than in the designs window: 0.48 / 0.07 gives
// six full rows and most of a seventh before scrolling.
Obj ManyUnitsWindow() {
  Obj root = Root("many_units");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.5f, 0.7f, 1}));
  root.Add(List("list", {0.3f, 0.2f, 0}, {0.4f, 0.48f, 1}, 0.07f));
  root.Add(Button("button_go", {0.4f, 0.76f, 0}, "Go", {0.16f, 0.08f, 1}));
  root.Add(Button("button_back", {0.6f, 0.76f, 0}, "Back", {0.16f, 0.08f, 1}));
  root.components.push_back(Component("gwn_many_units", {{"button_back", RefTo("button_back", "gui_button2")},
                                                         {"button_go", RefTo("button_go", "gui_button2")},
                                                         {"list", RefTo("list", "gui_list")}}));
  return root;
}

// ---- 24: the skills window ----

constexpr const char* kSkills = "gwnui_skills";
// Positions given in canvas units are divided by these to become anchor fractions; x = 24 becomes
// 24 / 1280 = 0.01875. That holds only for children of an element as large as the canvas, so the
// skill rows are added directly to the root.
constexpr float kW = 1280, kH = 720;

// One row at (x, y) canvas units from the lower left, w wide: its name (a button that explains
// it), score, bar, and for skills the experience read-out with its bar; a plus at the right.
// `kind` 0 defence, 1 base skill, 2 skill.
Obj SkillRow(const std::string& id, float x, float y, float w, int kind, int k, const std::string& name) {
  // With pivot 0 the row's x is its left edge, while y is its middle. The row is 30 units high,
  // and everything inside it is placed as a fraction of `w`.
  Obj row = Element(id, x / kW, y / kH, w, 30, 0);
  // Widths are chosen so that the parts fit side by side. For a skill with w = 396: name 0 to 150,
  // score 153 to 209, bar 212 to 282, experience text 284 to 324, its bar 326 to 366, plus 368 to
  // 396. A change to one width moves or crowds the parts after it.
  const float name_w = kind == 2 ? 150 : 140, bar_w = 70;
  Json info = Json::array();
  if (kind == 1) info.push_back(Call(kSkills, "PressButtonBaseSkillInfo", k));
  if (kind == 2) info.push_back(Call(kSkills, "PressButtonSkillInfo", k));
  const C name_color = kind == 1 ? C{1, 0.85f, 0.45f, 1} : C::white();
  // The defence row has no explanation to open, so its plate is neither a raycast target nor given
  // a PushButton. For the other kinds both are present, as a button without raycasting would get
  // no clicks.
  Obj label = Img(id + "_name", 0, 0.5f, name_w, 28, Hud("panel"), {0.25f, 0.22f, 0.18f, 0.85f}, kind != 0, 0);
  if (kind != 0) label.components.push_back(Component("PushButton", {{"targetGraphic", RefTo(id + "_name", "Image")}, {"onClick", info}}));
  Obj name_text = Caption(id + "_name_text", 0.5f, 0.5f, name_w - 8, 26, name, 17, 3, name_color);
  // Long names ("Bandaging wounds") shrink to the plate rather than wrap out of it.
  window_parts::ShrinkToFit(name_text, 11, 17);
  label.Add(std::move(name_text));
  row.Add(std::move(label));
  // Defence reads "score / 100".
  const float score_w = kind == 0 ? 76 : 56, bar_x = name_w + score_w + 6;
  // A caption is placed by its centre, hence the half width. For a skill that is (150 + 3 + 28) /
  // 396, the middle of the span 153 to 209.
  row.Add(Caption(id + "_score", (name_w + 3 + score_w / 2) / w, 0.5f, score_w, 26, "0", 17, 4));
  row.Add(Img(id + "_bar_back", bar_x / w, 0.5f, bar_w, 12, Hud("enemy_bar_back"), {0.2f, 0.2f, 0.2f, 0.9f}, false, 0));
  // Added after the background, so it is drawn on top of it. Pivot 0 holds its left edge in place,
  // so a narrower bar shrinks towards the left; at full width it covers the background exactly.
  row.Add(Img(id + "_bar", bar_x / w, 0.5f, bar_w, 12, Hud("bar_fill"), {0.35f, 0.7f, 0.3f, 1}, false, 0));
  Json fields = {{"text_name", RefTo(id + "_name_text", "Text")},
                 {"text_score", RefTo(id + "_score", "Text")},
                 {"bar_score", RefTo(id + "_bar", "RectTransform")}};
  // Starts where the score bar ends, at 282 for a skill. Only this kind has the two experience
  // fields; for the others they are left out of the component altogether.
  if (kind == 2) {
    const float exp_x = bar_x + bar_w;
    row.Add(Caption(id + "_exp", (exp_x + 22) / w, 0.5f, 40, 26, "0", 14, 4, {0.75f, 0.8f, 1, 1}));
    row.Add(Img(id + "_exp_back", (exp_x + 44) / w, 0.5f, 40, 8, Hud("enemy_bar_back"), {0.2f, 0.2f, 0.2f, 0.9f}, false, 0));
    row.Add(Img(id + "_exp_bar", (exp_x + 44) / w, 0.5f, 40, 8, Hud("bar_fill"), {0.4f, 0.55f, 1, 1}, false, 0));
    fields["text_bar_experience"] = RefTo(id + "_exp", "Text");
    fields["bar_experience"] = RefTo(id + "_exp_bar", "RectTransform");
  }
  if (kind != 0) {
    // A click takes two steps. The button calls PressButtonPlus on the row's own ui_skill, and
    // that component holds the window's handler, with the index k, in event_button_plus. The plus
    // itself therefore knows nothing about the skill's number or kind.
    const std::string handler = kind == 1 ? "PressButtonBaseSkillPlus" : "PressButtonSkillPlus";
    Obj plus = CanvasButton(id + "_plus", (w - 14) / w, 0.5f, 28, 28, "+",
                            Json::array({{{"target", RefTo(id, "ui_skill")}, {"method", "PressButtonPlus"}}}), 20);
    // Rows start without a visible plus; but_plus gives the row's component the reference it needs
    // to show it. The flag has to be set before the button is moved into the row.
    plus.active = false;
    row.Add(std::move(plus));
    fields["but_plus"] = RefTo(id + "_plus", "PushButton");
    fields["event_button_plus"] = Json::array({Call(kSkills, handler, k)});
  }
  row.components.push_back(Component("ui_skill", fields));
  return row;
}

// Builds the rows through SkillRow and gathers references to them in arrays, then binds everything
// to the window's component at the end. Canvas siblings are drawn in the order they are added, so
// the backdrop goes first and the explanation panel last.
Obj SkillsWindow() {
  // The position in this list is the number k sent to the base skill handlers and used in the ids,
  // so the order matters beyond the display.
  static const char* const kBase[] = {"Power", "Agility", "Intelligence", "Charisma", "Diligence"};
  // Holds exactly the thirty names that the row loop reads. The index is the skill's number:
  // Health is 0 and Looting is 29, and the info and plus calls send that number to the window.
  static const char* const kSkillNames[] = {
      "Health",   "One-handed", "Two-handed", "Pole-arm",  "Athletics",        "Stamina",    "Horse riding",
      "Bow",      "Crossbow",   "Throwing",   "Shield wielding", "Hunting/Fishing", "Engineering", "Tactics",
      "Scouting", "Surgery",    "Bandaging wounds", "Veterinary", "Leadership", "Training",  "Trade",
      "Persuasion", "Courtship", "Discipline", "Blacksmithing", "Seafaring", "Packaging", "Animal care",
      "Weapon care", "Looting"};
  Obj root = CanvasRoot("menu_skills");
  // Leaves a border of 10 units at the sides and 5 at the top and bottom of the 1280 x 720 canvas.
  root.Add(Img("backdrop", 0.5f, 0.5f, 1260, 710, "", {0.12f, 0.11f, 0.1f, 1}));
  // The character: name, level, free points, experience.
  root.Add(Caption("text_name", 0.17f, 0.94f, 400, 34, "Player", 24, 3));
  root.Add(Caption("text_level", 0.17f, 0.89f, 400, 28, "1-level", 19, 3));
  root.Add(Caption("text_score", 0.17f, 0.845f, 400, 28, "0 - score", 19, 3, {1, 0.85f, 0.45f, 1}));
  root.Add(Caption("text_experience", 0.17f, 0.80f, 400, 28, "0 / 0", 17, 3));
  root.Add(Img("bar_experience_back", 0.02f, 0.77f, 300, 10, Hud("enemy_bar_back"), {0.2f, 0.2f, 0.2f, 0.9f}, false, 0));
  // Same place and size as the background added just before it. The left pivot lets the component
  // shorten it from the right to show progress.
  root.Add(Img("bar_experience", 0.02f, 0.77f, 300, 10, Hud("bar_fill"), {0.4f, 0.55f, 1, 1}, false, 0));
  // Defence, then the base skills with their free skill points.
  root.Add(SkillRow("defence_skill", 24, 520, 330, 0, 0, "Defence"));
  Json bases = Json::array(), locals = Json::array(), locals2 = Json::array();
  for (int k = 0; k < 5; ++k) {
    const std::string id = "base_skill_" + std::to_string(k);
    // Gives 470, 426, 382, 338 and 294. The rows are 30 high, so 14 units separate them, and the
    // first lies 50 below the defence row at 520.
    const float y = 470 - 44 * static_cast<float>(k);
    root.Add(SkillRow(id, 24, y, 330, 1, k, kBase[k]));
    // A child of the root, not of the row, because it lies beyond the row's end. The row stops at
    // 24 + 330 = 354; this text covers 354 to 394 and so ends before the first skill column at
    // 412.
    root.Add(Caption(id + "_local", 374 / kW, y / kH, 40, 26, "0", 17, 4, {0.6f, 1, 0.6f, 1}));
    bases.push_back(RefTo(id, "ui_skill"));
    locals.push_back(RefTo(id + "_local", "Text"));
  }
  // The free-points read-out over the skill columns, for a list scrolled down.
  Obj scores = Element("skill_scores", 0.2f, 0.06f, 380, 40);
  // Hidden at first. The window's component has this object as a Transform and the five texts as
  // text_local_score2, in the same order as the read-outs beside the base skills.
  scores.active = false;
  for (int k = 0; k < 5; ++k) {
    const std::string id = "skill_scores_" + std::to_string(k);
    // The centres 0.1, 0.3, 0.5, 0.7 and 0.9 are the middles of five equal cells. Each cell is 380
    // / 5 = 76 units wide, so the 70-unit texts don't touch.
    scores.Add(Caption(id, 0.1f + 0.2f * static_cast<float>(k), 0.5f, 70, 30, "0", 17, 4, {0.6f, 1, 0.6f, 1}));
    locals2.push_back(RefTo(id, "Text"));
  }
  root.Add(std::move(scores));
  // Thirty skills in two columns.
  Json skills = Json::array();
  for (int k = 0; k < 30; ++k) {
    const std::string id = "skill_" + std::to_string(k);
    // Skills 0 to 14 fill the left column and 15 to 29 the right, both from the top down. Skill 17
    // goes to x = 830 and y = 670 - 42 * 2 = 586. The left column ends at 412 + 396 = 808, which
    // leaves 22 units between them.
    const float x = k < 15 ? 412 : 830, y = 670 - 42 * static_cast<float>(k % 15);
    root.Add(SkillRow(id, x, y, 396, 2, k, kSkillNames[k]));
    skills.push_back(RefTo(id, "ui_skill"));
  }
  // Buttons.
  root.Add(CanvasButton("button_back", 0.1f, 0.07f, 180, 54, "Back", Json::array({Call(kSkills, "Back")})));
  Obj undo = CanvasButton("button_undo", 0.25f, 0.07f, 150, 54, "Undo", Json::array({Call(kSkills, "PressButtonUndo")}));
  // Hidden when the window is built, and reachable by the component through button_undo.
  undo.active = false;
  root.Add(std::move(undo));
  root.Add(CanvasButton("button_unit_prev", 0.03f, 0.94f, 44, 44, "<", Json::array({Call(kSkills, "PressButtonPreviousiUnit")}), 24));
  root.Add(CanvasButton("button_unit_next", 0.34f, 0.94f, 44, 44, ">", Json::array({Call(kSkills, "PressButtonNextUnit")}), 24));
  // Developer aid: copies the shown character's skills into the SET data, when the scene has one.
  root.Add(CanvasButton("button_set", 0.36f, 0.07f, 70, 40, "SET", Json::array({Call(kSkills, "PressButtonSetSkills")}), 16));
  // The explanation panel, over the skill columns.
  Obj info = Img("skill_info", 0.5f, 0.5f, 640, 360, "", {0.08f, 0.07f, 0.06f, 1}, true);
  // Also starts hidden. The panel is a raycast target, so while it is open, clicks on it don't
  // reach the skill rows it covers.
  info.active = false;
  info.Add(Caption("skill_info_name", 0.5f, 0.9f, 600, 36, "", 26));
  // Alignment 0 is the upper left corner, so an explanation of several lines starts at the top of
  // its box and runs down, unlike the centred name above.
  info.Add(Caption("skill_info_info", 0.5f, 0.64f, 600, 130, "", 18, 0));
  info.Add(Caption("skill_info_type", 0.5f, 0.38f, 600, 60, "", 17, 0, {1, 0.85f, 0.45f, 1}));
  info.Add(Caption("skill_info_experience", 0.5f, 0.2f, 600, 60, "", 17, 0, {0.75f, 0.8f, 1, 1}));
  // The 0 is passed on as an actual int argument, unlike the calls of the other buttons outside
  // the rows, which have none.
  info.Add(CanvasButton("button_close_info", 0.5f, 0.07f, 140, 40, "OK", Json::array({Call(kSkills, "PressButtonCloseSkillInfo", 0)})));
  info.components.push_back(Component("ui_skill_info", {{"text_name", RefTo("skill_info_name", "Text")},
                                                        {"text_info", RefTo("skill_info_info", "Text")},
                                                        {"text_type", RefTo("skill_info_type", "Text")},
                                                        {"text_experience", RefTo("skill_info_experience", "Text")}}));
  root.Add(std::move(info));
  // Links two fixed captions to entries of the text tables. Both ids are put together by helpers,
  // "button_back_text" in CanvasButton and "defence_skill_name_text" in SkillRow, so changing a
  // suffix there would break the link here.
  root.components.push_back(Component("gwnui_language_elements",
                                      {{"element", Json::array({{{"text", RefTo("button_back_text", "Text")},
                                                                 {"language_type", 16},
                                                                 {"language_index", 2}},
                                                                {{"text", RefTo("defence_skill_name_text", "Text")},
                                                                 {"language_type", 15},
                                                                 {"language_index", 5}}})}}));
  // base_skill, skill and the two local score lists are arrays whose position is the skill number
  // used in the handler calls. They were filled in loop order and have to stay in that order.
  root.components.push_back(Component(kSkills, {{"skill_scores", RefTo("skill_scores", "Transform")},
                                                {"button_undo", RefTo("button_undo", "Transform")},
                                                {"button_unit_next", RefTo("button_unit_next", "Transform")},
                                                {"button_unit_prev", RefTo("button_unit_prev", "Transform")},
                                                {"text_name", RefTo("text_name", "Text")},
                                                {"text_level", RefTo("text_level", "Text")},
                                                {"text_score", RefTo("text_score", "Text")},
                                                {"text_experience", RefTo("text_experience", "Text")},
                                                {"skill_info", RefTo("skill_info", "ui_skill_info")},
                                                {"defence_skill", RefTo("defence_skill", "ui_skill")},
                                                {"base_skill", bases},
                                                {"skill", skills},
                                                {"text_local_score", locals},
                                                {"text_local_score2", locals2},
                                                {"bar_experience", RefTo("bar_experience", "RectTransform")}}));
  return root;
}

}  // namespace design_windows

// Pairs each window tree with the number the campaign knows it by. The trees are built anew on
// each call and handed over by value, so the caller owns the result. A new window needs both its
// builder and an entry here with a number not yet used.
WindowSet DesignWindows() {
  WindowSet set;
  set.windows.emplace_back(24, design_windows::SkillsWindow());
  set.windows.emplace_back(54, design_windows::DesignsWindow());
  set.windows.emplace_back(56, design_windows::OutfitWindow());
  set.windows.emplace_back(61, design_windows::SquadWindow());
  set.windows.emplace_back(50, design_windows::SpiritWindow());
  set.windows.emplace_back(48, design_windows::FlagsWindow());
  set.windows.emplace_back(72, design_windows::SquadMenuWindow());
  set.windows.emplace_back(4, design_windows::UnitInfoWindow());
  set.windows.emplace_back(7, design_windows::ManyUnitsWindow());
  return set;
}

}  // namespace assets::campaign
