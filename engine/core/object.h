#pragma once
// Scene objects, components and transforms.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/pool.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"

namespace eng {

class Transform;
class Runtime;
class Object;
struct NameBucket;

// An object's name: reads as a std::string; assigning it keeps Object::Find's index right.
// The in-place edits of std::string are hidden for the same reason.
class ObjectName : public std::string {
 public:
  // A copy, or a name made from a string, belongs to no object.
  ObjectName(const ObjectName& o) : std::string(o) {}
  ObjectName(const char* s) : std::string(s) {}
  ObjectName(std::string s) : std::string(std::move(s)) {}
  ObjectName& operator=(const ObjectName& o) { return Set(std::string(o)); }
  ObjectName& operator=(const std::string& s) { return Set(std::string(s)); }
  ObjectName& operator=(std::string&& s) { return Set(std::move(s)); }
  ObjectName& operator=(const char* s) { return Set(std::string(s)); }
  ObjectName& operator=(std::string_view s) { return Set(std::string(s)); }
  ObjectName& operator+=(std::string_view s) { return Set(str() + std::string(s)); }
  ObjectName& operator+=(char c) { return Set(str() + c); }
  const std::string& str() const { return *this; }
  char operator[](size_t i) const { return std::string::operator[](i); }
  const char* data() const { return std::string::data(); }
  const_iterator begin() const { return std::string::begin(); }
  const_iterator end() const { return std::string::end(); }

 private:
  friend class Object;
  ObjectName(Object* owner, std::string s) : std::string(std::move(s)), owner_(owner) {}
  ObjectName& Set(std::string s);
  using std::string::append;
  using std::string::assign;
  using std::string::clear;
  using std::string::erase;
  using std::string::insert;
  using std::string::pop_back;
  using std::string::push_back;
  using std::string::replace;
  using std::string::resize;
  using std::string::swap;
  Object* owner_ = nullptr;
};

// Named by the Reflect declarations in headers; defined in engine/core/fields.h.
template <class T>
class TypeBuilder;

// Made by Runtime::CreateObject, which owns it.
class alignas(64) Object final : public Lifetime {
 public:
  ENG_POOLED_ALLOCATION
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  using ComponentList = std::vector<std::unique_ptr<Component>, pool::Allocator<std::unique_ptr<Component>>>;

 private:
  // What every per-frame pass and component look-up reads, in the object's first line.
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool survive_ = false;
  bool destroy_pending_ = false;
  bool doomed_ = false;    // being freed by the destroy pass that runs now
  Transform* transform_ = nullptr;
  ComponentList components_;
  // Its entry list in the runtime's name index (null: not indexed), so a rename or a destroy
  // needs no look-up by name.
  NameBucket* name_bucket_ = nullptr;
  // Taken anew from one counter whenever the component list changes, so it is never the
  // same for two objects or two lists: a cache of an object's components compares one number.
  uint64_t components_stamp_ = ++components_stamps_;
  inline static uint64_t components_stamps_ = 0;
  void ComponentsChanged() { components_stamp_ = ++components_stamps_; }

 public:
  ObjectName name;
  std::string tag = "Untagged";
  int layer = 0;  // 0..31

  bool activeSelf() const { return active_self_; }
  // Kept up to date by SetActive and SetParent, so reading it is free at any depth.
  bool activeInHierarchy() const { return active_in_hierarchy_; }
  // Runs enable/disable calls on every component whose effective state changes.
  void SetActive(bool on);

  Transform& transform() const { return *transform_; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto* c = new T(std::forward<A>(args)...);
    Attach(std::unique_ptr<Component>(c));
    return c;
  }
  // Adds a component of a registered type by name (scene files).
  Component* AddComponentByType(const TypeInfo& type);

  // Components by type; base types match too. One whose destroy is pending is still
  // found until the end of the frame.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const ComponentList& components() const { return components_; }
  uint64_t componentsStamp() const { return components_stamp_; }

