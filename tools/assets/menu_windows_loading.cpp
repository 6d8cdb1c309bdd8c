// The menu's loading window (window 15): the facts of a created or joined match while its map
// loads. Widgets are placed by their local position (their centre) and sized by their scale,
// in screen fractions; the window fills its texts when it opens.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "battle.h"
#include "loading_art.h"
#include "png_file.h"
#include "window_parts.h"

namespace assets {

namespace {

using window_parts::Style;
using window_parts::Widget;

using V = eng::Vector3;
using C = eng::Color;
using battle::RefTo;

const std::string kPanel = kLoadingArt + "panel";
const std::string kNoBows = kLoadingArt + "no_bows";
const std::string kNoCrossbows = kLoadingArt + "no_crossbows";

// ---- pictures ----

struct Rgba {
  uint8_t r, g, b, a;
};

class Picture {
 public:
  Picture(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h), Rgba{0, 0, 0, 0}) {}
  // Every pixel whose centre is within `width` / 2 of the segment.
  void Line(float x0, float y0, float x1, float y1, float width, Rgba c) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        if (SegmentDistance(x + 0.5f, y + 0.5f, x0, y0, x1, y1) <= width / 2) Put(x, y, c);
  }
  // The arc of the circle about (cx, cy) from angle a0 to a1 (degrees, y down).
  void Arc(float cx, float cy, float r, float a0, float a1, float width, Rgba c) {
    constexpr int kSteps = 24;
    const float k = std::numbers::pi_v<float> / 180;
    for (int i = 0; i < kSteps; ++i) {
      const float u = (a0 + (a1 - a0) * i / kSteps) * k, v = (a0 + (a1 - a0) * (i + 1) / kSteps) * k;
      Line(cx + r * std::cos(u), cy + r * std::sin(u), cx + r * std::cos(v), cy + r * std::sin(v), width, c);
    }
  }
  void Disc(float cx, float cy, float r, Rgba c) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) <= r) Put(x, y, c);
  }
  void Fill(Rgba c) { std::fill(px_.begin(), px_.end(), c); }
  void Frame(int rim, Rgba c) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        if (x < rim || y < rim || x >= w_ - rim || y >= h_ - rim) Put(x, y, c);
  }
  std::string Png() const { return png_file::Encode(w_, h_, &px_.front().r); }

 private:
  static float SegmentDistance(float px, float py, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    const float t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
  }
  void Put(int x, int y, Rgba c) { px_[static_cast<size_t>(y * w_ + x)] = c; }
  int w_, h_;
  std::vector<Rgba> px_;
};

constexpr Rgba kPlate{34, 30, 28, 210}, kWood{168, 112, 56, 255}, kString{226, 222, 210, 255}, kBan{214, 40, 34, 255};

// A bow (or a crossbow) on a dark disc, struck through in red: that weapon is off.
std::string NoBowPng(bool crossbow) {
  Picture p(64, 64);
  p.Disc(32, 32, 30, kPlate);
  if (crossbow) {
    p.Line(32, 16, 32, 54, 5, kWood);                 // the stock
    p.Arc(32, 44, 22, 215, 325, 4, kWood);            // the prod
    p.Line(14.0f, 31.4f, 50.0f, 31.4f, 1.5f, kString);
  } else {
    p.Arc(18, 32, 24, -62, 62, 4, kWood);
    p.Line(29.3f, 10.8f, 29.3f, 53.2f, 1.5f, kString);
  }
  p.Line(12, 52, 52, 12, 6, kBan);
  return p.Png();
}

// The dim plate behind the window.
std::string PanelPng() {
  Picture p(32, 32);
  p.Fill({18, 16, 14, 200});
  p.Frame(2, {150, 132, 96, 255});
  return p.Png();
}

// ---- widgets ----

Obj Label(const std::string& id, const V& at, const V& size, float font_size, const std::string& texture = "") {
  Obj o = Widget(id, at, size);
  Json fields = {{"center", true}, {"Shadow", true}, {"font_size", R(font_size)}, {"text", ""}, {"gui_style", Style()}};
  if (!texture.empty()) fields["texture"] = texture;
  o.components.push_back(Component("gui_label", fields));
  return o;
}

