#pragma once
// Inside the physics facility: the Bullet world and what each collider keeps in it.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/physics.h"

namespace eng::detail {

// Sizes below this are raised to it, so no shape is degenerate.
constexpr float kMinSize = 1e-4f;

// A mesh as Bullet reads it: a copy of the triangles, read in place, and their tree.
struct MeshData {
  std::vector<btScalar> points;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<btBvhTriangleMeshShape> tree;  // declared after what it reads
};

// A collider's part of the world. The collision object is declared last, so it goes
// before the shapes it points at.
struct ColliderBody {
  std::unique_ptr<MeshData> mesh;
  std::unique_ptr<btCollisionShape> shape;
  // A replaced shape (and mesh) stays alive until the object is out of the world.
  std::unique_ptr<MeshData> old_mesh;
  std::unique_ptr<btCollisionShape> old_shape;
  bool replaced = false;
  btVector3 fitted{0, 0, 0};       // the sizes the shape was made for, after scaling
  btVector3 shape_scale{1, 1, 1};  // scaling Bullet applies inside the shape (meshes)
  btCollisionObject object;
  bool in_world = false;
  bool reported = false;  // a bad field was logged; once per collider
  // The transform's pose as last read, and its pose version then: an unmoved transform
  // is not read again.
  uint64_t pose_version = 0;
  Vector3 pose_center, pose_scale, pose_position;
  Quaternion pose_rotation;

  // Puts a new shape in place; the world swaps it in at the next fit.
  void SetShape(btCollisionShape* s) {
    if (!old_shape) old_shape = std::move(shape);
    shape.reset(s);
    replaced = true;
  }
};

// Logs a collider's bad field once for that collider, not at every query.
void Report(ColliderBody& b, const Collider& c, const std::string& problem);

// Owns the Bullet objects. Made when the first collider is enabled and never destroyed:
// colliders live in the runtime, which is never destroyed either, so neither has to
// outlive the other at exit (and both stay reachable, so leak checks stay quiet).
class World {
 public:
  static World& Get();
  static World* IfMade();

  void Add(Collider& c);
  void Remove(Collider& c);
  // Brings every collider's shape and pose up to date with its transform.
  void Sync();
  // `direction` is unit length, `reach` finite and positive.
  bool Raycast(const Vector3& origin, const Vector3& direction, float reach, int layer_mask, RaycastHit* hit);

 private:
  World();
  void Fit(Collider& c);

  // Freed in reverse: the world before what it uses.
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<Collider*> colliders_;
};

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }

}  // namespace eng::detail
