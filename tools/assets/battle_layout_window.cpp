// The control layout window of the battle HUD: a full-canvas element carrying the editor,
// its back, save and reset buttons, the three switches and the explanation box. The window
// manager instances it under the HUD canvas and hands the editor itself; the texts here are
// the English ones, replaced from the text tables at start when they hold them.
#include <string>

#include "battle.h"
#include "battle_hud.h"

namespace assets::battle {

namespace {

using V = eng::Vector3;

Json TextStyle(int font_size) {
  return {{"base", "label"},
          {"fontSize", font_size},
          {"alignment", "MiddleCenter"},
          {"normal", {{"textColor", Col(eng::Color::white())}}}};
}

// Widgets are placed by their local position and sized by their scale, in screen fractions.
Obj Widget(const std::string& id, const V& at, const V& size) {
  Obj o = Point(id, at);
  o.id = id;
  o.scale = size;
  return o;
}

Obj Button(const std::string& id, const V& at, const std::string& text) {
  Obj o = Widget(id, at, {0.1f, 0.08f, 1});
  o.components.push_back(Component("gui_button2", {{"center", true},
                                                  {"Shadow", true},
                                                  {"font_size", 2.5},
                                                  {"text", text},
                                                  {"gui_style_text", TextStyle(0)}}));
  return o;
}

Obj Tumbler(const std::string& id, const V& at, const std::string& text) {
  Obj o = Widget(id, at, {0.22f, 0.07f, 1});
  o.components.push_back(Component("gui_tumbler", {{"center", true},
                                                   {"Shadow", true},
                                                   {"font_size", 1.8},
                                                   // the switch's state: a box, crossed when on
                                                   {"texture_box", kHud + "select_frame"},
                                                   {"texture_true", kHud + "cross_hit"},
                                                   {"text", text},
                                                   {"gui_style_text", TextStyle(0)}}));
  return o;
}

Obj LayoutWindow() {
  Obj root;
  root.name = "button_opt";
  root.id = "button_opt";
  root.components.push_back(Component("RectTransform", {{"anchorMin", Json::array({0, 0})},
                                                        {"anchorMax", Json::array({1, 1})},
                                                        {"sizeDelta", Json::array({0, 0})}}));
  // In the middle band, clear of the HUD's corners (avatar and bars top left, MENU and
  // the small buttons top right, the stick and the attack buttons below), which stay in
  // view to be dragged.
  root.Add(Button("but_back", {0.38f, 0.58f, 0}, "Back"));
  root.Add(Button("but_default", {0.5f, 0.58f, 0}, "Reset"));
  root.Add(Button("but_save", {0.62f, 0.58f, 0}, "Save"));
  root.Add(Tumbler("tumbler_fire", {0.25f, 0.42f, 0}, "static impact button"));
  root.Add(Tumbler("tumbler_joystick", {0.5f, 0.42f, 0}, "static joystick"));
  root.Add(Tumbler("tumbler_attack", {0.75f, 0.42f, 0}, "attack button"));
  Obj info = Widget("info", {0.5f, 0.3f, 0}, {0.6f, 0.07f, 1});
  info.components.push_back(Component("gui_box", {{"center", true},
                                                  {"Shadow", true},
                                                  {"font_size", 2},
                                                  {"text", "Move the buttons to adjust the controls for you."},
                                                  {"gui_style", TextStyle(0)}}));
  root.Add(std::move(info));
  root.components.push_back(Component("win_button_opt", {{"but_back", RefTo("but_back", "gui_button2")},
                                                         {"but_save", RefTo("but_save", "gui_button2")},
                                                         {"but_default", RefTo("but_default", "gui_button2")},
                                                         {"tumbler_fire", RefTo("tumbler_fire", "gui_tumbler")},
                                                         {"tumbler_joystick", RefTo("tumbler_joystick", "gui_tumbler")},
                                                         {"tumbler_attack", RefTo("tumbler_attack", "gui_tumbler")},
                                                         {"info", RefTo("info", "gui_box")}}));
  return root;
}

}  // namespace

bool WriteLayoutWindow(const Context& c) { return WriteJson(c, kLayoutWindow + ".json", Template(LayoutWindow())); }

}  // namespace assets::battle
