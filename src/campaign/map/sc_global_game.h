#pragma once
// The campaign simulation on "GlobalGame". So far it holds what the campaign database reads
// and writes while it loads and saves a slot: the clock, the camera, the building set-up,
// the window manager, the map's unit lists and the saving label. The clock running, the
// armies moving and the rest of the campaign come with the campaign simulation.
#include <memory>
#include <string>
#include <vector>

#include "data/records/items.h"
#include "data/records/world.h"

class sc_global_camera;
class sc_add_global_builds;
class global_windows;
class sc_global_unit;

class sc_global_game : public eng::Behaviour {
  ENG_COMPONENT(sc_global_game, eng::Behaviour)
 public:
  std::shared_ptr<ClassTime> time_ = std::make_shared<ClassTime>();
  eng::Ref<sc_global_camera> script_camera;
  eng::Ref<sc_add_global_builds> script_global_builds;
  eng::Ref<global_windows> script_windows;
  bool pause_ = false;
  eng::Ref<eng::Transform> input_ob;                // the map's input object, active once loaded
  eng::Ref<eng::Transform> lab_save;                // the "saving" label
  std::vector<eng::Ref<sc_global_unit>> unit;       // every map object
  std::vector<eng::Ref<sc_global_unit>> buildings;  // towns, castles, villages, ports
  std::vector<eng::Ref<eng::Transform>> building_points;
  std::vector<std::shared_ptr<ClassBisnes>> bisnes;  // business kinds
  eng::Ref<eng::Transform> player;                   // the player's map object
  int check_experience_calls = 0;

  // Builds the map's scene objects; here it finds the building set-up and the camera of
  // the scene when the scene did not name them.
  void CreateMap();
  // Applies the player's pending level-ups (with the campaign simulation).
  void CheckExperience(bool mail) {
    (void)mail;
    ++check_experience_calls;
  }
  // Shows the saving label.
  void VisualSave();
  // Adds a line to the map's info list. The list widget comes with the campaign windows;
  // until then the lines are kept here, newest last.
  void InfoAdd(const std::string& text) { info_lines.push_back(text); }
  std::vector<std::string> info_lines;
  // The player's map object becomes the camera's target and the controlled army.
  void SetPlayer(eng::Transform* t) { player = t; }
  // The landscape number of the campaign's current place: the hand-over record's, which the
  // terrain under the player's army sets; 0 without a record.
  int GetLandscape() const;
  // Whether the unit preview's landscape backdrop draws a new variant; the current one is
  // kept until the map simulation tells distances apart.
  bool GetLandscapeDistance() const { return false; }

  static void Reflect(eng::TypeBuilder<sc_global_game>& t);
};
