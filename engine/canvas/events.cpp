/*
 * Turns the frame's touches and mouse position into enter, exit, press, drag and click calls on
 * canvas elements. ProcessPointers finds the front element under each pointer, then runs hover
 * first and press, drag or release after it, keeping the state between frames in one
 * PointerEventData per pointer id. Calls go through Deliver, which also notes that a handler ran.
 * The focused input field is a single shared pointer, used by the press logic and by EventSystem's
 * selection functions.
 */
#include "engine/canvas/events.h"

#include <map>

#include "engine/canvas/canvas_internal.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace eng::UI {

namespace {

struct Pointers {
  std::map<int, PointerEventData> by_id;
  bool mouse_seen = false;  // the mouse hovers only once it has moved or pressed
  bool any = false;         // a handler ran this pass
};
Pointers& P() {
  static Pointers p;
  return p;
}

// Calls `fn` on every enabled component of the object that implements H.
template <class H, class F>
void Deliver(Object* o, const char* what, F fn) {
  if (!o) return;
  // Collected before the first call, so a handler that adds components to the object does not
  // upset the loop over components().
  std::vector<Component*> comps;
  for (const auto& c : o->components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) comps.push_back(c.get());
  for (Component* c : comps) {
    P().any = true;
    Runtime::Get().SafeCall(*c, what, [c, &fn] { fn(*dynamic_cast<H*>(c)); });
  }
}

Object* ParentOf(Object* o) { return o && o->transform().parent() ? o->transform().parent()->gameObject() : nullptr; }

bool IsAncestorOrSelf(Object* a, Object* o) {
  for (; o; o = ParentOf(o))
    if (o == a) return true;
  return false;
}

// Exit to the old element and its parents up to the shared one, enter to the new ones.
void MoveOver(PointerEventData& d, Object* hit) {
  Object* old = d.pointerEnter.get();
  if (old == hit) return;
  // The nearest element holding both old and new gets neither event. Moving from C in A/B/C to D
  // in A/D exits C and B, then enters D; A is left alone. With no hit there is no shared element,
  // and the whole old chain exits.
  Object* common = nullptr;
  for (Object* o = old; o; o = ParentOf(o))
    if (IsAncestorOrSelf(o, hit)) {
      common = o;
      break;
    }
  for (Object* o = old; o && o != common; o = ParentOf(o))
    Deliver<IPointerExitHandler>(o, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
  // Set between the two rounds: exit handlers still see the old element here, enter handlers the
  // new one.
  d.pointerEnter = hit;
  std::vector<Object*> enter;
  for (Object* o = hit; o && o != common; o = ParentOf(o)) enter.push_back(o);
  for (Object* o : enter)
    Deliver<IPointerEnterHandler>(o, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void Press(PointerEventData& d, Object* hit) {
  d.pressPosition = d.position;
  d.eligibleForClick = true;
  d.dragging = false;
  d.canceled = false;
  d.rawPointerPress = hit;
  // A press anywhere but on the focused field ends its edit.
  if (InputField* f = canvas_detail::FocusedField(); f && (!hit || !IsAncestorOrSelf(f->gameObject(), hit))) {
    f->DeactivateInputField();
    P().any = true;
  }
  Object* down = EventSystem::FindHandler<IPointerDownHandler>(hit);
  Deliver<IPointerDownHandler>(down, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  // Release clicks only the element stored here, so one that handles clicks but not presses must
  // be recorded as well.
  d.pointerPress = down ? down : EventSystem::FindHandler<IPointerClickHandler>(hit);
  d.pointerDrag = EventSystem::FindHandler<IDragHandler>(hit);
}

void Drag(PointerEventData& d) {
  Object* drag = d.pointerDrag.get();
  if (!drag) return;
  // Measured from where the press began, not from the last frame, so a slow drag starts too.
  if (!d.dragging && (d.position - d.pressPosition).magnitude() >= EventSystem::kDragThreshold) {
    Deliver<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    d.dragging = true;
    // A drag taken by something else (a scroll view under a button) ends the press.
    if (d.pointerPress && d.pointerPress.get() != drag) {
      Deliver<IPointerUpHandler>(d.pointerPress.get(), "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      d.eligibleForClick = false;
      // Release then finds no pressed element and sends neither a second pointer up nor a click.
      d.pointerPress = nullptr;
    }
  }
  if (d.dragging && (d.delta.x != 0 || d.delta.y != 0))
    Deliver<IDragHandler>(drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(d); });
}

void Release(PointerEventData& d, Object* hit) {
  Object* press = d.pointerPress.get();
  Deliver<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  // A click needs the release to lead to the same element as the press; sliding off a button
  // before letting go gives only the pointer up.
  Object* click = EventSystem::FindHandler<IPointerClickHandler>(hit);
  if (press && click == press && d.eligibleForClick && !d.canceled)
    Deliver<IPointerClickHandler>(press, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  if (d.dragging && d.pointerDrag)
    Deliver<IEndDragHandler>(d.pointerDrag.get(), "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  d.pointerPress = nullptr;
  d.pointerDrag = nullptr;
  d.rawPointerPress = nullptr;
  d.dragging = false;
  d.eligibleForClick = false;
}

Object* Front(Vector2 p) {
  auto hits = CanvasSystem::RaycastAll(p);
  return hits.empty() ? nullptr : hits.front();
}

}  // namespace

bool EventSystem::IsPointerOverElement(int pointer_id) {
  auto it = P().by_id.find(pointer_id);
  // Looks up with find, since operator[] would create an entry for an unknown pointer.
  return it != P().by_id.end() && it->second.pointerEnter;
}

Object* EventSystem::currentSelected() {
  InputField* f = canvas_detail::FocusedField();
  return f ? f->gameObject() : nullptr;
}

void EventSystem::SetSelected(Object* o) {
  InputField* f = canvas_detail::FocusedField();
  // The old field ends its edit before the new one starts. Selecting the field that already has
  // the focus does not end its edit.
  if (f && f->gameObject() != o) f->DeactivateInputField();
  if (o)
    if (auto* nf = o->GetComponent<InputField>()) nf->ActivateInputField();
}

}  // namespace eng::UI

namespace eng::canvas_detail {

UI::InputField*& FocusedField() {
  static UI::InputField* f = nullptr;
  return f;
}

bool ProcessPointers() {
  using namespace UI;
  UI::Pointers& ps = UI::P();
  ps.any = false;
  for (const InputEvent& e : Input::events())
    if (e.fingerId == kMouseFingerId &&
        (e.type == InputEvent::Type::MouseMove || e.type == InputEvent::Type::MouseDown))
      ps.mouse_seen = true;
  bool mouse_touch = false;
  for (const Touch& t : Input::touches()) {
    PointerEventData& d = ps.by_id[t.fingerId];
    d.pointerId = t.fingerId;
    d.delta = t.position - d.position;
    // A new entry has no earlier position, so the difference would be a false jump.
    if (t.phase == TouchPhase::Began) d.delta = {};
    d.position = t.position;
    if (t.fingerId == kMouseFingerId) mouse_touch = true;
    Object* hit = Front(t.position);
    switch (t.phase) {
      case TouchPhase::Began:
        MoveOver(d, hit);
        Press(d, hit);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        MoveOver(d, hit);
        Drag(d);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        MoveOver(d, hit);
        // Movement that arrives together with the release still counts, so a quick flick can start
        // a drag before it ends.
        Drag(d);
        d.canceled = t.phase == TouchPhase::Canceled;
        Release(d, hit);
        // A finger leaves the screen; the mouse stays where it is.
        if (t.fingerId != kMouseFingerId) {
          MoveOver(d, nullptr);
          // d refers into this map and must not be used after the erase.
          ps.by_id.erase(t.fingerId);
        }
        break;
    }
  }
  // A mouse already handled as a touch is skipped; a second round would overwrite its delta.
  if (!mouse_touch && ps.mouse_seen) {
    PointerEventData& d = ps.by_id[kMouseFingerId];
    const Vector3 m = Input::mousePosition();
    d.pointerId = kMouseFingerId;
    d.delta = Vector2(m.x, m.y) - d.position;
    d.position = Vector2(m.x, m.y);
    MoveOver(d, Front(d.position));
  }
  return ps.any;
}

// Drops all pointer state and the focus without calling any handler.
void ResetPointers() {
  UI::P() = {};
  FocusedField() = nullptr;
}

}  // namespace eng::canvas_detail
