#pragma once
// Weak handles: a reference to an object or component that reads as empty once the
// engine has destroyed its target, so game code can hold references freely.
#include <memory>
#include <type_traits>

#include "engine/core/pool.h"

namespace eng {

struct LifeToken {};

// Base of everything a Ref can point at. The token dies with the instance; tokens come
// from the object pools, next to the objects made with them.
class Lifetime {
 public:
  Lifetime() : life_(MakeToken()) {}
  Lifetime(const Lifetime&) : life_(MakeToken()) {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  virtual ~Lifetime() = default;
  std::weak_ptr<LifeToken> LifeWeak() const { return life_; }

 private:
  static std::shared_ptr<LifeToken> MakeToken() { return std::allocate_shared<LifeToken>(pool::Allocator<LifeToken>()); }
  std::shared_ptr<LifeToken> life_;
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
  // A template, so a plain pointer of the type (or a derived one) matches it exactly: with
  // the conversion to T* both ways, a fixed const T* overload is ambiguous to Clang.
  template <class U>
  requires std::is_convertible_v<U*, const T*>
  friend bool operator==(const Ref& a, U* b) { return a.get() == b; }

  // The pointer as stored, even if dead; used to re-point copies, never dereferenced.
  T* raw() const { return ptr_; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<LifeToken> life_;
};

}  // namespace eng
