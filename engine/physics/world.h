#pragma once
// Inside the physics facility: the Bullet world and what each collider and body keeps in it.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/physics/physics.h"

namespace eng {
class Joint;
class WheelCollider;
}  // namespace eng

namespace eng::detail {

// Sizes below this are raised to it, so no shape is degenerate.
constexpr float kMinSize = 1e-4f;

inline Physics::SyncCounts g_sync_counts;

// A mesh as Bullet reads it: a copy of the triangles, read in place, and their tree.
struct MeshData {
  std::vector<btScalar> points;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<btBvhTriangleMeshShape> tree;  // declared after what it reads
};

// A collider's part of the world. A solid collider on a body is a child of the body's
// compound shape; any other collider is a collision object of its own (static, or moved
// with its body for a trigger). The collision object is declared last, so it goes before
// the shapes it points at.
// What a watched transform's entries are.
enum WatchKind { kWatchCollider = 1, kWatchBody = 2 };

struct ColliderBody {
  std::unique_ptr<MeshData> mesh;
  std::unique_ptr<btCollisionShape> shape;
  // A replaced shape (and mesh) stays alive until nothing in the world points at it.
  std::unique_ptr<MeshData> old_mesh;
  std::unique_ptr<btCollisionShape> old_shape;
  bool replaced = false;
  btVector3 fitted{0, 0, 0};       // the sizes the shape was made for, after scaling
  btVector3 shape_scale{1, 1, 1};  // scaling Bullet applies inside the shape (meshes)
  btCollisionObject object;
  bool in_world = false;  // `object` is in the world
  bool pending = false;   // query-only, moved, waiting for a query of its layer
  bool reported = false;  // a bad field was logged; once per collider
  uint64_t serial = 0;    // registration order: the stable order of contacts and overlaps
  uint64_t order = 0;     // place in the world's list, which a pass keeps
  // On its transform from the first registration: a moved transform names its colliders,
  // and a pass reads the transform from here, on the line of the pose it compares.
  TransformWatch watch;
  // The transform's pose as last read, and its pose version then: an unmoved transform
  // is not read again.
  uint64_t pose_version = 0;
  Vector3 pose_center, pose_scale, pose_position;
  Quaternion pose_rotation;
  bool pose_ok = false;
  // The body it belongs to, worked out again when the pose or the set of bodies changed.
  Rigidbody* attached = nullptr;
  // The layer the filters last saw; beside `attached`, as the pair filter reads both.
  int layer = -1;
  uint64_t attach_epoch = 0;
  BodyState* compound_of = nullptr;  // the body whose compound holds `shape`
  btTransform offset = btTransform::getIdentity();  // pose relative to the body's transform
  bool was_trigger = false;
  std::vector<uint64_t> ignored;  // serials of colliders it passes through
  // The contact receivers of its object and of its body's object, looked up again when
  // that object's component stamp changed (a component joined or left, or another object).
  struct Receivers {
    uint64_t stamp = 0;  // 0: never looked up
    uint32_t events = 0;  // every call some receiver takes (ContactReceiver bits)
    struct Entry {
      Component* component;
      ContactReceiver* receiver;  // cast once here
      uint32_t events;
    };
    std::vector<Entry> list;
  };
  Receivers own_receivers, body_receivers;

  // Puts a new shape in place; the world swaps it in at the next fit.
  void SetShape(btCollisionShape* s) {
    if (!old_shape) old_shape = std::move(shape);
    shape.reset(s);
    replaced = true;
  }

