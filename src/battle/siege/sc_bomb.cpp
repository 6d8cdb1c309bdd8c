// Type description of the bomb, compiled once here.
#include "battle/siege/sc_bomb.h"

#include "engine/core/fields.h"

void sc_bomb::Reflect(eng::TypeBuilder<sc_bomb>& t) {
  t.Field("condition", &sc_bomb::condition).Field("target_point_index", &sc_bomb::target_point_index);
}
ENG_DEFINE_COMPONENT(sc_bomb)
