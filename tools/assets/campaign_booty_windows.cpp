// After a battle: booty and prisoners (14), the event reports (21 the taken town, 28 the
// defence request, 49 deserters, 78 dead animals, 79 dead soldiers). Laid out in screen
// fractions for 1280x720; texts are English stand-ins the windows replace from the tables.
#include <string>
#include <utility>
#include <vector>

#include "battle.h"
#include "battle_hud.h"
#include "campaign_legacy_gui.h"
#include "campaign_screens.h"
#include "window_parts.h"

namespace assets::campaign {

namespace booty_parts {

using battle::RefTo;
using window_parts::Backdrop;
using window_parts::Button;
using window_parts::Root;
using window_parts::Style;
using window_parts::Vec2;
using window_parts::Widget;

using V = eng::Vector3;
using C = eng::Color;

// The army windows have a helper with this very name and signature. The separate booty_parts and
// army_parts namespaces keep the two definitions from clashing at link time, so neither can simply
// be moved out of its namespace.
std::string Art(const std::string& name) { return battle::kHud + name; }

// Takes no colour, unlike the label helper of the army windows, so the text keeps whatever
// MapLabel uses by default.
Obj Label(const std::string& id, const V& at, const std::string& text, float font_size = 2.4f,
          const V& size = {0.3f, 0.05f, 1}, const std::string& alignment = "MiddleCenter") {
  return window_parts::MapLabel(id, at, size, text, font_size, alignment);
}

// Fill before size, so that the default size can be left out; the three army and prisoner bars of
// this kind differ in colour and place alone.
Obj Bar(const std::string& id, const V& at, const C& fill, const V& size = {0.3f, 0.045f, 1}) {
  return window_parts::MapBar(id, at, size, fill, 2.0f);
}

// An item grid of `columns` slots a row, its top-left corner at `at`.
Obj Inventory(const std::string& id, const V& at, const V& size, int index, int columns) {
  // `index` tells two grids of one window apart and `columns` sets how finely the width is
  // divided. It must be above zero, since the slot size is a division by it.
  Obj o = Widget(id, at, size);
  // A slot is the grid's width divided by the columns: 0.38 over 5 gives 0.076, 0.44 over 5 gives
  // 0.088. The slots take up the full width, with nothing set aside for the 0.012 scroll bar.
  // Numbers are switched on for index 0 alone, so of the two booty grids the bag has them and the
  // pile does not.
  o.components.push_back(Component("gui_inventory", {{"index", index},
                                                     {"slot_size", R(size.x / static_cast<float>(columns))},
                                                     {"slot_step", 3},
                                                     {"font_size", 1.4},
                                                     {"depth", 3},
                                                     {"scale", Vec2(static_cast<float>(columns), 1)},
                                                     {"scroll_size", Vec2(0.012f, 0)},
                                                     {"scroll_ver", true},
                                                     {"draw_nums", index == 0},
                                                     {"draw_price", false},
                                                     {"texture", Art("panel")},
                                                     {"texture_select", Art("select_frame")},
                                                     {"texture_bar", Art("bar_fill")},
                                                     {"texture_bar_back", Art("enemy_bar_back")},
                                                     {"color_item_condition", Col({0.95f, 0.8f, 0.25f, 1})},
                                                     {"color_item_health", Col({0.45f, 0.85f, 0.4f, 1})},
                                                     {"gui_style_text", Style(0)},
                                                     {"gui_style_text2", Style(0, "UpperLeft")}}));
  return o;
}

// A list of soldier groups, its top-left corner at `at`; `index` is the list it reports as.
Obj Units(const std::string& id, const V& at, const V& size, int index) {
  Obj o = Widget(id, at, size);
  // Rows are as wide as the list itself. At 0.07 a row, a list 0.5 high has room for 7 whole rows.
  o.components.push_back(Component("gui_units2", {{"font_size", 2},
                                                  {"shadow", true},
                                                  {"select_index", index},
                                                  {"slot_size", Vec2(size.x, 0.07f)},
                                                  {"scroll_size", Vec2(0.012f, 0)},
                                                  {"texture", Art("panel")},
                                                  {"texture_select", Art("select_frame")},
                                                  {"texture_bar", Art("bar_fill")},
                                                  {"gui_style_text", Style(0, "MiddleLeft")},
                                                  {"gui_style_text2", Style(0)}}));
  return o;
}

// A list of names, its top-left corner at `at`.
Obj Names(const std::string& id, const V& at, const V& size) {
  Obj o = Widget(id, at, size);
  // Selection boxes are off, as the reports that use this list just show names. Rows are 0.06
  // high, so the 0.54 high list of dead soldiers has room for 9.
  o.components.push_back(Component("gui_list", {{"font_size", 2},
                                                {"shadow", true},
                                                {"scale", Vec2(1, 1)},
                                                {"slot_size", Vec2(size.x, 0.06f)},
                                                {"scroll_size", Vec2(0.012f, 0)},
                                                {"box_select", false},
                                                {"texture", Art("panel")},
                                                {"gui_style_text", Style(0)}}));
  return o;
}

// The size comes before the text here and has no default. The text is aligned to the left, which
// suits longer descriptions.
Obj Box(const std::string& id, const V& at, const V& size, const std::string& text) {
  Obj o = Widget(id, at, size);
  o.components.push_back(Component("gui_box", {{"center", true},
                                               {"Shadow", true},
                                               {"font_size", 1.8},
                                               {"depth", 4},
                                               {"text", text},
                                               {"gui_style", Style(0, "MiddleLeft")}}));
  return o;
}

// The size is fixed at 0.24 by 0.07, so callers that stack tumblers need a step above 0.07; the
// taken town window uses 0.1.
Obj Tumbler(const std::string& id, const V& at, const std::string& text) {
  Obj o = Widget(id, at, {0.24f, 0.07f, 1});
  o.components.push_back(Component("gui_tumbler", {{"center", true},
                                                   {"Shadow", true},
                                                   {"font_size", 2},
                                                   {"depth", 4},
                                                   {"texture", Art("window_button")},
                                                   {"texture_box", Art("select_frame")},
                                                   {"texture_true", Art("cross_hit")},
                                                   {"text", text},
                                                   {"gui_style_text", Style(0)}}));
  return o;
}

// A group without a component, used to show or hide a set of widgets together. The id is set to
// the name because references look objects up by id.
Obj Page(const std::string& name) {
  Obj page = Point(name, {});
  page.id = name;
  return page;
}

using window_parts::Refs;

// ---- 14: booty and prisoners ----
Obj Booty() {
  // Two pages share one root. What belongs to one page is added to that page and vanishes with it;
  // what has to stay on both, the army's bar and the Back button, is added to the root. The
  // component refers to widgets by id, so it does not matter which page holds them.
  Obj root = Root("booty");
  // Page 0: the bag on the left, the pile on the right, the transfers between them.
  Obj items = Page("page_items");
  // The items page is covered almost entirely, from 0.02 to 0.98 across. The prisoners page has no
  // such plate, as it would hide the soldier shown in the middle.
  items.Add(Backdrop({0.5f, 0.47f, 0}, {0.96f, 0.86f, 1}));
  items.Add(Label("lab_inventory_0", {0.25f, 0.1f, 0}, "inventory", 2.8f));
  items.Add(Label("lab_inventory_1", {0.75f, 0.1f, 0}, "booty", 2.8f));
  // The left grid ends at 0.43 and the right one starts at 0.56, and the transfer buttons, 0.465
  // to 0.535, fit in between.
  items.Add(Inventory("inventory_0", {0.05f, 0.14f, 0}, {0.38f, 0.56f, 1}, 0, 5));
  items.Add(Inventory("inventory_1", {0.56f, 0.14f, 0}, {0.38f, 0.56f, 1}, 1, 5));
  // Arrows point where the goods go: right for giving from the bag to the pile, left for taking
  // from the pile. The doubled arrow stands for the "all" variant. The wider step between the two
  // pairs, 0.14 against 0.1, keeps giving and taking apart.
  items.Add(Button("but_give", {0.5f, 0.26f, 0}, ">", {0.07f, 0.08f, 1}));
  items.Add(Button("but_give_all", {0.5f, 0.36f, 0}, ">>", {0.07f, 0.08f, 1}));
  items.Add(Button("but_take", {0.5f, 0.5f, 0}, "<", {0.07f, 0.08f, 1}));
  items.Add(Button("but_take_all", {0.5f, 0.6f, 0}, "<<", {0.07f, 0.08f, 1}));
  items.Add(Label("lab_money", {0.5f, 0.78f, 0}, "+0", 3.2f));
  root.Add(std::move(items));

  // Page 1: the army's prisoners on the left, the battle's on the right, the soldier shown
  // between them by the preview stage.
  Obj prisoners = Page("page_prisoners");
  // Hidden at the start, so the items page is the one in view until the window switches over.
  prisoners.active = false;
  prisoners.Add(Label("lab_units_0", {0.19f, 0.08f, 0}, "Your Captives (0)", 2.6f));
  prisoners.Add(Label("lab_units_1", {0.72f, 0.08f, 0}, "Captives (0)", 2.6f));
  // The last argument is the number the list reports as, and it matches the suffix of the id. The
  // lists cover 0.03 to 0.33 and 0.57 to 0.87, with the soldier between them.
  prisoners.Add(Units("units_list_0", {0.03f, 0.12f, 0}, {0.3f, 0.5f, 1}, 0));
  prisoners.Add(Units("units_list_1", {0.57f, 0.12f, 0}, {0.3f, 0.5f, 1}, 1));
  prisoners.Add(Bar("bar_squad_1", {0.72f, 0.84f, 0}, {0.9f, 0.35f, 0.3f, 1}));
  // Four arrays read with one index: 0 moves one prisoner, 1 a whole type, 2 all of them. Their
  // entries have to stay in the same order, or a button would show the mark of another.
  const char* kMarks[] = {"<", "<<", "<<<"};
  const char* kGiveMarks[] = {">", ">>", ">>>"};
  const char* kTake[] = {"but_take_prisoner", "but_take_prisoner_type", "but_take_prisoner_all"};
  const char* kGive[] = {"but_give_prisoner", "but_give_prisoner_type", "but_give_prisoner_all"};
  for (int i = 0; i < 3; ++i) {
    // Each row of buttons stands under the list the prisoners leave: giving at 0.1, 0.19 and 0.28
    // under the army's list, taking at 0.63, 0.72 and 0.81 under that of the battle.
    const float x = 0.1f + 0.09f * static_cast<float>(i);
    prisoners.Add(Button(kTake[i], {0.63f + 0.09f * static_cast<float>(i), 0.74f, 0}, kMarks[i], {0.08f, 0.07f, 1}));
    prisoners.Add(Button(kGive[i], {x, 0.74f, 0}, kGiveMarks[i], {0.08f, 0.07f, 1}));
  }
  // Sits inside the prisoners page, so it disappears with the page but can also be hidden alone
  // through the window_info field.
  Obj panel = Page("window_info");
  Obj plate = Backdrop({0.45f, 0.94f, 0}, {0.36f, 0.08f, 1});
  // The items page already has a Backdrop, and both would otherwise have the same id within this
  // window.
  plate.id = "info_backdrop";
  panel.Add(std::move(plate));
  // The level text and the price pair share one strip. The caption is lab_price and the amount is
  // just "price", and the component has a field for each.
  panel.Add(Label("lab_level", {0.37f, 0.94f, 0}, "", 2.4f, {0.18f, 0.05f, 1}));
  panel.Add(Label("lab_price", {0.5f, 0.94f, 0}, "price", 2.4f, {0.1f, 0.05f, 1}));
  panel.Add(Label("price", {0.58f, 0.94f, 0}, "", 2.4f, {0.1f, 0.05f, 1}));
  prisoners.Add(std::move(panel));
  root.Add(std::move(prisoners));

  // The army's bar shows on both pages: its capacity is what the prisoner page fills.
  root.Add(Bar("bar_squad_0", {0.25f, 0.84f, 0}, {0.4f, 0.75f, 0.95f, 1}));
  root.Add(Button("button_back", {0.88f, 0.92f, 0}, "Back", {0.16f, 0.07f, 1}));

  // The order of the array gives the pages their numbers: items are 0 and prisoners 1. Pages and
  // the info strip are referred to as objects, the rest by component type.
  Json f = {{"window", Json::array({Ref("page_items"), Ref("page_prisoners")})},
            {"window_info", Ref("window_info")},
            {"inventory_0", RefTo("inventory_0", "gui_inventory")},
            {"inventory_1", RefTo("inventory_1", "gui_inventory")},
            {"units_list_0", RefTo("units_list_0", "gui_units2")},
            {"units_list_1", RefTo("units_list_1", "gui_units2")},
            {"bar_squad_0", RefTo("bar_squad_0", "gui_bar")},
            {"bar_squad_1", RefTo("bar_squad_1", "gui_bar")}};
  // The one field whose name differs from the widget's id: but_back points at button_back. That is
  // why it is set here and not in the loop, which uses one string for both.
  f["but_back"] = RefTo("button_back", "gui_button2");
  for (const char* b : {"but_take", "but_take_all", "but_give", "but_give_all", "but_take_prisoner",
                        "but_take_prisoner_type", "but_take_prisoner_all", "but_give_prisoner", "but_give_prisoner_type",
                        "but_give_prisoner_all"})
    f[b] = RefTo(b, "gui_button2");
  for (const char* l : {"lab_level", "lab_money", "price", "lab_price", "lab_units_0", "lab_units_1", "lab_inventory_0",
                        "lab_inventory_1"})
    f[l] = RefTo(l, "gui_label");
  root.components.push_back(Component("gwn_booty", f));
  return root;
}

// ---- 79, 78, 49: the upkeep reports ----
Obj DeathSoldiers() {
  // The plain form of a report: a title with a count, a list and a button that closes it. Windows
  // 78 and 49 follow the same layout.
  Obj root = Root("death_soldiers");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.5f, 0.8f, 1}));
  root.Add(Label("lab_name", {0.5f, 0.16f, 0}, "Dead soldiers (0)", 3));
  // Placed by its corner: x runs from 0.28 to 0.72 within a backdrop from 0.25 to 0.75, and y ends
  // at 0.76, above the Close button.
  root.Add(Names("list", {0.28f, 0.22f, 0}, {0.44f, 0.54f, 1}));
  root.Add(Button("button_close", {0.5f, 0.84f, 0}, "Close", {0.2f, 0.07f, 1}));
  root.components.push_back(Component("gwn_death_soldiers", {{"list", RefTo("list", "gui_list")},
                                                             {"lab_name", RefTo("lab_name", "gui_label")},
                                                             {"button_close", RefTo("button_close", "gui_button2")}}));
  return root;
}

