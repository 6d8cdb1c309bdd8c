// Type descriptions of the types in sc_global_camera.h, compiled once here.
#include "campaign/map/sc_global_camera.h"
#include "engine/core/fields.h"

void sc_global_camera::Reflect(eng::TypeBuilder<sc_global_camera>& t) {
  t.Field("distance", &sc_global_camera::distance);
}
ENG_DEFINE_COMPONENT(sc_global_camera)
