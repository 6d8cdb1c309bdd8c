// Towns: the town menus and the town walk, businesses, own towns and defences, the profit report.
// Widgets are placed by their local position and sized by their scale in screen fractions laid
// out for 1280x720 (buttons and labels by their centre, lists by their top-left corner). Texts
// are English stand-ins the windows replace from the text tables.
#include <string>
#include <utility>
#include <vector>

#include "battle.h"
#include "battle_hud.h"
#include "campaign_screens.h"
#include "window_parts.h"

namespace assets::campaign {

namespace town_layouts {

using battle::RefTo;
using window_parts::Backdrop;
using window_parts::Root;
using window_parts::Style;
using window_parts::Vec2;
using window_parts::Widget;

using V = eng::Vector3;
using C = eng::Color;

// Joins the shared battle HUD prefix to a bare picture name, so Hud("panel") and
// Hud("select_frame") point at pictures of the battle set. Nothing here checks that the picture
// exists.
std::string Hud(const std::string& name) { return battle::kHud + name; }

// A text widget with this page's default size and font. The size comes after the font size here
// but before the text in MapLabel, so take care when passing arguments on. An empty text is
// normal: the widget is then just a named place for the window to write to.
Obj Label(const std::string& id, const V& at, const std::string& text, float font_size = 2.5f,
          const V& size = {0.3f, 0.06f, 1}, const std::string& alignment = "MiddleCenter") {
  return window_parts::MapLabel(id, at, size, text, font_size, alignment);
}

Obj Button(const std::string& id, const V& at, const std::string& text, const V& size = {0.2f, 0.065f, 1}) {
  Obj o = window_parts::Button(id, at, text, size);
  // The depth is written into the last component, so this relies on window_parts::Button leaving
  // its button component at the end of the list. If something were appended after it, the depth
  // would land in the wrong fields.
  o.components.back()["fields"]["depth"] = 3;
  return o;
}

// A grouping node the window shows or hides as a whole.
Obj Panel(const std::string& id, bool active = true) {
  Obj o = Point(id, {});
  // References to a panel, such as Ref("win_create") or Ref("layout_0"), go by this id. It has to
  // stay unique within the window.
  o.id = id;
  o.active = active;
  return o;
}

using window_parts::Refs;

// One-line text: without word wrap a long caption runs on in its row instead of breaking into a
// second line that a list row or a tile has no height for.
Json Framed(const std::string& alignment = "MiddleCenter") {
  Json s = Style(0, alignment);
  s["wordWrap"] = false;
  return s;
}

// A tile's name over two lines where one is too short ("Moinho de vento").
Json Wrapped() {
  // The same base style as Framed with wrapping turned on and the alignment fixed to the middle,
  // so a one-line name and a two-line name are both centred in the tile.
  Json s = Style(0, "MiddleCenter");
  s["wordWrap"] = true;
  return s;
}

// A grid of picture tiles (gui_inventory_hard): `columns` x `rows` tiles of `tile` (W, H).
// `pick`: a tap on a tile is the window's to act on, and the tile chosen is marked.
Obj Tiles(const std::string& id, const V& corner, const V& size, float columns, float rows, float tile,
          bool colored = false, bool pick = true) {
  // `tile` is a fraction of the screen width, and the factor 16/9 turns it into the matching
  // fraction of the height, which keeps a tile square. For tile = 0.09 the height is 0.16: 0.09 *
  // 1280 and 0.16 * 720 are both 115.2 pixels. `tile` is a float, so 16 / 9 is not cut down to 1
  // by integer division. `size` is the whole widget and is not derived from the tiles; the caller
  // has to make the two agree.
  Obj o = Widget(id, corner, size);
  o.components.push_back(Component("gui_inventory_hard", {{"slot_size", Vec2(tile * 16 / 9, tile * 16 / 9)},
                                                          {"fon_size", Vec2(tile, tile * 16 / 9)},
                                                          {"price_pos", Vec2(0, 0)},
                                                          {"text_pos1", Vec2(0, tile * 12)},
                                                          {"scale", Vec2(columns, rows)},
                                                          {"scroll_size", Vec2(0.01f, 0)},
                                                          {"slot_step", 2},
                                                          {"font_size", 1.8},
                                                          {"font_size_price", 1.2},
                                                          {"shadow", true},
                                                          {"image_color", colored},
                                                          {"select", pick},
                                                          {"box", true},
                                                          {"texture_select", Hud("select_frame")},
                                                          {"gui_style_text", Framed("UpperCenter")}}));
  return o;
}

// A column of buttons from `top` down, one per (id, caption).
// The menus' buttons are wide enough for the longest caption in any language ("Прогуляться по
// городу", "Combattimento / Squadra") on one line.
constexpr float kMenuButtonWidth = 0.27f;

// Adds the buttons to `root` and returns `fields` with one reference per button. `fields` is taken
// by value, so the caller's own object stays unchanged and the result has to be assigned back, as
// TownMenu does. Row i is centred at top + step * i: with top 0.28 and step 0.08 the third button
// is at 0.44. An empty list adds nothing and returns the fields as they came.
Json Column(Obj& root, const std::vector<std::pair<std::string, std::string>>& buttons, float x, float top,
            float step, Json fields = Json::object()) {
  for (size_t i = 0; i < buttons.size(); ++i) {
    root.Add(Button(buttons[i].first, {x, top + step * static_cast<float>(i), 0}, buttons[i].second,
                    {kMenuButtonWidth, 0.065f, 1}));
    // The id serves twice, as the widget's id and as the name of the window component's field. A
    // button id in the lists below therefore can't be renamed alone: the field would change its
    // name with it. A repeated id would overwrite the earlier reference.
    fields[buttons[i].first] = RefTo(buttons[i].first, "gui_button2");
  }
  return fields;
}

// ---- 8, 41, 43: a settlement the player does not rule ----

Obj TownMenu(const std::string& name, const std::vector<std::pair<std::string, std::string>>& buttons, bool arena) {
  // Shared builder of the three menus for settlements of others: photo, name, clan and owner on
  // the left, the buttons in a column on the right. The menus differ in their button lists and in
  // whether they have the arena label; `name` becomes the root's name. The texts put in here are
  // placeholders.
  Obj root = Root(name);
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.8f, 0.86f, 1}));
  Obj photo = Widget("lab_photo", {0.32f, 0.47f, 0}, {0.4f, 0.5f, 1});
  photo.components.push_back(Component("gui_label", {{"center", true}, {"depth", 4}, {"text", ""}, {"gui_style", Style(0)}}));
  root.Add(std::move(photo));
  root.Add(Label("lab_name", {0.32f, 0.13f, 0}, "Town", 3.4f, {0.42f, 0.06f, 1}));
  root.Add(Label("lab_clan", {0.32f, 0.19f, 0}, "", 2.8f, {0.42f, 0.05f, 1}));
  root.Add(Label("lab_name_owner", {0.32f, 0.77f, 0}, "", 2.4f, {0.42f, 0.05f, 1}));
  Json f = {{"lab_photo", RefTo("lab_photo", "gui_label")},
            {"lab_name", RefTo("lab_name", "gui_label")},
            {"lab_clan", RefTo("lab_clan", "gui_label")},
            {"lab_name_owner", RefTo("lab_name_owner", "gui_label")}};
  // The label starts hidden, and the lab_arena field exists just in the menu that has the widget.
  // The village and port menus carry neither, so their component gets no reference to a widget
  // that is not there.
  if (arena) {
    Obj a = Label("lab_arena", {0.32f, 0.83f, 0}, "Arena", 2.4f, {0.2f, 0.05f, 1});
    a.active = false;
    root.Add(std::move(a));
    f["lab_arena"] = RefTo("lab_arena", "gui_label");
  }
  // Centres the column on 0.5 whatever its length. Ten buttons start at 0.5 - 0.068 * 9 / 2 =
  // 0.194 and end at 0.806; the village's seven run from 0.296 to 0.704. The list must have at
  // least one entry, because size() - 1 is unsigned and would wrap round to a huge number. Twelve
  // rows still fit the 0.86 backdrop; thirteen would need 0.881.
  const float step = 0.068f, top = 0.5f - step * static_cast<float>(buttons.size() - 1) / 2;
  // `f` goes in with the label references and comes back with the buttons added. This has to
  // happen before the component is built from it on the next line.
  f = Column(root, buttons, 0.72f, top, step, f);
  root.components.push_back(Component("gwn_menu_town", f));
  return root;
}

