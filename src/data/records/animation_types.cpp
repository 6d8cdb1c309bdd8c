// Type descriptions of the records in animation.h, compiled once here.
#include "data/records/animation.h"
#include "engine/core/fields.h"

// Describes the animation and sound records to a type builder, pairing each member's text name
// with a pointer to that member. A Reflect with several fields chains the next Field call on the
// result of the last, so they are entered in the order written. No record instance is read, only
// pointers to members, and an ENG_DEFINE_RECORD line for the same class follows each Reflect. The
// compiler checks the pointer but not the text, so renaming a member means changing both, and a
// new member stays undescribed until it gets a Field call.
void ClassAnimMaskBoneLod::Reflect(eng::TypeBuilder<ClassAnimMaskBoneLod>& t) {
  t.Field("global", &ClassAnimMaskBoneLod::global)
      .Field("update_position", &ClassAnimMaskBoneLod::update_position)
      .Field("update_rotation", &ClassAnimMaskBoneLod::update_rotation)
      .Field("update_scale", &ClassAnimMaskBoneLod::update_scale);
}
ENG_DEFINE_RECORD(ClassAnimMaskBoneLod)

void ClassAnimMaskBone::Reflect(eng::TypeBuilder<ClassAnimMaskBone>& t) {
  // What lod holds is not spelled out here: the pointer to member carries its type into Field.
  t.Field("name", &ClassAnimMaskBone::name).Field("lod", &ClassAnimMaskBone::lod);
}
ENG_DEFINE_RECORD(ClassAnimMaskBone)

void ClassAnimLayerMask::Reflect(eng::TypeBuilder<ClassAnimLayerMask>& t) {
  // The name mask also occurs in ClassAnimLayer, beside layer_mask. The pointers are qualified by
  // class, so the two do not meet.
  t.Field("mask", &ClassAnimLayerMask::mask);
}
ENG_DEFINE_RECORD(ClassAnimLayerMask)

void ClassAnimTree::Reflect(eng::TypeBuilder<ClassAnimTree>& t) {
  t.Field("animation", &ClassAnimTree::animation).Field("tree", &ClassAnimTree::tree);
}
ENG_DEFINE_RECORD(ClassAnimTree)

void ClassAnimLayer::Reflect(eng::TypeBuilder<ClassAnimLayer>& t) {
  // Several names are close: animation and animations, current_time and animation_time,
  // current_frame and animation_frame. Where two members share a type, a pointer placed under the
  // wrong name still compiles, so compare text and pointer on each line.
  t.Field("active", &ClassAnimLayer::active)
      .Field("end", &ClassAnimLayer::end)
      .Field("animation", &ClassAnimLayer::animation)
      .Field("animations", &ClassAnimLayer::animations)
      .Field("animation_tree", &ClassAnimLayer::animation_tree)
      .Field("layer_mask", &ClassAnimLayer::layer_mask)
      .Field("current_time", &ClassAnimLayer::current_time)
      .Field("animation_time", &ClassAnimLayer::animation_time)
      .Field("fade_time", &ClassAnimLayer::fade_time)
      .Field("fade_speed", &ClassAnimLayer::fade_speed)
      .Field("mask", &ClassAnimLayer::mask)
      .Field("current_frame", &ClassAnimLayer::current_frame)
      .Field("animation_frame", &ClassAnimLayer::animation_frame)
      .Field("anim_tree_params", &ClassAnimLayer::anim_tree_params)
      .Field("anim_event", &ClassAnimLayer::anim_event)
      .Field("count", &ClassAnimLayer::count);
}
ENG_DEFINE_RECORD(ClassAnimLayer)

void ClassCustomAnimTree::Reflect(eng::TypeBuilder<ClassCustomAnimTree>& t) {
  t.Field("name", &ClassCustomAnimTree::name).Field("anim", &ClassCustomAnimTree::anim);
}
ENG_DEFINE_RECORD(ClassCustomAnimTree)

void CustomAnimTreeArray::Reflect(eng::TypeBuilder<CustomAnimTreeArray>& t) {
  t.Field("tree", &CustomAnimTreeArray::tree);
}
ENG_DEFINE_RECORD(CustomAnimTreeArray)

void ClassAnimClipBone::Reflect(eng::TypeBuilder<ClassAnimClipBone>& t) {
  // Position and rotation each have a g_ twin, but scale has none.
  t.Field("position", &ClassAnimClipBone::position)
      .Field("rotation", &ClassAnimClipBone::rotation)
      .Field("scale", &ClassAnimClipBone::scale)
      .Field("g_position", &ClassAnimClipBone::g_position)
      .Field("g_rotation", &ClassAnimClipBone::g_rotation);
}
ENG_DEFINE_RECORD(ClassAnimClipBone)

