#include "window_parts.h"

namespace assets::window_parts {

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

}  // namespace assets::window_parts
