// The tab strip: sizes in the frame update, tabs and the choice in the GUI pass.
#include "interface/widgets/gui_inventory_clamp.h"

#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "interface/widgets/gui_assets.h"
#include "interface/widgets/gui_placement.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Rect;
using eng::Vector2;

// The size is cast to int so that a negative index is compared as a signed number. An empty list
// gives false for any index.
bool gui_inventory_clamp::HasSelection() const {
  return select_index >= 0 && select_index < static_cast<int>(element.size());
}

// The result can be null even with a valid index, because an entry of the list may itself be null;
// callers should test the pointer.
std::shared_ptr<gui_inventory_clamp::ClassEement> gui_inventory_clamp::SelectedElement() const {
  return HasSelection() ? element[static_cast<size_t>(select_index)] : nullptr;
}

// Caches pixel sizes that OnGUI reads, so a tab added after this call is drawn with the old share
// until the next frame.
void gui_inventory_clamp::Update() {
  const float n = static_cast<float>(element.size());
  position = gp::OfScreen(gp::LocalPosition(*this));
  size = gp::OfScreen(gp::LocalScale(*this));
  current_size_shadow = gp::ShadowOffset(shadow_size);
  // No tabs: no share to divide into (and no font size from an endless tab).
  const float share = n == 0 ? 0 : (axis == EnumAxis::horizontal ? size.x / n : size.y / n);
  // One share, taken along the strip's axis, scales both sides of the tab. A horizontal strip 600
  // wide with three tabs has a share of 200, and a slot_size of 1 by 0.25 then makes tabs of 200
  // by 50.
  current_slot_size = slot_size * share;
  current_text_offset_pos =
      Vector2(current_slot_size.x * text_offset_pos.x, current_slot_size.y * text_offset_pos.y);
  // The font follows the tab's width on both axes: a width of 200 and a font_size of 1 give 20.
  // The conversion saturates because a plain cast of a float outside the int range is undefined.
  if (gui_style_text) gui_style_text->fontSize = eng::Mathf::SaturateToInt(current_slot_size.x / 20 * (font_size + 1));
}

void gui_inventory_clamp::OnGUI() {
  const eng::AssetRef<eng::GuiSkin> skin = gui_assets::Or(gui_skin, res_gui_skin);
  const eng::AssetRef<eng::Texture> frame = gui_assets::Or(texture_select, res_texture_select);
  GUI::depth = depth;
  if (eng::GuiSkin* s = skin.get()) GUI::skin = s;
  const int n = static_cast<int>(element.size());
  // Only the upper end is trimmed: index 5 with three tabs becomes 2. A -1 left by an empty strip
  // stays after tabs are added, until a tab is tapped or the holder sets an index.
  if (select_index >= n) select_index = n - 1;
  const Vector2 cs = current_slot_size;
  const bool horizontal = axis == EnumAxis::horizontal;
  const float count = static_cast<float>(n);
  // The anchor is applied to the whole strip and not to each tab, so the tabs are aligned as one
  // group. Three tabs of 200 by 50 are anchored as a block of 600 by 50.
  const Vector2 strip = horizontal ? Vector2(cs.x * count, cs.y) : Vector2(cs.x, cs.y * count);
  const Vector2 o = gp::Anchor(orintation, strip);
  for (int i = 0; i < n; ++i) {
    const float fi = static_cast<float>(i);
    const Vector2 corner = horizontal ? Vector2(o.x + position.x + cs.x * fi, o.y + position.y)
                                      : Vector2(o.x + position.x, o.y + position.y + cs.y * fi);
    const Rect tab(corner.x, corner.y, cs.x, cs.y);
    // A null entry still gets its plate and can be tapped, but has no text, and its frame is fully
    // transparent.
    const ClassEement* e = element[static_cast<size_t>(i)].get();
    const eng::Color color = e ? e->color : eng::Color(0, 0, 0, 0);
    // The button is drawn with zero alpha and serves only to catch the tap; the visible plate is
    // the box drawn over the same rectangle.
    GUI::color = eng::Color(1, 1, 1, 0);
    const bool clicked = GUI::Button(tab, "");
    GUI::color = eng::Color::white();
    GUI::Box(tab, "");
    if (clicked) {
      selected = true;
      // The old index must be saved before the new one is written, or the holder could not take
      // the choice back. A tap on the tab already chosen also raises selected and makes both
      // indexes equal.
      select_index_old = select_index;
      select_index = i;
    }
    // Tested after the tap is handled, so a newly chosen tab gets its frame in the same pass.
    if (frame && i == select_index) {
      GUI::color = color;
      GUI::DrawTexture(tab, frame);
    }
    if (gui_style_text && e) {
      const Vector2 at = corner + current_text_offset_pos;
      if (shadow) {
        // The shadow uses the same text under its own colour and is drawn first, so the coloured
        // text covers it.
        GUI::color = color_shadow;
        GUI::Label(Rect(at.x + current_size_shadow, at.y + current_size_shadow, cs.x, cs.y), e->text, *gui_style_text);
      }
      GUI::color = color;
      GUI::Label(Rect(at.x, at.y, cs.x, cs.y), e->text, *gui_style_text);
    }
  }
  // The last tab leaves its own colour in the global tint, which would otherwise carry over to the
  // next widget.
  GUI::color = eng::Color::white();
}

void gui_inventory_clamp::ClassEement::Reflect(eng::TypeBuilder<ClassEement>& t) {
  // Each tab is a record of its own, registered apart from the strip that lists it.
  t.Field("text", &ClassEement::text).Field("color", &ClassEement::color);
}
ENG_DEFINE_RECORD(gui_inventory_clamp::ClassEement)

void gui_inventory_clamp::Reflect(eng::TypeBuilder<gui_inventory_clamp>& t) {
  using T = gui_inventory_clamp;
  t.Field("shadow", &T::shadow)
      .Field("selected", &T::selected)
      .Field("depth", &T::depth)
      .Field("select_index", &T::select_index)
      .Field("select_index_old", &T::select_index_old)
      .Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("slot_size", &T::slot_size)
      .Field("slot_step", &T::slot_step)
      .Field("text_offset_pos", &T::text_offset_pos)
      .Field("axis", &T::axis)
      .Field("orintation", &T::orintation)
      .Field("texture_select", &T::texture_select)
      .Field("res_texture_select", &T::res_texture_select)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("gui_skin", &T::gui_skin)
      .Field("res_gui_skin", &T::res_gui_skin)
      .Field("color_shadow", &T::color_shadow)
      .Field("element", &T::element)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("current_slot_size", &T::current_slot_size)
      .Field("current_text_offset_pos", &T::current_text_offset_pos)
      .Field("current_size_shadow", &T::current_size_shadow);
}
ENG_DEFINE_COMPONENT(gui_inventory_clamp)
