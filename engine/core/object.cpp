/*
 * Keeps an object's own state and the runtime's records in step as names, active flags, component
 * lists and enabled flags change. Activation, attaching and enabling write the local fields first
 * and notify Runtime last, so it works from the new state. Both CallByName overloads share
 * CallEach and differ only in how the arguments reach the method. The static finds read Runtime's
 * name index or its object list and return only objects active in the hierarchy.
 */
#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/runtime.h"

namespace eng {

const TypeInfo& Component::StaticInfo() {
  static TypeInfo info{"Component", nullptr, {}, {}, {}};
  return info;
}

const TypeInfo& Behaviour::StaticInfo() {
  // Reaching the base through its function builds it first, whatever order static set-up runs in.
  static TypeInfo info{"Behaviour", &Component::StaticInfo(), {}, {}, {}};
  return info;
}

const TypeInfo& Transform::StaticInfo() {
  static TypeInfo info{"Transform", &Component::StaticInfo(), {}, {}, {}};
  return info;
}

ObjectName& ObjectName::Set(std::string s) {
  if (s == str()) return *this;
  if (!owner_ || !owner_->name_bucket_) {
    std::string::operator=(std::move(s));
    return *this;
  }
  Runtime& r = Runtime::Get();
  // The old entry must go while the string still holds the old name; indexing again needs the new
  // one.
  r.UnindexName(owner_);
  std::string::operator=(std::move(s));
  r.IndexName(owner_);
  return *this;
}

Object::Object(std::string n) : name(this, std::move(n)) {
  auto t = std::make_unique<Transform>();
  // Taken before the move empties t; transform_ is therefore set by the time Attach registers the
  // component.
  transform_ = t.get();
  Attach(std::move(t));
}

Object::~Object() {
  // Children are freed by the runtime; here only unlink from a live parent.
  components_.clear();
  ComponentsChanged();
}

bool Object::RefreshActiveInHierarchy() {
  const Transform* parent = transform_->parent();
  const bool now = active_self_ && (!parent || parent->gameObject()->active_in_hierarchy_);
  if (now == active_in_hierarchy_) return false;  // then nothing below changes either
  active_in_hierarchy_ = now;
  // A stack rather than recursion: hierarchies may be thousands deep.
  std::vector<Object*> stack{this};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    for (Transform* t : o->transform_->children()) {
      Object* c = t->gameObject();
      const bool v = c->active_self_ && o->active_in_hierarchy_;
      // An unchanged child ends the walk on its branch, since everything below depends on it
      // alone. With a root switched off, a child whose own flag was already off stays false and
      // its subtree is skipped.
      if (v == c->active_in_hierarchy_) continue;
      c->active_in_hierarchy_ = v;
      stack.push_back(c);
    }
  }
  return true;
}

void Object::SetActive(bool on) {
  if (active_self_ == on) return;
  active_self_ = on;
  RefreshActiveInHierarchy();
  Runtime::Get().ActivationChanged(this);
}

void Object::Attach(std::unique_ptr<Component> c) {
  Component* p = c.get();
  p->object_ = this;
  components_.push_back(std::move(c));
  ComponentsChanged();
  Runtime::Get().Register(p);
}

Component* Object::AddComponentByType(const TypeInfo& type) {
  if (!type.create) return nullptr;
  Component* c = type.create();
  Attach(std::unique_ptr<Component>(c));
  return c;
}

int Object::CallByName(const std::string& method, const Value& arg) {
  return CallEach(method, [&arg](const MethodInfo& m, Component& c) { m.CallWithConstant(c, arg); });
}

int Object::CallByName(const std::string& method, std::span<const Value> args) {
  return CallEach(method, [args](const MethodInfo& m, Component& c) { m.Call(c, args); });
}

int Object::CallEach(const std::string& method, const std::function<void(const MethodInfo&, Component&)>& call) {
  int called = 0;
  // A call may end this very object (a scene change): nothing of it is read after that.
  const Ref<Object> self(this);
  // Index the live list: a call may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    // Fetched by index each round because an added component may reallocate the vector; the
    // component itself stays at its address. The object's active state is not checked, so inactive
    // objects are called too.
    Component* c = components_[i].get();
    if (!c->enabled() || c->destroy_pending_) continue;
    const MethodInfo* m = c->Info().FindMethod(method);
    if (!m) continue;
    // Counted before the call, so a method whose call is dropped for unfit arguments still counts.
    ++called;
    Runtime::Get().SafeCall(*c, method.c_str(), [m, c, &call] { call(*m, *c); });
    if (!self) return called;
  }
  return called;
}

void Object::SurviveSceneChanges() {
  if (transform_->parent()) {
    LogWarning("only root objects can survive scene changes: " + DumpName(this));
    return;
  }
  survive_ = true;
}

Object* Object::Find(const std::string& n) {
  const auto& names = Runtime::Get().names_;
  auto found = names.find(n);
  if (found == names.end()) return nullptr;
  // Entries can hold a null object, and inactive namesakes are passed over.
  for (const auto& e : found->second.entries)
    if (e.o && e.o->activeInHierarchy()) return e.o;
  return nullptr;
}

Object* Object::FindWithTag(const std::string& t) {
  // Walks every object, unlike Find, which goes through the name index.
  for (const auto& o : Runtime::Get().objects())
    if (o && o->tag == t && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<Object*> Object::FindAllWithTag(const std::string& t) {
  std::vector<Object*> out;
  for (const auto& o : Runtime::Get().objects())
    if (o && o->tag == t && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

// ---- Component ----

const std::string& Component::name() const { return object_->name; }

void Component::SetEnabled(bool on) {
  // A transform cannot be disabled; the request is ignored.
  if (dynamic_cast<Transform*>(this)) return;
  if (enabled_ == on) return;
  enabled_ = on;
  Runtime::Get().UpdateEnableState(this);
}


}  // namespace eng
