// Type description of the battle window manager, compiled once here.
#include "battle/hud/windows.h"
#include "engine/core/fields.h"

void windows::Reflect(eng::TypeBuilder<windows>& t) {
  t.Field("current_window", &windows::current_window)
      .Field("list_index", &windows::list_index)
      .Field("select_list", &windows::select_list)
      .Method("Back", &windows::Back)
      .Method("SelectList", &windows::SelectList);
}
ENG_DEFINE_COMPONENT(windows)
