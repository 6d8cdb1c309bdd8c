// Type descriptions of the types in sc_global_camera.h, compiled once here.
#include "campaign/map/sc_global_camera.h"
#include "engine/core/fields.h"
#include "engine/render/camera.h"

// Describes five members to the engine's type system by name; the pitch limits, speeds and gesture
// state are not described and start from the defaults in the class.
void sc_global_camera::Reflect(eng::TypeBuilder<sc_global_camera>& t) {
  t.Field("distance", &sc_global_camera::distance).Field("target", &sc_global_camera::target)
      .Field("main_camera", &sc_global_camera::main_camera)
      .Field("camera_child", &sc_global_camera::camera_child)
      .Field("camera_main", &sc_global_camera::camera_main);
}
ENG_DEFINE_COMPONENT(sc_global_camera)
