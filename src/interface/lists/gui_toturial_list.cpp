// The tutorials page: placement and touch scrolling in the update, the lines and tiles in
// the GUI pass. Links open through the platform's opener, which takes web addresses only.
#include "interface/lists/gui_toturial_list.h"

#include <algorithm>

#include "data/functions.h"
#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "engine/platform/device.h"
#include "interface/widgets/gui_placement.h"
#include "language/sc_language.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Color;
using eng::Rect;
using eng::Vector2;

namespace {
// An empty path gives an empty reference without asking the loader, so callers test the result
// before they draw.
eng::AssetRef<eng::Texture> TextureAt(const eng::AssetPath& path) {
  return path.empty() ? eng::AssetRef<eng::Texture>() : eng::Resources::Load<eng::Texture>(path.path);
}
// An empty link is passed over, so a picture or tile without one still takes the press but opens
// nothing.
void Open(const std::string& link) {
  if (!link.empty()) eng::Device::OpenUrl(link);
}
// Draws the text twice, first in black moved s right and down, then in white on top. GUI::color is
// left white, which the drawing after it counts on.
void Shadowed(const eng::GUIStyle& style, const std::string& str, const Rect& at, float s, bool shadow) {
  if (shadow) {
    GUI::color = Color::black();
    GUI::Label(Rect(at.x + s, at.y + s, at.width, at.height), str, style);
  }
  GUI::color = Color::white();
  GUI::Label(at, str, style);
}
}  // namespace

// Turns the screen fractions into pixels and keeps them in the temp_ fields. OnGUI only reads
// them, so until the first update has run every size there is zero.
void gui_toturial_list::Update() {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  const Vector2 lp = gp::LocalPosition(*this), ls = gp::LocalScale(*this);
  temp_position = Vector2(lp.x * W, lp.y * H);
  temp_slot_size = Vector2(slot_size.x * W, slot_size.y * H);
  temp_scroll_size = Vector2(scroll_size.x * W, scroll_size.y * H);
  temp_size = Vector2(ls.x * W, ls.y * H);
  // The pitch of the tile grid: a list 600 wide with 3 tiles per row gives 200. A scale of zero or
  // less counts as one column, and OnGUI must apply the same limit or pitch and column count would
  // disagree.
  temp_slot_scale = temp_size.x / static_cast<float>(std::max(scale, 1));
  rect = Rect(temp_position.x, temp_position.y, temp_size.x + temp_scroll_size.x, temp_size.y + temp_scroll_size.y);
  gp::UpdateScroll(update_scroll, gp::Less(rect, temp_scroll_size), scrollPosition.y, gp::ScrollFrameTime::paused_016,
                   gp::ScrollPresses::can_press);
}

