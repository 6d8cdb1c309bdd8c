// How a computer soldier walks to its goal, a free horse or a siege engine's seat.
#include <algorithm>
#include <cmath>

#include "battle/characters/ai/sc_bot.h"
#include "battle/characters/ai/sc_bot_helpers.h"
#include "battle/characters/soldier/sc_horse.h"
#include "battle/game/manager/sc_game.h"
#include "battle/siege/sc_siege.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"

using namespace bot_detail;
using eng::Vector3;

namespace {

constexpr int kWalkable = 1;  // area mask of the walkable area
constexpr float kSampleRadius = 10;

Vector3 HalfHeight(Vector3 v) {
  v.y *= 0.5f;
  return v;
}

// Whether the segment a-b on the ground plane (x, z) enters the rectangle lo..hi.
bool CrossesRect(float ax, float az, float bx, float bz, float lox, float loz, float hix, float hiz) {
  float t0 = 0, t1 = 1;
  const float d[2] = {bx - ax, bz - az}, a[2] = {ax, az}, lo[2] = {lox, loz}, hi[2] = {hix, hiz};
  for (int k = 0; k < 2; ++k) {
    if (std::fabs(d[k]) < 1e-6f) {
      if (a[k] <= lo[k] || a[k] >= hi[k]) return false;
      continue;
    }
    float u = (lo[k] - a[k]) / d[k], v = (hi[k] - a[k]) / d[k];
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
    if (t0 >= t1) return false;
  }
  return true;
}

}  // namespace

bool sc_bot::SeatDetour(const sc_siege& siege, const Vector3& own, const Vector3& seat, Vector3* corner,
                       float clear) {
  constexpr float kCorner = 1.0f;  // how far out the corners are taken
  const auto* box = dynamic_cast<const eng::BoxCollider*>(siege.collision.get());
  if (!box || !box->enabled()) return false;
  const eng::Transform& t = *box->transform();
  const Vector3 b = t.InverseTransformPoint(own), f = t.InverseTransformPoint(seat);
  const Vector3 c = box->center.get(), h = box->size.get() * 0.5f;
  const float lox = c.x - h.x - clear, hix = c.x + h.x + clear, loz = c.z - h.z - clear, hiz = c.z + h.z + clear;
  // A seat inside the body's footprint is reached as before; so is one in plain view.
  if (f.x > lox && f.x < hix && f.z > loz && f.z < hiz) return false;
  if (!CrossesRect(b.x, b.z, f.x, f.z, lox, loz, hix, hiz)) return false;
  // Round the side the soldier stands on: first to the corner on the seat's end, else to
  // the near corner of that side.
  const float side = b.x != c.x ? (b.x > c.x ? 1.0f : -1.0f) : (f.x >= c.x ? 1.0f : -1.0f);
  const float x = c.x + side * (h.x + kCorner);
  const float seat_z = f.z >= c.z ? c.z + h.z + kCorner : c.z - h.z - kCorner;
  const float own_z = b.z >= c.z ? c.z + h.z + kCorner : c.z - h.z - kCorner;
  const bool far_clear = !CrossesRect(b.x, b.z, x, seat_z, lox, loz, hix, hiz);
  *corner = t.TransformPoint(Vector3(x, b.y, far_clear ? seat_z : own_z));
  return true;
}

void sc_bot::Go() {
  if (!other_doing) target = true;
  if (nav_mesh && target) GoNMA();
}

void sc_bot::GoNMA() {
  path = eng::NavMeshPath();
  Vector3 end = target_position;
  eng::NavMeshHit hit;
  if (eng::NavMesh::SamplePosition(target_position, hit, kSampleRadius, kWalkable)) end = hit.position;
  // Far from the mesh even after sampling: the nearest edge is the best the bot can do.
  if (Vector3::Distance(end, target_position) > 2 && eng::NavMesh::FindClosestEdge(target_position, hit, kWalkable))
    end = hit.position;
  eng::NavMesh::CalculatePath(transform()->position(), end, kWalkable, path);
  point = 0;
}

