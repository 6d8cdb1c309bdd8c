/*
 * Places canvas elements on the screen, turns them into draw commands and answers which ones lie
 * under a point. A pass starts in ComputeAll, which sorts the canvases, lays out each root's tree
 * and walks it top down, storing a screen matrix in each RectTransform reached and a list of nodes
 * from back to front. RecordAll then turns the nodes into commands for GUI. In the canvas phase
 * pointers and controls run between two such computations, so the drawing shows what they changed.
 * The nodes stay in PassState after the pass, and RaycastAll reads them from the front, so its
 * answers are as old as the last pass.
 */
#include "engine/canvas/canvas.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>

#include "engine/assets/resources.h"
#include "engine/canvas/canvas_internal.h"
#include "engine/canvas/layout.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/services.h"
#include "engine/gui/rich_text.h"
#include "engine/gui/screen.h"
#include "engine/text/text.h"

namespace eng {

namespace {

// NaN and infinity become 0, so one bad field set by game code does not spread through the
// matrices of everything below it.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
Vector2 Finite(Vector2 v) { return {Finite(v.x), Finite(v.y)}; }

// Lower-left and upper-right corners in the parent's space and the pivot's place there.
struct Placed {
  Vector2 min, max, pivot_pos;
};

// The anchors pick points in the parent; sizeDelta adds to the span between them, shared out by
// the pivot. In a parent {-400, -300, 800, 600} with both anchors and the pivot at 0.5, position
// (10, 0) and size (100, 50) give min (-40, -25), max (60, 25) and pivot_pos (10, 0).
Placed Place(const RectTransform& rt, const Rect& parent) {
  const Vector2 am = Finite(rt.anchorMin), aM = Finite(rt.anchorMax), ap = Finite(rt.anchoredPosition),
                sd = Finite(rt.sizeDelta), pv = Finite(rt.pivot);
  const Vector2 pmin(parent.x, parent.y), psize(parent.width, parent.height);
  Placed p;
  p.min = pmin + psize * am + (ap - sd * pv);
  p.max = pmin + psize * aM + (ap + sd * (Vector2(1, 1) - pv));
  // A negative size counts as 0, at the pivot's place.
  for (int a = 0; a < 2; ++a) {
    float& lo = a == 0 ? p.min.x : p.min.y;
    float& hi = a == 0 ? p.max.x : p.max.y;
    // Written as a negation so that NaN is caught too. Example: an element stretched over a parent
    // from 0 to 100 with sizeDelta -120 and pivot 0.5 gets lo 60 and hi 40, and both become 50.
    if (!(hi >= lo)) {
      const float at = lo + (hi - lo) * (a == 0 ? pv.x : pv.y);
      lo = hi = Finite(at);
    }
  }
  const Vector2 size = p.max - p.min;
  p.pivot_pos = p.min + size * pv;
  return p;
}

// The pivot is the origin of an element's own space: 100 by 50 with a centred pivot gives {-50,
// -25, 100, 50}. LocalAffine relies on this when it moves the origin to pivot_pos.
Rect LocalRect(const Placed& p, const RectTransform& rt) {
  const Vector2 size = p.max - p.min, pv = Finite(rt.pivot);
  return Rect{-size.x * pv.x, -size.y * pv.y, size.x, size.y};
}

// A 2D transform whose columns are (a, b), (c, d) and the offset (e, f). RectTransform's m_ keeps
// the six values in this same order.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  // Despite the name, o is applied to a point first and this one second, so parent.Then(child)
  // takes the child's space to the parent's target space.
  Affine Then(const Affine& o) const {  // this * o
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.e + c * o.f + e,
            b * o.e + d * o.f + f};
  }
};

// Uses only the rotation about z and the x and y scale. The offset comes from the anchors through
// pivot_pos; the transform's local position is not read.
Affine LocalAffine(const RectTransform& rt, Vector2 pivot_pos) {
  const Transform& t = *rt.transform();
  const float angle = t.localRotation().eulerAngles().z * 3.14159265358979f / 180.0f;
  const float cs = std::cos(angle), sn = std::sin(angle);
  const float sx = Finite(t.localScale().x), sy = Finite(t.localScale().y);
  return {cs * sx, sn * sx, -sn * sy, cs * sy, pivot_pos.x, pivot_pos.y};
}

// The enabled canvases: OnEnable adds one and OnDisable removes it. Being a local static, the list
// exists from the first call, however early that is.
std::vector<Canvas*>& Canvases() {
  static std::vector<Canvas*> list;
  return list;
}
// Raised at each enabling, so a canvas that is switched off and on again goes behind none of its
// equals in sortingOrder: it is drawn last among them.
uint64_t g_canvas_order = 0;

}  // namespace

// ---- RectTransform ----

void RectTransform::SetOffsetMin(const Vector2& v) {
  // Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5 and a
  // shift of 10, a size of 100 becomes 90 and the position moves by 5, which cancels out at the
  // far corner.
  const Vector2 d = v - offsetMin();
  sizeDelta = sizeDelta - d;
  anchoredPosition = anchoredPosition + d * (Vector2(1, 1) - pivot);
}

// The mirror case: the size grows by the shift and the position follows by the pivot's share, so
// the lower-left corner stays where it was.
void RectTransform::SetOffsetMax(const Vector2& v) {
  const Vector2 d = v - offsetMax();
  sizeDelta = sizeDelta + d;
  anchoredPosition = anchoredPosition + d * pivot;
}

// Worked out anew from the current fields on each call, climbing the parents up to the root
// canvas, whose rectangle comes from the screen and not from its anchors. It can therefore be
// newer than screenRect, which reads corners stored by the last pass. Without a parent rectangle
// the anchors act on an empty one at the origin.
Rect RectTransform::rect() const {
  RectTransform* parent = canvas_detail::ParentRect(*this);
  if (Canvas* c = canvas_detail::FindKind<Canvas>(gameObject(), canvas_detail::kCanvas);
      c && (!parent || canvas_detail::IsRootCanvas(gameObject())))
    return canvas_detail::CanvasRect(*c);
  const Rect pr = parent ? parent->rect() : Rect{0, 0, 0, 0};
  return LocalRect(Place(*this, pr), *this);
}

// sizeDelta holds only what is added to the span between the anchors. In a parent 800 wide,
// anchors 0.25 and 0.75 span 400, so a size of 500 stores 100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int a = static_cast<int>(axis);
  RectTransform* parent = canvas_detail::ParentRect(*this);
  const Rect pr = parent ? parent->rect() : Rect{0, 0, 0, 0};
  const float span = a == 0 ? pr.width * (anchorMax.x - anchorMin.x) : pr.height * (anchorMax.y - anchorMin.y);
  if (a == 0)
    sizeDelta.x = Finite(size) - span;
  else
    sizeDelta.y = Finite(size) - span;
}

