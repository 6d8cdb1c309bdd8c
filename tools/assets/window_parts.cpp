#include "window_parts.h"

#include "battle_hud.h"

namespace assets::window_parts {

Json StackedLines(int alignment) {
  return Component("VerticalLayoutGroup", {{"childAlignment", alignment},
                                           {"childControlWidth", false},
                                           {"childControlHeight", false},
                                           {"childForceExpandWidth", false},
                                           {"childForceExpandHeight", false}});
}

Obj Root(const std::string& name) {
  Obj root;
  root.name = name;
  root.id = "window";
  root.components.push_back(Component("RectTransform", {{"anchorMin", Json::array({0, 0})},
                                                        {"anchorMax", Json::array({1, 1})},
                                                        {"sizeDelta", Json::array({0, 0})}}));
  return root;
}

Obj Widget(const std::string& id, const eng::Vector3& at, const eng::Vector3& size) {
  Obj o = Point(id, at);
  o.id = id;
  o.scale = size;
  return o;
}

Json Vec2(float x, float y) { return Json::array({R(x), R(y)}); }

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

}  // namespace assets::window_parts
