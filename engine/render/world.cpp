// The render service: the visibility pass, LOD choice, the per-camera draw lists, and the
// service's install and reset.
#include <algorithm>
#include <cmath>

#include "engine/assets/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/services.h"
#include "engine/io/files.h"
#include "engine/render/gltf.h"
#include "engine/render/internal.h"
#include "engine/render/particles.h"

namespace eng {

namespace detail {

CameraView MakeView(const Camera& camera) {
  CameraView v;
  v.camera = &camera;
  v.planes = camera.frustumPlanes();
  v.position = camera.transform()->position();
  v.mask = camera.cullingMask.value;
  v.orthographic = camera.orthographic;
  if (v.orthographic) {
    v.height_scale = camera.orthographicSize > 0 ? 1.0f / (2.0f * camera.orthographicSize) : 0.0f;
  } else {
    float t = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    v.height_scale = t > 0 ? 1.0f / (2.0f * t) : 0.0f;
  }
  return v;
}

RenderWorld& RenderWorld::Get() {
  static RenderWorld* w = new RenderWorld();  // never destroyed, like the runtime
  return *w;
}

void RenderWorld::SetVisible(Renderer& r, bool visible) {
  if (r.visible_ == visible) return;
  r.visible_ = visible;
  if (visible)
    ++visible_count_;
  else
    --visible_count_;
}

void RenderWorld::Add(Renderer* r) {
  if (r->world_index_ >= 0) return;
  // Headless, only these need a look (arrows and outfit pieces come and go each frame);
  // after a pass with cameras the next one looks at everything anyway.
  if (hidden_at_ != UINT64_MAX) added_.push_back(r);
  r->world_index_ = static_cast<int>(renderers_.size());
  renderers_.push_back(r);
}

void RenderWorld::Remove(Renderer* r) {
  if (r->world_index_ < 0) return;
  if (auto it = std::find(added_.rbegin(), added_.rend(), r); it != added_.rend())
    added_.erase(std::next(it).base());
  else if (r->visible_ && stats.visible > 0 && hidden_at_ != UINT64_MAX)
    --stats.visible;
  // Swap with the last: the pass's order does not matter, the lists sort their items.
  size_t i = static_cast<size_t>(r->world_index_);
  renderers_[i] = renderers_.back();
  renderers_[i]->world_index_ = static_cast<int>(i);
  renderers_.pop_back();
  r->world_index_ = -1;
}

void RenderWorld::Add(LODGroup* g) {
  if (g->world_index_ >= 0) return;
  ++changes_;
  g->world_index_ = static_cast<int>(groups_.size());
  groups_.push_back(g);
}

void RenderWorld::Remove(LODGroup* g) {
  if (g->world_index_ < 0) return;
  size_t i = static_cast<size_t>(g->world_index_);
  groups_[i] = groups_.back();
  groups_[i]->world_index_ = static_cast<int>(i);
  groups_.pop_back();
  g->world_index_ = -1;
}

const Bounds& RenderWorld::WorldBounds(const Renderer& r) {
  const Transform& t = r.boundsTransform();
  uint64_t pose = t.poseVersion();
  uint64_t source = r.boundsVersion();
  if (&t != r.bounds_transform_ || pose != r.bounds_pose_ || source != r.bounds_source_) {
    r.world_bounds_ = r.LocalBounds().Transformed(t.localToWorldMatrix());
    r.bounds_transform_ = &t;
    r.bounds_pose_ = pose;
    r.bounds_source_ = source;
  }
  return r.world_bounds_;
}

float RenderWorld::RelativeHeight(const LODGroup& g, const CameraView& view) {
  const Transform& t = *g.transform();
  Vector3 s = t.lossyScale();
  float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  float size = g.size * scale;
  if (view.orthographic) return size * view.height_scale;
  float distance = (t.TransformPoint(g.localReferencePoint) - view.position).magnitude();
  if (!(distance > 1e-6f)) return Mathf::Infinity;  // at the eye: as near as it gets
  return size * view.height_scale / distance;
}

int RenderWorld::ChooseLevel(const LODGroup& g, const CameraView& view) {
  const int count = g.lodCount();
  if (count == 0) return 0;
  if (g.forced_ >= 0) return std::min(g.forced_, count - 1);
  float height = RelativeHeight(g, view) * QualitySettings::lodBias();
  if (!(height == height)) return count;  // a NaN pose shows nothing
  for (int i = 0; i < count; ++i)
    if (height >= g.lods_[static_cast<size_t>(i)].screenRelativeTransitionHeight)
      return std::min(std::max(i, QualitySettings::maximumLODLevel()), count - 1);
  return count;
}

void RenderWorld::UpdateVisibility() {
  ++pass_;
  views_.clear();
  for (Camera* c : Camera::allCameras()) {
    if (views_.size() == 32) break;  // one bit per camera in each renderer
    views_.push_back(MakeView(*c));
  }
  const size_t ncams = views_.size();
  // Headless: nothing is seen, and after one such pass every renderer says so already
  // but those enabled since. Their group is as the last pass found it: a group's levels
  // change only through a noted change, and a group leaving lets go of its renderers.
  if (ncams == 0 && hidden_at_ == changes_) {
    for (Renderer* r : added_) {
      r->camera_bits_ = 0;
      SetVisible(*r, r->forced_ ? *r->forced_ : false);
      stats.visible += r->visible_;
    }
    added_.clear();
    stats.cameras = 0;
    stats.renderers = static_cast<int>(renderers_.size());
    stats.lod_groups = static_cast<int>(groups_.size());
    stats.passes = pass_;
    return;
  }
  hidden_at_ = ncams == 0 ? changes_ : UINT64_MAX;
  added_.clear();

  // LOD groups first: each marks its renderers with its level, so the renderer loop knows
  // which of them the shown level holds.
  const Camera* main = Camera::main();
  for (LODGroup* g : groups_) {
    const int count = g->lodCount();
    g->shown_.assign(ncams, count);
    g->shown_cameras_.resize(ncams);
    int main_level = -2;
    for (size_t c = 0; c < ncams; ++c) {
      g->shown_cameras_[c] = views_[c].camera;
      g->shown_[c] = ChooseLevel(*g, views_[c]);
      if (views_[c].camera == main) main_level = g->shown_[c];
    }
    g->shown_main_ = main_level != -2 ? main_level : (ncams ? g->shown_[0] : count);
    for (int i = 0; i < count; ++i)
      for (const Ref<Renderer>& ref : g->lods_[static_cast<size_t>(i)].renderers)
        if (Renderer* r = ref.get(); r && r->lod_pass_ != pass_) {
          r->lod_pass_ = pass_;
          r->lod_group_ = g;
          r->lod_level_ = i;
        }
  }

  int visible = 0;
  for (Renderer* r : renderers_) {
    const bool grouped = r->lod_pass_ == pass_;
    if (!grouped) {
      r->lod_group_ = nullptr;
      r->lod_level_ = -1;
    }
    const int layer_bit = 1 << (r->gameObject()->layer & 31);
    // The cameras that could see it: its layer, and for a level of a group the level shown.
    uint32_t candidates = 0;
    for (size_t c = 0; c < ncams; ++c) {
      const CameraView& v = views_[c];
      if (!(v.mask & layer_bit)) continue;
      if (grouped && r->lod_group_->shown_[c] != r->lod_level_) continue;
      candidates |= 1u << c;
    }
    uint32_t bits = 0;
    // Bounds only for what some camera may see: a crowd's hidden levels cost nothing.
    if (candidates != 0) {
      const Bounds& b = WorldBounds(*r);
      if (b.IsFinite())
        for (size_t c = 0; c < ncams; ++c)
          if ((candidates & (1u << c)) && GeometryUtility::TestPlanesAABB(views_[c].planes, b)) bits |= 1u << c;
    }
    r->camera_bits_ = bits;
    SetVisible(*r, r->forced_ ? *r->forced_ : bits != 0);
    visible += r->visible_;
  }

  stats.cameras = static_cast<int>(ncams);
  stats.renderers = static_cast<int>(renderers_.size());
  stats.visible = visible;
  stats.lod_groups = static_cast<int>(groups_.size());
  stats.passes = pass_;
}

namespace {

void AddItems(const Renderer& r, const Bounds& b, const Camera& camera, const Vector3& eye, CameraDrawList& out) {
  const auto& slots = r.sharedMaterials();
  const float distance = (b.center - eye).magnitude();
  auto push = [&](DrawItem item, size_t slot) {
    item.renderer = &r;
    item.material = slot < slots.size() ? slots[slot].get() : nullptr;
    if (!item.material) item.material = DefaultMaterial().get();
    item.distance = distance;
    item.queue = item.material->renderQueue();
    (item.material->isTransparent() ? out.transparent : out.opaque).push_back(item);
  };
  if (const auto* text = dynamic_cast<const TextMesh*>(&r)) {
    if (text->text.empty()) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.world = text->WorldMatrixFor(camera);
    push(item, 0);
    return;
  }
  if (const auto* particles = dynamic_cast<const ParticleSystemRenderer*>(&r)) {
    const ParticleSystem* system = particles->system();
    if (!system || system->particleCount() == 0) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Particles;
    item.world = Matrix4x4::identity();
    push(item, 0);
    return;
  }
  const Mesh* mesh = nullptr;
  DrawItem item;
  if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&r)) {
    mesh = skinned->sharedMesh.get();
    if (!mesh) return;
    item.world = r.transform()->localToWorldMatrix();
    if (!mesh->boneWeights.empty() && !skinned->bones.empty()) {
      item.kind = DrawItem::Kind::Skinned;
      std::vector<Matrix4x4> skin;
      skinned->SkinMatrices(skin);
      item.bones_first = static_cast<int>(out.bones.size());
      item.bones_count = static_cast<int>(skin.size());
      out.bones.insert(out.bones.end(), skin.begin(), skin.end());
    }
  } else if (const auto* plain = dynamic_cast<const MeshRenderer*>(&r)) {
    mesh = plain->drawnMesh();
    if (!mesh) return;
    item.world = r.transform()->localToWorldMatrix();
  } else {
    return;
  }
  const int subs = mesh->subMeshCount();
  if (subs == 0) return;
  item.mesh = mesh;
  const size_t nslots = std::max<size_t>(1, slots.size());
  for (size_t s = 0; s < nslots; ++s) {
    item.submesh = std::min(static_cast<int>(s), subs - 1);  // extra slots draw the last sub-mesh again
    push(item, s);
  }
}

}  // namespace