// The upright box around the stored corners; for a rotated element it is larger than the element
// itself.
Rect RectTransform::screenRect() const {
  float x0 = corners_[0].x, y0 = corners_[0].y, x1 = x0, y1 = y0;
  for (const Vector2& p : corners_) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// Inverts the matrix stored by the last pass. An element scaled to nothing has no inverse and
// gives NaN, for which every comparison in ContainsScreenPoint is false, so it is never hit.
Vector2 RectTransform::ScreenToLocal(Vector2 p) const {
  const float a = m_[0], b = m_[1], c = m_[2], d = m_[3], e = m_[4], f = m_[5];
  const float det = a * d - b * c;
  if (det == 0 || !std::isfinite(det)) return {NAN, NAN};
  const float x = p.x - e, y = p.y - f;
  return {(d * x - c * y) / det, (-b * x + a * y) / det};
}

// Tests in the element's own space, so a rotated element is matched by its true outline and not by
// its bounding box. Points on the edges count as inside.
bool RectTransform::ContainsScreenPoint(Vector2 p) const {
  const Vector2 l = ScreenToLocal(p);
  const Rect r = rect();
  return l.x >= r.x && l.x <= r.xMax() && l.y >= r.y && l.y <= r.yMax();
}

// The one place in this code that writes the stored screen state. The corners run from lower left
// to upper left, upper right and lower right, in pixels with y up.
void CanvasAccess::SetScreen(RectTransform& rt, const float m[6], float scale, const Rect& r) {
  std::copy(m, m + 6, rt.m_);
  rt.scale_ = scale;
  const Affine af{m[0], m[1], m[2], m[3], m[4], m[5]};
  rt.corners_[0] = af.Apply({r.x, r.y});
  rt.corners_[1] = af.Apply({r.x, r.yMax()});
  rt.corners_[2] = af.Apply({r.xMax(), r.yMax()});
  rt.corners_[3] = af.Apply({r.xMax(), r.y});
}

// ---- Canvas, scaler ----

void Canvas::OnEnable() {
  // ComputeAll passes over a root canvas that has no RectTransform, so one is added here when it
  // is missing.
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  order_ = ++g_canvas_order;
  Canvases().push_back(this);
}

void Canvas::OnDisable() { std::erase(Canvases(), this); }

// The two ratios are blended as logarithms, so twice too wide and half too high balance out at
// 0.5. For an 800 by 600 reference on a 1600 by 600 screen, match 0 gives 2, match 1 gives 1 and
// 0.5 gives about 1.41. Unusable settings give 1, since CanvasRect divides by the result.
float CanvasScaler::ScaleFor(int width, int height) const {
  if (uiScaleMode != ScaleWithScreenSize) return scaleFactor > 0 && std::isfinite(scaleFactor) ? scaleFactor : 1;
  if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || width <= 0 || height <= 0) return 1;
  const float lw = std::log2(width / referenceResolution.x), lh = std::log2(height / referenceResolution.y);
  const float m = std::clamp(Finite(matchWidthOrHeight), 0.0f, 1.0f);
  return std::exp2(lw + (lh - lw) * m);
}

namespace canvas_detail {

// Works out a component's kinds once per type and keeps them, because the walk asks for every
// component on every pass. A type also carries the bits of its bases, so an Image has kGraphic as
// well as kImage. A new kind needs its own line here.
uint32_t KindOf(const Component* c) {
  static std::unordered_map<const TypeInfo*, uint32_t> kinds;
  const TypeInfo* info = &c->Info();
  auto it = kinds.find(info);
  if (it != kinds.end()) return it->second;
  uint32_t k = 0;
  auto is = [info](const TypeInfo& t) { return info->IsA(t); };
  if (is(RectTransform::StaticInfo())) k |= kRect;
  if (is(Canvas::StaticInfo())) k |= kCanvas;
  if (is(UI::Graphic::StaticInfo())) k |= kGraphic;
  if (is(UI::Image::StaticInfo())) k |= kImage;
  if (is(UI::RawImage::StaticInfo())) k |= kRawImage;
  if (is(UI::Text::StaticInfo())) k |= kText;
  if (is(UI::RectMask2D::StaticInfo())) k |= kMask;
  if (is(UI::Mask::StaticInfo())) k |= kMaskGraphic;
  if (is(UI::Selectable::StaticInfo())) k |= kSelectable;
  if (is(UI::InputField::StaticInfo())) k |= kInputField;
  if (is(UI::Slider::StaticInfo())) k |= kSlider;
  if (is(UI::Scrollbar::StaticInfo())) k |= kScrollbar;
  if (is(UI::Dropdown::StaticInfo())) k |= kDropdown;
  if (is(UI::Shadow::StaticInfo())) k |= kShadow;
  if (is(UI::Outline::StaticInfo())) k |= kOutline;
  if (is(UI::ScrollRect::StaticInfo())) k |= kScrollRect;
  if (is(CanvasGroup::StaticInfo())) k |= kGroup;
  if (is(UI::LayoutGroup::StaticInfo())) k |= kLayoutGroup;
  if (is(UI::GridLayoutGroup::StaticInfo())) k |= kGrid;
  if (is(UI::VerticalLayoutGroup::StaticInfo())) k |= kVertical;
  if (is(UI::HorizontalOrVerticalLayoutGroup::StaticInfo())) k |= kHorizontalOrVertical;
  if (is(UI::LayoutElement::StaticInfo())) k |= kLayoutElement;
  if (is(UI::ContentSizeFitter::StaticInfo())) k |= kFitter;
  kinds.emplace(info, k);
  return k;
}

bool IsRootCanvas(const Object* o) {
  if (!o || !FindKind<Canvas>(o, kCanvas)) return false;
  for (Transform* p = o->transform().parent(); p; p = p->parent())
    if (FindKind<Canvas>(p->gameObject(), kCanvas)) return false;
  return true;
}

// Keeps climbing after a match, so the topmost canvas wins. Null when neither the object nor a
// parent has one.
Canvas* RootCanvas(const Object* o) {
  Canvas* found = nullptr;
  for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
  return found;
}

float ScaleOf(const Canvas& c) {
  const auto* s = c.gameObject()->GetComponent<CanvasScaler>();
  return s && s->enabled() ? s->ScaleFor(Screen::width(), Screen::height()) : 1.0f;
}

// In canvas units with the origin at the screen's centre: a 1600 by 1200 screen at scale 2 gives
// {-400, -300, 800, 600}.
Rect CanvasRect(const Canvas& c) {
  const float s = ScaleOf(c);
  const float w = Screen::width() / s, h = Screen::height() / s;
  return Rect{-w / 2, -h / 2, w, h};
}

// Looks at the direct parent only. A plain object in between ends the chain, and WalkCanvas
// likewise does not go below one.
RectTransform* ParentRect(const RectTransform& rt) {
  Transform* p = rt.transform()->parent();
  return p ? FindKind<RectTransform>(p->gameObject(), kRect) : nullptr;
}

void ChildRects(const RectTransform& rt, std::vector<RectTransform*>& out) {
  out.clear();
  for (Transform* ch : rt.transform()->children()) {
    Object* o = ch->gameObject();
    if (!o->activeSelf()) continue;
    if (auto* r = FindKind<RectTransform>(o, kRect)) out.push_back(r);
  }
}

// Climbs from the object itself: alphas multiply, so 0.5 inside 0.5 gives 0.25, and one false flag
// on the way is enough to make the result false. A group that ignores its parents still counts
// itself before the climb stops.
GroupState GroupOf(const Object* o) {
  GroupState g;
  for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
    const auto* cg = t->gameObject()->GetComponent<CanvasGroup>();
    if (!cg || !cg->enabled()) continue;
    g.alpha *= std::clamp(Finite(cg->alpha), 0.0f, 1.0f);
    g.interactable = g.interactable && cg->interactable;
    g.blocks = g.blocks && cg->blocksRaycasts;
    if (cg->ignoreParentGroups) break;
  }
  return g;
}

// Multiplied by a command's tint this gives a plain colour, so images without a texture, the caret
// and the selection use the same drawing path as textured images.
const AssetRef<Texture>& WhiteTexture() {
  static const AssetRef<Texture> white = Resources::CreateTexture(1, 1, {255, 255, 255, 255});
  return white;
}

void WarnMissingSprite(const std::string& path) {
  LogOnce(LogLevel::Warning, "canvas: no sprite at \"" + path + "\"; the image is drawn without texture");
}

}  // namespace canvas_detail

// ---- the pass ----

