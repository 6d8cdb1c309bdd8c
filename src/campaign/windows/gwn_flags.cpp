// The banners.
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

namespace flags_window {

// Money goes through the running game when there is one: the window's own link first, then the one
// kept in info. Without either, the stored sum is lowered directly. The price comes in positive
// and is negated here. Nothing here asks whether the money suffices, so the caller must call
// CheckMoney first.
void Pay(sc_info& info, eng::Ref<sc_global_game>& game, int price) {
  if (sc_global_game* g = game ? game.get() : info.script_global_game.get())
    g->AddMoney(-price, true);
  else
    info.AddMoney(-price);
}

// Update calls this on each frame, so SetEnabled is reached only when the state really changes.
void Enable(gui_button2* b, bool on) {
  if (b && b->enabled() != on) b->SetEnabled(on);
}

}  // namespace flags_window

// ---- banners ----

void gwn_flags::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  sc_info* info = gwn::Info(script_info, w);
  if (!inv_flags || !info) return;
  inv_flags->Reset();
  // At least one column, so the row count below never divides by zero.
  const float columns = inv_flags->scale.x >= 1 ? inv_flags->scale.x : 1;
  const int used = info->player_global_unit ? info->player_global_unit->flag : 0;
  for (size_t i = 0; i < info->flag.size(); ++i) {
    const ClassFlag* f = info->flag[i].get();
    // Empty records are skipped, so a row's position can differ from its banner number: with
    // record 1 empty, banner 2 sits at position 1. That is why index is stored in the entry and
    // used for every lookup later.
    if (!f) continue;
    auto e = std::make_shared<ClassISObject>();
    e->index = static_cast<int>(i);
    e->price = f->price;
    e->res_image = f->res_image;
    if (f->res_image && !f->res_image->path.empty()) e->image = f->res_image->Load();
    // The order of the cases matters: entry 0 keeps its own caption even while it is the one in
    // use, the carried banner comes before the bought ones, and a priced banner not yet bought
    // gets no status text. Free banners fall through to the last case.
    if (i == 0)
      e->text_0 = LanguageText(lang, &sc_language::gwn_other, 32, "No flag");
    else if (static_cast<int>(i) == used)
      e->text_0 = LanguageText(lang, &sc_language::gwn_other, 31, "Used");
    else if (!f->buyed && f->price != 0)
      e->text_0.clear();
    else
      e->text_0 = LanguageText(lang, &sc_language::gwn_other, 29, "Bought");
    inv_flags->objects.push_back(e);
  }
  // Rows rounded up, plus one spare: 8 banners in 3 columns give (8 + 3 - 1) / 3 = 3.33, cut to 3,
  // so the height becomes 4.
  inv_flags->scale.y = static_cast<float>(static_cast<int>((inv_flags->objects.size() + columns - 1) / columns) + 1);
  inv_flags->Sort2();
  // Remembered so that the next Update does not take the rebuilt list for a new selection.
  select_seen_ = inv_flags->select_num;
  CheckFightSpirit();
}

void gwn_flags::CheckFightSpirit() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  const sc_info* info = gwn::Info(script_info, w);
  if (!lab_fight_spirit || !inv_flags || !info) return;
  // A negative selection turns into a huge unsigned number, fails the size check below and leaves
  // f null, which hides the label.
  const size_t s = static_cast<size_t>(inv_flags->select_num);
  const ClassFlag* f = nullptr;
  if (s < inv_flags->objects.size() && inv_flags->objects[s]) {
    const int index = inv_flags->objects[s]->index;
    if (index >= 0 && static_cast<size_t>(index) < info->flag.size()) f = info->flag[static_cast<size_t>(index)].get();
  }
  const bool show = f && f->fight_spirit >= 1;
  if (lab_fight_spirit->enabled() != show) lab_fight_spirit->SetEnabled(show);
  if (show)
    lab_fight_spirit->text =
        "+" + std::to_string(f->fight_spirit) + " " + LanguageText(lang, &sc_language::gwn_other, 67, "to fighting spirit");
}

void gwn_flags::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  sc_info* info = gwn::Info(script_info, w);
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, button_back->text);
  if (button_buy) button_buy->text = LanguageText(lang, &sc_language::other, 5, button_buy->text);
  if (button_use) button_use->text = LanguageText(lang, &sc_language::gwn_other, 30, button_use->text);
  if (lab_money && info) lab_money->text = std::to_string(info->money);
  if (!w || !info || !inv_flags) return;
  // Two signals count as a new selection: the list's own flag, lowered here so it is handled once,
  // and a changed number.
  if (inv_flags->select || inv_flags->select_num != select_seen_) {
    inv_flags->select = false;
    select_seen_ = inv_flags->select_num;
    CheckFightSpirit();
  }
  // The selected banner and its record.
  const size_t s = static_cast<size_t>(inv_flags->select_num);
  ClassISObject* entry = s < inv_flags->objects.size() ? inv_flags->objects[s].get() : nullptr;
  // A non-null f implies a non-null entry, which the buy and use branches below rely on.
  ClassFlag* f = entry && entry->index >= 0 && static_cast<size_t>(entry->index) < info->flag.size()
                     ? info->flag[static_cast<size_t>(entry->index)].get()
                     : nullptr;
  // Buy only what is not bought and has a price; use what is bought or free.
  const bool buyable = f && !f->buyed && f->price != 0;
  flags_window::Enable(button_buy.get(), buyable);
  flags_window::Enable(button_use.get(), f && !buyable);
  if (TakeDownPressed(button_back)) return w->Back();
  if (TakeDownPressed(button_buy) && buyable) {
    // Too little money ends here with a message, before the banner or the sum has changed.
    if (!info->CheckMoney(f->price)) return w->Help(0, false);
    f->buyed = true;
    // Buying changes just this row's text, so the list is not rebuilt and the selection stays. The
    // buttons swap on the next frame, when buyable is worked out again.
    entry->text_0 = LanguageText(lang, &sc_language::gwn_other, 29, "Bought");
    flags_window::Pay(*info, script_game, f->price);
    return;
  }
  if (TakeDownPressed(button_use) && f && !buyable && info->player_global_unit) {
    info->player_global_unit->flag = entry->index;
    if (info->script_global_player) info->script_global_player->ActivateFlag();
    // The "Used" caption has to move from the old row to the new one, so the whole list is
    // rebuilt.
    Activate();
  }
}
