#pragma once
// The battle's heads-up canvas as the other components see it: references to every
// control, bar, label, marker and panel, the voice panel's labels, the player's avatar and
// the vote window. Also the spinning ground marker under a target and the arrow towards a
// distant one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/battle.h"
#include "data/records/interface.h"
#include "engine/canvas/graphics.h"
#include "engine/core/object.h"

namespace eng {
class RectTransform;
class MeshRenderer;
}  // namespace eng
class sc_game;
class sc_language;
class ClassLanguage;
class sc_player;
class ui_info;
class ui_kills_list;
class gui_convas_button;
class gui_button2;
class gui_button_fire;
class gui_attack_area;
class in_joystick;
class gui_weapon_new;
class gui_damage;
class gui_ui_label;

class sc_input : public eng::Behaviour {
  ENG_COMPONENT(sc_input, eng::Behaviour)
 public:
  eng::Ref<sc_game> script_game;
  std::vector<eng::Ref<eng::Transform>> opt_button;  // controls the layout editor moves
  std::vector<eng::Ref<eng::RectTransform>> flag;         // capture-the-flag markers by team
  std::vector<eng::Ref<eng::RectTransform>> bomb_target;  // bomb target markers
  std::vector<std::shared_ptr<ClassTeamScoreUI>> team_score;
  std::vector<eng::UI::SpriteRef> sprite_bomb;
  std::vector<eng::Color> color_bomb;
  eng::Ref<gui_convas_button> ui_but_zoom, ui_but_camera, ui_but_sel_weap, ui_but_squad, ui_but_run, ui_but_aim,
      ui_but_menu, ui_but_dismount, ui_but_list, ui_but_chat, ui_but_voice, ui_but_exit;
  eng::Ref<gui_button2> but_v_a, but_v_ae, but_v_c, but_v_l, but_v_b;  // voice panel
  eng::Ref<gui_button_fire> but_fire, but_defence;
  eng::Ref<gui_attack_area> attack_area;
  eng::Ref<in_joystick> joystick, joystick_free_cam;
  eng::Ref<eng::UI::Image> cross_hit, cross, cross_dir, cross_knight, select_weap_icon, helmet_view;
  eng::Ref<eng::UI::Image> img_health, img_health_horse, img_health_shield, img_health_profile, img_level,
      img_stamina;
  eng::Ref<eng::UI::Image> img_avatar, img_spec_avatar, img_spec_weapon, bomb;
  eng::Ref<eng::Transform> bar_level, bar_health, bar_stamina, bar_horse_health;
  eng::Ref<eng::Transform> bar_tarhsform, bar;
  eng::Ref<eng::UI::Text> text_bar;
  eng::Ref<eng::Transform> bar_profile_health;
  eng::Ref<eng::Transform> bar_soldiers;  // scaled on x by team 0's share of soldiers
  eng::Ref<eng::Transform> but_ready_fight;
  eng::Ref<eng::Transform> but_free_cam;
  eng::Ref<eng::UI::Text> text_brt, text_timer;
  eng::Ref<eng::UI::Text> text_vote_info, text_vote_reason, text_vote_yes, text_vote_no;
  eng::Ref<eng::UI::Text> text_level, text_stamina, text_winner, text_spec_name;
  eng::Ref<eng::Transform> input_man, input_spectator, input_spec_profile, input_spec_bot, input_free_cam;
  eng::Ref<eng::Transform> input_horse, input_timer, input_voice, input_vote, input_team_score, input_scores;
  eng::Ref<ui_info> list_info;
  eng::Ref<ui_kills_list> list_kills;
  eng::Ref<gui_weapon_new> list_weapon;
  eng::Ref<gui_damage> damage_player;  // damage taken by the local player's soldier
  eng::Ref<gui_damage> damage_enemy;   // damage dealt by it
  eng::Ref<gui_ui_label> label_help_fire;
  // Stand-in pictures by weapon kind (EnumWeaponLocalType) for weapons without one of their
  // own; bare hands never have one.
  std::vector<std::shared_ptr<ResourcesTexture>> weapon_kind_icon;
  // The weapon's own picture when it loads, else its kind's; null when neither does.
  ResourcesTexture* WeaponIcon(const ClassWeapon* _weapon) const;
  void OpenVoteWindow(const std::string& _name, const std::string& _reason, EnumVoteType _type);
  void CloseVoteWindow();
  void VotePlus();
  void SetAvatar();
  // Camera buttons: forwarded to the player controller.
  void NextCamera();
  void NextCameraBot();
  void NextCameraFree();
  void NextTarget();
  void PrevTarget();
  // The ready button of the pre-battle pause: forwarded to the field-battle driver.
  void ReadyToFight();
  // Developer buttons; they do nothing outside developer builds or without the developer flag.
  void SetCommand(int _command);
  void SetvSyncCount(int _count);
  void SetFixedDeltaTime(float _time);

  void Start() override;
  static void Reflect(eng::TypeBuilder<sc_input>& t);

 private:
  // A row of an interface table in the current language; none when it is missing.
  std::optional<std::string> Text(const std::shared_ptr<ClassLanguage> sc_language::*table, int row) const;
  sc_player* Player() const;
};

// The spinning plate under the locked enemy or a siege engine's aim point.
class sc_enemy_point : public eng::Behaviour {
  ENG_COMPONENT(sc_enemy_point, eng::Behaviour)
 public:
  eng::Ref<eng::Transform> plane;
  eng::Ref<eng::Transform> arrow;
  float speed = 10;  // degrees per second
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_enemy_point>& t);
};

// The arrow the camera rig carries towards a distant target.
class sc_exit_arrow : public eng::Behaviour {
  ENG_COMPONENT(sc_exit_arrow, eng::Behaviour)
 public:
  eng::Ref<eng::Transform> target;
  eng::Ref<eng::MeshRenderer> mesh;
  void Update() override;
  static void Reflect(eng::TypeBuilder<sc_exit_arrow>& t);
};
