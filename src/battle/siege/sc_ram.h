#pragma once
// The driver of a ram: while the engine is in use and manned it follows its route to the
// gate, drives up to the gate and strikes it from within `stop_distance`; once the gate has
// fallen it puts the engine out of use, and when the crew has gone it backs away from its
// last route point. Runs on the copy that owns the engine.
#include <vector>

#include "engine/core/object.h"

class sc_siege;

class sc_ram : public eng::Behaviour {
  ENG_COMPONENT(sc_ram, eng::Behaviour)
 public:
  eng::Ref<sc_siege> script_siege;            // the engine on the same object when left empty
  std::vector<eng::Ref<eng::Transform>> point;  // the route to the gate, in order (scene)
  int current_point = 0;                        // the route point driven to; only grows
  float target_distance = 0;
  eng::Vector3 target_angle;

  // The gate is down: the engine goes out of use (its crew leaves) and stops.
  void GateDeath();
  // On to the next route point, unless this is the last one.
  void NextPoint();

  static void Reflect(eng::TypeBuilder<sc_ram>& t);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void FollowRoute(sc_siege& s);
  void BackOff(sc_siege& s);
};
