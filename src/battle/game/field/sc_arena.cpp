// The arena tournament: entry panel, bets, rounds with their goals, the result and the way
// back to the campaign map.
#include "battle/game/field/sc_arena.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_camera2.h"
#include "battle/hud/sc_player.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/io/settings.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"
#include "battle/characters/soldier/list_at.h"

namespace {

// Soldiers of both sides are created with this clan number; the team number tells them apart.
constexpr int kArenaClan = 8;
constexpr float kPanelDelay = 5;   // the bot show runs this long before the entry panel
constexpr float kRoundPause = 5;   // from a round's end to the next round or the result
constexpr float kResultPause = 5;  // the result stays this long before leaving
constexpr float kInfoSeconds = 4;

using soldier::At;

// A row of one of the language store's tables; empty when the store or the row is missing.
std::string Text(const sc_language* language, std::shared_ptr<ClassLanguage> sc_language::* table, int row) {
  if (!language || !(language->*table) || (language->*table)->language.empty()) return {};
  // GetText throws for a row outside the table; the label then stays empty and the arena plays on.
  try {
    return language->GetText(language->*table, row);
  } catch (const std::out_of_range&) {
    return {};
  }
}

template <class T>
T* Found(const char* name) {
  eng::Object* o = eng::Object::Find(name);
  return o ? o->GetComponent<T>() : nullptr;
}

void Show(const eng::Ref<eng::Transform>& t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}

}  // namespace

void sc_arena::Start() {
  // References set in the scene are kept, and only the missing ones are looked up by object name.
  if (!script_game) script_game = Found<sc_game>("Game");
  if (!script_info) script_info = Found<sc_info>("Info");
  if (!script_fight) script_fight = Found<sc_fight>("Fight");
  if (!language) language = Found<sc_language>("Language");
  if (!language) language = sc_language::instance;
  script_fi = Found<sc_fight_info>("FightInfo");
  if (script_fi) {
    // The kind comes from the campaign's save: one this arena does not hold stays the show.
    if (At(type, script_fi->arena)) {
      type_index = script_fi->arena;
    } else {
      type_index = 0;
      eng::LogWarning("Arena: the hand-over record names tournament kind " + std::to_string(script_fi->arena) +
                      ", which this arena does not hold (" + std::to_string(type.size()) + " kinds); playing kind 0");
    }
  }
  // The battle manager starts the show and the rounds through this reference; one that is already
  // set is left alone.
  if (script_game && !script_game->script_arena) script_game->script_arena = this;
  Invoke("ActivateGUI", kPanelDelay);
}

void sc_arena::Update() {
  // The panels are pressed with the pointer, which play otherwise holds for the view.
  if (sc_camera2* rig = sc_camera2::instance)
    rig->panel_wants_pointer = (gui && gui->gameObject()->activeInHierarchy()) ||
                               (gui_bet && gui_bet->gameObject()->activeInHierarchy());
  // Integer division drops the remainder: a prize of 5000 costs 500 to enter, one of 5009 costs
  // 500 too.
  const int fee = Fee();
  if (lab_money && script_info) lab_money->text = std::to_string(script_info->money);
  if (but_exit) but_exit->text = Text(language.get(), &sc_language::entrance, 0);
  if (but_fight) but_fight->text = Text(language.get(), &sc_language::fight, 0);
  if (lab_payment) lab_payment->text = Text(language.get(), &sc_language::other, 1) + " - " + std::to_string(fee);
  if (lab_profit) lab_profit->text = Text(language.get(), &sc_language::other, 16) + " - " + std::to_string(profit);
  if (lab_bet) lab_bet->text = Text(language.get(), &sc_language::gwn_other, 42);

  // The amount comes in as 64 bits because fee plus bet may pass the int range; the INT_MAX test
  // must stand before the narrowing cast.
  const auto can_pay = [this](long long amount) {
    return script_info && amount <= INT_MAX && script_info->CheckMoney(static_cast<int>(amount));
  };
  // A press the player cannot pay for is left alone: nothing happens.
  if (but_fight && but_fight->down_pressed && can_pay(fee)) {
    // The press is consumed before the fee is taken, so one press is charged once.
    but_fight->down_pressed = false;
    Show(gui, false);
    // The bot show is cleared; the battle manager then calls StartPlayerGame.
    if (script_game) script_game->RestartBattle();
    PayMoney(-fee);
  }
  const std::pair<eng::Ref<gui_button2>*, int> bets[] = {{&but_bet_500, 500}, {&but_bet_2500, 2500}, {&but_bet_5000, 5000}};
  for (const auto& [button, amount] : bets) {
    gui_button2* b = button->get();
    // A bet must leave enough for the entry fee, so the test is on both together though only the
    // bet is taken here. With a fee of 500, a bet of 2500 needs 3000 in hand.
    if (!b || !b->down_pressed || !can_pay(static_cast<long long>(fee) + amount)) continue;
    b->down_pressed = false;
    bet = amount;
    PayMoney(-amount);
    Show(gui_bet, false);
  }

  // StartFight raises the flag a second after StartPlayerGame has begun, so empty sides are not
  // taken for a finished round while the field is still being filled.
  if (start_fight) {
    const int side_0 = Standing(0), side_1 = Standing(1);
    if (side_0 == 0 || side_1 == 0) {
      // If both sides are down at once, no winner is named and nobody cheers, but the next round
      // is still scheduled.
      if (script_game && (side_0 > 0 || side_1 > 0)) {
        script_game->team_winner = side_0 > 0 ? 0 : 1;
        script_game->CheerMans();
      }
      eng::LogInfo("NextRound");
      Invoke("NextRound", kRoundPause);
      // Without clearing the flag, each following frame would schedule another NextRound while a
      // side stays empty.
      start_fight = false;
    }
  }

  if (lab_info && lab_info->enabled()) {
    info_timer += eng::Time::deltaTime();
    if (info_timer > kInfoSeconds) lab_info->SetEnabled(false);
  }

  for (gui_button2* b : {but_exit.get(), but_quit.get()})
    if (b && b->down_pressed) {
      b->down_pressed = false;
      Quit();
      // One Quit is enough even when both buttons are pressed in the same frame.
      break;
    }
}

