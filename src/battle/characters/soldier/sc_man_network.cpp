// The soldier's state stream: what the owner writes, how a copy checks and takes it, and how
// the copy glides toward it frame by frame.
#include "battle/characters/soldier/sc_man_network.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/characters/soldier/sc_man.h"
#include "battle/characters/soldier/stream_follow.h"
#include "battle/game/manager/sc_game.h"
#include "data/sc_info.h"
#include "engine/anim/animator.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"

namespace {

using eng::Vector2;
using eng::Vector3;

// Bounds of streamed numbers that index nothing but must stay sane.
constexpr int kMaxHealth = 1000000;
constexpr int kLastStepMaterial = 7;
constexpr int kMaxKickIndex = 64;
constexpr int kMaxAnimatorIndex = 1024;
// Tied to an enum value: an activity numbered above this one would get its whole packet refused,
// so move the bound when the enum grows.
constexpr int kLastDoing = static_cast<int>(EnumDoing::bad_idle);
constexpr int kLastDoingLocal = static_cast<int>(sc_man::EnumDoingLocal::take_object);
// Shortest time between two log lines about dropped packets of one log.
constexpr double kDropLogSeconds = 5;

bool Finite(float f) { return std::isfinite(f); }
// Everything one packet carries, read before any of it is applied.
struct ManState {
  Vector3 position, angles, aim, velocity, current_velocity;
  Vector2 direction_defend;
  int health = 0, health_max = 0, shield_health = 0, team = 0;
  int body = 0, helmet = 0, boot = 0, shield = 0, weapon_index = 0, take_object = 0, hair = 0, head = 0;
  int kick_index = 0, step_material = 0;
  bool shielding = false, shield_inarm = false, fight = false, grounded = false;
  // Read from the packet; it stays false if the copy has no animator or the reading failed
  // earlier.
  bool has_animator = false;
  float rotation_hor = 0, rotation_ver = 0;
  bool have_projectile = false, can_attack = false;
  int weapon = 0, weapon_type = 0, doing = 0, doing_local = 0;
};

// Both ends are included.
bool Within(int v, int lo, int hi) { return v >= lo && v <= hi; }

// An object index of the content, or 0 for none. Without a content database nothing can be
// built from it anyway, so any non-negative index passes.
bool ObjectIndex(const sc_man& m, int index) {
  // With ten objects, 1 to 9 pass and 10 is refused.
  if (index == 0) return true;
  if (index < 0) return false;
  return !m.script_info || index < static_cast<int>(m.script_info->objects.size());
}

// Length of the longest list in either set, skipping null entries: lists of 4 and 7 give 7, so the
// highest index that passes is 6.
int LargestList(const std::vector<std::shared_ptr<ResourcesTransforms>>& a,
                const std::vector<std::shared_ptr<ResourcesTransforms>>& b) {
  size_t n = 0;
  for (const auto* list : {&a, &b})
    for (const auto& r : *list)
      if (r) n = std::max(n, r->path.size());
  return static_cast<int>(n);
}

// Head and hair models are looked up per voice kind; an index past every kind's list is bad.
bool ModelIndex(const sc_man& m, int index, bool hair) {
  // Zero passes even when the lists are empty.
  if (index == 0) return true;
  if (index < 0) return false;
  if (!m.script_info) return true;
  const sc_info& info = *m.script_info;
  return index < (hair ? LargestList(info.res_hair, info.res_hair_player) : LargestList(info.res_head, info.res_head_player));
}

// Why the packet is refused, or empty when it may be applied.
std::string Check(const sc_man& m, const ManState& s, bool animator_part) {
  // NaN and infinity are refused first, because one such value would stay in the eased position or
  // velocity on every later frame.
  for (const Vector3* v : {&s.position, &s.angles, &s.aim, &s.velocity, &s.current_velocity})
    if (!eng::IsFinite(*v)) return "a position, angle or velocity that is not finite";
  if (!eng::IsFinite(s.direction_defend)) return "a guard direction that is not finite";
  // Not checked against each other: a hero comes in with his stored health, which may be above his full.
  if (!Within(s.health_max, 1, kMaxHealth) || !Within(s.health, -kMaxHealth, kMaxHealth))
    return "health " + std::to_string(s.health) + " of " + std::to_string(s.health_max);
  if (!Within(s.shield_health, -kMaxHealth, kMaxHealth)) return "shield health " + std::to_string(s.shield_health);
  // A negative team is no team; otherwise one of the battle's.
  const int teams = m.script_game ? static_cast<int>(m.script_game->team.size()) : 2;
  // With two teams, -1, 0 and 1 pass. Two is also assumed while the copy has no battle manager.
  if (!Within(s.team, -1, teams - 1)) return "team " + std::to_string(s.team);
  struct {
    const char* what;
    int index;
  } objects[] = {{"body", s.body},     {"helmet", s.helmet},       {"boots", s.boot},
                 {"shield", s.shield}, {"weapon", s.weapon_index}};
  for (const auto& o : objects)
    if (!ObjectIndex(m, o.index)) return std::string(o.what) + " object " + std::to_string(o.index);
  if (s.take_object != 0) {
    const int carried = m.script_game ? static_cast<int>(m.script_game->take_object.size()) : 0;
    // Without a manager there is no list to compare with, so only negative numbers are refused.
    if (s.take_object < 0 || (m.script_game && s.take_object >= carried))
      return "carried object " + std::to_string(s.take_object);
  }
  if (!ModelIndex(m, s.head, false)) return "head " + std::to_string(s.head);
  if (!ModelIndex(m, s.hair, true)) return "hair " + std::to_string(s.hair);
  if (!Within(s.kick_index, 0, kMaxKickIndex)) return "swing " + std::to_string(s.kick_index);
  if (!Within(s.step_material, 0, kLastStepMaterial)) return "step material " + std::to_string(s.step_material);
  // These fields are checked only if they were in the packet; otherwise they just hold their
  // defaults.
  if (animator_part) {
    if (!Finite(s.rotation_hor) || !Finite(s.rotation_ver)) return "an aim angle that is not finite";
    if (!Within(s.weapon, 0, kMaxAnimatorIndex) || !Within(s.weapon_type, 0, kMaxAnimatorIndex))
      return "weapon animation " + std::to_string(s.weapon) + "/" + std::to_string(s.weapon_type);
    if (!Within(s.doing, 0, kLastDoing) || !Within(s.doing_local, 0, kLastDoingLocal))
      return "activity " + std::to_string(s.doing) + "/" + std::to_string(s.doing_local);
  }
  return {};
}

}  // namespace