void sc_bot::GoToHorse(sc_horse* horse) {
  if (script_siege || !horse || horse->script_man || horse->death) return;
  script_horse = horse;
  horse->script_man_busy = script_man;
  target_enemy = nullptr;
  stop_distance = 1;
  offset_angle = 0;
  // The path goes to the horse, not to the goal the bot had before.
  target_position = horse->transform()->position();
  Go();
}

void sc_bot::GoToSiege(sc_siege* siege) {
  if (!siege || script_horse) return;
  for (const auto& seat : siege->place) {
    if (!seat || seat->man || seat->busy_man) continue;
    script_siege = siege;
    enemy = nullptr;
    target_enemy = nullptr;
    can_command = false;
    command_stop = false;
    seat->busy_man = script_man;
    stop_distance = 1;
    offset_angle = 0;
    target_position = siege->find_point ? siege->find_point->position() : siege->transform()->position();
    seat_best_distance = Vector3::Distance(transform()->position(), target_position);
    seat_stuck_timer = 0;
    Go();
    return;
  }
}

void sc_bot::FindHorse() {
  sc_man* man = script_man.get();
  if (!man || !script_game) return;
  const Vector3 own = transform()->position();
  temp_distance_timer = 1000;
  for (const auto& ref : script_game->horse) {
    sc_horse* h = As<sc_horse>(ref);
    if (!h || h->death || h->script_man || h->script_man_busy) continue;
    temp_distance = Vector3::Distance(own, h->transform()->position());
    if (temp_distance < 10 && h->collision) {
      temp_raycast = eng::Physics::Linecast(own + Vector3(0, 2, 0), h->collision->transform()->position(),
                                            &temp_raycast_hit, script_game->layer_mask_unit);
      if (temp_raycast && temp_raycast_hit.root() == h->transform()->root()) {
        temp_horse = h;
        GoToHorse(h);
        return;  // no new timer: a bot that gives this horse up looks again at once
      }
    }
    if (man->potencial_speed > 0)
      temp_distance_timer = std::min(temp_distance_timer, (temp_distance - 10) / man->potencial_speed);
  }
  temp_distance_timer = std::clamp(temp_distance_timer, 10.0f, 60.0f);
  find_horse_timer = RandomFloat(temp_distance_timer, temp_distance_timer + 5);
}

