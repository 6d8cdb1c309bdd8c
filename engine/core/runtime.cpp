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
    services::InstallAll(*r);
    return r;
  }();
  return *instance;
}

void Runtime::Reset() {
  Runtime& r = Get();
  r.resetting_ = true;
  while (!r.objects_.empty()) {
    Object* root = nullptr;
    for (auto& o : r.objects_)
      if (!o->transform().parent()) {
        root = o.get();
        break;
      }
    if (!root) break;
    r.DestroyObjectTree(root);
  }
  for (auto& e : r.routines_)
    if (e->handle) e->handle.destroy();
  r.objects_.clear();
  r.components_.clear();
  r.pending_start_.clear();
  r.delayed_.clear();
  r.routines_.clear();
  r.delayed_destroys_.clear();
  r.destroy_objects_.clear();
  r.destroy_components_.clear();
  r.end_of_frame_scene_switch = nullptr;
  // The services after the objects: components' last calls still reach them.
  services::ResetAll();
  r.hooks_.clear();
  services::InstallAll(r);
  r.time = r.unscaled_time = r.real_time = r.fixed_time = 0;
  r.delta_time = r.unscaled_delta_time = 0;
  r.time_scale = 1;
  r.fixed_delta_time = 0.02f;
  r.maximum_delta_time = 1.0f / 3.0f;
  r.target_frame_rate = -1;
  r.frame_count = r.fixed_step_count = 0;
  r.in_fixed_step = r.in_frame_ = r.quit_ = false;
  r.lifecycle_suspended_ = 0;
  r.resetting_ = false;
}

// ---- objects ----

Object* Runtime::CreateObject(const std::string& name, Transform* parent) {
  auto* o = new Object(name);
  objects_.emplace_back(o);
  if (parent) o->transform().SetParent(parent, false);
  return o;
}

void Runtime::Register(Component* c) {
  c->order_ = next_order_++;
  if (dynamic_cast<Transform*>(c)) return;  // transforms get no calls
  components_.push_back(c);
  pending_start_.push_back(c);
  UpdateEnableState(c);
}

void Runtime::UpdateEnableState(Component* c) {
  if (lifecycle_suspended_ > 0 || resetting_) return;
  Object* o = c->object_;
  if (!o || c->destroy_pending_) return;
  bool active = o->activeInHierarchy();
  if (active && !c->awoken_) {
    c->awoken_ = true;
    SafeCall(*c, "Awake", [c] { c->Awake(); });
  }
  bool should = o->activeInHierarchy() && c->enabled_ && c->awoken_ && !c->destroy_pending_;
  if (should && !c->enable_called_) {
    c->enable_called_ = true;
    SafeCall(*c, "OnEnable", [c] { c->OnEnable(); });
  } else if (!should && c->enable_called_) {
    c->enable_called_ = false;
    SafeCall(*c, "OnDisable", [c] { c->OnDisable(); });
  }
}

void Runtime::AwakeObjectTree(Object* root) {
  if (!root) return;
  // Components may add components while we walk, so index the live list.
  for (size_t i = 0; i < root->components_.size(); ++i) {
    Component* c = root->components_[i].get();
    if (!dynamic_cast<Transform*>(c)) UpdateEnableState(c);
  }
  std::vector<Transform*> kids = root->transform().children();
  for (Transform* t : kids) AwakeObjectTree(t->gameObject());
}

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
    delayed_destroys_.push_back({Ref<Lifetime>(o), true, time + delay});
    return;
  }
  if (o->destroy_pending_) return;
  std::vector<Object*> stack{o};
  while (!stack.empty()) {
    Object* x = stack.back();
    stack.pop_back();
    x->destroy_pending_ = true;
    for (auto& c : x->components_) c->destroy_pending_ = true;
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
  destroy_components_.push_back(c);
}

void Runtime::DestroyNow(Object* o) {
  if (o) DestroyObjectTree(o);
}

void Runtime::DestroyComponentNow(Component* c) {
  if (c->enable_called_) {
    c->enable_called_ = false;
    SafeCall(*c, "OnDisable", [c] { c->OnDisable(); });
  }
  if (c->awoken_) SafeCall(*c, "OnDestroy", [c] { c->OnDestroy(); });
  for (auto& e : routines_)
    if (e->owner.raw() == c) e->stopped = true;
  for (auto& d : delayed_)
    if (d.raw == c) d.cancelled = true;
  std::erase(components_, c);
  std::erase(pending_start_, c);
  Object* o = c->object_;
  auto it = std::find_if(o->components_.begin(), o->components_.end(), [c](auto& p) { return p.get() == c; });
  if (it != o->components_.end()) o->components_.erase(it);  // deletes it
}

