// Shots: real ones with their spread, the harmless copies other players see, arrow towers,
// the stone-throwers' stones, the per-kind pools the projectiles come from and go back to,
// and the aim point of a ballistic shot.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/characters/soldier/sc_arrow.h"
#include "battle/characters/soldier/sc_blow_check.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/characters/soldier/sc_unit.h"
#include "battle/game/manager/sc_game.h"
#include "battle/siege/sc_stone.h"
#include "data/resources.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/net/network.h"
#include "engine/physics/physics.h"

namespace {

// Accepted kinds are 0 to 7. Both the template look-up and the pools use this limit, so a number
// outside it gets neither.
constexpr int kKinds = 8;  // EnumProjectile arrow .. axe


// The kind's template, loaded on first use; null when the kind has none.
eng::Transform* TemplateOf(ResourcesTransforms& r, int kind) {
  if (kind < 0 || kind >= kKinds) return nullptr;
  const auto i = static_cast<size_t>(kind);
  if (i < r.current_transform.size() && r.current_transform[i]) return r.current_transform[i].get();
  if (i >= r.path.size() || r.path[i].empty()) return nullptr;
  // The cache can be shorter than the path list. It is grown before loading so that a slot for
  // this kind exists.
  if (r.current_transform.size() < r.path.size()) r.current_transform.resize(r.path.size());
  return r.Load(kind);
}

sc_arrow* ArrowOf(eng::Transform* t) { return t ? t->gameObject()->GetComponent<sc_arrow>() : nullptr; }

// A projectile of the kind that flies as an arrow, from its pool or its template; a kind
// whose projectile is no arrow (the stones) goes back to its pool, and there is no shot.
sc_arrow* ArrowShot(sc_game& game, int kind, const eng::Vector3& position, const eng::Quaternion& rotation) {
  eng::Transform* t = game.CreateProjectile(static_cast<EnumProjectile>(kind), position, rotation);
  sc_arrow* arrow = ArrowOf(t);
  if (!arrow && t) {
    eng::LogWarning("Projectile kind " + std::to_string(kind) + " cannot be shot: it has no arrow");
    // CreateProjectile has already switched the object on, and ReturnProjectile does not switch it
    // off, so it is done here before the object goes idle.
    t->gameObject()->SetActive(false);
    game.ReturnProjectile(static_cast<EnumProjectile>(kind), t);
  }
  return arrow;
}

// The shot's spread: up to ShotSpread degrees either way about x, drawn again about y.
void Spread(eng::Transform* t, int metkost) {
  // The offsets are added to the angles the arrow already has, so Spread must run after the shot's
  // rotation is set and just once per shot.
  const float s = sc_game::ShotSpread(metkost);
  eng::Vector3 e = t->localEulerAngles();
  e.x += eng::Random::Range(-s, s);
  e.y += eng::Random::Range(-s, s);
  t->SetLocalEulerAngles(e);
}

// A shot that deals damage: from the pool, with its shooter (null for a tower), power and
// spread, on its way.
sc_arrow* RealShot(sc_game& game, sc_man* shooter, int kind, const eng::Vector3& position,
                   const eng::Quaternion& rotation, int power, int metkost) {
  // The arrow may come from the pool with the values of its last flight, perhaps as a harmless
  // copy, so shooter, power and the fake mark are all written again. Spread turns it before
  // SetVelocity sends it off.
  sc_arrow* arrow = ArrowShot(game, kind, position, rotation);
  if (!arrow) return nullptr;
  arrow->script_game = &game;
  arrow->fake = false;
  arrow->power = power;
  arrow->script_man = shooter;
  Spread(arrow->transform(), metkost);
  arrow->SetVelocity();
  return arrow;
}

void PlayAt(const std::vector<eng::AssetPath>& clips, const eng::Vector3& at, float volume) {
  // The random index needs at least one clip; an empty list plays nothing, and so does a clip that
  // fails to load.
  if (clips.empty()) return;
  const auto& path = clips[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(clips.size())))];
  if (eng::AssetRef<eng::AudioClip> clip = eng::Resources::Load<eng::AudioClip>(path.path))
    eng::AudioSource::PlayClipAtPoint(clip, at, volume);
}

