#pragma once
// Destructible props: the prop with its health bar, and the scene's counter of destroyed
// props on the object "ObjectScore".
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/field_values.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

// The counter of destroyed props.
class sc_object_score : public eng::Behaviour {
  ENG_COMPONENT(sc_object_score, eng::Behaviour)
 public:
  int score = 0;

  static void Reflect(eng::TypeBuilder<sc_object_score>& t);
};

// A prop that hits wear down. It stays disabled, its bar hidden, until the first hit; its
// first death counts on "ObjectScore", may drop it as a rigid body, and removes the
// component (the object stays).
class sc_object : public eng::Behaviour {
  ENG_COMPONENT(sc_object, eng::Behaviour)
 public:
  int health = 100;
  int health_max = 100;
  int rigidbody_mass = 10;
  int health_distance = 10;  // the bar shows while the main camera is nearer
  int health_position = 2;   // metres above the object
  bool death_rigidbody = false;
  bool draw_health = false;
  bool detach_parent = false;
  std::vector<eng::AssetPath> sound_damage, sound_death;
  eng::AssetRef<eng::Texture> tex_health1;  // bar background
  eng::AssetRef<eng::Texture> tex_health2;  // bar fill
  eng::Ref<sc_object_score> script_score;
  bool death = false;

  // Costs a random power..1.5 x power of health (a whole number); the force pushes the
  // dropped body. A power that is not a finite number is refused with a log line.
  void Damage(float power, const eng::Vector3& force);

  // The bar's rectangles (GUI pixels, y down) for the screen and the main camera now; false
  // when it is not shown.
  bool HealthBar(eng::Rect& back, eng::Rect& fill) const;

  static void Reflect(eng::TypeBuilder<sc_object>& t);

 protected:
  void Start() override;
  void OnGUI() override;
};
