#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace eng {

void Transform::SetParent(Transform* p, bool world_position_stays) {
  if (p == parent_) return;
  // A leaf has no descendants to check; skipping the walk up keeps building deep trees linear.
  if (p && (p == this || (!children_.empty() && p->IsChildOf(this)))) {
    LogError("cannot parent " + gameObject()->name + " under its own descendant");
    return;
  }
  // The world pose walks up the chain, so only when it is kept.
  Vector3 wp, ws;
  Quaternion wr;
  if (world_position_stays) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  Unparent();
  parent_ = p;
  if (p) {
    p->children_.push_back(this);
    if (!dirty_) TurnedClean();
  }
  MarkDirty();
  if (world_position_stays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = p ? p->lossyScale() : Vector3(1, 1, 1);
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    SetLocalScale(Vector3(div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)));
  }
  if (gameObject()->RefreshActiveInHierarchy()) Runtime::Get().ActivationChanged(gameObject());
}

void Transform::Unparent() {
  if (!parent_) return;
  if (!dirty_) TurnedDirty();
  std::erase(parent_->children_, this);
  parent_ = nullptr;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) throw std::out_of_range("child index out of range");
  return children_[index];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    // Roots are ordered by creation among the runtime's root objects.
    int i = 0;
    for (const auto& o : Runtime::Get().objects()) {
      if (!o || o->transform().parent_) continue;
      if (&o->transform() == this) return i;
      ++i;
    }
    return 0;
  }
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  std::erase(s, this);
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject()->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

// ---- the cached world pose ----

namespace {
// Versions are unique across transforms, so a reader that kept one never takes another
// transform's pose (one made at a freed one's address) for the pose it saw.
uint64_t g_next_pose_version = 1;

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The moved list; destroyed ones leave null holes. Never freed: a transform may be freed
// after static destructors ran.
std::vector<Transform*>& Moved() {
  static auto* list = new std::vector<Transform*>();
  return *list;
}
size_t g_moved_holes = 0;

// Marking's own stack: hierarchies may be thousands deep.
std::vector<Transform*>& MarkStack() {
  thread_local std::vector<Transform*> stack;
  return stack;
}
}  // namespace

void Transform::MarkDirty() {
  if (dirty_) return;  // its subtree is dirty already
  dirty_ = true;
  ++write_count_;
  TurnedDirty();
  if (watched_) NoteMoved();
  if (clean_children_ == 0) return;
  // Only clean children are marked (and counted off their parent); a parent's loop ends
  // with its last clean child. Most subtrees are a node and its leaves, which need no stack.
  auto mark_children = [](Transform* t, std::vector<Transform*>*& below, size_t& base) {
    // The children's lines are far apart and mostly not cached: ask for all of them
    // before the first is looked at, so their loads overlap.
    for (Transform* c : t->children_) __builtin_prefetch(&c->world_position_, 1);
    for (Transform* c : t->children_) {
      if (c->dirty_) continue;
      c->dirty_ = true;
      if (t->clean_children_ != kUncounted) --t->clean_children_;
      if (c->watched_) c->NoteMoved();
      if (c->clean_children_ != 0) {
        if (!below) {
          below = &MarkStack();
          base = below->size();
        }
        below->push_back(c);
      }
      if (t->clean_children_ == 0) break;
    }
  };
  std::vector<Transform*>* below = nullptr;
  size_t base = 0;
  mark_children(this, below, base);
  if (!below) return;
  while (below->size() > base) {
    Transform* t = below->back();
    below->pop_back();
    mark_children(t, below, base);
  }
}

void Transform::NoteMoved() {
  if (moved_slot_ != kNotMoved) return;
  std::vector<Transform*>& moved = Moved();
  moved_slot_ = static_cast<uint32_t>(moved.size());
  moved.push_back(this);
}

Transform::~Transform() {
  for (TransformWatch* w = watchers_; w;) {
    TransformWatch* next = w->next;
    w->transform = nullptr;
    w->next = nullptr;
    w = next;
  }
  watchers_ = nullptr;
  if (moved_slot_ == kNotMoved) return;
  std::vector<Transform*>& moved = Moved();
  moved[moved_slot_] = nullptr;
  ++g_moved_holes;
  // Many destroyed between two syncs: close the holes, so the list stays as long as
  // the watched transforms that moved.
  if (g_moved_holes > 64 && g_moved_holes * 2 > moved.size()) {
    size_t n = 0;
    for (Transform* t : moved)
      if (t) {
        t->moved_slot_ = static_cast<uint32_t>(n);
        moved[n++] = t;
      }
    moved.resize(n);
    g_moved_holes = 0;
  }
}

