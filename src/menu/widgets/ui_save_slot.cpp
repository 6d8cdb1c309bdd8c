/*
 * Describes the save-slot row's two parts, its name text and selection image, by name.
 */
#include "menu/widgets/ui_save_slot.h"

#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"

void ui_save_slot::Reflect(eng::TypeBuilder<ui_save_slot>& t) {
  t.Field("txt_name", &ui_save_slot::txt_name).Field("img_select", &ui_save_slot::img_select);
}
ENG_DEFINE_COMPONENT(ui_save_slot)
