// A new campaign's wizard and the face editor; the camp menu and its background activities:
// forging, hunting, fishing and reading. The wizard, the face editor and the camp menu are
// immediate-mode windows placed in screen fractions; the activities are canvas panels laid
// out for 1280 x 720 canvas units along the bottom of the screen, over the live map. Texts
// are English stand-ins the windows replace from the text tables.
#include <string>
#include <utility>
#include <vector>

#include "battle.h"
#include "battle_hud.h"
#include "campaign_screens.h"
#include "window_parts.h"

namespace assets::campaign {

namespace camp_parts {

using window_parts::Backdrop;
using window_parts::Button;
using window_parts::Root;
using window_parts::Style;
using window_parts::Vec2;
using window_parts::Widget;

using V = eng::Vector3;
using C = eng::Color;

// Joins the shared HUD prefix and a bare picture name. The result serves both as a `texture` of
// the immediate-mode widgets and as a `sprite` of the canvas pieces.
std::string Art(const std::string& name) { return battle::kHud + name; }

// References one component on an object: `id` has to equal the id the object was built with, and
// `type` the name passed to `Component`. A plain `Ref` is used instead where a field takes the
// whole object, such as a wizard page or a cell template.
Json To(const std::string& id, const std::string& type) { return battle::RefTo(id, type); }

using window_parts::Refs;

// The defaults suit a centred one-line caption. As they are positional, a caller that wants its
// own size has to give the font size too, and an alignment needs both before it.
Obj Label(const std::string& id, const V& at, const std::string& text, float font_size = 2.4f,
          const V& size = {0.4f, 0.05f, 1}, const std::string& alignment = "MiddleCenter") {
  return window_parts::MapLabel(id, at, size, text, font_size, alignment);
}

// The hint goes in as `text_default`, and input is capped at 24 symbols. The owning window reaches
// the field through a `gui_mobile_label` reference, so the component type here and in that
// reference must agree.
Obj TextField(const std::string& id, const V& at, const std::string& hint) {
  Obj o = Widget(id, at, {0.4f, 0.07f, 1});
  Json style = Style(0, "MiddleLeft");
  style["normal"]["background"] = Art("voice_plate");
  o.components.push_back(Component("gui_mobile_label", {{"center", true},
                                                        {"draw_box", true},
                                                        {"font_size", 2.4},
                                                        {"offset", 1},
                                                        {"max_symbols", 24},
                                                        {"text_default", hint},
                                                        {"gui_style", style}}));
  return o;
}

// Built on `gui_button_active` rather than the `gui_button2` that the windows' ordinary buttons
// are referenced as, so references to a toggle have to name that type.
Obj Toggle(const std::string& id, const V& at, const std::string& text) {
  Obj o = Widget(id, at, {0.12f, 0.07f, 1});
  o.components.push_back(Component("gui_button_active", {{"center", true},
                                                         {"Shadow", true},
                                                         {"font_size", 2.4},
                                                         {"texture", Art("window_button")},
                                                         {"text", text},
                                                         {"gui_style_text", Style(0)}}));
  return o;
}

// A page of the wizard: an empty holder the window switches on alone.
Obj Page(int n) {
  // The same string is used for the point's name and for its id, because the wizard refers to its
  // pages by id.
  Obj o = Point("page_" + std::to_string(n), {});
  o.id = "page_" + std::to_string(n);
  // Only page 0 starts switched on; with more than one active, the pages would draw over each
  // other in the same area.
  o.active = n == 0;
  return o;
}

// ---- 27: the new campaign ----
Obj PlayerMenu() {
  Obj root = Root("player_menu");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.7f, 0.86f, 1}));
  // Gathers the fields of the window's component while the widgets are built. It is handed to
  // `Component` at the very end, when every reference is in it.
  Json f = Json::object();
  Obj p0 = Page(0);
  Obj slider = Widget("slider_difficulty", {0.5f, 0.2f, 0}, {0.4f, 0.05f, 1});
  // Starts at 2, the middle of the 0 to 4 range. The slider does not draw its own value;
  // `lab_difficulty` beside it is a separate label the window gets a reference to.
  slider.components.push_back(Component("gui_slider", {{"center", true},
                                                       {"Shadow", true},
                                                       {"min", 0},
                                                       {"max", 4},
                                                       {"value", 2},
                                                       {"draw_value", false},
                                                       {"font_size", 2.4},
                                                       {"font_position", Vec2(0, -1.2f)},
                                                       {"gui_style_text", Style(0)}}));
  p0.Add(std::move(slider));
  p0.Add(Label("lab_difficulty", {0.22f, 0.2f, 0}, "", 2.4f, {0.05f, 0.09f, 1}));
  p0.Add(Label("lab_dif_money", {0.42f, 0.31f, 0}, "Start-up capital - ", 2.4f, {0.3f, 0.05f, 1}, "MiddleRight"));
  p0.Add(Label("lab_money", {0.62f, 0.31f, 0}, "15000", 2.4f, {0.1f, 0.05f, 1}, "MiddleLeft"));
  // Each string is both the label's id and the name of the component field that refers to it, so
  // renaming one here changes the field name as well.
  const char* const rows[] = {"lab_dif_level", "lab_dif_retreat", "lab_dif_spirit", "lab_dif_food",
                              "lab_dif_stamina", "lab_dif_food_animal", "lab_dif_item_permision"};
  // Rows step down by 0.06 from 0.38: the seventh (i = 6) is at 0.38 + 0.36 = 0.74, still above
  // the Back and Next buttons at 0.86. An eighth would land at 0.80 and nearly touch them.
  for (size_t i = 0; i < std::size(rows); ++i) {
    // As wide as the page: "Бесплатное отступление при размере отряда - 20" on one line.
    p0.Add(Label(rows[i], {0.5f, 0.38f + 0.06f * static_cast<float>(i), 0}, "", 2.2f, {0.66f, 0.05f, 1}));
    f[rows[i]] = To(rows[i], "gui_label");
  }
  Obj p1 = Page(1);
  p1.Add(Label("lab_player_name", {0.5f, 0.26f, 0}, "Your name"));
  p1.Add(TextField("lab_name", {0.5f, 0.33f, 0}, "Player"));
  p1.Add(Label("lab_player_clan_name", {0.5f, 0.46f, 0}, "Name of your state"));
  p1.Add(TextField("lab_clan_name", {0.5f, 0.53f, 0}, "Player State"));
  Obj p2 = Page(2);
  p2.Add(Label("lab_state", {0.5f, 0.14f, 0}, "In what place you appear"));
  // Unlike the centred widgets, the list is placed by its top left corner: 0.32 + 0.36 / 2 = 0.5
  // puts it in the middle of the page, and 0.2 + 0.58 = 0.78 is its lower edge. A row of 0.34 and
  // the bar of 0.015 together fit in the 0.36 width.
  Obj list = Widget("list_clan", {0.32f, 0.2f, 0}, {0.36f, 0.58f, 1});
  list.components.push_back(Component("gui_list", {{"font_size", 2.4},
                                                   {"shadow", true},
                                                   {"scale", Vec2(1, 0)},
                                                   {"slot_size", Vec2(0.34f, 0.07f)},
                                                   // a thin bar beside the rows, none below: the
                                                   // list ends above the wizard's buttons
                                                   {"scroll_size", Vec2(0.015f, 0)},
                                                   {"texture", Art("panel")},
                                                   {"texture_select", Art("select_frame")},
                                                   {"gui_style_text", Style(0)}}));
  p2.Add(std::move(list));
  Obj p3 = Page(3);
  p3.Add(Label("lab_history", {0.5f, 0.14f, 0}, "Who are you?", 3));
  const char* const histories[] = {"Fisherman", "Demoted soldier", "Hunter", "Blacksmith", "Impoverished farmer",
                                   "Ruined merchant", "Shepherd", "Lumberjack", "Poor man"};
  // Keeps the button ids in caption order, so that entry k of the `button_history` references
  // belongs to `histories[k]`.
  std::vector<std::string> ids;
  for (size_t k = 0; k < std::size(histories); ++k) {
    ids.push_back("button_history_" + std::to_string(k));
    // Lays nine buttons out three to a row, with the remainder giving the column and the integer
    // division the row. For k = 5, "Ruined merchant", x = 0.3 + 0.2 * 2 = 0.7 and y = 0.3 + 0.14 *
    // 1 = 0.44.
    const float x = 0.3f + 0.2f * static_cast<float>(k % 3), y = 0.3f + 0.14f * static_cast<float>(k / 3);
    p3.Add(Button(ids.back(), {x, y, 0}, histories[k], {0.18f, 0.1f, 1}));
  }
  // The pages are moved into the root only once they are filled. Anything added to `p0` to `p3`
  // after this point would not reach the window.
  root.Add(std::move(p0));
  root.Add(std::move(p1));
  root.Add(std::move(p2));
  root.Add(std::move(p3));
  // Back and Next hang on the root and not on a page, so they stay visible whichever page is
  // switched on.
  root.Add(Button("button_back", {0.36f, 0.86f, 0}, "Back", {0.16f, 0.07f, 1}));
  root.Add(Button("button_ok", {0.64f, 0.86f, 0}, "Next", {0.16f, 0.07f, 1}));
  f["button_ok"] = To("button_ok", "gui_button2");
  f["button_back"] = To("button_back", "gui_button2");
  f["lab_name"] = To("lab_name", "gui_mobile_label");
  f["lab_clan_name"] = To("lab_clan_name", "gui_mobile_label");
  for (const char* l : {"lab_state", "lab_money", "lab_difficulty", "lab_history", "lab_player_name",
                        "lab_player_clan_name", "lab_dif_money"})
    f[l] = To(l, "gui_label");
  f["list_clan"] = To("list_clan", "gui_list");
  f["slider_difficulty"] = To("slider_difficulty", "gui_slider");
  f["button_history"] = Refs(ids, "gui_button2");
  // The order matters: the position in this array is the page number, and page 0 is the one that
  // starts active. A new page needs its `Page(n)`, its `Add` to the root and its entry here.
  f["window"] = Json::array({Ref("page_0"), Ref("page_1"), Ref("page_2"), Ref("page_3")});
  root.components.push_back(Component("gwn_player_menu", f));
  return root;
}