// In this family of menus button_solders is the recruiting button and button_squad opens the
// squad. The menus of the player's own settlements use button_solders for the squad instead, so
// captions can't be copied from one family to the other by id.
Obj Town() {
  return TownMenu("menu_town",
                  {{"button_recruit", "Volunteers"}, {"button_solders", "Recruit soldiers"}, {"button_market", "Market"},
                   {"button_bis", "Buy land"},       {"button_town", "Town"},               {"button_fight", "Fight / Squad"},
                   {"button_oath", "Oath"},          {"button_squad", "Squad"},             {"button_wait", "Wait"},
                   {"button_back", "Back"}},
                  true);
}

// A village swears no oath and has no streets.
Obj Village() {
  return TownMenu("menu_village",
                  {{"button_recruit", "Volunteers"}, {"button_market", "Market"}, {"button_bis", "Buy land"},
                   {"button_fight", "Fight / Squad"}, {"button_squad", "Squad"},  {"button_wait", "Wait"},
                   {"button_back", "Back"}},
                  false);
}

// The town's list with ships in place of button_solders, so it also has ten rows and the same
// column span of 0.194 to 0.806. It offers the town walk but has no arena label.
Obj Port() {
  return TownMenu("menu_port",
                  {{"button_recruit", "Volunteers"}, {"button_market", "Market"}, {"button_ships", "Ships"},
                   {"button_bis", "Buy land"},       {"button_town", "Town"},     {"button_fight", "Fight / Squad"},
                   {"button_oath", "Oath"},          {"button_squad", "Squad"},   {"button_wait", "Wait"},
                   {"button_back", "Back"}},
                  false);
}

