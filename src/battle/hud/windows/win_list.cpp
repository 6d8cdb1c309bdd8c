// The battle's player list: the immediate-mode window over the score table widget, and the
// canvas list's team blocks and rows.
#include "battle/hud/windows/win_list.h"

#include <stdexcept>
#include <string>

#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "battle/hud/windows.h"
#include "data/sc_info_simple.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/layout.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/net/network.h"
#include "interface/lists/gui_player_list.h"
#include "interface/widgets/gui_button2.h"
#include "language/sc_language.h"
#include "menu/online/sc_net_work.h"
#include "menu/online/wn_player_list.h"
#include "interface/widgets/take_press.h"

namespace {
// Switches the object only when its state differs, so the Update methods can call this every
// frame. An empty reference is ignored.
template <class C>
void Show(const eng::Ref<C>& c, bool on) {
  if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}
std::string ListText(windows* w, std::shared_ptr<ClassLanguage> sc_language::*table, int row) {
  return LanguageText(w ? w->language.get() : nullptr, table, row);
}
bool Human(const eng::Ref<sc_player_info>& p) { return p && p->player; }
// The network object is taken from the battle manager on first need and kept in the window
// manager; null means neither has one.
sc_net_work* Network(windows* w) {
  if (!w) return nullptr;
  if (!w->script_network && w->script_game) w->script_network = w->script_game->script_network;
  return w->script_network.get();
}
}  // namespace

// ---- win_list ----

void win_list::Activate() {
  // The list is rebuilt before the selection is cleared, and the vote buttons start hidden because
  // nobody is picked yet. The admin controls show when playing offline or on the master client.
  windows* w = script_windows.get();
  if (but_back) but_back->text = ListText(w, &sc_language::menu_button, 2);
  UpdatePlayerList();
  Show(admin_window, !eng::Network::IsConnected() || eng::Network::IsMasterClient());
  if (player_list) player_list->SelectedFalse();
  Show(vote_buttons, false);
}

// Rebuilds the whole table: one entry per team in team order, then one for spectators, then the
// participants sorted into them. Without a battle manager the table stays empty.
void win_list::UpdatePlayerList() {
  if (!player_list) return;
  player_list->element.clear();
  sc_game* game = script_windows ? script_windows->script_game.get() : nullptr;
  if (!game) return;
  auto entry = [&](int team, eng::Color color, const std::string& name) {
    auto e = std::make_shared<gui_player_list::ClassPLETeam>();
    e->team = team;
    e->color = color;
    e->team_name = name;
    player_list->element.push_back(e);
  };
  // A null team still gets a white, nameless entry, because the entry's position has to equal the
  // team number used below.
  for (size_t i = 0; i < game->team.size(); ++i) {
    const ClassTeam* t = game->team[i].get();
    entry(static_cast<int>(i), t && t->color ? t->color->color : eng::Color::white(), t ? t->team_name : "");
  }
  entry(-1, eng::Color::white(), " ");
  // The spectators' entry is the last one. With two teams it is slot 2, so a participant of team
  // -1 or team 5 lands there, while team 1 goes to slot 1.
  const size_t spectators = player_list->element.size() - 1;
  for (const auto& p : game->all_player_info) {
    if (!p) continue;
    // A streamed team the battle does not have goes with the spectators rather than nowhere.
    const size_t slot = p->team < 0 || static_cast<size_t>(p->team) >= spectators ? spectators
                                                                                 : static_cast<size_t>(p->team);
    player_list->element[slot]->element.push_back(p);
  }
  player_list->SortList();
}

// Every button that changes who plays where is followed by a rebuild, so the table shows the new
// line-up in the same frame.
void win_list::Update() {
  windows* w = script_windows.get();
  sc_game* game = w ? w->script_game.get() : nullptr;
  if (TakeDownPressed(but_back) && w) w->ActivateWindow(EnumWindow::none);
  if (TakeDownPressed(but_log) && player_list) player_list->draw_log = !player_list->draw_log;
  if (TakeDownPressed(but_spectator) && game) {
    game->Spectator();
    UpdatePlayerList();
  }
  if (TakeDownPressed(but_add_bot) && game) {
    game->AddBot();
    UpdatePlayerList();
  }
  if (TakeDownPressed(but_del_bot) && game) {
    game->RemBot();
    UpdatePlayerList();
  }
  if (TakeDownPressed(but_restart) && w) {
    // The window closes first, so the restart does not happen behind an open list.
    w->ActivateWindow(EnumWindow::none);
    if (game) game->Restart();
  }
  if (TakeDownPressed(but_votemap) && game) game->VoteMap();
  if (TakeDownPressed(but_kick_all))
    if (sc_net_work* net = Network(w)) net->KickAll();
  // Both presses are read before checking whom they are for, so one made with nobody picked is
  // used up here instead of acting on a later pick.
  const bool vote_kick = TakeDownPressed(but_vote_kick), vote_ban = TakeDownPressed(but_vote_ban);
  // A vote needs a selected row and a human behind it; bots cannot be voted out. This also proves
  // the manager is set for the lines below.
  const bool picked_human = player_list && player_list->selected && w && Human(w->current_player_info);
  if ((vote_kick || vote_ban) && picked_human) {
    // The vote type is stored before the vote window opens. If both buttons were pressed, the kick
    // wins.
    w->current_vote = vote_kick ? EnumVoteType::kick : EnumVoteType::ban;
    w->ActivateWindow(EnumWindow::vote);
  }
  // The caption depends on whether the local player is already a spectator, that is, has a
  // negative team.
  if (game && game->player_info && but_spectator)
    but_spectator->text = game->player_info->team < 0 ? ListText(w, &sc_language::menu_button, 3)
                                                      : ListText(w, &sc_language::gwn_other, 92);
  Show(vote_buttons, picked_human);
}