  // Calls the named method on every enabled component that has it; none having it is fine.
  // Returns how many have it. With one constant (scene events): a method without
  // parameters ignores it. With a list: the arguments must fit the method's parameters,
  // or the call is dropped with a log line.
  int CallByName(const std::string& method, const Value& arg = {});
  int CallByName(const std::string& method, std::span<const Value> args);
  int CallByName(const std::string& method, std::initializer_list<Value> args) {
    return CallByName(method, std::span<const Value>(args.begin(), args.size()));
  }

  // Keep this object (a root) when another scene loads.
  void SurviveSceneChanges();
  bool survivesSceneChanges() const { return survive_; }

  bool destroyPending() const { return destroy_pending_; }

  // Finds: first active object with the name, in creation order; null when none.
  static Object* Find(const std::string& name);
  static Object* FindWithTag(const std::string& tag);
  static std::vector<Object*> FindAllWithTag(const std::string& tag);

 private:
  friend class Runtime;
  friend class Transform;
  friend class ObjectName;
  explicit Object(std::string name);
  void Attach(std::unique_ptr<Component> c);
  int CallEach(const std::string& method, const std::function<void(const MethodInfo&, Component&)>& call);
  // Recomputes activeInHierarchy here and below after the active flag or the parent
  // changed; returns whether this object's state changed.
  bool RefreshActiveInHierarchy();

  uint64_t serial_ = 0;  // creation order
};

// Declares a component class: ENG_COMPONENT(sc_game, eng::Behaviour). Optional
// `static void Reflect(eng::TypeBuilder<sc_game>&)` declares fields and methods. As for a
// record, the Reflect body and ENG_DEFINE_COMPONENT(T) go in one source file, so the type
// set-up is compiled once rather than in every file that includes the component.
#define ENG_COMPONENT(T, BASE)                                          \
 public:                                                                \
  static const ::eng::TypeInfo& StaticInfo();                           \
  using Super = BASE;                                                   \
  const ::eng::TypeInfo& Info() const override { return StaticInfo(); } \
                                                                        \
 private:                                                               \
  static const bool eng_registered_;

// Declares a plain record whose fields scene files fill and instancing deep-copies. Its type
// description is built in one source file with ENG_DEFINE_RECORD(T), so the field code is
// compiled once rather than in every file that includes the record.
#define ENG_RECORD(T)                             \
 public:                                          \
  static const ::eng::TypeInfo& StaticInfo();     \
  using Super = void;                             \
                                                  \
 private:

// A record that extends another record; the base's fields come first.
#define ENG_RECORD_DERIVED(T, BASE)               \
 public:                                          \
  static const ::eng::TypeInfo& StaticInfo();     \
  using Super = BASE;                             \
                                                  \
 private:

// In one .cpp per record (needs engine/core/fields.h).
#define ENG_DEFINE_RECORD(T)                                                 \
  const ::eng::TypeInfo& T::StaticInfo() {                                   \
    static const ::eng::TypeInfo& info = ::eng::detail::BuildTypeInfo<T>(#T); \
    return info;                                                             \
  }

// In one .cpp per component, in the type's own namespace; registers the type by name for
// scene files. An engine component is also listed in engine/engine_types.cpp: the engine
// is a static library, and the linker leaves out an object file that nothing names.
#define ENG_DEFINE_COMPONENT(T) \
  ENG_DEFINE_RECORD(T)          \
  const bool T::eng_registered_ = ::eng::RegisterComponentType(T::StaticInfo());

namespace detail {
template <class T>
const TypeInfo& BuildTypeInfo(const char* name);
template <class T>
struct FrameCallsOf;
}

class Component : public Lifetime {
 public:
  ENG_POOLED_ALLOCATION
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  static const TypeInfo& StaticInfo();
  virtual const TypeInfo& Info() const { return StaticInfo(); }

  Object* gameObject() const { return object_; }
  Transform* transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  // Components whose object is active get enable/disable calls as this changes.
  void SetEnabled(bool on);
  // Enabled and on an active object.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const {
    return object_->GetComponent<T>();
  }

 protected:
  // Lifecycle calls; the engine invokes them through Runtime.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Once as the application quits, while everything is still in place (Runtime::RunQuitCalls).
  virtual void OnApplicationQuit() {}

 public:
  // Delayed calls by method name, on scaled time. A delay <= 0 runs at the next
  // delayed-call phase. They run even while disabled or inactive.
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& method) const;

