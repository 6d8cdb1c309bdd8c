/*
 * Turns collider fields and transform scale into Bullet shapes, and checks the input of the public
 * physics queries before the World runs them. Enabling, disabling and destroying a collider adds
 * it to or removes it from the World. FitShape brings its ColliderBody up to date, building a
 * shape only when the fitted sizes differ from those stored in `fitted`, and returns false when
 * there is nothing usable to put in the world. The functions in Physics reject bad numbers and
 * then forward to the one World; most queries find nothing when no World has been made, while
 * setters create it.
 */
#include "engine/physics/physics.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/io/files.h"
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
  // Empty lists pass all these checks; MeshCollider::FitShape deals with a mesh that has no
  // triangles.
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

// Bullet's index array and tree keep pointers into the point and index lists instead of copying
// them. MeshData therefore owns all four together, and its lists must not grow or be replaced
// while the tree is in use. Four vertices and six indices give 12 scalars and 2 triangles.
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
Transform* RaycastHit::root() const { return collider ? collider->transform()->root() : nullptr; }
Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }
Object* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }

// ---- colliders ----

Collider::Collider() = default;

Collider::~Collider() {
  if (registered_)
    if (World* w = World::IfMade()) w->Remove(*this);
}

void Collider::OnEnable() {
  // A collider kept out of the dynamic world can be enabled and still not be registered.
  if (in_dynamic_world_) World::Get().Add(*this);
}

void Collider::SetInDynamicWorld(bool on) {
  if (on == in_dynamic_world_) return;
  in_dynamic_world_ = on;
  if (!on) {
    // Switching on adds the collider only if it is active and enabled; otherwise OnEnable does so
    // later from the stored flag.
    if (World* w = World::IfMade()) w->Remove(*this);
  } else if (isActiveAndEnabled()) {
    World::Get().Add(*this);
  }
}

void Collider::SetQueryOnly(bool on) {
  if (on == query_only_) return;
  query_only_ = on;
  if (World* w = World::IfMade()) w->QueryOnlyChanged(*this);
}

void Collider::OnDisable() {
  if (World* w = World::IfMade()) w->Remove(*this);
}

void Collider::OnDestroy() {
  if (World* w = World::IfMade()) {
    w->Remove(*this);
    // The conditional yields a copy of the ignored list, so ForgetPair may edit the original
    // during the loop. Each partner is told to drop the pair by serial.
    for (uint64_t other : body_ ? body_->ignored : std::vector<uint64_t>{}) w->ForgetPair(body_->serial, other);
  }
}

Rigidbody* Collider::attachedRigidbody() const {
  if (registered_ && body_) {
    // Bodies that joined or left since the last step are looked up now.
    if (World* w = World::IfMade(); w && w->AttachStale(*body_)) return w->FindBodyOf(*this);
    return body_->attached;
  }
  // An unregistered collider reports no body, even when its object has one.
  return nullptr;
}

void Collider::SetSharedMaterial(PhysicMaterialPtr m) {
  shared_material_ = std::move(m);
  // Drops the private copy, so the next material() call copies the new shared one.
  own_material_.reset();
}

const PhysicMaterialPtr& Collider::material() {
  // Copied on first use, so edits to the result touch this collider alone, and later edits to the
  // shared material no longer reach it. The returned reference is to the member, which
  // SetSharedMaterial empties.
  if (!own_material_) {
    own_material_ = std::make_shared<PhysicMaterial>(shared_material_ ? *shared_material_ : PhysicMaterial("Default"));
    own_material_->name += " (Instance)";
  }
  return own_material_;
}

bool BoxCollider::FitShape(ColliderBody& b, const Vector3& scale) {
  const Vector3& s = size;
  // Bullet takes half sizes. A size of 2 under a scale of -1.5 gives -3, which Size makes 3, so
  // the half is 1.5: mirroring does not matter to a box.
  btVector3 half(Size(s.x * scale.x) * 0.5f, Size(s.y * scale.y) * 0.5f, Size(s.z * scale.z) * 0.5f);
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
  // A sphere cannot be stretched, so the largest scale wins: radius 0.5 under scale (1, -3, 2)
  // becomes 1.5.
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
  // The two axes across the capsule are the ones after `axis`, wrapping round. For direction 1,
  // radius 0.5, height 2 and scale (1, 3, 2), across is 2, r is 1 and length is 6, which leaves 4
  // between the caps. A length below 2r leaves 0, a plain sphere. The axis is kept as the third
  // number of fit, so a change of direction also rebuilds the shape.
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
  // Checked before either list is touched, so a refused mesh leaves the former one in place. The
  // tree itself is built later, in FitShape.
  std::string problem = MeshProblem(vertices, indices);
  if (!problem.empty()) {
    LogError("physics: MeshCollider on " + DumpName(gameObject()) + " refused its mesh: " + problem);
    return;
  }
  vertices_ = std::move(vertices);
  triangles_ = std::move(indices);
  mesh_changed_ = true;
  detail::ColliderChanged();
}