Obj Box(const std::string& id, const V& at) {
  Obj o = Widget(id, at, {0.26f, 0.06f, 1});
  o.components.push_back(Component("gui_box", {{"center", true},
                                               {"Shadow", true},
                                               {"font_size", 2.2},
                                               {"text", ""},
                                               {"gui_style", Style()}}));
  return o;
}

Obj LoadingWindow() {
  Obj root;
  root.name = "loading";
  root.id = "window";
  root.components.push_back(Component("RectTransform", {{"anchorMin", Json::array({0, 0})},
                                                        {"anchorMax", Json::array({1, 1})},
                                                        {"sizeDelta", Json::array({0, 0})}}));
  // Stretched as the style's background, drawn deepest.
  Obj backdrop = Label("backdrop", {0.5f, 0.5f, 0}, {0.64f, 0.9f, 1}, 0);
  Json& plate = backdrop.components.back()["fields"];
  plate["depth"] = 5;
  plate["Shadow"] = false;
  plate["gui_style"]["normal"]["background"] = kPanel;
  plate["gui_style"]["border"] = Json::array({4, 4, 4, 4});  // the rim stays thin
  root.Add(std::move(backdrop));
  // The map's picture with its name over it, then the mode.
  root.Add(Label("label_map", {0.5f, 0.24f, 0}, {0.4f, 0.3f, 1}, 4));
  root.Add(Label("label_game_mod", {0.5f, 0.45f, 0}, {0.4f, 0.08f, 1}, 3));
  root.Add(Box("label_players", {0.36f, 0.56f, 0}));
  root.Add(Box("label_bots", {0.64f, 0.56f, 0}));
  root.Add(Box("label_horses", {0.36f, 0.64f, 0}));
  root.Add(Box("label_catapults", {0.64f, 0.64f, 0}));
  root.Add(Label("label_bows", {0.45f, 0.73f, 0}, {0.05f, 0.089f, 1}, 0, kNoBows));
  root.Add(Label("label_crossbows", {0.55f, 0.73f, 0}, {0.05f, 0.089f, 1}, 0, kNoCrossbows));
  // One line a team, in its clan's colour. The list's content is as wide as a row for each
  // line, so rows half its width let two teams show without a scroll bar; the rows are centred.
  Obj clans = Widget("list_clans", {0.445f, 0.79f, 0}, {0.22f, 0.14f, 1});
  clans.components.push_back(Component("gui_list_simple", {{"font_size", 2},
                                                           {"shadow", true},
                                                           {"slot_size", Json::array({0.11, 0.045})},
                                                           {"scroll_size", Json::array({0, 0})},
                                                           {"color", Json::array({255, 255, 255, 0})},
                                                           {"gui_style_text", Style()}}));
  root.Add(std::move(clans));
  root.components.push_back(Component("sc_menu_loading", {{"label_map", RefTo("label_map", "gui_label")},
                                                          {"label_game_mod", RefTo("label_game_mod", "gui_label")},
                                                          {"label_bows", RefTo("label_bows", "gui_label")},
                                                          {"label_crossbows", RefTo("label_crossbows", "gui_label")},
                                                          {"label_players", RefTo("label_players", "gui_box")},
                                                          {"label_bots", RefTo("label_bots", "gui_box")},
                                                          {"label_horses", RefTo("label_horses", "gui_box")},
                                                          {"label_catapults", RefTo("label_catapults", "gui_box")},
                                                          {"list_clans", RefTo("list_clans", "gui_list_simple")}}));
  return root;
}

}  // namespace

bool WriteLoadingWindow(const Context& c) {
  bool ok = Write(c, kPanel + ".png", PanelPng());
  ok = Write(c, kNoBows + ".png", NoBowPng(false)) && ok;
  ok = Write(c, kNoCrossbows + ".png", NoBowPng(true)) && ok;
  return WriteJson(c, kLoadingWindow + ".json", Template(LoadingWindow())) && ok;
}

}  // namespace assets
