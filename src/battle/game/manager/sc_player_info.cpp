#include "battle/game/manager/sc_player_info.h"

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "engine/core/fields.h"

#include <algorithm>

void sc_player_info::Start() {}
void sc_player_info::Update() {}
void sc_player_info::OnSerializeNetworkView(eng::NetworkStream&) {}

void sc_player_info::Ready() {
  spawn_timer = 0;
  ready = true;
}

void sc_player_info::SetSpawnTimer(float seconds) {
  spawn_timer = seconds;
  ready = false;
}

void sc_player_info::Alive() {
  death = false;
  ready = false;
  spawn_timer = 0;
}

void sc_player_info::Death(float seconds) {
  script_man = nullptr;
  death = true;
  ready = chosen = buyed = false;
  spawn_timer = seconds;
  ++deaths;
}

void sc_player_info::AddMoney(int amount) {
  const ClassGameModInfo* mode = script_game ? script_game->ModInfo() : nullptr;
  const int cap = mode ? std::max(mode->max_money, 0) : 0;
  money = static_cast<int>(std::clamp<long long>(static_cast<long long>(money) + amount, 0, cap));
}

void sc_player_info::Reflect(eng::TypeBuilder<sc_player_info>& t) {
  using T = sc_player_info;
  t.Field("profile_name", &T::profile_name)
      .Field("profile_id", &T::profile_id)
      .Field("player_controll", &T::player_controll)
      .Field("player", &T::player)
      .Field("death", &T::death)
      .Field("admin", &T::admin)
      .Field("team", &T::team)
      .Field("platform", &T::platform)
      .Field("money", &T::money)
      .Field("kills", &T::kills)
      .Field("deaths", &T::deaths)
      .Field("script_game", &T::script_game)
      .Field("script_man", &T::script_man);
}
ENG_DEFINE_COMPONENT(sc_player_info)
