/*
 * Holds the world's objects and drives them frame by frame. UpdateEnableState wakes and enables
 * components and queues them for RunStarts; once started they sit in per-call lists, which
 * RunCalls walks in creation order. Destroy only marks and queues, and FlushDestroys frees at the
 * end of Step, while DestroyNow frees at once. Delayed calls and routines live in tables of their
 * own and drop out when their component is gone. Callbacks may create, disable or destroy things
 * at nearly any point, so most loops here work on copies, indices or weak handles.
 */
#include "engine/core/runtime.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/services.h"

namespace eng {

namespace detail {
double ScaledTimeNow() { return Runtime::Get().time; }
double RealTimeNow() { return Runtime::Get().real_time; }
long long FrameNow() { return Runtime::Get().frame_count; }
long long FixedStepNow() { return Runtime::Get().fixed_step_count; }
}  // namespace detail

Runtime& Runtime::Get() {
  // Never destroyed: components may outlive main's scope. The services' hooks are in place
  // before anyone can add one, so their order is fixed from the first frame.
  static Runtime* instance = [] {
    auto* r = new Runtime();
    // The instance is passed in because a call to Get from inside this initialiser would enter the
    // static's initialisation a second time, which the language leaves undefined.
    services::InstallAll(*r);
    return r;
  }();
  return *instance;
}

void Runtime::Reset() {
  Runtime& r = Get();
  // While this is set UpdateEnableState does nothing, so objects made by an OnDestroy during the
  // reset get no Awake. After 16 rounds any objects still left are freed by the clear below
  // without their calls.
  r.resetting_ = true;
  // All roots in one pass; OnDestroy calls may make new objects, which the next round takes.
  for (int round = 0; round < 16 && !r.objects_.empty(); ++round) {
    std::vector<Object*> roots;
    for (auto& o : r.objects_)
      if (o && !o->transform().parent()) roots.push_back(o.get());
    if (roots.empty()) break;
    r.DestroyTrees(roots);
  }
  // StartRoutineFor took these handles out of their Routine owners, so the coroutine frames have
  // to be destroyed by hand.
  for (auto& e : r.routines_)
    if (e->handle) e->handle.destroy();
  r.objects_.clear();
  r.object_serials_.clear();
  for (auto& l : r.call_lists_) l = {};
  r.names_.clear();
  r.empty_names_ = 0;
  r.delayed_slots_.clear();
  r.delayed_free_.clear();
  r.delayed_live_ = 0;
  r.delayed_aside_.clear();
  r.pending_start_.clear();
  r.delayed_.clear();
  r.delayed_run_.clear();
  r.delayed_run_head_ = 0;
  r.routines_.clear();
  r.delayed_destroys_.clear();
  r.destroy_objects_.clear();
  r.destroy_components_.clear();
  r.end_of_frame_scene_switch = nullptr;
  // The services after the objects: components' last calls still reach them.
  services::ResetAll();
  // Hooks added during the run go too, and the fresh install puts the services' hooks first again.
  r.hooks_.clear();
  services::InstallAll(r);
  r.time = r.unscaled_time = r.real_time = r.fixed_time = 0;
  r.delta_time = r.unscaled_delta_time = 0;
  r.time_scale = 1;
  r.fixed_delta_time = 0.02f;
  r.maximum_delta_time = 1.0f / 3.0f;
  r.target_frame_rate = -1;
  r.frame_count = r.fixed_step_count = 0;
  r.in_fixed_step = r.in_frame_ = r.quit_ = r.quit_calls_run_ = false;
  r.lifecycle_suspended_ = 0;
  r.resetting_ = false;
}

// ---- objects ----

Object* Runtime::CreateObject(const std::string& name, Transform* parent) {
  auto* o = new Object(name);
  // Serials only rise, and the two vectors are appended together, so both are in serial order and
  // share their indices. DestroyTrees relies on this to find an object's slot by binary search.
  o->serial_ = next_object_serial_++;
  objects_.emplace_back(o);
  object_serials_.push_back(o->serial_);
  IndexName(o);
  if (parent) o->transform().SetParent(parent, false);
  return o;
}

void Runtime::Register(Component* c) {
  // Creation order is the sort key of the call lists, the Start batches and the quit calls.
  c->order_ = next_order_++;
  if (dynamic_cast<Transform*>(c)) return;  // transforms get no calls
  // The type's own description knows which calls it overrides; a class that borrows its
  // base's description (no ENG_COMPONENT of its own) may override more, so it gets all.
  const TypeInfo& info = c->Info();
  const Component& dynamic = *c;
  c->frame_calls_ = info.cpp_type && *info.cpp_type == typeid(dynamic) ? info.frame_calls : kAllFrameCalls;
  UpdateEnableState(c);
}

// Brings a component's callbacks in line with its present state. Each flag is set before its
// callback, so a nested call from inside Awake or OnEnable does not run the same callback twice.
// While the lifecycle is suspended nothing happens at all, so whoever suspended it has to call
// AwakeObjectTree afterwards.
void Runtime::UpdateEnableState(Component* c) {
  if (lifecycle_suspended_ > 0 || resetting_) return;
  Object* o = c->object_;
  if (!o || c->destroy_pending_) return;
  bool active = o->activeInHierarchy();
  // Awake asks only for an active object. A disabled component on an active object is awoken, but
  // gets neither OnEnable nor Start until it is enabled.
  if (active && !c->awoken_) {
    c->awoken_ = true;
    SafeCall(*c, "Awake", [c] { c->Awake(); });
  }
  // Activity is asked again because Awake may have deactivated the object, disabled the component
  // or marked it for destruction.
  bool should = o->activeInHierarchy() && c->enabled_ && c->awoken_ && !c->destroy_pending_;
  if (should && !c->started_ && !c->start_queued_) {
    // Disabling does not take the component out of the queue; RunStarts sorts out those that are
    // no longer ready.
    c->start_queued_ = true;
    pending_start_.push_back(c);
  }
  if (should && !c->enable_called_) {
    c->enable_called_ = true;
    SafeCall(*c, "OnEnable", [c] { c->OnEnable(); });
  } else if (!should && c->enable_called_) {
    c->enable_called_ = false;
    SafeCall(*c, "OnDisable", [c] { c->OnDisable(); });
  }
  SyncCallLists(c);
}

// ---- per-frame call lists ----

void Runtime::SyncCallLists(Component* c) {
  // A component is listed exactly while it is started, enabled and not being destroyed, so this
  // has to run after any change to those three flags. in_call_lists_ makes a repeated call cheap.
  const bool want = c->started_ && c->enable_called_ && !c->destroy_pending_;
  if (want == c->in_call_lists_) return;
  c->in_call_lists_ = want;
  auto before = [](const CallEntry& e, uint64_t order) { return e.order < order; };
  for (int k = 0; k < kFrameCallCount; ++k) {
    if (!(c->frame_calls_ & (1u << k))) continue;
    CallList& l = call_lists_[k];
    auto& e = l.entries;
    if (!want) {
      auto it = std::lower_bound(e.begin(), e.end(), c->order_, before);
      if (it != e.end() && it->c == c) {
        // The entry is emptied, not erased, so the indices of running passes stay right. It keeps
        // its order value, so the binary search still works across holes.
        it->c = nullptr;
        ++l.holes;
      }
      continue;
    }
    if (e.empty() || e.back().order < c->order_) {  // the usual case: just started
      e.push_back({c->order_, c});
      continue;
    }
    auto it = std::lower_bound(e.begin(), e.end(), c->order_, before);
    if (it != e.end() && it->order == c->order_) {  // its own hole, not compacted yet
      if (!it->c) --l.holes;
      it->c = c;
      continue;
    }
    // Re-enabled: back in creation order. A running pass that is past this place must
    // not call it again, nor skip the one it is at.
    const size_t at = static_cast<size_t>(it - e.begin());
    // Say a pass is at index 4. An insert at 2 pushes its component to 5, so its cursor becomes 5
    // and the new entry is not called in this pass. An insert at 6 leaves the cursor alone, and
    // the pass still reaches the new entry.
    e.insert(it, {c->order_, c});
    for (size_t* cursor : l.cursors)
      if (at <= *cursor) ++*cursor;
  }
}

// A list with a running pass is skipped, since erasing would move entries under its cursor.
// RunCalls compacts it before a later pass.
void Runtime::CompactCallLists() {
  for (CallList& l : call_lists_) {
    if (!l.cursors.empty() || l.holes == 0) continue;
    std::erase_if(l.entries, [](const CallEntry& e) { return !e.c; });
    l.holes = 0;
  }
}

// Calls f for the listed components of one frame call. The walk goes by index and asks for the
// size on each turn, because a callback may insert entries and make the vector reallocate.
template <class F>
void Runtime::RunCalls(int call, F&& f) {
  CallList& l = call_lists_[call];
  if (l.cursors.empty() && l.holes > 0) {
    std::erase_if(l.entries, [](const CallEntry& e) { return !e.c; });
    l.holes = 0;
  }
  // Components added during the pass are not started yet, so they wait for the next frame.
  size_t i = 0;
  // SyncCallLists moves i through this pointer when it inserts. Passes over one list can nest, and
  // the destructor removes the innermost cursor even if f throws.
  l.cursors.push_back(&i);
  struct PopCursor {
    CallList& l;
    ~PopCursor() { l.cursors.pop_back(); }
  } pop{l};
  for (; i < l.entries.size(); ++i) {
    Component* c = l.entries[i].c;
    // Checked at the moment of the visit, since a component's state may have changed through calls
    // made earlier in the same pass.
    if (!c || c->destroy_pending_ || !c->enable_called_ || !c->started_) continue;
    if (!c->object_->activeInHierarchy()) continue;
    f(c);
  }
}

// ---- the name index ----

namespace {

// The place of a serial in a bucket's entries, which are in creation order.
template <class Entries>
auto SerialPlace(Entries& e, uint64_t serial) {
  return std::lower_bound(e.begin(), e.end(), serial, [](const auto& x, uint64_t s) { return x.serial < s; });
}

}  // namespace

void Runtime::IndexName(Object* o) {
  auto [bucket, made] = names_.try_emplace(o->name);
  if (made) bucket->second.name = o->name;
  auto& e = bucket->second.entries;
  // An empty bucket that is used again was counted by NameEmptied, so it comes off the count.
  if (!made && e.empty() && empty_names_ > 0) --empty_names_;
  if (e.empty() || e.back().serial < o->serial_)
    e.push_back({o->serial_, o});
  else
    e.insert(SerialPlace(e, o->serial_), {o->serial_, o});
  // Objects point straight at their bucket. That holds because NameEmptied erases only buckets
  // without entries, which no indexed object can be pointing at.
  o->name_bucket_ = &bucket->second;
}

// Goes by the stored bucket and not by o->name, so it works whether or not the name has been
// changed already. An object that is not indexed is left alone.
void Runtime::UnindexName(Object* o) {
  NameBucket* b = o->name_bucket_;
  o->name_bucket_ = nullptr;
  if (!b) return;
  auto& e = b->entries;
  auto it = SerialPlace(e, o->serial_);
  if (it != e.end() && it->o == o) e.erase(it);
  if (e.empty()) NameEmptied();
}

void Runtime::NameEmptied() {
  // Emptied names stay in the index until they are half of it: one sweep then, rather than
  // a look-up and a free per destroyed name (the same names usually come back).
  if (++empty_names_ > 64 && 2 * empty_names_ > names_.size()) {
    std::erase_if(names_, [](const auto& kv) { return kv.second.entries.empty(); });
    empty_names_ = 0;
  }
}

// Parents come before their children, so a parent's Awake has run by the time its children's do.
void Runtime::AwakeObjectTree(Object* root) {
  if (!root) return;
  // Components may add components while we walk, so index the live list.
  for (size_t i = 0; i < root->components_.size(); ++i) {
    Component* c = root->components_[i].get();
    if (c != root->transform_) UpdateEnableState(c);
  }
  const auto& children = root->transform().children();
  // A copy, because the callbacks below may add, remove or move children and change the live list
  // during the loop.
  std::vector<Transform*> kids(children.begin(), children.end());
  for (Transform* t : kids) AwakeObjectTree(t->gameObject());
}

// Serves both directions: the walk sends OnEnable or OnDisable as the new state demands. Activity
// is asked after it, so a change made by one of those callbacks counts. Routines in an inactive
// tree are stopped for good and do not resume on reactivation, while delayed calls are left
// running.
void Runtime::ActivationChanged(Object* root) {
  AwakeObjectTree(root);
  if (!root->activeInHierarchy()) {
    std::vector<Object*> stack{root};
    while (!stack.empty()) {
      Object* o = stack.back();
      stack.pop_back();
      StopRoutinesOf(o);
      for (Transform* t : o->transform().children()) stack.push_back(t->gameObject());
    }
  }
}

// Keeps an exception in one callback from ending the frame for the others. Flags set before the
// call stay set, so an Awake or Start that throws is not tried again.
void Runtime::SafeCall(Component& c, const char* what, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    LogError("exception in " + DumpName(c.gameObject()) + " " + c.Info().name + "." + what + ": " + e.what());
  } catch (...) {
    LogError("exception in " + DumpName(c.gameObject()) + " " + c.Info().name + "." + what);
  }
}