void RenderWorld::BuildDrawList(const Camera& camera, CameraDrawList& out) {
  out.camera = &camera;
  out.opaque.clear();
  out.transparent.clear();
  out.bones.clear();
  const CameraView view = MakeView(camera);
  for (Renderer* r : renderers_) {
    if (!(view.mask & (1 << (r->gameObject()->layer & 31)))) continue;
    const Bounds& b = WorldBounds(*r);
    if (r->lod_group_ && r->lod_group_->world_index_ >= 0 && ChooseLevel(*r->lod_group_, view) != r->lod_level_)
      continue;
    if (!GeometryUtility::TestPlanesAABB(view.planes, b)) continue;
    AddItems(*r, b, camera, view.position, out);
  }
  std::stable_sort(out.opaque.begin(), out.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.queue != b.queue ? a.queue < b.queue : a.distance < b.distance;
  });
  std::stable_sort(out.transparent.begin(), out.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
    return a.distance > b.distance;
  });
}

// Built anew at each call: a list kept from earlier in the frame could name a renderer or
// material freed since.
const std::vector<CameraDrawList>& RenderWorld::DrawLists() {
  std::vector<Camera*> cams = Camera::allCameras();
  lists_.resize(cams.size());
  for (size_t i = 0; i < cams.size(); ++i) BuildDrawList(*cams[i], lists_[i]);
  return lists_;
}

