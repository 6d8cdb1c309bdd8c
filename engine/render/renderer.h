#pragma once
// Renderers: what draws a mesh (or a text) with materials. Every renderer has world bounds,
// material slots and a visible flag; the visibility pass sets the flag once a frame, before
// the after-update calls (docs/architecture.md, "Rendering").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/render/geometry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

class LODGroup;
class Camera;
namespace detail {
class RenderWorld;
}

// Base of the renderers. Only enabled renderers on active objects take part in the
// visibility pass; the others read not visible.
class Renderer : public Component {
  ENG_COMPONENT(Renderer, Component)
 public:
  Renderer();
  ~Renderer() override;

  bool castShadows = true;
  bool receiveShadows = true;
  int sortingOrder = 0;  // among transparent renderers, a higher one is drawn later

  // ---- materials ----
  // The slots as assigned; after `material()` slot 0 holds this renderer's own instance.
  const std::vector<AssetRef<Material>>& sharedMaterials() const { return shared_materials_; }
  void SetSharedMaterials(std::vector<AssetRef<Material>> materials);
  // Slot 0, or empty.
  AssetRef<Material> sharedMaterial() const;
  void SetSharedMaterial(const AssetRef<Material>& m);
  // Slot 0 as this renderer's own instance, made on the first call from the shared
  // material ("<name> (Instance)"; with no material, an instance of the default one) and put
  // in the slot, so a change to it touches this renderer only. Setting a shared material
  // drops the instance.
  AssetRef<Material> material();
  // Every slot as an own instance, made where not yet.
  std::vector<AssetRef<Material>> materials();
  void SetMaterial(const AssetRef<Material>& m) { SetSharedMaterial(m); }

  // ---- bounds and visibility ----
  // The world box the visibility pass tests: the mesh's bounds (or a text's box) carried by
  // the transform. Read anew when the transform or the mesh changed.
  Bounds bounds() const;
  // Visible to an enabled camera this frame (as of the visibility pass, or forced).
  bool isVisible() const { return visible_; }
  // Tests force the flag headless: the pass then writes this value instead of its own
  // answer until cleared with nullopt. Setting it also sets the flag at once.
  void ForceVisible(std::optional<bool> visible);
  // The LOD group and level the last pass found it in (null and -1 when none).
  LODGroup* lodGroup() const { return lod_group_; }
  int lodLevel() const { return lod_level_; }

  static void Reflect(TypeBuilder<Renderer>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // The box in the space of boundsTransform(); zero size at the origin when there is
  // nothing to draw.
  virtual Bounds LocalBounds() const = 0;
  // The transform LocalBounds is in (the root bone for skinned meshes).
  virtual const Transform& boundsTransform() const { return *transform(); }
  // Changes when LocalBounds would give something else (a new mesh, a mesh edit, a text).
  virtual uint64_t boundsVersion() const = 0;

 private:
  friend class detail::RenderWorld;
  friend class LODGroup;
  std::vector<AssetRef<Material>> shared_materials_;
  std::vector<bool> own_;  // the slot holds this renderer's own instance
  // Cached world bounds and what they were made from.
  mutable Bounds world_bounds_;
  mutable uint64_t bounds_pose_ = 0, bounds_source_ = 0;
  mutable const Transform* bounds_transform_ = nullptr;
  bool visible_ = false;
  std::optional<bool> forced_;
  uint32_t camera_bits_ = 0;  // cameras of the last pass that see it, by index
  LODGroup* lod_group_ = nullptr;
  int lod_level_ = -1;
  uint64_t lod_pass_ = 0;  // the pass that set lod_group_
  int world_index_ = -1;   // slot in the render world's list
};

// The mesh the MeshRenderer on the same object draws.
class MeshFilter : public Component {
  ENG_COMPONENT(MeshFilter, Component)
 public:
  AssetRef<Mesh> sharedMesh;
  // The filter's own copy, made on the first call from the shared mesh (named
  // "<name> Instance") and put in sharedMesh; with no mesh, a new empty one.
  AssetRef<Mesh> mesh();

  static void Reflect(TypeBuilder<MeshFilter>& t);

 private:
  const Mesh* own_mesh_ = nullptr;  // the copy mesh() made, while sharedMesh still holds it
};

// Draws the MeshFilter's mesh on its object, sub-mesh i with material slot i (extra slots
// take the last sub-mesh).
class MeshRenderer : public Renderer {
  ENG_COMPONENT(MeshRenderer, Renderer)
 public:
  // The filter's mesh, or null.
  const Mesh* drawnMesh() const;

 protected:
  Bounds LocalBounds() const override;
  uint64_t boundsVersion() const override;

 private:
  mutable Ref<MeshFilter> filter_;  // found once: the pass reads it every frame
};

// A mesh bent by bones: vertex v goes to the sum over its weights of
// bone.localToWorld x bindpose x v. Bounds are `localBounds` in the root bone's space.
class SkinnedMeshRenderer : public Renderer {
  ENG_COMPONENT(SkinnedMeshRenderer, Renderer)
 public:
  AssetRef<Mesh> sharedMesh;
  std::vector<Ref<Transform>> bones;  // by the mesh's bone index
  Ref<Transform> rootBone;            // empty: the renderer's own transform
  // The box in the root bone's space; a zero size takes the mesh's bind-pose bounds.
  Bounds localBounds;
  bool updateWhenOffscreen = false;

  // Per bone: bone.localToWorld x bindpose, for this moment's bone poses (a missing bone
  // counts as the renderer's own transform, a missing bind pose as identity).
  void SkinMatrices(std::vector<Matrix4x4>& out) const;
  // Every vertex skinned into world space (the CPU path; a backend may do it on the GPU).
  // Vertices without weights follow the renderer's transform.
  void SkinnedPositions(std::vector<Vector3>& out) const;
  // The skinned mesh in the renderer's local space, into `out` (vertices, normals and the
  // rest copied).
  void BakeMesh(Mesh& out) const;

  static void Reflect(TypeBuilder<SkinnedMeshRenderer>& t);

 protected:
  Bounds LocalBounds() const override;
  const Transform& boundsTransform() const override;
  uint64_t boundsVersion() const override;
};

enum class TextAlignment { Left, Center, Right };

// Text in the world, turned to face the camera that draws it (name labels over soldiers).
// Its box is worked out from the text's lines at a fixed advance per character.
class TextMesh : public Renderer {
  ENG_COMPONENT(TextMesh, Renderer)
 public:
  TextMesh();

  std::string text;
  Color color = Color::white();
  float characterSize = 1;  // world units per font-size unit / 10
  int fontSize = 0;         // 0: the font's default (13)
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  float lineSpacing = 1;
  bool faceCamera = true;
  AssetRef<Font> font;  // empty: the default font

  // Height of one line in world units before the transform's scale.
  float lineHeight() const;
  // The world matrix a camera draws the text with: at the transform's position and scale,
  // turned to face that camera when faceCamera is set.
  Matrix4x4 WorldMatrixFor(const Camera& camera) const;

  static void Reflect(TypeBuilder<TextMesh>& t);

 protected:
  Bounds LocalBounds() const override;
  // A hash of what the box is made from: the fields are plain and may change any time.
  uint64_t boundsVersion() const override;
};

}  // namespace eng
