/*
 * Runs every component's GUI calls once per event and collects what the repaint pass draws.
 * RunFrame turns the frame's input into events, gives each a Layout pass and then its own pass,
 * and ends with a Layout and a Repaint pass. A press or wheel turn only makes controls offer
 * themselves; after the pass RunPass lets one win, and a value it changes waits in `pending` until
 * the control's next call. P() holds the state of one pass, S() what lasts between passes and
 * frames. Ids come from call order, so a component must make the same control calls in each pass
 * of a frame.
 */
#include "engine/gui/gui.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/services.h"
#include "engine/gui/gui_internal.h"
#include "engine/gui/rich_text.h"
#include "engine/io/utf.h"
#include "engine/text/text.h"

namespace eng::GUI {

// These settings last for one component's calls: ResetComponentState restores them before each
// component and after each pass, so a tint or matrix left set does not reach the next one.
Color color = Color::white();
Color backgroundColor = Color::white();
Color contentColor = Color::white();
bool enabled = true;
int depth = 0;
GuiSkin* skin = nullptr;
Matrix4x4 matrix = Matrix4x4::identity();

namespace detail {

Pass& P() {
  static Pass p;
  return p;
}
State& S() {
  static State* s = new State();  // never destroyed: components may draw until exit
  return *s;
}

uint64_t NextId() {
  Pass& p = P();
  // Per component and call order, so one component's controls keep their ids when
  // another component draws more or fewer.
  return (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p.component)) << 16) + (++p.counter);
}

const Frame& Top() {
  static const Frame base;
  // The empty base frame serves calls made before any pass has set up its frames, such as
  // RotateAroundPivot.
  return P().frames.empty() ? base : P().frames.back();
}

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that don't meet give a zero size rather than a negative one: x spans 0..10 and
  // 20..30 give x 20 and width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect ToScreen(const Rect& local) {
  const Frame& f = Top();
  // Adds the frame's offset only. The GUI matrix is not applied here; it travels with the command
  // and acts on the finished rectangle.
  return {local.x + f.offset.x, local.y + f.offset.y, local.width, local.height};
}

// The pointer of the current event in the current frame's coordinates.
Vector2 LocalPointer() {
  Vector2 p = P().event.mousePosition;
  // Undoes drawing in reverse: a control is moved by the frame's offset and then by the matrix, so
  // the pointer goes through the inverse matrix first and loses the offset last.
  if (!(matrix == Matrix4x4::identity())) {
    Vector3 q = matrix.inverse().MultiplyPoint3x4(Vector3(p.x, p.y, 0));
    p = {q.x, q.y};
  }
  return p - Top().offset;
}

bool IsPointer(EventType t) {
  return t == EventType::MouseDown || t == EventType::MouseUp || t == EventType::MouseDrag ||
         t == EventType::ScrollWheel;
}

// The pointer is over the rectangle and inside the current clip.
bool Hit(const Rect& local) {
  if (!IsPointer(P().event.type)) return false;
  const Vector2 p = LocalPointer();
  if (!local.Contains(p)) return false;
  const Frame& f = Top();
  // The clip is kept in screen pixels before the matrix, so the offset is added back to the local
  // pointer before the test.
  return !f.clipped || f.clip.Contains(p + f.offset);
}

// A press that a control may take.
bool Pressable() {
  const Event& e = P().event;
  // Requiring that nothing is held keeps a second finger from taking another control while the
  // first is still down.
  return e.type == EventType::MouseDown && e.button == 0 && enabled && S().hot == 0;
}

void Offer(uint64_t id, std::function<void()> apply) {
  Pass& p = P();
  // Overlapping controls may all offer in one pass. The depth is copied now because the global
  // changes as later controls and components run; the order number settles ties.
  p.candidates.push_back({id, depth, p.order++, std::move(apply)});
}

void OfferPress(uint64_t id, std::function<void()> then = {}) {
  // The action runs after the pass, when the event's finger should no longer be looked up, so the
  // finger is copied here. The capture state is stored with the press so that RunFrame can drop it
  // when a capture starts or ends.
  const int finger = P().event.fingerId;
  Offer(id, [id, finger, then = std::move(then)] {
    S().hot = id;
    S().hot_finger = finger;
    S().hot_captured = Input::captured();
    if (then) then();
  });
}

// The pointer that pressed `id` is the one of this event.
bool IsHot(uint64_t id) { return S().hot == id && P().event.fingerId == S().hot_finger; }

float Opacity() { return enabled ? 1.0f : 0.5f; }

Color BackgroundTint() {
  Color c = color * backgroundColor;
  c.a *= Opacity();
  return c;
}

Color TextTint(const Color& base) {
  Color c = base * contentColor * color;
  c.a *= Opacity();
  return c;
}

AssetRef<Font> StyleFontRef(const GUIStyle& style) {
  if (style.font) return style.font;
  return CurrentSkin().font;
}