// Logs the first drop at once and then at most one line per interval, counting the rest. Drops at
// 0, 1, 2 and 6 seconds give lines at 0 and 6, the second reporting 2 more.
void StreamDropLog::Drop(const std::string& who, const std::string& why) {
  ++dropped_;
  // Real time, so a paused or slowed game does not stretch the interval.
  const double now = eng::Time::realtimeSinceStartup();
  if (dropped_ > 1 && now < next_line_) {
    ++unlogged_;
    return;
  }
  std::string line = who + ": a stream packet dropped whole, " + why;
  if (unlogged_ > 0) line += " (and " + std::to_string(unlogged_) + " more since the last line)";
  eng::LogWarning(line);
  unlogged_ = 0;
  next_line_ = now + kDropLogSeconds;
}

// ---- life ----

void sc_man_network::Awake() {
  // Set before the early return, since Start, Update and the stream all work through this pointer
  // in a room.
  script_man = GetComponent<sc_man>();
  rigid_body = GetComponent<eng::Rigidbody>();
  if (eng::Network::InRoom()) return;
  // Offline the soldier is ours and nobody streams it.
  if (script_man) {
    script_man->is_mine = true;
    // Cleared before the view is destroyed, so the soldier does not hold on to it; code that tests
    // net_view then takes the offline path.
    script_man->net_view = nullptr;
  }
  if (auto* view = GetComponent<eng::NetworkView>()) eng::Destroy(view);
  eng::Destroy(this);
}

void sc_man_network::Start() {
  if (!script_man) return;
  auto* view = script_man->net_view.get();
  if (!view) return;
  // The owner is known by now: the room numbers a view right after creating it.
  script_man->is_mine = view->IsMine();
  // A copy asks for its parameters here, once ownership has been settled.
  if (!script_man->is_mine) script_man->RequestParams();
}

// Prefers the battle's own step, so copies keep pace with the game clock; engine time serves until
// a manager is found.
float sc_man_network::FrameTime() const {
  return script_man && script_man->script_game ? script_man->script_game->DeltaTime : eng::Time::deltaTime();
}

