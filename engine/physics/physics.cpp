#include "engine/physics/physics.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/world.h"

namespace eng {

using detail::ColliderBody;
using detail::kMinSize;
using detail::MeshData;
using detail::Report;
using detail::World;

namespace {

// A size as the shape takes it: its magnitude, at least kMinSize. Non-finite ones stay so,
// for FiniteSizes to refuse.
float Size(float v) { return std::isfinite(v) ? Mathf::Max(Mathf::Abs(v), kMinSize) : v; }

// Non-finite sizes keep the collider out of the world.
bool FiniteSizes(ColliderBody& b, const Collider& c, const btVector3& sizes) {
  if (std::isfinite(sizes.x()) && std::isfinite(sizes.y()) && std::isfinite(sizes.z())) return true;
  Report(b, c, "has a size that is not a finite number; it is left out of the world");
  return false;
}

// Why a mesh cannot be used, or empty when it can.
std::string MeshProblem(const std::vector<Vector3>& vertices, const std::vector<int>& indices) {
  if (indices.size() % 3 != 0) return "the index count " + std::to_string(indices.size()) + " is not a multiple of 3";
  for (size_t i = 0; i < indices.size(); ++i)
    if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size())
      return "index " + std::to_string(i) + " is " + std::to_string(indices[i]) + ", out of range for " +
             std::to_string(vertices.size()) + " vertices";
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vector3& v = vertices[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
      return "vertex " + std::to_string(i) + " is not finite";
  }
  return {};
}

std::unique_ptr<MeshData> BuildMesh(const std::vector<Vector3>& vertices, const std::vector<int>& indices) {
  auto m = std::make_unique<MeshData>();
  m->points.reserve(vertices.size() * 3);
  for (const Vector3& v : vertices) m->points.insert(m->points.end(), {v.x, v.y, v.z});
  m->indices = indices;
  m->mesh = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(m->indices.size() / 3), m->indices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(vertices.size()), m->points.data(), static_cast<int>(3 * sizeof(btScalar)));
  m->tree = std::make_unique<btBvhTriangleMeshShape>(m->mesh.get(), true);
  return m;
}

}  // namespace

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

// ---- colliders ----

Collider::Collider() = default;

Collider::~Collider() {
  if (registered_)
    if (World* w = World::IfMade()) w->Remove(*this);
}

void Collider::OnEnable() { World::Get().Add(*this); }

void Collider::OnDisable() {
  if (World* w = World::IfMade()) w->Remove(*this);
}

void Collider::OnDestroy() {
  if (World* w = World::IfMade()) w->Remove(*this);
}

bool BoxCollider::FitShape(ColliderBody& b, const Vector3& scale) {
  btVector3 half(Size(size.x * scale.x) * 0.5f, Size(size.y * scale.y) * 0.5f, Size(size.z * scale.z) * 0.5f);
  if (!FiniteSizes(b, *this, half)) return false;
  if (!b.shape || half != b.fitted) {
    // Bullet keeps the margin inside the extents: faces are exact, edges slightly rounded.
    // The ray cast needs that margin, so it stays.
    b.SetShape(new btBoxShape(half));
    b.fitted = half;
  }
  return true;
}

bool SphereCollider::FitShape(ColliderBody& b, const Vector3& scale) {
  float largest = Mathf::Max(Mathf::Abs(scale.x), Mathf::Max(Mathf::Abs(scale.y), Mathf::Abs(scale.z)));
  btVector3 fit(Size(radius * largest), 0, 0);
  if (!FiniteSizes(b, *this, fit)) return false;
  if (!b.shape || fit != b.fitted) {
    b.SetShape(new btSphereShape(fit.x()));
    b.fitted = fit;
  }
  return true;
}

bool CapsuleCollider::FitShape(ColliderBody& b, const Vector3& scale) {
  int axis = direction;
  if (axis < 0 || axis > 2) {
    Report(b, *this, "has direction " + std::to_string(direction) + " (0 x, 1 y, 2 z); using y");
    axis = 1;
  }
  float across = Mathf::Max(Mathf::Abs(scale[(axis + 1) % 3]), Mathf::Abs(scale[(axis + 2) % 3]));
  float r = Size(radius * across);
  float length = Size(height * scale[axis]);
  // Bullet's height is the part between the caps.
  btVector3 fit(r, Mathf::Max(length - 2 * r, 0.0f), static_cast<float>(axis));
  if (!FiniteSizes(b, *this, fit)) return false;
  if (!b.shape || fit != b.fitted) {
    btCollisionShape* s = axis == 0   ? static_cast<btCollisionShape*>(new btCapsuleShapeX(fit.x(), fit.y()))
                          : axis == 1 ? static_cast<btCollisionShape*>(new btCapsuleShape(fit.x(), fit.y()))
                                      : static_cast<btCollisionShape*>(new btCapsuleShapeZ(fit.x(), fit.y()));
    b.SetShape(s);
    b.fitted = fit;
  }
  return true;
}

void MeshCollider::SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices) {
  std::string problem = MeshProblem(vertices, indices);
  if (!problem.empty()) {
    LogError("physics: MeshCollider on " + DumpName(gameObject()) + " refused its mesh: " + problem);
    return;
  }
  vertices_ = std::move(vertices);
  triangles_ = std::move(indices);
  mesh_changed_ = true;
}

bool MeshCollider::FitShape(ColliderBody& b, const Vector3& scale) {
  if (mesh_changed_) {
    mesh_changed_ = false;
    // The lists may come from a scene file or a copy rather than SetTriangles.
    std::string problem = MeshProblem(vertices_, triangles_);
    if (!problem.empty())
      LogError("physics: MeshCollider on " + DumpName(gameObject()) + " has a bad mesh: " + problem +
               "; it stays empty");
    if (!b.old_mesh) b.old_mesh = std::move(b.mesh);
    b.mesh = problem.empty() && !triangles_.empty() ? BuildMesh(vertices_, triangles_) : nullptr;
    b.SetShape(nullptr);
  }
  if (!b.mesh) return false;
  // Mirroring is kept: the scaled mesh takes signed scales.
  auto fit_axis = [](float s) { return s < 0 ? -Size(s) : Size(s); };
  btVector3 fit(fit_axis(scale.x), fit_axis(scale.y), fit_axis(scale.z));
  if (!b.shape) {
    b.SetShape(new btScaledBvhTriangleMeshShape(b.mesh->tree.get(), fit));
    b.fitted = fit;
  } else if (fit != b.fitted) {
    b.shape->setLocalScaling(fit);
    b.fitted = fit;
  }
  b.shape_scale = fit;
  return true;
}

// ---- queries ----

namespace Physics {

bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float max_distance, int layer_mask) {
  if (hit) *hit = RaycastHit{};
  if (!(max_distance > 0)) return false;  // NaN too
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
  Vector3 dir = direction.normalized();
  if (!std::isfinite(dir.x) || !std::isfinite(dir.y) || !std::isfinite(dir.z) || dir == Vector3::zero()) return false;
  World* world = World::IfMade();
  if (!world) return false;
  return world->Raycast(origin, dir, Mathf::Min(max_distance, kMaxRayReach), layer_mask, hit);
}

bool Raycast(const Vector3& origin, const Vector3& direction, float max_distance, int layer_mask) {
  return Raycast(origin, direction, nullptr, max_distance, layer_mask);
}

}  // namespace Physics

}  // namespace eng
