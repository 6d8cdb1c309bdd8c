#pragma once
// Authored objects of battle and town scenes: landscapes, castle dressings, gates, effects,
// interiors with their people and doings, carriable objects and point lists.
//
// Scene components that these records point at (interiors, doors, soldiers) are held as
// behaviour references; engine parts without a component of their own yet (rigid bodies,
// joints, particle systems, audio sources) as component references; materials as paths.
#include <memory>
#include <string>
#include <vector>

#include "data/records/animation.h"
#include "data/records/units.h"
#include "data/resources.h"

enum class EnumInteriorType { none = -1, business = 0, tavern = 1, hall = 2 };

enum class EnumManTownType { none = 0, soldier = 1, barman = 2, waiter = 3, musician = 4, hero = 5, man = 6 };

// A field landscape.
class ClassLandscape {
  ENG_RECORD(ClassLandscape)
 public:
  std::string name;
  std::string landscape_name;
  std::string trees_name;
  std::string material_name;
  int camera_height = 0;
  float light_intensity = 1;
  int weather_type = 0;  // sc_ls_castle::EnumLSWeather: rain 0, snow 1, desert 2, none 3
  static void Reflect(eng::TypeBuilder<ClassLandscape>& t);
};

// A castle landscape.
class ClassLSCastle {
  ENG_RECORD(ClassLSCastle)
 public:
  std::string name;
  std::string trees_name;
  std::string terrain_name;
  std::string material_name;
  std::string floor_name;
  float light_intensity = 1.3f;
  int weather_type = 0;            // sc_ls_castle::EnumLSWeather
  eng::AssetPath physic_material;  // physics material
  static void Reflect(eng::TypeBuilder<ClassLSCastle>& t);
};

// The landscape a battle uses; sent to the other players.
class ClassLevelInfo {
  ENG_RECORD(ClassLevelInfo)
 public:
  bool trees = false;
  int landscape = 0;
  int landscape_material = 0;
  static void Reflect(eng::TypeBuilder<ClassLevelInfo>& t);
};

// Materials and the shaders they take at high and low quality.
class ClassSetShader {
  ENG_RECORD(ClassSetShader)
 public:
  std::vector<eng::AssetPath> material;  // materials
  int hight_shader = 0;                  // sc_set_shader::EnumSetShader
  int low_shader = 0;                    // sc_set_shader::EnumSetShader
  static void Reflect(eng::TypeBuilder<ClassSetShader>& t);
};

// One gate leaf.
class ClassGate {
  ENG_RECORD(ClassGate)
 public:
  eng::Ref<eng::Transform> gate;
  eng::Ref<eng::Transform> gate_damage;  // broken form, inactive while the leaf stands
  eng::Ref<eng::Component> rigid_body;   // rigid body
  eng::Ref<eng::Component> joint;        // hinge joint; empty once broken
  bool crash = false;
  static void Reflect(eng::TypeBuilder<ClassGate>& t);
};

// A pooled impact effect of a stone.
class ClassStoneEffect {
  ENG_RECORD(ClassStoneEffect)
 public:
  eng::Ref<eng::Transform> transform;
  eng::Ref<eng::Component> particle_system;  // particle system
  eng::Ref<eng::Component> audio_source;     // audio source
  static void Reflect(eng::TypeBuilder<ClassStoneEffect>& t);
};

// An interior of a town.
class ClassTownInterior {
  ENG_RECORD(ClassTownInterior)
 public:
  EnumInteriorType type = EnumInteriorType::business;
  bool create_mans = false;
  eng::Ref<eng::Transform> interior_point;
  std::vector<std::string> interior_name;
  eng::Ref<eng::Behaviour> interior;  // sc_interior
  eng::Ref<eng::Behaviour> door;      // sc_door_trigger
  static void Reflect(eng::TypeBuilder<ClassTownInterior>& t);
};

// A kind of town resident.
class ClassTownMan {
  ENG_RECORD(ClassTownMan)
 public:
  int clan = 0;
  int type = 0;
  int procent = 0;
  int type_man = 0;  // recruitable kind; 0 not recruitable
  EnumDialog dialog = EnumDialog::None;
  static void Reflect(eng::TypeBuilder<ClassTownMan>& t);
};

