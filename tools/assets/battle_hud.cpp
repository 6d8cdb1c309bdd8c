// The battle HUD content: the canvas "Input" laid out as a phone battle HUD at 1280 x 720
// (stick bottom left, attack and block bottom right, bars top left, the small buttons along
// the top and the right edge), the camera rig and its presets, the player controller's links
// and the stand-in art. The touch controls place themselves by their local position read as
// fractions of the screen (y from the top); canvas elements by anchor points (y from the
// bottom), so every element below names its anchor point and its size in canvas units.
#include "battle_hud.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <iostream>
#include <set>

#include "battle.h"
#include "engine/core/reflect.h"
#include "data/records/battle.h"
#include "engine/gui/style.h"
#include "engine/math/quaternion.h"
#include "pixel_font.h"
#include "png_file.h"
#include "window_parts.h"

namespace assets::battle {

namespace {

using V = eng::Vector3;
using C = eng::Color;

std::string Art(const std::string& name) { return kHud + name; }

// ---------------------------------------------------------------- art

struct Px {
  uint8_t r, g, b, a;
};

struct Picture {
  int w, h;
  std::vector<Px> px;
  Picture(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height), Px{0, 0, 0, 0}) {}
  void Set(int x, int y, Px c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y * w + x)] = c;
  }
  std::string Png() const { return png_file::Encode(w, h, &px.front().r); }
};

static_assert(sizeof(Px) == 4, "pixels are packed RGBA bytes");

using pixel_font::Glyph;

// Text in `ink`, scaled to fit the middle of the picture with a dark outline so it reads
// on any background. A '\n' starts a second line.
void Letters(Picture& p, const std::string& text, Px ink, int margin) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') lines.emplace_back();
    else lines.back() += c;
  }
  size_t longest = 1;
  for (const std::string& l : lines) longest = std::max(longest, l.size());
  const int cols = static_cast<int>(longest) * 4 - 1, rows = static_cast<int>(lines.size()) * 6 - 1;
  const int scale = std::max(1, std::min((p.w - 2 * margin) / cols, (p.h - 2 * margin) / rows));
  const int y0 = (p.h - rows * scale) / 2;
  for (int pass = 0; pass < 2; ++pass)
    for (size_t li = 0; li < lines.size(); ++li) {
      const std::string& line = lines[li];
      const int x0 = (p.w - (static_cast<int>(line.size()) * 4 - 1) * scale) / 2;
      const int top = y0 + static_cast<int>(li) * 6 * scale;
      for (size_t i = 0; i < line.size(); ++i) {
        const char* g = Glyph(line[i]);
        for (int gy = 0; gy < 5; ++gy)
          for (int gx = 0; gx < 3; ++gx) {
            if (g[gy * 3 + gx] != '1') continue;
            const int bx = x0 + (static_cast<int>(i) * 4 + gx) * scale, by = top + gy * scale;
            if (pass == 0) {
              for (int sy = -1; sy <= scale; ++sy)
                for (int sx = -1; sx <= scale; ++sx) p.Set(bx + sx, by + sy, {20, 20, 20, 255});
            } else {
              for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx) p.Set(bx + sx, by + sy, ink);
            }
          }
      }
    }
}

// A disc (or a ring from `inner` out) with a soft one-pixel edge.
void Disc(Picture& p, float inner, float outer, Px c) {
  const float cx = p.w / 2.0f, cy = p.h / 2.0f;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      const float cover = std::clamp(outer - d, 0.0f, 1.0f) * std::clamp(d - inner + 1, 0.0f, 1.0f);
      if (cover <= 0) continue;
      Px q = c;
      q.a = static_cast<uint8_t>(std::lround(c.a * cover));
      p.Set(x, y, q);
    }
}

void Box(Picture& p, int x0, int y0, int x1, int y1, Px c) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) p.Set(x, y, c);
}

// A round HUD button: a dark plate with a light rim and its label.
Picture RoundButton(int side, const std::string& label, Px plate) {
  Picture p(side, side);
  const float r = side / 2.0f - 1;
  Disc(p, 0, r, plate);
  Disc(p, r - std::max(2.0f, side / 24.0f), r, {235, 230, 215, 230});
  Letters(p, label, {255, 255, 255, 255}, side / 5);
  return p;
}

// A square label plate (the damage markers and the use icons).
Picture Plate(int side, const std::string& label, Px plate) {
  Picture p(side, side);
  Box(p, 1, 1, side - 1, side - 1, plate);
  Box(p, 1, 1, side - 1, 3, {235, 230, 215, 230});
  Box(p, 1, side - 3, side - 1, side - 1, {235, 230, 215, 230});
  Letters(p, label, {255, 255, 255, 255}, 4);
  return p;
}

Picture Solid(int w, int h, Px c) {
  Picture p(w, h);
  Box(p, 0, 0, w, h, c);
  return p;
}

// A bar frame: dark inside a light one-pixel border.
Picture BarBack() {
  Picture p(16, 8);
  Box(p, 0, 0, 16, 8, {230, 225, 210, 220});
  Box(p, 1, 1, 15, 7, {25, 22, 20, 190});
  return p;
}

Picture Cross() {
  Picture p(64, 64);
  const Px ink{255, 255, 255, 235}, edge{0, 0, 0, 200};
  for (int pass = 0; pass < 2; ++pass) {
    const int g = pass == 0 ? 1 : 0;
    const Px c = pass == 0 ? edge : ink;
    Box(p, 30 - g, 8 - g, 34 + g, 24 + g, c);
    Box(p, 30 - g, 40 - g, 34 + g, 56 + g, c);
    Box(p, 8 - g, 30 - g, 24 + g, 34 + g, c);
    Box(p, 40 - g, 30 - g, 56 + g, 34 + g, c);
    Box(p, 31 - g, 31 - g, 33 + g, 33 + g, c);
  }
  return p;
}

Picture CrossDir() {
  Picture p(64, 64);
  Disc(p, 25, 29, {255, 220, 120, 220});
  Box(p, 30, 0, 34, 12, {255, 220, 120, 230});  // the direction tick, up
  return p;
}

Picture CrossHit() {
  Picture p(64, 64);
  for (int i = 8; i < 56; ++i)
    for (int t = -2; t <= 2; ++t) {
      if (i > 24 && i < 40) continue;
      p.Set(i + t, i, {230, 40, 30, 240});
      p.Set(63 - i + t, i, {230, 40, 30, 240});
    }
  return p;
}

Picture CrossKnight() {
  Picture p(64, 64);
  Disc(p, 20, 24, {255, 255, 255, 220});
  Disc(p, 0, 4, {255, 255, 255, 240});
  return p;
}

// The swipe arrow, pointing up; its pivot is the bottom middle.
Picture SwipeArrow() {
  Picture p(48, 200);
  const Px c{255, 210, 90, 220};
  Box(p, 19, 40, 29, 200, c);
  for (int y = 0; y < 44; ++y) {
    const int half = y * 24 / 44;
    Box(p, 24 - half, y, 24 + half, y + 1, c);
  }
  return p;
}

Picture Knob() {
  Picture p(128, 128);
  Disc(p, 0, 62, {235, 235, 235, 150});
  Disc(p, 56, 62, {255, 255, 255, 220});
  return p;
}

Picture JoystickBase() {
  Picture p(256, 256);
  Disc(p, 0, 126, {20, 20, 20, 70});
  Disc(p, 120, 126, {240, 240, 240, 170});
  for (int k = 0; k < 4; ++k) {  // four direction ticks
    const int a = 128 - 6, b = 128 + 6;
    if (k == 0) Box(p, a, 10, b, 26, {240, 240, 240, 190});
    if (k == 1) Box(p, a, 230, b, 246, {240, 240, 240, 190});
    if (k == 2) Box(p, 10, a, 26, b, {240, 240, 240, 190});
    if (k == 3) Box(p, 230, a, 246, b, {240, 240, 240, 190});
  }
  return p;
}

Picture Area() {
  Picture p(64, 64);
  Box(p, 0, 0, 64, 64, {255, 210, 90, 50});
  for (int i = 0; i < 64; ++i) {
    for (int t = 0; t < 2; ++t) {
      p.Set(i, t, {255, 210, 90, 200});
      p.Set(i, 63 - t, {255, 210, 90, 200});
      p.Set(t, i, {255, 210, 90, 200});
      p.Set(63 - t, i, {255, 210, 90, 200});
    }
  }
  return p;
}

Picture DragHandle() {
  Picture p(64, 64);
  for (int i = 0; i < 64; ++i)
    for (int t = 0; t < 3; ++t) {
      if ((i / 6) % 2 != 0) continue;
      p.Set(i, t, {120, 220, 255, 230});
      p.Set(i, 63 - t, {120, 220, 255, 230});
      p.Set(t, i, {120, 220, 255, 230});
      p.Set(63 - t, i, {120, 220, 255, 230});
    }
  return p;
}

Picture Avatar() {
  Picture p(64, 64);
  Box(p, 0, 0, 64, 64, {60, 70, 90, 230});
  for (int y = 10; y < 34; ++y)
    for (int x = 20; x < 44; ++x)
      if (std::hypot(x - 32.0f, y - 22.0f) < 12) p.Set(x, y, {210, 190, 160, 255});
  for (int y = 38; y < 62; ++y)
    for (int x = 10; x < 54; ++x)
      if (std::hypot(x - 32.0f, y - 62.0f) < 24) p.Set(x, y, {150, 40, 40, 255});
  return p;
}

// The damage markers by index (see gui_damage): soldier, shield and horse, then a hit and a
// destroyed mark for each siege engine kind, then the gate.
std::string MarkerLabel(int i) {
  static const char* kSiege[] = {"CAT", "RAM", "TWR", "BAL", "TOW"};
  switch (i) {
    case 0: return "HIT";
    case 1: return "KILL";
    case 2: return "SHLD";
    case 3: return "SHLD\nBRK";
    case 4: return "HRS\nHIT";
    case 5: return "HRS\nKILL";
    case 20: return "GATE\nHIT";
    case 21: return "GATE\nDOWN";
    default: break;
  }
  const int t = (i - 6) / 2;
  const std::string kind = t < 5 ? kSiege[t] : "SIEG";
  return kind + ((i - 6) % 2 == 0 ? "\nHIT" : "\nDOWN");
}

Px MarkerPlate(int i) {
  if (i == 1 || i == 5 || (i >= 6 && i % 2 == 1)) return {150, 25, 20, 230};  // a kill or a wreck
  if (i == 2 || i == 3) return {50, 70, 140, 230};
  if (i == 4) return {120, 80, 40, 230};
  return {170, 80, 30, 230};
}

