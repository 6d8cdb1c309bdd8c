#pragma once
// Text measuring and rasterising with SDL2_ttf, cached per font file, size and style.
// Works headless. Fonts come from assets; the default font covers Latin and Cyrillic, and
// fallback fonts cover Chinese, Japanese, Arabic and Thai.
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/gui/style.h"

namespace eng::Text {

// One laid-out line: UTF-8 text and its size in pixels.
struct Line {
  std::string text;
  float width = 0;
  float height = 0;
};

// Size of the text in one line (no wrapping). font may be null (the default font);
// size 0 means the default size (13).
Vector2 Measure(const Font* font, int size, FontStyle style, std::string_view utf8);
// Breaks the text into lines no wider than max_width (at spaces, else anywhere);
// max_width <= 0 breaks only at '\n'.
std::vector<Line> Wrap(const Font* font, int size, FontStyle style, std::string_view utf8, float max_width);
float LineHeight(const Font* font, int size, FontStyle style);

// RGBA8 pixels of one line of text in white with alpha coverage (the drawer tints it).
struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};
Bitmap Render(const Font* font, int size, FontStyle style, std::string_view utf8);

}  // namespace eng::Text
