#pragma once
// The runtime: owns every live object, runs the frame and its phases, delayed calls,
// routines, deferred destroys and scene switches.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace eng {

// Slots where engine facilities hook into the frame (see docs/architecture.md).
enum class Phase {
  Input,           // after time advances: input is gathered
  NetworkReceive,  // network messages are delivered
  PhysicsStep,     // inside each fixed step, after the fixed-step calls
  Contacts,        // inside each fixed step, after the physics step
  Animation,       // after delayed calls and routines
  Visibility,      // after animation, before the after-update calls: renderers' visible flags
  Audio,           // after the after-update calls
  Cameras,         // drawing: cameras
  Canvases,        // drawing: canvases
  Gui,             // drawing: the GUI pass (runs the GUI calls; replaceable)
  NetworkSend,     // after drawing
  Count
};

// The objects of one name in the runtime's name index.
struct NameEntry {
  uint64_t serial;
  Object* o;  // null: a hole left by a destroy pass, compacted at its end
};
struct NameBucket {
  std::string name;                // its key, to erase it once empty
  std::vector<NameEntry> entries;  // creation order
  bool holes = false;
};

class Runtime {
 public:
  static Runtime& Get();
  // Destroys everything, restores default time settings, resets every engine service and
  // puts back only the services' hooks (tests use it between cases).
  static void Reset();

