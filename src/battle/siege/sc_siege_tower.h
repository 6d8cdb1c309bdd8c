#pragma once
// A siege tower: it takes over the movement of the siege engine on its object. The tower rolls
// its route of waypoints hugging the ground, as fast as its crew pushes it, and at the last
// waypoint, against the wall, it lowers its platform and opens the castle to the assault. While
// it travels it offers places for archers and swordsmen of its side.
#include <vector>

#include "engine/core/object.h"

class sc_siege;
class sc_fight;

class sc_siege_tower : public eng::Behaviour {
  ENG_COMPONENT(sc_siege_tower, eng::Behaviour)
 public:
  eng::Ref<sc_siege> script_siege;
  bool open_platform = false;
  bool can_attack = true;  // lowering the platform opens the castle to the assault
  float platform_angle = -60;       // the platform's closed angle about its local x
  float platform_angle_open = -60;  // its open angle, from the scene's tower entry
  std::vector<eng::Ref<eng::Transform>> target_point;  // the route; the last is the landing place
  std::vector<eng::Ref<eng::Transform>> platforms;     // copy the platform's local rotation
  eng::Ref<eng::Component> stop_ob;  // keeps path finding off the wall until the platform is down
  eng::Ref<eng::Transform> platform;
  eng::Ref<eng::Transform> archer_points, swordsman_points;
  eng::Ref<eng::Transform> point;  // the current waypoint
  int current_point = 0;
  float angle_temp = -60;  // the angle the platform turns to
  float current_throttle = 0;
  float current_speed = 0;
  float target_distance = 0;  // to the current waypoint on the ground plane
  eng::Vector3 start_position, start_rotation;
  eng::Vector3 old_position;
  eng::Vector3 target_angle;
  eng::Vector3 raycast_position, raycast_direction;
  // The side the battle driver gave the tower: an unmanned engine that can be taken over has
  // team -1, so its places are listed by this one (-1 falls back to the engine's team).
  int side = -1;

  static constexpr float kReach = 0.1f;  // a waypoint counts as reached within this

  void Awake() override;
  void Start() override;
  void Update() override;
  void NextPoint();
  // Platform down, obstacle off, crew gone, unkillable, places hidden, the assault open.
  void OpenPlatform();
  void CalculateVelocity();
  void RaycastPosition();
  // Back at the start with the platform closed; its places are listed 0.1 s later.
  void Restart();
  void AddPoints();

  static void Reflect(eng::TypeBuilder<sc_siege_tower>& t);

 private:
  eng::Transform* Waypoint(int index);
  sc_fight* Fight() const;
};
