// Type descriptions of the types in global_windows.h, compiled once here.
#include "campaign/windows/global_windows.h"
#include "battle/game/scenery/sc_fps.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"

void global_windows::SetOptFPS() {
  if (sc_fps* counter = eng::Runtime::Get().FindObjectOfType<sc_fps>()) counter->DrawFPS();
}

void global_windows::Reflect(eng::TypeBuilder<global_windows>& t) {
  t.Method("SetOptFPS", &global_windows::SetOptFPS);
}
ENG_DEFINE_COMPONENT(global_windows)
