#pragma once
// Level of detail: a group of renderer levels, nearest first, of which one is shown at a
// time, chosen by how tall the object stands on a camera's screen. Only the shown level's
// renderers can read visible; below the last level's threshold none are shown.
#include <vector>

#include "engine/core/object.h"

namespace eng {

class Renderer;
class Camera;
namespace detail {
class RenderWorld;
}

// One level: shown while the object's screen height (a fraction of the camera's pixel
// height) is at least screenRelativeTransitionHeight and the finer levels' thresholds are
// not reached.
struct LOD {
  ENG_RECORD(LOD)
 public:
  LOD() = default;
  LOD(float height, std::vector<Ref<Renderer>> renderers_)
      : screenRelativeTransitionHeight(height), renderers(std::move(renderers_)) {}
  float screenRelativeTransitionHeight = 0;
  std::vector<Ref<Renderer>> renderers;
  static void Reflect(TypeBuilder<LOD>& t);
};

class LODGroup : public Behaviour {
  ENG_COMPONENT(LODGroup, Behaviour)
 public:
  LODGroup();
  ~LODGroup() override;

  // The middle of the object in its local space, and its size (the largest side of its
  // box) in local units; the screen height is size x the largest axis of the lossy scale.
  Vector3 localReferencePoint;
  float size = 1;

  // The levels, nearest first; thresholds should fall from level to level.
  const std::vector<LOD>& GetLODs() const { return lods_; }
  void SetLODs(std::vector<LOD> lods);
  int lodCount() const { return static_cast<int>(lods_.size()); }
  // Fits localReferencePoint and size to the box of every level's renderers.
  void RecalculateBounds();
  // Shows this level whatever the distance (-1: back to choosing by screen height).
  void ForceLOD(int level) { forced_ = level; }

  // The object's height on the camera's screen as a fraction of its pixel height (before
  // the LOD bias).
  float RelativeHeight(const Camera& camera) const;
  // The level shown to the main camera in the last pass (else the first camera that has
  // one); lodCount() when none is shown, -1 before any pass.
  int currentLOD() const;
  int currentLOD(const Camera& camera) const;

  static void Reflect(TypeBuilder<LODGroup>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::RenderWorld;
  // Its renderers stop naming it.
  void Release();
  std::vector<LOD> lods_;
  int forced_ = -1;
  int world_index_ = -1;
  // Per camera of the last pass (by the pass's camera index): the level shown.
  std::vector<int> shown_;
  std::vector<const Camera*> shown_cameras_;
  int shown_main_ = -1;  // what currentLOD() reads
};

}  // namespace eng
