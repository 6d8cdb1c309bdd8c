/*
 * Builds the objects and JSON fragments from which window templates are put together; nothing here
 * writes a file. Most widget builders start from Widget, which sets id, place and scale, then push
 * one GUI component whose look comes from Style. Components refer to each other by id string, so
 * the ids given to the builders must match those given to Refs and the caption functions. The
 * functions share no mutable state; ShrinkToFit alone edits an object that already exists.
 */
#include "window_parts.h"

#include <cmath>

#include "battle.h"
#include "battle_hud.h"

namespace assets::window_parts {

// With control and forced expansion both off, the group only positions the lines: each keeps its
// own width and height, and spare room is not spread between them.
Json StackedLines(int alignment) {
  return Component("VerticalLayoutGroup", {{"childAlignment", alignment},
                                           {"childControlWidth", false},
                                           {"childControlHeight", false},
                                           {"childForceExpandWidth", false},
                                           {"childForceExpandHeight", false}});
}

// The id is "window" whatever `name` is, so components can refer to the root without knowing the
// template's name. Anchors (0,0) to (1,1) with a zero sizeDelta make the rectangle equal its
// parent's at any resolution.
Obj Root(const std::string& name) {
  Obj root;
  root.name = name;
  root.id = "window";
  root.components.push_back(Component("RectTransform", {{"anchorMin", Json::array({0, 0})},
                                                        {"anchorMax", Json::array({1, 1})},
                                                        {"sizeDelta", Json::array({0, 0})}}));
  return root;
}

// `id` doubles as the object's name. The size goes into the scale, so anything added as a child
// would be scaled by it too.
Obj Widget(const std::string& id, const eng::Vector3& at, const eng::Vector3& size) {
  Obj o = Point(id, at);
  o.id = id;
  o.scale = size;
  return o;
}

Json Vec2(float x, float y) { return Json::array({R(x), R(y)}); }

// A literal 0 picks this overload, as int is an exact match, and writes fontSize 0; the string
// overload leaves the key out altogether.
Json Style(int font_size, const std::string& alignment, const eng::Color& color) {
  return {{"base", "label"},
          {"fontSize", font_size},
          {"alignment", alignment},
          {"wordWrap", true},
          {"normal", {{"textColor", Col(color)}}}};
}

Json Style(const std::string& alignment, const eng::Color& color) {
  return {{"base", "label"}, {"alignment", alignment}, {"wordWrap", true}, {"normal", {{"textColor", Col(color)}}}};
}

// `style` is taken by value, so adding the picture leaves the caller's style alone, and its text
// colour stays beside the new background. Depth 5 puts the plate behind the map widgets, which use
// 4 by default. The id is fixed, so a second backdrop in one template would repeat it.
Obj Backdrop(const eng::Vector3& at, const eng::Vector3& size, Json style) {
  Obj o = Widget("backdrop", at, size);
  style["normal"]["background"] = battle::kHud + "panel";
  o.components.push_back(Component("gui_label", {{"center", true}, {"depth", 5}, {"text", ""}, {"gui_style", style}}));
  return o;
}

Obj Button(const std::string& id, const eng::Vector3& at, const std::string& text, const eng::Vector3& size,
           const Json& text_style) {
  Obj o = Widget(id, at, size);
  o.components.push_back(Component("gui_button2", {{"center", true},
                                                  {"Shadow", true},
                                                  {"font_size", 2.5},
                                                  {"texture", battle::kHud + "window_button"},
                                                  {"text", text},
                                                  {"gui_style_text", text_style}}));
  return o;
}

Json Refs(const std::vector<std::string>& ids, const std::string& type) {
  // Starting from an explicit array makes an empty `ids` come out as [] rather than null.
  Json list = Json::array();
  for (const auto& id : ids) list.push_back(battle::RefTo(id, type));
  return list;
}

Obj MapNewButton(const std::string& id, const eng::Vector3& at, const eng::Vector3& size, const std::string& text) {
  Obj o = Widget(id, at, size);
  o.components.push_back(Component("gui_new_button", {{"axis", 3},
                                                      {"axis_position", 3},
                                                      {"orintation", 0},
                                                      {"depth", 4},
                                                      {"texture", battle::kHud + "window_button"},
                                                      {"text", text},
                                                      {"text_max_size", Vec2(1, 1)},
                                                      {"text_params", {{"size", 6}}},
                                                      {"gui_style", Style(0)}}));
  return o;
}

Obj MapLabel(const std::string& id, const eng::Vector3& at, const eng::Vector3& size, const std::string& text,
             float font_size, const std::string& alignment, const eng::Color& color, int depth) {
  Obj o = Widget(id, at, size);
  o.components.push_back(Component("gui_label", {{"center", true},
                                                 {"Shadow", true},
                                                 {"font_size", R(font_size)},
                                                 {"depth", depth},
                                                 {"text", text},
                                                 {"gui_style", Style(0, alignment, color)}}));
  return o;
}

Obj MapBar(const std::string& id, const eng::Vector3& at, const eng::Vector3& size, const eng::Color& fill,
           float font_size) {
  Obj o = Widget(id, at, size);
  // A whole size is written as a whole number, as the templates always had it.
  const Json size_json = font_size == std::floor(font_size) ? Json(static_cast<int>(font_size)) : Json(R(font_size));
  // For example, a `font_size` of 3.0 is stored as the integer 3, while 2.5 stays a fraction and
  // goes through R.
  o.components.push_back(Component("gui_bar", {{"center", true},
                                               {"front", true},
                                               {"Shadow", true},
                                               {"font_size", size_json},
                                               {"depth", 4},
                                               {"bar_scale", Vec2(1, 10)},
                                               {"texture", battle::kHud + "bar_fill"},
                                               {"texture_back", battle::kHud + "enemy_bar_back"},
                                               {"_color", Col(fill)},
                                               {"gui_style", Style(0)}}));
  return o;
}

// Edits Text components already on `o`, so call it after they are added; children are not visited,
// and an object without a Text is left unchanged.
void ShrinkToFit(Obj& o, int min_size, int max_size) {
  for (Json& c : o.components)
    if (c["type"] == "Text") {
      c["fields"]["resizeTextForBestFit"] = true;
      c["fields"]["resizeTextMinSize"] = min_size;
      c["fields"]["resizeTextMaxSize"] = max_size;
    }
}

// `widget` becomes the key of the reference itself, so it has to be the exact field name. The enum
// is cast because a scoped enum does not convert to a number by itself: Table::menu is written as
// 8.
Json CaptionEntry(const std::string& id, const char* widget, const char* type, Table table, int row) {
  return {{widget, battle::RefTo(id, type)},
          {"language_type", static_cast<int>(table)},
          {"language_index", row},
          {"language_type_index", 0}};
}

Json ButtonCaption(const std::string& id, Table table, int row) {
  return CaptionEntry(id, "button", "gui_button2", table, row);
}

// The list is stored under "label" even when its entries are buttons. `entries` goes in as given:
// a lone entry is not wrapped into an array here.
Json CaptionFiller(const Json& entries) { return Component("gwn_language_elements", {{"label", entries}}); }

}  // namespace assets::window_parts
