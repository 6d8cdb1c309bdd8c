#pragma once
// The brain of one computer soldier: each frame it fights its enemy, strikes an enemy bomb
// or walks towards a goal, and it searches enemies one candidate a frame. It steers the
// soldier only through the soldier's own operations, as the player's controls do.
// Decisions, goals and the search: sc_bot.cpp; fighting: sc_bot_combat.cpp; walking to
// goals, horses and siege engines: sc_bot_walk.cpp.
#include "engine/core/object.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"

class sc_game;
class sc_man;
class sc_bomb;
class sc_horse;
class sc_siege;

// Posture given by the field battle's tactics.
enum class EnumBotDoing { none = 0, tactic_defence = 1, tactic_attack = 2, attack = 3 };

class sc_bot : public eng::Behaviour {
  ENG_COMPONENT(sc_bot, eng::Behaviour)
 public:
  // The fixed step of the AI countdowns, whatever the frame time.
  static constexpr float kFixedStep = 0.016f;

  EnumBotDoing doing = EnumBotDoing::none;
  bool target = false;
  bool other_doing = false;
  bool can_command = true;
  bool command_stop = false;
  int horse_doing = 1;
  int point = 0;
  float stop_distance = 0.5f;
  float defence_angle = 0;
  float offset_angle = 0;
  eng::Ref<sc_game> script_game;
  eng::Ref<sc_man> script_man;
  eng::Ref<sc_man> enemy;
  eng::Ref<sc_bomb> enemy_bomb;
  eng::Ref<sc_man> target_enemy;
  eng::Ref<sc_siege> script_siege;
  eng::Ref<sc_horse> script_horse;
  eng::Ref<eng::Behaviour> squad;  // sc_squad_soldiers
  eng::Ref<eng::Transform> squad_target;
  eng::Ref<eng::Rigidbody> rigid_body;
  eng::NavMeshPath path;
  eng::Vector3 direction;
  eng::Vector3 direction_temp;
  eng::Vector3 angle;
  eng::Vector3 angle_run;
  eng::Vector3 delta;
  eng::Vector3 target_position;
  bool nav_mesh = false;
  bool find_enemy_update = false;
  int kick_index = 0;
  int fe_index = 0;
  int update_timer_05 = 0;
  float find_target_timer = 0;
  float find_horse_timer = 0;
  float distance = 0;
  float squad_distance = 0;
  float dir_timer = 0;
  float kick_timer = 0;
  float kick_distance = 0;
  float kick_speed = 0;
  float find_enemy_timer = 0;
  float voice_timer = 0;
  float attack_timer = 0;
  float doing_timer = 0;
  // Working values kept between calls.
  eng::Vector3 temp_velocity, temp_position, transform_position;
  float temp_distance = 0, temp_distance_timer = 0, temp_near_distance = 0, temp_delta_y = 0;
  bool temp_raycast = false;
  float fe_distance = 0, fe_distance_big = 0, fe_distance_timer = 0, fe_height = 0;
  eng::Ref<sc_man> fe_enemy, fe_near_enemy;
  eng::Ref<sc_horse> temp_horse;
  eng::RaycastHit temp_raycast_hit;
  // The walk to a seat: the nearest the bot has come, for how long it has come no nearer,
  // and the last engine it could not reach (which calls it no more).
  float seat_best_distance = 0, seat_stuck_timer = 0;
  eng::Ref<sc_siege> seat_unreachable;
  bool crew_no_more = false;  // left an engine when his side had no one else: called no more
  static constexpr float kSeatStuckLimit = 10;  // seconds without getting nearer

  // Decisions, goals and the enemy search (sc_bot.cpp).
  void FindTarget();
  bool FindTargetBomb();
  void Doing();
  void FindEnemyNew();
  void FindEnemyUpdate();
  bool CheckEnemy(float distance, float height);
  void SetEnemy(sc_man* enemy);
  void ResetFindEnemyTimer();
  // Whether a line from `from` to the soldier's chest meets him (or the siege engine he sits on)
  // first on the unit layers.
  bool Visible(const sc_man& other, const eng::Vector3& from);
  // The distance the enemy search measures: plain for archers, heights counted five times
  // for everyone else.
  float SearchDistance(const sc_man& other) const;

  // Fighting (sc_bot_combat.cpp). CombatStep is false when the frame ends there (an archer
  // of a squad dropped its enemy to reach its formation point first).
  bool CombatStep();
  void BombStep();
  void ResetKickTimer();
  void SetKickTimer(float time);
  eng::Vector3 CalculateTargetPos();

  // Walking to goals, horses and siege engines (sc_bot_walk.cpp).
  void Go();
  void GoNMA();
  void GoToHorse(sc_horse* horse);
  void GoToSiege(sc_siege* siege);
  void FindHorse();
  void WalkStep();
  // When the engine's own body stands between `own` and `seat` (its seat, or an enemy
  // behind it), the corner of its footprint to walk to first. `clear`: the room kept round
  // the body; an enemy pressed against it stands within a seat's.
  static constexpr float kSeatClear = 0.35f;  // a soldier's half width with room to spare
  static bool SeatDetour(const sc_siege& siege, const eng::Vector3& own, const eng::Vector3& seat,
                         eng::Vector3* corner, float clear = kSeatClear);


  static void Reflect(eng::TypeBuilder<sc_bot>& t);

 protected:
  void Start() override;
  void Update() override;
};
