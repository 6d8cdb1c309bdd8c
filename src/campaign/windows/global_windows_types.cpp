// Type descriptions of the types in global_windows.h, compiled once here.
#include "campaign/windows/global_windows.h"
#include "battle/game/scenery/sc_fps.h"
#include "campaign/map/sc_global_unit.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"

void global_windows::SetOptFPS() {
  if (sc_fps* counter = eng::Runtime::Get().FindObjectOfType<sc_fps>()) counter->DrawFPS();
}

void global_windows::OpenDialog(EnumDialog _dialog, sc_global_unit* _unit, bool _back) {
  dialog_kind = static_cast<int>(_dialog);
  dialog_unit = _unit;
  dialog_back = _back;
}

bool global_windows::DialogDoubleFunction(int _function) {
  return _function == 1 && script_info && script_info->player_global_unit && script_info->player_global_unit->king == 0;
}

void global_windows::Reflect(eng::TypeBuilder<global_windows>& t) {
  t.Method("SetOptFPS", &global_windows::SetOptFPS);
}
ENG_DEFINE_COMPONENT(global_windows)
