#pragma once
// Who may have struck. A blow is resolved on the attacker's machine and reaches the other
// copies as a remote call (a soldier's damage, shield damage and hit reaction, a horse's
// damage) naming its attacker by view id. A copy takes it from the one who runs the victim
// (who streams its health anyway), a blow without attacker from the master client (the
// room's own harms), and otherwise only when the attacker exists, the sender runs it, it is
// of the other team where the target needs that (no mode has friendly fire), and it stands
// within its weapon's reach plus a latency margin, or the sender announced a shot of it
// whose projectile still flies. A refused blow changes nothing; its log line comes at most
// once a second per sender.
#include <string>

#include "engine/math/vector.h"

class sc_game;
class sc_man;
namespace eng {
class NetworkView;
}

namespace blow {

// What was struck. A soldier's own team never harms him; a shield takes blows and arrows of
// either team (its collider is struck whoever swings or shoots); a horse takes arrows of
// either team, blades of the other (a riderless horse, team 2, of both).
enum class Target { Soldier, Shield, Horse };

struct Victim {
  const eng::NetworkView* view = nullptr;
  sc_game* game = nullptr;
  int team = 0;
  eng::Vector3 position;
  float speed = 0;
  std::string name;  // for the log line
};

// The margins: the blade's sweep and the bodies, and how far both may move while the blow
// and the positions travel (speeds are capped: a stream may claim any).
inline constexpr float kReachMargin = 2.0f;
inline constexpr float kLatencySeconds = 0.5f;
inline constexpr float kMaxSpeed = 15.0f;
// Below any weapon's reach (a weaponless soldier's fists).
inline constexpr float kMinReach = 1.5f;
// A shot stays announced this long after its projectile's life.
inline constexpr float kShotMarginSeconds = 1.0f;

// The view id a blow names its attacker by; 0 for none.
int AttackerId(const sc_man* attacker);
// Whether the remote call now running may carry this blow; logs a refusal.
bool Accept(const char* call, Target target, const Victim& victim, int attacker);
// Notes a shot another machine announced for its shooter (the receiver checked the sender
// runs it), for `life` seconds of its projectile.
void NoteShot(sc_game& game, int shooter, float life);
// Whether the shooter has an announced shot still flying.
bool ShotLive(const sc_game* game, int shooter);
// A soldier's melee reach: the longest of his weapons' (info element 1, twice, plus half a
// metre, as an unseen soldier's blow reaches), at least kMinReach.
float Reach(const sc_man& m);

}  // namespace blow