// ---- 60: the face editor, beside the portrait stage ----
Obj PlayerFace() {
  Obj root = Root("menu_player_face");
  // Centred at 0.2 and 0.36 wide, the backdrop spans 0.02 to 0.38 of the screen and leaves the
  // rest to the portrait. The controls below are centred on the same 0.2 line.
  root.Add(Backdrop({0.2f, 0.5f, 0}, {0.36f, 0.9f, 1}));
  Json f = Json::object();
  // Runs parallel to `captions`, and the loop below has the length 4 written out, so a new part
  // means changing all three. The names also go into the button ids and field names, for example
  // `button_hair_left`.
  const char* const parts[] = {"head", "hair", "beard", "face"};
  const char* const captions[] = {"Head", "Hair", "Beard", "Face"};
  for (size_t i = 0; i < 4; ++i) {
    // The rows go from 0.2 for the head to 0.5 for the face; the helmet switch at 0.6 takes the
    // next step of 0.1.
    const float y = 0.2f + 0.1f * static_cast<float>(i);
    const std::string left = std::string("button_") + parts[i] + "_left", right = std::string("button_") + parts[i] + "_right";
    root.Add(Button(left, {0.08f, y, 0}, "<", {0.06f, 0.07f, 1}));
    root.Add(Label(std::string("label_") + parts[i], {0.2f, y, 0}, captions[i], 2.4f, {0.16f, 0.06f, 1}));
    root.Add(Button(right, {0.32f, y, 0}, ">", {0.06f, 0.07f, 1}));
    f[left] = To(left, "gui_button2");
    f[right] = To(right, "gui_button2");
  }
  root.Add(Toggle("but_man", {0.13f, 0.1f, 0}, "Man"));
  root.Add(Toggle("but_woman", {0.27f, 0.1f, 0}, "Female"));
  Obj helmet = Widget("tum_helmet", {0.2f, 0.6f, 0}, {0.2f, 0.06f, 1});
  helmet.components.push_back(Component("gui_tumbler", {{"center", true},
                                                        {"Shadow", true},
                                                        {"font_size", 2.2},
                                                        {"texture_box", Art("select_frame")},
                                                        {"texture_true", Art("cross_hit")},
                                                        {"text", "Helmet"},
                                                        {"gui_style_text", Style(0)}}));
  root.Add(std::move(helmet));
  // One pass for the hair colours and one for the beard's, each a caption with its grid just
  // below: 0.67 and 0.69 for hair, 0.78 and 0.80 for beard. The second grid ends at 0.87, short of
  // the Back button, whose top is at 0.885.
  for (int g = 0; g < 2; ++g) {
    const std::string id = g == 0 ? "hair_color" : "beard_color";
    root.Add(Label("label_" + id, {0.2f, 0.67f + 0.11f * static_cast<float>(g), 0}, g == 0 ? "Hair" : "Beard", 2.0f,
                   {0.3f, 0.03f, 1}));
    // Placed by its top left corner, so 0.05 with a width of 0.3 is centred on 0.2 like the rest.
    // Ten slots of 0.03 fill that width exactly; a wider slot needs a lower `scale` or a wider
    // grid.
    Obj grid = Widget(id, {0.05f, 0.69f + 0.11f * static_cast<float>(g), 0}, {0.3f, 0.07f, 1});
    grid.components.push_back(Component("gui_inventory_simple1", {{"depth", 3},
                                                                  {"texture", Art("panel")},
                                                                  {"scroll_size", 0},
                                                                  {"slot_size", Vec2(0.03f, 0.05f)},
                                                                  {"fon_size", Vec2(0.03f, 0.05f)},
                                                                  {"scale", Vec2(10, 1)},
                                                                  {"image_color", true},
                                                                  {"texture_select", Art("select_frame")},
                                                                  {"gui_style_text", Style(0)}}));
    root.Add(std::move(grid));
    f[id] = To(id, "gui_inventory_simple1");
  }
  root.Add(Button("button_back", {0.2f, 0.92f, 0}, "Back", {0.16f, 0.07f, 1}));
  f["button_back"] = To("button_back", "gui_button2");
  f["tum_helmet"] = To("tum_helmet", "gui_tumbler");
  f["but_man"] = To("but_man", "gui_button_active");
  f["but_woman"] = To("but_woman", "gui_button_active");
  // A picture path and not a reference, unlike the other fields of this component.
  f["color_texture"] = Art("bar_fill");
  root.components.push_back(Component("gwn_player_face", f));
  return root;
}

