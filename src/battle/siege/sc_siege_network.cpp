// A siege engine online: the state stream and how followers glide toward it, who owns the
// engine, the crew ids the followers seat, and the remote calls of the fire cycle and of
// damage.
#include "battle/siege/sc_siege_network.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "battle/characters/soldier/sc_man.h"
#include "battle/characters/soldier/stream_follow.h"
#include "battle/game/manager/sc_game.h"
#include "battle/siege/sc_siege.h"
#include "data/functions.h"
#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/net/network.h"
#include "engine/physics/physics.h"

namespace {

using eng::Vector3;

// Health may arrive negative, because DamageNet does not stop at zero, so Check applies this bound
// on both sides.
constexpr int kMaxHealth = 10000000;
constexpr float kMaxAnimSpeed = 100;
constexpr int kLastAnim = static_cast<int>(sc_siege::EnumAnim::death);
constexpr int kLastProjectile = static_cast<int>(EnumProjectile::axe);  // the pooled kinds are 0..7

bool Within(int v, int lo, int hi) { return v >= lo && v <= hi; }
// Outside a room this is false even with a view, so the ownership tests below are skipped and the
// call acts on the local copy.
bool Online(const eng::NetworkView* view) { return view && eng::Network::InRoom(); }

std::string Who(const sc_siege& s) { return "siege engine \"" + s.gameObject()->name.str() + "\""; }
// The number 0 stands for a call without a sender; it is used for log text only.
int SenderNumber() {
  const eng::NetworkPlayerPtr sender = eng::Network::Sender();
  return sender ? sender->actor_number : 0;
}

// One packet before it is believed. Read fills this whole record and copies it into the engine
// only after Check has passed, so a packet refused halfway leaves the engine as it was.
struct SiegeState {
  Vector3 position, angles, velocity, turret;
  int anim = 0, team_spawn = -1, defence = -1, health = 0, controll_place = 0, crew = 0;
  float anim_speed = 1;
  bool full = false, full_busy = false;
  std::vector<int> man_id;
};

// Returns the reason to refuse the packet, or an empty string when it holds. The indices are
// tested against this copy's own lists, because they are stored in the engine without a further
// look.
std::string Check(const sc_siege& s, const SiegeState& v) {
  for (const Vector3* p : {&v.position, &v.angles, &v.velocity, &v.turret})
    if (!eng::IsFinite(*p)) return "a position, angle or velocity that is not finite";
  if (!Within(v.anim, 0, kLastAnim)) return "clip " + std::to_string(v.anim);
  const sc_game* game = s.script_game.get();
  // Without a manager three teams are assumed, so -1 to 2 pass; -1 is accepted in either case.
  const int spawn_teams = game ? static_cast<int>(game->team_controll.size()) : 3;
  if (!Within(v.team_spawn, -1, spawn_teams - 1)) return "spawn team " + std::to_string(v.team_spawn);
  // With no settings to measure against, the upper bound is as good as open. A list of four slots
  // accepts -1 to 3.
  const int slots = game && game->game_setting ? static_cast<int>(game->game_setting->siege_defence.size()) : INT_MAX;
  if (!Within(v.defence, -1, slots - 1)) return "defence slot " + std::to_string(v.defence);
  if (!Within(v.health, -kMaxHealth, kMaxHealth)) return "health " + std::to_string(v.health);
  const int places = static_cast<int>(s.place.size());
  // An engine without places still has to accept 0, the default index, hence the floor under
  // places - 1.
  if (!Within(v.controll_place, 0, std::max(places - 1, 0)))
    return "controlling place " + std::to_string(v.controll_place);
  // A negative speed is allowed down to the same size as a positive one. The finite test is needed
  // because a comparison with NaN is false and would let it through.
  if (!std::isfinite(v.anim_speed) || std::fabs(v.anim_speed) > kMaxAnimSpeed)
    return "clip speed " + std::to_string(v.anim_speed);
  // An id of 0 marks an empty place and passes.
  for (int id : v.man_id)
    if (id < 0) return "crew view " + std::to_string(id);
  return {};
}

// Whether a soldier run by participant `actor` holds a place (as the owner knows it: by the
// crew ids it was told, or a soldier seated here).
bool CrewedBy(const sc_siege& s, int actor) {
  // Compares participants by actor number; a missing view or a view without a runner matches
  // nobody.
  auto runs = [actor](const eng::NetworkView* v) {
    const eng::NetworkPlayerPtr runner = v ? Functions::TargetOwner(v) : nullptr;
    return runner && runner->actor_number == actor;
  };
  for (const auto& p : s.place) {
    if (!p) continue;
    // The seated soldier is tried first. If he does not match, the recorded id still may, since a
    // crew id can be known here before its soldier is seated.
    if (p->man && runs(p->man->net_view.get())) return true;
    if (p->man_id == 0) continue;
    const eng::NetworkView* v = eng::NetworkView::Find(p->man_id);
    // The id has to lead to a view that carries a soldier, so the view of some other object does
    // not count as crew.
    if (v && v->GetComponent<sc_man>() && runs(v)) return true;
  }
  return false;
}

// Plays one clip of a pool at its volume.
void PlayOne(sc_siege& s, const std::shared_ptr<ClassAudioClip>& pool) {
  // An empty pool leaves here, before an index is drawn from a range with nothing in it.
  if (!pool || pool->sound.empty()) return;
  const auto& path = pool->sound[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(pool->sound.size())))];
  if (path.empty()) return;
  s.PlaySound(eng::Resources::Load<eng::AudioClip>(path.path), pool->volume, false);
}

}  // namespace

