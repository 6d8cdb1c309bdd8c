#include "campaign/windows/gwn_window.h"

#include "campaign/windows/global_windows.h"
#include "engine/core/fields.h"

void gwn_window::Reflect(eng::TypeBuilder<gwn_window>& t) { t.Field("script_windows", &gwn_window::script_windows); }

ENG_DEFINE_COMPONENT(gwn_window)