namespace {

using canvas_detail::GroupState;
using GUI::DrawCommand;
using GUI::DrawKind;

// One element of a canvas as the pass saw it, in drawing order.
struct Node {
  RectTransform* rt = nullptr;
  // Index into PassState::walks, which is also the canvas's place in the drawing order.
  int canvas = 0;
  Rect screen;     // pixel bounds, bottom-left origin
  bool clipped = false;
  Rect clip;       // top-left origin
  float alpha = 1;
  bool blocks = true;
  // Null when there is nothing to draw or hit, as on a mask that hides its own graphic.
  UI::Graphic* graphic = nullptr;
  Rect local;  // own space, canvas units
  std::vector<UI::Shadow*> shadows;
  // Callers may ask for hits between passes, after destroys: the pointers are checked first.
  Ref<Lifetime> rt_alive, graphic_alive;
};

// An element as the walk reaches it: placed, clipped and faded by its parents.
struct Item {
  RectTransform* rt;
  // Takes own space straight to screen pixels, y up, with every parent already applied.
  Affine m;
  Rect rect;  // own space
  bool clipped;
  Rect clip;
  float alpha;
  bool blocks;
};

// One canvas in drawing order: a root canvas, or a nested one that sorts apart. A nested
// one's walk starts where its parent canvas's walk reached it.
struct CanvasWalk {
  Canvas* canvas = nullptr;
  bool root = true;
  // started means that start is filled in; walked means that the nodes are listed. A nested canvas
  // below an inactive object is never started and so adds no nodes.
  bool started = false, walked = false;
  Item start{};
  float scale = 1;
  std::vector<Node> nodes;
  std::vector<UI::Selectable*> selectables;
  std::vector<UI::ScrollRect*> scrolls;
};

struct PassState {
  std::vector<Node> nodes;  // every canvas, back to front
  std::vector<DrawCommand> commands;
  // The text each input field shows its content in, so that DrawText can add the selection and the
  // caret.
  std::unordered_map<const UI::Text*, UI::InputField*> fields;
  std::vector<CanvasWalk> walks;  // kept between passes for their storage
};
PassState& PS() {
  static PassState s;
  return s;
}

// Root canvases and the nested ones with overrideSorting, in sortingOrder, then creation
// order.
std::vector<Canvas*> SortedCanvases() {
  std::vector<Canvas*> list;
  for (Canvas* c : Canvases())
    if (c->isActiveAndEnabled() && (c->overrideSorting || canvas_detail::IsRootCanvas(c->gameObject())))
      list.push_back(c);
  // The counter differs for each enabling, so canvases with equal sortingOrder still have one
  // fixed order.
  std::stable_sort(list.begin(), list.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return CanvasAccess::Order(*a) < CanvasAccess::Order(*b);
  });
  return list;
}

// Component kinds an element may carry, found in one walk over its components.
struct Parts {
  UI::Graphic* graphic = nullptr;
  bool mask = false;
  bool mask_shows = true;
  CanvasGroup* group = nullptr;
  UI::Selectable* selectable = nullptr;
  UI::ScrollRect* scroll = nullptr;
  UI::InputField* field = nullptr;
  std::vector<UI::Shadow*> shadows;
};

// Sorts an element's components by kind. Disabled ones are skipped, so switching off a mask or a
// group ends its effect. The first graphic found is kept; of masks' settings, selectables, scroll
// rects and groups the last one counts, and all shadows are collected in order.
Parts PartsOf(const Object* o) {
  using namespace canvas_detail;
  Parts p;
  for (const auto& cp : o->components()) {
    Component* c = cp.get();
    const uint32_t k = KindOf(c);
    if (!k || !c->enabled()) continue;
    if (k & kGraphic) {
      if (!p.graphic) p.graphic = static_cast<UI::Graphic*>(c);
    } else if (k & kMask) {
      p.mask = true;
      if (k & kMaskGraphic) p.mask_shows = static_cast<UI::Mask*>(c)->showMaskGraphic;
    } else if (k & kSelectable) {
      p.selectable = static_cast<UI::Selectable*>(c);
      if (k & kInputField) p.field = static_cast<UI::InputField*>(c);
    } else if (k & kShadow) {
      p.shadows.push_back(static_cast<UI::Shadow*>(c));
    } else if (k & kScrollRect) {
      p.scroll = static_cast<UI::ScrollRect*>(c);
    } else if (k & kGroup) {
      p.group = static_cast<CanvasGroup*>(c);
    }
  }
  return p;
}

// Computes every rectangle under a canvas, top down, and lists its nodes. A child that
// starts a canvas sorting apart is left to that canvas's walk, which starts from here.
void WalkCanvas(CanvasWalk& walk, int index, std::vector<CanvasWalk>& walks, bool gather) {
  const float s = walk.scale;
  CanvasAccess::SetScale(*walk.canvas, s);
  const int H = Screen::height();
  std::vector<Node>& out = walk.nodes;
  // An explicit stack gives a depth-first order: a parent comes before its children and a child's
  // whole subtree before the next sibling. That order is the drawing order.
  std::vector<Item> stack{walk.start};
  const bool any_apart = std::any_of(walks.begin(), walks.end(), [](const CanvasWalk& w) { return !w.root; });
  while (!stack.empty()) {
    Item it = stack.back();
    stack.pop_back();
    Object* o = it.rt->gameObject();
    float m6[6] = {it.m.a, it.m.b, it.m.c, it.m.d, it.m.e, it.m.f};
    // Must come before screenRect() below, which reads the corners stored here.
    CanvasAccess::SetScreen(*it.rt, m6, s, it.rect);
    Parts parts = PartsOf(o);
    if (parts.group) {
      it.alpha *= std::clamp(Finite(parts.group->alpha), 0.0f, 1.0f);
      it.blocks = it.blocks && parts.group->blocksRaycasts;
      // Starts the fade anew: below parents at 0.5, a group at 0.8 gives 0.8 and not 0.4.
      if (parts.group->ignoreParentGroups) it.alpha = std::clamp(Finite(parts.group->alpha), 0.0f, 1.0f);
    }
    Node n;
    n.rt = it.rt;
    n.canvas = index;
    n.screen = it.rt->screenRect();
    n.clipped = it.clipped;
    n.clip = it.clip;
    n.alpha = it.alpha;
    n.blocks = it.blocks;
    // A mask that does not show its graphic still limits its children; only its own picture is
    // dropped.
    n.graphic = parts.graphic && (!parts.mask || parts.mask_shows) ? parts.graphic : nullptr;
    n.local = it.rect;
    n.shadows = parts.shadows;
    // Only ray targets get the lifetime references, and RaycastAll passes over nodes without them.
    // Turning raycastTarget on between passes therefore takes effect at the next pass.
    if (n.graphic && n.graphic->raycastTarget) {
      n.rt_alive = Ref<Lifetime>(it.rt);
      n.graphic_alive = Ref<Lifetime>(n.graphic);
    }
    Rect child_clip = it.clip;
    bool child_clipped = it.clipped;
    if (parts.mask) {
      const Rect sr = n.screen;
      // Turns bottom-left pixels into the top-left ones clips use: on a screen 600 high, y 100
      // with height 50 becomes 450. The clip is upright, so a rotated mask limits its children to
      // its bounding box.
      Rect mine{sr.x, H - sr.yMax(), sr.width, sr.height};
      if (child_clipped) {
        const float x0 = std::max(mine.x, child_clip.x), y0 = std::max(mine.y, child_clip.y);
        const float x1 = std::min(mine.xMax(), child_clip.xMax()), y1 = std::min(mine.yMax(), child_clip.yMax());
        // Nested masks intersect. Where they do not overlap, the size stops at 0 instead of going
        // negative, and nothing below shows.
        mine = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
      }
      child_clip = mine;
      child_clipped = true;
      n.clipped = true;
      n.clip = mine;
    }
    if (gather && parts.selectable) walk.selectables.push_back(parts.selectable);
    if (gather && parts.scroll) walk.scrolls.push_back(parts.scroll);
    if (parts.field && parts.field->textComponent) PS().fields[parts.field->textComponent.get()] = parts.field;
    out.push_back(n);
    // Children in reverse so the first child is handled first.
    const auto& ch = o->transform().children();
    for (auto c = ch.rbegin(); c != ch.rend(); ++c) {
      Object* co = (*c)->gameObject();
      if (!co->activeSelf()) continue;
      RectTransform* crt = canvas_detail::FindKind<RectTransform>(co, canvas_detail::kRect);
      if (!crt) continue;
      const Placed p = Place(*crt, it.rect);
      // The child's own matrix is applied first, then the parent's, so rotation and scale carry
      // down the tree.
      const Affine cm = it.m.Then(LocalAffine(*crt, p.pivot_pos));
      const Item child{crt, cm, LocalRect(p, *crt), child_clipped, child_clip, it.alpha, it.blocks};
      auto apart = any_apart ? std::find_if(walks.begin(), walks.end(),
                                            [co](const CanvasWalk& w) { return !w.root && w.canvas->gameObject() == co; })
                             : walks.end();
      // Hands the child over with its matrix, clip and fade, so a nested canvas that sorts apart
      // still moves, fades and is cut with its parents. Only its place in the drawing order is its
      // own.
      if (apart != walks.end()) {
        apart->start = child;
        apart->scale = s;
        apart->started = true;
        continue;
      }
      stack.push_back(child);
    }
  }
}

