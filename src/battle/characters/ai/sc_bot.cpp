// The computer soldier's decisions, goals and enemy search.
#include "battle/characters/ai/sc_bot.h"

#include <algorithm>

#include "battle/characters/ai/sc_bot_helpers.h"
#include "battle/characters/soldier/sc_horse.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/field/sc_flag.h"
#include "battle/siege/sc_bomb.h"
#include "battle/siege/sc_siege.h"
#include "engine/core/fields.h"
#include "engine/physics/physics.h"

using namespace bot_detail;
using eng::Vector3;

namespace {

// Null when there is no game, the team index is out of range or the team's script_flag is not an
// sc_flag, so callers test the result.
sc_flag* FlagOf(const sc_game* game, int team) {
  const ClassTeam* t = TeamOf(game, team);
  return t ? As<sc_flag>(t->script_flag) : nullptr;
}

Vector3 BaseOf(const sc_flag& flag) {
  return flag.base_point ? flag.base_point->position() : flag.transform()->position();
}

// Each axis shifts by up to 5 and the height stays, so the point lies at most about 7.1 away. It
// keeps several bots with one goal from heading for the same spot.
Vector3 Scatter(const Vector3& p) { return p + Vector3(RandomFloat(-5, 5), 0, RandomFloat(-5, 5)); }

// A melee soldier with a shield keeps it raised on the way to his point or his enemy.
void RaiseShieldOnTheWay(sc_man& m) {
  if (Melee(m) && m.have_shield && !m.shielding) m.Shield(true, false);
}

}  // namespace

// ---- set-up and the frame ----

void sc_bot::Start() {
  // A game already set is kept; the search by name only fills an empty reference.
  if (!script_game)
    if (eng::Object* o = eng::Object::Find("Game")) script_game = o->GetComponent<sc_game>();
  script_man = GetComponent<sc_man>();
  rigid_body = GetComponent<eng::Rigidbody>();
  const sc_man* man = script_man.get();
  const bool campaign = (!script_game || script_game->game_mod == EnumGameMod::Battle) &&
                        !(man && man->fight_unit && man->fight_unit->support);
  // Campaign armies wake up over ten seconds; supports and round modes at once.
  find_enemy_timer = campaign ? RandomFloat(0, 10) : RandomFloat(1, 3);
  dir_timer = RandomFloat(0, 1);
  find_target_timer = RandomFloat(3, 5);
  find_horse_timer = RandomFloat(3, 5);
  voice_timer = RandomFloat(0, 2);
  // The random start spreads the posture check at the end of Update, so bots created together do
  // not all run it in the same frame.
  update_timer_05 = RandomInt(0, 59);
  doing_timer = RandomFloat(10, 15);
  direction_temp = Vector3(0, 0, 1);
  stop_distance = 1;
  nav_mesh = script_game && script_game->navmesh;
}

// One action a frame, by rank: a living bomb target comes before a living enemy, and goals and
// walking get their turn only when there is neither. The enemy search runs after whichever was
// chosen.
void sc_bot::Update() {
  sc_game* game = script_game.get();
  sc_man* man = script_man.get();
  if (!man || (game && game->pause)) return;
  --update_timer_05;
  // On a siege engine nothing but this counter runs here: no fighting, no goals and no enemy
  // search.
  if (man->script_siege) {
    if (update_timer_05 <= 0) update_timer_05 = 30;
    return;
  }

  if (enemy_bomb && !enemy_bomb->death) {
    BombStep();
  } else if (Alive(enemy.get())) {
    if (!CombatStep()) return;
  } else {
    // Counts frames, not seconds: a delay of 3 lasts 188 calls at 0.016 each, however long the
    // frames are. The enemy search below uses the real frame time instead.
    find_target_timer -= kFixedStep;
    if (find_target_timer <= 0) FindTarget();
    if (game && !game->horse.empty() && !man->script_horse && !script_horse) {
      find_horse_timer -= kFixedStep;
      if (find_horse_timer <= 0) FindHorse();
    }
    if (target) WalkStep();
  }

  // FindEnemyNew only prepares a search and raises find_enemy_update, so the first candidate is
  // examined in the same frame.
  find_enemy_timer -= FrameTime(game);
  if (find_enemy_timer <= 0) FindEnemyNew();
  if (find_enemy_update) FindEnemyUpdate();

  // The counter is refilled with 30, so a waiting tactic_attack looks for can_attack every 30
  // frames.
  if (update_timer_05 > 0) return;
  if (doing == EnumBotDoing::tactic_attack)
    if (const sc_fight* fight = As<sc_fight>(man->script_fight); fight && fight->can_attack) doing = EnumBotDoing::attack;
  update_timer_05 = 30;
}