// ---- 74: the camp menu ----
Obj CampMenu() {
  Obj root = Root("menu_camp");
  root.Add(Backdrop({0.5f, 0.5f, 0}, {0.5f, 0.84f, 1}));
  root.Add(Label("lab_name", {0.5f, 0.14f, 0}, "Camp", 3.2f));
  root.Add(Label("lab_info", {0.5f, 0.28f, 0}, "", 2.0f, {0.44f, 0.2f, 1}));
  // The ids run parallel to `captions` and double as the field names of the `gwn_camp` component.
  const char* const ids[] = {"button_camp", "button_hunting", "button_fishing", "button_forging", "button_reading"};
  const char* const captions[] = {"Set up camp", "Hunting", "Fishing", "Forging", "Reading"};
  Json f = Json::object();
  for (size_t i = 0; i < std::size(ids); ++i) {
    // Five buttons from 0.44 to 0.76 in steps of 0.08. At a height of 0.065 they leave gaps of
    // 0.015, and the Back button at 0.87 stays clear of the last one.
    root.Add(Button(ids[i], {0.5f, 0.44f + 0.08f * static_cast<float>(i), 0}, captions[i], {0.24f, 0.065f, 1}));
    f[ids[i]] = To(ids[i], "gui_button2");
  }
  root.Add(Button("button_back", {0.5f, 0.87f, 0}, "Back", {0.16f, 0.065f, 1}));
  f["button_back"] = To("button_back", "gui_button2");
  f["lab_name"] = To("lab_name", "gui_label");
  f["lab_info"] = To("lab_info", "gui_label");
  root.components.push_back(Component("gwn_camp", f));
  // The activities' captions (the window's code sets the others); forging has no row.
  using window_parts::ButtonCaption;
  using window_parts::Table;
  // A second component on the same root, apart from `gwn_camp`. It finds the buttons by id, so
  // these strings must follow any change in `ids` above.
  root.components.push_back(window_parts::CaptionFiller(
      Json::array({ButtonCaption("button_hunting", Table::gwn_other, 104), ButtonCaption("button_fishing", Table::gwn_other, 105),
                   ButtonCaption("button_reading", Table::gwn_other, 113)})));
  return root;
}

