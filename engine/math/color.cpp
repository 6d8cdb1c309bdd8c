/*
 * Converts colours between RGB and hue, saturation and value, and prints them as text. Both
 * conversions divide the hue circle into six sectors, which one derives from the largest channel
 * and the other uses to pick the channel order.
 */
#include "engine/math/color.h"

#include <cmath>
#include <ostream>

namespace eng {

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
  float max = rgb.maxColorComponent();
  float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
  float delta = max - min;
  v = max;
  s = max > 0.0f ? delta / max : 0.0f;
  // Greys have no hue; leaving here also avoids dividing by zero below.
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sector;
  if (max == rgb.r)
    sector = (rgb.g - rgb.b) / delta;
  else if (max == rgb.g)
    sector = 2.0f + (rgb.b - rgb.r) / delta;
  else
    sector = 4.0f + (rgb.r - rgb.g) / delta;
  // Red as the largest channel can give a negative sector, which wraps: (1, 0, 0.5) gives -0.5, so
  // h is about 0.917.
  h = Mathf::Repeat(sector / 6.0f, 1.0f);
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  float sector = Mathf::Repeat(h, 1.0f) * 6.0f;
  // For h = 0.25 with s = v = 1, sector is 1.5, so i = 1, f = 0.5 and the result is (0.5, 1, 0).
  int i = Mathf::Min(Mathf::FloorToInt(sector), 5);
  float f = sector - static_cast<float>(i);
  float p = v * (1.0f - s);
  float q = v * (1.0f - s * f);
  float t = v * (1.0f - s * (1.0f - f));
  Color c;
  switch (i) {
    case 0:
      c = {v, t, p};
      break;
    case 1:
      c = {q, v, p};
      break;
    case 2:
      c = {p, v, t};
      break;
    case 3:
      c = {p, q, v};
      break;
    case 4:
      c = {t, p, v};
      break;
    default:
      c = {v, p, q};
      break;
  }
  if (!hdr) c = {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), 1.0f};
  return c;
}

std::ostream& operator<<(std::ostream& os, const Color& c) {
  return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

std::ostream& operator<<(std::ostream& os, const Color32& c) {
  // The casts print numbers; a uint8_t would be streamed as a character.
  return os << "RGBA(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ')';
}

}  // namespace eng
