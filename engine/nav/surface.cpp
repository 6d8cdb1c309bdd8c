// A scene's mesh: collecting its static geometry, the baked file, the on-line bake.
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/io/paths.h"
#include "engine/nav/nav_internal.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"

namespace eng {

namespace {

// The nearest enabled modifier on o or up its parents.
const NavMeshModifier* ModifierOf(const Object* o) {
  // Nearness is settled per object, so one enabled modifier on a child hides those on its parents
  // completely: if it leaves override_area off, a parent's area override is not consulted. Among
  // several on one object, the first enabled one in component order counts.
  for (const Transform* t = &o->transform(); t; t = t->parent())
    for (const NavMeshModifier* m : t->gameObject()->GetComponents<NavMeshModifier>())
      if (m->enabled()) return m;
  return nullptr;
}

// An enabled Rigidbody on o or up its parents moves it (as it would its colliders).
bool MovedByBody(const Object* o) {
  for (const Transform* t = &o->transform(); t; t = t->parent())
    for (const Rigidbody* b : t->gameObject()->GetComponents<Rigidbody>())
      if (b->enabled()) return true;
  return false;
}

// The walk starts at o's own transform, so root counts as under itself and a Children collection
// includes root's own geometry.
bool Under(const Object* o, const Transform* root) {
  for (const Transform* t = &o->transform(); t; t = t->parent())
    if (t == root) return true;
  return false;
}

// Scales can be negative on mirrored objects, and a radius must not be: (-3, 2) gives 3.
float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

}  // namespace

// Runs each live object through the filters and turns what remains into sources in the runtime's
// object order. An object adds at most one source from its renderer, or one for each usable
// collider.
std::vector<NavMeshBuildSource> NavMeshBuilder::CollectSources(Transform* root, int layer_mask, CollectObjects what,
                                                               int default_area, CollectGeometry geometry) {
  std::vector<NavMeshBuildSource> out;
  for (const auto& up : Runtime::Get().objects()) {
    const Object* o = up.get();
    if (!o || !o->activeInHierarchy() || o->destroyPending()) continue;
    // The mask has one bit per layer: layer 3 is tested against 1 << 3 = 8, so a mask of 9 takes
    // layers 0 and 3.
    if (!(layer_mask & (1 << o->layer))) continue;
    if (what == CollectObjects::Children && (!root || !Under(o, root))) continue;
    const bool meshes = geometry == CollectGeometry::RenderMeshes;
    // One kind of geometry is looked up per pass. With render meshes the collider list stays
    // empty, otherwise renderer stays null, and the branch on renderer below depends on that.
    auto colliders = meshes ? std::vector<Collider*>{} : o->GetComponents<Collider>();
    const MeshRenderer* renderer = meshes ? o->GetComponent<MeshRenderer>() : nullptr;
    if ((meshes ? !renderer : colliders.empty()) || o->GetComponent<NavMeshObstacle>()) continue;
    const NavMeshModifier* mod = ModifierOf(o);
    // The mark may sit on a parent, so one modifier on a group's root marks the whole group.
    if (what == CollectObjects::Marked && !mod) continue;
    if (mod && mod->ignore_from_build) continue;
    // The bake is a snapshot: a body could carry the object off and leave its baked surface
    // behind.
    if (MovedByBody(o)) continue;
    int area = mod && mod->override_area ? mod->area : default_area;
    const Transform& t = o->transform();
    if (renderer) {
      // A disabled renderer is treated like one without a mesh, so it adds nothing.
      const Mesh* mesh = renderer->enabled() ? renderer->drawnMesh() : nullptr;
      if (!mesh || mesh->triangleCount() == 0) continue;
      NavMeshBuildSource s;
      s.area = area;
      s.transform = t.localToWorldMatrix();
      s.vertices = mesh->vertices;
      s.indices = mesh->triangles();
      out.push_back(std::move(s));
      continue;
    }
    for (Collider* c : colliders) {
      if (!c->enabled() || c->is_trigger) continue;
      NavMeshBuildSource s;
      s.area = area;
      // The centre is in the collider's local space, so the object's scale applies to it: a centre
      // of (1, 0, 0) under an x scale of 2 lies 2 units from the object's origin.
      Matrix4x4 m = t.localToWorldMatrix() * Matrix4x4::Translate(c->center);
      Vector3 scale = t.lossyScale();
      if (auto* b = dynamic_cast<BoxCollider*>(c)) {
        s.shape = NavMeshBuildSourceShape::Box;
        // The matrix already carries the scale, so the size stays in local units; scaling it here
        // as well would count it twice.
        s.transform = m;
        s.size = b->size;
      } else if (auto* sp = dynamic_cast<SphereCollider*>(c)) {
        s.shape = NavMeshBuildSourceShape::Sphere;
        s.transform = Matrix4x4::TRS(m.MultiplyPoint({0, 0, 0}), t.rotation(), Vector3::one());
        // The transform above has unit scale, so the radius must hold it. A sphere stays round and
        // takes the largest axis: radius 0.5 under scale (1, -3, 2) becomes 1.5.
        s.size = {sp->radius * std::max(std::abs(scale.x), MaxAbs(scale.y, scale.z)), 0, 0};
      } else if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
        // The source's capsule stands along y: turn the collider's axis onto it.
        Quaternion axis = cap->direction == 0   ? Quaternion::Euler(0, 0, 90)
                          : cap->direction == 2 ? Quaternion::Euler(90, 0, 0)
                                                : Quaternion::identity();
        // Height follows the scale along the capsule's axis, and the radius the larger of the
        // other two. For direction 0, scale (2, 1, -3), radius 0.5 and height 2, the size becomes
        // radius 1.5 and height 4.
        float along = cap->direction == 0 ? scale.x : cap->direction == 2 ? scale.z : scale.y;
        float across = cap->direction == 0 ? MaxAbs(scale.y, scale.z)
                       : cap->direction == 2 ? MaxAbs(scale.x, scale.y)
                                             : MaxAbs(scale.x, scale.z);
        s.shape = NavMeshBuildSourceShape::Capsule;
        s.transform = Matrix4x4::TRS(m.MultiplyPoint({0, 0, 0}), t.rotation() * axis, Vector3::one());
        s.size = {cap->radius * across, cap->height * std::abs(along), 0};
      } else if (auto* mc = dynamic_cast<MeshCollider*>(c)) {
        if (mc->triangles().empty()) continue;
        s.shape = NavMeshBuildSourceShape::Mesh;
        s.transform = m;
        s.vertices = mc->vertices();
        s.indices = mc->triangles();
      } else {
        // A collider of another kind has no source shape to map to and is left out of the mesh.
        continue;
      }
      out.push_back(std::move(s));
    }
  }
  return out;
}