// The same frame as the report of dead soldiers, but animals are shown as items in a grid, so the
// component has an `inventory` field where the other has `list`.
Obj DeathHorses() {
  Obj root = Root("death_horses");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.5f, 0.8f, 1}));
  root.Add(Label("lab_name", {0.5f, 0.16f, 0}, "Dead animals (0)", 3));
  // Index 0 also switches the slot numbers on.
  root.Add(Inventory("inventory", {0.28f, 0.22f, 0}, {0.44f, 0.54f, 1}, 0, 5));
  root.Add(Button("button_close", {0.5f, 0.84f, 0}, "Close", {0.2f, 0.07f, 1}));
  root.components.push_back(Component("gwn_death_horses", {{"inventory", RefTo("inventory", "gui_inventory")},
                                                           {"lab_name", RefTo("lab_name", "gui_label")},
                                                           {"button_close", RefTo("button_close", "gui_button2")}}));
  return root;
}

// Differs from the other two reports in its extra line, lab_info, under the title. To make room
// the backdrop is larger and the list starts at 0.25, not 0.22. The button is button_back here,
// not button_close, and the field has the same name.
Obj Deserters() {
  Obj root = Root("deserters");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.56f, 0.84f, 1}));
  root.Add(Label("lab_deserters", {0.5f, 0.13f, 0}, "Deserters.(0)", 3));
  root.Add(Label("lab_info", {0.5f, 0.2f, 0}, "", 2, {0.5f, 0.06f, 1}));
  root.Add(Names("list", {0.28f, 0.25f, 0}, {0.44f, 0.52f, 1}));
  root.Add(Button("button_back", {0.5f, 0.86f, 0}, "Back", {0.2f, 0.07f, 1}));
  root.components.push_back(Component("gwn_deserters", {{"button_back", RefTo("button_back", "gui_button2")},
                                                         {"lab_deserters", RefTo("lab_deserters", "gui_label")},
                                                         {"lab_info", RefTo("lab_info", "gui_label")},
                                                         {"list", RefTo("list", "gui_list")}}));
  return root;
}

