// The fill bar: placed in its update, drawn in the GUI pass.
#include "interface/widgets/gui_bar.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "interface/widgets/gui_assets.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Rect;
using eng::Vector2;

// The order matters: the size needs the scale, the centre offset needs the size, and both rects
// need all of them. OnGUI only reads the results.
void gui_bar::Update() {
  scale = gp::Scale();
  position = gp::OfScreen(gp::LocalPosition(*this)) + pixel_position;
  size = gp::SizeBy(proporce, gp::LocalScale(*this), scale) + pixel_size;
  center_pos = gp::CenterOffset(false, EnumOrintation::top_left, center, size);
  rect = gp::RectAt(position + center_pos, size);
  // bar_scale is a percentage of the bar's own size: a width of 200 and a bar_scale.x of 5 give a
  // margin of 10 on each side.
  const float bx = size.x * bar_scale.x * 0.01f, by = size.y * bar_scale.y * 0.01f;
  // A full value of 0 or less would divide by it: the bar shows empty instead.
  float width = 0;
  if (count_0 > 0) {
    // Keeps the fill inside its frame when the value is negative or above the full one. The check
    // above also guarantees the lower bound is not over the upper, which std::clamp requires.
    const float v = std::clamp(count_1, 0.0f, count_0);
    // The margins come off both sides before the value is applied. With a width of 200, bx 10 and
    // border.x 2, 176 remain; 50 of 100 then fills 88.
    width = (size.x - 2 * (bx + border.x)) / count_0 * v;
  }
  // The left edge stays fixed and only the width follows the value, so the bar empties towards the
  // left.
  rect1 = Rect(rect.x + bx + border.x, rect.y + by + border.y, width, size.y - 2 * (by + border.y));
}

// A texture wins over a skin, and with neither nothing is drawn. The colour must be set before the
// call. GUI::skin is not put back here, so the skin set for one part is still the current one
// afterwards.
void gui_bar::DrawPart(const Rect& r, const eng::AssetRef<eng::Texture>& tex, eng::GuiSkin* skin) {
  if (tex) {
    GUI::DrawTexture(r, tex);
  } else if (skin) {
    GUI::skin = skin;
    GUI::Box(r, "");
  }
}

void gui_bar::OnGUI() {
  eng::AssetRef<eng::GuiSkin> skin_fill = gui_assets::Or(gui_skin, res_skin);
  eng::AssetRef<eng::GuiSkin> skin_back = gui_assets::Or(gui_skin_back, res_skin_back);
  eng::AssetRef<eng::Texture> tex_fill = gui_assets::Or(texture, res_texture);
  eng::AssetRef<eng::Texture> tex_back = gui_assets::Or(texture_back, res_texture_back);
  GUI::depth = depth;
  const gp::TextMetrics m = gp::ResolveText(font_setting, gui_style, font_size, shadow_size);
  const float a = gp::ShadowOffset(m.shadow_size);
  // Shared by both drawing orders. It sets its own colour because the background is drawn with a
  // different one.
  auto fill = [&] {
    // The opacity comes from alpha1 alone; the alpha inside _color has no effect.
    GUI::color = eng::Color(_color.r, _color.g, _color.b, alpha1);
    DrawPart(rect1, tex_fill, skin_fill.get());
  };
  if (!front) fill();
  GUI::color = _color_back;
  DrawPart(rect, tex_back, skin_back.get());
  if (front) fill();
  // Without a text style the bar is complete at this point and has no caption.
  if (!m.style) return;
  // Written again in each pass, since Update recomputes the scale every frame.
  m.style->fontSize = gp::ScaleFontSize(m.font_size, scale);
  if (Shadow) {
    GUI::color = eng::Color::black();
    GUI::Label(Rect(rect.center().x + a, rect.center().y + a, 0, 0), text, *m.style);
  }
  GUI::color = eng::Color::white();
  GUI::Label(rect, text, *m.style);
}

void gui_bar::Reflect(eng::TypeBuilder<gui_bar>& t) {
  using T = gui_bar;
  t.Field("center", &T::center)
      .Field("proporce", &T::proporce)
      .Field("Shadow", &T::Shadow)
      .Field("front", &T::front)
      .Field("shadow_size", &T::shadow_size)
      .Field("font_size", &T::font_size)
      .Field("alpha1", &T::alpha1)
      .Field("bar_scale", &T::bar_scale)
      .Field("border", &T::border)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("depth", &T::depth)
      .Field("text", &T::text)
      .Field("count_0", &T::count_0)
      .Field("count_1", &T::count_1)
      .Field("texture", &T::texture)
      .Field("texture_back", &T::texture_back)
      .Field("res_texture", &T::res_texture)
      .Field("res_texture_back", &T::res_texture_back)
      .Field("gui_style", &T::gui_style)
      .Field("gui_skin", &T::gui_skin)
      .Field("gui_skin_back", &T::gui_skin_back)
      .Field("res_skin", &T::res_skin)
      .Field("res_skin_back", &T::res_skin_back)
      .Field("_color", &T::_color)
      .Field("_color_back", &T::_color_back)
      .Field("font_setting", &T::font_setting)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("center_pos", &T::center_pos)
      .Field("scale", &T::scale)
      .Field("rect", &T::rect)
      .Field("rect1", &T::rect1);
}
ENG_DEFINE_COMPONENT(gui_bar)
