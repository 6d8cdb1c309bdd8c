/*
 * Works out the natural sizes that layouts ask drawn elements for: a sprite's rectangle, a
 * texture's size scaled by the UV part shown, or measured text. Text results sit in a mutable
 * cache, so these const queries write to the object. The wrapped height has a second key, its
 * width, and relies on preferredSize running first to drop it when the text's key changes.
 */
#include "engine/canvas/graphics.h"

#include <cmath>

#include "engine/canvas/canvas_internal.h"
#include "engine/gui/rich_text.h"
#include "engine/text/text.h"

namespace eng::UI {

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

Vector2 Image::preferredSize() const {
  const Sprite* s = sprite.get();
  return s ? Vector2(s->rect.width, s->rect.height) : Vector2(0, 0);
}

Vector2 RawImage::preferredSize() const {
  const Texture* t = texture.get();
  return t ? Vector2(t->width * uvRect.width, t->height * uvRect.height) : Vector2(0, 0);
}

namespace {
std::string Plain(const Text& t) { return t.supportRichText ? GUI::ParseRichText(t.text).plain : t.text; }
}  // namespace

Vector2 Text::preferredSize() const {
  Cache& k = cache_;
  const std::string font_file = font ? font->file : std::string();
  // The font is compared by its file, so an empty handle counts as an empty name.
  if (k.pref_size != fontSize || k.pref_text != text || k.pref_font != font_file || k.pref_style != fontStyle ||
      k.pref_rich != supportRichText) {
    k.pref_size = fontSize;
    k.pref_text = text;
    k.pref_font = font_file;
    k.pref_style = fontStyle;
    k.pref_rich = supportRichText;
    // The wrapped height belongs to the old key, so its width is reset to force a new measurement.
    k.pref_h_width = -1;
    const std::string plain = Plain(*this);
    const Vector2 m = ::eng::Text::Measure(font.get(), std::max(1, fontSize), fontStyle, plain);
    int lines = 1;
    for (char ch : plain) lines += ch == '\n';
    const float lh = ::eng::Text::LineHeight(font.get(), std::max(1, fontSize), fontStyle);
    const float spacing = std::isfinite(lineSpacing) && lineSpacing > 0 ? lineSpacing : 1;
    // The last line adds its bare height: 3 lines of 20 at spacing 1.5 give 2 * 20 * 1.5 + 20 =
    // 80.
    k.pref = Vector2(m.x, (lines - 1) * lh * spacing + lh);
  }
  return k.pref;
}

float Text::PreferredHeightFor(float width) const {
  preferredSize();  // refreshes the key
  Cache& k = cache_;
  if (k.pref_h_width == width) return k.pref_h;
  const std::string plain = Plain(*this);
  const auto spans = ::eng::Text::WrapSpans(font.get(), std::max(1, fontSize), fontStyle, plain, width);
  const float lh = ::eng::Text::LineHeight(font.get(), std::max(1, fontSize), fontStyle);
  const float spacing = std::isfinite(lineSpacing) && lineSpacing > 0 ? lineSpacing : 1;
  k.pref_h_width = width;
  // Text that wraps to no spans still takes one line.
  k.pref_h = spans.empty() ? lh : (spans.size() - 1) * lh * spacing + lh;
  return k.pref_h;
}

}  // namespace eng::UI