void sc_arena::StartBotGame() {
  ClassArenaType* show = At(type, 0);
  if (!show) {
    eng::LogWarning("Arena: no tournament kinds; no bot show");
    return;
  }
  // The show borrows the chosen kind's unit types but keeps entry 0's own rounds and player flag.
  // The lists are copied into the shared record, so entry 0 stays changed afterwards.
  if (const ClassArenaType* kind = At(type, type_index)) {
    show->man_0 = kind->man_0;
    show->man_1 = kind->man_1;
  }
  StartGame(0);
}

void sc_arena::StartPlayerGame() {
  Invoke("StartFight", 1);
  StartGame(type_index);
  // A round index above 0 means an earlier round was passed. Winning a three-round tournament thus
  // brings 5 + 5 fame here and 20 in Winner, 30 in all.
  if (round_index > 0 && script_game) script_game->AddFame(5);
}

// Sets up one round of a kind: the places are dealt out first, then each soldier takes one of
// them. Any kind, round or unit list that is absent is logged and leaves its part of the field
// empty.
void sc_arena::StartGame(int _type) {
  const std::shared_ptr<ClassArenaType> kind =
      _type >= 0 && _type < static_cast<int>(type.size()) ? type[static_cast<size_t>(_type)] : nullptr;
  if (!kind) {
    eng::LogWarning("Arena: no tournament kind " + std::to_string(_type));
    return;
  }
  // This must be set before CurrentRound is asked, since that reads the round from current_type.
  current_type = kind;
  LoadPoints();
  const ClassArenaRound* round = CurrentRound();
  if (!round) {
    eng::LogWarning("Arena: tournament kind " + std::to_string(_type) + " has no round " + std::to_string(round_index));
    return;
  }
  // An odd count gives side 1 the extra man: 7 units make half 3, so soldiers 0 to 2 stand on side
  // 0 and 3 to 6 on side 1.
  const int half = round->max_unit / 2;
  for (int i = 0; i < round->max_unit; ++i) {
    const int side = i < half ? 0 : 1;
    const std::vector<int>& men = side == 0 ? kind->man_0 : kind->man_1;
    if (men.empty()) {
      eng::LogWarning("Arena: tournament kind " + std::to_string(_type) + " has no unit types for side " +
                      std::to_string(side));
      continue;
    }
    const int man = men[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(men.size())))];
    // The player is the first man of the round, so he has first pick of his side's places.
    CreatePlayer(man, side, i == 0 && kind->player);
  }
  if (kind->player) {
    const sc_language* l = language.get();
    // A round with the winner flag shows a single text; any other puts its kill goal between two
    // texts.
    ShowInfo(round->winner ? Text(l, &sc_language::gwn_other, 44)
                           : Text(l, &sc_language::gwn_other, 43) + std::to_string(round->win_kill) +
                                 Text(l, &sc_language::gwn_other, 45));
  }
}

