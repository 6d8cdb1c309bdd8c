// Renderers: material slots and instances, bounds, skinning on the CPU, text boxes.
#include "engine/render/renderer.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/assets/resources.h"
#include "engine/render/internal.h"

namespace eng {

namespace detail {
// Made on the first call and then shared, so a change to it shows on whatever draws with the
// default. Renderer::material() instantiates it instead of handing it out.
const AssetRef<Material>& DefaultMaterial() {
  static const AssetRef<Material> m = [] {
    auto made = Material::Create("Standard", "Default-Material");
    Resources::RegisterBuiltin(made.shared());
    return made;
  }();
  return m;
}
}  // namespace detail

namespace {
using detail::Bits;
using detail::Mix;
// Mixes the address with the version, so both an edit and a swap to another mesh with the same
// version number give a new value. No mesh gives 0.
uint64_t MeshVersion(const Mesh* m) {
  return m ? Mix(reinterpret_cast<uintptr_t>(m), m->version()) : 0;
}
}  // namespace

// ---- Renderer ----

Renderer::Renderer() = default;

// Remove comes first because it reads the visible flag to correct the pass's count. The flag is
// then cleared even if it was forced on, or the world's running total of visible renderers would
// stay one too high.
Renderer::~Renderer() {
  detail::RenderWorld& w = detail::RenderWorld::Get();
  w.Remove(this);
  w.SetVisible(*this, false);
}

void Renderer::OnEnable() { detail::RenderWorld::Get().Add(this); }

// A forced value outlives disabling: a renderer forced visible still reads visible here, while an
// unforced one drops to false at once instead of at the next pass.
void Renderer::OnDisable() {
  detail::RenderWorld& w = detail::RenderWorld::Get();
  w.Remove(this);
  camera_bits_ = 0;
  w.SetVisible(*this, forced_ ? *forced_ : false);
}

void Renderer::SetSharedMaterials(std::vector<AssetRef<Material>> materials) {
  shared_materials_ = std::move(materials);
  // Each new slot counts as shared, even if the caller passes back an instance made here, so the
  // next material() call instantiates again.
  own_.assign(shared_materials_.size(), false);
}

AssetRef<Material> Renderer::sharedMaterial() const {
  return shared_materials_.empty() ? AssetRef<Material>() : shared_materials_[0];
}

void Renderer::SetSharedMaterial(const AssetRef<Material>& m) {
  if (shared_materials_.empty()) shared_materials_.emplace_back();
  // own_ can be shorter than the slot list, for instance after the slots were loaded as a field.
  // Growing it keeps the flags of the other slots.
  own_.resize(shared_materials_.size(), false);
  shared_materials_[0] = m;
  own_[0] = false;
}

AssetRef<Material> Renderer::material() {
  if (shared_materials_.empty()) shared_materials_.emplace_back();
  own_.resize(shared_materials_.size(), false);
  if (!own_[0]) {
    // `from` may refer to the very slot assigned below; the instance is complete before the
    // assignment lets go of the old material.
    const AssetRef<Material>& from = shared_materials_[0] ? shared_materials_[0] : detail::DefaultMaterial();
    shared_materials_[0] = Material::Instantiate(*from);
    own_[0] = true;
  }
  return shared_materials_[0];
}

// With no slots this returns an empty list, whereas material() adds a slot first.
std::vector<AssetRef<Material>> Renderer::materials() {
  own_.resize(shared_materials_.size(), false);
  for (size_t i = 0; i < shared_materials_.size(); ++i)
    if (!own_[i]) {
      const AssetRef<Material>& from = shared_materials_[i] ? shared_materials_[i] : detail::DefaultMaterial();
      shared_materials_[i] = Material::Instantiate(*from);
      own_[i] = true;
    }
  return shared_materials_;
}

Bounds Renderer::bounds() const { return detail::RenderWorld::WorldBounds(*this); }

// Clearing with nullopt leaves the flag as it is until the next pass works it out. The change is
// noted because a pass without cameras otherwise looks only at newly added renderers.
void Renderer::ForceVisible(std::optional<bool> visible) {
  forced_ = visible;
  detail::RenderWorld& w = detail::RenderWorld::Get();
  if (forced_) w.SetVisible(*this, *forced_);
  w.NoteChange();
}

// ---- MeshFilter and MeshRenderer ----

AssetRef<Mesh> MeshFilter::mesh() {
  // Ownership is told by comparing pointers, so assigning another mesh to the public sharedMesh
  // needs no notice: the pointers differ and the next call copies the new mesh. own_mesh_ is only
  // compared, never read through.
  if (!sharedMesh) {
    sharedMesh = Mesh::Create("Mesh");
    own_mesh_ = sharedMesh.get();
  } else if (sharedMesh.get() != own_mesh_) {
    auto copy = std::make_shared<Mesh>(*sharedMesh);
    copy->path.clear();
    copy->name = sharedMesh->name + " Instance";
    copy->MarkChanged();
    sharedMesh = AssetRef<Mesh>(std::move(copy));
    own_mesh_ = sharedMesh.get();
  }
  return sharedMesh;
}

const Mesh* MeshRenderer::drawnMesh() const {
  // The lookup repeats on each call until a filter is found, so a filter added after the renderer
  // is still picked up.
  if (!filter_) filter_ = gameObject()->GetComponent<MeshFilter>();
  return filter_ ? filter_->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::LocalBounds() const {
  const Mesh* m = drawnMesh();
  return m ? m->bounds() : Bounds();
}

uint64_t MeshRenderer::boundsVersion() const { return MeshVersion(drawnMesh()); }

// ---- SkinnedMeshRenderer ----

void SkinnedMeshRenderer::SkinMatrices(std::vector<Matrix4x4>& out) const {
  out.resize(bones.size());
  const Mesh* m = sharedMesh.get();
  const Matrix4x4 own = transform()->localToWorldMatrix();
  for (size_t i = 0; i < bones.size(); ++i) {
    const Transform* bone = bones[i].get();
    const Matrix4x4 bone_world = bone ? bone->localToWorldMatrix() : own;
    // Read right to left: the bind pose takes a mesh-space point into the bone's space, then the
    // bone's matrix takes it to the world.
    out[i] = m && i < m->bindposes.size() ? bone_world * m->bindposes[i] : bone_world;
  }
}

void SkinnedMeshRenderer::SkinnedPositions(std::vector<Vector3>& out) const {
  out.clear();
  const Mesh* m = sharedMesh.get();
  if (!m) return;
  const Matrix4x4 own = transform()->localToWorldMatrix();
  out.resize(m->vertices.size());
  // Without one weight entry per vertex, or without bones, the whole mesh moves rigidly with the
  // renderer.
  if (m->boneWeights.size() != m->vertices.size() || bones.empty()) {
    for (size_t v = 0; v < out.size(); ++v) out[v] = own.MultiplyPoint3x4(m->vertices[v]);
    return;
  }
  std::vector<Matrix4x4> skin;
  SkinMatrices(skin);
  const int nbones = static_cast<int>(skin.size());
  for (size_t v = 0; v < out.size(); ++v) {
    const BoneWeight& w = m->boneWeights[v];
    const Vector3& p = m->vertices[v];
    Vector3 sum;
    float total = 0;
    const int idx[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
    const float wt[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
    for (int k = 0; k < 4; ++k) {
      if (wt[k] == 0) continue;
      // A bone index outside the list follows the renderer's own transform instead of reading past
      // the matrices.
      const Matrix4x4& bm = idx[k] >= 0 && idx[k] < nbones ? skin[static_cast<size_t>(idx[k])] : own;
      sum += bm.MultiplyPoint3x4(p) * wt[k];
      total += wt[k];
    }
    // Dividing by the total lets weights that do not add up to 1 still work. Weights 0.5 and 0.3
    // on bones that put the point at x = 1 and x = 5 sum to 2.0, and 2.0 / 0.8 = 2.5; undivided,
    // the point would be pulled towards the world origin.
    out[v] = total > 0 ? sum / total : own.MultiplyPoint3x4(p);
  }
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
  const Mesh* m = sharedMesh.get();
  if (!m) {
    out.Clear();
    return;
  }
  std::vector<Vector3> world;
  SkinnedPositions(world);
  const Matrix4x4 to_local = transform()->worldToLocalMatrix();
  // Built apart from `out`, so `out` may be the shared mesh itself: the source is read to the end
  // before it is overwritten. Triangles go in before the normals, which are worked out from them.
  Mesh baked;
  baked.vertices.resize(world.size());
  for (size_t v = 0; v < world.size(); ++v) baked.vertices[v] = to_local.MultiplyPoint3x4(world[v]);
  baked.uv = m->uv;
  baked.colors = m->colors;
  for (int s = 0; s < m->subMeshCount(); ++s) baked.SetTriangles(m->GetTriangles(s), s);
  baked.RecalculateNormals();
  baked.RecalculateBounds();
  baked.name = out.name;
  out = std::move(baked);
  out.MarkChanged();
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
  // One non-zero extent is enough for the set box to win, so a flat box counts as set.
  if (localBounds.extents != Vector3::zero()) return localBounds;
  const Mesh* m = sharedMesh.get();
  if (!m) return Bounds();
  // The mesh's bind-pose box, carried into the root bone's space by its bind pose.
  if (const Transform* root = rootBone.get())
    for (size_t i = 0; i < bones.size() && i < m->bindposes.size(); ++i)
      if (bones[i].get() == root) return m->bounds().Transformed(m->bindposes[i]);
  return m->bounds();
}

// Has to name the same space LocalBounds answers in, since WorldBounds carries that box by this
// transform.
const Transform& SkinnedMeshRenderer::boundsTransform() const {
  const Transform* root = rootBone.get();
  return root ? *root : *transform();
}

// Bone poses are left out: the box does not follow single bones, and WorldBounds tracks the root's
// pose separately.
uint64_t SkinnedMeshRenderer::boundsVersion() const {
  uint64_t h = MeshVersion(sharedMesh.get());
  h = Mix(h, reinterpret_cast<uintptr_t>(rootBone.get()));
  h = Mix(h, bones.size());
  for (float f : {localBounds.center.x, localBounds.center.y, localBounds.center.z, localBounds.extents.x,
                  localBounds.extents.y, localBounds.extents.z})
    h = Mix(h, Bits(f));
  return h;
}

// ---- TextMesh ----

TextMesh::TextMesh() = default;

// With characterSize 1 and fontSize 0 a line is 1 x 13 x 0.1 = 1.3 units high.
float TextMesh::lineHeight() const { return characterSize * static_cast<float>(fontSize > 0 ? fontSize : 13) * 0.1f; }

// Example with default fields: "Hi\nthere" has 2 lines and a longest run of 5, so h = 1.3, width =
// 5 x 1.3 x 0.6 = 3.9 and height = 2.6. Anchored upper left, the far corner lies at (3.9, -2.6), a
// reach of about 4.69, which gives a cube about 9.4 a side.
Bounds TextMesh::LocalBounds() const {
  int lines = text.empty() ? 0 : 1;
  size_t longest = 0, run = 0;
  for (char ch : text) {
    if (ch == '\n') {
      ++lines;
      longest = std::max(longest, run);
      run = 0;
    } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
      ++run;  // one per UTF-8 character, not per byte
    }
  }
  longest = std::max(longest, run);
  const float h = lineHeight();
  const float width = static_cast<float>(longest) * h * 0.6f;
  const float height = static_cast<float>(lines) * h * lineSpacing;
  // The anchor picks which point of the text's box sits on the transform.
  const int a = static_cast<int>(anchor);
  // The anchor counts row by row, three to a row: the remainder gives left, centre or right, the
  // quotient upper, middle or lower. x and y are the centre of the text's box relative to the
  // transform.
  const float x = (a % 3 == 0) ? width * 0.5f : (a % 3 == 1 ? 0.0f : -width * 0.5f);
  const float y = (a / 3 == 0) ? -height * 0.5f : (a / 3 == 1 ? 0.0f : height * 0.5f);
  // Turned to face any camera, the box may point any way: take the sphere around it.
  const float reach = Vector3(std::fabs(x) + width * 0.5f, std::fabs(y) + height * 0.5f, 0).magnitude();
  return Bounds(Vector3::zero(), Vector3(reach, reach, reach) * 2.0f);
}

// Colour, alignment, font and faceCamera are left out because LocalBounds does not read them. A
// new field used there must be hashed here too, or the cached world box goes stale.
uint64_t TextMesh::boundsVersion() const {
  uint64_t h = std::hash<std::string>()(text);
  for (float f : {characterSize, lineSpacing}) h = Mix(h, Bits(f));
  h = Mix(h, static_cast<uint64_t>(fontSize));
  return Mix(h, static_cast<uint64_t>(anchor));
}

Matrix4x4 TextMesh::WorldMatrixFor(const Camera& camera) const {
  if (!faceCamera) return transform()->localToWorldMatrix();
  // The camera's rotation replaces the object's own, so turning the object has no effect while
  // faceCamera is set.
  return Matrix4x4::TRS(transform()->position(), camera.transform()->rotation(), transform()->lossyScale());
}

}  // namespace eng