// ---- canvas pieces of the activities ----

Obj Element(const std::string& id, float x, float y, float w, float h) {
  // Sets a canvas object of fixed size. Both anchors are the same point, given as fractions of the
  // parent, so `sizeDelta` is the real size in canvas units and does not stretch with the parent.
  // Here y grows upwards, 0.95 being near the top, while in the windows above it grows downwards.
  Obj o = Point(id, {});
  o.id = id;
  // This has to stay the first component: the bars and the activity panel change their pivot later
  // through `components[0]`.
  o.components.push_back(Component("RectTransform", {{"anchorMin", Vec2(x, y)},
                                                     {"anchorMax", Vec2(x, y)},
                                                     {"anchoredPosition", Vec2(0, 0)},
                                                     {"sizeDelta", Vec2(w, h)},
                                                     {"pivot", Vec2(0.5f, 0.5f)}}));
  return o;
}

// The alignment is Unity's `TextAnchor` number: the default 4 is middle centre, and the 3 some
// callers pass is middle left.
Obj Text(const std::string& id, float x, float y, float w, float h, const std::string& text, int size, int alignment = 4) {
  Obj o = Element(id, x, y, w, h);
  // Texts let touches through; otherwise a caption lying over a button or a cell would catch the
  // tap itself.
  o.components.push_back(Component("Text", {{"text", text},
                                            {"fontSize", size},
                                            {"alignment", alignment},
                                            {"color", Col(C::white())},
                                            {"raycastTarget", false}}));
  o.components.push_back(Component("Shadow", {{"effectColor", Col({0, 0, 0, 0.8f})}, {"effectDistance", Vec2(1, -1)}}));
  return o;
}