// An object of an interior.
class ClassCBInteriorObject {
  ENG_RECORD(ClassCBInteriorObject)
 public:
  int object_index = 0;
  eng::Ref<eng::Behaviour> script_object;  // sc_interior_object
  eng::Ref<eng::Transform> transform_object;
  eng::Ref<eng::Transform> point;
  static void Reflect(eng::TypeBuilder<ClassCBInteriorObject>& t);
};

class ClassCBInteriorObjectArray {
  ENG_RECORD(ClassCBInteriorObjectArray)
 public:
  std::vector<std::shared_ptr<ClassCBInteriorObject>> interior_object;
  static void Reflect(eng::TypeBuilder<ClassCBInteriorObjectArray>& t);
};

// A kind of interior with its objects and places.
class ClassInteriorType {
  ENG_RECORD(ClassInteriorType)
 public:
  std::string name;
  eng::Ref<eng::Transform> current;
  std::vector<std::shared_ptr<ClassCBInteriorObject>> current_object;
  std::vector<eng::Ref<eng::Transform>> animals;
  std::vector<eng::Ref<eng::Transform>> worker_points;
  eng::Ref<eng::Transform> trader_point;
  eng::Ref<eng::Transform> provider_point;
  static void Reflect(eng::TypeBuilder<ClassInteriorType>& t);
};

// One doing of an interior person.
class ClassInteriorDoing {
  ENG_RECORD(ClassInteriorDoing)
 public:
  int doing = 0;  // EnumDoing
  int take_object = 0;
  static void Reflect(eng::TypeBuilder<ClassInteriorDoing>& t);
};

// A person of an interior.
class ClassInteriorMan {
  ENG_RECORD(ClassInteriorMan)
 public:
  int man = 0;
  int take_object = 0;
  bool blocked = false;
  bool used = false;
  EnumManTownType type = EnumManTownType::none;
  std::vector<std::shared_ptr<ClassInteriorDoing>> doing;
  eng::Ref<eng::Transform> point;
  static void Reflect(eng::TypeBuilder<ClassInteriorMan>& t);
};

// A place in an interior for one kind of person.
class ClassInteriorPoint {
  ENG_RECORD(ClassInteriorPoint)
 public:
  bool used = false;
  EnumManTownType type = EnumManTownType::none;
  eng::Ref<eng::Transform> point;
  static void Reflect(eng::TypeBuilder<ClassInteriorPoint>& t);
};

// A kind of object a person can carry.
class ClassTakeObject {
  ENG_RECORD(ClassTakeObject)
 public:
  std::string name;
  int name_index = 0;
  int anim_index = 0;
  int price = 0;
  bool doing = false;
  std::shared_ptr<ResourcesTexture> image;
  std::shared_ptr<ResourcesTransform> normal_object;
  std::shared_ptr<ResourcesTransform> take_object;
  EnumBone bone = EnumBone::pelvis;
  static void Reflect(eng::TypeBuilder<ClassTakeObject>& t);
};

// The object a person carries.
class ClassTakeObjectMan {
  ENG_RECORD(ClassTakeObjectMan)
 public:
  int index = 0;
  eng::Ref<eng::Transform> transform;
  static void Reflect(eng::TypeBuilder<ClassTakeObjectMan>& t);
};

class ClassTransform {
  ENG_RECORD(ClassTransform)
 public:
  std::vector<eng::Ref<eng::Transform>> _transform;
  static void Reflect(eng::TypeBuilder<ClassTransform>& t);
};

// A growable list of objects (projectile pools, places by team).
class ClassTransformList {
  ENG_RECORD(ClassTransformList)
 public:
  std::vector<eng::Ref<eng::Transform>> _transform;
  static void Reflect(eng::TypeBuilder<ClassTransformList>& t);
};

class ClassMan {
  ENG_RECORD(ClassMan)
 public:
  std::vector<eng::Ref<eng::Behaviour>> man;  // sc_man
  static void Reflect(eng::TypeBuilder<ClassMan>& t);
};
