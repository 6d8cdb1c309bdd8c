#pragma once
// Fills an unset reference with the component of the scene object of that name: how the
// campaign's components find the database and the simulation a scene carries.
#include "engine/core/object.h"

namespace game_lookup {

template <class T>
void TakeNamed(eng::Ref<T>& field, const char* name) {
  if (field) return;
  if (eng::Object* o = eng::Object::Find(name)) field = o->GetComponent<T>();
}

}  // namespace game_lookup
