#pragma once
// Physics: colliders, rigid bodies, materials, queries and contact calls, over Bullet.
// Colliders without a rigid body are static: they follow their transform but never move
// on their own.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/field_values.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace eng {

class Collider;
class Rigidbody;
class PhysicMaterial;

namespace detail {
struct ColliderBody;
struct BodyState;
class World;
// Bumped by every change that makes the world look at its colliders again: a collider
// field written, a collider or body joining or leaving, a mesh or a body's mass set. With
// this and Transform::writeCount() unchanged, a query finds the world up to date at once.
inline uint64_t collider_changes = 1;
inline void ColliderChanged() { ++collider_changes; }
}  // namespace detail

// A collider's field: read and written like the value it holds; a write is noted
// (detail::collider_changes), so the next step or query looks at the colliders again.
template <class T>
class ColliderField {
 public:
  ColliderField() = default;
  ColliderField(const T& v) : value_(v) {}
  ColliderField(const ColliderField&) = default;
  ColliderField& operator=(const T& v) {
    value_ = v;
    detail::ColliderChanged();
    return *this;
  }
  ColliderField& operator=(const ColliderField& o) { return *this = o.value_; }
  operator const T&() const { return value_; }
  const T& get() const { return value_; }

 private:
  T value_{};
};

using PhysicMaterialPtr = std::shared_ptr<PhysicMaterial>;

// How a material pair mixes a value; of the two colliders' modes the later one in this
// list wins.
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

// Surface of a collider. Shared by reference: every collider holding it sees a change.
class PhysicMaterial {
 public:
  explicit PhysicMaterial(std::string name_ = "") : name(std::move(name_)) {}
  std::string name;
  float dynamicFriction = 0.6f;  // while sliding
  float staticFriction = 0.6f;   // while the surfaces rest on each other
  float bounciness = 0;          // 0 no bounce .. 1 no energy lost
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

// Force and Acceleration act over the time of the frame they are added in (a fixed step's
// inside FixedUpdate); Impulse and VelocityChange are applied whole. Force and Impulse are
// divided by the mass, the other two are not.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Freezes in world axes; any combination.
enum RigidbodyConstraints : int {
  kFreezeNone = 0,
  kFreezePositionX = 1 << 1,
  kFreezePositionY = 1 << 2,
  kFreezePositionZ = 1 << 3,
  kFreezeRotationX = 1 << 4,
  kFreezeRotationY = 1 << 5,
  kFreezeRotationZ = 1 << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

// Whether a query sees triggers: as Physics::queries_hit_triggers says, never, or always.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Vector3 point;
  Vector3 normal;  // unit length, facing the side the ray came from
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
  Transform* transform() const;    // the collider's
  Transform* root() const;         // the top of the collider's hierarchy
};

// One point of a collision, seen from the collider that receives the call.
struct ContactPoint {
  Vector3 point;
  Vector3 normal;  // pointing from the other collider towards this one
  float separation = 0;  // negative while the surfaces overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What a collision call receives: the other side, and how they met.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // its body, or null
  // This side's velocity minus the other's at the start of the step (before the contact
  // pushed them apart): a ball falling at 5 onto the ground sees (0, -5, 0).
  Vector3 relativeVelocity;
  std::vector<ContactPoint> contacts;
  Transform* transform() const;
  Object* gameObject() const;
};

// Components that want contact calls also derive from this. Calls go to every such
// component of both colliders' objects, and of a body's object for its child colliders,
// in the Contacts phase of each fixed step (see docs/architecture.md, "Contacts").
class ContactReceiver {
 public:
  virtual ~ContactReceiver() = default;
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  // A joint of this object broke (or lost its connected body); it is destroyed after.
  virtual void OnJointBreak(float /*force*/) {}

