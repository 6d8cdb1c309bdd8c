#pragma once
// The conversation engine as the battle windows use it so far: it is told whom the player
// talks to, of which kind, where and about which town, and closing it returns to play. The
// conversations themselves (their elements, answers and functions) come with the dialogue
// system.
#include <memory>

#include "data/records/units.h"
#include "engine/core/object.h"

class windows;
class sc_global_unit;
class sc_man;
class ClassFIBuildInfo;
class ClassGlobalMapUnit;
class ClassGlobalUnit;
class ClassUnit;

class sc_dialog : public eng::Behaviour {
  ENG_COMPONENT(sc_dialog, eng::Behaviour)
 public:
  eng::Ref<windows> script_windows;
  std::shared_ptr<ClassFIBuildInfo> build_info;  // the visited town the conversation may use
  EnumDialog dialog = EnumDialog::None;
  bool interior = false;
  eng::Ref<eng::Transform> target;  // what the camera looks at while it runs
  // The respondent: exactly one is set by the last LoadDialogFULL.
  eng::Ref<sc_global_unit> global_unit;
  std::shared_ptr<ClassGlobalMapUnit> map_unit;
  std::shared_ptr<ClassGlobalUnit> unit;
  std::shared_ptr<ClassUnit> character;
  eng::Ref<sc_man> man;

  void LoadDialogFULL(EnumDialog _dialog, sc_global_unit* _unit, bool _interior, eng::Transform* _target);
  void LoadDialogFULL(EnumDialog _dialog, const std::shared_ptr<ClassGlobalMapUnit>& _unit, bool _interior,
                      eng::Transform* _target);
  void LoadDialogFULL(EnumDialog _dialog, const std::shared_ptr<ClassGlobalUnit>& _unit, bool _interior,
                      eng::Transform* _target);
  void LoadDialogFULL(EnumDialog _dialog, const std::shared_ptr<ClassUnit>& _unit, bool _interior,
                      eng::Transform* _target);
  void LoadDialogFULL(EnumDialog _dialog, sc_man* _unit, bool _interior, eng::Transform* _target);
  // Shown by the window manager when window 8 opens.
  void Activate() {}
  // Ends the conversation: back to play.
  void Close();

  static void Reflect(eng::TypeBuilder<sc_dialog>& t);

 private:
  void Begin(EnumDialog _dialog, bool _interior, eng::Transform* _target);
};
