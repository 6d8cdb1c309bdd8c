#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace eng {

namespace {
// Hierarchy stamps, from one counter: a stamp is never seen twice, so a cache read under one
// root is never taken for one read under another. 0 is no stamp, 1 a fresh root's.
uint64_t g_next_stamp = 2;
uint64_t NextStamp() { return g_next_stamp++; }

// The walks' own stack: hierarchies may be thousands deep.
std::vector<Transform*>& WalkStack() {
  thread_local std::vector<Transform*> stack;
  return stack;
}
}  // namespace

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
  if (p) {
    parent_ = p;
    p->children_.push_back(this);
    Rehome(p->root_);
    if (watched_below_) p->AddWatchedAbove(watched_below_);
  }
  if (!dirty_) {
    MarkDirty();
  } else {
    // Already dirty: the moved list and its readers still learn of the new parent.
    ++write_count_;
    if (watched_below_ && moved_slot_ == kNotMoved) NoteMoved();
  }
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
  if (watched_below_) parent_->AddWatchedAbove(-static_cast<int64_t>(watched_below_));
  std::erase(parent_->children_, this);
  parent_ = nullptr;
  stamp_ = NextStamp();
  Rehome(this);
}

void Transform::AddWatchedAbove(int64_t n) {
  for (Transform* t = this; t; t = t->parent_) t->watched_below_ = static_cast<uint32_t>(t->watched_below_ + n);
}

void Transform::Rehome(Transform* root) {
  // A stack rather than recursion: hierarchies may be thousands deep.
  std::vector<Transform*>& stack = WalkStack();
  const size_t base = stack.size();
  stack.push_back(this);
  while (stack.size() > base) {
    Transform* t = stack.back();
    stack.pop_back();
    if (t->watched_ && t->root_ != root) {
      std::erase(t->root_->hierarchy_watched_, t);
      root->hierarchy_watched_.push_back(t);
    }
    t->root_ = root;
    t->seen_ = 0;
    for (Transform* c : t->children_) stack.push_back(c);
  }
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

uint64_t g_takes = 0;
}  // namespace

void Transform::MarkDirty() {
  // A dirty transform was not read since its last write, so nothing below it was either
  // (a read passes through its ancestors): their caches are stale already.
  if (dirty_) return;
  dirty_ = true;
  ++write_count_;
  root_->stamp_ = NextStamp();
  if (watched_below_) NoteMoved();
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
  if (!watched_) {
    watched_ = true;
    AddWatchedAbove(1);
    root_->hierarchy_watched_.push_back(this);
  }
  // One never read is on the list from now on, like one that moves later.
  if (dirty_ || seen_ != root_->stamp_) NoteMoved();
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
  const uint64_t take = ++g_takes;
  std::vector<Transform*>& stack = WalkStack();
  const size_t base = stack.size();
  // The list holds the written transforms; what moved with them are the watched ones
  // below, found through the branches that hold any.
  for (Transform* m : moved) {
    if (!m) continue;
    m->moved_slot_ = kNotMoved;
    if (m == m->root_) {
      // A moved root (a soldier's, by the physics write-back) moves all of them.
      for (Transform* t : m->hierarchy_watched_)
        if (t->taken_ != take) {
          t->taken_ = take;
          out.push_back(t);
        }
      continue;
    }
    stack.push_back(m);
    while (stack.size() > base) {
      Transform* t = stack.back();
      stack.pop_back();
      if (t->watched_ && t->taken_ != take) {
        t->taken_ = take;
        out.push_back(t);
      }
      const uint32_t below = t->watched_below_ - (t->watched_ ? 1 : 0);
      if (!below) continue;
      for (size_t i = t->children_.size(); i-- > 0;)
        if (t->children_[i]->watched_below_) stack.push_back(t->children_[i]);
    }
  }
  moved.clear();
  g_moved_holes = 0;
}

void Transform::Clean() const {
  const uint64_t stamp = root_->stamp_;
  // The run up to the nearest ancestor read since the last write holds what may be stale;
  // mostly this one and its parent.
  const Transform* chain[16];
  size_t n = 0;
  const Transform* t = this;
  for (; t && t->seen_ != stamp && n < 16; t = t->parent_) chain[n++] = t;
  if (t && t->seen_ != stamp) {
    // Deeper than the little array: the rest on a stack of its own.
    thread_local std::vector<const Transform*> deep;
    const size_t base = deep.size();
    for (; t && t->seen_ != stamp; t = t->parent_) deep.push_back(t);
    for (size_t i = deep.size(); i-- > base;) deep[i]->Refresh(stamp);
    deep.resize(base);
  }
  while (n > 0) chain[--n]->Refresh(stamp);
}

void Transform::Refresh(uint64_t stamp) const {
  // The parent is up to date here; a cache made from its current pose and our current
  // local pose holds.
  if (dirty_ || version_ == 0 || (parent_ && parent_version_ != parent_->version_)) Recompute();
  seen_ = stamp;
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
    parent_version_ = parent_->version_;
  } else {
    matrix = m;
    position = local_position_;
    rotation = local_rotation_;
    scale = local_scale_;
    parent_version_ = 0;
  }
  // The same pose by another way (a value written back, a parent moved and returned) is
  // no change for the readers of the version, nor for the children's caches.
  const bool same = version_ != 0 && SameBits(matrix_, matrix) && SameBits(world_position_, position) &&
                    SameBits(world_rotation_, rotation) && SameBits(world_scale_, scale);
  if (!same) version_ = g_next_pose_version++;
  world_position_ = position;
  world_rotation_ = rotation;
  world_scale_ = scale;
  dirty_ = false;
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
