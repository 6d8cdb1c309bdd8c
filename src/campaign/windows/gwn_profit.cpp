// The weekly profit report.
#include "campaign/windows/gwn_profit.h"

#include <string>

#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "data/sc_info.h"
#include "engine/audio/audio.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

// Fills the weekly accounts list and handles its Back button. Opening the window rebuilds the list
// from the game's profit rows, pushing one entry per row onto each of five parallel columns, so
// one index means the same row in all of them. Update keeps the button caption current and, on
// Back, calls the window manager before it starts the saves.
void gwn_profit::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* info = gwn::Info(script_info, w);
  const sc_language* lang = gwn::Language(language, w);
  const sc_global_game* game = gwn::Game(script_game);
  if (auto* sound = GetComponent<eng::AudioSource>()) sound->Play();
  if (!list) return;
  gui_list2& l = *list;
  // Emptied before the game is checked, so without a game the list shows no rows instead of those
  // from the last opening.
  l.texture_icon.clear();
  l.text_0.clear();
  l.text_1.clear();
  l.text_2.clear();
  l.colors.clear();
  if (!game) return;
  for (const auto& row : game->profit) {
    if (!row) continue;
    eng::AssetRef<eng::Texture> icon;
    std::string name;
    // For this type, type2 is an index into info->unit. If it is out of range or the slot is
    // empty, the row is still added, with a blank icon and name.
    if (row->type == 22) {
      // A hero's wage: his portrait and name.
      if (info && row->type2 >= 0 && static_cast<size_t>(row->type2) < info->unit.size() && info->unit[static_cast<size_t>(row->type2)]) {
        const ClassUnit& u = *info->unit[static_cast<size_t>(row->type2)];
        if (u.image) icon = u.image->Load();
        name = u.name_text;
      }
    } else {
      if (w && w->res_icons_profit && row->type >= 0 && static_cast<size_t>(row->type) < w->res_icons_profit->path.size())
        icon = w->res_icons_profit->Load(row->type);
      name = LanguageText(lang, &sc_language::gwn_profit, row->type);
    }
    l.texture_icon.push_back(icon);
    l.text_0.push_back(name);
    // Negative numbers bring their own minus sign, so just the plus is added: 250 gives "+250" in
    // yellow, -40 gives "-40" in red. Zero counts as not positive and shows as a red "0".
    l.text_1.push_back(row->money > 0 ? "+" + std::to_string(row->money) : std::to_string(row->money));
    l.colors.push_back(row->money > 0 ? eng::Color::yellow() : eng::Color::red());
    l.text_2.push_back(row->text);
  }
}

void gwn_profit::Update() {
  global_windows* w = gwn::Manager(script_windows);
  if (!w) return;
  const sc_language* lang = gwn::Language(language, w);
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, button_back->text);
  if (TakeDownPressed(button_back)) {
    w->ActivateWindow(false, 0, true);
    if (sc_global_game* game = gwn::Game(script_game)) game->VisualSave();
    if (sc_info* info = gwn::Info(script_info, w)) info->Invoke("Save", 0.1f);
  }
}