void Runtime::Destroy(Object* o, float delay) {
  if (!o) return;
  if (delay > 0) {
    // Held weakly and compared with scaled time, so the wait stands still while the time scale is
    // 0, and a target freed earlier simply drops out. Nothing is marked until the delay is over.
    delayed_destroys_.push_back({Ref<Lifetime>(o), true, time + delay});
    return;
  }
  // Also true for a child of a tree already marked, which will be freed with that tree.
  if (o->destroy_pending_) return;
  // Nothing below calls game code, so one stack serves every call.
  thread_local std::vector<Object*> stack;
  stack.assign(1, o);
  while (!stack.empty()) {
    Object* x = stack.back();
    stack.pop_back();
    x->destroy_pending_ = true;
    for (auto& c : x->components_) {
      c->destroy_pending_ = true;
      // The whole tree leaves the call lists now, so its components get no more per-frame calls,
      // even in the pass now running. OnDisable and OnDestroy wait until the tree is freed.
      SyncCallLists(c.get());
    }
    for (Transform* t : x->transform().children()) stack.push_back(t->gameObject());
  }
  destroy_objects_.push_back(o);
}

void Runtime::Destroy(Component* c, float delay) {
  if (!c) return;
  if (dynamic_cast<Transform*>(c)) {
    LogError("a transform cannot be destroyed; destroy its object instead");
    return;
  }
  if (delay > 0) {
    delayed_destroys_.push_back({Ref<Lifetime>(c), false, time + delay});
    return;
  }
  if (c->destroy_pending_) return;
  c->destroy_pending_ = true;
  SyncCallLists(c);
  destroy_components_.push_back(c);
}