// ---- 58: the town walk ----

Obj TownWalk() {
  // Unlike the other menus, the rows here have fixed positions: the column fills 0.28, 0.36, 0.44
  // and 0.52, the arena button goes on at 0.6 in the same step, and Back stands apart at 0.72.
  // Adding a row to the column would put it on top of the arena button.
  Obj root = Root("menu_town2");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.4f, 0.62f, 1}));
  Json f = Column(root,
                  {{"button_bis", "Buy land"},
                   {"button_create_buisnese", "Create production"},
                   {"button_street", "Stroll around the city"},
                   {"button_tavern", "Tavern"}},
                  0.5f, 0.28f, 0.08f);
  // Built apart from the column because Column adds its buttons as visible and gives no handle to
  // them afterwards. While it is hidden its row is a gap above Back; the other buttons don't move
  // up.
  Obj arena = Button("button_arena", {0.5f, 0.6f, 0}, "Arena", {kMenuButtonWidth, 0.065f, 1});
  arena.active = false;  // shown where there is an arena
  root.Add(std::move(arena));
  root.Add(Button("button_back", {0.5f, 0.72f, 0}, "Back"));
  // Buttons added outside Column need their references written by hand, and before the component
  // takes `f` below.
  f["button_arena"] = RefTo("button_arena", "gui_button2");
  f["button_back"] = RefTo("button_back", "gui_button2");
  root.components.push_back(Component("gwn_menu_town2", f));
  // The window's code captions the others; the tavern takes the own menu's row.
  root.components.push_back(window_parts::CaptionFiller(
      Json::array({window_parts::ButtonCaption("button_tavern", window_parts::Table::gwn_town, 1)})));
  return root;
}

// ---- 10, 42, 45: a settlement the player rules ----

Obj OwnMenu(const std::string& name, const std::vector<std::pair<std::string, std::string>>& buttons, bool arena) {
  // Shared builder of the three menus for the player's own settlements: one centred column without
  // a photo, read by gwn_menu_st rather than gwn_menu_town. As in TownMenu, the button ids become
  // field names and the arena label exists just where `arena` is set.
  Obj root = Root(name);
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.4f, 0.9f, 1}));
  // The same centring as in TownMenu with a slightly wider step: ten buttons run from 0.185 to
  // 0.815, the village's eight from 0.255 to 0.745. The list must not be empty here either.
  const float step = 0.07f, top = 0.5f - step * static_cast<float>(buttons.size() - 1) / 2;
  Json f = Column(root, buttons, 0.5f, top, step);
  if (arena) {
    // One step above the first button, so it moves with the length of the column. With ten buttons
    // it is centred at 0.115, inside the backdrop that begins at 0.05; with twelve it would be at
    // 0.045 and stick out.
    Obj a = Label("lab_arena", {0.5f, top - 0.07f, 0}, "Arena", 2.4f, {0.2f, 0.05f, 1});
    a.active = false;
    root.Add(std::move(a));
    f["lab_arena"] = RefTo("lab_arena", "gui_label");
  }
  root.components.push_back(Component("gwn_menu_st", f));
  return root;
}

// Two ids share the caption "Recruit soldiers": button_recruit and button_solders1. Plain
// button_solders is the squad here, unlike in the menu of a town the player does not rule.
Obj OwnTown() {
  return OwnMenu("menu_self_town",
                 {{"button_recruit", "Recruit soldiers"}, {"button_solders1", "Recruit soldiers"}, {"button_mercenary", "Tavern"},
                  {"button_market", "Market"},           {"button_bis", "Buy land"},              {"button_town", "Town"},
                  {"button_solders", "Squad"},           {"button_control", "Control"},           {"button_wait", "Wait"},
                  {"button_back", "Back"}},
                 true);
}

Obj OwnVillage() {
  return OwnMenu("menu_self_village",
                 {{"button_recruit", "Recruit soldiers"}, {"button_mercenary", "Tavern"}, {"button_market", "Market"},
                  {"button_bis", "Buy land"},             {"button_solders", "Squad"},    {"button_control", "Control"},
                  {"button_wait", "Wait"},                {"button_back", "Back"}},
                 false);
}

Obj OwnPort() {
  return OwnMenu("menu_self_port",
                 {{"button_recruit", "Recruit soldiers"}, {"button_mercenary", "Tavern"}, {"button_market", "Market"},
                  {"button_ships", "Ships"},              {"button_bis", "Buy land"},     {"button_town", "Town"},
                  {"button_solders", "Squad"},            {"button_control", "Control"},  {"button_wait", "Wait"},
                  {"button_back", "Back"}},
                 false);
}

// ---- 33: the defences ----

// The offers: gates by level, towers (1 a ballista on the walk, 2 a wall tower) and the gate
// weapon (1 the boiling-oil cauldron), as the siege battles build them.
Json Offer(const std::string& picture, int price, int type) {
  // One entry of an offer list. `type` is the value the defence takes when it is bought: the gate
  // level, or the kind of tower or gate weapon. It starts at 1, since 0 stands for an empty place.
  return {{"res_texture", {{"path", Hud(picture)}}}, {"price", price}, {"type", type}};
}