constexpr int kMarkers = 22;

struct Button {
  const char* field;  // sc_input field and object id
  const char* label;
  float x, y;  // anchor point, fractions of the canvas from the bottom left
  float size;
};
// Along the top right: menu, list, chat, voice; down the right edge: camera, zoom, aim, run;
// near the attack buttons: the weapon choice and the use button; left: squad and exit.
constexpr Button kButtons[] = {
    {"ui_but_menu", "MENU", 0.965f, 0.935f, 56},  {"ui_but_list", "LIST", 0.905f, 0.935f, 56},
    {"ui_but_chat", "CHAT", 0.845f, 0.935f, 56},  {"ui_but_voice", "VOX", 0.785f, 0.935f, 56},
    {"ui_but_camera", "CAM", 0.965f, 0.82f, 60},  {"ui_but_zoom", "ZOOM", 0.965f, 0.70f, 60},
    {"ui_but_aim", "AIM", 0.965f, 0.58f, 60},     {"ui_but_run", "RUN", 0.965f, 0.46f, 60},
    {"ui_but_sel_weap", "WPN", 0.775f, 0.40f, 72}, {"ui_but_dismount", "USE", 0.62f, 0.17f, 72},
    {"ui_but_squad", "SQD", 0.035f, 0.55f, 60},   {"ui_but_exit", "EXIT", 0.035f, 0.67f, 60},
};

std::string ButtonArt(const Button& b) { return Art(std::string("but_") + (b.field + 7)); }  // after "ui_but_"

const char* kUse[] = {"HRS", "CAT", "RAM", "TWR", "BAL", "TOW"};  // horse, then EnumSiegeType

// The weapons' stand-in pictures by EnumWeaponLocalType: the wheel's slots and the weapon
// button show them, as the content's weapons have no pictures of their own.
const char* kWeaponKinds[] = {"FIST", "SWRD", "GRT\nSWRD", "AXE", "GRT\nAXE", "SPR", "PIKE",
                              "BOW", "XBOW", "JAV", "THRW\nAXE"};

struct SpecButton {
  const char* id;  // object and art
  const char* label;
  const char* method;  // the canvas's handler
  float x, y;
};
constexpr SpecButton kSpecButtons[] = {
    {"spec_prev", "<", "PrevTarget", 0.42f, 0.1f},      {"spec_next", ">", "NextTarget", 0.58f, 0.1f},
    {"spec_camera", "CAM", "NextCamera", 0.5f, 0.1f},   {"spec_free", "FREE", "NextCameraFree", 0.965f, 0.82f},
    {"spec_bot", "BOT", "NextCameraBot", 0.965f, 0.58f},
};

struct Voice {
  const char* field;
  float y;
};
constexpr Voice kVoice[] = {{"but_v_a", 0.30f}, {"but_v_ae", 0.38f}, {"but_v_c", 0.46f}, {"but_v_l", 0.54f}, {"but_v_b", 0.62f}};

// ---------------------------------------------------------------- canvas elements

Json Vec2(float x, float y) { return Json::array({R(x), R(y)}); }

// An element at anchor point (x, y) of its parent, `w` x `h` canvas units, around `pivot`.
Obj Element(const std::string& id, float x, float y, float w, float h, float px = 0.5f, float py = 0.5f) {
  Obj o = Point(id, {});
  o.id = id;
  o.components.push_back(Component("RectTransform", {{"anchorMin", Vec2(x, y)},
                                                     {"anchorMax", Vec2(x, y)},
                                                     {"anchoredPosition", Vec2(0, 0)},
                                                     {"sizeDelta", Vec2(w, h)},
                                                     {"pivot", Vec2(px, py)}}));
  return o;
}

// A layer the size of its parent.
Obj Layer(const std::string& id, bool active) {
  Obj o = Point(id, {});
  o.id = id;
  o.active = active;
  o.components.push_back(Component(
      "RectTransform", {{"anchorMin", Vec2(0, 0)}, {"anchorMax", Vec2(1, 1)}, {"sizeDelta", Vec2(0, 0)}}));
  return o;
}

Json ImageFields(const std::string& sprite, const C& color) {
  Json f = {{"color", Col(color)}, {"raycastTarget", false}};
  if (!sprite.empty()) f["sprite"] = sprite;
  return f;
}

// A canvas push button on the element calling one of the canvas's handlers; its image takes
// the pointer.
void Click(Obj& o, const std::string& method) {
  for (Json& c : o.components)
    if (c["type"] == "Image") c["fields"]["raycastTarget"] = true;
  o.components.push_back(Component(
      "PushButton", {{"onClick", Json::array({{{"target", RefTo(kInputId, "sc_input")}, {"method", method}}})}}));
}

Obj Img(const std::string& id, float x, float y, float w, float h, const std::string& sprite,
             const C& color = C::white(), bool active = true) {
  Obj o = Element(id, x, y, w, h);
  o.active = active;
  o.components.push_back(Component("Image", ImageFields(sprite, color)));
  return o;
}

// alignment: 3 middle left, 4 middle centre, 5 middle right.
Obj Caption(const std::string& id, float x, float y, float w, float h, const std::string& text, int size,
            int alignment = 4, const C& color = C::white()) {
  Obj o = Element(id, x, y, w, h);
  o.components.push_back(Component("Text", {{"text", text},
                                            {"fontSize", size},
                                            {"alignment", alignment},
                                            {"color", Col(color)},
                                            {"raycastTarget", false}}));
  o.components.push_back(Component("Shadow", {{"effectColor", Col({0, 0, 0, 0.8f})}, {"effectDistance", Vec2(1, -1)}}));
  return o;
}

// A filled bar: the frame object `bar_id` with the fill image `fill_id` across it.
Obj Bar(const std::string& bar_id, const std::string& fill_id, float x, float y, float w, float h, const C& fill) {
  Obj bar = Element(bar_id, x, y, w, h, 0, 1);
  bar.components.push_back(Component("Image", ImageFields(Art("bar_back"), C::white())));
  Obj f = Layer(fill_id, true);
  f.components[0]["fields"]["sizeDelta"] = Vec2(-4, -4);
  f.components.push_back(Component("Image", {{"sprite", Art("bar_fill")},
                                             {"color", Col(fill)},
                                             {"raycastTarget", false},
                                             {"type", 3},
                                             {"fillMethod", 0},
                                             {"fillOrigin", 0},
                                             {"fillAmount", 1}}));
  bar.Add(std::move(f));
  return bar;
}

// The drag handle of a movable control, off until the layout window is open. Canvas controls
// and the round sticks and buttons are dragged by a box centred on them; the swipe area by
// its own rectangle from its top-left corner.
Json MoveHandle(bool centred) {
  Json c = Component("gui_move_button", {{"texture", Art("drag_handle")},
                                         {"normalColor", Col({0.5f, 0.85f, 1, 1})},
                                         {"depth", -5},
                                         {"alpha", 0.9},
                                         {"center", centred},
                                         {"proporce", centred}});
  c["enabled"] = false;
  return c;
}

Obj CanvasButton(const Button& b) {
  Obj o = Element(b.field, b.x, b.y, b.size, b.size);
  o.components.push_back(Component("Image", ImageFields(ButtonArt(b), C::white())));
  o.components.push_back(Component("gui_convas_button", {{"color_normal", Col({1, 1, 1, 1})},
                                                         {"color_pressing", Col({1, 0.8f, 0.3f, 1})},
                                                         {"image", RefTo(b.field, "Image")},
                                                         {"canvas_transform", RefTo(kInputId, "RectTransform")}}));
  o.components.push_back(MoveHandle(true));
  return o;
}

// The run and aim buttons light while their mode is on.
void Toggle(Obj& button) {
  for (Json& c : button.components)
    if (c["type"] == "gui_convas_button") c["fields"]["activate"] = true;
}

// A touch control placed by its local position (fractions of the screen, y from the top).
Obj TouchControl(const std::string& id, float x, float y, float size) {
  Obj o = Point(id, {x, y, 0});
  o.id = id;
  o.scale = {size, size, 1};
  return o;
}

// The knob image of a stick or a fire button at its home (the control moves it).
Obj KnobImage(const std::string& id, float x, float y_top, float size, const std::string& sprite) {
  return Img(id, x, 1 - y_top, size, size, sprite);
}

// (W + H) / 10 at 1280 x 720: the unit of the sticks' radii.
constexpr float kStickUnit = 200;
constexpr float kJoyCapture = 0.75f;

Obj Joystick(const std::string& id, const std::string& knob_id, float x, float y_top, bool move_handle) {
  Obj o = TouchControl(id, x, y_top, 0.3f);
  o.components.push_back(Component("in_joystick", {{"min_magnitude", 0.6},
                                                   {"radius_min", 0.4},
                                                   {"radius_max", kJoyCapture},
                                                   {"image", RefTo(knob_id, "RectTransform")}}));
  if (move_handle) o.components.push_back(MoveHandle(true));
  return o;
}

Obj FireButton(const std::string& id, const std::string& knob_id, float x, float y_top) {
  Obj o = TouchControl(id, x, y_top, 0.2f);
  o.components.push_back(Component(
      "gui_button_fire", {{"radius_min", 0.32}, {"radius_max", 0.5}, {"image", RefTo(knob_id, "RectTransform")}}));
  o.components.push_back(MoveHandle(true));
  return o;
}

