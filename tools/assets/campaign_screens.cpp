// The map's screens: the game menu (0), the world map (1), the market menu (3), the mail (25),
// the player menu (36), the standing (37), the difficulty and battle statistics (71) and the
// control settings (76). Each is a full-canvas element carrying its window component and the
// immediate-mode widgets it names, placed in screen fractions laid out for 1280x720. Texts are
// English stand-ins the windows (or the text filler) replace from the text tables.
#include "campaign_screens.h"

#include <string>
#include <utility>
#include <vector>

#include "battle.h"
#include "battle_hud.h"
#include "window_parts.h"

namespace assets::campaign {

namespace {

using battle::RefTo;
using window_parts::Backdrop;
using window_parts::Button;
using window_parts::Root;
using window_parts::Style;
using window_parts::Vec2;
using window_parts::Widget;

using V = eng::Vector3;
using C = eng::Color;

using window_parts::CaptionFiller;
using window_parts::Table;

// The two parts are joined as they stand, so any separator has to come from kHud.
std::string Art(const std::string& name) { return battle::kHud + name; }

// Text and font size come before the size here, while MapLabel wants the size first. A call that
// needs its own size must therefore give a font size too. The default box of 0.3 by 0.06 is 384 by
// about 43 pixels on the 1280x720 layout.
Obj Label(const std::string& id, const V& at, const std::string& text, float font_size = 2.5f,
          const V& size = {0.3f, 0.06f, 1}, const std::string& alignment = "MiddleCenter") {
  return window_parts::MapLabel(id, at, size, text, font_size, alignment);
}

// The box is fixed at 0.4 by 0.045, the same width as the captions Info sets above its bars; a
// wider caption there would no longer line up.
Obj Bar(const std::string& id, const V& at, const C& fill) {
  return window_parts::MapBar(id, at, {0.4f, 0.045f, 1}, fill, 2.2f);
}

// A button placed by its centre and sized in screen fractions (gui_new_button, axis none).
Obj NewButton(const std::string& id, const V& at, const std::string& text) {
  return window_parts::MapNewButton(id, at, {0.07f, 0.1f, 1}, text);
}

using window_parts::Refs;

// A column of buttons, `Button i` at rows from `top` down.
std::vector<std::string> Column(Obj& root, const std::string& prefix, const std::vector<std::string>& captions,
                                float top, float step) {
  // The returned ids follow the order of the captions. Callers rely on that when they pair them by
  // position with table rows, windows or goods, so reordering the captions means reordering those
  // lists as well.
  std::vector<std::string> ids;
  for (size_t i = 0; i < captions.size(); ++i) {
    ids.push_back(prefix + std::to_string(i));
    // Row i sits at top + step * i: with 0.22 and 0.11, six rows run from 0.22 to 0.77. Buttons
    // are 0.075 high, so a smaller step makes neighbours overlap.
    root.Add(Button(ids.back(), {0.5f, top + step * static_cast<float>(i), 0}, captions[i], {0.26f, 0.075f, 1}));
  }
  return ids;
}

// ---- 0: the game menu ----
Obj GameMenu() {
  Obj root = Root("menu");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.36f, 0.74f, 1}));
  const auto ids = Column(root, "button_", {"Continue", "Save", "Menu", "Exit", "Control settings", "Options"}, 0.22f,
                          0.11f);
  root.components.push_back(Component("gwn_menu", {{"button", Refs(ids, "gui_button2")}}));
  // Continue, Save, Menu, Exit and Control settings from the game menu's rows; Options from the menu's.
  static const int kRows[] = {0, 1, 2, 3, 5};
  Json entries = Json::array();
  // Button i takes row kRows[i] of the game_menu table, so button_4, the control settings, reads
  // row 5 and row 4 is skipped. The bound must stay equal to the length of kRows, and Options is
  // left out because its text comes from another table.
  for (size_t i = 0; i < 5; ++i) entries.push_back(window_parts::ButtonCaption(ids[i], Table::game_menu, kRows[i]));
  entries.push_back(window_parts::ButtonCaption(ids[5], Table::menu, 3));
  root.components.push_back(CaptionFiller(entries));
  return root;
}

