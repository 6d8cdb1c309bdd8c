// A HUD-sized canvas laid out and recorded per frame: 300 elements, 4 layout groups and 40
// texts under a scaled canvas. Reports "frame_share" = the time of one canvas pass (layout,
// rectangles, draw records) as a share of a 16.6 ms frame (the target is under 0.05), and
// "text_layouts" = text layouts per text over the run (1: each string laid out once).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

struct Hud {
  std::vector<eng::UI::Text*> texts;
};

Hud Build() {
  eng::Runtime::Reset();
  eng::Screen::SetSize(1920, 1080);
  auto& rt = eng::Runtime::Get();
  auto* canvas = rt.CreateObject("HUD")->AddComponent<eng::Canvas>();
  auto* scaler = canvas->gameObject()->AddComponent<eng::CanvasScaler>();
  scaler->uiScaleMode = eng::CanvasScaler::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  scaler->matchWidthOrHeight = 0.5f;
  Hud hud;
  int made = 1;
  auto element = [&](const std::string& name, eng::Transform* parent, eng::Vector2 pos, eng::Vector2 size) {
    auto* o = rt.CreateObject(name, parent);
    auto* r = o->AddComponent<eng::RectTransform>();
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    ++made;
    return r;
  };
  // Four panels with a layout each: 3 vertical or horizontal lists and a grid, each row an
  // image with a text child (40 texts in all), the rest plain images.
  for (int p = 0; p < 4; ++p) {
    auto* panel = element("Panel" + std::to_string(p), canvas->transform(), {-450.0f + 300 * p, 0}, {280, 600});
    panel->gameObject()->AddComponent<eng::UI::Image>();
    if (p == 3) {
      auto* g = panel->gameObject()->AddComponent<eng::UI::GridLayoutGroup>();
      g->cellSize = {60, 60};
      g->spacing = {4, 4};
      g->constraint = eng::UI::GridLayoutGroup::FixedColumnCount;
      g->constraintCount = 4;
    } else if (p == 1) {
      panel->gameObject()->AddComponent<eng::UI::HorizontalLayoutGroup>()->spacing = 2;
    } else {
      panel->gameObject()->AddComponent<eng::UI::VerticalLayoutGroup>()->spacing = 2;
    }
    for (int i = 0; i < 30; ++i) {
      auto* row = element("Row" + std::to_string(i), panel->transform(), {}, {260, 18});
      auto* img = row->gameObject()->AddComponent<eng::UI::Image>();
      img->type = i % 3 == 0 ? eng::UI::Image::Filled : eng::UI::Image::Simple;
      img->fillAmount = 0.7f;
      if (p < 3 && i < 13 && static_cast<int>(hud.texts.size()) < 40) {
        auto* t = element("Label", row->transform(), {}, {240, 16})->gameObject()->AddComponent<eng::UI::Text>();
        t->text = "Soldiers " + std::to_string(p * 100 + i);
        t->fontSize = 12;
        hud.texts.push_back(t);
      }
    }
  }
  while (hud.texts.size() < 40) {
    auto* t = element("Score", canvas->transform(), {0, 400}, {200, 30})->gameObject()->AddComponent<eng::UI::Text>();
    t->text = "Score " + std::to_string(hud.texts.size());
    hud.texts.push_back(t);
  }
  while (made < 300) element("Icon", canvas->transform(), {600, -300}, {40, 40})->gameObject()->AddComponent<eng::UI::Image>();
  return hud;
}

void BM_CanvasHudPass(benchmark::State& state) {
  Hud hud = Build();
  eng::CanvasSystem::Refresh();  // first layouts and text measurements
  double seconds = 0;
  long long passes = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    eng::CanvasSystem::Refresh();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++passes;
  }
  int layouts = 0;
  for (auto* t : hud.texts) layouts += t->layoutCount();
  state.counters["frame_share"] = passes ? seconds / passes / 0.0166 : 0;
  state.counters["text_layouts"] = static_cast<double>(layouts) / hud.texts.size();
  eng::Runtime::Reset();
}
BENCHMARK(BM_CanvasHudPass)->Unit(benchmark::kMicrosecond);

}  // namespace
