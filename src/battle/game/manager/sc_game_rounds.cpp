// The battle's frame step and the round machine of the round modes: buy, play, cheer and
// clear phases, new rounds and new games, results; keeping lists clean, the respawn
// countdown, the score panel, bandaging, bodies kept, field-battle restarts and pausing.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/characters/soldier/sc_body_death.h"
#include "battle/characters/soldier/sc_horse.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/field/sc_flag.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_game_internal.h"
#include "battle/hud/sc_player.h"
#include "battle/hud/windows.h"
#include "battle/siege/sc_bomb.h"
#include "battle/siege/sc_siege.h"
#include "data/functions.h"
#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/canvas/graphics.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/io/settings.h"
#include "engine/net/network.h"
#include "engine/render/lighting.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"

using game_detail::At;
using game_detail::Decides;
using game_detail::IsFieldMode;
using game_detail::IsRoundMode;

namespace {

// These lengths go into game_timer or are compared with a label's running time; all three are in
// seconds.
constexpr float kCheerSeconds = 10, kClearSeconds = 10, kLabelSeconds = 3;

// Counts living sc_man entries. A null entry fails the cast just as a wrong type does, so slots
// that Update has not yet erased don't distort the count.
int Soldiers(const ClassTeam& t) {
  int n = 0;
  for (const auto& m : t.man)
    if (auto* s = dynamic_cast<sc_man*>(m.get()); s && !s->death) ++n;
  return n;
}

// Number of entries still waiting in FU_all for one side. No fight, a side outside the list and an
// empty slot all count as 0, so the score panel can ask without checking first.
int Reserves(const sc_fight* fight, int side) {
  if (!fight || side < 0 || side >= static_cast<int>(fight->FU_all.size()) || !fight->FU_all[static_cast<size_t>(side)])
    return 0;
  return static_cast<int>(fight->FU_all[static_cast<size_t>(side)]->FU.size());
}

// The cast of a null reference yields null, so a label the scene lacks is skipped.
void SetText(const eng::Ref<eng::Component>& c, const std::string& text) {
  if (auto* t = dynamic_cast<eng::UI::Text*>(c.get())) t->text = text;
}

void Show(const eng::Ref<eng::Component>& c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

// A soldier goes with the horse he rides.
void DestroySoldier(sc_man* m) {
  if (!m) return;
  // The horse goes first because it is reached through the soldier's own script_horse.
  if (auto* h = dynamic_cast<sc_horse*>(m->script_horse.get())) h->DestroyObject();
  m->DestroyObject();
}

// Modes in which Update opens the unit window during play whenever the local participant is ready
// and has no soldier. Dynamic and Standard have their own branch there, because they also involve
// the shop.
bool PromptsUnits(EnumGameMod m) {
  switch (m) {
    case EnumGameMod::BattleOfNations:
    case EnumGameMod::WeaponRace:
    case EnumGameMod::Mercenaries:
    case EnumGameMod::CaptureFlag:
    case EnumGameMod::Bomb:
    case EnumGameMod::OneKick:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Runs the frame in a fixed order: set-up, prompts, round machine, then clean-up and display. Only
// the part under Decides() changes phases, scores and round timers; the other participants learn
// results through the Net methods.
void sc_game::Update() {
  const float dt = eng::Time::deltaTime();
  DeltaTime = dt;

  // ---- set-up ----
  const bool may_start = !eng::Network::IsConnected() || eng::Network::InRoom();
  // While connected but not yet in a room, set-up waits, because StartGame reads its options from
  // the room's properties. StartGame sets start_game, so this runs once.
  if (!start_game && may_start) StartGame();
  if (start_game && game_mod != EnumGameMod::Empty) {
    // Offline the program creates the game itself, and in a room the master does. A connection
    // without a room does neither and tries again next frame.
    if (!create_game) {
      if (!eng::Network::InRoom()) {
        if (!eng::Network::IsConnected()) CreateGame();
      } else if (eng::Network::IsMasterClient()) {
        CreateGame();
      } else {
        create_game = true;  // the bots, flags and bomb arrive as the room's objects
      }
    }
    // In round modes StartMod has normally triggered StartModALL already. Field modes and
    // participants who did not create the game reach it through this line, and the flag it sets
    // stops further calls.
    if (!start_mod_all && may_start && create_game) StartModALL();
    if (admin_master_client && platform != EnumPlatform::pc && connected && eng::Network::IsMasterClient()) AdminFalse();
  }

  // ---- prompts for the local participant ----
  if (player_info && !player_info->script_man && player_info->team >= 0 && script_windows) {
    // The conditions below can hold for many frames, so each prompt first checks which window is
    // open. Otherwise the same window would be requested again every frame, and an open button_opt
    // window would be replaced.
    const EnumWindow open = script_windows->current_window;
    const bool playing = round_condition == EnumRoundCondition::play;
    if (playing && PromptsUnits(game_mod)) {
      if (player_info->ready && open != EnumWindow::button_opt && open != EnumWindow::units) OpenUnitsWindow();
    } else if ((playing && game_mod == EnumGameMod::Dynamic && player_info->ready) ||
               (round_condition == EnumRoundCondition::buy && game_mod == EnumGameMod::Standard)) {
      // Units come before the shop: the shop is offered only once a unit is chosen, nothing has
      // been bought yet and there is money left.
      if (!player_info->chosen) {
        if (open != EnumWindow::button_opt && open != EnumWindow::units) OpenUnitsWindow();
      } else if (!player_info->buyed && player_info->money > 0) {
        if (open != EnumWindow::button_opt && open != EnumWindow::shop) OpenShopWindow();
      }
    }
  }

  // ---- the round machine ----
  if (Decides()) {
    if (vote_player && vote_player->timer > 0) {
      // The test for a positive timer makes VoteFalse run once, in the frame where the time
      // crosses zero.
      vote_player->timer -= dt;
      if (vote_player->timer <= 0) VoteFalse();
    }

    // The field is emptied gradually, one entry per list and frame, to spread the cost. The clear
    // phase lasts kClearSeconds, so at 30 frames a second there is room for about 300 soldiers.
    // Bodies are removed here only outside a room.
    if (round_condition == EnumRoundCondition::clear_scene) {
      if (!man.empty()) {
        DestroySoldier(man.front().get());
        man.erase(man.begin());
      }
      if (!horse.empty()) {
        if (auto* h = dynamic_cast<sc_horse*>(horse.front().get())) h->DestroyObject();
        horse.erase(horse.begin());
      }
      if (!eng::Network::InRoom() && !all_deaths.empty()) {
        if (all_deaths.front()) eng::Destroy(all_deaths.front()->gameObject());
        all_deaths.erase(all_deaths.begin());
      }
    }

    if (round_condition == EnumRoundCondition::play) {
      // Gives one participant per call a chance to spawn and returns true when the index wraps to
      // 0. With three entries and current_pi at 0 the calls visit 1, 2 and 0, and the third
      // returns true, so a pass begun there covers the whole list. Entries with a player or a
      // living script_man are passed over.
      const auto spawn_next = [this](bool need_ready) {
        if (all_player_info.empty()) return false;
        ++current_pi;
        bool wrapped = false;
        if (current_pi >= static_cast<int>(all_player_info.size())) {
          current_pi = 0;
          wrapped = true;
        }
        sc_player_info* pi = all_player_info[static_cast<size_t>(current_pi)].get();
        if (pi && !pi->player && !pi->script_man && (!need_ready || pi->ready)) SpawnUnit(pi);
        return wrapped;
      };
      switch (game_mod) {
        case EnumGameMod::Battle:
        case EnumGameMod::CustomBattle:
        case EnumGameMod::Empty:
          break;
        case EnumGameMod::Standard:
          if (!create_units) {
            // No round ends before every bot has had its turn to spawn.
            if (spawn_next(false) || all_player_info.empty()) create_units = true;
          } else {
            // WinnerRound has already moved the phase to cheer. The flag keeps the score test from
            // calling Winner in the same frame, which would replace the cheer with the clear
            // phase.
            bool decided = false;
            for (const auto& t : team)
              if (Soldiers(*t) == 0) {
                WinnerRound();
                decided = true;
                break;
              }
            if (!decided)
              for (const auto& t : team)
                if (t->score < 1) {
                  Winner();
                  break;
                }
          }
          break;
        default:
          // These modes keep spawning ready bots throughout play, one candidate a frame. An empty
          // team does not end the round here; a score below 1 ends the game.
          spawn_next(true);
          for (const auto& t : team)
            if (t->score < 1) {
              Winner();
              break;
            }
          break;
      }
      // The phase is tested again because the switch above may just have ended the round or the
      // game, and new team objects must not be added to a scene about to be cleared.
      if (IsRoundMode(game_mod) && round_condition == EnumRoundCondition::play) {
        // StartMod and StartRound set this timer to 1, so the first objects appear about a second
        // into play. Outside play it stands still.
        if (create_timer > 0) create_timer -= dt;
        if (create_timer <= 0) {
          CreateTeamObjects();
          // Standard keeps its numbers topped up every frame.
          create_timer = game_mod == EnumGameMod::Standard ? 0 : eng::Random::Range(60.0f, 65.0f);
        }
      }
    }

    // A game_timer of 0 means that no countdown is running, so a phase entered without a time
    // stays until something else ends it. The branches are exclusive: a phase begun here starts
    // counting in the next frame.
    if (round_condition == EnumRoundCondition::buy && game_timer > 0) {
      game_timer -= dt;
      if (game_timer <= 0) {
        game_timer = 0;
        PlayGame();
      }
    } else if ((round_condition == EnumRoundCondition::cheer || round_condition == EnumRoundCondition::clear_scene) &&
               game_timer > 0) {
      game_timer -= dt;
      if (game_timer <= 0) {
        // The timer must be zeroed before the calls below, since EndCheer, StartMod and StartRound
        // may set a new one. Zeroing it afterwards would leave the next phase without its
        // countdown.
        game_timer = 0;
        if (round_condition == EnumRoundCondition::cheer) {
          EndCheer();
        } else if (game_condition == EnumGameCondition::restart_game) {
          StartMod();
        } else if (game_condition == EnumGameCondition::restart_round) {
          StartRound();
        }
      }
    } else if (round_condition == EnumRoundCondition::play && game_timer > 0) {
      game_timer -= dt;
      if (game_timer <= 0) {
        game_timer = 0;
        // Time ran out, so the overload without arguments picks winner and loser by the number of
        // living soldiers.
        WinnerRound();
      }
    }
  }

  // ---- clean-up: one soldier slot and one participant slot a frame ----
  if (!team.empty()) {
    // The team list may have changed since the last frame, so the saved index is brought back into
    // range before use.
    if (check_team_index < 0 || check_team_index >= static_cast<int>(team.size())) check_team_index = 0;
    auto& list = team[static_cast<size_t>(check_team_index)]->man;
    if (check_index >= 0 && check_index < static_cast<int>(list.size()) && !list[static_cast<size_t>(check_index)])
      list.erase(list.begin() + check_index);
    // The index moves on even after an erase. The entry that slid into the gap is therefore looked
    // at on the next pass, which is soon enough because Soldiers ignores null entries anyway.
    ++check_index;
    if (check_index >= static_cast<int>(list.size())) {
      check_index = 0;
      check_team_index = (check_team_index + 1) % static_cast<int>(team.size());
    }
  }
  if (check_player_info >= 0 && check_player_info < static_cast<int>(all_player_info.size()) &&
      !all_player_info[static_cast<size_t>(check_player_info)])
    all_player_info.erase(all_player_info.begin() + check_player_info);
  ++check_player_info;
  if (check_player_info >= static_cast<int>(all_player_info.size())) check_player_info = 0;

  // ---- respawn countdown ----
  if (script_input) {
    // The countdown is only displayed here. It is rounded to the nearest second, so 2.4 shows as
    // 2, and the panel is hidden once spawn_timer is no longer positive.
    const bool waiting = player_info && player_info->spawn_timer > 0;
    if (waiting && script_input->text_timer)
      script_input->text_timer->text = std::to_string(static_cast<int>(std::lround(player_info->spawn_timer)));
    if (script_input->input_timer) script_input->input_timer->gameObject()->SetActive(waiting);
  }

  // ---- a field battle's restart empties the field one soldier and one body a frame ----
  if (restart) {
    // Both lists shrink in the same frame, so 40 soldiers and 25 bodies take 40 frames.
    // RestartClear runs in the frame that finds both empty, and it clears the restart flag.
    if (!man.empty()) {
      DestroySoldier(man.front().get());
      man.erase(man.begin());
    }
    if (!all_deaths.empty()) {
      if (all_deaths.front()) eng::Destroy(all_deaths.front()->gameObject());
      all_deaths.erase(all_deaths.begin());
    }
    if (man.empty() && all_deaths.empty()) RestartClear();
  }

  // ---- labels shown for a while ----
  if (lab_money_add && lab_money_add->enabled()) {
    // Time is counted only while the label is shown, and the reset on hiding gives the next
    // showing its full length.
    money_timer += dt;
    if (money_timer > kLabelSeconds) {
      lab_money_add->SetEnabled(false);
      money_timer = 0;
    }
  }
  if (script_input && script_input->text_winner && script_input->text_winner->gameObject()->activeSelf()) {
    winner_timer += dt;
    if (winner_timer > kLabelSeconds) {
      script_input->text_winner->gameObject()->SetActive(false);
      winner_timer = 0;
    }
  }

  // ---- score panel ----
  if (script_input && team.size() >= 2) {
    const bool field = game_mod == EnumGameMod::Battle || game_mod == EnumGameMod::CustomBattle;
    const auto* fight = dynamic_cast<const sc_fight*>(scrip_fight.get());
    std::vector<int> soldiers;
    for (const auto& t : team) soldiers.push_back(Soldiers(*t));
    const int s0 = soldiers[0], s1 = soldiers[1];
    const int r0 = field ? Reserves(fight, 0) : 0, r1 = field ? Reserves(fight, 1) : 0;
    const int all = s0 + s1 + r0 + r1;
    // The bar's width is team 0's share of everyone, reserves included. With 30 soldiers and 45
    // reserves against 20 and 5, that is 75 / 100 = 0.75. With nobody left the bar keeps its last
    // width, which avoids a division by zero.
    if (script_input->bar_soldiers && all > 0) {
      eng::Vector3 scale = script_input->bar_soldiers->localScale();
      scale.x = static_cast<float>(s0 + r0) / static_cast<float>(all);
      script_input->bar_soldiers->SetLocalScale(scale);
    }
    for (size_t i = 0; i < team.size() && i < script_input->team_score.size(); ++i) {
      const ClassTeamScoreUI* entry = script_input->team_score[i].get();
      if (!entry) continue;
      if (field) {
        // Reserves exist for the first two teams only. In a field battle 30 soldiers with 45 in
        // reserve read "30/45", and without reserves just "30".
        const int reserves = i < 2 ? Reserves(fight, static_cast<int>(i)) : 0;
        SetText(entry->count, std::to_string(soldiers[i]) + (reserves > 0 ? "/" + std::to_string(reserves) : ""));
      } else {
        SetText(entry->count, std::to_string(soldiers[i]));
        SetText(entry->score, std::to_string(team[i]->score));
        Show(entry->select, player_info && player_info->team == static_cast<int>(i));
      }
    }
  }

  // ---- bandaging in campaign battles ----
  if (game_mod == EnumGameMod::Battle && script_fight_info && script_fight_info->global_map_player &&
      script_fight_info->global_map_player->bandaging > 20 && !team.empty() && Soldiers(*team[0]) > 5) {
    bandaging_timer -= DeltaTime;
    if (bandaging_timer <= 0) {
      // The short wait is set first so that an unlucky draw (an empty slot, a dead or an unhurt
      // soldier) is tried again after 5 seconds. Only an actual healing raises the wait to 30.
      bandaging_timer = 5;
      const auto& list = team[0]->man;
      auto* m = list.empty() ? nullptr
                             : dynamic_cast<sc_man*>(list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))].get());
      if (m && !m->death && m->health < m->health_max) {
        const int skill = script_fight_info->global_map_player->bandaging;
        // Both divisions are whole-number ones. With health_max 200 and skill 45 the soldier gains
        // 2 * 22 = 44 points, and the clamp stops him at his maximum.
        m->health = std::clamp(m->health + (m->health_max / 100) * (skill / 2), 0, m->health_max);
        bandaging_timer = 30;
      }
    }
  }

  // ---- bodies kept offline ----
  if (!eng::Network::InRoom() && game_mod != EnumGameMod::Empty &&
      static_cast<int>(body_deaths.size()) > std::max(deaths_count, 0)) {
    // Entries past the limit are flagged and then dropped: with deaths_count 40 and 45 bodies,
    // indices 40 to 44 go. Flagging must come before the resize, which discards the references.
    for (size_t i = static_cast<size_t>(std::max(deaths_count, 0)); i < body_deaths.size(); ++i)
      if (body_deaths[i]) body_deaths[i]->delete_ = true;
    body_deaths.resize(static_cast<size_t>(std::max(deaths_count, 0)));
  }
}

// Begins a whole game, both the first one from CreateGame and each one after Winner. Scores, spawn
// areas and participants are reset here, whereas StartRound leaves scores and areas alone.
void sc_game::StartMod() {
  const bool custom = game_mod == EnumGameMod::CustomBattle;
  auto* fight = dynamic_cast<sc_fight*>(scrip_fight.get());
  const auto stored_landscape = [this] {
    const int stored = eng::Settings::GetInt("landscape");
    // A stored 0 asks for a random landscape; other values are one above the index, so 4 selects
    // landscape 3.
    level_info->landscape = stored == 0 ? eng::Random::Range(0, 9) : stored - 1;
  };
  if (custom) {
    stored_landscape();
    if (fight) {
      fight->tactic_team = eng::Settings::GetInt("tactic_team");
      if (fight->fire_stone_active) fight->fire_stones = {1000, 1000};
    }
    CreateDefenceEngines();
  } else if (game_mod == EnumGameMod::Battle) {
    // The campaign's landscape takes precedence over the one set on the fight. Without either,
    // level_info keeps what it had.
    if (script_fight_info)
      level_info->landscape = script_fight_info->landscape;
    else if (fight && fight->set_landscape >= 0)
      level_info->landscape = fight->set_landscape;
    CreateDefenceEngines();
  } else if (IsRoundMode(game_mod)) {
    stored_landscape();
    const ClassGameModInfo* mode = ModInfo();
    if (game_mod == EnumGameMod::Standard) {
      round_condition = EnumRoundCondition::buy;
      // Offline no buy time is set. With game_timer at 0 the countdown in Update doesn't run, and
      // the buy phase lasts until PlayGameOffline is called.
      if (connected && mode) game_timer = static_cast<float>(mode->buy_timer);
    } else {
      round_condition = EnumRoundCondition::play;
      if (mode) game_timer = static_cast<float>(mode->game_timer);
    }
    const int areas = game_setting ? static_cast<int>(game_setting->spawn_area.size()) : 0;
    // CreateGame sets create_game only after its call to StartMod, so the first game takes the
    // mode's start_team. Later games move both values on by one: with four areas, area 3 is
    // followed by 0.
    if (create_game) {
      spawn_area = areas > 0 ? (spawn_area + 1) % areas : 0;
      current_team = team.empty() ? 0 : (current_team + 1) % static_cast<int>(team.size());
    } else if (mode) {
      current_team = mode->start_team;
    }
    if (game_setting)
      if (auto* bomb = dynamic_cast<sc_bomb*>(game_setting->bomb.get())) bomb->SetTeam(current_team);
    for (size_t i = 0; i < team.size(); ++i) {
      ClassTeam& t = *team[i];
      if (mode) t.score = mode->score;
      // Teams occupy consecutive areas from spawn_area on, wrapping at the end. With four areas
      // and spawn_area 3, team 0 gets area 3 and team 1 gets 4 - 4 = 0. The flag is sent home
      // after its new base point is set.
      int index = spawn_area + static_cast<int>(i);
      if (areas > 0 && index >= areas) index -= areas;
      t.spawn_area_index = index;
      if (auto* flag = dynamic_cast<sc_flag*>(t.script_flag.get())) {
        flag->SetBasePoint(index);
        flag->FlagBase();
      }
    }
    for (const auto& pi : all_player_info)
      if (pi) pi->Reset();
    if (connected && net_view)
      net_view->RPC("StartModALL", eng::RpcTarget::All);
    else
      StartModALL();
    // Starts a fresh spawning pass, so an empty team can't end a Standard round before the bots
    // have been placed.
    create_units = false;
    create_timer = 1;
  }
  // A castle battle the defenders hold, and a close battle, have no squads to command.
  if (fight && script_input && script_input->ui_but_squad && ((fight->castle && fight->tactic_team == 0) || fight->near_battle))
    script_input->ui_but_squad->Enabled(false);
}

// Fills the defence slots of a field battle with siege engines, then tells the arena, if there is
// one, to start its bots. The arena call happens even without game_setting.
void sc_game::CreateDefenceEngines() {
  if (game_setting) {
    auto* fight = dynamic_cast<sc_fight*>(scrip_fight.get());
    for (int i = 0; i < static_cast<int>(game_setting->siege_defence.size()); ++i) {
      ClassGSSiegeDefence* slot = game_setting->siege_defence[static_cast<size_t>(i)].get();
      // A slot that already holds an engine is left alone, so a repeated call does not stack a
      // second one on it.
      if (!slot || slot->siege) continue;
      int engine = slot->siege_index;
      int side = fight ? fight->tactic_team : 0;
      // Campaign data replaces both the slot's engine and the owning side. A slot beyond the end
      // of the tower list gets engine 0, which means that nothing is built.
      if (script_fight_info) {
        engine = i < static_cast<int>(script_fight_info->tower.size()) ? script_fight_info->tower[static_cast<size_t>(i)] : 0;
        side = script_fight_info->team;
      }
      if (engine <= 0) continue;
      // The engine number itself is the index into the slot's places, so entry 0 of that list is
      // not used.
      const eng::Transform* point = engine < static_cast<int>(slot->point.size()) ? slot->point[static_cast<size_t>(engine)].get() : nullptr;
      if (!point) {
        eng::LogWarning("defence engine " + std::to_string(engine) + " has no place in slot " + std::to_string(i));
        continue;
      }
      if (sc_siege* s = CreateSiegeRes(engine, point->position(), point->eulerAngles())) {
        s->SetSpawnDefenceIndex(i);
        s->team = side;
      }
    }
  }
  if (script_arena) script_arena->gameObject()->CallByName("StartBotGame");
}

// Runs on each participant, by remote call or directly, and prepares the local scene for a round.
// Calls not accepted by SentByMaster are dropped before anything changes.
void sc_game::StartModALL() {
  if (!Functions::SentByMaster()) return;
  if (IsRoundMode(game_mod)) {
    if (script_windows) script_windows->ActivateWindow(EnumWindow::none);
    GarbageClear();
    if (game_setting && !game_setting->static_spawn && !game_setting->spawn_area.empty()) {
      const int areas = static_cast<int>(game_setting->spawn_area.size());
      const ClassSpawnArea* a = At(game_setting->spawn_area, spawn_area);
      const ClassSpawnArea* b = At(game_setting->spawn_area, (spawn_area + 1) % areas);
      eng::Transform* ra = a && !a->area.empty() && a->area[0] ? a->area[0]->transform() : nullptr;
      eng::Transform* rb = b && !b->area.empty() && b->area[0] ? b->area[0]->transform() : nullptr;
      // Turns the first point of the current area and of the next one towards each other. With a
      // single area both indices are the same, and a point can't be aimed at itself, hence the
      // comparison.
      if (ra && rb && ra != rb) {
        ra->LookAt(rb->position());
        rb->LookAt(ra->position());
      }
    }
  }
  start_mod_all = true;
}

// Starts the next round of a running game: scores, spawn areas and current_team stay, while
// participants, bomb and flags return to their starting state.
void sc_game::StartRound() {
  game_condition = EnumGameCondition::play;
  const ClassGameModInfo* mode = ModInfo();
  if (game_mod == EnumGameMod::Standard) {
    round_condition = EnumRoundCondition::buy;
    if (connected && mode) game_timer = static_cast<float>(mode->buy_timer);
  } else {
    round_condition = EnumRoundCondition::play;
    if (mode) game_timer = static_cast<float>(mode->game_timer);
  }
  for (const auto& pi : all_player_info) {
    if (!pi) continue;
    // Pays the bots according to team_winner, which the round's end has set. The local
    // participant's reward comes from WinnerRoundNet instead.
    if (game_mod == EnumGameMod::Standard && !pi->player && mode)
      pi->AddMoney(pi->team == team_winner ? mode->winner_money : mode->loser_money);
    pi->StartRound();
  }
  if (game_setting)
    if (auto* bomb = dynamic_cast<sc_bomb*>(game_setting->bomb.get())) bomb->Base();
  // A round that ran out with a flag away starts with every flag at home.
  for (const auto& t : team)
    if (auto* flag = dynamic_cast<sc_flag*>(t->script_flag.get())) {
      flag->SetBasePoint(t->spawn_area_index);
      flag->FlagBase();
    }
  if (connected && net_view)
    net_view->RPC("StartModALL", eng::RpcTarget::All);
  else
    StartModALL();
  create_units = false;
  create_timer = 1;
}

// Ends the round by comparing living soldiers. With 5, 2 and 8 alive, team 2 wins and team 1 loses
// a point. The start value of -1 lets even a count of 0 qualify as the highest.
void sc_game::WinnerRound() {
  if (game_mod == EnumGameMod::Battle || game_mod == EnumGameMod::Empty) return;
  round_condition = EnumRoundCondition::cheer;
  game_timer = kCheerSeconds;
  int winner = 0, loser = 0, most = -1, fewest = 1000;
  for (int i = 0; i < static_cast<int>(team.size()); ++i) {
    const int n = Soldiers(*team[static_cast<size_t>(i)]);
    if (n > most) most = n, winner = i;
    if (n < fewest) fewest = n, loser = i;
  }
  if (ClassTeam* t = At(team, loser)) --t->score;
  team_winner = winner;
  CheerMans();
  if (connected && net_view)
    net_view->RPC("WinnerRoundNet", eng::RpcTarget::All, {eng::Value(winner)});
  else
    WinnerRoundNet(winner);
}

// For callers that already know the result. Unlike the overload above, it also ends the whole game
// as soon as the loser's score is used up.
void sc_game::WinnerRound(int winner, int loser) {
  if (game_mod == EnumGameMod::Battle || game_mod == EnumGameMod::Empty) return;
  round_condition = EnumRoundCondition::cheer;
  game_timer = kCheerSeconds;
  team_winner = winner;
  ClassTeam* lost = At(team, loser);
  if (lost) --lost->score;
  CheerMans();
  // A score of 1 has just become 0, so the game's result is announced instead of the round's;
  // returning here skips WinnerRoundNet.
  if (lost && lost->score < 1) {
    Winner();
    return;
  }
  if (connected && net_view)
    net_view->RPC("WinnerRoundNet", eng::RpcTarget::All, {eng::Value(team_winner)});
  else
    WinnerRoundNet(team_winner);
}

void sc_game::Winner() {
  if (game_mod == EnumGameMod::Battle || game_mod == EnumGameMod::Empty) return;
  // ClearScene switches the phase, and game_condition then makes Update call StartMod once the
  // clear time is over.
  ClearScene();
  game_condition = EnumGameCondition::restart_game;
  game_timer = kClearSeconds;
  // Starting from 0 means that only a positive score can take the win. Scores of 0 and 3 give team
  // 1; if no score is above 0, team_winner keeps its previous value.
  int best = 0;
  for (int i = 0; i < static_cast<int>(team.size()); ++i)
    if (team[static_cast<size_t>(i)]->score > best) {
      best = team[static_cast<size_t>(i)]->score;
      team_winner = i;
    }
  if (connected && net_view)
    net_view->RPC("WinnerNet", eng::RpcTarget::All, {eng::Value(team_winner)});
  else
    WinnerNet(team_winner);
}

void sc_game::WinnerNet(int _team) {
  if (!Functions::SentByMaster()) return;
  team_winner = _team;
  if (script_windows) script_windows->ActivateWindow(EnumWindow::winner);
}

void sc_game::WinnerRoundNet(int _team) {
  if (!Functions::SentByMaster()) return;
  team_winner = _team;
  const ClassTeam* t = At(team, _team);
  if (script_input && script_input->text_winner) {
    const std::string caption = game_detail::TableText(language.get(), &sc_language::gwn_other, 94);
    script_input->text_winner->text = caption + ": " + (t ? t->team_name : std::string());
    if (t && t->color) script_input->text_winner->color = t->color->color;
    script_input->text_winner->gameObject()->SetActive(true);
    // Restarting the count gives a text still visible from an earlier result its full display
    // time.
    winner_timer = 0;
  }
  if (!player_info) return;
  const bool won = player_info->team == _team;
  if (game_mod == EnumGameMod::Standard) {
    if (const ClassGameModInfo* mode = ModInfo()) AddMoneyInfo(won ? mode->winner_money : mode->loser_money, true);
  } else if (game_mod == EnumGameMod::CaptureFlag) {
    if (const ClassTeamInfo* slot = At(team_info, _team); slot && slot->flag_scored) PlaySoundLanguage(*slot->flag_scored);
  } else {
    PlaySoundEffect(won ? EnumSoundEffect::winner_round : EnumSoundEffect::loser_round, 1);
  }
}

// Relies on team_winner being set beforehand. The random delay of up to 5 seconds staggers the
// soldiers and still falls within the 10-second cheer phase.
void sc_game::CheerMans() {
  const ClassTeam* t = At(team, team_winner);
  if (!t) return;
  for (const auto& r : t->man)
    if (auto* m = dynamic_cast<sc_man*>(r.get()); m && !m->death) m->Invoke("CheeringPlayer", eng::Random::Range(0.0f, 5.0f));
}

void sc_game::EndCheer() {
  game_condition = EnumGameCondition::restart_round;
  ClearScene();
  game_timer = kClearSeconds;
}

// Siege engines go at once, whereas soldiers, horses and bodies are left for Update to remove
// during the phase set here. Callers set game_condition and game_timer themselves.
void sc_game::ClearScene() {
  round_condition = EnumRoundCondition::clear_scene;
  for (const auto& s : siege)
    if (auto* u = dynamic_cast<sc_unit*>(s.get())) u->DestroyObject();
  siege.clear();
}

void sc_game::GarbageClear() {
  for (const auto& g : garbage)
    if (g) eng::Destroy(g->gameObject());
  garbage.clear();
}

// Acts during play only. Standard ends the round, other round modes end the game, and the two
// field modes are left alone; they restart through RestartBattle.
void sc_game::Restart() {
  if (round_condition != EnumRoundCondition::play) return;
  if (game_mod == EnumGameMod::Standard)
    WinnerRound();
  else if (game_mod != EnumGameMod::Battle && game_mod != EnumGameMod::CustomBattle)
    Winner();
}

// Works as a switch: someone without a team joins team 0, anyone else leaves theirs. The team is
// already -1 when the damage that removes the soldier is dealt.
void sc_game::Spectator() {
  if (!player_info) return;
  if (player_info->team < 0) {
    player_info->team = 0;
    return;
  }
  player_info->team = -1;
  if (script_man) script_man->Damage(100000, eng::Vector3::zero(), 0, nullptr, -2, EnumDamageType::none);
}

// Only starts the restart; Update then empties the field over the following frames. Ridden horses
// are skipped because DestroySoldier removes them together with their riders.
void sc_game::RestartBattle() {
  restart = true;
  script_man = nullptr;
  if (script_player) script_player->ResetPlayer();
  for (const auto& r : horse)
    if (auto* h = dynamic_cast<sc_horse*>(r.get()); h && !h->script_man) h->DestroyObject();
}

void sc_game::RestartClear() {
  man.clear();
  all_deaths.clear();
  body_deaths.clear();
  for (size_t i = 0; i < team.size() && i < 2; ++i) team[i]->man.clear();
  restart = false;
  // The new start is delayed by a second, with the lists already empty and restart already off, so
  // Update can't clear away the newly placed soldiers.
  if (script_arena) {
    script_arena->Invoke("StartPlayerGame", 1);
  } else if (auto* fight = dynamic_cast<sc_fight*>(scrip_fight.get())) {
    // The field battle's restart emptied its reserves; it deploys its armies anew.
    fight->Invoke("AddUnits", 1);
  }
  UnloaderStart();
}

// The flags are independent: active stops sound and player control, while camera governs both the
// light and the camera object.
void sc_game::Pause(bool active, float time_scale, bool /*weather*/, bool camera, bool input, bool camera_controll) {
  pause = active;
  eng::Time::SetTimeScale(time_scale);
  if (light) light->SetEnabled(camera);
  if (sound) sound->SetEnabled(!active);
  if (script_player) script_player->SetEnabled(!active);
  if (script_camera) {
    script_camera->controll = camera_controll;
    script_camera->gameObject()->SetActive(camera);
  }
  if (script_input) script_input->gameObject()->SetActive(input);
  // Online battles never pause.
  if (connected) {
    // Only the time scale and the pause flag are taken back. The camera, input and sound switches
    // above stay applied, so an online menu can still cover the view while the battle goes on.
    eng::Time::SetTimeScale(1);
    pause = false;
  }
}

namespace {

// Waits frame by frame until the engine has freed unused assets, then asks once more.
eng::Routine Unload() {
  const auto unloading = eng::Resources::UnloadUnusedAssets();
  while (unloading && !unloading->isDone) co_await eng::NextFrame{};
  eng::Resources::UnloadUnusedAssets();
}

}  // namespace

void sc_game::UnloaderStart() {
  eng::CollectUnusedMemory();
  StartRoutine(Unload());
}
