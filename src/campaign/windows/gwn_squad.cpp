// The squad's condition: spirit and stamina out of 1000.
#include <string>

#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_flags.h"
#include "campaign/windows/gwn_links.h"
#include "campaign/windows/gwn_spiritup.h"
#include "campaign/windows/gwn_squad.h"
#include "data/sc_info.h"
#include "interface/lists/gui_inventory_panels.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace squad_window {

// Shows the squad's spirit and stamina as bars out of 1000 and opens the windows that deal with
// each. Update copies the captions, money and both values from the shared objects on each call, so
// the window keeps no state of its own, and then follows at most one button. SetBar writes the
// text and the fill together: 640 gives "640/1000" with 640 of 1000 filled.
void SetBar(gui_bar* b, int value) {
  if (!b) return;
  b->text = std::to_string(value) + "/" + "1000";
  b->count_1 = static_cast<float>(value);
  b->count_0 = 1000;
}

}  // namespace squad_window

// ---- the squad's condition ----

void gwn_squad::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  const sc_info* info = gwn::Info(script_info, w);
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, button_back->text);
  if (button_spirit) button_spirit->text = LanguageText(lang, &sc_language::gwn_other, 47, button_spirit->text);
  if (button_stamina) button_stamina->text = LanguageText(lang, &sc_language::gwn_other, 74, button_stamina->text);
  if (lab_spirit) lab_spirit->text = LanguageText(lang, &sc_language::gwn_info, 3, lab_spirit->text);
  if (lab_stamina) lab_stamina->text = LanguageText(lang, &sc_language::gwn_info, 13, lab_stamina->text);
  // Without the player's info the labels and bars keep their last contents, while the buttons
  // still work.
  if (info) {
    if (lab_money) lab_money->text = std::to_string(info->money);
    squad_window::SetBar(bar_spirit.get(), info->spirit);
    squad_window::SetBar(bar_stamina.get(), info->squad_stamina);
  }
  if (!w) return;
  // The cast to void drops the call's result so that it can stand in a return, and the return
  // keeps a second press in the same call from opening another window.
  if (TakeDownPressed(button_spirit)) return void(w->ActivateWindow(true, static_cast<int>(EnumGWN::up_spirit), true));
  if (TakeDownPressed(button_stamina)) return void(w->ActivateWindow(true, static_cast<int>(EnumGWN::menu_camp), true));
  if (TakeDownPressed(button_back)) w->Back();
}

