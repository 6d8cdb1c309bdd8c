#pragma once
// Weak handles: a reference to an object or component that reads as empty once the
// engine has destroyed its target, so game code can hold references freely.
#include <memory>
#include <type_traits>

namespace eng {

struct LifeToken {};

// Base of everything a Ref can point at. The token dies with the instance. It is made by
// the first Ref: most objects of a battle are never referenced, and a token each would
// be one more allocation to make and free per object.
class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  virtual ~Lifetime() = default;
  std::weak_ptr<LifeToken> LifeWeak() const {
    if (!life_) life_ = std::make_shared<LifeToken>();
    return life_;
  }

 private:
  mutable std::shared_ptr<LifeToken> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) life_ = p->LifeWeak();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

  T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  // Same target, or both empty (a dead reference equals an empty one).
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  // The pointer as stored, even if dead; used to re-point copies, never dereferenced.
  T* raw() const { return ptr_; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<LifeToken> life_;
};

}  // namespace eng
