/*
 * Breaks tagged objects near a component into rigid slices of their meshes. Explode collects the
 * targets first, measuring each by its Centroid, then hands them one by one to Break, which builds
 * the pieces and destroys the source object. Break works in the mesh's local space until a piece
 * is complete, and only then places it in the world with the source's transform. The counts Break
 * returns add up to Explode's result.
 */
#include "engine/fracture/mesh_fracture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace eng {

namespace {

// A piece's vertices are copied only with the lists the source fills for every vertex.
template <class T>
void CopyIf(const std::vector<T>& from, std::vector<T>& to, int index, size_t count) {
  // A list of another length, such as an empty uv list, is skipped for every vertex, so the
  // piece's list stays empty instead of falling out of step with its vertices.
  if (from.size() == count) to.push_back(from[static_cast<size_t>(index)]);
}

}  // namespace

Vector3 MeshFracture::Centroid(const Object& o) {
  bool any = false;
  Bounds box;
  for (MeshRenderer* r : o.GetComponentsInChildren<MeshRenderer>()) {
    if (!r->drawnMesh() || r->drawnMesh()->vertexCount() == 0) continue;
    // The first box replaces the default one, so the default's own position can't stretch the
    // union. Boxes spanning x 0..2 and 4..10 give 0..10 and centre 5, not 4, the mean of their
    // centres.
    if (!any)
      box = r->bounds();
    else
      box.Encapsulate(r->bounds());
    any = true;
  }
  return any ? box.center : o.transform().position();
}

int MeshFracture::Explode() {
  const Vector3 centre = transform()->position();
  // Collected first: breaking adds and destroys objects.
  std::vector<Ref<Object>> targets;
  for (Object* o : Object::FindAllWithTag(kExplodableTag)) {
    if (!o->activeInHierarchy() || o->destroyPending()) continue;
    if (o == gameObject() && !explode_self) continue;
    // The test uses the middle of the object, not its nearest surface: with radius 1, a wide
    // object centred 1.5 away stays whole even if its edge reaches the centre. A distance equal to
    // the radius still counts.
    if (Vector3::Distance(Centroid(*o), centre) > radius) continue;
    targets.emplace_back(o);
  }
  int made = 0;
  for (const Ref<Object>& o : targets)
    if (o) made += Break(*o, centre);
  return made;
}

