#pragma once
// The HUD's immediate-mode indicators: the damage feeds, the radial weapon selector, a team
// score bar, a flipping texture and a column of kill rows. Each is drawn when the screen is
// drawn and scaled to the screen (positions are local positions read as fractions of it).
#include <memory>
#include <string>
#include <vector>

#include "data/records/battle.h"
#include "data/records/interface.h"
#include "data/resources.h"
#include "engine/core/object.h"
#include "engine/gui/style.h"
#include "engine/math/math.h"

class sc_input;

// Floating damage texts. Marker indexes: 0 soldier hit, 1 killed, 2 shield hit, 3 shield
// broken, 4 horse hit, 5 horse killed, 6 + 2t / 7 + 2t a siege engine of type t hit /
// destroyed, 20 gate hit, 21 gate destroyed.
class gui_damage : public eng::Behaviour {
  ENG_COMPONENT(gui_damage, eng::Behaviour)
 public:
  bool proporce = false;
  bool center = false;
  bool Shadow = false;
  bool update = false;  // entries advance
  float speed = 1;
  float shadow_size = 0.3f;
  float font_size = 0;
  int depth = 0;
  eng::Vector2 font_position;
  eng::Vector2 text_max_size;
  eng::Color32 color{255, 255, 255, 255};
  eng::Color32 color_shadow{0, 0, 0, 255};
  std::shared_ptr<eng::GUIStyle> gui_style;
  eng::Vector2 position;
  eng::Vector2 size;
  eng::Vector2 center_pos;
  eng::Vector2 font_pos;
  float scale = 0;
  float step_temp = 0;
  eng::Rect rect;
  std::vector<eng::AssetRef<eng::Texture>> texture;  // icons by marker index
  std::vector<std::shared_ptr<ClassGUIDamageElement>> element;  // oldest first

  void AddElement(int _index, const std::string& _text);
  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<gui_damage>& t);
};

// The radial weapon selector.
class gui_weapon_new : public eng::Behaviour {
  ENG_COMPONENT(gui_weapon_new, eng::Behaviour)
 public:
  eng::Ref<sc_input> script_input;
  int index = 0;
  eng::Vector2 offset_pos;
  eng::Vector2 text_pos;
  float slot_size = 0.1f;
  float weapon_size = 1;
  float slot_step = 0.2f;
  float font_size = 1;
  float shadow_size = 0.3f;
  float start_angle = 180;
  float diff_angle = 2;
  float fon_alpha = 1;
  bool shadow = false;
  bool select = true;
  eng::AssetRef<eng::Texture> texture;
  eng::AssetRef<eng::Texture> texture_select;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  std::vector<std::shared_ptr<ClassWeapon>> weapon;
  bool selected = false;
  int select_num = 0;

  void Reset();
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<gui_weapon_new>& t);
};

// A team score bar drawn from the battle manager's team list.
class gui_score : public eng::Behaviour {
  ENG_COMPONENT(gui_score, eng::Behaviour)
 public:
  eng::Ref<sc_input> script_input;
  eng::Vector2 position;
  float size = 0;
  float font_size = 1;
  float players_offset = 0;
  float text_offset = 0;
  eng::AssetRef<eng::Texture> tex_score;
  eng::AssetRef<eng::Texture> tex_score_team;
  eng::AssetRef<eng::Texture> tex_point_controll;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  eng::Vector2 temp_position;
  float temp_size = 0;
  float temp_pos_left = 0;
  float temp_pos_right = 0;
  bool rigt_left = false;

  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<gui_score>& t);
};

// A texture that flips over and back like a spinning coin.
class gui_health_restore : public eng::Behaviour {
  ENG_COMPONENT(gui_health_restore, eng::Behaviour)
 public:
  bool center = false;
  bool proporce = false;
  bool Shadow = false;
  bool horisontal = false;
  bool vertical = false;
  float shadow_size = 0.3f;
  float alpha = 1;
  float speed = 0.01f;
  int depth = 0;
  eng::Vector2 texture_size{1, 1};
  eng::AssetRef<eng::Texture> texture;
  eng::Color32 color{255, 255, 255, 255};
  eng::Vector2 position;
  eng::Vector2 size;
  eng::Vector2 center_pos;
  float scale = 0;
  eng::Vector2 temp_scale{1, 1};
  eng::Rect rect;
  bool direction1 = false;
  bool direction2 = false;

  void Update() override;
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<gui_health_restore>& t);
};

// A column of kill rows drawn from its own list.
class gui_kills_list : public eng::Behaviour {
  ENG_COMPONENT(gui_kills_list, eng::Behaviour)
 public:
  int depth = 0;
  float alpha = 1;
  float font_size = 1;
  float shadow_size = 0.3f;
  float text_offset = 0;
  float slot_step = 1;
  eng::Vector2 weapon_size{1, 1};
  eng::Vector2 slot_size{0.1f, 0.1f};
  bool shadow = false;
  eng::AssetRef<eng::Texture> tex_weapon_fon;
  eng::AssetRef<eng::Texture> tex_horse;
  eng::Color32 color{255, 255, 255, 255};
  eng::Color32 weapon_color{255, 255, 255, 255};
  eng::AssetRef<eng::GuiSkin> skin_0;
  std::shared_ptr<ResourcesSkin> res_skin_0;
  std::shared_ptr<eng::GUIStyle> gui_style_text;
  std::shared_ptr<eng::GUIStyle> gui_style_text1;
  std::vector<std::shared_ptr<ClassGKL_Element>> element;

  void Reset() { element.clear(); }
  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<gui_kills_list>& t);
};
