// Type descriptions of the online battle windows, compiled once here.
#include "battle/hud/windows.h"
#include "battle/hud/windows/win_list.h"
#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_mobile_label.h"
#include "interface/widgets/gui_text_scroll.h"
#include "menu/online/win_chat.h"
#include "menu/online/wn_player_list.h"

void win_chat::Reflect(eng::TypeBuilder<win_chat>& t) {
  using T = win_chat;
  // Each string repeats the member's name by hand. The compiler checks only the pointer beside it,
  // so after renaming a member the string must be changed here as well.
  t.Field("script_windows", &T::script_windows)
      .Field("list_chat", &T::list_chat)
      .Field("but_back", &T::but_back)
      .Field("but_send", &T::but_send)
      .Field("label_input", &T::label_input)
      .Field("update_timer", &T::update_timer)
      .Field("can_timer", &T::can_timer)
      .Field("can_send", &T::can_send)
      .Method("Activate", &T::Activate)
      .Method("UpdateChat", &T::UpdateChat);
}
ENG_DEFINE_COMPONENT(win_chat)

void win_vote::Reflect(eng::TypeBuilder<win_vote>& t) {
  using T = win_vote;
  // The description is one chained expression, each call made on the result of the one before, so
  // a new entry goes in ahead of the closing semicolon.
  t.Field("script_windows", &T::script_windows)
      .Field("but_back", &T::but_back)
      .Field("but_apply", &T::but_apply)
      .Field("label_info", &T::label_info)
      .Field("label_reason", &T::label_reason)
      .Field("input_reason", &T::input_reason)
      .Method("Activate", &T::Activate);
}
ENG_DEFINE_COMPONENT(win_vote)

void wn_player_list::Reflect(eng::TypeBuilder<wn_player_list>& t) {
  using T = wn_player_list;
  // The strings keep the members' exact spelling, ButtonVoteCick included. Whatever looks a method
  // up by name has to use the same spelling, so a change to one side must be made on the other.
  t.Field("team_template", &T::team_template)
      .Field("parent", &T::parent)
      .Field("admin_window", &T::admin_window)
      .Field("vote_buttons", &T::vote_buttons)
      .Field("img_admin", &T::img_admin)
      .Field("img_bot", &T::img_bot)
      .Field("img_platform", &T::img_platform)
      .Field("t_spectator", &T::t_spectator)
      .Field("element_team", &T::element_team)
      .Field("select_element", &T::select_element)
      .Field("color_select", &T::color_select)
      .Method("UpdatePlayerList", &T::UpdatePlayerList)
      .Method("ButtonBack", &T::ButtonBack)
      .Method("ButtonSpectator", &T::ButtonSpectator)
      .Method("ButtonAddBot", &T::ButtonAddBot)
      .Method("ButtonRemBot", &T::ButtonRemBot)
      .Method("ButtonRestart", &T::ButtonRestart)
      .Method("ButtonVoteCick", &T::ButtonVoteCick);
}
ENG_DEFINE_COMPONENT(wn_player_list)
