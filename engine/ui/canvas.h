#pragma once
// Canvas UI elements: the rectangle of a canvas element relative to its parent's, and the
// option list of a drop-down.
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "engine/core/field_values.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace eng {

// The anchors are fractions of the parent rectangle; the offsets are the distances of the
// lower-left and upper-right corners from their anchors, in canvas units. Position and size
// are kept as anchoredPosition (pivot from the anchors' reference point) and sizeDelta
// (size beyond the anchors' span); the offsets are derived from them.
class RectTransform : public Component {
  ENG_COMPONENT(RectTransform, Component)
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};
  Vector2 pivot{0.5f, 0.5f};

  Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1, 1) - pivot); }
  // Moves one corner and keeps the other where it is.
  void SetOffsetMin(const Vector2& v);
  void SetOffsetMax(const Vector2& v);

  static void Reflect(TypeBuilder<RectTransform>& t);
};

// One entry of a drop-down list.
struct DropdownOption {
  std::string text;
  AssetRef<Sprite> image;
};

class Dropdown : public Behaviour {
  ENG_COMPONENT(Dropdown, Behaviour)
 public:
  std::vector<DropdownOption> options;
  int value = 0;  // index of the chosen option

  static void Reflect(TypeBuilder<Dropdown>& t);
};

}  // namespace eng
