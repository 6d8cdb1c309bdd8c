#pragma once
// Plain values that fields hold; light enough for any header (the field kinds that read and
// dump them are in engine/core/fields.h).
#include <initializer_list>
#include <string>

namespace eng {

// A set of physics layers, one bit each.
struct LayerMask {
  int value = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1; }
  static LayerMask Of(std::initializer_list<int> layers) {
    LayerMask m;
    for (int l : layers) m.value |= 1 << l;
    return m;
  }
  bool operator==(const LayerMask&) const = default;
};

// An asset named by its resource path (the path under content/ without extension).
struct AssetPath {
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const AssetPath&) const = default;
};

}  // namespace eng
