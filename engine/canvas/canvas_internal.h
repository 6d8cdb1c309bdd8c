#pragma once
// What the canvas files share and nothing else needs.
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/selectables.h"
#include "engine/gui/draw_list.h"

namespace eng {

// Friend of the canvas types: the pass writes their computed state.
struct CanvasAccess {
  static void SetScreen(RectTransform& rt, const float m[6], float scale, const Rect& local);
  static const float* Matrix(const RectTransform& rt) { return rt.m_; }
  static void SetScale(Canvas& c, float s) { c.scale_factor_ = s; }
  static uint64_t Order(const Canvas& c) { return c.order_; }
  static UI::Text::Cache& TextCache(const UI::Text& t) { return t.cache_; }
  static const std::string& Shown(const UI::InputField& f) { return f.shown_; }
  // A value written directly: clamped to the options and shown, without an event.
  static void SyncShown(UI::Dropdown& d) {
    const int n = static_cast<int>(d.options.size());
    if (d.value < 0 || (n > 0 && d.value >= n) || (n == 0 && d.value != 0)) d.SetValueWithoutNotify(d.value);
    if (d.value != d.shown_value_) d.RefreshShownValue();
  }
};

namespace canvas_detail {

// What a component is to the canvas, one bit per kind, worked out once per type from its
// type description (the pass looks at every component of every element each frame, and a
// dynamic_cast per look costs more than the rest of the pass).
enum Kind : uint32_t {
  kRect = 1u << 0,
  kCanvas = 1u << 1,
  kGraphic = 1u << 2,
  kImage = 1u << 3,
  kRawImage = 1u << 4,
  kText = 1u << 5,
  kMask = 1u << 6,
  kMaskGraphic = 1u << 7,  // a Mask, which may hide its own graphic
  kSelectable = 1u << 8,
  kInputField = 1u << 9,
  kSlider = 1u << 10,
  kScrollbar = 1u << 11,
  kDropdown = 1u << 12,
  kShadow = 1u << 13,
  kOutline = 1u << 14,
  kScrollRect = 1u << 15,
  kGroup = 1u << 16,
  kLayoutGroup = 1u << 17,
  kGrid = 1u << 18,
  kVertical = 1u << 19,
  kHorizontalOrVertical = 1u << 20,
  kLayoutElement = 1u << 21,
  kFitter = 1u << 22,
};
uint32_t KindOf(const Component* c);
// The first component of the object with the kind (enabled ones only when asked); every
// kind is a class whose first base leads to Component, so the cast is a plain one.
template <class T>
T* FindKind(const Object* o, uint32_t kind, bool enabled_only = false) {
  for (const auto& c : o->components())
    if ((KindOf(c.get()) & kind) && (!enabled_only || c->enabled())) return static_cast<T*>(c.get());
  return nullptr;
}

// The root canvas an element is drawn on (null when none) and whether it is one.
Canvas* RootCanvas(const Object* o);
bool IsRootCanvas(const Object* o);
// The screen rectangle of a root canvas in its own units (origin at its centre).
Rect CanvasRect(const Canvas& c);
float ScaleOf(const Canvas& c);

// Parent's RectTransform, or null.
RectTransform* ParentRect(const RectTransform& rt);
// Children with a RectTransform on active objects, in sibling order.
void ChildRects(const RectTransform& rt, std::vector<RectTransform*>& out);

// Canvas group rules for an object: alpha, interactable, blocks raycasts (up the parents).
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocks = true;
};
GroupState GroupOf(const Object* o);

// Lays out the subtree (both axes).
void LayoutTree(RectTransform* root);

// Pointer events of the frame; true when any handler ran.
bool ProcessPointers();
void ResetPointers();
// The focused input field (null when none).
UI::InputField*& FocusedField();

// A white texture for untextured quads.
const AssetRef<Texture>& WhiteTexture();

// Logs a missing sprite path once per path.
void WarnMissingSprite(const std::string& path);

}  // namespace canvas_detail
}  // namespace eng
