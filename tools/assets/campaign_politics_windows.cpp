// Politics: diplomacy, war and peace, tribute, clans and gifts, the king screen, the advisor.
// Laid out in screen fractions for 1280x720; texts are English stand-ins the windows replace
// from the text tables.
#include <string>
#include <utility>
#include <vector>

#include "battle.h"
#include "battle_hud.h"
#include "campaign_screens.h"
#include "window_parts.h"

namespace assets::campaign {

namespace politics_parts {

using battle::RefTo;
using window_parts::Backdrop;
using window_parts::Root;
using window_parts::Style;
using window_parts::Vec2;
using window_parts::Widget;
using V = eng::Vector3;
using C = eng::Color;

// Callers pass bare texture names such as "enemy_bar_back". The prefix comes from battle::kHud, so
// these screens draw on the battle HUD's art and a renamed HUD texture affects both.
std::string Art(const std::string& name) { return battle::kHud + name; }

// `at` is the middle of the label, as the grid arithmetic in Unions shows, not a corner as in
// NameList. The parameters also come in another order than MapLabel's: here text and font size
// precede the size, so a caller that wants its own size must spell out the font size too.
Obj Label(const std::string& id, const V& at, const std::string& text, float font_size = 2.5f,
          const V& size = {0.3f, 0.06f, 1}, const std::string& alignment = "MiddleCenter") {
  return window_parts::MapLabel(id, at, size, text, font_size, alignment);
}

// Wraps the shared button and then patches it, so the screens get one look and one depth from a
// single place. `at` is the button's middle.
Obj Button(const std::string& id, const V& at, const std::string& text, const V& size = {0.22f, 0.07f, 1}) {
  Obj o = window_parts::Button(id, at, text, size);
  // This edits whichever component was added last, so it relies on the shared builder leaving the
  // button component at the back. The value 4 is the same depth that Box, Slider, MeterBar, Toggle
  // and ScrollText set.
  o.components.back()["fields"]["depth"] = 4;
  return o;
}

// A scrolled list of names in one column, its top-left corner at `corner`.
Obj NameList(const std::string& id, const V& corner, const V& size, const char* type = "gui_list") {
  // `type` picks the list component while the fields stay the same. A caller that passes
  // "gui_list_box" must use that same type in its Ref to the list.
  Obj o = Widget(id, corner, size);
  // The slot takes its width from the list itself, so rows fill the column whatever size is asked
  // for. With a row height of 0.06, a list 0.56 tall has room for nine full rows.
  o.components.push_back(Component(type, {{"scale", Vec2(1, 1)},
                                          {"slot_size", Vec2(size.x, 0.06f)},
                                          {"scroll_size", Vec2(0.01f, 0)},
                                          {"font_size", 2.4},
                                          {"shadow", true},
                                          {"texture", Art("enemy_bar_back")},
                                          {"texture_select", Art("select_frame")},
                                          {"gui_style_text", Style(0)}}));
  return o;
}

// The type has to be the component that the builder of that id attached: "gui_box" for Box,
// "gui_slider" for Slider, "gui_list_bar" for BarList and so on. The compiler checks neither
// string. Ids such as "button_back" recur in every window here, so an id is unique only within its
// own window.
Json Ref(const std::string& id, const char* type) { return RefTo(id, type); }

// ---- 62: the diplomacy menu ----
Obj Diplomacy() {
  // The backdrop spans 0.19 to 0.81 vertically. The five buttons sit at 0.28, 0.39, 0.50, 0.61 and
  // 0.72, so one more step of 0.11 would put a sixth at 0.83, past the lower edge.
  Obj root = Root("menu_diplomacy");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.36f, 0.62f, 1}));
  // Each id serves both as the widget's name and as the field name in gwn_diplomacy, so renaming
  // one here also renames the field the component receives.
  const std::pair<const char*, const char*> buttons[] = {{"button_war", "Declare a war"},
                                                         {"button_peace", "Make peace"},
                                                         {"button_tribute", "Impose a tribute"},
                                                         {"button_respect", "Improve relations"},
                                                         {"button_back", "Back"}};
  Json f = Json::object();
  float y = 0.28f;
  for (const auto& [id, text] : buttons) {
    root.Add(Button(id, {0.5f, y, 0}, text, {0.28f, 0.075f, 1}));
    f[id] = Ref(id, "gui_button2");
    y += 0.11f;
  }
  // The component goes on after the loop because `f` gets its button references there.
  root.components.push_back(Component("gwn_diplomacy", f));
  return root;
}