void Runtime::DestroyObjectTree(Object* root) {
  // Collect the subtree, then run the calls, then free it.
  std::vector<Object*> all;
  std::vector<Object*> stack{root};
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
      if (p->enable_called_) {
        p->enable_called_ = false;
        SafeCall(*p, "OnDisable", [p] { p->OnDisable(); });
      }
    }
  }
  for (Object* o : all)
    for (auto& c : o->components_) {
      Component* p = c.get();
      if (p->awoken_ && !dynamic_cast<Transform*>(p)) SafeCall(*p, "OnDestroy", [p] { p->OnDestroy(); });
    }
  // OnDestroy may have reparented or created objects; recollect what is still ours.
  if (Transform* parent = root->transform().parent()) {
    auto& sib = parent->children_;
    std::erase(sib, &root->transform());
    root->transform().parent_ = nullptr;
  }
  std::vector<Object*> doomed;
  stack = {root};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    doomed.push_back(o);
    for (Transform* t : o->transform().children()) stack.push_back(t->gameObject());
  }
  std::unordered_map<const Object*, bool> gone;
  std::unordered_map<const Component*, bool> gone_c;
  for (Object* o : doomed) {
    gone[o] = true;
    for (auto& c : o->components_) gone_c[c.get()] = true;
  }
  for (auto& e : routines_)
    if (gone.count(e->object)) e->stopped = true;
  for (auto& d : delayed_)
    if (gone_c.count(d.raw)) d.cancelled = true;
  std::erase_if(components_, [&](Component* c) { return gone_c.count(c) > 0; });
  std::erase_if(pending_start_, [&](Component* c) { return gone_c.count(c) > 0; });
  std::erase_if(destroy_components_, [&](Component* c) { return gone_c.count(c) > 0; });
  std::erase_if(objects_, [&](const std::unique_ptr<Object>& o) { return gone.count(o.get()) > 0; });
}

void Runtime::FlushDestroys() {
  for (size_t guard = 0; guard < 16 && (!destroy_objects_.empty() || !destroy_components_.empty()); ++guard) {
    auto objs = std::move(destroy_objects_);
    destroy_objects_.clear();
    for (Object* o : objs) {
      // An ancestor's destroy may already have freed it.
      bool alive = std::any_of(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; });
      if (alive) DestroyObjectTree(o);
    }
    auto comps = std::move(destroy_components_);
    destroy_components_.clear();
    for (Component* c : comps) DestroyComponentNow(c);
  }
}

void Runtime::DestroyAllButSurvivors() {
  std::vector<Object*> roots;
  for (auto& o : objects_)
    if (!o->transform().parent() && !o->survive_) roots.push_back(o.get());
  for (Object* r : roots) {
    bool alive = std::any_of(objects_.begin(), objects_.end(), [r](auto& p) { return p.get() == r; });
    if (alive) DestroyObjectTree(r);
  }
  std::erase_if(delayed_destroys_, [](const DelayedDestroy& d) { return !d.target; });
}

// ---- instancing ----

