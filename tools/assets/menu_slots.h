#pragma once
// The menu's choice and save-slot windows (content/menu/windows/) and the pictures of the
// eras, maps and game modes they show (content/menu/choice/), which the content database's
// lists name (banneret-make-content).
#include <string>

#include "assets.h"

namespace assets::menu_slots {

inline const std::string kWindows = "menu/windows/";
inline const std::string kArt = "menu/choice/";
inline constexpr int kGameModes = 12;  // EnumGameMod 0..11
inline constexpr int kMaps = 5;
inline constexpr int kEras = 2;

inline std::string EraPicture(int era) { return kArt + "era_" + std::to_string(era); }
inline std::string MapPicture(int map) { return kArt + "map_" + std::to_string(map); }
inline std::string ModePicture(int mode) { return kArt + "mode_" + std::to_string(mode); }

// The template files this module writes, by window id: 3 language, 8 save slots, 9 eras,
// 13 maps, 14 game modes, 21 custom battle settings, 17 profile.
const char* const kTemplates[] = {"language", "save_slots", "mods", "maps", "game_mods", "cb_settings", "profile"};

bool Run(const Context& c);
// The profile window (wn_profile): the menu's window 17 and the campaign's 77.
Obj ProfileWindow();
// The campaign's battle settings in their canvas form (wn_fight_settings).
Obj FightSettingsWindow();
// The tutorials (wn_tutorials): the menu's window 6.
Obj TutorialsWindow();
// The custom battle's set-up (wn_custom_battle): the battle scene's window 13.
Obj CustomBattleSetupWindow();

}  // namespace assets::menu_slots
