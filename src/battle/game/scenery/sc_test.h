#pragma once
// Developer test components: tools for trying things out in a scene. None of them is part
// of the game's behaviour.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"

// On the left mouse button shoots a copy of `shot` forward, raised to carry `distance` metres
// with an impulse of `force`; draws a ruler mark every 10 m out to `distance`.
class sc_test : public eng::Behaviour {
  ENG_COMPONENT(sc_test, eng::Behaviour)
 public:
  eng::Ref<eng::Object> shot;  // template with a rigid body
  float force = 1000;
  float distance = 100;

  void Shoot();
  void OnDrawGizmos();

  static void Reflect(eng::TypeBuilder<sc_test>& t);

 protected:
  void Update() override;
};

// Draws the ground normal under it and two directions crossing it; logs enemy hits it is
// told of.
class sc_test2 : public eng::Behaviour {
  ENG_COMPONENT(sc_test2, eng::Behaviour)
 public:
  void EnemyHit(int number);
  void OnDrawGizmos();

  static void Reflect(eng::TypeBuilder<sc_test2>& t);
};

// Moves its target by (0, 1, 1) every frame; logs the run time at quit.
class sc_test3 : public eng::Behaviour {
  ENG_COMPONENT(sc_test3, eng::Behaviour)
 public:
  eng::Ref<eng::Transform> target;

  static void Reflect(eng::TypeBuilder<sc_test3>& t);

 protected:
  void Update() override;
  void OnApplicationQuit() override;
};

// Finds the way to its target over the navigation mesh at start. The engine has no
// navigation agent to walk it, so the corners are kept for a look.
class sc_test_0 : public eng::Behaviour {
  ENG_COMPONENT(sc_test_0, eng::Behaviour)
 public:
  eng::Ref<eng::Transform> target;
  std::vector<eng::Vector3> corners;

  static void Reflect(eng::TypeBuilder<sc_test_0>& t);

 protected:
  void Start() override;
};

// Counts its copies woken and started, and schedules a call that does nothing.
class sc_test_empty : public eng::Behaviour {
  ENG_COMPONENT(sc_test_empty, eng::Behaviour)
 public:
  static inline int awoken = 0;
  static inline int started = 0;

  void Nothing() {}

  static void Reflect(eng::TypeBuilder<sc_test_empty>& t);

 protected:
  void Awake() override;
  void Start() override;
};

// Editor marker: a sphere of 1 m at its object.
class sc_test_point : public eng::Behaviour {
  ENG_COMPONENT(sc_test_point, eng::Behaviour)
 public:
  void OnDrawGizmos();

  static void Reflect(eng::TypeBuilder<sc_test_point>& t);
};
