// Developer drawing: the calls, the pass that runs the components' drawing methods, and the
// shapes as lines.
#include "engine/render/gizmos.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"

namespace eng::Gizmos {

namespace {

// Draw calls append shapes to one shared list, but only while Collect is running a component's
// drawing method. Collect empties the list, walks the active objects and their enabled components,
// and names the running component in the shared state so that Add can stamp its items with it. The
// list then stays readable through Items, and Lines turns it into world-space segments through
// AppendLines. The selection decides which objects also get their second drawing method called.
// The state has no lock, so these calls belong on one thread.
struct State {
  std::vector<GizmoItem> items;
  std::vector<Ref<Object>> selection;
  const Component* drawing = nullptr;  // set only while Collect runs a call
  bool enabled = false;
};

State& S() {
  static State s;
  return s;
}

void Add(GizmoItem item) {
  State& s = S();
  // With no component drawing, the item is dropped, so a stray call from ordinary code cannot grow
  // the list between passes.
  if (!s.drawing) return;
  item.color = color;
  item.matrix = matrix;
  item.source = s.drawing;
  s.items.push_back(item);
}

struct DrawMethods {
  const MethodInfo* always = nullptr;
  const MethodInfo* selected = nullptr;
};

// Looked up once per type: the pass runs over every component.
const DrawMethods& MethodsOf(const TypeInfo& type) {
  // References into an unordered_map survive later insertions, so the returned entry stays valid
  // when another type is added.
  static std::unordered_map<const TypeInfo*, DrawMethods> cache;
  auto [it, added] = cache.try_emplace(&type);
  if (added) {
    // A method that takes parameters counts as absent, because Collect calls with an empty
    // argument list.
    auto usable = [](const MethodInfo* m) { return m && m->params.empty() ? m : nullptr; };
    it->second.always = usable(type.FindMethod("OnDrawGizmos"));
    it->second.selected = usable(type.FindMethod("OnDrawGizmosSelected"));
  }
  return it->second;
}

bool IsSelected(const Object* o) {
  // A linear search; Collect skips it when nothing is selected.
  for (const Ref<Object>& r : S().selection)
    if (r.get() == o) return true;
  return false;
}

}  // namespace

void DrawLine(const Vector3& from, const Vector3& to) {
  GizmoItem g;
  g.kind = GizmoKind::Line;
  g.from = from;
  g.to = to;
  Add(g);
}

void DrawRay(const Vector3& from, const Vector3& direction) { DrawLine(from, from + direction); }

void DrawRay(const Ray& ray) { DrawLine(ray.origin, ray.origin + ray.direction); }

void DrawWireSphere(const Vector3& center, float radius) {
  GizmoItem g;
  g.kind = GizmoKind::WireSphere;
  g.center = center;
  g.radius = radius;
  Add(g);
}

void DrawSphere(const Vector3& center, float radius) {
  GizmoItem g;
  g.kind = GizmoKind::Sphere;
  g.center = center;
  g.radius = radius;
  Add(g);
}

void DrawWireCube(const Vector3& center, const Vector3& size) {
  GizmoItem g;
  g.kind = GizmoKind::WireCube;
  g.center = center;
  g.size = size;
  Add(g);
}

void DrawCube(const Vector3& center, const Vector3& size) {
  GizmoItem g;
  g.kind = GizmoKind::Cube;
  g.center = center;
  g.size = size;
  Add(g);
}

const std::vector<GizmoItem>& Collect() {
  State& s = S();
  s.items.clear();
  Runtime& rt = Runtime::Get();
  const auto& objects = rt.objects();
  // By index: a drawing method that makes objects must not invalidate the walk.
  for (size_t i = 0; i < objects.size(); ++i) {
    Object* o = objects[i].get();
    if (!o || o->destroyPending() || !o->activeInHierarchy()) continue;
    const bool selected = !s.selection.empty() && IsSelected(o);
    for (size_t c = 0; c < o->components().size(); ++c) {
      Component* comp = o->components()[c].get();
      if (!comp || !comp->enabled()) continue;
      const DrawMethods& m = MethodsOf(comp->Info());
      // The unconditional method runs first, then the one for selected objects; a null entry means
      // there is nothing to call.
      for (const MethodInfo* method : {m.always, selected ? m.selected : nullptr}) {
        if (!method) continue;
        // Reset before each method, so a colour or matrix set by one cannot leak into the next,
        // even within the same component.
        color = Color::white();
        matrix = Matrix4x4::identity();
        s.drawing = comp;
        rt.SafeCall(*comp, method->name.c_str(), [&] { method->Call(*comp, {}); });
        s.drawing = nullptr;
      }
    }
  }
  // The last method may have changed these too, so they are put back after the walk.
  color = Color::white();
  matrix = Matrix4x4::identity();
  return s.items;
}

const std::vector<GizmoItem>& Items() { return S().items; }

void Select(Object* object) {
  // Null and already selected objects are ignored, so one Deselect is enough to remove an object.
  if (object && !IsSelected(object)) S().selection.emplace_back(object);
}

void Deselect(Object* object) {
  // Entries whose reference has become empty are swept out along the way.
  std::erase_if(S().selection, [object](const Ref<Object>& r) { return !r || r.get() == object; });
}

void ClearSelection() { S().selection.clear(); }

bool enabled() { return S().enabled; }
void SetEnabled(bool on) { S().enabled = on; }

void AppendLines(const GizmoItem& item, std::vector<GizmoLine>& out) {
  auto line = [&](const Vector3& a, const Vector3& b) {
    out.push_back({item.matrix.MultiplyPoint3x4(a), item.matrix.MultiplyPoint3x4(b), item.color});
  };
  switch (item.kind) {
    case GizmoKind::Line:
      line(item.from, item.to);
      break;
    case GizmoKind::WireSphere:
    case GizmoKind::Sphere: {
      // Three circles about the axes, enough segments to read as round at marker sizes.
      constexpr int kSegments = 32;
      for (int axis = 0; axis < 3; ++axis) {
        // Point k of the circle perpendicular to the axis. With radius 2 and axis 2, k = 8 is a
        // quarter turn and gives about (0, 2, 0); k = 32 comes back to the start and closes the
        // circle.
        auto at = [&](int k) {
          const float a = static_cast<float>(k) * 2 * Mathf::PI / kSegments;
          const float u = std::cos(a) * item.radius, v = std::sin(a) * item.radius;
          Vector3 p = axis == 0 ? Vector3(0, u, v) : axis == 1 ? Vector3(u, 0, v) : Vector3(u, v, 0);
          return item.center + p;
        };
        for (int k = 0; k < kSegments; ++k) line(at(k), at(k + 1));
      }
      break;
    }
    case GizmoKind::WireCube:
    case GizmoKind::Cube: {
      const Vector3 h = item.size * 0.5f;
      // Bits 1, 2 and 4 pick the positive side on x, y and z: corner 5 is (+x, -y, +z). The loop
      // below draws an edge only from the corner lacking the bit, so 5 joins 7 once and 7 never
      // joins back.
      auto corner = [&](int bits) {
        return item.center + Vector3(bits & 1 ? h.x : -h.x, bits & 2 ? h.y : -h.y, bits & 4 ? h.z : -h.z);
      };
      // Edges join corners that differ in one axis.
      for (int c = 0; c < 8; ++c)
        for (int bit : {1, 2, 4})
          if (!(c & bit)) line(corner(c), corner(c | bit));
      break;
    }
  }
}

std::vector<GizmoLine> Lines() {
  std::vector<GizmoLine> out;
  for (const GizmoItem& item : S().items) AppendLines(item, out);
  return out;
}

}  // namespace eng::Gizmos