// ---- goals ----

void sc_bot::FindTarget() {
  // Set before any return, so a call that finds no goal also waits 3 to 5 before the next try.
  find_target_timer = RandomFloat(3, 5);
  sc_man* man = script_man.get();
  if (!man) return;
  const sc_game* game = script_game.get();
  const EnumGameMod mod = game ? game->game_mod : EnumGameMod::Battle;

  // Draws 20 to 99 follow the flags, 80 in 100; the others fall through to the choice of an
  // ordinary battle.
  if (mod == EnumGameMod::CaptureFlag && RandomInt(0, 99) >= 20) {
    const sc_flag* own = FlagOf(game, man->team);
    const sc_flag* theirs = FlagOf(game, man->team_enemy);
    bool goal = false;
    Vector3 to;
    // The carrier takes the flag to his own base. Others go for the enemy flag while their own is
    // at its base, and for their own flag wherever it is once it has left.
    if (man->script_flag) {
      if (own) {
        goal = true;
        to = BaseOf(*own);
      }
    } else if (own && own->condition == sc_flag::EnumCondition::Base) {
      if (theirs) {
        goal = true;
        to = theirs->transform()->position();
        if (theirs->condition == sc_flag::EnumCondition::Taken) to = Scatter(to);  // escort the carrier
      }
    } else if (own) {
      goal = true;
      to = own->transform()->position();
    }
    // Without the flags the mode needs the bot chooses as in any battle.
    if (goal) {
      // Forgetting the chosen man makes a later battle choice draw a new one instead of returning
      // to the old.
      target_enemy = nullptr;
      target = true;
      target_position = to;
      if (nav_mesh) GoNMA();
      return;
    }
  }

  bool bomb_goal = false;
  // FindTargetBomb writes target_position only when it returns true, so a refusal leaves the
  // former goal intact for the choice below.
  if (mod == EnumGameMod::Bomb && game && game->game_setting && game->game_setting->bomb && FindTargetBomb()) {
    target_enemy = nullptr;
    target = true;
    bomb_goal = true;
  }

  if (!bomb_goal && !other_doing && !script_siege && !script_horse) {
    const bool mounted_lance = man->script_horse && LanceFlag(*man);
    // Under these two postures no position is chosen here: target_position stays as it was and the
    // bot is merely set walking, unless command_stop holds him.
    if (doing == EnumBotDoing::tactic_defence || doing == EnumBotDoing::tactic_attack) {
      if (!command_stop) target = true;
      RaiseShieldOnTheWay(*man);
    } else if (!Alive(target_enemy.get())) {
      const auto& list = TeamMen(game, man->team_enemy);
      // The draw does not look at who is alive. A dead man gives no new goal this time, and the
      // next call draws again because target_enemy is still not alive.
      if (!list.empty()) target_enemy = As<sc_man>(list[static_cast<size_t>(RandomInt(0, static_cast<int>(list.size()) - 1))]);
      if (sc_man* e = target_enemy.get(); Alive(e)) {
        const sc_fight* fight = As<sc_fight>(man->script_fight);
        if (doing == EnumBotDoing::none && !(fight && fight->near_battle)) stop_distance = 5;
        if (!command_stop) {
          target = true;
          target_position = e->transform()->position();
          if (mounted_lance) man->Shield(true, false);
          if (doing != EnumBotDoing::none) RaiseShieldOnTheWay(*man);
          if (RandomInt(0, 2) == 0) man->Invoke("VoiceAttack", RandomFloat(0, 5));
          offset_angle = static_cast<float>(RandomInt(-30, 29));
        }
      }
    } else {
      // A living target_enemy is kept, and this branch does not refresh target_position.
      if (!command_stop) target = true;
      if (mounted_lance) man->Shield(true, false);
    }
  }

  // Runs for a goal kept from earlier too, so the path is renewed with each call while target is
  // set.
  if (nav_mesh && target) GoNMA();
}

