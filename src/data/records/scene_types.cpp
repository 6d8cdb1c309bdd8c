// Type descriptions of the records in scene.h, compiled once here.
#include "data/records/scene.h"
#include "engine/core/fields.h"

// Binds the members of each scene record to the names they go by in content, one Reflect function
// per record, each followed by the ENG_DEFINE_RECORD that goes with the ENG_RECORD in its class.
// The functions only chain Field calls on the builder they are given; they read no record and
// share no state. Every member is declared, in header order and under its own name, so a member
// added to the header needs a matching Field call here. Defaults stay in the header, as member
// initialisers.
void ClassLandscape::Reflect(eng::TypeBuilder<ClassLandscape>& t) {
  // weather_type starts at 0, which is rain and not the absence of weather; a landscape without
  // weather has to hold 3.
  t.Field("name", &ClassLandscape::name)
      .Field("landscape_name", &ClassLandscape::landscape_name)
      .Field("trees_name", &ClassLandscape::trees_name)
      .Field("material_name", &ClassLandscape::material_name)
      .Field("camera_height", &ClassLandscape::camera_height)
      .Field("light_intensity", &ClassLandscape::light_intensity)
      .Field("weather_type", &ClassLandscape::weather_type);
}
ENG_DEFINE_RECORD(ClassLandscape)

void ClassLSCastle::Reflect(eng::TypeBuilder<ClassLSCastle>& t) {
  // light_intensity starts at 1.3 here, against 1 for a field landscape, so the two records differ
  // even when neither sets it.
  t.Field("name", &ClassLSCastle::name)
      .Field("trees_name", &ClassLSCastle::trees_name)
      .Field("terrain_name", &ClassLSCastle::terrain_name)
      .Field("material_name", &ClassLSCastle::material_name)
      .Field("floor_name", &ClassLSCastle::floor_name)
      .Field("light_intensity", &ClassLSCastle::light_intensity)
      .Field("weather_type", &ClassLSCastle::weather_type)
      .Field("physic_material", &ClassLSCastle::physic_material);
}
ENG_DEFINE_RECORD(ClassLSCastle)

void ClassLevelInfo::Reflect(eng::TypeBuilder<ClassLevelInfo>& t) {
  // Flags and whole numbers only, no scene reference, so the values do not depend on objects in
  // one player's scene.
  t.Field("trees", &ClassLevelInfo::trees)
      .Field("landscape", &ClassLevelInfo::landscape)
      .Field("landscape_material", &ClassLevelInfo::landscape_material);
}
ENG_DEFINE_RECORD(ClassLevelInfo)

void ClassSetShader::Reflect(eng::TypeBuilder<ClassSetShader>& t) {
  // The key keeps the spelling hight_shader; changing the string alone would part it from data
  // written under that name. One pair of shaders covers the whole material list.
  t.Field("material", &ClassSetShader::material)
      .Field("hight_shader", &ClassSetShader::hight_shader)
      .Field("low_shader", &ClassSetShader::low_shader);
}
ENG_DEFINE_RECORD(ClassSetShader)

void ClassGate::Reflect(eng::TypeBuilder<ClassGate>& t) {
  // joint is empty after the leaf breaks, so code that reaches the hinge through this record must
  // allow for that.
  t.Field("gate", &ClassGate::gate)
      .Field("gate_damage", &ClassGate::gate_damage)
      .Field("rigid_body", &ClassGate::rigid_body)
      .Field("joint", &ClassGate::joint)
      .Field("crash", &ClassGate::crash);
}
ENG_DEFINE_RECORD(ClassGate)

void ClassStoneEffect::Reflect(eng::TypeBuilder<ClassStoneEffect>& t) {
  // particle_system and audio_source have the same C++ type, so swapping their member pointers
  // would still compile.
  t.Field("transform", &ClassStoneEffect::transform)
      .Field("particle_system", &ClassStoneEffect::particle_system)
      .Field("audio_source", &ClassStoneEffect::audio_source);
}
ENG_DEFINE_RECORD(ClassStoneEffect)

void ClassTownInterior::Reflect(eng::TypeBuilder<ClassTownInterior>& t) {
  // type starts as business (0), not none (-1), so an interior that leaves it unset counts as a
  // business.
  t.Field("type", &ClassTownInterior::type)
      .Field("create_mans", &ClassTownInterior::create_mans)
      .Field("interior_point", &ClassTownInterior::interior_point)
      .Field("interior_name", &ClassTownInterior::interior_name)
      .Field("interior", &ClassTownInterior::interior)
      .Field("door", &ClassTownInterior::door);
}
ENG_DEFINE_RECORD(ClassTownInterior)

