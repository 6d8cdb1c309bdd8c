#pragma once
// The health of a first-generation siege machine (landing ships, the first ram, the first
// catapult and wall tower): damage drawn up to half again, a wreck that flies apart at death,
// and an optional health bar over the machine.
#include <vector>

#include "engine/core/field_values.h"
#include "engine/core/object.h"

class sc_game;
class sc_man;
class sc_siege;

class sc_siege_old : public eng::Behaviour {
  ENG_COMPONENT(sc_siege_old, eng::Behaviour)
 public:
  int team = 0;
  int team_enemy = 0;  // |team - 1|, set at start
  int health = 5000;
  int health_max = 5000;
  bool de_activate = false;  // at death hidden instead of destroyed
  bool death = false;
  bool player = false;  // the local player works it
  bool dinamic = false;                    // not used
  eng::Ref<eng::Behaviour> tower;           // not used
  eng::Ref<eng::Behaviour> script_squad_gui;  // not used
  eng::Ref<eng::Transform> target_point;  // anchor of the health bar
  bool draw_health = false;
  bool death_anim = false;  // the wreck animates itself: no scattering, no timed removal of pieces
  bool death_force = true;  // wreck pieces are thrown apart
  eng::Ref<eng::Transform> body;      // the intact model
  eng::Ref<eng::Transform> death_ob;  // wreck template; its sound source plays the death sound
  eng::Ref<eng::Transform> plot;      // a raft shown in sea battles
  std::vector<eng::AssetPath> sound_death;
  eng::Ref<sc_game> script_game;

  static constexpr float kWreckSeconds = 5;

  void Start() override;
  // A hit: drawn between _damage and 1.5 x _damage; at 0 the machine dies. Ignored when
  // dead or disabled.
  void Damage(float _damage);
  // The wreck in place of the machine, then the machine hidden or destroyed.
  void Death();
  void OnGUI() override;

  // The wreck made by the last death (for its owner's drivers and tests).
  eng::Ref<eng::Transform> wreck;

  static void Reflect(eng::TypeBuilder<sc_siege_old>& t);
};

// What the first-generation catapult and tower share: aiming, throwing and picking targets.
namespace siege_old {

// The elevation in degrees of a throw from `from` to `to`: 0.23 d + d^2 / 1200 - 7.5 dh / sqrt(d),
// d the distance and dh the height of `from` over `to`. False (e untouched) at no distance.
bool Elevation(const eng::Vector3& from, const eng::Vector3& to, float* e);
// A stone thrown by a machine from `shoot_point`: a burning one when the battle's rules give
// one (counting down its side's fire stones), with the machine's enemies as its target team
// and a launch force `force` along the shoot point, spread by `accuracy` thousands sideways.
eng::Transform* ThrowStone(sc_game* game, sc_siege_old* machine, eng::Transform* bullet, eng::Transform* bullet_fire,
                           eng::Transform* shoot_point, int damage, int accuracy, float force);
// The soldier list of a team of the battle; null (with a log line) when there is no such team.
const std::vector<eng::Ref<eng::Behaviour>>* Soldiers(const sc_game* game, int team);
// A living soldier of `team` stands less than `reach` from `at`.
bool FriendNear(const sc_game* game, int team, const eng::Vector3& at, float reach);
// The nearest enabled siege engine of `team` whose aim point lies strictly between `near` and
// `far` from `from`, or null.
sc_siege* EnemyEngine(const sc_game* game, int team, const eng::Vector3& from, float near, float far);
// Where an engine is aimed at: its aim point, else its centre point, else its object.
eng::Transform* AimPoint(sc_siege* engine);
float GroundDistance(const eng::Vector3& a, const eng::Vector3& b);

}  // namespace siege_old
