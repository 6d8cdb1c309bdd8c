#pragma once
// The rendering service: the visibility pass and the per-camera draw lists a drawing
// backend turns into pixels. Headless nothing draws, but every answer game code reads
// (visible flags, LOD levels, screen points) is the same as in a window.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/geometry.h"
#include "engine/render/lighting.h"
#include "engine/render/lod.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace eng {

// One thing to draw: a sub-mesh of a mesh renderer, a skinned renderer, a text, or a
// particle system's live particles (its renderer's GetQuads, world space: `world` is the
// identity).
struct DrawItem {
  enum class Kind { Mesh, Skinned, Text, Particles };
  Kind kind = Kind::Mesh;
  const Renderer* renderer = nullptr;
  const Mesh* mesh = nullptr;          // null for text and particles
  int submesh = 0;
  const Material* material = nullptr;  // null: draw with the default material
  // Local to world; for text, already turned to face the camera.
  Matrix4x4 world;
  // Skinned items: the renderer's skin matrices (bone x bindpose), in the list's pool.
  int bones_first = 0, bones_count = 0;
  float distance = 0;  // from the camera to the centre of the renderer's bounds
  int queue = kRenderQueueGeometry;
};

// What one camera draws this frame, in order: opaque items front to back (by render
// queue first), then transparent ones back to front (by sorting order first).
struct CameraDrawList {
  const Camera* camera = nullptr;
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;
  std::vector<Matrix4x4> bones;  // skin matrices of the skinned items
  std::span<const Matrix4x4> BonesOf(const DrawItem& item) const {
    return {bones.data() + item.bones_first, static_cast<size_t>(item.bones_count)};
  }
};

namespace Rendering {

// The visibility pass: every enabled renderer's visible flag and every LOD group's level,
// from the poses now. The Visibility hook runs it once a frame, before the after-update
// calls; tests and benchmarks may run it by hand.
void UpdateVisibility();

// The draw list of one camera from the poses now (after the after-update calls moved the
// camera rig, so it is built when asked, not in the pass): renderers the camera sees in
// its layers, with the LOD levels of the last pass.
void BuildDrawList(const Camera& camera, CameraDrawList& out);
// Every enabled camera's list in depth order, built anew at each call (a backend asks once a
// frame, from the Cameras hook or after the frame's step: after LateUpdate either way).
const std::vector<CameraDrawList>& DrawLists();

// A drawing backend draws a camera's list (into its target texture when it has one).
// Camera::Render calls it; without one Render only builds the list.
using Backend = std::function<void(const Camera&, const CameraDrawList&)>;
void SetBackend(Backend backend);

// Counts of the last visibility pass, for tests and the benchmark.
struct PassStats {
  int cameras = 0;
  int renderers = 0;  // enabled renderers on active objects
  int visible = 0;
  int lod_groups = 0;
  uint64_t passes = 0;  // passes run since the start
};
const PassStats& LastPass();
// Whether any renderer's isVisible() is true now: false headless, where culled animation
// then needs no look at its renderers.
bool AnyVisible();

}  // namespace Rendering

}  // namespace eng