// Picks the bomb goal by role: carrier, defender or the carrier's comrades. It draws at random, so
// two calls in the same situation can differ.
bool sc_bot::FindTargetBomb() {
  const sc_man* man = script_man.get();
  const sc_game* game = script_game.get();
  if (!man || !game || !game->game_setting) return false;
  const sc_bomb* bomb = As<sc_bomb>(game->game_setting->bomb);
  if (!bomb) return false;
  using C = sc_bomb::EnumCondition;

  if (const sc_bomb* carried = As<sc_bomb>(man->script_bomb)) {
    const auto& points = game->game_setting->bomb_target_point;
    const int i = carried->target_point_index;
    // An index outside the list or an empty point means no bomb goal, and the caller falls back to
    // the battle choice.
    if (i < 0 || i >= static_cast<int>(points.size()) || !points[static_cast<size_t>(i)]) return false;
    target_position = points[static_cast<size_t>(i)]->position();
    return true;
  }
  const Vector3 at = bomb->transform()->position();
  if (man->team != bomb->team) {
    // Defenders: mostly to a planted bomb, now and then to a dropped one.
    const bool go = (bomb->condition == C::Planted && RandomInt(0, 99) >= 20) ||
                    (bomb->condition == C::Dropped && RandomInt(0, 99) >= 70);
    if (!go) return false;
    // Archers stop around the bomb, while the others need to stand at it to strike.
    target_position = Ranged(*man) ? Scatter(at) : at;
    return true;
  }
  // Half the calls leave the bomb's own side free to fight. Otherwise they gather round a carried
  // bomb or go straight to a dropped one; a planted one gives them no goal.
  if (RandomInt(0, 99) < 50) return false;
  if (bomb->condition == C::Taken) {
    target_position = Scatter(at);
    return true;
  }
  if (bomb->condition == C::Dropped) {
    target_position = at;
    return true;
  }
  return false;
}

// CombatStep calls this in the flag and bomb modes when doing_timer runs out. Clearing the enemy
// sends Update back to its goal branch, so a long fight does not keep the bot from the objective.
void sc_bot::Doing() {
  doing_timer = RandomFloat(10, 15);
  sc_man* man = script_man.get();
  if (!man || !script_game) return;
  if (script_game->game_mod == EnumGameMod::Bomb) {
    if (man->script_bomb) {
      enemy = nullptr;
      // Without the long delay the next search could pick the same enemy at once and stop the
      // carrier again.
      find_enemy_timer = RandomFloat(30, 35);
    }
  } else if (script_game->game_mod == EnumGameMod::CaptureFlag) {
    find_enemy_timer = RandomFloat(10, 15);
    if (!enemy) return;
    if (man->script_flag) {
      find_enemy_timer = RandomFloat(30, 35);
      enemy = nullptr;
      return;
    }
    // This is the chance to keep the enemy: 100 if he holds our flag, 20 if someone else does, 50
    // if it is not taken. The draw ends at 99, so 100 never lets go.
    int chance = 50;
    if (const sc_flag* own = FlagOf(script_game.get(), man->team); own && own->condition == sc_flag::EnumCondition::Taken)
      chance = own->owner.get() == enemy.get() ? 100 : 20;
    if (RandomInt(0, 99) >= chance) enemy = nullptr;
  }
}

