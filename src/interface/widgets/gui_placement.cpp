// Screen units, anchors, text metrics, the touch test and the touch-scroll update.
#include "interface/widgets/gui_placement.h"

#include "battle/hud/windows.h"
#include "campaign/windows/global_windows.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "engine/gui/screen.h"

using eng::Rect;
using eng::Vector2;

void sc_gui_setting_font::Reflect(eng::TypeBuilder<sc_gui_setting_font>& t) {
  t.Field("font_size", &sc_gui_setting_font::font_size)
      .Field("shadow_size", &sc_gui_setting_font::shadow_size)
      .Field("text_params", &sc_gui_setting_font::text_params)
      .Field("gui_style", &sc_gui_setting_font::gui_style);
}
ENG_DEFINE_COMPONENT(sc_gui_setting_font)

namespace gui_placement {

// Whole pixels, so the sums and quotients built on W and H below truncate unless a cast to float
// comes first.
int W() { return eng::Screen::width(); }
int H() { return eng::Screen::height(); }

// The sums are divided as whole numbers; only the result becomes a float.
float Scale() { return static_cast<float>((W() + H()) / 3); }

// size_x wins when both flags are set. The division is on whole numbers: a width of 1000 gives
// 666.
float ButtonScale(bool size_x, bool size_y) {
  if (size_x) return static_cast<float>(2 * W() / 3);
  if (size_y) return static_cast<float>(2 * H() / 3);
  return Scale();
}

// Divides as floats, so a width of 1000 gives about 666.67 where ButtonScale gives 666. Only the
// default case is truncated, inside Scale.
float BoxScale(EnumGuiAxis axis) {
  switch (axis) {
    case EnumGuiAxis::x:
      return static_cast<float>(W()) / 1.5f;
    case EnumGuiAxis::y:
      return static_cast<float>(H()) / 1.5f;
    default:
      return Scale();
  }
}

// At 1280 by 720 the sum 2000 gives 6, not 6.67. If width and height add up to less than 300 the
// step is 0, and so is each size from StepFontSize.
int FontStep() { return (W() + H()) / 300; }
int HalfSum() { return (W() + H()) / 2; }
float ShadowUnit() { return static_cast<float>(W() + H()) * 0.0005f; }
float ShadowOffset(float shadow_size) { return ShadowUnit() * shadow_size; }

Vector2 AxisFactors(EnumGuiAxis axis) { return Functions::GetAxisVector2(axis); }
float AxisBase(EnumGuiAxis axis) { return Functions::GetAxis(axis); }

// Font size 3 at scale 1000 gives 4 * 10 = 40. StepFontSize differs in using the truncated
// FontStep, so its sizes grow in jumps as the screen does.
int ScaleFontSize(float font_size, float scale) {
  return eng::Mathf::SaturateToInt((font_size + 1.0f) * (scale / 100.0f));
}

int StepFontSize(float font_size) {
  return eng::Mathf::SaturateToInt((font_size + 1.0f) * static_cast<float>(FontStep()));
}

// The values come from one source as a set: a font setting without a style gives a null style and
// does not fall back to `own`. Callers must check the style, which is a plain pointer that keeps
// nothing alive.
TextMetrics ResolveText(const eng::Ref<sc_gui_setting_font>& font_setting, const std::shared_ptr<eng::GUIStyle>& own,
                        float font_size, float shadow_size) {
  if (sc_gui_setting_font* fs = font_setting.get()) return {fs->gui_style.get(), fs->font_size, fs->shadow_size};
  return {own.get(), font_size, shadow_size};
}

// The shadow goes first so that the text covers it. GUI::color is left at white with the given
// alpha, so a caller that needs another tint must set it afterwards.
void DrawShadowedText(const eng::GUIStyle& style, const std::string& text, const Rect& at, float a, bool shadow,
                      float alpha, const std::string& shadow_text) {
  if (shadow) {
    eng::GUI::color = eng::Color(0, 0, 0, alpha);
    eng::GUI::Label(Rect(at.x + a, at.y + a, at.width, at.height), shadow_text.empty() ? text : shadow_text, style);
  }
  eng::GUI::color = eng::Color(1, 1, 1, alpha);
  eng::GUI::Label(at, text, style);
}

// The widget's own asset wins; the handle is asked only when there is none. A null result means
// the caller should leave the current skin alone.
eng::GuiSkin* SkinOf(const eng::AssetRef<eng::GuiSkin>& own, const std::shared_ptr<ResourcesSkin>& handle) {
  if (own) return own.get();
  if (handle) return handle->LoadAsync().get();  // the handle keeps what it loaded
  return nullptr;
}

eng::AssetRef<eng::Texture> TextureOf(const eng::AssetRef<eng::Texture>& own,
                                      const std::shared_ptr<ResourcesTexture>& handle) {
  if (own) return own;
  if (handle) return handle->LoadAsync();
  return {};
}

// The component's own source has priority, and then neither `at` nor `volume` is used. With no
// source and no fallback clip nothing sounds.
void PlayPress(eng::Component& c, const eng::AssetRef<eng::AudioClip>& fallback, const eng::Vector3& at, float volume) {
  if (auto* source = c.GetComponent<eng::AudioSource>())
    source->Play();
  else if (fallback)
    eng::AudioSource::PlayClipAtPoint(fallback, at, volume);
}

Vector2 LocalPosition(const eng::Component& c) {
  const eng::Vector3& p = c.transform()->localPosition();
  return {p.x, p.y};
}

Vector2 LocalScale(const eng::Component& c) {
  const eng::Vector3& s = c.transform()->localScale();
  return {s.x, s.y};
}

Vector2 OfScreen(const Vector2& fraction) {
  return {fraction.x * static_cast<float>(W()), fraction.y * static_cast<float>(H())};
}

// For a local scale of (0.5, 0.5) on 1920 by 1080, proporce with scale 1000 gives a 500 by 500
// square; without it the size is 960 by 540.
Vector2 SizeBy(bool proporce, const Vector2& local_scale, float scale) {
  if (proporce) return {local_scale.x * scale, local_scale.y * scale};
  return OfScreen(local_scale);
}

Vector2 Anchor(EnumOrintation orientation, const Vector2& size) { return Functions::GetOrintation(orientation, size); }

// The anchor takes priority over centring, so `center` has no effect while set_orintation is on.
Vector2 CenterOffset(bool set_orintation, EnumOrintation orientation, bool center, const Vector2& size) {
  if (set_orintation) return Anchor(orientation, size);
  if (center) return {-size.x / 2, -size.y / 2};
  return {0, 0};
}

Rect RectAt(const Vector2& corner, const Vector2& size) { return Rect(corner.x, corner.y, size.x, size.y); }

// Cuts from the right and bottom edges, leaving the corner in place. The result is not clamped, so
// bars larger than the rectangle give a negative size.
Rect Less(const Rect& rect, const Vector2& bars) {
  return Rect(rect.x, rect.y, rect.width - bars.x, rect.height - bars.y);
}

AxisPlacement PlaceByAxis(const AxisInputs& in) {
  AxisPlacement p;
  p.scale = AxisFactors(in.axis);
  p.scale_position = AxisFactors(in.axis_position);
  p.base = AxisBase(in.axis);
  p.local_position = in.local_position;
  const float w = static_cast<float>(W()), h = static_cast<float>(H()), half = static_cast<float>(HalfSum());
  // Each offset has its own unit: the axis factors, the width, the height, and half their sum.
  // Both components of offset_x_position are scaled by width, so (0.1, 0.1) at 1920 moves 192
  // right and 192 down.
  p.offset = Vector2(in.offset_position.x * p.scale.x, in.offset_position.y * p.scale.y) + in.offset_x_position * w +
             in.offset_y_position * h + in.offset_xy_position * half;
  p.position = p.offset + Vector2(p.scale_position.x * p.local_position.x, p.scale_position.y * p.local_position.y) -
               in.global_position + in.pixel_position;
  p.size = Vector2(in.local_scale.x * p.scale.x, in.local_scale.y * p.scale.y) + in.pixel_size;
  // The anchor needs the final size, pixel_size included, or the widget would sit off its anchor
  // by part of that addition.
  p.center_pos = Anchor(in.orintation, p.size);
  p.rect = RectAt(p.position + p.center_pos, p.size);
  return p;
}

FractionPlacement PlaceByFraction(const FractionInputs& in) {
  FractionPlacement p;
  const float w = static_cast<float>(W()), h = static_cast<float>(H());
  const Vector2 pixel_position = in.no_pixel_terms ? Vector2() : in.pixel_position;
  const Vector2 pixel_size = in.no_pixel_terms ? Vector2() : in.pixel_size;
  p.corner = OfScreen(in.local_position) + pixel_position;
  p.inner = OfScreen(in.local_scale) + pixel_size;
  // With scale_bars both bars are measured in the same unit; otherwise their thickness follows
  // width and height separately.
  p.temp_scroll_size = in.scale_bars ? in.scroll_size * Scale() : Vector2(in.scroll_size.x * w, in.scroll_size.y * h);
  // An inner height of 500 with a bar of 20 gives 480 or 520. The flag affects only the height;
  // the width below always has the bar added.
  p.view_height = in.height_less_bar ? p.inner.y - p.temp_scroll_size.y : p.inner.y + p.temp_scroll_size.y;
  p.rect = Rect(p.corner.x, p.corner.y, p.inner.x + p.temp_scroll_size.x, p.view_height);
  return p;
}

// The margin is applied on every side, hence twice in the size: a margin of 10 around a width of
// 300 starts 10 further left and is 320 wide.
Rect BackgroundFrame(const Vector2& corner, const Vector2& view, const Vector2& back_round_size, bool scale_margin) {
  const Vector2 m = scale_margin ? back_round_size * Scale() : OfScreen(back_round_size);
  return Rect(corner.x - m.x, corner.y - m.y, view.x + 2 * m.x, view.y + 2 * m.y);
}

// Bar and thumb get the same thickness. This changes the skin object itself, so everything drawn
// with that skin is affected until the next call.
void SizeScrollBars(eng::GuiSkin& skin, const Vector2& temp_scroll_size) {
  skin.verticalScrollbar.fixedWidth = skin.verticalScrollbarThumb.fixedWidth = temp_scroll_size.x;
  skin.horizontalScrollbar.fixedHeight = skin.horizontalScrollbarThumb.fixedHeight = temp_scroll_size.y;
}

// Bounds the top only: 5 in a list of 3 becomes 2, an empty list gives -1, and a negative
// selection stays as it is.
void ClampSelection(int& select_num, int count) {
  if (select_num >= count) select_num = count - 1;
}

// The selection and the picked flag are stored before a window is told, so code run by SelectList
// already finds them updated. Only one window is notified, script_windows first, and select_index
// goes only to the global one.
void ReportSelection(eng::Component& list, int index, int& select_num, bool& picked, windows* script_windows,
                     global_windows* script_global_windows, int select_index) {
  if (auto* source = list.GetComponent<eng::AudioSource>()) source->Play();
  select_num = index;
  picked = true;
  if (script_windows)
    script_windows->SelectList(select_num);
  else if (script_global_windows)
    script_global_windows->SelectList(select_num, select_index);
}

// Touches count y from the bottom of the screen and GUI rectangles from the top: on a height of
// 1080, a touch at y 1000 becomes 80.
Vector2 TouchPoint(const eng::Touch& touch) { return {touch.position.x, static_cast<float>(H()) - touch.position.y}; }

// Takes the first match in list order, whatever its phase. The pointer refers to an element of the
// engine's list, so use it at once and don't store it.
const eng::Touch* FirstTouchIn(const Rect& rect) {
  for (const eng::Touch& touch : eng::Input::touches())
    if (rect.Contains(TouchPoint(touch))) return &touch;
  return nullptr;
}

void UpdateScroll(const std::shared_ptr<ClassUpdateScroll>& scroll, const Rect& area, float& offset_y,
                  ScrollFrameTime frame_time, ScrollPresses presses) {
  if (!scroll) return;
  ClassUpdateScroll& s = *scroll;
  // Stored ahead of the press checks below, which receive just the scroll object and not the area.
  s.rect_without_scroll = area;
  const float measure = Functions::IsMoved(area).y;
  s.move_delta_temp = measure;
  // While a finger moves, its delta is used directly. After that the last delta runs down to zero
  // by 100 per second, so the list glides: at 0.016 s a delta of 8 loses 1.6 per call.
  if (measure != 0.0f) {
    s.move_delta = measure;
  } else {
    const float dt = frame_time == ScrollFrameTime::engine ? eng::Time::deltaTime() : Functions::GetDeltaTime();
    s.move_delta = Functions::MoveTowards(s.move_delta, 0.0f, 100.0f * dt);
  }
  // The offset is not limited to the content here; the caller has to keep it in range.
  if (s.move_delta != 0.0f) offset_y += s.move_delta;
  if (presses == ScrollPresses::none) return;
  Functions::CanPress(scroll);
  if (presses == ScrollPresses::can_press_and_ver) Functions::CanPressVer(scroll);
}

void DragList(const std::shared_ptr<ClassUpdateScroll>& scroll, const Rect& rect, const Vector2& bars,
              float& offset_y) {
  // The scroll bars are cut from the area, so that a finger on a bar doesn't count as dragging the
  // list.
  UpdateScroll(scroll, Less(rect, bars), offset_y, ScrollFrameTime::paused_016, ScrollPresses::can_press);
}

void PlayClick(eng::Component& c) {
  if (auto* sound = c.GetComponent<eng::AudioSource>()) sound->Play();
}

// Once can_press is false the mark stays until a new touch begins, even if can_press recovers. The
// order matters: when a touch begins in a call where pressing is disallowed, the second test wins
// and the guard stays spoiled.
void DragGuard::Update(const ClassUpdateScroll& scroll) {
  for (const eng::Touch& touch : eng::Input::touches())
    if (touch.phase == eng::TouchPhase::Began) spoiled_ = false;
  if (!scroll.can_press) spoiled_ = true;
}

}  // namespace gui_placement
