#pragma once
// Squads of the player's side in a field battle: a squad object walks towards its
// destination marker and owns one formation point per soldier and per siege engine; its
// members' AIs walk to their points. sc_squad_new makes squads by category, and every
// soldier and engine carries an sc_scuad_soldier marker showing its side and selection.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/render/renderer.h"

class sc_game;
class sc_man;
class sc_siege;

enum class EnumSquadType { random = 0, box = 1, box_big = 2, line = 3, line_big = 4 };

class sc_squad_soldiers : public eng::Behaviour {
  ENG_COMPONENT(sc_squad_soldiers, eng::Behaviour)
 public:
  // The five commands.
  static constexpr int kAttack = 0, kStop = 1, kAdvance = 2, kFollow = 3, kHold = 4;

  eng::Ref<sc_game> script_game;
  eng::Ref<eng::Transform> target_point;  // destination marker; detached at start
  eng::Ref<eng::Transform> target_man;    // the enemy the marker follows under attack
  std::vector<eng::Ref<sc_man>> man;
  std::vector<eng::Ref<sc_siege>> siege;
  std::vector<eng::Ref<eng::Transform>> point;        // formation point of man[i]
  std::vector<eng::Ref<eng::Transform>> siege_point;  // formation point of siege[i]
  bool horses = false;
  int team = 0;
  int team_enemy = 1;
  EnumSquadType squad_type = EnumSquadType::random;
  int squad_command = 0;
  int size_x = 0, size_y = 0;
  float distance = 1;
  float distance_siege = 5;
  bool wait = false;
  float target_distance = 0;
  float target_angle = 0;
  float speed = 4;
  float wait_timer = 0;

  void Start() override;
  void Update() override;

  // Lays out formation `type` and hands the points to the members.
  void CreateSquad(int type);
  void CreateSquadCatapult();
  // 0 attack, 1 stop, 2 advance 10, 3 follow the player, 4 hold or go to a placed point.
  void Command(int command);
  // type 0: movement (index = command); type 1: preferred target kind (index = EnumTarget).
  void CatapultCommand(int type, int index);
  // The marker to (x, y, z) with heading rot (degrees).
  void SetPosition(float x, float y, float z, float rot);
  // Average position of the member soldiers (engines); zero when there are none.
  eng::Vector3 MiddlePos() const;
  eng::Vector3 MiddlePosCatapult() const;
  void RotateTo(float angle);
  // Upkeep, by delayed call every 5 to 10 s: drops lost members, removes an empty squad.
  void CheckSquad();

  static void Reflect(eng::TypeBuilder<sc_squad_soldiers>& t);

 private:
  bool doubled_ = false;  // `distance` holds the horses' doubling
};

// The squad factory of a battle scene.
class sc_squad_new : public eng::Behaviour {
  ENG_COMPONENT(sc_squad_new, eng::Behaviour)
 public:
  int team = 0;
  eng::Ref<sc_game> script_game;
  std::vector<eng::Ref<sc_squad_soldiers>> squad;
  eng::Ref<eng::Transform> squad_ob;  // the squad template: sc_squad_soldiers and its marker

  void Start() override;
  // A squad of category 0..12 (all troops .. engines only); null when nobody qualifies.
  sc_squad_soldiers* AddSquad(int type);

  static void Reflect(eng::TypeBuilder<sc_squad_new>& t);
};

// The marker under a soldier or a siege engine.
class sc_scuad_soldier : public eng::Behaviour {
  ENG_COMPONENT(sc_scuad_soldier, eng::Behaviour)
 public:
  eng::Ref<eng::Renderer> plane;          // coloured ring
  eng::Ref<eng::Renderer> team_point;     // team badge; may be absent
  eng::Ref<eng::Transform> plane_select;  // shown while the squad is selected

  // Colours the marker for side `team`; the badge shows only when asked and the battle
  // shows team badges.
  void SetTeam(sc_game* game, int team, bool team_point_on);
  void Select(bool on);

  static void Reflect(eng::TypeBuilder<sc_scuad_soldier>& t);
};
