// Type descriptions of the types in sc_global_unit.h, compiled once here.
#include "campaign/map/sc_global_unit.h"

#include "campaign/map/sc_global_game.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"
#include "engine/render/renderer.h"

// Names the members of the map unit, its walking figure and its mover for the engine's type
// system. Each Reflect binds a string to a member pointer through the TypeBuilder, and an
// ENG_DEFINE_COMPONENT line follows for the type. The fight, build and bot components have only
// that line here. A member that gets no Field or Method call stays an ordinary C++ member that its
// Reflect does not describe.
ENG_DEFINE_COMPONENT(sc_global_fight)

void sc_global_unit::Reflect(eng::TypeBuilder<sc_global_unit>& t) {
  using T = sc_global_unit;
  // The string is the reflected name and may differ from the C++ one: `friend` is a keyword, so
  // the member is friend_ while the name stays "friend". `siege` and `activate_king_calls` are not
  // listed. IgnoreUnitFalse is the one method bound by name.
  t.Field("inventory", &T::inventory)
      .Field("wounded_unit", &T::wounded_unit)
      .Field("friend", &T::friend_)
      .Field("global_unit", &T::global_unit)
      .Field("sector", &T::sector)
      .Field("fight", &T::fight)
      .Field("index", &T::index)
      .Field("power", &T::power)
      .Field("power_index", &T::power_index)
      .Field("new_clan", &T::new_clan)
      .Field("d_throne", &T::d_throne)
      .Field("fire_stone", &T::fire_stone)
      .Field("player", &T::player)
      .Field("hide", &T::hide)
      .Field("draw_name", &T::draw_name)
      .Field("player_controll", &T::player_controll)
      .Field("color", &T::color)
      .Field("script_game", &T::script_game)
      .Field("script_bot", &T::script_bot)
      .Field("script_move", &T::script_move)
      .Field("script_build", &T::script_build)
      .Field("script_info", &T::script_info)
      .Field("name_text_mesh", &T::name_text_mesh)
      .Field("name_text_mesh_fon", &T::name_text_mesh_fon)
      .Field("king_ob", &T::king_ob)
      .Field("star_ob", &T::star_ob)
      .Field("flag_ob", &T::flag_ob)
      .Field("camera_timer", &T::camera_timer)
      .Field("camera_timer_max", &T::camera_timer_max)
      .Field("loss_timer", &T::loss_timer)
      .Field("timer_10", &T::timer_10)
      .Field("timer_10_hide", &T::timer_10_hide)
      .Field("timer_30", &T::timer_30)
      .Field("name_text", &T::name_text)
      .Field("font_size", &T::font_size)
      .Method("IgnoreUnitFalse", &T::IgnoreUnitFalse);
}
ENG_DEFINE_COMPONENT(sc_global_unit)

ENG_DEFINE_COMPONENT(sc_global_build)

void sc_global_anim::Reflect(eng::TypeBuilder<sc_global_anim>& t) {
  using T = sc_global_anim;
  // Every data member of the figure is listed, but none of its methods, so Idle, Hide and Run have
  // no reflected name.
  t.Field("run", &T::run)
      .Field("speed", &T::speed)
      .Field("idle_mesh", &T::idle_mesh)
      .Field("run_mesh", &T::run_mesh)
      .Field("mesh_filter", &T::mesh_filter)
      .Field("mesh_renderer", &T::mesh_renderer)
      .Field("run_frame", &T::run_frame)
      .Field("timer", &T::timer)
      .Field("hide", &T::hide);
}
ENG_DEFINE_COMPONENT(sc_global_anim)

void sc_global_move::Reflect(eng::TypeBuilder<sc_global_move>& t) {
  using T = sc_global_move;
  // Only part of the mover's state is listed. The icon transforms, the path point, the resolved
  // scripts of the target and the target timer are left out, so a new member needs its own line to
  // be described. TargetFriendFalse is the only method bound by name.
  t.Field("move", &T::move)
      .Field("out_camera", &T::out_camera)
      .Field("camp", &T::camp)
      .Field("doing", &T::doing)
      .Field("points", &T::points)
      .Field("dialog", &T::dialog)
      .Field("speed", &T::speed)
      .Field("local_speed", &T::local_speed)
      .Field("timer", &T::timer)
      .Field("timer_max", &T::timer_max)
      .Field("timer_temp", &T::timer_temp)
      .Field("target", &T::target)
      .Field("target_position", &T::target_position)
      .Field("have_point", &T::have_point)
      .Field("icon_index", &T::icon_index)
      .Field("body", &T::body)
      .Field("script_unit", &T::script_unit)
      .Field("script_bot", &T::script_bot)
      .Field("script_game", &T::script_game)
      .Method("TargetFriendFalse", &T::TargetFriendFalse);
}
ENG_DEFINE_COMPONENT(sc_global_move)

ENG_DEFINE_COMPONENT(sc_global_bot)