bool MeshCollider::FitShape(ColliderBody& b, const Vector3& scale) {
  if (mesh_changed_) {
    // Cleared before the check, so a bad mesh is logged once per change and not at every fit.
    mesh_changed_ = false;
    // The lists may come from a scene file or a copy rather than SetTriangles.
    std::string problem = MeshProblem(vertices_, triangles_);
    if (!problem.empty())
      LogError("physics: MeshCollider on " + DumpName(gameObject()) + " has a bad mesh: " + problem +
               "; it stays empty");
    // The scaled shape points into the tree of the mesh it was made from, so that mesh is set
    // aside, not freed here. One already set aside is left as it is.
    if (!b.old_mesh) b.old_mesh = std::move(b.mesh);
    // A bad or empty mesh becomes null, and the function then returns false.
    b.mesh = problem.empty() && !triangles_.empty() ? BuildMesh(vertices_, triangles_) : nullptr;
    b.SetShape(nullptr);
  }
  if (!b.mesh) return false;
  // Mirroring is kept: the scaled mesh takes signed scales.
  auto fit_axis = [](float s) { return s < 0 ? -Size(s) : Size(s); };
  // A scale of (-2, 0, 1) becomes (-2, kMinSize, 1): the sign survives, and a flattened axis keeps
  // some thickness.
  btVector3 fit(fit_axis(scale.x), fit_axis(scale.y), fit_axis(scale.z));
  if (!b.shape) {
    b.SetShape(new btScaledBvhTriangleMeshShape(b.mesh->tree.get(), fit));
    b.fitted = fit;
  } else if (fit != b.fitted) {
    // The tree is stored unscaled, so a new scale is only set on the wrapper and no tree is
    // rebuilt.
    b.shape->setLocalScaling(fit);
    b.fitted = fit;
  }
  b.shape_scale = fit;
  return true;
}

// ---- queries ----

namespace Physics {

namespace {

bool UseTriggers(QueryTriggers t) {
  return t == QueryTriggers::UseGlobal ? queries_hit_triggers : t == QueryTriggers::Collide;
}

// A ray's checked direction and reach, or false when it hits nothing by definition.
bool RayInput(const Vector3& origin, const Vector3& direction, float max_distance, Vector3* dir, float* reach) {
  if (!(max_distance > 0)) return false;  // NaN too
  if (!detail::Finite(origin)) return false;
  *dir = direction.normalized();
  if (!detail::Finite(*dir) || *dir == Vector3::zero()) return false;
  *reach = Mathf::Min(max_distance, kMaxRayReach);
  // The callers use World::IfMade() without a check of their own, relying on this result being
  // false when there is no world.
  return World::IfMade() != nullptr;
}

bool LayerOk(int layer, const char* what) {
  if (layer >= 0 && layer <= 31) return true;
  LogError(std::string("physics: ") + what + " got layer " + std::to_string(layer) + ", outside 0..31");
  return false;
}

}  // namespace

Vector3 gravity() { return World::Get().gravity(); }

void SyncTransforms() {
  if (World* w = World::IfMade()) w->SyncWithPending();
}

SyncCounts syncCounts() { return detail::g_sync_counts; }

void SetGravity(const Vector3& g) {
  if (!detail::Finite(g)) {
    LogError("physics: SetGravity refused a gravity that is not finite");
    return;
  }
  World::Get().SetGravity(g);
}

bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float max_distance, int layer_mask,
             QueryTriggers triggers) {
  // Reset before any check, so a miss or refused input does not leave the caller an old hit.
  if (hit) *hit = RaycastHit{};
  Vector3 dir;
  float reach;
  if (!RayInput(origin, direction, max_distance, &dir, &reach)) return false;
  return World::IfMade()->Raycast(origin, dir, reach, layer_mask, UseTriggers(triggers), hit);
}

bool Raycast(const Vector3& origin, const Vector3& direction, float max_distance, int layer_mask,
             QueryTriggers triggers) {
  return Raycast(origin, direction, nullptr, max_distance, layer_mask, triggers);
}

std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float max_distance,
                                   int layer_mask, QueryTriggers triggers) {
  Vector3 dir;
  float reach;
  if (!RayInput(origin, direction, max_distance, &dir, &reach)) return {};
  return World::IfMade()->RaycastAll(origin, dir, reach, layer_mask, UseTriggers(triggers));
}

bool Linecast(const Vector3& start, const Vector3& end, RaycastHit* hit, int layer_mask, QueryTriggers triggers) {
  if (hit) *hit = RaycastHit{};
  Vector3 d = end - start;
  float length = d.magnitude();
  if (!(length > 0) || !std::isfinite(length)) return false;
  // The direction goes in unnormalized because RayInput normalizes it. From (0, 0, 0) to (0, 3, 4)
  // the length is 5 and the direction becomes (0, 0.6, 0.8).
  return Raycast(start, d, hit, length, layer_mask, triggers);
}

bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit, float max_distance,
                int layer_mask, QueryTriggers triggers) {
  if (hit) *hit = RaycastHit{};
  if (!(radius > 0) || !std::isfinite(radius)) return false;
  Vector3 dir;
  float reach;
  if (!RayInput(origin, direction, max_distance, &dir, &reach)) return false;
  return World::IfMade()->SphereCast(origin, radius, dir, reach, layer_mask, UseTriggers(triggers), hit);
}

std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layer_mask, QueryTriggers triggers) {
  if (!(radius > 0) || !std::isfinite(radius) || !detail::Finite(center) || !World::IfMade()) return {};
  btSphereShape shape(radius);
  return World::IfMade()->Overlap(shape, btTransform(btQuaternion::getIdentity(), detail::ToBt(center)), layer_mask,
                                  UseTriggers(triggers));
}

std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& half_extents, const Quaternion& orientation,
                                  int layer_mask, QueryTriggers triggers) {
  if (!detail::Finite(center) || !detail::Finite(half_extents) || !detail::Finite(orientation) || !World::IfMade())
    return {};
  // A flat or negative half size is made usable here, unlike the radius of OverlapSphere, where
  // zero or less finds nothing.
  Vector3 h(Mathf::Max(Mathf::Abs(half_extents.x), kMinSize), Mathf::Max(Mathf::Abs(half_extents.y), kMinSize),
            Mathf::Max(Mathf::Abs(half_extents.z), kMinSize));
  btBoxShape shape(detail::ToBt(h));
  Quaternion q = Quaternion::Normalize(orientation);
  return World::IfMade()->Overlap(shape, btTransform(detail::ToBt(q), detail::ToBt(center)), layer_mask,
                                  UseTriggers(triggers));
}

void IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!LayerOk(a, "IgnoreLayerCollision") || !LayerOk(b, "IgnoreLayerCollision")) return;
  // The World stores which layers collide, the opposite of ignore, hence the negation here and in
  // GetIgnoreLayerCollision.
  World::Get().SetLayersCollide(a, b, !ignore);
}

bool GetIgnoreLayerCollision(int a, int b) {
  if (!LayerOk(a, "GetIgnoreLayerCollision") || !LayerOk(b, "GetIgnoreLayerCollision")) return false;
  return !World::Get().LayersCollide(a, b);
}

bool LoadLayerMatrix(const std::filesystem::path& file) {
  World& w = World::Get();
  // Everything collides to begin with, so pairs from an earlier load or IgnoreLayerCollision do
  // not linger. A file that does not exist therefore counts as success.
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b) w.SetLayersCollide(a, b, true);
  if (!std::filesystem::exists(file)) return true;
  std::optional<std::string> text = File::ReadText(file);
  // Pairs are applied as they are read, so a failure has to undo them. With [[8, 9], [8, 40]] the
  // first pair is already set when the second is refused, and the whole matrix goes back to
  // colliding.
  auto fail = [&](const std::string& where) {
    LogError("physics: " + file.string() + ": " + where + "; every layer pair collides");
    for (int a = 0; a < 32; ++a)
      for (int b = 0; b < 32; ++b) w.SetLayersCollide(a, b, true);
    return false;
  };
  if (!text) return fail("cannot be read");
  // The false turns exceptions off; a syntax error comes back as a discarded value instead.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded()) return fail("is not JSON");
  if (!j.is_object()) return fail("the top level is not an object");
  // An unknown key fails the load, so a misspelt "ignore" is reported and not passed over.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "ignore") return fail("unknown key \"" + it.key() + "\"");
  if (!j.contains("ignore")) return true;
  const nlohmann::json& list = j["ignore"];
  if (!list.is_array()) return fail("\"ignore\" is not a list");
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& pair = list[i];
    std::string where = "ignore[" + std::to_string(i) + "]";
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() || !pair[1].is_number_integer())
      return fail(where + " is not a pair of layer numbers");
    int a = pair[0].get<int>(), b = pair[1].get<int>();
    if (a < 0 || a > 31 || b < 0 || b > 31) return fail(where + " names a layer outside 0..31");
    w.SetLayersCollide(a, b, false);
  }
  return true;
}

void IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b || a == b) return;
  World::Get().SetPairIgnored(*a, *b, ignore);
}

bool GetIgnoreCollision(const Collider* a, const Collider* b) {
  // With no world, no pair can have been ignored, so the question is answered without creating
  // one.
  if (!a || !b || !World::IfMade()) return false;
  return World::IfMade()->PairIgnored(*a, *b);
}

}  // namespace Physics

}  // namespace eng
