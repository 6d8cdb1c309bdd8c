// Type descriptions of the types in sc_point_radius.h, compiled once here, with their
// editor drawing.
#include "battle/game/scenery/sc_point_radius.h"
#include "engine/core/fields.h"
#include "engine/render/gizmos.h"

// Draws both markers as wire spheres at their objects' positions. This one sets the shared gizmo
// colour before drawing, because the sphere takes the colour current at that moment; the plain
// marker sets none and uses whichever it finds.
void sc_point_radius::OnDrawGizmos() {
  eng::Gizmos::color = col;
  eng::Gizmos::DrawWireSphere(transform()->position(), radius);
}

void sc_point_radius::Reflect(eng::TypeBuilder<sc_point_radius>& t) {
  using T = sc_point_radius;
  t.Field("radius", &T::radius).Field("col", &T::col).Method("OnDrawGizmos", &T::OnDrawGizmos);
}
ENG_DEFINE_COMPONENT(sc_point_radius)

void sc_draw_point::OnDrawGizmos() { eng::Gizmos::DrawWireSphere(transform()->position(), 0.5f); }

void sc_draw_point::Reflect(eng::TypeBuilder<sc_draw_point>& t) {
  t.Method("OnDrawGizmos", &sc_draw_point::OnDrawGizmos);
}
ENG_DEFINE_COMPONENT(sc_draw_point)
