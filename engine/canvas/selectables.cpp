/*
 * Turns pointer events, keys and script calls into the state and values of buttons, toggles,
 * sliders, scrollbars, scrolling areas, drop-downs and input fields. The setters of toggles,
 * sliders, scrollbars and drop-downs funnel into a Set that corrects the request, updates what is
 * shown and calls listeners last, so the notifying and silent variants follow the same rules.
 * Toggles of a group switch one another off through it, and input fields share one focus pointer.
 * ScrollRect::Step and InputField::ProcessKeys carry on between events: they advance motion by
 * elapsed time and read the keyboard.
 */
#include "engine/canvas/selectables.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas_internal.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace eng::UI {

// ---- Selectable ----

bool Selectable::IsInteractable() const {
  // The element's own flag and that of its canvas group must both allow it.
  return interactable && canvas_detail::GroupOf(gameObject()).interactable;
}

// The order is the priority: a disabled element shows as disabled even while held, and a held one
// as pressed even while hovered.
Selectable::State Selectable::currentState() const {
  if (!IsInteractable()) return Disabled;
  if (pressed_) return Pressed;
  if (hovers_ > 0) return Highlighted;
  return Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
}
// Unlike the press, the release is taken without asking IsInteractable, so an element disabled
// while held does not stay pressed.
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }
// A count rather than a flag, since the mouse and several fingers can be over the element at once.
void Selectable::OnPointerEnter(PointerEventData&) { ++hovers_; }
// An exit can arrive after OnDisable has zeroed the count, which must not go below 0.
void Selectable::OnPointerExit(PointerEventData&) { hovers_ = std::max(0, hovers_ - 1); }
void Selectable::OnDisable() {
  pressed_ = false;
  hovers_ = 0;
}

void Selectable::ApplyTransition() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  const State s = currentState();
  if (transition == ColorTint) {
    const Color c = s == Disabled      ? colors.disabledColor
                    : s == Pressed     ? colors.pressedColor
                    : s == Highlighted ? colors.highlightedColor
                                       : colors.normalColor;
    const float k = colors.colorMultiplier;
    // The multiplier scales alpha too. Only the tint is written, so the graphic's own colour
    // survives state changes.
    g->SetTint(Color{c.r * k, c.g * k, c.b * k, c.a * k});
  } else if (transition == SpriteSwap) {
    if (auto* img = dynamic_cast<Image*>(g)) {
      // The normal sprite is the image's own, remembered at the first swap.
      if (!has_normal_sprite_) normal_sprite_ = img->sprite, has_normal_sprite_ = true;
      const SpriteRef& want = s == Disabled      ? spriteState.disabledSprite
                              : s == Pressed     ? spriteState.pressedSprite
                              : s == Highlighted ? spriteState.highlightedSprite
                                                 : normal_sprite_;
      // A state without a sprite shows the normal one. After the first swap this transition owns
      // the image's sprite and writes it again at each call.
      img->sprite = want ? want : normal_sprite_;
    }
  }
}

// ---- PushButton ----

void PushButton::OnPointerClick(PointerEventData&) { Press(); }

// Shared by clicks and script calls, so both are ignored while the button is disabled or not
// interactable.
void PushButton::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

// ---- Toggle and group ----

void Toggle::Start() {
  if (group) group->Register(this);
  // Shows the mark for the starting value without calling listeners, as nothing has changed yet.
  if (graphic) graphic->SetEnabled(isOn);
}

void Toggle::OnDestroy() {
  if (group) group->Unregister(this);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (ToggleGroup* g = group.get()) {
    // Registering is repeatable, so a toggle set before its Start, or given a group later, still
    // joins before the group's rule is checked.
    g->Register(this);
    // The group keeps one on unless it may be switched off.
    if (!on && isOn && !g->allowSwitchOff && !g->AnyTogglesOnBut(this)) on = true;
  }
  // A refused switch-off ends here as well: `on` was turned back to true, so nothing changes and
  // no listener runs.
  if (isOn == on) return;
  isOn = on;
  if (graphic) graphic->SetEnabled(on);
  // The others go off, and tell their listeners, before this toggle's own listeners run; those
  // then find the group already settled.
  if (on && group) group->NotifyOn(this, notify);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn);
}

