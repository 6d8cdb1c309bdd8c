// Type descriptions of the types in sc_global_game.h, compiled once here.
#include "campaign/map/sc_add_global_builds.h"
#include "campaign/map/sc_global_camera.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"

void sc_global_game::Reflect(eng::TypeBuilder<sc_global_game>& t) {
  t.Field("time_", &sc_global_game::time_)
      .Field("script_camera", &sc_global_game::script_camera)
      .Field("script_global_builds", &sc_global_game::script_global_builds)
      .Field("script_windows", &sc_global_game::script_windows)
      .Field("pause_", &sc_global_game::pause_)
      .Field("input_ob", &sc_global_game::input_ob)
      .Field("lab_save", &sc_global_game::lab_save)
      .Field("building_points", &sc_global_game::building_points)
      .Field("bisnes", &sc_global_game::bisnes)
      .Method("VisualSave", &sc_global_game::VisualSave)
      .Method("CreateMap", &sc_global_game::CreateMap);
}
ENG_DEFINE_COMPONENT(sc_global_game)
