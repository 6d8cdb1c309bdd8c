// The older options window's automatic graphics level, driven by scripted frame times, and
// the menu effects a graphics level allows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/game/scenery/sc_post_process.h"
#include "data/records/battle.h"
#include "engine/io/settings.h"
#include "engine/render/lighting.h"
#include "engine/render/particles.h"
#include "interface/widgets/gui_slider.h"
#include "menu/options/sc_menu_controll.h"
#include "menu/options/sc_menu_options.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

class MenuOptionsTest : public test::EngineTest {
 protected:
  // An options window with levels 1..levels on its slider (one quality record each).
  sc_menu_options* Window(int levels, int start) {
    auto* w = Make("Options")->AddComponent<sc_menu_options>();
    auto* s = Make("slider_graphics")->AddComponent<gui_slider>();
    s->min = 1;
    s->max = levels;
    for (int i = 0; i < levels; ++i) {
      auto q = std::make_shared<ClassQuality>();
      q->quality = i;
      w->quality.push_back(q);
    }
    w->slider_graphics = s;
    eng::Settings::SetInt("graphics", start - 1);
    Frames(1, 0);  // Load: the slider shows the stored level
    return w;
  }
};

// Each frame lasts 1 / fps(level) of the level shown, so a level that is too rich slows the
// frames down as a real scene would.
TEST_F(MenuOptionsTest, AutomaticLevelFollowsTheFrameRate) {
  struct Case {
    const char* name;
    int start;
    std::function<float(int)> fps;
    int frames;
    std::vector<int> levels;  // the slider after each change, in order; empty: not checked
    int first_change_lo, first_change_hi;
    int gap_lo, gap_hi;  // frames between changes after the first
    int final_level;
    int stop_after_lo, stop_after_hi;  // frames from the last change to the stop; -1 none
  } cases[] = {
      // The estimate starts at 0, so a fast machine first counts slow frames; once past 55
      // it climbs by 2 every ~50 frames until the top, where it stops.
      {"steady 60", 3, [](int) { return 60.0f; }, 800, {5, 7, 9, 11, 13, 14}, 50, 56, 49, 53, 14, 0, 0},
      // 40 fps: +1 every ~200 frames; the rise to 7 drops below 38, the step down follows
      // and the next full middle-band count ends the run.
      {"40 then too slow at 7", 5, [](int l) { return l <= 6 ? 40.0f : 30.0f; }, 900, {6, 7, 6}, 150, 162, 45, 205,
       6, 190, 205},
      // 7 is slow enough to rise, 8 too slow: after ~200 frames of that pair it keeps 7.
      {"alternating 7 and 8", 7, [](int l) { return l <= 7 ? 50.0f : 35.0f; }, 600, {}, 50, 56, 0, 1000, 7, -1, -1},
      // 200 fps still starts with slow frames: the first step goes down by 2.
      {"first frames slow", 5, [](int) { return 200.0f; }, 52, {3}, 49, 52, 0, 0, 3, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sc_menu_options* w = Window(14, c.start);
    ASSERT_EQ(w->slider_graphics->value, c.start);
    w->SetAutoSetGraph(true);
    std::vector<std::pair<int, int>> changes;  // frame, level
    int stopped = -1;
    int last = w->slider_graphics->value;
    for (int f = 1; f <= c.frames && stopped < 0; ++f) {
      Frames(1, 1.0 / c.fps(last));
      if (w->slider_graphics->value != last) changes.emplace_back(f, last = w->slider_graphics->value);
      if (!w->auto_set_graphics) stopped = f;
    }
    ASSERT_FALSE(changes.empty());
    if (!c.levels.empty()) {
      std::vector<int> levels;
      for (const auto& ch : changes) levels.push_back(ch.second);
      EXPECT_EQ(levels, c.levels);
    }
    EXPECT_GE(changes.front().first, c.first_change_lo);
    EXPECT_LE(changes.front().first, c.first_change_hi);
    for (size_t i = 1; i < changes.size(); ++i) {
      EXPECT_GE(changes[i].first - changes[i - 1].first, c.gap_lo) << "change " << i;
      EXPECT_LE(changes[i].first - changes[i - 1].first, c.gap_hi) << "change " << i;
    }
    EXPECT_EQ(w->slider_graphics->value, c.final_level);
    EXPECT_EQ(eng::Settings::GetInt("graphics"), c.final_level - 1);
    if (c.stop_after_lo >= 0) {
      ASSERT_GT(stopped, 0) << "still running";
      EXPECT_GE(stopped - changes.back().first, c.stop_after_lo);
      EXPECT_LE(stopped - changes.back().first, c.stop_after_hi);
    }
    if (std::string(c.name) == "alternating 7 and 8") {
      // The guard counts from the first step down, which is the second change.
      ASSERT_GE(changes.size(), 2u);
      ASSERT_GT(stopped, 0) << "still running";
      EXPECT_GE(stopped - changes[1].first, 195);
      EXPECT_LE(stopped - changes[1].first, 205);
    }
    eng::Runtime::Get().Destroy(w->gameObject());
    eng::Runtime::Get().Destroy(w->slider_graphics->gameObject());
    Frames(1, 0);
  }
}

TEST_F(MenuOptionsTest, OlderWindowDefaultsAndLevelKeys) {
  sc_menu_options* w = Window(14, 3);
  w->quality[9]->water_quality = 4;
  w->quality[9]->rain_snow = 2;
  w->quality[9]->post_process = true;
  w->Default();
  struct Key {
    const char* key;
    int value;
  } keys[] = {{"graphics", 9},      {"fight_opt", 2},      {"fight_scale", 50}, {"storm_blizzard", 30},
              {"water_quality", 4}, {"rain_particles", 2}, {"post_process", 1}, {"default", 1}};
  for (const Key& k : keys) EXPECT_EQ(eng::Settings::GetInt(k.key), k.value) << k.key;
  // A level past the table changes nothing.
  w->SetGraphics(14);
  EXPECT_EQ(eng::Settings::GetInt("graphics"), 9);
  EXPECT_TRUE(LogHas("no graphics level 14"));
}

TEST_F(MenuOptionsTest, MenuEffectsFollowTheLevel) {
  auto* c = Make("Menu")->AddComponent<sc_menu_controll>();
  c->fire = Make("fire");
  c->fire_light = Make("fire light")->AddComponent<eng::Light>();
  c->direction_light = Make("sun")->AddComponent<eng::Light>();
  c->particle_snow = Make("snow")->AddComponent<eng::ParticleSystem>();
  c->post_process = Make("camera")->AddComponent<sc_post_process>();
  eng::Settings::SetInt("shadows", 1);
  struct Case {
    int rain_snow;
    bool shadows, post_process;
    int stored_post_process, stored_postprocessing;
    bool fire, snow;
    int particles, rate;
    bool post_on;
  } cases[] = {
      {0, true, true, 1, 1, false, false, 0, 0, true},
      {2, false, false, 1, 0, true, true, 16, 8, false},
      {1, true, false, 0, 1, true, true, 8, 4, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rain_snow);
    eng::Settings::SetInt("post_process", k.stored_post_process);
    eng::Settings::SetInt("postprocessing", k.stored_postprocessing);
    ClassQuality q;
    q.rain_snow = k.rain_snow;
    q.shadows = k.shadows;
    q.post_process = k.post_process;
    c->SetQuality(q);
    EXPECT_EQ(c->fire->activeSelf(), k.fire);
    EXPECT_EQ(c->particle_snow->gameObject()->activeSelf(), k.snow);
    if (k.snow) {
      EXPECT_EQ(c->particle_snow->main.maxParticles, k.particles);
      EXPECT_FLOAT_EQ(c->particle_snow->emission.rateOverTime.constantMax, static_cast<float>(k.rate));
    }
    EXPECT_EQ(c->fire_light->enabled(), k.post_process);
    EXPECT_EQ(c->direction_light->shadows, k.shadows ? eng::LightShadows::Hard : eng::LightShadows::None);
    EXPECT_EQ(c->post_process->enabled(), k.post_on);
  }
}

}  // namespace BANNERET_UNIT
