#pragma once
// The campaign map's window templates, by window id, for the map scene writer: the
// manager's own windows and stubs (campaign_windows.cpp) and the map's screens, the menus,
// world map, info, mail and settings (campaign_screens.cpp).
#include <string>
#include <utility>
#include <vector>

#include "assets.h"

namespace assets::campaign {

inline const std::string kCampaignWindows = "windows/campaign/";

// The screens' templates with the window id each sits under.
std::vector<std::pair<int, Obj>> ScreenWindows();

}  // namespace assets::campaign