// Joining switches nothing off: two toggles that both start on stay on until a toggle of the group
// is turned on.
void ToggleGroup::Register(Toggle* t) {
  for (const auto& r : toggles_)
    if (r.get() == t) return;
  toggles_.push_back(Ref<Toggle>(t));
}

void ToggleGroup::Unregister(Toggle* t) {
  // References whose toggle is gone are dropped in the same sweep.
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

bool ToggleGroup::AnyTogglesOn() const { return AnyTogglesOnBut(nullptr); }

bool ToggleGroup::AnyTogglesOnBut(const Toggle* but) const {
  for (const auto& r : toggles_)
    if (r && r.get() != but && r->isOn) return true;
  return false;
}

// Expects `on` to be on already and writes the other toggles directly instead of through Set, so
// the keep-one-on rule is not asked again.
void ToggleGroup::NotifyOn(Toggle* on, bool notify) {
  for (const auto& r : toggles_) {
    Toggle* t = r.get();
    if (!t || t == on || !t->isOn) continue;
    t->isOn = false;
    if (t->graphic) t->graphic->SetEnabled(false);
    if (notify) t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool keep = allowSwitchOff;
  // The keep-one-on rule is lifted during the loop; otherwise Set would refuse to switch off the
  // last toggle. The old setting is put back afterwards.
  allowSwitchOff = true;
  for (const auto& r : toggles_)
    if (Toggle* t = r.get()) t->Set(false, notify);
  allowSwitchOff = keep;
}

// ---- Slider ----

namespace {
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
int AxisOf(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1; }

// Where a screen point lies along a rectangle's axis, 0..1.
float Along(RectTransform* rt, Vector2 screen, int axis, bool reversed) {
  const Vector2 l = rt->ScreenToLocal(screen);
  const Rect r = rt->rect();
  const float size = axis == 0 ? r.width : r.height;
  // Written as a negation so that a NaN size is caught along with zero and negative ones.
  if (!(size > 0)) return 0;
  // For a rectangle from -50 with width 200, local x 0 gives 50 / 200 = 0.25, or 0.75 when
  // reversed. Points outside are held to the ends.
  float t = ((axis == 0 ? l.x - r.x : l.y - r.y)) / size;
  t = std::clamp(std::isfinite(t) ? t : 0.0f, 0.0f, 1.0f);
  return reversed ? 1 - t : t;
}

// Touches only the anchors, so the size delta keeps its meaning as an addition to the anchored
// span. Equal `lo` and `hi` pin the rectangle to one point of the axis.
void SetAnchorsAlong(RectTransform* rt, int axis, float lo, float hi) {
  (axis == 0 ? rt->anchorMin.x : rt->anchorMin.y) = lo;
  (axis == 0 ? rt->anchorMax.x : rt->anchorMax.y) = hi;
}
}  // namespace

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A range running downwards works: from 10 to 0, the value
  // 7.5 gives -2.5 / -10 = 0.25.
  if (!(maxValue != minValue)) return 0;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Set(float v, bool notify) {
  // The ends may be given in either order, while std::clamp needs the lower one first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  // Returning here keeps a drag that stays on the same value from calling listeners again.
  if (v == value) return;
  value = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::FromPointer(const PointerEventData& e) {
  // Measures on the handle's parent, because the handle itself moves with the value. The fill's
  // parent and then the slider's own rectangle stand in when there is none.
  RectTransform* area = nullptr;
  if (handleRect && canvas_detail::ParentRect(*handleRect)) area = canvas_detail::ParentRect(*handleRect);
  else if (fillRect && canvas_detail::ParentRect(*fillRect)) area = canvas_detail::ParentRect(*fillRect);
  else area = gameObject()->GetComponent<RectTransform>();
  if (!area) return;
  const float t = Along(area, e.position, AxisOf(direction), Reversed(direction));
  Set(minValue + (maxValue - minValue) * t, true);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  // A press moves the value to the pointer at once, without waiting for a drag.
  if (IsInteractable()) FromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  // Asked again for each drag, since the slider can be disabled while held.
  if (IsInteractable()) FromPointer(e);
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const int axis = AxisOf(direction);
  const bool rev = Reversed(direction);
  // At 0.3 the fill spans 0 to 0.3 with the handle at 0.3; reversed, the fill spans 0.7 to 1 with
  // the handle at 0.7.
  if (RectTransform* f = fillRect.get()) SetAnchorsAlong(f, axis, rev ? 1 - t : 0, rev ? 1 : t);
  if (RectTransform* h = handleRect.get()) SetAnchorsAlong(h, axis, rev ? 1 - t : t, rev ? 1 - t : t);
}

// ---- Scrollbar ----

void Scrollbar::Set(float v, bool notify) {
  v = std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f);
  // Snaps to evenly spaced stops: 5 steps lie 0.25 apart, so 0.6 becomes round(2.4) / 4 = 0.5.
  // With 0 or 1 steps the value is continuous.
  if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
  if (v == value) return;
  value = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  // Drags are measured from this value and the press point, not added up event by event; small
  // movements would otherwise be lost when the value snaps to steps.
  drag_start_value_ = value;
  drag_start_ = e.pressPosition;
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!IsInteractable()) return;
  RectTransform* track = handleRect ? canvas_detail::ParentRect(*handleRect) : nullptr;
  if (!track) track = gameObject()->GetComponent<RectTransform>();
  if (!track) return;
  const int axis = AxisOf(direction);
  const Rect sr = track->screenRect();
  // The handle can travel only the part of the track it does not cover: size 0.25 on 400 pixels
  // leaves 300, so moving 150 pixels changes the value by 0.5. Screen pixels are used because the
  // pointer's position is in them.
  const float span = (axis == 0 ? sr.width : sr.height) * (1 - std::clamp(size, 0.0f, 1.0f));
  // A handle that fills the track has nowhere to go.
  if (!(span > 0)) return;
  float d = (axis == 0 ? e.position.x - drag_start_.x : e.position.y - drag_start_.y) / span;
  if (Reversed(direction)) d = -d;
  Set(drag_start_value_ + d, true);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handleRect.get();
  if (!h) return;
  const float s = std::clamp(std::isfinite(size) ? size : 0.0f, 0.0f, 1.0f);
  // Value 1 with size 0.25 puts the handle at 0.75 to 1; reversed, its low end becomes 1 - 0.25 -
  // 0.75 = 0.
  float lo = value * (1 - s);
  if (Reversed(direction)) lo = 1 - s - lo;
  SetAnchorsAlong(h, AxisOf(direction), lo, lo + s);
}

// ---- ScrollRect ----

RectTransform* ScrollRect::View() const {
  return viewport ? viewport.get() : gameObject()->GetComponent<RectTransform>();
}

namespace {
// A rectangle's lower-left and upper-right corners in another's space (canvas units).
void BoundsIn(RectTransform* rt, RectTransform* space, Vector2* lo, Vector2* hi) {
  const Vector2* c = rt->screenCorners();
  *lo = Vector2(INFINITY, INFINITY), *hi = Vector2(-INFINITY, -INFINITY);
  // All four corners are needed: in a rotated rectangle, two opposite ones need not hold the
  // extremes.
  for (int i = 0; i < 4; ++i) {
    const Vector2 p = space->ScreenToLocal(c[i]);
    *lo = Vector2(std::min(lo->x, p.x), std::min(lo->y, p.y));
    *hi = Vector2(std::max(hi->x, p.x), std::max(hi->y, p.y));
  }
}
}  // namespace

// The correction that would bring the content back to the view's edges after moving by `delta`,
// zero when it is within them or the axis does not scroll. With the view at 0 to 100, content at
// 20 to 320 gives -20 and content at -250 to 50 gives 50.
Vector2 ScrollRect::Offset(Vector2 delta) const {
  RectTransform* view = View();
  if (!content || !view) return {};
  Vector2 lo, hi;
  BoundsIn(content.get(), view, &lo, &hi);
  const Rect vr = view->rect();
  Vector2 off;
  for (int a = 0; a < 2; ++a) {
    if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
    float cmin = (a == 0 ? lo.x : lo.y) + (a == 0 ? delta.x : delta.y);
    float cmax = (a == 0 ? hi.x : hi.y) + (a == 0 ? delta.x : delta.y);
    const float vmin = a == 0 ? vr.x : vr.y, vmax = a == 0 ? vr.xMax() : vr.yMax();
    // Content smaller than the view is kept to its pivot's side.
    const float csize = cmax - cmin, vsize = vmax - vmin;
    // Pads the content to the view's size by its pivot, so the checks below apply to it too.
    // Height 60 in a view of 100 with pivot 1 gets 40 added below, which holds its top to the
    // view's top.
    if (csize < vsize) {
      const float pv = a == 0 ? content->pivot.x : content->pivot.y;
      const float excess = vsize - csize;
      cmin -= excess * pv;
      cmax += excess * (1 - pv);
    }
    const float max_off = vmax - cmax, min_off = vmin - cmin;
    float o = 0;
    // The tolerance keeps rounding in the corner conversion from counting as being past an edge.
    if (min_off < -0.001f)
      o = min_off;
    else if (max_off > 0.001f)
      o = max_off;
    (a == 0 ? off.x : off.y) = o;
  }
  return off;
}

// 0 shows the content's left or bottom end, 1 its right or top end. With the view at 0 to 100 and
// content at -50 to 250, the room is 200 and the position 50 / 200 = 0.25. An axis with no room
// reports 0.
Vector2 ScrollRect::normalizedPosition() const {
  RectTransform* view = View();
  if (!content || !view) return {};
  Vector2 lo, hi;
  BoundsIn(content.get(), view, &lo, &hi);
  const Rect vr = view->rect();
  Vector2 n;
  const float hx = (hi.x - lo.x) - vr.width, hy = (hi.y - lo.y) - vr.height;
  n.x = hx > 0 ? std::clamp((vr.x - lo.x) / hx, 0.0f, 1.0f) : 0;
  n.y = hy > 0 ? std::clamp((vr.y - lo.y) / hy, 0.0f, 1.0f) : 0;
  return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  RectTransform* view = View();
  if (!content || !view) return;
  const Vector2 now = normalizedPosition();
  Vector2 lo, hi;
  BoundsIn(content.get(), view, &lo, &hi);
  const Rect vr = view->rect();
  const float hx = (hi.x - lo.x) - vr.width, hy = (hi.y - lo.y) - vr.height;
  // The content moves against the position: going from 0.25 to 0.75 with a room of 200 shifts it
  // by -100. `p` is not limited here, and listeners are not called.
  if (hx > 0) content->anchoredPosition.x -= (p.x - now.x) * hx;
  if (hy > 0) content->anchoredPosition.y -= (p.y - now.y) * hy;
  CanvasSystem::Refresh();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!content) return;
  dragging_ = true;
  // Taking hold of gliding content stops it, and `dragging_` keeps Step from moving it meanwhile.
  velocity_ = {};
  drag_start_pointer_ = e.pressPosition;  // the content follows from where the finger landed
  drag_start_content_ = content->anchoredPosition;
  prev_position_ = content->anchoredPosition;
  has_prev_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content) return;
  // The pointer moves in pixels, the content in canvas units: at scale 2 a drag of 100 pixels is
  // 50 units. A scale that is not positive counts as 1.
  const float s = content->canvasScale() > 0 ? content->canvasScale() : 1;
  Vector2 pos = drag_start_content_ + (e.position - drag_start_pointer_) * (1 / s);
  if (!horizontal) pos.x = drag_start_content_.x;
  if (!vertical) pos.y = drag_start_content_.y;
  const Vector2 old = content->anchoredPosition;
  content->anchoredPosition = pos;
  // Offset works from the rectangles' corners, so the new position is refreshed before it is
  // asked.
  CanvasSystem::Refresh();
  Vector2 off = Offset({});
  if (movementType == Clamped) {
    content->anchoredPosition = content->anchoredPosition + off;
  } else if (movementType == Elastic) {
    // Past the edge the content moves less the further it is out.
    const Rect vr = View()->rect();
    auto rubber = [](float over, float view) {
      return view > 0 ? (1 - 1 / (std::fabs(over) * 0.55f / view + 1)) * view * (over < 0 ? -1 : 1) : 0;
    };
    // Takes back the whole overshoot, then returns a damped part of it. Being 100 out in a view of
    // 400 leaves about 48, and the damped part stays below the view's size however far the pointer
    // goes.
    if (off.x != 0) content->anchoredPosition.x = content->anchoredPosition.x + off.x - rubber(off.x, vr.width);
    if (off.y != 0) content->anchoredPosition.y = content->anchoredPosition.y + off.y - rubber(off.y, vr.height);
  }
  if (content->anchoredPosition != old) onValueChanged.Invoke(normalizedPosition());
}