// Three alternative layouts of the walls are built into one window, with the money, the offer list
// and the two buttons shared between them. The component gets parallel arrays, so index l means
// the same layout in `window`, `button_gate`, `button_gate_weapon` and `button_tower`.
Obj Defences() {
  Obj root = Root("menu_town_control");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.84f, 0.86f, 1}));
  root.Add(Label("lab_money", {0.8f, 0.12f, 0}, "0", 3, {0.2f, 0.06f, 1}));
  root.Add(Label("lab_info", {0.5f, 0.82f, 0}, "", 2.6f, {0.6f, 0.05f, 1}));
  // One panel per layout: the castle's four towers, the great town's four on a wider wall, the
  // port's two by the harbour.
  struct Layout {
    // Centres of the tower buttons. Their order is the order of the references the window gets, so
    // moving an entry changes which tower a button stands for.
    std::vector<V> towers;
  };
  const Layout layouts[3] = {
      {{{0.28f, 0.22f, 0}, {0.72f, 0.22f, 0}, {0.28f, 0.46f, 0}, {0.72f, 0.46f, 0}}},
      {{{0.18f, 0.22f, 0}, {0.82f, 0.22f, 0}, {0.18f, 0.46f, 0}, {0.82f, 0.46f, 0}}},
      {{{0.32f, 0.3f, 0}, {0.68f, 0.3f, 0}}},
  };
  // All four arrays get exactly one entry per pass of the loop below. Skipping one for some layout
  // would shift the later layouts against each other.
  Json gates = Json::array(), weapons = Json::array(), towers = Json::array(), windows = Json::array();
  for (int l = 0; l < 3; ++l) {
    // The suffix keeps ids apart between the layouts: the last tower of the second layout is
    // button_tower_1_3. Without it, references by id could not tell the three gates from one
    // another.
    const std::string s = "_" + std::to_string(l);
    Obj panel = Panel("layout" + s, l == 0);
    // The wall must reach just past the towers. At width 0.68 it covers 0.16 to 0.84, with the
    // towers at 0.18 and 0.82; at 0.48 it covers 0.26 to 0.74, with towers at 0.28 and 0.72. The
    // port uses the narrow wall too, its towers standing further in at 0.32 and 0.68.
    Obj wall = Widget("wall" + s, {0.5f, 0.34f, 0}, {l == 1 ? 0.68f : 0.48f, 0.3f, 1});
    Json wall_style = Style(0);
    // The wall is a label without text: its picture comes from the style's normal background. The
    // style is a copy, so other labels keep theirs.
    wall_style["normal"]["background"] = Hud("panel");
    wall.components.push_back(Component("gui_label", {{"center", true}, {"depth", 4}, {"text", ""}, {"gui_style", wall_style}}));
    panel.Add(std::move(wall));
    panel.Add(Button("button_gate" + s, {0.44f, 0.4f, 0}, "1", {0.08f, 0.1f, 1}));
    panel.Add(Button("button_gate_weapon" + s, {0.56f, 0.4f, 0}, "", {0.06f, 0.1f, 1}));
    gates.push_back(RefTo("button_gate" + s, "gui_button2"));
    weapons.push_back(RefTo("button_gate_weapon" + s, "gui_button2"));
    std::vector<std::string> ids;
    for (size_t t = 0; t < layouts[l].towers.size(); ++t) {
      ids.push_back("button_tower" + s + "_" + std::to_string(t));
      panel.Add(Button(ids.back(), layouts[l].towers[t], "", {0.06f, 0.1f, 1}));
    }
    // Tower references are wrapped in an object per layout because their number differs, four,
    // four and two; gates and weapons have one per layout and stay flat lists.
    towers.push_back({{"button", Refs(ids, "gui_button2")}});
    windows.push_back(Ref("layout" + s));
    root.Add(std::move(panel));
  }
  // Placed by its top-left corner, so it covers 0.24 to 0.74 across. The Buy button at 0.82, 0.14
  // wide, begins at 0.75 and stays clear of it.
  Obj list = Widget("inv_list", {0.24f, 0.56f, 0}, {0.5f, 0.15f, 1});
  list.components.push_back(Component("gui_inv_list", {{"slot_size", 0.15},
                                                       {"max_slot_size", 0.52},
                                                       {"slot_step", 0.08},
                                                       {"axis", 1},
                                                       {"shadow", true},
                                                       {"font_size_0", 1.3},
                                                       {"font_size_1", 1.1},
                                                       {"texture_select", Hud("select_frame")},
                                                       {"gui_style_text_0", Framed("UpperLeft")},
                                                       {"gui_style_text_1", Framed("LowerRight")}}));
  root.Add(std::move(list));
  Obj buy = Button("button_buy", {0.82f, 0.64f, 0}, "Buy", {0.14f, 0.065f, 1});
  buy.active = false;  // until an offer list is open
  root.Add(std::move(buy));
  root.Add(Button("button_back", {0.5f, 0.9f, 0}, "Back"));
  Json gate_offers = Json::array();
  static const int kGatePrices[] = {500, 1500, 3000, 5000};
  // Levels count from 1 and the price table from 0: level 3 takes kGatePrices[2], 3000. The bound
  // 4 has to match the length of the table.
  for (int level = 1; level <= 4; ++level) gate_offers.push_back(Offer("but_defence", kGatePrices[level - 1], level));
  // The order of the groups is fixed: gates, towers, gate weapon. The types must also agree with
  // the picture lists given to the component below, where a type is the position of its picture:
  // tower type 2 is use_3, the third path after the empty slot. A new kind needs both an offer
  // here and a picture there.
  Json offers = Json::array({{{"element", gate_offers}},
                             {{"element", Json::array({Offer("but_aim", 800, 1), Offer("use_3", 2500, 2)})}},
                             {{"element", Json::array({Offer("bomb_lit", 1200, 1)})}}});
  root.components.push_back(Component(
      "gwn_town_control",
      {{"button_back", RefTo("button_back", "gui_button2")},
       {"button_buy", RefTo("button_buy", "gui_button2")},
       {"button_gate", gates},
       {"button_gate_weapon", weapons},
       {"button_tower", towers},
       {"lab_money", RefTo("lab_money", "gui_label")},
       {"lab_info", RefTo("lab_info", "gui_label")},
       {"inv_list", RefTo("inv_list", "gui_inv_list")},
       {"objects", offers},
       // Value 0 is an empty place.
       {"res_texture", {{"path", Json::array({Hud("weapon_slot"), Hud("but_aim"), Hud("use_3")})}}},
       {"res_texture_gate_weapon", {{"path", Json::array({Hud("weapon_slot"), Hud("bomb_lit")})}}},
       {"window", windows}}));
  return root;
}

