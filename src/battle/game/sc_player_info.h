#pragma once
// A participant of a battle (human or bot). So far it keeps what the score list shows; the
// state stream and the remote calls come with the battle manager.
#include <string>

#include "engine/core/object.h"

class sc_man;

class sc_player_info : public eng::Behaviour {
  ENG_COMPONENT(sc_player_info, eng::Behaviour)
 public:
  int team = 0;  // negative: no side
  std::string profile_name;
  bool player_controll = false;  // the local player's own record
  bool player = false;           // a human, not a bot
  bool death = false;            // dead now
  bool admin = false;
  int platform = 0;
  int money = 0;
  int kills = 0;
  int deaths = 0;
  eng::Ref<sc_man> script_man;  // the participant's soldier, linked by the soldier

  static void Reflect(eng::TypeBuilder<sc_player_info>& t);
};
