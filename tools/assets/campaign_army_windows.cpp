// The army: the army window (2), the garrison exchange (11), the soldier sources menu (52),
// the trainers (53) and the prisoners (57). Laid out for 1280x720 in screen fractions; the
// middle of the army, prisoner and garrison windows stays clear for the portrait stage's
// soldier, and the right edge for its camera buttons. Texts are English stand-ins the windows replace from the text tables.
#include <string>
#include <utility>
#include <vector>

#include "battle.h"
#include "battle_hud.h"
#include "campaign_screens.h"
#include "window_parts.h"

namespace assets::campaign {

namespace army_parts {

using battle::RefTo;
using window_parts::Backdrop;
using window_parts::Button;
using window_parts::Root;
using window_parts::Style;
using window_parts::Vec2;
using window_parts::Widget;

using V = eng::Vector3;
using C = eng::Color;

// Joins the two strings as they are: no separator goes in between and no extension is added, so
// the prefix and the name must already fit together.
std::string Art(const std::string& name) { return battle::kHud + name; }

// Marks money, level and price values; captions keep the default white.
const C kGold{1, 0.85f, 0.3f, 1};

// Reorders the arguments of MapLabel, which wants the size before the text and the alignment
// before the colour. Here the text comes first, so a caller can leave out everything after it.
Obj Label(const std::string& id, const V& at, const std::string& text, float font_size = 2.4f,
          const V& size = {0.3f, 0.05f, 1}, const C& color = C::white(), const std::string& alignment = "MiddleCenter") {
  return window_parts::MapLabel(id, at, size, text, font_size, alignment, color);
}

// Text with an effect on standing, drawn by gui_box and not gui_label. A field that points at it
// has to ask for gui_box, whatever the id suggests: label_recruit and label_out of the prisoners
// window are both made here.
Obj Box(const std::string& id, const V& at, const std::string& text, const V& size = {0.3f, 0.05f, 1}) {
  Obj o = Widget(id, at, size);
  o.components.push_back(Component("gui_box", {{"center", true},
                                               {"Shadow", true},
                                               {"box", false},
                                               {"font_size", 2.2},
                                               {"text", text},
                                               {"gui_style", Style(0)}}));
  return o;
}

// A label placed by its centre (gui_new_label, axis none).
Obj NewLabel(const std::string& id, const V& at, const std::string& text, const C& color = C::white()) {
  Obj o = Widget(id, at, {0.2f, 0.05f, 1});
  o.components.push_back(Component("gui_new_label", {{"axis", 3},
                                                     {"axis_position", 3},
                                                     {"orintation", 0},
                                                     {"depth", 4},
                                                     {"text", text},
                                                     {"text_max_size", Vec2(1, 1)},
                                                     {"text_params", {{"size", 2.5}}},
                                                     {"gui_style", Style(0, "MiddleCenter", color)}}));
  return o;
}

// The fill comes before the size, the reverse of MapBar, so that the default size of the stat bars
// can be left out.
Obj Bar(const std::string& id, const V& at, const C& fill, const V& size = {0.28f, 0.04f, 1}) {
  return window_parts::MapBar(id, at, size, fill, 2.0f);
}

// A group list: its top left corner at `at`, `size` wide and high.
Obj Units(const std::string& id, const char* type, const V& at, const V& size) {
  Obj o = Widget(id, at, size);
  // Both list components, gui_units and gui_units2, take this same set of fields, so the caller
  // picks one by `type`. Rows are 0.02 narrower than the list, which covers the 0.015 of the
  // scroll bar: a list 0.32 wide gets rows of 0.30. At 0.075 a row, a list 0.6 high has room for 8
  // rows.
  o.components.push_back(Component(type, {{"font_size", 2.1},
                                          {"shadow", true},
                                          {"slot_size", Vec2(size.x - 0.02f, 0.075f)},
                                          {"scroll_size", Vec2(0.015f, 0)},
                                          {"texture", Art("panel")},
                                          {"texture_select", Art("select_frame")},
                                          {"level_up", Art("flag_marker")},
                                          {"texture_bar", Art("bar_fill")},
                                          {"gui_style_text", Style(0, "MiddleLeft")},
                                          {"gui_style_text2", Style(0)}}));
  return o;
}

// A backdrop of its own id: a window with two or more needs them apart.
Obj Plate(const std::string& id, const V& at, const V& size) {
  Obj o = Backdrop(at, size);
  // Backdrop takes no id, so two of them in one window would carry the same one. Both names are
  // replaced together to keep the object's id and name equal.
  o.id = o.name = id;
  return o;
}

// A bare group whose children can be shown or hidden together. It stays at the default position,
// so its children are placed in the same screen fractions as those of the root. It has no
// component, which is why fields refer to it as a Transform.
Obj Panel(const std::string& id) {
  Obj o = Point(id, {});
  o.id = id;
  return o;
}

using window_parts::Refs;

// The four captions and bars of the selected soldier, a column centred at x from y down.
void Stats(Obj& root, Json& fields, float x, float y) {
  // Captions, fills, widget ids and the two field arrays share one index: 0 is health, 1 power, 2
  // accuracy, 3 defence. A change of order has to be made in both tables, or a bar gets the colour
  // of another stat.
  static const char* kCaptions[] = {"health", "power", "accuracy", "defence"};
  static const C kFill[] = {{0.85f, 0.2f, 0.2f, 1}, {0.95f, 0.6f, 0.2f, 1}, {0.3f, 0.7f, 0.95f, 1}, {0.6f, 0.6f, 0.65f, 1}};
  std::vector<std::string> labels, bars;
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    // Rows are 0.085 apart and each bar lies 0.038 under its caption. With y = 0.12 the captions
    // land at 0.12, 0.205, 0.29 and 0.375, the bars at 0.158, 0.243, 0.328 and 0.413.
    const float at = y + 0.085f * static_cast<float>(i);
    labels.push_back("label_" + n);
    bars.push_back("bar_" + n);
    root.Add(Label(labels.back(), {x, at, 0}, kCaptions[i], 2.2f, {0.28f, 0.04f, 1}));
    root.Add(Bar(bars.back(), {x, at + 0.038f, 0}, kFill[i]));
  }
  // Whole arrays are stored under "label" and "bar", and the ids label_0 to label_3 and bar_0 to
  // bar_3 are taken. A second call for the same window would repeat those ids and overwrite both
  // fields.
  fields["label"] = Refs(labels, "gui_label");
  fields["bar"] = Refs(bars, "gui_bar");
}

// Serves fields that have the same name as the widget's id. A Transform is referred to by the
// object alone, any other type by the component of that type on it, so `type` must be what the
// widget was built with. The comparison goes through std::string because == on two char pointers
// would compare addresses, not text.
void Link(Json& fields, const std::string& id, const char* type) {
  fields[id] = std::string(type) == "Transform" ? Ref(id) : RefTo(id, type);
}

// ---- 2: the army window ----
Obj ArmyWindow() {
  // Widgets are added first, then linked into `f` by id, and the finished `f` goes into the
  // gwn_units component. A new widget the window has to reach needs both steps, with the link made
  // before the component is built.
  Obj root = Root("units");
  // The left plate spans x 0.01 to 0.37 and the right one 0.615 to 0.925. That leaves the gap
  // between them for the soldier and the strip beyond 0.925 for the camera buttons, so widening a
  // plate eats into one of the two.
  root.Add(Plate("backdrop_left", {0.19f, 0.5f, 0}, {0.36f, 0.94f, 1}));
  root.Add(Plate("backdrop_right", {0.77f, 0.5f, 0}, {0.31f, 0.94f, 1}));
  Json f = Json::object();
  // The window composes its count and level lines.
  root.Add(Label("label_count", {0.19f, 0.07f, 0}, "", 2.8f, {0.32f, 0.05f, 1}));
  // Lists are placed by their corner while labels and bars are placed by their centre: 0.03 plus
  // half of 0.32 gives 0.19, the centre of this column.
  root.Add(Units("list", "gui_units", {0.03f, 0.11f, 0}, {0.32f, 0.6f, 1}));
  root.Add(Bar("bar_squad", {0.19f, 0.76f, 0}, {0.45f, 0.85f, 0.4f, 1}, {0.32f, 0.045f, 1}));
  root.Add(Label("label_money", {0.19f, 0.82f, 0}, "0", 2.8f, {0.3f, 0.05f, 1}, kGold));
  root.Add(Button("button_back", {0.1f, 0.9f, 0}, "Back", {0.14f, 0.075f, 1}));
  root.Add(Button("button_dialog", {0.27f, 0.9f, 0}, "Talk", {0.14f, 0.075f, 1}));
  root.Add(Label("label_level", {0.77f, 0.07f, 0}, "", 2.8f, {0.3f, 0.05f, 1}, kGold));
  Stats(root, f, 0.77f, 0.12f);
  // Placed by its corner as well: x runs from 0.63 to 0.91, centred on 0.77, and y from 0.47 to
  // 0.67. It starts below the last stat bar, which ends at 0.433.
  Obj skills = Widget("skills", {0.63f, 0.47f, 0}, {0.28f, 0.2f, 1});
  skills.components.push_back(Component("gui_inventory_custom", {{"slot_size", 0.06},
                                                                 {"slot_step", 0.5},
                                                                 {"scale", Vec2(3, 2)},
                                                                 {"scroll_size", Vec2(0.015f, 0)},
                                                                 {"texture", Art("panel")},
                                                                 {"texture_select", Art("weapon_slot_select")},
                                                                 {"texture_bar", Art("bar_fill")},
                                                                 {"texture_bar_back", Art("enemy_bar_back")}}));
  root.Add(std::move(skills));
  // The player's army: upgrades.
  root.Add(Button("button_upgrade", {0.7f, 0.73f, 0}, "Upgrade", {0.14f, 0.065f, 1}));
  root.Add(Button("button_upgrade_type_random", {0.85f, 0.73f, 0}, "Random", {0.14f, 0.065f, 1}));
  root.Add(Button("button_upgrade_all_random", {0.77f, 0.8f, 0}, "Upgrade all", {0.28f, 0.065f, 1}));
  // A town's volunteers or tavern: the price and the recruit buttons.
  Obj recruit = Panel("recruit");
  // The names differ by a few letters: lab_price is the caption, label_price the amount. Both are
  // gui_new_label here, while the prisoners window uses gui_label for the same two ids.
  recruit.Add(NewLabel("lab_price", {0.68f, 0.87f, 0}, "price"));
  recruit.Add(NewLabel("label_price", {0.68f, 0.92f, 0}, "0", kGold));
  recruit.Add(Button("button_recruit", {0.84f, 0.87f, 0}, "Recruit", {0.14f, 0.055f, 1}));
  recruit.Add(Button("button_recruit_type", {0.84f, 0.93f, 0}, "Recruit group", {0.14f, 0.055f, 1}));
  // Stands between the two plates, under the portrait, yet belongs to the recruit panel, so hiding
  // the panel hides this button too.
  recruit.Add(Button("button_recruit_all", {0.52f, 0.92f, 0}, "Recruit all", {0.2f, 0.065f, 1}));
  root.Add(std::move(recruit));
  // The next soldier types, over the portrait.
  Obj upgrade = Panel("upgrade_window");
  // Starts hidden. The window component gets hold of the panel through its upgrade_window field,
  // linked further down.
  upgrade.active = false;
  upgrade.Add(Plate("backdrop_upgrade", {0.5f, 0.45f, 0}, {0.26f, 0.66f, 1}));
  // With a height of 0.36 from 0.15 the list ends at 0.51, just above the first button, whose top
  // edge is at 0.53. Its rows are again 0.02 narrower than the list.
  Obj next = Widget("list_upgrade", {0.38f, 0.15f, 0}, {0.24f, 0.36f, 1});
  next.components.push_back(Component("gui_list", {{"font_size", 2.2},
                                                    {"shadow", true},
                                                    {"slot_size", Vec2(0.22f, 0.07f)},
                                                    {"scroll_size", Vec2(0.015f, 0)},
                                                    {"texture", Art("panel")},
                                                    {"texture_select", Art("select_frame")},
                                                    {"select_index", 1},
                                                    {"gui_style_text", Style(0)}}));
  upgrade.Add(std::move(next));
  // The four buttons are 0.06 high and 0.065 apart, which leaves 0.005 between them; a taller
  // button would overlap its neighbour.
  upgrade.Add(Button("button_window_upgrade", {0.5f, 0.56f, 0}, "Upgrade", {0.22f, 0.06f, 1}));
  upgrade.Add(Button("button_window_upgrade_all", {0.5f, 0.625f, 0}, "Upgrade group", {0.22f, 0.06f, 1}));
  upgrade.Add(Button("button_window_upgrade_all_random", {0.5f, 0.69f, 0}, "Random group", {0.22f, 0.06f, 1}));
  upgrade.Add(Button("button_back_upgrade", {0.5f, 0.755f, 0}, "Back", {0.22f, 0.06f, 1}));
  root.Add(std::move(upgrade));
  // The authoring aid: acts only where the scene gives the window manager its data object.
  root.Add(Button("button_set_unit", {0.97f, 0.03f, 0}, "SET", {0.05f, 0.04f, 1}));
  // The two panels carry no component, so these fields point at the objects themselves.
  Link(f, "upgrade_window", "Transform");
  Link(f, "recruit", "Transform");
  // The names here are both field names and widget ids. Buttons inside the recruit and upgrade
  // panels are linked in the same way as those on the root, since a reference names an id and not
  // a path.
  for (const char* b : {"button_back", "button_recruit", "button_recruit_type", "button_recruit_all", "button_upgrade",
                        "button_upgrade_type_random", "button_upgrade_all_random", "button_dialog", "button_window_upgrade",
                        "button_window_upgrade_all", "button_window_upgrade_all_random", "button_back_upgrade",
                        "button_set_unit"})
    Link(f, b, "gui_button2");
  Link(f, "list", "gui_units");
  Link(f, "list_upgrade", "gui_list");
  Link(f, "skills", "gui_inventory_custom");
  for (const char* l : {"label_money", "label_count", "label_level"}) Link(f, l, "gui_label");
  // Kept apart from the labels above because the price pair is built by NewLabel and so has a
  // gui_new_label component.
  for (const char* l : {"label_price", "lab_price"}) Link(f, l, "gui_new_label");
  Link(f, "bar_squad", "gui_bar");
  root.components.push_back(Component("gwn_units", f));
  using window_parts::ButtonCaption;
  using window_parts::Table;
  // Ties button ids to entries of the text tables. Buttons with the same caption share an entry:
  // both Back buttons take menu_button 2, both Upgrade buttons gwn_other 2. The ids are plain
  // strings, so a button renamed above has to be renamed here as well.
  root.components.push_back(window_parts::CaptionFiller(Json::array({
      ButtonCaption("button_back", Table::menu_button, 2), ButtonCaption("button_back_upgrade", Table::menu_button, 2),
      ButtonCaption("button_upgrade", Table::gwn_other, 2), ButtonCaption("button_window_upgrade", Table::gwn_other, 2),
      ButtonCaption("button_recruit", Table::gwn_other, 1)})));
  return root;
}

// ---- 11: the garrison exchange ----
Obj GarrisonWindow() {
  // Two mirrored halves: side 0 is the left list and side 1 the right one. Each half has its own
  // count, list and bar, and a panel of buttons under the list.
  Obj root = Root("units_town");
  root.Add(Plate("backdrop_left", {0.19f, 0.5f, 0}, {0.36f, 0.94f, 1}));
  root.Add(Plate("backdrop_right", {0.77f, 0.5f, 0}, {0.31f, 0.94f, 1}));
  Json f = Json::object();
  for (int side = 0; side < 2; ++side) {
    const std::string n = std::to_string(side);
    // The same centres as the two plates. The list is then shifted left by half of its 0.29 width,
    // because it is placed by its corner: 0.19 gives 0.045, 0.77 gives 0.625.
    const float x = side == 0 ? 0.19f : 0.77f;
    root.Add(Label("label_count_" + n, {x, 0.07f, 0}, "", 2.8f, {0.32f, 0.05f, 1}));  // the window counts
    root.Add(Units("list_" + n, "gui_units", {x - 0.145f, 0.11f, 0}, {0.29f, 0.56f, 1}));
    root.Add(Bar("bar_squad_" + n, {x, 0.72f, 0}, {0.45f, 0.85f, 0.4f, 1}, {0.29f, 0.045f, 1}));
    // Each side gets separate fields with the number in the name, such as list_0 and list_1, not
    // an array as Stats makes.
    Link(f, "label_count_" + n, "gui_label");
    Link(f, "list_" + n, "gui_units");
    Link(f, "bar_squad_" + n, "gui_bar");
  }
  // Under each list the buttons that move soldiers away from it: one, the group, all.
  struct Side {
    // The panel's id, the stem of its three button ids, and the centre of the column it stands in.
    const char* panel;
    const char* prefix;
    float x;
  };
  for (const Side& s : {Side{"give", "button_give", 0.19f}, Side{"take", "button_take", 0.77f}}) {
    Obj panel = Panel(s.panel);
    const std::string p = s.prefix;
    // The caption is chosen by the first letter of the panel id: "give" yields "To give", anything
    // that does not begin with g yields "Take". Renaming a panel can therefore change its caption.
    const char* caption = s.panel[0] == 'g' ? "To give" : "Take";
    // The three buttons are 0.1 wide and 0.105 apart, so on the left side they stand at 0.085,
    // 0.19 and 0.295 and cover 0.035 to 0.345, within the plate.
    panel.Add(Button(p, {s.x - 0.105f, 0.8f, 0}, caption, {0.1f, 0.065f, 1}));
    panel.Add(Button(p + "_type", {s.x, 0.8f, 0}, caption, {0.1f, 0.065f, 1}));
    panel.Add(Button(p + "_all", {s.x + 0.105f, 0.8f, 0}, caption, {0.1f, 0.065f, 1}));
    // The three buttons above share one caption, and this line tells them apart. The runs of
    // spaces put each word under its button, so they depend on the font size and the button
    // spacing. No field points at it.
    panel.Add(Label(p + "_hint", {s.x, 0.86f, 0}, "1            group            all", 2, {0.32f, 0.04f, 1}));
    root.Add(std::move(panel));
    Link(f, s.panel, "Transform");
    // The braced list holds its own strings for as long as the loop runs, so the reference `b`
    // stays valid although two of them are built on the spot.
    for (const std::string& b : {p, p + "_type", p + "_all"}) Link(f, b, "gui_button2");
  }
  // Belongs to neither side, so it goes on the root, between the plates, where hiding a give or
  // take panel does not touch it.
  root.Add(Button("button_back", {0.5f, 0.92f, 0}, "Back", {0.16f, 0.075f, 1}));
  Link(f, "button_back", "gui_button2");
  root.components.push_back(Component("gwn_units_town", f));
  return root;
}

// ---- 52 and 55: the soldier sources, of a town visited and of one the player rules ----
Obj SourcesMenu(const std::string& name) {
  // Windows 52 and 55 are both built here and differ in the name of the root alone; the widgets,
  // fields and component are the same, so a change to one menu is a change to both.
  Obj root = Root(name);
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.36f, 0.7f, 1}));
  root.Add(Label("label_name", {0.5f, 0.2f, 0}, "Recruit soldiers", 3, {0.32f, 0.06f, 1}));
  Json f = {{"label_name", RefTo("label_name", "gui_label")}};
  // Each pair is the widget id, which is also the field name, and its caption. The order of the
  // array is the order on screen, from the top down.
  const std::pair<const char*, const char*> buttons[] = {{"button_recruit", "Volunteers"},
                                                         {"button_mercenary", "Tavern"},
                                                         {"button_trainer", "Hire a trainer"},
                                                         {"button_create_soldiers", "Create soldiers"},
                                                         {"button_prisoners", "Captives"},
                                                         {"button_back", "Back"}};
  // Runs through 0.29, 0.375, 0.46, 0.545, 0.63 and 0.715. The backdrop ends at 0.85, so a seventh
  // button at 0.8 would still fit and an eighth would not.
  float y = 0.29f;
  for (const auto& [id, caption] : buttons) {
    root.Add(Button(id, {0.5f, y, 0}, caption, {0.26f, 0.07f, 1}));
    Link(f, id, "gui_button2");
    y += 0.085f;
  }
  root.components.push_back(Component("qwn_solders_menu", f));
  return root;
}

