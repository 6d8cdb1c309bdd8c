// The squad menu: the squad skills with who provides each.
#include <string>

#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "campaign/windows/gwn_many_units.h"
#include "campaign/windows/gwn_squad_menu.h"
#include "campaign/windows/gwn_unit_info.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "interface/lists/gui_list.h"
#include "interface/lists/gui_units_info.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

// ---- the squad menu ----

void gwn_squad_menu::Start() {
  global_windows* w = gwn::Manager(script_windows);
  // The captions are set once, at the start. Without a manager the shared language instance is
  // used, so the buttons can still get their texts.
  const sc_language* lang = w ? w->language.get() : sc_language::instance.get();
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, button_back->text);
  if (button_squad) button_squad->text = LanguageText(lang, &sc_language::global_menu, 2, button_squad->text);
  if (button_info) button_info->text = gwn::Caption(lang, static_cast<int>(EnumLanguageType::gwn_open_windows), 1, 1, button_info->text);
  if (button_advisor) button_advisor->text = LanguageText(lang, &sc_language::gwn_other, 77, button_advisor->text);
  if (button_camp) button_camp->text = LanguageText(lang, &sc_language::gwn_other, 78, button_camp->text);
}

// Fills one label per skill from the unit the manager currently points at, as name, value and,
// where one is found, the provider in brackets. Without a manager or a unit it returns early and
// the labels keep their old texts.
void gwn_squad_menu::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  if (!w || !w->global_unit) return;
  const sc_language* lang = w->language.get();
  sc_info* info = w->script_info.get();
  const ClassGlobalMapUnit& army = *w->global_unit;
  struct Row {
    EnumSkill skill;
    int value;
    // A pointer lets null mean that the skill has no single provider, which differs from a
    // provider number that matches no group. It points into the army itself and is used only
    // within this call.
    const int* provider;  // the group that provides it; none for the squad's sums
  };
  // The order of the rows is the order of the labels: label 0 shows engineering, label 9
  // packaging, label 12 booting. Moving a row or a label changes which skill stands where, while
  // the skill's name follows the enum value in the row.
  const Row rows[13] = {{EnumSkill::Engineering, army.engineering, &army.enginer},
                        {EnumSkill::Tactics, army.tactics, &army.tactic},
                        {EnumSkill::Scouting, army.scouting, &army.scout},
                        {EnumSkill::Surgery, army.surgery, &army.surgeon},
                        {EnumSkill::Bandaging, army.bandaging, &army.bandager},
                        {EnumSkill::Veterinary, army.veterinary, &army.veterinar},
                        {EnumSkill::Training, army.training, &army.trainer},
                        {EnumSkill::Trading, army.trading, &army.trader},
                        {EnumSkill::Shipping, army.shipping, &army.shipper},
                        {EnumSkill::Packaging, army.packaging, nullptr},
                        {EnumSkill::AnimalCare, army.animalcare, nullptr},
                        {EnumSkill::WeaponCare, army.weaponcare, &army.weaponcarer},
                        {EnumSkill::Booting, army.booting, nullptr}};
  // Both limits are needed: a shorter label list shows just the first skills, and labels past the
  // thirteenth are left alone.
  for (size_t i = 0; i < label_skill.size() && i < 13; ++i) {
    gui_new_label* l = label_skill[i].get();
    if (!l) continue;
    const Row& r = rows[i];
    std::string text = LanguageText(lang, &sc_language::skills, static_cast<int>(r.skill)) + " - " + std::to_string(r.value);
    // The provider is a position in the army's unit list, and the sign is tested before the cast.
    // In a list of five, provider 2 reads unit[2], while -1 and 5 add no name and leave the skill
    // and its value on the label.
    if (r.provider && info && *r.provider >= 0 && static_cast<size_t>(*r.provider) < army.unit.size() &&
        army.unit[static_cast<size_t>(*r.provider)]) {
      // The lookup can throw. Catching it inside the loop costs this row its provider's name only,
      // and the remaining labels are still filled.
      try {
        if (auto u = info->GetClanUnit(*army.unit[static_cast<size_t>(*r.provider)]))
          text += " (" + u->name_text + ")";
      } catch (const std::exception&) {
        eng::LogWarning("gwn_squad_menu: the provider of skill " + std::to_string(static_cast<int>(r.skill)) +
                        " is not a unit of its clan");
      }
    }
    l->text = text;
  }
}

void gwn_squad_menu::Update() {
  global_windows* w = gwn::Manager(script_windows);
  if (!w) return;
  // The buttons are tested in turn and a handled press leaves the method, so one call opens or
  // closes at most one window.
  if (TakeDownPressed(button_back)) return w->Back();
  if (TakeDownPressed(button_squad)) {
    // The manager's fields are set before the units window is opened, so that it starts with the
    // squad type, the price and the player's own unit.
    w->type_units = EnumGwnTypeUnits::squad;
    w->unit_price = 5;
    w->body_screen_interior = 0;
    // This is the same field Activate reads for the skills, so from here on the manager points at
    // the player's army.
    if (w->script_info) w->global_unit = w->script_info->player_global_unit;
    w->ActivateWindow(true, static_cast<int>(EnumGWN::units), true);
    return;
  }
  if (TakeDownPressed(button_info)) return void(w->ActivateWindow(true, static_cast<int>(EnumGWN::squad_menu_info), true));
  if (TakeDownPressed(button_advisor)) return void(w->ActivateWindow(true, static_cast<int>(EnumGWN::menu_advisor), true));
  if (TakeDownPressed(button_camp)) w->ActivateWindow(true, static_cast<int>(EnumGWN::menu_camp), true);
}