// ---- 31: the clan to declare war on or make peace with ----
Obj WarPeace() {
  // One window serves both choices, so the "Declare a war" text on button_go is only a starting
  // text that does not fit the peace case.
  Obj root = Root("war_peace");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.44f, 0.82f, 1}));
  // The list is placed by its corner and the buttons by their middle. A left edge of 0.32 plus
  // half the width of 0.36 gives 0.50, which lines the list up with the buttons below it.
  root.Add(NameList("list", {0.32f, 0.14f, 0}, {0.36f, 0.56f, 1}));
  root.Add(Button("button_go", {0.5f, 0.78f, 0}, "Declare a war"));
  root.Add(Button("button_back", {0.5f, 0.87f, 0}, "Back"));
  root.components.push_back(Component("gwn_war_peace", {{"button_back", Ref("button_back", "gui_button2")},
                                                         {"button_go", Ref("button_go", "gui_button2")},
                                                         {"list", Ref("list", "gui_list")}}));
  return root;
}

// ---- 32: the confirmation ----
Obj WarPeaceApply() {
  // The spelling "aply" in the root name and the component type is part of the identifier;
  // correcting it in one place would break any match by name.
  Obj root = Root("war_peace_aply");
  root.Add(Backdrop({0.5f, 0.47f, 0}, {0.6f, 0.4f, 1}));
  root.Add(Label("label", {0.5f, 0.38f, 0}, "", 3, {0.56f, 0.1f, 1}));
  root.Add(Label("lab_money", {0.5f, 0.47f, 0}, "0", 3, {0.3f, 0.06f, 1}));
  // The two buttons mirror each other around 0.5. At 0.18 wide they end at 0.47 and start at 0.53,
  // leaving a gap of 0.06 between Yes and Back.
  root.Add(Button("button_ok", {0.38f, 0.58f, 0}, "Yes", {0.18f, 0.07f, 1}));
  root.Add(Button("button_back", {0.62f, 0.58f, 0}, "Back", {0.18f, 0.07f, 1}));
  root.components.push_back(Component("gwn_wp_aply", {{"button_back", Ref("button_back", "gui_button2")},
                                                      {"button_ok", Ref("button_ok", "gui_button2")},
                                                      {"label", Ref("label", "gui_label")},
                                                      {"lab_money", Ref("lab_money", "gui_label")}}));
  return root;
}

// ---- 22: the report of a war, a peace or a union ----
Obj WarReport() {
  // The four labels start empty and form a tight stack. lab_fra_0 covers 0.295 to 0.365, lab_0
  // 0.37 to 0.43, lab_fra_1 0.435 to 0.505 and lab_info 0.515 to 0.585, so making one taller means
  // moving those below it.
  Obj root = Root("war");
  root.Add(Backdrop({0.5f, 0.47f, 0}, {0.7f, 0.42f, 1}));
  root.Add(Label("lab_fra_0", {0.5f, 0.33f, 0}, "", 3.4f, {0.6f, 0.07f, 1}));
  root.Add(Label("lab_0", {0.5f, 0.4f, 0}, "", 2.8f, {0.6f, 0.06f, 1}));
  root.Add(Label("lab_fra_1", {0.5f, 0.47f, 0}, "", 3.4f, {0.6f, 0.07f, 1}));
  root.Add(Label("lab_info", {0.5f, 0.55f, 0}, "", 2.4f, {0.64f, 0.07f, 1}));
  root.Add(Button("button_back", {0.5f, 0.63f, 0}, "Back", {0.2f, 0.07f, 1}));
  root.components.push_back(Component("gwn_war", {{"button_back", Ref("button_back", "gui_button2")},
                                                  {"lab_0", Ref("lab_0", "gui_label")},
                                                  {"lab_fra_0", Ref("lab_fra_0", "gui_label")},
                                                  {"lab_fra_1", Ref("lab_fra_1", "gui_label")},
                                                  {"lab_info", Ref("lab_info", "gui_label")}}));
  return root;
}


// Looks much like Label in use but attaches "gui_box", so references to it need that type and not
// "gui_label". Its style goes under "gui_style", while the lists, Slider and Toggle use
// "gui_style_text".
Obj Box(const std::string& id, const V& at, const std::string& text, const V& size = {0.4f, 0.06f, 1}) {
  Obj o = Widget(id, at, size);
  o.components.push_back(Component("gui_box", {{"center", true},
                                               {"Shadow", true},
                                               {"box", false},
                                               {"font_size", 2.6},
                                               {"depth", 4},
                                               {"text", text},
                                               {"gui_style", Style(0)}}));
  return o;
}