  // Routines run until their object is destroyed or deactivated.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 private:
  friend class Object;
  friend class Runtime;
  template <class T>
  friend struct detail::FrameCallsOf;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_called_ = false;  // OnEnable ran without a matching OnDisable
  bool destroy_pending_ = false;
  bool in_call_lists_ = false;
  bool start_queued_ = false;  // on the runtime's list of components ready to start
  uint32_t frame_calls_ = 0;  // FrameCall bits of the lists it joins once started
  // The first of the runtime's slots of this component's delayed calls, which link to each
  // other: CancelInvoke and IsInvoking look only there. A list head rather than a vector
  // keeps the base small enough that a small component's own fields share its first line.
  uint32_t delayed_head_ = UINT32_MAX;
  uint64_t order_ = 0;  // creation order, for call order
};

// Base of game behaviours (the per-frame scripts).
class Behaviour : public Component {
 public:
  static const TypeInfo& StaticInfo();
  const TypeInfo& Info() const override { return StaticInfo(); }
};

enum class Space { Self, World };

// A reader's entry on a watched transform (physics: a collider or a body), so a sync goes
// from a moved transform straight to what reads it instead of through its object's
// components. The reader owns it; a freed transform lets go of its entries.
struct TransformWatch {
  void* owner = nullptr;
  int kind = 0;
  Transform* transform = nullptr;  // the transform it is on, or null
  TransformWatch* next = nullptr;
  TransformWatch() = default;
  TransformWatch(const TransformWatch&) = delete;
  TransformWatch& operator=(const TransformWatch&) = delete;
};

class Transform final : public Component {
 public:
  static const TypeInfo& StaticInfo();
  const TypeInfo& Info() const override { return StaticInfo(); }

  // Local pose relative to the parent. The setters mark this transform alone; what is
  // below finds out at its next read (see World).
  const Vector3& localPosition() const { return local_position_; }
  void SetLocalPosition(const Vector3& p) {
    local_position_ = p;
    Touched();
  }
  const Quaternion& localRotation() const { return local_rotation_; }
  void SetLocalRotation(const Quaternion& q) {
    local_rotation_ = q;
    Touched();
  }
  const Vector3& localScale() const { return local_scale_; }
  void SetLocalScale(const Vector3& s) {
    local_scale_ = s;
    Touched();
  }

