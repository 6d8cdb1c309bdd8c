// The field-battle driver's part that soldiers read.
#include "battle/game/field/sc_fight.h"

#include "engine/core/fields.h"

void sc_fight::DeathHorse(const std::shared_ptr<ClassFU>&) {}

void sc_fight::Reflect(eng::TypeBuilder<sc_fight>& t) {
  t.Field("near_battle", &sc_fight::near_battle)
      .Field("can_attack", &sc_fight::can_attack)
      .Field("castle", &sc_fight::castle)
      .Field("defence_angle", &sc_fight::defence_angle)
      .Field("attack_angle", &sc_fight::attack_angle)
      .Field("tactic_team", &sc_fight::tactic_team)
      .Field("set_landscape", &sc_fight::set_landscape)
      .Field("fire_stone_active", &sc_fight::fire_stone_active)
      .Field("fire_stones", &sc_fight::fire_stones)
      .Method("AddUnits", &sc_fight::AddUnits);
}
ENG_DEFINE_COMPONENT(sc_fight)
