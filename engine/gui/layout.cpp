// Automatic layout. The Layout pass records one node per call, in call order, and sizes
// them when the component's GUI call ends; the other passes walk the same nodes in the
// same order and place each control at its node's rectangle.
//
// Sizing, per axis: each node has a minimum, a preferred (max) size and a stretch flag.
// A group stacking along an axis gives each child its preferred size when there is room,
// shares any shortfall between minimum and preferred, and gives the room left over to the
// stretching children in equal parts; across its axis a stretching child fills the group
// and another one takes its preferred size, within the room. Margins separate siblings
// (the larger of the two facing margins) and the group's edges; padding insets the
// content. Widths are settled first, then heights, so wrapped text is measured at the
// width it got.
#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/gui/gui_internal.h"
#include "engine/gui/rich_text.h"
#include "engine/text/text.h"

namespace eng::GUI::detail {
namespace {

// Looks the component up on its first layout call and caches the pointer in the pass, so the
// recorded nodes are cleared once per Layout pass and not at every call. The pointer stays good
// while other components are added, because an unordered_map does not move its elements when it
// grows. A component that makes no layout call leaves p.layout null, which LayoutEndComponent
// takes as nothing to do.
ComponentLayout& CL() {
  Pass& p = P();
  if (!p.layout) {
    ComponentLayout& cl = S().layouts[p.component];
    if (IsLayout()) cl.nodes.clear();  // recorded afresh in every Layout pass
    cl.frame = Runtime::Get().frame_count;
    p.layout = &cl;
  }
  return *p.layout;
}

// Nodes refer to each other by index, since pointers into the vector would break as it grows. With
// `root` set the node gets no parent even inside an open group, so a nested area keeps the
// rectangle it was given and takes no room among that group's children.
int AddNode(Node n, bool root = false) {
  Pass& p = P();
  auto& nodes = CL().nodes;
  n.parent = root || p.stack.empty() ? -1 : p.stack.back();
  const int idx = static_cast<int>(nodes.size());
  if (n.parent >= 0) nodes[n.parent].children.push_back(idx);
  nodes.push_back(std::move(n));
  return idx;
}

// Outside the Layout pass: the node recorded at this point, or -1 when the calls differ.
int Consume(NodeKind kind) {
  // Only the kind is compared, not text or options: a caption that changes after the Layout pass
  // is still drawn in the rectangle measured for the earlier one.
  Pass& p = P();
  auto& nodes = CL().nodes;
  if (p.cursor < nodes.size() && nodes[p.cursor].kind == kind) return static_cast<int>(p.cursor++);
  WarnLayout("a component's GUILayout calls differ between the Layout pass and a later one");
  p.cursor = nodes.size();  // the rest of this component draws at zero size
  return -1;
}

// Index -1, the result of a failed Consume, yields an empty rectangle. Otherwise the reference
// points into the node vector, which does not grow here because nodes are added in the Layout pass
// alone.
const Rect& NodeRect(int idx) {
  static const Rect zero;
  return idx >= 0 ? CL().nodes[idx].rect : zero;
}

// Top-level layout calls go into one group over the whole screen.
void EnsureRoot() {
  // Something is pushed in either case, even a -1 from Consume, so the stack is not empty
  // afterwards. Space and FlexibleSpace count on that when they read stack.back().
  Pass& p = P();
  if (!p.stack.empty()) return;
  if (IsLayout()) {
    Node n;
    n.kind = NodeKind::Root;
    n.rect = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    p.stack.push_back(AddNode(std::move(n), true));
  } else {
    p.stack.push_back(Consume(NodeKind::Root));
  }
}

bool Closes(NodeKind kind, const char* what) {
  Pass& p = P();
  // -2 means that nothing is open, -1 a group whose Begin found no matching node. A -1 entry
  // closes with any End call, which keeps Begin and End paired after a mismatch. On refusal the
  // stack is left as it was, and the caller must not pop a coordinate frame either.
  const int top = p.stack.empty() ? -2 : p.stack.back();
  const bool ok = top == -1 || (top >= 0 && CL().nodes[top].kind == kind);
  if (!ok) {
    WarnLayout(what);
    return false;
  }
  p.stack.pop_back();
  return true;
}

// Options apply in the order given, so the later one wins. MinWidth 100 followed by MaxWidth 60
// leaves both sizes at 60; the reverse order leaves both at 100.
void ApplyWidthOptions(Node& n) {
  for (const auto& o : n.options) switch (o.type) {
      case GUILayout::Option::Type::Width:
        n.min_w = n.max_w = o.value;
        n.stretch_w = false;
        break;
      case GUILayout::Option::Type::MinWidth:
        n.min_w = o.value;
        n.max_w = std::max(n.max_w, o.value);
        break;
      case GUILayout::Option::Type::MaxWidth:
        n.max_w = o.value;
        n.min_w = std::min(n.min_w, o.value);
        break;
      case GUILayout::Option::Type::ExpandWidth:
        n.stretch_w = o.value != 0;
        break;
      default:
        break;
    }
  n.max_w = std::max(n.max_w, n.min_w);
}

// Same rules as for widths, but run from CalcH, because a text leaf has no height to adjust until
// its width is settled.
void ApplyHeightOptions(Node& n) {
  for (const auto& o : n.options) switch (o.type) {
      case GUILayout::Option::Type::Height:
        n.min_h = n.max_h = o.value;
        n.stretch_h = false;
        break;
      case GUILayout::Option::Type::MinHeight:
        n.min_h = o.value;
        n.max_h = std::max(n.max_h, o.value);
        break;
      case GUILayout::Option::Type::MaxHeight:
        n.max_h = o.value;
        n.min_h = std::min(n.min_h, o.value);
        break;
      case GUILayout::Option::Type::ExpandHeight:
        n.stretch_h = o.value != 0;
        break;
      default:
        break;
    }
  // Matters for scroll views, where CalcH counts the horizontal bar in the minimum but adds it to
  // the preferred height only if it always shows. With a 16 pixel bar and content 10 high, 16 and
  // 10 come in, and the preferred height is raised to 16.
  n.max_h = std::max(n.max_h, n.min_h);
}

// ---- sizing ----

using Nodes = std::vector<Node>;

float Lead(const Node& n, bool horizontal) { return static_cast<float>(horizontal ? n.margin.left : n.margin.top); }
float Trail(const Node& n, bool horizontal) {
  return static_cast<float>(horizontal ? n.margin.right : n.margin.bottom);
}
float MinOf(const Node& n, bool horizontal) { return horizontal ? n.min_w : n.min_h; }
float MaxOf(const Node& n, bool horizontal) { return horizontal ? n.max_w : n.max_h; }
bool StretchOf(const Node& n, bool horizontal) { return horizontal ? n.stretch_w : n.stretch_h; }

// Facing margins overlap instead of adding up. Two children with leading and trailing margins of
// 4, 4 and 8, 2 need 4 + max(4, 8) + 2 = 14. No children gives 0.
float Spacing(const Nodes& nodes, const std::vector<int>& kids, bool horizontal) {
  float total = 0, prev = 0;
  for (size_t k = 0; k < kids.size(); ++k) {
    const Node& c = nodes[kids[k]];
    total += k == 0 ? Lead(c, horizontal) : std::max(prev, Lead(c, horizontal));
    prev = Trail(c, horizontal);
  }
  return total + prev;
}

// Minimum and preferred size of children stacked along (or across) an axis.
void Stacked(const Nodes& nodes, const std::vector<int>& kids, bool horizontal, bool along, float& mn, float& mx) {
  // Along the axis sizes add up, with the margins between them; across it the child that needs the
  // most, its own margins included, decides. Both results are 0 for an empty group.
  mn = mx = 0;
  if (along) {
    for (int k : kids) {
      mn += MinOf(nodes[k], horizontal);
      mx += MaxOf(nodes[k], horizontal);
    }
    const float sp = Spacing(nodes, kids, horizontal);
    mn += sp;
    mx += sp;
  } else {
    for (int k : kids) {
      const Node& c = nodes[k];
      const float m = Lead(c, horizontal) + Trail(c, horizontal);
      mn = std::max(mn, MinOf(c, horizontal) + m);
      mx = std::max(mx, MaxOf(c, horizontal) + m);
    }
  }
}

bool StacksHorizontally(const Node& n) { return n.kind == NodeKind::Horizontal; }
bool IsGroup(const Node& n) {
  return n.kind == NodeKind::Root || n.kind == NodeKind::Area || n.kind == NodeKind::Vertical ||
         n.kind == NodeKind::Horizontal || n.kind == NodeKind::Scroll;
}

// Declared ahead because the calls are mutually recursive: SetH and SetV place children through
// Across and Along, which call back into them, and SetV returns to CalcH when a scroll bar changes
// the content width.
void SetH(Nodes& nodes, int i, float x, float w);
void SetV(Nodes& nodes, int i, float y, float h);
void CalcH(Nodes& nodes, int i);

// Works from the leaves up, since a group's width follows from its children's. Holding a reference
// to the node across the recursion is fine because sizing never adds nodes.
void CalcW(Nodes& nodes, int i) {
  Node& n = nodes[i];
  if (!IsGroup(n)) {
    ApplyWidthOptions(n);
    return;
  }
  for (int k : n.children) CalcW(nodes, k);
  float mn, mx;
  const bool horizontal = StacksHorizontally(n);
  Stacked(nodes, n.children, true, horizontal, mn, mx);
  const float pad = static_cast<float>(n.padding.horizontal());
  // A scroll view may be narrower than its content, so its minimum counts just the vertical bar
  // and padding. The content's own range is kept aside for SetH, which decides how wide to lay it
  // out.
  if (n.kind == NodeKind::Scroll) {
    n.content_min_w = mn;
    n.content_max_w = mx;
    const float bar = n.bar_v ? n.bar_v_size : 0;
    n.min_w = bar + pad;
    n.max_w = mx + bar + pad;
  } else {
    n.min_w = mn + pad;
    n.max_w = mx + pad;
  }
  // The style's fixed width goes in before the options, so an explicit Width or ExpandWidth on the
  // call overrides it.
  if (n.fixed_w > 0) {
    n.min_w = n.max_w = n.fixed_w;
    n.stretch_w = false;
  }
  ApplyWidthOptions(n);
}

// Children across the axis: each fills the room or takes its preferred size.
void Across(Nodes& nodes, const std::vector<int>& kids, bool horizontal, float start, float room) {
  for (int k : kids) {
    Node& c = nodes[k];
    const float avail = room - Lead(c, horizontal) - Trail(c, horizontal);
    const float mn = MinOf(c, horizontal), mx = MaxOf(c, horizontal);
    // The upper bound is raised to mn because std::clamp requires its bounds in order. When the
    // room is less than the minimum, the child keeps its minimum and runs past the group's edge.
    const float size = StretchOf(c, horizontal) ? std::max(avail, mn) : std::clamp(avail, mn, std::max(mn, mx));
    if (horizontal)
      SetH(nodes, k, start + Lead(c, true), size);
    else
      SetV(nodes, k, start + Lead(c, false), size);
  }
}

// Children along the axis.
void Along(Nodes& nodes, const std::vector<int>& kids, bool horizontal, float start, float room) {
  if (kids.empty()) return;
  float sum_min = 0, sum_max = 0;
  int stretchers = 0;
  for (int k : kids) {
    sum_min += MinOf(nodes[k], horizontal);
    sum_max += MaxOf(nodes[k], horizontal);
    stretchers += StretchOf(nodes[k], horizontal) ? 1 : 0;
  }
  // Margins are never squeezed: they come off the room first, and the children share what is left.
  const float space = room - Spacing(nodes, kids, horizontal);
  float pos = start, prev = 0;
  for (size_t j = 0; j < kids.size(); ++j) {
    Node& c = nodes[kids[j]];
    const float mn = MinOf(c, horizontal), mx = MaxOf(c, horizontal);
    float size;
    // Example: minimums 20 and 30, preferred sizes 50 and 30, space 65. The sums are 50 and 80, so
    // the first child gets 20 + 30 * 15 / 30 = 35 and the second stays at 30, which uses the 65
    // exactly. If the two sums are equal, the first or last branch is taken, so the division by
    // their difference never sees zero. The last branch divides by `stretchers` only for a child
    // that was counted in it.
    if (space <= sum_min)
      size = mn;
    else if (space <= sum_max)
      size = mn + (mx - mn) * (space - sum_min) / (sum_max - sum_min);
    else
      size = mx + (StretchOf(c, horizontal) ? (space - sum_max) / static_cast<float>(stretchers) : 0);
    // Has to follow the same margin rule as Spacing, or the children would not end where the
    // computed space ends.
    pos += j == 0 ? Lead(c, horizontal) : std::max(prev, Lead(c, horizontal));
    if (horizontal)
      SetH(nodes, kids[j], pos, size);
    else
      SetV(nodes, kids[j], pos, size);
    pos += size;
    prev = Trail(c, horizontal);
  }
}

// Runs from the top down after CalcW, handing each child its final width. Vertical and Horizontal
// groups push no coordinate frame, so their children are placed relative to the same origin as the
// group itself, starting at x.
void SetH(Nodes& nodes, int i, float x, float w) {
  Node& n = nodes[i];
  n.rect.x = x;
  n.rect.width = w;
  if (!IsGroup(n)) return;
  const float pad_l = static_cast<float>(n.padding.left), inner = w - static_cast<float>(n.padding.horizontal());
  // Areas and the screen root place their content in their own coordinates.
  const float origin = n.kind == NodeKind::Root || n.kind == NodeKind::Area || n.kind == NodeKind::Scroll ? 0 : x;
  if (n.kind == NodeKind::Scroll) {
    // Heights are unknown at this point, so only a vertical bar that always shows can be
    // subtracted. SetV corrects the width if the bar turns out to be needed for the content's
    // height.
    const float visible = inner - (n.always_v && n.bar_v ? n.bar_v_size : 0);
    // The content shrinks with the view until it reaches its minimum width; below that it keeps
    // the minimum and has to scroll. Wrapped text therefore wraps to the view before it causes
    // horizontal scrolling.
    n.content.x = std::max(visible, n.content_min_w);
    Across(nodes, n.children, true, 0, n.content.x);
  } else if (StacksHorizontally(n)) {
    Along(nodes, n.children, true, origin + pad_l, inner);
  } else {
    Across(nodes, n.children, true, origin + pad_l, inner);
  }
}

// Reads rect.width, so SetH must have run for this node first. The width passed for wrapping is 0
// when the style does not wrap or the padding leaves no room.
float TextHeight(const Node& n) {
  const float inner = n.rect.width - static_cast<float>(n.padding.horizontal());
  const float wrap = n.wraps && inner > 0 ? inner : 0;
  const size_t lines = Text::WrapSpans(n.font, n.font_size, n.font_style, n.text, wrap).size();
  return static_cast<float>(lines) * Text::LineHeight(n.font, n.font_size, n.font_style) +
         static_cast<float>(n.padding.vertical());
}

// Must come after SetH has settled the widths of the whole subtree. It may run again for the same
// nodes when SetV changes a scroll view's content width, so sizes are derived afresh instead of
// accumulated.
void CalcH(Nodes& nodes, int i) {
  Node& n = nodes[i];
  if (n.kind == NodeKind::Label || n.kind == NodeKind::Box || n.kind == NodeKind::Button) {
    if (n.fixed_h > 0) {
      n.min_h = n.max_h = n.fixed_h;
    } else {
      n.min_h = n.max_h = TextHeight(n);
    }
    ApplyHeightOptions(n);
    return;
  }
  // Spaces keep the height recorded with the call.
  if (!IsGroup(n)) {
    ApplyHeightOptions(n);
    return;
  }
  for (int k : n.children) CalcH(nodes, k);
  float mn, mx;
  Stacked(nodes, n.children, false, !StacksHorizontally(n), mn, mx);
  const float pad = static_cast<float>(n.padding.vertical());
  if (n.kind == NodeKind::Scroll) {
    // The full content height is kept here; the view's own minimum leaves it out, since the view
    // may be shorter and scroll.
    n.content.y = mx;
    const float bar = n.bar_h ? n.bar_h_size : 0;
    n.min_h = bar + pad;
    n.max_h = mx + pad + (n.always_h ? bar : 0);
  } else {
    n.min_h = mn + pad;
    n.max_h = mx + pad;
  }
  if (n.fixed_h > 0) {
    n.min_h = n.max_h = n.fixed_h;
    n.stretch_h = false;
  }
  ApplyHeightOptions(n);
}

void SetV(Nodes& nodes, int i, float y, float h) {
  Node& n = nodes[i];
  n.rect.y = y;
  n.rect.height = h;
  if (!IsGroup(n)) return;
  const float pad_t = static_cast<float>(n.padding.top), inner = h - static_cast<float>(n.padding.vertical());
  const float origin = n.kind == NodeKind::Root || n.kind == NodeKind::Area ? 0 : y;
  if (n.kind == NodeKind::Scroll) {
    // Which bars show depends on both sizes; a vertical bar narrows the content.
    const float w = n.rect.width - static_cast<float>(n.padding.horizontal());
    // Bars that always show start out switched on; an empty bar style keeps its bar off whatever
    // the content size.
    bool need_v = n.always_v && n.bar_v, need_h = n.always_h && n.bar_h;
    float vis_w = w, vis_h = inner, content_w = n.content.x;
    // One bar can bring on the other. In a view 200 wide with content at least 190 wide and too
    // tall, round one turns on a 16 pixel vertical bar; 184 remain, so round two turns on the
    // horizontal one. Bars are never switched off again, so two rounds settle both flags.
    for (int round = 0; round < 2; ++round) {
      vis_w = w - (need_v ? n.bar_v_size : 0);
      vis_h = inner - (need_h ? n.bar_h_size : 0);
      content_w = std::max(vis_w, n.content_min_w);
      if (n.bar_h && content_w > vis_w) need_h = true;
      if (n.bar_v && n.content.y > vis_h) need_v = true;
    }
    // Computed once more because a flag may have changed after the sizes were taken in the last
    // round.
    vis_w = w - (need_v ? n.bar_v_size : 0);
    vis_h = inner - (need_h ? n.bar_h_size : 0);
    content_w = std::max(vis_w, n.content_min_w);
    // A different width can wrap text differently, so the children get new widths first, then new
    // heights, and the content height is summed again. Skipping a step would leave heights
    // measured at the old width.
    if (content_w != n.content.x) {
      n.content.x = content_w;
      Across(nodes, n.children, true, 0, content_w);
      for (int k : n.children) CalcH(nodes, k);
      float mn, mx;
      Stacked(nodes, n.children, false, true, mn, mx);
      nodes[i].content.y = mx;
    }
    Node& s = nodes[i];
    // When the content is shorter than the view, its children share the visible height, so a
    // flexible space inside still pushes what follows to the bottom.
    Along(nodes, s.children, false, 0, std::max(s.content.y, vis_h));
  } else if (StacksHorizontally(n)) {
    Across(nodes, n.children, false, origin + pad_t, inner);
  } else {
    Along(nodes, n.children, false, origin + pad_t, inner);
  }
}

// Starts at each node without a parent, the screen root and every area, and reaches the rest by
// recursion. Their rectangles are inputs, already set when the node was recorded. The four steps
// depend on each other in this order: text heights need the widths that SetH assigns.
void Compute(Nodes& nodes) {
  for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
    if (nodes[i].parent != -1) continue;
    const Rect r = nodes[i].rect;
    CalcW(nodes, i);
    SetH(nodes, i, r.x, r.width);
    CalcH(nodes, i);
    SetV(nodes, i, r.y, r.height);
  }
}

// ---- node builders ----

void FromStyle(Node& n, const GUIStyle& st) {
  n.margin = st.margin;
  n.padding = st.padding;
  n.fixed_w = st.fixedWidth;
  n.fixed_h = st.fixedHeight;
  // A fixed size switches stretching off, so a style that sets both keeps its fixed size.
  n.stretch_w = st.fixedWidth > 0 ? false : st.stretchWidth;
  n.stretch_h = st.fixedHeight > 0 ? false : st.stretchHeight;
}

Node Leaf(NodeKind kind, std::string_view text, const GUIStyle& st, GUILayout::Options options) {
  Node n;
  n.kind = kind;
  FromStyle(n, st);
  n.options.assign(options.begin(), options.end());
  // Heights are measured on the text without its colour tags, so the tags do not count towards the
  // wrapping.
  n.text = st.richText ? ParseRichText(text).plain : std::string(text);
  n.wraps = st.wordWrap;
  n.font = StyleFont(st);
  n.font_size = StyleFontSize(st);
  n.font_style = st.fontStyle;
  const Vector2 size = CalcSize(st, text);
  n.max_w = size.x;
  // Wrapping text may be squeezed down to its padding and grow taller instead. Text that does not
  // wrap, or has a fixed width, has equal minimum and preferred widths.
  n.min_w = n.wraps && st.fixedWidth <= 0 ? static_cast<float>(st.padding.horizontal()) : size.x;
  return n;
}

// Rect of a leaf control: recorded in the Layout pass, read back in the others.
Rect LeafRect(NodeKind kind, std::string_view text, const GUIStyle& st, GUILayout::Options options) {
  if (!InPass()) return {};
  EnsureRoot();
  // During the Layout pass the caller gets an empty rectangle, as positions exist only after
  // LayoutEndComponent has run Compute.
  if (IsLayout()) {
    AddNode(Leaf(kind, text, st, options));
    return {};
  }
  return NodeRect(Consume(kind));
}

void BeginGroupNode(NodeKind kind, const GUIStyle* style, GUILayout::Options options) {
  if (!InPass()) return;
  EnsureRoot();
  Pass& p = P();
  if (IsLayout()) {
    Node n;
    n.kind = kind;
    // A group without a style fills the width but not the height. With a style, FromStyle then
    // overwrites this with the style's own stretch settings.
    n.stretch_w = true;
    if (style) FromStyle(n, *style);
    n.options.assign(options.begin(), options.end());
    p.stack.push_back(AddNode(std::move(n)));
    return;
  }
  const int idx = Consume(kind);
  // Pushed even when it is -1, so that the matching End call has an entry to close.
  p.stack.push_back(idx);
  if (style && idx >= 0) DrawStyled(DrawKind::Group, NodeRect(idx), {}, *style);
}

void EndGroupNode(NodeKind kind, const char* what) {
  if (InPass()) Closes(kind, what);
}

Vector2 BeginLayoutScroll(Vector2 scroll, bool always_h, bool always_v, const GUIStyle& hbar, const GUIStyle& vbar,
                          GUILayout::Options options) {
  if (!InPass()) return scroll;
  EnsureRoot();
  Pass& p = P();
  if (IsLayout()) {
    Node n;
    n.kind = NodeKind::Scroll;
    n.margin = CurrentSkin().scrollView.margin;
    // A scroll view stretches both ways by default; Width, Height and the Expand options are
    // applied later, during sizing, and can undo that.
    n.stretch_w = n.stretch_h = true;
    n.always_h = always_h;
    n.always_v = always_v;
    n.bar_h = !hbar.isNone();
    n.bar_v = !vbar.isNone();
    n.bar_h_size = BarThickness(hbar, false);
    n.bar_v_size = BarThickness(vbar, true);
    n.options.assign(options.begin(), options.end());
    p.stack.push_back(AddNode(std::move(n)));
    // Sizes are not known yet: keep the ids in step and the offset as given.
    ReserveScrollIds();
    // EndScrollView pops a Scroll frame in every pass, so one has to be pushed here as well,
    // though it moves and clips nothing.
    PushFrame(FrameKind::Scroll, {}, {}, false);
    return scroll;
  }
  const int idx = Consume(NodeKind::Scroll);
  p.stack.push_back(idx);
  // The calls no longer match the recording: the view takes the same steps as in the Layout pass
  // and hands the offset back unchanged, so the scroll position is not lost.
  if (idx < 0) {
    ReserveScrollIds();
    PushFrame(FrameKind::Scroll, {}, {}, false);
    return scroll;
  }
  const Node n = CL().nodes[idx];
  return ScrollView(n.rect, scroll, {0, 0, n.content.x, n.content.y}, always_h, always_v, hbar, vbar);
}

}  // namespace

