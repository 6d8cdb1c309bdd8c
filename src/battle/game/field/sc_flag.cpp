// Type description of the flag, compiled once here.
#include "battle/game/field/sc_flag.h"

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "engine/core/fields.h"

void sc_flag::SetBasePoint(int index) {
  if (!script_game || !script_game->game_setting) return;
  const auto& areas = script_game->game_setting->spawn_area;
  if (index >= 0 && index < static_cast<int>(areas.size()) && areas[static_cast<size_t>(index)])
    base_point = areas[static_cast<size_t>(index)]->flag_point;
}

void sc_flag::FlagBase() {
  condition = EnumCondition::Base;
  owner = nullptr;
  if (!base_point) return;
  transform()->SetPosition(base_point->position());
  transform()->SetRotation(base_point->rotation());
}

void sc_flag::Reflect(eng::TypeBuilder<sc_flag>& t) {
  t.Field("team", &sc_flag::team)
      .Field("condition", &sc_flag::condition)
      .Field("base_point", &sc_flag::base_point)
      .Field("owner", &sc_flag::owner)
      .Field("script_game", &sc_flag::script_game);
}
ENG_DEFINE_COMPONENT(sc_flag)
