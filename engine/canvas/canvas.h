#pragma once
// The canvas interface: retained elements under a canvas, each with a rectangle transform
// that places it relative to its parent's rectangle. A canvas is a screen-space overlay;
// its scaler maps a reference resolution to the screen. Every frame the Canvases phase lays
// out, computes each element's pixel rectangle, turns the frame's touches and mouse into
// pointer events and records the canvases into the GUI's draw list (docs/architecture.md,
// "Canvas UI").
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "engine/core/field_values.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace eng {

// The anchors are fractions of the parent rectangle; the offsets are the distances of the
// lower-left and upper-right corners from their anchors, in canvas units. Position and size
// are kept as anchoredPosition (pivot from the anchors' reference point) and sizeDelta
// (size beyond the anchors' span); the offsets are derived from them. Local scale and the
// rotation about the screen's normal come from the object's Transform.
class RectTransform : public Component {
  ENG_COMPONENT(RectTransform, Component)
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};
  Vector2 pivot{0.5f, 0.5f};

  Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1, 1) - pivot); }
  // Moves one corner and keeps the other where it is.
  void SetOffsetMin(const Vector2& v);
  void SetOffsetMax(const Vector2& v);

  // The rectangle in its own space (origin at the pivot), canvas units, from the parents'
  // rectangles as they are now. A negative or NaN size counts as 0.
  Rect rect() const;
  // Sets the size along an axis, keeping the anchors and the pivot's place.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // Screen pixels (origin bottom left, y up) as of the last canvas pass or forced rebuild:
  // the four corners (lower left, upper left, upper right, lower right) and their bounds.
  const Vector2* screenCorners() const { return corners_; }
  Rect screenRect() const;
  // Whether a screen point (bottom-left origin) lies inside, rotation and scale included.
  bool ContainsScreenPoint(Vector2 p) const;
  // A screen point in this rectangle's own space (canvas units, origin at the pivot).
  Vector2 ScreenToLocal(Vector2 p) const;
  // Canvas units to screen pixels of the canvas this element is drawn on (1 before a pass).
  float canvasScale() const { return scale_; }

  static void Reflect(TypeBuilder<RectTransform>& t);

 private:
  friend struct CanvasAccess;
  Vector2 corners_[4];
  float m_[6] = {1, 0, 0, 1, 0, 0};  // own space to screen: x' = a x + c y + e, y' = b x + d y + f
  float scale_ = 1;
};

// A screen-space overlay canvas. Canvases draw in sortingOrder (then creation order); a
// higher order is drawn over a lower one and takes pointer events first. A canvas inside
// another is part of it, drawn in its sibling place, unless it has overrideSorting: then it
// takes its own place among the root canvases by its sortingOrder, still placed, scaled,
// faded and clipped by its parents.
class Canvas : public Behaviour {
  ENG_COMPONENT(Canvas, Behaviour)
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;  // nested canvases only; a root canvas always sorts by its order
  // Canvas units to screen pixels, set by the scaler (1 without one).
  float scaleFactor() const { return scale_factor_; }

  static void Reflect(TypeBuilder<Canvas>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct CanvasAccess;
  float scale_factor_ = 1;
  uint64_t order_ = 0;
};

// Maps canvas units to pixels. ConstantPixelSize: scaleFactor. ScaleWithScreenSize: the
// reference resolution is fitted to the screen, weighting width (match 0) against height
// (match 1) logarithmically.
class CanvasScaler : public Behaviour {
  ENG_COMPONENT(CanvasScaler, Behaviour)
 public:
  enum ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  int uiScaleMode = ConstantPixelSize;
  float scaleFactor = 1;
  Vector2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;

  // The factor for a screen of this size.
  float ScaleFor(int width, int height) const;

  static void Reflect(TypeBuilder<CanvasScaler>& t);
};

// Fades and switches off a subtree: alpha multiplies the elements' colours; without
// interactable its selectables do not react; without blocksRaycasts its elements are passed
// by pointer events (what lies behind gets them).
class CanvasGroup : public Behaviour {
  ENG_COMPONENT(CanvasGroup, Behaviour)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  static void Reflect(TypeBuilder<CanvasGroup>& t);
};

namespace CanvasSystem {

// Lays out, computes the rectangles of, and records the canvases now, without pointer
// events (tests and code that needs this frame's rectangles).
void Refresh();
// The elements under a screen point (bottom-left origin) that take pointer events, front
// first: canvas order, then sibling order.
std::vector<Object*> RaycastAll(Vector2 screen_point);

}  // namespace CanvasSystem

}  // namespace eng