// ---- 53: the trainers ----
Obj TrainersWindow() {
  Obj root = Root("trener");
  // One plate in the middle of the screen, from 0.25 to 0.75: this window leaves no gap for a
  // portrait.
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.5f, 0.8f, 1}));
  Json f = Json::object();
  root.Add(Label("lab_name", {0.5f, 0.16f, 0}, "Hire a trainer", 3, {0.44f, 0.06f, 1}));
  root.Add(Label("lab_money", {0.5f, 0.23f, 0}, "0", 2.8f, {0.3f, 0.05f, 1}, kGold));
  // Starts empty and is 0.12 high, more than twice the other lines, to have room for longer text.
  // It ends at 0.39, just above the price line.
  root.Add(Label("lab_info", {0.5f, 0.33f, 0}, "", 2.1f, {0.44f, 0.12f, 1}));
  // Price, salary and count have one label each, with no separate widget for the amount as in the
  // army window.
  root.Add(Label("lab_price", {0.5f, 0.43f, 0}, "price", 2.4f, {0.44f, 0.05f, 1}));
  root.Add(Label("lab_price2", {0.5f, 0.49f, 0}, "weekly salary", 2.4f, {0.44f, 0.05f, 1}));
  root.Add(Label("lab_count", {0.5f, 0.55f, 0}, "number of trainers", 2.4f, {0.44f, 0.05f, 1}));
  for (const char* l : {"lab_name", "lab_money", "lab_info", "lab_price", "lab_price2", "lab_count"}) Link(f, l, "gui_label");
  Obj mail = Widget("button_mail", {0.5f, 0.63f, 0}, {0.3f, 0.06f, 1});
  mail.components.push_back(Component("gui_tumbler", {{"center", true},
                                                      {"Shadow", true},
                                                      {"font_size", 2},
                                                      {"texture_box", Art("select_frame")},
                                                      {"texture_true", Art("cross_hit")},
                                                      {"text", "inform on increase"},
                                                      {"gui_style_text", Style(0)}}));
  root.Add(std::move(mail));
  // The link goes by id, so it does not matter that `mail` itself has been moved into the root by
  // now.
  Link(f, "button_mail", "gui_tumbler");
  root.Add(Button("button_recruit", {0.38f, 0.73f, 0}, "Hire a trainer", {0.2f, 0.07f, 1}));
  root.Add(Button("button_sack", {0.62f, 0.73f, 0}, "Sack", {0.2f, 0.07f, 1}));
  root.Add(Button("button_back", {0.5f, 0.83f, 0}, "Back", {0.16f, 0.07f, 1}));
  for (const char* b : {"button_recruit", "button_sack", "button_back"}) Link(f, b, "gui_button2");
  root.components.push_back(Component("gwn_trainers", f));
  return root;
}

