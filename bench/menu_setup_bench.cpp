// The custom battle set-up window once settled (2 sides of 10 entries of 10 units): one
// frame of keeping its rows in step, to compare with BM_CanvasHudPass of the same run; and
// the mesh combiner on N and 4N cubes, which should grow about linearly (4N at most 4.5x N).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/records/units.h"
#include "data/records/world.h"
#include "data/sc_info.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/selectables.h"
#include "engine/engine.h"
#include "engine/render/procedural.h"
#include "menu/widgets/wn_custom_battle.h"

namespace {

eng::RectTransform* Element(const std::string& name, eng::Transform* parent) {
  return eng::Runtime::Get().CreateObject(name, parent)->AddComponent<eng::RectTransform>();
}

// The pointer belongs to the runtime's object tree, so it holds only until the next
// Runtime::Reset. The caller resets before calling this, and must read what it needs from the
// window before resetting again.
wn_custom_battle* SettledWindow() {
  auto& rt = eng::Runtime::Get();
  eng::Object* db = rt.CreateObject("Info");
  // Off before sc_info is added and left off, since its lists are filled by hand below.
  db->SetActive(false);
  auto* info = db->AddComponent<sc_info>();
  info->clan.clear();
  // Entries further down use clans 1 and 2 and types 0 to 9, so three clans of ten units keep each
  // of those numbers a valid index here.
  for (int c = 0; c < 3; ++c) {
    auto clan = std::make_shared<ClassClan>();
    for (int t = 0; t < 10; ++t) clan->units.push_back(std::make_shared<ClassGlobalUnit>());
    info->clan.push_back(clan);
  }
  info->current_mod = std::make_shared<ClassMod>();
  info->current_mod->native_clans = {1, 2};
  auto* canvas = rt.CreateObject("Canvas")->AddComponent<eng::Canvas>();
  auto* w = Element("window", canvas->transform())->gameObject()->AddComponent<wn_custom_battle>();
  w->script_info = info;
  for (size_t t = 0; t < 2; ++t) {
    w->content[t] = Element("content", w->transform());
    w->text_count[t] = Element("count", w->transform())->gameObject()->AddComponent<eng::UI::Text>();
  }
  eng::RectTransform* clan = Element("clan row", w->transform());
  auto* cr = clan->gameObject()->AddComponent<ui_cb_clan_element>();
  cr->drop_down = Element("drop", clan->transform())->gameObject()->AddComponent<eng::UI::Dropdown>();
  cr->content = Element("units", clan->transform());
  cr->tra_minus = Element("minus", clan->transform());
  // Switched off once its parts are wired, so the row handed over as clan_element does not itself
  // show among the window's rows. The unit row below is treated the same way.
  clan->gameObject()->SetActive(false);
  w->clan_element = clan->transform();
  eng::RectTransform* unit = Element("unit row", w->transform());
  auto* ur = unit->gameObject()->AddComponent<ui_cb_unit_element>();
  ur->drop_down = Element("drop", unit->transform())->gameObject()->AddComponent<eng::UI::Dropdown>();
  ur->count = Element("count", unit->transform())->gameObject()->AddComponent<eng::UI::InputField>();
  ur->tra_count = Element("count box", unit->transform());
  ur->tra_minus = Element("minus", unit->transform());
  unit->gameObject()->SetActive(false);
  w->unit_element = unit->transform();
  for (int side = 0; side < 2; ++side)
    for (int e = 0; e < 10; ++e) {
      auto entry = std::make_shared<ClassGlobalMapUnit>();
      // Alternates the clans: e = 0 gives 1, e = 1 gives 2, e = 2 gives 1 again, so each side has
      // five entries of each.
      entry->clan = 1 + e % 2;
      for (int t = 0; t < 10; ++t) {
        // A fresh object per unit, 2 x 10 x 10 = 200 in all, so no two rows edit the same count.
        auto u = std::make_shared<ClassGlobalTypeUnit>();
        u->clan = entry->clan;
        u->type = t;
        u->count_alive = 100;
        entry->unit.push_back(u);
      }
      (side == 0 ? w->FU_0 : w->FU_1).push_back(entry);
    }
  // About 3.3 simulated seconds, spent before any timing starts.
  for (int f = 0; f < 200; ++f) rt.Step(1.0 / 60);  // rows, units and type options made
  return w;
}

void BM_CustomBattleSettledFrame(benchmark::State& state) {
  eng::Runtime::Reset();
  const eng::LogSink old_sink = eng::SetLogSink([](eng::LogLevel, std::string_view) {});
  wn_custom_battle* w = SettledWindow();
  for (auto _ : state) {
    // Called directly rather than through Step, so the rest of a frame stays out of the figure.
    w->UpdateElements(0);
    w->UpdateElements(1);
  }
  // Read before the reset below destroys the window. One row per entry would make it 20.
  state.counters["rows"] = static_cast<double>(w->clan_element_0.size() + w->clan_element_1.size());
  eng::Runtime::Reset();
  eng::SetLogSink(old_sink);
}
BENCHMARK(BM_CustomBattleSettledFrame)->Unit(benchmark::kMicrosecond);

void BM_CombineMeshes(benchmark::State& state) {
  eng::Runtime::Reset();
  eng::Object* root = eng::Runtime::Get().CreateObject("root");
  for (int i = 0; i < state.range(0); ++i)
    eng::Procedural::CreatePrimitive(eng::Procedural::PrimitiveType::Cube, &root->transform(), false);
  for (auto _ : state) {
    // The root and its cubes stay in place, so each iteration combines the same input.
    eng::Object* combined = eng::Procedural::CombineMeshes(*root, false);
    state.PauseTiming();
    // Destroyed with the clock paused, so results neither pile up nor count towards the time.
    eng::Runtime::Get().DestroyNow(combined);
    state.ResumeTiming();
  }
  eng::Runtime::Reset();
}
// N is 64 and 4N is 256: if 64 cubes take 100 us, 256 may take up to 450.
BENCHMARK(BM_CombineMeshes)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