// own_clip: a clip of the control itself (screen), within the frame's.
void Finish(DrawCommand&& c, const Rect* own_clip = nullptr) {
  c.depth = depth;
  const Frame& f = Top();
  if (f.clipped) {
    c.clipped = true;
    c.clip = f.clip;
  }
  if (own_clip) {
    // A control's own clip can only narrow the frame's, so a text field half scrolled out of view
    // stays cut at the view's edge.
    c.clip = c.clipped ? Intersect(c.clip, *own_clip) : *own_clip;
    c.clipped = true;
  }
  c.matrix = matrix;
  // A pure rotation about a point: angle from the matrix, pivot its fixed point.
  const float cs = matrix(0, 0), sn = matrix(1, 0);
  const float angle = std::atan2(sn, cs) * Mathf::Rad2Deg;
  // The pivot solves p = R·p + t. The determinant, 2 - 2cos, is zero without rotation, hence the
  // threshold. A quarter turn about (10, 0) has t = (10, -10) and determinant 2, which gives back
  // x = (10 + 10) / 2 = 10 and y = (10 - 10) / 2 = 0.
  if (std::fabs(angle) > 1e-4f) {
    const float tx = matrix(0, 3), ty = matrix(1, 3);
    const float det = (1 - cs) * (1 - cs) + sn * sn;
    c.angle = angle;
    c.pivot = {((1 - cs) * tx - sn * ty) / det, (sn * tx + (1 - cs) * ty) / det};
  }
  S().building.commands.push_back(std::move(c));
}

// Fills the command's text, colour and lines from its rectangle and font, so Styled must set those
// first. Empty text keeps its colour but gets no lines.
void LayoutText(DrawCommand& c, std::string_view text, const GUIStyle& style, bool rich) {
  RichText rt;
  if (rich) {
    rt = ParseRichText(text);
  } else {
    rt.plain = std::string(text);
    // Plain text becomes one span without a colour of its own, so the loop below treats both kinds
    // alike.
    if (!text.empty()) rt.spans.push_back({0, text.size(), std::nullopt});
  }
  c.text = rt.plain;
  c.text_color = TextTint(style.normal.textColor);
  if (rt.plain.empty()) return;
  const Font* font = c.font.get();
  const std::string_view plain = rt.plain;
  const Rect content = style.padding.Remove(c.rect);
  const float wrap = style.wordWrap && content.width > 0 ? content.width : 0;
  const auto spans = Text::WrapSpans(font, c.font_size, c.font_style, plain, wrap);
  const float lh = Text::LineHeight(font, c.font_size, c.font_style);
  const float block = lh * static_cast<float>(spans.size());
  // The alignment is read as a cell in a 3 by 3 grid, row by row, so this depends on the enum's
  // order: value 5 is column 2 (right) and row 1 (middle).
  const int h_align = static_cast<int>(style.alignment) % 3, v_align = static_cast<int>(style.alignment) / 3;
  // Text taller than its box is not held back: three 16-pixel lines centred in a height of 40 from
  // y 10 start at 10 + (40 - 48) / 2 = 6 and spill over both ends.
  float y = v_align == 0   ? content.y
            : v_align == 1 ? content.y + (content.height - block) * 0.5f
                           : content.yMax() - block;
  for (const Text::Span& sp : spans) {
    TextLine line;
    line.width = sp.width;
    line.height = lh;
    const float x = h_align == 0   ? content.x
                    : h_align == 1 ? content.x + (content.width - sp.width) * 0.5f
                                   : content.xMax() - sp.width;
    line.position = {x, y};
    for (const RichSpan& rs : rt.spans) {
      const size_t b = std::max(rs.begin, sp.begin), e = std::min(rs.end, sp.end);
      if (b >= e) continue;
      TextRun run;
      run.text = std::string(plain.substr(b, e - b));
      // Measured from the start of the line in one go, so the widths of separately measured runs
      // don't add up their differences.
      run.x =
          b == sp.begin ? 0 : Text::Measure(font, c.font_size, c.font_style, plain.substr(sp.begin, b - sp.begin)).x;
      run.width = Text::Measure(font, c.font_size, c.font_style, run.text).x;
      run.color = rs.color ? TextTint(*rs.color) : c.text_color;
      line.runs.push_back(std::move(run));
    }
    c.lines.push_back(std::move(line));
    y += lh;
  }
}

// Builds a command without queuing it, so callers can add fields such as `vertical` or the caret
// before they pass it to Finish.
DrawCommand Styled(DrawKind kind, const Rect& local, std::string_view text, const GUIStyle& style, bool rich) {
  DrawCommand c;
  c.kind = kind;
  c.rect = ToScreen(local);
  c.style_name = style.name;
  c.texture = style.normal.background;
  c.border = style.border;
  c.tint = BackgroundTint();
  c.font = StyleFontRef(style);
  c.font_size = StyleFontSize(style);
  c.font_style = style.fontStyle;
  c.alignment = style.alignment;
  c.word_wrap = style.wordWrap;
  LayoutText(c, text, style, rich);
  return c;
}

}  // namespace

void PushFrame(FrameKind kind, const Rect& local, Vector2 scroll, bool clip) {
  Pass& p = P();
  const Frame parent = Top();
  Frame f;
  f.kind = kind;
  // Subtracting the scroll makes content move against it. With a parent offset of (100, 50), a
  // view at (10, 20) and a scroll of (0, 30), the offset is (110, 40), so content at y 30 shows at
  // 70, the view's top.
  f.offset = parent.offset + local.position() - scroll;
  f.clipped = parent.clipped;
  f.clip = parent.clip;
  if (clip) {
    // ToScreen works in the frame on top of the stack, which must still be the parent, so the new
    // frame is pushed last. A nested clip can only shrink.
    const Rect r = ToScreen(local);
    f.clip = parent.clipped ? Intersect(parent.clip, r) : r;
    f.clipped = true;
  }
  p.frames.push_back(f);
}