  ~ColliderBody() {
    if (watch.transform) watch.transform->Unwatch(watch);
  }
};

// A body's part of the world. The Bullet body's frame is the centre of mass: the
// transform's pose moved by `com`; the children sit in the compound relative to it (a lone
// child at the centre is the body's collision shape itself; see Rebuild).
struct BodyState {
  Rigidbody* owner = nullptr;
  // On its transform from the first time it joins the world; read from here by the passes.
  TransformWatch watch;
  btCompoundShape compound{true, 0};
  std::unique_ptr<btRigidBody> body;  // after the compound it points at
  std::vector<Collider*> children;    // solid colliders in the compound
  bool in_world = false;
  bool listed = false;  // in the world's list of bodies
  uint64_t order = 0;   // place in that list
  bool rebuild = true;  // children joined, left, moved or changed shape
  bool mass_dirty = true;
  bool refilter = false;  // a child's layer changed: its pairs are looked at again
  bool built = false;  // the compound was made once
  uint64_t pose_version = 0;  // the transform's version as last read or written
  Vector3 com;                // centre of mass, in the transform's rotated frame
  bool com_set = false;
  Vector3 pending_com;  // SetCenterOfMass, taken at the next rebuild
  // Added up until the next fixed step.
  btVector3 impulse{0, 0, 0}, velocity_change{0, 0, 0};
  btVector3 angular_impulse{0, 0, 0}, angular_change{0, 0, 0};
  bool move_position = false, move_rotation = false;
  bool moved = false;  // put somewhere by MovePosition/MoveRotation this step
  Vector3 target_position;
  Quaternion target_rotation;
  btVector3 pre_velocity{0, 0, 0};  // at the start of the step, for collisions
  btVector3 frozen_position{0, 0, 0};
  btQuaternion frozen_rotation = btQuaternion::getIdentity();
  float damping_dt = 0;  // the fixed step the damping was worked out for
  std::vector<WheelCollider*> wheels;
  std::unique_ptr<btVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;  // after the raycaster it uses
  bool wheels_changed = false;

  ~BodyState() {
    if (watch.transform) watch.transform->Unwatch(watch);
  }
};

// Logs a collider's bad field once for that collider, not at every query.
void Report(ColliderBody& b, const Collider& c, const std::string& problem);

// Whether two boxes overlap, by separating axes on the boxes without their margins: 1
// when they do, 0 when they are farther apart on one axis than their margins reach, -1
// in between, where only the distance between them (GJK) tells.
int BoxesOverlap(const btBoxShape& a, const btTransform& ta, const btBoxShape& b, const btTransform& tb);

// The same for a box and a triangle whose margin is `margin` (a mesh's), the box at `tb`
// in the triangle's space.
int BoxTriangleOverlap(const btBoxShape& box, const btTransform& tb, const btVector3 tri[3], btScalar margin);

// The distance between a capsule's core and a box without its margin (0 when they meet):
// they overlap when it is within the capsule's radius and the box's margin.
btScalar CapsuleBoxDistance(const btCapsuleShape& c, const btTransform& tc, const btBoxShape& b, const btTransform& tb);
// The distance between the segment from p to p + d and the box of half sizes e at the
// origin, in the box's frame (0 when they meet).
btScalar SegmentBoxDistance(const btVector3& p, const btVector3& d, const btVector3& e);

bool Finite(const Vector3& v);
bool Finite(const Quaternion& q);

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }

// Owns the Bullet objects. Made when the first collider or body is enabled and destroyed
// only by a runtime reset that finds it empty: colliders live in the runtime, which is never
// destroyed, so neither has to outlive the other at exit (and both stay reachable, so leak
// checks stay quiet).
class World {
 public:
  static World& Get();
  static World* IfMade();
  // Frees the world; the next Get makes a new one. Only when Empty.
  static void Discard();
  bool Empty() const { return colliders_.empty() && bodies_.empty() && joints_.empty() && wheels_.empty(); }

  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(Rigidbody& r);
  void Remove(Rigidbody& r);
  void Add(Joint& j);
  void Remove(Joint& j);
  void Add(WheelCollider& w);
  void Remove(WheelCollider& w);
  void BreakJoint(Joint& j, float force);
  // Brings every body and collider up to date with its transform; does nothing when no
  // transform moved and no change was noted since the last time.
  void Sync();
  // Before a query of `layer_mask`: Sync when Physics::autoSyncTransforms says so, then
  // fit the query-only colliders of those layers that moved since.
  void QuerySync(int layer_mask) {
    if (Physics::autoSyncTransforms || !synced_once_) Sync();
    if (pending_layers_ & static_cast<uint32_t>(layer_mask)) FitPending(static_cast<uint32_t>(layer_mask));
  }
  // Sync, and every query-only collider up to date as well.
  void SyncWithPending() {
    Sync();
    if (pending_layers_) FitPending(~0u);
  }
  void QueryOnlyChanged(Collider& c);
  // One fixed step: forces, the simulation, writing back, joints; contacts are gathered
  // for Deliver.
  void Step(float dt);
  void Deliver();
  void Reset();

