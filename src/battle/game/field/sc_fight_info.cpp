#include "battle/game/field/sc_fight_info.h"

#include "engine/core/fields.h"

void sc_fight_info::Start() { gameObject()->SurviveSceneChanges(); }

void sc_fight_info::Reflect(eng::TypeBuilder<sc_fight_info>& t) {
  using T = sc_fight_info;
  t.Field("tower", &T::tower).Field("team", &T::team).Field("landscape", &T::landscape);
}
ENG_DEFINE_COMPONENT(sc_fight_info)
