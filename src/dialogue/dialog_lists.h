#pragma once
// Bounds-checked reads of the authored lists the conversation code indexes: a bad index in
// a tree reads as nothing rather than past the end.
#include <memory>
#include <string>
#include <vector>

namespace dialog_lists {
template <class T>
T* At(const std::vector<std::shared_ptr<T>>& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].get() : nullptr;
}
template <class T>
std::shared_ptr<T> AtShared(const std::vector<std::shared_ptr<T>>& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : nullptr;
}
// Every occurrence of `symbol` replaced; an empty symbol changes nothing.
inline std::string Replaced(std::string text, const std::string& symbol, const std::string& by) {
  if (symbol.empty()) return text;
  for (size_t at = 0; (at = text.find(symbol, at)) != std::string::npos; at += by.size())
    text.replace(at, symbol.size(), by);
  return text;
}
}  // namespace dialog_lists