// Movement: the base ring is scenery, the knob moves; on the right the attack and block
// buttons, and the swipe area (shown instead of the fire button by the stored choice).
void AddCombatControls(Obj& man, Json& f, Json& movable) {
  constexpr float kJoyX = 0.15f, kJoyY = 0.72f;  // y from the top
  // The ring shows the capture circle while idle.
  man.Add(Img("joystick_base", kJoyX, 1 - kJoyY, 2 * kJoyCapture * kStickUnit, 2 * kJoyCapture * kStickUnit,
              Art("joystick_base")));
  man.Add(KnobImage("joystick_knob", kJoyX, kJoyY, 110, Art("knob")));
  man.Add(Joystick("joystick", "joystick_knob", kJoyX, kJoyY, true));
  f["joystick"] = RefTo("joystick", "in_joystick");
  movable.push_back(Ref("joystick"));

  man.Add(KnobImage("fire_knob", 0.885f, 0.72f, 150, Art("but_fire")));
  man.Add(FireButton("but_fire", "fire_knob", 0.885f, 0.72f));
  man.Add(KnobImage("defence_knob", 0.745f, 0.85f, 120, Art("but_defence")));
  man.Add(FireButton("but_defence", "defence_knob", 0.745f, 0.85f));
  f["but_fire"] = RefTo("but_fire", "gui_button_fire");
  f["but_defence"] = RefTo("but_defence", "gui_button_fire");
  movable.push_back(Ref("but_fire"));
  movable.push_back(Ref("but_defence"));

  // The swipe area over the lower right; its arrow grows up from the swipe's start, and the
  // canvas's pixel space puts the start point relative to the bottom left corner.
  Obj area = Point("attack_area", {0.55f, 0.3f, 0});
  area.id = "attack_area";
  area.scale = {0.45f, 0.7f, 1};
  area.active = false;
  Obj highlight = Element("attack_area_help", 0.775f, 0.35f, 576, 504);
  highlight.active = false;
  highlight.components.push_back(Component("Image", ImageFields(Art("area"), C::white())));
  Obj arrow = Element("attack_arrow", 0, 0, 48, 200, 0.5f, 0);
  arrow.active = false;
  arrow.components.push_back(Component("Image", ImageFields(Art("arrow"), C::white())));
  Obj point = Element("attack_arrow_point", 0, 0, 40, 40);
  point.active = false;
  point.components.push_back(Component("Image", ImageFields(Art("arrow_point"), C::white())));
  area.components.push_back(Component("gui_attack_area", {{"area", RefTo("attack_area_help", "RectTransform")},
                                                          {"arrow", RefTo("attack_arrow", "RectTransform")},
                                                          {"arrow_point", RefTo("attack_arrow_point", "RectTransform")},
                                                          {"radius_max", 1}}));
  area.components.push_back(MoveHandle(false));
  man.Add(std::move(highlight));
  man.Add(std::move(arrow));
  man.Add(std::move(point));
  man.Add(std::move(area));
  f["attack_area"] = RefTo("attack_area", "gui_attack_area");
  movable.push_back(Ref("attack_area"));
}

Json TextStyle(int size, const C& color, const char* align = "MiddleCenter") {
  return {{"base", "label"}, {"fontSize", size}, {"alignment", align}, {"normal", {{"textColor", Col(color)}}}};
}

Json NoWrap(Json style) {
  style["wordWrap"] = false;
  return style;
}

Obj DamageFeed(const std::string& id, float x, float y, const eng::Color32& color) {
  Obj o = TouchControl(id, x, y, 0.04f);
  Json icons = Json::array();
  for (int i = 0; i < kMarkers; ++i) icons.push_back(Art("marker_" + std::to_string(i)));
  o.components.push_back(Component("gui_damage", {{"proporce", true},
                                                  {"center", true},
                                                  {"Shadow", true},
                                                  {"update", true},
                                                  {"speed", 1},
                                                  {"font_size", 4},
                                                  {"depth", -2},
                                                  {"font_position", Vec2(1.2f, 0)},
                                                  {"text_max_size", Vec2(4, 1)},
                                                  {"color", Json::array({color.r, color.g, color.b, color.a})},
                                                  // one line beside the icon, however narrow the icon
                                                  {"gui_style", NoWrap(TextStyle(0, C::white(), "MiddleLeft"))},
                                                  {"texture", icons}}));
  return o;
}

// The message feed and the kill feed: a parent for the lines and a hidden line template.
Obj InfoFeed() {
  Obj o = Element("list_info", 0.075f, 0.80f, 440, 150, 0, 1);
  o.components.push_back(window_parts::StackedLines());
  Obj line = Element("list_info_line", 0, 1, 440, 24, 0, 1);
  line.active = false;
  line.components.push_back(Component("Text", {{"fontSize", 17}, {"alignment", 3}, {"color", Col(C::white())}}));
  line.components.push_back(Component("Shadow", {{"effectColor", Col({0, 0, 0, 0.8f})}}));
  line.components.push_back(Component("ui_info_element", {{"text", RefTo("list_info_line", "Text")}}));
  o.components.push_back(Component(
      "ui_info", {{"max_timer", 3}, {"element_template", Ref("list_info_line")}, {"parent", Ref("list_info")}}));
  o.Add(std::move(line));
  return o;
}

Obj KillFeed() {
  Obj o = Element("list_kills", 0.93f, 0.87f, 400, 150, 1, 1);
  o.components.push_back(window_parts::StackedLines(static_cast<int>(eng::TextAnchor::UpperRight)));
  Obj line = Element("list_kills_line", 1, 1, 400, 26, 1, 1);
  line.active = false;
  line.Add(Caption("kill_name_left", 0, 0.5f, 170, 26, "", 16, 5));
  line.Add(Img("kill_weapon", 0.5f, 0.5f, 40, 24, Art("marker_1")));
  line.Add(Img("kill_horse", 0.62f, 0.5f, 20, 20, Art("use_0")));
  line.Add(Caption("kill_name_right", 1, 0.5f, 170, 26, "", 16, 3));
  // Name boxes sit inside the line: the left one right-aligned before the icon.
  line.children[0].components[0]["fields"]["pivot"] = Vec2(0, 0.5f);
  line.children[3].components[0]["fields"]["pivot"] = Vec2(1, 0.5f);
  line.components.push_back(Component("ui_kill_list_element", {{"weapon", RefTo("kill_weapon", "Image")},
                                                               {"horse", RefTo("kill_horse", "Image")},
                                                               {"name_left", RefTo("kill_name_left", "Text")},
                                                               {"name_right", RefTo("kill_name_right", "Text")}}));
  o.components.push_back(Component("ui_kills_list", {{"max_timer", 3},
                                                     {"min_elements", 5},
                                                     {"element_template", Ref("list_kills_line")},
                                                     {"parent", Ref("list_kills")}}));
  o.Add(std::move(line));
  return o;
}

// Top left: the avatar, then health, stamina, shield and level; the horse's health below
// them in its own layer.
void AddStatus(Obj& man, Obj& root, Json& f) {
  constexpr float kX = 0.072f;
  root.Add(Img("img_avatar", 0.04f, 0.935f, 64, 64, Art("avatar")));
  f["img_avatar"] = RefTo("img_avatar", "Image");
  man.Add(Bar("bar_health", "img_health", kX, 0.975f, 300, 22, {0.85f, 0.15f, 0.12f, 1}));
  man.Add(Bar("bar_stamina", "img_stamina", kX, 0.937f, 240, 14, {0.95f, 0.8f, 0.2f, 1}));
  man.Add(Caption("text_stamina", kX + 0.235f, 0.927f, 80, 20, "100", 15, 3));
  man.Add(Bar("bar_shield", "img_health_shield", kX, 0.908f, 200, 12, {0.35f, 0.55f, 0.95f, 1}));
  man.Add(Bar("bar_level", "img_level", kX + 0.025f, 0.88f, 180, 10, {0.45f, 0.85f, 0.4f, 1}));
  man.Add(Caption("text_level", kX + 0.235f, 0.873f, 110, 20, "1", 15, 3));  // "3-level" beside its bar
  f["bar_health"] = Ref("bar_health");
  f["bar_stamina"] = Ref("bar_stamina");
  f["bar_level"] = Ref("bar_level");
  f["img_health"] = RefTo("img_health", "Image");
  f["img_stamina"] = RefTo("img_stamina", "Image");
  f["img_health_shield"] = RefTo("img_health_shield", "Image");
  f["img_level"] = RefTo("img_level", "Image");
  f["text_stamina"] = RefTo("text_stamina", "Text");
  f["text_level"] = RefTo("text_level", "Text");

  Obj horse = Layer("input_horse", false);
  horse.Add(Bar("bar_horse_health", "img_health_horse", kX, 0.845f, 240, 14, {0.75f, 0.5f, 0.25f, 1}));
  // Beside the bar's end, like the stamina and level figures, not under it.
  horse.Add(Caption("horse_caption", kX + 0.235f, 0.835f, 80, 20, "HORSE", 13, 3));
  root.Add(std::move(horse));
  f["input_horse"] = Ref("input_horse");
  f["bar_horse_health"] = Ref("bar_horse_health");
  f["img_health_horse"] = RefTo("img_health_horse", "Image");
}

void AddCrosshairs(Obj& man, Json& f) {
  man.Add(Img("cross", 0.5f, 0.5f, 48, 48, Art("cross")));
  man.Add(Img("cross_dir", 0.5f, 0.5f, 72, 72, Art("cross_dir"), C::white(), false));
  man.Add(Img("cross_hit", 0.5f, 0.5f, 48, 48, Art("cross_hit"), C::white(), false));
  man.Add(Img("cross_knight", 0.5f, 0.5f, 64, 64, Art("cross_knight"), C::white(), false));
  for (const char* id : {"cross", "cross_dir", "cross_hit", "cross_knight"}) f[id] = RefTo(id, "Image");
}

// The spectator's layers: the watched soldier's profile, the bot caption and the free camera's stick.
void AddSpectator(Obj& root, Json& f) {
  Obj spec = Layer("input_spectator", false);
  spec.Add(Caption("spectator_caption", 0.5f, 0.2f, 400, 30, "SPECTATOR", 20));
  // Bottom middle: the previous and next soldier and the view; on the right the free and
  // the bot's camera.
  for (const SpecButton& b : kSpecButtons) {
    Obj o = Img(b.id, b.x, b.y, 64, 64, Art(b.id));
    Click(o, b.method);
    spec.Add(std::move(o));
  }
  Obj bot = Layer("input_spec_bot", false);
  bot.Add(Caption("spec_bot_caption", 0.5f, 0.16f, 300, 26, "BOT", 18, 4, {0.8f, 0.8f, 0.8f, 1}));
  spec.Add(std::move(bot));
  Obj profile = Layer("input_spec_profile", false);
  profile.Add(Img("img_spec_avatar", 0.04f, 0.935f, 64, 64, Art("avatar")));
  profile.Add(Caption("text_spec_name", 0.072f + 0.1f, 0.96f, 260, 26, "", 18, 3));
  profile.children.back().components[0]["fields"]["pivot"] = Vec2(0.5f, 0.5f);
  profile.Add(Bar("bar_profile_health", "img_health_profile", 0.072f, 0.93f, 260, 16, {0.85f, 0.15f, 0.12f, 1}));
  profile.Add(Img("img_spec_weapon", 0.29f, 0.935f, 56, 56, Art("marker_0")));
  spec.Add(std::move(profile));
  Obj free_cam = Layer("input_free_cam", false);
  free_cam.Add(Img("free_cam_base", 0.15f, 0.28f, 2 * kJoyCapture * kStickUnit, 2 * kJoyCapture * kStickUnit,
                   Art("joystick_base")));
  free_cam.Add(KnobImage("free_cam_knob", 0.15f, 0.72f, 110, Art("knob")));
  Obj stick = Joystick("joystick_free_cam", "free_cam_knob", 0.15f, 0.72f, false);
  stick.components[0]["fields"]["min_magnitude"] = 0.1;
  free_cam.Add(std::move(stick));
  Obj free_but = Element("but_free_cam", 0.965f, 0.70f, 60, 60);
  free_but.components.push_back(Component("Image", ImageFields(Art("but_camera"), C::white())));
  Click(free_but, "NextCameraFree");
  free_cam.Add(std::move(free_but));
  spec.Add(std::move(free_cam));
  root.Add(std::move(spec));
  for (const char* id : {"input_spectator", "input_spec_bot", "input_spec_profile", "input_free_cam", "but_free_cam",
                         "bar_profile_health"})
    f[id] = Ref(id);
  f["text_spec_name"] = RefTo("text_spec_name", "Text");
  f["img_spec_avatar"] = RefTo("img_spec_avatar", "Image");
  f["img_spec_weapon"] = RefTo("img_spec_weapon", "Image");
  f["img_health_profile"] = RefTo("img_health_profile", "Image");
  f["joystick_free_cam"] = RefTo("joystick_free_cam", "in_joystick");
}

