#pragma once
// The unit preview stage (scene object "BodyScreen"): windows show it with Activate, fill it
// with CreateUnit and hide it again. A figure is dressed from the unit's body and armour
// lists, armed by the weapon-point table, optionally set on its horse, turned by dragging
// and seen from one of the camera positions, before a backdrop and the clan's banner.
#include <memory>
#include <string>
#include <vector>

#include "data/records/battle.h"
#include "data/resources.h"
#include "engine/anim/controller.h"
#include "engine/core/object.h"

class ClassGlobalUnit;
class ClassObject;
class sc_info;
class gui_touch_area;
class gui_button2;

class sc_body_screen : public eng::Behaviour {
  ENG_COMPONENT(sc_body_screen, eng::Behaviour)
 public:
  // A stage configuration: an object shown only in it, and whether dragging turns the
  // figure and the camera buttons show.
  class ClassBSgui {
    ENG_RECORD(ClassBSgui)
   public:
    eng::Ref<eng::Transform> gui;
    bool touch_area = false;
    bool buttons = false;
    static void Reflect(eng::TypeBuilder<ClassBSgui>& t);
  };

  // Where an item of a weapon kind (its `type2`) hangs on the figure.
  class ClassWeaponType {
    ENG_RECORD(ClassWeaponType)
   public:
    std::string name;
    EnumWeaponType type = EnumWeaponType::sword;
    EnumWeaponPointType weapon_point = EnumWeaponPointType::none;
    bool shield = false;
    bool create_weapon = true;  // a ranged item is drawn at its point
    bool create_quiver = true;  // and its second template, the quiver
    static void Reflect(eng::TypeBuilder<ClassWeaponType>& t);
  };

  std::vector<eng::Ref<eng::Transform>> create_point;  // stage spots; spot 0 turns
  std::vector<std::shared_ptr<ClassBSgui>> gui;
  eng::Ref<eng::Transform> create_point_horse;  // turns with the figure plus angle_horse
  eng::Ref<eng::Transform> cameras;             // the camera rig, raised for a rider
  eng::Ref<eng::Transform> buttons;             // the camera buttons
  eng::Ref<eng::Transform> shadow, shadow_horse;
  std::vector<eng::AssetRef<eng::AnimatorController>> controller;  // by spot
  eng::Ref<sc_info> script_info;
  eng::Ref<gui_touch_area> touch_area;
  std::vector<eng::Ref<gui_button2>> button_camera;  // one per camera position
  std::vector<eng::Ref<eng::Transform>> point_weapon;  // attachment point templates, by number
  std::vector<std::shared_ptr<ClassWeaponType>> weapon_type;  // by the item's type2
  eng::Ref<eng::Transform> pelvus, spine_1, spine_2, leg_l, leg_r, head, foot_l, foot_r, fofearm_l, fofearm_r, hand_l,
      hand_r, item_l, item_r;
  eng::Ref<eng::Transform> face, hair, beard;  // a character's head parts
  eng::Ref<eng::Transform> camera_tr;           // glides between the camera positions
  eng::Ref<eng::Transform> flag;                // the banner; its child "flag" takes the texture
  std::vector<eng::Ref<eng::Transform>> point;         // the figure's attachment points, 1..8
  std::vector<eng::Ref<eng::Transform>> camera_point;  // camera positions
  std::vector<eng::Ref<eng::Transform>> interior;      // backdrops built so far, by number
  std::shared_ptr<ResourcesTransforms> res_interior = std::make_shared<ResourcesTransforms>();
  bool activate = false;
  float angle = 0;
  float angle_man = 10;
  float angle_horse = 45;
  int camera_index = 0;
  eng::Ref<eng::Transform> unit;   // the figure created last
  eng::Ref<eng::Transform> horse;  // the horse created last
  // The unit shown last at spot 0, for the windows that read back what they showed.
  std::shared_ptr<ClassGlobalUnit> shown_unit;

  void Activate(bool _activate, int _gui, int _camera, int _flag, int _interior);
  void CreateUnit(const std::shared_ptr<ClassGlobalUnit>& _unit, bool _sword, bool _bow, bool _shield, bool _player,
                  bool _horse, bool _helmet, bool _lider, int _point);
  // Removes every figure (all children of every stage spot) and the horse; hides both shadows.
  void DestroyUnit();
  void FindBones(eng::Transform* figure);
  // An instance of the template (or of the item's template `number`, with the stand-in of
  // its type when that cannot be loaded) under the bone; null when there is nothing to draw.
  eng::Transform* CreateArmor(eng::Transform* model, const ClassObject* object, int number, eng::Transform* bone,
                              bool equip);
  void CreatePoint(int number, eng::Transform* bone);

  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_body_screen>& t);

 private:
  sc_info* Content();
  const ClassObject* ObjectAt(int index);
  int WeaponPoint(const ClassObject* item) const;
  eng::Transform* PointAt(int number) const;
  void ShowBanner(int _flag);
  void ShowBackdrop(int _interior);
};
