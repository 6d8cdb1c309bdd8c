// The loading scene ("Loading") every change between the large scenes passes through, and its
// look: the bar's two pictures and the loop that plays while a scene loads.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "ads_parts.h"
#include "battle.h"
#include "loading_art.h"
#include "png_file.h"
#include "terrain_parts.h"

namespace assets {

namespace {

struct Rgba {
  uint8_t r, g, b, a;
};

uint8_t Mix(double a, double b, double t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }

// The fill: gold, light at the top and darker below, with a bright line along the top.
std::string FillPng() {
  constexpr int w = 64, h = 32;
  std::vector<Rgba> px(w * h);
  for (int y = 0; y < h; ++y) {
    const double t = static_cast<double>(y) / (h - 1);
    Rgba c{Mix(246, 168, t), Mix(206, 104, t), Mix(104, 28, t), 255};
    if (y == 2 || y == 3) c = {255, 236, 170, 255};
    for (int x = 0; x < w; ++x) px[y * w + x] = c;
  }
  return png_file::Encode(w, h, &px.front().r);
}

// The frame, drawn over the fill: a light rim and a faint pale inside, so the fill shows
// through and the dark percentage text drawn on it while loading stays readable. Wide, so
// the rim stays thin when stretched across the screen.
std::string FramePng() {
  constexpr int w = 512, h = 32, rim = 2;
  std::vector<Rgba> px(w * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool edge = x < rim || y < rim || x >= w - rim || y >= h - rim;
      px[y * w + x] = edge ? Rgba{226, 206, 160, 255} : Rgba{235, 225, 200, 60};
    }
  return png_file::Encode(w, h, &px.front().r);
}

void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>((v >> 8) & 0xff);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xffff);
  Put16(s, v >> 16);
}

// Mono 16-bit PCM.
std::string Wav(const std::vector<double>& samples, uint32_t rate) {
  std::string s = "RIFF";
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  Put32(s, 36 + data);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);
  Put16(s, 1);
  Put32(s, rate);
  Put32(s, rate * 2);
  Put16(s, 2);
  Put16(s, 16);
  s += "data";
  Put32(s, data);
  for (double v : samples) {
    const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    Put16(s, static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xffff);
  }
  return s;
}

// Two seconds that repeat without a seam: a low fifth (whole cycles in the loop) swelling
// once, and a soft drum on every half second.
std::string LoopWav() {
  constexpr uint32_t rate = 22050;
  constexpr double length = 2.0, pi = std::numbers::pi;
  const size_t n = static_cast<size_t>(rate * length);
  std::vector<double> s(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double swell = 0.75 + 0.25 * std::sin(2 * pi * t / length);
    double v = 0.16 * swell * (std::sin(2 * pi * 110 * t) + 0.6 * std::sin(2 * pi * 165 * t));
    const double beat = std::fmod(t, 0.5);
    v += 0.35 * std::exp(-beat * 18) * std::sin(2 * pi * 62 * beat);
    s[i] = v;
  }
  return Wav(s, rate);
}

}  // namespace

bool WriteLoadingArt(const Context& c) {
  bool ok = Write(c, kLoadingFill + ".png", FillPng());
  ok = Write(c, kLoadingFrame + ".png", FramePng()) && ok;
  return Write(c, kLoadingLoop + ".wav", LoopWav()) && ok;
}

namespace terrain {

bool WriteLoading(const Context& c) {
  Json objects = Json::array();
  objects.push_back(SceneCamera({0, 0, -10}, {}, {0.05f, 0.05f, 0.06f, 1}, 100, 2).ToJson());
  // The loading component attaches here and survives into the scene it loads. Any
  // "LoadLevel" its table does not hold goes to the main menu.
  Obj loading = Point("Loading", {}, {});
  loading.components.push_back(Component("LoadingComponent", {{"levelName", "MenuNew"},
                                                             {"loadingText", "Loading Now..."},
                                                             {"loadingTextSize", 16},
                                                             {"loadingTextFont", 1},
                                                             {"loadingTextColor", Col({1, 0.94f, 0.8f, 1})},
                                                             {"loadingBarHeight", 25},
                                                             {"loadingBarPosition", Json::array({100, 420})},
                                                             {"normalized", false},
                                                             {"showProgressPercentage", true},
                                                             {"startDelay", 1},
                                                             {"loadingBarImage", kLoadingFill},
                                                             {"emptyBarImage", kLoadingFrame},
                                                             {"loadingAudio", kLoadingLoop}}));
  objects.push_back(loading.ToJson());
  objects.push_back(ads::Promotion().ToJson());
  return WriteJson(c, "scenes/Loading.json", {{"objects", objects}});
}

}  // namespace terrain
}  // namespace assets