// Deals the spawn groups out at random for one round, so no group serves both sides. It starts
// from scratch on each call, because CreatePlayer uses the places up.
void sc_arena::LoadPoints() {
  if (team_points.size() < 2) {
    eng::LogWarning("Arena: the scene gives " + std::to_string(team_points.size()) + " of the two sides' place lists");
    team_points.resize(2);
  }
  for (auto& side : team_points) {
    if (!side) side = std::make_shared<ClassTransformList>();
    side->_transform.clear();
  }
  const int n = static_cast<int>(spawn_pints.size());
  all_points.clear();
  for (int g = 0; g < n; ++g) all_points.push_back(g);
  // With fewer than two groups both lists stay empty, and CreatePlayer then reports each soldier
  // it cannot place.
  if (n < 2) return;
  for (size_t side = 0; side < 2; ++side)
    for (int k = 0; k < n / 2; ++k) {
      // Two times n / 2 picks never exceed n, so the list cannot run dry here. With 5 groups each
      // side gets 2 and one stays in all_points.
      const int pick = eng::Random::Range(0, static_cast<int>(all_points.size()));
      const ClassTransform* group = At(spawn_pints, all_points[static_cast<size_t>(pick)]);
      all_points.erase(all_points.begin() + pick);
      if (!group) continue;
      for (const auto& place : group->_transform)
        if (place) team_points[side]->_transform.push_back(place);
    }
}

void sc_arena::CreatePlayer(int _man, int _team, bool _player) {
  ClassTransformList* side = At(team_points, _team);
  if (!side) return;
  auto& places = side->_transform;
  // Places whose object is gone are dropped before the draw, so the pick below can be
  // dereferenced.
  std::erase_if(places, [](const eng::Ref<eng::Transform>& p) { return !p; });
  if (places.empty()) {
    eng::LogWarning("Arena: side " + std::to_string(_team) + " has no free place left");
    return;
  }
  const int pick = eng::Random::Range(0, static_cast<int>(places.size()));
  eng::Transform* place = places[static_cast<size_t>(pick)].get();
  if (script_game)
    script_game->CreateUnit(nullptr, kArenaClan, _man, place->position(), place->eulerAngles(), _player, _team, nullptr,
                            0, true, false);
  if (_player) {
    // The camera takes the place's rotation, so the player starts out looking the way his soldier
    // faces.
    if (_camera) _camera->SetRotation(place->rotation());
    Show(input_canvas_ob, true);
  }
  // A used place is removed so that no two soldiers of a round are put on it.
  places.erase(places.begin() + pick);
}

// Judges the round that has just ended and either clears the field for the next one or settles the
// tournament. A player still standing goes on whatever his kills; a fallen one goes on only if he
// met the kill goal.
void sc_arena::NextRound() {
  const ClassArenaRound* round = CurrentRound();
  if (!current_type || !round) return;
  const sc_man* me = script_game ? script_game->script_man.get() : nullptr;
  const bool fallen = !me || me->death;
  // A winner round can only be passed standing. Otherwise, with win_kill 3, a player who fell
  // after 4 kills has met the goal and one who fell after 2 has missed it. This is read before
  // kills is reset below.
  const bool goal_missed = kills < round->win_kill || round->winner;
  if (round_index + 1 < static_cast<int>(current_type->round.size())) {
    if (fallen && goal_missed) {
      Winner(false);
      return;
    }
    Show(input_canvas_ob, false);
    kills = 0;
    if (script_game) script_game->RestartBattle();
    // The battle manager calls StartPlayerGame only after clearing the field, by which time the
    // index names the new round.
    ++round_index;
    return;
  }
  // The last round. A player who fell in it is judged by the round's goal, as in the
  // rounds before, so the tournament always ends.
  if (!fallen)
    Winner(true);
  else if (current_type->player)
    Winner(!goal_missed);
}

void sc_arena::Winner(bool _win) {
  if (_win) {
    ShowInfo(Text(language.get(), &sc_language::gwn_other, 19));
    // Fee and bet were taken when the buttons were pressed, so a loss costs nothing more here.
    // With a prize of 5000 and a bet of 2500 a win pays 5000 + 2 * 2500 = 10000, a net gain of
    // 7000 after the 500 fee. The sum is formed in 64 bits and capped at INT_MAX.
    PayMoney(static_cast<int>(std::min<long long>(static_cast<long long>(profit) + 2LL * bet, INT_MAX)));
    if (script_game) script_game->AddFame(20);
  } else {
    ShowInfo(Functions::GetColorText(Text(language.get(), &sc_language::gwn_other, 20), eng::Color::red()));
  }
  Invoke("Quit", kResultPause);
}