void PopFrame(FrameKind kind, const char* what) {
  Pass& p = P();
  // The bottom frame belongs to the pass and is not popped here. An End call of the wrong kind
  // leaves the stack as it is, so EndGroup can't close a scroll view.
  if (p.frames.size() <= 1 || p.frames.back().kind != kind) {
    LogOnce(LogLevel::Warning, std::string("GUI: ") + what + " without its Begin call");
    return;
  }
  p.frames.pop_back();
}

const Font* StyleFont(const GUIStyle& style) { return StyleFontRef(style).get(); }
int StyleFontSize(const GUIStyle& style) { return style.fontSize > 0 ? style.fontSize : Text::kDefaultSize; }

float BarThickness(const GUIStyle& style, bool vertical) {
  if (style.isNone()) return 0;
  // The margin on the content side counts as part of the bar: a fixed width of 15 with a left
  // margin of 1 takes 16 pixels from the view.
  return vertical ? style.fixedWidth + static_cast<float>(style.margin.left)
                  : style.fixedHeight + static_cast<float>(style.margin.top);
}

void DrawStyled(DrawKind kind, const Rect& local, std::string_view text, const GUIStyle& style) {
  if (!IsRepaint()) return;
  Finish(Styled(kind, local, text, style, style.richText));
}

void WarnLayout(const char* what) {
  // One warning is given until ResetState, whatever the message; later ones, even different ones,
  // are dropped.
  if (S().warned_layout) return;
  S().warned_layout = true;
  LogWarning(std::string("GUI layout: ") + what);
}

// Takes as many ids as ScrollView does, so controls that follow are numbered as if a view had been
// called. The two counts must stay equal.
void ReserveScrollIds() {
  NextId();
  NextId();
  NextId();
}

// ---- scroll views ----

namespace {

constexpr float kWheelStep = 20;
constexpr float kMinThumb = 10;

// A default Bar is not shown, and HandleBar and DrawBar then do nothing, so ScrollView can pass
// both bars without checking.
struct Bar {
  bool shown = false;
  Rect track, thumb;
  float travel = 0;  // thumb travel in pixels
  float range = 0;   // offset range
  float min = 0;     // smallest offset
};

// The thumb covers the same share of the track as the view does of the content. A view of 100 over
// content of 400 on a track of 100 gives a thumb of 25, travel 75 and range 300; a scroll of 150
// puts the thumb 37.5 along.
Bar MakeBar(bool vertical, const Rect& track, float visible, float content_start, float content_size, float scroll,
            const GUIStyle& thumb_style) {
  Bar b;
  b.shown = true;
  b.track = track;
  const float len_total = vertical ? track.height : track.width;
  b.range = std::max(0.0f, content_size - visible);
  b.min = content_start;
  const float min_thumb = std::max(vertical ? thumb_style.fixedHeight : thumb_style.fixedWidth, kMinThumb);
  float len = content_size > 0 ? len_total * std::min(1.0f, visible / content_size) : len_total;
  // The minimum keeps the thumb large enough to grab in long content; the cap lets it fill a track
  // shorter than that minimum, leaving no travel.
  len = std::min(std::max(len, min_thumb), len_total);
  b.travel = len_total - len;
  const float t = b.range > 0 ? (scroll - content_start) / b.range : 0;
  const float at = b.travel * std::clamp(t, 0.0f, 1.0f);
  // Across the bar the thumb keeps its fixed size, centred on the track.
  if (vertical) {
    const float w = thumb_style.fixedWidth > 0 ? thumb_style.fixedWidth : track.width;
    b.thumb = {track.x + (track.width - w) * 0.5f, track.y + at, w, len};
  } else {
    const float h = thumb_style.fixedHeight > 0 ? thumb_style.fixedHeight : track.height;
    b.thumb = {track.x + at, track.y + (track.height - h) * 0.5f, len, h};
  }
  return b;
}

// The inverse of MakeBar's placement: with travel 75 and range 300, a thumb start 37.5 along the
// track gives 150. With no travel the result is the smallest offset.
float BarValue(const Bar& b, bool vertical, float pointer_minus_offset) {
  const float start = vertical ? b.track.y : b.track.x;
  const float t = b.travel > 0 ? (pointer_minus_offset - start) / b.travel : 0;
  return b.min + std::clamp(t, 0.0f, 1.0f) * b.range;
}

// Press, drag and release of one bar; returns the offset on that axis.
float HandleBar(uint64_t id, const Bar& b, bool vertical, float value) {
  if (!b.shown) return value;
  const Event& e = P().event;
  const auto along = [&] {
    const Vector2 p = LocalPointer();
    return vertical ? p.y : p.x;
  };
  switch (e.type) {
    case EventType::MouseDown:
      if (Pressable() && Hit(b.track)) {
        const float at = along();
        const bool on_thumb = Hit(b.thumb);
        const float thumb_start = vertical ? b.thumb.y : b.thumb.x;
        const float thumb_len = vertical ? b.thumb.height : b.thumb.width;
        // On the thumb, the grabbed point stays under the pointer. Elsewhere on the track, half
        // the thumb's length is used, so the thumb jumps to centre itself on the pointer.
        const float offset = on_thumb ? at - thumb_start : thumb_len * 0.5f;
        const float jumped = BarValue(b, vertical, at - offset);
        OfferPress(id, [id, offset, on_thumb, jumped] {
          S().drag_offset = offset;
          if (!on_thumb) S().pending[id] = jumped;
        });
      }
      break;
    case EventType::MouseDrag:
      // The pointer's place is not tested, so a drag goes on when it leaves the bar; BarValue
      // holds the result within the range.
      if (IsHot(id) && enabled) value = BarValue(b, vertical, along() - S().drag_offset);
      break;
    case EventType::MouseUp:
      if (IsHot(id)) S().hot = 0;
      break;
    default:
      break;
  }
  return value;
}

void DrawBar(const Bar& b, bool vertical, const GUIStyle& track_style, const GUIStyle& thumb_style) {
  if (!b.shown || !IsRepaint()) return;
  DrawCommand t = Styled(DrawKind::ScrollbarTrack, b.track, {}, track_style, false);
  t.vertical = vertical;
  Finish(std::move(t));
  DrawCommand th = Styled(DrawKind::ScrollbarThumb, b.thumb, {}, thumb_style, false);
  th.vertical = vertical;
  Finish(std::move(th));
}

}  // namespace

