// The horse's state stream: what the owner writes, how a copy checks and takes it, and how
// the copy glides toward it.
#include "battle/characters/soldier/sc_horse_network.h"

#include <algorithm>
#include <cmath>

#include "battle/characters/soldier/sc_horse.h"
#include "battle/characters/soldier/stream_follow.h"
#include "battle/game/manager/sc_game.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"

namespace {

using eng::Vector3;

// Bounds on what a packet may carry. Health may go below zero, down to minus this bound, while
// health_max must be at least 1.
constexpr int kMaxHealth = 1000000;
constexpr int kRiderlessTeam = 2;  // a horse whose rider died tramples both sides
constexpr float kMaxAnimSpeed = 100;
// Clips run from 0 to kAnimCount - 1, so 15 is the last one accepted.
constexpr int kLastAnim = sc_horse::kAnimCount - 1;

bool Within(int v, int lo, int hi) { return v >= lo && v <= hi; }

// A packet is read whole into this before the horse is touched, so a refused one changes nothing.
struct HorseState {
  Vector3 position, angles, velocity, body;
  int horse = 0, health = 0, health_max = 0, team = 0, team_spawn = 0, man_id = 0, anim = 0;
  float anim_speed = 0;
};

// Returns the first reason to refuse the packet, or an empty string when it may be taken.
std::string Check(const sc_horse& h, const HorseState& s) {
  for (const Vector3* v : {&s.position, &s.angles, &s.velocity, &s.body})
    if (!eng::IsFinite(*v)) return "a position, angle or velocity that is not finite";
  // Without a game or its info the model is checked only for being negative, and both team counts
  // fall back to 2.
  const sc_game* game = h.script_game.get();
  const sc_info* info = game ? game->script_info.get() : nullptr;
  if (s.horse < 0 || (info && s.horse >= static_cast<int>(info->objects.size())))
    return "horse model " + std::to_string(s.horse);
  if (!Within(s.health_max, 1, kMaxHealth) || !Within(s.health, -kMaxHealth, kMaxHealth))
    return "health " + std::to_string(s.health) + " of " + std::to_string(s.health_max);
  const int teams = game ? static_cast<int>(game->team.size()) : 2;
  // With two teams the upper bound is max(1, 2) = 2, so -1 to 2 pass and a riderless horse is not
  // refused.
  if (!Within(s.team, -1, std::max(teams - 1, kRiderlessTeam))) return "team " + std::to_string(s.team);
  const int spawn_teams = game ? static_cast<int>(game->team_controll.size()) : 2;
  if (!Within(s.team_spawn, -1, spawn_teams - 1)) return "spawn team " + std::to_string(s.team_spawn);
  if (s.man_id < 0) return "rider view " + std::to_string(s.man_id);
  // The finite test is needed beside the range test: NaN compares false with everything and would
  // pass the second one.
  if (!std::isfinite(s.anim_speed) || std::fabs(s.anim_speed) > kMaxAnimSpeed)
    return "clip speed " + std::to_string(s.anim_speed);
  if (!Within(s.anim, 0, kLastAnim)) return "clip " + std::to_string(s.anim);
  return {};
}

}  // namespace

// In a room the component stays. Otherwise the horse's view reference is cleared along with the
// view, and the component removes itself.
void sc_horse_network::Awake() {
  script_horse = GetComponent<sc_horse>();
  rigid_body = GetComponent<eng::Rigidbody>();
  if (eng::Network::InRoom()) return;
  if (script_horse) script_horse->net_view = nullptr;
  if (auto* view = GetComponent<eng::NetworkView>()) eng::Destroy(view);
  eng::Destroy(this);
}

