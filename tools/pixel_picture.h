#pragma once
// A small RGBA picture for generated icons and hints: filled rectangles and one line of
// text in the pixel font, written out as PNG.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "pixel_font.h"
#include "png_file.h"

struct PixelPicture {
  int w, h;
  std::vector<uint8_t> px;
  PixelPicture(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height * 4), 0) {}
  void Set(int x, int y, eng::Color32 c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint8_t* p = &px[static_cast<size_t>((y * w + x) * 4)];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
  }
  void Fill(int x0, int y0, int x1, int y1, eng::Color32 c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Set(x, y, c);
  }
  // One line of text at `scale` pixels a font dot, centred.
  void Letters(const std::string& text, int scale, eng::Color32 ink) {
    const int cols = static_cast<int>(text.size()) * 4 - 1;
    const int x0 = (w - cols * scale) / 2, y0 = (h - 5 * scale) / 2;
    for (size_t i = 0; i < text.size(); ++i) {
      const char* g = pixel_font::Glyph(text[i]);
      for (int gy = 0; gy < 5; ++gy)
        for (int gx = 0; gx < 3; ++gx)
          if (g[gy * 3 + gx] == '1')
            Fill(x0 + (static_cast<int>(i) * 4 + gx) * scale, y0 + gy * scale,
                 x0 + (static_cast<int>(i) * 4 + gx + 1) * scale, y0 + (gy + 1) * scale, ink);
    }
  }
  std::string Png() const { return png_file::Encode(w, h, px.data()); }
};
