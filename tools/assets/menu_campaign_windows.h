#pragma once
// The campaign map's profile (window 77) and options (window 83) templates.
#include <string>

#include "assets.h"

namespace assets::menu_campaign {

inline const std::string kProfile = "menu/campaign/profile";       // window 77, wn_profile
inline const std::string kOptions = "menu/campaign/menu_options";  // window 83, wn_options

bool WriteWindows(const Context& c);

}  // namespace assets::menu_campaign