// The voice panel: immediate-mode buttons (screen fractions) down the right middle.
void AddVoice(Obj& root, Json& f) {
  Obj voice = Layer("input_voice", false);
  for (const Voice& v : kVoice) {
    Obj b = TouchControl(v.field, 0.70f, v.y, 1);
    b.scale = {0.18f, 0.065f, 1};
    b.components.push_back(Component("gui_button2", {{"Shadow", true},
                                                     {"font_size", 6},
                                                     {"texture", Art("voice_plate")},
                                                     {"gui_style_text", TextStyle(0, C::white())}}));
    f[v.field] = RefTo(v.field, "gui_button2");
    voice.Add(std::move(b));
  }
  root.Add(std::move(voice));
  f["input_voice"] = Ref("input_voice");
}

void AddVote(Obj& root, Json& f) {
  Obj vote = Layer("input_vote", false);
  Obj box = Element("vote_box", 0.5f, 0.74f, 460, 170);
  box.components.push_back(Component("Image", ImageFields(Art("panel"), C::white())));
  box.Add(Caption("text_vote_info", 0.5f, 0.8f, 440, 30, "", 20));
  box.Add(Caption("text_vote_reason", 0.5f, 0.55f, 440, 26, "", 17, 4, {0.9f, 0.85f, 0.7f, 1}));
  Obj yes = Element("vote_yes", 0.3f, 0.2f, 150, 44);
  yes.components.push_back(Component("Image", ImageFields(Art("bar_fill"), {0.25f, 0.55f, 0.25f, 0.9f})));
  yes.Add(Caption("text_vote_yes", 0.5f, 0.5f, 150, 44, "", 18));
  Obj no = Element("vote_no", 0.7f, 0.2f, 150, 44);
  no.components.push_back(Component("Image", ImageFields(Art("bar_fill"), {0.6f, 0.2f, 0.2f, 0.9f})));
  no.Add(Caption("text_vote_no", 0.5f, 0.5f, 150, 44, "", 18));
  box.Add(std::move(yes));
  box.Add(std::move(no));
  vote.Add(std::move(box));
  root.Add(std::move(vote));
  f["input_vote"] = Ref("input_vote");
  for (const char* id : {"text_vote_info", "text_vote_reason", "text_vote_yes", "text_vote_no"})
    f[id] = RefTo(id, "Text");
}

// Top middle: the two teams' scores either side of the soldier count bar.
void AddScores(Obj& root, Json& f) {
  Obj scores = Layer("input_scores", true);
  Obj teams = Layer("input_team_score", true);
  Json entries = Json::array();
  const C team_colour[] = {{0.25f, 0.45f, 0.9f, 1}, {0.85f, 0.25f, 0.2f, 1}};
  for (int t = 0; t < 2; ++t) {
    const std::string n = std::to_string(t);
    Obj box = Element("team_score_" + n, t == 0 ? 0.445f : 0.555f, 0.955f, 110, 44);
    box.components.push_back(Component("Image", ImageFields(Art("panel"), C::white())));
    box.Add(Img("team_score_select_" + n, 0.5f, 0.5f, 114, 48, Art("select_frame"), C::white(), false));
    box.Add(Img("team_score_bar_" + n, 0.5f, 0.06f, 104, 6, Art("bar_fill"), team_colour[t]));
    box.Add(Caption("team_score_score_" + n, 0.3f, 0.55f, 50, 34, "0", 24));
    box.Add(Caption("team_score_count_" + n, 0.75f, 0.55f, 50, 34, "0", 16, 4, {0.85f, 0.85f, 0.85f, 1}));
    entries.push_back({{"count", RefTo("team_score_count_" + n, "Text")},
                       {"score", RefTo("team_score_score_" + n, "Text")},
                       {"select", RefTo("team_score_select_" + n, "Image")},
                       {"bar", RefTo("team_score_bar_" + n, "Image")}});
    teams.Add(std::move(box));
  }
  scores.Add(std::move(teams));
  // Team 1's colour underneath; team 0's share is the bar's x scale, from its left end.
  scores.Add(Img("soldiers_back", 0.5f, 0.905f, 220, 8, Art("bar_fill"), team_colour[1]));
  Obj soldiers = Img("bar_soldiers", 0.5f - 110.0f / 1280, 0.905f, 220, 8, Art("bar_fill"), team_colour[0]);
  soldiers.components[0]["fields"]["pivot"] = Vec2(0, 0.5f);
  scores.Add(std::move(soldiers));
  root.Add(std::move(scores));
  f["input_scores"] = Ref("input_scores");
  f["input_team_score"] = Ref("input_team_score");
  f["team_score"] = entries;
  f["bar_soldiers"] = Ref("bar_soldiers");
}

// Round markers: the carried bomb, the flags by team and the bomb targets, shown and moved
// over the points by the player controller.
void AddMarkers(Obj& root, Json& f) {
  Obj markers = Layer("markers", true);
  markers.Add(Img("bomb", 0.5f, 0.84f, 44, 44, Art("bomb"), C::white(), false));
  Json flags = Json::array(), targets = Json::array();
  for (int t = 0; t < 2; ++t) {
    const std::string id = "flag_" + std::to_string(t);
    markers.Add(Img(id, 0.5f, 0.5f, 40, 40, Art("flag_marker"),
                         t == 0 ? C{0.4f, 0.6f, 1, 1} : C{1, 0.45f, 0.4f, 1}, false));
    flags.push_back(RefTo(id, "RectTransform"));
    const std::string tid = "bomb_target_" + std::to_string(t);
    markers.Add(Img(tid, 0.5f, 0.5f, 44, 44, Art("bomb_target"), C::white(), false));
    targets.push_back(RefTo(tid, "RectTransform"));
  }
  root.Add(std::move(markers));
  f["bomb"] = RefTo("bomb", "Image");
  f["flag"] = flags;
  f["bomb_target"] = targets;
  f["sprite_bomb"] = Json::array({Art("bomb"), Art("bomb_lit")});
  // Own bomb; the other side's planted bomb; the other side's bomb otherwise.
  f["color_bomb"] = Json::array({Col(C::white()), Col({1, 0.5f, 0.3f, 1}), Col({1, 0.35f, 0.35f, 1})});
}

// Bottom middle: the round timer, the winner, the ready button and the loading bar.
void AddRoundInfo(Obj& root, Json& f) {
  Obj timer = Layer("input_timer", false);
  timer.Add(Caption("text_timer", 0.5f, 0.82f, 200, 48, "0", 36));
  root.Add(std::move(timer));
  Obj winner = Caption("text_winner", 0.5f, 0.66f, 700, 56, "", 36, 4, {1, 0.9f, 0.5f, 1});
  winner.active = false;
  root.Add(std::move(winner));
  Obj ready = Element("but_ready_fight", 0.5f, 0.2f, 240, 64);
  ready.active = false;
  ready.components.push_back(Component("Image", ImageFields(Art("panel"), C::white())));
  Click(ready, "ReadyToFight");
  ready.Add(Caption("text_brt", 0.5f, 0.5f, 240, 64, "", 26));
  root.Add(std::move(ready));
  Obj loading = Element("bar_tarhsform", 0.5f, 0.08f, 400, 16);
  loading.active = false;
  loading.components.push_back(Component("Image", ImageFields(Art("bar_back"), C::white())));
  Obj fill = Element("bar", 0, 0.5f, 396, 12, 0, 0.5f);
  fill.components.push_back(Component("Image", ImageFields(Art("bar_fill"), {0.9f, 0.8f, 0.3f, 1})));
  loading.Add(std::move(fill));
  loading.Add(Caption("text_bar", 0.5f, 2.2f, 400, 24, "", 16));
  root.Add(std::move(loading));
  f["input_timer"] = Ref("input_timer");
  f["text_timer"] = RefTo("text_timer", "Text");
  f["text_winner"] = RefTo("text_winner", "Text");
  f["but_ready_fight"] = Ref("but_ready_fight");
  f["text_brt"] = RefTo("text_brt", "Text");
  f["bar_tarhsform"] = Ref("bar_tarhsform");
  f["bar"] = Ref("bar");
  f["text_bar"] = RefTo("text_bar", "Text");
}

// The preset table by EnumCamera: five third-person distances, the zoom, first person and
// its zoom, the catapult, the ballista and its zoom, the free camera.
struct Preset {
  const char* name;
  EnumCameraType type;
  EnumCameraTargetType target;
  EnumCamera zoom_to;
  bool raycast;
  float fov, distance, height, flang, turn;
};
using T = EnumCameraType;
using G = EnumCameraTargetType;
using E = EnumCamera;
constexpr Preset kPresets[] = {
    {"man_0", T::TPS, G::man, E::man_zoom, true, 60, -3.2f, 1.75f, 0.55f, 50},
    {"man_1", T::TPS, G::man, E::man_zoom, true, 60, -4.5f, 2.0f, 0.6f, 50},
    {"man_2", T::TPS, G::man, E::man_zoom, true, 60, -6.5f, 2.4f, 0.3f, 50},
    {"man_3", T::TPS, G::man, E::man_zoom, true, 60, -9, 3.0f, 0, 50},
    {"man_4", T::TPS, G::man, E::man_zoom, true, 60, -13, 4.0f, 0, 50},
    {"man_zoom", T::TPS, G::man, E::man_zoom, true, 32, -2.4f, 1.7f, 0.6f, 25},
    {"man_fps", T::FPS, G::man, E::man_fps_zoom, false, 65, 0, 0, 0, 50},
    {"man_fps_zoom", T::FPS, G::man, E::man_fps_zoom, false, 35, 0, 0, 0, 25},
    {"catapult", T::TPS, G::siege, E::catapult, true, 60, -14, 6, 0, 40},
    {"balista", T::TPS, G::siege, E::balista_zoom, true, 55, -3, 1.6f, 0, 40},
    {"balista_zoom", T::TPS, G::siege, E::balista_zoom, true, 25, -2, 1.5f, 0, 20},
    {"free", T::free, G::none, E::free, false, 60, 0, 0, 0, 50},
};
static_assert(std::size(kPresets) == static_cast<size_t>(EnumCamera::free) + 1, "a preset for every EnumCamera");

