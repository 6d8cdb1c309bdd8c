/*
 * Runs two battle windows that reach the battle through the window manager in script_windows. The
 * chat window copies the battle manager's lines into its list when it opens, after a send and at a
 * fixed interval, and blocks the next send for a pause. The vote window words its question from
 * the manager's current participant and vote type, then hands the vote to the battle manager and
 * closes. Activate prepares each window, and Update reacts to its buttons.
 */
#include "menu/online/win_chat.h"

#include <stdexcept>

#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "battle/hud/windows.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_mobile_label.h"
#include "interface/widgets/gui_text_scroll.h"
#include "language/sc_language.h"
#include "interface/widgets/take_press.h"

namespace {

// Both values are seconds: the wait after a sent line, and the time between two refills of the
// list.
constexpr float kSendPause = 3;
constexpr float kRefill = 1;

}  // namespace

void win_chat::Activate() {
  can_timer = 0;
  can_send = true;
  UpdateChat();
}

void win_chat::UpdateChat() {
  if (!list_chat) return;
  // Cleared before the battle manager is looked up, so without one the list ends up empty instead
  // of showing old lines.
  list_chat->element.clear();
  const sc_game* game = script_windows ? script_windows->script_game.get() : nullptr;
  if (!game) return;
  for (const std::string& line : game->chat) {
    auto e = std::make_shared<ClassGLS>();
    e->text = line;
    e->color = eng::Color::white();
    list_chat->element.push_back(std::move(e));
  }
}

void win_chat::Update() {
  windows* w = script_windows.get();
  if (TakeDownPressed(but_back.get()) && w) return w->ActivateWindow(EnumWindow::none);
  if (TakeDownPressed(but_send.get()) && can_send && label_input && !label_input->text.empty()) {
    can_timer = kSendPause;
    can_send = false;
    if (sc_game* game = w ? w->script_game.get() : nullptr)
      game->AddChatMessage(label_input->text);
    else
      eng::LogWarning("win_chat: no battle manager to send the line to");
    label_input->text.clear();
    UpdateChat();
  }
  float dt = eng::Time::deltaTime();
  // A frame time of zero counts as 16 ms, so the refill and the send pause still run when game
  // time stands still: a pause of 3 seconds then takes about 188 frames.
  if (dt == 0) dt = 0.016f;
  update_timer += dt;
  if (update_timer >= kRefill) {
    UpdateChat();
    update_timer = 0;
  }
  if (can_timer > 0) {
    can_timer -= dt;
    if (can_timer <= 0) {
      can_timer = 0;
      can_send = true;
    }
  }
}

void win_vote::Activate() {
  windows* w = script_windows.get();
  const sc_player_info* who = w ? w->current_player_info.get() : nullptr;
  if (!who) return;
  // The window manager's own language comes first, the shared instance second.
  const sc_language* lang = w->language ? w->language.get() : sc_language::instance.get();
  constexpr auto table = &sc_language::menu_window;
  if (but_apply) but_apply->text = LanguageText(lang, table, 46, "Start voting");
  if (label_reason) label_reason->text = LanguageText(lang, &sc_language::gwn_war_reason, 12, "Reason:");
  if (!label_info) return;
  // A vote type without a case leaves the label's earlier text in place.
  switch (w->current_vote) {
    case EnumVoteType::kick:
      label_info->text = LanguageText(lang, table, 44, "Kick") + " " + who->profile_name + "?";
      break;
    case EnumVoteType::ban:
      label_info->text = LanguageText(lang, table, 43, "Ban") + " " + who->profile_name + " " +
                         LanguageText(lang, table, 45, "for 10 minutes") + "?";
      break;
    default:
      break;
  }
}

void win_vote::Update() {
  windows* w = script_windows.get();
  if (!w) return;
  if (TakeDownPressed(but_back.get())) return w->ActivateWindow(EnumWindow::none);
  if (!TakeDownPressed(but_apply.get())) return;
  // Offline a record has no network object, and a vote needs someone to count it.
  sc_player_info* who = w->current_player_info.get();
  if (who && who->NetView() && w->script_game)
    w->script_game->Vote(who->NetView()->owner(), input_reason ? input_reason->text : std::string(), w->current_vote);
  // The window closes even when no vote could be passed on.
  w->ActivateWindow(EnumWindow::none);
}