void RenderWorld::Reset() {
  // Empty by now (every renderer and group left with its object); one still listed would
  // keep a slot number into the list, so it is let go properly.
  for (Renderer* r : renderers_) r->world_index_ = -1;
  for (LODGroup* g : groups_) g->world_index_ = -1;
  renderers_.clear();
  groups_.clear();
  views_.clear();
  lists_.clear();
  added_.clear();
  hidden_at_ = UINT64_MAX;
  stats = {};
  stats.passes = pass_;
}

void RegisterRenderKinds() {
  static const bool done = [] {
    auto read = [](const AssetSource& src, std::string& error) -> std::shared_ptr<std::string> {
      auto text = File::ReadText(src.file);
      if (!text) {
        error = "cannot read the file";
        return nullptr;
      }
      return std::make_shared<std::string>(std::move(*text));
    };
    Resources::RegisterKind(AssetKind::Mesh, {".mesh.json"}, [read](const AssetSource& src, std::string& error) {
      auto text = read(src, error);
      if (!text) return std::shared_ptr<Asset>();
      return std::static_pointer_cast<Asset>(ParseMeshJson(*text, &error).shared());
    });
    Resources::RegisterKind(AssetKind::Material, {".mat.json"}, [read](const AssetSource& src, std::string& error) {
      auto text = read(src, error);
      if (!text) return std::shared_ptr<Asset>();
      return std::static_pointer_cast<Asset>(ParseMaterialJson(*text, &error).shared());
    });
    RegisterGltfKinds();
    return true;
  }();
  (void)done;
}

}  // namespace detail

namespace Rendering {
void UpdateVisibility() { detail::RenderWorld::Get().UpdateVisibility(); }
void BuildDrawList(const Camera& camera, CameraDrawList& out) { detail::RenderWorld::Get().BuildDrawList(camera, out); }
const std::vector<CameraDrawList>& DrawLists() { return detail::RenderWorld::Get().DrawLists(); }
void SetBackend(Backend backend) { detail::RenderWorld::Get().backend = std::move(backend); }
const PassStats& LastPass() { return detail::RenderWorld::Get().stats; }
bool AnyVisible() { return detail::RenderWorld::Get().AnyVisible(); }
}  // namespace Rendering

void services::InstallRender(Runtime& rt) {
  detail::RegisterRenderKinds();
  rt.AddPhaseHook(Phase::Visibility, Rendering::UpdateVisibility, "render");
}

// The renderers, groups, cameras and lights left with their objects; the drawing backend
// stays with the window.
void services::ResetRender() {
  detail::RenderWorld::Get().Reset();
  RenderSettings::Reset();
}

}  // namespace eng