// Has to run before the component's first layout call: a leftover pointer would make CL return
// another component's nodes, and a leftover cursor would start in the middle of the list.
void LayoutBeginComponent() {
  Pass& p = P();
  p.layout = nullptr;
  p.cursor = 0;
  p.stack.clear();
}

void LayoutEndComponent() {
  Pass& p = P();
  if (!p.layout) return;
  auto& nodes = p.layout->nodes;
  // The root has no End call and is expected to be open here. A -1 entry is passed over, because
  // its mismatch was already reported by Consume.
  for (int idx : p.stack)
    if (idx >= 0 && nodes[idx].kind != NodeKind::Root) {
      WarnLayout("a GUILayout group or area was left open");
      break;
    }
  p.stack.clear();
  // Sizes are computed even if a group was left open, so the later passes still find rectangles.
  // The cursor check catches a later pass that made fewer calls; after a failed Consume the cursor
  // already stands at the end.
  if (IsLayout()) {
    Compute(nodes);
  } else if (p.cursor != nodes.size()) {
    WarnLayout("a component's GUILayout calls differ between the Layout pass and a later one");
  }
  p.layout = nullptr;
}

}  // namespace eng::GUI::detail

namespace eng::GUILayout {

using namespace GUI::detail;

void BeginArea(const Rect& r) {
  static const GUIStyle plain;
  BeginArea(r, plain);
}

// Does not call EnsureRoot, as an area needs no enclosing group. Content is sized for the
// rectangle seen in the Layout pass, while background and frame use the one passed now, so the
// caller should give the same rectangle in every pass.
void BeginArea(const Rect& r, const GUIStyle& style) {
  if (!InPass()) return;
  Pass& p = P();
  if (IsLayout()) {
    Node n;
    n.kind = NodeKind::Area;
    n.rect = r;
    n.padding = style.padding;
    p.stack.push_back(AddNode(std::move(n), true));
  } else {
    p.stack.push_back(Consume(NodeKind::Area));
    // Drawn before the frame is pushed because r is in the enclosing coordinates; afterwards the
    // area's offset would be applied twice.
    if (!style.isNone()) DrawStyled(GUI::DrawKind::Group, r, {}, style);
  }
  PushFrame(FrameKind::Area, r);
}

void EndArea() {
  if (!InPass()) return;
  // The frame is popped only if the area really was the innermost open node; otherwise a stray
  // call would remove a frame that belongs to something else.
  if (Closes(NodeKind::Area, "EndArea without its BeginArea")) PopFrame(FrameKind::Area, "EndArea");
}

void BeginVertical(Options options) { BeginGroupNode(NodeKind::Vertical, nullptr, options); }
void BeginVertical(const GUIStyle& style, Options options) { BeginGroupNode(NodeKind::Vertical, &style, options); }
void EndVertical() { EndGroupNode(NodeKind::Vertical, "EndVertical without its BeginVertical"); }
void BeginHorizontal(Options options) { BeginGroupNode(NodeKind::Horizontal, nullptr, options); }
void BeginHorizontal(const GUIStyle& style, Options options) { BeginGroupNode(NodeKind::Horizontal, &style, options); }
void EndHorizontal() { EndGroupNode(NodeKind::Horizontal, "EndHorizontal without its BeginHorizontal"); }

Vector2 BeginScrollView(Vector2 scroll, Options options) { return BeginScrollView(scroll, false, false, options); }
Vector2 BeginScrollView(Vector2 scroll, bool always_h, bool always_v, Options options) {
  const GuiSkin& sk = GUI::CurrentSkin();
  return BeginLayoutScroll(scroll, always_h, always_v, sk.horizontalScrollbar, sk.verticalScrollbar, options);
}
Vector2 BeginScrollView(Vector2 scroll, const GUIStyle& hbar, const GUIStyle& vbar, Options options) {
  return BeginLayoutScroll(scroll, false, false, hbar, vbar, options);
}
Vector2 BeginScrollView(Vector2 scroll, bool always_h, bool always_v, const GUIStyle& hbar, const GUIStyle& vbar,
                        Options options) {
  return BeginLayoutScroll(scroll, always_h, always_v, hbar, vbar, options);
}
void EndScrollView() {
  if (!InPass()) return;
  if (Closes(NodeKind::Scroll, "EndScrollView without its BeginScrollView"))
    PopFrame(FrameKind::Scroll, "EndScrollView");
}

void Label(std::string_view text, Options options) { Label(text, GUI::CurrentSkin().label, options); }
void Label(std::string_view text, const GUIStyle& style, Options options) {
  // LeafRect comes first in every pass, as it either records the node or moves the cursor on. The
  // control is then called even in the Layout pass, with an empty rectangle.
  const Rect r = LeafRect(NodeKind::Label, text, style, options);
  GUI::Label(r, text, style);
}
void Box(std::string_view text, Options options) { Box(text, GUI::CurrentSkin().box, options); }
void Box(std::string_view text, const GUIStyle& style, Options options) {
  const Rect r = LeafRect(NodeKind::Box, text, style, options);
  GUI::Box(r, text, style);
}
bool Button(std::string_view text, Options options) { return Button(text, GUI::CurrentSkin().button, options); }
bool Button(std::string_view text, const GUIStyle& style, Options options) {
  const Rect r = LeafRect(NodeKind::Button, text, style, options);
  return GUI::Button(r, text, style);
}

void Space(float pixels) {
  if (!InPass()) return;
  EnsureRoot();
  if (!IsLayout()) {
    // The result is not needed, but the node must be consumed to keep the cursor in step for the
    // calls that follow.
    Consume(NodeKind::Space);
    return;
  }
  Node n;
  n.kind = NodeKind::Space;
  const int parent = P().stack.back();
  // The size goes to the parent's stacking axis alone: Space(10) in a horizontal group is 10 wide
  // and 0 high, so it does not affect the group's height.
  n.in_horizontal = parent >= 0 && CL().nodes[parent].kind == NodeKind::Horizontal;
  (n.in_horizontal ? n.min_w : n.min_h) = pixels;
  (n.in_horizontal ? n.max_w : n.max_h) = pixels;
  AddNode(std::move(n));
}

// Has no size of its own and takes a share of the spare room. With 300 pixels, no margins and a
// 100 pixel button between two of these, each gets (300 - 100) / 2 = 100 and the button is
// centred.
void FlexibleSpace() {
  if (!InPass()) return;
  EnsureRoot();
  if (!IsLayout()) {
    Consume(NodeKind::Flexible);
    return;
  }
  Node n;
  n.kind = NodeKind::Flexible;
  const int parent = P().stack.back();
  n.in_horizontal = parent >= 0 && CL().nodes[parent].kind == NodeKind::Horizontal;
  (n.in_horizontal ? n.stretch_w : n.stretch_h) = true;
  AddNode(std::move(n));
}

}  // namespace eng::GUILayout
