#pragma once
// Window 13, the battle settings: the troop scale, the distance, the preparation time and
// the five siege weapon toggles, kept as stored settings; Fight saves the campaign, stores
// them and loads the battle scene of the encounter.
#include "campaign/windows/gwn_window.h"

class gui_button2;
class gui_button_active;
class gui_label;
class gui_slider;
class gui_tumbler;
class sc_global_game;
class sc_info;
class sc_language;

class global_windows;
class sc_fight_info;

// What both forms of the settings window show of the hand-over record: the player's
// catapults, rams (both kinds), towers and fire stones; zeros without a record or team set.
struct FightSetCounts {
  size_t catapults = 0, rams = 0, towers = 0;
  int stones = 0;
};
FightSetCounts HandOverCounts(const sc_fight_info* record);
// The hand-over record of the encounter, the simulation's or the manager's game's.
const sc_fight_info* HandOverRecord(const sc_global_game* game, const global_windows* w);
// Fight's first steps, in order: the landscape, the war on every enemy army, the messages
// cleared, the campaign saved. False, changing nothing, without an army on the player's side.
bool StartCampaignBattle(global_windows* w, sc_global_game* game, sc_info* info, const char* window);

class gwn_fight_set : public gwn_window {
  ENG_COMPONENT(gwn_fight_set, gwn_window)
 public:
  eng::Ref<gui_button2> button_fight;
  eng::Ref<gui_button2> button_back;
  eng::Ref<gui_tumbler> tumb_fight_time;
  eng::Ref<gui_slider> sla_fight_scale;
  eng::Ref<gui_slider> sla_fight_dis;
  eng::Ref<gui_label> label_0;
  eng::Ref<gui_label> label_fight_dis;
  // Pressed means the weapon stays out of the battle.
  eng::Ref<gui_button_active> lab_catapults;
  eng::Ref<gui_button_active> lab_rams;
  eng::Ref<gui_button_active> lab_towers;
  eng::Ref<gui_button_active> lab_fire_stone;
  eng::Ref<gui_button_active> lab_in_tower;
  eng::Ref<sc_language> language;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_global_game> script_game;

  // The controls from the stored settings, the weapon counts from the hand-over record.
  void Activate() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<gwn_fight_set>& t);

 private:
  void Fight();
};