// Placed by its top-left corner like NameList and with the same 0.06 row height, so the two can
// stand side by side with their rows level. Text is aligned left here because each row also
// carries a bar.
Obj BarList(const std::string& id, const V& corner, const V& size) {
  Obj o = Widget(id, corner, size);
  // texture_bar_0 repeats the row background and only texture_bar_1 uses the fill art, so the two
  // bar textures must stay different for the filled part to stand out.
  o.components.push_back(Component("gui_list_bar", {{"scale", Vec2(1, 1)},
                                                    {"slot_size", Vec2(size.x, 0.06f)},
                                                    {"scroll_size", Vec2(0.01f, 0)},
                                                    {"font_size", 2.2},
                                                    {"shadow", true},
                                                    {"text_pos", Vec2(0.2f, 0)},
                                                    {"text_pos1", Vec2(8.5f, 0)},
                                                    {"texture", Art("enemy_bar_back")},
                                                    {"texture_bar_0", Art("enemy_bar_back")},
                                                    {"texture_bar_1", Art("bar_fill")},
                                                    {"gui_style_text", Style(0, "MiddleLeft")}}));
  return o;
}

// The size is fixed at 0.36 by 0.04 and `at` is the middle. The three numbers are passed on
// unchecked, so the caller must keep min <= value <= max.
Obj Slider(const std::string& id, const V& at, int min, int max, int value) {
  Obj o = Widget(id, at, {0.36f, 0.04f, 1});
  o.components.push_back(Component("gui_slider", {{"center", true},
                                                  {"Shadow", true},
                                                  {"min", min},
                                                  {"max", max},
                                                  {"value", value},
                                                  {"font_size", 2.2},
                                                  {"depth", 4},
                                                  {"gui_style_text", Style(0)}}));
  return o;
}

// Sets only the look of the bar. No value or range is given here, so the amount shown has to come
// from the window that holds the reference.
Obj MeterBar(const std::string& id, const V& at, const V& size) {
  Obj o = Widget(id, at, size);
  o.components.push_back(Component("gui_bar", {{"center", true},
                                               {"front", true},
                                               {"Shadow", true},
                                               {"font_size", 2.4},
                                               {"depth", 4},
                                               {"bar_scale", Vec2(1, 10)},
                                               {"texture", Art("bar_fill")},
                                               {"texture_back", Art("enemy_bar_back")},
                                               {"gui_style", Style(0)}}));
  return o;
}

using window_parts::Refs;

// ---- 63: the wars of a clan ----
Obj Clans() {
  // Two columns mirror each other around the middle: list_0 runs from 0.14 to 0.46 and list_1 from
  // 0.52 to 0.84. list_1 starts lower to leave room for label_0, and its shorter height keeps both
  // bottoms at 0.76.
  Obj root = Root("clans");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.76f, 0.84f, 1}));
  root.Add(NameList("list_0", {0.14f, 0.14f, 0}, {0.32f, 0.62f, 1}, "gui_list_box"));
  // The middle at 0.68 is list_1's left edge of 0.52 plus half its width of 0.32, which puts this
  // heading over the right column.
  root.Add(Box("label_0", {0.68f, 0.14f, 0}, "", {0.36f, 0.06f, 1}));
  root.Add(NameList("list_1", {0.52f, 0.2f, 0}, {0.32f, 0.56f, 1}, "gui_list_box"));
  root.Add(Button("button_back", {0.5f, 0.87f, 0}, "Back"));
  root.components.push_back(Component("gwn_clans", {{"button_back", Ref("button_back", "gui_button2")},
                                                    {"list_0", Ref("list_0", "gui_list_box")},
                                                    {"list_1", Ref("list_1", "gui_list_box")},
                                                    {"label_0", Ref("label_0", "gui_box")}}));
  return root;
}

// ---- 64: the respect of a clan ----
Obj RespectClans() {
  // Both lists start at 0.12 and are 0.66 tall with rows of 0.06, so each holds eleven rows at
  // matching heights. They are different component types, hence the different types in the
  // references below.
  Obj root = Root("clans_respect");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.8f, 0.84f, 1}));
  root.Add(NameList("list_0", {0.12f, 0.12f, 0}, {0.3f, 0.66f, 1}, "gui_list_box"));
  root.Add(BarList("list_1", {0.46f, 0.12f, 0}, {0.42f, 0.66f, 1}));
  root.Add(Button("button_back", {0.5f, 0.87f, 0}, "Back"));
  root.components.push_back(Component("gwn_respect_clans", {{"button_back", Ref("button_back", "gui_button2")},
                                                            {"list_0", Ref("list_0", "gui_list_box")},
                                                            {"list_1", Ref("list_1", "gui_list_bar")}}));
  return root;
}

