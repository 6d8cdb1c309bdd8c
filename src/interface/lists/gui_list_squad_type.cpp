// The squad strip: entry sizes in the update, the entries in the GUI pass.
#include "interface/lists/gui_list_squad_type.h"

#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "interface/widgets/gui_placement.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Rect;

// Turns fractional sizes into pixels for a row or column of square entries, draws them and records
// a press in select and select_index. Update writes temp_position, temp_slot_size and
// temp_slot_step, and OnGUI takes its geometry from them, so a changed list or slot_size shows its
// new size after the next Update.
void gui_list_squad_type::Update() {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  const float n = static_cast<float>(element.size());
  temp_position = gp::OfScreen(gp::LocalPosition(*this));
  // Entries shrink so that the strip fits its longest length.
  const bool down = axis == EnumGuiAxis::y;
  const float across = down ? W : H, along = down ? H : W;
  temp_slot_size = slot_size * across;
  // With 8 entries of 100 pixels and a limit of 600, 800 exceeds 600 and the entry becomes 600 / 8
  // = 75.
  if (temp_slot_size * n > max_slot_size * along) temp_slot_size = max_slot_size * along / n;
  temp_slot_step = temp_slot_size * slot_step;
}

void gui_list_squad_type::OnGUI() {
  const float size = temp_slot_size, step = temp_slot_step;
  const float x = temp_position.x, y = temp_position.y;
  for (size_t i = 0; i < element.size(); ++i) {
    // Entries advance by the full size and are inset on both sides: size 100 with step 10 gives
    // 80-pixel pictures 20 pixels apart.
    const float at = size * static_cast<float>(i);
    // A none strip is sized like an x strip but runs downwards.
    const Rect entry = axis == EnumGuiAxis::x ? Rect(x + step + at, y + step, size - 2 * step, size - 2 * step)
                                              : Rect(x + step, y + step + at, size - 2 * step, size - 2 * step);
    // Alpha 0 hides the button but it still takes presses; the pictures are drawn over it
    // afterwards.
    GUI::color = eng::Color(1, 1, 1, 0);
    if (GUI::Button(entry, "")) {
      select = true;
      select_index = static_cast<int>(i);
    }
    GUI::color = eng::Color::white();
    // The frame comes before the picture, which therefore covers it wherever it is opaque.
    if (static_cast<int>(i) == select_index && texture_select)
      if (auto frame = texture_select->LoadAsync()) GUI::DrawTexture(entry, frame);
    if (const auto& e = element[i]; e && e->res_texture)
      if (auto picture = e->res_texture->LoadAsync()) GUI::DrawTexture(entry, picture);
  }
}

void gui_list_squad_type::Reflect(eng::TypeBuilder<gui_list_squad_type>& t) {
  using T = gui_list_squad_type;
  t.Field("slot_size", &T::slot_size)
      .Field("max_slot_size", &T::max_slot_size)
      .Field("slot_step", &T::slot_step)
      .Field("axis", &T::axis)
      .Field("texture_select", &T::texture_select)
      .Field("element", &T::element)
      .Field("select_index", &T::select_index)
      .Field("select", &T::select)
      .Field("temp_position", &T::temp_position)
      .Field("temp_slot_size", &T::temp_slot_size)
      .Field("temp_slot_step", &T::temp_slot_step);
}
ENG_DEFINE_COMPONENT(gui_list_squad_type)