  // The contact calls a receiver takes, as bits; the world builds and makes no call that
  // no receiver of the object takes (most pairs only stay, and few receivers want that).
  // Asked when the receiver joins the world's list of its object: a constant per type.
  static constexpr uint32_t kTriggerEnter = 1u << 0, kTriggerStay = 1u << 1, kTriggerExit = 1u << 2;
  static constexpr uint32_t kCollisionEnter = 1u << 3, kCollisionStay = 1u << 4, kCollisionExit = 1u << 5;
  static constexpr uint32_t kAllContacts = (1u << 6) - 1;
  virtual uint32_t contactEvents() const { return kAllContacts; }
};

namespace Physics {
constexpr int kIgnoreRaycastLayer = 2;
constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
constexpr int kAllLayers = ~0;
// An infinite reach is cut to this many units, so Bullet works on a finite segment.
constexpr float kMaxRayReach = 100000.0f;
// The layer matrix authored for the project, under the content folder.
constexpr const char* kLayerMatrixFile = "physics/layers.json";

// Whether queries hit trigger colliders (QueryTriggers::UseGlobal).
inline bool queries_hit_triggers = true;
// Whether each query first brings moved transforms and changed colliders up to date. On,
// a query after a collider change looks at every collider once, one after moves only at
// the moved ones, and one after no change at none; off, a query sees the poses of the last fixed step or SyncTransforms call.
inline bool autoSyncTransforms = true;
// Brings every collider and body up to date with its transform now.
void SyncTransforms();
// What bringing the world up to date has done so far: passes (a pass is skipped when no
// transform moved and nothing was noted since the last), the colliders and bodies whose
// pose or shape went to Bullet, the passes that looked at every collider and body (after
// a noted change), and the colliders and bodies a pass looked at (after moves only, those
// whose transform or a parent moved). For tests and benchmarks.
struct SyncCounts {
  uint64_t passes = 0;
  uint64_t colliders = 0;
  uint64_t bodies = 0;
  uint64_t full_passes = 0;
  uint64_t colliders_read = 0;
  uint64_t bodies_read = 0;
};
SyncCounts syncCounts();

Vector3 gravity();
// A non-finite gravity is refused with a log line.
void SetGravity(const Vector3& g);

// The nearest collider the ray meets within max_distance whose object's layer (read now)
// has its bit in layer_mask. The direction need not be unit length; a zero direction, a reach <= 0 or
// NaN, or a non-finite origin gives false. A ray that starts inside a box, sphere or
// capsule does not hit that collider. On a miss *hit is reset.
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float max_distance = Mathf::Infinity,
             int layer_mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
bool Raycast(const Vector3& origin, const Vector3& direction, float max_distance = Mathf::Infinity,
             int layer_mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
// Every collider the ray meets, nearest first (equal distances in the colliders' creation
// order); one hit per collider.
std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                   float max_distance = Mathf::Infinity, int layer_mask = kDefaultRaycastLayers,
                                   QueryTriggers triggers = QueryTriggers::UseGlobal);
// A ray from start to end; start == end hits nothing.
bool Linecast(const Vector3& start, const Vector3& end, RaycastHit* hit = nullptr,
              int layer_mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
// A sphere of `radius` swept from origin along direction: the first collider it touches.
// The hit point is on that collider's surface; distance is how far the centre travelled.
// Colliders the sphere overlaps at the start are not hit.
bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit = nullptr,
                float max_distance = Mathf::Infinity, int layer_mask = kDefaultRaycastLayers,
                QueryTriggers triggers = QueryTriggers::UseGlobal);
// Colliders touching or inside the volume, in their creation order.
std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layer_mask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::UseGlobal);
std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& half_extents,
                                  const Quaternion& orientation = Quaternion::identity(),
                                  int layer_mask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);

// The layer collision matrix: whether colliders of layers a and b pass through each other.
// Symmetric; layers outside 0..31 are logged and ignored. Starts as the content file says
// (kLayerMatrixFile), and Runtime::Reset reads it again.
void IgnoreLayerCollision(int a, int b, bool ignore = true);
bool GetIgnoreLayerCollision(int a, int b);
// Reads the matrix from a JSON file: {"ignore": [[a, b], ...]} lists the layer pairs that
// pass through each other; every other pair collides. A bad file is logged with its place
// and leaves every pair colliding. A missing file is no error.
bool LoadLayerMatrix(const std::filesystem::path& file);
// Two colliders that pass through each other (a rider's weapon and his own horse) while
// both still collide with everything else. Forgotten when either is destroyed.
void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
bool GetIgnoreCollision(const Collider* a, const Collider* b);
}  // namespace Physics

// Base of the collider shapes. Only enabled colliders on active objects are in the world;
// the shape follows the transform's position, rotation and scale. `center` offsets the
// shape in the transform's local space. A collider on an object with a Rigidbody, or under
// one, belongs to that body (the nearest one up the parents): solid ones make the body's
// shape together, triggers move with it. A MeshCollider always stays static.
class Collider : public Component {
  ENG_COMPONENT(Collider, Component)
 public:
  ColliderField<bool> is_trigger = false;
  ColliderField<Vector3> center;

  Collider();  // out of line, as the body's type is only known there
  ~Collider() override;

