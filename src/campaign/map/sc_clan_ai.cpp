// sc_clan_ai: a clan's military operations on the campaign map.
#include "campaign/map/sc_clan_ai.h"

#include <algorithm>
#include <string>

#include "campaign/map/sc_global_game.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"

namespace clan_ai_rules {

// The building type that FindNearEnemy passes over when it picks a target.
constexpr int kVillage = 2;
// Starting value of the search for the nearest building; one at this distance or beyond is not
// chosen.
constexpr float kFar = 10000;

// A whole number from a to b, both ends included.
int AiDraw(int a, int b) { return eng::Random::Range(a, b + 1); }

}  // namespace clan_ai_rules

using clan_ai_rules::AiDraw;

// Random waits spread out the decisions of clans whose AIs start together.
void sc_clan_ai::Start() {
  timer_max = static_cast<float>(AiDraw(15, 29));
  save_timer = eng::Random::Range(0.5f, 1.0f);
}

// Decides on a new attack first, then sends out restored squads, then ages the running operations.
// A paused campaign stops every timer here, and operations do not age until `load` is set.
void sc_clan_ai::Update() {
  if (!script_game || script_game->pause || !clan) return;
  const float dt = eng::Time::deltaTime();
  timer += dt;
  if (timer > timer_max) {
    // With no operation running, a draw of 0 out of 0, 1 and 2 starts one, so about one decision
    // in three leads to an attack. The clan's attack_defence is the percentage of armies asked
    // for.
    if (squad.empty() && AiDraw(0, 2) == 0)
      Attack(false, eng::Vector3::zero(), EnumDoing::attack, clan->attack_defence, nullptr, false, 0);
    timer = 0;
    timer_max = static_cast<float>(AiDraw(15, 29));
  }
  if (!load) {
    save_timer -= dt;
    if (save_timer <= 0) {
      load = true;
      const auto restored = squad;
      for (const auto& s : restored) LoadAttack(s);
      // LoadAttack only notes the squads it could not send out; they are taken off the list here,
      // after the loop.
      for (const auto& s : squad_remove) std::erase(squad, s);
      squad_remove.clear();
    }
    return;
  }
  // A copy: calling an operation off removes it from the list.
  const auto current = squad;
  for (const auto& s : current) {
    if (!s || s->doing == static_cast<int>(EnumDoing::idle)) continue;
    s->timer += dt;
    if (s->doing == static_cast<int>(EnumDoing::attack) && s->target) {
      const sc_global_unit& t = *s->target;
      // Once the target is fighting or under siege, TargetAttacked changes the squad's state to
      // attack_now, so this test does not catch the squad again. It goes on ageing and is released
      // at its time limit.
      if (t.fight || (t.script_build && t.script_build->status == EnumBuildStatus::Attack)) {
        TargetAttacked(s);
        continue;
      }
    }
    if (s->timer > s->timer_max) AttackFalse(s);
  }
}

// ---- the armies ----

std::vector<sc_global_unit*> sc_clan_ai::Armies() const {
  // The numbers in clan->unit index the database records, and each record leads to its map object.
  // What is returned has a map object and a record, which the callers use without checking again.
  std::vector<sc_global_unit*> out;
  if (!clan || !script_info) return out;
  const auto& records = script_info->global_unit;
  for (int i : clan->unit) {
    sc_global_unit* u = i >= 0 && static_cast<size_t>(i) < records.size() && records[static_cast<size_t>(i)]
                            ? records[static_cast<size_t>(i)]->script_unit.get()
                            : nullptr;
    if (!u || !u->global_unit) {
      eng::LogOnce(eng::LogLevel::Warning,
                   "ClanAI: clan " + std::to_string(clan->index) + " lists army " + std::to_string(i) + ", which is not on the map");
      continue;
    }
    out.push_back(u);
  }
  return out;
}

std::vector<sc_global_unit*> sc_clan_ai::FreeArmies(bool _important) const {
  std::vector<sc_global_unit*> out;
  const sc_global_unit* player = script_game ? script_game->script_unit.get() : nullptr;
  for (sc_global_unit* u : Armies()) {
    const ClassGlobalMapUnit& r = *u->global_unit;
    // An army must be above its minimum: with min_units 20 an army of 20 stays and one of 21 may
    // go. Requiring a mover here is what lets Send use script_move unchecked.
    if (u == player || u->player || u->fight || r.unit_count <= r.min_units || !u->script_move) continue;
    // An important operation may also take armies already busy with another one.
    if (!_important && u->script_move->doing != EnumDoing::idle) continue;
    out.push_back(u);
  }
  return out;
}

