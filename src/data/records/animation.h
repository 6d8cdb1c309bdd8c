#pragma once
// Data of the bone-animation player (clips, layers, masks, clip trees) and the sound tables.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/field_values.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

// Bones the bone player animates.
enum class EnumAnimBone {
  root = -1,
  abdomen = 0,
  spine = 1,
  thorax = 2,
  head = 3,
  shoulderL = 4,
  shoulderR = 5,
  upperarmL = 6,
  upperarmR = 7,
  forearmL = 8,
  forearmR = 9,
  handL = 10,
  handR = 11,
  thighL = 12,
  thighR = 13,
  calfL = 14,
  calfR = 15,
};

// Bones of the soldier rig that weapons and carried objects attach to.
enum class EnumBone {
  pelvis = 0,
  spine = 1,
  spine2 = 2,
  head = 3,
  thighL = 4,
  thighR = 5,
  calfL = 6,
  calfR = 7,
  forearmL = 8,
  forearmR = 9,
  handL = 10,
  handR = 11,
  itemL = 12,
  itemR = 13,
};

enum class EnumAnimAnimal {
  none = 0,
  idle = 1,
  back = 2,
  left = 3,
  right = 4,
  forward_0 = 5,
  forward_1 = 6,
  forward_2 = 7,
  back_left = 8,
  back_right = 9,
  forward_1_left = 10,
  forward_1_right = 11,
  forward_2_left = 12,
  forward_2_right = 13,
  death_0 = 14,
  death_1 = 15,
};

// The named soldier motions; indexes into the battle manager's clip table.
enum class EnumAnimLegasy {
  none = 0,
  idle = 1,
  walk_forward = 2,
  walk_back = 3,
  walk_left = 4,
  walk_right = 5,
  walk_forward_left = 6,
  walk_forward_right = 7,
  walk_back_left = 8,
  walk_back_right = 9,
  run_forward = 10,
  run_back = 11,
  run_left = 12,
  run_right = 13,
  run_forward_left = 14,
  run_forward_right = 15,
  run_back_left = 16,
  run_back_right = 17,
  shielding = 18,
  sword_lefttoright = 19,
  sword_righttoleft = 20,
  sword_front = 21,
  sword_up = 22,
  idle_sword = 23,
  walk_sword_forward = 24,
  walk_sword_back = 25,
  walk_sword_left = 26,
  walk_sword_right = 27,
  walk_sword_forward_left = 28,
  walk_sword_forward_right = 29,
  walk_sword_back_left = 30,
  walk_sword_back_right = 31,
  run_sword_forward = 32,
  run_sword_back = 33,
  run_sword_left = 34,
  run_sword_right = 35,
  run_sword_forward_left = 36,
  run_sword_forward_right = 37,
  run_sword_back_left = 38,
  run_sword_back_right = 39,
  big_sword_front = 40,
  big_sword_up = 41,
  big_sword_left = 42,
  big_sword_right = 43,
  idle_axe = 44,
  walk_axe_forward = 45,
  walk_axe_back = 46,
  walk_axe_left = 47,
  walk_axe_right = 48,
  walk_axe_forward_left = 49,
  walk_axe_forward_right = 50,
  walk_axe_back_left = 51,
  walk_axe_back_right = 52,
  run_axe_forward = 53,
  run_axe_back = 54,
  run_axe_left = 55,
  run_axe_right = 56,
  run_axe_forward_left = 57,
  run_axe_forward_right = 58,
  run_axe_back_left = 59,
  run_axe_back_right = 60,
  axe_front = 61,
  axe_up = 62,
  axe_left = 63,
  axe_right = 64,
  spear_up = 65,
  bow = 66,
  cross_bow = 67,
  hand_front = 68,
  hand_down = 69,
  hand_left = 70,
  hand_right = 71,
  hit_spine_front = 72,
  knight_idle = 73,
  knight_spear_shield = 74,
  throwing_javelin = 75,
  throwing_axe = 76,
  run_forward_shield = 77,
  death_back = 78,
  death_front = 79,
  mounting_right = 80,
  mounting_left = 81,
  dismounting = 82,
  knight_spear_no_shield = 83,
  defence_front = 84,
  defence_up = 85,
  defence_left = 86,
  defence_right = 87,
  defence_sword_front = 88,
  defence_sword_up = 89,
  defence_sword_left = 90,
  defence_sword_right = 91,
  defence_axe_front = 92,
  defence_axe_up = 93,
  defence_axe_left = 94,
  defence_axe_right = 95,
};