// The velocity is left as it is, so Step can let the content glide on.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

// Advances the content by `dt` seconds. When free it springs back or glides; while dragged only
// its speed is tracked, for use after the release.
void ScrollRect::Step(float dt) {
  if (!content) return;
  const Vector2 before = content->anchoredPosition;
  if (!dragging_ && dt > 0) {
    Vector2 off = Offset({});
    Vector2 pos = content->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
      float& p = a == 0 ? pos.x : pos.y;
      float& v = a == 0 ? velocity_.x : velocity_.y;
      const float o = a == 0 ? off.x : off.y;
      if (movementType == Elastic && o != 0) {
        // Springs back within about `elasticity` seconds.
        const float k = std::min(1.0f, dt / std::max(elasticity, 1e-3f));
        // With elasticity 0.1 and a step of 0.02, a fifth of the remaining distance is covered.
        p += o * k;
        v = 0;
      } else if (inertia) {
        // `decelerationRate` is the part of the speed left after one second, and the power makes
        // this independent of frame length: at 0.25, half a second leaves half the speed.
        v *= std::pow(decelerationRate, dt);
        // The decay alone would not reach 0, so speeds below one unit per second end the glide.
        if (std::fabs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
    }
    content->anchoredPosition = pos;
    if (movementType == Clamped) {
      CanvasSystem::Refresh();
      content->anchoredPosition = content->anchoredPosition + Offset({});
    }
  } else if (dragging_ && dt > 0 && has_prev_) {
    const Vector2 v = (content->anchoredPosition - prev_position_) * (1 / dt);
    // Blends in the latest speed to even out jerky input: a step of 0.02 moves the estimate a
    // fifth of the way, one of 0.1 or longer replaces it.
    velocity_ = velocity_ + (v - velocity_) * std::min(1.0f, dt * 10);
  }
  // Stored on each path, so the next speed estimate covers one step only.
  prev_position_ = content->anchoredPosition;
  has_prev_ = true;
  // Movement made by OnDrag came before `before` was read, so it is not announced a second time.
  if (content->anchoredPosition != before) onValueChanged.Invoke(normalizedPosition());
  const Vector2 n = normalizedPosition();
  // Set silently: a scrollbar listener that scrolls this content would otherwise feed the movement
  // back into it.
  if (horizontalScrollbar) horizontalScrollbar->SetValueWithoutNotify(n.x);
  if (verticalScrollbar) verticalScrollbar->SetValueWithoutNotify(n.y);
}

// ---- Dropdown ----

void Dropdown::Set(int v, bool notify) {
  const int n = static_cast<int>(options.size());
  // An empty list gives 0, as the clamp would have an upper bound of -1.
  v = n == 0 ? 0 : std::clamp(v, 0, n - 1);
  const bool changed = v != value;
  value = v;
  // Runs even when the index is the same, because the option behind it may have new text or
  // another image.
  RefreshShownValue();
  if (changed && notify) onValueChanged.Invoke(v);
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::ClearOptions() {
  options.clear();
  // The selection returns to 0 without calling listeners.
  value = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options.push_back({t, {}});
  // `value` may name an option only now: after ClearOptions it is 0, and the first text added
  // becomes the caption.
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& list) {
  options.insert(options.end(), list.begin(), list.end());
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  shown_value_ = value;
  // `value` can be out of range, for instance 0 with no options; the caption is then emptied and
  // the image hidden.
  const DropdownOption* o = value >= 0 && value < static_cast<int>(options.size()) ? &options[value] : nullptr;
  if (captionText) captionText->text = o ? o->text : std::string();
  if (captionImage) {
    captionImage->sprite = o ? SpriteRef(o->image) : SpriteRef();
    captionImage->SetEnabled(o && o->image);
  }
}

namespace {
// Child indices from an ancestor down to an object; false when it is not below it.
bool PathFrom(const Object* root, const Object* o, std::vector<int>* path) {
  // Collected from the object upwards and then reversed: the first child of the root's third child
  // gives {2, 0}. The root itself gives an empty path and true, a null object false.
  path->clear();
  for (const Object* at = o; at && at != root;) {
    const Transform* p = at->transform().parent();
    if (!p) return false;
    path->push_back(at->transform().GetSiblingIndex());
    at = p->gameObject();
  }
  std::reverse(path->begin(), path->end());
  return o != nullptr;
}

// Walks such a path in another tree, which finds in a copy what was located in its template. Null
// when the tree has no child at some index.
Object* Follow(Object* root, const std::vector<int>& path) {
  Object* at = root;
  for (int i : path) {
    if (!at || i >= at->transform().childCount()) return nullptr;
    at = at->transform().GetChild(i)->gameObject();
  }
  return at;
}
}  // namespace

void Dropdown::Show() {
  if (list_ || !isActiveAndEnabled() || !IsInteractable()) return;
  RectTransform* tpl = templateRect.get();
  if (!tpl) {
    LogOnce(LogLevel::Warning, "drop-down " + std::string(gameObject()->name) + " has no template");
    return;
  }
  Object* tobj = tpl->gameObject();
  // The item is the template's first toggle; texts and images are found in the copy by place.
  Toggle* item_tpl = tobj->GetComponentInChildren<Toggle>(true);
  if (!item_tpl) {
    LogOnce(LogLevel::Warning, "drop-down " + std::string(gameObject()->name) + ": the template has no item toggle");
    return;
  }
  std::vector<int> item_path, text_path, image_path;
  // The paths are taken from the template, since its references to text and image point there and
  // not into the copy.
  PathFrom(tobj, item_tpl->gameObject(), &item_path);
  const bool has_text = itemText && PathFrom(item_tpl->gameObject(), itemText->gameObject(), &text_path);
  const bool has_image = itemImage && PathFrom(item_tpl->gameObject(), itemImage->gameObject(), &image_path);

  Object* list = Instantiate(*tobj, tobj->transform().parent());
  list->name = "Dropdown List";
  list_ = list;
  Object* item = Follow(list, item_path);
  if (!item) return;
  // The copied item is the pattern for the options: it is hidden, and one copy per option is made
  // from it.
  item->SetActive(false);
  Transform* holder = item->transform().parent();
  auto* item_rt = item->GetComponent<RectTransform>();
  const float item_h = item_rt ? item_rt->rect().height : 0;
  for (size_t k = 0; k < options.size(); ++k) {
    Object* it = Instantiate(*item, holder);
    it->name = "Item " + std::to_string(k) + ": " + options[k].text;
    if (auto* rt = it->GetComponent<RectTransform>(); rt && item_rt) {
      // y points up, so items stack downwards: with height 30, item 3 lies 90 below the pattern's
      // place.
      rt->anchoredPosition = item_rt->anchoredPosition - Vector2(0, item_h * k);
    }
    if (has_text)
      if (Object* t = Follow(it, text_path))
        if (auto* txt = t->GetComponent<Text>()) txt->text = options[k].text;
    if (has_image)
      if (Object* im = Follow(it, image_path))
        if (auto* img = im->GetComponent<Image>()) {
          img->sprite = SpriteRef(options[k].image);
          img->SetEnabled(static_cast<bool>(options[k].image));
        }
    if (auto* tg = it->GetComponent<Toggle>()) {
      // Marked silently and before the listener below is added, so building the list chooses
      // nothing.
      tg->SetIsOnWithoutNotify(static_cast<int>(k) == value);
      const int index = static_cast<int>(k);
      Ref<Dropdown> self(this);
      // The listener checks its reference to the drop-down, which may be gone by then. It ignores
      // the new state: clicking the current item, even if that turns it off, still chooses it and
      // closes the list.
      tg->onValueChanged.AddListener([self, index](bool) {
        if (Dropdown* d = self.get()) d->Choose(index);
      });
    }
    // Shown only once its text, image and mark are in place.
    it->SetActive(true);
  }
  // The content holds every item.
  if (auto* hr = holder->gameObject()->GetComponent<RectTransform>(); hr && item_rt && hr != tpl)
    hr->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, item_h * options.size());
  list->SetActive(true);
}

void Dropdown::Hide() {
  if (Object* l = list_.get()) Destroy(l);
  list_ = nullptr;
}

void Dropdown::Choose(int k) {
  // Closes first, so listeners of the new value find the list gone and may open it again.
  Hide();
  Set(k, true);
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (list_)
    Hide();
  else
    Show();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The list hangs under the template's parent, not under this object, so it must be removed
  // explicitly.
  Hide();
}

// ---- InputField ----

namespace {
// Length of a UTF-8 character from its first byte, so 0xE2 gives 3. The text may end early, so
// callers that cut by it cap it to the bytes left.
size_t CodePointLen(unsigned char c) { return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4; }
}  // namespace

// Cuts after the last whole character that fits. With limit 3, two letters and an emoji need 2 + 2
// units, so only the letters stay. A limit of 0 or less means none.
std::string InputField::Limited(std::string s) const {
  if (characterLimit <= 0) return s;
  size_t units = 0, i = 0;
  while (i < s.size()) {
    const size_t n = std::min(CodePointLen(static_cast<unsigned char>(s[i])), s.size() - i);
    const size_t u = n == 4 ? 2 : 1;  // a pair of UTF-16 units beyond the basic plane
    if (units + u > static_cast<size_t>(characterLimit)) break;
    units += u;
    i += n;
  }
  s.resize(i);
  return s;
}

void InputField::SetTextWithoutNotify(const std::string& s) {
  text = Limited(s);
  // Any selection is dropped, and the caret stays where it was if the new text reaches that far.
  caret_ = anchor_ = std::min(caret_, text.size());
}

void InputField::SetText(const std::string& s) {
  const std::string old = text;
  SetTextWithoutNotify(s);
  // Compared after limiting, so a text cut back to the present one calls no listener.
  if (text != old) onValueChanged.Invoke(text);
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable() || readOnly) return;
  InputField*& f = canvas_detail::FocusedField();
  // The previous field ends its edit, including its onEndEdit call, before this one takes the
  // focus.
  if (f && f != this) f->DeactivateInputField();
  f = this;
  focused_ = true;
  anchor_ = 0;  // the whole text selected: typing replaces it
  caret_ = text.size();
}