Json PresetJson(const Preset& p) {
  return {{"name", p.name},
          {"type", static_cast<int>(p.type)},
          {"target_type", static_cast<int>(p.target)},
          {"camera_zoom", static_cast<int>(p.zoom_to)},
          {"rotate_root", false},
          {"raycast", p.raycast},
          {"zoom", R(p.fov, 3)},
          {"distance", R(p.distance, 3)},
          {"height", R(p.height, 3)},
          {"flang", R(p.flang, 3)},
          {"rotate_speed", R(p.turn, 3)},
          {"look_angle", Vec({0, 0, 0})}};
}

// Ground and scenery: layer 0. The crosshair also hits both teams' bodies and horses.
constexpr int kStaticMask = 1;
constexpr int kCrossMask = 1 | (1 << 11) | (1 << 12) | (1 << kHorseLayer);

Obj MarkerTemplate() {
  Obj root = Point("target_marker", {});
  root.id = "target_marker";
  root.layer = 2;  // not hit by rays
  Obj plane = Point("plane", {});
  plane.id = "target_plane";
  plane.Add(Shape("plate", "cylinder", kHud + "materials/target_plate", {0, 0.03f, 0}, {1.4f, 0.01f, 1.4f}));
  Obj arrow = Point("arrow", {0, 1.2f, 0});
  arrow.id = "target_arrow";
  arrow.active = false;
  arrow.Add(Shape("tip", "cone", kHud + "materials/target_plate", {0, 0, 0}, {0.3f, 0.5f, 0.3f}, {180, 0, 0}));
  root.components.push_back(Component("sc_enemy_point", {{"plane", Ref("target_plane")}, {"arrow", Ref("target_arrow")}, {"speed", 10}}));
  root.Add(std::move(plane));
  root.Add(std::move(arrow));
  return root;
}

// Scene ids are one namespace per scene: the HUD's and the rig's own ids get a prefix (and
// the references among them with them), all but the ones the scenes link to.
void Rename(Json& j, const std::set<std::string>& ids, const std::string& prefix) {
  if (j.is_object()) {
    if (auto r = j.find("ref"); r != j.end() && r->is_string() && ids.count(r->get<std::string>()))
      *r = prefix + r->get<std::string>();
    for (auto& [key, value] : j.items()) Rename(value, ids, prefix);
  } else if (j.is_array()) {
    for (Json& e : j) Rename(e, ids, prefix);
  }
}
void CollectIds(const Obj& o, const std::set<std::string>& keep, std::set<std::string>& ids) {
  if (!o.id.empty() && !keep.count(o.id)) ids.insert(o.id);
  for (const Obj& c : o.children) CollectIds(c, keep, ids);
}
void ApplyPrefix(Obj& o, const std::set<std::string>& ids, const std::string& prefix) {
  if (ids.count(o.id)) o.id = prefix + o.id;
  for (Json& c : o.components) Rename(c, ids, prefix);
  for (Obj& c : o.children) ApplyPrefix(c, ids, prefix);
}
void Scope(Obj& root, const std::string& prefix, const std::set<std::string>& keep) {
  std::set<std::string> ids;
  CollectIds(root, keep, ids);
  ApplyPrefix(root, ids, prefix);
}

// Fields a component type does not declare (yet) would refuse the whole scene: they are
// left out, each named once, and written as soon as the type declares them.
void KnownFieldsOnly(Obj& o) {
  static std::set<std::string> told;
  for (Json& c : o.components) {
    const eng::TypeInfo* info = eng::FindComponentType(c["type"].get<std::string>());
    if (!info || !c.contains("fields")) continue;
    std::set<std::string> known;
    for (const eng::FieldInfo* f : info->AllFields()) known.insert(f->name);
    Json& fields = c["fields"];
    for (auto it = fields.begin(); it != fields.end();) {
      if (known.count(it.key())) {
        ++it;
        continue;
      }
      const std::string what = info->name + "." + it.key();
      if (told.insert(what).second) std::cerr << what << " is not a field (yet): left out\n";
      it = fields.erase(it);
    }
  }
  for (Obj& child : o.children) KnownFieldsOnly(child);
}

constexpr const char* kHudPrefix = "hud_";
constexpr const char* kRigPrefix = "rig_";

}  // namespace

Obj HudCanvas(bool active) {
  Obj root = Point("Input", {});
  root.id = kInputId;
  root.active = active;
  root.components.push_back(Component("RectTransform"));
  root.components.push_back(Component("Canvas", {{"sortingOrder", 10}}));
  root.components.push_back(Component(
      "CanvasScaler", {{"uiScaleMode", 1}, {"referenceResolution", Vec2(1280, 720)}, {"matchWidthOrHeight", 0.5}}));
  Json f = {{"script_game", RefTo("game", "sc_game")}};
  Json movable = Json::array();

  Obj man = Layer("input_man", true);
  AddCombatControls(man, f, movable);
  for (const Button& b : kButtons) {
    Obj o = CanvasButton(b);
    if (std::string(b.field) == "ui_but_run" || std::string(b.field) == "ui_but_aim") Toggle(o);
    if (std::string(b.field) == "ui_but_sel_weap") {
      o.Add(Img("select_weap_icon", 0.5f, 0.5f, 44, 44, Art("marker_0")));
      f["select_weap_icon"] = RefTo("select_weap_icon", "Image");
    }
    if (std::string(b.field) == "ui_but_exit") o.active = false;  // the town interior shows it
    if (std::string(b.field) == "ui_but_camera") Click(o, "NextCamera");
    f[b.field] = RefTo(b.field, "gui_convas_button");
    movable.push_back(Ref(b.field));
    man.Add(std::move(o));
  }
  AddCrosshairs(man, f);
  AddStatus(man, root, f);
  Obj help = Caption("label_help_fire", 0.76f, 0.52f, 460, 40, "", 20, 4, {1, 0.9f, 0.5f, 1});
  help.active = false;
  help.Add(Caption("label_help_fire_shadow", 0.5f, 0.5f, 460, 40, "", 20, 4, {0, 0, 0, 0.7f}));
  help.components.push_back(Component("gui_ui_label", {{"label", RefTo("label_help_fire", "Text")},
                                                       {"label_shadow", RefTo("label_help_fire_shadow", "Text")}}));
  man.Add(std::move(help));
  f["label_help_fire"] = RefTo("label_help_fire", "gui_ui_label");

  // The radial weapon selector, drawn when the screen is drawn. The player controller turns
  // the component on and off, so its object stays active. Its half ring bulges right of
  // the centre; slots of about 80 px set apart by more than a chosen slot's side.
  Obj weapons = TouchControl("list_weapon", 0.4f, 0.5f, 1);
  Json wheel = Component("gui_weapon_new", {{"script_input", RefTo(kInputId, "sc_input")},
                                            {"offset_pos", Vec2(0, 0)},
                                            {"slot_size", 1.2},
                                            {"slot_step", 0.6},
                                            {"weapon_size", 0.7},
                                            {"font_size", 3},
                                            {"shadow", true},
                                            {"texture", Art("weapon_slot")},
                                            {"texture_select", Art("weapon_slot_select")},
                                            {"gui_style_text", TextStyle(0, C::white())}});
  wheel["enabled"] = false;
  weapons.components.push_back(std::move(wheel));
  man.Add(std::move(weapons));
  f["list_weapon"] = RefTo("list_weapon", "gui_weapon_new");
  Json kinds = Json::array();
  for (size_t i = 0; i < std::size(kWeaponKinds); ++i) kinds.push_back({{"path", Art("weapon_kind_" + std::to_string(i))}});
  f["weapon_kind_icon"] = kinds;
  root.Add(std::move(man));
  f["input_man"] = Ref("input_man");

  root.Add(DamageFeed("damage_player", 0.36f, 0.42f, {255, 120, 100, 255}));
  root.Add(DamageFeed("damage_enemy", 0.58f, 0.38f, {255, 235, 160, 255}));
  f["damage_player"] = RefTo("damage_player", "gui_damage");
  f["damage_enemy"] = RefTo("damage_enemy", "gui_damage");
  root.Add(InfoFeed());
  root.Add(KillFeed());
  f["list_info"] = RefTo("list_info", "ui_info");
  f["list_kills"] = RefTo("list_kills", "ui_kills_list");

  AddSpectator(root, f);
  AddVoice(root, f);
  AddVote(root, f);
  AddScores(root, f);
  AddMarkers(root, f);
  AddRoundInfo(root, f);
  // Not read by the code: a helmet's view slit over the first-person camera.
  root.Add(Img("helmet_view", 0.5f, 0.5f, 1280, 720, "", {0, 0, 0, 0.35f}, false));
  f["helmet_view"] = RefTo("helmet_view", "Image");
  f["opt_button"] = movable;
  root.components.push_back(Component("sc_input", f));
  Scope(root, kHudPrefix, {kInputId});
  KnownFieldsOnly(root);
  return root;
}