// A shot of a soldier the sender runs, from where he stands, is noted for its projectile's
// life: a blow it deals far from him is taken (sc_blow_check.h). Any other shows only.
void NoteShooter(sc_game& game, const eng::NetworkPlayer& sender, const eng::Vector3& origin, int kind, int shooter) {
  const eng::NetworkView* view = eng::NetworkView::Find(shooter);
  const sc_man* man = view ? view->GetComponent<sc_man>() : nullptr;
  const eng::NetworkPlayerPtr master = eng::Network::MasterClient();
  // A view with an owner must belong to the sender. One without an owner is run by the master
  // client, so then the sender must be the master.
  const bool runs = view && (view->owner_actor > 0 ? view->owner_actor == sender.actor_number
                                                   : master && master->actor_number == sender.actor_number);
  const float reach = blow::kMinReach + blow::kReachMargin + blow::kLatencySeconds * blow::kMaxSpeed;
  // Written as "not within reach" so that a distance that is not a number also fails; a plain
  // "greater than" would let it through.
  if (!man || !runs || !(eng::Vector3::Distance(origin, man->transform()->position()) <= reach)) {
    eng::LogOnce(eng::LogLevel::Warning, "AttackArcherFake from player " + std::to_string(sender.actor_number) +
                                             ": shooter " + std::to_string(shooter) +
                                             " is not the sender's soldier where the shot starts; shown only");
    return;
  }
  // The flight time is read from the kind's template, not from the arrow in flight. If the kind
  // has no arrow template, 10 is used.
  const eng::Transform* model = game.res_projectile ? TemplateOf(*game.res_projectile, kind) : nullptr;
  const sc_arrow* arrow = model ? model->gameObject()->GetComponent<sc_arrow>() : nullptr;
  blow::NoteShot(game, shooter, arrow ? arrow->deactivate_timer : 10.0f);
}

}  // namespace

// Pools are made on first use, so null means only that the kind is out of range. Callers need no
// separate set-up step.
ClassTransformList* sc_game::ProjectilePool(EnumProjectile kind) {
  const int k = static_cast<int>(kind);
  if (k < 0 || k >= kKinds) return nullptr;
  if (projectile.size() < static_cast<size_t>(kKinds)) projectile.resize(kKinds);
  auto& pool = projectile[static_cast<size_t>(k)];
  if (!pool) pool = std::make_shared<ClassTransformList>();
  return pool.get();
}

// Takes a projectile back for reuse. The caller must have switched it off already, since this only
// stores it. A kind without a pool has the object destroyed instead of left in the scene.
void sc_game::ReturnProjectile(EnumProjectile kind, eng::Transform* projectile_object) {
  if (!projectile_object) return;
  ClassTransformList* pool = ProjectilePool(kind);
  if (!pool) {
    eng::LogWarning("A projectile of kind " + std::to_string(static_cast<int>(kind)) + " has no pool: destroyed");
    eng::Destroy(projectile_object->gameObject());
    return;
  }
  auto& list = pool->_transform;
  // A second entry for the same object would let CreateProjectile hand it out twice, and two shots
  // would then steer one projectile.
  for (const auto& t : list)
    if (t.get() == projectile_object) return;  // already idle
  // A full pool destroys the surplus, so a burst of shots does not leave an ever longer idle list.
  if (list.size() >= kMaxIdleProjectiles) {
    eng::Destroy(projectile_object->gameObject());
    return;
  }
  // Added at the end and taken from the front, so the projectile that has been idle longest is
  // used first.
  list.emplace_back(projectile_object);
}

// Hands out an active projectile at the given pose, from the pool if one is idle and otherwise as
// a new instance. It does not clear the last flight's values; RealShot, AttackArcherFake and
// ThrowStone set their own. Null means no pool or no template.
eng::Transform* sc_game::CreateProjectile(EnumProjectile kind, const eng::Vector3& position,
                                          const eng::Quaternion& rotation) {
  ClassTransformList* pool = ProjectilePool(kind);
  if (!pool) {
    eng::LogWarning("No projectile of kind " + std::to_string(static_cast<int>(kind)));
    return nullptr;
  }
  eng::Transform* parent = game_setting ? game_setting->projectiles.get() : nullptr;
  auto& list = pool->_transform;
  // Idle projectiles stuck in a body that has gone went with it.
  size_t dead = 0;
  while (dead < list.size() && !list[dead]) ++dead;
  // Only the run of dead entries at the front goes: [gone, gone, A, gone] becomes [A, gone]. That
  // is enough, because only the front entry is used, and a later dead one is dropped when it gets
  // there.
  list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(dead));
  if (!list.empty()) {
    // The pointer is taken out before the entry is erased, so the object is no longer idle while
    // it flies.
    eng::Transform* t = list.front().get();
    list.erase(list.begin());
    // The pose is set while the object is still off, so it does not appear for a moment where its
    // last flight ended.
    t->SetPosition(position);
    t->SetRotation(rotation);
    t->gameObject()->SetActive(true);
    t->SetParent(parent);
    return t;
  }
  eng::Transform* model = TemplateOf(*res_projectile, static_cast<int>(kind));
  if (!model) {
    eng::LogWarning("No projectile template of kind " + std::to_string(static_cast<int>(kind)));
    return nullptr;
  }
  eng::Object* o = eng::Instantiate(*model->gameObject(), position, rotation);
  o->SetActive(true);
  o->transform().SetParent(parent);
  return &o->transform();
}