  // Runs one frame of the given real duration in seconds.
  void Step(double real_dt);
  bool inFrame() const { return in_frame_; }
  bool quitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }
  // The quit call: OnApplicationQuit once on every live component (awoken, on an active
  // object, not being destroyed; disabled ones too), in creation order. The game's main
  // runs it when its loop ends; calls after the first do nothing until Reset.
  void RunQuitCalls();

  Object* CreateObject(const std::string& name = "Object", Transform* parent = nullptr);
  // Ends the object (and its children) or the component at the end of the frame.
  void Destroy(Object* o, float delay = 0);
  void Destroy(Component* c, float delay = 0);
  // Removes objects at once (loaders undo partial work with it); never from a call of
  // the objects being removed.
  void DestroyNow(Object* o);

  // Copies of a template tree. Components and their declared fields are copied, records
  // deep-copied, references inside the tree re-pointed at the copies.
  Object* Instantiate(const Object& original);  // keeps the template's own pose
  Object* Instantiate(const Object& original, const Vector3& position, const Quaternion& rotation,
                      Transform* parent = nullptr);
  Object* Instantiate(const Object& original, Transform* parent);  // at local zero
  // Instances the component's object; returns the copy's matching component.
  Component* InstantiateComponent(const Component& c, Transform* parent);

  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
  template <class T>
  T* FindObjectOfType() const {
    for (const auto& o : objects_)
      if (o && !o->destroyPending() && o->activeInHierarchy())
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  // Engine facilities hook into phases; hooks run in the order added, the services' own
  // (engine/core/services.h) first. Reset removes every other hook.
  // `owner` (text that lives as long as the program) names the facility in HookOwners.
  int AddPhaseHook(Phase phase, std::function<void()> fn, const char* owner = "");
  void RemovePhaseHook(int id);
  // Who hooked into a phase, in running order.
  std::vector<std::string> HookOwners(Phase phase) const;
  // The GUI calls of every enabled behaviour on an active object, in order; the GUI pass
  // calls this once per GUI event. `before_each` runs before each component's call; with
  // `only`, just the components it accepts are called.
  void RunGuiCalls(const std::function<void(Component&)>& before_each = {},
                   const std::function<bool(const Component&)>& only = {});
  // With no Gui hook added, the Gui phase runs RunGuiCalls once.

  // Called by the scene manager at the end of the frame.
  std::function<void()> end_of_frame_scene_switch;
  // Destroys every object not marked to survive (scene change).
  void DestroyAllButSurvivors();

  // Loaders create a tree and fill its fields before its first calls: while held,
  // new components get no creation calls; AwakeObjectTree gives them afterwards.
  void HoldLifecycle() { ++lifecycle_suspended_; }
  void ReleaseLifecycle() { --lifecycle_suspended_; }
  void AwakeObjectTree(Object* root);

  // Safe call of a component's hook; exceptions are logged with the names and swallowed.
  void SafeCall(Component& c, const char* what, const std::function<void()>& fn);

  // ---- time state (read through eng::Time) ----
  double time = 0, unscaled_time = 0, real_time = 0, fixed_time = 0;
  float delta_time = 0, unscaled_delta_time = 0;
  float time_scale = 1;
  float fixed_delta_time = 0.02f;
  float maximum_delta_time = 1.0f / 3.0f;
  int target_frame_rate = -1;
  long long frame_count = 0;
  long long fixed_step_count = 0;
  bool in_fixed_step = false;

 private:
  friend class Object;
  friend class ObjectName;
  friend class Component;
  friend class Transform;
  Runtime() = default;

  struct Delayed {
    // First, in one line: what IsInvoking and CancelInvoke read walking a component's list.
    Ref<Component> target;
    std::string method;
    // Neighbours in the list of the target's calls (UINT32_MAX: none).
    uint32_t prev = UINT32_MAX, next = UINT32_MAX;
    Component* raw = nullptr;
    double due = 0;
    float rate = -1;      // < 0: once
    uint64_t seq = 0;     // 0: a free slot
    uint64_t ran_in = 0;  // the delayed-call phase that last ran it
  };
  // A heap entry: a slot of delayed_slots_; stale once the slot's seq differs.
  struct DelayedKey {
    double due;
    uint64_t seq;
    uint32_t slot;
  };
  // Heap order of delayed calls: the earliest due on top, ties by scheduling order.
  static bool RunsLater(const DelayedKey& a, const DelayedKey& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
  }
  void ScheduleDelayed(Delayed d);
  void PushDelayed(uint32_t slot);
  // The earliest key of the run and the heap, or null; PopDelayed removes it.
  const DelayedKey* NextDelayed() const;
  void PopDelayed();
  void FreeDelayed(uint32_t slot);
  void CancelDelayed(const Component* c, const std::string* method);
  // Entries of a freed component at the same address are dead handles, not its own.
  bool IsDelayed(const Component* c, const std::string* method) const;
  // Components of one per-frame call that are started, enabled and not being destroyed,
  // in creation order. Removal leaves a hole (c == null) that the next pass compacts.
  struct CallEntry {
    uint64_t order;
    Component* c;
  };
  struct CallList {
    std::vector<CallEntry> entries;
    size_t holes = 0;
    std::vector<size_t*> cursors;  // the passes running over it, to shift on insertion
  };
  struct RoutineEntry {
    uint64_t id = 0;
    Ref<Component> owner;
    Object* object = nullptr;
    Routine::Handle handle;
    bool stopped = false;
    bool running = false;
  };
  struct DelayedDestroy {
    Ref<Lifetime> target;
    bool is_object = false;
    double due = 0;
  };

  void Register(Component* c);
  void ActivationChanged(Object* root);
  void RunStarts();
  void RunDelayed();
  void ResumeRoutines(RoutineWait::Kind kind);
  bool RoutineReady(const RoutineEntry& e, RoutineWait::Kind kind) const;
  void ResumeEntry(RoutineEntry& e);
  void StopRoutinesOf(Object* o);
  void RunHooks(Phase p);
  void FlushDestroys();
  // Destroys the trees under `roots` with one pass over the global lists.
  void DestroyTrees(const std::vector<Object*>& roots);
  void NameEmptied();
  void DestroyComponentNow(Component* c);
  // Joins or leaves the call lists as the component's started/enabled/destroyed state says.
  void SyncCallLists(Component* c);
  void CompactCallLists();
  template <class F>
  void RunCalls(int call, F&& f);
  void IndexName(Object* o);
  void UnindexName(Object* o);

  Object* CopyTree(const Object& src, Transform* parent, RemapTable& table, std::vector<Component*>& made);
  Object* InstantiateTree(const Object& src, Transform* parent, RemapTable& table);
  void UpdateEnableState(Component* c);
  int lifecycle_suspended_ = 0;

  std::vector<std::unique_ptr<Object>> objects_;  // creation order
  std::vector<uint64_t> object_serials_;          // the objects' creation serials, same order
  CallList call_lists_[kFrameCallCount];          // by FrameCall bit
  std::unordered_map<std::string, NameBucket> names_;
  size_t empty_names_ = 0;  // buckets of names_ left empty by destroy passes
  // Components that turned ready to start (enabled on an active object) since the last
  // look: unstarted parts of inactive objects are not listed, so neither a frame's look nor
  // a destroy pass reads them.
  std::vector<Component*> pending_start_;
  // Delayed calls live in slots; the heap orders them and each component lists its own, so
  // CancelInvoke and IsInvoking look only at the asking component's calls.
  std::vector<Delayed> delayed_slots_;
  std::vector<uint32_t> delayed_free_;
  size_t delayed_live_ = 0;
  // Keys that arrive in order (the usual case: equal delays scheduled one after another)
  // append to a sorted run, the rest go to a heap; the next call is the earlier front.
  std::vector<DelayedKey> delayed_run_;
  size_t delayed_run_head_ = 0;
  std::vector<DelayedKey> delayed_;        // a heap by RunsLater
  std::vector<DelayedKey> delayed_aside_;  // due but waiting for the next phase (RunDelayed)
  uint64_t delayed_phase_ = 0;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<DelayedDestroy> delayed_destroys_;
  std::vector<Ref<Object>> destroy_objects_;
  std::vector<Component*> destroy_components_;
  struct Hook {
    int id;
    Phase phase;
    std::function<void()> fn;
    const char* owner;
  };
  std::vector<Hook> hooks_;
  int next_hook_id_ = 1;
  uint64_t next_seq_ = 1;
  uint64_t next_routine_id_ = 1;
  uint64_t next_order_ = 1;
  uint64_t next_object_serial_ = 1;
  bool in_frame_ = false;
  bool quit_ = false;
  bool quit_calls_run_ = false;
  bool resetting_ = false;

  friend RoutineId StartRoutineFor(Component& c, Routine r);
};

