#pragma once
// The older campaign map interface, drawn in the immediate-mode pass: a root `sc_gui` with
// menus for an army's soldiers, its equipment, a soldier's level, an encounter, the enemy's
// armies and a timed siege build-up, a scrolling button list and a two-texture fill bar.
// Nothing outside the set opens its menus; the inventory panels call SelectInventory and
// UpdateInventory. The map scene carries the set inactive ("GUI"); it runs where a scene
// shows it.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"

class ClassGlobalUnit;
class ClassGlobalTypeUnit;
class sc_info;
class sc_global_game;
class sc_global_unit;
class sc_body_screen;
class gui_button;
class gui_button2;
class gui_label_scroll;
class sc_gui_fight;
class sc_gui_menuinfo;
class sc_gui_buildsiege;
namespace eng {
class GuiSkin;
class Texture;
}  // namespace eng

class sc_gui : public eng::Behaviour {
  ENG_COMPONENT(sc_gui, eng::Behaviour)
 public:
  eng::Ref<eng::Transform> script_body_ob;  // the 3D body preview
  eng::Ref<eng::Transform> menu_unit, menu_info_unit, menu_inventory, menu_inventory_man, icon;
  eng::Ref<eng::Transform> unit;  // the map unit whose soldiers and inventory are shown
  eng::Ref<sc_gui_fight> menu_fight;
  eng::Ref<sc_gui_menuinfo> menu_info;
  eng::Ref<sc_gui_buildsiege> menu_siege;
  eng::Ref<sc_info> script_info;
  bool inventory_select = false;  // an inventory item is picked
  int unit_select = 0;            // the army row shown
  int level = 0;
  int inventory_select_num = 0;  // its index in the army's inventory
  std::shared_ptr<eng::GUIStyle> gui_style_0, gui_style_1, button_style_0;
  eng::AssetRef<eng::GuiSkin> gui_skin_0;
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_body_screen> script_body_screen;
  eng::Ref<sc_global_unit> script_unit;  // the army shown
  eng::Ref<eng::Transform> unit1, unit2;  // the two encounter parties
  std::vector<eng::Ref<eng::Transform>> units1, units2;  // the two sides' armies
  eng::Ref<sc_global_unit> script_unit1, script_unit2;

  void Activate(bool _activate, bool _unit, bool _info, bool _inventory, bool _inventory_man);
  // 0 nothing, 1 the encounter, 2 the enemy's armies, 3 the siege build-up.
  void ActivateMenu(bool _active, int _menu);
  void ActivateIcon(bool _activate);
  void SetUnit(eng::Transform* _unit1, eng::Transform* _unit2);
  void SetUnits(const std::vector<eng::Ref<eng::Transform>>& _units1, const std::vector<eng::Ref<eng::Transform>>& _units2);
  // The first argument is not used.
  void SelectInventory(int select, int inventory);
  // The preview shows `unit` again after slot `slot` changed.
  void UpdateInventory(int slot, const ClassGlobalUnit* unit);
  // Stores "LoadLevel" 11 whatever the level, then loads the loading scene.
  void LoadLevel(int _level);
  void Pause(bool _pause);
  // A 200 x 200 label in black, then in white 4 px further; DrawText measures y from the
  // bottom of the screen, DrawText2 from the top. Style 0, 1 or none.
  void DrawText(const eng::Vector2& _position, const std::string& _text, int _style);
  void DrawText2(const eng::Vector2& _position, const std::string& _text, int _style);

  // The soldier kind of the army's row `unit_select`; null when there is none.
  std::shared_ptr<ClassGlobalUnit> SelectedKind() const;
  // The kind of a group of soldiers; null for an unknown one.
  std::shared_ptr<ClassGlobalUnit> KindOf(const ClassGlobalTypeUnit& row) const;

  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_gui>& t);

 private:
  void Label2(float x, float y, const std::string& text, int style);
};

// The army's soldier kinds, a row each; a press shows the kind and selects the row.
class sc_gui_units : public eng::Behaviour {
  ENG_COMPONENT(sc_gui_units, eng::Behaviour)
 public:
  eng::Ref<eng::Transform> inventory_man_ob, info_ob;
  eng::AssetRef<eng::GuiSkin> style_0;
  std::shared_ptr<eng::GUIStyle> button_style_0;
  eng::Ref<sc_global_unit> script_unit;
  eng::Ref<sc_gui> script_gui;
  eng::Ref<sc_body_screen> script_body_screen;
  std::shared_ptr<ClassGlobalUnit> unit;  // the selected kind
  eng::Vector2 scrollPosition;

