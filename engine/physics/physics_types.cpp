// Type descriptions of the types in physics.h, compiled once here.
#include "engine/core/fields.h"
#include "engine/physics/physics.h"

namespace eng {

// Scene files and copies write a collider field through its assignment, so the write is noted.
template <class T>
struct FieldTraits<ColliderField<T>> {
  static void Read(ColliderField<T>& v, const Json& j, LoadContext& ctx) {
    T value = v;
    FieldTraits<T>::Read(value, j, ctx);
    v = value;
  }
  static auto Dump(const ColliderField<T>& v) { return FieldTraits<T>::Dump(v.get()); }
};

void Collider::Reflect(TypeBuilder<Collider>& t) {
  t.Field("is_trigger", &Collider::is_trigger)
      .Field("center", &Collider::center)
      .Field("query_only", &Collider::query_only_);
}
ENG_DEFINE_COMPONENT(Collider)

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) { t.Field("size", &BoxCollider::size); }
ENG_DEFINE_COMPONENT(BoxCollider)

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) { t.Field("radius", &SphereCollider::radius); }
ENG_DEFINE_COMPONENT(SphereCollider)

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
  t.Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}
ENG_DEFINE_COMPONENT(CapsuleCollider)

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
  t.Field("vertices", &MeshCollider::vertices_).Field("triangles", &MeshCollider::triangles_);
}
ENG_DEFINE_COMPONENT(MeshCollider)

// Checked as the body is enabled; the setters check them at run time.
void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass_)
      .Field("drag", &Rigidbody::drag_)
      .Field("angularDrag", &Rigidbody::angular_drag_)
      .Field("useGravity", &Rigidbody::use_gravity_)
      .Field("isKinematic", &Rigidbody::kinematic_)
      .Field("constraints", &Rigidbody::constraints_);
}
ENG_DEFINE_COMPONENT(Rigidbody)

}  // namespace eng
