/*
 * Keeps the one screen size that width() and height() return, 1280 by 720 until set.
 */
#include "engine/gui/screen.h"

#include <algorithm>

namespace eng::Screen {
namespace {
int g_width = 1280;
int g_height = 720;
}  // namespace

int width() { return g_width; }
int height() { return g_height; }
void SetSize(int w, int h) {
  g_width = std::max(w, 1);
  g_height = std::max(h, 1);
}

}  // namespace eng::Screen
