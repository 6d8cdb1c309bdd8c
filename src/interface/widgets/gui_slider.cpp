// The slider: placed in its update; the platform slider moves the value in the GUI pass.
#include "interface/widgets/gui_slider.h"

#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "interface/widgets/gui_assets.h"
#include "interface/widgets/gui_scroll_window.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Rect;
using eng::Vector2;

// Draws a slider with a caption and keeps its position as a whole number. Update derives the
// rectangle and the caption's shift from the object's local position and scale, less the scroll
// area's offset. OnGUI sizes the track and thumb styles, runs the slider on that rectangle and
// passes the result through ToValue. The caption is built after that, so it shows the number of
// the same pass.
int gui_slider::ToValue(float slider, int min, int max) {
  // Cut before the clamp, so a thumb between two marks gives the lower number.
  const int v = eng::Mathf::SaturateToInt(slider);
  // min is tested first, so it wins if min lies above max.
  if (v < min) return min;
  if (v > max) return max;
  return v;
}

// No separator is put in: a value of 40 with the text "%" reads "40%".
std::string gui_slider::Caption() const { return draw_value ? std::to_string(value) + text : text; }

void gui_slider::Update() {
  // Without a scroll area global_position is left as it stands, not reset to zero.
  if (gui_scroll_window* sw = scroll_window.get()) global_position = sw->global_position;
  scale = gp::Scale();
  position = gp::OfScreen(gp::LocalPosition(*this)) - global_position;
  size = gp::SizeBy(proporce, gp::LocalScale(*this), scale);
  // The false skips the anchor table, so the orientation given here has no effect and center alone
  // decides.
  center_pos = gp::CenterOffset(false, EnumOrintation::top_left, center, size);
  rect = gp::RectAt(position + center_pos, size);
  font_pos = Vector2(size.x * font_position.x, size.y * font_position.y);
}

void gui_slider::OnGUI() {
  eng::AssetRef<eng::GuiSkin> s = gui_assets::Or(skin, res_skin);
  GUI::depth = depth;
  // The skin's two styles replace those of the skin in use, which are then sized here.
  eng::GuiSkin& in_use = GUI::CurrentSkin();
  // Without a skin of its own the slider resizes the styles already in use.
  if (s) {
    in_use.horizontalSlider = s->horizontalSlider;
    in_use.horizontalSliderThumb = s->horizontalSliderThumb;
  }
  eng::GUIStyle& track = in_use.horizontalSlider;
  eng::GUIStyle& thumb = in_use.horizontalSliderThumb;
  if (fixed_height) track.fixedHeight = rect.height;
  // The negative top margin centres the thumb on the track. With a track of 40 and thumb_size.y of
  // 1.5 the thumb is 60 high and the margin is -(30 - 20) = -10. The track's height must therefore
  // be set first.
  if (fixed_height_thumb) {
    thumb.fixedHeight = rect.height * thumb_size.y;
    thumb.margin.top = -static_cast<int>(thumb.fixedHeight / 2 - track.fixedHeight / 2);
  }
  // For a rectangle of 300 by 40 and thumb_size.x of 1, the thumb is 40 wide with proporce_thumb
  // and about 90 without.
  if (fixed_width_thumb)
    thumb.fixedWidth = proporce_thumb ? rect.height * thumb_size.x : rect.width * 0.3f * thumb_size.x;
  const gp::TextMetrics m = gp::ResolveText(font_setting, gui_style_text, font_size, shadow_size);
  const float a = gp::ShadowOffset(m.shadow_size);
  gui_scroll_window* sw = scroll_window.get();
  // An area without an update_scroll record counts as free to press. The switch goes back on right
  // after the slider, or the caption and later widgets would inherit the off state.
  if (sw) Functions::GUIEnabled(!sw->update_scroll || sw->update_scroll->can_press_ver);
  const float moved =
      GUI::HorizontalSlider(rect, static_cast<float>(value), static_cast<float>(min), static_cast<float>(max));
  // This runs in every pass, touched or not, so a value of 150 set from elsewhere with a max of
  // 100 is stored as 100.
  value = ToValue(moved, min, max);
  if (sw) Functions::GUIEnabled(true);
  GUI::color = eng::Color::white();
  // A missing text style drops only the caption; the slider above has already run.
  if (!m.style) return;
  m.style->fontSize = gp::ScaleFontSize(m.font_size, scale);
  const std::string caption = Caption();
  const Rect at(rect.x + font_pos.x, rect.y + font_pos.y, rect.width, rect.height);
  if (Shadow) {
    GUI::color = eng::Color::black();
    GUI::Label(Rect(at.x + a, at.y + a, at.width, at.height), caption, *m.style);
  }
  GUI::color = eng::Color::white();
  GUI::Label(at, caption, *m.style);
}

void gui_slider::Reflect(eng::TypeBuilder<gui_slider>& t) {
  using T = gui_slider;
  t.Field("min", &T::min)
      .Field("max", &T::max)
      .Field("value", &T::value)
      .Field("proporce", &T::proporce)
      .Field("center", &T::center)
      .Field("Shadow", &T::Shadow)
      .Field("draw_value", &T::draw_value)
      .Field("fixed_height", &T::fixed_height)
      .Field("fixed_width_thumb", &T::fixed_width_thumb)
      .Field("fixed_height_thumb", &T::fixed_height_thumb)
      .Field("proporce_thumb", &T::proporce_thumb)
      .Field("shadow_size", &T::shadow_size)
      .Field("font_size", &T::font_size)
      .Field("alpha", &T::alpha)
      .Field("depth", &T::depth)
      .Field("font_position", &T::font_position)
      .Field("thumb_size", &T::thumb_size)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("skin", &T::skin)
      .Field("res_skin", &T::res_skin)
      .Field("scroll_window", &T::scroll_window)
      .Field("font_setting", &T::font_setting)
      .Field("text", &T::text)
      .Field("position", &T::position)
      .Field("global_position", &T::global_position)
      .Field("size", &T::size)
      .Field("center_pos", &T::center_pos)
      .Field("font_pos", &T::font_pos)
      .Field("scale", &T::scale)
      .Field("rect", &T::rect);
}
ENG_DEFINE_COMPONENT(gui_slider)