// ---- 1: the world map ----
Obj WorldMap() {
  Obj root = Root("map");
  // High over the map looking straight down; the window moves it over the army when it opens.
  Obj cam = Point("map_camera", {0, 600, 0}, {90, 0, 0});
  // The id is set apart from the name given to Point; it is the string the window's _camera
  // reference uses below, so the two must change together.
  cam.id = "map_camera";
  // The camera stands 600 units up, so the ground at height 0 lies well inside the clip range of 1
  // to 5000.
  cam.components.push_back(Component("Camera", {{"orthographic", true},
                                                {"orthographicSize", 150},
                                                {"depth", 5},
                                                {"clearFlags", 2},
                                                {"backgroundColor", Col({0.12f, 0.22f, 0.34f, 1})},
                                                {"nearClipPlane", 1},
                                                {"farClipPlane", 5000}}));
  // The camera is moved into the root, so everything on it has to be set before this; afterwards
  // it is reached by its id.
  root.Add(std::move(cam));
  Obj marker = Point("icon_target", {});
  marker.id = "icon_target";
  // The marker starts inactive, so no ring is drawn until something switches it on.
  marker.active = false;
  // A flat disc, 8 across and 0.3 thick, raised 2 units above the marker's own origin. As a child
  // it goes wherever the marker is moved.
  marker.Add(Shape("ring", "cylinder", "terrain/global/materials/target", {0, 2, 0}, {8, 0.3f, 8}));
  root.Add(std::move(marker));
  // The buttons keep to the rightmost tenth, where a tap sends no army.
  root.Add(Button("button_ok", {0.95f, 0.1f, 0}, "OK", {0.08f, 0.08f, 1}));
  // Centred at 0.95 and 0.08 wide, the button spans 0.91 to 0.99 and so stays inside the rightmost
  // tenth. Moving it left or widening it past 0.1 would break that rule.
  root.Add(Button("button_zoom_plus", {0.95f, 0.3f, 0}, "+", {0.08f, 0.08f, 1}));
  root.Add(Button("button_zoom_minus", {0.95f, 0.42f, 0}, "-", {0.08f, 0.08f, 1}));
  // Built from a bare widget because it carries gui_button_active instead of the gui_button2 the
  // other buttons are referenced by. The window's reference below has to name this same component
  // type.
  Obj target = Widget("button_target", {0.95f, 0.6f, 0}, {0.08f, 0.08f, 1});
  target.components.push_back(Component("gui_button_active", {{"center", true},
                                                              {"Shadow", true},
                                                              {"font_size", 2.5},
                                                              {"texture", Art("window_button")},
                                                              {"text", "Go"},
                                                              {"gui_style_text", Style(0)}}));
  root.Add(std::move(target));
  Json legend = Style(0, "MiddleLeft");
  // The style is a local copy, so turning its text white leaves other widgets that use style 0 as
  // they were.
  legend["normal"]["textColor"] = Col(C::white());
  Json names = Style(0);
  names["fontStyle"] = 1;
  // The two land extents give the upper bound first, (300, -300), while distance gives the lower
  // first, (20, 200). The build status pictures go by position: besieged and stormed share one
  // picture but each needs its own slot.
  root.components.push_back(Component(
      "gwn_map", {// The land runs 300 units east and west of the middle and 180 north and south.
                  {"size_x_max", Vec2(300, -300)},
                  {"size_y_max", Vec2(180, -180)},
                  {"distance", Vec2(20, 200)},
                  {"button_ok", RefTo("button_ok", "gui_button2")},
                  {"button_zoom_plus", RefTo("button_zoom_plus", "gui_button2")},
                  {"button_zoom_minus", RefTo("button_zoom_minus", "gui_button2")},
                  {"button_target", RefTo("button_target", "gui_button_active")},
                  {"_camera", RefTo("map_camera", "Camera")},
                  {"gui_style", legend},
                  {"icon_target", Ref("icon_target")},
                  {"tex_clan_color", Art("bar_fill")},
                  {"tex_clan_fon", Art("panel")},
                  // Free, besieged, stormed.
                  {"tex_build_status", Json::array({"", Art("flag_marker"), Art("flag_marker")})}}));
  return root;
}

// ---- 3 and 36: the button menus ----
struct MenuButton {
  std::string caption;
  // The id of the window the button opens, from the same numbering as ScreenWindows: 37 is the
  // standing, 71 the difficulty.
  int window;
  int function;
  // One of the goods list numbers given above MarketMenu; it is handed over as inventory_type.
  int goods;
};