// A soldier's shot on the machine that runs it: the arrow that deals damage flies here, and the
// others are told to show a copy.
void sc_game::AttackArcher(sc_man* shooter, const eng::Vector3& position, const eng::Quaternion& rotation, int power,
                           int metkost, int kind) {
  sc_arrow* arrow = RealShot(*this, shooter, kind, position, rotation, power, metkost);
  if (!arrow) return;
  // The pose is read after RealShot has applied the spread. The others get the final direction and
  // need no random draw of their own, which would send their copy elsewhere.
  eng::Transform* t = arrow->transform();
  if (net_view)
    net_view->RPC("AttackArcherFake", eng::RpcTarget::Others,
                  {t->position(), t->eulerAngles(), kind, blow::AttackerId(shooter)});
}

// The harmless copy: no power, no shooter and marked as fake. The spread is not applied, since the
// rotation received already contains it.
void sc_game::AttackArcherFake(eng::Vector3 position, eng::Quaternion rotation, int kind) {
  sc_arrow* arrow = ArrowShot(*this, kind, position, rotation);
  if (!arrow) return;
  arrow->script_game = this;
  arrow->power = 0;
  arrow->fake = true;
  arrow->script_man = nullptr;
  arrow->SetVelocity();
}

// Receives the message sent by AttackArcher. The checks run before anything is created, and the
// shooter is noted only after the copy is shown. A call without a sender, or from the local
// player, skips the room check and the shot limit.
void sc_game::AttackArcherFake(eng::Vector3 position, eng::Vector3 angles, int kind, int shooter) {
  const eng::NetworkPlayerPtr sender = eng::Network::Sender();
  if (sender && !sender->is_local) {
    // No owner rule: any participant may show a shot. One who is not in the room may not.
    if (!eng::Network::FindPlayer(sender->actor_number)) {
      eng::LogWarning("AttackArcherFake: dropped, sent by player " + std::to_string(sender->actor_number) +
                      " who is not in the room");
      return;
    }
    // Each sender has his own allowance of shots. It refills with real time, so half a second
    // gives back half of kFakeShotRate, and it never holds more than kFakeShotBurst.
    FakeShotBudget& budget = fake_shot_budget[sender->actor_number];
    const float now = eng::Time::realtimeSinceStartup();
    budget.tokens = std::min(kFakeShotBurst, budget.tokens + (now - budget.time) * kFakeShotRate);
    budget.time = now;
    // A shot costs one whole token. A refused call still stores the refilled fraction and the new
    // time, so waiting time is not lost and shots pass again once the sum reaches 1.
    if (budget.tokens < 1) {
      if (!budget.refused)
        eng::LogWarning("AttackArcherFake: player " + std::to_string(sender->actor_number) +
                        " sends shots faster than anyone can shoot; dropping them for now");
      // Remembers that the warning was written, so a run of dropped shots logs one line. The next
      // accepted shot clears it.
      budget.refused = true;
      return;
    }
    budget.tokens -= 1;
    budget.refused = false;
  }
  // Also covers kinds outside the accepted range, for which TemplateOf gives null. The token is
  // already spent here, so messages dropped from this point on count against the sender's
  // allowance.
  if (!TemplateOf(*res_projectile, kind)) {
    eng::LogWarning("AttackArcherFake: dropped, projectile kind " + std::to_string(kind) + " has no template");
    return;
  }
  // A pose that is not a number or is infinite would otherwise be given to a pooled object.
  if (!eng::IsFinite(position) || !eng::IsFinite(angles)) {
    eng::LogWarning("AttackArcherFake: dropped, position or rotation not finite");
    return;
  }
  AttackArcherFake(position, eng::Quaternion::Euler(angles), kind);
  // Shooter 0 means that no soldier is named, so there is nothing to note. Local calls are not
  // noted either.
  if (sender && !sender->is_local && shooter != 0) NoteShooter(*this, *sender, position, kind, shooter);
}

// A tower's arrow does damage but has no shooter, so nobody is named as its source. Unlike
// AttackArcher, this sends no message, and the sound is played only if there was a shot.
void sc_game::AttackTowerArrow(int kind, const eng::Vector3& position, const eng::Quaternion& rotation, int power,
                               int metkost) {
  if (!RealShot(*this, nullptr, kind, position, rotation, power, metkost)) return;
  PlayAt(sound_shot_bow, transform()->position(), 1);
}

