#include "battle/game/scenery/sc_area.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/render/gizmos.h"

eng::Vector3 sc_area::RandomPoint() const {
  const eng::Vector3 p = transform()->position();
  return {p.x + eng::Random::Range(-width, width), p.y, p.z + eng::Random::Range(-height, height)};
}

bool sc_area::Contains(const eng::Vector3& point) const {
  const eng::Vector3 p = transform()->position();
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
  for (int i = 0; i < 4; ++i) eng::Gizmos::DrawLine(corners[i], corners[(i + 1) % 4]);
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
