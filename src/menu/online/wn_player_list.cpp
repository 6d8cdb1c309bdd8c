// The canvas player list: one block per battle team plus the spectators' block.
#include "menu/online/wn_player_list.h"

#include <stdexcept>
#include <string>

#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "battle/hud/windows.h"
#include "battle/hud/windows/win_list.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/layout.h"
#include "engine/core/log.h"
#include "engine/net/network.h"
#include "language/sc_language.h"

namespace {
// Touches the object only when its state differs, which matters because Update calls this every
// frame.
void Show(const eng::Ref<eng::Transform>& t, bool on) {
  if (t && t->gameObject()->activeSelf() != on) t->gameObject()->SetActive(on);
}
sc_game* Game(windows* w) { return w ? w->script_game.get() : nullptr; }
}  // namespace

void wn_player_list::Activate() {
  // Offline the player has the room tools too; in a room only the master client sees them.
  Show(admin_window, !eng::Network::IsConnected() || eng::Network::IsMasterClient());
  UpdatePlayerList();
}

void wn_player_list::UpdatePlayerList() {
  // The selection is dropped here and in the window manager before the rebuild, so a vote cannot
  // reach a participant picked from the earlier list. The player has to select again after each
  // refresh.
  select_element = nullptr;
  windows* w = script_windows.get();
  if (w) w->current_player_info = nullptr;
  sc_game* game = Game(w);
  if (!game) return;
  const size_t teams = game->team.size();
  // The loop runs one past the last team: with two teams, blocks 0 and 1 are the teams and block 2
  // is the spectators' block. Blocks stay in element_team between calls, so only missing ones are
  // built.
  for (size_t a = 0; a <= teams; ++a) {
    if (element_team.size() < a + 1) {
      eng::Transform* t = CreateElement(team_template.get(), parent.get());
      auto* block = t ? t->gameObject()->GetComponent<ui_team_element>() : nullptr;
      if (!block) {
        eng::LogWarning("wn_player_list: the team block template carries no team block");
        return;
      }
      // Switched on explicitly, so the template itself may stay hidden.
      t->gameObject()->SetActive(true);
      block->script_player_list = this;
      element_team.push_back(block);
    }
    ui_team_element* block = element_team[a].get();
    if (!block) continue;
    if (a < teams) {
      const ClassTeam* team = game->team[a].get();
      block->team = static_cast<int>(a);
      block->color = team && team->color ? team->color->color : eng::Color::white();
      block->team_name = team ? team->team_name : "";
    } else {
      block->team = -1;
      block->color = eng::Color::white();
      block->team_name = " ";
    }
    if (block->t_name) block->t_name->color = block->color;
    // Emptied here and refilled below, so a participant who changed sides is not listed twice.
    block->player_info.clear();
  }
  for (const auto& p : game->all_player_info) {
    if (!p) continue;
    // A team this battle does not have joins the spectators rather than indexing past the blocks.
    const size_t slot = p->team < 0 || static_cast<size_t>(p->team) >= teams ? element_team.size() - 1
                                                                             : static_cast<size_t>(p->team);
    // With two teams and three blocks, team 1 goes to block 1, while team -1 and team 5 both go to
    // block 2.
    if (ui_team_element* block = element_team[slot].get()) block->player_info.push_back(p);
  }
  if (parent)
    if (auto* rt = parent->gameObject()->GetComponent<eng::RectTransform>())
      eng::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

void wn_player_list::SelectElement(ui_player_element* row) {
  select_element = row;
  // A null row clears the selection in the window manager as well.
  if (windows* w = script_windows.get()) w->current_player_info = row ? row->player_info : nullptr;
}

void wn_player_list::ButtonBack() {
  if (windows* w = script_windows.get()) w->ActivateWindow(EnumWindow::none);
}

void wn_player_list::ButtonSpectator() {
  if (sc_game* g = Game(script_windows.get())) g->Spectator();
  UpdatePlayerList();
}

void wn_player_list::ButtonAddBot() {
  if (sc_game* g = Game(script_windows.get())) g->AddBot();
  UpdatePlayerList();
}

void wn_player_list::ButtonRemBot() {
  if (sc_game* g = Game(script_windows.get())) g->RemBot();
  UpdatePlayerList();
}

void wn_player_list::ButtonRestart() {
  windows* w = script_windows.get();
  if (!w) return;
  w->ActivateWindow(EnumWindow::none);
  // Restart comes last, so nothing here touches the window or the battle after it.
  if (sc_game* g = Game(w)) g->Restart();
}

void wn_player_list::ButtonVoteCick() {
  windows* w = script_windows.get();
  // Bots have no player, so they cannot be put to a vote; Update uses the same test to show the
  // vote buttons.
  if (!w || !w->current_player_info || !w->current_player_info->player) return;
  // The vote type must be set before the window opens, because win_vote::Activate reads it to word
  // the question.
  w->current_vote = EnumVoteType::kick;
  w->ActivateWindow(EnumWindow::vote);
}

void wn_player_list::Update() {
  windows* w = script_windows.get();
  sc_game* game = Game(w);
  // A negative team means the player is a spectator. The text is chosen again every frame, so it
  // follows a change of side however it came about.
  if (game && game->player_info && t_spectator)
    t_spectator->text = game->player_info->team < 0 ? LanguageText(language.get(), &sc_language::menu_button, 3)
                                                    : LanguageText(language.get(), &sc_language::gwn_other, 92);
  const bool human = w && w->current_player_info && w->current_player_info->player;
  Show(vote_buttons, eng::Network::IsConnected() && human);
}
