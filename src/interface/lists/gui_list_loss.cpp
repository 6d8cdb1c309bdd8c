// The losses list and the long-text scroll label.
#include "interface/lists/gui_list_loss.h"

#include "battle/hud/windows.h"
#include "campaign/windows/global_windows.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "engine/io/utf.h"
#include "interface/widgets/gui_placement.h"
#include "language/sc_language.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Color;
using eng::Rect;
using eng::Vector2;

// ---- gui_list_loss ----

void gui_list_loss::Reset() {
  // The heading rows and colours in lang_index and color_label stay as they are. The scroll offset
  // is dropped with the groups so that the next content opens at its top.
  units.clear();
  scrollPosition = Vector2();
}

void gui_list_loss::Start() {
  if (sc_windows* w = script_windows.get()) {
    language = w->language;
    script_info = w->script_info;
  }
  // Running second is what gives this window priority. Both references are overwritten even when
  // this window holds empty ones.
  if (sc_windows* w = script_global_windows.get()) {
    language = w->language;
    script_info = w->script_info;
  }
}

void gui_list_loss::Update() {
  // The area comes from rect and temp_scroll_size as the last OnGUI stored them, so a changed
  // placement reaches the drag one GUI pass later.
  gp::UpdateScroll(update_scroll, gp::Less(rect, temp_scroll_size), scrollPosition.y, gp::ScrollFrameTime::paused_016,
                   gp::ScrollPresses::can_press);
}

void gui_list_loss::OnGUI() {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  eng::GuiSkin* skin = gp::SkinOf(skin_0, res_skin_0);
  gp::FractionInputs in;
  in.local_position = gp::LocalPosition(*this);
  in.local_scale = gp::LocalScale(*this);
  in.pixel_position = pixel_position;
  in.pixel_size = pixel_size;
  in.scroll_size = scroll_size;
  const gp::FractionPlacement p = gp::PlaceByFraction(in);
  Functions::SetTextParams(params_label, p.inner, 0);
  Functions::SetTextParams(params_units, p.inner, 0);
  temp_scroll_size = p.temp_scroll_size;
  rect = p.rect;
  if (skin) {
    // The skin object itself gets the new bar sizes, so whatever else draws with it sees them too.
    // GUI::skin is not put back at the end of this method.
    GUI::skin = skin;
    gp::SizeScrollBars(*skin, temp_scroll_size);
  }
  if (draw_texture) GUI::Box(gp::BackgroundFrame(p.corner, Vector2(rect.width, rect.height), back_round_size, false), "");
  // With W 1000, H 800, slot_size (0.2, 0.05) and no pixel extras, a slot is 200 wide and 40 high
  // and the gap g is 10.
  const float sw = slot_size.x * W + pixel_slot_size.x, rh = slot_size.y * H + pixel_slot_size.y, g = sw / 20;
  float content = 0;
  // Sums the same block height the loop below steps by; if the two formulas differ, the scroll
  // range no longer ends at the last group. Three entries at rh 40 and g 10 give 10 + 40 * 4 =
  // 170. A null group counts as an empty one and still takes a heading row, 50.
  for (const auto& group : units) content += g + rh * static_cast<float>((group ? group->units.size() : 0) + 1);
  static const eng::GUIStyle none_style;  // no bar on that axis
  const eng::GuiSkin& bars = skin ? *skin : GUI::skin ? *GUI::skin : GUI::DefaultSkin();
  // The axes cross over on purpose: a horizontal bar's thickness is scroll_size.y and a vertical
  // bar's is scroll_size.x, so a zero thickness removes that bar.
  const eng::GUIStyle& hor = scroll_size.y != 0 ? bars.horizontalScrollbar : none_style;
  const eng::GUIStyle& ver = scroll_size.x != 0 ? bars.verticalScrollbar : none_style;
  // The content is one pixel wide, which leaves nothing to scroll sideways; only the height
  // matters.
  scrollPosition =
      GUI::BeginScrollView(rect, scrollPosition, Rect(0, 0, 1, content), scroll_hor, scroll_ver, hor, ver);
  float y = 0;
  for (size_t j = 0; j < units.size(); ++j) {
    // The conditional yields a temporary, so this is a copy of the pointer list kept alive by the
    // reference. A null group gives an empty list, but the entries in a group must not be null.
    const auto& entries = units[j] ? units[j]->units : std::vector<std::shared_ptr<ClassGlobalTypeUnitSimple>>{};
    const float block = g + rh * static_cast<float>(entries.size() + 1);
    unit_count = 0;
    GUI::Box(Rect(0, y, sw, block), "");
    GUI::color = Color::white();
    // color_label and lang_index must each be at least as long as units, since at() throws past
    // the end.
    const Color colour = color_label.at(j);
    for (size_t k = 0; k < entries.size(); ++k) {
      unit_count += entries[k]->count;
      // The slot starts g from the left and is 2g narrower than the block, so the margins match:
      // 10 to 190 in a block 200 wide. The 0.9 leaves a tenth of a row between slots.
      rect_slot_temp = Rect(g, y + rh + rh * static_cast<float>(k), sw - sw / 10, rh * 0.9f);
      GUI::Box(rect_slot_temp, "");
      const std::string name =
          script_info ? script_info->GetUnitName(entries[k]) : std::string(kNoInfoName) + " (12)";
      Functions::DrawText(name, rect_slot_temp, params_units, colour);
    }
    // Built after the entries because the total in brackets is known only once the loop has added
    // up their counts; it is still drawn in the block's top row.
    const std::string heading =
        (language ? language->GetText(language->gwn_other, lang_index.at(j)) : std::string(kNoLanguageHeading)) +
        " (" + std::to_string(unit_count) + ")";
    Functions::DrawText(heading, Rect(0, y, sw, rh), params_label, colour);
    y += block;
  }
  GUI::EndScrollView();
}