// `raycast` is off by default, so pictures do not block what is behind them. It has to be on for
// anything that carries a `PushButton`, which gets its taps through this image.
Obj Picture(const std::string& id, float x, float y, float w, float h, const std::string& sprite, const C& tint,
            bool raycast = false) {
  Obj o = Element(id, x, y, w, h);
  o.components.push_back(Component("Image", {{"sprite", sprite}, {"color", Col(tint)}, {"raycastTarget", raycast}}));
  return o;
}

// The tap calls `method` by name on the component `target` refers to. Both are plain data, so the
// compiler does not notice a name that no longer matches the component's method.
Obj PushButton(const std::string& id, float x, float y, float w, float h, const std::string& caption,
               const Json& target, const std::string& method) {
  Obj b = Picture(id, x, y, w, h, Art("window_button"), C::white(), true);
  b.components.push_back(Component("PushButton", {{"onClick", Json::array({{{"target", target}, {"method", method}}})}}));
  // The caption has the button's full size around its centre, and its id is derived from the
  // button's, which keeps it unique as long as the button's is.
  b.Add(Text(id + "_text", 0.5f, 0.5f, w, h, caption, 20));
  return b;
}

// A bar whose fill scales from its left edge: the fill's id is `id`.
Obj CanvasBar(const std::string& id, float x, float y, float w, float h, const C& fill) {
  Obj frame = Picture(id + "_frame", x, y, w, h, Art("enemy_bar_back"), C::white());
  Obj bar = Picture(id, 0, 0.5f, w, h, Art("bar_fill"), fill);
  // Moves the pivot to the left edge, which the anchor at x = 0 puts on the frame's left edge.
  // Scaling x then shortens the bar from the right only: at 0.5 a 320 wide fill covers the left
  // 160 units. With the centre pivot from `Element` it would shrink from both ends.
  bar.components[0]["fields"]["pivot"] = Vec2(0, 0.5f);
  frame.Add(std::move(bar));
  return frame;
}

// A grid of cells, `columns` wide, filled from its top left corner.
Obj CellGrid(const std::string& id, float x, float y, float w, float h, int columns) {
  Obj o = Element(id, x, y, w, h);
  // Constraint 1 is Unity's fixed column count. Four cells take 4 * 72 + 3 * 8 = 312 units, which
  // fits the 320 the callers give. Their heights are whole rows: 232 for three, 312 for four and
  // 392 for five, so a change of cell size or spacing must be carried into them.
  o.components.push_back(Component("GridLayoutGroup", {{"cellSize", Vec2(72, 72)},
                                                       {"spacing", Vec2(8, 8)},
                                                       {"constraint", 1},
                                                       {"constraintCount", columns}}));
  return o;
}

// A cell showing an item: its picture, the highlight and the price; `full` with the
// condition and health bars (each in its own row object) and a number.
Obj Cell(const std::string& id, const std::string& component, bool full, const Json& self_call) {
  // `self_call` decides whether the cell can be tapped. When it is null the background takes no
  // touches and no `PushButton` is added further down; otherwise both are present, as one is
  // useless without the other.
  Obj o = Picture(id, 0.5f, 0.5f, 72, 72, Art("panel"), C::white(), !self_call.is_null());
  // Callers hand this cell over as a template, so it stays switched off and takes no place in the
  // grid, whose layout skips inactive children.
  o.active = false;
  o.Add(Picture(id + "_image", 0.5f, 0.55f, 60, 60, Art("panel"), C::white()));
  // Added after the picture and before the price, because later siblings draw on top: the
  // highlight covers the picture but not the price. It starts off, so a new cell is not shown as
  // selected.
  Obj select = Picture(id + "_select", 0.5f, 0.5f, 72, 72, Art("select_frame"), C::white());
  select.active = false;
  o.Add(std::move(select));
  o.Add(Text(id + "_price", 0.5f, 0.1f, 72, 18, "", 14));
  Json f = {{"image", To(id + "_image", "Image")}, {"select", To(id + "_select", "Image")}, {"price", To(id + "_price", "Text")}};
  // A simple cell has neither these objects nor the `number`, `condition` and `health` fields, so
  // `full` must match what the given `component` expects.
  if (full) {
    o.Add(Text(id + "_number", 0.15f, 0.9f, 24, 18, "", 12));
    f["number"] = To(id + "_number", "Text");
    for (int i = 0; i < 2; ++i) {
      const std::string bar = id + (i == 0 ? "_condition" : "_health");
      // The condition row is at 0.97 and the health row at 0.90 of the cell. That step is 0.07 *
      // 72, about 5 units, so two bars 4 units high do not overlap. The row stays in place at full
      // size while the fill inside it is scaled.
      Obj row = Element(bar + "_row", 0.5f, 0.97f - 0.07f * static_cast<float>(i), 64, 4);
      Obj fill = Picture(bar, 0, 0.5f, 64, 4, Art("bar_fill"), i == 0 ? C{0.9f, 0.8f, 0.3f, 1} : C{0.3f, 0.85f, 0.3f, 1});
      fill.components[0]["fields"]["pivot"] = Vec2(0, 0.5f);
      row.Add(std::move(fill));
      o.Add(std::move(row));
      f[i == 0 ? "condition" : "health"] = To(bar, "RectTransform");
    }
  }
  if (!self_call.is_null())
    o.components.push_back(Component("PushButton", {{"onClick", Json::array({self_call})}}));
  // Attached last, when `f` holds the references for the chosen kind of cell.
  o.components.push_back(Component(component, f));
  return o;
}

