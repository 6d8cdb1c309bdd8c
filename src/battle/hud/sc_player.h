#pragma once
// What a battle's soldiers call of the HUD side: the local player's controller, the camera rig,
// the heads-up input object and its floating damage texts. The controls themselves come with
// the battle HUD; until then these keep what the soldier hands them.
#include <memory>
#include <string>
#include <vector>

#include "data/records/battle.h"
#include "data/records/interface.h"
#include "engine/core/object.h"

class ui_info;
class ui_kills_list;
namespace eng::UI {
class Text;
}

class sc_man;

// Floating damage texts (icons: 0 hit, 1 kill, 2 shield struck, 3 shield broken, 4 horse
// struck, 5 horse killed).
class gui_damage : public eng::Behaviour {
  ENG_COMPONENT(gui_damage, eng::Behaviour)
 public:
  struct Element {
    int icon = 0;
    std::string text;
    float alpha = 1;
    float hold = 0.5f;
  };
  std::vector<Element> elements;
  // Appends a text at full opacity with a 0.5 s hold; the hold of the one before ends at once.
  void AddElement(int icon, const std::string& text);
  static void Reflect(eng::TypeBuilder<gui_damage>& t);
};

// The heads-up input object: what soldiers and the battle manager reach of it (panels,
// buttons, texts and feeds). Its controls come with the battle HUD.
class sc_input : public eng::Behaviour {
  ENG_COMPONENT(sc_input, eng::Behaviour)
 public:
  eng::Ref<gui_damage> damage_enemy;   // damage dealt by the local player's soldier
  eng::Ref<gui_damage> damage_player;  // damage taken by it
  eng::Ref<eng::Transform> input_scores, input_team_score;  // score panels
  eng::Ref<eng::Transform> ui_but_chat, ui_but_list, ui_but_voice, ui_but_exit, but_ready_fight;
  eng::Ref<eng::Behaviour> ui_but_squad;  // a canvas button: enabled or not
  std::vector<std::shared_ptr<ClassTeamScoreUI>> team_score;  // one per team
  eng::Ref<eng::UI::Text> text_timer;    // respawn countdown
  eng::Ref<eng::Transform> input_timer;
  eng::Ref<eng::UI::Text> text_winner;   // the round's winner
  eng::Ref<eng::Transform> bar_soldiers;  // scaled on x by team 0's share of soldiers
  eng::Ref<ui_info> list_info;
  eng::Ref<ui_kills_list> list_kills;
  // The vote window on this client (what it was last asked to show).
  std::string vote_name, vote_reason;
  EnumVoteType vote_type = EnumVoteType::none;
  bool vote_window = false;
  void OpenVoteWindow(const std::string& name, const std::string& reason, EnumVoteType type);
  static void Reflect(eng::TypeBuilder<sc_input>& t);
};

// The battle camera rig.
class sc_camera2 : public eng::Behaviour {
  ENG_COMPONENT(sc_camera2, eng::Behaviour)
 public:
  eng::Ref<eng::Transform> target;
  eng::Vector3 start_position;
  eng::Ref<eng::Transform> camera_main_transform;
  bool controll = true;
  bool mobile = false;
  float explosion_power = 0;
  eng::Vector2 explosion_offset;
  float rotation_hor = 0;
  // A shake of that strength: a random offset within +-power on two axes.
  void ExplosionEffect(float power);
  void SetRotationHor(float angle) { rotation_hor = angle; }
  static void Reflect(eng::TypeBuilder<sc_camera2>& t);
};

// The local player's controller, on "Game".
class sc_player : public eng::Behaviour {
  ENG_COMPONENT(sc_player, eng::Behaviour)
 public:
  eng::Ref<sc_man> script_man;
  eng::Ref<sc_camera2> script_camera;
  bool horse = false;      // the horse controls are on
  bool dead = false;       // the player's soldier died
  int experience = 0;      // campaign experience gained in this battle
  int experience_effects = 0;
  int weapon_icon_updates = 0;

  // Takes the soldier: its object goes to layer 17 and the camera follows it.
  void SetPlayer(sc_man* man);
  void ResetPlayer();
  void SetHorse(bool mounted) { horse = mounted; }
  void UpdateWeaponIcon() { ++weapon_icon_updates; }
  void AddExperience(int amount) { experience += amount; }
  void ExperienceEffect() { ++experience_effects; }
  void PlayerDeath() { dead = true; }
  void Save() {}
  static void Reflect(eng::TypeBuilder<sc_player>& t);
};
