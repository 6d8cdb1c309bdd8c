/*
 * Moves or turns scene objects a little on every Update. The two followers copy from a target's
 * transform and stand still while they have none; the two spinners need no target and scale their
 * turn by the frame time, so their speed does not depend on the frame rate. The classes share no
 * state.
 */
#include "battle/game/scenery/sc_followers.h"

#include "engine/core/fields.h"
#include "engine/core/runtime.h"

using eng::Quaternion;
using eng::Vector3;

void sc_mp_object::Update() {
  const eng::Transform* t = target.get();
  if (!t) return;
  // The two flags are independent, so a marker may follow the position, the yaw, both or neither.
  if (set_position) {
    const Vector3 p = t->position();
    transform()->SetPosition({p.x, height, p.z});
  }
  // Only the yaw is taken, so a pitching or rolling target does not tilt the marker; a target yaw
  // of 90 with an angle of 180 gives 270.
  if (set_rotation) transform()->SetRotation(Quaternion::Euler(0, t->eulerAngles().y + angle, 0));
}

void sc_mp_object::Reflect(eng::TypeBuilder<sc_mp_object>& t) {
  using T = sc_mp_object;
  t.Field("target", &T::target)
      .Field("set_position", &T::set_position)
      .Field("set_rotation", &T::set_rotation)
      .Field("angle", &T::angle)
      .Field("height", &T::height);
}
ENG_DEFINE_COMPONENT(sc_mp_object)

void sc_icon_player::Update() {
  const eng::Transform* t = target.get();
  if (!t) return;
  // The offset is along the world's up axis, so the icon stays straight above a tilted target.
  transform()->SetPosition(t->position() + Vector3(0, 10, 0));
  transform()->SetRotation(t->rotation());
}

void sc_icon_player::Reflect(eng::TypeBuilder<sc_icon_player>& t) { t.Field("target", &sc_icon_player::target); }
ENG_DEFINE_COMPONENT(sc_icon_player)

void sc_place_rotate::Update() {
  // Yaw is the outermost of the Euler angles, so adding to it turns about the parent's up.
  transform()->SetLocalRotation(Quaternion::Euler(0, speed * eng::Time::deltaTime(), 0) * transform()->localRotation());
}

void sc_place_rotate::Reflect(eng::TypeBuilder<sc_place_rotate>& t) { t.Field("speed", &sc_place_rotate::speed); }
ENG_DEFINE_COMPONENT(sc_place_rotate)

void sc_rotate_object::Update() { transform()->Rotate(axis * (speed * eng::Time::deltaTime()), eng::Space::Self); }

void sc_rotate_object::Reflect(eng::TypeBuilder<sc_rotate_object>& t) {
  t.Field("axis", &sc_rotate_object::axis).Field("speed", &sc_rotate_object::speed);
}
ENG_DEFINE_COMPONENT(sc_rotate_object)
