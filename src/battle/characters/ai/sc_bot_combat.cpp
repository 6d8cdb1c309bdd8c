// How a computer soldier fights: shooting, melee manoeuvres and strike timing, bombs, aim.
#include <algorithm>
#include <cmath>

#include "battle/characters/ai/sc_bot.h"
#include "battle/characters/ai/sc_bot_helpers.h"
#include "battle/game/field/sc_fight.h"
#include "battle/siege/sc_bomb.h"

using namespace bot_detail;
using eng::Vector3;

namespace {

// Without a weapon type the count is 0, which PrepareSwing turns into swing 0.
int SwingCount(const sc_man& m) {
  const ClassKickType* k = KickType(m);
  return k ? static_cast<int>(k->direction.size()) : 0;
}

// Time from the start of a swing to its middle, used to work out how far ahead to begin. A missing
// swing gives 0 and so adds no lead.
float MiddleOf(const sc_man& m, int swing) {
  const ClassKickType* k = KickType(m);
  if (!k || swing < 0 || swing >= static_cast<int>(k->direction.size()) || !k->direction[static_cast<size_t>(swing)])
    return 0;
  return k->direction[static_cast<size_t>(swing)]->time_kick_middle;
}

// A strike direction for the next swing; 0 when the weapon has none to choose.
void PrepareSwing(sc_bot& bot, const sc_man& m) {
  const int swings = SwingCount(m);
  // A valid choice is kept until the strike, since kick_distance is worked out for that swing.
  // With four swings the draw is 1 to 3; 0 means not chosen yet.
  if (bot.kick_index == 0 || bot.kick_index >= swings || bot.kick_index < 0)
    bot.kick_index = swings >= 2 ? RandomInt(1, swings - 1) : 0;
}

// Face the target, keep the stance up and strike once near enough, the delay is over and
// the blade points at it; out of reach the delay is off, so the first strike comes at once.
void Engage(sc_bot& bot, sc_man& m, float reach, float dt) {
  // With a reach of 2 the stance begins within 7. A swing under way keeps the soldier engaged even
  // if the target slips out of that range.
  const bool engaged = bot.distance < reach + 5 || bot.distance < bot.kick_distance || m.kick_index != 0;
  if (!engaged) {
    bot.kick_timer = 0;
    return;
  }
  const float yaw = m.transform()->rotation().eulerAngleY();
  m.RotateVer(Fold(bot.angle.x), 0);
  if (m.script_horse) {
    // The horse is turned to the target only in state 0; in the others its course comes from
    // MeleeStep. The rider gets the difference instead: target at 90 and horse at 60 make 30.
    if (bot.horse_doing == 0) m.RotateTo(bot.angle.y, 2);
    m.RotateHor(bot.angle.y - yaw);
  } else {
    m.RotateTo(bot.angle.y, 2);
  }
  m.Fight(false);
  bot.kick_timer -= dt;
  // Read again because the turn above may have changed it. The body's yaw plus rotation_hor is
  // where the blade points, and folding lets 5 and 355 count as 10 apart, inside the limit of 15.
  const float now_yaw = m.transform()->rotation().eulerAngleY();
  if (bot.distance < bot.kick_distance && !m.knight_spear && bot.kick_timer <= 0 &&
      std::fabs(Fold(bot.angle.y - (now_yaw + m.rotation_hor))) <= 15) {
    m.Kick(bot.kick_index);
    bot.ResetKickTimer();
    // Clearing the choice makes PrepareSwing draw another direction once this swing has ended.
    bot.kick_index = 0;
  }
}

// Fills distance, delta and angle, which the steps after it read, so it has to run first. On the
// very same spot there is no direction to look in, and the former angle stays.
void Measure(sc_bot& bot, const Vector3& target) {
  bot.transform_position = bot.transform()->position();
  bot.temp_position = target;
  bot.distance = Vector3::Distance(bot.transform_position, target);
  bot.delta = target - bot.transform_position;
  if (bot.delta.sqrMagnitude() > 0) bot.angle = LookAngles(bot.delta);
}

// Returns false when the frame ends here.
bool RangedStep(sc_bot& bot, sc_man& m, float dt) {
  const bool mounted = static_cast<bool>(m.script_horse);
  if (bot.squad_target) {
    bot.squad_distance = HorizontalDistance(bot.transform()->position(), bot.squad_target->position());
    // An archer on foot first reaches his formation point while his squad has an order;
    // the squad's order is read once squads exist.
  }
  const float yaw = m.transform()->rotation().eulerAngleY();
  if (mounted && !bot.squad_target) {
    // Eases towards the wanted direction: a frame of 0.02 covers a tenth of the gap. The clamp
    // keeps frames longer than 0.2 from overshooting.
    bot.direction = Vector3::Lerp(bot.direction, bot.direction_temp, std::clamp(dt * 5, 0.0f, 1.0f));
    static constexpr float kOffset[] = {0, 0, 0, 90, -90, 45, -45};
    // States 2 to 6 ride straight at the enemy, to either side or at a slant; 0 and 1 give no run
    // order. The bounds also keep the index inside the table.
    if (bot.horse_doing >= 2 && bot.horse_doing <= 6)
      m.Run(bot.direction, bot.direction, bot.angle.y + kOffset[bot.horse_doing], true);
    bot.dir_timer -= sc_bot::kFixedStep;
    if (bot.dir_timer <= 0) {
      bot.horse_doing = RandomInt(0, 6);
      bot.dir_timer = RandomFloat(5, 10);
    }
  } else if (mounted) {
    const Vector3 to = bot.squad_target->position() - bot.transform()->position();
    const float heading = to.sqrMagnitude() > 0 ? LookYaw(to) : yaw;
    if (bot.squad_distance > bot.stop_distance) {
      // The horse first turns to within 5 degrees of the formation point and only then walks,
      // because WalkStraight goes where the body faces.
      if (std::fabs(Fold(heading - yaw)) <= 5)
        WalkStraight(m, heading);
      else
        m.RotateTo(heading, 2);
    }
  } else {
    m.RotateTo(bot.angle.y, 2);
  }
  m.RotateVer(Fold(bot.angle.x), Fold(bot.angle.y - m.transform()->rotation().eulerAngleY()));
  m.Kick(0);
  m.Fight(true);
  // An attacking archer with his enemy more than 10 away shoots for about 313 frames, then drops
  // him, so that Update can take up the goal and move him forward.
  if (bot.doing == EnumBotDoing::attack && bot.distance > 10) {
    bot.attack_timer += sc_bot::kFixedStep;
    if (bot.attack_timer > 5) {
      bot.enemy = nullptr;
      bot.attack_timer = 0;
    }
  }
  return true;
}

// Moves first, then prepares the swing, then calls Engage, which needs the kick_distance worked
// out just before it.
void MeleeStep(sc_bot& bot, sc_man& m, sc_man& e, float dt) {
  const float reach = Reach(m);
  const bool mounted = static_cast<bool>(m.script_horse);
  eng::Transform* self = m.transform();
  bot.direction = Vector3::Lerp(bot.direction, bot.direction_temp, std::clamp(dt * 5, 0.0f, 1.0f));
  if (mounted) {
    bot.temp_near_distance = 30;
    // State 1 keeps riding at the enemy, state 0 only until he is within reach + 0.5, and state 2
    // rides away from him.
    const bool circle = bot.horse_doing == 1 || (bot.horse_doing == 0 && bot.distance > reach + 0.5f);
    if (bot.horse_doing == 2) {
      m.Run(self->TransformDirection(bot.direction), bot.direction, bot.angle.y + 180, true);
    } else if (circle) {
      // Aims one step to the rider's left of the enemy, so that he passes with the enemy on his
      // right instead of running into him.
      const Vector3 to = e.transform()->position() - self->right() - self->position();
      if (to.sqrMagnitude() > 0) bot.angle_run = LookAngles(to);
      m.Run(self->TransformDirection(bot.direction), bot.direction, bot.angle_run.y, true);
    }
  } else {
    bot.temp_near_distance = 10;
  }

  if (bot.distance < bot.temp_near_distance) {
    bot.dir_timer -= sc_bot::kFixedStep;
    if (bot.dir_timer <= 0) {
      const int t = RandomInt(0, 5);
      bot.dir_timer = RandomFloat(5, 10);
      if (mounted) {
        // Of six equal draws two give state 0, three give 2 and one gives 1.
        bot.horse_doing = t <= 1 ? 0 : t <= 4 ? 2 : 1;
      } else if (t == 0) {
        bot.direction_temp = Vector3();
      } else if (t <= 2) {
        // On foot one draw in six stands, two go back and three go forward, with a random sideways
        // share from -1 to 1.
        bot.direction_temp = Vector3(0.5f * static_cast<float>(RandomInt(-2, 2)), 0, -1);
      } else {
        const float side = 0.5f * static_cast<float>(RandomInt(-2, 2));
        bot.direction_temp = Vector3(side, 0, 0.5f * static_cast<float>(RandomInt(1, 2)));
      }
    }
  } else {
    // Far from the enemy manoeuvres are off: straight ahead on foot, straight at him on horseback.
    bot.direction_temp = Vector3(0, 0, 1);
    bot.horse_doing = 1;
  }

  if (!mounted) {
    // With a reach of 2 he backs off below 1.4 and closes in beyond 2.5. Between the two he gets
    // no run order and can strike from where he stands.
    if (bot.distance < reach * 0.7f) {
      const Vector3 back(0, 0, -0.5f);
      m.Run(self->TransformDirection(back), back, bot.angle.y, true);
    } else if (bot.distance > reach + 0.5f) {
      m.Run(self->TransformDirection(bot.direction), bot.direction, bot.angle.y, true);
    }
  }

  // Frozen during a swing, so the running strike keeps the direction and distance it began with.
  if (m.kick_index == 0) {
    PrepareSwing(bot, m);
    // Closing speed along the line to the enemy; moving apart counts as 0. With a reach of 2, a
    // speed of 4 and a middle time of 0.5 the swing starts at 2.5 + 2 = 4.5, so the blade arrives
    // as the two meet.
    bot.kick_speed = std::max(0.0f, Vector3::Dot(bot.delta.normalized(), m.current_velocity - e.current_velocity));
    bot.kick_distance = reach + 0.5f + bot.kick_speed * MiddleOf(m, bot.kick_index);
  }
  Engage(bot, m, reach, dt);

  if (bot.distance > reach + 1) {
    bot.voice_timer -= sc_bot::kFixedStep;
    if (bot.voice_timer <= 0) {
      bot.voice_timer = RandomFloat(5, 10);
      if (RandomInt(0, 2) == 0) m.VoiceAttackEnemey();
    }
  }
}

}  // namespace