Vector2 ScrollView(const Rect& pos, Vector2 scroll, const Rect& view, bool always_h, bool always_v,
                   const GUIStyle& hbar, const GUIStyle& vbar) {
  // All three ids are taken on every call, whether or not the bars show, so a bar that appears
  // doesn't renumber the controls after it.
  const uint64_t id_view = NextId(), id_h = NextId(), id_v = NextId();
  State& s = S();
  // A jump or wheel step accepted after an earlier pass replaces the caller's offset here and is
  // erased, so it applies once. The view's own id carries the wheel and acts on the vertical axis.
  for (auto [id, axis] : std::initializer_list<std::pair<uint64_t, int>>{{id_h, 0}, {id_v, 1}, {id_view, 1}}) {
    if (auto it = s.pending.find(id); it != s.pending.end()) {
      (axis == 0 ? scroll.x : scroll.y) = it->second;
      s.pending.erase(it);
    }
  }
  const bool allow_h = !hbar.isNone(), allow_v = !vbar.isNone();
  const float hb = BarThickness(hbar, false), vb = BarThickness(vbar, true);
  bool need_h = always_h && allow_h, need_v = always_v && allow_v;
  float vis_w = pos.width, vis_h = pos.height;
  // One bar takes room that can make the other necessary, hence two rounds. In a 100 by 100 view
  // with 15-pixel bars, content of 95 by 150 first needs the vertical bar; the width left is 85,
  // so the second round adds the horizontal one.
  for (int round = 0; round < 2; ++round) {
    vis_w = std::max(0.0f, pos.width - (need_v ? vb : 0));
    vis_h = std::max(0.0f, pos.height - (need_h ? hb : 0));
    if (allow_h && view.width > vis_w) need_h = true;
    if (allow_v && view.height > vis_h) need_v = true;
  }
  vis_w = std::max(0.0f, pos.width - (need_v ? vb : 0));
  vis_h = std::max(0.0f, pos.height - (need_h ? hb : 0));

  const auto clamp_axis = [](float v, float start, float size, float visible) {
    // std::clamp would pass a NaN through, so it goes back to the start. Content smaller than the
    // view also stays at the start.
    if (std::isnan(v)) return start;
    return std::clamp(v, start, std::max(start, start + size - visible));
  };
  scroll.x = clamp_axis(scroll.x, view.x, view.width, vis_w);
  scroll.y = clamp_axis(scroll.y, view.y, view.height, vis_h);

  const GuiSkin& sk = CurrentSkin();
  Bar bv, bh;
  // A bar's margin on the content side separates it from the content.
  if (need_v)
    bv = MakeBar(true, {pos.xMax() - vbar.fixedWidth, pos.y, vbar.fixedWidth, vis_h}, vis_h, view.y, view.height,
                 scroll.y, sk.verticalScrollbarThumb);
  if (need_h)
    bh = MakeBar(false, {pos.x, pos.yMax() - hbar.fixedHeight, vis_w, hbar.fixedHeight}, vis_w, view.x, view.width,
                 scroll.x, sk.horizontalScrollbarThumb);
  scroll.y = HandleBar(id_v, bv, true, scroll.y);
  scroll.x = HandleBar(id_h, bh, false, scroll.x);

  const Event& e = P().event;
  const Rect visible{pos.x, pos.y, vis_w, vis_h};
  // A view whose content fits in height makes no offer, which leaves the wheel to a view around
  // it. Of two nested views that both offer at the same depth, the inner one wins because it
  // offers later.
  if (e.type == EventType::ScrollWheel && enabled && Hit(visible) && view.height > vis_h) {
    // A positive delta moves towards the top: from offset 50, a delta of 1 gives 30.
    const float to = clamp_axis(scroll.y - e.delta.y * kWheelStep, view.y, view.height, vis_h);
    Offer(id_view, [id_view, to] { S().pending[id_view] = to; });
  }
  if (IsRepaint()) {
    Finish(Styled(DrawKind::ScrollView, pos, {}, sk.scrollView, false));
    // Thumbs from the final offset.
    if (need_v) bv = MakeBar(true, bv.track, vis_h, view.y, view.height, scroll.y, sk.verticalScrollbarThumb);
    if (need_h) bh = MakeBar(false, bh.track, vis_w, view.x, view.width, scroll.x, sk.horizontalScrollbarThumb);
    DrawBar(bv, true, vbar, sk.verticalScrollbarThumb);
    DrawBar(bh, false, hbar, sk.horizontalScrollbarThumb);
  }
  // Content point c shows at pos + (c - scroll).
  PushFrame(FrameKind::Scroll, visible, scroll);
  return scroll;
}

}  // namespace detail

