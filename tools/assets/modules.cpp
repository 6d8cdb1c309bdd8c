/*
 * Holds the registry that pairs module names and output paths with the functions that generate
 * them, and the link step that runs over an sc_info. Modules builds its table once, on the first
 * call, and hands out a reference to that same table afterwards. A generator takes the Context and
 * reports success as a bool, while LinkModels changes the info it is given and reports nothing.
 */
#include "modules.h"

#include "ads_parts.h"
#include "battle_hud.h"
#include "battle_katel.h"
#include "battle_modes.h"
#include "campaign_windows.h"
#include "loading_art.h"
#include "menu_slots.h"
#include "menu_windows.h"

namespace assets {

const std::vector<Module>& Modules() {
  static const std::vector<Module> modules = {
      {"shapes", {"meshes/shapes"}, RunShapes},
      {"figures", {"figures/man", "figures/outfit"}, RunFigures},
      {"clips", {"animation/man"}, RunClips},
      {"horse", {"figures/horse", "animation/horse"}, RunHorse},
      {"weapons", {"figures/weapons", "figures/projectiles"}, RunWeapons},
      {"siege", {"figures/siege", "animation/siege"}, RunSiege},
      {"siege_old", {"figures/siege_old"}, RunSiegeOld},
      {"terrain", {"terrain", "figures/scenery", "scenes"}, RunTerrain},
      {"battle", {"battle"},
       [](const Context& c) {
         const bool ok = RunBattle(c);
         // RunBattle's result joins last, so these writers still run after it has failed, while a
         // failing writer skips those behind it.
         return battle::WriteRoundTemplates(c) && battle::WriteKatel(c) && battle::WriteHud(c) &&
                battle::WriteSquadMapArt(c) && ok;
       }},
      // The main menu's window templates (menu/windows/<name>.json), the choice windows'
      // pictures (menu/choice/) and the loading bar's art (menu/loading/).
      {"menu", {"menu"},
       [](const Context& c) {
         // Both results are kept before the chain below, so a failure in one still lets the other
         // run.
         const bool core = menu::WriteCoreWindows(c);
         const bool slots = menu_slots::Run(c);
         return WriteLoadingWindow(c) && WriteLoadingArt(c) && core && slots;
       }},
      // The campaign map's window templates and the top bar's icons (windows/campaign/).
      {"campaign_windows", {"windows/campaign"}, campaign::WriteWindows},
      // The countdown overlay's background.
      {"ads", {"ad_white_fon.png"}, ads::WriteArt},
  };
  return modules;
}

void LinkModels(sc_info& info) {
  LinkFigures(info);
  LinkHorse(info);
  LinkWeapons(info);
  LinkSiege(info);
  LinkGlobalMap(info);
}

}  // namespace assets