// ---- the stream companion ----

void sc_siege_network::Awake() {
  script_siege = GetComponent<sc_siege>();
  rigid_body = GetComponent<eng::Rigidbody>();
  auto* view = GetComponent<eng::NetworkView>();
  // In a room the component stays and lends its view to an engine that has none set; a view
  // already set is kept.
  if (eng::Network::InRoom()) {
    if (script_siege && !script_siege->net_view) script_siege->net_view = view;
    return;
  }
  // The engine's reference is cleared before the view is destroyed, so the engine's tests of
  // net_view find nothing from here on.
  if (script_siege) script_siege->net_view = nullptr;
  if (view) eng::Destroy(view);
  eng::Destroy(this);
}

void sc_siege_network::Update() {
  sc_siege* s = script_siege.get();
  // The owning copy leaves here: its pose is the source of the stream and must not be pulled
  // toward old values.
  if (!s || !s->net_view || s->net_view->IsMine()) return;
  const float dt = s->script_game ? s->script_game->DeltaTime : eng::Time::deltaTime();
  // At 0.02 seconds a frame this covers a fifth of the remaining gap. The clamp makes a frame
  // longer than 0.1 seconds land on the target instead of passing it.
  const float follow = std::clamp(dt * 10, 0.0f, 1.0f);
  s->velocity = Vector3::Lerp(s->velocity, velocity, follow);
  // A follower does not drive by physics.
  if (rigid_body) {
    const Vector3 v = rigid_body->velocity();
    // A speed above 10 is cut at once, while a slower one fades by 5 a second, so a push of 2 is
    // gone after 0.4 seconds. Otherwise physics would work against the glide below.
    rigid_body->SetVelocity(v.magnitude() > 10 ? Vector3::zero() : Vector3::MoveTowards(v, Vector3::zero(), dt * 5));
  }
  // A dead engine still has its velocity settled above, but its pose and turret are left where
  // they are.
  if (s->death) return;
  eng::Transform* t = transform();
  stream_follow::FollowPose(*t, correctPlayerPos, correctPlayerRot, kJumpDistance, follow, dt);
  // The blend is done on rotations because raw angles would go the long way round: from 350 to 10
  // they would pass through 180.
  s->turret_angle =
      eng::Quaternion::Slerp(eng::Quaternion::Euler(s->turret_angle), eng::Quaternion::Euler(turret_angle), dt * 10)
          .eulerAngles();
}