void sc_arena::ActivateGUI() { Show(gui, true); }

// Reached from the buttons as well as after the result; leaving in the middle of a tournament
// gives back neither fee nor bet. Saving and the LoadLevel setting come before the scene change is
// requested.
void sc_arena::Quit() {
  if (script_game && script_game->script_player) script_game->script_player->Save();
  if (script_info) script_info->SaveMain();
  eng::Time::SetTimeScale(1);
  eng::Settings::SetInt("LoadLevel", 0);
  eng::SceneManager::LoadScene("Loading");
}

const ClassArenaRound* sc_arena::CurrentRound() const {
  return current_type ? At(current_type->round, round_index) : nullptr;
}

// Counts only living sc_man entries: empty references and other objects fail the cast. Without a
// manager or a team the answer is 0, which Update reads as a beaten side.
int sc_arena::Standing(int side) const {
  const ClassTeam* t = script_game ? At(script_game->team, side) : nullptr;
  if (!t) return 0;
  int n = 0;
  for (const auto& r : t->man)
    if (const auto* m = dynamic_cast<const sc_man*>(r.get()); m && !m->death) ++n;
  return n;
}

void sc_arena::ShowInfo(const std::string& text) {
  if (!lab_info) return;
  lab_info->text = text;
  lab_info->SetEnabled(true);
  // A new text gets its full time even if the previous one was still showing.
  info_timer = 0;
}

// Campaign money, through the battle manager so its money label shows the change.
void sc_arena::PayMoney(int amount) {
  // Negative amounts are charges. Just one of the two branches books the amount, so it is never
  // counted twice.
  if (script_game && script_game->script_info)
    script_game->AddMoney(amount);
  else if (script_info)
    script_info->AddMoney(amount);
}

void sc_arena::Reflect(eng::TypeBuilder<sc_arena>& t) {
  using T = sc_arena;
  // The Invoke calls above name ActivateGUI, StartFight, NextRound and Quit by string, so a
  // renamed method must be changed in both places.
  t.Field("start_fight", &T::start_fight)
      .Field("profit", &T::profit)
      .Field("type_index", &T::type_index)
      .Field("round_index", &T::round_index)
      .Field("kills", &T::kills)
      .Field("bet", &T::bet)
      .Field("current_type", &T::current_type)
      .Field("type", &T::type)
      .Field("spawn_pints", &T::spawn_pints)
      .Field("team_points", &T::team_points)
      .Field("all_points", &T::all_points)
      .Field("_camera", &T::_camera)
      .Field("input_canvas_ob", &T::input_canvas_ob)
      .Field("gui", &T::gui)
      .Field("gui_bet", &T::gui_bet)
      .Field("but_exit", &T::but_exit)
      .Field("but_quit", &T::but_quit)
      .Field("but_fight", &T::but_fight)
      .Field("but_bet_500", &T::but_bet_500)
      .Field("but_bet_2500", &T::but_bet_2500)
      .Field("but_bet_5000", &T::but_bet_5000)
      .Field("lab_payment", &T::lab_payment)
      .Field("lab_profit", &T::lab_profit)
      .Field("lab_bet", &T::lab_bet)
      .Field("lab_info", &T::lab_info)
      .Field("lab_money", &T::lab_money)
      .Field("script_game", &T::script_game)
      .Field("script_info", &T::script_info)
      .Field("script_fight", &T::script_fight)
      .Field("language", &T::language)
      .Field("script_fi", &T::script_fi)
      .Field("info_timer", &T::info_timer)
      .Method("StartBotGame", &T::StartBotGame)
      .Method("StartPlayerGame", &T::StartPlayerGame)
      .Method("StartGame", &T::StartGame)
      .Method("LoadPoints", &T::LoadPoints)
      .Method("CreatePlayer", &T::CreatePlayer)
      .Method("StartFight", &T::StartFight)
      .Method("NextRound", &T::NextRound)
      .Method("Winner", &T::Winner)
      .Method("ActivateGUI", &T::ActivateGUI)
      .Method("Quit", &T::Quit);
}
ENG_DEFINE_COMPONENT(sc_arena)
