#pragma once
// Inside the render service: the lists of enabled renderers, LOD groups and cameras, and the
// visibility pass over them.
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/rendering.h"

namespace eng {

// The enabled cameras on active objects, in creation order.
struct CameraList {
  static std::vector<Camera*>& Enabled();
  static void Add(Camera* c);
  static void Remove(Camera* c);
  static uint64_t NextSerial();
};

namespace detail {

// Mixes values into a version number for the caches that follow meshes, bones and
// particle systems (and into a particle system's seed).
inline uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001b3ULL + 0x9e3779b97f4a7c15ULL; }
inline uint64_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// What the pass needs of one camera, worked out once per pass.
struct CameraView {
  const Camera* camera = nullptr;
  FrustumPlanes planes;
  Vector3 position;
  int mask = ~0;
  bool orthographic = false;
  // Screen height fraction of a unit-sized object: divided by the distance for perspective.
  float height_scale = 1;
};
CameraView MakeView(const Camera& camera);

class RenderWorld {
 public:
  static RenderWorld& Get();

  void Add(Renderer* r);
  void Remove(Renderer* r);
  void Add(LODGroup* g);
  void Remove(LODGroup* g);

  void UpdateVisibility();
  void BuildDrawList(const Camera& camera, CameraDrawList& out);
  const std::vector<CameraDrawList>& DrawLists();
  // The renderer's world box, recomputed when its transform or source changed.
  static const Bounds& WorldBounds(const Renderer& r);
  // The level the group shows to a camera now: lodCount() when none.
  static int ChooseLevel(const LODGroup& g, const CameraView& view);
  static float RelativeHeight(const LODGroup& g, const CameraView& view);

  // Back to a fresh process's state (the renderers and groups left with their objects).
  void Reset();

  // Every write of a renderer's flag, so the count of visible ones stays true.
  void SetVisible(Renderer& r, bool visible);
  bool AnyVisible() const { return visible_count_ > 0; }
  // A change a pass without cameras would answer differently (a renderer forced, a
  // group's levels set): such a pass runs again.
  void NoteChange() { ++changes_; }

  Rendering::Backend backend;
  Rendering::PassStats stats;

 private:
  std::vector<Renderer*> renderers_;
  std::vector<LODGroup*> groups_;
  std::vector<CameraView> views_;
  uint64_t pass_ = 0;
  std::vector<CameraDrawList> lists_;
  size_t visible_count_ = 0;
  uint64_t changes_ = 0;
  // changes_ as of the last pass, when it had no camera: a pass without one since, and
  // no change, would write what every renderer holds already.
  uint64_t hidden_at_ = UINT64_MAX;
  std::vector<Renderer*> added_;  // enabled since the last pass
};

// The material drawn where a renderer has none, and what `material()` copies then.
const AssetRef<Material>& DefaultMaterial();
// Registers the .mesh.json and .mat.json kinds with the resource registry (once).
void RegisterRenderKinds();

}  // namespace detail
}  // namespace eng