Obj CameraRig(const Obj& camera, bool post_process) {
  const Preset& start = kPresets[0];
  const float pitch = camera.rotation.x, yaw = camera.rotation.y;
  // Where the rig must stand so the chain puts the camera where the scene had it.
  const eng::Quaternion turn = eng::Quaternion::Euler(0, yaw, 0);
  const V offset = turn * (V{start.flang, start.height, 0} + eng::Quaternion::Euler(pitch, 0, 0) * V{0, 0, start.distance});
  Obj rig = Point("Camera", camera.position - offset);
  rig.id = kRigId;
  rig.position = {static_cast<float>(R(rig.position.x, 3)), static_cast<float>(R(rig.position.y, 3)),
                  static_cast<float>(R(rig.position.z, 3))};
  Obj ray = Point("ray_point", {0, start.height + 0.05f, 0});
  ray.id = "ray_point";
  Obj root = Point("camera_root", {}, {0, yaw, 0});
  root.id = "camera_root";
  Obj pitch_root = Point("camera_children_root", {});
  pitch_root.id = "camera_children_root";
  Obj children = Point("camera_children", {start.flang, start.height, 0}, {pitch, 0, 0});
  children.id = "camera_children";
  Obj distance = Point("camera_transform", {0, 0, start.distance});
  distance.id = "camera_transform";
  Obj main = camera;
  main.id = kMainCameraId;
  main.position = {};
  main.rotation = {};
  // The arrow towards a far enemy, low in front of the view; hidden until it has one.
  Obj arrow = Point("exit_arrow", {0, -0.55f, 2.2f});
  arrow.id = "exit_arrow";
  Obj tip = Shape("arrow_mesh", "cone", kHud + "materials/exit_arrow", {}, {0.08f, 0.18f, 0.08f}, {90, 0, 0});
  tip.id = "exit_arrow_mesh";
  tip.components[1]["enabled"] = false;
  arrow.Add(std::move(tip));
  arrow.components.push_back(Component("sc_exit_arrow", {{"mesh", RefTo("exit_arrow_mesh", "MeshRenderer")}}));
  main.Add(std::move(arrow));
  distance.Add(std::move(main));
  children.Add(std::move(distance));
  pitch_root.Add(std::move(children));
  root.Add(std::move(pitch_root));
  rig.Add(std::move(ray));
  rig.Add(std::move(root));

  Json presets = Json::array();
  for (const Preset& p : kPresets) presets.push_back(PresetJson(p));
  Json f = {{"script_game", RefTo("game", "sc_game")},
            {"raycast", true},
            {"mask", kStaticMask},
            {"arrow", RefTo("exit_arrow", "sc_exit_arrow")},
            {"camera_type_man", presets},
            {"camera_type", PresetJson(start)},
            {"camera_root", Ref("camera_root")},
            {"camera_children", Ref("camera_children")},
            {"camera_children_root", Ref("camera_children_root")},
            {"camera_transform", Ref("camera_transform")},
            {"camera_main_transform", Ref(kMainCameraId)},
            {"ray_point", Ref("ray_point")},
            {"main_camera", RefTo(kMainCameraId, "Camera")},
            {"index", 0}};
  if (post_process) f["script_post_process"] = RefTo(kMainCameraId, "sc_post_process");
  rig.components.push_back(Component("sc_camera2", f));
  Scope(rig, kRigPrefix, {kRigId, kMainCameraId});
  KnownFieldsOnly(rig);
  return rig;
}

namespace {

// The short message box the manager shows for a few seconds: its child "info" carries the text.
Obj HelpBox() {
  Obj box = Point("help_box", {});
  box.id = "help_box";
  box.active = false;
  Obj info = Point("info", {0.5f, 0.2f, 0});
  info.id = "help_box_info";
  info.scale = {0.6f, 0.08f, 1};
  Json style = TextStyle(0, C::white());
  style["normal"]["background"] = Art("panel");
  info.components.push_back(Component("gui_text", {{"center", true},
                                                   {"Shadow", true},
                                                   {"font_size", 2.5},
                                                   {"depth", -1},
                                                   {"gui_style", style}}));
  box.Add(std::move(info));
  return box;
}

Obj WindowButton(const std::string& name, const std::string& id, const eng::Vector3& at, const std::string& text) {
  Obj o = Point(name, at);
  o.id = id;
  o.scale = {0.14f, 0.08f, 1};
  o.components.push_back(Component("gui_button2", {{"center", true},
                                                  {"Shadow", true},
                                                  {"font_size", 2.5},
                                                  {"depth", -2},
                                                  {"texture", Art("window_button")},
                                                  {"text", text},
                                                  {"gui_style_text", TextStyle(0, C::white())}}));
  return o;
}

// The yes/no box, over any window.
Obj HelpBoxAply() {
  Obj box = Point("help_box_aply", {});
  box.id = "help_box_aply";
  box.active = false;
  Obj text = Point("text_info", {0.5f, 0.4f, 0});
  text.id = "help_box_aply_text";
  text.scale = {0.5f, 0.2f, 1};
  Json style = TextStyle(0, C::white());
  style["normal"]["background"] = Art("panel");
  text.components.push_back(Component("gui_text", {{"center", true},
                                                   {"Shadow", true},
                                                   {"font_size", 2.5},
                                                   {"depth", -1},
                                                   {"gui_style", style}}));
  box.Add(std::move(text));
  box.Add(WindowButton("but_yes", "help_box_aply_yes", {0.4f, 0.56f, 0}, "Yes"));
  box.Add(WindowButton("but_no", "help_box_aply_no", {0.6f, 0.56f, 0}, "No"));
  box.components.push_back(Component("win_help_aply", {{"text_info", RefTo("help_box_aply_text", "gui_text")},
                                                       {"but_yes", RefTo("help_box_aply_yes", "gui_button2")},
                                                       {"but_no", RefTo("help_box_aply_no", "gui_button2")}}));
  return box;
}

// The tutorial's help box: a full-screen button closes it like its back button.
Obj HelpBoxTutorial() {
  Obj box = Point("helpbox", {});
  box.id = "helpbox";
  box.active = false;
  Obj back_round = Point("button_backround", {0.5f, 0.5f, 0});
  back_round.id = "helpbox_backround";
  back_round.scale = {1, 1, 1};
  back_round.components.push_back(Component("gui_button2", {{"center", true},
                                                           {"draw_text", false},
                                                           {"depth", 1},
                                                           {"texture", Art("panel")},
                                                           {"gui_style_text", TextStyle(0, C::white())}}));
  box.Add(std::move(back_round));
  Obj info = Point("info", {0.5f, 0.4f, 0});
  info.id = "helpbox_info";
  info.scale = {0.7f, 0.4f, 1};
  info.components.push_back(Component("gui_label", {{"center", true},
                                                    {"Shadow", true},
                                                    {"font_size", 2.6},
                                                    {"gui_style", TextStyle(0, C::white())}}));
  box.Add(std::move(info));
  box.Add(WindowButton("button_back", "helpbox_back", {0.5f, 0.75f, 0}, "OK"));
  box.components.push_back(Component("win_helpbox", {{"button_backround", RefTo("helpbox_backround", "gui_button2")},
                                                     {"button_back", RefTo("helpbox_back", "gui_button2")},
                                                     {"info", RefTo("helpbox_info", "gui_label")}}));
  return box;
}

// The unit preview stage, far below the field: three spots (the figure that turns and two
// companions), the horse's spot, six camera positions with their buttons, the four screen
// layouts that show it (the soldier and horse choice, the shop, the level window, the free
// look), the weapon-point table by weapon kind, the banner and the backdrops.
const std::string kPreview = "battle/preview/";

Json PreviewWeaponTypes() {
  // By the item's type2: 0 hands, 1 sword, 2 great sword, 3 axe, 4 great axe, 5 spear,
  // 6 great spear, 7 bow, 8 crossbow, 9 javelins, 10 throwing weapons. Spears are carried in
  // hand, not slung, so they have no point; thrown weapons show only their bundle.
  struct Row {
    const char* name;
    int type, point;
    bool shield, weapon, quiver;
  };
  const Row rows[] = {{"hand", 0, 0, false, false, false},     {"sword", 0, 1, true, true, true},
                      {"sword_big", 0, 2, false, true, true},  {"axe", 0, 3, true, true, true},
                      {"axe_big", 0, 4, false, true, true},    {"spear", 0, 0, true, true, true},
                      {"spear_big", 0, 0, false, true, true},  {"bow", 1, 5, false, true, true},
                      {"crossbow", 1, 6, false, true, true},   {"javelin", 1, 7, true, false, true},
                      {"throwing", 1, 7, true, false, true}};
  Json out = Json::array();
  for (const Row& r : rows)
    out.push_back({{"name", r.name},
                   {"type", r.type},
                   {"weapon_point", r.point},
                   {"shield", r.shield},
                   {"create_weapon", r.weapon},
                   {"create_quiver", r.quiver}});
  return out;
}

// Where a camera position looks from, in the rig's space; the figure stands at the origin
// facing -z.
struct PreviewCamera {
  V pos, rot;
};
const PreviewCamera kPreviewCameras[] = {
    {{0, 1.15f, -3.6f}, {7, 0, 0}},    // 0: the whole figure
    {{0, 1.35f, -2.3f}, {6, 0, 0}},    // 1: the upper body
    {{0, 1.62f, -1.0f}, {3, 0, 0}},    // 2: the face
    {{-1.6f, 1.5f, -3.9f}, {9, 22, 0}},  // 3: from the left
    {{0.15f, 1.6f, -1.2f}, {2, -8, 0}},  // 4: the hero's face window
    {{0, 1.6f, -5.2f}, {8, 0, 0}},     // 5: a lord and his companions
};

Obj BodyScreen() {
  Obj stage = Point("BodyScreen", {0, -200, 0});
  stage.id = "body_screen";
  stage.active = false;
  const V spots[] = {{0, 0, 0}, {-1.15f, 0, 0.6f}, {1.15f, 0, 0.6f}};
  Json spot_refs = Json::array();
  for (int i = 0; i < 3; ++i) {
    Obj spot = Point("create_point" + std::string(i ? "_" + std::to_string(i) : ""), spots[i]);
    spot.id = i ? "body_screen_point_" + std::to_string(i) : "body_screen_point";
    spot_refs.push_back(Ref(spot.id));
    stage.Add(std::move(spot));
  }
  Obj horse = Point("create_point_horse", {});
  horse.id = "body_screen_point_horse";
  stage.Add(std::move(horse));
  Obj shadow = Shape("shadow", "cylinder", kPreview + "materials/shadow", {0, 0.01f, 0}, {0.9f, 0.005f, 0.9f});
  shadow.id = "body_screen_shadow";
  shadow.active = false;
  stage.Add(std::move(shadow));
  Obj shadow_horse = Shape("shadow_horse", "cylinder", kPreview + "materials/shadow", {0, 0.01f, 0}, {1.1f, 0.005f, 2.4f});
  shadow_horse.id = "body_screen_shadow_horse";
  shadow_horse.active = false;
  stage.Add(std::move(shadow_horse));

  // The rig: raised for a rider; the camera glides between its positions.
  Obj rig = Point("cameras", {});
  rig.id = "body_screen_cameras";
  Json camera_refs = Json::array();
  for (size_t i = 0; i < std::size(kPreviewCameras); ++i) {
    Obj p = Point("camera_point_" + std::to_string(i), kPreviewCameras[i].pos, kPreviewCameras[i].rot);
    p.id = "body_screen_camera_point_" + std::to_string(i);
    camera_refs.push_back(Ref(p.id));
    rig.Add(std::move(p));
  }
  Obj camera = Point("camera", kPreviewCameras[0].pos, kPreviewCameras[0].rot);
  camera.id = "body_screen_camera";
  // Over the battle's camera; the backdrop fills what is behind the figure.
  camera.components.push_back(Component("Camera", {{"fieldOfView", 40},
                                                   {"clearFlags", 2},
                                                   {"backgroundColor", Col({0.16f, 0.17f, 0.2f, 1})},
                                                   {"nearClipPlane", 0.1},
                                                   {"farClipPlane", 40},
                                                   {"depth", 10}}));
  rig.Add(std::move(camera));
  stage.Add(std::move(rig));
  // Its own light, short enough not to reach the field above.
  Obj light = Point("light", {0.8f, 3.2f, -2.6f});
  light.components.push_back(Component("Light", {{"type", 2}, {"range", 12}, {"intensity", 1.6}, {"color", Vec({1, 0.96f, 0.9f}, 3)}}));
  stage.Add(std::move(light));

  // One button per camera position down the right edge, shown in the layouts that have them.
  Obj buttons = Point("buttons", {});
  buttons.id = "body_screen_buttons";
  Json button_refs = Json::array();
  for (size_t i = 0; i < std::size(kPreviewCameras); ++i) {
    Obj b = WindowButton("button_camera_" + std::to_string(i), "body_screen_button_camera_" + std::to_string(i),
                         {0.95f, 0.2f + 0.1f * static_cast<float>(i), 0}, std::to_string(i + 1));
    b.scale = {0.05f, 0.08f, 1};
    b.components[0]["fields"]["pressed_type"] = 1;
    button_refs.push_back(RefTo(b.id, "gui_button2"));
    buttons.Add(std::move(b));
  }
  stage.Add(std::move(buttons));
  Obj area = Point("touch_area", {0.5f, 0.5f, 0});
  area.id = "body_screen_touch_area";
  area.scale = {0.4f, 0.8f, 1};
  area.components.push_back(Component("gui_touch_area"));
  stage.Add(std::move(area));

  Json gui = Json::array();
  for (int i = 0; i < 4; ++i) {
    Obj g = Point("gui_" + std::to_string(i), {});
    g.id = "body_screen_gui_" + std::to_string(i);
    gui.push_back({{"gui", Ref(g.id)}, {"touch_area", i != 1}, {"buttons", i == 0}});
    stage.Add(std::move(g));
  }

  // The clan's banner behind the figure; its cloth "flag" takes the clan's picture.
  Obj banner = Point("flag", {1.7f, 0, 1.6f});
  banner.id = "body_screen_flag";
  banner.active = false;
  banner.Add(Shape("pole", "cylinder", kPreview + "materials/pole", {0, 1.5f, 0}, {0.06f, 1.5f, 0.06f}));
  banner.Add(Shape("flag", "box", kPreview + "materials/banner", {-0.45f, 2.4f, 0}, {0.85f, 1.1f, 0.02f}));
  stage.Add(std::move(banner));

  Json holders = Json::array({nullptr});
  for (const char* h : {"sword", "sword_big", "axe", "axe_big", "bow", "crossbow", "shield"})
    holders.push_back({{"template", std::string("figures/weapons/holders/") + h}});
  holders.push_back({{"template", kPreview + "point_8"}});
  Json backdrops = Json::array();
  for (int i = 0; i < 4; ++i) backdrops.push_back(kPreview + "backdrop_" + std::to_string(i));
  const std::string controller = "animation/man/soldier";

  stage.components.push_back(Component("sc_body_screen", {{"create_point", spot_refs},
                                                          {"gui", gui},
                                                          {"create_point_horse", Ref("body_screen_point_horse")},
                                                          {"cameras", Ref("body_screen_cameras")},
                                                          {"buttons", Ref("body_screen_buttons")},
                                                          {"shadow", Ref("body_screen_shadow")},
                                                          {"shadow_horse", Ref("body_screen_shadow_horse")},
                                                          {"controller", Json::array({controller, controller, controller})},
                                                          {"script_info", RefTo("info", "sc_info")},
                                                          {"touch_area", RefTo("body_screen_touch_area", "gui_touch_area")},
                                                          {"button_camera", button_refs},
                                                          {"point_weapon", holders},
                                                          {"weapon_type", PreviewWeaponTypes()},
                                                          {"camera_tr", Ref("body_screen_camera")},
                                                          {"flag", Ref("body_screen_flag")},
                                                          {"camera_point", camera_refs},
                                                          {"res_interior", {{"path", backdrops}}}}));
  return stage;
}

// A backdrop: a floor and a wall behind the figures, in the place's colours.
Obj Backdrop(int i) {
  Obj b = Point("backdrop_" + std::to_string(i), {});
  const std::string m = kPreview + "materials/backdrop_" + std::to_string(i);
  b.Add(Shape("floor", "box", m + "_floor", {0, -0.05f, 2}, {14, 0.1f, 14}));
  b.Add(Shape("wall", "box", m + "_wall", {0, 4, 5}, {16, 8, 0.2f}));
  b.Add(Shape("wall_left", "box", m + "_wall", {-6, 4, 0}, {0.2f, 8, 12}));
  b.Add(Shape("wall_right", "box", m + "_wall", {6, 4, 0}, {0.2f, 8, 12}));
  // The field's sun would shade the stage from the ground far above; the stage's own discs
  // are its shadows.
  for (Obj& part : b.children) part.components[1]["fields"]["receiveShadows"] = false;
  return b;
}

bool WriteBodyScreen(const Context& c) {
  bool ok = true;
  // Field, shop, hall, tent: floor and wall colours.
  const C floors[] = {{0.33f, 0.42f, 0.24f, 1}, {0.42f, 0.33f, 0.22f, 1}, {0.45f, 0.44f, 0.42f, 1}, {0.38f, 0.3f, 0.22f, 1}};
  const C walls[] = {{0.55f, 0.68f, 0.82f, 1}, {0.52f, 0.42f, 0.3f, 1}, {0.5f, 0.48f, 0.45f, 1}, {0.5f, 0.2f, 0.17f, 1}};
  for (int i = 0; i < 4; ++i) {
    const std::string m = kPreview + "materials/backdrop_" + std::to_string(i);
    ok = WriteJson(c, m + "_floor.mat.json", MaterialJson("Standard", floors[i])) && ok;
    ok = WriteJson(c, m + "_wall.mat.json", MaterialJson("Standard", walls[i])) && ok;
    ok = WriteJson(c, kPreview + "backdrop_" + std::to_string(i) + ".json", Template(Backdrop(i))) && ok;
  }
  ok = WriteJson(c, kPreview + "materials/shadow.mat.json", MaterialJson("Unlit/Transparent", {0, 0, 0, 0.45f})) && ok;
  ok = WriteJson(c, kPreview + "materials/pole.mat.json", MaterialJson("Standard", {0.3f, 0.2f, 0.12f, 1})) && ok;
  ok = WriteJson(c, kPreview + "materials/banner.mat.json", MaterialJson("Standard", {1, 1, 1, 1})) && ok;
  // Attachment point 8: the right hip, in the space of "spine"; the first child is the point.
  Obj hip = Point("holder_hip_right", {});
  hip.Add(Point("point", {-0.2f, -0.12f, 0.02f}, {0, 0, 160}));
  ok = WriteJson(c, kPreview + "point_8.json", Template(hip)) && ok;
  return ok;
}

}  // namespace