void Runtime::DestroyNow(Object* o) {
  if (o) DestroyTrees({o});
}

// Runs the last calls and frees the component at once. OnDisable comes first and only if OnEnable
// had run; OnDestroy only if Awake had. A component that was never active is freed without either.
void Runtime::DestroyComponentNow(Component* c) {
  if (c->enable_called_) {
    c->enable_called_ = false;
    SafeCall(*c, "OnDisable", [c] { c->OnDisable(); });
  }
  if (c->awoken_) SafeCall(*c, "OnDestroy", [c] { c->OnDestroy(); });
  // Its delayed calls and routines hold weak handles and drop themselves once it is gone.
  c->destroy_pending_ = true;
  SyncCallLists(c);
  // The start queue holds plain pointers, so the component has to leave it before it is freed.
  if (c->start_queued_) std::erase(pending_start_, c);
  Object* o = c->object_;
  auto it = std::find_if(o->components_.begin(), o->components_.end(), [c](auto& p) { return p.get() == c; });
  if (it != o->components_.end()) {
    o->components_.erase(it);  // deletes it
    o->ComponentsChanged();
  }
}


// Each tree is walked in turn: OnDisable for all its enabled components, then OnDestroy for those
// that awoke, then a fresh collection that is freed. No component of the tree therefore sees a
// neighbour already freed by this pass while its own last calls run.
void Runtime::DestroyTrees(const std::vector<Object*>& roots) {
  // Tree by tree: collect the subtree, run its calls, free it. A freed object leaves a hole
  // in the object list and the name index; both are compacted once at the end, so many
  // trees cost one pass over them rather than one each.
  std::vector<NameBucket*> holed;
  bool any_freed = false;
  // A root may be freed with an earlier tree (OnDestroy can move it into one).
  std::vector<Ref<Object>> refs(roots.begin(), roots.end());
  // Reused by every tree: most trees are a root and a child or two.
  std::vector<Object*> all, stack, doomed;
  for (const Ref<Object>& ref : refs) {
    Object* root = ref.get();
    if (!root) continue;
    all.clear();
    stack.assign(1, root);
    while (!stack.empty()) {
      Object* o = stack.back();
      stack.pop_back();
      all.push_back(o);
      o->destroy_pending_ = true;
      for (Transform* t : o->transform().children()) stack.push_back(t->gameObject());
    }
    for (Object* o : all) {
      for (auto& c : o->components_) {
        Component* p = c.get();
        p->destroy_pending_ = true;
        SyncCallLists(p);
        if (p->enable_called_) {
          // Cleared before the call, so OnDisable is not sent a second time if the callback leads
          // back here.
          p->enable_called_ = false;
          SafeCall(*p, "OnDisable", [p] { p->OnDisable(); });
        }
      }
    }
    for (Object* o : all)
      for (auto& c : o->components_) {
        Component* p = c.get();
        if (p->awoken_ && p != o->transform_) SafeCall(*p, "OnDestroy", [p] { p->OnDestroy(); });
      }
    // OnDestroy may have reparented or created objects; recollect what is still ours.
    if (root->transform().parent()) {
      // Detached before it is freed; otherwise a parent that lives on would keep a child pointer
      // to freed memory.
      root->transform().Unparent();
      root->transform().MarkDirty();
    }
    doomed.clear();
    stack.assign(1, root);
    bool queued = false;
    while (!stack.empty()) {
      Object* o = stack.back();
      stack.pop_back();
      doomed.push_back(o);
      // With this flag the queue clean-up below can tell a doomed component from its own object,
      // with no search through the doomed list.
      o->doomed_ = true;
      for (auto& c : o->components_) {
        c->destroy_pending_ = true;
        SyncCallLists(c.get());  // objects moved in by OnDestroy may still be listed
        queued = queued || c->start_queued_;
      }
      for (Transform* t : o->transform().children()) stack.push_back(t->gameObject());
    }
    auto is_doomed = [](Component* c) { return c->object_->doomed_; };
    // Both queues hold pointers into the tree, which must be gone before its objects are freed.
    if (queued) std::erase_if(pending_start_, is_doomed);
    if (!destroy_components_.empty()) std::erase_if(destroy_components_, is_doomed);
    for (Object* o : doomed) {
      if (NameBucket* b = o->name_bucket_) {
        auto it = SerialPlace(b->entries, o->serial_);
        // The place is emptied and kept, so the bucket stays in serial order for later searches.
        // The holes flag puts each bucket into holed just once.
        if (it != b->entries.end() && it->o == o) it->o = nullptr;
        if (!b->holes) holed.push_back(b);
        b->holes = true;
        o->name_bucket_ = nullptr;
      }
      // Its place by creation serial: a search of one compact array, so a destroy pass
      // touches no object it does not free.
      const auto at = std::lower_bound(object_serials_.begin(), object_serials_.end(), o->serial_);
      // The serial stays behind in object_serials_, so the search still works for the next object
      // although this slot is now empty.
      objects_[static_cast<size_t>(at - object_serials_.begin())].reset();  // handles read as empty from here on
    }
    any_freed = true;
  }
  if (!any_freed) return;
  // A bucket whose entries are all holes still has entries, so a sweep started by NameEmptied for
  // one bucket does not erase others that are waiting in holed.
  for (NameBucket* b : holed) {
    std::erase_if(b->entries, [](const NameEntry& e) { return !e.o; });
    b->holes = false;
    if (b->entries.empty()) NameEmptied();
  }
  size_t kept = 0;
  // Survivors move down in order: if slots 0, 2 and 3 of four are kept, they become 0, 1 and 2.
  // Serials move with their objects, which keeps both vectors sorted and paired.
  for (size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i]) {
      objects_[kept] = std::move(objects_[i]);
      object_serials_[kept++] = object_serials_[i];
    }
  objects_.resize(kept);
  object_serials_.resize(kept);
}

