#pragma once
// Pointer events of the canvas: the frame's touches and the mouse become down, up, click,
// enter, exit, begin drag, drag and end drag, each delivered to the front-most element under
// the pointer that takes events, bubbling to the first object up the parents with a handler
// of that kind. A component takes an event by implementing its handler interface; adding or
// removing such a component takes effect at the next event.
#include "engine/canvas/canvas.h"
#include "engine/input/input.h"

namespace eng::UI {

struct PointerEventData {
  int pointerId = kMouseFingerId;  // finger id, or -1 for the mouse
  Vector2 position;                // screen pixels, bottom-left origin
  Vector2 delta;                   // movement since the last event of this pointer
  Vector2 pressPosition;
  Ref<Object> pointerEnter;  // the element under the pointer
  Ref<Object> pointerPress;  // the object that took the down (or the click)
  Ref<Object> pointerDrag;   // the object that takes the drags
  Ref<Object> rawPointerPress;
  bool eligibleForClick = false;
  bool dragging = false;
  bool canceled = false;  // the touch was cancelled: its release never clicks
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

// Scene-bound pointer events: each kind's calls run when the object takes that event
// (down, up, click, enter, exit, begin drag, drag, end drag).
class EventTrigger : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  ENG_COMPONENT(EventTrigger, Behaviour)
 public:
  Event pointerDown, pointerUp, pointerClick, pointerEnter, pointerExit, beginDrag, drag, endDrag;

  void OnPointerDown(PointerEventData&) override { pointerDown.Invoke(); }
  void OnPointerUp(PointerEventData&) override { pointerUp.Invoke(); }
  void OnPointerClick(PointerEventData&) override { pointerClick.Invoke(); }
  void OnPointerEnter(PointerEventData&) override { pointerEnter.Invoke(); }
  void OnPointerExit(PointerEventData&) override { pointerExit.Invoke(); }
  void OnBeginDrag(PointerEventData&) override { beginDrag.Invoke(); }
  void OnDrag(PointerEventData&) override { drag.Invoke(); }
  void OnEndDrag(PointerEventData&) override { endDrag.Invoke(); }

  static void Reflect(TypeBuilder<EventTrigger>& t);
};

namespace EventSystem {

// A movement of at least this many pixels from the press starts a drag.
inline constexpr float kDragThreshold = 10;

// The first object from `o` up its parents with an enabled component implementing H; null
// when none.
template <class H>
Object* FindHandler(Object* o) {
  for (; o; o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
    for (const auto& c : o->components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return o;
  return nullptr;
}

// Whether a pointer is over a canvas element that takes events (the mouse: -1).
bool IsPointerOverElement(int pointer_id = -1);
// The object holding the keyboard: a focused input field's, or null.
Object* currentSelected();
void SetSelected(Object* o);

}  // namespace EventSystem

}  // namespace eng::UI
