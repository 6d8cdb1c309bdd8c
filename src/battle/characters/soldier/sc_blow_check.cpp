/*
 * Decides whether a remote call may carry a blow. Accept first lets through calls that need no
 * proof, then looks up the named attacker and checks sender, team, distance and announced shots,
 * leaving a reason in a string when one fails; an empty reason means yes. NoteShot fills the
 * battle's list of announced shots, which ShotLive reads, so a shot has to be noted before its hit
 * arrives. Refusals are counted per sender in the battle as well.
 */
#include "battle/characters/soldier/sc_blow_check.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "battle/characters/soldier/sc_horse.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/net/network.h"

namespace blow {

namespace {

// Whether `actor` runs the view: its owner, or the master for what the room owns.
bool Runs(const eng::NetworkView& view, int actor) {
  // Owner numbers of zero or less fall through to the master; with no master known, nobody runs
  // the view.
  if (view.owner_actor > 0) return view.owner_actor == actor;
  const eng::NetworkPlayerPtr master = eng::Network::MasterClient();
  return master && master->actor_number == actor;
}

bool IsMaster(int actor) {
  const eng::NetworkPlayerPtr master = eng::Network::MasterClient();
  return master && master->actor_number == actor;
}

// NaN or infinity becomes the cap, which keeps the reach computed in Accept finite.
float Capped(float speed) { return std::isfinite(speed) ? std::clamp(speed, 0.0f, kMaxSpeed) : kMaxSpeed; }

// A soldier's speed: on horseback the horse's.
float SpeedOf(const sc_man& m) {
  if (const auto* h = dynamic_cast<const sc_horse*>(m.script_horse.get())) return Capped(h->velocity.magnitude());
  return Capped(m.current_velocity.magnitude());
}

// One line a second per sender, with the count of refusals in between; kept by the battle.
void LogRefusal(sc_game* game, int actor, const std::string& line) {
  static std::map<int, sc_game::BlowRefusals> no_battle;
  sc_game::BlowRefusals& s = (game ? game->blow_refusals : no_battle)[actor];
  const float now = eng::Time::realtimeSinceStartup();
  // A clock behind the last line is a new run's (the runtime was reset).
  if (s.last >= 0 && now >= s.last && now - s.last < 1) {
    ++s.quiet;
    return;
  }
  // Refusals at 0, 0.2, 0.5 and 1.1 seconds give two lines, the second ending in "(and 2 more
  // refused)".
  eng::LogWarning(line + (s.quiet > 0 ? " (and " + std::to_string(s.quiet) + " more refused)" : std::string()));
  s.last = now;
  s.quiet = 0;
}

}  // namespace

// An attacker without a view also gives 0, which Accept then treats as a harm of the room.
int AttackerId(const sc_man* attacker) { return attacker && attacker->net_view ? attacker->net_view->view_id : 0; }

float Reach(const sc_man& m) {
  // An info value of 1.2 gives 2.9 m; 0.4 gives 1.3 m, so the floor of 1.5 m stands.
  float reach = kMinReach;
  for (const auto& w : m.weapon)
    if (w && w->info && w->info->info.size() > 1 && std::isfinite(w->info->info[1]))
      reach = std::max(reach, w->info->info[1] * 2 + 0.5f);
  return reach;
}

void NoteShot(sc_game& game, int shooter, float life) {
  if (shooter <= 0) return;
  const float now = eng::Time::realtimeSinceStartup();
  auto& shots = game.announced_shots;
  // Expired entries go before the size test, so a live shot is dropped, oldest first, only when
  // live ones fill the list. An end over 60 s ahead must come from an earlier clock, since life
  // and margin add up to 31 s at most.
  std::erase_if(shots, [now](const sc_game::AnnouncedShot& s) { return s.until <= now || s.until > now + 60; });
  if (shots.size() >= sc_game::kMaxAnnouncedShots) shots.erase(shots.begin());
  const float seconds = std::isfinite(life) ? std::clamp(life, 0.0f, 30.0f) : 0.0f;
  shots.push_back({shooter, now + seconds + kShotMarginSeconds});
}

bool ShotLive(const sc_game* game, int shooter) {
  if (!game || shooter <= 0) return false;
  const float now = eng::Time::realtimeSinceStartup();
  return std::any_of(game->announced_shots.begin(), game->announced_shots.end(), [&](const sc_game::AnnouncedShot& s) {
    return s.shooter_view == shooter && s.until > now && s.until <= now + 60;
  });
}

bool Accept(const char* call, Target target, const Victim& victim, int attacker) {
  const eng::NetworkPlayerPtr sender = eng::Network::Sender();
  if (!sender || sender->is_local || !victim.view || !eng::Network::InRoom()) return true;
  const int actor = sender->actor_number;
  // The victim's own machine: it streams the health anyway.
  if (Runs(*victim.view, actor)) return true;
  std::string why;
  if (attacker == 0) {
    // The room's own harms (the cauldron, towers, explosions) run on the master.
    if (IsMaster(actor)) return true;
    why = "it names no attacker";
  } else {
    // The order of the tests matters: Runs dereferences the view, which is known to exist once a
    // soldier was found on it.
    const eng::NetworkView* view = eng::NetworkView::Find(attacker);
    const sc_man* a = view ? view->GetComponent<sc_man>() : nullptr;
    if (!a) {
      why = "its attacker " + std::to_string(attacker) + " is no soldier here";
    } else if (!Runs(*view, actor)) {
      why = "its attacker " + std::to_string(attacker) + " is not the sender's";
    } else {
      const bool same_team = a->team == victim.team;
      const float distance = eng::Vector3::Distance(a->transform()->position(), victim.position);
      // With a reach of 2.9 m and speeds of 5 and 3, the limit is 2.9 + 2 + 0.5 * 8 = 8.9 m. A
      // distance that is not finite never counts as near.
      const float reach = Reach(*a) + kReachMargin + kLatencySeconds * (SpeedOf(*a) + Capped(victim.speed));
      const bool near = std::isfinite(distance) && distance <= reach;
      const bool shot = ShotLive(victim.game, attacker);
      const std::string far = "its attacker " + std::to_string(attacker) + " stands " + std::to_string(distance) +
                              " m off (reach " + std::to_string(reach) + " m) with no shot in flight";
      switch (target) {
        case Target::Soldier:
          if (same_team)
            why = "its attacker " + std::to_string(attacker) + " is of the same team";
          else if (!near && !shot)
            why = far;
          break;
        case Target::Shield:
          if (!near && !shot) why = far;
          break;
        case Target::Horse:
          // A live shot passes whatever the team. Without one, being near yet refused can only
          // mean the same team, which is how the message is chosen.
          if (!shot && !(near && !same_team))
            why = near ? "its attacker " + std::to_string(attacker) + " is of the horse's team" : far;
          break;
      }
    }
  }
  if (why.empty()) return true;
  LogRefusal(victim.game, actor, std::string(call) + " on " + victim.name + " from player " + std::to_string(actor) +
                        " refused: " + why);
  return false;
}

}  // namespace blow
