// The campaign map's profile and options windows are the menu's: the same components, so
// the same templates, written where the campaign window table can name them.
#include "menu_campaign_windows.h"

#include "battle.h"
#include "menu_slots.h"

namespace assets::menu_campaign {

bool WriteWindows(const Context& c) {
  const bool profile = WriteJson(c, kProfile + ".json", Template(menu_slots::ProfileWindow()));
  const bool options = WriteJson(c, kOptions + ".json", Template(battle::OptionsWindow()));
  const bool fight = WriteJson(c, kFightSettings + ".json", Template(menu_slots::FightSettingsWindow()));
  return profile && options && fight;
}

}  // namespace assets::menu_campaign
