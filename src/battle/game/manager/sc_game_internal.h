#pragma once
// Look-ups the battle manager's set-up, rounds and spawning share.
#include <memory>
#include <stdexcept>
#include <string>

#include "battle/game/manager/sc_game.h"
#include "data/sc_info.h"
#include "engine/core/object.h"
#include "engine/net/network.h"
#include "language/sc_language.h"
#include "battle/characters/soldier/list_at.h"

namespace game_detail {

// Field modes have no rounds, participants, bots or score panel.
inline bool IsFieldMode(EnumGameMod m) {
  return m == EnumGameMod::Battle || m == EnumGameMod::CustomBattle || m == EnumGameMod::Empty;
}
inline bool IsRoundMode(EnumGameMod m) { return !IsFieldMode(m) && m != EnumGameMod::Change; }

// Offline, or the master client of the room: who runs the round machine.
inline bool Decides() { return !eng::Network::InRoom() || eng::Network::IsMasterClient(); }

using soldier::At;

inline ClassClan* Clan(const sc_info* info, int clan) { return info ? At(info->clan, clan) : nullptr; }

// The clan's soldier set for a mode; null when the content has none.
inline ClassClanGameMod* ClanMode(const sc_info* info, int clan, EnumGameMod mode) {
  ClassClan* c = Clan(info, clan);
  return c && c->game_mods ? At(c->game_mods->mod, static_cast<int>(mode)) : nullptr;
}

inline const ClassObject* ObjectAt(const sc_info* info, int index) {
  return info ? At(info->objects, index) : nullptr;
}

// A row of one of the language store's tables; empty without a store, a written table or
// that row.
inline std::string TableText(const sc_language* language, std::shared_ptr<ClassLanguage> sc_language::* table,
                             int row) {
  if (!language || !(language->*table) || (language->*table)->language.empty()) return {};
  try {
    return language->GetText(language->*table, row);
  } catch (const std::out_of_range&) {
    return {};
  }
}

// A copy of an object template at a pose: online a networked creation (a player object for
// the local player's own things, else a room object); offline a plain instance. Null when
// the template is missing or the creation is refused.
eng::Object* Create(eng::Object* tpl, const eng::Vector3& position, const eng::Quaternion& rotation, bool mine);

}  // namespace game_detail
