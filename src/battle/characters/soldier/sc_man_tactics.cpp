// Tactic points of castle battles and round modes, the combat stance, and the enemy the
// soldier and his AI keep.
#include <algorithm>

#include "battle/characters/ai/sc_bot.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight.h"
#include "data/functions.h"
#include "engine/anim/animator.h"
#include "engine/core/random.h"

namespace {

using PointList = std::shared_ptr<std::vector<eng::Vector3>>;

// Gives a non-owning pointer, or null both for an empty handle and for an object of another type,
// so callers need only one check.
template <class T, class R>
T* As(const R& ref) {
  return ref ? dynamic_cast<T*>(ref.get()) : nullptr;
}

bool Ranged(const sc_man& m) {
  return m.current_weapon && m.current_weapon->kick_type && m.current_weapon->kick_type->type == EnumWeaponType::bow;
}

// Whether the soldier holds one of the field battle's point lists (his own default list is none).
bool HoldsTacticList(const sc_man& m, const sc_fight& f) {
  // Compares which list is held, not its contents. The null test comes first because a field list
  // that is itself null would otherwise match a soldier with no list.
  return m.target_points &&
         (m.target_points == f.points_archer || m.target_points == f.points_sworder || m.target_points == f.points_attack);
}

// Needs a non-null target_points. Erases only the first equal entry, and a point already gone from
// the list is no error.
void TakePoint(sc_man& m) {
  auto& list = *m.target_points;
  if (auto it = std::find(list.begin(), list.end(), m.target_point); it != list.end()) list.erase(it);
}

// A wall point: archers always take an archer point, others with random_all percent.
void TakeDefencePoint(sc_man& m, int random, int random_all, bool place_at_once) {
  const sc_fight* f = As<sc_fight>(m.script_fight);
  // The roll must fall below random: with 30, a roll of 29 goes on and 30 stops. Zero never takes
  // a point.
  if (!f || eng::Random::Range(0, 100) >= random) return;
  const PointList& list = Ranged(m) || eng::Random::Range(0, 100) < random_all ? f->points_archer : f->points_sworder;
  // With no free point the soldier keeps his earlier list and point, and the check below still
  // lets him go on if that list is a tactic one.
  if (list && !list->empty()) {
    m.target_points = list;
    m.target_point = list->front();
    if (place_at_once && !(m.fight_unit && m.fight_unit->support)) m.SetPosition(m.target_point);
  }
  if (!HoldsTacticList(m, *f)) return;
  if (auto* bot = As<sc_bot>(m.script_bot)) {
    bot->doing = EnumBotDoing::tactic_defence;
    bot->defence_angle = static_cast<float>(f->defence_angle);
    bot->target_position = m.target_point;
    bot->stop_distance = 1;
  }
  // The list is shared, so erasing the point makes the next soldier get another: from A, B the
  // first takes A, the next B.
  TakePoint(m);
}

void TakeAttackPoint(sc_man& m, int random, bool set_own_target) {
  const sc_fight* f = As<sc_fight>(m.script_fight);
  // Unlike defence, an empty list ends here and leaves the soldier and his bot unchanged.
  if (!f || eng::Random::Range(0, 100) >= random || !f->points_attack || f->points_attack->empty()) return;
  m.target_points = f->points_attack;
  m.target_point = f->points_attack->front();
  if (set_own_target) m.target_position = m.target_point;
  if (auto* bot = As<sc_bot>(m.script_bot)) {
    bot->doing = EnumBotDoing::tactic_attack;
    bot->defence_angle = static_cast<float>(f->attack_angle);
    bot->target_position = Functions::RayPos(m.target_point, 50, 100);  // the ground below the point
    bot->stop_distance = 1;
  }
  TakePoint(m);
}

}  // namespace

void sc_man::TacticDefence(int random, int random_all) { TakeDefencePoint(*this, random, random_all, true); }
void sc_man::Defence(int random, int random_all) { TakeDefencePoint(*this, random, random_all, false); }
void sc_man::TacticAttack(int random) { TakeAttackPoint(*this, random, true); }
void sc_man::Attack(int random) { TakeAttackPoint(*this, random, false); }

void sc_man::ReturnTacticPoint() {
  // Goes back to the front, where the next taker looks first: A returned to B, C gives A, B, C.
  if (target_points) target_points->insert(target_points->begin(), target_point);
  // Death and removal both return it; the second finds nothing to return.
  target_points = nullptr;
}

// Ignored while another action runs. A repeated call restarts the timer.
void sc_man::Fight(bool attack) {
  if (doing != EnumDoing::none) return;
  fight = true;
  fight_timer = 0;
  if (attack) CanAttack();
}

void sc_man::FightFalse() {
  if (!fight) return;
  fight = false;
  fight_timer = 0;
}

void sc_man::CanAttack() {
  if (can_attack) return;
  can_attack = true;
  if (animator) animator->SetBool("can_attack", true);
}

void sc_man::Enemy(sc_man* script) {
  script_enemy = script;
  enemy = script ? script->transform() : nullptr;
}

void sc_man::SetEnemy(sc_man* other) {
  auto* bot = As<sc_bot>(script_bot);
  // A living enemy is kept; only a missing or dead one is replaced.
  if (!bot || !other || (bot->enemy && !bot->enemy->death)) return;
  if (fe_distance_type >= other->fe_distance_type) bot->SetEnemy(other);
}
