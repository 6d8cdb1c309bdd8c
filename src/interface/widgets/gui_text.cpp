// Plain text and centred pictures.
#include "interface/widgets/gui_text.h"

#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "interface/widgets/gui_placement.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Rect;
using eng::Vector2;

// Draws a caption and a pair of stacked pictures, both scaled to the screen. gui_text stores its
// rectangle and scale in Update, and OnGUI draws from them; gui_image stores nothing and works out
// its rectangle in each GUI pass.
void gui_text::Update() {
  scale = gp::Scale();
  position = gp::OfScreen(gp::LocalPosition(*this));
  size = gp::SizeBy(proporce, gp::LocalScale(*this), scale);
  center_pos = gp::CenterOffset(false, EnumOrintation::top_left, center, size);
  rect = gp::RectAt(position + center_pos, size);
}

void gui_text::OnGUI() {
  GUI::depth = depth;
  if (!gui_style) return;
  // Written before both labels, since shadow and text share this style and must match in size. A
  // scale of 666 and a font_size of 2 give 3 * 6.66, cut to 19.
  gui_style->fontSize = gp::ScaleFontSize(font_size, scale);
  if (Shadow) {
    const float a = gp::ShadowOffset(shadow_size);
    GUI::color = eng::Color::black();
    GUI::Label(Rect(rect.x + a, rect.y + a, rect.width, rect.height), text, *gui_style);
  }
  // Needed without a shadow too, as the tint may still be another widget's.
  GUI::color = eng::Color::white();
  GUI::Label(rect, text, *gui_style);
}

void gui_text::Reflect(eng::TypeBuilder<gui_text>& t) {
  using T = gui_text;
  t.Field("text", &T::text)
      .Field("proporce", &T::proporce)
      .Field("center", &T::center)
      .Field("Shadow", &T::Shadow)
      .Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("depth", &T::depth)
      .Field("gui_style", &T::gui_style)
      .Field("size", &T::size)
      .Field("center_pos", &T::center_pos)
      .Field("position", &T::position)
      .Field("scale", &T::scale)
      .Field("rect", &T::rect);
}
ENG_DEFINE_COMPONENT(gui_text)

Rect gui_image::DrawRect() const {
  if (!texture) return {};
  // Whole-number division: 1280 by 720 gives 20. A 64 by 32 texture at local scale 0.5 is then 640
  // by 320, and local position (1, 1) puts its corner at (320, 200).
  const int e = (gp::W() + gp::H()) / 100;
  const Vector2 ls = gp::LocalScale(*this), lp = gp::LocalPosition(*this);
  const float w = ls.x * static_cast<float>(texture->width) * static_cast<float>(e);
  const float h = ls.y * static_cast<float>(texture->height) * static_cast<float>(e);
  const float x = lp.x * static_cast<float>(gp::W() / 2) - w / 2;
  const float y = lp.y * static_cast<float>(gp::H() / 2) - h / 2;
  return Rect(x, y, w, h);
}

void gui_image::OnGUI() {
  GUI::depth = depth;
  if (!texture) return;
  const Rect r = DrawRect();
  GUI::DrawTexture(r, texture);
  // The second picture is stretched to the first one's rectangle, whatever its own size.
  if (texture2) GUI::DrawTexture(r, texture2);
}

void gui_image::Reflect(eng::TypeBuilder<gui_image>& t) {
  using T = gui_image;
  t.Field("texture", &T::texture).Field("texture2", &T::texture2).Field("depth", &T::depth);
}
ENG_DEFINE_COMPONENT(gui_image)