// ---- ui_team_element ----

ui_player_element* ui_team_element::CreateElement() {
  // Copies the row template under this block and hands it the block's colour and list. Returns
  // null when there is no template or the copy carries no row component.
  if (!element_template) return nullptr;
  eng::Object* copy = eng::Runtime::Get().Instantiate(*element_template->gameObject(), transform());
  // The scale is set and the copy switched on explicitly, so the row does not depend on the state
  // its template was left in.
  copy->transform().SetLocalScale({1, 1, 1});
  copy->SetActive(true);
  auto* row = copy->GetComponent<ui_player_element>();
  if (!row) return nullptr;
  if (row->t_name) row->t_name->color = color;
  row->script_player_list = script_player_list;
  element.push_back(row);
  return row;
}

// Brings the rows in line with player_info. While rows are missing, each frame adds one and stops
// there: a new block of 12 players takes 12 frames, and rows and title are filled on the 13th.
void ui_team_element::Update() {
  if (element.size() < player_info.size()) {
    // One row a frame keeps a big room from stalling the frame it opens in.
    if (!CreateElement()) {
      eng::LogWarning("ui_team_element: the row template carries no row; the block stays short");
      // Cutting the players down to the rows that exist stops the next frame from trying, and
      // logging, again.
      player_info.resize(element.size());
    }
    return;
  }
  int alive = 0;
  bool hidden = false;
  // Rows beyond the player count are hidden rather than destroyed, so they can serve again when
  // the team grows.
  for (size_t i = 0; i < element.size(); ++i) {
    ui_player_element* row = element[i].get();
    if (!row) continue;
    if (i < player_info.size()) {
      if (!row->gameObject()->activeSelf()) row->gameObject()->SetActive(true);
      row->player_info = player_info[i];
      if (player_info[i] && !player_info[i]->death) ++alive;
    } else if (row->gameObject()->activeSelf()) {
      row->gameObject()->SetActive(false);
      hidden = true;
    }
  }
  // The layout is rebuilt at once only in a frame that hid a row, to close the gap it left.
  if (hidden)
    if (auto* rt = gameObject()->GetComponent<eng::RectTransform>())
      eng::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
  // The title shows the living over all: five players with two dead read "name - 3/5". An empty
  // entry counts in the total but not among the living.
  if (t_name)
    t_name->text = team_name + " - " + std::to_string(alive) + "/" + std::to_string(player_info.size());
}

// ---- ui_player_element ----

namespace {
windows* Manager(const eng::Ref<wn_player_list>& list) { return list ? list->script_windows.get() : nullptr; }
// False whenever the list, the manager or the network object is missing, so Kick then does
// nothing.
bool LocalAdmin(const eng::Ref<wn_player_list>& list) {
  windows* w = Manager(list);
  sc_net_work* net = Network(w);
  return net && net->admin;
}
}  // namespace

void ui_player_element::Select() {
  if (player_info && script_player_list) script_player_list->SelectElement(this);
}
void ui_player_element::Ban() {
  if (player_info) player_info->Ban();
}
void ui_player_element::BanForever() {
  if (player_info) player_info->BanForever();
}
void ui_player_element::BanMin() {
  if (player_info) player_info->BanMin(5);
}
void ui_player_element::UnBan() {
  if (player_info) player_info->UnBan();
}
void ui_player_element::Kick() {
  if (player_info && LocalAdmin(script_player_list)) player_info->Kick();
}
void ui_player_element::Kill() {
  if (player_info) player_info->Kill();
}

// Copies the participant's state into the row every frame. Without a participant the row keeps
// what it last showed.
void ui_player_element::Update() {
  const sc_player_info* p = player_info.get();
  if (!p) return;
  Show(admin_menu, p->player);
  wn_player_list* list = script_player_list.get();
  if (i_button) i_button->color = p->player_controll && list ? list->color_select : eng::Color::white();
  Show(i_select, list && list->select_element.get() == this);
  // The avatar and platform numbers come over the network: checked before use.
  if (i_avatar) {
    windows* w = Manager(script_player_list);
    const sc_info_simple* info = w ? w->script_info_simple.get() : nullptr;
    // An avatar number outside the table leaves the current picture in place, unlike the platform
    // icon below, which is cleared.
    if (info && p->avatar >= 0 && static_cast<size_t>(p->avatar) < info->avatar.size()) {
      const auto& a = info->avatar[static_cast<size_t>(p->avatar)];
      if (a && a->sprite) i_avatar->sprite = a->sprite->Load();
    }
  }
  if (i_platform && list) {
    // The order decides the icon: an admin gets the admin badge whatever the platform, then bots
    // get theirs, and only other humans show a platform.
    if (p->admin)
      i_platform->sprite = list->img_admin;
    else if (!p->player)
      i_platform->sprite = list->img_bot;
    else if (p->platform >= 0 && static_cast<size_t>(p->platform) < list->img_platform.size())
      i_platform->sprite = list->img_platform[static_cast<size_t>(p->platform)];
    else
      i_platform->sprite = nullptr;
  }
  if (t_name) t_name->text = p->profile_name;
  if (t_money) t_money->text = std::to_string(p->money);
  if (t_kills) t_kills->text = std::to_string(p->kills);
  if (t_deaths) t_deaths->text = std::to_string(p->deaths);
  Show(i_death, p->death);
}
