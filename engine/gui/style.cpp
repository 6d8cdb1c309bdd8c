/*
 * Looks up a skin's styles by name. One static table pairs each built-in name with a GuiSkin
 * member pointer, so the same entries serve whichever skin FindStyle is called on.
 */
#include "engine/gui/style.h"

#include <array>

#include "engine/assets/internal.h"

namespace eng {

namespace detail {

std::span<const NamedStyle> NamedStyles() {
  static const std::array<NamedStyle, 11> kStyles = {{
      {"box", &GuiSkin::box},
      {"button", &GuiSkin::button},
      {"label", &GuiSkin::label},
      {"textField", &GuiSkin::textField},
      {"horizontalSlider", &GuiSkin::horizontalSlider},
      {"horizontalSliderThumb", &GuiSkin::horizontalSliderThumb},
      {"horizontalScrollbar", &GuiSkin::horizontalScrollbar},
      {"horizontalScrollbarThumb", &GuiSkin::horizontalScrollbarThumb},
      {"verticalScrollbar", &GuiSkin::verticalScrollbar},
      {"verticalScrollbarThumb", &GuiSkin::verticalScrollbarThumb},
      {"scrollView", &GuiSkin::scrollView},
  }};
  return kStyles;
}

}  // namespace detail

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

const GUIStyle& GUIStyle::none() {
  static const GUIStyle kNone;
  return kNone;
}

GUIStyle* GuiSkin::FindStyle(std::string_view style_name) {
  // The cast back is valid because *this is not const here.
  return const_cast<GUIStyle*>(static_cast<const GuiSkin&>(*this).FindStyle(style_name));
}

const GUIStyle* GuiSkin::FindStyle(std::string_view style_name) const {
  // Custom styles may be unnamed, and an empty name would match the first of those.
  if (style_name.empty()) return nullptr;
  // Exact names first; then, as authored data and code disagree on case, any case.
  for (bool exact : {true, false}) {
    // A custom style "Button" is found for "Button" ahead of the built-in "button", since the
    // exact pass covers both lists first. "BUTTON" matches neither exactly, so the second pass
    // returns the built-in, which is searched first.
    auto same = [&](std::string_view n) { return exact ? n == style_name : SameIgnoringCase(n, style_name); };
    for (const auto& named : detail::NamedStyles())
      if (same(named.name)) return &(this->*named.member);
    for (const GUIStyle& s : customStyles)
      if (same(s.name)) return &s;
  }
  return nullptr;
}

}  // namespace eng