using namespace detail;

const Event& CurrentEvent() {
  static const Event none;
  return P().active ? P().event : none;
}

void RotateAroundPivot(float angle, Vector2 pivot) {
  // The matrix acts after the frame offset, so the pivot is moved to screen pixels first.
  const Vector2 p = pivot + Top().offset;
  const float r = angle * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
  Matrix4x4 m = Matrix4x4::identity();
  m(0, 0) = c;
  m(0, 1) = -s;
  m(1, 0) = s;
  m(1, 1) = c;
  // The translation p - R·p leaves the pivot where it was.
  m(0, 3) = p.x - (c * p.x - s * p.y);
  m(1, 3) = p.y - (s * p.x + c * p.y);
  // Multiplying on the left applies this rotation after whatever the matrix already does.
  matrix = m * matrix;
}

GuiSkin& DefaultSkin() { return *Resources::DefaultSkin(); }

GuiSkin& CurrentSkin() { return skin ? *skin : DefaultSkin(); }

// ---- controls ----

void Label(const Rect& r, std::string_view text) { Label(r, text, CurrentSkin().label); }
void Label(const Rect& r, std::string_view text, const GUIStyle& style) {
  if (IsRepaint()) DrawStyled(DrawKind::Label, r, text, style);
}

void Box(const Rect& r, std::string_view text) { Box(r, text, CurrentSkin().box); }
void Box(const Rect& r, std::string_view text, const GUIStyle& style) {
  if (IsRepaint()) DrawStyled(DrawKind::Box, r, text, style);
}

bool Button(const Rect& r, std::string_view text) { return Button(r, text, CurrentSkin().button); }
bool Button(const Rect& r, std::string_view text, const GUIStyle& style) {
  if (!InPass()) return false;
  // Taken before the switch so that each event type uses up the same id; a control that skipped it
  // in some passes would shift the ids of those after it.
  const uint64_t id = NextId();
  bool clicked = false;
  switch (P().event.type) {
    case EventType::MouseDown:
      if (Pressable() && Hit(r)) OfferPress(id);
      break;
    case EventType::MouseUp:
      if (IsHot(id)) {
        // The hold ends on any release by the pressing finger. A click also needs the release to
        // be over the button, not canceled, and the GUI enabled, so sliding off the button calls
        // it off.
        S().hot = 0;
        clicked = enabled && !P().event.canceled && Hit(r);
      }
      break;
    case EventType::Repaint:
      DrawStyled(DrawKind::Button, r, text, style);
      break;
    default:
      break;
  }
  return clicked;
}

void DrawTexture(const Rect& r, const AssetRef<Texture>& texture, ScaleMode mode, bool alpha_blend,
                 float image_aspect) {
  if (!IsRepaint() || !texture) return;
  Rect rect = r, uv{0, 0, 1, 1};
  // The caller's aspect wins, then the texture's own size; a texture without a size counts as
  // square, which avoids a division by zero.
  const float aspect = image_aspect > 0 ? image_aspect
                       : texture->height > 0 && texture->width > 0
                           ? static_cast<float>(texture->width) / texture->height
                           : 1.0f;
  if (mode != ScaleMode::StretchToFill && r.width > 0 && r.height > 0) {
    const float ra = r.width / r.height;
    if (mode == ScaleMode::ScaleToFit) {
      // A square texture in a 200 by 100 rectangle has ra 2 against aspect 1, so it is drawn 100
      // wide and moved 50 to the right.
      if (ra > aspect) {
        rect.width = r.height * aspect;
        rect.x = r.x + (r.width - rect.width) * 0.5f;
      } else {
        rect.height = r.width / aspect;
        rect.y = r.y + (r.height - rect.height) * 0.5f;
      }
    } else if (ra > aspect) {
      // Cropping keeps the rectangle and narrows the texture instead: the same square texture in
      // 200 by 100 shows its middle half, uv height 0.5 from y 0.25.
      uv.height = aspect / ra;
      uv.y = (1 - uv.height) * 0.5f;
    } else {
      uv.width = ra / aspect;
      uv.x = (1 - uv.width) * 0.5f;
    }
  }
  DrawCommand c;
  c.kind = DrawKind::Texture;
  c.rect = ToScreen(rect);
  c.texture = texture;
  c.uv = uv;
  c.alpha_blend = alpha_blend;
  c.tint = color;
  c.tint.a *= Opacity();
  Finish(std::move(c));
}

void DrawTextureWithTexCoords(const Rect& r, const AssetRef<Texture>& texture, const Rect& tc, bool alpha_blend) {
  if (!IsRepaint() || !texture) return;
  DrawCommand c;
  c.kind = DrawKind::Texture;
  c.rect = ToScreen(r);
  c.texture = texture;
  // The caller's coordinates count y from the bottom, the command's from the top: y 0 with height
  // 0.25 becomes 0.75.
  c.uv = {tc.x, 1 - (tc.y + tc.height), tc.width, tc.height};
  c.alpha_blend = alpha_blend;
  c.tint = color;
  c.tint.a *= Opacity();
  Finish(std::move(c));
}

