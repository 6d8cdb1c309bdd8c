#include "battle/hud/sc_input.h"

#include "battle/game/manager/sc_game.h"

#include "battle/hud/controls/gui_attack_area.h"
#include "battle/hud/controls/gui_convas_button.h"
#include "battle/hud/controls/in_joystick.h"
#include "battle/hud/feeds/gui_damage.h"
#include "engine/canvas/canvas.h"
#include "engine/core/fields.h"
#include "engine/render/renderer.h"
#include "interface/widgets/gui_button2.h"
#include "menu/widgets/ui_feeds.h"

void sc_input::OpenVoteWindow(const std::string& _name, const std::string& _reason, EnumVoteType _type) {
  vote_name = _name;
  vote_reason = _reason;
  vote_type = _type;
  vote_window = true;
}
void sc_input::CloseVoteWindow() {}
void sc_input::VotePlus() {}
void sc_input::SetAvatar() {}
void sc_input::NextCamera() {}
void sc_input::NextCameraBot() {}
void sc_input::NextCameraFree() {}
void sc_input::NextTarget() {}
void sc_input::PrevTarget() {}
void sc_input::SetCommand(int) {}
void sc_input::SetvSyncCount(int) {}
void sc_input::SetFixedDeltaTime(float) {}
void sc_input::Start() {}

void sc_input::Reflect(eng::TypeBuilder<sc_input>& t) {
  using T = sc_input;
  t.Field("script_game", &T::script_game)
      .Field("opt_button", &T::opt_button)
      .Field("flag", &T::flag)
      .Field("bomb_target", &T::bomb_target)
      .Field("team_score", &T::team_score)
      .Field("sprite_bomb", &T::sprite_bomb)
      .Field("color_bomb", &T::color_bomb)
      .Field("ui_but_zoom", &T::ui_but_zoom)
      .Field("ui_but_camera", &T::ui_but_camera)
      .Field("ui_but_sel_weap", &T::ui_but_sel_weap)
      .Field("ui_but_squad", &T::ui_but_squad)
      .Field("ui_but_run", &T::ui_but_run)
      .Field("ui_but_aim", &T::ui_but_aim)
      .Field("ui_but_menu", &T::ui_but_menu)
      .Field("ui_but_dismount", &T::ui_but_dismount)
      .Field("ui_but_list", &T::ui_but_list)
      .Field("ui_but_chat", &T::ui_but_chat)
      .Field("ui_but_voice", &T::ui_but_voice)
      .Field("ui_but_exit", &T::ui_but_exit)
      .Field("but_v_a", &T::but_v_a)
      .Field("but_v_ae", &T::but_v_ae)
      .Field("but_v_c", &T::but_v_c)
      .Field("but_v_l", &T::but_v_l)
      .Field("but_v_b", &T::but_v_b)
      .Field("but_fire", &T::but_fire)
      .Field("but_defence", &T::but_defence)
      .Field("attack_area", &T::attack_area)
      .Field("joystick", &T::joystick)
      .Field("joystick_free_cam", &T::joystick_free_cam)
      .Field("cross_hit", &T::cross_hit)
      .Field("cross", &T::cross)
      .Field("cross_dir", &T::cross_dir)
      .Field("cross_knight", &T::cross_knight)
      .Field("select_weap_icon", &T::select_weap_icon)
      .Field("helmet_view", &T::helmet_view)
      .Field("img_health", &T::img_health)
      .Field("img_health_horse", &T::img_health_horse)
      .Field("img_health_shield", &T::img_health_shield)
      .Field("img_health_profile", &T::img_health_profile)
      .Field("img_level", &T::img_level)
      .Field("img_stamina", &T::img_stamina)
      .Field("img_avatar", &T::img_avatar)
      .Field("img_spec_avatar", &T::img_spec_avatar)
      .Field("img_spec_weapon", &T::img_spec_weapon)
      .Field("bomb", &T::bomb)
      .Field("bar_level", &T::bar_level)
      .Field("bar_health", &T::bar_health)
      .Field("bar_stamina", &T::bar_stamina)
      .Field("bar_horse_health", &T::bar_horse_health)
      .Field("bar_tarhsform", &T::bar_tarhsform)
      .Field("bar", &T::bar)
      .Field("text_bar", &T::text_bar)
      .Field("bar_profile_health", &T::bar_profile_health)
      .Field("bar_soldiers", &T::bar_soldiers)
      .Field("but_ready_fight", &T::but_ready_fight)
      .Field("but_free_cam", &T::but_free_cam)
      .Field("text_brt", &T::text_brt)
      .Field("text_timer", &T::text_timer)
      .Field("text_vote_info", &T::text_vote_info)
      .Field("text_vote_reason", &T::text_vote_reason)
      .Field("text_vote_yes", &T::text_vote_yes)
      .Field("text_vote_no", &T::text_vote_no)
      .Field("text_level", &T::text_level)
      .Field("text_stamina", &T::text_stamina)
      .Field("text_winner", &T::text_winner)
      .Field("text_spec_name", &T::text_spec_name)
      .Field("input_man", &T::input_man)
      .Field("input_spectator", &T::input_spectator)
      .Field("input_spec_profile", &T::input_spec_profile)
      .Field("input_spec_bot", &T::input_spec_bot)
      .Field("input_free_cam", &T::input_free_cam)
      .Field("input_horse", &T::input_horse)
      .Field("input_timer", &T::input_timer)
      .Field("input_voice", &T::input_voice)
      .Field("input_vote", &T::input_vote)
      .Field("input_team_score", &T::input_team_score)
      .Field("input_scores", &T::input_scores)
      .Field("list_info", &T::list_info)
      .Field("list_kills", &T::list_kills)
      .Field("list_weapon", &T::list_weapon)
      .Field("damage_player", &T::damage_player)
      .Field("damage_enemy", &T::damage_enemy)
      .Field("label_help_fire", &T::label_help_fire)
      .Method("CloseVoteWindow", &T::CloseVoteWindow)
      .Method("VotePlus", &T::VotePlus)
      .Method("SetAvatar", &T::SetAvatar)
      .Method("NextCamera", &T::NextCamera)
      .Method("NextCameraBot", &T::NextCameraBot)
      .Method("NextCameraFree", &T::NextCameraFree)
      .Method("NextTarget", &T::NextTarget)
      .Method("PrevTarget", &T::PrevTarget)
      .Method("SetCommand", &T::SetCommand)
      .Method("SetvSyncCount", &T::SetvSyncCount)
      .Method("SetFixedDeltaTime", &T::SetFixedDeltaTime);
}
ENG_DEFINE_COMPONENT(sc_input)

void sc_enemy_point::Update() {}
void sc_enemy_point::Reflect(eng::TypeBuilder<sc_enemy_point>& t) {
  using T = sc_enemy_point;
  t.Field("plane", &T::plane)
      .Field("arrow", &T::arrow)
      .Field("speed", &T::speed);
}
ENG_DEFINE_COMPONENT(sc_enemy_point)

void sc_exit_arrow::Update() {}
void sc_exit_arrow::Reflect(eng::TypeBuilder<sc_exit_arrow>& t) {
  using T = sc_exit_arrow;
  t.Field("target", &T::target)
      .Field("mesh", &T::mesh);
}
ENG_DEFINE_COMPONENT(sc_exit_arrow)
