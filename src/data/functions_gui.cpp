// Screen-scaled widget helpers: screen axes, text parameters and shadowed text, the GUI's
// enabled state, and touch movement and press gating for scrolled lists.
#include "data/functions.h"
#include "engine/gui/gui.h"

using eng::Rect;
using eng::Vector2;
namespace GUI = eng::GUI;

namespace {

// The size is read anew on each call, so results follow a window resize or a device rotation
// without any cached value to refresh.
int W() { return eng::Screen::width(); }
int H() { return eng::Screen::height(); }
// The mean side, in whole pixels.
int MeanSide() { return (W() + H()) / 2; }

}  // namespace

// ---- screen axes ----

float Functions::GetAxis(EnumGuiAxis axis) {
  switch (axis) {
    case EnumGuiAxis::y:
      return static_cast<float>(H());
    case EnumGuiAxis::x:
      return static_cast<float>(W());
    default:
      // Any other axis yields the mean side: a 1920 by 1080 screen gives 1500.
      return static_cast<float>(MeanSide());
  }
}

// Both components carry the same side, so a size multiplied by the result keeps its proportions.
// Only none pairs the real width with the real height, unlike GetAxis, where none falls to the
// mean side.
Vector2 Functions::GetAxisVector2(EnumGuiAxis axis) {
  float w = static_cast<float>(W()), h = static_cast<float>(H());
  switch (axis) {
    case EnumGuiAxis::x:
      return {w, w};
    case EnumGuiAxis::y:
      return {h, h};
    case EnumGuiAxis::none:
      return {w, h};
    default: {
      float m = static_cast<float>(MeanSide());
      return {m, m};
    }
  }
}

// ---- text ----

void Functions::SetTextParams(const std::shared_ptr<ClassTextParams>& params, const Vector2& size, float base) {
  if (!params) return;
  // A base of 0 stands for the mean side.
  if (base == 0.0f) base = static_cast<float>(MeanSide());
  // Sizes are percentages: with base 1500 and size 2 the text is 30 pixels high, and a shadow
  // offset of 10 is then 10 percent of that, 3 pixels.
  params->temp_size = base * params->size * 0.01f;
  params->temp_shadow_offset = params->shadow_offset * params->temp_size * 0.01f;
  // The computed values above are stored even without a style, because DrawText still reads the
  // shadow offset when it falls back to the skin's label.
  if (!params->gui_style) return;
  auto& style = *params->gui_style;
  style.fontSize = eng::Mathf::SaturateToInt(params->temp_size);
  // Only wrapped text gets a fixed box, with max_size as the fraction of the given size.
  if (style.wordWrap) {
    style.fixedWidth = size.x * params->max_size.x;
    style.fixedHeight = size.y * params->max_size.y;
  }
}

void Functions::DrawText(const std::string& text, const Rect& rect, const std::shared_ptr<ClassTextParams>& params,
                         const eng::Color& color) {
  DrawText(text, text, rect, params, color);
}

// Uses the offset that SetTextParams left in params, so that call has to come first and again
// after the screen size changes.
void Functions::DrawText(const std::string& text, const std::string& shadow_text, const Rect& rect,
                         const std::shared_ptr<ClassTextParams>& params, const eng::Color& color) {
  if (!params) return;
  const eng::GUIStyle& style = params->gui_style ? *params->gui_style : GUI::CurrentSkin().label;
  float ox = params->temp_shadow_offset.x, oy = params->temp_shadow_offset.y;
  auto copy = [&](float dx, float dy) {
    GUI::Label(Rect(rect.x + dx, rect.y + dy, rect.width, rect.height), shadow_text, style);
  };
  // The shadow copies go first so that the text is painted over them.
  GUI::color = params->color_shadow;
  switch (params->shadow) {
    case EnumTextShadow::simple:
      copy(ox, oy);
      break;
    // Four copies on the diagonals; around_cross puts them on the four sides instead.
    case EnumTextShadow::around:
      copy(ox, oy);
      copy(-ox, -oy);
      copy(ox, -oy);
      copy(-ox, oy);
      break;
    case EnumTextShadow::around_cross:
      copy(ox, 0);
      copy(-ox, 0);
      copy(0, oy);
      copy(0, -oy);
      break;
    default:
      break;
  }
  GUI::color = color;
  GUI::Label(rect, text, style);
  GUI::color = eng::Color::white();
}

void Functions::GUIEnabled(bool enabled) {
  bool wanted = enabled && GuiEnable();
  // The alpha below is changed by multiplication, so a repeated call with the same state must not
  // reach it, or the factor would compound.
  if (wanted == GUI::enabled) return;
  GUI::enabled = wanted;
  // The GUI halves disabled widgets itself; this keeps them at the alpha they had.
  GUI::color.a *= wanted ? 0.5f : 2.0f;
}

// ---- touch ----

Vector2 Functions::IsMoved(const Rect& rect) {
  if (!GuiEnable()) return {0, 0};
  float h = static_cast<float>(H());
  for (const eng::Touch& touch : eng::Input::touches()) {
    // Touch positions count y from the bottom and GUI rectangles from the top: on a 1080 high
    // screen a touch at y 1000 is tested at 80. The returned movement is not flipped.
    if (touch.phase == eng::TouchPhase::Moved && rect.Contains(Vector2(touch.position.x, h - touch.position.y)))
      return touch.deltaPosition * GetTouchDeltaTime(touch);
  }
  return {0, 0};
}

namespace {

// A touch that begins arms the press, one that strays too far disarms it, and lifting the
// finger arms it again for the next touch.
template <class Far>
void GatePress(ClassUpdateScroll& scroll, bool& flag, Far too_far) {
  for (const eng::Touch& touch : eng::Input::touches()) {
    if (touch.phase == eng::TouchPhase::Began) {
      flag = true;
      scroll.start_touch = touch.position;
    }
    // Began has just stored the start, so a new touch measures distance 0 here. Ended is tested
    // last and therefore overrides a stray found in the same pass.
    if (too_far(touch.position, scroll.start_touch)) flag = false;
    if (touch.phase == eng::TouchPhase::Ended) flag = true;
  }
}

constexpr float kPressSlop = 30.0f;  // pixels a press may move and still count

}  // namespace

void Functions::CanPress(const std::shared_ptr<ClassUpdateScroll>& update_scroll) {
  if (!update_scroll) return;
  if (!GuiEnable()) {
    // The flag stays false after the GUI is enabled again until a touch begins or ends.
    update_scroll->can_press = false;
    return;
  }
  GatePress(*update_scroll, update_scroll->can_press,
            [](Vector2 p, Vector2 start) { return Vector2::Distance(p, start) > kPressSlop; });
}

// Same gate as CanPress with its own flag, but only vertical travel counts: a finger that slides
// 100 pixels sideways and 10 down keeps the press. Both gates write the same start_touch.
void Functions::CanPressVer(const std::shared_ptr<ClassUpdateScroll>& update_scroll) {
  if (!update_scroll) return;
  if (!GuiEnable()) {
    update_scroll->can_press_ver = false;
    return;
  }
  GatePress(*update_scroll, update_scroll->can_press_ver,
            [](Vector2 p, Vector2 start) { return eng::Mathf::Abs(p.y - start.y) > kPressSlop; });
}