  // Queries. `direction` is unit length, `reach` finite and positive.
  bool Raycast(const Vector3& origin, const Vector3& direction, float reach, int layer_mask, bool triggers,
               RaycastHit* hit);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float reach, int layer_mask,
                                     bool triggers);
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float reach, int layer_mask,
                  bool triggers, RaycastHit* hit);
  std::vector<Collider*> Overlap(btConvexShape& shape, const btTransform& pose, int layer_mask, bool triggers);
  // What collider `c`, kept out of the world, would overlap now as a trigger on its body:
  // the same filters and overlap tests as a trigger pair in the step. Colliders `skip`
  // says yes to are left out before any narrow test. In serial order.
  void OverlapAs(Collider& c, bool (*skip)(const Collider*), std::vector<Collider*>* hits);

  // Filters: the layer matrix and ignored pairs.
  static uint32_t LayerBit(int layer) { return 1u << (layer & 31); }
  bool LayersCollide(int a, int b) const { return !ignore_layers_[a & 31][b & 31]; }
  void SetLayersCollide(int a, int b, bool collide);
  void SetPairIgnored(Collider& a, Collider& b, bool ignore);
  bool PairIgnored(const Collider& a, const Collider& b) const;
  // Whether two colliders may touch: layers, ignored pairs, and not two without a body.
  bool MayTouch(const Collider& a, const Collider& b) const;
  void ForgetPair(uint64_t a, uint64_t b);
  bool AttachStale(const ColliderBody& cb) const { return cb.attach_epoch != attach_epoch_; }
  // A pair with a trigger side, met in Bullet's step: whether they overlap is noted for
  // the contacts. False leaves the pair to Bullet's usual path (a mesh on one side).
  bool TriggerPair(btCollisionDispatcher& dispatcher, const btCollisionObject* o0, const btCollisionObject* o1);
  Rigidbody* FindBodyOf(const Collider& c) const;

  btDiscreteDynamicsWorld& world() { return *world_; }
  Vector3 gravity() const { return FromBt(world_->getGravity()); }
  void SetGravity(const Vector3& g);
  // Out and in again: Bullet sorts static, kinematic and dynamic bodies as they enter.
  void ReAdd(BodyState& b) {
    RemoveBody(b);
    UpdateMass(b);
    AddBody(b);
  }
  const std::vector<Collider*>& colliders() const { return colliders_; }
  // The collider a Bullet hit belongs to: the child of a compound by its index.
  static Collider* ColliderOf(const btCollisionObject* o, int child_index);
  static Collider* ColliderOf(const btCollisionObjectWrapper* w);
  static Rigidbody* BodyOf(const Collider* c);
  static Rigidbody* FindBody(const Collider& c);
  static const btRaycastVehicle* VehicleOf(const Rigidbody& r);
  static btRigidBody* BulletOf(Rigidbody& r) { return r.state_ && r.state_->body ? r.state_->body.get() : nullptr; }
  static uint64_t SerialOf(const Collider* c) { return c && c->body_ ? c->body_->serial : 0; }
  // A collider's serial, given now if it never had one (a collider kept out of the world).
  uint64_t EnsureSerial(Collider& c);

 private:
  World();
  void Fit(Collider& c);
  void SyncBody(BodyState& b);
  void KeepOwnChildren(BodyState& b, const Transform& t);
  void SyncAll();
  void SyncMoved();
  template <typename T, typename Order>
  void SortByOrder(std::vector<T*>& list, Order order);
  void Rebuild(BodyState& b);
  void UseShape(BodyState& b, btCollisionShape* s);
  void UpdateMass(BodyState& b);
  void Attach(Collider& c, ColliderBody& cb);
  void Detach(Collider& c, ColliderBody& cb);
  void AddObject(ColliderBody& cb, const Collider& c);
  void RemoveObject(ColliderBody& cb);
  void AddBody(BodyState& b);
  void RemoveBody(BodyState& b);
  void ApplyForces(BodyState& b, float dt);
  void WriteBack(BodyState& b);
  void GatherContacts();
  void NoteLayerChanges();
  void RefreshFilters();
  void RefilterBodies();
  void PrepareJoints(float dt);
  void StepJoints();
  void DeliverJointBreaks();
  void SyncWheels(BodyState& b, float dt);
  void AttachWheels();

  // Freed in reverse: the world before what it uses.
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::vector<Collider*> colliders_;
  std::vector<BodyState*> bodies_;
  std::vector<Joint*> joints_;
  std::vector<WheelCollider*> wheels_;
  std::vector<std::pair<Ref<Joint>, float>> broken_joints_;  // their calls wait for Deliver
  uint64_t next_serial_ = 1;
  // Bumped when a body joins or leaves: colliders work out their body again.
  uint64_t attach_epoch_ = 1;
  std::array<std::bitset<32>, 32> ignore_layers_{};
  std::unordered_set<uint64_t> ignored_pairs_;  // serial pairs, smaller first
  bool filters_changed_ = false;
  bool refilter_bodies_ = false;  // some body's refilter is set
  bool synced_once_ = false;
  bool stepping_ = false;  // Sync runs right before Bullet steps
  bool in_bullet_step_ = false;  // inside stepSimulation: every collider's layer is the one its filters saw
  // Transform::writeCount() and detail::collider_changes as the last Sync left them.
  uint64_t synced_writes_ = 0, synced_changes_ = 0;
  bool fields_changed_ = true;  // in this pass: more than transforms may have changed
  uint64_t next_order_ = 1;
  // Registered colliders that are in neither the world nor a compound (a bad pose or
  // shape): every pass fits them again, as a full pass would.
  std::vector<Collider*> unplaced_;
  // Query-only colliders moved but not yet fitted, and the layers they are on (a bit each).
  std::vector<Collider*> pending_;
  uint32_t pending_layers_ = 0;
  void FitPending(uint32_t layer_mask);
  // Wakes the sleeping bodies whose bounds meet `o`'s.
  void WakeAround(const btCollisionObject& o);
  // SyncMoved's scratch.
  std::vector<Transform*> moved_;
  std::vector<Collider*> fit_;
  std::vector<BodyState*> touched_, rebuilt_;
  std::vector<std::pair<uint64_t, void*>> by_order_;  // (order, entry): sorted without reading the entries

 public:
  // A pair of colliders touching in the last step, by serials (smaller first).
  struct Contact {
    uint64_t a_serial, b_serial;
    Ref<Collider> a, b;
    bool trigger;
    bool fresh;  // touching in the step just taken
    btVector3 relative;  // a's velocity minus b's before the step
    std::vector<ContactPoint> points;  // as seen from a
  };

 private:
  void CallSide(Collider& self, Collider& other, bool trigger, int event, const Contact& contact, bool is_a);
  std::vector<Contact> contacts_;  // sorted by serials
  std::vector<Contact> previous_;
  std::vector<Contact> sorted_;                                    // GatherContacts' scratch
  std::vector<std::pair<Collider*, Collider*>> trigger_overlaps_;  // found in this step
  std::vector<std::pair<Collider*, Collider*>> trigger_kept_;      // both sides asleep: as last step
  std::vector<std::pair<uint64_t, uint32_t>> order_;               // and its sort keys
  // Serial pair -> place in contacts_, made anew each step: open addressing in flat arrays
  // cleared by a stamp, as a node map allocated and freed a node per pair per step.
  class PairIndex {
   public:
    void Clear();
    // The place stored for the key, and whether it was stored just now (as `value`).
    std::pair<size_t, bool> TryEmplace(uint64_t key, size_t value);

   private:
    void Grow();
    std::vector<uint64_t> keys_;
    std::vector<uint32_t> values_;
    std::vector<uint32_t> stamps_;  // a slot is in use when its stamp is the current one
    uint32_t stamp_ = 1;
    size_t count_ = 0;
  };
  PairIndex contact_index_;
  bool delivering_ = false;
};

// Seen by joints and wheels.
btRigidBody* BulletBody(Rigidbody& r);
// The fixed step the world was last stepped with.
float LastStep();

}  // namespace eng::detail
