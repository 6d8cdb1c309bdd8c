/*
 * Runs the message windows from the state kept in global_windows: the text row, the text put
 * before and after it, and the window to go on to. The larger window closes on a button and
 * decides where the player lands, while the toast counts down in fixed steps and closes itself. A
 * confirmed question is answered through the manager's apply flag, which the asking window reads
 * and lowers itself. The added texts and back_level are reset as they are used, so they do not
 * carry over into the next message.
 */
#include "campaign/windows/gwn_help.h"

#include "ads/sc_ads.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

void gwn_help::Update() {
  global_windows* w = script_windows.get();
  if (!w) return;
  if (!language) language = w->language;
  if (!script_info) script_info = w->script_info;
  const sc_language* lang = language.get();
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, button_back->text);
  if (button_ok) button_ok->text = LanguageText(lang, &sc_language::menu_button, 0, button_ok->text);
  // The row is framed by the two added texts, which lets a caller put a name or a number around a
  // fixed sentence.
  if (label) label->text = w->help_text_0 + LanguageText(lang, &sc_language::gwn_help, w->help_index) + w->help_text_1;
  if (TakeDownPressed(button_back)) {
    w->help_text_0.clear();
    w->help_text_1.clear();
    // These two windows must still be shown after the message, so Back goes on to them instead of
    // returning through the history.
    if (w->back_level == static_cast<int>(EnumGWN::town_loss) || w->back_level == static_cast<int>(EnumGWN::booty)) {
      const int next = w->back_level;
      // Cleared before the window opens, so a later message does not jump there again; -1 means no
      // window is waiting.
      w->back_level = -1;
      w->ActivateWindow(true, next, true);
    } else if (script_info && script_info->add_level) {
      // With a new level pending, the skills window opens with an empty history, so the windows
      // visited before the message are no longer there to return to.
      w->history.clear();
      w->ActivateWindow(true, static_cast<int>(EnumGWN::menu_skills), false);
    } else {
      w->Back();
    }
    return;
  }
  if (TakeDownPressed(button_ok)) {
    w->help_text_0.clear();
    w->help_text_1.clear();
    // The yes is left for the window that asked: gwn_inventory, for one, checks apply together
    // with apply_index and then removes the selected thing.
    w->apply = true;
    w->ActivateWindow(false, 0, true);
    // Unlike Back, which follows just two values, a confirmed message goes on to whichever window
    // is waiting.
    if (w->back_level >= 0) {
      const int next = w->back_level;
      w->back_level = -1;
      w->ActivateWindow(true, next, true);
    }
  }
}

void gwn_help::Reflect(eng::TypeBuilder<gwn_help>& t) {
  t.Field("button_back", &gwn_help::button_back)
      .Field("button_ok", &gwn_help::button_ok)
      .Field("label", &gwn_help::label)
      .Field("script_info", &gwn_help::script_info)
      .Field("language", &gwn_help::language);
}
ENG_DEFINE_COMPONENT(gwn_help)

void gwn_help_simple::Show() { gameObject()->SetActive(true); }

void gwn_help_simple::ButtonFreeMoney() {
  if (M_Ads::sc_ads* ads = M_Ads::sc_ads::instance.get()) ads->ShowRewardedAd(true);
}

void gwn_help_simple::Update() {
  global_windows* w = script_windows.get();
  if (!w) return;
  if (!language) language = w->language;
  // From 3 in steps of 0.0166 the toast lasts 181 updates, about three seconds at 60 frames a
  // second.
  timer -= kStep;
  // A ready-made text wins over the numbered row.
  if (info)
    info->text = !w->help_simple_text.empty()
                     ? w->help_simple_text
                     : LanguageText(language.get(), &sc_language::gwn_help_simple, w->help_simple_index);
  if (button_back) button_back->text = LanguageText(language.get(), &sc_language::menu_button, 2, button_back->text);
  if (TakeDownPressed(button_money)) ButtonFreeMoney();
  if (TakeDownPressed(button_back) || timer <= 0) {
    w->HelpClose();
    // Refilled on closing, since Show does not touch the timer; without this the next toast would
    // close on its first update.
    timer = 3;
  }
}

void gwn_help_simple::Reflect(eng::TypeBuilder<gwn_help_simple>& t) {
  t.Field("button_back", &gwn_help_simple::button_back)
      .Field("button_money", &gwn_help_simple::button_money)
      .Field("info", &gwn_help_simple::info)
      .Field("script_windows", &gwn_help_simple::script_windows)
      .Field("language", &gwn_help_simple::language)
      .Field("timer", &gwn_help_simple::timer)
      .Method("ButtonFreeMoney", &gwn_help_simple::ButtonFreeMoney)
      .Method("Show", &gwn_help_simple::Show);
}
ENG_DEFINE_COMPONENT(gwn_help_simple)
