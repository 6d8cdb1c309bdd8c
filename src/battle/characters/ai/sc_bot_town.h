#pragma once
// Townsfolk: the light behaviour that drives a soldier walking the town's path graph or
// standing at an interior spot, faces whoever talks to it, carries the random parameters
// the town conversations read, and hands the soldier to the battle AI once it is hit.
// Also the short-lived spawn point (sc_man_collider) the town places on a path node to
// make an outdoor walker, and the editor markers sc_target and sc_target_point.
#include <array>
#include <memory>
#include <vector>

#include "data/records/dialogue.h"
#include "data/records/scene.h"
#include "data/records/units.h"
#include "data/records/world.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"

class sc_game;
class sc_man;
class sc_path;
class sc_town;

class sc_bot_town : public eng::Behaviour {
  ENG_COMPONENT(sc_bot_town, eng::Behaviour)
 public:
  // What the walker itself is busy with; it stays none.
  enum class EnumBotDoing { none = 0, talk = 1 };
  static constexpr int kDialogParams = 7;  // one per EnumBotTownDialog
  static constexpr int kTavernFacts = 3;
  // The two weapons an unarmed townsman may pick up when attacked (a pitchfork, a club).
  static constexpr std::array<int, 2> kFightWeapons = {402, 404};

  eng::Ref<sc_game> script_game;
  eng::Ref<sc_path> script_path;
  eng::Ref<eng::Behaviour> script_bot;  // sc_bot, once attacked
  eng::Ref<eng::Transform> doing_point;
  std::shared_ptr<ClassPathPoint> point;
  std::shared_ptr<ClassPathPoint> point_old;
  EnumManTownType type = EnumManTownType::none;
  EnumBotDoing doing = EnumBotDoing::none;
  int man_doing = 0;  // EnumDoing
  EnumDialog dialog_type = EnumDialog::None;
  bool go_to_target = false;
  eng::Vector3 target_position;
  eng::Vector3 target_angle;
  float target_distance = 0;
  eng::Ref<sc_man> talk_man;
  int take_object = 0;
  std::vector<int> dialog = std::vector<int>(kDialogParams, 0);  // by EnumBotTownDialog
  std::vector<bool> see_unit_tavern = std::vector<bool>(kTavernFacts, false);
  int dialog_want_talk = 0;
  int dialog_want_fame = 0;
  int dialog_want_recruit = 0;
  int dialog_dept = 0;
  int dialog_type_man = 0;
  bool dialog_fame = false;
  bool attacked = false;
  eng::Ref<sc_man> script_man;
  eng::Ref<eng::Rigidbody> rigid_body;
  float timer_type = 0;

  void Start() override;
  void Update() override;
  // Draws the conversation parameters. Set-up draws them unless the walker's maker already
  // did, so a maker may override some (an interior resident refuses to talk).
  void LoadDialogParams();
  // Walks to a random spot within the node's radius.
  void SetPoint(std::shared_ptr<ClassPathPoint> _point);
  // A random neighbour, avoiding the node just left when there is a choice.
  void NextPoint();
  // The soldier was hit (by `striker`, when known): the battle AI takes over, once, against
  // the striker.
  void Attacked(sc_man* striker = nullptr);

  int Dialog(EnumBotTownDialog d) const;

  static void Reflect(eng::TypeBuilder<sc_bot_town>& t);

 private:
  bool dialog_loaded_ = false;
};

// A spawn point on a path node: makes one walker after a short wait unless someone stands
// there. Its trigger sits above the ground so only bodies count.
class sc_man_collider : public eng::Behaviour, public eng::ContactReceiver {
  ENG_COMPONENT(sc_man_collider, eng::Behaviour)
 public:
  std::shared_ptr<ClassPathPoint> point;
  eng::Ref<sc_game> script_game;
  eng::Ref<sc_path> script_path;
  eng::Ref<sc_town> script_town;
  std::shared_ptr<ClassTownMan> man;

  void Start() override;
  void OnDestroy() override;
  void OnTriggerStay(eng::Collider& other) override;
  uint32_t contactEvents() const override { return kTriggerStay; }
  void Create();

  // Still counted among the town's waiting spawn points (not a scene field).
  bool pending = false;

  static void Reflect(eng::TypeBuilder<sc_man_collider>& t);
};

// An editor-placed target area: joins the path graph of "Paths" and marks the path points
// of its rectangle with its index.
class sc_target : public eng::Behaviour {
  ENG_COMPONENT(sc_target, eng::Behaviour)
 public:
  eng::Vector2 size;
  eng::Vector2 size_point;
  eng::Vector3 point_position;
  std::shared_ptr<ClassTarget> target = std::make_shared<ClassTarget>();
  eng::Ref<sc_path> script_path;

  void Start() override;
  void RecPar();
  void FindNearPoint();

  static void Reflect(eng::TypeBuilder<sc_target>& t);
};

// A marker drawn in the editor only.
class sc_target_point : public eng::Behaviour {
  ENG_COMPONENT(sc_target_point, eng::Behaviour)
 public:
  float radius = 1;

  static void Reflect(eng::TypeBuilder<sc_target_point>& t);
};
