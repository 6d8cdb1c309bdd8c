#pragma once
// Automatic layout of canvas elements: horizontal, vertical and grid groups place their
// children; a layout element states a child's minimum, preferred and flexible sizes; a
// content size fitter sizes its own rectangle to what it holds. Layouts run every canvas
// pass before the rectangles are drawn; ForceRebuildLayoutImmediate runs one at once.
#include "engine/canvas/canvas.h"
#include "engine/gui/style.h"

namespace eng::UI {

// Sizes a child asks for; -1 leaves a value to the child's graphic or layout group.
class LayoutElement : public Behaviour {
  ENG_COMPONENT(LayoutElement, Behaviour)
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  static void Reflect(TypeBuilder<LayoutElement>& t);
};

class LayoutGroup : public Behaviour {
  ENG_COMPONENT(LayoutGroup, Behaviour)
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  static void Reflect(TypeBuilder<LayoutGroup>& t);
};

// Children in a row (horizontal) or column (vertical), in sibling order.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  ENG_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)
 public:
  float spacing = 0;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENG_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
 public:
  static void Reflect(TypeBuilder<HorizontalLayoutGroup>& t);
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENG_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
 public:
  static void Reflect(TypeBuilder<VerticalLayoutGroup>& t);
};

// Cells of one size, filled row by row from the upper left (or column by column).
class GridLayoutGroup : public LayoutGroup {
  ENG_COMPONENT(GridLayoutGroup, LayoutGroup)
 public:
  enum Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
  enum Axis { Horizontal = 0, Vertical = 1 };
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  int startAxis = Horizontal;
  int constraint = Flexible;
  int constraintCount = 2;
  static void Reflect(TypeBuilder<GridLayoutGroup>& t);
};

class ContentSizeFitter : public Behaviour {
  ENG_COMPONENT(ContentSizeFitter, Behaviour)
 public:
  enum FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  int horizontalFit = Unconstrained;
  int verticalFit = Unconstrained;
  static void Reflect(TypeBuilder<ContentSizeFitter>& t);
};

namespace LayoutRebuilder {
// Lays out the subtree of the rectangle now, so sizes changed this frame are in place.
void ForceRebuildLayoutImmediate(RectTransform* root);
// Nothing to queue: every canvas pass lays out; kept for callers written against it.
inline void MarkLayoutForRebuild(RectTransform*) {}
}  // namespace LayoutRebuilder

namespace LayoutUtility {
float GetMinSize(RectTransform* rt, int axis);
float GetPreferredSize(RectTransform* rt, int axis);
float GetFlexibleSize(RectTransform* rt, int axis);
}  // namespace LayoutUtility

}  // namespace eng::UI

namespace eng {
// Padding in scene files: [left, right, top, bottom] (defined in canvas_types.cpp).
template <>
struct FieldTraits<RectOffset> {
  static void Read(RectOffset& v, const Json& j, LoadContext& ctx);
  static Json Dump(const RectOffset& v);
};
}  // namespace eng