// Cuts each renderer's mesh separately, so `pieces` limits one mesh: with 5 fragments, an object
// with two meshes can give up to 10. An object without a usable mesh gives 0 and is destroyed all
// the same.
int MeshFracture::Break(Object& o, const Vector3& centre) {
  const int pieces = std::clamp(fragments, 1, 64);
  int made = 0;
  for (MeshRenderer* r : o.GetComponentsInChildren<MeshRenderer>()) {
    const Mesh* mesh = r->drawnMesh();
    if (!mesh || mesh->vertexCount() == 0 || mesh->triangleCount() == 0) continue;
    const Transform& t = *r->transform();
    const size_t nv = mesh->vertices.size();
    // Every triangle goes to the nearest of `pieces` seeds spread along the mesh's longest
    // side, so pieces are slices of the mesh rather than random confetti.
    const Bounds& b = mesh->bounds();
    const Vector3 size = b.size();
    int axis = 0;
    // Strict comparisons leave a tie with the earlier axis: a size of (2, 3, 3) picks y.
    if (size.y > size[axis]) axis = 1;
    if (size.z > size[axis]) axis = 2;
    std::vector<Vector3> seeds;
    for (int i = 0; i < pieces; ++i) {
      Vector3 s = b.center;
      // Seeds sit in the middle of equal slices: a side from 0 to 10 with 5 pieces gives 1, 3, 5,
      // 7 and 9. They differ on this axis alone, so the nearest seed depends only on that
      // coordinate.
      s[axis] = b.min()[axis] + size[axis] * (static_cast<float>(i) + 0.5f) / static_cast<float>(pieces);
      seeds.push_back(s);
    }
    struct Piece {
      std::vector<std::vector<int>> triangles;  // per sub-mesh, source indices
      Bounds box;
      bool any = false;
    };
    std::vector<Piece> parts(static_cast<size_t>(pieces));
    for (Piece& p : parts) p.triangles.resize(static_cast<size_t>(mesh->subMeshCount()));
    for (int sm = 0; sm < mesh->subMeshCount(); ++sm) {
      const std::vector<int>& tris = mesh->GetTriangles(sm);
      for (size_t k = 0; k + 2 < tris.size(); k += 3) {
        // The vertex reads below and the remap table rely on this range check; a triangle with a
        // bad index is dropped whole.
        if (tris[k] < 0 || tris[k + 1] < 0 || tris[k + 2] < 0 || static_cast<size_t>(tris[k]) >= nv ||
            static_cast<size_t>(tris[k + 1]) >= nv || static_cast<size_t>(tris[k + 2]) >= nv)
          continue;
        // A triangle goes whole to the piece nearest its middle and is not cut, so piece edges
        // follow the mesh's own triangles.
        const Vector3 mid = (mesh->vertices[static_cast<size_t>(tris[k])] + mesh->vertices[static_cast<size_t>(tris[k + 1])] +
                             mesh->vertices[static_cast<size_t>(tris[k + 2])]) / 3.0f;
        size_t best = 0;
        float best_d = std::numeric_limits<float>::infinity();
        for (size_t s = 0; s < seeds.size(); ++s) {
          const float d = (mid - seeds[s]).sqrMagnitude();
          if (d < best_d) best_d = d, best = s;
        }
        Piece& p = parts[best];
        for (int j = 0; j < 3; ++j) {
          p.triangles[static_cast<size_t>(sm)].push_back(tris[k + static_cast<size_t>(j)]);
          const Vector3& v = mesh->vertices[static_cast<size_t>(tris[k + static_cast<size_t>(j)])];
          if (!p.any) p.box = Bounds(v, Vector3::zero());
          p.box.Encapsulate(v);
          p.any = true;
        }
      }
    }
    for (size_t i = 0; i < parts.size(); ++i) {
      const Piece& p = parts[i];
      // A slice that caught no triangle makes no object, so the numbers in fragment names can have
      // gaps.
      if (!p.any) continue;
      // The piece's own mesh, about its middle so it spins about itself.
      AssetRef<Mesh> m = Mesh::Create(mesh->name + " fragment");
      // Maps source vertices to the piece's own, -1 meaning not copied yet. Triangles 40,12,33 and
      // 12,33,50 become 0,1,2 and 1,2,3. The table spans the sub-meshes, so a vertex they share is
      // copied once.
      std::vector<int> remap(nv, -1);
      for (size_t sm = 0; sm < p.triangles.size(); ++sm) {
        std::vector<int> out;
        out.reserve(p.triangles[sm].size());
        for (int src : p.triangles[sm]) {
          int& dst = remap[static_cast<size_t>(src)];
          if (dst < 0) {
            dst = static_cast<int>(m->vertices.size());
            m->vertices.push_back(mesh->vertices[static_cast<size_t>(src)] - p.box.center);
            CopyIf(mesh->normals, m->normals, src, nv);
            CopyIf(mesh->uv, m->uv, src, nv);
            CopyIf(mesh->colors, m->colors, src, nv);
          }
          out.push_back(dst);
        }
        // Set even when empty, so that sub-mesh numbers still match the material list copied from
        // the source renderer.
        m->SetTriangles(std::move(out), static_cast<int>(sm));
      }
      m->RecalculateBounds();

      Object* f = Runtime::Get().CreateObject(o.name.str() + " fragment " + std::to_string(i));
      f->layer = fragment_layer;
      Transform& ft = f->transform();
      // The vertices were shifted by the box centre, so placing the object at that centre puts the
      // piece back where it was in the source.
      ft.SetPosition(t.TransformPoint(p.box.center));
      ft.SetRotation(t.rotation());
      ft.SetLocalScale(t.lossyScale());
      f->AddComponent<MeshFilter>()->sharedMesh = m;
      f->AddComponent<MeshRenderer>()->SetSharedMaterials(r->sharedMaterials());
      auto* box = f->AddComponent<BoxCollider>();
      const Vector3 s = p.box.size();
      // A flat piece would have a box with no thickness; each side gets at least 0.02, in local
      // units before scaling.
      box->size = Vector3(std::max(s.x, 0.02f), std::max(s.y, 0.02f), std::max(s.z, 0.02f));
      auto* body = f->AddComponent<Rigidbody>();
      body->SetMass(0.2f);
      Vector3 dir = force_vector;
      // Without a set direction the piece flies away from the centre, or straight up when it sits
      // on it and no direction can be derived.
      if (dir.sqrMagnitude() < 1e-8f) dir = ft.position() - centre;
      dir = dir.sqrMagnitude() > 1e-8f ? dir.normalized() : Vector3::up();
      // Pieces fly along the push, spread away from the mesh's middle and a little up, each
      // spinning its own way.
      const Vector3 spread = ft.position() - t.TransformPoint(b.center);
      const float side = (static_cast<float>(i) - static_cast<float>(pieces - 1) * 0.5f) * 0.15f;
      const Vector3 heading = (dir + spread + Vector3(0, 0.2f, 0)).normalized();
      // The heading has unit length, so pieces share one speed: force 10 gives 2.5 m/s, whatever
      // the mass.
      body->AddForce(heading * (force * 0.25f), ForceMode::VelocityChange);
      body->SetAngularVelocity(Vector3(3 + side * 10, side * 20, 2 - side * 10));
      Destroy(f, fragment_life);
      ++made;
    }
  }
  // Comes last because the loop still reads the object's transform, meshes and materials.
  Destroy(&o);
  return made;
}

void MeshFracture::Reflect(TypeBuilder<MeshFracture>& t) {
  t.Field("radius", &MeshFracture::radius)
      .Field("force_vector", &MeshFracture::force_vector)
      .Field("force", &MeshFracture::force)
      .Field("fragments", &MeshFracture::fragments)
      .Field("explode_self", &MeshFracture::explode_self)
      .Field("fragment_life", &MeshFracture::fragment_life)
      .Field("fragment_layer", &MeshFracture::fragment_layer);
}
ENG_DEFINE_COMPONENT(MeshFracture)

}  // namespace eng