// Rebuilds the nodes and the text-to-field map from nothing. Either list may be null when the
// caller has no use for it; results are appended, so a caller that reuses a list has to clear it
// first.
void ComputeAll(std::vector<UI::Selectable*>* selectables, std::vector<UI::ScrollRect*>* scrolls) {
  PassState& ps = PS();
  ps.nodes.clear();
  ps.fields.clear();
  const std::vector<Canvas*> sorted = SortedCanvases();
  std::vector<CanvasWalk>& walks = ps.walks;
  // The walks are reused for the storage of their vectors, so each field left from the last pass
  // has to be reset in the loop below.
  walks.resize(sorted.size());
  const int W = Screen::width(), H = Screen::height();
  for (size_t i = 0; i < sorted.size(); ++i) {
    CanvasWalk& w = walks[i];
    w.canvas = sorted[i];
    w.root = canvas_detail::IsRootCanvas(w.canvas->gameObject());
    w.started = w.walked = false;
    w.nodes.clear();
    w.selectables.clear();
    w.scrolls.clear();
    if (!w.root) continue;
    RectTransform* root = canvas_detail::FindKind<RectTransform>(w.canvas->gameObject(), canvas_detail::kRect);
    if (!root) continue;
    // Layout comes before the walk, which reads anchors, positions and sizes as they then stand.
    canvas_detail::LayoutTree(root);
    w.scale = canvas_detail::ScaleOf(*w.canvas);
    // Puts the canvas's origin at the middle of the screen. At scale 2 on 1600 by 1200, the local
    // corner (-400, -300) lands on pixel (0, 0). The root's own rotation and scale are not used.
    w.start = {root, Affine{w.scale, 0, 0, w.scale, W / 2.0f, H / 2.0f}, canvas_detail::CanvasRect(*w.canvas), false,
               {}, 1, true};
    w.started = true;
  }
  // Roots first; a nested canvas once the walk above it has reached it.
  const bool gather = selectables || scrolls;
  // A nested canvas may sort before the one that contains it, so it can be started after its turn
  // in a round has gone by; the next round picks it up. Each canvas is walked once, and a round
  // that walks none ends the loop.
  for (bool progress = true; progress;) {
    progress = false;
    for (size_t i = 0; i < walks.size(); ++i)
      if (walks[i].started && !walks[i].walked) {
        walks[i].walked = progress = true;
        WalkCanvas(walks[i], static_cast<int>(i), walks, gather);
      }
  }
  // Joined in sorted order, not in the order of walking, which makes the list run from back to
  // front over all canvases.
  for (CanvasWalk& w : walks) {
    std::move(w.nodes.begin(), w.nodes.end(), std::back_inserter(ps.nodes));
    if (selectables) selectables->insert(selectables->end(), w.selectables.begin(), w.selectables.end());
    if (scrolls) scrolls->insert(scrolls->end(), w.scrolls.begin(), w.scrolls.end());
  }
}

// ---- drawing ----

