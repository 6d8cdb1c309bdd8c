#pragma once
// Text measuring and rasterising with SDL2_ttf, cached per font file, size and style.
// Works headless. Fonts come from assets; the default font covers Latin and Cyrillic, and
// fallback fonts cover Chinese, Japanese, Arabic and Thai.
#include <cstddef>
#include <cstdint>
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

constexpr int kDefaultSize = 13;
// The font used when none is given (Latin, Cyrillic, Arabic).
const char* DefaultFontFile();

// Size of the text without wrapping: the widest line by the number of lines ('\n' starts a
// new one; empty text is one empty line). font may be null (the default font); size 0
// means the default size (13).
Vector2 Measure(const Font* font, int size, FontStyle style, std::string_view utf8);
// Breaks the text into lines no wider than max_width (at spaces, else anywhere);
// max_width <= 0 breaks only at '\n'. A paragraph with Arabic in it is stored reversed and
// read from the right, so its first line is its end.
std::vector<Line> Wrap(const Font* font, int size, FontStyle style, std::string_view utf8, float max_width);
// The same lines as byte ranges [begin, end) of the text; the spaces a break falls on and
// the '\n' are in no line.
struct Span {
  size_t begin = 0, end = 0;
  float width = 0;
};
std::vector<Span> WrapSpans(const Font* font, int size, FontStyle style, std::string_view utf8, float max_width);
float LineHeight(const Font* font, int size, FontStyle style);

// RGBA8 pixels (rows from the top) of one line of text in white with alpha coverage (the
// drawer tints it); as wide as Measure says and LineHeight high. Stops at a '\n'. Texts
// of right-to-left scripts are stored reversed and drawn left to right as stored; the
// letters of each Arabic word join as they do in reading order.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};
Bitmap Render(const Font* font, int size, FontStyle style, std::string_view utf8);

}  // namespace eng::Text