float HorizontalSlider(const Rect& r, float value, float left, float right) {
  return HorizontalSlider(r, value, left, right, CurrentSkin().horizontalSlider, CurrentSkin().horizontalSliderThumb);
}

float HorizontalSlider(const Rect& r, float value, float left, float right, const GUIStyle& slider,
                       const GUIStyle& thumb) {
  // `left` may be the larger end, so the bounds are put in order; std::clamp requires that.
  const auto clamp_value = [&](float v) { return std::clamp(v, std::min(left, right), std::max(left, right)); };
  if (!InPass()) return clamp_value(value);
  const uint64_t id = NextId();
  State& s = S();
  if (auto it = s.pending.find(id); it != s.pending.end()) {
    value = it->second;
    s.pending.erase(it);
  }
  // A NaN would come through the clamp unchanged, so it is replaced first.
  if (std::isnan(value)) value = left;
  value = clamp_value(value);
  const float thumb_w = thumb.fixedWidth > 0 ? thumb.fixedWidth : r.height;
  const float thumb_h =
      thumb.fixedHeight > 0 ? thumb.fixedHeight : r.height - static_cast<float>(slider.padding.vertical());
  const float x0 = r.x + static_cast<float>(slider.padding.left);
  const float travel = std::max(0.0f, r.width - static_cast<float>(slider.padding.horizontal()) - thumb_w);
  const auto thumb_rect = [&](float v) {
    // Works for a reversed slider too: from 10 to 0, the value 2.5 gives (2.5 - 10) / (0 - 10) =
    // 0.75. Equal ends put the thumb at the start instead of dividing by zero.
    const float t = right != left ? std::clamp((v - left) / (right - left), 0.0f, 1.0f) : 0.0f;
    return Rect{x0 + t * travel, r.y + static_cast<float>(slider.padding.top + thumb.margin.top), thumb_w, thumb_h};
  };
  const auto value_at = [&](float thumb_x) {
    const float t = travel > 0 ? std::clamp((thumb_x - x0) / travel, 0.0f, 1.0f) : 0.0f;
    return left + t * (right - left);
  };
  const Rect th = thumb_rect(value);
  switch (P().event.type) {
    case EventType::MouseDown:
      // The thumb is tested as well as the track because its fixed size and margin can make it
      // reach outside the track.
      if (Pressable() && (Hit(r) || Hit(th))) {
        const float px = LocalPointer().x;
        const bool on_thumb = Hit(th);
        const float offset = on_thumb ? px - th.x : thumb_w * 0.5f;
        // A press on the thumb leaves the value as it is. Elsewhere the thumb is centred on the
        // pointer: with a 10-pixel thumb, travel 100 and a press 55 past x0, the value is the one
        // at 50, halfway.
        const float to = on_thumb ? value : value_at(px - offset);
        OfferPress(id, [id, offset, to] {
          S().drag_offset = offset;
          S().pending[id] = to;
        });
      }
      break;
    case EventType::MouseDrag:
      // A drag changes the returned value at once, with no offer, since only the held control can
      // react to it.
      if (IsHot(id) && enabled) value = value_at(LocalPointer().x - s.drag_offset);
      break;
    case EventType::MouseUp:
      if (IsHot(id)) s.hot = 0;
      break;
    case EventType::Repaint:
      DrawStyled(DrawKind::SliderTrack, r, {}, slider);
      DrawStyled(DrawKind::SliderThumb, thumb_rect(value), {}, thumb);
      break;
    default:
      break;
  }
  return value;
}

std::string TextField(const Rect& r, std::string_view text, int max_length) {
  return TextField(r, text, max_length, CurrentSkin().textField);
}

// The field keeps no text of its own: it returns an edited copy, and the caller must store that
// and pass it back in the next call or the typing is lost.
std::string TextField(const Rect& r, std::string_view text, int max_length, const GUIStyle& style) {
  std::string out(text);
  if (!InPass()) return out;
  const uint64_t id = NextId();
  State& s = S();
  const Event& e = P().event;
  const bool focused = s.keyboard == id;
  switch (e.type) {
    case EventType::MouseDown:
      if (Pressable() && Hit(r)) OfferPress(id);
      break;
    case EventType::MouseUp:
      if (IsHot(id)) {
        s.hot = 0;
        // Focus comes on release over the field, not on the press. RunPass has by then cleared the
        // focus of another field at the press.
        if (enabled && !e.canceled && Hit(r)) s.keyboard = id;
      }
      break;
    case EventType::TextInput:
      if (focused && enabled) {
        const std::string typed = SanitizeUtf8(e.text);
        // The length limit counts UTF-16 units, in which a character of four UTF-8 bytes takes
        // two. With a limit of 5 and 4 units used, such a character doesn't fit, and the rest of
        // the typed text is dropped with it.
        size_t units = Utf16Length(out);
        for (size_t i = 0; i < typed.size();) {
          size_t n = i + 1;
          while (n < typed.size() && (static_cast<unsigned char>(typed[n]) & 0xC0) == 0x80) ++n;
          const std::string_view ch(typed.data() + i, n - i);
          i = n;
          if (static_cast<unsigned char>(ch[0]) < 0x20 || ch[0] == 0x7F) continue;  // one line, no controls
          const size_t add = ch.size() == 4 ? 2 : 1;
          if (max_length >= 0 && units + add > static_cast<size_t>(max_length)) break;
          out.append(ch);
          units += add;
        }
      }
      break;
    case EventType::KeyDown:
      if (focused && enabled && e.key == KeyCode::Backspace && !out.empty()) {
        // Steps back over continuation bytes to the character's first byte, so a two-byte letter
        // goes in one stroke and the text stays valid UTF-8.
        size_t n = out.size() - 1;
        while (n > 0 && (static_cast<unsigned char>(out[n]) & 0xC0) == 0x80) --n;
        out.erase(n);
      }
      break;
    case EventType::Repaint: {
      // Rich text is off, so typed tags show as they are and the caret's byte offset matches the
      // text drawn.
      DrawCommand c = Styled(DrawKind::TextField, r, out, style, false);
      c.focused = focused;
      // Typing appends and Backspace removes from the end, so the caret's place is the end of the
      // text.
      c.caret = out.size();
      // The text stays inside its field.
      const Rect field = ToScreen(r);
      Finish(std::move(c), &field);
      break;
    }
    default:
      break;
  }
  return out;
}