NavMeshBuildSettings NavMeshSurface::settings() const {
  NavMeshBuildSettings s;
  s.agent_radius = agent_radius;
  s.agent_height = agent_height;
  s.agent_climb = agent_climb;
  s.agent_slope = agent_slope;
  s.cell_size = cell_size;
  s.cell_height = cell_height;
  s.tile_size = tile_size;
  return s;
}

std::string NavMeshSurface::sceneId() const {
  return scene_id.empty() ? SceneManager::activeSceneName() : scene_id;
}

// The extension is appended, not substituted, so data_path is given without it.
std::filesystem::path NavMeshSurface::dataFile() const {
  std::string path = data_path.empty() ? "scenes/" + sceneId() : data_path;
  return ContentDir() / (path + NavMeshFile::kExtension);
}

// On failure data_ and the active mesh stay as they were, so a failed rebuild does not cost the
// scene its working mesh.
bool NavMeshSurface::BuildNavMesh(std::string* error) {
  auto what = static_cast<NavMeshBuilder::CollectObjects>(collect_objects);
  auto sources = NavMeshBuilder::CollectSources(transform(), layer_mask, what, default_area,
                                                static_cast<NavMeshBuilder::CollectGeometry>(use_geometry));
  std::string err;
  NavMeshDataPtr data = NavMeshBuilder::BuildNavMeshData(settings(), sources, sceneId(), &err);
  if (!data) {
    if (error) *error = err;
    return false;
  }
  // This has to be read before data_ is replaced, because it compares the old pointer. It lets a
  // disabled surface whose mesh is still in use swap in the new one.
  bool was_active = data_ && NavMesh::activeData() == data_;
  data_ = std::move(data);
  if (isActiveAndEnabled() || was_active) NavMesh::AddNavMeshData(data_);
  return true;
}

bool NavMeshSurface::SaveNavMesh(std::string* error) const {
  if (!data_) {
    if (error) *error = "no navmesh to save";
    return false;
  }
  return NavMeshFile::Save(*data_, dataFile(), error);
}

// A surface that fails does not stop the rest: each adds its own line, and the result is false if
// one failed or there were none. The caller must pass a list, as lines is not checked for null.
bool NavMeshSurface::BakeAndSaveAll(std::vector<std::string>* lines) {
  std::vector<NavMeshSurface*> surfaces;
  for (const auto& o : Runtime::Get().objects())
    if (o && !o->destroyPending())
      for (NavMeshSurface* s : o->GetComponents<NavMeshSurface>()) surfaces.push_back(s);
  if (surfaces.empty()) {
    lines->push_back(SceneManager::activeSceneName() + " has no NavMeshSurface");
    return false;
  }
  bool ok = true;
  for (NavMeshSurface* s : surfaces) {
    std::string error;
    if (!s->BuildNavMesh(&error) || !s->SaveNavMesh(&error)) {
      lines->push_back(s->sceneId() + ": " + error);
      ok = false;
      continue;
    }
    lines->push_back(s->dataFile().string() + " (" + std::to_string(NavMeshDataTileCount(*s->data_)) + " tiles)");
  }
  return ok;
}

// Data already held is used first, then the baked file, then a fresh bake. Enabling again
// therefore neither reads the file nor bakes while data_ is set.
void NavMeshSurface::OnEnable() {
  if (!data_) {
    std::filesystem::path file = dataFile();
    std::string err;
    if (std::filesystem::exists(file)) {
      data_ = NavMeshFile::Load(file, sceneId(), &err);
      if (!data_) LogWarning("navmesh " + err + "; baking " + sceneId() + " on line instead");
    }
    if (!data_ && !BuildNavMesh(&err)) {
      LogError(err);
      return;
    }
  }
  NavMesh::AddNavMeshData(data_);
}

void NavMeshSurface::OnDisable() {
  // Another surface may have put its mesh in place since, and that one must survive this surface
  // going away. data_ is kept for the next OnEnable.
  if (data_ && NavMesh::activeData() == data_) NavMesh::RemoveAllNavMeshData();
}

}  // namespace eng