void sc_siege_network::OnSerializeNetworkView(eng::NetworkStream& stream) {
  sc_siege* s = script_siege.get();
  if (!s) return;
  if (!stream.isWriting()) return Read(stream);
  const eng::Transform* t = transform();
  // The order here must match the order in Read exactly: twelve engine values, the place count,
  // then one id for each place. A value added on one side only shifts everything after it.
  stream.SendNext(t->position());
  stream.SendNext(t->eulerAngles());
  stream.SendNext(s->velocity);
  stream.SendNext(static_cast<int>(s->network_anim));
  for (int v : {s->team_spawn, s->spawn_defence_index, s->health, s->controll_place}) stream.SendNext(v);
  stream.SendNext(s->anim_speed);
  stream.SendNext(s->turret_angle);
  stream.SendNext(s->full);
  stream.SendNext(s->full_busy);
  // The count lets a reader refuse a stream meant for another set of places.
  stream.SendNext(static_cast<int>(s->place.size()));
  // A null place still sends a 0, which keeps the ids lined up with the place indices on the other
  // side.
  for (const auto& p : s->place) stream.SendNext(p ? p->man_id : 0);
}

void sc_siege_network::Read(eng::NetworkStream& stream) {
  sc_siege& s = *script_siege;
  SiegeState v;
  StreamReader r(stream);
  r(v.position, "position")(v.angles, "rotation")(v.velocity, "velocity")(v.anim, "network_anim");
  r(v.team_spawn, "team_spawn")(v.defence, "spawn_defence_index")(v.health, "health");
  r(v.controll_place, "controll_place")(v.anim_speed, "anim_speed")(v.turret, "turret_angle");
  r(v.full, "full")(v.full_busy, "full_busy")(v.crew, "crew count");
  // The reads above run on in one go and are judged here, so nothing read so far may be used
  // before this line.
  std::string why = r.fault();
  // The count has to equal this engine's own before it sizes the id list, so the resize below
  // cannot follow an arbitrary number from the stream.
  if (why.empty() && v.crew != static_cast<int>(s.place.size()))
    why = "crew of " + std::to_string(v.crew) + " places, the engine has " + std::to_string(s.place.size());
  if (why.empty()) {
    v.man_id.resize(static_cast<size_t>(v.crew));
    for (int& id : v.man_id) r(id, "man_id");
    // A fault in the ids is reported ahead of Check, which would otherwise judge values that were
    // not read.
    why = r.fault().empty() ? Check(s, v) : r.fault();
  }
  // The packet is refused as a whole. The targets of the last accepted one remain, and Update
  // keeps gliding toward them.
  if (!why.empty()) {
    drops_.Drop(gameObject()->name.str(), why);
    return;
  }
  // Pose, velocity and turret become targets that Update approaches over several frames; the
  // remaining values go straight into the engine.
  correctPlayerPos = v.position;
  correctPlayerRot = v.angles;
  velocity = v.velocity;
  turret_angle = v.turret;
  s.network_anim = static_cast<sc_siege::EnumAnim>(v.anim);
  s.team_spawn = v.team_spawn;
  s.spawn_defence_index = v.defence;
  s.health = v.health;
  s.controll_place = v.controll_place;
  s.anim_speed = v.anim_speed;
  s.full = v.full;
  s.full_busy = v.full_busy;
  // Only the ids are written here. FindManID later turns them into seated soldiers.
  for (size_t i = 0; i < s.place.size(); ++i)
    if (s.place[i]) s.place[i]->man_id = v.man_id[i];
}

void sc_siege_network::Reflect(eng::TypeBuilder<sc_siege_network>& t) {
  using T = sc_siege_network;
  t.Field("script_siege", &T::script_siege)
      .Field("rigid_body", &T::rigid_body)
      .Field("correctPlayerPos", &T::correctPlayerPos)
      .Field("correctPlayerRot", &T::correctPlayerRot)
      .Field("velocity", &T::velocity)
      .Field("turret_angle", &T::turret_angle);
}
ENG_DEFINE_COMPONENT(sc_siege_network)

// ---- ownership and crew ids ----

void sc_siege::SetOwner() {
  // An engine that nobody controls has no one to be handed to. The enemy is dropped even offline,
  // since NullEnemy comes before the online test.
  if (!controlled) return;
  NullEnemy();
  if (!Online(net_view.get())) return;
  const eng::NetworkPlayerPtr owner = net_view->owner();
  // The local player already owns the view, so there is nothing to ask for.
  if (owner && owner->is_local) return;
  // The request goes to the participant who runs the view; SetOwnerNet there decides whether to
  // hand it over.
  net_view->RPC("SetOwnerNet", Functions::TargetOwner(net_view.get()), {eng::Value(eng::Network::LocalPlayer())});
}

