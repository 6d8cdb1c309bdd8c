#pragma once
// The screen's size and a touch's point measured from the top left, as the touch
// controls measure (the touches come from the bottom left).
#include "engine/gui/screen.h"
#include "engine/input/input.h"
#include "engine/math/math.h"

namespace touch_screen {

inline float ScreenW() { return static_cast<float>(eng::Screen::width()); }
inline float ScreenH() { return static_cast<float>(eng::Screen::height()); }
inline eng::Vector2 ScreenPoint(const eng::Touch& t) { return {t.position.x, ScreenH() - t.position.y}; }

}  // namespace touch_screen