  Transform* parent() const { return parent_; }
  // Keeps the world pose when asked (the default), else keeps the local pose.
  void SetParent(Transform* parent, bool world_position_stays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // Pool-backed: most transforms have no child or one, and a battle frees them by hundreds.
  using ChildList = std::vector<Transform*, pool::Allocator<Transform*>>;
  const ChildList& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;
  // A child by name, or a path "a/b/c" of names; null when none.
  Transform* Find(const std::string& path) const;

  Vector3 position() const { return World().world_position_; }
  void SetPosition(const Vector3& p);
  Quaternion rotation() const { return World().world_rotation_; }
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 localEulerAngles() const { return local_rotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const { return World().world_scale_; }
  // Counts changes of the world pose (position, rotation, scale), the parents' included;
  // a reader (physics) keeps the value it last saw to tell whether the transform moved.
  uint64_t poseVersion() const { return World().version_; }
  // Bumped whenever any clean transform is marked dirty: a reader that read all its
  // transforms at one value and finds it unchanged knows none of them moved since.
  static uint64_t writeCount() { return write_count_; }
  // Physics watches its colliders' and bodies' transforms: a watched transform that may have
  // moved (itself or through a parent) is handed out by TakeMoved, so a sync reads only
  // what moved. Watched for its life; a destroyed one takes itself off the list.
  void Watch();
  // Watches it and puts the entry on it (off any other transform first); the entry comes
  // off again by Unwatch or when this transform is freed.
  void Watch(TransformWatch& entry);
  void Unwatch(TransformWatch& entry);
  const TransformWatch* watchers() const { return watchers_; }
  // The watched transforms that may have moved since the last take, each once, into `out`
  // (cleared first); starts an empty list.
  static void TakeMoved(std::vector<Transform*>& out);
  static size_t movedCount();

  Transform() = default;
  ~Transform() override;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Matrix4x4 localToWorldMatrix() const {
    World();
    return matrix_;
  }
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& d, Space space = Space::Self);
  void Rotate(const Vector3& euler, Space space = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void LookAt(const Vector3& target, const Vector3& world_up = Vector3::up());

 private:
  friend class Object;
  friend class Runtime;
  // The world pose is cached. A write marks only the written transform (`dirty_`) and
  // stamps its hierarchy anew (the root's `stamp_`); a transform whose `seen_` is its root's
  // stamp was read since the last write anywhere in its hierarchy, so its cache holds. Else
  // a read walks up to the nearest ancestor that still holds and recomputes down from
  // there only what a dirty node or a changed parent version made stale. A moved root thus
  // touches no line of its subtree; the bones below pay when read, once per write.
  const Transform& World() const {
    if (seen_ != root_->stamp_) Clean();
    return *this;
  }
  void Clean() const;
  // Brings this one up to date once its parent is.
  void Refresh(uint64_t stamp) const;
  void Recompute() const;
  void Touched() {
    if (!dirty_)
      MarkDirty();
    else if (watched_below_ && moved_slot_ == kNotMoved)
      NoteMoved();
  }
  void MarkDirty();
  void NoteMoved();
  // Leaves the parent's child list; the subtree becomes a hierarchy of its own.
  void Unparent();
  // The subtree below (and with) this one now belongs to `root`; its caches are checked
  // again at their next read.
  void Rehome(Transform* root);
  void AddWatchedAbove(int64_t n);
  inline static uint64_t write_count_ = 0;
  static constexpr uint32_t kNotMoved = UINT32_MAX;
  // In the padding after the component's fields, on the line with the object link.
  TransformWatch* watchers_ = nullptr;
  // One cache line holds what a read of a clean transform and a move look at: the world
  // position, the dirty flag, the root link with the hierarchy's stamp, the parent and
  // the local position.
  alignas(64) mutable Vector3 world_position_;
  mutable bool dirty_ = true;  // the local pose or the parent changed since the last recompute
  bool watched_ = false;
  Transform* parent_ = nullptr;
  Transform* root_ = this;
  mutable uint64_t seen_ = 0;  // the root's stamp at the last read here
  uint64_t stamp_ = 1;         // as a root: taken anew from one counter at each write below
  Vector3 local_position_;
  uint32_t watched_below_ = 0;  // watched transforms here and below
  Quaternion local_rotation_;
  Vector3 local_scale_ = Vector3(1, 1, 1);
  uint32_t moved_slot_ = kNotMoved;  // place on the moved list
  mutable Quaternion world_rotation_;
  mutable Vector3 world_scale_ = Vector3(1, 1, 1);
  mutable uint64_t version_ = 0;         // 0: never computed
  mutable uint64_t parent_version_ = 0;  // the parent's version the cache was made from
  uint64_t taken_ = 0;                   // the take that last handed it out
  mutable Matrix4x4 matrix_;
  ChildList children_;
  // As a root: the watched transforms of its hierarchy, so a moved root hands them out
  // without a walk.
  ChildList hierarchy_watched_;
};

// Read by nearly every script and pass: inline.
inline Transform* Component::transform() const { return object_ ? &object_->transform() : nullptr; }
inline bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

// ---- templates ----

template <class T>
T* Object::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* Object::GetComponentInChildren(bool include_inactive) const {
  if (!include_inactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* ch : transform_->children())
    if (auto* t = ch->gameObject()->GetComponentInChildren<T>(include_inactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool include_inactive) const {
  std::vector<T*> out;
  if (!include_inactive && !activeInHierarchy()) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* ch : transform_->children())
    for (T* t : ch->gameObject()->GetComponentsInChildren<T>(include_inactive)) out.push_back(t);
  return out;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Object* o = this; o; o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace eng