// ---- the enemy search ----

float sc_bot::SearchDistance(const sc_man& other) const {
  Vector3 a = transform()->position(), b = other.transform()->position();
  // For a melee soldier a man 4 higher is already at least 20 away, so one on a wall does not draw
  // him from below. A bot without its soldier measures the same way.
  if (!script_man || !Ranged(*script_man)) {
    a.y *= 5;
    b.y *= 5;
  }
  return Vector3::Distance(a, b);
}

// The line has to hit the man himself: meeting nothing counts as unseen, and so does meeting a
// wall or another soldier first. Roots are compared, so a hit on any part of his body is enough.
// The result stays in temp_raycast and temp_raycast_hit.
bool sc_bot::Visible(const sc_man& other, const Vector3& from) {
  const int mask = script_game ? script_game->layer_mask_unit : 0;
  temp_raycast = eng::Physics::Linecast(from, other.transform()->position() + Vector3(0, 1.5f, 0), &temp_raycast_hit, mask);
  if (!temp_raycast) return false;
  const eng::Transform* root = temp_raycast_hit.root();
  if (!root) return false;
  if (root == other.transform()->root()) return true;
  return other.script_siege && root == other.script_siege->transform()->root();
}

// Sets range and eye height, keeps the present enemy if he still passes both tests, and otherwise
// starts a new pass through the enemy side. Without a script_fight it returns with the timer still
// run out, so it is tried again next frame.
void sc_bot::FindEnemyNew() {
  sc_man* man = script_man.get();
  if (!man || !man->script_fight || find_enemy_update) return;
  const sc_fight* fight = As<sc_fight>(man->script_fight);
  if (const ClassKickType* k = KickType(*man); k && k->type == EnumWeaponType::bow) {
    // Skill widens an archer's range: a weapon distance of 2 and a skill of 20 give 2 * 50 = 100.
    fe_distance_big = k->distance * static_cast<float>(man->weapon_skill + 30);
    fe_height = 1.5f;
  } else {
    fe_height = 2;
    if (man->script_horse)
      fe_distance_big = 30;
    else if (other_doing || doing != EnumBotDoing::none || (fight && fight->near_battle))
      fe_distance_big = 10;
    else
      fe_distance_big = 20;
  }
  // 1000 stands for no estimate yet; FindEnemyUpdate only ever lowers it and tests for this exact
  // value at the end.
  fe_distance_timer = 1000;
  if (enemy && CheckEnemy(fe_distance_big, fe_height)) return;
  if (TeamMen(script_game.get(), man->team_enemy).empty()) {
    find_enemy_timer = RandomFloat(3, 5);
    return;
  }
  // The old enemy failed the check, so he is dropped before the pass begins and the bot can walk
  // while it lasts.
  enemy = nullptr;
  fe_near_enemy = nullptr;
  fe_index = 0;
  find_enemy_update = true;
  find_enemy_timer = 100;  // the search sets the real delay when it ends
}

