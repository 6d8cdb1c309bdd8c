#pragma once
// Town interiors: the room object (sc_interior) with its resident places and business
// layouts, shelves (sc_interior_object), the door triggers that remember who touches them,
// the interior control that offers a talk with a nearby resident and leads back to the
// campaign map, and the landscape backgrounds of unit previews.
#include <memory>
#include <vector>

#include "data/records/scene.h"
#include "data/resources.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"

class sc_game;
class sc_info;
class sc_language;
class sc_bot_town;
class windows;
class gui_button2;

enum class EnumBuisneseType { none = -1, coop = 0, Pigsty = 1, Cow = 2, Stable = 3 };

// The touch memory of a trigger: the collider last inside, forgotten after 1 s without contact.
class sc_trigger : public eng::Behaviour, public eng::ContactReceiver {
  ENG_COMPONENT(sc_trigger, eng::Behaviour)
 public:
  eng::Ref<eng::Transform> hit_object;
  float hit_timer = 0;

  void Update() override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  uint32_t contactEvents() const override { return kTriggerStay | kTriggerExit; }

  static void Reflect(eng::TypeBuilder<sc_trigger>& t);
};

// A door: the same memory, and where a player who came through it stands.
class sc_door_trigger : public eng::Behaviour, public eng::ContactReceiver {
  ENG_COMPONENT(sc_door_trigger, eng::Behaviour)
 public:
  eng::Ref<eng::Transform> hit_object;
  eng::Ref<eng::Transform> point;
  float hit_timer = 0;

  void Update() override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
  uint32_t contactEvents() const override { return kTriggerStay | kTriggerExit; }
  // Whether the collider touching it belongs to that soldier's object.
  bool TouchedBy(const eng::Transform* root) const;

  static void Reflect(eng::TypeBuilder<sc_door_trigger>& t);
};

// A shelf: places for goods.
class sc_interior_object : public eng::Behaviour {
  ENG_COMPONENT(sc_interior_object, eng::Behaviour)
 public:
  std::vector<eng::Ref<eng::Transform>> pints;

  static void Reflect(eng::TypeBuilder<sc_interior_object>& t);
};

class sc_interior : public eng::Behaviour {
  ENG_COMPONENT(sc_interior, eng::Behaviour)
 public:
  EnumBuisneseType buisnese_type = EnumBuisneseType::coop;
  eng::Ref<sc_door_trigger> door_trigger;
  std::vector<std::shared_ptr<ClassInteriorType>> buisnese;  // by EnumBuisneseType
  std::vector<std::shared_ptr<ClassInteriorMan>> man;
  std::vector<std::shared_ptr<ClassInteriorPoint>> point;
  eng::Color dl_color = eng::Color::white();
  bool create = false;
  int buisnese_point = 0;
  float dl_intensity = 1;

  static void Reflect(eng::TypeBuilder<sc_interior>& t);
};

// In the town scene: the talk offer and the way back to the map.
class sc_interior_control : public eng::Behaviour {
  ENG_COMPONENT(sc_interior_control, eng::Behaviour)
 public:
  eng::Ref<sc_game> script_game;
  eng::Ref<windows> script_windows;
  eng::Ref<sc_language> language;
  eng::Ref<sc_info> script_info;
  eng::Ref<gui_button2> button_talk;
  eng::Ref<sc_bot_town> talk_man;

  void Start() override;
  void Update() override;
  // The first other soldier within 1.5 m of the player's; runs again every second.
  void FindManTalk();
  // The exit button: saves and goes back to the campaign map.
  void Exit();

  static void Reflect(eng::TypeBuilder<sc_interior_control>& t);

 private:
  void Release();
};

// The landscape behind unit previews in interiors.
class sc_bs_landscape_interior : public eng::Behaviour {
  ENG_COMPONENT(sc_bs_landscape_interior, eng::Behaviour)
 public:
  std::vector<std::shared_ptr<ResourcesTransforms>> res_lanscape;  // per landscape, its variants
  std::vector<std::shared_ptr<ClassTransform>> lanscape;           // per landscape, the built ones
  int current_landscape = 0;

  void CreateLandscape(int _landscape, bool _random);

  static void Reflect(eng::TypeBuilder<sc_bs_landscape_interior>& t);
};