Obj PreviewStage() { return BodyScreen(); }

Obj WindowsObject() {
  Obj windows = Point("Windows", {});
  windows.id = "windows";
  // One entry per window id with how the battle runs behind it: normal play in entry 0,
  // which closing any window applies; a stopped battle behind menus, editors and the end of
  // a campaign battle; the round modes' windows let the round go on behind them.
  struct Flags {
    int time;
    bool pause, camera, camera_controll, input;
  };
  const Flags flags[] = {
      {1, false, true, true, true},   // none
      {0, true, true, false, false},  // level: the battle waits until its OK
      {0, true, true, false, true},   // button_opt: the editor drags the HUD's own controls
      {1, true, true, false, false},  // player_list
      {1, true, true, false, false},  // winner
      {1, true, true, false, false},  // units
      {1, true, true, false, false},  // chat
      {1, true, true, false, false},  // shop
      {0, true, true, false, false},  // dialog
      {0, true, true, false, false},  // menu
      {0, true, true, false, false},  // fight_loss
      {0, true, true, false, false},  // fight_soldiers
      {1, true, true, false, false},  // vote
      {0, true, true, false, false},  // custom_battle
      {0, true, true, false, false},  // menu_options
  };
  // Templates by window id; an entry without one shows nothing, so it keeps normal play
  // rather than stop the battle behind an invisible window.
  Json table = Json::array();
  for (size_t id = 0; id < std::size(flags); ++id) {
    const std::string tpl = WindowTemplate(static_cast<int>(id));
    const Flags& f = !tpl.empty() ? flags[id] : flags[0];
    Json entry = {{"name", id},          {"time", f.time},   {"pause", f.pause},
                  {"_camera", f.camera}, {"camera_controll", f.camera_controll}, {"input", f.input}};
    if (!tpl.empty()) entry["window_res"] = {{"path", tpl}};
    table.push_back(entry);
  }
  // The windows' own canvas: the HUD canvas is hidden while a window stops the controls.
  Obj canvas = Point("WindowCanvas", {});
  canvas.id = "window_canvas";
  canvas.components.push_back(Component("RectTransform"));
  canvas.components.push_back(Component("Canvas", {{"sortingOrder", 20}}));
  canvas.components.push_back(Component(
      "CanvasScaler", {{"uiScaleMode", 1}, {"referenceResolution", Vec2(1280, 720)}, {"matchWidthOrHeight", 0.5}}));
  windows.Add(std::move(canvas));
  windows.Add(HelpBox());
  windows.Add(HelpBoxAply());
  windows.Add(HelpBoxTutorial());
  windows.Add(BodyScreen());
  windows.components.push_back(Component("windows", {{"script_game", RefTo("game", "sc_game")},
                                                     {"script_input", RefTo(kInputId, "sc_input")},
                                                     {"canvas", Ref("window_canvas")},
                                                     {"input", Ref(std::string(kHudPrefix) + "input_man")},
                                                     {"help_box", Ref("help_box")},
                                                     {"help_box_aply", RefTo("help_box_aply", "win_help_aply")},
                                                     {"script_body_screen", RefTo("body_screen", "sc_body_screen")},
                                                     {"window", table}}));
  return windows;
}