// The activity's panel down the left side (the map takes no touches there): its title, its
// bar and its close button.
Obj ActivityPanel(const std::string& name, const std::string& self_type, Json& f) {
  // Builds what the activities share and writes the matching references into the caller's `f`. The
  // caller adds its own fields and must then attach a component of type `self_type` to the
  // returned root, because the close button calls `ButtonClose` on it. The root is addressed by
  // the id "window".
  Obj root = Root(name);
  // Silent until something plays a clip through it, and with a spatial blend of 0 it is heard at
  // the same volume wherever the map's camera is.
  root.components.push_back(Component("AudioSource", {{"play_on_awake", false}, {"spatial_blend", 0.0}}));
  Obj panel = Element("panel", 0, 0.46f, 368, 580);
  // Pins the panel by its left edge, 8 units in from the side of the screen. It ends at 8 + 368 =
  // 376 of 1280 units, about 0.294 of the width and just inside the 0.3 that `CampWindows` keeps
  // from the map. A wider panel needs a larger limit there.
  panel.components[0]["fields"]["pivot"] = Vec2(0, 0.5f);
  panel.components[0]["fields"]["anchoredPosition"] = Vec2(8, 0);
  panel.components.push_back(Component("Image", {{"sprite", Art("panel")}, {"color", Col({1, 1, 1, 0.9f})}, {"raycastTarget", true}}));
  panel.Add(Text("text_name", 0.45f, 0.95f, 300, 30, "Camp", 22, 3));
  panel.Add(CanvasBar("bar", 0.5f, 0.88f, 320, 20, {0.85f, 0.65f, 0.2f, 1}));
  // Added after the bar at the same spot, so the text draws over the fill.
  panel.Add(Text("text_bar", 0.5f, 0.88f, 320, 22, "", 16));
  panel.Add(PushButton("button_close", 0.93f, 0.95f, 36, 36, "X", To("window", self_type), "ButtonClose"));
  root.Add(std::move(panel));
  f["bar"] = To("bar", "RectTransform");
  f["audio_source"] = To("window", "AudioSource");
  f["text_name"] = To("text_name", "Text");
  f["text_bar"] = To("text_bar", "Text");
  return root;
}

// Looks at direct children only and returns null when the id is absent. The pointer leads into the
// root's own list of children, so finish with it before adding another child to that root, which
// may move them.
Obj* Child(Obj& root, const std::string& id) {
  for (Obj& c : root.children)
    if (c.id == id) return &c;
  return nullptr;
}

