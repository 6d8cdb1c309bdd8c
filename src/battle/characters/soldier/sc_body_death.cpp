/*
 * Counts frames and, on every fifteenth, destroys its own object if it has been marked and no
 * renderer in its list is visible.
 */
#include "battle/characters/soldier/sc_body_death.h"

#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/render/renderer.h"

void sc_body_death::Update() {
  if (++timer > kCheckFrames - 1) {
    CheckVisible();
    timer = 0;
  }
}

void sc_body_death::CheckVisible() {
  for (auto it = lod_mesh.rbegin(); it != lod_mesh.rend(); ++it)
    if (const eng::Renderer* r = it->get(); r && r->isVisible()) return;
  // An empty list gets here too, so a marked body without renderers goes at its next check.
  if (delete_) eng::Destroy(gameObject());
}

void sc_body_death::Reflect(eng::TypeBuilder<sc_body_death>& t) {
  t.Field("delete", &sc_body_death::delete_)
      .Field("lod_mesh", &sc_body_death::lod_mesh)
      .Field("timer", &sc_body_death::timer)
      .Method("CheckVisible", &sc_body_death::CheckVisible);
}
ENG_DEFINE_COMPONENT(sc_body_death)