// For the owner this only notes ownership. For a copy it eases the soldier toward the targets that
// Read stored, since packets arrive less evenly than frames.
void sc_man_network::Update() {
  sc_man* m = script_man.get();
  if (!m || !m->net_view) return;
  m->is_mine = m->net_view->IsMine();
  if (m->is_mine) {
    // Done once per change of ownership, not on every frame: a repeated call would undo the
    // kinematic state that holds a rider or a seated man.
    if (is_mine != EnumBool::True) {
      is_mine = EnumBool::True;
      if (rigid_body) rigid_body->SetKinematic(false);
    }
    return;
  }
  const float dt = FrameTime();
  // At 0.02 seconds this covers a fifth of the remaining distance; from 0.1 seconds on it is 1, so
  // a slow frame lands on the target without passing it.
  const float follow = std::clamp(dt * 10, 0.0f, 1.0f);
  is_mine = EnumBool::False;
  if (rigid_body) rigid_body->SetKinematic(true);
  m->velocity = Vector3::Lerp(m->velocity, velocity, follow);
  m->current_velocity = Vector3::Lerp(m->current_velocity, current_velocity, follow);
  m->direction_defend = Vector2::Lerp(m->direction_defend, direction_defend, follow);
  if (rigid_body) {
    const Vector3 v = rigid_body->velocity();
    // The stream decides where a copy is, so leftover body speed is run down by 5 a second, or
    // dropped at once above 10.
    rigid_body->SetVelocity(v.magnitude() > 10 ? Vector3::zero() : Vector3::MoveTowards(v, Vector3::zero(), dt * 5));
  }
  if (m->animator) {
    eng::Animator& a = *m->animator;
    // The aim angles are eased here, which is why Read keeps them as targets instead of setting
    // them on the animator.
    a.SetFloat("rotation_hor", eng::Mathf::Lerp(a.GetFloat("rotation_hor"), rot_hor, dt * 5));
    a.SetFloat("rotation_ver", eng::Mathf::Lerp(a.GetFloat("rotation_ver"), rot_ver, dt * 5));
  }
  // A dead copy no longer follows the streamed pose or aim, so it stays where it fell; the easing
  // above still runs.
  if (m->death) return;
  // A rider takes his pose from the saddle in the soldier's own step.
  if (!m->script_horse) {
    eng::Transform* t = transform();
    stream_follow::FollowPose(*t, correctPlayerPos, correctPlayerRot, kJumpDistance, follow, dt);
  }
  if (m->aim_point_parent)
    m->aim_point_parent->SetLocalRotation(eng::Quaternion::Slerp(m->aim_point_parent->localRotation(),
                                                                 eng::Quaternion::Euler(aim_point_rot), dt * 10));
}

// ---- the stream ----

void sc_man_network::OnSerializeNetworkView(eng::NetworkStream& stream) {
  if (!script_man) return;
  if (stream.isWriting())
    Write(stream);
  else
    Read(stream);
}

// The order and types of these calls are the packet format. Any change here needs the same change
// in Read, or each later field is read from the wrong place.
void sc_man_network::Write(eng::NetworkStream& stream) {
  const sc_man& m = *script_man;
  const eng::Transform* t = transform();
  stream.SendNext(t->position());
  stream.SendNext(t->eulerAngles());
  // Zero fills the slot when there is no aim point, so the fields after it keep their places.
  stream.SendNext(m.aim_point_parent ? m.aim_point_parent->localEulerAngles() : Vector3::zero());
  stream.SendNext(m.velocity);
  stream.SendNext(m.current_velocity);
  stream.SendNext(m.direction_defend);
  // Fourteen whole numbers, in the same order in which Read names them.
  for (int v : {m.health, m.health_max, m.shield_health, m.team, m.current_body, m.current_helmet, m.current_boot,
                m.current_shield, m.current_weapon_index, m.current_take_object, m.current_hair, m.current_head,
                m.kick_index, m.step_material})
    stream.SendNext(v);
  for (bool v : {m.shielding, m.current_shield_inarm, m.fight, m.grounded}) stream.SendNext(v);
  // Whether the animator part follows, so a reader never reads past what was written.
  const eng::Animator* a = m.animator.get();
  stream.SendNext(a != nullptr);
  if (!a) return;
  stream.SendNext(a->GetFloat("rotation_hor"));
  stream.SendNext(a->GetFloat("rotation_ver"));
  stream.SendNext(a->GetBool("have_projectile"));
  stream.SendNext(a->GetBool("can_attack"));
  for (const char* name : {"weapon", "weapon_type", "doing", "doing_local"}) stream.SendNext(a->GetInteger(name));
}

