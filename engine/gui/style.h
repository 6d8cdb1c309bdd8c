#pragma once
// GUI skins and styles: how the immediate-mode GUI draws each kind of control.
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"

namespace eng {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  Rect Add(const Rect& r) const { return Rect{r.x - left, r.y - top, r.width + horizontal(), r.height + vertical()}; }
  Rect Remove(const Rect& r) const {
    return Rect{r.x + left, r.y + top, r.width - horizontal(), r.height - vertical()};
  }
  bool operator==(const RectOffset&) const = default;
};

struct GUIStyleState {
  AssetRef<Texture> background;  // empty: no background drawn
  Color textColor = Color::black();
};

class GUIStyle {
 public:
  std::string name;
  GUIStyleState normal;
  AssetRef<Font> font;  // empty: the skin's font
  int fontSize = 0;     // 0: the font's default size
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  bool richText = true;
  float fixedWidth = 0;   // 0: not fixed
  float fixedHeight = 0;  // 0: not fixed
  bool stretchWidth = true;
  bool stretchHeight = false;
  RectOffset margin;
  RectOffset padding;
  RectOffset border;  // of the background texture (nine-slice)

  // The empty style: draws nothing. Scroll views take it to mean "no bar".
  static const GUIStyle& none();
  bool isNone() const { return name.empty() && !normal.background && !font; }
};

class GuiSkin : public Asset {
 public:
  static constexpr AssetKind kAssetKind = AssetKind::Skin;
  AssetKind kind() const override { return AssetKind::Skin; }
  AssetRef<Font> font;  // the default font of every style
  GUIStyle box, button, label, textField, horizontalSlider, horizontalSliderThumb, horizontalScrollbar,
      horizontalScrollbarThumb, verticalScrollbar, verticalScrollbarThumb, scrollView;
  std::vector<GUIStyle> customStyles;

  // A style by name (the built-in ones by their field names, e.g. "button", then custom
  // ones); null when none has the name.
  GUIStyle* FindStyle(std::string_view style_name);
  const GUIStyle* FindStyle(std::string_view style_name) const;
};

}  // namespace eng