// ---- animation ----

class ClassAnimMaskBoneLod {
  ENG_RECORD(ClassAnimMaskBoneLod)
 public:
  bool global = false;
  bool update_position = false;
  bool update_rotation = false;
  bool update_scale = false;
  static void Reflect(eng::TypeBuilder<ClassAnimMaskBoneLod>& t);
};

class ClassAnimMaskBone {
  ENG_RECORD(ClassAnimMaskBone)
 public:
  EnumAnimBone name = EnumAnimBone::abdomen;
  std::vector<std::shared_ptr<ClassAnimMaskBoneLod>> lod;
  static void Reflect(eng::TypeBuilder<ClassAnimMaskBone>& t);
};

class ClassAnimLayerMask {
  ENG_RECORD(ClassAnimLayerMask)
 public:
  std::vector<eng::Ref<eng::Behaviour>> mask;  // sc_animation_mask
  static void Reflect(eng::TypeBuilder<ClassAnimLayerMask>& t);
};

// A node of a clip tree: a leaf holds a clip, an inner node its children.
class ClassAnimTree {
  ENG_RECORD(ClassAnimTree)
 public:
  eng::Ref<eng::Behaviour> animation;  // sc_animation_clip
  std::vector<std::shared_ptr<ClassAnimTree>> tree;
  static void Reflect(eng::TypeBuilder<ClassAnimTree>& t);
};

class ClassAnimLayer {
  ENG_RECORD(ClassAnimLayer)
 public:
  bool active = true;
  bool end = false;
  eng::Ref<eng::Behaviour> animation;                // sc_animation_clip
  std::vector<eng::Ref<eng::Behaviour>> animations;  // sc_animation_clip
  eng::Ref<eng::Behaviour> animation_tree;           // sc_animation_tree
  std::vector<std::shared_ptr<ClassAnimLayerMask>> layer_mask;
  float current_time = 0;
  float animation_time = 0;
  float fade_time = 0;
  float fade_speed = 0;
  int mask = 0;
  int current_frame = 0;
  int animation_frame = 0;
  std::vector<int> anim_tree_params;  // child choice per tree level
  std::vector<int> anim_event = std::vector<int>(10, 0);
  int count = 0;

  // The clip a tree leads to: from `tree`, each node without a clip hands over to its child
  // chosen by anim_tree_params[param], param counting up one level at a time. A choice
  // outside the arrays (or a missing child) throws std::out_of_range.
  eng::Ref<eng::Behaviour> GetAnim(const ClassAnimTree& tree, int param) const {
    const ClassAnimTree* node = &tree;
    while (!node->animation) {
      if (param < 0) throw std::out_of_range("ClassAnimLayer::GetAnim: negative tree level");
      int choice = anim_tree_params.at(static_cast<size_t>(param));
      if (choice < 0) throw std::out_of_range("ClassAnimLayer::GetAnim: negative child index");
      node = node->tree.at(static_cast<size_t>(choice)).get();
      if (!node) throw std::out_of_range("ClassAnimLayer::GetAnim: missing child");
      ++param;
    }
    return node->animation;
  }

  static void Reflect(eng::TypeBuilder<ClassAnimLayer>& t);
};

class ClassCustomAnimTree {
  ENG_RECORD(ClassCustomAnimTree)
 public:
  std::string name;
  std::vector<eng::Ref<eng::Behaviour>> anim;  // sc_animation_clip
  static void Reflect(eng::TypeBuilder<ClassCustomAnimTree>& t);
};

// Hit, death and defence clip sets of the battle manager.
class CustomAnimTreeArray {
  ENG_RECORD(CustomAnimTreeArray)
 public:
  std::vector<std::shared_ptr<ClassCustomAnimTree>> tree;
  static void Reflect(eng::TypeBuilder<CustomAnimTreeArray>& t);
};

// One bone in one frame: local position, Euler angles (degrees) and scale, then the
// position and angles relative to the recording rig.
class ClassAnimClipBone {
  ENG_RECORD(ClassAnimClipBone)
 public:
  eng::Vector3 position;
  eng::Vector3 rotation;
  eng::Vector3 scale;
  eng::Vector3 g_position;
  eng::Vector3 g_rotation;
  static void Reflect(eng::TypeBuilder<ClassAnimClipBone>& t);
};