void sc_bot::WalkStep() {
  sc_man* man = script_man.get();
  if (!man) return;
  const Vector3 own = transform()->position();
  bool refresh = true;

  if (sc_siege* s = script_siege.get()) {
    target_position = s->find_point ? s->find_point->position() : s->transform()->position();
    const float d = Vector3::Distance(own, target_position);
    if (d < s->find_radius) {
      man->UseSiege(s);
      script_siege = nullptr;
      target = false;
      other_doing = true;
    } else if (d < 2 * s->find_radius) {
      path = eng::NavMeshPath();  // the last stretch straight
    } else if (s->full || s->death || !s->activate) {
      script_siege = nullptr;
      can_command = true;
    }
    // Hemmed in by other engines or soldiers, the bot would wait for the seat for good, and
    // the battle with it: after a while without getting nearer it gives the seat up.
    if (script_siege) {
      if (d < seat_best_distance - 0.5f) {
        seat_best_distance = d;
        seat_stuck_timer = 0;
      } else if ((seat_stuck_timer += kFixedStep) >= kSeatStuckLimit) {
        for (const auto& seat : s->place)
          if (seat && seat->busy_man.get() == man && !seat->man) seat->busy_man = nullptr;
        seat_unreachable = s;
        script_siege = nullptr;
        can_command = true;
        target = false;
        s->UpdatePlaces();
      }
    }
  } else if (sc_horse* h = script_horse.get()) {
    if (h->script_man || h->death || (h->script_man_busy && h->script_man_busy.get() != man)) {
      script_horse = nullptr;
    } else {
      target_position = h->transform()->position();
      const float d = Vector3::Distance(own, target_position);
      if (d > 15) {
        script_horse = nullptr;
        target = false;
      } else if (d < 1.5f) {
        man->Mounting(h);
        script_horse = nullptr;
        target = false;
      }
    }
  } else if (target_enemy) {
    // A distant enemy is followed on the slow tick only.
    refresh = update_timer_05 <= 0;
    if (refresh) {
      if (Alive(target_enemy.get())) {
        target_position = target_enemy->transform()->position();
      } else {
        target_position = own;
        target_enemy = nullptr;
        target = false;
      }
    }
  } else if (squad_target) {
    target_position = squad_target->position();
  }
  if (!target) return;

  if (refresh) {
    temp_position = own;
    distance = other_doing ? HorizontalDistance(target_position, own) : Vector3::Distance(target_position, own);
    delta = target_position - own;
    if (delta.sqrMagnitude() > 0) angle = LookAngles(delta);
  }
  const float yaw = transform()->rotation().eulerAngleY();

  Vector3 corner;
  const auto walk_round = [&] {
    path = eng::NavMeshPath();
    const Vector3 to = corner - own;
    WalkStraight(*man, to.sqrMagnitude() > 0 ? LookYaw(to) : yaw);
  };
  // On the way to a seat behind the engine the body itself stands in the way: walk round it.
  if (const sc_siege* s = script_siege.get(); s && distance > stop_distance && SeatDetour(*s, own, target_position, &corner)) {
    walk_round();
    return;
  }
  // An enemy behind an engine's body is never seen, and within the stop distance never come
  // nearer: two such last men would stand for good. Walk round the body until he is in sight.
  // Farther off the walk goes on as before: a corner taken in a walled town may lie in a wall.
  if (!script_siege && !other_doing && target_enemy && !enemy && distance <= stop_distance && script_game) {
    for (const auto& r : script_game->siege) {
      const sc_siege* s = As<sc_siege>(r);
      if (!s || !SeatDetour(*s, own, target_position, &corner, 0)) continue;
      walk_round();
      return;
    }
  }

  if (distance > stop_distance) {
    if (nav_mesh && !squad_target && path.corners.size() >= 2) {
      const int last = static_cast<int>(path.corners.size()) - 1;
      point = std::clamp(point, 0, last);
      const Vector3 corner = path.corners[static_cast<size_t>(point)];
      if (Vector3::Distance(HalfHeight(corner), HalfHeight(own)) < 0.5f) {
        // At the last corner short of the goal the bot stands until it gets a new path.
        point = std::min(point + 1, last);
        return;
      }
      const Vector3 to = corner - own;
      WalkStraight(*man, to.sqrMagnitude() > 0 ? LookYaw(to) : yaw);
    } else if (man->script_horse) {
      // A rider turns on the spot before he moves.
      if (std::fabs(Fold(angle.y - yaw)) <= 10)
        WalkStraight(*man, angle.y);
      else
        man->RotateTo(angle.y, 2);
    } else {
      WalkStraight(*man, angle.y + offset_angle);
    }
  } else if (squad_target) {
    const float heading = squad_target->rotation().eulerAngleY();
    if (std::fabs(Fold(yaw - heading)) > 5) man->RotateTo(heading, 2);
    if (distance > stop_distance / 2) {
      const Vector3 step = delta.normalized();
      man->Run(step, step, angle.y, false);
    }
  } else if (doing == EnumBotDoing::tactic_defence) {
    const float speed = rigid_body ? rigid_body->velocity().magnitude() : 0.0f;
    if (std::fabs(Fold(yaw - defence_angle)) > 5 && speed < 0.5f) man->RotateTo(defence_angle, 2);
  }
}