Object* Runtime::CopyTree(const Object& src, Transform* parent, RemapTable& table, std::vector<Component*>& made) {
  Object* o = CreateObject(src.name, parent);
  o->tag = src.tag;
  o->layer = src.layer;
  o->active_self_ = src.active_self_;
  o->RefreshActiveInHierarchy();  // no children yet: just this one
  Transform& t = o->transform();
  t.localPosition = src.transform().localPosition;
  t.localRotation = src.transform().localRotation;
  t.localScale = src.transform().localScale;
  table[static_cast<const Lifetime*>(&src)] = static_cast<Lifetime*>(o);
  table[static_cast<const Lifetime*>(&src.transform())] = static_cast<Lifetime*>(&t);
  for (const auto& c : src.components_) {
    if (dynamic_cast<const Transform*>(c.get())) continue;
    const TypeInfo& info = c->Info();
    if (!info.create) {
      LogError("cannot copy component " + info.name + " of " + DumpName(&src) + ": its type is not registered");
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
  Vector3 p = original.transform().position();
  Quaternion q = original.transform().rotation();
  Object* o = InstantiateTree(original, nullptr, table);
  o->transform().localPosition = p;
  o->transform().localRotation = q;
  AwakeObjectTree(o);
  return o;
}

Object* Runtime::Instantiate(const Object& original, const Vector3& position, const Quaternion& rotation,
                             Transform* parent) {
  RemapTable table;
  Object* o = InstantiateTree(original, parent, table);
  o->transform().SetPosition(position);
  o->transform().SetRotation(rotation);
  AwakeObjectTree(o);
  return o;
}

Object* Runtime::Instantiate(const Object& original, Transform* parent) {
  RemapTable table;
  Object* o = InstantiateTree(original, parent, table);
  o->transform().localPosition = Vector3::zero();
  o->transform().localRotation = Quaternion::identity();
  AwakeObjectTree(o);
  return o;
}

Component* Runtime::InstantiateComponent(const Component& c, Transform* parent) {
  RemapTable table;
  const Object& src = *c.gameObject();
  Object* o;
  if (parent) {
    o = InstantiateTree(src, parent, table);
    o->transform().localPosition = Vector3::zero();
    o->transform().localRotation = Quaternion::identity();
  } else {
    Vector3 p = src.transform().position();
    Quaternion q = src.transform().rotation();
    o = InstantiateTree(src, nullptr, table);
    o->transform().localPosition = p;
    o->transform().localRotation = q;
  }
  AwakeObjectTree(o);
  auto it = table.find(static_cast<const Lifetime*>(&c));
  return it == table.end() ? nullptr : dynamic_cast<Component*>(static_cast<Lifetime*>(it->second));
}

// ---- the frame ----

int Runtime::AddPhaseHook(Phase phase, std::function<void()> fn, const char* owner) {
  int id = next_hook_id_++;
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
  for (auto& f : run) {
    try {
      f();
    } catch (const std::exception& e) {
      LogError(std::string("exception in an engine facility: ") + e.what());
    }
  }
}

template <class F>
void Runtime::ForEachBehaviour(F&& f) {
  // Components added during the pass wait for the next frame.
  for (size_t i = 0, n = components_.size(); i < n && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->destroy_pending_ || !c->enable_called_ || !c->started_) continue;
    if (!c->object_->activeInHierarchy()) continue;
    f(c);
  }
}

void Runtime::RunGuiCalls(const std::function<void(Component&)>& before_each) {
  ForEachBehaviour([&](Component* c) {
    if (before_each) before_each(*c);
    SafeCall(*c, "OnGUI", [c] { c->OnGUI(); });
  });
}

void Runtime::RunStarts() {
  // Start may create components that are ready at once; run those too.
  for (int round = 0; round < 64; ++round) {
    std::vector<Component*> ready;
    for (Component* c : pending_start_)
      if (!c->started_ && !c->destroy_pending_ && c->enable_called_ && c->object_->activeInHierarchy())
        ready.push_back(c);
    if (ready.empty()) break;
    for (Component* c : ready) {
      if (c->started_ || c->destroy_pending_ || !c->enable_called_) continue;
      c->started_ = true;
      SafeCall(*c, "Start", [c] { c->Start(); });
    }
    std::erase_if(pending_start_, [](Component* c) { return c->started_; });
  }
}

void Runtime::RunDelayed() {
  uint64_t limit = next_seq_;
  std::vector<size_t> due;
  for (size_t i = 0; i < delayed_.size(); ++i) {
    const Delayed& d = delayed_[i];
    if (!d.cancelled && d.seq < limit && d.due <= time) due.push_back(i);
  }
  std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
    const Delayed& x = delayed_[a];
    const Delayed& y = delayed_[b];
    return x.due != y.due ? x.due < y.due : x.seq < y.seq;
  });
  // Record what to run first: calls may schedule more and reallocate the list.
  std::vector<uint64_t> seqs;
  for (size_t i : due) seqs.push_back(delayed_[i].seq);
  for (uint64_t seq : seqs) {
    auto it = std::find_if(delayed_.begin(), delayed_.end(), [seq](const Delayed& d) { return d.seq == seq; });
    if (it == delayed_.end() || it->cancelled) continue;
    Component* c = it->target.get();
    if (!c) {
      it->cancelled = true;
      continue;
    }
    std::string method = it->method;
    if (it->rate < 0)
      it->cancelled = true;
    else
      it->due += it->rate > 0 ? it->rate : 0;
    const MethodInfo* m = c->Info().FindMethod(method);
    if (!m) {
      LogOnce(LogLevel::Warning, "delayed call: " + c->Info().name + " has no method \"" + method + "\"");
      for (auto& d : delayed_)
        if (d.seq == seq) d.cancelled = true;
      continue;
    }
    SafeCall(*c, method.c_str(), [c, m] { m->call(*c, Value{}); });
  }
  std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled || !d.target; });
}