class ClassAnimFrame {
  ENG_RECORD(ClassAnimFrame)
 public:
  std::vector<std::shared_ptr<ClassAnimClipBone>> bone;  // in the player's bone order
  static void Reflect(eng::TypeBuilder<ClassAnimFrame>& t);
};

class ClassAnimBoneLod {
  ENG_RECORD(ClassAnimBoneLod)
 public:
  bool update_position = false;
  bool update_rotation = false;
  bool update_scale = false;
  static void Reflect(eng::TypeBuilder<ClassAnimBoneLod>& t);
};

// A bone of the older animation player.
class ClassAnimBone {
  ENG_RECORD(ClassAnimBone)
 public:
  EnumAnimBone name = EnumAnimBone::abdomen;
  EnumAnimBone root = EnumAnimBone::abdomen;
  eng::Ref<eng::Transform> bone;
  bool global = false;
  bool update_position = false;
  bool update_rotation = false;
  bool update_scale = false;
  std::vector<std::shared_ptr<ClassAnimBoneLod>> bone_lod;
  static void Reflect(eng::TypeBuilder<ClassAnimBone>& t);
};

class ClassManAnimSettingBone {
  ENG_RECORD(ClassManAnimSettingBone)
 public:
  EnumAnimBone name = EnumAnimBone::abdomen;
  std::vector<std::shared_ptr<ClassAnimBoneLod>> bone_lod;
  static void Reflect(eng::TypeBuilder<ClassManAnimSettingBone>& t);
};

class ClassManAnimSetting {
  ENG_RECORD(ClassManAnimSetting)
 public:
  std::vector<std::shared_ptr<ClassManAnimSettingBone>> bone;
  static void Reflect(eng::TypeBuilder<ClassManAnimSetting>& t);
};

class ClassAnimLegasy {
  ENG_RECORD(ClassAnimLegasy)
 public:
  std::string name;
  std::vector<EnumAnimLegasy> anim;
  static void Reflect(eng::TypeBuilder<ClassAnimLegasy>& t);
};

class ClassAnimLegasyArray {
  ENG_RECORD(ClassAnimLegasyArray)
 public:
  std::vector<std::shared_ptr<ClassAnimLegasy>> anim;
  static void Reflect(eng::TypeBuilder<ClassAnimLegasyArray>& t);
};

class ClassAnimAnimal {
  ENG_RECORD(ClassAnimAnimal)
 public:
  std::string name;
  std::vector<EnumAnimAnimal> anim;
  std::vector<float> speed;
  static void Reflect(eng::TypeBuilder<ClassAnimAnimal>& t);
};

class ClassAnimAnimalArray {
  ENG_RECORD(ClassAnimAnimalArray)
 public:
  std::vector<std::shared_ptr<ClassAnimAnimal>> anim;
  static void Reflect(eng::TypeBuilder<ClassAnimAnimalArray>& t);
};

// Engine clips of the animals.
class ClassAnimationClip {
  ENG_RECORD(ClassAnimationClip)
 public:
  std::vector<eng::AssetPath> clip;  // animation clips
  static void Reflect(eng::TypeBuilder<ClassAnimationClip>& t);
};

// ---- audio ----

class ClassAudio {
  ENG_RECORD(ClassAudio)
 public:
  eng::AssetPath audio;  // audio clip
  float volume = 0.5f;   // 0..1
  static void Reflect(eng::TypeBuilder<ClassAudio>& t);
};

// Music lists.
class ClassAudioArray {
  ENG_RECORD(ClassAudioArray)
 public:
  std::vector<std::shared_ptr<ClassAudio>> audios;
  static void Reflect(eng::TypeBuilder<ClassAudioArray>& t);
};

// A pool of interchangeable clips played at one volume.
class ClassAudioClip {
  ENG_RECORD(ClassAudioClip)
 public:
  float volume = 0.5f;                // 0..1
  std::vector<eng::AssetPath> sound;  // audio clips
  static void Reflect(eng::TypeBuilder<ClassAudioClip>& t);
};

// Voice pools, e.g. one per nation.
class ClassAudioClip2 {
  ENG_RECORD(ClassAudioClip2)
 public:
  std::vector<std::shared_ptr<ClassAudioClip>> sound;
  static void Reflect(eng::TypeBuilder<ClassAudioClip2>& t);
};
