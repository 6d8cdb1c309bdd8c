#pragma once
// What canvas elements draw: images (sprite or texture, simple, nine-sliced, tiled or filled),
// texts, shadow and outline effects, and the rectangle mask that clips children.
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/gui/draw_list.h"
#include "engine/gui/style.h"

namespace eng {
struct CanvasAccess;
}

namespace eng::UI {

// A sprite handle whose scene-file path may name nothing: the element then draws without
// texture, and the missing path is logged once (a missing sprite must not refuse a window).
struct SpriteRef : AssetRef<Sprite> {
  SpriteRef() = default;
  SpriteRef(std::nullptr_t) {}
  SpriteRef(const AssetRef<Sprite>& r) : AssetRef<Sprite>(r) {}
  std::string missing_path;  // the path a scene file named, when nothing was there
};

// Base of drawn elements. `color` is the element's own colour; selectables tint it further
// through `SetTint` (the colour transition) without touching it.
class Graphic : public Behaviour {
  ENG_COMPONENT(Graphic, Behaviour)
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  void SetTint(const Color& c) { tint_ = c; }
  const Color& tint() const { return tint_; }
  // The element's natural size in canvas units (sprite or text size), for layouts.
  virtual Vector2 preferredSize() const { return {0, 0}; }

  static void Reflect(TypeBuilder<Graphic>& t);

 private:
  Color tint_ = Color::white();
};

class Image : public Graphic {
  ENG_COMPONENT(Image, Graphic)
 public:
  enum Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  // Radial360 origins: 0 bottom, 1 right, 2 top, 3 left; Radial180 (the edge's middle): 0
  // bottom, 1 left, 2 top, 3 right; Radial90 (the corner): 0 bottom left, 1 top left, 2 top
  // right, 3 bottom right; horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top. Tiled
  // repeats the sprite at its size; fillCenter leaves a bordered tiled sprite's middle out.
  SpriteRef sprite;
  int type = Simple;
  int fillMethod = Radial360;
  float fillAmount = 1;
  bool fillClockwise = true;
  int fillOrigin = 0;
  bool preserveAspect = false;
  bool fillCenter = true;

  Vector2 preferredSize() const override;
  static void Reflect(TypeBuilder<Image>& t);
};

// A texture with its own UV rectangle (0..1, origin bottom left).
class RawImage : public Graphic {
  ENG_COMPONENT(RawImage, Graphic)
 public:
  AssetRef<Texture> texture;
  Rect uvRect{0, 0, 1, 1};

  Vector2 preferredSize() const override;
  static void Reflect(TypeBuilder<RawImage>& t);
};

class Text : public Graphic {
  ENG_COMPONENT(Text, Graphic)
 public:
  enum HorizontalWrap { Wrap = 0, Overflow = 1 };
  enum VerticalWrap { Truncate = 0, OverflowVertically = 1 };
  std::string text;
  AssetRef<Font> font;  // empty: the default font
  int fontSize = 14;    // canvas units
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool supportRichText = true;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  int horizontalOverflow = Wrap;
  int verticalOverflow = Truncate;
  float lineSpacing = 1;

  // Size of the whole text on one line per '\n' (canvas units), and its height wrapped to
  // a width.
  Vector2 preferredSize() const override;
  float PreferredHeightFor(float width) const;
  // The size best fit settled on at the last pass (fontSize when best fit is off).
  int bestFitSize() const { return cache_.best_size > 0 ? cache_.best_size : fontSize; }
  // How many times the text was laid out (tests: once per string, font and size).
  int layoutCount() const { return cache_.layouts; }

  static void Reflect(TypeBuilder<Text>& t);

 private:
  friend struct ::eng::CanvasAccess;
  // The lines of the last layout, kept while nothing they depend on changes.
 public:
  struct Cache {
    std::string text, font_file;
    int size = -1, pixel_size = 0, best_size = 0, layouts = 0;
    FontStyle style = FontStyle::Normal;
    bool rich = true, best_fit = false, wrap = true, truncate = true;
    int best_min = 0, best_max = 0;
    float width = -1, height = -1, spacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string plain;                 // the text without its tags
    std::vector<GUI::TextLine> lines;  // positions relative to the rectangle's top left
    std::vector<std::optional<Color>> run_colors;  // per run in line order; empty: the text's colour
    // Preferred sizes (canvas units), measured once per text, font, size and style.
    std::string pref_text, pref_font;
    int pref_size = -1;
    FontStyle pref_style = FontStyle::Normal;
    bool pref_rich = true;
    Vector2 pref;
    float pref_h_width = -1, pref_h = 0;
  };
 private:
  mutable Cache cache_;
};

// Draws a copy of the element's graphic behind it, moved by effectDistance (canvas units,
// y up) in effectColor.
class Shadow : public Behaviour {
  ENG_COMPONENT(Shadow, Behaviour)
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{1, -1};
  bool useGraphicAlpha = true;
  static void Reflect(TypeBuilder<Shadow>& t);
};

// Four shadow copies, one per diagonal.
class Outline : public Shadow {
  ENG_COMPONENT(Outline, Shadow)
 public:
  static void Reflect(TypeBuilder<Outline>& t);
};

// Clips everything under it to its rectangle (its own graphic too). `Mask` clips the same
// way: masks are rectangles here.
class RectMask2D : public Behaviour {
  ENG_COMPONENT(RectMask2D, Behaviour)
 public:
  static void Reflect(TypeBuilder<RectMask2D>& t);
};

class Mask : public RectMask2D {
  ENG_COMPONENT(Mask, RectMask2D)
 public:
  bool showMaskGraphic = true;
  static void Reflect(TypeBuilder<Mask>& t);
};

}  // namespace eng::UI

namespace eng {
// In scene files a sprite path; one that names nothing leaves the image untextured (defined
// in canvas_types.cpp).
template <>
struct FieldTraits<UI::SpriteRef> {
  static void Read(UI::SpriteRef& v, const Json& j, LoadContext& ctx);
  static Json Dump(const UI::SpriteRef& v);
};
}  // namespace eng
