// The text label and its animator.
#include "interface/widgets/gui_label.h"

#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Color;

// Computes the rectangle once per frame, in order: the scale feeds the size, and the size feeds
// the centring offset. OnGUI reads these stored values.
void gui_label::Update() {
  scale = gp::Scale();
  position = gp::OfScreen(gp::LocalPosition(*this));
  size = gp::SizeBy(proporce, gp::LocalScale(*this), scale);
  center_pos = gp::CenterOffset(false, EnumOrintation::center, center, size);
  rect = gp::RectAt(position + center_pos, size);
}

void gui_label::OnGUI() {
  // Style, font size and shadow size are resolved together from the font setting and the label's
  // own fields, so the drawing below uses the values in tm and not the members.
  const gp::TextMetrics tm = gp::ResolveText(font_setting, gui_style, font_size, shadow_size);
  if (!tm.style && !texture) return;
  GUI::depth = depth;
  // The turn changes the global matrix, so the earlier one is kept and put back on both ways out;
  // otherwise every later widget would be turned too.
  const eng::Matrix4x4 before = GUI::matrix;
  if (rotate != 0) GUI::RotateAroundPivot(rotate, rect.center());
  // The picture goes under the text. ScaleToFit keeps its proportions, so it may cover less than
  // the rectangle.
  if (texture) {
    GUI::color = Color(1, 1, 1, alpha);
    GUI::DrawTexture(rect, texture, eng::ScaleMode::ScaleToFit);
    GUI::color = Color::white();
  }
  // A label with only a picture ends here, after the matrix is restored.
  if (!tm.style) {
    GUI::matrix = before;
    return;
  }
  tm.style->fontSize = gp::ScaleFontSize(tm.font_size, scale);
  // This tint reaches the style's background but not the picture drawn above, and is set back to
  // white for the widgets that follow.
  GUI::backgroundColor = color_rgba;
  gp::DrawShadowedText(*tm.style, text, rect, gp::ShadowOffset(tm.shadow_size), Shadow, alpha, text_shadow);
  GUI::backgroundColor = Color::white();
  GUI::color = Color::white();
  GUI::matrix = before;
}

void gui_label::Reflect(eng::TypeBuilder<gui_label>& t) {
  using T = gui_label;
  t.Field("proporce", &T::proporce)
      .Field("center", &T::center)
      .Field("Shadow", &T::Shadow)
      .Field("shadow_size", &T::shadow_size)
      .Field("font_size", &T::font_size)
      .Field("rotate", &T::rotate)
      .Field("alpha", &T::alpha)
      .Field("color_rgba", &T::color_rgba)
      .Field("depth", &T::depth)
      .Field("text", &T::text)
      .Field("text_shadow", &T::text_shadow)
      .Field("gui_style", &T::gui_style)
      .Field("texture", &T::texture)
      .Field("font_setting", &T::font_setting)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("center_pos", &T::center_pos)
      .Field("scale", &T::scale)
      .Field("rect", &T::rect);
}
ENG_DEFINE_COMPONENT(gui_label)

void gui_label_animation::Start() { target_alpha = alpha.x; }

// Writes only the label's turn and alpha; the label applies them in its own GUI pass.
void gui_label_animation::Update() {
  // With a target its condition is copied over every frame, so a value set here by hand lasts only
  // when there is no target.
  if (gui_button_animation2* t = target.get()) condition = t->condition;
  gui_label* l = label.get();
  if (!l) return;
  // The arguments are positional and must keep the order SwingPulse expects. The helper is rebuilt
  // every frame, so the timer, counter and target alpha are kept in this component's fields.
  SwingPulse{condition,    rotate_angle, alpha,   rotate_count, rotate_speed,
             rotate_timer, alpha_speed,  r_timer, r_count,      target_alpha}
      .Step(l->rotate, l->alpha, eng::Time::deltaTime());
}

void gui_label_animation::Reflect(eng::TypeBuilder<gui_label_animation>& t) {
  using T = gui_label_animation;
  // The running state, r_timer, r_count and target_alpha, is registered together with the
  // settings.
  t.Field("target", &T::target)
      .Field("label", &T::label)
      .Field("condition", &T::condition)
      .Field("rotate_angle", &T::rotate_angle)
      .Field("alpha", &T::alpha)
      .Field("rotate_count", &T::rotate_count)
      .Field("rotate_speed", &T::rotate_speed)
      .Field("rotate_timer", &T::rotate_timer)
      .Field("alpha_speed", &T::alpha_speed)
      .Field("r_timer", &T::r_timer)
      .Field("r_count", &T::r_count)
      .Field("target_alpha", &T::target_alpha);
}
ENG_DEFINE_COMPONENT(gui_label_animation)