// Turns the button rows into a centred column with a Back button below, and into parallel arrays
// for gwn_open_window. The index tells the menus apart: 0 for both market menus, 1 for the player
// menu.
Obj ButtonMenu(const std::string& name, int index, const std::vector<MenuButton>& buttons) {
  Obj root = Root(name);
  // Half the column's height is taken off the middle, so the menu stays centred for any count.
  // Eight buttons give a top of 0.16 and a last row at 0.755; five give 0.2875 and 0.6275.
  const float step = 0.085f, top = 0.5f - step * static_cast<float>(buttons.size()) / 2;
  // The extra row makes room for Back: eight buttons need a height of 0.805, five need 0.55. Ten
  // reach 0.975, and an eleventh would outgrow the screen.
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.36f, 0.04f + step * static_cast<float>(buttons.size() + 1), 1}));
  std::vector<std::string> captions;
  Json window = Json::array(), function = Json::array(), goods = Json::array();
  // Each pass adds one entry to all four lists, so entry i of every list belongs to button i.
  for (const MenuButton& b : buttons) {
    captions.push_back(b.caption);
    window.push_back(b.window);
    function.push_back(b.function);
    goods.push_back(b.goods);
  }
  const auto ids = Column(root, "button_", captions, top, step);
  // Back takes the next row plus a gap of 0.01, at 0.85 under eight buttons. It is kept out of the
  // ids, since it has no window, function or goods entry.
  root.Add(Button("button_back", {0.5f, top + step * static_cast<float>(buttons.size()) + 0.01f, 0}, "Back",
                  {0.2f, 0.07f, 1}));
  root.components.push_back(Component("gwn_open_window", {{"button_back", RefTo("button_back", "gui_button2")},
                                                          {"button", Refs(ids, "gui_button2")},
                                                          {"window", window},
                                                          {"function", function},
                                                          {"inventory_type", goods},
                                                          {"index", index}}));
  return root;
}

// The goods lists: things 0, provisions 1, siege weapons 2, other 4, pack animals 5. The
// top bar's market (3) and a town's Market (16) open the same menu.
Obj MarketMenu(const std::string& name) {
  // Only the root's name differs between the two market menus, so an edit to these rows changes
  // both. The goods number matters for telling the lists apart: rows without a list of their own
  // pass 0.
  return ButtonMenu(name, 0,
                    {{"Armor", 17, 0, 0},
                     {"Weapon", 19, 0, 0},
                     {"Sell", 75, 0, 0},  // the inventory menu, which opens the sale view from here
                     {"Siege weapons", 34, 0, 2},
                     {"Horse stable", 39, 0, 5},
                     {"Trade", 51, 0, 0},
                     {"Diversity", 70, 0, 4},
                     {"Provisions", 47, 0, 1}});
}

Obj PlayerMenu() {
  // Info and Character open windows built in this file; if their ids change in ScreenWindows,
  // these rows must follow. Squad is the one row with a function other than 0.
  return ButtonMenu("player", 1,
                    {{"Level", 24, 0, 0},
                     {"Info", 37, 0, 0},
                     {"Flags", 48, 0, 0},
                     {"Squad", 2, 1, 0},  // the player's own squad
                     {"Character", 71, 0, 0}});
}

// ---- 25: the mail ----
Obj Mail() {
  Obj root = Root("attack_your_town");
  root.Add(Backdrop({0.5f, 0.45f, 0}, {0.7f, 0.32f, 1}));
  // The text starts empty and is filled through the window's label reference. At 0.64 wide it
  // keeps inside the 0.7 backdrop.
  root.Add(Label("label", {0.5f, 0.4f, 0}, "", 3, {0.64f, 0.14f, 1}));
  root.Add(Button("button_back", {0.5f, 0.54f, 0}, "Back", {0.2f, 0.07f, 1}));
  root.components.push_back(Component(
      "gwn_mail", {{"button_back", RefTo("button_back", "gui_button2")}, {"label", RefTo("label", "gui_label")}}));
  return root;
}

// ---- 37: the standing ----
Obj Info() {
  Obj root = Root("info");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.56f, 0.8f, 1}));
  static const char* kCaptions[] = {"Fame", "Respect", "The right to the throne", "Fighting spirit", "Lords support"};
  static const C kFill[] = {{0.95f, 0.8f, 0.25f, 1},
                            {0.4f, 0.75f, 0.95f, 1},
                            {0.8f, 0.4f, 0.9f, 1},
                            {0.9f, 0.35f, 0.3f, 1},
                            {0.45f, 0.85f, 0.4f, 1}};
  std::vector<std::string> labels, bars;
  // The bound covers both kCaptions and kFill, which are matched by position; a sixth value needs
  // an entry in each and a higher bound.
  for (int i = 0; i < 5; ++i) {
    // Captions run from 0.18 to 0.66 and each bar lies 0.05 lower, so the last bar is at 0.71. A
    // sixth pair, at 0.78 and 0.83, would run into Back at 0.84.
    const float y = 0.18f + 0.12f * static_cast<float>(i);
    labels.push_back("label_" + std::to_string(i));
    bars.push_back("bar_" + std::to_string(i));
    root.Add(Label(labels.back(), {0.5f, y, 0}, kCaptions[i], 2.6f, {0.4f, 0.05f, 1}));
    root.Add(Bar(bars.back(), {0.5f, y + 0.05f, 0}, kFill[i]));
  }
  root.Add(Button("button_back", {0.5f, 0.84f, 0}, "Back", {0.2f, 0.07f, 1}));
  root.components.push_back(Component("gwn_info", {{"button_back", RefTo("button_back", "gui_button2")},
                                                   {"label", Refs(labels, "gui_label")},
                                                   {"bar", Refs(bars, "gui_bar")}}));
  return root;
}