// ---- 40: the alliance table of the great states ----
Obj Unions() {
  // Builds a square table with a row and a column for each entry of kClans: a heading column of
  // width head_w, a heading row one cell high, and n * n cells. The sizes fit ten entries, since
  // 0.05 + 0.14 + 10 * 0.078 = 0.97 is exactly the backdrop's right edge. An eleventh entry would
  // need narrower cells.
  Obj root = Root("clans_war");
  // Table positions are not clan indices: position 3 stands for clan 10. The list goes to the
  // component as "clan" so that positions can be turned back into indices.
  static const std::vector<int> kClans = {0, 1, 2, 10, 11, 12, 13, 14, 16, 18};
  const int n = static_cast<int>(kClans.size());
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.94f, 0.9f, 1}));
  const float head_w = 0.14f, cell_w = 0.078f, cell_h = 0.062f, left = 0.05f, top = 0.1f;
  std::vector<std::string> cells, rows, columns;
  // One pass makes both headings, using x for column i and y for row i. The row offset is 1.5 and
  // not 0.5 because the heading row takes up the first cell height: row 0 is centred at 0.1 +
  // 0.062 * 1.5 = 0.193.
  for (int i = 0; i < n; ++i) {
    const float x = left + head_w + cell_w * (static_cast<float>(i) + 0.5f);
    const float y = top + cell_h * (static_cast<float>(i) + 1.5f);
    rows.push_back("lab_clan_0_" + std::to_string(i));
    root.Add(Label(rows.back(), {left + head_w / 2, y, 0}, "", 1.7f, {head_w, cell_h, 1}));
    columns.push_back("lab_clan_1_" + std::to_string(i));
    root.Add(Label(columns.back(), {x, top + cell_h * 0.5f, 0}, "", 1.4f, {cell_w, cell_h, 1}));
  }
  // Cells are numbered row by row, so i / n is the row and i % n the column. For i = 37 with n =
  // 10 that is row 3, column 7, centred at x = 0.19 + 0.078 * 7.5 = 0.775 and y = 0.1 + 0.062 *
  // 4.5 = 0.379.
  for (int i = 0; i < n * n; ++i) {
    const float x = left + head_w + cell_w * (static_cast<float>(i % n) + 0.5f);
    const float y = top + cell_h * (static_cast<float>(i / n) + 1.5f);
    cells.push_back("label_" + std::to_string(i));
    root.Add(Label(cells.back(), {x, y, 0}, "", 1.8f, {cell_w, cell_h, 1}));
  }
  root.Add(Button("button_back", {0.5f, 0.87f, 0}, "Back"));
  Json clans = Json::array();
  // Keeps the order of kClans, which has to match the order of the headings and cells, because all
  // of them are tied together by position alone.
  for (int c : kClans) clans.push_back(c);
  // The label array is flat, so a reader finds the cell for a row and a column at row * n +
  // column. The ids were collected in creation order to make that hold.
  root.components.push_back(Component("gwn_unions", {{"button_back", Ref("button_back", "gui_button2")},
                                                     {"label", Refs(cells, "gui_label")},
                                                     {"lab_clan_0", Refs(rows, "gui_label")},
                                                     {"lab_clan_1", Refs(columns, "gui_label")},
                                                     {"clan", clans}}));
  return root;
}