// Last calls may queue further destroys, which the next round takes. After 16 rounds the rest
// stays queued for the next flush, so objects that keep making and destroying others cannot hang
// the frame.
void Runtime::FlushDestroys() {
  for (size_t guard = 0; guard < 16 && (!destroy_objects_.empty() || !destroy_components_.empty()); ++guard) {
    // Taken out of the member first, so destroys requested by the callbacks go into the emptied
    // list and not into the one being walked.
    auto objs = std::move(destroy_objects_);
    destroy_objects_.clear();
    // An ancestor's destroy, or a loader's DestroyNow, may already have freed one.
    std::vector<Object*> roots;
    for (const Ref<Object>& r : objs)
      if (Object* o = r.get()) roots.push_back(o);
    if (!roots.empty()) DestroyTrees(roots);
    auto comps = std::move(destroy_components_);
    destroy_components_.clear();
    for (Component* c : comps) DestroyComponentNow(c);
  }
  CompactCallLists();
}

// Only roots are asked: a surviving root keeps its whole tree, and survive_ on a child does not
// save it from its root's end. The trees are freed before this returns.
void Runtime::DestroyAllButSurvivors() {
  std::vector<Object*> roots;
  for (auto& o : objects_)
    if (!o->transform().parent() && !o->survive_) roots.push_back(o.get());
  DestroyTrees(roots);
  std::erase_if(delayed_destroys_, [](const DelayedDestroy& d) { return !d.target; });
}

// ---- instancing ----

Object* Runtime::CopyTree(const Object& src, Transform* parent, RemapTable& table, std::vector<Component*>& made) {
  // Copies one object and then its children, and notes each original with its copy in the table.
  // References inside copied fields are not re-pointed here; InstantiateTree does that once the
  // whole tree exists.
  Object* o = CreateObject(src.name, parent);
  o->tag = src.tag;
  o->layer = src.layer;
  o->active_self_ = src.active_self_;
  o->RefreshActiveInHierarchy();  // no children yet: just this one
  Transform& t = o->transform();
  t.SetLocalPosition(src.transform().localPosition());
  t.SetLocalRotation(src.transform().localRotation());
  t.SetLocalScale(src.transform().localScale());
  // Keys and values are Lifetime addresses. A void pointer can be cast back only to the type it
  // was made from, so look-ups have to go through the same base.
  table[static_cast<const Lifetime*>(&src)] = static_cast<Lifetime*>(o);
  table[static_cast<const Lifetime*>(&src.transform())] = static_cast<Lifetime*>(&t);
  for (const auto& c : src.components_) {
    if (dynamic_cast<const Transform*>(c.get())) continue;
    const TypeInfo& info = c->Info();
    if (!info.create) {
      LogError("cannot copy component " + info.name + " of " + DumpName(&src) + ": its type is not registered");
      // The component is missing from the copy and from the table, and the rest of the object is
      // copied as usual.
      continue;
    }
    Component* copy = info.create();
    copy->enabled_ = c->enabled_;
    o->Attach(std::unique_ptr<Component>(copy));
    for (const FieldInfo* f : info.AllFields()) f->copy(static_cast<void*>(copy), static_cast<const void*>(c.get()));
    table[static_cast<const Lifetime*>(c.get())] = static_cast<Lifetime*>(copy);
    made.push_back(copy);
  }
  for (Transform* ch : src.transform().children()) CopyTree(*ch->gameObject(), &t, table, made);
  return o;
}

