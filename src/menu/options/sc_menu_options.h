#pragma once
// The older options window of the menu, on the game's immediate-mode widgets. Besides the
// options it runs the automatic graphics level: the level follows a frame-rate estimate,
// rising while frames are fast, falling while they are slow, and stopping once it has found
// a level it can hold.
#include <memory>
#include <vector>

#include "engine/core/object.h"

class ClassQuality;
class gui_box;
class gui_button2;
class gui_label;
class gui_slider;
class gui_tumbler;
class sc_info_simple;
class sc_language;
class sc_main_menu;
class sc_menu_controll;

class sc_menu_options : public eng::Behaviour {
  ENG_COMPONENT(sc_menu_options, eng::Behaviour)
 public:
  eng::Ref<sc_main_menu> script_menu;
  eng::Ref<sc_language> script_language;
  eng::Ref<gui_button2> button_back, button_default, button_auto_set_graph, button_auto_set_graph_back;
  std::vector<eng::Ref<gui_label>> label;  // 0 "Game", 1 "Graphics"
  eng::Ref<gui_box> label_graphics, label_fight_opt, label_storm_blizzard, label_sensitivity, label_volume,
      label_music_volume;
  eng::Ref<gui_slider> slider_graphics, slider_fight_opt, slider_storm_blizzard, slider_sensitivity, slider_volume,
      slider_music_volume;
  eng::Ref<gui_tumbler> tumbler_horses, tumbler_fps, tumbler_team_points, tumbler_post_proc, tumbler_shadows;
  std::vector<std::shared_ptr<ClassQuality>> quality;  // this window's own levels
  eng::Ref<eng::Object> opt_menu, asg_menu;
  eng::Ref<sc_info_simple> info_simple;
  eng::Ref<sc_menu_controll> menu_controll;

  // The automatic level. Its counters grow per frame, not per second.
  bool auto_set_graphics = false;
  bool minus = false;  // a step down has happened in this run
  float fps = 0;       // the frame-rate estimate
  float asg_timer = 0;
  float minus_plus_timer = 0;
  int quality_minus = 0, quality_plus = 0;  // slider after the last step down and up; 0 none

  void Start() override;
  void Update() override;
  void Load();
  void Save();
  // Level 9 and battle optimisation 2, against the canvas window's 14 and 3.
  void Default();
  // Stores the level and copies its record of this window's table into the keys; the
  // shared current_quality stays. A level outside the table is refused with a log line.
  void SetGraphics(int level);
  void SetAutoSetGraph(bool activate);
  void MaxGraphics();
  void MinGraphics();
  // Starts the automatic level once per device ("auto_set_graph").
  void AutoSetGraph();
  // One frame of the automatic level, of frame time dt.
  void AutoSetGraphStep(float dt);
  static void Reflect(eng::TypeBuilder<sc_menu_options>& t);

 private:
  void StopAt(int bound);
  bool loaded_ = false;
};
