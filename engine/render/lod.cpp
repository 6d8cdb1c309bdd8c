// LOD groups: their levels, fitted bounds and the level shown per camera.
#include "engine/render/lod.h"

#include <algorithm>
#include <cmath>

#include "engine/render/internal.h"

namespace eng {

LODGroup::LODGroup() = default;

LODGroup::~LODGroup() {
  detail::RenderWorld::Get().Remove(this);
  Release();
}

void LODGroup::OnEnable() { detail::RenderWorld::Get().Add(this); }

void LODGroup::OnDisable() {
  detail::RenderWorld::Get().Remove(this);
  Release();  // its renderers draw as plain ones until it comes back
}

// Clears only renderers that still name this group, so one since claimed by another group keeps
// its owner and level.
void LODGroup::Release() {
  for (const LOD& l : lods_)
    for (const Ref<Renderer>& r : l.renderers)
      if (r && r->lod_group_ == this) r->lod_group_ = nullptr, r->lod_level_ = -1;
}

void LODGroup::SetLODs(std::vector<LOD> lods) {
  // Has to come before the assignment, because it walks the old levels to find the renderers to
  // let go.
  Release();  // the next pass marks the renderers of the new levels
  lods_ = std::move(lods);
  detail::RenderWorld::Get().NoteChange();
}

void LODGroup::RecalculateBounds() {
  bool any = false;
  Bounds box;
  for (const LOD& l : lods_)
    for (const Ref<Renderer>& r : l.renderers) {
      if (!r) continue;
      Bounds b = r->bounds();
      // One box with an infinite or NaN side would spoil the centre and size of the whole union.
      if (!b.IsFinite()) continue;
      if (any)
        box.Encapsulate(b);
      else
        box = b, any = true;
    }
  // With no usable renderer the earlier reference point and size stay as they were.
  if (!any) return;
  const Transform& t = *transform();
  Vector3 s = t.lossyScale();
  // The box is in world units, so dividing by the largest absolute axis brings it back to local
  // ones: sides 4, 6, 2 under scale (1, -2, 1) give 6 / 2 = 3.
  float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  localReferencePoint = t.InverseTransformPoint(box.center);
  Vector3 sz = box.size();
  size = scale > 0 ? std::max({sz.x, sz.y, sz.z}) / scale : 0.0f;
}

float LODGroup::RelativeHeight(const Camera& camera) const {
  return detail::RenderWorld::RelativeHeight(*this, detail::MakeView(camera));
}

int LODGroup::currentLOD() const { return shown_main_; }

// Answers from the last pass when it covered this camera, matched by address; otherwise the level
// is worked out on the spot and not stored.
int LODGroup::currentLOD(const Camera& camera) const {
  for (size_t i = 0; i < shown_cameras_.size(); ++i)
    if (shown_cameras_[i] == &camera) return shown_[i];
  return detail::RenderWorld::ChooseLevel(*this, detail::MakeView(camera));
}

}  // namespace eng
