#pragma once
// Window 6, the automatic battle: the encounter fought on the map in bursts of exchanges,
// with running tallies of both sides' killed and wounded, the battle's spirit and stamina
// results, and the victory or defeat notice once a side is gone.
#include <memory>
#include <vector>

#include "campaign/windows/gwn_window.h"
#include "data/records/battle.h"
#include "data/records/units.h"
#include "engine/math/math.h"

class gui_button2;
class gui_new_label;
class gui_units_info;
class gui_list_loss;
class sc_global_game;
class sc_global_player;
class sc_info;
class sc_language;

class gwn_auto_fight : public gwn_window {
  ENG_COMPONENT(gwn_auto_fight, gwn_window)
 public:
  eng::Ref<gui_button2> button_back;
  std::vector<eng::Ref<gui_button2>> button_fight;  // one burst each
  eng::Ref<gui_new_label> lab_loss_0, lab_loss_1;
  eng::Ref<gui_units_info> list_info_0, list_info_1;
  eng::Ref<gui_list_loss> list_loss_0, list_loss_1;  // units[0] the killed, units[1] the wounded
  eng::Ref<sc_global_game> script_game;
  eng::Ref<sc_global_player> script_player;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_language> language;
  bool declare_war = false;  // this opening's declarations are recorded
  std::vector<std::shared_ptr<ClassGlobalTypeUnitSimpleArray>> loss_unit_0, loss_unit_1;
  std::vector<eng::Color> color_loss = {eng::Color(1, 0.3f, 0.25f, 1), eng::Color(1, 0.85f, 0.25f, 1)};
  std::vector<int> fight_scale = {10, 50, 100};  // exchanges per burst, by button

  // Empties the tallies and binds the lists to the encounter's sides.
  void Activate() override;
  void Update() override;

  // One burst's losses into the tallies, the captions and the battle's results.
  void CalculateLoss(const ClassAutoFightUnit& unit);
  // Ends the map battle markers of every army involved.
  void ResetFights();
  // The victory or defeat notice once a side is gone.
  void OpenWindow();

  // The battle's results from the whole battle's tallies (killed and wounded of the
  // player's side, k0 and w0, and of the other side).
  static int Spirit(int k0, int w0, int k1, int w1);
  static int Stamina(int player_count, int friend_count, int k1, int w1);

  static void Reflect(eng::TypeBuilder<gwn_auto_fight>& t);

 private:
  sc_global_game* Game();
  // The tallies: side 0 or 1, killed (0) or wounded (1).
  ClassGlobalTypeUnitSimpleArray* Tally(int side, int kind);
  void ResetTallies();
};
