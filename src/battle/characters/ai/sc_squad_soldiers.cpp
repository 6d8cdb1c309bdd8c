#include "battle/characters/ai/sc_squad_soldiers.h"

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/siege/sc_siege.h"
#include "engine/core/fields.h"

// Placeholders until the squads land.
void sc_squad_soldiers::Start() {}
void sc_squad_soldiers::Update() {}
void sc_squad_soldiers::CreateSquad(int) {}
void sc_squad_soldiers::CreateSquadCatapult() {}
void sc_squad_soldiers::Command(int) {}
void sc_squad_soldiers::CatapultCommand(int, int) {}
void sc_squad_soldiers::SetPosition(float, float, float, float) {}
eng::Vector3 sc_squad_soldiers::MiddlePos() const { return {}; }
eng::Vector3 sc_squad_soldiers::MiddlePosCatapult() const { return {}; }
void sc_squad_soldiers::RotateTo(float) {}
void sc_squad_soldiers::CheckSquad() {}

void sc_squad_new::Start() {}
sc_squad_soldiers* sc_squad_new::AddSquad(int) { return nullptr; }

void sc_scuad_soldier::SetTeam(sc_game*, int, bool) {}
void sc_scuad_soldier::Select(bool) {}

void sc_squad_soldiers::Reflect(eng::TypeBuilder<sc_squad_soldiers>& t) {
  using T = sc_squad_soldiers;
  t.Field("script_game", &T::script_game)
      .Field("target_point", &T::target_point)
      .Field("target_man", &T::target_man)
      .Field("man", &T::man)
      .Field("siege", &T::siege)
      .Field("point", &T::point)
      .Field("siege_point", &T::siege_point)
      .Field("horses", &T::horses)
      .Field("team", &T::team)
      .Field("team_enemy", &T::team_enemy)
      .Field("squad_type", &T::squad_type)
      .Field("squad_command", &T::squad_command)
      .Field("size_x", &T::size_x)
      .Field("size_y", &T::size_y)
      .Field("distance", &T::distance)
      .Field("distance_siege", &T::distance_siege)
      .Field("wait", &T::wait)
      .Field("target_distance", &T::target_distance)
      .Field("target_angle", &T::target_angle)
      .Field("speed", &T::speed)
      .Field("wait_timer", &T::wait_timer);
  t.Method("CheckSquad", &T::CheckSquad);
}
ENG_DEFINE_COMPONENT(sc_squad_soldiers)

void sc_squad_new::Reflect(eng::TypeBuilder<sc_squad_new>& t) {
  using T = sc_squad_new;
  t.Field("team", &T::team).Field("script_game", &T::script_game).Field("squad", &T::squad).Field("squad_ob", &T::squad_ob);
}
ENG_DEFINE_COMPONENT(sc_squad_new)

void sc_scuad_soldier::Reflect(eng::TypeBuilder<sc_scuad_soldier>& t) {
  using T = sc_scuad_soldier;
  t.Field("plane", &T::plane).Field("team_point", &T::team_point).Field("plane_select", &T::plane_select);
}
ENG_DEFINE_COMPONENT(sc_scuad_soldier)
