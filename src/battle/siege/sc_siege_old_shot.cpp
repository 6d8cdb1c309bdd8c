// The first-generation machines' shared aiming, stone throws and target look-ups.
#include <cmath>
#include <limits>
#include <string>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/siege/sc_siege.h"
#include "battle/siege/sc_siege_old.h"
#include "battle/siege/sc_stone.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"

namespace siege_old {

// Works out the elevation of a throw, looks up soldiers and siege engines as targets, and launches
// the stones. The functions keep no state of their own: they read the battle from the sc_game
// handed in, and ThrowStone alone changes its records, when it uses up fire stones. FriendNear
// goes through Soldiers, and EnemyEngine measures to AimPoint, so range is tested on the same
// point an engine is aimed at.
bool Elevation(const eng::Vector3& from, const eng::Vector3& to, float* e) {
  const float d = eng::Vector3::Distance(from, to);
  // The negated comparison also turns away NaN, which would slip past a plain d <= 0. The test has
  // to come before the division by the root of d.
  if (!(d > 0) || !std::isfinite(d)) return false;
  // Positive when the thrower stands higher, which lowers the elevation. With d = 100 level ground
  // gives 23 + 8.33 = 31.33 degrees; 10 units of height take off 7.5 and leave 23.83.
  const float dh = from.y - to.y;
  *e = 0.23f * d + d * d / 1200 - 7.5f * dh / std::sqrt(d);
  return true;
}

// Height is dropped: (0, 5, 0) and (3, 50, 4) are 5 apart.
float GroundDistance(const eng::Vector3& a, const eng::Vector3& b) {
  return eng::Vector2::Distance({a.x, a.z}, {b.x, b.z});
}

// Hands out the team's own list, not a copy, so the pointer is good only while that team exists.
const std::vector<eng::Ref<eng::Behaviour>>* Soldiers(const sc_game* game, int team) {
  if (!game) return nullptr;
  // The sign is tested first because a team of -1 would become a huge index in the cast.
  if (team < 0 || team >= static_cast<int>(game->team.size()) || !game->team[static_cast<size_t>(team)]) {
    eng::LogOnce(eng::LogLevel::Warning, "The battle has no team " + std::to_string(team));
    return nullptr;
  }
  return &game->team[static_cast<size_t>(team)]->man;
}

// Height counts in the distance, and the search stops at the first match.
bool FriendNear(const sc_game* game, int team, const eng::Vector3& at, float reach) {
  const auto* list = Soldiers(game, team);
  if (!list) return false;
  for (const auto& r : *list) {
    const auto* m = dynamic_cast<const sc_man*>(r.get());
    if (m && !m->death && eng::Vector3::Distance(m->transform()->position(), at) < reach) return true;
  }
  return false;
}

// Null only for a null engine; EnemyEngine relies on that when it reads the position unchecked.
eng::Transform* AimPoint(sc_siege* engine) {
  if (!engine) return nullptr;
  if (engine->target_point) return engine->target_point.get();
  if (engine->center_point) return engine->center_point.get();
  return engine->transform();
}

sc_siege* EnemyEngine(const sc_game* game, int team, const eng::Vector3& from, float near, float far) {
  if (!game) return nullptr;
  sc_siege* best = nullptr;
  float best_d = std::numeric_limits<float>::max();
  for (const auto& r : game->siege) {
    auto* s = dynamic_cast<sc_siege*>(r.get());
    if (!s || !s->enabled() || s->death || s->team != team) continue;
    const float d = eng::Vector3::Distance(from, AimPoint(s)->position());
    // With near 10 and far 50, engines at 10, 30 and 20 give the one at 20. On a tie the earlier
    // in the list stays.
    if (d > near && d < far && d < best_d) {
      best = s;
      best_d = d;
    }
  }
  return best;
}

eng::Transform* ThrowStone(sc_game* game, sc_siege_old* machine, eng::Transform* bullet, eng::Transform* bullet_fire,
                           eng::Transform* shoot_point, int damage, int accuracy, float force) {
  if (!game || !machine || !shoot_point) return nullptr;
  eng::Transform* model = bullet;
  auto* fight = dynamic_cast<sc_fight*>(game->scrip_fight.get());
  // The local player's machine burns its stones only while the fight has them switched on; other
  // machines try for one at each throw.
  if ((fight && fight->fire_stone_active) || !machine->player) {
    if (sc_fight_info* record = game->script_fight_info.get()) {
      const int side = machine->team;
      if (side < 0 || side >= static_cast<int>(record->team_set.size()) || !record->team_set[static_cast<size_t>(side)]) {
        eng::LogOnce(eng::LogLevel::Warning, "The hand-over record has no side " + std::to_string(side));
      } else if (ClassFightTeam& kit = *record->team_set[static_cast<size_t>(side)]; kit.fire_stone > 0) {
        model = bullet_fire;
        --kit.fire_stone;
        if (machine->player && fight && !fight->stones.empty()) fight->RemoveStone();
      }
    } else {
      // Without a record there is no stock to count down, so the throw burns.
      model = bullet_fire;
    }
  }
  if (!model) {
    eng::LogOnce(eng::LogLevel::Warning, machine->gameObject()->name.str() + ": no stone to throw");
    return nullptr;
  }
  eng::Object* o = eng::Instantiate(*model->gameObject(), shoot_point->position(), shoot_point->rotation());
  o->SetActive(true);
  if (auto* stone = o->GetComponent<sc_stone>()) {
    stone->script_game = game;
    stone->team = machine->team_enemy;
    stone->damage = damage;
  }
  if (auto* body = o->GetComponent<eng::Rigidbody>()) {
    // The draw is in whole thousands: accuracy 3 stays within 3000 either way, once for local x
    // and once for local y.
    const auto spread = [accuracy] { return static_cast<float>(eng::Random::Range(-accuracy, accuracy) * 1000); };
    const float a = spread(), b = spread();
    // The launch is one physics step of that force, whatever the frame time of the clip
    // event that throws it.
    const float step = eng::Time::fixedDeltaTime();
    // With a step of 0.02 s a force of 50000 becomes an impulse of 1000. The stone was created
    // with the shoot point's rotation, so its local z is the line of the throw.
    body->AddForce(o->transform().TransformDirection({a, b, force}) * step, eng::ForceMode::Impulse);
    body->AddTorque(eng::Vector3(static_cast<float>(eng::Random::Range(-1000, 1000)),
                                 static_cast<float>(eng::Random::Range(-1000, 1000)),
                                 static_cast<float>(eng::Random::Range(-1000, 1000))) *
                        step,
                    eng::ForceMode::Impulse);
  }
  return &o->transform();
}

}  // namespace siege_old
