// The crew of a siege engine and what it shoots at: counting the places, calling idle bots
// of its side, and the searches for enemy soldiers, engines and the gate.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/characters/ai/sc_bot.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/siege/sc_siege.h"
#include "data/functions.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"

namespace {

using eng::Vector3;

constexpr float kNone = 1000;  // a search's estimate when it found nobody to estimate
constexpr float kKept = 3;     // a search that keeps the enemy already engaged

// The soldiers of the team this engine faces, or null. Teams 0 and 1 face each other; any
// other team (-1: nobody's) faces no one, rather than naming a team the battle lacks.
const ClassTeam* EnemyTeam(const sc_siege& s) {
  if (!s.script_game || (s.team != 0 && s.team != 1)) return nullptr;
  const auto& teams = s.script_game->team;
  const size_t index = static_cast<size_t>(s.team == 0 ? 1 : 0);
  return index < teams.size() ? teams[index].get() : nullptr;
}

// The root object the line from `from` to `to` first meets on the unit layers, or null.
eng::Transform* FirstRoot(const sc_siege& s, const Vector3& from, const Vector3& to) {
  eng::RaycastHit hit;
  const int mask = s.script_game ? s.script_game->layer_mask_unit : 0;
  if (!eng::Physics::Linecast(from, to, &hit, mask)) return nullptr;
  return hit.root();
}

eng::Transform* RootOf(const eng::Behaviour* b) { return b ? b->transform()->root() : nullptr; }

// As FirstRoot, looking past the engine's own body: the crew's call starts at its find point,
// which stands beside or behind the engine, and the engine does not hide its own crew.
eng::Transform* FirstRootPastSelf(const sc_siege& s, const Vector3& from, const Vector3& to) {
  const Vector3 along = to - from;
  const float length = along.magnitude();
  if (!(length > 0)) return nullptr;
  const int mask = s.script_game ? s.script_game->layer_mask_unit : 0;
  const eng::Transform* own = RootOf(&s);
  for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(from, along, length, mask))
    if (eng::Transform* root = hit.root(); root != own) return root;
  return nullptr;
}

// The range and pitch test shared by the three searches: beyond range_min, within `bound`,
// and the pitch from the shot point toward `aim` strictly inside angle_max.
bool InField(const sc_siege& s, float d, float bound, const Vector3& aim) {
  if (!(static_cast<float>(s.range_min) < d && d < bound)) return false;
  const Vector3 from = s.shot_point ? s.shot_point->position() : s.transform()->position();
  const Vector3 to = aim - from;
  if (to.sqrMagnitude() <= 0) return false;
  const float pitch = Functions::AngleSingle180(eng::Quaternion::LookRotation(to).eulerAngles().x);
  return s.angle_max.x < pitch && pitch < s.angle_max.y;
}

// Where the engine looks from for a target `d` away.
Vector3 Eye(const sc_siege& s, float d) {
  if (s.see_point) return s.see_point->position();
  return s.transform()->position() + Vector3(0, d / 10 + 5, 0);
}

// How soon something `d` away closing at `speed` comes within range; none when nothing closes.
float Estimate(const sc_siege& s, float d, float speed) {
  const float closing = s.speed + speed;
  if (!(closing > 0)) return kNone;
  return (d - static_cast<float>(s.range)) / closing;
}

sc_man* Soldier(const eng::Ref<eng::Behaviour>& r) { return dynamic_cast<sc_man*>(r.get()); }

// A soldier is seen when the line meets him or the engine he operates.
bool SeesSoldier(const sc_siege& s, const sc_man& m, float d) {
  const Vector3 at = m.transform()->position();
  eng::Transform* hit = FirstRoot(s, Eye(s, d), at + Vector3(0, 1.5f, 0));
  if (!hit) return false;
  return hit == RootOf(&m) || (m.script_siege && hit == RootOf(m.script_siege.get()));
}

// An engine or gate standing, of a team and not ours.
bool EnemyUnit(const sc_siege& s, const sc_unit* u) {
  return u && u != &s && !u->death && u->team >= 0 && u->team != s.team;
}

Vector3 CenterOf(const sc_unit& u) { return u.center_point ? u.center_point->position() : u.transform()->position(); }

// Keeps the engaged engine or gate while it stands in the field and in sight.
bool KeepUnit(sc_siege& s, EnumTarget kind) {
  sc_unit* u = s.enemy_siege.get();
  if (!EnemyUnit(s, u)) return false;
  const Vector3 center = CenterOf(*u);
  const float d = Vector3::Distance(s.transform()->position(), u->transform()->position());
  if (!InField(s, d, static_cast<float>(s.range), center)) return false;
  if (FirstRoot(s, Eye(s, d), center) != RootOf(u)) return false;
  s.current_target_type = kind;
  s.enemy = u->transform();
  return true;
}

}  // namespace

