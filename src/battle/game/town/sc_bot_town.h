#pragma once
// Townsfolk: the light behaviour that drives a soldier walking the town's path graph or
// standing at an interior spot, and the short-lived spawn point (sc_man_collider) the town
// places on a path node to make an outdoor walker. Only what the town and its interiors use
// is here: walking node to node, standing and facing a spot or a talker. The conversation
// parameters and turning into a fighter come with the walkers themselves.
#include <memory>
#include <vector>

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
  eng::Ref<sc_game> script_game;
  eng::Ref<sc_path> script_path;
  eng::Ref<eng::Behaviour> script_bot;  // sc_bot, once attacked
  eng::Ref<eng::Transform> doing_point;
  std::shared_ptr<ClassPathPoint> point;
  std::shared_ptr<ClassPathPoint> point_old;
  EnumManTownType type = EnumManTownType::none;
  int man_doing = 0;  // EnumDoing
  EnumDialog dialog_type = EnumDialog::None;
  bool go_to_target = false;
  eng::Vector3 target_position;
  eng::Vector3 target_angle;
  float target_distance = 0;
  eng::Ref<sc_man> talk_man;
  int take_object = 0;
  int dialog_want_talk = 0;
  int dialog_type_man = 0;
  bool attacked = false;
  eng::Ref<sc_man> script_man;

  void Start() override;
  void Update() override;
  // Walks to a random spot within the node's radius.
  void SetPoint(std::shared_ptr<ClassPathPoint> _point);
  // A random neighbour, avoiding the node just left when there is a choice.
  void NextPoint();

  static void Reflect(eng::TypeBuilder<sc_bot_town>& t);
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