void ClassAnimFrame::Reflect(eng::TypeBuilder<ClassAnimFrame>& t) { t.Field("bone", &ClassAnimFrame::bone); }
ENG_DEFINE_RECORD(ClassAnimFrame)

void ClassAnimBoneLod::Reflect(eng::TypeBuilder<ClassAnimBoneLod>& t) {
  // Differs from ClassAnimMaskBoneLod in having no global field; the other three names are the
  // same.
  t.Field("update_position", &ClassAnimBoneLod::update_position)
      .Field("update_rotation", &ClassAnimBoneLod::update_rotation)
      .Field("update_scale", &ClassAnimBoneLod::update_scale);
}
ENG_DEFINE_RECORD(ClassAnimBoneLod)

void ClassAnimBone::Reflect(eng::TypeBuilder<ClassAnimBone>& t) {
  // The three update_ names occur here and again in ClassAnimBoneLod, so a bone has its own set
  // besides whatever bone_lod holds.
  t.Field("name", &ClassAnimBone::name)
      .Field("root", &ClassAnimBone::root)
      .Field("bone", &ClassAnimBone::bone)
      .Field("global", &ClassAnimBone::global)
      .Field("update_position", &ClassAnimBone::update_position)
      .Field("update_rotation", &ClassAnimBone::update_rotation)
      .Field("update_scale", &ClassAnimBone::update_scale)
      .Field("bone_lod", &ClassAnimBone::bone_lod);
}
ENG_DEFINE_RECORD(ClassAnimBone)

void ClassManAnimSettingBone::Reflect(eng::TypeBuilder<ClassManAnimSettingBone>& t) {
  // The level data is named bone_lod, as in ClassAnimBone, while ClassAnimMaskBone calls its own
  // lod.
  t.Field("name", &ClassManAnimSettingBone::name).Field("bone_lod", &ClassManAnimSettingBone::bone_lod);
}
ENG_DEFINE_RECORD(ClassManAnimSettingBone)

void ClassManAnimSetting::Reflect(eng::TypeBuilder<ClassManAnimSetting>& t) {
  t.Field("bone", &ClassManAnimSetting::bone);
}
ENG_DEFINE_RECORD(ClassManAnimSetting)

void ClassAnimLegasy::Reflect(eng::TypeBuilder<ClassAnimLegasy>& t) {
  t.Field("name", &ClassAnimLegasy::name).Field("anim", &ClassAnimLegasy::anim);
}
ENG_DEFINE_RECORD(ClassAnimLegasy)

void ClassAnimLegasyArray::Reflect(eng::TypeBuilder<ClassAnimLegasyArray>& t) {
  // This anim belongs to the array record and is a different member from the anim of
  // ClassAnimLegasy.
  t.Field("anim", &ClassAnimLegasyArray::anim);
}
ENG_DEFINE_RECORD(ClassAnimLegasyArray)

void ClassAnimAnimal::Reflect(eng::TypeBuilder<ClassAnimAnimal>& t) {
  t.Field("name", &ClassAnimAnimal::name).Field("anim", &ClassAnimAnimal::anim).Field("speed", &ClassAnimAnimal::speed);
}
ENG_DEFINE_RECORD(ClassAnimAnimal)

void ClassAnimAnimalArray::Reflect(eng::TypeBuilder<ClassAnimAnimalArray>& t) {
  t.Field("anim", &ClassAnimAnimalArray::anim);
}
ENG_DEFINE_RECORD(ClassAnimAnimalArray)

void ClassAnimationClip::Reflect(eng::TypeBuilder<ClassAnimationClip>& t) {
  t.Field("clip", &ClassAnimationClip::clip);
}
ENG_DEFINE_RECORD(ClassAnimationClip)

void ClassAudio::Reflect(eng::TypeBuilder<ClassAudio>& t) {
  // Volume is paired with audio here and with sound in ClassAudioClip, so the two records cannot
  // stand in for each other by field name.
  t.Field("audio", &ClassAudio::audio).Field("volume", &ClassAudio::volume);
}
ENG_DEFINE_RECORD(ClassAudio)

void ClassAudioArray::Reflect(eng::TypeBuilder<ClassAudioArray>& t) { t.Field("audios", &ClassAudioArray::audios); }
ENG_DEFINE_RECORD(ClassAudioArray)

void ClassAudioClip::Reflect(eng::TypeBuilder<ClassAudioClip>& t) {
  t.Field("volume", &ClassAudioClip::volume).Field("sound", &ClassAudioClip::sound);
}
ENG_DEFINE_RECORD(ClassAudioClip)

void ClassAudioClip2::Reflect(eng::TypeBuilder<ClassAudioClip2>& t) { t.Field("sound", &ClassAudioClip2::sound); }
// Has sound but no volume, unlike ClassAudioClip.
ENG_DEFINE_RECORD(ClassAudioClip2)
