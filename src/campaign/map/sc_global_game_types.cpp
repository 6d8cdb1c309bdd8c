// Type descriptions of the types in sc_global_game.h and sc_water_surface.h, compiled
// once here.
#include "battle/characters/preview/sc_body_screen.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/hud/controls/gui_convas_button.h"
#include "engine/render/camera.h"
#include "campaign/map/sc_add_global_builds.h"
#include "campaign/map/sc_global_camera.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/map/sc_water_surface.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info.h"
#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "engine/render/lighting.h"
#include "interface/widgets/gui_info.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"
#include "menu/widgets/ui_feeds.h"

// Builds the name table for sc_global_game: each entry pairs a string with a pointer to the member
// it stands for. The compiler checks the pointer but not the string, so renaming a member breaks
// the build here, while a mistyped string still compiles and registers the wrong name. Reflect
// belongs to the class, so it may take the address of a member whatever its access level. A member
// added to the class stays out of the table until a line is added here.
void sc_global_game::Reflect(eng::TypeBuilder<sc_global_game>& t) {
  using T = sc_global_game;
  // The strings repeat the member names letter for letter, including spellings such as "bisnes"
  // and "AddProductBuisness". Correcting a string alone changes the registered name under which
  // the member is found. Methods are listed by bare address, so giving one of them an overload
  // makes that expression ambiguous, and it then needs a cast to pick the signature. Code that
  // names a method by string, as sc_global_input does with Invoke("LoadHelp", 1), depends on
  // tables like this one.
  t.Field("pause", &T::pause)
      .Field("nav_mesh", &T::nav_mesh)
      .Field("start_money", &T::start_money)
      .Field("all_products", &T::all_products)
      .Field("mobile", &T::mobile)
      .Field("sector_size", &T::sector_size)
      .Field("time", &T::time)
      .Field("gui_style", &T::gui_style)
      .Field("unit", &T::unit)
      .Field("buildings", &T::buildings)
      .Field("path", &T::path)
      .Field("target", &T::target)
      .Field("profit", &T::profit)
      .Field("sector", &T::sector)
      .Field("bisnes", &T::bisnes)
      .Field("color_info", &T::color_info)
      .Field("layer_mask_water", &T::layer_mask_water)
      .Field("building_points", &T::building_points)
      .Field("water", &T::water)
      .Field("global_map_point", &T::global_map_point)
      .Field("fight_ob", &T::fight_ob)
      .Field("global_fight_ob", &T::global_fight_ob)
      .Field("input_ob", &T::input_ob)
      .Field("_camera", &T::_camera)
      .Field("target_task", &T::target_task)
      .Field("target_task_ob", &T::target_task_ob)
      .Field("lm_landscape", &T::lm_landscape)
      .Field("lm_global_unit", &T::lm_global_unit)
      .Field("lm_landscape_ray", &T::lm_landscape_ray)
      .Field("lab_money_add", &T::lab_money_add)
      .Field("lab_time_0", &T::lab_time_0)
      .Field("lab_time_1", &T::lab_time_1)
      .Field("lab_squad_arrow", &T::lab_squad_arrow)
      .Field("list_info", &T::list_info)
      .Field("lab_save", &T::lab_save)
      .Field("script_water", &T::script_water)
      .Field("direction_light", &T::direction_light)
      .Field("spawn_point", &T::spawn_point)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language)
      .Field("script_windows", &T::script_windows)
      .Field("script_global_player", &T::script_global_player)
      .Field("script_camera", &T::script_camera)
      .Field("script_global_input", &T::script_global_input)
      .Field("script_global_builds", &T::script_global_builds)
      .Field("body_screen", &T::body_screen)
      .Field("player_clan_war", &T::player_clan_war)
      .Field("time_speed", &T::time_speed)
      .Method("VisualSave", &T::VisualSave)
      .Method("CreateMap", &T::CreateMap)
      .Method("Pause", &T::Pause)
      .Method("SetWaterQuality", &T::SetWaterQuality)
      .Method("AddStartMoney", &T::AddStartMoney)
      .Method("DrawNames", &T::DrawNames)
      .Method("CheckExperience", &T::CheckExperience)
      .Method("Timer5", &T::Timer5)
      .Method("Timer10", &T::Timer10)
      .Method("Timer30", &T::Timer30)
      .Method("Timer60", &T::Timer60)
      .Method("CheckHunger", &T::CheckHunger)
      .Method("CheckHungerAnimals", &T::CheckHungerAnimals)
      .Method("CheckSpirit", &T::CheckSpirit)
      .Method("CheckTask", &T::CheckTask)
      .Method("CheckSquadStamina", &T::CheckSquadStamina)
      .Method("Deserters", &T::Deserters)
      .Method("SquadStaminaCamp", &T::SquadStaminaCamp)
      .Method("DeclareWarClan", &T::DeclareWarClan)
      .Method("RestoreWoundedUnits", &T::RestoreWoundedUnits)
      .Method("RestoreWoundedHorses", &T::RestoreWoundedHorses)
      .Method("TrainingSquad", &T::TrainingSquad)
      .Method("Rebels", &T::Rebels)
      .Method("AddTask", &T::AddTask)
      .Method("CheckFood", &T::CheckFood)
      .Method("CheckFoodAnimals", &T::CheckFoodAnimals)
      .Method("SquadStamina", &T::SquadStamina)
      .Method("ObjectsCondition", &T::ObjectsCondition)
      .Method("HungerUnits", &T::HungerUnits)
      .Method("HungerHorses", &T::HungerHorses)
      .Method("Tribute", &T::Tribute)
      .Method("AddFlagFightSpirit", &T::AddFlagFightSpirit)
      .Method("CheckWarTime", &T::CheckWarTime)
      .Method("AddPoliticalStats", &T::AddPoliticalStats)
      .Method("UpdateHeroesInfo", &T::UpdateHeroesInfo)
      .Method("AddProductBuisness", &T::AddProductBuisness)
      .Method("StartBooty", &T::StartBooty)
      .Method("LoadTask", &T::LoadTask);
}
// Stands at file scope right after the Reflect it goes with and names the same class. A component
// described here needs both parts, the Reflect body and this line.
ENG_DEFINE_COMPONENT(sc_global_game)

void sc_water_surface::Reflect(eng::TypeBuilder<sc_water_surface>& t) {
  // Describes just these two fields and no methods. Anything else sc_water_surface gains has to be
  // chained on here before it becomes part of the type's description, and the strings must keep
  // matching the member names, since the compiler compares only the pointers.
  t.Field("water_mode", &sc_water_surface::water_mode).Field("refraction_layers", &sc_water_surface::refraction_layers);
}
ENG_DEFINE_COMPONENT(sc_water_surface)
