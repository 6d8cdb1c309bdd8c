#pragma once
// Small look-ups the AI's files share: the soldier's weapon, teams and flags read through
// the battle manager, random draws with both ends included, angle folding, headings.
#include <cmath>
#include <memory>
#include <vector>

#include "battle/characters/ai/sc_bot.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/characters/soldier/sc_man_lookup.h"
#include "battle/game/manager/sc_game.h"
#include "data/functions.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/math/mathf.h"

namespace bot_detail {

template <class T, class R>
T* As(const R& ref) {
  return ref ? dynamic_cast<T*>(ref.get()) : nullptr;
}

using soldier::KickType;

inline bool Ranged(const sc_man& m) {
  const ClassKickType* k = KickType(m);
  return k && k->type == EnumWeaponType::bow;
}

inline bool Melee(const sc_man& m) {
  const ClassKickType* k = KickType(m);
  return k && k->type == EnumWeaponType::sword;
}

// The weapon's length: element 1 of its object record's numbers, 0 without one.
inline float Reach(const sc_man& m) {
  if (!m.current_weapon || !m.current_weapon->info || m.current_weapon->info->info.size() < 2) return 0;
  return m.current_weapon->info->info[1];
}

// A couching weapon: element 0 of the object's flags.
inline bool LanceFlag(const sc_man& m) { return soldier::LanceInHand(m); }

inline ClassTeam* TeamOf(const sc_game* game, int team) {
  if (!game || team < 0 || team >= static_cast<int>(game->team.size())) return nullptr;
  return game->team[static_cast<size_t>(team)].get();
}

// The soldiers of a side; an empty list for a side the battle does not have.
inline const std::vector<eng::Ref<eng::Behaviour>>& TeamMen(const sc_game* game, int team) {
  static const std::vector<eng::Ref<eng::Behaviour>> none;
  const ClassTeam* t = TeamOf(game, team);
  return t ? t->man : none;
}

inline bool Alive(const sc_man* m) { return m && !m->death; }

// Uniform integer a..b, both ends possible.
inline int RandomInt(int a, int b) { return eng::Random::Range(a, b + 1); }
inline float RandomFloat(float a, float b) { return eng::Random::Range(a, b); }

inline float Fold(float angle) { return Functions::AngleSingle180(angle); }

inline eng::Vector3 LookAngles(const eng::Vector3& delta) {
  return eng::Quaternion::LookRotation(delta).eulerAngles();
}
// LookAngles(delta).y alone.
inline float LookYaw(const eng::Vector3& delta) { return eng::Quaternion::LookRotation(delta).eulerAngleY(); }

inline float HorizontalDistance(const eng::Vector3& a, const eng::Vector3& b) {
  return eng::Vector3(a.x - b.x, 0, a.z - b.z).magnitude();
}

inline float FrameTime(const sc_game* game) { return game ? game->DeltaTime : eng::Time::deltaTime(); }

// The soldier walks straight ahead, turning to the heading on the way.
inline void WalkStraight(sc_man& m, float heading) {
  m.Run(m.transform()->forward(), eng::Vector3(0, 0, 1), heading, true);
}

// The compass heading in degrees from one point to another.
inline float Heading(const eng::Vector3& from, const eng::Vector3& to) {
  return std::atan2(to.x - from.x, to.z - from.z) * eng::Mathf::Rad2Deg;
}

inline sc_bot* BotOf(const sc_man* m) { return m ? As<sc_bot>(m->script_bot) : nullptr; }

// Advance and follow put a squad's marker this far ahead.
inline constexpr float kSquadAhead = 10;

}  // namespace bot_detail