// Frame time, as the game reads it.
namespace Time {
inline float deltaTime() {
  auto& r = Runtime::Get();
  return r.in_fixed_step ? r.fixed_delta_time : r.delta_time;
}
inline float unscaledDeltaTime() { return Runtime::Get().unscaled_delta_time; }
inline float time() {
  auto& r = Runtime::Get();
  return static_cast<float>(r.in_fixed_step ? r.fixed_time : r.time);
}
inline double timeAsDouble() { return Runtime::Get().time; }
inline float unscaledTime() { return static_cast<float>(Runtime::Get().unscaled_time); }
inline float realtimeSinceStartup() { return static_cast<float>(Runtime::Get().real_time); }
inline float fixedDeltaTime() { return Runtime::Get().fixed_delta_time; }
inline float fixedTime() { return static_cast<float>(Runtime::Get().fixed_time); }
inline float timeScale() { return Runtime::Get().time_scale; }
inline void SetTimeScale(float s) { Runtime::Get().time_scale = s < 0 ? 0 : s; }
inline void SetFixedDeltaTime(float s) {
  if (s > 0) Runtime::Get().fixed_delta_time = s;
}
inline long long frameCount() { return Runtime::Get().frame_count; }
}  // namespace Time

namespace Application {
inline void Quit() { Runtime::Get().RequestQuit(); }
// Always false at run time; editor-only code paths test it.
inline bool IsEditingScene() { return false; }
inline int targetFrameRate() { return Runtime::Get().target_frame_rate; }
inline void SetTargetFrameRate(int fps) { Runtime::Get().target_frame_rate = fps; }
}  // namespace Application

inline void Destroy(Object* o, float delay = 0) { Runtime::Get().Destroy(o, delay); }
inline void Destroy(Component* c, float delay = 0) { Runtime::Get().Destroy(c, delay); }
inline Object* Instantiate(const Object& o) { return Runtime::Get().Instantiate(o); }
inline Object* Instantiate(const Object& o, const Vector3& p, const Quaternion& q, Transform* parent = nullptr) {
  return Runtime::Get().Instantiate(o, p, q, parent);
}
inline Object* Instantiate(const Object& o, Transform* parent) { return Runtime::Get().Instantiate(o, parent); }
// Instances the component's object and returns the matching component of the copy.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& c, Transform* parent = nullptr) {
  return dynamic_cast<T*>(Runtime::Get().InstantiateComponent(c, parent));
}

}  // namespace eng
