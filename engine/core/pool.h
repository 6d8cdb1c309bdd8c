#pragma once
// Objects and components come from per-size pools: a battle makes thousands of them, and
// drawing them from a few contiguous chunks in creation order keeps the per-frame walks
// over them (updates, transforms) on neighbouring cache lines instead of wherever the
// general heap happened to have room. Chunks are kept for the process's life; freed slots
// are reused by the next object of the same size. Under AddressSanitizer everything goes
// to the general heap so use-after-free is still caught.
#include <cstddef>
#include <new>

namespace eng::pool {

// `align` above 16 is honoured up to 64 (the largest any engine class asks for).
void* Allocate(std::size_t size, std::size_t align = 16);
void Free(void* p, std::size_t size, std::size_t align = 16) noexcept;
// False under AddressSanitizer, where every request goes to the general heap.
bool Pooled();

// For the small lists objects keep (their components, a transform's children): from the
// same pools, so they sit next to the objects made just before them.
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T), alignof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T), alignof(T)); }
  friend bool operator==(const Allocator&, const Allocator&) { return true; }
};

// Class-scope allocation functions that route a class and everything derived from it
// through the pools (sized delete: the virtual destructor passes the real size).
#define ENG_POOLED_ALLOCATION                                                                    \
  static void* operator new(std::size_t n) { return ::eng::pool::Allocate(n); }                  \
  static void* operator new(std::size_t n, std::align_val_t a) {                                  \
    return ::eng::pool::Allocate(n, static_cast<std::size_t>(a));                                 \
  }                                                                                               \
  static void operator delete(void* p, std::size_t n) noexcept { ::eng::pool::Free(p, n); }      \
  static void operator delete(void* p, std::size_t n, std::align_val_t a) noexcept {             \
    ::eng::pool::Free(p, n, static_cast<std::size_t>(a));                                         \
  }

}  // namespace eng::pool
