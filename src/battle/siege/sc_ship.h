#pragma once
// A landing ship of a sea battle: it sails its waypoints to the shore on every copy alike
// (unstreamed: the route is the same everywhere), lowers its ramp there and opens the assault.
#include <vector>

#include "engine/core/object.h"

class sc_fight;
class sc_siege_old;
namespace eng {
class Collider;
}

class sc_ship : public eng::Behaviour {
  ENG_COMPONENT(sc_ship, eng::Behaviour)
 public:
  float speed = 5;  // metres a second, and degrees a second of turning
  float platform_angle = -60;       // the ramp's closed angle about its local x
  float platform_angle_open = -60;  // its open angle
  bool can_attack = true;           // lowering the ramp opens the castle to the assault
  bool ship = false;                // a restart of an active ship adds its places again
  eng::Ref<eng::Transform> platform;
  std::vector<eng::Ref<eng::Transform>> platforms;  // copy the ramp's local rotation
  eng::Ref<eng::Transform> stop_ob;                 // carries the navigation obstacle
  std::vector<eng::Ref<eng::Transform>> target_point;  // waypoints; the last is the landing place
  eng::Ref<eng::Transform> archer_points, swordsman_points;
  eng::Ref<eng::Transform> point;  // the current waypoint
  eng::Ref<eng::Collider> _collider;
  int point_index = 0;
  bool open_platform = false;
  float angle_temp = 0;  // the angle the ramp turns to
  eng::Vector3 start_position, start_rotation;
  eng::Vector3 so_start_position;  // not used
  eng::Ref<sc_fight> script_fight;
  eng::Ref<sc_siege_old> script_siege;

  static constexpr float kReach = 0.1f;  // a waypoint counts as reached within this

  void Awake() override;
  void Start() override;
  void Update() override;
  void NextPoint();
  // The ramp down, the ship unkillable, the obstacle and collider off, the assault open.
  void OpenPlatform();
  // From the battle driver: an inactive ship sails again from its start; an active one with
  // `ship` set adds its places again at once.
  void Restart();
  // The same restart whatever the ship's state, its places added at once.
  void RestartShip();
  // Its place holders' children join the battle driver's places of its team.
  void AddPoints();
  void Death();

  static void Reflect(eng::TypeBuilder<sc_ship>& t);

 private:
  eng::Transform* Waypoint(int index);
  // Back at its start, ramp closed, sailing from the first waypoint, active.
  void Reset();
};
