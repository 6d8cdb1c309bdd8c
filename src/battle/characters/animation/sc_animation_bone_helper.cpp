/*
 * LateUpdate walks the bone entries and applies up to three corrections to the transform of each:
 * local angles, then a look at a target, then a copy of a target's world angles. All three write
 * the same rotation, so the last active one that has what it needs decides the result. Entries run
 * in list order, so a parent corrected earlier in the list is already in place when its child is
 * computed. The Reflect methods register the records' fields by name.
 */
#include "battle/characters/animation/sc_animation_bone_helper.h"

#include "engine/core/fields.h"

void sc_animation_bone_helper::LateUpdate() {
  for (const auto& entry : bone) {
    if (!entry) continue;
    eng::Transform* b = entry->bone.get();
    if (!b) continue;
    // The record is tested before its flag, so a null one skips the step. A target at (0, 30, 0)
    // with vector (0, 15, 0) gives local angles (0, 45, 0).
    if (const Freeze* f = entry->freeze_local_rot.get(); f && f->activate) {
      const eng::Transform* target = f->target.get();
      b->SetLocalEulerAngles(target ? target->localEulerAngles() + f->vector : f->vector);
    }
    // A look or a copy without its target has nothing to follow: the bone keeps its pose.
    if (const LookRotation* l = entry->look_rotation.get(); l && l->activate) {
      if (const eng::Transform* target = l->target.get()) {
        // The direction comes from world positions, so the offset is added to world Euler angles,
        // component by component, and is not composed as a rotation.
        const eng::Vector3 look = eng::Quaternion::LookRotation(target->position() - b->position()).eulerAngles();
        b->SetEulerAngles(look + l->offset);
      }
    }
    if (const SetRotation* s = entry->set_rotation.get(); s && s->activate) {
      if (const eng::Transform* target = s->target.get()) b->SetEulerAngles(target->eulerAngles() + s->offset);
    }
  }
}

void sc_animation_bone_helper::Freeze::Reflect(eng::TypeBuilder<Freeze>& t) {
  t.Field("activate", &Freeze::activate).Field("target", &Freeze::target).Field("vector", &Freeze::vector);
}
ENG_DEFINE_RECORD(sc_animation_bone_helper::Freeze)

void sc_animation_bone_helper::LookRotation::Reflect(eng::TypeBuilder<LookRotation>& t) {
  t.Field("activate", &LookRotation::activate)
      .Field("target", &LookRotation::target)
      .Field("offset", &LookRotation::offset);
}
ENG_DEFINE_RECORD(sc_animation_bone_helper::LookRotation)

void sc_animation_bone_helper::SetRotation::Reflect(eng::TypeBuilder<SetRotation>& t) {
  t.Field("activate", &SetRotation::activate)
      .Field("target", &SetRotation::target)
      .Field("offset", &SetRotation::offset);
}
ENG_DEFINE_RECORD(sc_animation_bone_helper::SetRotation)

void sc_animation_bone_helper::ClassBone::Reflect(eng::TypeBuilder<ClassBone>& t) {
  t.Field("bone", &ClassBone::bone)
      .Field("freeze_local_rot", &ClassBone::freeze_local_rot)
      .Field("look_rotation", &ClassBone::look_rotation)
      .Field("set_rotation", &ClassBone::set_rotation);
}
ENG_DEFINE_RECORD(sc_animation_bone_helper::ClassBone)

void sc_animation_bone_helper::Reflect(eng::TypeBuilder<sc_animation_bone_helper>& t) {
  t.Field("bone", &sc_animation_bone_helper::bone);
}
ENG_DEFINE_COMPONENT(sc_animation_bone_helper)
