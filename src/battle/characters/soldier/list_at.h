#pragma once
// A checked look-up in a list of records by an int read from content or a save.
#include <memory>
#include <vector>

namespace soldier {

// The record at i, or null outside the list.
template <class T>
T* At(const std::vector<std::shared_ptr<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

}  // namespace soldier
