// The business slot chooser.
#include "campaign/windows/gwn_buisnes_empty.h"

#include "campaign/map/sc_global_build.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "campaign/windows/gwn_menu_town.h"
#include "data/sc_info.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

// The button's own text goes in as the fallback, so a missing language row leaves what the layout
// holds.
void gwn_buisnes_empty::Start() {
  global_windows* w = gwn::Manager(script_windows);
  if (button_back) button_back->text = LanguageText(gwn::Language(language, w), &sc_language::menu_button, 2, button_back->text);
}

void gwn_buisnes_empty::Update() {
  global_windows* w = gwn::Manager(script_windows);
  if (!w) return;
  const sc_language* lang = gwn::Language(language, w);
  const sc_global_build* b = town_menus::Build(*w);
  const sc_info* info = w->script_info.get();
  for (size_t i = 0; i < button.size(); ++i) {
    if (!button[i]) continue;
    // Null both without a settlement and past the end of its slots; either way the button is
    // hidden and skipped, so a settlement with 3 slots shows at most buttons 0 to 2.
    const ClassBuildBuisnes* slot = b && i < b->create_buisness.size() ? b->create_buisness[i].get() : nullptr;
    // The layout has no more buttons than slots; one past this settlement's slots is hidden.
    if (button[i]->gameObject()->activeSelf() != (slot != nullptr)) button[i]->gameObject()->SetActive(slot != nullptr);
    if (!slot) continue;
    // Types start at 1; 0 or less reads as empty, and a type with no record in buisnese_create
    // leaves the button's text as it was.
    if (slot->type < 1) {
      button[i]->text = "<< " + LanguageText(lang, &sc_language::gwn_other, 68, "Empty") + " >>";
    } else if (info && static_cast<size_t>(slot->type) < info->buisnese_create.size() && info->buisnese_create[static_cast<size_t>(slot->type)]) {
      button[i]->text = LanguageText(lang, &sc_language::gwn_bisnes, info->buisnese_create[static_cast<size_t>(slot->type)]->name_index);
    }
  }
  if (TakeDownPressed(button_back)) return w->Back();
  for (size_t i = 0; i < button.size(); ++i)
    if (TakeDownPressed(button[i])) {
      // The slot index is stored before the window is activated, so it is already set when the
      // creation window's own activation runs.
      w->buisnese_index = static_cast<int>(i);
      w->ActivateWindow(true, static_cast<int>(EnumGWN::menu_create_bisnes), true);
      return;
    }
}
