// sc_global_bot: a computer army's look-around, attack, siege and retreat, and its wandering.
#include "campaign/map/sc_global_bot.h"

#include <cmath>

#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "data/sc_info.h"
#include "data/take_named.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"

namespace {

using game_lookup::TakeNamed;
using Doing = sc_global_move::EnumDoing;

// The record is tested together with the unit because callers read `global_unit` straight after
// this check.
bool Usable(const sc_global_unit* u) { return u && u->global_unit; }

}  // namespace

bool sc_global_bot::Drives() const {
  // Type 0 is an army and other types are buildings. Once this holds, the steps below use the
  // unit, move, game and info references without testing them again.
  return Usable(script_unit.get()) && !script_unit->player && script_unit->global_unit->type == 0 && script_move &&
         script_game && script_info;
}

template <class F>
void sc_global_bot::ForNearUnits(F&& fn) const {
  // Finds sectors by a coarse box test around the army. Nothing here leaves out the army itself,
  // so `fn` may be called with it.
  const eng::Vector3 p = transform()->position();
  // Half a sector plus the sight range keeps sectors whose edge lies within sight though their
  // centre does not: with a `sector_size` of 100 the reach is 50 + 30 = 80. The box also lets in
  // units beyond 30 m, so callers measure the distance again.
  const float reach = script_game->sector_size / 2 + kSight;
  for (const auto& s : script_game->sector) {
    if (!s || s->unit.empty()) continue;
    if (!(std::abs(p.x - s->_position.x) < reach && std::abs(p.z - s->_position.z) < reach)) continue;
    for (const auto& u : s->unit)
      if (Usable(u.get()) && !u->hide && u->global_unit->attack) fn(*u);
  }
}

// ---- start and frame ----

void sc_global_bot::Start() {
  // References that are already set are kept. The game and info come from the unit first, and the
  // look-up by name fills in what is still empty.
  if (!script_unit) script_unit = gameObject()->GetComponent<sc_global_unit>();
  if (!script_move) script_move = gameObject()->GetComponent<sc_global_move>();
  if (script_unit && !script_game) script_game = script_unit->script_game;
  if (script_unit && !script_info) script_info = script_unit->script_info;
  TakeNamed(script_game, "GlobalGame");
  TakeNamed(script_info, "Info");
  if (!Drives()) {
    // The player's army and the buildings share the template but are not driven.
    SetEnabled(false);
    return;
  }
  // Only the first look-around is started here; FindEnemy then queues its own next run.
  Invoke("FindEnemy", eng::Random::Range(0.0f, 2.0f));
  move_timer_max = eng::Random::Range(4.0f, 5.0f);
}

void sc_global_bot::Update() {
  // `enemy` blocks wandering until a FindEnemy run finds the army idle and clears it.
  if (!Drives() || script_game->pause || enemy) return;
  move_timer += eng::Time::deltaTime();
  if (move_timer > move_timer_max) MoveTimer();
}

// ---- orders from outside ----

void sc_global_bot::GoToBuild(int _index) {
  if (!Drives()) return;
  const auto& list = script_info->global_unit_transform;
  // The index is checked for both range and an empty slot, so a bad order is logged and leaves the
  // current movement and timers as they were.
  if (_index < 0 || _index >= static_cast<int>(list.size()) || !list[static_cast<size_t>(_index)]) {
    eng::LogError("GlobalBot " + std::to_string(script_unit->index) + ": no building " + std::to_string(_index));
    return;
  }
  eng::Transform* t = list[static_cast<size_t>(_index)].get();
  script_move->Go(t->position(), t);
  // Without the rest, the next wander decision could come within seconds of arrival and send the
  // army off again.
  Rest();
}

void sc_global_bot::StopBusy() { Rest(); }

void sc_global_bot::Rest() {
  move_timer = 0;
  move_timer_max = eng::Random::Range(20.0f, 30.0f);
}

// ---- wandering ----

void sc_global_bot::MoveTimer() {
  const ClassGlobalMapUnit& r = *script_unit->global_unit;
  // A garrisoned army waits inside until it is full and healed.
  if (script_unit->hide && (r.unit_count < r.min_units || r.unit_alive_count < r.unit_count)) {
    // Only the timer restarts; `move_timer_max` stays, so the garrison is tested again after the
    // same interval.
    move_timer = 0;
    return;
  }
  // An army that is still busy gets no new order, and its timer simply starts over.
  if (script_move->doing == Doing::idle) {
    // The upper bound is exclusive, so `c` is 0 to 3: 0 stays put, 1 picks a random place, 2 and 3
    // go home. A garrisoned army ignores 2 and 3, so it leaves on one draw in four.
    const int c = eng::Random::Range(0, 4);
    // Set before the branches because GoToHome may replace it with a longer wait when it finds no
    // home.
    move_timer_max = eng::Random::Range(5.0f, 10.0f);
    if (c == 1) {
      script_move->Go(script_game->GetRandomPlace(transform()->position()), nullptr);
      move_timer_max = eng::Random::Range(10.0f, 20.0f);
    } else if ((c == 2 || c == 3) && !script_unit->hide) {
      GoToHome();
    }
  }
  move_timer = 0;
}

