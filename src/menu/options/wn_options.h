#pragma once
// The options window of the menu (window 4), the campaign map and the battle's pause menu:
// graphics level, battle optimisation, storm strength, corpses, sensitivity, volumes and the
// switches. Opening shows the stored values; Save stores them and applies them to whatever
// scene runs; Back goes back and saves; Default resets all but "k_list_s", "fps" and
// "fps_type".
#include <vector>

#include "engine/core/object.h"
#include "interface/windows/sc_window.h"

class gui_label;
class gui_slider;
class gui_button2;
class gui_tumbler;
class gui_drop_down;

class wn_options : public sc_window {
  ENG_COMPONENT(wn_options, sc_window)
 public:
  // Stored "sensitivity" when none is stored yet.
  static constexpr int kDefaultSensitivity = 50;

  eng::Ref<gui_label> label;  // the window's title
  eng::Ref<gui_label> label_sensitivity;
  eng::Ref<gui_label> text_graphics;  // "Graphics - " and the level's name
  eng::Ref<gui_label> label_fight_optimization, label_storm_blizzard, label_deaths, label_volume, label_music_volume,
      label_fps;
  eng::Ref<gui_slider> slider_graphics, slider_fight_optimization, slider_storm_blizzard, slider_deaths,
      slider_sensitivity, slider_volume, slider_music_volume;
  eng::Ref<gui_tumbler> toggle_postprocessing, toggle_shadows, toggle_fps, toggle_team_points, toggle_horses,
      toggle_kills_list, toggle_kills_list_online, toggle_weapon_drop_shot, toggle_wn_food, toggle_wn_stamina,
      toggle_wn_animal_food, toggle_wn_ships;
  eng::Ref<gui_drop_down> dropdown_fps;  // "fps_type": 0 = 60, 1 = 30 frames a second
  eng::Ref<gui_button2> button_save, button_back, button_default;

  using sc_window::Activate;
  // Every control shows its stored value; the level slider spans the quality table.
  void Activate() override;
  // Stores every control, sets the graphics level, writes the settings file, then applies
  // them to the running scene.
  void Save();
  // As the menu's SetGraphics: "graphics", the shared quality record and the engine level.
  void SetGraphics(int level);
  void DefaultSettings();
  // Back in the manager that opened it, then Save.
  void Back();

  void Update() override;
  static void Reflect(eng::TypeBuilder<wn_options>& t);

 private:
  struct SliderKey {
    eng::Ref<gui_slider> wn_options::*slider;
    const char* key;
  };
  struct ToggleKey {
    eng::Ref<gui_tumbler> wn_options::*toggle;
    const char* key;
  };
  static const std::vector<SliderKey>& Sliders();
  static const std::vector<ToggleKey>& Toggles();
  void Apply();
};
