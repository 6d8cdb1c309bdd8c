#pragma once
// Axis-aligned rectangle from (x, y) with a width and height; y grows up like the rest of the engine.
#include "engine/math/vector.h"

namespace eng {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(const Vector2& position, const Vector2& size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect zero() { return {}; }
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }

  // Min edges inside, max edges outside, so tiled rects never both claim a point.
  constexpr bool Contains(const Vector2& p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  // Ignores z.
  constexpr bool Contains(const Vector3& p) const { return Contains(Vector2(p.x, p.y)); }
  // Rects that only share an edge do not overlap.
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;  // exact
};

}  // namespace eng
