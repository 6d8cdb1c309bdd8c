#pragma once
// RGBA colours: Color in floats (0..1, HDR values allowed), Color32 in bytes.
// Conversions are explicit constructors: Color32(Color) rounds and clamps, Color(Color32) divides by 255.
#include <cassert>
#include <cstdint>
#include <iosfwd>

#include "engine/math/mathf.h"

namespace eng {

struct Color32;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  explicit constexpr Color(const Color32& c);

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  // Not pure (1, 1, 0): the warmer yellow game code written for the usual engine expects.
  static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  float& operator[](int i) {
    assert(i >= 0 && i < 4);
    return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a));
  }
  constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

  // Perceived brightness (Rec. 601 weights).
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
  }
  static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // Hue, saturation and value all in 0..1.
  static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
  // Alpha is 1. Without hdr the result is clamped to 0..1.
  static Color HSVToRGB(float h, float s, float v, bool hdr = true);

  friend constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
  }
  friend constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
  }
  friend constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  friend constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
  friend constexpr Color operator*(float s, const Color& x) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
  friend constexpr Color operator/(const Color& x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
  Color& operator+=(const Color& o) { return *this = *this + o; }
  Color& operator-=(const Color& o) { return *this = *this - o; }
  Color& operator*=(const Color& o) { return *this = *this * o; }
  Color& operator*=(float s) { return *this = *this * s; }
  Color& operator/=(float s) { return *this = *this / s; }
  friend constexpr bool operator==(const Color&, const Color&) = default;  // exact
};

struct Color32 {
  // Defaults to opaque black, like Color().
  uint8_t r = 0, g = 0, b = 0, a = 255;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  // Each channel clamped to 0..1, scaled to 255 and rounded (halves to even); NaN gives 0.
  explicit Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

  static uint8_t ToByte(float channel) {
    if (!(channel > 0.0f)) return 0;  // also NaN
    return static_cast<uint8_t>(Mathf::Round(Mathf::Min(channel, 1.0f) * 255.0f));
  }

  friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

constexpr Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

std::ostream& operator<<(std::ostream& os, const Color& c);
std::ostream& operator<<(std::ostream& os, const Color32& c);

}  // namespace eng
