// The engine's component types, for the scene-file loader. The engine is a static library:
// the linker leaves out an object file that nothing names, and with it the registration of
// the types defined there, so a type a program only meets in a scene file would not be
// found by name. FindComponentType names this list, which names every type.
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/events.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/selectables.h"
#include "engine/fracture/mesh_fracture.h"
#include "engine/nav/nav.h"
#include "engine/net/network.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/physics/wheel.h"
#include "engine/render/particles.h"
#include "engine/render/procedural.h"
#include "engine/render/rendering.h"

namespace eng::detail {

const std::vector<const TypeInfo*>& EngineComponentTypes() {
  static const std::vector<const TypeInfo*> types{
      &AudioSource::StaticInfo(),  &NetworkView::StaticInfo(),    &Collider::StaticInfo(),
      &BoxCollider::StaticInfo(),  &SphereCollider::StaticInfo(), &CapsuleCollider::StaticInfo(),
      &MeshCollider::StaticInfo(), &RectTransform::StaticInfo(),  &Dropdown::StaticInfo(),
      &Rigidbody::StaticInfo(),    &Joint::StaticInfo(),          &FixedJoint::StaticInfo(),
      &HingeJoint::StaticInfo(),   &WheelCollider::StaticInfo(),  &AudioListener::StaticInfo(),
      &NavMeshModifier::StaticInfo(), &NavMeshObstacle::StaticInfo(), &NavMeshSurface::StaticInfo(),
      &Canvas::StaticInfo(), &CanvasScaler::StaticInfo(), &CanvasGroup::StaticInfo(),
      &UI::Graphic::StaticInfo(), &UI::Image::StaticInfo(), &UI::RawImage::StaticInfo(),
      &UI::Text::StaticInfo(), &UI::Shadow::StaticInfo(), &UI::Outline::StaticInfo(),
      &UI::RectMask2D::StaticInfo(), &UI::Mask::StaticInfo(), &UI::EventTrigger::StaticInfo(),
      &UI::Selectable::StaticInfo(), &UI::PushButton::StaticInfo(), &UI::Toggle::StaticInfo(),
      &UI::ToggleGroup::StaticInfo(), &UI::Slider::StaticInfo(), &UI::Scrollbar::StaticInfo(),
      &UI::ScrollRect::StaticInfo(), &UI::InputField::StaticInfo(), &UI::LayoutElement::StaticInfo(),
      &UI::LayoutGroup::StaticInfo(), &UI::HorizontalOrVerticalLayoutGroup::StaticInfo(),
      &UI::HorizontalLayoutGroup::StaticInfo(), &UI::VerticalLayoutGroup::StaticInfo(),
      &UI::GridLayoutGroup::StaticInfo(), &UI::ContentSizeFitter::StaticInfo(),
      &Renderer::StaticInfo(), &MeshFilter::StaticInfo(), &MeshRenderer::StaticInfo(),
      &SkinnedMeshRenderer::StaticInfo(), &TextMesh::StaticInfo(), &Camera::StaticInfo(),
      &Light::StaticInfo(), &LODGroup::StaticInfo(), &Terrain::StaticInfo(),
      &ParticleSystem::StaticInfo(), &ParticleSystemRenderer::StaticInfo(),
      &Animation::StaticInfo(),
      &Animator::StaticInfo(),
      &MeshFracture::StaticInfo(),
  };
  return types;
}

}  // namespace eng::detail