size_t Transform::movedCount() { return Moved().size() - g_moved_holes; }

void Transform::Watch() {
  watched_ = true;
  // A dirty one is on the list from now on like one that turns dirty later.
  if (dirty_) NoteMoved();
}

void Transform::Watch(TransformWatch& entry) {
  if (entry.transform == this) return;
  if (entry.transform) entry.transform->Unwatch(entry);
  entry.transform = this;
  entry.next = watchers_;
  watchers_ = &entry;
  Watch();
}

void Transform::Unwatch(TransformWatch& entry) {
  if (entry.transform != this) return;
  for (TransformWatch** p = &watchers_; *p; p = &(*p)->next)
    if (*p == &entry) {
      *p = entry.next;
      break;
    }
  entry.transform = nullptr;
  entry.next = nullptr;
}

void Transform::TakeMoved(std::vector<Transform*>& out) {
  out.clear();
  std::vector<Transform*>& moved = Moved();
  for (Transform* t : moved)
    if (t) {
      t->moved_slot_ = kNotMoved;
      out.push_back(t);
    }
  moved.clear();
  g_moved_holes = 0;
}

void Transform::Clean() const {
  // The dirty ancestors are a run up from here (a clean one's ancestors are all clean);
  // most runs are this and at most its parent.
  const Transform* p = parent_;
  if (p && p->dirty_) {
    // Our own lines load while the parent's pose is computed.
    __builtin_prefetch(&matrix_, 1);
    __builtin_prefetch(&local_position_);
    if (!p->parent_ || !p->parent_->dirty_) {
      p->Recompute();
    } else {
      thread_local std::vector<const Transform*> chain;
      const size_t base = chain.size();
      // Their poses' lines load while the walk goes on up.
      for (const Transform* t = p; t && t->dirty_; t = t->parent_) {
        __builtin_prefetch(&t->world_rotation_, 1);
        __builtin_prefetch(&t->matrix_, 1);
        chain.push_back(t);
      }
      for (size_t i = chain.size(); i-- > base;) chain[i]->Recompute();
      chain.resize(base);
    }
  }
  Recompute();
}

void Transform::Recompute() const {
  const Matrix4x4 m = Matrix4x4::TRS(local_position_, local_rotation_, local_scale_);
  Matrix4x4 matrix;
  Vector3 position, scale;
  Quaternion rotation;
  if (parent_) {
    matrix = parent_->matrix_ * m;
    position = parent_->matrix_.MultiplyPoint3x4(local_position_);
    rotation = parent_->world_rotation_ * local_rotation_;
    scale = Vector3::Scale(local_scale_, parent_->world_scale_);
  } else {
    matrix = m;
    position = local_position_;
    rotation = local_rotation_;
    scale = local_scale_;
  }
  // The same pose by another way (a value written back, a parent moved and returned) is
  // no change for the readers of the version.
  const bool same = version_ != 0 && SameBits(matrix_, matrix) && SameBits(world_position_, position) &&
                    SameBits(world_rotation_, rotation) && SameBits(world_scale_, scale);
  if (!same) version_ = g_next_pose_version++;
  world_position_ = position;
  world_rotation_ = rotation;
  world_scale_ = scale;
  if (dirty_) {
    dirty_ = false;
    TurnedClean();
  }
  matrix_ = matrix;
}

void Transform::SetPosition(const Vector3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return localToWorldMatrix().inverse().MultiplyPoint3x4(p);
}

Vector3 Transform::TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return localToWorldMatrix().inverse().MultiplyVector(v);
}

void Transform::Translate(const Vector3& d, Space space) {
  if (space == Space::Self)
    SetPosition(position() + TransformDirection(d));
  else
    SetPosition(position() + d);
}

void Transform::Rotate(const Vector3& euler, Space space) {
  Quaternion q = Quaternion::Euler(euler);
  if (space == Space::Self)
    SetLocalRotation(local_rotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
  if (space == Space::Self)
    SetLocalRotation(local_rotation_ * Quaternion::AngleAxis(angle, axis));
  else
    SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& world_up) {
  Vector3 d = target - position();
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, world_up));
}

}  // namespace eng