Vector2 BeginScrollView(const Rect& position, Vector2 scroll, const Rect& view, bool always_h, bool always_v) {
  const GuiSkin& sk = CurrentSkin();
  return BeginScrollView(position, scroll, view, always_h, always_v, sk.horizontalScrollbar, sk.verticalScrollbar);
}
Vector2 BeginScrollView(const Rect& position, Vector2 scroll, const Rect& view, const GUIStyle& hbar,
                        const GUIStyle& vbar) {
  return BeginScrollView(position, scroll, view, false, false, hbar, vbar);
}
Vector2 BeginScrollView(const Rect& position, Vector2 scroll, const Rect& view, bool always_h, bool always_v,
                        const GUIStyle& hbar, const GUIStyle& vbar) {
  if (!InPass()) return scroll;
  return ScrollView(position, scroll, view, always_h, always_v, hbar, vbar);
}
void EndScrollView() {
  if (InPass()) PopFrame(FrameKind::Scroll, "EndScrollView");
}

void BeginGroup(const Rect& position) {
  if (InPass()) PushFrame(FrameKind::Group, position);
}
void EndGroup() {
  if (InPass()) PopFrame(FrameKind::Group, "EndGroup");
}

Vector2 CalcSize(const GUIStyle& style, std::string_view text) {
  const std::string plain = style.richText ? ParseRichText(text).plain : std::string(text);
  const Vector2 m = Text::Measure(StyleFont(style), StyleFontSize(style), style.fontStyle, plain);
  // A fixed size replaces the measured one, padding included. Otherwise text of 40 by 16 with 4
  // pixels of padding on each side gives 48 by 24. Wrapping plays no part here; CalcHeight covers
  // it.
  return {style.fixedWidth > 0 ? style.fixedWidth : m.x + static_cast<float>(style.padding.horizontal()),
          style.fixedHeight > 0 ? style.fixedHeight : m.y + static_cast<float>(style.padding.vertical())};
}

float CalcHeight(const GUIStyle& style, std::string_view text, float width) {
  if (style.fixedHeight > 0) return style.fixedHeight;
  const std::string plain = style.richText ? ParseRichText(text).plain : std::string(text);
  const Font* font = StyleFont(style);
  const int size = StyleFontSize(style);
  // As drawn: a wrapping style wraps to the width inside its padding, when there is one.
  const float inner = width - static_cast<float>(style.padding.horizontal());
  const float wrap = style.wordWrap && inner > 0 ? inner : 0;
  // Uses the same wrapping and line height as LayoutText, and must go on doing so for the drawn
  // text to fit. Three lines of 16 with 8 of vertical padding give 56.
  const size_t lines = Text::WrapSpans(font, size, style.fontStyle, plain, wrap).size();
  return static_cast<float>(lines) * Text::LineHeight(font, size, style.fontStyle) +
         static_cast<float>(style.padding.vertical());
}

// Ids are built from component addresses, so a held, focused or pending id kept here could match a
// new component at an old address.
void ResetState() {
  State& s = S();
  s.hot = 0;
  s.hot_finger = -1;
  s.hot_captured = false;
  s.keyboard = 0;
  s.pending.clear();
  s.layouts.clear();
  s.building = {};
  s.last = {};
  s.canvas.clear();
  s.warned_layout = false;
}

const DrawList& LastFrameDrawList() { return S().last; }

// Replaces any earlier submission for the frame instead of adding to it, so one call must bring
// all the commands.
void SubmitCanvasCommands(std::vector<DrawCommand> commands) { S().canvas = std::move(commands); }

// ---- the pass ----