void gui_toturial_list::OnGUI() {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  if (eng::GuiSkin* skin = skin_0.get()) {
    GUI::skin = skin;
    gp::SizeScrollBars(*skin, temp_scroll_size);
  }
  // The content height is the one measured by the previous pass, so a change in the texts or tiles
  // reaches the scroll range one pass late. The width of 1 keeps the content from asking for
  // sideways scrolling.
  scrollPosition = GUI::BeginScrollView(rect, scrollPosition, Rect(0, 0, 1, temp_pos));
  // From here on temp_pos is the layout cursor, so it may be cleared only after the scroll view
  // has taken the old height.
  temp_pos = 0;
  const int columns = std::max(scale, 1);
  // With a list 600 high, a line takes e = 90, and the default border leaves a gap of l = 30
  // between tiles, half of it (m = 15) at the outer edge.
  const float e = temp_size.y * 0.15f, l = temp_size.y * element_border, m = l / 2, S = temp_slot_scale;
  const float s = shadow_size * (W + H) * 0.0005f, t = shadow_size_element * (W + H) * 0.0005f;
  const eng::GUIStyle& button_style = (GUI::skin ? *GUI::skin : GUI::DefaultSkin()).button;
  float f = 0;
  for (const auto& tutorial : element) {
    // Each tutorial starts half a line below the end of the one before, which f carries over.
    temp_pos = f + e / 2;
    for (const auto& line : tutorial->text) {
      // The cursor moves first, so the line's top is temp_pos - e. The label's height comes from
      // the slot size and doesn't affect the pitch.
      temp_pos += e;
      const Rect label(0, temp_pos - e, temp_size.x, temp_slot_size.y);
      // Without a language store or table a line shows its own text.
      const std::string& str =
          line->type < 0 || !language || !text ? line->text : language->GetText(*text, line->type);
      // A set picture takes presses even while its texture cannot be loaded.
      if (!line->link_texture.empty()) {
        const auto picture = TextureAt(line->link_texture);
        const float wl = S * link_scale;
        // Centred, and a sixth as high as it is wide: with a pitch of 200, a link_scale of 1 and a
        // list 600 wide it is 200 by 33, starting at x = 200.
        const Rect at(temp_size.x / 2 - wl / 2, temp_pos - e, wl, S / 6 * link_scale);
        // The button is drawn in a clear colour, so it only takes the press. White has to be back
        // before the picture is drawn, or that would be invisible too.
        GUI::color = Color::clear();
        Functions::GUIEnabled(update_scroll->can_press);
        const bool clicked = GUI::Button(at, "");
        Functions::GUIEnabled(true);
        GUI::color = Color::white();
        if (picture) GUI::DrawTexture(at, picture);
        if (clicked) Open(line->link_text);
      }
      if (gui_style_text) Shadowed(*gui_style_text, str, label, s, shadow);
    }
    const int tiles = static_cast<int>(tutorial->chanel_link.size());
    // Rounds up, so 7 tiles in 3 columns take 3 rows, and no tiles take none.
    const int rows = (tiles + columns - 1) / columns;
    for (int j = 0; j < rows; ++j) {
      for (int k = 0; k < columns; ++k) {
        const int i = j * columns + k;
        if (i >= tiles) continue;
        const ClassTotLink& tile = *tutorial->chanel_link[static_cast<size_t>(i)];
        const float x = m + S * static_cast<float>(k), y = m + temp_pos + S * static_cast<float>(j);
        // With a pitch of 200 and a gap of 30 the cells are 170 wide and start at 15, 215 and 415.
        const Rect cell(x, y, S - l, S - l);
        // Without an image path there is no button, so the tile's link can't be opened, though its
        // logo and labels still show.
        if (!tile.image.empty()) {
          Functions::GUIEnabled(update_scroll->can_press);
          const bool clicked = GUI::Button(cell, "", button_style);
          Functions::GUIEnabled(true);
          if (clicked) Open(tile.link);
          // Keeps the image centred in the cell at any element_scale: at 0.8, with pitch 200 and
          // gap 30, it is 130 wide and inset by 20 on both sides of the 170 cell.
          const float w = (S - S * element_scale) / 2, side = S * element_scale - l;
          if (const auto image = TextureAt(tile.image)) GUI::DrawTexture(Rect(x + w, y + w, side, side), image);
        }
        if (const auto logo = TextureAt(tile.yt_logo)) {
          const float side = S * yt_logo_scale - l;
          GUI::DrawTexture(Rect(x + S * yt_logo_offset, y + S * yt_logo_offset, side, side), logo);
        }
        if (gui_style_text_element) Shadowed(*gui_style_text_element, tile.lang, cell, t, shadow);
        if (gui_style_text_element2) Shadowed(*gui_style_text_element2, tile.name, cell, t, shadow);
      }
    }
    // Moves past the grid. After the last tutorial this is the content height that the next pass
    // scrolls over.
    temp_pos += S * static_cast<float>(rows);
    f = temp_pos;
  }
  if (gui_style_text) {
    // (W + H) / 300 in whole numbers, as the other lists.
    const int q = (gp::W() + gp::H()) / 300;
    // The sizes are set after the drawing, so they show from the next pass on. On a 1280 by 720
    // screen q is 6, and a font_size of 1 gives 12.
    gui_style_text->fontSize = static_cast<int>((font_size + 1) * static_cast<float>(q));
    const int element_size = static_cast<int>((font_size_element + 1) * static_cast<float>(q));
    if (gui_style_text_element) gui_style_text_element->fontSize = element_size;
    if (gui_style_text_element2) gui_style_text_element2->fontSize = element_size;
  }
  GUI::EndScrollView();
}

// The temp_ values are registered beside the settings, although Update and OnGUI overwrite them.
void gui_toturial_list::Reflect(eng::TypeBuilder<gui_toturial_list>& t) {
  using T = gui_toturial_list;
  t.Field("text", &T::text)
      .Field("element", &T::element)
      .Field("font_size", &T::font_size)
      .Field("font_size_element", &T::font_size_element)
      .Field("shadow_size", &T::shadow_size)
      .Field("shadow_size_element", &T::shadow_size_element)
      .Field("element_scale", &T::element_scale)
      .Field("element_border", &T::element_border)
      .Field("link_scale", &T::link_scale)
      .Field("yt_logo_scale", &T::yt_logo_scale)
      .Field("yt_logo_offset", &T::yt_logo_offset)
      .Field("scale", &T::scale)
      .Field("slot_size", &T::slot_size)
      .Field("scroll_size", &T::scroll_size)
      .Field("scrollPosition", &T::scrollPosition)
      .Field("shadow", &T::shadow)
      .Field("skin_0", &T::skin_0)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("gui_style_text_element", &T::gui_style_text_element)
      .Field("gui_style_text_element2", &T::gui_style_text_element2)
      .Field("language", &T::language)
      .Field("temp_position", &T::temp_position)
      .Field("temp_slot_size", &T::temp_slot_size)
      .Field("temp_scroll_size", &T::temp_scroll_size)
      .Field("temp_size", &T::temp_size)
      .Field("temp_slot_scale", &T::temp_slot_scale)
      .Field("temp_pos", &T::temp_pos)
      .Field("rect", &T::rect)
      .Field("update_scroll", &T::update_scroll);
}
ENG_DEFINE_COMPONENT(gui_toturial_list)
