#pragma once
// The placement rule every screen-scaled widget shares: screen units, anchors, sizes, text
// sizes and shadow distances, the touch test (touches count y up from the bottom, drawing
// counts it down from the top), the touch-scroll update of the scrolling widgets, and the
// shared font setting. The screen size is read anew at each use, so a resize or a turn of
// the device shows on the next frame.
//
// Where a widget computes its rectangle in the GUI pass (the lists), the frame step that
// follows tests touches and drags against the rectangle of the last pass: the touch area
// trails the drawing by one pass, on purpose.
#include <memory>
#include <string>

#include "data/functions.h"
#include "data/records/interface.h"
#include "data/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/input/input.h"
#include "engine/math/math.h"

class windows;
class global_windows;

// Font settings many widgets take in place of their own style, size and shadow.
class sc_gui_setting_font : public eng::Behaviour {
  ENG_COMPONENT(sc_gui_setting_font, eng::Behaviour)
 public:
  float font_size = 1;
  float shadow_size = 0.5f;
  std::shared_ptr<ClassTextParams> text_params = std::make_shared<ClassTextParams>();
  std::shared_ptr<eng::GUIStyle> gui_style;

  static void Reflect(eng::TypeBuilder<sc_gui_setting_font>& t);
};

namespace gui_placement {

// ---- screen units ----

int W();
int H();
// (W + H) / 3 as whole numbers: the library's unit.
float Scale();
// The button rule: 2W / 3 with size_x, else 2H / 3 with size_y, else Scale(); whole numbers.
float ButtonScale(bool size_x, bool size_y);
// The box and scroll-area rule: W / 1.5 for x, H / 1.5 for y (not rounded), else Scale().
float BoxScale(EnumGuiAxis axis);
// (W + H) / 300 as whole numbers: the list widgets' font step.
int FontStep();
// (W + H) / 2 as whole numbers.
int HalfSum();
// (W + H) * 0.0005: the unit of shadow distances.
float ShadowUnit();
// A shadow size in pixels.
float ShadowOffset(float shadow_size);
// Pairs and single units of an axis (W, H or the half-sum).
eng::Vector2 AxisFactors(EnumGuiAxis axis);
float AxisBase(EnumGuiAxis axis);

// ---- text sizes ----

// The scale rule: the whole part of (f + 1) * (scale / 100).
int ScaleFontSize(float font_size, float scale);
// The list rule: the whole part of (f + 1) * FontStep().
int StepFontSize(float font_size);

// The style, font size and shadow size a widget draws its text with: the font setting's
// when it is live (even with no style), else the widget's own.
struct TextMetrics {
  eng::GUIStyle* style = nullptr;
  float font_size = 0;
  float shadow_size = 0;
};
TextMetrics ResolveText(const eng::Ref<sc_gui_setting_font>& font_setting, const std::shared_ptr<eng::GUIStyle>& own,
                        float font_size, float shadow_size);

// A caption at `at` (the label rectangle), with a black copy `a` pixels right and down
// first when `shadow` is set (`shadow_text` when given: a text with colour tags needs an
// untagged shadow, or the shadow shows the colours); the tint is white at alpha afterwards.
void DrawShadowedText(const eng::GUIStyle& style, const std::string& text, const eng::Rect& at, float a, bool shadow,
                      float alpha = 1, const std::string& shadow_text = {});
// The skin a widget draws with: its own, else what its handle loads; null when neither.
eng::GuiSkin* SkinOf(const eng::AssetRef<eng::GuiSkin>& own, const std::shared_ptr<ResourcesSkin>& handle);
eng::AssetRef<eng::Texture> TextureOf(const eng::AssetRef<eng::Texture>& own,
                                      const std::shared_ptr<ResourcesTexture>& handle);
// The sound on a firing: the object's own source, else the clip once at `at`.
void PlayPress(eng::Component& c, const eng::AssetRef<eng::AudioClip>& fallback, const eng::Vector3& at,
               float volume = 1);

// ---- placement ----

// The object's local position and scale, x and y.
eng::Vector2 LocalPosition(const eng::Component& c);
eng::Vector2 LocalScale(const eng::Component& c);
// Screen fractions to pixels.
eng::Vector2 OfScreen(const eng::Vector2& fraction);
// (ls * scale) when proportional, else (ls.x * W, ls.y * H).
eng::Vector2 SizeBy(bool proporce, const eng::Vector2& local_scale, float scale);
// Offset from the anchor point to the top-left corner of a box of that size.
eng::Vector2 Anchor(EnumOrintation orientation, const eng::Vector2& size);
// set_orintation: the anchor table; else centred with center; else the top left.
eng::Vector2 CenterOffset(bool set_orintation, EnumOrintation orientation, bool center, const eng::Vector2& size);
eng::Rect RectAt(const eng::Vector2& corner, const eng::Vector2& size);
// (x, y, w - a, h - b): the rectangle less the bar strips at its right and bottom.
eng::Rect Less(const eng::Rect& rect, const eng::Vector2& bars);

// The axis placement of the new labels and buttons.
struct AxisPlacement {
  eng::Vector2 scale;           // size factors
  eng::Vector2 scale_position;  // position factors
  float base = 0;               // base length
  eng::Vector2 local_position;
  eng::Vector2 offset;
  eng::Vector2 position;
  eng::Vector2 size;
  eng::Vector2 center_pos;
  eng::Rect rect;
};
struct AxisInputs {
  EnumGuiAxis axis = EnumGuiAxis::none;
  EnumGuiAxis axis_position = EnumGuiAxis::none;
  EnumOrintation orintation = EnumOrintation::top_left;
  eng::Vector2 local_position;
  eng::Vector2 local_scale;
  eng::Vector2 global_position;  // the scroll offset
  eng::Vector2 offset_position, offset_x_position, offset_y_position, offset_xy_position;
  eng::Vector2 pixel_position, pixel_size;
};
AxisPlacement PlaceByAxis(const AxisInputs& in);

// The screen-fraction placement of the lists and inventory panels, computed in the GUI
// pass (so the frame step after it drags and tests against it): the vertical bar lies right
// of the inner area, the horizontal one below it.
struct FractionInputs {
  eng::Vector2 local_position;
  eng::Vector2 local_scale;
  eng::Vector2 pixel_position, pixel_size;
  eng::Vector2 scroll_size;      // bar thicknesses, fractions of W and H (or of the scale)
  bool height_less_bar = false;  // the view height loses the horizontal bar
  bool no_pixel_terms = false;
  bool scale_bars = false;  // scroll_size counts in Scale()
};
struct FractionPlacement {
  eng::Vector2 corner;  // x, y
  eng::Vector2 inner;   // inner width and height
  eng::Vector2 temp_scroll_size;
  float view_height = 0;
  eng::Rect rect;
};
FractionPlacement PlaceByFraction(const FractionInputs& in);
// The background frame around a view: margins of back_round_size times (W, H), or times
// Scale() with scale_margin.
eng::Rect BackgroundFrame(const eng::Vector2& corner, const eng::Vector2& view, const eng::Vector2& back_round_size,
                          bool scale_margin);
// Sizes a skin's bars for a scroll view: the vertical pair's fixed width and the horizontal
// pair's fixed height.
void SizeScrollBars(eng::GuiSkin& skin, const eng::Vector2& temp_scroll_size);

// ---- list selection ----

// While a list draws its count elements, a selection past the end comes back to the last.
void ClampSelection(int& select_num, int count);
// A tapped element: the click sound, the selection and the picked flag, then the battle
// manager (when set) or else the campaign manager (when set) is told.
void ReportSelection(eng::Component& list, int index, int& select_num, bool& picked, windows* script_windows,
                     global_windows* script_global_windows, int select_index);

// ---- touches ----

// A touch as a drawing point: (x, H - y).
eng::Vector2 TouchPoint(const eng::Touch& touch);
// The first touch of the frame, in the engine's order, whose point lies in rect; null when
// none does. Ignores the GUI switch: callers test it first.
const eng::Touch* FirstTouchIn(const eng::Rect& rect);

// ---- touch scrolling ----

enum class ScrollFrameTime {
  engine,      // the engine's frame time, 0 while time is stopped
  paused_016,  // the same with 0.016 s in place of 0
};
enum class ScrollPresses { none, can_press, can_press_and_ver };

// A vertical drag in `area` moves offset_y with the finger and, after release, it glides
// on, slowing by 100 px per frame each second; presses are gated by a 30 px move. Nothing
// is clamped here: the scroll view of the next GUI pass does that.
void UpdateScroll(const std::shared_ptr<ClassUpdateScroll>& scroll, const eng::Rect& area, float& offset_y,
                  ScrollFrameTime frame_time, ScrollPresses presses);

// The list's drag over its rectangle less the scroll bars, with paused frames counted as
// 0.016 s and presses gated by the move.
void DragList(const std::shared_ptr<ClassUpdateScroll>& scroll, const eng::Rect& rect, const eng::Vector2& bars,
              float& offset_y);

// A list's click sound: the audio source on the list's object, when it has one.
void PlayClick(eng::Component& c);

// Whether the touch now held has dragged a list further than a press may move. The press
// gate opens again in the frame the finger lifts, so the lift alone would still fire the
// button under it; a list asks this before it takes a click.
class DragGuard {
 public:
  // After the frame's scroll update.
  void Update(const ClassUpdateScroll& scroll);
  bool spoiled() const { return spoiled_; }

 private:
  bool spoiled_ = false;
};

}  // namespace gui_placement
