// The engine's component types, for the scene-file loader. The engine is a static library:
// the linker leaves out an object file that nothing names, and with it the registration of
// the types defined there, so a type a program only meets in a scene file would not be
// found by name. FindComponentType names this list, which names every type.
#include "engine/audio/audio.h"
#include "engine/net/network.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/physics/wheel.h"
#include "engine/ui/canvas.h"

namespace eng::detail {

const std::vector<const TypeInfo*>& EngineComponentTypes() {
  static const std::vector<const TypeInfo*> types{
      &AudioSource::StaticInfo(),  &NetworkView::StaticInfo(),    &Collider::StaticInfo(),
      &BoxCollider::StaticInfo(),  &SphereCollider::StaticInfo(), &CapsuleCollider::StaticInfo(),
      &MeshCollider::StaticInfo(), &RectTransform::StaticInfo(),  &Dropdown::StaticInfo(),
      &Rigidbody::StaticInfo(),    &Joint::StaticInfo(),          &FixedJoint::StaticInfo(),
      &HingeJoint::StaticInfo(),   &WheelCollider::StaticInfo(),
  };
  return types;
}

}  // namespace eng::detail
