#include "dialogue/sc_dialog.h"

#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/hud/windows.h"
#include "campaign/map/sc_global_unit.h"
#include "data/records/battle.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"

void sc_dialog::Reflect(eng::TypeBuilder<sc_dialog>& t) {
  using T = sc_dialog;
  t.Field("script_windows", &T::script_windows)
      .Field("dialog", &T::dialog)
      .Field("interior", &T::interior)
      .Field("target", &T::target)
      .Method("Close", &T::Close);
}
ENG_DEFINE_COMPONENT(sc_dialog)

void sc_dialog::Begin(EnumDialog _dialog, bool _interior, eng::Transform* _target) {
  dialog = _dialog;
  interior = _interior;
  target = _target;
  global_unit = nullptr;
  map_unit = nullptr;
  unit = nullptr;
  character = nullptr;
  man = nullptr;
  eng::LogInfo("dialog: conversation " + std::to_string(static_cast<int>(_dialog)));
}

void sc_dialog::LoadDialogFULL(EnumDialog _dialog, sc_global_unit* _unit, bool _interior, eng::Transform* _target) {
  Begin(_dialog, _interior, _target);
  global_unit = _unit;
}
void sc_dialog::LoadDialogFULL(EnumDialog _dialog, const std::shared_ptr<ClassGlobalMapUnit>& _unit, bool _interior,
                               eng::Transform* _target) {
  Begin(_dialog, _interior, _target);
  map_unit = _unit;
}
void sc_dialog::LoadDialogFULL(EnumDialog _dialog, const std::shared_ptr<ClassGlobalUnit>& _unit, bool _interior,
                               eng::Transform* _target) {
  Begin(_dialog, _interior, _target);
  unit = _unit;
}
void sc_dialog::LoadDialogFULL(EnumDialog _dialog, const std::shared_ptr<ClassUnit>& _unit, bool _interior,
                               eng::Transform* _target) {
  Begin(_dialog, _interior, _target);
  character = _unit;
}
void sc_dialog::LoadDialogFULL(EnumDialog _dialog, sc_man* _unit, bool _interior, eng::Transform* _target) {
  Begin(_dialog, _interior, _target);
  man = _unit;
}

void sc_dialog::Close() {
  if (windows* w = script_windows.get()) w->ActivateWindow(EnumWindow::none);
}