// Tries three sources in order: the army's own home, a random building of its clan, then a random
// building of the map. The last is used only when the clan is invalid or lists no buildings.
void sc_global_bot::GoToHome() {
  const ClassGlobalMapUnit& r = *script_unit->global_unit;
  const auto& units = script_game->unit;
  sc_global_unit* home = nullptr;
  // `home` names a position of the map's unit list; only a building there is a home.
  if (r.home >= 0 && r.home < static_cast<int>(units.size()) && Usable(units[static_cast<size_t>(r.home)].get()) &&
      units[static_cast<size_t>(r.home)]->global_unit->type != 0)
    home = units[static_cast<size_t>(r.home)].get();
  if (!home && r.clan >= 0 && r.clan < static_cast<int>(script_info->clan.size()) &&
      script_info->clan[static_cast<size_t>(r.clan)] && !script_info->clan[static_cast<size_t>(r.clan)]->building.empty()) {
    const auto& own = script_info->clan[static_cast<size_t>(r.clan)]->building;
    // The clan's list holds positions in the map's unit list, not pointers, so the drawn value
    // needs its own range check. A bad one is logged and leaves `home` null, without falling
    // through to the map's buildings.
    const int b = own[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(own.size())))];
    if (b >= 0 && b < static_cast<int>(units.size()) && Usable(units[static_cast<size_t>(b)].get()))
      home = units[static_cast<size_t>(b)].get();
    else
      eng::LogError("GlobalBot " + std::to_string(script_unit->index) + ": clan " + std::to_string(r.clan) +
                    " lists no building " + std::to_string(b));
  } else if (!home && !script_game->buildings.empty()) {
    const auto& all = script_game->buildings;
    home = all[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(all.size())))].get();
  }
  // With nowhere to go the army stays where it is and decides again in 10 to 20 s.
  if (!home) {
    move_timer_max = eng::Random::Range(10.0f, 20.0f);
    move_timer = 0;
    return;
  }
  script_move->Go(home->transform()->position(), home->transform());
}

// Picks the nearest building whose clan is not at war with the army's, so neutral towns serve as
// refuge too.
void sc_global_bot::GoToNearHome() {
  const eng::Vector3 p = transform()->position();
  const int clan = script_unit->global_unit->clan;
  sc_global_unit* refuge = nullptr;
  // Starting from the limit instead of infinity makes the one comparison below reject everything
  // at 100 m or more.
  float best = kRefuge;
  for (const auto& b : script_game->buildings) {
    if (!Usable(b.get()) || script_info->GetClanWar(b->global_unit->clan, clan)) continue;
    const float d = eng::Vector3::Distance(b->transform()->position(), p);
    if (d < best) {
      best = d;
      refuge = b.get();
    }
  }
  // If no refuge is in range no order is given, but the wander timer is still pushed back.
  if (refuge) script_move->Go(refuge->transform()->position(), refuge->transform());
  move_timer_max = eng::Random::Range(10.0f, 20.0f);
  move_timer = 0;
}

// ---- the look-around ----

