// The mesh grid tool.
#include "interface/widgets/plane_editor.h"

#include "engine/core/fields.h"
#include "engine/physics/physics.h"
#include "engine/render/gizmos.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

using eng::Vector3;

void PlaneEditor::RecPoints() {
  // Cleared before the count check, so invalid counts leave an empty grid and DeformMesh then
  // moves no vertices.
  points.clear();
  if (width_count < 1 || height_count < 1) return;  // the spacing divides by them
  const Vector3 o = transform()->position();
  // Both bounds are inclusive: width 2 with width_count 2 gives x offsets 0, 1 and 2. Only the
  // object's position is used, so its rotation and scale do not affect the grid.
  for (int i = 0; i <= width_count; ++i)
    for (int j = 0; j <= height_count; ++j)
      points.push_back(Vector3(o.x + pos.x + width / static_cast<float>(width_count) * static_cast<float>(i),
                               o.y + pos.y,
                               o.z + pos.z + height / static_cast<float>(height_count) * static_cast<float>(j)));
}

void PlaneEditor::DeformMesh() {
  auto* filter = GetComponent<eng::MeshFilter>();
  if (!filter || !filter->sharedMesh) return;
  std::vector<Vector3> vertices = filter->sharedMesh->vertices;
  const eng::Matrix4x4 m = transform()->worldToLocalMatrix();
  for (const Vector3& p : points) {
    // Vertices are in object space, so the point is converted before comparing. point_radius is
    // therefore measured in object units here, but in world units by the gizmos.
    const Vector3 local = m.MultiplyPoint3x4(p);
    eng::RaycastHit hit;
    // Looks straight down for 1000 units from the point itself; a point with no hit leaves its
    // vertices alone.
    if (!eng::Physics::Raycast(p, Vector3(0, -1, 0), &hit, 1000)) continue;
    const Vector3 to = m.MultiplyPoint3x4(hit.point);
    // Vertices are moved in place, so later points test them at their new position and the order
    // of the points can matter.
    for (Vector3& v : vertices)
      if (Vector3::Distance(v, local) <= point_radius) v = to;
  }
  eng::AssetRef<eng::Mesh> own = filter->mesh();
  own->vertices = std::move(vertices);
  // Normals and bounds derive from the vertices and would be stale without these calls.
  own->RecalculateNormals();
  own->RecalculateBounds();
}

void PlaneEditor::Reset() {
  auto* filter = GetComponent<eng::MeshFilter>();
  if (!filter || !filter->sharedMesh || mesh_vertices.empty()) return;
  eng::Mesh& mesh = *filter->sharedMesh;
  // The object's own position in its own space is the origin, so this comes to 0 apart from
  // rounding.
  const float y = transform()->InverseTransformPoint(transform()->position()).y;
  for (Vector3& v : mesh.vertices) v.y = y;
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
}

void PlaneEditor::OnDrawGizmos() {
  if (!draw) return;
  eng::Gizmos::color = eng::Color::red();
  for (const Vector3& p : points) eng::Gizmos::DrawWireSphere(p, point_radius);
}

void PlaneEditor::Reflect(eng::TypeBuilder<PlaneEditor>& t) {
  using T = PlaneEditor;
  t.Field("draw", &T::draw)
      .Field("width", &T::width)
      .Field("height", &T::height)
      .Field("width_count", &T::width_count)
      .Field("height_count", &T::height_count)
      .Field("pos", &T::pos)
      .Field("point_radius", &T::point_radius)
      .Field("points", &T::points)
      .Field("mesh_vertices", &T::mesh_vertices)
      .Method("RecPoints", &T::RecPoints)
      .Method("DeformMesh", &T::DeformMesh)
      .Method("Reset", &T::Reset)
      .Method("OnDrawGizmos", &T::OnDrawGizmos);
}
ENG_DEFINE_COMPONENT(PlaneEditor)