namespace {

// Common path of the real and the fake throw. A projectile that is no stone goes back to its pool
// switched off, and the result is null, as it is when none could be created.
eng::Transform* ThrowStone(sc_game& game, int kind, const eng::Vector3& position, const eng::Quaternion& rotation,
                           const eng::Vector3& force, const eng::Vector3& torque, int damage, sc_unit* unit,
                           sc_man* killer, bool fake) {
  eng::Transform* t = game.CreateProjectile(static_cast<EnumProjectile>(kind), position, rotation);
  if (!t) return nullptr;
  auto* stone = t->gameObject()->GetComponent<sc_stone>();
  if (!stone) {
    eng::LogWarning("Projectile kind " + std::to_string(kind) + " cannot be thrown: it is no stone");
    t->gameObject()->SetActive(false);
    game.ReturnProjectile(static_cast<EnumProjectile>(kind), t);
    return nullptr;
  }
  // The killer's enemy team comes first. Without a killer a real stone takes the side opposite its
  // unit: 1 for team 0, 0 for team 1. These values are written before Activate, so the stone does
  // not start with those of its last use.
  stone->script_game = &game;
  stone->killer = killer;
  stone->fake = fake;
  stone->damage = damage;
  // A real shot always hurts the thrower's enemies: a pooled stone keeps the team of its last use.
  if (killer)
    stone->team = killer->team_enemy;
  else if (unit && !fake)
    stone->team = unit->team == 0 || unit->team == 1 ? 1 - unit->team : -1;  // no side: it hurts nobody
  stone->Activate();
  // The stone's own reference is preferred, with a look-up on the object as fallback. Without a
  // body it is still placed and activated, but gets no push.
  eng::Rigidbody* body = stone->rigid_body ? stone->rigid_body.get() : t->gameObject()->GetComponent<eng::Rigidbody>();
  // With a fixed step of 0.02 seconds, a force of 5000 becomes an impulse of 100.
  if (body) {
    // One physics step of the launch force, whatever the frame time of the caller.
    body->AddForce(force * eng::Time::fixedDeltaTime(), eng::ForceMode::Impulse);
    body->AddTorque(torque * eng::Time::fixedDeltaTime(), eng::ForceMode::Impulse);
  }
  // Keeps the stone from colliding with the engine that throws it, which it may touch at launch.
  if (stone->collision && unit && unit->collision) eng::Physics::IgnoreCollision(unit->collision.get(), stone->collision.get());
  return t;
}

}  // namespace

eng::Transform* sc_game::CreateProjectile(int kind, const eng::Vector3& position, const eng::Quaternion& rotation,
                                          const eng::Vector3& force, const eng::Vector3& torque, int damage,
                                          sc_unit* unit, sc_man* killer) {
  return ThrowStone(*this, kind, position, rotation, force, torque, damage, unit, killer, false);
}

// The copy for show passes damage 0 and no killer, so it names nobody as the source of a hit.
eng::Transform* sc_game::CreateProjectileFake(int kind, const eng::Vector3& position, const eng::Quaternion& rotation,
                                              const eng::Vector3& force, const eng::Vector3& torque, sc_unit* unit) {
  return ThrowStone(*this, kind, position, rotation, force, torque, 0, unit, nullptr, true);
}

// Works out where to aim so that a falling arrow meets its target: a point in the world, or the
// angles towards it when angle is set. Without a target it gives the shooter's own position or
// zero angles.
eng::Vector3 sc_game::CalcArrow(const eng::Vector3& position, eng::Transform* enemy, bool angle) {
  if (!enemy) return angle ? eng::Vector3::zero() : position;
  const eng::Vector3 at = enemy->position();
  const float d = eng::Vector3::Distance(position, at);
  const float dy = at.y - position.y;
  // The lift grows with the square of the distance: 87 units give 7569 / 870 = 8.7. A target 20.5
  // higher multiplies that by 1.05 to about 9.1; one 45 lower divides it by 1.1 to about 7.9.
  // Heights from -5 to 15 leave it unchanged.
  float lift = d * d / 870;
  if (dy > 15)
    lift *= std::fabs(dy) / 410 + 1;
  else if (dy < -5)
    lift /= std::fabs(dy) / 450 + 1;
  eng::Vector3 lead;
  // Only soldiers are led, by their present velocity times a time that grows with distance. At 100
  // units a man moving at 4 is aimed at 6.6 units ahead.
  if (auto* man = enemy->gameObject()->GetComponent<sc_man>()) lead = man->current_velocity * d * 0.0165f;
  const eng::Vector3 aim = at + lead + eng::Vector3(0, lift + 1.5f, 0);
  if (!angle) return aim;
  const eng::Vector3 to = aim - position;
  // An aim point exactly at the shooter has no direction to look in, so zero angles are returned
  // instead.
  return to.sqrMagnitude() > 0 ? eng::Quaternion::LookRotation(to).eulerAngles() : eng::Vector3::zero();
}