std::vector<eng::Vector3> sc_clan_ai::Send(ClassClanSquad& _squad, const std::vector<sc_global_unit*>& _candidates) {
  std::vector<eng::Vector3> sent;
  // A percentage of all the clan's armies, not just the free ones, rounded down: 7 armies at 50
  // per cent give 3. The limit is tested after an army has joined, so even a share of 0 sends one.
  const int share =
      static_cast<int>(static_cast<float>(Armies().size()) / 100.0f * static_cast<float>(_squad.lords_count));
  const auto doing = static_cast<EnumDoing>(_squad.doing);
  sc_global_unit* target = _squad.target.get();
  for (sc_global_unit* u : _candidates) {
    sc_global_move& m = *u->script_move;
    // Noted before the army is ordered off, because LoadAttack works out the travel time from
    // these starting points.
    sent.push_back(u->transform()->position());
    if (doing == EnumDoing::defence && target) {
      // Relief follows the target's transform; other operations head for a fixed point near the
      // target position.
      m.Go(target->transform()->position(), target->transform());
    } else {
      eng::Vector3 p = _squad.target_position;
      // Scatters the armies by whole metres, from -10 to 9 on each axis, so they do not all head
      // for one spot. GetPosition then fits the height to the ground there.
      p.x += static_cast<float>(AiDraw(-10, 9));
      p.z += static_cast<float>(AiDraw(-10, 9));
      m.Go(script_game->GetPosition(p), nullptr);
    }
    if (doing == EnumDoing::attack && target && target->script_build) m.enemy_siege = target->script_build;
    m.doing = doing;
    _squad.unit.emplace_back(u);
    if (static_cast<int>(_squad.unit.size()) >= share) break;
  }
  return sent;
}

float sc_clan_ai::Duration(const eng::Vector3& _from, const ClassClanSquad& _squad) const {
  // Travel time at 12 metres a second plus 70 to 89 seconds of slack: 600 metres give 50 + 70 to
  // 50 + 89, or 120 to 139 seconds.
  return eng::Vector3::Distance(_from, _squad.target_position) / 12 + static_cast<float>(AiDraw(70, 89));
}

// ---- operations ----

void sc_clan_ai::Attack(bool _send, const eng::Vector3& _pos, EnumDoing _doing, int _lords_count,
                        sc_global_unit* _enemy, bool _important, int _timer) {
  (void)_send;
  load = true;
  if (!clan || !script_game || !script_info) return;
  // A clan with a single army starts no operations, whatever the reason for the call.
  if (Armies().size() < 2) return;
  const std::vector<sc_global_unit*> candidates = FreeArmies(_important);
  if (candidates.empty()) return;
  sc_global_unit* target = _enemy;
  // The zero vector stands for no place given, so the map's origin cannot be ordered as a
  // destination.
  if (!target && _pos == eng::Vector3::zero()) {
    target = FindNearEnemy();
    if (!target) return;
  }
  auto s = std::make_shared<ClassClanSquad>();
  s->doing = static_cast<int>(_doing);
  s->timer = static_cast<float>(_timer);
  s->lords_count = _lords_count;
  if (target) {
    s->target = target;
    s->target_position = target->transform()->position();
    s->target_index = target->index;
  } else {
    s->target_position = _pos;
    s->target_index = -1;
  }
  // A clan without buildings has no middle to measure from and gets a short fixed limit of 30 to
  // 39 seconds.
  s->timer_max = clan->building.empty() ? static_cast<float>(AiDraw(30, 39))
                                        : Duration(script_game->MiddleClanPos(clan), *s);
  squad.push_back(s);
  Send(*s, candidates);
  eng::LogInfo("ClanAI: " + clan->name + " sends " + std::to_string(s->unit.size()) + " of " +
               std::to_string(Armies().size()) + " armies " +
               (target ? "on map unit " + std::to_string(target->index) : std::string("to a place")));
  // The campaign is told only of operations against a map unit that has a record; a march to a
  // place ends here.
  if (!target || !target->global_unit) return;
  if (_doing == EnumDoing::defence)
    script_game->DefenceCampaign(clan, target->global_unit);
  else if (_doing == EnumDoing::attack)
    script_game->MillitaryCampaign(clan, target->global_unit);
}

void sc_clan_ai::Defence(sc_global_unit* _temp_unit) {
  if (!clan) return;
  // The share is half of what attack_defence leaves of 100, rounded down: at 30 it is 35 per cent,
  // at 45 it is 27.
  Attack(false, eng::Vector3::zero(), EnumDoing::defence, (100 - clan->attack_defence) / 2, _temp_unit, false, 0);
}

