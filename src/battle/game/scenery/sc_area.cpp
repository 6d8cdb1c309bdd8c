#include "battle/game/scenery/sc_area.h"

#include "engine/core/fields.h"
#include "engine/core/random.h"

eng::Vector3 sc_area::RandomPoint() const {
  const eng::Vector3 p = transform()->position();
  return {p.x + eng::Random::Range(-width, width), p.y, p.z + eng::Random::Range(-height, height)};
}

bool sc_area::Contains(const eng::Vector3& point) const {
  const eng::Vector3 p = transform()->position();
  return point.x >= p.x - width && point.x <= p.x + width && point.z >= p.z - height && point.z <= p.z + height;
}

void sc_area::Reflect(eng::TypeBuilder<sc_area>& t) {
  using T = sc_area;
  t.Field("width", &T::width).Field("height", &T::height).Field("height_offset", &T::height_offset).Field("gui_color", &T::gui_color);
}
ENG_DEFINE_COMPONENT(sc_area)