void ClassTownMan::Reflect(eng::TypeBuilder<ClassTownMan>& t) {
  // type and type_man are separate numbers: a resident with type 3 and type_man 0 is still not
  // recruitable.
  t.Field("clan", &ClassTownMan::clan)
      .Field("type", &ClassTownMan::type)
      .Field("procent", &ClassTownMan::procent)
      .Field("type_man", &ClassTownMan::type_man)
      .Field("dialog", &ClassTownMan::dialog);
}
ENG_DEFINE_RECORD(ClassTownMan)

void ClassCBInteriorObject::Reflect(eng::TypeBuilder<ClassCBInteriorObject>& t) {
  t.Field("object_index", &ClassCBInteriorObject::object_index)
      .Field("script_object", &ClassCBInteriorObject::script_object)
      .Field("transform_object", &ClassCBInteriorObject::transform_object)
      .Field("point", &ClassCBInteriorObject::point);
}
ENG_DEFINE_RECORD(ClassCBInteriorObject)

void ClassCBInteriorObjectArray::Reflect(eng::TypeBuilder<ClassCBInteriorObjectArray>& t) {
  // The entries are shared pointers and can be empty, so loops over the list need a null check.
  t.Field("interior_object", &ClassCBInteriorObjectArray::interior_object);
}
ENG_DEFINE_RECORD(ClassCBInteriorObjectArray)

void ClassInteriorType::Reflect(eng::TypeBuilder<ClassInteriorType>& t) {
  t.Field("name", &ClassInteriorType::name)
      .Field("current", &ClassInteriorType::current)
      .Field("current_object", &ClassInteriorType::current_object)
      .Field("animals", &ClassInteriorType::animals)
      .Field("worker_points", &ClassInteriorType::worker_points)
      .Field("trader_point", &ClassInteriorType::trader_point)
      .Field("provider_point", &ClassInteriorType::provider_point);
}
ENG_DEFINE_RECORD(ClassInteriorType)

void ClassInteriorDoing::Reflect(eng::TypeBuilder<ClassInteriorDoing>& t) {
  t.Field("doing", &ClassInteriorDoing::doing).Field("take_object", &ClassInteriorDoing::take_object);
}
ENG_DEFINE_RECORD(ClassInteriorDoing)

void ClassInteriorMan::Reflect(eng::TypeBuilder<ClassInteriorMan>& t) {
  // The key doing is a list of records here, a number in ClassInteriorDoing and a flag in
  // ClassTakeObject; the name alone does not tell the type.
  t.Field("man", &ClassInteriorMan::man)
      .Field("take_object", &ClassInteriorMan::take_object)
      .Field("blocked", &ClassInteriorMan::blocked)
      .Field("used", &ClassInteriorMan::used)
      .Field("type", &ClassInteriorMan::type)
      .Field("doing", &ClassInteriorMan::doing)
      .Field("point", &ClassInteriorMan::point);
}
ENG_DEFINE_RECORD(ClassInteriorMan)

void ClassInteriorPoint::Reflect(eng::TypeBuilder<ClassInteriorPoint>& t) {
  t.Field("used", &ClassInteriorPoint::used)
      .Field("type", &ClassInteriorPoint::type)
      .Field("point", &ClassInteriorPoint::point);
}
ENG_DEFINE_RECORD(ClassInteriorPoint)

void ClassTakeObject::Reflect(eng::TypeBuilder<ClassTakeObject>& t) {
  // take_object is a resource here, while the persons and their doings use the same name for a
  // number.
  t.Field("name", &ClassTakeObject::name)
      .Field("name_index", &ClassTakeObject::name_index)
      .Field("anim_index", &ClassTakeObject::anim_index)
      .Field("price", &ClassTakeObject::price)
      .Field("doing", &ClassTakeObject::doing)
      .Field("image", &ClassTakeObject::image)
      .Field("normal_object", &ClassTakeObject::normal_object)
      .Field("take_object", &ClassTakeObject::take_object)
      .Field("bone", &ClassTakeObject::bone);
}
ENG_DEFINE_RECORD(ClassTakeObject)

void ClassTakeObjectMan::Reflect(eng::TypeBuilder<ClassTakeObjectMan>& t) {
  t.Field("index", &ClassTakeObjectMan::index).Field("transform", &ClassTakeObjectMan::transform);
}
ENG_DEFINE_RECORD(ClassTakeObjectMan)

void ClassTransform::Reflect(eng::TypeBuilder<ClassTransform>& t) {
  t.Field("_transform", &ClassTransform::_transform);
}
ENG_DEFINE_RECORD(ClassTransform)

void ClassTransformList::Reflect(eng::TypeBuilder<ClassTransformList>& t) {
  // Same key and element type as ClassTransform, yet a distinct C++ type: a pointer to one cannot
  // stand in for the other.
  t.Field("_transform", &ClassTransformList::_transform);
}
ENG_DEFINE_RECORD(ClassTransformList)

void ClassMan::Reflect(eng::TypeBuilder<ClassMan>& t) { t.Field("man", &ClassMan::man); }
ENG_DEFINE_RECORD(ClassMan)