Color Times(Color a, const Color& b) { return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The draw rectangle (top-left origin) of a node, with the rotation about its pivot.
void PlaceCommand(DrawCommand& c, const RectTransform& rt, const Rect& local) {
  const float* m = CanvasAccess::Matrix(rt);
  const float H = static_cast<float>(Screen::height());
  // The lengths of the matrix's columns are the pixels per canvas unit along the element's own
  // axes, free of its rotation.
  const float sx = std::hypot(m[0], m[1]), sy = std::hypot(m[2], m[3]);
  const Vector2 pivot_tl(m[4], H - m[5]);
  // The rectangle is built unrotated around the pivot. For local {-50, -25, 100, 50} at scale 2
  // and a pivot at (400, 300) from the top left, it is {300, 250, 200, 100}. Its top comes from
  // yMax because y now runs down.
  c.rect = Rect{pivot_tl.x + local.x * sx, pivot_tl.y - local.yMax() * sy, local.width * sx, local.height * sy};
  const float angle = std::atan2(m[1], m[0]) * 180.0f / 3.14159265358979f;
  if (std::fabs(angle) > 1e-4f) {
    // Counter-clockwise in canvas space is clockwise by -angle on screen.
    const float a = -angle * 3.14159265358979f / 180.0f, cs = std::cos(a), sn = std::sin(a);
    Matrix4x4 mm = Matrix4x4::identity();
    mm(0, 0) = cs, mm(0, 1) = -sn, mm(1, 0) = sn, mm(1, 1) = cs;
    // The offset that leaves the pivot where it is: the pivot minus its own rotated position.
    // Without it the element would turn about the screen's top-left corner.
    mm(0, 3) = pivot_tl.x - (cs * pivot_tl.x - sn * pivot_tl.y);
    mm(1, 3) = pivot_tl.y - (sn * pivot_tl.x + cs * pivot_tl.y);
    c.matrix = mm;
    c.angle = -angle;
    c.pivot = pivot_tl;
  }
}

// The radial fill as a fan about its pivot: the centre (Radial360, from the origin's edge),
// the middle of the origin's edge (Radial180) or the origin's corner (Radial90). Angles are
// as seen on screen, so a fill's share is of the turn its method sweeps.
std::vector<Vector2> RadialShape(const Rect& r, int method, float amount, int origin, bool clockwise) {
  // Returns the pivot followed by points along the rectangle's edge. For a square of 100 at (0,
  // 0), Radial360 from the top, clockwise, with amount 0.25: the start is 0 and the sweep 90,
  // which gives (50, 50), (50, 0), (100, 0) and (100, 50).
  const float kPi = 3.14159265358979f;
  const int o = std::clamp(origin, 0, 3);
  const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  // Angles clockwise from up on screen (y down): direction (sin, -cos).
  Vector2 c(cx, cy);
  float start = 0, turn = 360;
  if (method == UI::Image::Radial90) {
    const Vector2 corners[4] = {{r.x, r.yMax()}, {r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}};
    const float starts[4] = {0, 90, 180, 270};  // clockwise: up, right, down, left along an edge
    c = corners[o];
    // A counter-clockwise fill starts at the other edge of the quarter: from the bottom-left
    // corner, clockwise starts up at 0 and counter-clockwise starts right at 90.
    start = starts[o] + (clockwise ? 0 : 90);
    turn = 90;
  } else if (method == UI::Image::Radial180) {
    const Vector2 middles[4] = {{cx, r.yMax()}, {r.x, cy}, {cx, r.y}, {r.xMax(), cy}};
    const float starts[4] = {270, 0, 90, 180};
    c = middles[o];
    start = std::fmod(starts[o] + (clockwise ? 0 : 180), 360.0f);
    turn = 180;
  } else {
    const float starts[4] = {180, 90, 0, 270};  // bottom, right, top, left
    start = starts[o];
  }
  const float sweep = amount * turn;
  // Follows a ray from the pivot to the rectangle's edge by taking the nearer of the two sides it
  // heads for. A ray parallel to a side never meets it, hence the infinity.
  auto at = [&](float deg) {
    const float a = deg * kPi / 180.0f;
    const float dx = std::sin(a), dy = -std::cos(a);
    const float tx = dx > 1e-6f ? (r.xMax() - c.x) / dx : dx < -1e-6f ? (r.x - c.x) / dx : INFINITY;
    const float ty = dy > 1e-6f ? (r.yMax() - c.y) / dy : dy < -1e-6f ? (r.y - c.y) / dy : INFINITY;
    const float t = std::min(tx, ty);
    return Vector2(c.x + dx * t, c.y + dy * t);
  };
  std::vector<float> angles{0};
  const Vector2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
  // Corners inside the sweep become points of their own; otherwise the outline would run straight
  // from one ray to the next and cut them off.
  for (const Vector2& k : corners) {
    const float dx = k.x - c.x, dy = k.y - c.y;
    if (std::fabs(dx) < 1e-4f && std::fabs(dy) < 1e-4f) continue;  // the pivot corner
    const float deg = std::atan2(dx, -dy) * 180.0f / kPi;
    // Offset from the start along the fill's direction; corners on the first or last ray
    // add nothing.
    const float off = std::fmod((clockwise ? deg - start : start - deg) + 720.0f, 360.0f);
    if (off > 1e-3f && off < sweep - 1e-3f) angles.push_back(off);
  }
  angles.push_back(sweep);
  std::sort(angles.begin(), angles.end());
  angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
  std::vector<Vector2> shape{c};
  for (float off : angles) shape.push_back(at(clockwise ? start + off : start - off));
  return shape;
}

// Adds shifted copies of base to out. Callers push base itself afterwards, which puts the shadows
// behind it. The distance is in canvas units with y up, so (1, -1) at scale 2 moves a copy 2
// pixels right and 2 down.
void AddShadows(const Parts& parts, const DrawCommand& base, float scale, std::vector<DrawCommand>& out) {
  for (UI::Shadow* s : parts.shadows) {
    std::vector<Vector2> offs;
    const Vector2 d = Finite(s->effectDistance) * scale;
    if (canvas_detail::KindOf(s) & canvas_detail::kOutline)
      offs = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    else
      offs = {d};
    for (Vector2 o : offs) {
      DrawCommand c = base;
      c.rect.x += o.x;
      c.rect.y -= o.y;
      // Fan points and text lines are stored as screen positions, not relative to the rectangle,
      // so each has to be shifted along with it.
      for (auto& p : c.shape) p = Vector2(p.x + o.x, p.y - o.y);
      Color col = s->effectColor;
      if (s->useGraphicAlpha) col.a *= base.tint.a;
      c.tint = col;
      for (auto& line : c.lines) {
        line.position = Vector2(line.position.x + o.x, line.position.y - o.y);
        for (auto& run : line.runs) {
          // Each run gets the effect's colour, so colours from rich text tags do not show in the
          // shadow. Only a run's alpha can carry over.
          Color rc = s->effectColor;
          if (s->useGraphicAlpha) rc.a *= run.color.a;
          run.color = rc;
        }
      }
      out.push_back(std::move(c));
    }
  }
}

// A tiled image: the sprite at its size in canvas units (times the element's scale) repeated
// from the lower-left corner, the last column and row cut with their texture coordinates.
// With borders the corners are drawn once, the edges repeat along their length and the
// middle both ways (left out without fillCenter). One quad per tile, so the backend draws
// them as it draws simple images; a sprite tiny against its rectangle gets larger tiles
// rather than more than kMaxTiles of them.
void TileImage(const DrawCommand& base, const Sprite& sp, const Texture& tex, float sx, float sy, bool fill_center,
               std::vector<DrawCommand>& out) {
  constexpr float kMaxTiles = 1024;
  const Rect& r = base.rect;
  const Rect& uv = base.uv;
  const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
  const Vector4& b = sp.border;  // left, bottom, right, top
  const float bl = std::max(Finite(b.x), 0.0f), bb = std::max(Finite(b.y), 0.0f), br = std::max(Finite(b.z), 0.0f),
              bt = std::max(Finite(b.w), 0.0f);
  const bool bordered = bl > 0 || bb > 0 || br > 0 || bt > 0;
  // Borders wider than the rectangle shrink in proportion, as sliced ones do.
  const float kx = (bl + br) * sx > r.width && bl + br > 0 ? r.width / ((bl + br) * sx) : 1;
  const float ky = (bt + bb) * sy > r.height && bt + bb > 0 ? r.height / ((bt + bb) * sy) : 1;
  // Cuts the rectangle and the sprite into three columns and three rows. ys and vs run from the
  // top, so row 0 is the top border. The texture cuts are held within the sprite's own area.
  const float xs[4] = {r.x, r.x + bl * sx * kx, r.xMax() - br * sx * kx, r.xMax()};
  const float ys[4] = {r.y, r.y + bt * sy * ky, r.yMax() - bb * sy * ky, r.yMax()};
  const float us[4] = {uv.x, uv.x + std::min(bl / tw, uv.width), std::max(uv.xMax() - br / tw, uv.x), uv.xMax()};
  const float vs[4] = {uv.y, uv.y + std::min(bt / th, uv.height), std::max(uv.yMax() - bb / th, uv.y), uv.yMax()};
  float step_x = (sp.rect.width - bl - br) * sx, step_y = (sp.rect.height - bb - bt) * sy;
  const float mid_w = xs[2] - xs[1], mid_h = ys[2] - ys[1];
  // When the borders leave no middle to repeat, or the size is not finite, that direction is
  // stretched once instead.
  const bool rep_x = std::isfinite(step_x) && step_x > 0, rep_y = std::isfinite(step_y) && step_y > 0;
  const float nx = rep_x ? std::ceil(mid_w / step_x) : 1, ny = rep_y ? std::ceil(mid_h / step_y) : 1;
  if (nx * ny > kMaxTiles) {
    // Grows both steps by the square root of the excess: 64 by 64 tiles are 4096, so steps double
    // and 32 by 32 remain. The lower limit on each step covers long strips, where the root alone
    // would leave more than 1024 in one direction.
    const float grow = std::sqrt(nx * ny / kMaxTiles);
    step_x = std::max(step_x * grow, mid_w / kMaxTiles);
    step_y = std::max(step_y * grow, mid_h / kMaxTiles);
  }
  // Tiles over a length; a last one thinner than a thousandth of a pixel is left out.
  auto count = [&](float length, float step) {
    return static_cast<int>(std::clamp(std::ceil(length / step - 1e-3f / step), 1.0f, kMaxTiles));
  };
  auto quad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    DrawCommand t = base;
    t.rect = Rect{x0, y0, x1 - x0, y1 - y0};
    t.uv = Rect{u0, v0, u1 - u0, v1 - v0};
    out.push_back(std::move(t));
  };
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const float x0 = xs[col], x1 = xs[col + 1], y0 = ys[row], y1 = ys[row + 1];
      // Skips columns and rows without extent, such as a missing border, and NaN as well.
      if (!(x1 > x0) || !(y1 > y0)) continue;
      if (row == 1 && col == 1 && bordered && !fill_center) continue;
      // Only the middle column repeats across and only the middle row repeats down, so corners
      // stay single and edges repeat along their length.
      const float step_w = col == 1 && rep_x ? step_x : x1 - x0, step_h = row == 1 && rep_y ? step_y : y1 - y0;
      const float u0 = us[col], u1 = us[col + 1], v0 = vs[row], v1 = vs[row + 1];
      // Rows go up from the bottom edge (y down on screen); a cut row keeps the tile's bottom.
      const int rows = count(y1 - y0, step_h), cols = count(x1 - x0, step_w);
      for (int i = 0; i < rows; ++i) {
        // Over a height of 25 with a step of 10 the rows are 10, 10 and 5 high, counted from the
        // bottom. The last has its texture start moved halfway down, so it shows the tile's lower
        // half at the same scale.
        const float yb = y1 - i * step_h, h = std::min(step_h, yb - y0);
        const float ta = v1 - (v1 - v0) * (h / step_h);
        for (int j = 0; j < cols; ++j) {
          const float xa = x0 + j * step_w, w = std::min(step_w, x1 - xa);
          const float tb = u0 + (u1 - u0) * (w / step_w);
          quad(xa, yb - h, xa + w, yb, u0, ta, tb, v1);
        }
      }
    }
}

