// The background box: placed in its update by its own variant of the rule (the offset in
// whole units, floating scales for the x and y axes).
#include "interface/widgets/gui_box.h"

#include "engine/core/fields.h"
#include "engine/gui/gui.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Color;
using eng::Rect;
using eng::Vector2;

void gui_box::Update() {
  // Taken over every frame so the box follows the scrolling. Without a window the last value stays
  // in use.
  if (gui_scroll_window* sw = scroll_window.get()) global_position = sw->global_position;
  const float w = static_cast<float>(gp::W()), h = static_cast<float>(gp::H());
  scale = gp::BoxScale(axis);
  const Vector2 lp = gp::LocalPosition(*this);
  // With proporce the offset is in units multiplied by the scale; otherwise it is a fraction of
  // the screen, so 0.1 of a W of 1000 moves the box by 100.
  const Vector2 offset = proporce ? offset_position * scale : Vector2(offset_position.x * w, offset_position.y * h);
  // Subtracting the window's position moves the box against the scroll. pixel_position is added
  // last and is not scaled.
  position = Vector2(lp.x * w, lp.y * h) + offset - global_position + pixel_position;
  size = gp::SizeBy(proporce, gp::LocalScale(*this), scale) + pixel_size;
  center_pos = gp::CenterOffset(false, EnumOrintation::center, center, size);
  rect = gp::RectAt(position + center_pos, size);
  // The text offset is a fraction of the final size, so it is worked out after pixel_size has been
  // added: 0.5 of a width of 200 puts the text 100 to the right.
  font_pos = Vector2(size.x * font_position.x, size.y * font_position.y);
}

void gui_box::OnGUI() {
  eng::AssetRef<eng::GuiSkin> skin = skin_0;
  // The handle is asked only when no skin is set directly.
  if (!skin && res_skin_0) skin = res_skin_0->LoadAsync();
  // The box style of the skin in use becomes a fresh copy of this skin's.
  if (skin) GUI::CurrentSkin().box = eng::GUIStyle(skin->box);
  const gp::TextMetrics tm = gp::ResolveText(font_setting, gui_style, font_size, shadow_size);
  // Only wrapping text gets a fixed area, given as fractions of the box size. It is written in
  // each pass because the size can change every frame.
  if (tm.style && tm.style->wordWrap) {
    tm.style->fixedWidth = size.x * text_max_size.x;
    tm.style->fixedHeight = size.y * text_max_size.y;
  }
  GUI::depth = depth;
  const float a = gp::ShadowOffset(tm.shadow_size);
  // shadow_label casts the shadow of the box; the shadow of the text is controlled by Shadow
  // further down.
  if (shadow_label) {
    GUI::color = Color(0, 0, 0, 0.5f);
    GUI::Box(Rect(rect.x + a, rect.y + a, rect.width, rect.height), "");
  }
  const Color tint(color);
  // The opacity is taken from the alpha field, not from the alpha of color.
  GUI::color = Color(tint.r, tint.g, tint.b, alpha);
  if (box) GUI::Box(rect, "");
  GUI::color = Color::white();
  // The colour is already back to white here, so leaving early does not pass the box's tint on to
  // what is drawn next.
  if (!tm.style) return;
  tm.style->fontSize = gp::ScaleFontSize(tm.font_size, scale);
  const float x = rect.x + font_pos.x, y = rect.y + font_pos.y;
  if (Shadow) {
    GUI::color = Color(color_shadow);
    GUI::Label(Rect(x + a, y + a, rect.width, rect.height), text, *tm.style);
  }
  GUI::color = Color::white();
  // The text area keeps the full size of the box and is only shifted, so with an offset it reaches
  // past the right and bottom edges.
  GUI::Label(Rect(x, y, rect.width, rect.height), text, *tm.style);
}

void gui_box::Reflect(eng::TypeBuilder<gui_box>& t) {
  using T = gui_box;
  t.Field("axis", &T::axis)
      .Field("proporce", &T::proporce)
      .Field("center", &T::center)
      .Field("Shadow", &T::Shadow)
      .Field("shadow_label", &T::shadow_label)
      .Field("box", &T::box)
      .Field("shadow_size", &T::shadow_size)
      .Field("font_size", &T::font_size)
      .Field("alpha", &T::alpha)
      .Field("depth", &T::depth)
      .Field("text", &T::text)
      .Field("font_position", &T::font_position)
      .Field("offset_position", &T::offset_position)
      .Field("text_max_size", &T::text_max_size)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("color", &T::color)
      .Field("color_shadow", &T::color_shadow)
      .Field("gui_style", &T::gui_style)
      .Field("skin_0", &T::skin_0)
      .Field("res_skin_0", &T::res_skin_0)
      .Field("scroll_window", &T::scroll_window)
      .Field("font_setting", &T::font_setting)
      .Field("global_position", &T::global_position)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("center_pos", &T::center_pos)
      .Field("font_pos", &T::font_pos)
      .Field("scale", &T::scale)
      .Field("rect", &T::rect);
}
ENG_DEFINE_COMPONENT(gui_box)