void InputField::DeactivateInputField() {
  InputField*& f = canvas_detail::FocusedField();
  // Clears the shared pointer only if it is this field's, so disabling an unfocused field leaves
  // another's focus alone.
  if (f == this) f = nullptr;
  if (!focused_) return;
  // Cleared before listeners run: a listener that deactivates the field again returns early, and
  // onEndEdit comes once per focus.
  focused_ = false;
  caret_ = anchor_ = text.size();
  onEndEdit.Invoke(text);
}

void InputField::OnPointerDown(PointerEventData& e) { Selectable::OnPointerDown(e); }

void InputField::OnPointerClick(PointerEventData&) {
  // A click into a focused field leaves the caret and selection alone; activating again would
  // select the whole text.
  if (!focused_) ActivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::ProcessKeys() {
  // `text` can be assigned directly, past SetText, so the limit is applied again here and the
  // caret and anchor are then brought back within the text.
  if (text.size() > 0 || characterLimit > 0) {
    const std::string lim = Limited(text);
    if (lim != text) text = lim;
  }
  caret_ = std::min(caret_, text.size());
  anchor_ = std::min(anchor_, text.size());
  if (focused_) {
    // Taken after the trimming above, so only changes made by keys are announced.
    const std::string before = text;
    auto erase_selection = [&] {
      // The caret may be on either side of the anchor, so the two are ordered first.
      const size_t a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
      text.erase(a, b - a);
      caret_ = anchor_ = a;
    };
    if (Input::GetKeyDown(KeyCode::Backspace)) {
      if (caret_ != anchor_) {
        erase_selection();
      } else if (caret_ > 0) {
        // Steps back over UTF-8 continuation bytes (10xxxxxx) to the character's first byte, so a
        // three-byte character is removed whole.
        size_t p = caret_ - 1;
        while (p > 0 && (static_cast<unsigned char>(text[p]) & 0xC0) == 0x80) --p;
        text.erase(p, caret_ - p);
        caret_ = anchor_ = p;
      }
    }
    if (Input::GetKeyDown(KeyCode::LeftArrow) && caret_ > 0) {
      size_t p = caret_ - 1;
      while (p > 0 && (static_cast<unsigned char>(text[p]) & 0xC0) == 0x80) --p;
      caret_ = anchor_ = p;
    }
    if (Input::GetKeyDown(KeyCode::RightArrow) && caret_ < text.size()) {
      caret_ = anchor_ = caret_ + CodePointLen(static_cast<unsigned char>(text[caret_]));
    }
    std::string typed;
    const std::string& in = Input::inputString();
    for (size_t i = 0; i < in.size();) {
      const size_t n = std::min(CodePointLen(static_cast<unsigned char>(in[i])), in.size() - i);
      const char ch = in[i];
      bool ok = true;
      if (contentType == IntegerNumber || contentType == DecimalNumber) {
        // Where the character would land: the start of the selection plus what was accepted so
        // far. A minus passes only at place 0, so in "-5" typed at once into an empty field the
        // digit is already at place 1.
        const size_t at = std::min(caret_, anchor_) + typed.size();
        const bool digit = ch >= '0' && ch <= '9';
        const bool minus = ch == '-' && at == 0 && text.find('-') == std::string::npos;
        const bool dot = contentType == DecimalNumber && ch == '.' && text.find('.') == std::string::npos &&
                         typed.find('.') == std::string::npos;
        ok = n == 1 && (digit || minus || dot);
      }
      if (ok) typed.append(in, i, n);
      i += n;
    }
    if (!typed.empty()) {
      // The selection goes first, so the room it frees counts towards the limit.
      if (caret_ != anchor_) erase_selection();
      // As much of the typed text as the limit leaves room for, whole characters only.
      size_t fit = 0;
      for (size_t i = 0; i < typed.size();) {
        const size_t n = std::min(CodePointLen(static_cast<unsigned char>(typed[i])), typed.size() - i);
        const std::string next = text.substr(0, caret_) + typed.substr(0, i + n) + text.substr(caret_);
        // Tries ever longer parts of the input until the limit would cut the result: with limit 5,
        // "abc" and typed "xyz", the first two letters go in.
        if (Limited(next) != next) break;
        fit = i + n;
        i += n;
      }
      text.insert(caret_, typed.substr(0, fit));
      caret_ = anchor_ = caret_ + fit;
    }
    // One call covers the keys of this pass. It precedes onSubmit, which in turn precedes the
    // onEndEdit from deactivating.
    if (text != before) onValueChanged.Invoke(text);
    if (Input::GetKeyDown(KeyCode::Return)) {
      onSubmit.Invoke(text);
      DeactivateInputField();
    }
  }
  // What the text component shows: a password one mark per character.
  std::string shown;
  // This part also runs without focus, so text set by a script reaches the text component.
  if (contentType == Password) {
    for (size_t i = 0; i < text.size(); i += std::max<size_t>(1, CodePointLen(static_cast<unsigned char>(text[i]))))
      shown += asteriskChar;
  } else {
    shown = text;
  }
  shown_ = shown;
  if (Text* t = textComponent.get()) {
    // Tags the user types must appear as typed and not style the text.
    t->supportRichText = false;
    t->text = shown;
  }
  if (Graphic* p = placeholder.get()) p->SetEnabled(text.empty() && !focused_);
}

}  // namespace eng::UI