// The steps build on each other: the aspect fit changes the local rectangle before it is placed,
// the fill then trims the placed one, and tiles and shadows copy the finished command.
void DrawImage(const Node& n, const UI::Image& img, const Color& tint, std::vector<DrawCommand>& out,
               const Parts& parts) {
  DrawCommand c;
  c.kind = DrawKind::CanvasImage;
  c.canvas = true;
  Rect local = n.local;
  const Sprite* sp = img.sprite.get();
  // Warns only when a path was given but found nothing; an image that never had a sprite is a
  // plain coloured rectangle.
  if (!img.sprite && !img.sprite.missing_path.empty()) canvas_detail::WarnMissingSprite(img.sprite.missing_path);
  const Texture* tex = sp ? sp->texture.get() : nullptr;
  if (tex && tex->width > 0 && tex->height > 0) {
    c.texture = sp->texture;
    const float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
    // Sprite rectangles count from the texture's bottom and texture coordinates from its top: a
    // sprite at y 0 and 25 high in a texture of 100 starts at 0.75.
    c.uv = Rect{sp->rect.x / tw, 1 - (sp->rect.y + sp->rect.height) / th, sp->rect.width / tw, sp->rect.height / th};
    if (img.preserveAspect && (img.type == UI::Image::Simple || img.type == UI::Image::Filled) &&
        sp->rect.width > 0 && sp->rect.height > 0 && local.width > 0 && local.height > 0) {
      // Shrinks the side that is too long and shares the freed space by the pivot. A 2:1 sprite in
      // a 100 by 100 box becomes 50 high and, with pivot 0.5, moves up by 25.
      const float want = sp->rect.width / sp->rect.height, have = local.width / local.height;
      const Vector2 pv = Finite(n.rt->pivot);
      if (want > have) {
        const float h = local.width / want;
        local.y += (local.height - h) * pv.y;
        local.height = h;
      } else {
        const float w = local.height * want;
        local.x += (local.width - w) * pv.x;
        local.width = w;
      }
    }
    if (img.type == UI::Image::Sliced) {
      const Vector4& b = sp->border;
      // The border is stored as left, bottom, right, top and passed on as left, right, top,
      // bottom. Fractions are cut off.
      c.border = RectOffset{static_cast<int>(b.x), static_cast<int>(b.z), static_cast<int>(b.w), static_cast<int>(b.y)};
      c.border_scale = n.rt->canvasScale();
    }
  } else {
    c.texture = canvas_detail::WhiteTexture();
  }
  PlaceCommand(c, *n.rt, local);
  c.tint = tint;
  if (img.type == UI::Image::Filled) {
    const float amount = std::clamp(Finite(img.fillAmount), 0.0f, 1.0f);
    if (amount <= 0) return;
    if (img.fillMethod == UI::Image::Horizontal) {
      // The rectangle and the texture area are trimmed by the same share, so the picture is cut
      // and not squeezed. At 0.25 of a width of 200, 50 remain; with origin 1 they start 150
      // further right.
      const float keep = c.rect.width * amount, ukeep = c.uv.width * amount;
      if (img.fillOrigin == 1) {
        c.rect.x += c.rect.width - keep;
        c.uv.x += c.uv.width - ukeep;
      }
      c.rect.width = keep;
      c.uv.width = ukeep;
    } else if (img.fillMethod == UI::Image::Vertical) {
      const float keep = c.rect.height * amount, vkeep = c.uv.height * amount;
      if (img.fillOrigin != 1) {  // from the bottom
        c.rect.y += c.rect.height - keep;
        c.uv.y += c.uv.height - vkeep;
      }
      c.rect.height = keep;
      c.uv.height = vkeep;
    } else if (amount < 1) {
      // A full radial fill keeps no shape and is drawn as the whole rectangle.
      c.shape = RadialShape(c.rect, img.fillMethod, amount, img.fillOrigin, img.fillClockwise);
    }
  }
  c.clipped = n.clipped;
  c.clip = n.clip;
  if (img.type == UI::Image::Tiled && tex && tex->width > 0 && tex->height > 0 && sp->rect.width > 0 &&
      sp->rect.height > 0) {
    const float* m = CanvasAccess::Matrix(*n.rt);
    std::vector<DrawCommand> tiles;
    TileImage(c, *sp, *tex, std::hypot(m[0], m[1]), std::hypot(m[2], m[3]), img.fillCenter, tiles);
    // Every shadow behind every tile.
    for (const DrawCommand& t : tiles) AddShadows(parts, t, n.rt->canvasScale(), out);
    for (DrawCommand& t : tiles) out.push_back(std::move(t));
    return;
  }
  AddShadows(parts, c, n.rt->canvasScale(), out);
  out.push_back(std::move(c));
}

void DrawRaw(const Node& n, const UI::RawImage& raw, const Color& tint, std::vector<DrawCommand>& out,
             const Parts& parts) {
  DrawCommand c;
  c.kind = DrawKind::CanvasImage;
  c.canvas = true;
  c.texture = raw.texture ? raw.texture : canvas_detail::WhiteTexture();
  const Rect& u = raw.uvRect;
  // uvRect counts from the bottom, so its lower half {0, 0, 1, 0.5} becomes a start at 0.5 from
  // the top.
  c.uv = Rect{u.x, 1 - u.y - u.height, u.width, u.height};
  PlaceCommand(c, *n.rt, n.local);
  c.tint = tint;
  c.clipped = n.clipped;
  c.clip = n.clip;
  AddShadows(parts, c, n.rt->canvasScale(), out);
  out.push_back(std::move(c));
}

