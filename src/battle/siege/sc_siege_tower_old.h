#pragma once
// The first siege tower driver, kept for older scenes: instead of moving the tower itself it
// steers the siege engine's own drive from waypoint to waypoint while a soldier controls it,
// then at the last waypoint makes the engine's body kinematic and slides it onto the landing
// place, where it lowers its platform and opens the castle.
#include <vector>

#include "engine/core/object.h"

class sc_fight;
class sc_siege;
namespace eng {
class Collider;
class MeshCollider;
}  // namespace eng

class sc_siege_tower_old : public eng::Behaviour {
  ENG_COMPONENT(sc_siege_tower_old, eng::Behaviour)
 public:
  eng::Ref<sc_fight> script_fight;
  eng::Ref<sc_siege> script_siege;
  float platform_angle = -60;       // the platform's closed angle about its local x
  float platform_angle_open = -60;  // its open angle
  bool can_attack = true;           // lowering the platform opens the castle to the assault
  eng::Ref<eng::Transform> platform;
  std::vector<eng::Ref<eng::Transform>> platforms;  // copy the platform's local rotation
  eng::Ref<eng::Transform> stop_ob;                 // carries the navigation obstacle
  std::vector<eng::Ref<eng::Transform>> target_point;  // the route; the last is the landing place
  eng::Ref<eng::Transform> archer_points, swordsman_points;
  eng::Ref<eng::Transform> point;      // the current waypoint
  eng::Ref<eng::Transform> end_point;  // where the engine's own drive ended
  eng::Ref<eng::MeshCollider> _collider, mesh_collider;
  bool open_platform = false;
  float angle_temp = -60;  // the angle the platform turns to
  float current_throttle = 0;
  eng::Vector3 start_position, start_rotation;
  eng::Vector3 old_position;
  int current_point = 0;
  float target_distance = 0;  // 3D, to the current waypoint
  eng::Vector3 target_angle;

  static constexpr float kReach = 0.1f;       // the landing place counts as reached within this
  static constexpr float kDriveReach = 1.0f;  // a waypoint of the drive counts within this
  static constexpr float kDriveCone = 20.0f;  // the drive pushes only while facing within this
  static constexpr float kSteerBand = 1.0f;   // no steering inside this yaw error

  void Awake() override;
  void Start() override;
  void Update() override;
  void NextPoint();
  // The drive is over: the tower slides on by itself, its mesh collider on.
  void EndPoint();
  // Platform down, obstacle and engine off, places hidden, the assault open.
  void OpenPlatform();
  void CalculateVelocity();
  // Back at the start with the platform closed; its places are listed 0.1 s later.
  void Restart();
  void RestartShip();
  void AddPoints();
  void Death();

  static void Reflect(eng::TypeBuilder<sc_siege_tower_old>& t);

 private:
  eng::Transform* Waypoint(int index);
  void DriveStep();
  void SlideStep(float dt);
};
