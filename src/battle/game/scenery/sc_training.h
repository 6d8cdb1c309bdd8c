#pragma once
// A training ground's set-up, and the trigger area it holds.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/physics.h"

class ClassGlobalUnit;
class gui_button2;
class sc_game;
class sc_info;
class sc_language;
class sc_man;
class windows;

// A trigger area: `hit` is cleared when a collider stops touching it (nothing sets it).
class sc_hitarea : public eng::Behaviour, public eng::ContactReceiver {
  ENG_COMPONENT(sc_hitarea, eng::Behaviour)
 public:
  bool hit = false;

  void OnTriggerExit(eng::Collider& other) override;
  uint32_t contactEvents() const override { return kTriggerExit; }

  static void Reflect(eng::TypeBuilder<sc_hitarea>& t);
};

// Holds a training ground's set-up; it has no behaviour of its own.
class sc_training : public eng::Behaviour {
  ENG_COMPONENT(sc_training, eng::Behaviour)
 public:
  std::vector<std::shared_ptr<ClassGlobalUnit>> unit, unit1, unit2;
  std::vector<eng::Ref<gui_button2>> button;
  std::vector<eng::Ref<gui_button2>> inventory;
  std::vector<eng::Ref<eng::Transform>> spawn_point;
  std::vector<eng::Ref<eng::Transform>> target_point;
  eng::Ref<sc_hitarea> hit_area;
  std::vector<int> target_distance;
  std::vector<int> weapons1;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_game> script_game;
  eng::Ref<windows> script_windows;
  eng::Ref<sc_language> language;
  eng::Ref<sc_man> script_man;
  float timer_fight = 0;
  int player_health = 0;
  int player_weapon1 = 0;
  int player_weapon2 = 0;
  std::shared_ptr<ClassGlobalUnit> player;

  static void Reflect(eng::TypeBuilder<sc_training>& t);
};