// ---- 46: land businesses ----

Obj LandBusinesses() {
  // Grid on the left, details of the chosen entry on the right. The grid ends at 0.58 and the
  // details column, 0.22 wide around 0.7, begins at 0.59, so widening either makes them meet.
  Obj root = Root("menu_town_bisnes");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.7f, 0.8f, 1}));
  root.Add(Label("lab_money", {0.74f, 0.15f, 0}, "0", 3, {0.16f, 0.06f, 1}));
  Obj grid = Widget("inv_bisnes", {0.2f, 0.2f, 0}, {0.38f, 0.46f, 1});
  // The entries start as an empty array: this layout names no land businesses, in contrast to the
  // production types in Business, which are listed in place.
  grid.components.push_back(Component("gui_inventory_simple", {{"slot_size", Vec2(0.12f, 0.12f)},
                                                               {"scale", Vec2(3, 2)},
                                                               {"scroll_size", Vec2(0.01f, 0)},
                                                               {"slot_step", 2},
                                                               {"font_size", 2},
                                                               {"shadow", true},
                                                               {"select_box", true},
                                                               {"texture_select", Hud("select_frame")},
                                                               {"gui_style_text", Framed("LowerCenter")},
                                                               {"gui_style_text1", Framed("MiddleCenter")},
                                                               {"objects", Json::array()}}));
  root.Add(std::move(grid));
  root.Add(Label("lab_name", {0.7f, 0.3f, 0}, "", 3.2f, {0.22f, 0.06f, 1}));
  root.Add(Label("lab_price", {0.7f, 0.38f, 0}, "", 2.6f, {0.22f, 0.05f, 1}));
  root.Add(Label("lab_profit", {0.7f, 0.45f, 0}, "", 2.6f, {0.22f, 0.05f, 1}));
  root.Add(Button("button_buy", {0.7f, 0.56f, 0}, "Buy", {0.14f, 0.065f, 1}));
  root.Add(Button("button_back", {0.5f, 0.8f, 0}, "Back"));
  root.components.push_back(Component("gwn_bisnes", {{"button_back", RefTo("button_back", "gui_button2")},
                                                     {"button_buy", RefTo("button_buy", "gui_button2")},
                                                     {"lab_money", RefTo("lab_money", "gui_label")},
                                                     {"lab_price", RefTo("lab_price", "gui_label")},
                                                     {"lab_name", RefTo("lab_name", "gui_label")},
                                                     {"lab_profit", RefTo("lab_profit", "gui_label")},
                                                     {"inv_bisnes", RefTo("inv_bisnes", "gui_inventory_simple")}}));
  return root;
}

// ---- 69: the business slots ----

Obj BusinessSlots() {
  // Five rows at 0.26 to 0.58 in steps of 0.08, with Back set apart at 0.74. The captions are
  // placeholders for slots without a business.
  Obj root = Root("menu_bisnes_empty");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.4f, 0.66f, 1}));
  std::vector<std::pair<std::string, std::string>> slots;
  std::vector<std::string> ids;
  // The settlements have five slots; no more buttons than that.
  for (int i = 0; i < 5; ++i) {
    ids.push_back("button_" + std::to_string(i));
    slots.push_back({ids.back(), "<< Empty >>"});
  }
  // The returned fields are dropped on purpose: gwn_buisnes_empty takes the buttons as one ordered
  // array, `button`, where the position is the slot number, and not as separate named fields.
  Column(root, slots, 0.5f, 0.26f, 0.08f);
  root.Add(Button("button_back", {0.5f, 0.74f, 0}, "Back"));
  root.components.push_back(Component("gwn_buisnes_empty", {{"button_back", RefTo("button_back", "gui_button2")},
                                                            {"button", Refs(ids, "gui_button2")}}));
  return root;
}