// Lays the text out in pixels, once per text, font, size, box and settings.
void LayOut(const UI::Text& t, float scale, float box_w, float box_h) {
  UI::Text::Cache& k = CanvasAccess::TextCache(t);
  const std::string font_file = t.font ? t.font->file : std::string();
  const int size = std::max(1, static_cast<int>(std::lround(std::max(1, t.fontSize) * scale)));
  const bool wrap = t.horizontalOverflow == UI::Text::Wrap, truncate = t.verticalOverflow == UI::Text::Truncate;
  // These values decide whether the cached layout still holds. A new setting that affects the
  // layout must be compared here and stored below, or changing it would leave the old lines on
  // screen. Colour and position are left out because DrawText applies them on each recording.
  if (k.text == t.text && k.font_file == font_file && k.pixel_size == size && k.style == t.fontStyle &&
      k.rich == t.supportRichText && k.best_fit == t.resizeTextForBestFit && k.wrap == wrap &&
      k.truncate == truncate && k.best_min == t.resizeTextMinSize && k.best_max == t.resizeTextMaxSize &&
      k.width == box_w && k.height == box_h && k.spacing == t.lineSpacing && k.alignment == t.alignment)
    return;
  k.text = t.text;
  k.font_file = font_file;
  k.pixel_size = size;
  k.style = t.fontStyle;
  k.rich = t.supportRichText;
  k.best_fit = t.resizeTextForBestFit;
  k.wrap = wrap;
  k.truncate = truncate;
  k.best_min = t.resizeTextMinSize;
  k.best_max = t.resizeTextMaxSize;
  k.width = box_w;
  k.height = box_h;
  k.spacing = t.lineSpacing;
  k.alignment = t.alignment;
  ++k.layouts;
  k.lines.clear();
  k.run_colors.clear();

  GUI::RichText rich;
  if (t.supportRichText)
    rich = GUI::ParseRichText(t.text);
  else
    rich.plain = t.text, rich.spans = {GUI::RichSpan{0, t.text.size(), std::nullopt}};
  k.plain = rich.plain;
  const Font* font = t.font.get();
  const float spacing = std::isfinite(t.lineSpacing) && t.lineSpacing > 0 ? t.lineSpacing : 1;
  // Whether the text fits the box at this pixel size, with half a pixel of tolerance for rounding
  // in either direction.
  auto fits = [&](int px) {
    auto spans = Text::WrapSpans(font, px, t.fontStyle, rich.plain, wrap ? box_w : 0);
    const float lh = Text::LineHeight(font, px, t.fontStyle) * spacing;
    if (spans.size() * lh > box_h + 0.5f) return false;
    for (const auto& s : spans)
      if (s.width > box_w + 0.5f) return false;
    return true;
  };
  int px = size;
  if (t.resizeTextForBestFit) {
    const int lo = std::max(1, static_cast<int>(std::lround(t.resizeTextMinSize * scale)));
    const int hi = std::max(lo, static_cast<int>(std::lround(t.resizeTextMaxSize * scale)));
    // A binary search, which expects that a size above one that fails also fails. From 10 to 40
    // with 22 as the largest fit it tries 25, 17, 21, 23 and 22. When nothing fits, the smallest
    // size stays.
    px = lo;
    int a = lo, b = hi;
    while (a <= b) {  // the largest size that fits
      const int mid = (a + b) / 2;
      if (fits(mid))
        px = mid, a = mid + 1;
      else
        b = mid - 1;
    }
    k.best_size = std::max(1, static_cast<int>(std::lround(px / std::max(scale, 1e-6f))));
  } else {
    k.best_size = 0;
  }
  k.size = px;
  auto spans = Text::WrapSpans(font, px, t.fontStyle, rich.plain, wrap ? box_w : 0);
  const float line_h = Text::LineHeight(font, px, t.fontStyle);
  const float step = line_h * spacing;
  if (truncate) {
    // Keeps whole lines only: a box 50 high with a step of 20 holds two, since a third would need
    // 60.
    size_t keep = 0;
    while (keep < spans.size() && (keep + 1) * step <= box_h + 0.5f) ++keep;
    spans.resize(keep);
  }
  const int align = static_cast<int>(t.alignment);
  const float total_h = spans.empty() ? 0 : (spans.size() - 1) * step + line_h;
  // Alignments are numbered in rows of three: the quotient 0, 1, 2 means top, middle, bottom, and
  // the remainder below means left, centre, right. Middle with 40 pixels of text in a box of 100
  // starts at 30.
  const float y0 = (box_h - total_h) * 0.5f * (align / 3);
  for (size_t i = 0; i < spans.size(); ++i) {
    const auto& s = spans[i];
    GUI::TextLine line;
    line.width = s.width;
    line.height = line_h;
    line.position = Vector2((box_w - s.width) * 0.5f * (align % 3), y0 + i * step);
    for (const GUI::RichSpan& rs : rich.spans) {
      // A run is the overlap of a line and a colour span, so a span that crosses a line break
      // gives one run on each line.
      const size_t b = std::max(rs.begin, s.begin), e = std::min(rs.end, s.end);
      if (b >= e) continue;
      GUI::TextRun run;
      run.text = rich.plain.substr(b, e - b);
      run.x = b > s.begin ? Text::Measure(font, px, t.fontStyle, rich.plain.substr(s.begin, b - s.begin)).x : 0;
      run.width = Text::Measure(font, px, t.fontStyle, run.text).x;
      line.runs.push_back(std::move(run));
      // One entry per run, in the order the runs are made; DrawText counts through them in the
      // same order.
      k.run_colors.push_back(rs.color);
    }
    k.lines.push_back(std::move(line));
  }
}

// Called on both sides of the text: first for the selection, which lies under it, then for the
// caret on top. At most one of them draws, since the caret shows only when caret and anchor
// coincide and the selection only when they differ.
void DrawCaret(const Node& n, const UI::InputField& f, const UI::Text& t, const DrawCommand& text_cmd,
               std::vector<DrawCommand>& out, bool selection) {
  if (!f.isFocused()) return;
  // Offsets into the shown text: a password shows one mark per character.
  auto shown_offset = [&](size_t byte) {
    const std::string& shown = CanvasAccess::Shown(f);
    if (f.contentType != UI::InputField::Password) return std::min(byte, shown.size());
    size_t cps = 0;
    // Counts the bytes that begin a UTF-8 character, skipping continuation bytes. A two-byte
    // letter followed by a one-byte one, at byte offset 3, gives 2 marks.
    for (size_t i = 0; i < std::min(byte, f.text.size()); ++i)
      if ((static_cast<unsigned char>(f.text[i]) & 0xC0) != 0x80) ++cps;
    return std::min(cps, shown.size());
  };
  const UI::Text::Cache& k = CanvasAccess::TextCache(t);
  // Empty text has no lines to take a place from, so the height is asked of the font and the start
  // follows the horizontal alignment of the box.
  const float line_h = k.lines.empty() ? Text::LineHeight(t.font.get(), k.pixel_size, t.fontStyle) : k.lines[0].height;
  const float lx = k.lines.empty() ? text_cmd.rect.x + (text_cmd.rect.width) * 0.5f * (static_cast<int>(t.alignment) % 3)
                                   : text_cmd.rect.x + k.lines[0].position.x;
  const float ly = k.lines.empty() ? text_cmd.rect.y : text_cmd.rect.y + k.lines[0].position.y;
  auto x_at = [&](size_t byte) {
    const std::string before = k.plain.substr(0, std::min(shown_offset(byte), k.plain.size()));
    return lx + Text::Measure(t.font.get(), k.pixel_size, t.fontStyle, before).x;
  };
  DrawCommand c;
  c.kind = DrawKind::CanvasImage;
  c.canvas = true;
  c.texture = canvas_detail::WhiteTexture();
  c.clipped = text_cmd.clipped;
  c.clip = text_cmd.clip;
  // The text's rotation is copied so that the bar turns with it about the same pivot.
  c.matrix = text_cmd.matrix;
  c.angle = text_cmd.angle;
  c.pivot = text_cmd.pivot;
  if (selection) {
    const size_t a = std::min(f.caretPosition(), f.selectionAnchor()), b = std::max(f.caretPosition(), f.selectionAnchor());
    if (a == b) return;
    const float x0 = x_at(a), x1 = x_at(b);
    c.rect = Rect{x0, ly, x1 - x0, line_h};
    c.tint = f.selectionColor;
  } else {
    if (f.caretPosition() != f.selectionAnchor()) return;
    // Rounded to a whole pixel across. The width is at least one canvas unit, scaled like the
    // rest.
    c.rect = Rect{std::round(x_at(f.caretPosition())), ly, static_cast<float>(std::max(1, f.caretWidth)) * n.rt->canvasScale(), line_h};
    c.tint = f.caretColor;
  }
  out.push_back(std::move(c));
}