void gui_list_loss::Reflect(eng::TypeBuilder<gui_list_loss>& t) {
  using T = gui_list_loss;
  t.Field("slot_size", &T::slot_size)
      .Field("scroll_size", &T::scroll_size)
      .Field("back_round_size", &T::back_round_size)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("pixel_slot_size", &T::pixel_slot_size)
      .Field("scrollPosition", &T::scrollPosition)
      .Field("draw_texture", &T::draw_texture)
      .Field("scroll_hor", &T::scroll_hor)
      .Field("scroll_ver", &T::scroll_ver)
      .Field("lang_index", &T::lang_index)
      .Field("res_texture", &T::res_texture)
      .Field("res_texture_button", &T::res_texture_button)
      .Field("res_texture_select", &T::res_texture_select)
      .Field("skin_0", &T::skin_0)
      .Field("res_skin_0", &T::res_skin_0)
      .Field("color_label", &T::color_label)
      .Field("script_info", &T::script_info)
      .Field("script_windows", &T::script_windows)
      .Field("language", &T::language)
      .Field("script_global_windows", &T::script_global_windows)
      .Field("params_label", &T::params_label)
      .Field("params_units", &T::params_units)
      .Field("units", &T::units)
      .Field("unit_count", &T::unit_count)
      .Field("rect_slot_temp", &T::rect_slot_temp)
      .Field("temp_scroll_size", &T::temp_scroll_size)
      .Field("rect", &T::rect)
      .Field("update_scroll", &T::update_scroll)
      .Method("Reset", &T::Reset);
}
ENG_DEFINE_COMPONENT(gui_list_loss)

// ---- gui_label_scroll ----

float gui_label_scroll::ContentHeight() const {
  // Treats the text as an area, length times font size squared, and divides by a width taken from
  // the local scale, whose x must not be zero. 700 characters at size 20 and scale 0.5 give 700 *
  // 400 / 700 = 400. The length is in UTF-16 units, so a Cyrillic letter counts once and not as
  // two bytes.
  if (!gui_style) return 0;
  const float f = static_cast<float>(gui_style->fontSize);
  return static_cast<float>(eng::Utf16Length(text)) * f * f / (gp::LocalScale(*this).x * 1400);
}

void gui_label_scroll::Update() {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  // The size and font size below depend on this scale, and the centring and wrap limits depend on
  // the size, so the order matters.
  scale = gp::Scale();
  position = Vector2(gp::LocalPosition(*this).x * W, gp::LocalPosition(*this).y * H);
  size = gp::SizeBy(proporce, gp::LocalScale(*this), scale);
  // Shifts by half the size, so a 400 by 200 label moves by (-200, -100) and its middle lands on
  // position.
  center_pos = center ? size * -0.5f : Vector2();
  if (gui_style) {
    gui_style->fontSize = gp::ScaleFontSize(font_size, scale);
    // Without word wrap the style keeps the fixed sizes it already had.
    if (gui_style->wordWrap) {
      gui_style->fixedWidth = text_max_size.x * size.x - scroll_size.x;
      gui_style->fixedHeight = text_max_size.y * size.y;
    }
  }
}

void gui_label_scroll::OnGUI() {
  // The division comes before the cast and drops the remainder: a width of 1085 gives 108.
  const float w10 = static_cast<float>(gp::W() / 10), h10 = static_cast<float>(gp::H() / 10);
  rect = gp::RectAt(position + center_pos, size);
  // The bar sizes must be in the skin before BeginScrollView, which is given no bar styles here
  // and takes them from GUI::skin.
  if (eng::GuiSkin* skin = gui_skin.get()) {
    skin->verticalScrollbar.fixedWidth = scroll_size.x * w10;
    skin->verticalScrollbarThumb.fixedWidth = scroll_size_thumb.x * w10;
    skin->verticalScrollbar.fixedHeight = scroll_size.y * h10;
    skin->verticalScrollbarThumb.fixedHeight = scroll_size_thumb.y * h10;
    GUI::skin = skin;
  }
  // Leaves before the scroll view is opened, so every begin keeps its matching end.
  if (!gui_style) return;
  scrollPosition =
      GUI::BeginScrollView(rect, scrollPosition, Rect(0, 0, (size.x - scroll_size.x) * 0.5f, ContentHeight()));
  // The black copy, 3 pixels right and down, goes first so that the white text covers it and it
  // shows as a shadow.
  GUI::color = Color::black();
  GUI::Label(Rect(3, 3, size.x, size.y + static_cast<float>(height)), text, *gui_style);
  GUI::color = Color::white();
  GUI::Label(Rect(0, 0, size.x, size.y + static_cast<float>(height)), text, *gui_style);
  GUI::EndScrollView();
}

void gui_label_scroll::Reflect(eng::TypeBuilder<gui_label_scroll>& t) {
  using T = gui_label_scroll;
  t.Field("text", &T::text)
      .Field("text_max_size", &T::text_max_size)
      .Field("height", &T::height)
      .Field("proporce", &T::proporce)
      .Field("center", &T::center)
      .Field("font_size", &T::font_size)
      .Field("scroll_size", &T::scroll_size)
      .Field("scroll_size_thumb", &T::scroll_size_thumb)
      .Field("gui_style", &T::gui_style)
      .Field("gui_skin", &T::gui_skin)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("center_pos", &T::center_pos)
      .Field("scale", &T::scale)
      .Field("rect", &T::rect)
      .Field("scrollPosition", &T::scrollPosition);
}
ENG_DEFINE_COMPONENT(gui_label_scroll)
