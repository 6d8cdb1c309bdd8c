#pragma once
// The unit preview stage (scene object "BodyScreen"): windows show it, fill it with a unit
// and hide it again. So far it shows and hides its stage, its configurations and camera
// choice; dressing the figure comes with the unit preview itself.
#include <memory>
#include <vector>

#include "engine/core/object.h"

class ClassGlobalUnit;

class sc_body_screen : public eng::Behaviour {
  ENG_COMPONENT(sc_body_screen, eng::Behaviour)
 public:
  // A stage configuration: an object shown only in it, and whether dragging turns the
  // figure and the camera buttons show.
  class ClassBSgui {
    ENG_RECORD(ClassBSgui)
   public:
    eng::Ref<eng::Transform> gui;
    bool touch_area = false;
    bool buttons = false;
    static void Reflect(eng::TypeBuilder<ClassBSgui>& t);
  };

  std::vector<eng::Ref<eng::Transform>> create_point;  // stage spots; spot 0 turns
  std::vector<std::shared_ptr<ClassBSgui>> gui;
  eng::Ref<eng::Transform> buttons;  // the camera buttons
  bool activate = false;
  float angle = 0;
  float angle_man = 10;
  float angle_horse = 45;
  int camera_index = 0;
  // The unit shown last at spot 0, for the windows' tests and the dressing to come.
  std::shared_ptr<ClassGlobalUnit> shown_unit;

  void Activate(bool _activate, int _gui, int _camera, int _flag, int _interior);
  void CreateUnit(const std::shared_ptr<ClassGlobalUnit>& _unit, bool _sword, bool _bow, bool _shield, bool _player,
                  bool _horse, bool _helmet, bool _lider, int _point);
  // Removes every figure from the stage spots.
  void DestroyUnit();

  static void Reflect(eng::TypeBuilder<sc_body_screen>& t);
};