// Copies first and re-points afterwards, since a component may refer to an object further on in
// the tree that has no copy yet. The lifecycle is held meanwhile, so no Awake runs on half-copied
// fields. The caller then places the root and calls AwakeObjectTree.
Object* Runtime::InstantiateTree(const Object& src, Transform* parent, RemapTable& table) {
  std::vector<Component*> made;
  HoldLifecycle();
  Object* root = CopyTree(src, parent, table, made);
  for (Component* c : made)
    for (const FieldInfo* f : c->Info().AllFields()) f->remap(static_cast<void*>(c), table);
  ReleaseLifecycle();
  return root;
}

Object* Runtime::Instantiate(const Object& original) {
  RemapTable table;
  // The copy has no parent, so the original's world place becomes its local one. An original at
  // local (1, 0, 0) under an unrotated, unscaled parent at (5, 0, 0) gives a copy at (6, 0, 0).
  Vector3 p = original.transform().position();
  Quaternion q = original.transform().rotation();
  Object* o = InstantiateTree(original, nullptr, table);
  o->transform().SetLocalPosition(p);
  o->transform().SetLocalRotation(q);
  AwakeObjectTree(o);
  return o;
}

Object* Runtime::Instantiate(const Object& original, const Vector3& position, const Quaternion& rotation,
                             Transform* parent) {
  RemapTable table;
  Object* o = InstantiateTree(original, parent, table);
  o->transform().SetPosition(position);
  o->transform().SetRotation(rotation);
  // Last, so that Awake and OnEnable already see the final position and rotation.
  AwakeObjectTree(o);
  return o;
}

Object* Runtime::Instantiate(const Object& original, Transform* parent) {
  RemapTable table;
  Object* o = InstantiateTree(original, parent, table);
  // The copy sits at its parent's origin; the original's own local position and rotation are
  // dropped, its scale is kept.
  o->transform().SetLocalPosition(Vector3::zero());
  o->transform().SetLocalRotation(Quaternion::identity());
  AwakeObjectTree(o);
  return o;
}

// Copies the whole object that carries the component, children included, and returns the copy's
// counterpart of c.
Component* Runtime::InstantiateComponent(const Component& c, Transform* parent) {
  RemapTable table;
  const Object& src = *c.gameObject();
  Object* o;
  if (parent) {
    o = InstantiateTree(src, parent, table);
    o->transform().SetLocalPosition(Vector3::zero());
    o->transform().SetLocalRotation(Quaternion::identity());
  } else {
    Vector3 p = src.transform().position();
    Quaternion q = src.transform().rotation();
    o = InstantiateTree(src, nullptr, table);
    o->transform().SetLocalPosition(p);
    o->transform().SetLocalRotation(q);
  }
  AwakeObjectTree(o);
  auto it = table.find(static_cast<const Lifetime*>(&c));
  // Null when CopyTree had to leave this component out; the copied tree exists all the same.
  return it == table.end() ? nullptr : dynamic_cast<Component*>(static_cast<Lifetime*>(it->second));
}

// ---- the frame ----

int Runtime::AddPhaseHook(Phase phase, std::function<void()> fn, const char* owner) {
  int id = next_hook_id_++;
  // Hooks stay in the order they were added, and RunHooks calls those of a phase in that order.
  hooks_.push_back({id, phase, std::move(fn), owner ? owner : ""});
  return id;
}

std::vector<std::string> Runtime::HookOwners(Phase phase) const {
  std::vector<std::string> out;
  for (const Hook& h : hooks_)
    if (h.phase == phase) out.emplace_back(h.owner);
  return out;
}