// The command is placed first because the layout needs the box in pixels. Commands go out as
// selection, shadows, text and caret, each over the one before.
void DrawText(const Node& n, const UI::Text& t, const Color& tint, std::vector<DrawCommand>& out, const Parts& parts) {
  DrawCommand c;
  c.kind = DrawKind::CanvasText;
  c.canvas = true;
  PlaceCommand(c, *n.rt, n.local);
  LayOut(t, n.rt->canvasScale(), c.rect.width, c.rect.height);
  const UI::Text::Cache& k = CanvasAccess::TextCache(t);
  c.text = k.plain;
  c.font = t.font;
  c.font_size = k.size;
  c.font_style = t.fontStyle;
  c.alignment = t.alignment;
  c.word_wrap = k.wrap;
  c.text_color = tint;
  c.tint = tint;
  size_t ri = 0;
  for (const GUI::TextLine& l : k.lines) {
    GUI::TextLine line = l;
    // Cached lines count from the box's corner and are moved to the screen here, so an element can
    // move without a new layout.
    line.position = Vector2(c.rect.x + l.position.x, c.rect.y + l.position.y);
    for (auto& run : line.runs) {
      const auto& tag = ri < k.run_colors.size() ? k.run_colors[ri] : std::nullopt;
      ++ri;
      // A tag replaces the colour but still fades with the element: a tag alpha of 1 under a tint
      // alpha of 0.5 gives 0.5.
      run.color = tag ? Color{tag->r, tag->g, tag->b, tag->a * tint.a} : tint;
    }
    c.lines.push_back(std::move(line));
  }
  c.clipped = n.clipped;
  c.clip = n.clip;
  auto fit = PS().fields.find(&t);
  const UI::InputField* field = fit != PS().fields.end() ? fit->second : nullptr;
  if (field) DrawCaret(n, *field, t, c, out, true);
  AddShadows(parts, c, n.rt->canvasScale(), out);
  // The caret needs the command after it has been moved into the list, so a copy is kept, but only
  // for text that belongs to an input field.
  DrawCommand copy_for_caret = field ? c : DrawCommand{};
  out.push_back(std::move(c));
  if (field) DrawCaret(n, *field, t, copy_for_caret, out, false);
}

// Runs after the transitions, whose tint it reads. The enabled state is asked again because it may
// have changed since the nodes were listed. A graphic that is neither image, raw image nor text
// adds no command.
void RecordAll() {
  PassState& ps = PS();
  ps.commands.clear();
  for (const Node& n : ps.nodes) {
    if (!n.graphic || !n.graphic->isActiveAndEnabled()) continue;
    Parts parts;
    parts.shadows = n.shadows;
    Color tint = Times(n.graphic->color, n.graphic->tint());
    tint.a *= n.alpha;
    const uint32_t k = canvas_detail::KindOf(n.graphic);
    if (k & canvas_detail::kImage)
      DrawImage(n, *static_cast<UI::Image*>(n.graphic), tint, ps.commands, parts);
    else if (k & canvas_detail::kRawImage)
      DrawRaw(n, *static_cast<UI::RawImage*>(n.graphic), tint, ps.commands, parts);
    else if (k & canvas_detail::kText)
      DrawText(n, *static_cast<UI::Text*>(n.graphic), tint, ps.commands, parts);
  }
}

// Runs on unscaled time, so scrolling goes on when game time is slowed or stopped. The enabled
// state is asked just before each control's turn, since an earlier one may have switched it off.
void StepControls(const std::vector<UI::Selectable*>& selectables, const std::vector<UI::ScrollRect*>& scrolls) {
  const float dt = Time::unscaledDeltaTime();
  for (UI::ScrollRect* s : scrolls)
    if (s->isActiveAndEnabled()) Runtime::Get().SafeCall(*s, "Step", [s, dt] { s->Step(dt); });
  for (UI::Selectable* s : selectables) {
    if (!s->isActiveAndEnabled()) continue;
    using namespace canvas_detail;
    const uint32_t k = KindOf(s);
    if (k & kInputField) {
      auto* f = static_cast<UI::InputField*>(s);
      Runtime::Get().SafeCall(*f, "ProcessKeys", [f] { f->ProcessKeys(); });
    }
    if (k & kSlider) static_cast<UI::Slider*>(s)->UpdateVisuals();
    if (k & kScrollbar) static_cast<UI::Scrollbar*>(s)->UpdateVisuals();
    if (k & kDropdown) CanvasAccess::SyncShown(*static_cast<UI::Dropdown*>(s));
  }
}

// The first computation gives pointers and controls current rectangles to work with. Without
// events neither runs, and that single computation is drawn as it stands.
void RunPass(bool with_events) {
  std::vector<UI::Selectable*> selectables;
  std::vector<UI::ScrollRect*> scrolls;
  ComputeAll(&selectables, &scrolls);
  if (with_events) {
    canvas_detail::ProcessPointers();
    StepControls(selectables, scrolls);
    // Handlers and controls may have moved things: the drawing shows where they are now.
    selectables.clear();
    scrolls.clear();
    // The list was cleared because ComputeAll appends; collecting it again also picks up controls
    // that handlers have just added or removed. Scroll rects are not needed a second time.
    ComputeAll(&selectables, nullptr);
  }
  for (UI::Selectable* s : selectables)
    if (s->isActiveAndEnabled()) s->ApplyTransition();
  RecordAll();
}

void CanvasPhase() {
  RunPass(true);
  // The commands are moved away, so the list holds nothing usable until RecordAll clears and
  // refills it.
  GUI::SubmitCanvasCommands(std::move(PS().commands));
}

}  // namespace

namespace CanvasSystem {

// A pass outside the phase, for callers that need positions and drawing brought up to date without
// handling input.
void Refresh() {
  RunPass(false);
  GUI::SubmitCanvasCommands(std::move(PS().commands));
}

// Lists the hit objects from front to back by walking the nodes in reverse. The point is in screen
// pixels with y up.
std::vector<Object*> RaycastAll(Vector2 p) {
  std::vector<Object*> hits;
  const auto& nodes = PS().nodes;
  const float H = static_cast<float>(Screen::height());
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    const Node& n = *it;
    // The lifetime references come before any use of the raw pointers, which may belong to
    // elements destroyed since the last pass.
    if (!n.graphic || !n.rt_alive || !n.graphic_alive) continue;
    if (!n.graphic->raycastTarget || !n.blocks || !n.graphic->isActiveAndEnabled()) continue;
    if (!n.rt || !n.rt->gameObject()->activeInHierarchy()) continue;
    if (n.clipped) {
      // Clips count from the top, so the point is flipped for this test only. Without it, parts of
      // an element cut away by a mask could still be hit.
      const float y = H - p.y;
      if (p.x < n.clip.x || p.x > n.clip.xMax() || y < n.clip.y || y > n.clip.yMax()) continue;
    }
    if (n.rt->ContainsScreenPoint(p)) hits.push_back(n.rt->gameObject());
  }
  return hits;
}

}  // namespace CanvasSystem

void services::InstallCanvas(Runtime& rt) { rt.AddPhaseHook(Phase::Canvases, CanvasPhase, "canvas"); }
// Drops what the last pass left, since its nodes and walks hold raw pointers to elements, and
// submits an empty command list. The list of enabled canvases is not touched; their own OnDisable
// empties it.
void services::ResetCanvas() {
  canvas_detail::ResetPointers();
  PS().nodes.clear();
  PS().commands.clear();
  PS().fields.clear();
  PS().walks.clear();
  GUI::SubmitCanvasCommands({});
}

}  // namespace eng