// ---- 57: the prisoners ----
Obj PrisonersWindow() {
  // Shares the frame of the army window: the same plates, list position and stat column. The list
  // is a gui_units2, however, and its field has to be linked with that type.
  Obj root = Root("units2");
  root.Add(Plate("backdrop_left", {0.19f, 0.5f, 0}, {0.36f, 0.94f, 1}));
  root.Add(Plate("backdrop_right", {0.77f, 0.5f, 0}, {0.31f, 0.94f, 1}));
  Json f = Json::object();
  root.Add(Label("label_count", {0.19f, 0.07f, 0}, "Captives", 2.8f, {0.32f, 0.05f, 1}));
  root.Add(Units("list", "gui_units2", {0.03f, 0.11f, 0}, {0.32f, 0.6f, 1}));
  root.Add(Bar("bar_squad", {0.19f, 0.76f, 0}, {0.9f, 0.6f, 0.3f, 1}, {0.32f, 0.045f, 1}));
  root.Add(Label("label_money", {0.19f, 0.82f, 0}, "0", 2.8f, {0.3f, 0.05f, 1}, kGold));
  root.Add(Button("button_back", {0.19f, 0.9f, 0}, "Back", {0.16f, 0.075f, 1}));
  root.Add(Label("label_level", {0.77f, 0.07f, 0}, "", 2.8f, {0.3f, 0.05f, 1}, kGold));
  Stats(root, f, 0.77f, 0.12f);
  // Caption and amount stand side by side, each 0.14 wide: 0.62 to 0.76 and 0.78 to 0.92, just
  // inside the right plate.
  root.Add(Label("lab_price", {0.69f, 0.5f, 0}, "price", 2.4f, {0.14f, 0.05f, 1}));
  root.Add(Label("label_price", {0.85f, 0.5f, 0}, "0", 2.6f, {0.14f, 0.05f, 1}, kGold));
  root.Add(Box("label_recruit", {0.77f, 0.58f, 0}, "Respect -5 Fighting spirit -10"));
  root.Add(Button("button_recruit", {0.77f, 0.64f, 0}, "Recruit", {0.22f, 0.065f, 1}));
  root.Add(Button("button_sale", {0.77f, 0.73f, 0}, "Sell", {0.22f, 0.065f, 1}));
  root.Add(Box("label_out", {0.77f, 0.77f, 0}, "Respect +5"));
  root.Add(Button("button_out", {0.77f, 0.87f, 0}, "Release", {0.22f, 0.065f, 1}));
  for (const char* b : {"button_back", "button_recruit", "button_sale", "button_out"}) Link(f, b, "gui_button2");
  Link(f, "list", "gui_units2");
  for (const char* l : {"label_level", "label_money", "label_price", "label_count", "lab_price"}) Link(f, l, "gui_label");
  // These two are named like labels but are built by Box, so they are linked as gui_box, apart
  // from the loop above.
  for (const char* l : {"label_recruit", "label_out"}) Link(f, l, "gui_box");
  Link(f, "bar_squad", "gui_bar");
  root.components.push_back(Component("gwn_units2", f));
  using window_parts::ButtonCaption;
  using window_parts::Table;
  // Sell has no entry here, so this filler leaves its caption alone.
  root.components.push_back(window_parts::CaptionFiller(Json::array(
      {ButtonCaption("button_back", Table::menu_button, 2), ButtonCaption("button_recruit", Table::gwn_other, 1),
       ButtonCaption("button_out", Table::gwn_other, 39)})));
  return root;
}

}  // namespace army_parts

// Pairs each window with the number it is known by. The numbers are written out by hand and do not
// follow from the position in the list, so entries can be reordered, but a number must stay with
// its builder.
WindowSet ArmyWindows() {
  WindowSet set;
  set.windows.emplace_back(2, army_parts::ArmyWindow());
  set.windows.emplace_back(11, army_parts::GarrisonWindow());
  set.windows.emplace_back(52, army_parts::SourcesMenu("menu_soldiers"));
  set.windows.emplace_back(55, army_parts::SourcesMenu("menu_soldiers_self"));
  set.windows.emplace_back(53, army_parts::TrainersWindow());
  set.windows.emplace_back(57, army_parts::PrisonersWindow());
  return set;
}

}  // namespace assets::campaign
