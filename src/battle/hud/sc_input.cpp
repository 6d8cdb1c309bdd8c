#include "battle/hud/sc_input.h"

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
  t.Field("damage_enemy", &T::damage_enemy)
      .Field("damage_player", &T::damage_player)
      .Field("input_scores", &T::input_scores)
      .Field("input_team_score", &T::input_team_score)
      .Field("ui_but_chat", &T::ui_but_chat)
      .Field("ui_but_list", &T::ui_but_list)
      .Field("ui_but_voice", &T::ui_but_voice)
      .Field("ui_but_exit", &T::ui_but_exit)
      .Field("but_ready_fight", &T::but_ready_fight)
      .Field("ui_but_squad", &T::ui_but_squad)
      .Field("team_score", &T::team_score)
      .Field("text_timer", &T::text_timer)
      .Field("input_timer", &T::input_timer)
      .Field("text_winner", &T::text_winner)
      .Field("bar_soldiers", &T::bar_soldiers)
      .Field("list_info", &T::list_info)
      .Field("list_kills", &T::list_kills);
}
ENG_DEFINE_COMPONENT(sc_input)

void sc_enemy_point::Update() {}
void sc_enemy_point::Reflect(eng::TypeBuilder<sc_enemy_point>&) {}
ENG_DEFINE_COMPONENT(sc_enemy_point)

void sc_exit_arrow::Update() {}
void sc_exit_arrow::Reflect(eng::TypeBuilder<sc_exit_arrow>&) {}
ENG_DEFINE_COMPONENT(sc_exit_arrow)