void Runtime::RemovePhaseHook(int id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Runtime::RunHooks(Phase p) {
  // Hooks may add or remove hooks; run a snapshot.
  std::vector<std::function<void()>> run;
  for (auto& h : hooks_)
    if (h.phase == p) run.push_back(h.fn);
  // A hook removed by an earlier hook of the same phase is still called in this run, and one added
  // now waits for the next.
  for (auto& f : run) {
    try {
      f();
    } catch (const std::exception& e) {
      LogError(std::string("exception in an engine facility: ") + e.what());
    }
  }
}

void Runtime::RunGuiCalls(const std::function<void(Component&)>& before_each,
                          const std::function<bool(const Component&)>& only) {
  // 3 is the bit position of kCallGui. A component that `only` turns down gets neither before_each
  // nor OnGUI.
  RunCalls(3, [&](Component* c) {
    if (only && !only(*c)) return;
    if (before_each) before_each(*c);
    SafeCall(*c, "OnGUI", [c] { c->OnGUI(); });
  });
}

void Runtime::RunStarts() {
  // Start may create components that are ready at once; run those too.
  for (int round = 0; round < 64 && !pending_start_.empty(); ++round) {
    // Those queued by these starts wait for the next round. One that is no longer ready
    // leaves the list; it comes back when it is enabled on an active object again.
    std::vector<Component*> ready;
    ready.swap(pending_start_);
    // Cleared for the whole batch first, so a component dropped below can be queued again later.
    for (Component* c : ready) c->start_queued_ = false;
    std::erase_if(ready, [](Component* c) {
      return c->started_ || c->destroy_pending_ || !c->enable_called_ || !c->object_->activeInHierarchy();
    });
    // In creation order, whatever order they turned ready in.
    std::sort(ready.begin(), ready.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
    for (Component* c : ready) {
      // Asked again for each one, since an earlier Start in this batch may have disabled or
      // destroyed it.
      if (c->started_ || c->destroy_pending_ || !c->enable_called_) continue;
      // Set and synced before Start runs, so the component is in the call lists for this frame's
      // later passes, even if its Start throws.
      c->started_ = true;
      SyncCallLists(c);
      SafeCall(*c, "Start", [c] { c->Start(); });
    }
  }
}

// Stores a call in a slot and links it at the front of its component's list, which starts at
// delayed_head_. UINT32_MAX ends a list. Links are slot indices and not pointers, because
// delayed_slots_ may reallocate as it grows.
void Runtime::ScheduleDelayed(Delayed d) {
  uint32_t slot;
  if (!delayed_free_.empty()) {
    slot = delayed_free_.back();
    delayed_free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(delayed_slots_.size());
    delayed_slots_.emplace_back();
  }
  d.prev = UINT32_MAX;
  d.next = d.raw->delayed_head_;
  if (d.next != UINT32_MAX) delayed_slots_[d.next].prev = slot;
  d.raw->delayed_head_ = slot;
  delayed_slots_[slot] = std::move(d);
  ++delayed_live_;
  PushDelayed(slot);
}

void Runtime::PushDelayed(uint32_t slot) {
  const Delayed& d = delayed_slots_[slot];
  const DelayedKey key{d.due, d.seq, slot};
  // Keys that come in running order are appended to a sorted vector, and the others go to a heap.
  // Calls due at 1.0, 1.5 and 1.2 put the first two in the vector and the third in the heap.
  if (delayed_run_head_ == delayed_run_.size() || !RunsLater(delayed_run_.back(), key)) {
    delayed_run_.push_back(key);
    return;
  }
  delayed_.push_back(key);
  std::push_heap(delayed_.begin(), delayed_.end(), RunsLater);
}

// Picks the earlier of the two fronts, or null when both are empty. The pointer leads into a
// vector and is stale after the next push or pop.
const Runtime::DelayedKey* Runtime::NextDelayed() const {
  const DelayedKey* run = delayed_run_head_ < delayed_run_.size() ? &delayed_run_[delayed_run_head_] : nullptr;
  const DelayedKey* heap = delayed_.empty() ? nullptr : &delayed_.front();
  if (!run) return heap;
  if (!heap) return run;
  return RunsLater(*run, *heap) ? heap : run;
}

void Runtime::PopDelayed() {
  const DelayedKey* next = NextDelayed();
  if (!next) return;
  if (!delayed_.empty() && next == &delayed_.front()) {
    std::pop_heap(delayed_.begin(), delayed_.end(), RunsLater);
    delayed_.pop_back();
    return;
  }
  // The used front is cut off once it is over 64 keys and more than half of the vector. With 120
  // keys that happens at 65, with 200 at 101, so the remaining keys are not moved on every pop.
  if (++delayed_run_head_ == delayed_run_.size()) {
    delayed_run_.clear();
    delayed_run_head_ = 0;
  } else if (delayed_run_head_ > 64 && delayed_run_head_ * 2 > delayed_run_.size()) {
    delayed_run_.erase(delayed_run_.begin(), delayed_run_.begin() + static_cast<ptrdiff_t>(delayed_run_head_));
    delayed_run_head_ = 0;
  }
}

void Runtime::FreeDelayed(uint32_t slot) {
  Delayed& d = delayed_slots_[slot];
  // A freed component took its head with it; its slots still unlink from each other.
  if (d.prev != UINT32_MAX)
    delayed_slots_[d.prev].next = d.next;
  else if (Component* c = d.target.get())
    c->delayed_head_ = d.next;
  if (d.next != UINT32_MAX) delayed_slots_[d.next].prev = d.prev;
  d = Delayed{};  // seq 0: its heap entry is stale
  // The slot can be reused while an old key still names it. The new call has another seq, so the
  // old key does not match it.
  delayed_free_.push_back(slot);
  --delayed_live_;
}

void Runtime::CancelDelayed(const Component* c, const std::string* method) {
  for (uint32_t slot = c->delayed_head_; slot != UINT32_MAX;) {
    // Read first, because FreeDelayed wipes the slot's links.
    const uint32_t next = delayed_slots_[slot].next;
    if (!method || delayed_slots_[slot].method == *method) FreeDelayed(slot);
    slot = next;
  }
}

bool Runtime::IsDelayed(const Component* c, const std::string* method) const {
  for (uint32_t slot = c->delayed_head_; slot != UINT32_MAX; slot = delayed_slots_[slot].next) {
    const Delayed& d = delayed_slots_[slot];
    if ((!method || d.method == *method) && d.target) return true;
  }
  return false;
}

void Runtime::RunDelayed() {
  // Each due call runs once in this phase, by due time then scheduling order; calls
  // scheduled from inside the phase wait for the next one.
  const uint64_t limit = next_seq_;
  // Stamped on repeating calls as they run, so one that is still due afterwards is recognised and
  // not run again in this phase.
  const uint64_t phase = ++delayed_phase_;
  std::vector<DelayedKey>& later = delayed_aside_;  // their slots stay seen by CancelInvoke and IsInvoking
  for (const DelayedKey* next = NextDelayed(); next && next->due <= time; next = NextDelayed()) {
    // Copied, because PopDelayed changes the vector that next points into.
    const DelayedKey key = *next;
    PopDelayed();
    Delayed& d = delayed_slots_[key.slot];
    if (d.seq != key.seq || d.due != key.due) continue;  // cancelled, or rescheduled since
    Component* c = d.target.get();
    if (!c) {  // its component is gone
      FreeDelayed(key.slot);
      continue;
    }
    // A call due at 1.0 with a rate of 0.1 runs at time 1.5 and is then due at 1.1, which has also
    // passed. It is put aside until the next frame, so a repeat that fell behind catches up by one
    // call a frame.
    if (d.seq >= limit || d.ran_in == phase) {
      later.push_back(key);
      continue;
    }
    const MethodInfo* m = c->Info().FindMethod(d.method);
    if (!m) {
      LogOnce(LogLevel::Warning, "delayed call: " + c->Info().name + " has no method \"" + d.method + "\"");
      FreeDelayed(key.slot);
      continue;
    }
    // Copied, because the slot may be freed below, and the call itself may schedule others and
    // make delayed_slots_ reallocate, which would leave d dangling.
    std::string method = d.method;
    if (d.rate >= 0) {
      // Back in the heap before the call, so the call can cancel it.
      d.due += d.rate > 0 ? d.rate : 0;
      d.ran_in = phase;
      PushDelayed(key.slot);
    } else {
      // Freed before the call, so IsInvoking asked from inside a one-shot call no longer counts
      // it, and the method can schedule itself anew.
      FreeDelayed(key.slot);
    }
    SafeCall(*c, method.c_str(), [c, m] { m->CallWithConstant(*c, Value{}); });
  }
  // Put back only after the loop, which would otherwise meet them again at once and never end.
  // Keys whose call was cancelled or moved meanwhile are left out.
  for (const DelayedKey& key : later) {
    const Delayed& d = delayed_slots_[key.slot];
    if (d.seq == key.seq && d.due == key.due) PushDelayed(key.slot);
  }
  later.clear();
  // Stale entries leave when they come due; rebuild when they are most of the heap.
  const size_t keys = delayed_.size() + delayed_run_.size() - delayed_run_head_;
  // 300 keys for 120 live calls are rebuilt, as 300 is more than 240; for 150 live calls they
  // stay.
  if (keys > 64 && keys > 2 * delayed_live_) {
    auto stale = [this](const DelayedKey& k) {
      const Delayed& d = delayed_slots_[k.slot];
      return d.seq != k.seq || d.due != k.due;
    };
    std::erase_if(delayed_, stale);
    // Erasing from the middle breaks the heap order, so it is built again.
    std::make_heap(delayed_.begin(), delayed_.end(), RunsLater);
    delayed_run_.erase(delayed_run_.begin(), delayed_run_.begin() + static_cast<ptrdiff_t>(delayed_run_head_));
    delayed_run_head_ = 0;
    std::erase_if(delayed_run_, stale);  // still sorted
  }
}

bool Runtime::RoutineReady(const RoutineEntry& e, RoutineWait::Kind phase) const {
  using K = RoutineWait::Kind;
  const RoutineWait& w = e.handle.promise().wait;
  switch (w.kind) {
    case K::NextFrame:
      // The frame test keeps a routine that began waiting in Update from going on in the same
      // frame's pass, which comes after Update.
      return phase == K::NextFrame && frame_count > w.frame;
    case K::Seconds:
      return phase == K::NextFrame && frame_count > w.frame && time >= w.due;
    case K::RealSeconds:
      return phase == K::NextFrame && frame_count > w.frame && real_time >= w.due;
    case K::Until:
      // The condition comes last, so it runs only when the frame test has passed. It is game code
      // and may throw; ResumeRoutines catches that and stops the routine.
      return phase == K::NextFrame && frame_count > w.frame && w.condition && w.condition();
    case K::EndOfFrame:
      // No frame test: a wait begun in Update ends in the same frame. One begun in the
      // end-of-frame pass itself lasts until the next frame, as a pass visits an entry once.
      return phase == K::EndOfFrame;
    case K::FixedStep:
      return phase == K::FixedStep && fixed_step_count > w.fixed_step;
    case K::None:
      return false;
  }
  return false;
}

void Runtime::ResumeEntry(RoutineEntry& e) {
  // Resuming a coroutine that is not suspended is undefined, so passes started from inside the
  // routine skip entries with this flag.
  e.running = true;
  e.handle.resume();
  e.running = false;
  auto& p = e.handle.promise();
  // An exception in the body does not come out of resume: the promise stores it, and it is
  // reported here with the owner's name.
  if (p.error) {
    std::string where =
        e.owner ? DumpName(e.owner->gameObject()) + " " + e.owner->Info().name : "a destroyed component";
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& ex) {
      LogError("exception in a routine of " + where + ": " + ex.what());
    } catch (...) {
      LogError("exception in a routine of " + where);
    }
    p.error = nullptr;
    e.stopped = true;
  }
  // The coroutine suspends at its end and keeps its frame, which ResumeRoutines destroys later.
  if (e.handle.done()) e.stopped = true;
}

void Runtime::ResumeRoutines(RoutineWait::Kind phase) {
  // The count is taken once, so routines started during this pass are not visited by it. Entries
  // are reached by index, since a start may make the vector reallocate.
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.stopped || e.running) continue;
    if (!e.owner) {
      e.stopped = true;
      continue;
    }
    bool ready = false;
    try {
      ready = RoutineReady(e, phase);
    } catch (const std::exception& ex) {
      LogError(std::string("exception in a routine's wait condition: ") + ex.what());
      e.stopped = true;
    }
    if (ready) ResumeEntry(e);
  }
  // Free finished frames; a running routine (a nested pass) is freed later.
  std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
    if (!e->stopped || e->running) return false;
    if (e->handle) e->handle.destroy();
    return true;
  });
}

