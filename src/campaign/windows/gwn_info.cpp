// The standing, mail and difficulty windows.
#include "campaign/windows/gwn_info.h"

#include <string>

#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace {

// The button's present caption is passed as the fallback text. The button is taken by reference,
// so callers check it for null first.
std::string BackCaption(const sc_language* lang, const gui_button2& back) {
  return LanguageText(lang, &sc_language::menu_button, 2, back.text);
}

// Null for a number outside the list and also for an empty entry, so callers need a single check.
const ClassClan* ClanAt(const sc_info& info, int clan) {
  if (clan < 0 || static_cast<size_t>(clan) >= info.clan.size()) return nullptr;
  return info.clan[static_cast<size_t>(clan)].get();
}

}  // namespace

// Each part stands on its own links: the captions and bars are refreshed even without a manager,
// which only the way back needs.
void gwn_info::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  const sc_info* info = gwn::Info(script_info, w);
  if (button_back) button_back->text = BackCaption(lang, *button_back);
  // The language row of each caption; the fifth does not follow the others but is row 8. The order
  // has to match values below, or a bar would stand under another bar's caption.
  static const int kRows[] = {0, 1, 2, 3, 8};
  for (size_t i = 0; i < label.size() && i < 5; ++i)
    if (gui_label* l = label[i].get()) l->text = LanguageText(lang, &sc_language::gwn_info, kRows[i], l->text);
  if (info) {
    const int values[] = {info->fame, info->respect, info->throne, info->spirit, info->lord_support};
    for (size_t i = 0; i < bar.size() && i < 5; ++i)
      if (gui_bar* b = bar[i].get()) {
        // Shown as it is past 1000; the bar's drawing limits the fill.
        b->text = std::to_string(values[i]) + "/" + std::to_string(1000);
        // count_1 is the filled amount and count_0 the full length. A fame of 1200 reads
        // "1200/1000" and is handed to the bar uncut.
        b->count_1 = static_cast<float>(values[i]);
        b->count_0 = 1000;
      }
  }
  if (TakeDownPressed(button_back) && w) w->Back();
}

void gwn_mail::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  const sc_info* info = gwn::Info(script_info, w);
  if (button_back) button_back->text = BackCaption(lang, *button_back);
  if (label && w && info && w->mail) {
    // The line needs both sides: the clan that acted, and the place with the clan that owns it. If
    // one of them cannot be found, the label is not rewritten.
    const ClassClan* actor = ClanAt(*info, w->mail->clan);
    const sc_global_unit* place = w->mail->unit.get();
    const ClassGlobalMapUnit* u = place ? place->global_unit.get() : nullptr;
    const ClassClan* owner = u ? ClanAt(*info, u->clan) : nullptr;
    if (actor && u && owner) {
      const std::string row = LanguageText(lang, &sc_language::gwn_mail, w->mail_index);
      // The unit count stands inside the owner's colour, right after the place's name.
      const std::string count = " (" + std::to_string(u->unit_count) + ")";
      label->text = "<color=" + Functions::GetColorTeg(actor->color) + ">" + actor->name_text + "</color> " + row +
                    " <color=" + Functions::GetColorTeg(owner->color) + ">" + u->name_text + count + "</color>";
      // The same words without the colour tags, so the shadow does not take on the clans' colours.
      // Any change to the line above must be repeated here.
      label->text_shadow = actor->name_text + " " + row + " " + u->name_text + count;
    } else if (label->text.empty()) {
      // The single space set below makes the label non-empty, so the warning is logged once and
      // not on every frame. A label that already has text keeps it.
      eng::LogWarning("gwn_mail: the message names no clan or place it can show");
      label->text = " ";
    }
  }
  if (button_back && TakeDownPressed(button_back) && w) w->ActivateWindow(false, 0, true);
}

void gwn_menu_difficulty::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  const sc_info* info = gwn::Info(script_info, w);
  // Without a save record the labels keep what they had.
  if (!info || !info->save_info) return;
  const ClassSaveInfo& s = *info->save_info;
  // Accepts a missing label, so a layout may leave out some of the statistics.
  const auto set = [](gui_label* l, const std::string& caption, int count) {
    if (l) l->text = caption + " - " + std::to_string(count);
  };
  set(lab_kills.get(), LanguageText(lang, &sc_language::gwn_other, 71, "Kills"), s.kills);
  set(lab_deaths.get(), LanguageText(lang, &sc_language::gwn_other, 101, "Wounds"), s.deaths);
  // One weapon's pair of labels with its counts; row is the line of object_name that gives the
  // weapon's name. The labels are held by reference, so the table must not outlive this call.
  struct Weapon {
    int row;
    eng::Ref<gui_label>& kills;
    int kills_count;
    eng::Ref<gui_label>& deaths;
    int deaths_count;
  };
  // The rows are object numbers, not positions, hence the gaps. Keep the four fields of a line on
  // the same weapon: with 12 bow kills, the first line writes the name from row 7 followed by " -
  // 12".
  const Weapon weapons[] = {{7, lab_kills_bow, s.kills_bow, lab_deaths_bow, s.deaths_bow},
                            {4, lab_kills_sword, s.kills_sword, lab_deaths_sword, s.deaths_sword},
                            {5, lab_kills_axe, s.kills_axe, lab_deaths_axe, s.deaths_axe},
                            {6, lab_kills_spear, s.kills_spear, lab_deaths_spear, s.deaths_spear},
                            {35, lab_kills_mace, s.kills_mace, lab_deaths_mace, s.deaths_mace},
                            {51, lab_kills_crossbow, s.kills_crossbow, lab_deaths_crossbow, s.deaths_crossbow}};
  for (const Weapon& k : weapons) {
    // Kills and wounds share the weapon's name, so it is looked up once for both labels.
    const std::string name = LanguageText(lang, &sc_language::object_name, k.row);
    set(k.kills.get(), name, k.kills_count);
    set(k.deaths.get(), name, k.deaths_count);
  }
}

void gwn_menu_difficulty::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  sc_info* info = gwn::Info(script_info, w);
  if (button_back) button_back->text = BackCaption(lang, *button_back);
  if (info) {
    if (box_difficulty)
      box_difficulty->text = LanguageText(lang, &sc_language::gwn_other, 27, "Difficulty") + " - " +
                             LanguageText(lang, &sc_language::gwn_difficulty, info->difficulty);
    // The difficulty doubles as the index of the icon, so it is checked against the number of
    // paths first; a level outside them leaves the present icon in place.
    if (lab_difficulty && info->res_icon_difficulty && info->difficulty >= 0 &&
        static_cast<size_t>(info->difficulty) < info->res_icon_difficulty->path.size())
      lab_difficulty->texture = info->res_icon_difficulty->LoadAsync(info->difficulty);
  }
  if (TakeDownPressed(button_back) && w) w->Back();
}
