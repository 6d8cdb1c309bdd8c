// The spirit boosts.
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

namespace spiritup_window {

// Sells spirit boosts whose effect shrinks with each purchase of the same offer. Update works out
// the gain once, shows it, and on a buy press grants that same amount, charges the price and
// raises the offer's counter. Pay charges through the campaign game when one is linked here or in
// the player's info, and otherwise takes the money from the info directly.
void Pay(sc_info& info, eng::Ref<sc_global_game>& game, int price) {
  if (sc_global_game* g = game ? game.get() : info.script_global_game.get())
    g->AddMoney(-price, true);
  else
    info.AddMoney(-price);
}

}  // namespace spiritup_window

// ---- spirit boosts ----

int gwn_spiritup::Gain() const {
  if (!inventory || inventory->objects.empty()) return 0;
  const int s = inventory->select_num;
  if (s < 0 || static_cast<size_t>(s) >= inventory->objects.size() || !inventory->objects[static_cast<size_t>(s)]) return 0;
  // An offer without a counter counts as 0, and 0 must leave before the division below.
  const int c = static_cast<size_t>(s) < type.size() ? type[static_cast<size_t>(s)] : 0;
  if (c == 0) return 0;
  // Both divisions drop the remainder. A price of 1000 gives 10 at counter 1, 5 at counter 2 and 3
  // at counter 3.
  return inventory->objects[static_cast<size_t>(s)]->price / 100 / c;
}

void gwn_spiritup::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  sc_info* info = gwn::Info(script_info, w);
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, button_back->text);
  if (button_buy) button_buy->text = LanguageText(lang, &sc_language::gwn_other, 30, button_buy->text);
  if (lab_money && info) lab_money->text = std::to_string(info->money);
  if (inventory)
    for (size_t i = 0; i < inventory->objects.size() && i < 3; ++i)
      if (auto& o = inventory->objects[i]) o->text_0 = LanguageText(lang, &sc_language::gwn_spirit, static_cast<int>(i), o->text_0);
  const int gain = Gain();
  if (lab_spirit) lab_spirit->text = LanguageText(lang, &sc_language::gwn_info, 3, "Fighting spirit") + " +" + std::to_string(gain);
  if (!w) return;
  if (TakeDownPressed(button_back)) return w->Back();
  if (TakeDownPressed(button_buy) && info && inventory && !inventory->objects.empty()) {
    // A negative selection turns into a huge number in this cast, so the single upper bound test
    // rejects it too.
    const size_t s = static_cast<size_t>(inventory->select_num);
    if (s >= inventory->objects.size() || !inventory->objects[s]) return;
    const int price = inventory->objects[s]->price;
    // The money is checked before anything changes, so a refused purchase leaves spirit and
    // counter alone.
    if (!info->CheckMoney(price)) return w->Help(0, false);
    // A boost that adds nothing (counter 0, spirit full) still costs its price.
    if (sc_global_game* g = gwn::Game(script_game)) g->AddSpirit(gain);
    spiritup_window::Pay(*info, script_game, price);
    // Raised after the gain was granted, so the lower value applies from the next purchase on.
    if (s < type.size()) ++type[s];
  }
}