// Only marks the entries. A routine that stops itself this way still runs on to its next wait, and
// its frame is freed at the end of a later pass.
void Runtime::StopRoutinesOf(Object* o) {
  for (auto& e : routines_)
    if (e->object == o) e->stopped = true;
}

RoutineId StartRoutineFor(Component& c, Routine r) {
  Runtime& rt = Runtime::Get();
  // From here on the frame belongs to this function: it is either destroyed on refusal or handed
  // to an entry.
  Routine::Handle h = r.Release();
  if (!h) return {};
  if (!c.gameObject()->activeInHierarchy() || c.gameObject()->destroyPending()) {
    LogWarning("routine not started: " + DumpName(c.gameObject()) + " is inactive or destroyed");
    h.destroy();
    return {};
  }
  auto e = std::make_unique<Runtime::RoutineEntry>();
  e->id = rt.next_routine_id_++;
  e->owner = &c;
  e->object = c.gameObject();
  e->handle = h;
  Runtime::RoutineEntry* raw = e.get();
  rt.routines_.push_back(std::move(e));
  RoutineId id{raw->id};
  // The first part of the routine runs before the caller has the id. The id comes back even if the
  // routine finished here, and stopping it then does nothing.
  rt.ResumeEntry(*raw);  // runs up to its first wait
  return id;
}