// ---- 67: gifts for respect ----
Obj RespectMenu() {
  // The component type "gwn_respect_clans_menu" differs from RespectClans' "gwn_respect_clans"
  // only by its ending, and the two take different fields, so they must not be swapped.
  Obj root = Root("respect_clan_menu");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.8f, 0.84f, 1}));
  root.Add(NameList("list_0", {0.12f, 0.12f, 0}, {0.32f, 0.66f, 1}, "gui_list_box"));
  root.Add(MeterBar("bar_respect", {0.68f, 0.2f, 0}, {0.36f, 0.05f, 1}));
  root.Add(Box("lab_pay", {0.68f, 0.32f, 0}, "Size of payments", {0.36f, 0.05f, 1}));
  // The range starts at 1, unlike the tribute slider's 0, so the lowest setting is still a
  // payment. The initial 10 lies inside the range.
  root.Add(Slider("slider_money", {0.68f, 0.4f, 0}, 1, 100, 10));
  root.Add(Label("lab_money2", {0.68f, 0.5f, 0}, "Amount of payment", 2.4f));
  root.Add(Label("lab_money", {0.68f, 0.56f, 0}, "0", 2.8f));
  root.Add(Button("button_pay", {0.68f, 0.68f, 0}, "Pay out"));
  root.Add(Button("button_back", {0.5f, 0.87f, 0}, "Back"));
  root.components.push_back(Component("gwn_respect_clans_menu",
                                      {{"button_back", Ref("button_back", "gui_button2")},
                                       {"button_pay", Ref("button_pay", "gui_button2")},
                                       {"lab_money", Ref("lab_money", "gui_label")},
                                       {"lab_money2", Ref("lab_money2", "gui_label")},
                                       {"lab_pay", Ref("lab_pay", "gui_box")},
                                       {"slider_money", Ref("slider_money", "gui_slider")},
                                       {"list_0", Ref("list_0", "gui_list_box")},
                                       {"bar_respect", Ref("bar_respect", "gui_bar")}}));
  return root;
}

// ---- 65: the tributes the king imposes ----
Obj Tribute() {
  // The right-hand column is centred on 0.68, with the slider's caption above it and the profit
  // figure below. The texts and the "0" are starting values, and the component gets references to
  // the labels so that it can replace them.
  Obj root = Root("tribute");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.84f, 0.84f, 1}));
  root.Add(NameList("list_0", {0.1f, 0.12f, 0}, {0.32f, 0.66f, 1}, "gui_list_box"));
  root.Add(Label("lab_tribute", {0.68f, 0.16f, 0}, "Tribute is not subject to", 2.8f, {0.4f, 0.06f, 1}));
  root.Add(Box("lab_tribute_size", {0.68f, 0.26f, 0}, "The size of the tribute", {0.4f, 0.05f, 1}));
  // A tribute of 0 is a valid setting and also the starting one, which agrees with the "not
  // subject to" text and the zero-filled tables below.
  root.Add(Slider("slider_tribute", {0.68f, 0.33f, 0}, 0, 50, 0));
  root.Add(Label("lab_money2", {0.68f, 0.43f, 0}, "The approximate profit", 2.4f, {0.4f, 0.05f, 1}));
  root.Add(Label("lab_money", {0.68f, 0.49f, 0}, "0", 2.8f, {0.3f, 0.05f, 1}));
  root.Add(Label("lab_info", {0.68f, 0.62f, 0}, "", 2, {0.4f, 0.12f, 1}));
  root.Add(Button("button_back", {0.5f, 0.87f, 0}, "Back"));
  // One cell per clan index of the campaign's table.
  Json cells = Json::array();
  // The length must exceed the highest clan index in use. Unions lists indices up to 18, so 24
  // cells cover them.
  for (int i = 0; i < 24; ++i) cells.push_back(0);
  // old_tribute and current_tribute both start from the same zeros, so at first there is no
  // difference between them for any clan.
  root.components.push_back(Component("gwn_tribute", {{"button_back", Ref("button_back", "gui_button2")},
                                                      {"lab_tribute", Ref("lab_tribute", "gui_label")},
                                                      {"lab_money", Ref("lab_money", "gui_label")},
                                                      {"lab_money2", Ref("lab_money2", "gui_label")},
                                                      {"lab_info", Ref("lab_info", "gui_label")},
                                                      {"lab_tribute_size", Ref("lab_tribute_size", "gui_box")},
                                                      {"slider_tribute", Ref("slider_tribute", "gui_slider")},
                                                      {"list_0", Ref("list_0", "gui_list_box")},
                                                      {"old_tribute", cells},
                                                      {"current_tribute", cells}}));
  return root;
}

// ---- 66: a clan demands a tribute ----
Obj TributeApply() {
  // Has the button layout of WarPeaceApply, 0.02 lower, with a taller label for a longer message.
  // The refusing button keeps the id "button_back", so in this window going back is the answer
  // "Refuse".
  Obj root = Root("war_tribute_aply");
  root.Add(Backdrop({0.5f, 0.47f, 0}, {0.7f, 0.42f, 1}));
  root.Add(Label("label", {0.5f, 0.37f, 0}, "", 2.6f, {0.64f, 0.14f, 1}));
  root.Add(Label("lab_money", {0.5f, 0.49f, 0}, "0", 3, {0.3f, 0.06f, 1}));
  root.Add(Button("button_ok", {0.38f, 0.6f, 0}, "Agree", {0.18f, 0.07f, 1}));
  root.Add(Button("button_back", {0.62f, 0.6f, 0}, "Refuse", {0.18f, 0.07f, 1}));
  root.components.push_back(Component("gwn_tribute_aply", {{"button_back", Ref("button_back", "gui_button2")},
                                                           {"button_ok", Ref("button_ok", "gui_button2")},
                                                           {"label", Ref("label", "gui_label")},
                                                           {"lab_money", Ref("lab_money", "gui_label")}}));
  return root;
}