// ---- 71: the difficulty and the battle statistics ----
Obj Difficulty() {
  Obj root = Root("menu_difficulty");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.7f, 0.86f, 1}));
  root.Add(Label("box_difficulty", {0.5f, 0.12f, 0}, "Difficulty", 3.2f, {0.6f, 0.06f, 1}));
  root.Add(Label("lab_difficulty", {0.5f, 0.25f, 0}, "", 2, {0.12f, 0.16f, 1}));
  root.Add(Label("lab_kills", {0.35f, 0.39f, 0}, "Kills", 2.8f, {0.3f, 0.05f, 1}));
  root.Add(Label("lab_deaths", {0.65f, 0.39f, 0}, "Wounds", 2.8f, {0.3f, 0.05f, 1}));
  // The weapon loop below adds its own fields to this object, so the component can be created only
  // after that loop.
  Json f = {{"button_back", RefTo("button_back", "gui_button2")},
            {"box_difficulty", RefTo("box_difficulty", "gui_label")},
            {"lab_difficulty", RefTo("lab_difficulty", "gui_label")},
            {"lab_kills", RefTo("lab_kills", "gui_label")},
            {"lab_deaths", RefTo("lab_deaths", "gui_label")}};
  static const char* kWeapons[] = {"bow", "sword", "axe", "spear", "mace", "crossbow"};
  for (int i = 0; i < 6; ++i) {
    const float y = 0.46f + 0.06f * static_cast<float>(i);
    // The first letter picks the column: kills go to 0.35 under the Kills heading, deaths to 0.65
    // under Wounds. With six weapons this makes twelve labels, in rows from 0.46 to 0.76.
    for (const char* side : {"kills", "deaths"}) {
      const std::string id = std::string("lab_") + side + "_" + kWeapons[i];
      root.Add(Label(id, {side[0] == 'k' ? 0.35f : 0.65f, y, 0}, kWeapons[i], 2.3f, {0.3f, 0.05f, 1}));
      // The field's key is the widget's id itself, so the two cannot drift apart.
      f[id] = RefTo(id, "gui_label");
    }
  }
  root.Add(Button("button_back", {0.5f, 0.87f, 0}, "Back", {0.2f, 0.07f, 1}));
  root.components.push_back(Component("gwn_menu_difficulty", f));
  return root;
}

// ---- 76: the control settings ----
Obj ControlSettings() {
  Obj root = Root("menu_controll");
  root.Add(Backdrop({0.5f, 0.45f, 0}, {0.5f, 0.4f, 1}));
  root.Add(NewButton("but_bb_scale_minus", {0.36f, 0.4f, 0}, "-"));
  // The label spans 0.4 to 0.6 between the minus button, which ends at 0.395, and the plus button,
  // which begins at 0.605; a wider one would cover them.
  root.Add(Label("lab_bb_sc", {0.5f, 0.4f, 0}, "scale 1", 3, {0.2f, 0.06f, 1}));
  root.Add(NewButton("but_bb_scale_plus", {0.64f, 0.4f, 0}, "+"));
  // Its scale is the setting's preview: the window sets it every frame.
  root.Add(Button("button_back", {0.5f, 0.55f, 0}, "Back", {0.08f, 0.08f, 1}));
  root.components.push_back(Component("gwn_controll_settings",
                                      {{"button_back", RefTo("button_back", "gui_button2")},
                                       {"lab_bb_sc", RefTo("lab_bb_sc", "gui_label")},
                                       {"but_bb_scale_plus", RefTo("but_bb_scale_plus", "gui_new_button")},
                                       {"but_bb_scale_minus", RefTo("but_bb_scale_minus", "gui_new_button")}}));
  // Back is the one widget here whose caption is read from a text table; the plus and minus signs
  // stay as given.
  root.components.push_back(CaptionFiller(Json::array({window_parts::ButtonCaption("button_back", Table::menu_button, 2)})));
  return root;
}

}  // namespace

// Every call builds all the templates anew and hands them to the caller. Widget ids such as
// button_0 and button_back recur from window to window, so they are unique only within their own
// root.
std::vector<std::pair<int, Obj>> ScreenWindows() {
  std::vector<std::pair<int, Obj>> out;
  out.emplace_back(0, GameMenu());
  out.emplace_back(1, WorldMap());
  out.emplace_back(3, MarketMenu("menu_shop"));
  // A second, separate copy of the market menu, since each window id holds its own object.
  out.emplace_back(16, MarketMenu("market"));
  out.emplace_back(25, Mail());
  out.emplace_back(36, PlayerMenu());
  out.emplace_back(37, Info());
  out.emplace_back(71, Difficulty());
  out.emplace_back(76, ControlSettings());
  return out;
}

}  // namespace assets::campaign
