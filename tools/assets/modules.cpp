#include "modules.h"

#include "battle_hud.h"
#include "battle_katel.h"
#include "battle_modes.h"
#include "loading_art.h"
#include "menu_slots.h"

namespace assets {

const std::vector<Module>& Modules() {
  static const std::vector<Module> modules = {
      {"shapes", {"meshes/shapes"}, RunShapes},
      {"figures", {"figures/man", "figures/outfit"}, RunFigures},
      {"clips", {"animation/man"}, RunClips},
      {"horse", {"figures/horse", "animation/horse"}, RunHorse},
      {"weapons", {"figures/weapons", "figures/projectiles"}, RunWeapons},
      {"siege", {"figures/siege", "animation/siege"}, RunSiege},
      {"terrain", {"terrain", "figures/scenery", "scenes"}, RunTerrain},
      {"battle", {"battle"},
       [](const Context& c) {
         const bool ok = RunBattle(c);
         return battle::WriteRoundTemplates(c) && battle::WriteKatel(c) && battle::WriteHud(c) &&
                battle::WriteSquadMapArt(c) && ok;
       }},
      // Its own files of the shared menu window folder, and its pictures.
      {"menu_slots",
       [] {
         std::vector<std::string> roots = {menu_slots::kArt.substr(0, menu_slots::kArt.size() - 1)};
         for (const char* t : menu_slots::kTemplates) roots.push_back(menu_slots::kWindows + t + ".json");
         return roots;
       }(),
       menu_slots::Run},
      // The loading window's file sits among the other menu windows: the module owns only it.
      {"menu_loading", {"menu/loading", kLoadingWindow + ".json"},
       [](const Context& c) { return WriteLoadingWindow(c) && WriteLoadingArt(c); }},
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
