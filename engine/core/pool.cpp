#include "engine/core/pool.h"

#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/core/sanitizers.h"

namespace eng::pool {
namespace {

constexpr bool kPooled = !ENG_ASAN;

// Slots are multiples of 16 bytes carved from 64-byte aligned chunks; a size class whose
// slot is a multiple of 64 bytes has only 64-byte aligned slots, so over-aligned classes
// (a transform's hot line) round their size up to one of those.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kWide = 64;
constexpr std::size_t kLargest = 2048;  // bigger objects go to the general heap
constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kClasses = kLargest / kGrain;

struct FreeSlot {
  FreeSlot* next;
};

// A class's chunks are kept in order; when its last slot is freed (a scene or a battle
// torn down) it starts again from the first chunk, so what is made next lies in creation
// order again instead of in the order the free list happened to collect.
struct SizeClass {
  FreeSlot* free = nullptr;
  char* bump = nullptr;  // the rest of chunks[at]
  char* end = nullptr;
  std::size_t live = 0;
  std::size_t at = 0;
  std::vector<char*> chunks;  // never freed: objects may outlive static destruction order
};

struct Pools {
  std::mutex mutex;
  SizeClass classes[kClasses];
};

Pools& State() {
  static Pools* pools = new Pools;  // leaked on purpose, see `chunks`
  return *pools;
}

std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

// The slot size for a request: 0 when it goes to the general heap.
std::size_t SlotOf(std::size_t size, std::size_t align) {
  if (!kPooled || size == 0 || align > kWide) return 0;
  const std::size_t slot = RoundUp(size, align > kGrain ? kWide : kGrain);
  return slot <= kLargest ? slot : 0;
}

}  // namespace

bool Pooled() { return kPooled; }

void* Allocate(std::size_t size, std::size_t align) {
  const std::size_t slot = SlotOf(size, align);
  if (!slot) return ::operator new(size, std::align_val_t(kWide));
  Pools& p = State();
  std::lock_guard lock(p.mutex);
  SizeClass& c = p.classes[slot / kGrain - 1];
  ++c.live;
  if (c.free) {
    FreeSlot* s = c.free;
    c.free = s->next;
    return s;
  }
  if (!c.bump || c.bump + slot > c.end) {
    if (c.bump && c.at + 1 < c.chunks.size()) {
      ++c.at;
    } else {
      void* chunk = std::aligned_alloc(kWide, kChunk);
      if (!chunk) {
        --c.live;
        throw std::bad_alloc();
      }
      c.chunks.push_back(static_cast<char*>(chunk));
      c.at = c.chunks.size() - 1;
    }
    c.bump = c.chunks[c.at];
    c.end = c.bump + kChunk;
  }
  void* out = c.bump;
  c.bump += slot;
  return out;
}

void Free(void* ptr, std::size_t size, std::size_t align) noexcept {
  if (!ptr) return;
  const std::size_t slot = SlotOf(size, align);
  if (!slot) {
    ::operator delete(ptr, std::align_val_t(kWide));
    return;
  }
  Pools& p = State();
  std::lock_guard lock(p.mutex);
  SizeClass& c = p.classes[slot / kGrain - 1];
  if (--c.live == 0) {
    c.free = nullptr;
    c.at = 0;
    c.bump = c.chunks.front();
    c.end = c.bump + kChunk;
    return;
  }
  auto* s = static_cast<FreeSlot*>(ptr);
  s->next = c.free;
  c.free = s;
}

}  // namespace eng::pool
