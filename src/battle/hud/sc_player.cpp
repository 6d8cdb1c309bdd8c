#include "battle/hud/sc_player.h"

#include "battle/characters/soldier/sc_man.h"
#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "menu/widgets/ui_feeds.h"
#include "engine/core/random.h"

void gui_damage::AddElement(int icon, const std::string& text) {
  if (!elements.empty()) elements.back().hold = 0;
  elements.push_back({icon, text, 1.0f, 0.5f});
}

void sc_camera2::ExplosionEffect(float power) {
  explosion_power = power;
  explosion_offset = {eng::Random::Range(-power, power), eng::Random::Range(-power, power)};
}

void sc_player::SetPlayer(sc_man* man) {
  script_man = man;
  dead = false;
  if (!man) return;
  man->gameObject()->layer = 17;
  if (script_camera) script_camera->target = man->transform();
}

void sc_player::ResetPlayer() {
  script_man = nullptr;
  horse = false;
}

void gui_damage::Reflect(eng::TypeBuilder<gui_damage>&) {}
ENG_DEFINE_COMPONENT(gui_damage)

void sc_input::OpenVoteWindow(const std::string& name, const std::string& reason, EnumVoteType type) {
  vote_name = name;
  vote_reason = reason;
  vote_type = type;
  vote_window = true;
}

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

void sc_camera2::Reflect(eng::TypeBuilder<sc_camera2>& t) {
  using T = sc_camera2;
  t.Field("target", &T::target)
      .Field("start_position", &T::start_position)
      .Field("camera_main_transform", &T::camera_main_transform)
      .Field("controll", &T::controll)
      .Field("mobile", &T::mobile)
      .Method("ExplosionEffect", &T::ExplosionEffect)
      .Method("SetRotationHor", &T::SetRotationHor);
}
ENG_DEFINE_COMPONENT(sc_camera2)

void sc_player::Reflect(eng::TypeBuilder<sc_player>& t) {
  t.Field("script_man", &sc_player::script_man).Field("script_camera", &sc_player::script_camera);
}
ENG_DEFINE_COMPONENT(sc_player)