// ---- 21: the taken town ----
Obj TownLoss() {
  Obj root = Root("town_loss");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.8f, 0.86f, 1}));
  root.Add(Label("lab_loss", {0.5f, 0.12f, 0}, "", 3.2f, {0.6f, 0.06f, 1}));  // the window names the town
  // A gui_label with empty text and neither font nor style: a frame for the picture, 0.15 to 0.33
  // across. It ends at 0.44, and the name goes underneath at 0.48.
  Obj photo = Widget("lab_photo", {0.24f, 0.32f, 0}, {0.18f, 0.24f, 1});
  photo.components.push_back(Component("gui_label", {{"center", true}, {"depth", 5}, {"text", ""}}));
  root.Add(std::move(photo));
  root.Add(Label("lab_name", {0.24f, 0.48f, 0}, "", 2.4f));
  root.Add(Label("lab_clan", {0.6f, 0.24f, 0}, "", 2.6f, {0.4f, 0.05f, 1}));
  root.Add(Label("lab_name_owner", {0.6f, 0.32f, 0}, "", 2.4f, {0.4f, 0.05f, 1}));
  // Filled side by side in the loop, so that entry i of both belongs to mode i: 0 free, 1 paid, 2
  // no recruiting.
  std::vector<std::string> tumblers, boxes;
  const char* kModes[] = {"Free recruit", "Paid recruit", "No recruit"};
  for (int i = 0; i < 3; ++i) {
    // Rows at 0.56, 0.66 and 0.76. Each has a tumbler from 0.12 to 0.36 and its text box from 0.40
    // to 0.84.
    const float y = 0.56f + 0.1f * static_cast<float>(i);
    tumblers.push_back("tumb_recruit_" + std::to_string(i));
    boxes.push_back("lab_recruit_" + std::to_string(i));
    root.Add(Tumbler(tumblers.back(), {0.24f, y, 0}, kModes[i]));
    // Starts empty; the component reaches the three boxes through the lab_recruit array.
    root.Add(Box(boxes.back(), {0.62f, y, 0}, {0.44f, 0.08f, 1}, ""));
  }
  root.Add(Button("button_back", {0.5f, 0.88f, 0}, "Back", {0.2f, 0.07f, 1}));
  // The arrays keep the order in which the loop made the widgets, so a tumbler and its text are
  // found under the same index.
  root.components.push_back(Component("gwn_town_loss", {{"button_back", RefTo("button_back", "gui_button2")},
                                                        {"lab_loss", RefTo("lab_loss", "gui_label")},
                                                        {"lab_name", RefTo("lab_name", "gui_label")},
                                                        {"lab_photo", RefTo("lab_photo", "gui_label")},
                                                        {"lab_clan", RefTo("lab_clan", "gui_label")},
                                                        {"lab_name_owner", RefTo("lab_name_owner", "gui_label")},
                                                        {"tumb_recruit", Refs(tumblers, "gui_tumbler")},
                                                        {"lab_recruit", Refs(boxes, "gui_box")}}));
  return root;
}