void Runtime::Step(double real_dt) {
  if (real_dt < 0) real_dt = 0;
  in_frame_ = true;
  ++frame_count;
  unscaled_delta_time = static_cast<float>(real_dt);
  real_time += real_dt;
  unscaled_time += real_dt;
  // A frame of 0.5 s with a limit of a third and a time scale of 1 advances time by about 0.333,
  // while real_time still gains the full 0.5. The limit also bounds how many fixed steps a slow
  // frame has to catch up on.
  double capped = std::min(real_dt, static_cast<double>(maximum_delta_time));
  delta_time = static_cast<float>(capped * time_scale);
  time += delta_time;

  RunHooks(Phase::Input);
  RunHooks(Phase::NetworkReceive);
  // Before the fixed steps and Update, so components made ready last frame get Start ahead of
  // their first per-frame call.
  RunStarts();

  // Fixed steps catch up with scaled time; none while it stands still.
  while (fixed_time + fixed_delta_time <= time + 1e-9) {
    // With steps of 0.02, a frame of 0.05 from zero makes two steps and leaves 0.01 for the next
    // frame. The small tolerance in the test keeps rounding from putting off a step that is
    // exactly due.
    fixed_time += fixed_delta_time;
    ++fixed_step_count;
    in_fixed_step = true;
    RunCalls(0, [this](Component* c) { SafeCall(*c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
    RunHooks(Phase::PhysicsStep);
    RunHooks(Phase::Contacts);
    in_fixed_step = false;
    ResumeRoutines(RoutineWait::Kind::FixedStep);
  }

  RunCalls(1, [this](Component* c) { SafeCall(*c, "Update", [c] { c->Update(); }); });
  RunDelayed();
  ResumeRoutines(RoutineWait::Kind::NextFrame);
  RunHooks(Phase::Animation);
  RunHooks(Phase::Visibility);
  RunCalls(2, [this](Component* c) { SafeCall(*c, "LateUpdate", [c] { c->LateUpdate(); }); });
  RunHooks(Phase::Audio);
  RunHooks(Phase::Cameras);
  RunHooks(Phase::Canvases);
  // A Gui hook takes the place of the plain pass, so with one installed OnGUI runs only if the
  // hook calls RunGuiCalls.
  if (std::any_of(hooks_.begin(), hooks_.end(), [](const Hook& h) { return h.phase == Phase::Gui; }))
    RunHooks(Phase::Gui);
  else
    RunGuiCalls();
  RunHooks(Phase::NetworkSend);

  // End of frame.
  ResumeRoutines(RoutineWait::Kind::EndOfFrame);
  // Destroy without a delay only marks and queues, so this list does not change during the loop.
  // FlushDestroys below frees the targets in the same frame.
  for (auto& d : delayed_destroys_) {
    if (!d.target || d.due > time) continue;
    Lifetime* t = d.target.get();
    if (d.is_object)
      Destroy(dynamic_cast<Object*>(t));
    else
      Destroy(dynamic_cast<Component*>(t));
    d.target = nullptr;
  }
  std::erase_if(delayed_destroys_, [](const DelayedDestroy& d) { return !d.target; });
  FlushDestroys();
  if (end_of_frame_scene_switch) {
    // Moved out and cleared before the call, so a switch requested from inside it is kept for the
    // end of the next frame.
    auto f = std::move(end_of_frame_scene_switch);
    end_of_frame_scene_switch = nullptr;
    f();
  }
  in_frame_ = false;
}

void Runtime::RunQuitCalls() {
  if (quit_calls_run_) return;
  // Stays set until Reset, so asking to quit repeatedly sends the calls once. An enabled state is
  // not required: awoken components on active objects are called even if disabled.
  quit_calls_run_ = true;
  // Gathered first: a quit call may create or destroy objects.
  std::vector<Ref<Component>> live;
  for (const auto& o : objects_) {
    if (!o || o->destroy_pending_ || !o->activeInHierarchy()) continue;
    for (const auto& c : o->components_)
      if (c.get() != o->transform_ && c->awoken_ && !c->destroy_pending_) live.emplace_back(c.get());
  }
  std::sort(live.begin(), live.end(),
            [](const Ref<Component>& a, const Ref<Component>& b) { return a.get()->order_ < b.get()->order_; });
  for (const auto& r : live)
    if (Component* c = r.get(); c && !c->destroy_pending_)
      SafeCall(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
}

// ---- component-side entry points ----

void Component::Invoke(const std::string& method, float delay) {
  // The method name is not checked here; RunDelayed looks it up when the call is due. A negative
  // delay counts as 0, and a rate of -1 marks a one-shot call.
  Runtime& r = Runtime::Get();
  r.ScheduleDelayed({.target = Ref<Component>(this),
                     .method = method,
                     .raw = this,
                     .due = r.time + std::max(delay, 0.0f),
                     .rate = -1,
                     .seq = r.next_seq_++});
}

void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
  // The rate is held at 0 or above, as a negative one would mean a single call. A rate of 0 runs
  // the method once in each frame's delayed phase.
  Runtime& r = Runtime::Get();
  r.ScheduleDelayed({.target = Ref<Component>(this),
                     .method = method,
                     .raw = this,
                     .due = r.time + std::max(delay, 0.0f),
                     .rate = std::max(rate, 0.0f),
                     .seq = r.next_seq_++});
}

void Component::CancelInvoke() { Runtime::Get().CancelDelayed(this, nullptr); }

void Component::CancelInvoke(const std::string& method) { Runtime::Get().CancelDelayed(this, &method); }

bool Component::IsInvoking() const { return Runtime::Get().IsDelayed(this, nullptr); }

bool Component::IsInvoking(const std::string& method) const { return Runtime::Get().IsDelayed(this, &method); }

RoutineId Component::StartRoutine(Routine routine) { return StartRoutineFor(*this, std::move(routine)); }

// The owner must match as well, so an id from another component's routine stops nothing.
void Component::StopRoutine(RoutineId id) {
  for (auto& e : Runtime::Get().routines_)
    if (e->id == id.value && e->owner.raw() == this && e->owner) e->stopped = true;
}

void Component::StopAllRoutines() {
  for (auto& e : Runtime::Get().routines_)
    if (e->owner.raw() == this) e->stopped = true;
}

}  // namespace eng