// A saved squad names its target by index, so the map unit is looked up again and its present
// position used. Squads that cannot be sent go into squad_remove for Update to drop.
void sc_clan_ai::LoadAttack(const std::shared_ptr<ClassClanSquad>& _squad) {
  if (!_squad || !script_game || !script_info) return;
  ClassClanSquad& s = *_squad;
  const std::vector<sc_global_unit*> candidates = FreeArmies(false);
  if (candidates.empty()) {
    squad_remove.push_back(_squad);
    return;
  }
  // A target index of 0 or more wins over a saved position. With neither an index nor a position
  // there is nowhere to go, and the squad is dropped.
  if (s.target_position == eng::Vector3::zero() || s.target_index >= 0) {
    if (s.target_index < 0) {
      squad_remove.push_back(_squad);
      return;
    }
    const auto& records = script_info->global_unit;
    sc_global_unit* t = static_cast<size_t>(s.target_index) < records.size() && records[static_cast<size_t>(s.target_index)]
                            ? records[static_cast<size_t>(s.target_index)]->script_unit.get()
                            : nullptr;
    if (!t) {
      eng::LogWarning("ClanAI: a saved operation of clan " + std::to_string(clan ? clan->index : -1) +
                      " names map unit " + std::to_string(s.target_index) + ", which is not on the map; dropped");
      squad_remove.push_back(_squad);
      return;
    }
    s.target = t;
    s.target_position = t->transform()->position();
  }
  const std::vector<eng::Vector3> from = Send(s, candidates);
  if (from.empty()) {
    s.timer_max = static_cast<float>(AiDraw(30, 39));
    return;
  }
  eng::Vector3 mean;
  // The time limit is measured from the average starting point of the armies sent, where a new
  // attack uses the middle of the clan.
  for (const eng::Vector3& p : from) mean = mean + p;
  s.timer_max = Duration(mean / static_cast<float>(from.size()), s);
}

// Taken by value so that an empty argument can be replaced by a temporary squad. That squad is not
// added to the list, so no time limit runs for it.
void sc_clan_ai::TargetAttacked(std::shared_ptr<ClassClanSquad> _squad) {
  eng::LogInfo("TargetAttacked");
  if (!_squad) {
    _squad = std::make_shared<ClassClanSquad>();
    const sc_global_unit* player = script_game ? script_game->script_unit.get() : nullptr;
    for (sc_global_unit* u : Armies()) {
      const ClassGlobalMapUnit& r = *u->global_unit;
      if (u != player && !u->player && !u->fight && r.unit_count > r.min_units) _squad->unit.emplace_back(u);
    }
  }
  _squad->doing = static_cast<int>(EnumDoing::attack_now);
  // Armies on the march switch to attack_now; those standing still go idle and are free for other
  // operations.
  for (const auto& u : _squad->unit)
    if (u && u->script_move) u->script_move->doing = u->script_move->move ? EnumDoing::attack_now : EnumDoing::idle;
}

// Releases the armies by clearing their siege target and state. No new order to move is given
// here.
void sc_clan_ai::AttackFalse(const std::shared_ptr<ClassClanSquad>& _squad) {
  if (!_squad) return;
  for (const auto& u : _squad->unit)
    if (u && u->script_move) {
      u->script_move->enemy_siege = nullptr;
      u->script_move->doing = EnumDoing::idle;
    }
  // Erasing shifts the list's elements while comparing, so the argument must not refer to an
  // element of `squad` itself. Update passes one from its copy.
  std::erase(squad, _squad);
}

// ---- the target ----

sc_global_unit* sc_clan_ai::FindNearEnemy() {
  // A result of 0 or more has passed the has_buildings test, so the clan below exists and can be
  // used unchecked.
  const int e = FindEnemyClan();
  if (e < 0 || !clan || clan->building.empty() || !script_game || !script_info) return nullptr;
  const auto& enemy = script_info->clan[static_cast<size_t>(e)];
  const eng::Vector3 middle = script_game->MiddleClanPos(clan);
  const auto& units = script_game->unit;
  sc_global_unit* best = nullptr;
  float nearest = clan_ai_rules::kFar;
  for (int b : enemy->building) {
    sc_global_unit* u = b >= 0 && static_cast<size_t>(b) < units.size() ? units[static_cast<size_t>(b)].get() : nullptr;
    if (!u || !u->global_unit) {
      eng::LogOnce(eng::LogLevel::Warning,
                   "ClanAI: clan " + std::to_string(e) + " lists building " + std::to_string(b) + ", which is not on the map");
      continue;
    }
    // An enemy that holds nothing but buildings of this type yields no target, and Attack then
    // gives up.
    if (u->global_unit->type == clan_ai_rules::kVillage) continue;
    const float d = eng::Vector3::Distance(u->transform()->position(), middle);
    // On equal distances the building listed first stays the choice.
    if (d < nearest) {
      nearest = d;
      best = u;
    }
  }
  return best;
}

int sc_clan_ai::FindEnemyClan() {
  enemy_clan.clear();
  if (!clan || !script_info || !script_info->current_mod) return -1;
  const sc_info& info = *script_info;
  const auto has_buildings = [&](int c) {
    return c >= 0 && static_cast<size_t>(c) < info.clan.size() && info.clan[static_cast<size_t>(c)] &&
           !info.clan[static_cast<size_t>(c)]->building.empty();
  };
  for (int c : info.current_mod->clans)
    if (info.GetClanWar(clan->index, c)) enemy_clan.push_back(c);
  if (enemy_clan.empty()) return -1;
  // Each enemy has the same chance, but a drawn one without buildings passes its turn to the first
  // that has some. With enemies 2, 5 and 7 and none for 2, drawing 2 gives 5, which makes 5 twice
  // as likely as 7.
  const int drawn = enemy_clan[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(enemy_clan.size())))];
  if (has_buildings(drawn)) return drawn;
  for (int c : enemy_clan)
    if (has_buildings(c)) return c;
  return -1;
}
