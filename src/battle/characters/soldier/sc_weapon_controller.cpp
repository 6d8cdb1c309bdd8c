#include "battle/characters/soldier/sc_weapon_controller.h"

#include <algorithm>

#include "battle/characters/soldier/sc_man.h"
#include "engine/core/fields.h"

void sc_weapon_controller::OnTriggerStay(eng::Collider& other) {
  eng::Transform* t = other.transform();
  if (!t) return;
  if (std::find(hit_objects.begin(), hit_objects.end(), t) == hit_objects.end()) hit_objects.push_back(t);
}

eng::Vector3 sc_weapon_controller::HitPosition() const {
  if (hit_point) return hit_point->position();
  return transform()->position();
}

void sc_weapon_controller::Reflect(eng::TypeBuilder<sc_weapon_controller>& t) {
  using T = sc_weapon_controller;
  t.Field("hit_point", &T::hit_point).Field("collision", &T::collision).Field("script_man", &T::script_man);
}
ENG_DEFINE_COMPONENT(sc_weapon_controller)
