#pragma once
// A new campaign's wizard (window 27: difficulty, names, clan, start history) and the face
// editor of the player's character (window 60). Both are immediate-mode windows.
#include <memory>
#include <vector>

#include "campaign/windows/gwn_window.h"
#include "engine/assets/asset.h"
#include "engine/core/object.h"

class gui_button2;
class gui_label;
class gui_mobile_label;
class gui_box;
class gui_list;
class gui_slider;
class gui_tumbler;
class gui_button_active;
class gui_inventory_simple1;
class sc_info;
class sc_language;
class sc_body_screen;
class ClassGlobalUnit;
namespace eng {
class Texture;
}

class gwn_player_menu : public gwn_window {
  ENG_COMPONENT(gwn_player_menu, gwn_window)
 public:
  eng::Ref<gui_button2> button_ok, button_back;
  eng::Ref<gui_mobile_label> lab_name, lab_clan_name;
  eng::Ref<gui_label> lab_state, lab_money, lab_difficulty, lab_history, lab_player_name, lab_player_clan_name,
      lab_dif_money, lab_dif_level, lab_dif_spirit, lab_dif_food, lab_dif_stamina, lab_dif_food_animal,
      lab_dif_item_permision, lab_dif_retreat;
  eng::Ref<gui_box> box_0;
  eng::Ref<gui_list> list_clan;
  eng::Ref<gui_slider> slider_difficulty;
  std::vector<eng::Ref<gui_button2>> button_history;
  std::vector<eng::Ref<eng::Transform>> window;  // the pages
  std::vector<int> clan;                         // the clans offered, by row of list_clan
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;
  int window_index = 0;
  int history = 0;

  void Activate() override;
  void Update() override;
  // Commits the choices and starts the campaign.
  void PlayGame();
  // Start money of a difficulty.
  static int StartMoney(int difficulty);
  static void Reflect(eng::TypeBuilder<gwn_player_menu>& t);

 private:
  void ShowPage();
};

class gwn_player_face : public gwn_window {
  ENG_COMPONENT(gwn_player_face, gwn_window)
 public:
  eng::Ref<gui_button2> button_back, button_head_left, button_head_right, button_hair_left, button_hair_right,
      button_beard_left, button_beard_right, button_face_left, button_face_right;
  eng::Ref<gui_tumbler> tum_helmet;
  eng::Ref<gui_button_active> but_man, but_woman;
  eng::Ref<gui_inventory_simple1> hair_color, beard_color;
  eng::AssetRef<eng::Texture> color_texture;
  eng::Ref<sc_language> language;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_body_screen> body_screen;
  std::shared_ptr<ClassGlobalUnit> player_unit;
  int face_index = 0;

  void Activate() override;
  void Update() override;
  void CreatePersonage();
  void NextHead(bool _next);
  void NextHair(bool _next);
  void NextBeard(bool _next);
  void NextFace(bool _next);
  static void Reflect(eng::TypeBuilder<gwn_player_face>& t);

 private:
  // The look's value at `part` of the body list (0 when it has none), and its setter.
  int Body(size_t part) const;
  void SetBody(size_t part, int value);
  void Step(size_t part, bool next, int count);
  sc_body_screen* Stage();
};