// Attaches "gui_button_active" and not the plain button's type, so it needs its own reference
// type. The size is fixed, and whether the toggle starts pressed is not set here.
Obj Toggle(const std::string& id, const V& at, const std::string& text) {
  Obj o = Widget(id, at, {0.14f, 0.065f, 1});
  o.components.push_back(Component("gui_button_active", {{"center", true},
                                                         {"Shadow", true},
                                                         {"font_size", 2.4},
                                                         {"depth", 4},
                                                         {"texture", Art("window_button")},
                                                         {"text", text},
                                                         {"gui_style_text", Style(0)}}));
  return o;
}

// Placed by its top-left corner. Rows are 0.055 high, a little lower than NameList's 0.06, so a
// list 0.56 tall has room for ten full rows.
Obj ClanTowns(const std::string& id, const V& corner, const V& size) {
  Obj o = Widget(id, corner, size);
  o.components.push_back(Component("gui_clan_towns", {{"slot_size", Vec2(size.x, 0.055f)},
                                                      {"scroll_size", Vec2(0.01f, 0)},
                                                      {"font_size", 2.2},
                                                      {"shadow", true},
                                                      {"texture", Art("enemy_bar_back")},
                                                      {"texture_select", Art("select_frame")},
                                                      {"gui_style_text", Style(0)}}));
  return o;
}

// ---- 29: the king's or warlord's menu ----
Obj King() {
  // Puts the buttons for both the king and the warlord in one column. Which of them apply to the
  // player is not decided here; the component gets references to all six.
  Obj root = Root("menu_king");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.56f, 0.84f, 1}));
  root.Add(Label("label_name", {0.5f, 0.13f, 0}, "King's Menu", 3.4f, {0.4f, 0.07f, 1}));
  root.Add(Label("label_foto", {0.5f, 0.26f, 0}, "", 2, {0.1f, 0.16f, 1}));
  const std::pair<const char*, const char*> buttons[] = {{"button_army", "Army"},
                                                         {"button_diplomacy", "Diplomacy"},
                                                         {"button_king", "Become king"},
                                                         {"button_throne", "To give up the throne"},
                                                         {"button_warlord", "To give up the post"},
                                                         {"button_back", "Back"}};
  // The portrait paths go to the component and not to label_foto, which is built with empty text.
  // They are based on kCampaignWindows because this art does not come from the battle HUD folder
  // that Art points to.
  Json f = {{"label_name", Ref("label_name", "gui_label")},
            {"label_foto", Ref("label_foto", "gui_label")},
            {"texture_king", kCampaignWindows + "art/king_1"},
            {"texture_warlord", kCampaignWindows + "art/king_0"}};
  // Six buttons at steps of 0.09 end at 0.84. The last one reaches down to 0.875, inside the
  // backdrop's lower edge at 0.92.
  float y = 0.39f;
  for (const auto& [id, text] : buttons) {
    root.Add(Button(id, {0.5f, y, 0}, text, {0.3f, 0.07f, 1}));
    f[id] = Ref(id, "gui_button2");
    y += 0.09f;
  }
  root.components.push_back(Component("gwn_king", f));
  return root;
}

