#pragma once
// The older squad orders: up to three fixed squad objects (all soldiers, melee, archers) that
// walk towards a target and hand formation points from editor-placed point sets to their
// soldiers' AIs, or steer every soldier directly in the spread-out mode; and the button menu
// that drives them. A castle squad splits into free fighters at the squad stop point once
// the way in is open.
#include <memory>
#include <vector>

#include "data/records/battle.h"
#include "data/records/scene.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

class sc_game;
class sc_man;
class sc_player;
class gui_button_active;
class gui_button2;
class gui_convas_button;

class sc_squad : public eng::Behaviour {
  ENG_COMPONENT(sc_squad, eng::Behaviour)
 public:
  static constexpr int kSpread = 2;  // the formation index of the spread-out mode
  // Commands: 0 hold, 1 attack, 2 follow the player, 3 advance 10.
  static constexpr int kHold = 0, kAttack = 1, kFollow = 2, kAdvance = 3;

  bool castle = false;
  bool activate = false;
  int team_enemy = 1;
  int squad = 0;
  int command = 0;
  int solders = 0;  // 0 all, 1 melee only, 2 ranged only
  float speed_max = 3;
  eng::Ref<eng::Transform> target;
  eng::Vector3 target_position;
  int team = 0;
  int squad_limit_pos = 75;
  std::vector<std::shared_ptr<ClassTransform>> type;  // point sets by formation index
  eng::Ref<sc_game> script_game;
  float speed = 0;
  float distance = 0;
  float timer = 0, timer_max = 3;
  float speed_timer = 0;
  bool start_command = false;
  bool create_squad = false;

  void Start() override;
  void Update() override;

  void StartCommand();
  void SquadCommand(int command);
  void Squad(int squad);
  void CommandRanSquad(int command);
  void SquadPos();
  void CanCommand();
  void Solders(int value) { solders = value; }
  void RotateTo(float angle);

  // The soldiers of the squad's side and group that take orders, in list order.
  std::vector<sc_man*> Group() const;

  static void Reflect(eng::TypeBuilder<sc_squad>& t);

 private:
  bool split_ = false;  // the castle squad has split at the stop point
};

class sc_squard_menu : public eng::Behaviour {
  ENG_COMPONENT(sc_squard_menu, eng::Behaviour)
 public:
  eng::Ref<eng::Transform> input;  // the heads-up input, shown again on closing
  std::vector<std::shared_ptr<ClassSquadMenu>> squad_menu;  // per group
  eng::Ref<gui_convas_button> but_squad_player;
  std::vector<eng::Ref<gui_button_active>> but_solder, but_squad, but_command, but_cat_com, but_cat_tar;
  eng::Ref<gui_button2> but_close;
  std::vector<eng::Ref<sc_squad>> squad_ob;  // all, melee (shares 0), archers
  eng::Ref<sc_player> script_player;
  eng::Ref<sc_game> script_game;
  int solder = 0;
  bool all_squad = true;

  void Start() override;
  void Update() override;

  void ActivateParam();
  static void ActivateButtons(const std::vector<eng::Ref<gui_button_active>>& buttons, int index, bool on);
  void ActivateSquadMenu();
  void CatapultCommand(int type, int index);

  // The squad object a group commands: groups 0 and 1 share squad object 0.
  sc_squad* GroupSquad(int group) const;

  static void Reflect(eng::TypeBuilder<sc_squard_menu>& t);
};