void sc_siege::SetOwnerNet(std::shared_ptr<eng::NetworkPlayer> player) {
  const eng::NetworkPlayerPtr sender = eng::Network::Sender();
  // Only a player may ask for the engine, for himself, from a place one of his soldiers holds.
  if (!player || (sender && sender->actor_number != player->actor_number)) {
    eng::LogWarning("SetOwnerNet on " + Who(*this) + ": dropped, sent by player " + std::to_string(SenderNumber()) +
                    " for player " + std::to_string(player ? player->actor_number : 0));
    return;
  }
  if (!controlled || !net_view) return;
  // Only the copy that holds the view can give it away, so a request that lands elsewhere ends
  // without a log line.
  if (Online(net_view.get()) && !net_view->IsMine()) return;
  // The crew ids must have reached this copy first: a request that overtakes SetViewIDNet finds no
  // soldier in a place and is dropped.
  if (Online(net_view.get()) && !CrewedBy(*this, player->actor_number)) {
    eng::LogWarning("SetOwnerNet on " + Who(*this) + ": dropped, no soldier of player " +
                    std::to_string(player->actor_number) + " holds a place");
    return;
  }
  // The player is looked up again by number, so the view goes to the room's own entry rather than
  // to the object that came with the call.
  net_view->TransferOwnership(eng::Network::FindPlayer(player->actor_number));
}

void sc_siege::SetViewID(eng::NetworkView* view, int _place) {
  if (!net_view || !view) return;
  if (_place < 0 || _place >= static_cast<int>(place.size()) || !place[static_cast<size_t>(_place)]) return;
  // The id is recorded here first, offline too, and then reported to the runner, whose stream
  // carries it to the other copies.
  place[static_cast<size_t>(_place)]->man_id = view->view_id;
  if (!Online(net_view.get())) return;
  const eng::NetworkPlayerPtr runner = Functions::TargetOwner(net_view.get());
  // When the runner is this copy, the write above has already done the work.
  if (runner && !runner->is_local) net_view->RPC("SetViewIDNet", runner, {view->view_id, _place});
}

void sc_siege::SetViewIDNet(int _id, int _place) {
  const std::string who = "SetViewIDNet on " + Who(*this) + ": dropped, ";
  // An id of 0 is valid and clears the place; a negative one is refused.
  if (_place < 0 || _place >= static_cast<int>(place.size()) || !place[static_cast<size_t>(_place)] || _id < 0) {
    eng::LogWarning(who + "place " + std::to_string(_place) + ", view " + std::to_string(_id));
    return;
  }
  if (!net_view || (Online(net_view.get()) && !net_view->IsMine())) return;
  ClassPlace& p = *place[static_cast<size_t>(_place)];
  const eng::NetworkPlayerPtr sender = eng::Network::Sender();
  if (sender && !sender->is_local) {
    // A soldier view the sender runs; clearing a place, from the one who runs its soldier.
    const int named = _id != 0 ? _id : p.man_id;
    // For a clearing call the soldier looked up is the one now recorded in the place. With 12
    // recorded, an id of 0 must come from the participant who runs view 12, while an id of 15 must
    // come from the one who runs view 15.
    const eng::NetworkView* soldier = named != 0 ? eng::NetworkView::Find(named) : nullptr;
    // When no soldier view is found, as after its destruction, only the master may still clear the
    // place. Otherwise a vanished soldier would hold it for good.
    const bool ok = soldier ? soldier->GetComponent<sc_man>() && Functions::SentByActor(soldier, false)
                            : _id == 0 && Functions::SentByMaster();
    if (!ok) {
      eng::LogWarning(who + "view " + std::to_string(_id) + " is no soldier run by player " +
                      std::to_string(sender->actor_number));
      return;
    }
  }
  p.man_id = _id;
}