void sc_siege::UpdatePlaces() {
  controll_man = nullptr;
  controll_place = 0;
  if (takeover) team = -1;
  const int n = static_cast<int>(place.size());
  int manned = 0, reserved = 0;
  for (int j = 0; j < n; ++j) {
    ClassPlace* p = place[static_cast<size_t>(j)].get();
    if (activate && projectile_count > 0) {
      const bool has_man = p && p->man, has_busy = p && p->busy_man;
      // From the last place to the first: the lowest manned place ends up controlling.
      const int k = n - 1 - j;
      if (const ClassPlace* q = place[static_cast<size_t>(k)].get(); q && q->man) {
        controll_place = k;
        controll_man = q->man;
        team = q->man->team;
      }
      if (p && p->man && p->man->death) p->man = nullptr;
      if (p && p->busy_man && p->busy_man->death) p->busy_man = nullptr;
      manned += has_man;
      reserved += has_busy;
    } else if (p && p->man && !p->man->death) {
      // Out of use or of shots: the crew leaves (which recounts the crew again).
      sc_man* m = p->man.get();
      m->UnuseSiege();
      if (p->man.get() == m) p->man = p->busy_man = nullptr;
    }
  }
  full = manned == n;
  full_busy = reserved == n;
  // No places at all: no share of them is manned.
  mans_throttle = n > 0 ? 1.0f / (static_cast<float>(n) / static_cast<float>(manned)) : 0.0f;
}

void sc_siege::FindNearMans() {
  findman_timer = findman_timer_max + eng::Random::Range(0.0f, 2.0f);
  if (full_busy || !activate || projectile_count <= 0 || !script_game) return;
  const Vector3 own = transform()->position();
  const Vector3 eye = (find_point ? find_point->position() : own) + Vector3(0, 2, 0);
  float best = find_mans_radius;
  sc_bot* candidate = nullptr;
  for (const auto& r : script_game->man) {
    sc_man* m = r.get();
    if (!m || m->death || m->script_horse || m->script_siege || m->position_point) continue;
    auto* bot = dynamic_cast<sc_bot*>(m->script_bot.get());
    if (!bot || bot->script_siege || bot->seat_unreachable.get() == this || bot->crew_no_more) continue;
    if (team != -1 && m->team != team) continue;
    const Vector3 at = m->transform()->position();
    const float d = Vector3::Distance(at, own);
    if (!(d < best)) continue;
    if (find_man_raycast && FirstRootPastSelf(*this, eye, at + Vector3(0, 1.5f, 0)) != RootOf(m)) continue;
    candidate = bot;
    best = d;
  }
  if (candidate) candidate->GoToSiege(this);
}

int sc_siege::FreeSoldiers(const sc_game& game, int team) {
  if (team < 0 || team >= static_cast<int>(game.team.size()) || !game.team[static_cast<size_t>(team)]) return 0;
  int n = 0;
  for (const auto& r : game.team[static_cast<size_t>(team)]->man) {
    const sc_man* m = Soldier(r);
    if (!m || m->death || m->script_siege) continue;
    const auto* bot = dynamic_cast<const sc_bot*>(m->script_bot.get());
    if (!bot || !bot->script_siege) ++n;
  }
  return n;
}

void sc_siege::LeaveIfNobodyElse() {
  if (!script_game) return;
  std::vector<sc_man*> crew;
  for (const auto& p : place)
    if (p && p->man && !p->man->death && p->man->script_bot) crew.push_back(p->man.get());
  if (crew.empty() || FreeSoldiers(*script_game, crew.front()->team) > 0) return;
  // They fight on foot for good: called back, the side would sit again.
  for (sc_man* m : crew) {
    if (auto* bot = dynamic_cast<sc_bot*>(m->script_bot.get())) bot->crew_no_more = true;
    if (m->script_siege.get() == this) m->UnuseSiege();
  }
}

void sc_siege::NullEnemy() {
  enemy = nullptr;
  enemy_man = nullptr;
  enemy_siege = nullptr;
  current_target_type = EnumTarget::none;
}

void sc_siege::CheckEnemy() {
  if (!enemy) return;
  if ((enemy_man && enemy_man->death) || (enemy_siege && enemy_siege->death)) NullEnemy();
}

void sc_siege::FindTarget() {
  find_target_timer = eng::Random::Range(5.0f, 10.0f);
  sc_man* op = controll_man.get();
  if (!op || !op->script_bot || target || !script_game) return;
  const auto& teams = script_game->team;
  for (EnumTarget kind : target_type) {
    if (kind != EnumTarget::man) continue;
    if (op->team_enemy < 0 || op->team_enemy >= static_cast<int>(teams.size())) continue;
    const ClassTeam* t = teams[static_cast<size_t>(op->team_enemy)].get();
    if (!t || t->man.empty()) continue;
    const auto& chosen = t->man[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(t->man.size())))];
    target = chosen ? chosen->transform() : nullptr;
  }
}