bool Runtime::RoutineReady(const RoutineEntry& e, RoutineWait::Kind phase) const {
  using K = RoutineWait::Kind;
  const RoutineWait& w = e.handle.promise().wait;
  switch (w.kind) {
    case K::NextFrame:
      return phase == K::NextFrame && frame_count > w.frame;
    case K::Seconds:
      return phase == K::NextFrame && frame_count > w.frame && time >= w.due;
    case K::RealSeconds:
      return phase == K::NextFrame && frame_count > w.frame && real_time >= w.due;
    case K::Until:
      return phase == K::NextFrame && frame_count > w.frame && w.condition && w.condition();
    case K::EndOfFrame:
      return phase == K::EndOfFrame;
    case K::FixedStep:
      return phase == K::FixedStep && fixed_step_count > w.fixed_step;
    case K::None:
      return false;
  }
  return false;
}

void Runtime::ResumeEntry(RoutineEntry& e) {
  e.running = true;
  e.handle.resume();
  e.running = false;
  auto& p = e.handle.promise();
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
  if (e.handle.done()) e.stopped = true;
}

void Runtime::ResumeRoutines(RoutineWait::Kind phase) {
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

void Runtime::StopRoutinesOf(Object* o) {
  for (auto& e : routines_)
    if (e->object == o) e->stopped = true;
}

RoutineId StartRoutineFor(Component& c, Routine r) {
  Runtime& rt = Runtime::Get();
  Routine::Handle h = r.Release();
  if (!h) return {};
  if (!c.gameObject()->activeInHierarchy() || c.gameObject()->destroy_pending()) {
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
  double capped = std::min(real_dt, static_cast<double>(maximum_delta_time));
  delta_time = static_cast<float>(capped * time_scale);
  time += delta_time;

  RunHooks(Phase::Input);
  RunHooks(Phase::NetworkReceive);
  RunStarts();

  // Fixed steps catch up with scaled time; none while it stands still.
  while (fixed_time + fixed_delta_time <= time + 1e-9) {
    fixed_time += fixed_delta_time;
    ++fixed_step_count;
    in_fixed_step = true;
    ForEachBehaviour([this](Component* c) { SafeCall(*c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
    RunHooks(Phase::PhysicsStep);
    RunHooks(Phase::Contacts);
    in_fixed_step = false;
    ResumeRoutines(RoutineWait::Kind::FixedStep);
  }

  ForEachBehaviour([this](Component* c) { SafeCall(*c, "Update", [c] { c->Update(); }); });
  RunDelayed();
  ResumeRoutines(RoutineWait::Kind::NextFrame);
  RunHooks(Phase::Animation);
  ForEachBehaviour([this](Component* c) { SafeCall(*c, "LateUpdate", [c] { c->LateUpdate(); }); });
  RunHooks(Phase::Audio);
  RunHooks(Phase::Cameras);
  RunHooks(Phase::Canvases);
  if (std::any_of(hooks_.begin(), hooks_.end(), [](const Hook& h) { return h.phase == Phase::Gui; }))
    RunHooks(Phase::Gui);
  else
    RunGuiCalls();
  RunHooks(Phase::NetworkSend);

  // End of frame.
  ResumeRoutines(RoutineWait::Kind::EndOfFrame);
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
    auto f = std::move(end_of_frame_scene_switch);
    end_of_frame_scene_switch = nullptr;
    f();
  }
  in_frame_ = false;
}

// ---- component-side entry points ----

void Component::Invoke(const std::string& method, float delay) {
  Runtime& r = Runtime::Get();
  r.delayed_.push_back({Ref<Component>(this), this, method, r.time + std::max(delay, 0.0f), -1, r.next_seq_++, false});
}

void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
  Runtime& r = Runtime::Get();
  r.delayed_.push_back(
      {Ref<Component>(this), this, method, r.time + std::max(delay, 0.0f), std::max(rate, 0.0f), r.next_seq_++, false});
}

void Component::CancelInvoke() {
  for (auto& d : Runtime::Get().delayed_)
    if (d.raw == this) d.cancelled = true;
}

void Component::CancelInvoke(const std::string& method) {
  for (auto& d : Runtime::Get().delayed_)
    if (d.raw == this && d.method == method) d.cancelled = true;
}

bool Component::IsInvoking() const {
  for (auto& d : Runtime::Get().delayed_)
    if (d.raw == this && !d.cancelled) return true;
  return false;
}

bool Component::IsInvoking(const std::string& method) const {
  for (auto& d : Runtime::Get().delayed_)
    if (d.raw == this && !d.cancelled && d.method == method) return true;
  return false;
}

RoutineId Component::StartRoutine(Routine routine) { return StartRoutineFor(*this, std::move(routine)); }

void Component::StopRoutine(RoutineId id) {
  for (auto& e : Runtime::Get().routines_)
    if (e->id == id.value && e->owner.raw() == this) e->stopped = true;
}

void Component::StopAllRoutines() {
  for (auto& e : Runtime::Get().routines_)
    if (e->owner.raw() == this) e->stopped = true;
}

}  // namespace eng