// Works in two phases: the packet is read into a local state and checked, and only then applied. A
// refused packet changes nothing on the soldier, who goes on gliding to the last accepted targets.
void sc_man_network::Read(eng::NetworkStream& stream) {
  sc_man& m = *script_man;
  ManState s;
  StreamReader r(stream);
  r(s.position, "position")(s.angles, "angles")(s.aim, "aim")(s.velocity, "velocity");
  r(s.current_velocity, "current_velocity")(s.direction_defend, "direction_defend");
  r(s.health, "health")(s.health_max, "health_max")(s.shield_health, "shield_health")(s.team, "team");
  r(s.body, "current_body")(s.helmet, "current_helmet")(s.boot, "current_boot")(s.shield, "current_shield");
  r(s.weapon_index, "current_weapon_index")(s.take_object, "current_take_object")(s.hair, "current_hair");
  r(s.head, "current_head")(s.kick_index, "kick_index")(s.step_material, "step_material");
  r(s.shielding, "shielding")(s.shield_inarm, "current_shield_inarm")(s.fight, "fight")(s.grounded, "grounded");
  // A copy without an animator has no use for the rest.
  bool animator_part = false;
  // After a fault nothing more is read, because the position in the stream can no longer be relied
  // on.
  if (m.animator && r.fault().empty()) {
    r(s.has_animator, "animator flag");
    if (s.has_animator) {
      animator_part = true;
      r(s.rotation_hor, "rotation_hor")(s.rotation_ver, "rotation_ver");
      r(s.have_projectile, "have_projectile")(s.can_attack, "can_attack");
      r(s.weapon, "weapon")(s.weapon_type, "weapon_type")(s.doing, "doing")(s.doing_local, "doing_local");
    }
  }
  std::string why = r.fault();
  // Checked only after a complete read, so the reason reported is the read fault and not some
  // field left at its default.
  if (why.empty()) why = Check(m, s, animator_part);
  if (!why.empty()) {
    drops_.Drop(gameObject()->name.str(), why);
    return;
  }

  // Pose, velocities and guard direction become targets for Update to ease toward, while health,
  // team and gear below go straight to the soldier because they have no in-between values.
  correctPlayerPos = s.position;
  correctPlayerRot = s.angles;
  aim_point_rot = s.aim;
  velocity = s.velocity;
  current_velocity = s.current_velocity;
  direction_defend = s.direction_defend;
  m.health = s.health;
  m.health_max = s.health_max;
  m.shield_health = s.shield_health;
  // The frame step applies a team when it differs from the last one applied, which starts
  // at 0: a copy of team 0 would never join its team's list nor take its body layer.
  if (!std::exchange(streamed_, true)) m.old_team = sc_man::kNoTeamApplied;
  m.team = s.team;
  m.current_body = s.body;
  m.current_helmet = s.helmet;
  m.current_boot = s.boot;
  m.current_shield = s.shield;
  m.current_weapon_index = s.weapon_index;
  m.current_take_object = s.take_object;
  m.current_hair = s.hair;
  m.current_head = s.head;
  m.kick_index = s.kick_index;
  m.step_material = s.step_material;
  m.shielding = s.shielding;
  m.current_shield_inarm = s.shield_inarm;
  m.fight = s.fight;
  m.grounded = s.grounded;
  // Past this point the animator is known to exist, as animator_part is set only when there is
  // one.
  if (!animator_part) return;
  rot_hor = s.rotation_hor;
  rot_ver = s.rotation_ver;
  eng::Animator& a = *m.animator;
  // Flags and whole numbers choose animation states and cannot be eased, so they are set at once.
  a.SetBool("have_projectile", s.have_projectile);
  a.SetBool("can_attack", s.can_attack);
  a.SetInteger("weapon", s.weapon);
  a.SetInteger("weapon_type", s.weapon_type);
  a.SetInteger("doing", s.doing);
  a.SetInteger("doing_local", s.doing_local);
}

void sc_man_network::Reflect(eng::TypeBuilder<sc_man_network>& t) {
  using T = sc_man_network;
  // Fields are registered under the given text names, so renaming a member does not by itself
  // change its registered name.
  t.Field("script_man", &T::script_man)
      .Field("rigid_body", &T::rigid_body)
      .Field("is_mine", &T::is_mine)
      .Field("rot_hor", &T::rot_hor)
      .Field("rot_ver", &T::rot_ver)
      .Field("correctPlayerPos", &T::correctPlayerPos)
      .Field("correctPlayerRot", &T::correctPlayerRot)
      .Field("aim_point_rot", &T::aim_point_rot)
      .Field("velocity", &T::velocity)
      .Field("current_velocity", &T::current_velocity)
      .Field("direction_defend", &T::direction_defend);
}
ENG_DEFINE_COMPONENT(sc_man_network)
