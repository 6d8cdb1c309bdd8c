// Type description of the bomb, compiled once here.
#include "battle/siege/sc_bomb.h"

#include "battle/game/manager/sc_game.h"
#include "engine/core/fields.h"

void sc_bomb::Base() {
  condition = EnumCondition::None;
  if (script_game && script_game->game_setting && script_game->game_setting->bomb_base_point)
    transform()->SetPosition(script_game->game_setting->bomb_base_point->position());
}

void sc_bomb::Reflect(eng::TypeBuilder<sc_bomb>& t) {
  t.Field("condition", &sc_bomb::condition).Field("target_point_index", &sc_bomb::target_point_index);
}
ENG_DEFINE_COMPONENT(sc_bomb)