  void Activate(bool _activate);
  void Start() override;
  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<sc_gui_units>& t);
};

class sc_gui_inventory : public eng::Behaviour {
  ENG_COMPONENT(sc_gui_inventory, eng::Behaviour)
 public:
  eng::Ref<eng::Transform> inventory_ob, inventory_man_ob;
  eng::Ref<sc_gui> script_gui;
  eng::Ref<sc_global_unit> script_unit;

  void Activate(bool _activate);
  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_gui_inventory>& t);
};

// The selected kind's level line.
class sc_gui_info : public eng::Behaviour {
  ENG_COMPONENT(sc_gui_info, eng::Behaviour)
 public:
  eng::Ref<sc_global_unit> script_unit;
  std::shared_ptr<ClassGlobalUnit> class_unit;
  eng::Ref<sc_gui> script_gui;
  eng::Ref<sc_body_screen> script_body_screen;
  eng::Vector2 scrollPosition;

  void Start() override;
  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<sc_gui_info>& t);
};

// The encounter: both sides' armies and soldiers, fight or close.
class sc_gui_fight : public eng::Behaviour {
  ENG_COMPONENT(sc_gui_fight, eng::Behaviour)
 public:
  std::vector<eng::Ref<gui_button2>> button;  // 0 fight, 1 close
  eng::Ref<gui_label_scroll> label_0, label_1;
  eng::Ref<sc_gui> script_gui;
  eng::Ref<sc_info> script_info;

  void Active();
  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_gui_fight>& t);
};

// The enemy's armies; go sends the army towards them.
class sc_gui_menuinfo : public eng::Behaviour {
  ENG_COMPONENT(sc_gui_menuinfo, eng::Behaviour)
 public:
  eng::Ref<gui_label_scroll> label;
  eng::Ref<gui_button2> button_go, button_back;
  eng::Ref<sc_gui> script_gui;
  eng::Ref<sc_info> script_info;

  void Active();
  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_gui_menuinfo>& t);
};

class sc_bar;

// Ten seconds of siege build-up; held back, it gives up.
class sc_gui_buildsiege : public eng::Behaviour {
  ENG_COMPONENT(sc_gui_buildsiege, eng::Behaviour)
 public:
  static constexpr float kBuildTime = 10;
  eng::Ref<sc_bar> bar;
  eng::Ref<gui_button> button_back;
  eng::Ref<sc_gui> script_gui;
  eng::Ref<sc_info> script_info;
  float timer = 0;

  void Start() override;
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_gui_buildsiege>& t);
};

// A scrolled column of text buttons; a press selects the row.
class sc_gui_scroll : public eng::Behaviour {
  ENG_COMPONENT(sc_gui_scroll, eng::Behaviour)
 public:
  std::vector<std::string> button;
  bool proporce = false;
  bool center = false;
  float font_size = 0;
  float scroll_size = 30;
  float button_size = 30;
  std::shared_ptr<eng::GUIStyle> gui_style, gui_style_text;
  eng::AssetRef<eng::GuiSkin> gui_skin;
  eng::Vector2 position, size, center_pos;
  float scale = 0;
  eng::Rect rect;
  int select = 0;
  eng::Vector2 scrollPosition;

  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<sc_gui_scroll>& t);
};

// Two textures: the full bar and its filled part.
class sc_bar : public eng::Behaviour {
  ENG_COMPONENT(sc_bar, eng::Behaviour)
 public:
  eng::AssetRef<eng::Texture> texture_0, texture_1;
  float count_0 = 100;  // the maximum
  float count_1 = 100;  // the current value

  // The full rectangle and the filled one for a screen of w x h.
  void Rects(int w, int h, eng::Rect& full, eng::Rect& filled) const;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<sc_bar>& t);
};

// Fields of the older interface that no behaviour reads.
class sc_gui_icon : public eng::Behaviour {
  ENG_COMPONENT(sc_gui_icon, eng::Behaviour)
 public:
  eng::Vector3 _position;
  float size = 0.5f;
  bool activate = false;
  static void Reflect(eng::TypeBuilder<sc_gui_icon>& t);
};

class sc_language;
class sc_gui1 : public eng::Behaviour {
  ENG_COMPONENT(sc_gui1, eng::Behaviour)
 public:
  std::vector<eng::Ref<gui_button2>> button;
  eng::Ref<sc_language> script_language;
  static void Reflect(eng::TypeBuilder<sc_gui1>& t);
};
