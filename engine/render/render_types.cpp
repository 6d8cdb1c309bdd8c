// Type descriptions of the render components, compiled once here.
#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/render/procedural.h"
#include "engine/render/rendering.h"

namespace eng {

// A box in scene files: {"center": [x, y, z], "size": [x, y, z]}.
template <>
struct FieldTraits<Bounds> {
  // Reads into fresh vectors rather than into v, so a box that gives only one key does not keep
  // the other half of its earlier value; the missing one stays at the vector's default.
  static void Read(Bounds& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected a box {\"center\": [x, y, z], \"size\": [x, y, z]}");
    Vector3 center, size;
    if (j.contains("center")) {
      detail::PathScope s(ctx, "center");
      FieldTraits<Vector3>::Read(center, j["center"], ctx);
    }
    if (j.contains("size")) {
      detail::PathScope s(ctx, "size");
      FieldTraits<Vector3>::Read(size, j["size"], ctx);
    }
    // Bounds takes the full size, not the half size: a size of [2, 4, 6] gives extents of 1, 2 and
    // 3.
    v = Bounds(center, size);
  }
  // Writes size() and not the extents, to match what Read expects; dumping extents would halve the
  // box on each save and load.
  static Json Dump(const Bounds& v) {
    return Json{{"center", FieldTraits<Vector3>::Dump(v.center)}, {"size", FieldTraits<Vector3>::Dump(v.size())}};
  }
};

// This fills shared_materials_ directly, without SetSharedMaterials, so own_ may have a different
// length afterwards. The accessors that index own_ resize it first for that reason.
void Renderer::Reflect(TypeBuilder<Renderer>& t) {
  t.Field("sharedMaterials", &Renderer::shared_materials_)
      .Field("castShadows", &Renderer::castShadows)
      .Field("receiveShadows", &Renderer::receiveShadows)
      .Field("sortingOrder", &Renderer::sortingOrder);
}
ENG_DEFINE_COMPONENT(Renderer)

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) { t.Field("sharedMesh", &MeshFilter::sharedMesh); }
ENG_DEFINE_COMPONENT(MeshFilter)

ENG_DEFINE_COMPONENT(MeshRenderer)

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
  // The order of bones matters: entry i pairs with the mesh's bind pose i and with the bone
  // indices in its weights. A localBounds of zero size makes the renderer fall back to the mesh's
  // box.
  t.Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
      .Field("bones", &SkinnedMeshRenderer::bones)
      .Field("rootBone", &SkinnedMeshRenderer::rootBone)
      .Field("localBounds", &SkinnedMeshRenderer::localBounds)
      .Field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen);
}
ENG_DEFINE_COMPONENT(SkinnedMeshRenderer)

void TextMesh::Reflect(TypeBuilder<TextMesh>& t) {
  // These are plain fields with no setters; TextMesh::boundsVersion hashes the ones that shape the
  // box, so a write here is noticed at the next bounds read.
  t.Field("text", &TextMesh::text)
      .Field("color", &TextMesh::color)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("anchor", &TextMesh::anchor)
      .Field("alignment", &TextMesh::alignment)
      .Field("lineSpacing", &TextMesh::lineSpacing)
      .Field("faceCamera", &TextMesh::faceCamera)
      .Field("font", &TextMesh::font);
}
ENG_DEFINE_COMPONENT(TextMesh)

void Camera::Reflect(TypeBuilder<Camera>& t) {
  // MakeView reads fieldOfView as the full vertical angle in degrees, and orthographicSize as half
  // the view's height: 5 shows 10 units.
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("rect", &Camera::rect)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("aspectOverride", &Camera::aspectOverride);
}
ENG_DEFINE_COMPONENT(Camera)

void Light::Reflect(TypeBuilder<Light>& t) {
  t.Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Field("shadows", &Light::shadows)
      .Field("shadowStrength", &Light::shadowStrength)
      .Field("cullingMask", &Light::cullingMask);
}
ENG_DEFINE_COMPONENT(Light)

void LOD::Reflect(TypeBuilder<LOD>& t) {
  // Levels are tried in list order and the first whose threshold is at or below the group's height
  // wins. With 0.6 and 0.3, a height of 0.4 picks level 1 and 0.1 shows no level.
  t.Field("screenRelativeTransitionHeight", &LOD::screenRelativeTransitionHeight).Field("renderers", &LOD::renderers);
}
ENG_DEFINE_RECORD(LOD)

void LODGroup::Reflect(TypeBuilder<LODGroup>& t) {
  // size is multiplied by the largest absolute axis of the object's scale, and localReferencePoint
  // is where the camera distance is measured to.
  t.Field("localReferencePoint", &LODGroup::localReferencePoint)
      .Field("size", &LODGroup::size)
      .Field("lods", &LODGroup::lods_);
}
ENG_DEFINE_COMPONENT(LODGroup)

void Terrain::Reflect(TypeBuilder<Terrain>& t) {
  // The array lengths follow from resolution: 33 goes with 33 x 33 = 1089 heights and 32 x 32 =
  // 1024 region cells. The built mesh is not a field here; it is made from these values.
  t.Field("size", &Terrain::size)
      .Field("resolution", &Terrain::resolution)
      .Field("heights", &Terrain::heights)
      .Field("regionNames", &Terrain::regionNames)
      .Field("regions", &Terrain::regions);
}
ENG_DEFINE_COMPONENT(Terrain)

}  // namespace eng
