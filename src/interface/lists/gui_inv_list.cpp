// The entry strip: sizes in the frame update, entries and the choice in the GUI pass.
#include "interface/lists/gui_inv_list.h"

#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "interface/widgets/gui_assets.h"
#include "interface/widgets/gui_placement.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Rect;
using eng::Vector2;

void gui_inv_list::Reset() {
  element.clear();
  select = false;
  select_index = 0;
}

// Works out the strip's pixel geometry once per frame; OnGUI draws from temp_position,
// temp_slot_size and temp_slot_step and computes no sizes of its own.
void gui_inv_list::Update() {
  const float sw = static_cast<float>(gp::W()), sh = static_cast<float>(gp::H());
  const float n = static_cast<float>(element.size());
  temp_position = gp::OfScreen(gp::LocalPosition(*this));
  const bool down = axis == EnumGuiAxis::y;
  const float across = down ? sw : sh, along = down ? sh : sw;
  temp_slot_size = slot_size * across;
  // Shrinks the entries when the strip would outgrow its side. With a 1000 by 500 screen, axis x
  // and slot_size 0.2 an entry is 100 pixels; 12 of them need 1200, so with max_slot_size 1 each
  // becomes 1000 / 12, about 83. An empty strip has length 0, fails the test and so never reaches
  // the division.
  if (temp_slot_size * n > max_slot_size * along) temp_slot_size = max_slot_size * along / n;
  temp_slot_step = temp_slot_size * slot_step;
}

// Draws the entries from what Update left. The click is taken before the frame is drawn, so a
// newly chosen entry gets its frame in the same pass. The choice is kept from pass to pass until
// Reset or the holder lowers select.
void gui_inv_list::OnGUI() {
  const eng::AssetRef<eng::GuiSkin> s = gui_assets::Or(skin, res_skin);
  if (eng::GuiSkin* current = s.get()) GUI::skin = current;
  const eng::AssetRef<eng::Texture> frame = gui_assets::Or(texture_select, res_texture_select);
  const int n = static_cast<int>(element.size());
  const float size = temp_slot_size, step = temp_slot_step;
  const float x = temp_position.x, y = temp_position.y;
  const bool right = axis == EnumGuiAxis::x;
  if (n > 0 && box) {
    const float length = size * static_cast<float>(n);
    const Vector2 extent = right ? Vector2(length, size) : Vector2(size, length);
    // The box reaches one inset beyond the strip on each side: with 3 entries of 100 and an inset
    // of 10 it is 320 by 120.
    GUI::Box(Rect(x - step, y - step, extent.x + 2 * step, extent.y + 2 * step), "");
  }
  const float o = gp::ShadowOffset(shadow_size);
  for (int i = 0; i < n; ++i) {
    const float along = size * static_cast<float>(i);
    // Entry 2 with size 100 and inset 10 starts 210 along the strip and is 80 wide, which leaves a
    // gap of 20 between neighbours.
    const Rect entry = right ? Rect(x + step + along, y + step, size - 2 * step, size - 2 * step)
                             : Rect(x + step, y + step + along, size - 2 * step, size - 2 * step);
    const ClassGiuInvList* e = element[static_cast<size_t>(i)].get();
    // Alpha 0 hides the button's look, but the button is still called and so still takes clicks.
    // The colour goes back to white right after it, or the picture would be invisible too.
    if (!button_element) GUI::color = eng::Color(1, 1, 1, 0);
    if (GUI::Button(entry, "")) {
      select = true;
      select_index = i;
    }
    GUI::color = eng::Color::white();
    const bool has_picture = e && e->texture;
    if (!texture_select_back && has_picture) GUI::DrawTexture(entry, e->texture);
    if (select && i == select_index && frame) GUI::DrawTexture(entry, frame);
    if (texture_select_back && has_picture) GUI::DrawTexture(entry, e->texture);
    // A null entry keeps its place, its button and its frame; it just has no picture or texts.
    if (!e) continue;
    auto text = [&](const std::shared_ptr<eng::GUIStyle>& style, float factor, const std::string& t) {
      if (!style) return;
      // The font follows the entry size, so the texts shrink with a crowded strip: factor 1 on an
      // entry of 100 gives size 20. It is set before both labels so that shadow and text match.
      style->fontSize = eng::Mathf::SaturateToInt(factor * size / 5);
      if (shadow) {
        GUI::color = eng::Color::black();
        GUI::Label(Rect(entry.x + o, entry.y + o, entry.width, entry.height), t, *style);
      }
      GUI::color = eng::Color::white();
      GUI::Label(entry, t, *style);
    };
    text(gui_style_text_0, font_size_0, e->text_0);
    text(gui_style_text_1, font_size_1, e->text_1);
  }
}

// The working values (temp_position and the temp_ sizes) are declared as fields too, next to the
// settings.
void gui_inv_list::Reflect(eng::TypeBuilder<gui_inv_list>& t) {
  using T = gui_inv_list;
  t.Field("font_size_0", &T::font_size_0)
      .Field("font_size_1", &T::font_size_1)
      .Field("slot_size", &T::slot_size)
      .Field("max_slot_size", &T::max_slot_size)
      .Field("slot_step", &T::slot_step)
      .Field("shadow_size", &T::shadow_size)
      .Field("shadow", &T::shadow)
      .Field("texture_select_back", &T::texture_select_back)
      .Field("box", &T::box)
      .Field("button_element", &T::button_element)
      .Field("axis", &T::axis)
      .Field("texture_select", &T::texture_select)
      .Field("res_texture_select", &T::res_texture_select)
      .Field("element", &T::element)
      .Field("gui_style_text_0", &T::gui_style_text_0)
      .Field("gui_style_text_1", &T::gui_style_text_1)
      .Field("skin", &T::skin)
      .Field("res_skin", &T::res_skin)
      .Field("select_index", &T::select_index)
      .Field("select", &T::select)
      .Field("temp_position", &T::temp_position)
      .Field("temp_slot_size", &T::temp_slot_size)
      .Field("temp_slot_step", &T::temp_slot_step)
      .Method("Reset", &T::Reset);
}
ENG_DEFINE_COMPONENT(gui_inv_list)
