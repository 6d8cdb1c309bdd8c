/*
 * Sizes and places canvas elements in two passes over a subtree, x and then y. In each pass
 * SetAxis fits an element to its content, places its group's children and then descends, while
 * ElementSizes and GroupSizes call each other down the tree to learn what the descendants ask for.
 * Results go straight into the rectangles' anchors, size deltas and anchored positions. An `axis`
 * is 0 for x and 1 for y throughout.
 */
#include "engine/canvas/layout.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/canvas/canvas_internal.h"

namespace eng::UI {

namespace {

// `min` and `pref` are lengths in canvas units; `flex` is a weight, the share of surplus space an
// element takes relative to its siblings.
struct Sizes {
  float min = 0, pref = 0, flex = 0;
};

// Ties a component type to the kind that FindKind takes. Another type stops the build, as the
// assertion depends on T and fires only when that branch is instantiated.
template <class T>
uint32_t KindFor() {
  using namespace canvas_detail;
  if constexpr (std::is_same_v<T, LayoutElement>) return kLayoutElement;
  else if constexpr (std::is_same_v<T, LayoutGroup>) return kLayoutGroup;
  else if constexpr (std::is_same_v<T, Graphic>) return kGraphic;
  else if constexpr (std::is_same_v<T, ContentSizeFitter>) return kFitter;
  else static_assert(sizeof(T) == 0, "not a layout kind");
}

template <class T>
T* Enabled(const Object* o) {
  return canvas_detail::FindKind<T>(o, KindFor<T>(), true);
}

float Get(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
void Set(Vector2& v, int axis, float x) { (axis == 0 ? v.x : v.y) = x; }
float Size(const RectTransform* rt, int axis) { return Get(Vector2(rt->rect().width, rt->rect().height), axis); }

// Children that layouts place: on active objects, not ignoring layout.
std::vector<RectTransform*> LayoutChildren(const RectTransform* rt) {
  std::vector<RectTransform*> kids, out;
  canvas_detail::ChildRects(*rt, kids);
  for (RectTransform* k : kids) {
    const auto* le = Enabled<LayoutElement>(k->gameObject());
    if (le && le->ignoreLayout) continue;
    out.push_back(k);
  }
  return out;
}

Sizes GroupSizes(const LayoutGroup& g, const RectTransform* rt, int axis);

// What an element asks for along an axis: its layout group's or graphic's sizes, then its
// layout element's overrides.
Sizes ElementSizes(const RectTransform* rt, int axis) {
  Sizes s;
  const Object* o = rt->gameObject();
  // A group goes before a graphic: a panel with both asks for what its children need, not for its
  // sprite's size.
  if (const auto* g = Enabled<LayoutGroup>(o)) {
    s = GroupSizes(*g, rt, axis);
  } else if (const auto* gr = Enabled<Graphic>(o)) {
    // The height of wrapping text is measured at the width the rectangle has now, so the x pass
    // must have settled that width.
    if (const auto* t = dynamic_cast<const Text*>(gr); t && axis == 1 && t->horizontalOverflow == Text::Wrap)
      s.pref = t->PreferredHeightFor(Size(rt, 0));
    else
      s.pref = Get(gr->preferredSize(), axis);
  }
  if (const auto* le = Enabled<LayoutElement>(o)) {
    const float mn = axis == 0 ? le->minWidth : le->minHeight;
    const float pf = axis == 0 ? le->preferredWidth : le->preferredHeight;
    const float fx = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
    // Negative means unset, so an override of 0 counts.
    if (mn >= 0) s.min = mn;
    if (pf >= 0) s.pref = pf;
    if (fx >= 0) s.flex = fx;
  }
  // A minimum of 120 over a preferred 80 raises the preferred size to 120; SetGroup's
  // interpolation relies on pref not being below min.
  s.pref = std::max(s.pref, s.min);
  return s;
}

float Padding(const LayoutGroup& g, int axis) {
  return static_cast<float>(axis == 0 ? g.padding.horizontal() : g.padding.vertical());
}

Sizes ChildSizes(const HorizontalOrVerticalLayoutGroup& g, const RectTransform* child, int axis) {
  const bool control = axis == 0 ? g.childControlWidth : g.childControlHeight;
  const bool expand = axis == 0 ? g.childForceExpandWidth : g.childForceExpandHeight;
  Sizes s;
  if (control) {
    s = ElementSizes(child, axis);
  } else {
    // A child the group does not control asks for exactly the size it has.
    s.min = s.pref = Get(child->sizeDelta, axis);
    s.flex = 0;
  }
  // Forced expansion also applies to uncontrolled children: their slot grows, though they keep
  // their own size inside it.
  if (expand) s.flex = std::max(s.flex, 1.0f);
  return s;
}

int GridColumns(const GridLayoutGroup& g, const RectTransform* rt, int n) {
  if (g.constraint == GridLayoutGroup::FixedColumnCount) return std::max(1, g.constraintCount);
  // Rounds up so the rows hold all n children: 7 children in 3 rows need (7 + 3 - 1) / 3 = 3
  // columns.
  if (g.constraint == GridLayoutGroup::FixedRowCount)
    return std::max(1, (n + std::max(1, g.constraintCount) - 1) / std::max(1, g.constraintCount));
  // One spacing is added because c columns have only c - 1 gaps: width 320, cells of 100 and
  // spacing 10 give 330 / 110 = 3. The small extra keeps an exact fit from losing a column to
  // rounding.
  const float w = Size(rt, 0) - Padding(g, 0) + g.spacing.x + 0.001f;
  return std::max(1, static_cast<int>(std::floor(w / std::max(1e-3f, g.cellSize.x + g.spacing.x))));
}

Sizes GroupSizes(const LayoutGroup& g, const RectTransform* rt, int axis) {
  Sizes out;
  const auto kids = LayoutChildren(rt);
  const int n = static_cast<int>(kids.size());
  if (const auto* grid = dynamic_cast<const GridLayoutGroup*>(&g)) {
    // Columns beyond the number of children ask for no space. With no children one column remains,
    // which keeps the division below valid; the grid then asks for one cell's width and no rows.
    const int cols = std::min(std::max(n, 1), GridColumns(*grid, rt, n));
    const int count = axis == 0 ? cols : (n + cols - 1) / cols;
    const float cell = Get(grid->cellSize, axis), sp = Get(grid->spacing, axis);
    out.min = out.pref = Padding(g, axis) + count * cell + std::max(0, count - 1) * sp;
    return out;
  }
  const auto* hv = dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(&g);
  if (!hv) return out;
  const bool vertical = dynamic_cast<const VerticalLayoutGroup*>(&g) != nullptr;
  // True when the axis is the one the children are stacked on. Along it sizes add up, across it
  // the largest counts: preferred 50, 60 and 70 with spacing 5 give 190 along and 70 across.
  const bool along = (axis == 1) == vertical;
  out.min = out.pref = Padding(g, axis);
  float mn = 0, pf = 0;
  for (int i = 0; i < n; ++i) {
    const Sizes c = ChildSizes(*hv, kids[i], axis);
    if (along) {
      mn += c.min + (i > 0 ? hv->spacing : 0);
      pf += c.pref + (i > 0 ? hv->spacing : 0);
    } else {
      mn = std::max(mn, c.min);
      pf = std::max(pf, c.pref);
    }
    out.flex = along ? out.flex + c.flex : std::max(out.flex, c.flex);
  }
  out.min += mn;
  out.pref += pf;
  return out;
}

// Places a child along an axis from the parent's left (x) or top (y) edge.
void PlaceChild(RectTransform* rt, int axis, float pos, float size, bool set_size) {
  // Both anchors go to one edge, which makes sizeDelta the size itself and anchoredPosition the
  // distance from that edge to the pivot. Since y points up, a place 10 below the top with height
  // 40 and pivot 0.5 becomes -10 - 20 = -30. Without `set_size` the passed size is ignored.
  if (!set_size) size = Get(rt->sizeDelta, axis);
  Set(rt->anchorMin, axis, axis == 0 ? 0.0f : 1.0f);
  Set(rt->anchorMax, axis, axis == 0 ? 0.0f : 1.0f);
  Set(rt->sizeDelta, axis, size);
  const float pv = Get(rt->pivot, axis);
  Set(rt->anchoredPosition, axis, axis == 0 ? pos + size * pv : -pos - size * (1 - pv));
}

// Start of the content when its block is aligned in the group. The alignment number is read as a 3
// by 3 grid, column a % 3 and row a / 3, giving factors 0, 0.5 and 1. Size 300 with padding 10 on
// both sides and 200 required leaves 80, so centred content starts at 10 + 40 = 50. Content that
// is too large makes the surplus negative and, unless aligned to the start, begins before the
// padding.
float StartOffset(const LayoutGroup& g, float size, int axis, float required_without_padding) {
  const float surplus = size - (required_without_padding + Padding(g, axis));
  const int a = static_cast<int>(g.childAlignment);
  const float align = axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
  return (axis == 0 ? g.padding.left : g.padding.top) + surplus * align;
}

void SetGroup(const LayoutGroup& g, RectTransform* rt, int axis) {
  const auto kids = LayoutChildren(rt);
  const int n = static_cast<int>(kids.size());
  // With no children the grid's column count would be 0 and the row count would divide by it.
  if (n == 0) return;
  if (const auto* grid = dynamic_cast<const GridLayoutGroup*>(&g)) {
    const int cols = std::min(n, GridColumns(*grid, rt, n));
    const int rows = (n + cols - 1) / cols;
    const float cell = Get(grid->cellSize, axis), sp = Get(grid->spacing, axis);
    const int count = axis == 0 ? cols : rows;
    const float start = StartOffset(g, Size(rt, axis), axis, count * cell + (count - 1) * sp);
    for (int i = 0; i < n; ++i) {
      const bool by_rows = grid->startAxis == GridLayoutGroup::Horizontal;
      // With 3 columns and 3 rows, child 5 lands in column 2, row 1 when filled by rows, and in
      // column 1, row 2 when filled by columns.
      const int col = by_rows ? i % cols : i / rows, row = by_rows ? i / cols : i % rows;
      PlaceChild(kids[i], axis, start + (axis == 0 ? col : row) * (cell + sp), cell, true);
    }
    return;
  }
  const auto* hv = dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(&g);
  if (!hv) return;
  const bool vertical = dynamic_cast<const VerticalLayoutGroup*>(&g) != nullptr;
  const bool along = (axis == 1) == vertical;
  const bool control = axis == 0 ? hv->childControlWidth : hv->childControlHeight;
  const int a = static_cast<int>(g.childAlignment);
  const float align = axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
  const float size = Size(rt, axis), inner = size - Padding(g, axis);
  if (!along) {
    for (RectTransform* k : kids) {
      const Sizes c = ChildSizes(*hv, k, axis);
      // With 180 inside the padding, a child of minimum 50 and preferred 100 gets 100, or the
      // whole 180 when it is flexible.
      const float req = std::clamp(inner, c.min, c.flex > 0 ? size : c.pref);
      const float start = StartOffset(g, size, axis, req);
      if (control)
        PlaceChild(k, axis, start, req, true);
      else
        PlaceChild(k, axis, start + (req - Get(k->sizeDelta, axis)) * align, 0, false);
    }
    return;
  }
  const Sizes total = GroupSizes(g, rt, axis);
  float pos = axis == 0 ? g.padding.left : g.padding.top;
  float per_flex = 0;
  const float surplus = size - total.pref;
  if (surplus > 0) {
    // Surplus nobody wants moves the whole block by the alignment; otherwise it is shared by
    // weight, so 100 left over with a total flex of 2 gives 50 per unit. `total` includes the
    // padding, which StartOffset adds itself, hence the subtraction.
    if (total.flex == 0)
      pos = StartOffset(g, size, axis, total.pref - Padding(g, axis));
    else
      per_flex = surplus / total.flex;
  }
  // When space is short, children shrink together from preferred towards minimum: totals of 100
  // and 200 in a group of 150 give 0.5, so a child of minimum 20 and preferred 60 gets 40. Equal
  // totals are left out to avoid dividing by zero.
  const float lerp = total.min != total.pref ? std::clamp((size - total.min) / (total.pref - total.min), 0.0f, 1.0f) : 0;
  for (RectTransform* k : kids) {
    const Sizes c = ChildSizes(*hv, k, axis);
    const float child = c.min + (c.pref - c.min) * lerp + c.flex * per_flex;
    if (control)
      PlaceChild(k, axis, pos, child, true);
    else
      PlaceChild(k, axis, pos + (child - Get(k->sizeDelta, axis)) * align, 0, false);
    pos += child + hv->spacing;
  }
}

void SetFitter(const ContentSizeFitter& f, RectTransform* rt, int axis) {
  const int mode = axis == 0 ? f.horizontalFit : f.verticalFit;
  if (mode == ContentSizeFitter::Unconstrained) return;
  const Sizes s = ElementSizes(rt, axis);
  rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis),
                                mode == ContentSizeFitter::MinSize ? s.min : s.pref);
}

// Top down: an element's own size (fitter) first, then its children's places.
void SetAxis(RectTransform* rt, int axis) {
  const Object* o = rt->gameObject();
  // The fitter comes first because SetGroup shares out the size it reads from this rectangle.
  if (const auto* f = Enabled<ContentSizeFitter>(o)) SetFitter(*f, rt, axis);
  if (const auto* g = Enabled<LayoutGroup>(o)) SetGroup(*g, rt, axis);
  std::vector<RectTransform*> kids;
  canvas_detail::ChildRects(*rt, kids);
  // Descends after placing, so a nested group divides the size its parent just gave it. A child's
  // own fitter therefore overrides that size. Children that ignore layout are visited too, for the
  // groups inside them.
  for (RectTransform* k : kids) SetAxis(k, axis);
}

}  // namespace

namespace LayoutRebuilder {
void ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root) return;
  canvas_detail::LayoutTree(root);
  eng::CanvasSystem::Refresh();
}
}  // namespace LayoutRebuilder

namespace LayoutUtility {
float GetMinSize(RectTransform* rt, int axis) { return rt ? ElementSizes(rt, axis).min : 0; }
// For wrapping text along y, this answers for the width the rectangle has at the time of the call.
float GetPreferredSize(RectTransform* rt, int axis) { return rt ? ElementSizes(rt, axis).pref : 0; }
float GetFlexibleSize(RectTransform* rt, int axis) { return rt ? ElementSizes(rt, axis).flex : 0; }
}  // namespace LayoutUtility

}  // namespace eng::UI

namespace eng::canvas_detail {

void LayoutTree(RectTransform* root) {
  // Widths first: wrapped texts ask for a height that depends on their width.
  UI::SetAxis(root, 0);
  UI::SetAxis(root, 1);
}

}  // namespace eng::canvas_detail
