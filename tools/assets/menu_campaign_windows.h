#pragma once
// The campaign map's profile (window 77) and options (window 83) templates.
#include <string>

#include "assets.h"

namespace assets::menu_campaign {

inline const std::string kProfile = "menu/campaign/profile";       // window 77, wn_profile
inline const std::string kOptions = "menu/campaign/menu_options";  // window 83, wn_options
// The canvas form of window 13 (wn_fight_settings); the map's table shows the older form.
inline const std::string kFightSettings = "menu/campaign/fight_settings";

bool WriteWindows(const Context& c);

}  // namespace assets::menu_campaign