// ---- 30: the army orders ----
Obj Army() {
  // The left half is centred on 0.27: the toggles at 0.19 and 0.35, the list from 0.10 to 0.44 and
  // the castle button under it. The right half is centred on 0.7. Moving the list means moving the
  // toggles and that button as well.
  Obj root = Root("army");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.86f, 0.86f, 1}));
  // This toggle and button_attack further down both read "Attack" but are different component
  // types with different ids, so tell them apart by id and not by text.
  root.Add(Toggle("button_ac", {0.19f, 0.14f, 0}, "Attack"));
  root.Add(Toggle("button_dc", {0.35f, 0.14f, 0}, "Defend"));
  root.Add(ClanTowns("list", {0.1f, 0.2f, 0}, {0.34f, 0.56f, 1}));
  root.Add(Box("label_count", {0.7f, 0.16f, 0}, "The number of Lords", {0.4f, 0.05f, 1}));
  // The range is empty, from 0 to 0, so the slider has nothing to choose until the maximum is
  // raised through the slider_count reference.
  root.Add(Slider("slider_count", {0.7f, 0.23f, 0}, 0, 0, 0));
  root.Add(Label("lab_info2", {0.7f, 0.3f, 0}, "", 2, {0.4f, 0.06f, 1}));
  root.Add(Label("lab_info", {0.7f, 0.37f, 0}, "", 2, {0.4f, 0.08f, 1}));
  root.Add(Button("button_here", {0.7f, 0.5f, 0}, "Meet here", {0.26f, 0.07f, 1}));
  root.Add(Button("button_attack", {0.7f, 0.6f, 0}, "Attack", {0.26f, 0.07f, 1}));
  root.Add(Button("button_attack_castle", {0.27f, 0.82f, 0}, "Attack castle", {0.26f, 0.07f, 1}));
  root.Add(Button("button_back", {0.7f, 0.82f, 0}, "Back", {0.2f, 0.07f, 1}));
  Json f = Json::object();
  // Only the four plain buttons share this loop. The toggles are bound separately below because
  // their type is "gui_button_active".
  for (const char* id : {"button_back", "button_here", "button_attack", "button_attack_castle"})
    f[id] = Ref(id, "gui_button2");
  f["button_ac"] = Ref("button_ac", "gui_button_active");
  f["button_dc"] = Ref("button_dc", "gui_button_active");
  f["slider_count"] = Ref("slider_count", "gui_slider");
  f["label_count"] = Ref("label_count", "gui_box");
  f["lab_info"] = Ref("lab_info", "gui_label");
  f["lab_info2"] = Ref("lab_info2", "gui_label");
  f["list"] = Ref("list", "gui_clan_towns");
  root.components.push_back(Component("gwn_army", f));
  return root;
}

// ---- 68: a lord's castle errand ----
Obj GoCastle() {
  // Uses the same town list as Army, under the same id "list", which is fine because each window
  // has its own root. The title starts empty and is reached through the label_title reference.
  Obj root = Root("go_to_castle");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.46f, 0.84f, 1}));
  root.Add(Label("label_title", {0.5f, 0.12f, 0}, "", 2.8f, {0.4f, 0.06f, 1}));
  root.Add(ClanTowns("list", {0.31f, 0.17f, 0}, {0.36f, 0.56f, 1}));
  root.Add(Button("button_go", {0.39f, 0.84f, 0}, "Go", {0.18f, 0.07f, 1}));
  root.Add(Button("button_back", {0.61f, 0.84f, 0}, "Back", {0.18f, 0.07f, 1}));
  root.components.push_back(Component("gwn_gocastle", {{"button_back", Ref("button_back", "gui_button2")},
                                                       {"button_go", Ref("button_go", "gui_button2")},
                                                       {"label_title", Ref("label_title", "gui_label")},
                                                       {"list", Ref("list", "gui_clan_towns")}}));
  return root;
}

// `at` is the middle of the box. The text is anchored at the upper left so that a long answer
// starts at the top and runs downwards, which the centred style of Box would not give.
Obj ScrollText(const std::string& id, const V& at, const V& size) {
  Obj o = Widget(id, at, size);
  o.components.push_back(Component("gui_box_scroll", {{"center", true},
                                                      {"font_size", 2.3},
                                                      {"depth", 4},
                                                      {"text", ""},
                                                      // wrapped to the box's width, three boxes tall to scroll
                                                      {"text_max_size", Vec2(0.94f, 3)},
                                                      {"scroll_size", Vec2(0.12f, 0)},
                                                      {"scroll_size_thumb", Vec2(0.12f, 0.6f)},
                                                      {"gui_style", Style(0, "UpperLeft")}}));
  return o;
}

