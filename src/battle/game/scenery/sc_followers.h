#pragma once
// Scene objects that follow a target or spin on their own, every frame.
#include "engine/core/object.h"
#include "engine/math/math.h"

// A marker that follows its target at a fixed height: to (target x, height, target z) with
// set_position, and to the target's yaw + angle (upright) with set_rotation.
class sc_mp_object : public eng::Behaviour {
  ENG_COMPONENT(sc_mp_object, eng::Behaviour)
 public:
  eng::Ref<eng::Transform> target;
  bool set_position = false;
  bool set_rotation = false;
  float angle = 0;
  float height = 100;

  static void Reflect(eng::TypeBuilder<sc_mp_object>& t);

 protected:
  void Update() override;
};

// The campaign map's player icon: 10 m above its target with the target's rotation. The map
// window points it at the player's army.
class sc_icon_player : public eng::Behaviour {
  ENG_COMPONENT(sc_icon_player, eng::Behaviour)
 public:
  eng::Ref<eng::Transform> target;

  static void Reflect(eng::TypeBuilder<sc_icon_player>& t);

 protected:
  void Update() override;
};

// Turns its local yaw by `speed` degrees a second.
class sc_place_rotate : public eng::Behaviour {
  ENG_COMPONENT(sc_place_rotate, eng::Behaviour)
 public:
  float speed = 5;

  static void Reflect(eng::TypeBuilder<sc_place_rotate>& t);

 protected:
  void Update() override;
};

// Rotates about its own axes by axis x speed degrees a second.
class sc_rotate_object : public eng::Behaviour {
  ENG_COMPONENT(sc_rotate_object, eng::Behaviour)
 public:
  eng::Vector3 axis;
  float speed = 100;

  static void Reflect(eng::TypeBuilder<sc_rotate_object>& t);

 protected:
  void Update() override;
};