// ---- background 4: forging ----
Obj Forging() {
  Json f = Json::object();
  Obj root = ActivityPanel("camp_forging", "fgwn_camp_forging", f);
  // Dereferenced without a check because `ActivityPanel` has always added a child with this id.
  // All work through this reference is done before the add panel joins the root further down.
  Obj& panel = *Child(root, "panel");
  panel.Add(Text("label_queue", 0.5f, 0.8f, 320, 24, "Queue", 18));
  Obj queue = CellGrid("parent_slot", 0.5f, 0.52f, 320, 232, 4);
  // The queue shows simple cells that cannot be tapped: the null call leaves out the button, and
  // there are no bars or number.
  queue.Add(Cell("slot_template", "ui_inventory_item_simple", false, Json()));
  panel.Add(std::move(queue));
  panel.Add(Text("text_speed", 0.5f, 0.2f, 340, 22, "", 13));
  panel.Add(PushButton("button_add", 0.5f, 0.09f, 160, 48, "Add", To("window", "fgwn_camp_forging"), "ButtonAdd"));
  // The add panel beside it: the offers, their cost and the confirm button.
  Obj add = Element("window_add", 0.45f, 0.46f, 376, 580);
  // Starts closed. The component holds both this object, as `window_add`, and the methods of the
  // buttons that deal with it: `ButtonAdd` on the main panel and `ButtonAddClose` in its own
  // corner.
  add.active = false;
  // The anchor at 0.45 of 1280 puts the centre at 576, so this panel spans 388 to 764 and leaves
  // 12 units beside the main one.
  add.components.push_back(Component("Image", {{"sprite", Art("panel")}, {"color", Col({1, 1, 1, 0.95f})}, {"raycastTarget", true}}));
  add.Add(Text("label_offers", 0.45f, 0.95f, 300, 26, "Weapons", 20, 3));
  Obj offers = CellGrid("offers", 0.5f, 0.55f, 320, 312, 4);
  // The call targets the cell's own `ui_inventory_item`, so a tapped offer selects itself. The
  // full cell is used because that component takes the bars and the number, though the inventory
  // below sets their flags to false.
  offers.Add(Cell("offer_template", "ui_inventory_item", true, {{"target", To("offer_template", "ui_inventory_item")}, {"method", "Select"}}));
  // Sits on the grid itself and names that same grid as `parent_slot`, so the template and the
  // place for the offers are one object.
  offers.components.push_back(Component("ui_inventory", {{"number", false},
                                                         {"health", false},
                                                         {"condition", false},
                                                         {"destroy", false},
                                                         {"element_template", Ref("offer_template")},
                                                         {"parent_slot", To("offers", "RectTransform")}}));
  add.Add(std::move(offers));
  add.Add(Text("label_iron", 0.25f, 0.23f, 120, 22, "Iron", 16));
  add.Add(Text("text_iron", 0.25f, 0.18f, 120, 22, "0", 18));
  add.Add(Text("label_wood", 0.75f, 0.23f, 120, 22, "Wood", 16));
  add.Add(Text("text_wood", 0.75f, 0.18f, 120, 22, "0", 18));
  add.Add(PushButton("button_forge", 0.5f, 0.08f, 160, 48, "Forge", To("window", "fgwn_camp_forging"), "AddForgeWeapon"));
  add.Add(PushButton("button_add_close", 0.93f, 0.95f, 36, 36, "X", To("window", "fgwn_camp_forging"), "ButtonAddClose"));
  root.Add(std::move(add));
  f["window_add"] = Ref("window_add");
  f["slot_template"] = Ref("slot_template");
  f["parent_slot"] = Ref("parent_slot");
  // The window refers to the `ui_inventory` component on the grid here, while the queue above is
  // given as plain objects: a template and its parent.
  f["inventory"] = To("offers", "ui_inventory");
  f["text_iron"] = To("text_iron", "Text");
  f["text_wood"] = To("text_wood", "Text");
  f["text_speed"] = To("text_speed", "Text");
  root.components.push_back(Component("fgwn_camp_forging", f));
  return root;
}

// ---- backgrounds 2 and 3: hunting and fishing ----
Obj Hunting(bool fishing) {
  // Hunting and fishing share one component and one layout; only the root's name, `type` and the
  // `objects` list differ between them.
  Json f = Json::object();
  Obj root = ActivityPanel(fishing ? "camp_fishing" : "camp_hunting", "fgwn_camp_hunting", f);
  Obj& panel = *Child(root, "panel");
  // High enough for five rows of four, twenty catches: 5 * 72 + 4 * 8 = 392.
  Obj catches = CellGrid("parent_slot", 0.5f, 0.45f, 320, 392, 4);
  // Full cells, so each catch can show its number and bars, but with a null call they do not react
  // to taps.
  catches.Add(Cell("slot_template", "ui_inventory_item", true, Json()));
  panel.Add(std::move(catches));
  // 0 is hunting and 1 is fishing; it has to agree with the `objects` chosen below.
  f["type"] = fishing ? 1 : 0;
  // Fish, or meat.
  f["objects"] = fishing ? Json::array({150, 155}) : Json::array({158, 159});
  f["slot_template"] = Ref("slot_template");
  f["parent_slot"] = Ref("parent_slot");
  root.components.push_back(Component("fgwn_camp_hunting", f));
  return root;
}

