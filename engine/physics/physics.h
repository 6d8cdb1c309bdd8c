#pragma once
// Physics: colliders on scene objects and ray casts against them, over Bullet.
// Colliders without a rigid body are static: they follow their transform but never move
// on their own.
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/field_values.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace eng {

class Collider;

namespace detail {
struct ColliderBody;
class World;
}  // namespace detail

struct RaycastHit {
  Vector3 point;
  Vector3 normal;  // unit length, facing the side the ray came from
  float distance = 0;
  Collider* collider = nullptr;
  Transform* transform() const;
};

namespace Physics {
constexpr int kIgnoreRaycastLayer = 2;
constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
// An infinite reach is cut to this many units, so Bullet works on a finite segment.
constexpr float kMaxRayReach = 100000.0f;

// Whether ray casts hit trigger colliders.
inline bool queries_hit_triggers = true;

// The nearest collider the ray meets within max_distance whose object's layer (read now)
// has its bit in layer_mask. The direction need not be unit length; a zero direction, a reach <= 0 or
// NaN, or a non-finite origin gives false. A ray that starts inside a box, sphere or
// capsule does not hit that collider. On a miss *hit is reset.
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float max_distance = Mathf::Infinity,
             int layer_mask = kDefaultRaycastLayers);
bool Raycast(const Vector3& origin, const Vector3& direction, float max_distance = Mathf::Infinity,
             int layer_mask = kDefaultRaycastLayers);
}  // namespace Physics

// Base of the collider shapes. Only enabled colliders on active objects are in the world;
// the shape follows the transform's position, rotation and scale. `center` offsets the
// shape in the transform's local space.
class Collider : public Component {
  ENG_COMPONENT(Collider, Component)
 public:
  bool is_trigger = false;
  Vector3 center;

  Collider();  // out of line, as the body's type is only known there
  ~Collider() override;

  static void Reflect(TypeBuilder<Collider>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class detail::World;
  // Fits the Bullet shape to the collider's fields and the transform's lossy scale.
  // Returns false when there is nothing to collide with (an empty mesh).
  virtual bool FitShape(detail::ColliderBody& body, const Vector3& scale) = 0;

  std::unique_ptr<detail::ColliderBody> body_;
  bool registered_ = false;
};

class BoxCollider : public Collider {
  ENG_COMPONENT(BoxCollider, Collider)
 public:
  Vector3 size{1, 1, 1};

  static void Reflect(TypeBuilder<BoxCollider>& t);

 private:
  bool FitShape(detail::ColliderBody& body, const Vector3& scale) override;
};

// A non-uniform scale takes the largest axis for the radius.
class SphereCollider : public Collider {
  ENG_COMPONENT(SphereCollider, Collider)
 public:
  float radius = 0.5f;

  static void Reflect(TypeBuilder<SphereCollider>& t);

 private:
  bool FitShape(detail::ColliderBody& body, const Vector3& scale) override;
};

// `height` is the whole length along `direction` (0 x, 1 y, 2 z), caps included; the
// radius scales with the larger of the other two axes.
class CapsuleCollider : public Collider {
  ENG_COMPONENT(CapsuleCollider, Collider)
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  static void Reflect(TypeBuilder<CapsuleCollider>& t);

 private:
  bool FitShape(detail::ColliderBody& body, const Vector3& scale) override;
};

// A static triangle mesh (ground). Triangles are hit from both sides.
class MeshCollider : public Collider {
  ENG_COMPONENT(MeshCollider, Collider)
 public:
  // Local-space vertices and three indices per triangle. Bad input (an index out of range,
  // a count not divisible by 3, a non-finite vertex) is logged and changes nothing; empty
  // lists clear the mesh.
  void SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }

  // Declared so instancing copies the mesh and scene files can give one.
  static void Reflect(TypeBuilder<MeshCollider>& t);

 private:
  bool FitShape(detail::ColliderBody& body, const Vector3& scale) override;

  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  bool mesh_changed_ = true;  // the Bullet mesh is built again from the lists
};

}  // namespace eng