// ---- 59: one business slot ----

Obj Tab(const std::string& id, float x, const std::string& text) {
  // A tab of the management view. The height 0.16 is fixed so that the tabs stand in one row; just
  // the horizontal centre is the caller's.
  Obj o = Widget(id, {x, 0.16f, 0}, {0.16f, 0.065f, 1});
  o.components.push_back(Component("gui_button_active", {{"center", true},
                                                         {"Shadow", true},
                                                         {"font_size", 2.4},
                                                         {"depth", 3},
                                                         {"texture", Hud("window_button")},
                                                         {"text", text},
                                                         {"gui_style_text", Style(0)}}));
  return o;
}

// A captioned gui_box of fixed size, centred on `at`. The staff page uses it for the seller and
// the supplier.
Obj Box(const std::string& id, const V& at, const std::string& text) {
  Obj o = Widget(id, at, {0.2f, 0.06f, 1});
  o.components.push_back(Component("gui_box", {{"center", true},
                                               {"font_size", 2.6},
                                               {"depth", 4},
                                               {"text", text},
                                               {"gui_style", Style(0)}}));
  return o;
}

// Two views share this window: win_create, visible at first, and win_buisness, hidden at first.
// The money label and Back hang on the root and not in either panel, so they stay when the window
// swaps the views.
Obj Business() {
  Obj root = Root("menu_create_bisnes");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.86f, 0.9f, 1}));
  root.Add(Label("lab_money", {0.84f, 0.1f, 0}, "0", 3, {0.16f, 0.06f, 1}));
  root.Add(Button("button_back", {0.5f, 0.9f, 0}, "Back"));

  // Creation: the types (entry e is type e + 1), the chosen one's rent and resources.
  Obj create = Panel("win_create");
  create.Add(Label("lab_cb_info", {0.5f, 0.1f, 0}, "What production do you want to create?", 3, {0.6f, 0.06f, 1}));
  Obj types = Widget("inv_create_buisness", {0.12f, 0.18f, 0}, {0.36f, 0.5f, 1});
  // The order is the numbering of the business types, not just of the tiles: Coop is 1 and Barn is
  // 6, with 0 left for no business. Reordering the names alone would put a wrong caption on a
  // type. The 3 x 2 grid is full with these six.
  static const char* kTypes[] = {"Coop", "Pigsty", "Stable", "Windmill", "Sawmill", "Barn"};
  Json entries = Json::array();
  for (int e = 0; e < 6; ++e) entries.push_back({{"index", e + 1}, {"text_0", kTypes[e]}});
  types.components.push_back(Component("gui_inventory_simple", {{"slot_size", Vec2(0.11f, 0.11f)},
                                                                {"scale", Vec2(3, 2)},
                                                                {"scroll_size", Vec2(0.01f, 0)},
                                                                {"font_size", 2},
                                                                {"shadow", true},
                                                                {"select_box", true},
                                                                {"texture_select", Hud("select_frame")},
                                                                {"gui_style_text1", Wrapped()},
                                                                {"objects", entries}}));
  create.Add(std::move(types));
  create.Add(Label("lab_info1", {0.7f, 0.22f, 0}, "", 3.2f, {0.3f, 0.06f, 1}));
  create.Add(Label("lab_cb_buildprice", {0.7f, 0.29f, 0}, "", 2.4f, {0.3f, 0.05f, 1}));
  create.Add(Label("lab_cb_resources", {0.7f, 0.36f, 0}, "Necessary resources", 2.4f, {0.3f, 0.05f, 1}));
  // Shown for information: with `pick` off, taps are not the window's to act on and no tile is
  // marked. Three tiles of 0.09 take 0.27 of the 0.3 width.
  create.Add(Tiles("inv_resources", {0.56f, 0.4f, 0}, {0.3f, 0.3f, 1}, 3, 1, 0.09f, false, false));
  create.Add(Button("button_next", {0.7f, 0.8f, 0}, "Next", {0.14f, 0.065f, 1}));
  root.Add(std::move(create));

  // Management: four tabs.
  Obj manage = Panel("win_buisness", false);
  // Tab i, page_i, entry i of `window` and entry i of `draw_money` all belong together. A new or
  // moved tab has to be carried through all of them, as well as the loop bound.
  static const char* kTabs[] = {"room", "management", "workers", "products"};
  std::vector<std::string> tabs, panels;
  for (int i = 0; i < 4; ++i) {
    tabs.push_back("tab_" + std::to_string(i));
    panels.push_back("page_" + std::to_string(i));
    // The centres are 0.23, 0.41, 0.59 and 0.77. With a width of 0.16 that leaves gaps of 0.02 and
    // a row from 0.15 to 0.85, centred on the screen.
    manage.Add(Tab(tabs.back(), 0.23f + 0.18f * static_cast<float>(i), kTabs[i]));
  }
  // The first page is the one left active; the other three are created hidden. Their widgets share
  // the same screen area, so two active pages would draw over each other.
  Obj room = Panel(panels[0]);
  room.Add(Label("lab_start_buisness", {0.3f, 0.3f, 0}, "*", 6, {0.06f, 0.08f, 1}));
  room.Add(Button("button_start", {0.45f, 0.3f, 0}, "Run", {0.16f, 0.065f, 1}));
  room.Add(Button("button_go_build", {0.7f, 0.3f, 0}, "Enter the room", {0.2f, 0.065f, 1}));
  room.Add(Label("lab_need_objects", {0.5f, 0.42f, 0}, "Necessary thing", 2.6f, {0.3f, 0.05f, 1}));
  room.Add(Tiles("inv_objects", {0.3f, 0.46f, 0}, {0.4f, 0.22f, 1}, 4, 1, 0.09f, false, false));
  room.Add(Button("but_take_obj_inv", {0.5f, 0.76f, 0}, "View in inventory", {0.22f, 0.065f, 1}));
  manage.Add(std::move(room));

  Obj staff = Panel(panels[1], false);
  // The page is split into two mirrored halves around 0.5, the seller at 0.32 and the supplier at
  // 0.68, with box, price and button on the same heights.
  staff.Add(Box("box_trader", {0.32f, 0.32f, 0}, "Seller"));
  staff.Add(Label("lab_price_trader", {0.32f, 0.4f, 0}, "", 2.4f, {0.26f, 0.05f, 1}));
  staff.Add(Button("but_recruit_trader", {0.32f, 0.5f, 0}, "Recruit", {0.14f, 0.065f, 1}));
  staff.Add(Box("box_provider", {0.68f, 0.32f, 0}, "Supplier"));
  staff.Add(Label("lab_price_provider", {0.68f, 0.4f, 0}, "", 2.4f, {0.26f, 0.05f, 1}));
  staff.Add(Button("but_recruit_provider", {0.68f, 0.5f, 0}, "Recruit", {0.14f, 0.065f, 1}));
  manage.Add(std::move(staff));

  Obj workers = Panel(panels[2], false);
  workers.Add(Label("lab_animals", {0.3f, 0.23f, 0}, "Animals", 2.4f, {0.3f, 0.05f, 1}));
  // The animals' and the workers' grids are the two with `colored` set. Five by two tiles of 0.06
  // need 0.3 by about 0.213, which fits the 0.4 by 0.24 widget.
  workers.Add(Tiles("inv_animals", {0.1f, 0.26f, 0}, {0.4f, 0.24f, 1}, 5, 2, 0.06f, true));
  workers.Add(Label("lab_workers", {0.3f, 0.53f, 0}, "workers", 2.4f, {0.3f, 0.05f, 1}));
  workers.Add(Tiles("inv_workers", {0.1f, 0.56f, 0}, {0.4f, 0.24f, 1}, 5, 2, 0.06f, true));
  workers.Add(Label("lab_resources", {0.7f, 0.23f, 0}, "Reserves of resources", 2.4f, {0.3f, 0.05f, 1}));
  // The one tile grid taller than its widget: five rows of 0.045 * 16 / 9 = 0.08 need 0.4 against
  // a height of 0.22, so fewer than three rows fit at a time.
  workers.Add(Tiles("inv_food", {0.52f, 0.26f, 0}, {0.38f, 0.22f, 1}, 8, 5, 0.045f));
  workers.Add(Label("lab_need_resources", {0.7f, 0.53f, 0}, "Necessary resources", 2.4f, {0.3f, 0.05f, 1}));
  // `pick` is left on here, so a tap on a needed resource is the window's to act on, unlike in the
  // similar grid of the creation view.
  workers.Add(Tiles("inv_food_need", {0.52f, 0.56f, 0}, {0.38f, 0.22f, 1}, 4, 1, 0.08f));
  manage.Add(std::move(workers));

  Obj products = Panel(panels[3], false);
  Obj goods = Widget("inv_products", {0.14f, 0.24f, 0}, {0.56f, 0.5f, 1});
  // gui_inventory takes slot_size as a single number, where gui_inventory_simple and
  // gui_inventory_hard take a pair. Settings can't be copied between these grids unchanged.
  goods.components.push_back(Component("gui_inventory", {{"slot_size", 0.07},
                                                         {"scale", Vec2(8, 4)},
                                                         {"scroll_size", Vec2(0.01f, 0)},
                                                         {"slot_step", 2},
                                                         {"font_size", 1.6},
                                                         {"texture_select", Hud("select_frame")},
                                                         {"texture_bar", Hud("bar_fill")},
                                                         {"texture_bar_back", Hud("bar_back")},
                                                         {"gui_style_text", Framed("LowerRight")}}));
  products.Add(std::move(goods));
  products.Add(Button("but_take_product", {0.8f, 0.36f, 0}, "Take", {0.14f, 0.065f, 1}));
  products.Add(Button("but_take_product_all", {0.8f, 0.46f, 0}, "Take all", {0.14f, 0.065f, 1}));
  manage.Add(std::move(products));
  root.Add(std::move(manage));

  Json f = {{"inv_create_buisness", RefTo("inv_create_buisness", "gui_inventory_simple")},
            {"inv_products", RefTo("inv_products", "gui_inventory")},
            {"button_activate", Refs(tabs, "gui_button_active")},
            {"win_create", Ref("win_create")},
            {"win_buisness", Ref("win_buisness")},
            {"tex_have", Hud("select_frame")},
            {"tex_have_not", Hud("cross_hit")},
            // The money shows where it is spent: the staff and the workers.
            {"draw_money", Json::array({0, 1, 1, 0})},
            {"box_trader", RefTo("box_trader", "gui_box")},
            {"box_provider", RefTo("box_provider", "gui_box")}};
  // Built from `panels` so that the pages come in the order of the tabs in button_activate.
  Json pages = Json::array();
  for (const auto& p : panels) pages.push_back(Ref(p));
  f["window"] = pages;
  // In these three loops the widget's id is also the field's name, so an id changed above has to
  // be changed here as well. The lists are split by component type: inv_create_buisness and
  // inv_products are missing from the last one because they use other grid components and are
  // referenced separately above.
  for (const char* b : {"button_start", "button_back", "button_next", "button_go_build", "but_take_obj_inv",
                        "but_take_product", "but_take_product_all", "but_recruit_trader", "but_recruit_provider"})
    f[b] = RefTo(b, "gui_button2");
  for (const char* l : {"lab_money", "lab_info1", "lab_cb_info", "lab_cb_resources", "lab_cb_buildprice",
                        "lab_need_objects", "lab_start_buisness", "lab_animals", "lab_workers", "lab_resources",
                        "lab_need_resources", "lab_price_trader", "lab_price_provider"})
    f[l] = RefTo(l, "gui_label");
  for (const char* g : {"inv_resources", "inv_objects", "inv_animals", "inv_food", "inv_food_need", "inv_workers"})
    f[g] = RefTo(g, "gui_inventory_hard");
  root.components.push_back(Component("gwn_create_buisnese", f));
  return root;
}

