#pragma once
// The loading scene's pictures and loop (loading_scene.cpp) and the menu's loading window
// (menu_windows_loading.cpp), written by the "menu_loading" module.
#include <string>

#include "assets.h"

namespace assets {

inline const std::string kLoadingArt = "menu/loading/";
inline const std::string kLoadingFill = kLoadingArt + "bar_fill";    // the bar's fill
inline const std::string kLoadingFrame = kLoadingArt + "bar_frame";  // the bar's frame, over the fill
inline const std::string kLoadingLoop = kLoadingArt + "loop";        // plays while a scene loads
inline const std::string kLoadingWindow = "menu/windows/loading";    // menu window 15

bool WriteLoadingArt(const Context& c);
bool WriteLoadingWindow(const Context& c);

}  // namespace assets
