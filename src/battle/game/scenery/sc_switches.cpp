/*
 * Two small scene switches: one sets the active state of a list of objects at the moment it is
 * enabled, the other polls its renderer each frame and keeps the answer in a field.
 */
#include "battle/game/scenery/sc_switches.h"

#include "engine/core/fields.h"
#include "engine/render/renderer.h"

void sc_onenabled_activate::OnEnable() {
  for (const auto& t : targets)
    if (eng::Transform* target = t.get()) target->gameObject()->SetActive(activate);
}

void sc_onenabled_activate::Reflect(eng::TypeBuilder<sc_onenabled_activate>& t) {
  t.Field("targets", &sc_onenabled_activate::targets).Field("activate", &sc_onenabled_activate::activate);
}
ENG_DEFINE_COMPONENT(sc_onenabled_activate)

void sc_object_visible::Start() { render = GetComponent<eng::Renderer>(); }

void sc_object_visible::Update() {
  const eng::Renderer* r = render.get();
  // An object without a renderer reads as not visible.
  visible = r && r->isVisible();
}

void sc_object_visible::Reflect(eng::TypeBuilder<sc_object_visible>& t) {
  t.Field("render", &sc_object_visible::render).Field("visible", &sc_object_visible::visible);
}
ENG_DEFINE_COMPONENT(sc_object_visible)
