#pragma once
// A town's arena tournament: while the player watches a bot fight it offers the entry fee
// and a side bet; once he pays, it fields him and his opponents round after round, checks
// each round's goal, pays out and returns to the campaign map. The battle manager creates
// the soldiers, clears the field between rounds and counts the player's kills into `kills`.
#include <memory>
#include <string>
#include <vector>

#include "data/records/battle.h"
#include "data/records/scene.h"
#include "engine/core/object.h"

class sc_game;
class sc_info;
class sc_fight;
class sc_language;
class sc_fight_info;
class gui_button2;
class gui_label;

class sc_arena : public eng::Behaviour {
  ENG_COMPONENT(sc_arena, eng::Behaviour)
 public:
  bool start_fight = false;  // a round is being fought and its end is awaited
  int profit = 0;            // the prize; the entry fee is profit / 10
  int type_index = 0;        // the tournament kind, from the hand-over record
  int round_index = 0;
  int kills = 0;  // the player's kills in the current round
  int bet = 0;
  std::shared_ptr<ClassArenaType> current_type;
  std::vector<std::shared_ptr<ClassArenaType>> type;  // entry 0 serves the bot show
  std::vector<std::shared_ptr<ClassTransform>> spawn_pints;  // spawn groups, each a set of places
  std::vector<std::shared_ptr<ClassTransformList>> team_points;  // per side, this round's free places
  std::vector<int> all_points;  // spawn groups not yet given to a side
  eng::Ref<eng::Transform> _camera;
  eng::Ref<eng::Transform> input_canvas_ob;
  eng::Ref<eng::Transform> gui, gui_bet;
  eng::Ref<gui_button2> but_exit, but_quit, but_fight, but_bet_500, but_bet_2500, but_bet_5000;
  eng::Ref<gui_label> lab_payment, lab_profit, lab_bet, lab_info, lab_money;
  eng::Ref<sc_game> script_game;
  eng::Ref<sc_info> script_info;
  eng::Ref<sc_fight> script_fight;
  eng::Ref<sc_language> language;
  eng::Ref<sc_fight_info> script_fi;
  float info_timer = 0;

  // The bot show of the chosen kind (the battle manager calls it when the battle starts).
  void StartBotGame();
  // A round of the player's tournament (the battle manager calls it 1 s after clearing).
  void StartPlayerGame();
  void StartGame(int _type);
  void LoadPoints();
  void CreatePlayer(int _man, int _team, bool _player);
  void StartFight() { start_fight = true; }
  void NextRound();
  void Winner(bool _win);
  void ActivateGUI();
  void Quit();

  // The entry fee.
  int Fee() const { return profit / 10; }

  static void Reflect(eng::TypeBuilder<sc_arena>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  // The round being played of the current kind; null when the kind or round is missing.
  const ClassArenaRound* CurrentRound() const;
  // Soldiers standing on a side.
  int Standing(int side) const;
  void ShowInfo(const std::string& text);
  void PayMoney(int amount);
};