bool sc_bot::CombatStep() {
  sc_man* man = script_man.get();
  sc_man* e = enemy.get();
  if (!man || !e) return true;
  const float dt = FrameTime(script_game.get());
  Measure(*this, e->transform()->position());
  if (Ranged(*man)) {
    if (!RangedStep(*this, *man, dt)) return false;
  } else {
    MeleeStep(*this, *man, *e, dt);
  }
  const EnumGameMod mod = script_game ? script_game->game_mod : EnumGameMod::Battle;
  if (mod == EnumGameMod::CaptureFlag || mod == EnumGameMod::Bomb) {
    doing_timer -= kFixedStep;
    // Comes last because Doing may clear the enemy, whom the steps above still use.
    if (doing_timer <= 0) Doing();
  }
  return true;
}

void sc_bot::BombStep() {
  sc_man* man = script_man.get();
  sc_bomb* bomb = enemy_bomb.get();
  if (!man || !bomb) return;
  // Archers give the bomb up at once, and the next Update turns to an enemy or a goal.
  if (Ranged(*man)) {
    enemy_bomb = nullptr;
    return;
  }
  const float dt = FrameTime(script_game.get());
  const float reach = Reach(*man);
  Measure(*this, bomb->transform()->position());
  // Only the aim is lowered; distance keeps the value Measure found.
  delta.y -= 0.5f;  // the bomb lies on the ground
  if (delta.sqrMagnitude() > 0) angle = LookAngles(delta);
  if (man->kick_index == 0) {
    PrepareSwing(*this, *man);
    kick_speed = std::max(0.0f, Vector3::Dot(delta.normalized(), man->current_velocity));
    kick_distance = reach + 0.5f + kick_speed * MiddleOf(*man, kick_index);
  }
  Engage(*this, *man, reach, dt);
  // Tested after the strike: the bomb is let go when it is more than 2 away or someone has picked
  // it up.
  if (distance > 2 || bomb->condition == sc_bomb::EnumCondition::Taken) enemy_bomb = nullptr;
}