  // Off: the collider stays out of the dynamic world (no contacts, no queries, no body's
  // part) and is seen only by what reads it itself, as HitVolumes reads a blade. On by
  // default.
  bool inDynamicWorld() const { return in_dynamic_world_; }
  void SetInDynamicWorld(bool on);
  // On: the collider is seen by queries only, never by contacts or triggers, and a move
  // reaches the world's bounds only when a query asks for its layer. For pick volumes on
  // many moving objects (the map's armies), whose every-frame refit would cost more than
  // the picking. A collider on a body ignores it. Off by default.
  bool queryOnly() const { return query_only_; }
  void SetQueryOnly(bool on);

  // The body this collider belongs to, or null.
  Rigidbody* attachedRigidbody() const;
  // The material as assigned (null: the default one). Changing it changes every collider
  // that shares it.
  const PhysicMaterialPtr& sharedMaterial() const { return shared_material_; }
  void SetSharedMaterial(PhysicMaterialPtr m);
  // This collider's own copy, made on first use from the shared one and named
  // "<name> (Instance)"; from then on the collider uses it. SetSharedMaterial drops it.
  const PhysicMaterialPtr& material();
  // What the simulation uses: the own copy, else the shared one; null for the default.
  const PhysicMaterialPtr& effectiveMaterial() const { return own_material_ ? own_material_ : shared_material_; }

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
  virtual bool CanJoinBody() const { return true; }

  std::unique_ptr<detail::ColliderBody> body_;
  bool registered_ = false;
  bool in_dynamic_world_ = true;
  bool query_only_ = false;
  PhysicMaterialPtr shared_material_;
  PhysicMaterialPtr own_material_;
};

// A simulated body: the colliders on its object and its children move with it. Setters
// refuse a NaN or infinite value with one log line naming the object, and change nothing.
// A kinematic body follows its transform and pushes dynamic ones; writing a dynamic body's
// transform teleports it. The simulation writes moved bodies back to their transforms
// after each fixed step.
class Rigidbody : public Component {
  ENG_COMPONENT(Rigidbody, Component)
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float m);  // > 0
  float drag() const { return drag_; }
  void SetDrag(float d);  // >= 0: the velocity falls by 1 / (1 + drag * dt) each step
  float angularDrag() const { return angular_drag_; }
  void SetAngularDrag(float d);
  bool useGravity() const { return use_gravity_; }
  void SetUseGravity(bool on);
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool on);
  int constraints() const { return constraints_; }
  // RigidbodyConstraints bits. The frozen coordinates are kept where they are now;
  // clearing a bit lets that axis move again.
  void SetConstraints(int c);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(const Vector3& w);
  // The body's velocity at a world point, spin included.
  Vector3 GetPointVelocity(const Vector3& point) const;

  // Added up and applied in the next fixed step (ForceMode says how).
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  // Where the body is to be after the next fixed step; a kinematic body moves there
  // pushing what is in the way, a dynamic one is put there.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);
  // The pose in the simulation (the transform's, once written back).
  Vector3 position() const;
  Quaternion rotation() const;

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // In the transform's rotated frame, unscaled. By default the volume-weighted middle of
  // the solid colliders, worked out when colliders join, leave or change shape.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(const Vector3& c);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  static void Reflect(TypeBuilder<Rigidbody>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class detail::World;
  bool Refuse(const char* what, const Vector3& v) const;
  bool Refuse(const char* what, float v) const;
  detail::BodyState& State();

  float mass_ = 1;
  float drag_ = 0;
  float angular_drag_ = 0.05f;
  bool use_gravity_ = true;
  bool kinematic_ = false;
  int constraints_ = kFreezeNone;
  std::unique_ptr<detail::BodyState> state_;
};

class BoxCollider : public Collider {
  ENG_COMPONENT(BoxCollider, Collider)
 public:
  ColliderField<Vector3> size = Vector3(1, 1, 1);

  static void Reflect(TypeBuilder<BoxCollider>& t);

 private:
  bool FitShape(detail::ColliderBody& body, const Vector3& scale) override;
};

// A non-uniform scale takes the largest axis for the radius.
class SphereCollider : public Collider {
  ENG_COMPONENT(SphereCollider, Collider)
 public:
  ColliderField<float> radius = 0.5f;

  static void Reflect(TypeBuilder<SphereCollider>& t);

 private:
  bool FitShape(detail::ColliderBody& body, const Vector3& scale) override;
};

// `height` is the whole length along `direction` (0 x, 1 y, 2 z), caps included; the
// radius scales with the larger of the other two axes.
class CapsuleCollider : public Collider {
  ENG_COMPONENT(CapsuleCollider, Collider)
 public:
  ColliderField<float> radius = 0.5f;
  ColliderField<float> height = 2.0f;
  ColliderField<int> direction = 1;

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
  bool CanJoinBody() const override { return false; }  // Bullet moves no triangle meshes
};

}  // namespace eng
