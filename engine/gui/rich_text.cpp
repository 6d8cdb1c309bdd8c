/*
 * Turns text with colour tags into plain text plus spans that say which colour covers which range
 * of it. ParseRichText scans for tags and keeps the open colours on a stack, so closing an inner
 * tag brings back the outer colour. ParseColor interprets each tag's value, and one it rejects
 * leaves the tag in the output as ordinary text.
 */
#include "engine/gui/rich_text.h"

#include <cctype>
#include <cstdint>

namespace eng::GUI {
namespace {

struct Named {
  const char* name;
  uint32_t rgba;
};
// The colour names rich text accepts, with the values captions written for it expect.
constexpr Named kNames[] = {
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},    {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},   {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Color FromRgba(uint32_t v) {
  return Color(Color32(static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                       static_cast<uint8_t>(v)));
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

// Accepts a name in any letter case or # with 3, 4, 6 or 8 hex digits, optionally in double
// quotes; anything else gives nullopt.
std::optional<Color> ParseColor(std::string_view v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  if (v.empty()) return std::nullopt;
  if (v[0] == '#') {
    std::string_view h = v.substr(1);
    if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8) return std::nullopt;
    for (char c : h)
      if (Hex(c) < 0) return std::nullopt;
    uint32_t rgba = 0;
    if (h.size() <= 4) {
      // Multiplying by 17 doubles a digit: f becomes 0xff and 8 becomes 0x88, so #f80 reads as
      // #ff8800. Without alpha digits the colour is opaque.
      for (char c : h) rgba = (rgba << 8) | static_cast<uint32_t>(Hex(c) * 17);
      if (h.size() == 3) rgba = (rgba << 8) | 0xff;
    } else {
      for (char c : h) rgba = (rgba << 4) | static_cast<uint32_t>(Hex(c));
      if (h.size() == 6) rgba = (rgba << 8) | 0xff;
    }
    return FromRgba(rgba);
  }
  for (const Named& n : kNames)
    if (EqualsNoCase(v, n.name)) return FromRgba(n.rgba);
  return std::nullopt;
}

RichText ParseRichText(std::string_view text) {
  RichText out;
  std::vector<Color> stack;
  const auto current = [&]() -> std::optional<Color> {
    if (stack.empty()) return std::nullopt;
    return stack.back();
  };
  const auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    const size_t at = out.plain.size();
    out.plain.append(piece);
    const auto c = current();
    // Neighbouring pieces of equal colour share one span: red "a" closed and followed by red "b"
    // gives a single span from 0 to 2. A span without a colour lies outside any tag.
    if (!out.spans.empty() && out.spans.back().end == at && out.spans.back().color == c)
      out.spans.back().end = out.plain.size();
    else
      out.spans.push_back({at, out.plain.size(), c});
  };
  size_t i = 0, literal = 0;
  while ((i = text.find('<', i)) != std::string_view::npos) {
    const size_t close = text.find('>', i);
    // With no '>' left, no further tag can follow, so the rest is literal.
    if (close == std::string_view::npos) break;
    std::string_view tag = text.substr(i + 1, close - i - 1);
    bool taken = false;
    if (tag.size() > 6 && EqualsNoCase(tag.substr(0, 6), "color=")) {
      if (auto c = ParseColor(tag.substr(6))) {
        // Text before the tag must be added before the stack changes, or it would get the new
        // colour.
        append(text.substr(literal, i - literal));
        stack.push_back(*c);
        taken = true;
      }
    } else if (EqualsNoCase(tag, "/color") && !stack.empty()) {
      append(text.substr(literal, i - literal));
      stack.pop_back();
      taken = true;
    }
    if (taken) {
      i = literal = close + 1;
    } else {
      // Steps past this '<' only, so in "<<color=red>" the second '<' is still tried as a tag.
      ++i;
    }
  }
  append(text.substr(literal));
  return out;
}

}  // namespace eng::GUI
