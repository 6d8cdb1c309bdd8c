#pragma once
// The camp: the menu that pitches camp and starts an activity (window 74), the activities
// that run as background windows over the live map while the army stays in camp (forging,
// hunting and fishing, reading), and three small windows of the player's menus.
#include <memory>
#include <string>
#include <vector>

#include "data/records/items.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "interface/windows/sc_window.h"

namespace eng {
class AudioSource;
class AudioClip;
class RectTransform;
}  // namespace eng
namespace eng::UI {
class Text;
}
class gui_button2;
class gui_label;
class gui_bar;
class ui_inventory;
class ui_inventory_item;
class ui_list;
class sc_global_game;
class sc_global_move;
class ClassGlobalUnit;

// The skill score the camp reads: the campaign player's; 0 without one.
int CampSkill(const sc_global_game* game, EnumSkill skill);
int CampBaseSkill(const sc_global_game* game, EnumBaseSkill skill);

class gwn_camp : public sc_window {
  ENG_COMPONENT(gwn_camp, sc_window)
 public:
  eng::Ref<gui_button2> button_back, button_camp, button_hunting, button_fishing, button_forging, button_reading;
  eng::Ref<gui_label> lab_name, lab_info;

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_camp>& t);

 private:
  // The army makes camp; all windows close and the background window `fon` (0 none) opens.
  void MakeCamp(int fon);
  // The skill gate: the message naming the skill and the score it needs when below it.
  bool HasSkill(int score, int need, const std::string& skill_name);
};

// Back closes all windows.
class gwn_self_lord : public eng::Behaviour {
  ENG_COMPONENT(gwn_self_lord, eng::Behaviour)
 public:
  eng::Ref<gui_button2> button_back;
  eng::Ref<global_windows> script_windows;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;

  void Update() override;
  static void Reflect(eng::TypeBuilder<gwn_self_lord>& t);
};

class gwn_player_stats : public eng::Behaviour {
  ENG_COMPONENT(gwn_player_stats, eng::Behaviour)
 public:
  static void Reflect(eng::TypeBuilder<gwn_player_stats>& t);
};

// A level-up panel no window uses: its fields only.
class gwn_level : public eng::Behaviour {
  ENG_COMPONENT(gwn_level, eng::Behaviour)
 public:
  eng::Ref<gui_button2> button_ok;
  eng::Ref<gui_label> label_level, label_score;
  eng::Ref<gui_bar> bar_level;
  std::vector<eng::Ref<gui_button2>> button_plus;
  std::vector<eng::Ref<gui_label>> label_plus;
  std::vector<eng::Ref<gui_bar>> bar_plus;
  eng::Ref<global_windows> script_windows;
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;
  std::shared_ptr<ClassGlobalUnit> unit;
  int score = 1000;
  int armor = 0;
  static void Reflect(eng::TypeBuilder<gwn_level>& t);
};

// The base of the camp activities: the camp flag and the pause they all obey.
class fgwn_camp_base : public sc_window {
  ENG_COMPONENT(fgwn_camp_base, sc_window)
 public:
  eng::Ref<eng::RectTransform> bar;  // x scale 0..1
  eng::Ref<eng::AudioSource> audio_source;
  eng::Ref<eng::UI::Text> text_name, text_bar;

  // Hides every background window.
  virtual void ButtonClose();
  static void Reflect(eng::TypeBuilder<fgwn_camp_base>& t);

 protected:
  sc_global_game* Game() const;
  global_windows* Manager();
  // False (and the window closed) when the army left camp, or while the campaign is paused.
  bool Running();
  void SetBar(float scale);
  void MoveBar(float target, float dt);
};

class fgwn_camp_forging : public fgwn_camp_base {
  ENG_COMPONENT(fgwn_camp_forging, fgwn_camp_base)
 public:
  using Items = std::vector<std::shared_ptr<ClassInventoryItem>>;
  std::vector<std::shared_ptr<ClassInventorySlotSimple>> slot;  // parallel to camp_forge_object
  Items forge_weapons;                                           // the offers
  Items inventory_iron, inventory_wood;
  eng::Ref<eng::Transform> window_add;  // the add panel
  eng::Ref<eng::Transform> slot_template;
  eng::Ref<eng::Transform> parent_slot;
  eng::Ref<ui_inventory> inventory;  // the offers' grid
  std::vector<eng::AssetRef<eng::AudioClip>> audio_clip;  // 0 finished, 1 queued
  eng::Ref<eng::UI::Text> text_iron, text_wood, text_speed;
  int iron_count = 0, wood_count = 0;
  float speed_forge = 1;
  // A weapon of price 0 or less has no time to take: it is finished in the next frame.
  bool forge_at_once = false;

  using sc_window::Activate;
  void Activate() override;
  void Update() override;
  void ButtonClose() override;
  void AddObjects();
  void SelectSlot(int n);
  void StartForge();
  void AddForgeWeapons();
  void CountResources();
  void AddForgeWeapon();
  void EndForge();
  void ButtonAdd();
  void ButtonAddClose();
  eng::Routine WidenTouchArea();
  // Iron and wood pieces a weapon of that price takes.
  static int IronCount(int price) { return price <= 0 ? 0 : (price + 3999) / 4000; }
  static int WoodCount(int price) { return price <= 0 ? 0 : (price + 1999) / 2000; }
  static void Reflect(eng::TypeBuilder<fgwn_camp_forging>& t);

 private:
  int Price(int object) const;
  void PlayClip(size_t i);
};

class fgwn_camp_hunting : public fgwn_camp_base {
  ENG_COMPONENT(fgwn_camp_hunting, fgwn_camp_base)
 public:
  enum class EnumType { hunting = 0, fishing = 1 };
  class ClassPopulation {
   public:
    int population = 0;  // the chance in per cent that prey is found
    eng::Vector3 position;
  };

  EnumType type = EnumType::hunting;
  std::vector<int> objects;  // what can be caught
  std::vector<eng::Ref<ui_inventory_item>> slot;
  std::vector<std::shared_ptr<ClassPopulation>> population;  // not saved: lasts with the scene
  std::shared_ptr<ClassPopulation> current_population;
  eng::Ref<eng::Transform> slot_template;
  eng::Ref<eng::Transform> parent_slot;
  float timer = 0;
  int text_type_name = 104, text_type_bar = 106, text_type_successfully = 23, text_type_fail = 22;

  using sc_window::Activate;
  void Activate() override;
  void Update() override;
  // The population within 50 units of `at`, first created first; else a new one there.
  void ChoosePopulation(const eng::Vector3& at);
  void AddLoot();
  static void Reflect(eng::TypeBuilder<fgwn_camp_hunting>& t);

 private:
  void SetTexts();
  void AddSlot(const std::shared_ptr<ClassInventoryItem>& item);
  void Reprice();
};

class fgwn_camp_reading : public fgwn_camp_base {
  ENG_COMPONENT(fgwn_camp_reading, fgwn_camp_base)
 public:
  std::vector<std::shared_ptr<ClassInventoryItem>> books;
  eng::Ref<ui_list> list_books;

  using sc_window::Activate;
  void Activate() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<fgwn_camp_reading>& t);

 private:
  ClassBook* Book(const ClassInventoryItem& item) const;
  void FinishBook(ClassBook& book, const ClassInventoryItem& item);
};
