// The trainers window.
#include "campaign/windows/gwn_trainers.h"

#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "data/sc_info.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_tumbler.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

// Hires and sacks trainers by changing the count in the save record, and switches the training
// messages on or off there. Activate sets the buttons from that record, and Update calls it again
// after each change of the count, so the limits of 0 and kMaxTrainers show at once. Without a save
// record neither method does anything.
void gwn_trainers::Activate() {
  sc_info* info = gwn::Info(script_info, gwn::Manager(script_windows));
  if (!info || !info->save_info) return;
  const ClassSaveInfo& s = *info->save_info;
  if (button_recruit) button_recruit->SetEnabled(s.trainers < kMaxTrainers);
  // The stored setting goes into the tumbler here, at opening; Update copies it the other way
  // after a click.
  if (button_mail) button_mail->pressed = s.mail_trainers;
  if (button_sack) button_sack->SetEnabled(s.trainers > 0);
}

void gwn_trainers::Update() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* info = gwn::Info(script_info, w);
  const sc_language* lang = gwn::Language(language, w);
  if (!w || !info || !info->save_info) return;
  ClassSaveInfo& s = *info->save_info;
  // Takes a pointer to a table member of sc_language, so one helper serves the different text
  // tables below.
  const auto text = [lang](std::shared_ptr<ClassLanguage> sc_language::*table, int row) {
    return LanguageText(lang, table, row);
  };
  if (lab_money) lab_money->text = std::to_string(info->money);
  if (button_back) button_back->text = text(&sc_language::menu_button, 2);
  if (button_recruit) button_recruit->text = text(&sc_language::gwn_town, 9);
  if (lab_name) lab_name->text = text(&sc_language::gwn_town, 9);
  if (button_sack) button_sack->text = text(&sc_language::gwn_other, 54);
  if (button_mail) button_mail->text = text(&sc_language::other, 32);
  if (lab_info) lab_info->text = text(&sc_language::gwn_other, 35);
  if (lab_price) lab_price->text = text(&sc_language::other, 4) + " - " + std::to_string(price);
  // price2 is display only in this window; no salary is charged here.
  if (lab_price2) lab_price2->text = text(&sc_language::other, 30) + " - " + std::to_string(price2);
  if (lab_count) lab_count->text = text(&sc_language::other, 31) + " - " + std::to_string(s.trainers);
  if (TakeDownPressed(button_back)) return w->Back();
  if (TakeDownPressed(button_recruit) && s.trainers < kMaxTrainers) {
    if (info->money < price) {
      w->Help(0, false);
    } else {
      ++s.trainers;
      // A running game takes the payment through its own AddMoney; without one the sum is
      // subtracted directly.
      if (sc_global_game* g = sc_global_game::instance.get()) g->AddMoney(-price, true);
      else info->money -= price;
      Activate();
    }
  }
  if (TakeDownPressed(button_sack) && s.trainers > 0) {
    // Sacking gives no money back.
    --s.trainers;
    Activate();
  }
  if (button_mail && button_mail->down_pressed) {
    button_mail->down_pressed = false;
    // pressed already holds the state after the click, so it is stored as it is, without
    // inverting.
    s.mail_trainers = button_mail->pressed;
  }
}
