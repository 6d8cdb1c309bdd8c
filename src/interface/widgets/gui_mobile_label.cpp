// The one-line text input.
#include "interface/widgets/gui_mobile_label.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "engine/io/utf.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Color;
using eng::Rect;
using eng::Vector2;

namespace {

// One UTF-16 unit, so the mask has as many units as the real text. Unmask depends on that to use a
// position in one string as a position in the other.
constexpr char16_t kMark = u'*';

}  // namespace

// Computes the geometry that OnGUI draws with. Order matters: scale feeds size and offset_text,
// size feeds center_pos and font_pos, and rect must exist before rect_text is cut from it.
void gui_mobile_label::Update() {
  temp_scale_position = gp::AxisFactors(axis_position);
  switch (axis) {
    case EnumGuiAxis::y:
      scale = static_cast<float>(gp::H());
      break;
    case EnumGuiAxis::x:
      scale = static_cast<float>(gp::W());
      break;
    default:
      scale = gp::Scale();
      break;
  }
  temp_scale = Vector2(scale, scale);
  const Vector2 lp = gp::LocalPosition(*this);
  position = Vector2(temp_scale_position.x * lp.x, temp_scale_position.y * lp.y) + pixel_position;
  // With proporce both sides are multiples of the one scale. Without it local scale is a fraction
  // of screen width and height, and scale affects just the margin and the font.
  size = gp::SizeBy(proporce, gp::LocalScale(*this), scale) + pixel_size;
  center_pos = center ? Vector2(-size.x / 2, -size.y / 2) : Vector2(0, 0);
  // An offset of 5 at scale 800 gives 40 pixels, taken from each side, so rect_text is 80 narrower
  // and 80 lower than rect.
  offset_text = offset * scale * 0.01f;
  rect = gp::RectAt(position + center_pos, size);
  rect_text =
      Rect(rect.x + offset_text, rect.y + offset_text, rect.width - 2 * offset_text, rect.height - 2 * offset_text);
  font_pos = Vector2(size.x * font_position.x, size.y * font_position.y);
  // The sizes are written into the shared style object, so any other holder of the same gui_style
  // gets them as well.
  if (gui_style && gui_style->wordWrap) {
    gui_style->fixedWidth = text_max_size.x * (size.x - 2 * offset_text);
    gui_style->fixedHeight = text_max_size.y * (size.y - 2 * offset_text);
  }
}

std::string gui_mobile_label::Shown() const {
  if (!masked) return text;
  return eng::Utf16ToUtf8(std::u16string(eng::Utf16Length(text), kMark));
}

// The field edits at its caret: what differs between the shown and the edited text, after
// their common start and end, replaces the same stretch of the real text.
std::string gui_mobile_label::Unmask(const std::string& text, const std::string& shown, const std::string& edited) {
  if (edited == shown) return text;
  const std::u16string real = eng::Utf8ToUtf16(text), before = eng::Utf8ToUtf16(shown),
                       after = eng::Utf8ToUtf16(edited);
  // Past this check n is also the length of the real text, which keeps the substr calls below in
  // range.
  if (real.size() != before.size()) return text;  // not a mask of this text
  const size_t n = before.size();
  // With text "abcd", shown "****" and edited "**x**", head stops at 2 and tail reaches 2, so the
  // result is "ab" + "x" + "cd".
  size_t head = 0;
  while (head < n && head < after.size() && before[head] == after[head]) ++head;
  size_t tail = 0;
  // Both limits keep the common end from overlapping the common start. Without them the middle
  // length, after.size() - head - tail, could wrap below zero, as it is unsigned.
  while (tail < n - head && tail < after.size() - head && before[n - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  return eng::Utf16ToUtf8(real.substr(0, head) + after.substr(head, after.size() - head - tail) +
                          real.substr(n - tail));
}

void gui_mobile_label::OnGUI() {
  if (eng::GuiSkin* skin = gp::SkinOf(gui_skin, res_skin)) GUI::skin = skin;
  GUI::depth = depth;
  // The style, font size and shadow size come together from font_setting when it is set, else from
  // this field's own values. The style may be null.
  const gp::TextMetrics tm = gp::ResolveText(font_setting, gui_style, font_size, shadow_size);
  const float s = gp::ShadowOffset(tm.shadow_size);
  const Color tint(color);
  // The alpha byte of the Color32 is dropped; the separate alpha field decides how opaque the
  // background is.
  GUI::color = Color(tint.r, tint.g, tint.b, alpha);
  if (texture)
    GUI::DrawTexture(rect, texture);
  else if (draw_box)
    GUI::Box(rect, "");
  GUI::color = Color::white();
  // Without a style neither the text nor the input is drawn, so the field can't be edited; the
  // background above still appears.
  if (!tm.style) return;
  eng::GUIStyle& style = *tm.style;
  // A font_size of 3 at scale 800 gives (3 + 1) * 800 / 100 = 32. It is set on the shared style at
  // each draw.
  style.fontSize = eng::Mathf::SaturateToInt((tm.font_size + 1) * scale / 100);
  const Rect at(rect_text.x + font_pos.x, rect_text.y + font_pos.y, rect_text.width, rect_text.height);
  const Rect shadow_at(at.x + s, at.y + s, at.width, at.height);
  // The placeholder is a label under the input. The input below is still drawn, with an empty
  // string, so that typing can start.
  if (text.empty()) {
    if (Shadow) {
      GUI::color = Color::black();
      GUI::Label(shadow_at, text_default, style);
    }
    GUI::color = Color::white();
    GUI::Label(at, text_default, style);
  }
  const std::string shown = Shown();
  if (Shadow) {
    GUI::color = Color::black();
    GUI::Label(shadow_at, shown, style);
  }
  GUI::color = Color::white();
  const std::string edited = GUI::TextField(at, shown, max_symbols, style);
  // With edit off the result is discarded, and the next call passes the old text in again. A
  // masked field returns marks, which must be mapped back and never stored as the text.
  if (edit) text = masked ? Unmask(text, shown, edited) : edited;
}

void gui_mobile_label::Reflect(eng::TypeBuilder<gui_mobile_label>& t) {
  using T = gui_mobile_label;
  t.Field("texture", &T::texture)
      .Field("axis", &T::axis)
      .Field("axis_position", &T::axis_position)
      .Field("proporce", &T::proporce)
      .Field("center", &T::center)
      .Field("Shadow", &T::Shadow)
      .Field("draw_box", &T::draw_box)
      .Field("edit", &T::edit)
      .Field("masked", &T::masked)
      .Field("alpha", &T::alpha)
      .Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("offset", &T::offset)
      .Field("depth", &T::depth)
      .Field("max_symbols", &T::max_symbols)
      .Field("text", &T::text)
      .Field("text_default", &T::text_default)
      .Field("font_position", &T::font_position)
      .Field("text_max_size", &T::text_max_size)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("gui_style", &T::gui_style)
      .Field("gui_skin", &T::gui_skin)
      .Field("res_skin", &T::res_skin)
      .Field("scroll_window", &T::scroll_window)
      .Field("font_setting", &T::font_setting)
      .Field("color", &T::color)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("center_pos", &T::center_pos)
      .Field("font_pos", &T::font_pos)
      .Field("temp_scale", &T::temp_scale)
      .Field("temp_scale_position", &T::temp_scale_position)
      .Field("scale", &T::scale)
      .Field("offset_text", &T::offset_text)
      .Field("rect", &T::rect)
      .Field("rect_text", &T::rect_text);
}
ENG_DEFINE_COMPONENT(gui_mobile_label)