void sc_horse_network::Update() {
  sc_horse* h = script_horse.get();
  if (!h || !h->net_view) return;
  if (h->net_view->IsMine()) {
    // Physics is switched on only when ownership begins, including the first owned frame, so a
    // later kinematic setting is not overwritten every frame.
    if (is_mine != EnumBool::True) {
      is_mine = EnumBool::True;
      if (rigid_body) rigid_body->SetKinematic(false);
    }
    return;
  }
  const float dt = h->script_game ? h->script_game->DeltaTime : eng::Time::deltaTime();
  // The share of the gap closed this frame: 0.02 s gives 0.2, and 0.1 s or longer gives 1, which
  // lands on the target.
  const float follow = std::clamp(dt * 10, 0.0f, 1.0f);
  is_mine = EnumBool::False;
  if (rigid_body) {
    rigid_body->SetKinematic(true);
    const Vector3 v = rigid_body->velocity();
    // Leftover body speed fades by 5 per second, and anything above 10 is cleared at once.
    rigid_body->SetVelocity(v.magnitude() > 10 ? Vector3::zero() : Vector3::MoveTowards(v, Vector3::zero(), dt * 5));
  }
  h->velocity = Vector3::Lerp(h->velocity, velocity, follow);
  // A dead horse's copy still follows the velocity, but its pose and lean are no longer driven
  // from here.
  if (h->death) return;
  eng::Transform* t = transform();
  stream_follow::FollowPose(*t, correctPlayerPos, correctPlayerRot, kJumpDistance, follow, dt);
  // A zero lean, which the owner also sends when it has no body, leaves the body's rotation as it
  // is.
  if (h->body && body_rotation != Vector3::zero())
    h->body->SetLocalRotation(
        eng::Quaternion::Lerp(h->body->localRotation(), eng::Quaternion::Euler(body_rotation), dt * 10));
}

// The order and types written here must match those in Read, since values are told apart only by
// position.
void sc_horse_network::OnSerializeNetworkView(eng::NetworkStream& stream) {
  sc_horse* h = script_horse.get();
  if (!h) return;
  if (!stream.isWriting()) return Read(stream);
  const eng::Transform* t = transform();
  stream.SendNext(t->position());
  stream.SendNext(t->eulerAngles());
  stream.SendNext(h->velocity);
  stream.SendNext(h->body ? h->body->localEulerAngles() : Vector3::zero());
  for (int v : {h->horse, h->health, h->health_max, h->team, h->team_spawn, h->man_id}) stream.SendNext(v);
  stream.SendNext(h->anim_speed);
  stream.SendNext(static_cast<int>(h->anim_network));
}

void sc_horse_network::Read(eng::NetworkStream& stream) {
  sc_horse& h = *script_horse;
  HorseState s;
  StreamReader r(stream);
  r(s.position, "position")(s.angles, "angles")(s.velocity, "velocity")(s.body, "body angles")(s.horse, "horse");
  r(s.health, "health")(s.health_max, "health_max")(s.team, "team")(s.team_spawn, "team_spawn")(s.man_id, "man_id");
  r(s.anim_speed, "anim_speed")(s.anim, "anim_network");
  // A reader fault takes precedence, and Check then never sees the incomplete values.
  const std::string why = r.fault().empty() ? Check(h, s) : r.fault();
  if (!why.empty()) {
    drops_.Drop(gameObject()->name.str(), why);
    return;
  }
  // Pose, velocity and lean become targets that Update approaches; the remaining values go
  // straight to the horse.
  correctPlayerPos = s.position;
  correctPlayerRot = s.angles;
  velocity = s.velocity;
  body_rotation = s.body;
  h.horse = s.horse;
  h.health = s.health;
  h.health_max = s.health_max;
  h.team = s.team;
  h.team_spawn = s.team_spawn;
  h.man_id = s.man_id;
  h.anim_speed = s.anim_speed;
  // The cast relies on Check having held the number within 0 to kLastAnim.
  h.anim_network = static_cast<EnumAnimAnimal>(s.anim);
}

void sc_horse_network::Reflect(eng::TypeBuilder<sc_horse_network>& t) {
  using T = sc_horse_network;
  t.Field("script_horse", &T::script_horse)
      .Field("rigid_body", &T::rigid_body)
      .Field("is_mine", &T::is_mine)
      .Field("correctPlayerPos", &T::correctPlayerPos)
      .Field("correctPlayerRot", &T::correctPlayerRot)
      .Field("velocity", &T::velocity)
      .Field("body_rotation", &T::body_rotation);
}
ENG_DEFINE_COMPONENT(sc_horse_network)