// ---- 73: the advisor ----
Obj Advisor() {
  // Holds two views in one window: the offer to hire an advisor and the advice itself. Their
  // contents overlap, since button_recruit at (0.5, 0.64) lies inside the text box that spans 0.38
  // to 0.88 by 0.15 to 0.75, so only one should be shown at a time. lab_money and button_back hang
  // on the root because they belong to both.
  Obj root = Root("menu_advisor");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.84f, 0.86f, 1}));
  root.Add(Label("lab_money", {0.5f, 0.11f, 0}, "0", 2.8f));
  // The container sits at the origin with a scale of 1, so its children can use the same screen
  // fractions as widgets placed directly on the root.
  Obj hire = Widget("win_buy_advisor", {0, 0, 0}, {1, 1, 1});
  hire.Add(Box("lab_buy_advisor", {0.5f, 0.3f, 0}, "", {0.64f, 0.14f, 1}));
  hire.Add(Label("lab_price_text", {0.4f, 0.44f, 0}, "price", 2.4f, {0.2f, 0.05f, 1}));
  // The price and the weekly salary are only label texts here. No numeric field carries them to
  // the component, so changing these strings alone does not set a cost.
  hire.Add(Label("lab_price", {0.6f, 0.44f, 0}, "5000", 2.6f, {0.2f, 0.05f, 1}));
  hire.Add(Label("lab_price_week_text", {0.4f, 0.51f, 0}, "weekly salary", 2.4f, {0.2f, 0.05f, 1}));
  hire.Add(Label("lab_price_week", {0.6f, 0.51f, 0}, "200", 2.6f, {0.2f, 0.05f, 1}));
  hire.Add(Button("button_recruit", {0.5f, 0.64f, 0}, "Recruit"));
  // Moving hands the whole subtree to the root, so every child must be added to `hire` before this
  // line and the variable left alone afterwards. The same goes for `advice` below.
  root.Add(std::move(hire));
  Obj advice = Widget("win_advisor", {0, 0, 0}, {1, 1, 1});
  const std::pair<const char*, const char*> questions[] = {{"button_politic", "Foreign policy"},
                                                           {"button_trade", "Trade"},
                                                           {"button_booty", "Trophies"},
                                                           {"button_clans", "States"},
                                                           {"button_tribute", "Tribute"},
                                                           {"button_kicks", "Sack"}};
  Json f = Json::object();
  float y = 0.2f;
  // The questions go into the `advice` container while their references go into the flat `f`, so
  // the component reaches them without knowing about the nesting. Six steps of 0.1 run from 0.2 to
  // 0.7.
  for (const auto& [id, text] : questions) {
    advice.Add(Button(id, {0.24f, y, 0}, text, {0.22f, 0.07f, 1}));
    f[id] = Ref(id, "gui_button2");
    y += 0.1f;
  }
  advice.Add(ScrollText("lab_info", {0.63f, 0.45f, 0}, {0.5f, 0.6f, 1}));
  root.Add(std::move(advice));
  root.Add(Button("button_back", {0.5f, 0.87f, 0}, "Back"));
  f["button_back"] = Ref("button_back", "gui_button2");
  f["button_recruit"] = Ref("button_recruit", "gui_button2");
  for (const char* id : {"lab_money", "lab_price", "lab_price_week", "lab_price_text", "lab_price_week_text"})
    f[id] = Ref(id, "gui_label");
  f["lab_info"] = Ref("lab_info", "gui_box_scroll");
  f["lab_buy_advisor"] = Ref("lab_buy_advisor", "gui_box");
  // The two containers get no gui component here, so they are referenced by their Transform. That
  // gives the component a handle on each view as a whole.
  f["win_buy_advisor"] = Ref("win_buy_advisor", "Transform");
  f["win_advisor"] = Ref("win_advisor", "Transform");
  // Vegetables, bread, fish, meat, grain, dairy and the three weapon kinds.
  f["products"] = Json::array({1, 2, 3, 4, 5, 6, 19, 20, 21});
  root.components.push_back(Component("gwn_advisor", f));
  return root;
}

}  // namespace politics_parts

// Pairs each window with its number, the same one that heads its section above. A new builder has
// no effect until it is listed here, and nothing at this point catches a number used twice, so
// check the list before adding one.
WindowSet PoliticsWindows() {
  using namespace politics_parts;
  WindowSet set;
  set.windows.emplace_back(22, WarReport());
  set.windows.emplace_back(29, King());
  set.windows.emplace_back(30, Army());
  set.windows.emplace_back(31, WarPeace());
  set.windows.emplace_back(32, WarPeaceApply());
  set.windows.emplace_back(40, Unions());
  set.windows.emplace_back(62, Diplomacy());
  set.windows.emplace_back(63, Clans());
  set.windows.emplace_back(64, RespectClans());
  set.windows.emplace_back(65, Tribute());
  set.windows.emplace_back(66, TributeApply());
  set.windows.emplace_back(67, RespectMenu());
  set.windows.emplace_back(68, GoCastle());
  set.windows.emplace_back(73, Advisor());
  return set;
}

}  // namespace assets::campaign