// Brings the seats in line with the ids: an id of 0 empties a seat, and an id without a seated man
// is searched for among the manager's soldiers.
void sc_siege::FindManID() {
  if (!script_game || script_game->man.empty()) return;
  for (size_t i = 0; i < place.size(); ++i) {
    ClassPlace* p = place[i].get();
    if (!p) continue;
    // The owner reports the place empty.
    if (p->man && p->man_id == 0) {
      p->man = p->busy_man = nullptr;
      continue;
    }
    // A place that has a man keeps him for as long as its id is not zero, and an empty place
    // without an id needs nothing.
    if (p->man || p->man_id == 0) continue;
    for (const auto& r : script_game->man) {
      sc_man* m = r.get();
      if (!m || !m->net_view || m->net_view->view_id != p->man_id) continue;
      // Man and reservation are set together and the soldier gets his link back, so both sides
      // agree on who sits where.
      p->man = p->busy_man = m;
      m->script_siege = this;
      m->siege_place = static_cast<int>(i);
      return;  // one soldier a frame
    }
  }
}

// ---- remote calls ----

void sc_siege::FireNet() {
  // The same sender test opens each remote call of the fire cycle; a refused call returns without
  // a log line.
  if (!Functions::SentByActor(net_view.get(), false)) return;
  if (anim_component) PlayAnim(EnumAnim::fire, anim_fire_speed);
  PlayOne(*this, sound_fire);
}

void sc_siege::LoadNet() {
  if (!Functions::SentByActor(net_view.get(), false)) return;
  PlayAnim(EnumAnim::load, anim_load_speed);
  PlayOne(*this, sound_load);
}

// Plays the sound alone; LoadNet is the call that starts the clip as well.
void sc_siege::LoadSoundNet() {
  if (!Functions::SentByActor(net_view.get(), false)) return;
  PlayOne(*this, sound_load);
}

void sc_siege::LoadedNet() {
  if (!Functions::SentByActor(net_view.get(), false)) return;
  // Counterpart of the hiding in CreateProjectileNet: the model is visible while the engine is
  // loaded.
  if (visual_projectile) visual_projectile->gameObject()->SetActive(true);
}

void sc_siege::CreateProjectileNet(int _projectile, const eng::Vector3& _pos, const eng::Vector3& _rot,
                                   const eng::Vector3& _vel, const eng::Vector3& _tor) {
  if (!Functions::SentByActor(net_view.get(), false)) return;
  // Kind and vectors are tested together, before the model is hidden, so a refused call changes
  // nothing.
  if (!Within(_projectile, 0, kLastProjectile) || !eng::IsFinite(_pos) || !eng::IsFinite(_rot) ||
      !eng::IsFinite(_vel) || !eng::IsFinite(_tor)) {
    eng::LogWarning("CreateProjectileNet on " + Who(*this) + ": dropped, kind " + std::to_string(_projectile) +
                    " or a vector that is not finite");
    return;
  }
  if (visual_projectile && visual_projectile->gameObject()->activeSelf())
    visual_projectile->gameObject()->SetActive(false);
  // No damage amount is passed along: the call brings only what the flight needs.
  if (script_game) script_game->CreateProjectileFake(_projectile, _pos, eng::Quaternion::Euler(_rot), _vel, _tor, this);
}

void sc_siege::DamageNet(int _damage) {
  const eng::NetworkPlayerPtr sender = eng::Network::Sender();
  // A sender who has left the room is no longer found by number, so his late hits are dropped.
  if (sender && !sender->is_local && !eng::Network::FindPlayer(sender->actor_number)) {
    eng::LogWarning("DamageNet on " + Who(*this) + ": dropped, player " + std::to_string(sender->actor_number) +
                    " is not in the room");
    return;
  }
  // A negative amount would heal.
  if (_damage < 0) {
    eng::LogWarning("DamageNet on " + Who(*this) + ": dropped, damage " + std::to_string(_damage) + " from player " +
                    std::to_string(SenderNumber()));
    return;
  }
  // Only the copy that simulates the engine counts its health; the others take the stream.
  if (Online(net_view.get()) && !net_view->IsMine()) return;
  // The difference is taken in 64 bits and floored, since a large hit on negative health could
  // wrap round to a positive number. An ordinary overkill is kept: 50 minus 80 gives -30.
  health = static_cast<int>(std::max<long long>(static_cast<long long>(health) - _damage, INT_MIN));
}