void sc_global_bot::FindEnemy() {
  if (!Drives()) return;
  // Queued before the early returns below, so a hidden, fighting or paused army keeps looking
  // around. The chain ends only when Drives fails above.
  Invoke("FindEnemy", eng::Random::Range(2.0f, 3.0f));
  sc_global_move& mover = *script_move;
  // Siege upkeep comes before the idle test because an army that is attacking is not idle and
  // would never reach it. Outside an attack, the siege is dropped once the building has left the
  // Siege state or its unit is in a battle.
  if (sc_global_build* b = mover.enemy_siege.get()) {
    if (mover.doing == Doing::attack)
      CheckSiegePower();
    else if (b->status != EnumBuildStatus::Siege || (b->script_unit && b->script_unit->fight))
      mover.SiegeFalse();
  }
  if (script_unit->hide || script_unit->fight || script_game->pause || mover.doing != Doing::idle) return;

  // Cleared only after the idle test, so an army still carrying out its attack keeps its target.
  enemy = nullptr;
  const sc_info& in = *script_info;
  const int clan = script_unit->global_unit->clan;
  // This unit can't become the target, but its power still counts in the enemy total.
  const int ignore = script_unit->global_unit->ignore_unit;
  const eng::Vector3 p = transform()->position();
  int allies = 0, enemies = 0;
  sc_global_unit* candidate = nullptr;
  float best = kSight;
  // The first unit stands for the clan of its whole side; an empty side gives false and the battle
  // is then not skipped.
  const auto first_clan = [](const std::vector<eng::Ref<sc_global_unit>>& side, int& out) {
    if (side.empty() || !Usable(side.front().get())) return false;
    out = side.front()->global_unit->clan;
    return true;
  };
  ForNearUnits([&](sc_global_unit& u) {
    const int uc = u.global_unit->clan;
    // A battle of two enemies of ours is none of our business.
    if (const sc_global_fight* f = u.fight.get()) {
      int a = 0, b = 0;
      if (first_clan(f->units_all_1, a) && first_clan(f->units_all_2, b) && in.GetClanWar(clan, a) &&
          in.GetClanWar(clan, b))
        return;
    }
    // Nor is a town an enemy of ours besieges.
    if (const sc_global_build* b = u.script_build.get();
        b && u.global_unit->type != 0 && b->status != EnumBuildStatus::Normal && in.GetClanWar(clan, b->siege->clan))
      return;
    const float d = eng::Vector3::Distance(u.transform()->position(), p);
    if (d >= kSight) return;
    const bool war = in.GetClanWar(uc, clan);
    // Only armies are summed here. A building's power is added later, and only if it is the chosen
    // target.
    if (u.global_unit->type == 0) {
      if (in.GetClanUnion(uc, clan))
        allies += u.power;
      else if (war)
        enemies += u.power;
    }
    // `best` starts at the sight range and shrinks, which leaves the nearest hostile unit.
    if (d < best && &u != script_unit.get() && war && u.index != ignore) {
      best = d;
      candidate = &u;
    }
  });
  if (!candidate) return;
  const bool building = candidate->global_unit->type != 0;
  if (building) enemies += candidate->power;
  // The army attacks when friendly power reaches 70% of the hostile power in sight. Against 100,
  // 70 is enough and 69 is not. All hostile armies counted above weigh in, not just the target.
  if (static_cast<float>(enemies) * 0.7f <= static_cast<float>(allies)) {
    enemy = candidate;
    sc_global_build* b = building ? candidate->script_build.get() : nullptr;
    // A building is besieged only if its `siege` flag is set and it is not already being stormed;
    // otherwise the army walks to it like to any other target.
    if (b && b->build && b->build->siege && b->status != EnumBuildStatus::Attack) {
      mover.Siege(candidate);
      b->Siege(script_unit.get());
      // Later FindEnemy runs read this reference to follow the siege.
      mover.enemy_siege = b;
    } else {
      mover.Go(candidate->transform()->position(), candidate->transform());
    }
  } else if (!building) {
    // Only a hostile army makes the bot flee; a building that is too strong is left alone.
    GoToNearHome();
  }
}

// Run by FindEnemy while the army is attacking with a siege target set. It weighs the town alone
// against friendly armies in sight; hostile armies nearby are not counted.
void sc_global_bot::CheckSiegePower() {
  sc_global_build* b = script_move->enemy_siege.get();
  sc_global_unit* town = b ? b->script_unit.get() : nullptr;
  if (!Usable(town)) return;
  const eng::Vector3 p = transform()->position();
  // Out of sight of the town nothing changes, not even `enemy`.
  if (eng::Vector3::Distance(town->transform()->position(), p) >= kSight) return;
  enemy = nullptr;
  const int clan = script_unit->global_unit->clan;
  int allies = 0;
  ForNearUnits([&](sc_global_unit& u) {
    if (u.global_unit->type == 0 && eng::Vector3::Distance(u.transform()->position(), p) < kSight &&
        script_info->GetClanUnion(u.global_unit->clan, clan))
      allies += u.power;
  });
  // Same 70% rule as in FindEnemy: a town of 200 needs 140 friendly power. Below that, `enemy`
  // stays null and no new order is given.
  if (static_cast<float>(town->power) * 0.7f <= static_cast<float>(allies)) {
    enemy = town;
    script_move->Siege(town);
    // Has an effect only if the building is back to Normal, since a running siege ignores further
    // calls.
    b->Siege(script_unit.get());
    script_move->enemy_siege = b;
  }
}

void sc_global_bot::Reflect(eng::TypeBuilder<sc_global_bot>& t) {
  using T = sc_global_bot;
  // FindEnemy is registered here under the name that Invoke uses.
  t.Field("move_timer", &T::move_timer)
      .Field("move_timer_max", &T::move_timer_max)
      .Field("enemy", &T::enemy)
      .Field("script_unit", &T::script_unit)
      .Field("script_move", &T::script_move)
      .Field("script_game", &T::script_game)
      .Field("script_info", &T::script_info)
      .Method("FindEnemy", &T::FindEnemy);
}
