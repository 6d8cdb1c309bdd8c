// The field-battle driver's part that soldiers read.
#include "battle/game/field/sc_fight.h"

#include "engine/core/fields.h"

void sc_fight::DeathHorse(const std::shared_ptr<ClassFU>&) {}

void sc_fight::Reflect(eng::TypeBuilder<sc_fight>& t) {
  t.Field("near_battle", &sc_fight::near_battle)
      .Field("can_attack", &sc_fight::can_attack)
      .Field("castle", &sc_fight::castle)
      .Field("defence_angle", &sc_fight::defence_angle)
      .Field("attack_angle", &sc_fight::attack_angle);
}
ENG_DEFINE_COMPONENT(sc_fight)