// ---- 23: the profit report ----

Obj Profit() {
  Obj root = Root("profit");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.7f, 0.86f, 1}));
  root.Add(Label("label_title", {0.5f, 0.12f, 0}, "Profit", 3.4f, {0.4f, 0.06f, 1}));
  Obj list = Widget("list", {0.18f, 0.17f, 0}, {0.64f, 0.6f, 1});
  // The icon, the row's name, its extra text (a place or a clan) and the amount at the right.
  Json name = Framed("MiddleLeft");
  // The three texts of a row are laid over the same rectangle and kept apart by padding, ordered
  // left, right, top, bottom. The name starts at 44, past the icon, the extra text at 440, and the
  // amount ends 16 before the right edge.
  name["padding"] = Json::array({44, 0, 0, 0});
  Json extra = Framed("MiddleLeft");
  extra["padding"] = Json::array({440, 0, 0, 0});
  Json amount = Framed("MiddleRight");
  amount["padding"] = Json::array({0, 16, 0, 0});
  // The style numbers don't follow the order on screen: text 0 is the name on the left, text 1 the
  // amount on the right, text 2 the extra in between. Rows 0.62 wide leave 0.02 of the 0.64 widget
  // for the scroll bar.
  list.components.push_back(Component("gui_list2", {{"slot_size", Vec2(0.62f, 0.055f)},
                                                    {"scale", Vec2(1, 0)},
                                                    {"scroll_size", Vec2(0.01f, 0)},
                                                    {"font_size", 2.2},
                                                    {"shadow", true},
                                                    {"draw_texture", false},
                                                    {"gui_style_text_0", name},
                                                    {"gui_style_text_1", amount},
                                                    {"gui_style_text_2", extra}}));
  root.Add(std::move(list));
  root.Add(Button("button_back", {0.5f, 0.86f, 0}, "Back"));
  root.components.push_back(Component("gwn_profit", {{"button_back", RefTo("button_back", "gui_button2")},
                                                     {"list", RefTo("list", "gui_list2")}}));
  return root;
}

}  // namespace town_layouts

// Gathers the windows under their numbers, the same ones the section headings carry. The builders
// share no state, so their order doesn't matter, but a new window has to be entered here to become
// part of the set.
WindowSet TownWindows() {
  using namespace town_layouts;
  WindowSet set;
  set.windows = {{8, Town()},           {41, Village()},         {43, Port()},    {58, TownWalk()},
                 {10, OwnTown()},       {42, OwnVillage()},      {45, OwnPort()}, {33, Defences()},
                 {46, LandBusinesses()}, {69, BusinessSlots()}, {59, Business()}, {23, Profit()}};
  return set;
}

}  // namespace assets::campaign
