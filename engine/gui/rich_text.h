#pragma once
// Rich text as GUI captions write it: "<color=VALUE>...</color>", nestable, where VALUE is
// a colour name in any case ("red", "lime", "yellow", ...) or #RGB, #RGBA, #RRGGBB, #RRGGBBAA,
// optionally in double quotes. Anything else that looks like a tag is shown as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace eng::GUI {

std::optional<Color> ParseColor(std::string_view value);

struct RichSpan {
  size_t begin = 0, end = 0;   // bytes of RichText::plain
  std::optional<Color> color;  // empty: the style's text colour
};

struct RichText {
  std::string plain;            // the text without its tags
  std::vector<RichSpan> spans;  // cover `plain` in order; none when it is empty
};

RichText ParseRichText(std::string_view text);

}  // namespace eng::GUI