// ---- background 5: reading ----
Obj Reading() {
  Json f = Json::object();
  Obj root = ActivityPanel("camp_reading", "fgwn_camp_reading", f);
  Obj& panel = *Child(root, "panel");
  Obj books = Element("list_books", 0.5f, 0.45f, 340, 400);
  // With control and expansion off, the layout only stacks the rows and each keeps its own 340 x
  // 40. With the spacing of 4, nine rows take 9 * 40 + 8 * 4 = 392 of the 400 units.
  books.components.push_back(Component("VerticalLayoutGroup", {{"spacing", 4},
                                                               {"childControlWidth", false},
                                                               {"childControlHeight", false},
                                                               {"childForceExpandWidth", false},
                                                               {"childForceExpandHeight", false}}));
  // A row: the book's picture, its name and its progress.
  Obj row = Picture("book_template", 0.5f, 0.5f, 340, 40, Art("panel"), C::white(), true);
  // Switched off because it is the list's template, as with the cells of the other activities.
  row.active = false;
  row.Add(Picture("book_image", 0.07f, 0.5f, 32, 32, Art("panel"), C::white()));
  Obj select = Picture("book_select", 0.5f, 0.5f, 340, 40, Art("select_frame"), C::white());
  select.active = false;
  row.Add(std::move(select));
  row.Add(Text("book_text", 0.42f, 0.65f, 180, 20, "", 15, 3));
  row.Add(Text("book_number", 0.95f, 0.5f, 20, 20, "", 12));
  for (int i = 0; i < 2; ++i) {
    const std::string bar = i == 0 ? "book_bar_0" : "book_bar_1";
    // The second bar is 0.15 of the 40 unit row lower, which is 6 units, exactly one bar height,
    // so the two lie edge to edge.
    Obj holder = Element(bar + "_row", 0.55f, 0.22f - 0.15f * static_cast<float>(i), 260, 6);
    Obj fill = Picture(bar, 0, 0.5f, 260, 6, Art("bar_fill"), {0.4f, 0.7f, 0.95f, 1});
    fill.components[0]["fields"]["pivot"] = Vec2(0, 0.5f);
    holder.Add(std::move(fill));
    row.Add(std::move(holder));
  }
  // The row calls `Select` on its own `ui_list_element`. Its picture was built with touches on for
  // this; the texts and pictures inside it let them through.
  row.components.push_back(Component("PushButton", {{"onClick", Json::array({{{"target", To("book_template", "ui_list_element")}, {"method", "Select"}}})}}));
  row.components.push_back(Component("ui_list_element", {{"image", To("book_image", "Image")},
                                                         {"select", To("book_select", "Image")},
                                                         {"text", To("book_text", "Text")},
                                                         {"number", To("book_number", "Text")},
                                                         {"bar_0", To("book_bar_0", "RectTransform")},
                                                         {"bar_1", To("book_bar_1", "RectTransform")}}));
  books.Add(std::move(row));
  // `bar_1` is false here although the row builds both bars: the row's component has a field for
  // each, and this list sets the flag for only one of them.
  books.components.push_back(Component("ui_list", {{"number", false},
                                                   {"bar_1", false},
                                                   {"element_template", Ref("book_template")},
                                                   {"parent_slot", To("list_books", "RectTransform")}}));
  panel.Add(std::move(books));
  f["list_books"] = To("list_books", "ui_list");
  root.components.push_back(Component("fgwn_camp_reading", f));
  return root;
}

}  // namespace camp_parts

// Ties each builder to its number. Windows and activities are numbered separately, in `windows`
// and `fon`, and the activities also carry the shared camera and touch settings.
WindowSet CampWindows() {
  WindowSet set;
  set.windows.emplace_back(27, camp_parts::PlayerMenu());
  set.windows.emplace_back(60, camp_parts::PlayerFace());
  set.windows.emplace_back(74, camp_parts::CampMenu());
  // The activities leave the map's camera to the player, who taps the map right of their
  // panel (the left 30 % of the screen is theirs).
  const Json entry = {{"camera_controll", true},
                      {"touch_limit", {{"activate", true}, {"x", window_parts::Vec2(0.3f, 0)}, {"y", window_parts::Vec2(0.024f, 0.024f)}}}};
  // The flag picks the activity: false gives hunting as number 2 and true gives fishing as number
  // 3, in line with the `type` each one writes.
  set.fon.push_back({2, camp_parts::Hunting(false), entry});
  set.fon.push_back({3, camp_parts::Hunting(true), entry});
  set.fon.push_back({4, camp_parts::Forging(), entry});
  set.fon.push_back({5, camp_parts::Reading(), entry});
  return set;
}

}  // namespace assets::campaign