void sc_siege::FindEnemy() {
  CheckEnemy();
  float r = kNone;
  if (main_target_type != EnumTarget::none && CheckMainTarget()) {
    if (main_target_type == EnumTarget::gate)
      r = FindGateEnemy();
    else if (main_target_type == EnumTarget::siege)
      r = FindSiegeEnemy();
    else if (main_target_type == EnumTarget::man)
      r = FindManEnemy();
  } else {
    // `last` carries over: an entry that searches nothing counts the previous result again.
    float last = 0;
    for (EnumTarget kind : target_type) {
      const bool free = current_target_type == EnumTarget::none || current_target_type == kind;
      if (free && kind == EnumTarget::man)
        last = FindManEnemy();
      else if (free && kind == EnumTarget::siege)
        last = FindSiegeEnemy();
      else if (free && kind == EnumTarget::gate)
        last = FindGateEnemy();
      r = std::min(r, last);
    }
  }
  if (r == kNone) {
    find_enemy_timer = eng::Random::Range(5.0f, 10.0f);
  } else {
    const float t = std::clamp(r, 3.0f, 30.0f);
    find_enemy_timer = eng::Random::Range(t, t + 2);
  }
}

bool sc_siege::CheckMainTarget() {
  if (!script_game) return false;
  switch (main_target_type) {
    case EnumTarget::man: {
      const ClassTeam* t = EnemyTeam(*this);
      return t && !t->man.empty();
    }
    case EnumTarget::gate: {
      const auto* gate =
          script_game->game_setting ? dynamic_cast<sc_unit*>(script_game->game_setting->gate.get()) : nullptr;
      return gate && !gate->death && gate->team != team;
    }
    case EnumTarget::siege:
      for (const auto& u : script_game->unit)
        if (u && u->unit_type == EnumUnitType::siege && EnemyUnit(*this, u.get())) return true;
      return false;
    default:
      return false;
  }
}

float sc_siege::FindManEnemy() {
  const ClassTeam* foes = EnemyTeam(*this);
  const Vector3 own = transform()->position();
  if (sc_man* m = enemy_man.get(); foes && m && !m->death && m->team != team) {
    const Vector3 at = m->transform()->position();
    const float d = Vector3::Distance(own, at);
    if (InField(*this, d, static_cast<float>(range), at) && SeesSoldier(*this, *m, d)) {
      current_target_type = EnumTarget::man;
      enemy = m->transform();
      return kKept;
    }
  }
  NullEnemy();
  if (!foes) return kNone;
  float result = kNone, bound = static_cast<float>(range);
  sc_man* candidate = nullptr;
  for (const auto& r : foes->man) {
    sc_man* m = Soldier(r);
    if (!m || m->death) continue;
    const Vector3 at = m->transform()->position();
    const float d = Vector3::Distance(own, at);
    if (InField(*this, d, bound, at) && SeesSoldier(*this, *m, d)) {
      candidate = m;
      bound = d;
    }
    result = std::min(result, Estimate(*this, d, m->potencial_speed));
  }
  if (candidate) {
    enemy_man = candidate;
    enemy = candidate->transform();
    current_target_type = EnumTarget::man;
  }
  return result;
}

float sc_siege::FindSiegeEnemy() {
  if (KeepUnit(*this, EnumTarget::siege)) return kKept;
  NullEnemy();
  if (!script_game) return kNone;
  const Vector3 own = transform()->position();
  float result = kNone, bound = static_cast<float>(range);
  sc_unit* candidate = nullptr;
  for (const auto& r : script_game->unit) {
    sc_unit* u = r.get();
    if (!u || u->unit_type != EnumUnitType::siege || !EnemyUnit(*this, u)) continue;
    const Vector3 at = u->transform()->position();
    const float d = Vector3::Distance(own, at);
    if (InField(*this, d, bound, CenterOf(*u)) &&
        FirstRoot(*this, Eye(*this, d), at + Vector3(0, 1.5f, 0)) == RootOf(u)) {
      candidate = u;
      bound = d;
    }
    result = std::min(result, Estimate(*this, d, u->speed));
  }
  if (candidate) {
    enemy_siege = candidate;
    enemy = candidate->transform();
    current_target_type = EnumTarget::siege;
  }
  return result;
}

float sc_siege::FindGateEnemy() {
  // The kept unit is not tested for being a gate.
  if (KeepUnit(*this, EnumTarget::gate)) return kKept;
  NullEnemy();
  auto* gate = script_game && script_game->game_setting ? dynamic_cast<sc_unit*>(script_game->game_setting->gate.get())
                                                        : nullptr;
  if (!gate || gate->unit_type != EnumUnitType::gate || gate->death) return kNone;
  if (gate->team < 0 || gate->team == team) return kNone;
  const Vector3 at = gate->transform()->position();
  const float d = Vector3::Distance(transform()->position(), at);
  if (InField(*this, d, static_cast<float>(range), CenterOf(*gate)) &&
      FirstRoot(*this, Eye(*this, d), at + Vector3(0, 1.5f, 0)) == RootOf(gate)) {
    enemy_siege = gate;
    enemy = gate->transform();
    current_target_type = EnumTarget::gate;
  }
  return Estimate(*this, d, gate->speed);
}