namespace {

void ResetComponentState() {
  color = backgroundColor = contentColor = Color::white();
  enabled = true;
  depth = 0;
  skin = nullptr;
  matrix = Matrix4x4::identity();
}

void EndComponent() {
  Pass& p = P();
  // The first BeginComponent of a pass has no component before it, so there is nothing to close.
  if (!p.component && p.frames.size() <= 1 && p.stack.empty()) return;
  LayoutEndComponent();
  if (p.frames.size() > 1) {
    LogOnce(LogLevel::Warning, "GUI: a scroll view, group or area was left open");
    // Only the pass's base frame stays, so a group left open can't shift or clip the next
    // component.
    p.frames.resize(1);
  }
  p.component = nullptr;
}

void BeginComponent(const Component& c) {
  // A component is closed when the next one begins; RunPass closes the last one itself.
  EndComponent();
  Pass& p = P();
  p.component = &c;
  // Numbering restarts for each component and pass, which is what makes a control's id the same
  // from one pass to the next.
  p.counter = 0;
  ResetComponentState();
  LayoutBeginComponent();
}

// `holders_only`: an input capture takes the event, so only its holders' calls run.
void RunPass(const Event& e, bool holders_only) {
  Pass& p = P();
  p.event = e;
  p.active = true;
  p.component = nullptr;
  p.frames.assign(1, Frame{});
  p.candidates.clear();
  p.order = 0;
  p.stack.clear();
  p.layout = nullptr;
  static const std::function<bool(const Component&)> holders = [](const Component& c) { return Input::Holds(c); };
  Runtime::Get().RunGuiCalls([](Component& c) { BeginComponent(c); },
                             holders_only ? holders : std::function<bool(const Component&)>{});
  EndComponent();
  p.active = false;
  ResetComponentState();

  State& s = S();
  if (e.type == EventType::MouseDown || e.type == EventType::ScrollWheel) {
    // The lowest depth wins and, among equals, the latest call, which is the control drawn on top.
    // Offers with depth 0, 1 and 0 in that order go to the third.
    const Candidate* best = nullptr;
    for (const Candidate& c : p.candidates)
      if (!best || c.depth < best->depth || (c.depth == best->depth && c.order > best->order)) best = &c;
    // A press that lands on nothing, or on a control other than the focused field, takes the
    // keyboard focus away.
    if (e.type == EventType::MouseDown && (!best || best->id != s.keyboard)) s.keyboard = 0;
    if (best) best->apply();
  }
  // Runs after the components so that the held control sees its release first. It also frees a
  // hold whose control was not called in this pass.
  if (e.type == EventType::MouseUp && e.fingerId == s.hot_finger) s.hot = 0;
  p.candidates.clear();
}

// `whole`: as the holders of an input capture see it.
bool PointerHeld(int finger, bool whole) {
  // A negative finger stands for the mouse. A finger that is no longer in the touch list counts as
  // released.
  if (finger < 0) return whole ? Input::Holder::GetMouseButton(0) : Input::GetMouseButton(0);
  for (const Touch& t : whole ? Input::Holder::touches() : Input::touches())
    if (t.fingerId == finger) return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
  return false;
}

void RunFrame() {
  State& s = S();
  const long long frame = Runtime::Get().frame_count;
  s.building = {};
  s.building.screen_width = Screen::width();
  s.building.screen_height = Screen::height();
  // The canvas commands open the list and the GUI's are appended behind them.
  s.building.commands = std::move(s.canvas);
  s.canvas.clear();

  const float h = static_cast<float>(Screen::height());
  Event layout;
  layout.type = EventType::Layout;
  // Under an input capture the events go to its holders alone; everyone draws.
  const bool captured = Input::captured();
  for (const InputEvent& ie : captured ? Input::Holder::events() : Input::events()) {
    Event e;
    e.button = ie.button;
    e.fingerId = ie.fingerId;
    // Input counts y from the bottom and the GUI from the top: on a screen 600 high, y 100 becomes
    // 500. Drag deltas change sign likewise, while a scroll delta is put back unchanged below.
    e.mousePosition = {ie.position.x, h - ie.position.y};
    e.delta = {ie.delta.x, -ie.delta.y};
    e.key = ie.key;
    e.text = ie.text;
    e.canceled = ie.canceled;
    switch (ie.type) {
      case InputEvent::Type::MouseDown:
        e.type = EventType::MouseDown;
        break;
      case InputEvent::Type::MouseUp:
        e.type = EventType::MouseUp;
        break;
      case InputEvent::Type::MouseDrag:
        e.type = EventType::MouseDrag;
        break;
      case InputEvent::Type::Scroll:
        e.type = EventType::ScrollWheel;
        e.delta = ie.delta;
        break;
      case InputEvent::Type::KeyDown:
        e.type = EventType::KeyDown;
        break;
      case InputEvent::Type::Text:
        e.type = EventType::TextInput;
        break;
      default:
        continue;
    }
    layout.mousePosition = e.mousePosition;
    // The Layout pass comes first, with the same pointer position and the same components, so that
    // automatic layout is up to date when the event's own pass runs.
    RunPass(layout, captured);
    RunPass(e, captured);
  }
  // Runs for everyone even under a capture, because everyone draws in the Repaint pass that
  // follows.
  RunPass(layout, false);
  Event repaint = layout;
  repaint.type = EventType::Repaint;
  RunPass(repaint, false);
  // Replaced only once the repaint is complete, so code that asks during the frame still gets the
  // previous list.
  s.last = std::move(s.building);
  s.building = {};
  // A release we never saw, or a press from the other side of a capture's start or end.
  if (s.hot != 0 && (s.hot_captured != captured || !PointerHeld(s.hot_finger, captured))) s.hot = 0;
  // Layout data not touched in this frame is dropped, so entries of components that stopped
  // drawing don't pile up.
  for (auto it = s.layouts.begin(); it != s.layouts.end();)
    it = it->second.frame == frame ? std::next(it) : s.layouts.erase(it);
}

}  // namespace

}  // namespace eng::GUI

namespace eng {

void services::InstallGui(Runtime& rt) { rt.AddPhaseHook(Phase::Gui, GUI::RunFrame, "gui"); }
void services::ResetGui() { GUI::ResetState(); }

}  // namespace eng