void AddPlayer(Obj& game, const std::string& windows_id, const std::string& fight_id) {
  Json use = Json::array();
  for (size_t i = 0; i < std::size(kUse); ++i) use.push_back(Art("use_" + std::to_string(i)));
  Json f = {{"joystick", RefTo(std::string(kHudPrefix) + "joystick", "in_joystick")},
            {"script_camera", RefTo(kRigId, "sc_camera2")},
            {"script_input", RefTo(kInputId, "sc_input")},
            {"script_info", RefTo("info", "sc_info")},
            // Index 0 is not drawn: 1 the enemy bar's background, 2 its fill.
            {"textures", Json::array({Art("bar_back"), Art("enemy_bar_back"), Art("enemy_bar_fill")})},
            {"texture_use", use},
            {"cameras", Json::array({0, 1, 2})},
            {"target_plane_ob", {{"path", kTargetMarker}}},
            {"layer_mask_cross", kCrossMask}};
  if (!windows_id.empty()) f["script_windows"] = RefTo(windows_id, "windows");
  if (!fight_id.empty()) f["script_fight"] = RefTo(fight_id, "sc_fight");
  game.components.push_back(Component("sc_player", f));
  // Q writes a picture of the main camera into the data folder's Screens; the notice shows
  // only while a picture is being saved.
  game.components.push_back(
      Component("sc_screen_shot", {{"mainCam", RefTo(kMainCameraId, "Camera")}, {"showText", false}}));
  for (Obj& child : game.children) {
    if (windows_id.empty() || child.id != windows_id) continue;
    Json& w = child.components.back()["fields"];
    w["script_player"] = RefTo(game.id, "sc_player");
    for (const Json& comp : game.components)
      if (comp["type"] == "sc_net_work") w["script_network"] = RefTo(game.id, "sc_net_work");
  }
  // `squad_menu` is left to the scenes that have a squad map; without one no squad button shows.
  Json& g = game.components[0]["fields"];
  g["script_player"] = RefTo(game.id, "sc_player");
  g["script_camera"] = RefTo(kRigId, "sc_camera2");
  g["script_input"] = RefTo(kInputId, "sc_input");
}

bool WriteHud(const Context& c) {
  const auto put = [&c](const std::string& name, const Picture& p) { return Write(c, Art(name) + ".png", p.Png()); };
  bool ok = true;
  for (const Button& b : kButtons) ok = Write(c, ButtonArt(b) + ".png", RoundButton(64, b.label, {30, 34, 44, 190}).Png()) && ok;
  for (const SpecButton& b : kSpecButtons) ok = put(b.id, RoundButton(64, b.label, {30, 34, 44, 190})) && ok;
  ok = put("but_fire", RoundButton(128, "ATK", {150, 30, 25, 200})) && ok;
  ok = put("but_defence", RoundButton(128, "DEF", {35, 70, 150, 200})) && ok;
  ok = put("knob", Knob()) && ok;
  ok = put("joystick_base", JoystickBase()) && ok;
  ok = put("arrow", SwipeArrow()) && ok;
  Picture point(32, 32);
  Disc(point, 0, 15, {255, 210, 90, 230});
  ok = put("arrow_point", point) && ok;
  ok = put("area", Area()) && ok;
  ok = put("bar_back", BarBack()) && ok;
  ok = put("bar_fill", Solid(8, 8, {255, 255, 255, 255})) && ok;
  ok = WriteBodyScreen(c) && ok;
  ok = put("cross", Cross()) && ok;
  ok = put("cross_dir", CrossDir()) && ok;
  ok = put("cross_hit", CrossHit()) && ok;
  ok = put("cross_knight", CrossKnight()) && ok;
  ok = put("drag_handle", DragHandle()) && ok;
  ok = put("avatar", Avatar()) && ok;
  Picture plate = Solid(32, 16, {25, 28, 36, 200});
  Box(plate, 0, 0, 32, 1, {235, 230, 215, 220});
  Box(plate, 0, 15, 32, 16, {235, 230, 215, 220});
  ok = put("voice_plate", plate) && ok;
  ok = put("panel", Solid(16, 16, {20, 22, 30, 190})) && ok;
  // The battle windows' buttons and their list icons.
  Picture window_button = Solid(64, 24, {30, 34, 44, 220});
  Box(window_button, 0, 0, 64, 2, {235, 230, 215, 230});
  Box(window_button, 0, 22, 64, 24, {235, 230, 215, 230});
  Box(window_button, 0, 0, 2, 24, {235, 230, 215, 230});
  Box(window_button, 62, 0, 64, 24, {235, 230, 215, 230});
  ok = put("window_button", window_button) && ok;
  ok = put("icon_admin", Plate(32, "A", {150, 110, 20, 220})) && ok;
  ok = put("icon_bot", Plate(32, "B", {70, 70, 80, 220})) && ok;
  // A locked room's mark: a padlock.
  Picture lock(32, 32);
  Box(lock, 9, 5, 23, 8, {225, 190, 90, 240});
  Box(lock, 9, 5, 12, 16, {225, 190, 90, 240});
  Box(lock, 20, 5, 23, 16, {225, 190, 90, 240});
  Box(lock, 6, 14, 26, 29, {200, 160, 60, 240});
  Box(lock, 15, 18, 17, 25, {60, 40, 20, 240});
  ok = put("icon_lock", lock) && ok;
  ok = put("icon_money", RoundButton(32, "G", {170, 130, 20, 220})) && ok;
  ok = put("icon_kills", Plate(32, "K", {40, 110, 50, 220})) && ok;
  ok = put("icon_deaths", Plate(32, "D", {130, 35, 30, 220})) && ok;
  ok = put("icon_platform_0", Plate(32, "PC", {40, 60, 110, 220})) && ok;
  ok = put("icon_platform_1", Plate(32, "M", {40, 90, 90, 220})) && ok;
  Picture frame(16, 16);
  Box(frame, 0, 0, 16, 16, {255, 220, 120, 230});
  Box(frame, 2, 2, 14, 14, {0, 0, 0, 0});
  ok = put("select_frame", frame) && ok;
  // A list row's selection: wide, so stretched over a long row its edge stays thin and the
  // faint fill leaves the row's text readable in any clan colour.
  Picture row_select(512, 64);
  Box(row_select, 0, 0, 512, 64, {255, 220, 120, 230});
  Box(row_select, 2, 2, 510, 62, {255, 220, 120, 36});
  ok = put("list_select", row_select) && ok;
  ok = put("bomb", RoundButton(48, "B", {40, 40, 40, 230})) && ok;
  ok = put("bomb_lit", RoundButton(48, "B!", {190, 70, 20, 230})) && ok;
  ok = put("flag_marker", RoundButton(48, "F", {255, 255, 255, 200})) && ok;
  ok = put("bomb_target", RoundButton(48, "X", {120, 30, 30, 200})) && ok;
  Picture slot(64, 64);
  Disc(slot, 0, 31, {20, 22, 30, 170});
  Disc(slot, 28, 31, {230, 225, 210, 220});
  ok = put("weapon_slot", slot) && ok;
  Picture chosen(64, 64);
  Disc(chosen, 0, 31, {90, 70, 20, 60});  // drawn over the icon: keep it readable
  Disc(chosen, 27, 31, {255, 210, 90, 240});
  ok = put("weapon_slot_select", chosen) && ok;
  ok = put("enemy_bar_back", Solid(8, 8, {20, 20, 20, 200})) && ok;
  ok = put("enemy_bar_fill", Solid(8, 8, {220, 40, 30, 255})) && ok;
  for (int i = 0; i < kMarkers; ++i) ok = put("marker_" + std::to_string(i), Plate(48, MarkerLabel(i), MarkerPlate(i))) && ok;
  for (size_t i = 0; i < std::size(kWeaponKinds); ++i)
    ok = put("weapon_kind_" + std::to_string(i), Plate(48, kWeaponKinds[i], {60, 55, 45, 220})) && ok;
  for (size_t i = 0; i < std::size(kUse); ++i) ok = put("use_" + std::to_string(i), RoundButton(64, kUse[i], {40, 90, 50, 200})) && ok;

  ok = WriteJson(c, kHud + "materials/target_plate.mat.json", MaterialJson("Unlit/Transparent", {1, 0.25f, 0.2f, 0.55f})) && ok;
  ok = WriteJson(c, kHud + "materials/exit_arrow.mat.json", MaterialJson("Unlit/Color", {1, 0.8f, 0.2f, 1})) && ok;
  ok = WriteJson(c, kTargetMarker + ".json", Template(MarkerTemplate())) && ok;
  return ok;
}

// The tactical squad map's stand-in art: a slot icon per squad category, the two slot
// badges, the row's background and add tile, and the icons of the three lists.
bool WriteSquadMapArt(const Context& c) {
  const auto put = [&c](const std::string& name, const Picture& p) { return Write(c, kSquadMapArt + name + ".png", p.Png()); };
  bool ok = true;
  for (int i = 0; i < kSquadCategories; ++i)
    ok = put("slot_" + std::to_string(i), Plate(64, kSquadCategoryLabels[i], {40, 60, 90, 220})) && ok;
  Picture with(32, 32);
  Disc(with, 0, 15, {245, 240, 230, 240});
  Disc(with, 0, 12, {40, 190, 70, 240});
  ok = put("badge_squad", with) && ok;
  Picture without(32, 32);
  Disc(without, 0, 15, {245, 240, 230, 240});
  Disc(without, 0, 12, {200, 40, 30, 240});
  ok = put("badge_empty", without) && ok;
  ok = put("row_back", Solid(16, 16, {20, 22, 30, 170})) && ok;
  ok = put("slot_add", Plate(64, "ADD", {30, 34, 44, 200})) && ok;
  const char* formations[] = {"RND", "BOX", "BOX\n2", "LINE", "LINE\n2"};
  for (int i = 0; i < 5; ++i) ok = put("formation_" + std::to_string(i), Plate(64, formations[i], {70, 60, 30, 220})) && ok;
  const char* commands[] = {"ATK", "STOP", "ADV", "FLW", "HOLD"};
  for (int i = 0; i < 5; ++i) ok = put("command_" + std::to_string(i), Plate(64, commands[i], {110, 40, 30, 220})) && ok;
  const char* targets[] = {"ANY", "MEN", "ENG", "GATE"};
  for (int i = 0; i < 4; ++i) ok = put("target_" + std::to_string(i), Plate(64, targets[i], {60, 60, 70, 220})) && ok;
  ok = WriteJson(c, kSquadMapArt + "ground_arrow.mat.json", MaterialJson("Unlit/Color", {1, 0.85f, 0.2f, 1})) && ok;
  ok = WriteJson(c, kSquadMapArt + "enemy_arrow.mat.json", MaterialJson("Unlit/Color", {0.9f, 0.2f, 0.15f, 1})) && ok;
  return ok;
}

}  // namespace assets::battle