// Examines one candidate per call, which spreads the line tests over many frames. The first
// visible man in range is taken, so the order of the list decides and not who is nearest.
void sc_bot::FindEnemyUpdate() {
  sc_man* man = script_man.get();
  if (!man) return;
  const auto& list = TeamMen(script_game.get(), man->team_enemy);
  // The size is read anew each call because the list may change between frames.
  if (fe_index >= static_cast<int>(list.size())) {
    if (fe_distance_timer == 1000) {
      find_enemy_timer = RandomFloat(3, 5);
    } else {
      // The estimate becomes the wait: a man 100 away with a range of 20 and joint speeds of 8
      // gives 80 / 8 = 10, so the next search comes after 10 to 11 seconds.
      fe_distance_timer = std::clamp(fe_distance_timer, 1.0f, 30.0f);
      find_enemy_timer = RandomFloat(fe_distance_timer, fe_distance_timer + 1);
    }
    find_enemy_update = false;
    fe_index = 0;
    return;
  }
  fe_enemy = As<sc_man>(list[static_cast<size_t>(fe_index)]);
  sc_man* candidate = fe_enemy.get();
  if (!Alive(candidate) || candidate->team == man->team) {
    ++fe_index;
    return;
  }
  fe_distance = SearchDistance(*candidate);
  // The distance is tested first, so the costlier line test is made only for men in range.
  if (fe_distance < fe_distance_big && Visible(*candidate, transform()->position() + Vector3(0, fe_height, 0))) {
    find_enemy_timer = RandomFloat(3, 5);
    enemy = candidate;
    man->Enemy(candidate);
    fe_index = 0;
    find_enemy_update = false;
    return;
  }
  // How soon the two could be in range; hidden ones in range give a negative time (clamped to 1).
  const float closing = man->potencial_speed + candidate->potencial_speed;
  // Two men who cannot move would divide by zero, so they leave the estimate alone.
  if (closing > 0) fe_distance_timer = std::min(fe_distance_timer, (fe_distance - fe_distance_big) / closing);
  ++fe_index;
}

// Success also renews the search delay. On failure the enemy is left in place, and clearing him is
// up to the caller.
bool sc_bot::CheckEnemy(float max_distance, float height) {
  const sc_man* e = enemy.get();
  if (!Alive(e)) return false;
  fe_distance = SearchDistance(*e);
  if (!(fe_distance < max_distance) || !Visible(*e, transform()->position() + Vector3(0, height, 0))) return false;
  find_enemy_timer = RandomFloat(3, 5);
  return true;
}

// Bot and soldier are told together so that both hold the same enemy. The new delay puts off the
// next range and sight check.
void sc_bot::SetEnemy(sc_man* new_enemy) {
  enemy = new_enemy;
  if (script_man) script_man->Enemy(new_enemy);
  find_enemy_timer = RandomFloat(3, 5);
}

// Does not search by itself; the next Update that gets as far as the search timer starts it.
void sc_bot::ResetFindEnemyTimer() { find_enemy_timer = 0; }

void sc_bot::Reflect(eng::TypeBuilder<sc_bot>& t) {
  t.Field("target", &sc_bot::target)
      .Field("other_doing", &sc_bot::other_doing)
      .Field("can_command", &sc_bot::can_command)
      .Field("command_stop", &sc_bot::command_stop)
      .Field("horse_doing", &sc_bot::horse_doing)
      .Field("point", &sc_bot::point)
      .Field("stop_distance", &sc_bot::stop_distance)
      .Field("defence_angle", &sc_bot::defence_angle)
      .Field("offset_angle", &sc_bot::offset_angle)
      .Field("script_game", &sc_bot::script_game)
      .Field("script_man", &sc_bot::script_man)
      .Field("enemy", &sc_bot::enemy)
      .Field("target_enemy", &sc_bot::target_enemy)
      .Field("target_position", &sc_bot::target_position)
      .Field("nav_mesh", &sc_bot::nav_mesh)
      .Field("find_enemy_update", &sc_bot::find_enemy_update)
      .Field("kick_index", &sc_bot::kick_index)
      .Field("fe_index", &sc_bot::fe_index)
      .Field("update_timer_05", &sc_bot::update_timer_05)
      .Field("find_target_timer", &sc_bot::find_target_timer)
      .Field("find_horse_timer", &sc_bot::find_horse_timer)
      .Field("kick_timer", &sc_bot::kick_timer)
      .Field("find_enemy_timer", &sc_bot::find_enemy_timer)
      .Field("doing_timer", &sc_bot::doing_timer);
  t.Method("ResetFindEnemyTimer", &sc_bot::ResetFindEnemyTimer);
}
ENG_DEFINE_COMPONENT(sc_bot)