// ---- 28: the defence request ----
Obj DefenceTown() {
  // The root is called attack_town while the component is gwn_defence_town; the two names are
  // independent, and looking for one will not find the other.
  Obj root = Root("attack_town");
  // A small dialog, 0.2 to 0.8 across and 0.3 to 0.6 down, with two buttons side by side.
  root.Add(Backdrop({0.5f, 0.45f, 0}, {0.6f, 0.3f, 1}));
  root.Add(Label("label", {0.5f, 0.38f, 0}, "Castle where you are in the siege.", 3, {0.54f, 0.08f, 1}));
  root.Add(Button("button_defend", {0.4f, 0.52f, 0}, "Defend", {0.16f, 0.07f, 1}));
  root.Add(Button("button_back", {0.6f, 0.52f, 0}, "Back", {0.16f, 0.07f, 1}));
  root.components.push_back(Component("gwn_defence_town", {{"button_back", RefTo("button_back", "gui_button2")},
                                                            {"button_defend", RefTo("button_defend", "gui_button2")},
                                                            {"label", RefTo("label", "gui_label")}}));
  return root;
}

// ---- the older map menus ----
Obj Menu(const std::string& id, const std::string& type, Json fields = Json::object(), bool active = false) {
  // The object keeps the plain name, while its id gets a legacy_ prefix that sets it apart from
  // widgets of the newer windows. References must use the prefixed form: Menu("menu_unit") is
  // reached as legacy_menu_unit. No caller passes `active`, so each of these menus starts hidden.
  Obj o = Point(id, {});
  o.id = "legacy_" + id;
  o.active = active;
  o.components.push_back(Component(type, std::move(fields)));
  return o;
}

