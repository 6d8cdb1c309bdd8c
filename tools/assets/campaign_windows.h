#pragma once
// The campaign window manager's part of the map scene: the window table (84 entries by
// window id) and the seven background entries, the manager's own windows (the message and
// question windows, the rating window, the toasts and the message popup), the closable
// stand-in of every id without a window yet, and the top bar's icons.
#include <string>

#include "assets.h"
#include "campaign_screens.h"

namespace assets::campaign {

inline const std::string kCampaignArt = kCampaignWindows + "art/";

// "window" and "window_fon" of global_windows: each id's template and its clock and switches.
Json WindowTable();
Json WindowFonTable();
// The manager's scene objects under "Windows": the windows' canvas, the background windows'
// parent, the backdrop camera, both toasts and the message popup.
void AddManagerObjects(Obj& windows);
// The fields of global_windows that name those objects and the map's own.
Json ManagerFields();

// The top bar's picture of difficulty level 0 to 4 (sc_info.res_icon_difficulty).
std::string DifficultyIcon(int level);

// Every template under windows/campaign/ (the screens' too) and the top bar's icons.
bool WriteWindows(const Context& c);

}  // namespace assets::campaign
