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
  static void SetScreen(RectTransform& rt, const float m[6], float scale);
  static const float* Matrix(const RectTransform& rt) { return rt.m_; }
  static void SetScale(Canvas& c, float s) { c.scale_factor_ = s; }
  static uint64_t Order(const Canvas& c) { return c.order_; }
  static UI::Text::Cache& TextCache(const UI::Text& t) { return t.cache_; }
  static const std::string& Shown(const UI::InputField& f) { return f.shown_; }
};

namespace canvas_detail {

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