Obj ScrollText(const std::string& id, const V& at, const V& size) {
  Obj o = Widget(id, at, size);
  Json style = Style(0, "UpperLeft");
  // Wrapping is added to a copy of the common style, before the component takes it, so other
  // labels are not affected.
  style["wordWrap"] = true;
  o.components.push_back(Component("gui_label_scroll", {{"center", true},
                                                        {"font_size", 2},
                                                        {"text_max_size", Vec2(1, 1)},
                                                        {"scroll_size", Vec2(0.2f, 0)},
                                                        {"gui_style", style}}));
  return o;
}

// One tree with the sc_gui component on its root and one child for each menu. References go both
// ways: the root points at the menus, and the inventory parts point back at the root through
// script_gui. They are all by id, so they can name objects that are added further down.
Obj LegacyMenus() {
  Obj root = Point("GUI", {});
  root.id = "legacy_gui";
  // The root is switched off as well as each menu in it, so switching on the root does not by
  // itself switch on a menu.
  root.active = false;
  // Both ids belong to objects added later in this function. legacy_inventory_man even sits inside
  // another menu, the inventory.
  root.Add(Menu("menu_unit", "sc_gui_units",
                {{"inventory_man_ob", Ref("legacy_inventory_man")}, {"info_ob", Ref("legacy_menu_info_unit")},
                 {"button_style_0", Style(0)}}));
  root.Add(Menu("menu_info_unit", "sc_gui_info"));
  // Points at its own two children, the bag and the man; both must keep the ids set below.
  Obj inventory = Menu("menu_inventory", "sc_gui_inventory",
                       {{"inventory_ob", Ref("legacy_inventory")}, {"inventory_man_ob", Ref("legacy_inventory_man")}});
  Obj bag = Widget("legacy_inventory", {0.05f, 0.2f, 0}, {0.3f, 0.5f, 1});
  // Four slots of 0.07 make 0.28, which fits the bag's width of 0.3.
  bag.components.push_back(Component("sc_inventory", {{"scale", Vec2(4, 4)},
                                                      {"slot_size", Vec2(0.07f, 0)},
                                                      {"texture", Art("panel")},
                                                      {"texture_select", Art("select_frame")},
                                                      {"script_gui", RefTo("legacy_gui", "sc_gui")}}));
  inventory.Add(std::move(bag));
  Obj man = Point("inventory_man", {});
  // Point uses its argument as the name, so the id has to be set by hand. Three places refer to
  // this one object: the unit menu, the inventory menu and the root component.
  man.id = "legacy_inventory_man";
  man.components.push_back(Component("sc_man_inventory", {{"tex_select", Art("select_frame")},
                                                          {"gui_style", Style(0)},
                                                          {"script_gui", RefTo("legacy_gui", "sc_gui")}}));
  inventory.Add(std::move(man));
  root.Add(std::move(inventory));

  // Entry 0 of the button array is Fight and entry 1 is Close, so the numbers in the ids give the
  // order.
  Obj fight = Menu("menu_fight", "sc_gui_fight",
                   {{"button", Json::array({RefTo("legacy_fight_button_0", "gui_button2"),
                                            RefTo("legacy_fight_button_1", "gui_button2")})},
                    {"label_0", RefTo("legacy_fight_label_0", "gui_label_scroll")},
                    {"label_1", RefTo("legacy_fight_label_1", "gui_label_scroll")}});
  fight.Add(Backdrop({0.5f, 0.5f, 0}, {0.9f, 0.8f, 1}));
  // Renames the child added last, so it must directly follow the Add of the backdrop; with another
  // Add in between it would rename that widget. The fight and info menus each have a backdrop in
  // this same tree and need different ids.
  fight.children.back().id = "legacy_fight_backdrop";
  // Two text columns, 0.08 to 0.48 and 0.52 to 0.92, inside a backdrop from 0.05 to 0.95.
  fight.Add(ScrollText("legacy_fight_label_0", {0.28f, 0.45f, 0}, {0.4f, 0.6f, 1}));
  fight.Add(ScrollText("legacy_fight_label_1", {0.72f, 0.45f, 0}, {0.4f, 0.6f, 1}));
  fight.Add(Button("legacy_fight_button_0", {0.4f, 0.84f, 0}, "Fight", {0.16f, 0.07f, 1}));
  fight.Add(Button("legacy_fight_button_1", {0.6f, 0.84f, 0}, "Close", {0.16f, 0.07f, 1}));
  root.Add(std::move(fight));

  // The variable is called `enemy`, but the menu is menu_info and its children use the
  // legacy_info_ stem.
  Obj enemy = Menu("menu_info", "sc_gui_menuinfo",
                   {{"label", RefTo("legacy_info_label", "gui_label_scroll")},
                    {"button_go", RefTo("legacy_info_go", "gui_button2")},
                    {"button_back", RefTo("legacy_info_back", "gui_button2")}});
  enemy.Add(Backdrop({0.5f, 0.5f, 0}, {0.5f, 0.8f, 1}));
  enemy.children.back().id = "legacy_info_backdrop";
  enemy.Add(ScrollText("legacy_info_label", {0.5f, 0.45f, 0}, {0.44f, 0.6f, 1}));
  enemy.Add(Button("legacy_info_go", {0.42f, 0.84f, 0}, "Go", {0.14f, 0.07f, 1}));
  enemy.Add(Button("legacy_info_back", {0.58f, 0.84f, 0}, "Back", {0.14f, 0.07f, 1}));
  root.Add(std::move(enemy));

  // The Back button is referred to as gui_button here, not as gui_button2 like those of the other
  // menus, so the widget below must carry that type.
  Obj siege = Menu("menu_siege", "sc_gui_buildsiege",
                   {{"bar", RefTo("legacy_siege_bar", "sc_bar")}, {"button_back", RefTo("legacy_siege_back", "gui_button")}});
  // Made with Point, which takes just a position, so id and scale are set separately.
  Obj bar = Point("bar", {0.3f, 0.45f, 0});
  bar.id = "legacy_siege_bar";
  bar.scale = {0.8f, 0.08f, 1};
  bar.components.push_back(Component("sc_bar", {{"texture_0", Art("enemy_bar_back")}, {"texture_1", Art("bar_fill")}}));
  siege.Add(std::move(bar));
  Obj back = Widget("legacy_siege_back", {0.5f, 0.6f, 0}, {0.16f, 0.07f, 1});
  // Built by hand because the Button helper yields the gui_button2 type, which the siege menu's
  // reference would not match.
  back.components.push_back(Component("gui_button", {{"center", true},
                                                     {"font_size", 2.5},
                                                     {"text", "Back"},
                                                     {"gui_style", Style(0)},
                                                     {"gui_style_text", Style(0)}}));
  siege.Add(std::move(back));
  root.Add(std::move(siege));
  root.Add(Menu("icon", "sc_gui_icon"));

  // The first menus, the man and the icon are referred to as objects, while fight, info and siege
  // are referred to by their component type, which has to equal the type passed to Menu above.
  // Apart from body_screen, the ids are the prefixed ones.
  root.components.push_back(Component("sc_gui", {{"script_body_ob", Ref("body_screen")},
                                                 {"menu_unit", Ref("legacy_menu_unit")},
                                                 {"menu_info_unit", Ref("legacy_menu_info_unit")},
                                                 {"menu_inventory", Ref("legacy_menu_inventory")},
                                                 {"menu_inventory_man", Ref("legacy_inventory_man")},
                                                 {"icon", Ref("legacy_icon")},
                                                 {"menu_fight", RefTo("legacy_menu_fight", "sc_gui_fight")},
                                                 {"menu_info", RefTo("legacy_menu_info", "sc_gui_menuinfo")},
                                                 {"menu_siege", RefTo("legacy_menu_siege", "sc_gui_buildsiege")},
                                                 {"gui_style_0", Style(0, "UpperLeft")},
                                                 {"gui_style_1", Style(0, "UpperLeft")},
                                                 {"button_style_0", Style(0)}}));
  return root;
}

}  // namespace booty_parts

// Makes the tree available outside booty_parts. It is returned alone and not in the WindowSet
// because these menus have no window number.
Obj LegacyMapMenus() { return booty_parts::LegacyMenus(); }

// Each number must stay with its builder, as it is the one thing that tells the windows apart in
// the set: 49, 78 and 79 all look much alike on screen.
WindowSet BootyWindows() {
  WindowSet set;
  set.windows.emplace_back(14, booty_parts::Booty());
  set.windows.emplace_back(21, booty_parts::TownLoss());
  set.windows.emplace_back(28, booty_parts::DefenceTown());
  set.windows.emplace_back(49, booty_parts::Deserters());
  set.windows.emplace_back(78, booty_parts::DeathHorses());
  set.windows.emplace_back(79, booty_parts::DeathSoldiers());
  return set;
}

}  // namespace assets::campaign
