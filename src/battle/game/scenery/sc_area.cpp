/*
 * Answers two questions about a flat rectangle around its object, a random place in it and whether
 * a point is in it, and draws its outline. All of it reads the current transform position and the
 * half extents, so a moved object moves its area at once. The object's rotation is ignored.
 */
#include "battle/game/scenery/sc_area.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/render/gizmos.h"
#include "engine/render/procedural.h"

eng::Vector3 sc_area::RandomPoint() const {
  const eng::Vector3 p = transform()->position();
  return {p.x + eng::Random::Range(-width, width), p.y, p.z + eng::Random::Range(-height, height)};
}

// Height plays no part, and points exactly on the border count as inside.
bool sc_area::Contains(const eng::Vector3& point) const {
  const eng::Vector3 p = transform()->position();
  // With a negative extent the lower bound would lie above the upper one and no point could pass,
  // hence the absolute values.
  const float w = std::abs(width), h = std::abs(height);
  return point.x >= p.x - w && point.x <= p.x + w && point.z >= p.z - h && point.z <= p.z + h;
}

void sc_area::OnDrawGizmos() {
  const eng::Vector3 p = transform()->position();
  const float y = p.y + static_cast<float>(height_offset);
  const eng::Vector3 corners[] = {{p.x - width, y, p.z - height},
                                  {p.x + width, y, p.z - height},
                                  {p.x + width, y, p.z + height},
                                  {p.x - width, y, p.z + height}};
  eng::Gizmos::color = gui_color;
  // On a landscape the area's own height is usually under the ground, which would hide the
  // outline: it follows the ground instead, a little above it.
  const auto* terrain = eng::Runtime::Get().FindObjectOfType<eng::Terrain>();
  // Without a terrain the four sides are drawn flat; the modulo joins the last corner back to the
  // first.
  if (!terrain) {
    for (int i = 0; i < 4; ++i) eng::Gizmos::DrawLine(corners[i], corners[(i + 1) % 4]);
    return;
  }
  constexpr int kSteps = 16;
  const auto on_ground = [&](eng::Vector3 q) {
    // The higher of the two heights wins: with y at 10, ground at 12 and no offset the line runs
    // at 12.15, while over ground at 5 it stays at 10.
    q.y = std::max(y, terrain->SampleHeight(q) + static_cast<float>(height_offset) + 0.15f);
    return q;
  };
  for (int i = 0; i < 4; ++i) {
    const eng::Vector3 a = corners[i], b = corners[(i + 1) % 4];
    eng::Vector3 from = on_ground(a);
    for (int k = 1; k <= kSteps; ++k) {
      // Each side is cut into 16 pieces so that it can bend with the ground; a side of 100 gets a
      // ground sample every 6.25.
      const eng::Vector3 to = on_ground(a + (b - a) * (static_cast<float>(k) / kSteps));
      eng::Gizmos::DrawLine(from, to);
      from = to;
    }
  }
}

void sc_area::Reflect(eng::TypeBuilder<sc_area>& t) {
  using T = sc_area;
  t.Field("width", &T::width)
      .Field("height", &T::height)
      .Field("height_offset", &T::height_offset)
      .Field("gui_color", &T::gui_color)
      .Method("OnDrawGizmos", &T::OnDrawGizmos);
}
ENG_DEFINE_COMPONENT(sc_area)