void sc_bot::ResetKickTimer() {
  const int level = script_man && script_man->unit ? script_man->unit->level : 0;
  // Higher levels strike faster: level 0 waits 1.25 to 2.5, level 10 waits 0.75 to 1.5, and from
  // level 25 on there is no wait.
  const float t = std::clamp(2.5f - 0.1f * static_cast<float>(level), 0.0f, 2.5f);
  kick_timer = RandomFloat(t / 2, t);
}

void sc_bot::SetKickTimer(float time) { kick_timer = RandomFloat(time / 2, time); }

// Works out where to aim so that a shot meets a moving enemy, adding lead, drop and chest height
// to his position. Without a living enemy the soldier's own target_position is used. It also
// overwrites the shared distance.
Vector3 sc_bot::CalculateTargetPos() {
  const sc_man* man = script_man.get();
  const sc_man* e = enemy.get();
  if (!Alive(e)) return man ? man->target_position : Vector3();
  const Vector3 own = transform()->position();
  const Vector3 at = e->transform()->position();
  distance = Vector3::Distance(own, at);
  // The lead grows with the distance: an enemy 100 away moving at 4 is led by 4 * 100 * 0.0165 =
  // 6.6.
  temp_velocity = e->current_velocity * distance * 0.0165f;
  temp_delta_y = at.y - own.y;
  // The drop grows with the square of the distance: 100 away raises the aim by 10000 / 870, about
  // 11.5. A target 41 higher multiplies that by 1.1, one 45 lower divides it by 1.1, and between
  // -5 and 15 it stays as it is.
  temp_distance = distance * distance / 870;
  if (temp_delta_y > 15) temp_distance *= std::fabs(temp_delta_y) / 410 + 1;
  if (temp_delta_y < -5) temp_distance /= std::fabs(temp_delta_y) / 450 + 1;
  return at + temp_velocity + Vector3(0, temp_distance + 1.5f, 0);
}
