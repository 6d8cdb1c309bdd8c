/*
 * Runs the options window on top of stored integer settings. Load fills the widgets on the first
 * Update, Save writes them back when the player leaves, and Default rewrites the settings, after
 * which they are loaded again. The graphics slider counts from 1 and the quality levels from 0, so
 * code crossing between them shifts by one. SetGraphics stores a level and applies it to the
 * engine and the menu scene. The automatic mode, stepped from Update, moves the slider by the
 * measured frame rate until a level suits or a bound is passed.
 */
#include "menu/options/sc_menu_options.h"

#include <stdexcept>
#include <string>

#include "data/records/battle.h"
#include "data/sc_info_simple.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/settings.h"
#include "engine/math/mathf.h"
#include "engine/window/quality.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_slider.h"
#include "interface/widgets/gui_tumbler.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"
#include "menu/options/sc_menu_controll.h"
#include "menu/sc_main_menu.h"

namespace {

// A widget that is not wired is skipped here and in the helpers below, so its stored setting
// survives a Save.
void SetSlider(const eng::Ref<gui_slider>& s, const char* key) {
  if (s) s->value = eng::Settings::GetInt(key);
}
void StoreSlider(const eng::Ref<gui_slider>& s, const char* key) {
  if (s) eng::Settings::SetInt(key, s->value);
}
// Only a stored 1 counts as pressed; any other number shows the switch as off.
void SetTumbler(const eng::Ref<gui_tumbler>& t, const char* key) {
  if (t) t->pressed = eng::Settings::GetInt(key) == 1;
}
void StoreTumbler(const eng::Ref<gui_tumbler>& t, const char* key) {
  if (t) eng::Settings::SetInt(key, t->pressed ? 1 : 0);
}
// Row `row` of shop_objects table `table`, or the fallback where the content lacks it.
std::string ShopObjectText(const sc_language* lang, size_t table, int row, const char* fallback) {
  // A missing language or table is caught by these tests, a missing row only by the exception
  // below; each ends in the fallback.
  if (!lang || table >= lang->shop_objects.size() || !lang->shop_objects[table]) return fallback;
  try {
    return lang->GetText(lang->shop_objects[table], row);
  } catch (const std::out_of_range&) {
    return fallback;
  }
}

void Show(const eng::Ref<eng::Object>& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void sc_menu_options::Start() {
  // A language already wired to the component takes precedence over the shared one.
  if (!script_language) script_language = sc_language::instance;
}

void sc_menu_options::Load() {
  if (slider_graphics) slider_graphics->value = eng::Settings::GetInt("graphics") + 1;
  SetSlider(slider_sensitivity, "sensitivity");
  SetSlider(slider_music_volume, "music_volume");
  SetSlider(slider_volume, "volume");
  SetSlider(slider_storm_blizzard, "storm_blizzard");
  SetSlider(slider_fight_opt, "fight_opt");
  SetTumbler(tumbler_horses, "horses");
  SetTumbler(tumbler_team_points, "team_points");
  SetTumbler(tumbler_fps, "fps");
  SetTumbler(tumbler_post_proc, "postprocessing");
  SetTumbler(tumbler_shadows, "shadows");
}

void sc_menu_options::Save() {
  StoreSlider(slider_sensitivity, "sensitivity");
  StoreSlider(slider_volume, "volume");
  StoreSlider(slider_music_volume, "music_volume");
  StoreSlider(slider_storm_blizzard, "storm_blizzard");
  StoreSlider(slider_fight_opt, "fight_opt");
  StoreTumbler(tumbler_horses, "horses");
  StoreTumbler(tumbler_team_points, "team_points");
  StoreTumbler(tumbler_fps, "fps");
  StoreTumbler(tumbler_post_proc, "postprocessing");
  StoreTumbler(tumbler_shadows, "shadows");
  // The graphics level does not go through StoreSlider, because one level writes a whole group of
  // settings and has to be applied. Slider value 10 is passed on as level 9.
  if (slider_graphics) SetGraphics(slider_graphics->value - 1);
}

void sc_menu_options::Default() {
  // Level 9 is the tenth entry of quality. With a shorter list SetGraphics logs a warning and the
  // current level stays.
  SetGraphics(9);
  static constexpr struct {
    const char* key;
    int value;
  } kDefaults[] = {{"fight_scale", 50}, {"sensitivity", 50}, {"volume", 50},   {"music_volume", 50},
                   {"storm_blizzard", 30}, {"fight_opt", 2}, {"time_speed", 1}, {"horses", 1},
                   {"team_points", 1}, {"fps", 0},         {"thunder", 1},     {"postprocessing", 0},
                   {"shadows", 1},     {"default", 1}};
  // This changes settings only; the widgets follow when Load runs. Keys such as time_speed and
  // thunder have no widget here, so Load and Save do not touch them.
  for (const auto& d : kDefaults) eng::Settings::SetInt(d.key, d.value);
}

void sc_menu_options::SetGraphics(int level) {
  // Callers pass the slider value minus one, so a slider at 0 arrives as -1 and is turned away
  // with no setting changed.
  if (level < 0 || level >= static_cast<int>(quality.size()) || !quality[static_cast<size_t>(level)]) {
    eng::LogWarning("sc_menu_options: no graphics level " + std::to_string(level) + " among " +
                    std::to_string(quality.size()) + "; the level stays");
    return;
  }
  const ClassQuality& q = *quality[static_cast<size_t>(level)];
  eng::Settings::SetInt("graphics", level);
  eng::Settings::SetInt("camera_distance", q.camera_distance);
  eng::Settings::SetInt("quality", q.quality);
  eng::Settings::SetInt("rain_particles", q.rain_snow);
  eng::Settings::SetInt("water_quality", q.water_quality);
  // post_process and shadow record what the level allows. The player's own switches are the
  // separate keys postprocessing and shadows, so choosing a level does not overwrite them.
  eng::Settings::SetInt("post_process", q.post_process ? 1 : 0);
  eng::Settings::SetInt("trees", q.trees ? 1 : 0);
  eng::Settings::SetInt("shadow", q.shadows ? 1 : 0);
  eng::Settings::SetInt("fog", q.fog ? 1 : 0);
  eng::Settings::SetInt("storm", q.storm ? 1 : 0);
  eng::QualitySettings::SetQualityLevel(q.quality);
  if (sc_menu_controll* c = menu_controll.get()) c->SetQuality(q);
}

// Both starts and ends the automatic mode, swapping the two panels. The slider's current level is
// applied in either case, so a cancelled run keeps the level it had reached.
void sc_menu_options::SetAutoSetGraph(bool activate) {
  minus_plus_timer = 0;
  asg_timer = 0;
  auto_set_graphics = activate;
  minus = false;
  Show(opt_menu, !activate);
  Show(asg_menu, activate);
  if (slider_graphics) SetGraphics(slider_graphics->value - 1);
}

// Uses slider_graphics without a null test, so callers must have checked it. It does not apply the
// level itself: AutoSetGraphStep calls SetGraphics right after the bound check, with the corrected
// value.
void sc_menu_options::StopAt(int bound) {
  slider_graphics->value = bound;
  auto_set_graphics = false;
  minus = false;
  Show(opt_menu, true);
  Show(asg_menu, false);
}

void sc_menu_options::MaxGraphics() {
  // Reaching the maximum does not end the run, only stepping past it does: with a maximum of 10, a
  // step to 11 is set back to 10 and the automatic mode stops.
  if (slider_graphics && slider_graphics->value > slider_graphics->max) StopAt(slider_graphics->max);
}

void sc_menu_options::MinGraphics() {
  if (slider_graphics && slider_graphics->value < slider_graphics->min) StopAt(slider_graphics->min);
}

// Starts the automatic run by itself only once: the flag is stored before the run begins, so a
// later call returns at once. The button calls SetAutoSetGraph directly and is not held back by
// the flag.
void sc_menu_options::AutoSetGraph() {
  if (eng::Settings::GetInt("auto_set_graph") != 0) return;
  eng::Settings::SetInt("auto_set_graph", 1);
  SetAutoSetGraph(true);
}

void sc_menu_options::AutoSetGraphStep(float dt) {
  gui_slider* s = slider_graphics.get();
  // The frame rate below is 1 / dt, so a frame without elapsed time is skipped.
  if (!s || dt <= 0) return;
  // The estimate moves by at most 100 * dt a frame, so one slow frame cannot trigger a change:
  // from 60, a frame of 0.05 seconds, which is 20 frames a second, only brings it to 55.
  fps = eng::Mathf::MoveTowards(fps, 1 / dt, 100 * dt);
  if (fps >= 45) {
    // The timer grows per frame, not per second, so a change comes after about 50 frames, which
    // also gives the last level time to show its effect.
    asg_timer += 0.02f;
    if (asg_timer > 1) {
      asg_timer = 0;
      // At 55 or more there is room for two levels at once; from 45 up to 55 it goes up by one.
      s->value += fps >= 55 ? 2 : 1;
      MaxGraphics();
      SetGraphics(s->value - 1);
      // Recorded after the bound check, so it holds the level really in use.
      quality_plus = s->value;
    }
  } else if (fps < 38) {
    asg_timer += 0.02f;
    if (asg_timer > 1) {
      // Remembers that a level proved too heavy, so the middle band below settles instead of
      // climbing again.
      minus = true;
      asg_timer = 0;
      s->value -= fps < 28 ? 2 : 1;
      MinGraphics();
      SetGraphics(s->value - 1);
      quality_minus = s->value;
    }
  } else {
    // From 38 up to 45 the rate is acceptable, and the wait is four times as long, about 200
    // frames. After an earlier step down the run ends here; otherwise one higher level is tried.
    asg_timer += 0.005f;
    if (asg_timer > 1) {
      asg_timer = 0;
      if (minus) {
        SetAutoSetGraph(false);
      } else {
        s->value += 1;
        MaxGraphics();
        SetGraphics(s->value - 1);
      }
    }
  }
  // Two neighbouring levels, one too slow and one with room to spare: keep the slower one.
  if (auto_set_graphics && quality_minus != 0 && quality_plus != 0 && quality_plus - quality_minus == 1) {
    // Level 5 runs fast and the step up records 6; 6 runs slow and the step down records 5. The
    // difference of 1 shows the run swinging between the two, and after about 200 such frames it
    // stops at 5.
    minus_plus_timer += 0.005f;
    if (minus_plus_timer > 1) {
      s->value = quality_minus;
      SetAutoSetGraph(false);
    }
  }
}

void sc_menu_options::Update() {
  // Must come before the volume lines below, which would otherwise apply slider values not yet
  // read from the settings.
  if (!loaded_) {
    loaded_ = true;
    Load();
  }
  const sc_language* lang = script_language.get();
  // Texts are looked up again every frame, so a change of language shows without reopening the
  // window.
  const auto text = [lang](int row, const char* fallback) {
    return LanguageText(lang, &sc_language::menu_options, row, fallback);
  };
  if (label_graphics) {
    std::string name;
    // Without a slider the index is -1, which fails the range test and leaves the level's name
    // empty.
    const int i = slider_graphics ? slider_graphics->value - 1 : -1;
    if (i >= 0 && i < static_cast<int>(quality.size()) && quality[static_cast<size_t>(i)])
      name = text(quality[static_cast<size_t>(i)]->name_index, "");
    label_graphics->text = text(17, "Graphics") + " - " + name;
  }
  if (label_storm_blizzard) label_storm_blizzard->text = text(31, "Blizzard and storm");
  if (label_fight_opt) label_fight_opt->text = text(35, "Optimization of battle");
  if (label_sensitivity) label_sensitivity->text = text(3, "Sensitivity");
  if (label_volume) label_volume->text = text(4, "Volume");
  if (label_music_volume) label_music_volume->text = text(5, "Music volume");
  if (!label.empty() && label[0]) label[0]->text = text(0, "Game");
  if (label.size() > 1 && label[1]) label[1]->text = text(17, "Graphics");
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, "Back");
  if (button_default) button_default->text = text(2, "Default");
  if (button_auto_set_graph)
    button_auto_set_graph->text =
        auto_set_graphics ? text(25, "Cancel graphics setting") : text(24, "Automatically adjust graphics");
  if (tumbler_horses) tumbler_horses->text = ShopObjectText(lang, 3, 0, "Horses");
  if (tumbler_team_points) tumbler_team_points->text = text(30, "Mark friends and enemies");
  if (tumbler_post_proc) tumbler_post_proc->text = text(32, "post-Processing");
  if (tumbler_shadows) tumbler_shadows->text = text(14, "Shadows");

  if (TakeDownPressed(button_back)) {
    if (script_menu) script_menu->ActivateWindow(EnumMenuWindow::back, 0, true);
    // Slider and switch changes reach the settings only here; leaving the window is what stores
    // them.
    Save();
  }
  if (TakeDownPressed(button_default)) {
    // The order matters: Load reads back the settings that Default has just written.
    Default();
    Load();
  }
  // Applied straight from the slider every frame, so a new volume is heard before it is saved; 50
  // becomes 0.5.
  if (slider_volume) eng::AudioListener::volume = static_cast<float>(slider_volume->value) * 0.01f;
  if (slider_music_volume)
    if (eng::AudioSource* a = gameObject()->GetComponent<eng::AudioSource>())
      a->volume = static_cast<float>(slider_music_volume->value) * 0.01f;
  if (TakeDownPressed(button_auto_set_graph)) SetAutoSetGraph(true);
  if (TakeDownPressed(button_auto_set_graph_back)) SetAutoSetGraph(false);
  // Comes after the button checks, so a cancel takes effect before another step is made in the
  // same frame.
  if (auto_set_graphics) AutoSetGraphStep(eng::Time::deltaTime());
  if (button_auto_set_graph) button_auto_set_graph->normalColor = auto_set_graphics ? eng::Color::green() : eng::Color::white();
}

void sc_menu_options::Reflect(eng::TypeBuilder<sc_menu_options>& t) {
  using T = sc_menu_options;
  // The automatic run's own state, such as fps and its timers, is not described. AutoSetGraph is
  // listed as a method so that it can be called by name.
  t.Field("script_menu", &T::script_menu)
      .Field("script_language", &T::script_language)
      .Field("button_back", &T::button_back)
      .Field("button_default", &T::button_default)
      .Field("button_auto_set_graph", &T::button_auto_set_graph)
      .Field("button_auto_set_graph_back", &T::button_auto_set_graph_back)
      .Field("label", &T::label)
      .Field("label_graphics", &T::label_graphics)
      .Field("label_fight_opt", &T::label_fight_opt)
      .Field("label_storm_blizzard", &T::label_storm_blizzard)
      .Field("label_sensitivity", &T::label_sensitivity)
      .Field("label_volume", &T::label_volume)
      .Field("label_music_volume", &T::label_music_volume)
      .Field("slider_graphics", &T::slider_graphics)
      .Field("slider_fight_opt", &T::slider_fight_opt)
      .Field("slider_storm_blizzard", &T::slider_storm_blizzard)
      .Field("slider_sensitivity", &T::slider_sensitivity)
      .Field("slider_volume", &T::slider_volume)
      .Field("slider_music_volume", &T::slider_music_volume)
      .Field("tumbler_horses", &T::tumbler_horses)
      .Field("tumbler_fps", &T::tumbler_fps)
      .Field("tumbler_team_points", &T::tumbler_team_points)
      .Field("tumbler_post_proc", &T::tumbler_post_proc)
      .Field("tumbler_shadows", &T::tumbler_shadows)
      .Field("quality", &T::quality)
      .Field("opt_menu", &T::opt_menu)
      .Field("asg_menu", &T::asg_menu)
      .Field("info_simple", &T::info_simple)
      .Field("menu_controll", &T::menu_controll)
      .Method("AutoSetGraph", &T::AutoSetGraph);
}
ENG_DEFINE_COMPONENT(sc_menu_options)
