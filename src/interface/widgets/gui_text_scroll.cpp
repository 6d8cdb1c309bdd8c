// The scrolling text box and the scrolling list of coloured lines.
#include "interface/widgets/gui_text_scroll.h"

#include "engine/core/fields.h"
#include "engine/gui/gui.h"

namespace GUI = eng::GUI;
namespace GUILayout = eng::GUILayout;
namespace gp = gui_placement;
using eng::Color;
using eng::Rect;
using eng::Vector2;

// ---- gui_box_scroll ----

Vector2 gui_box_scroll::BarSize() const {
  // The tenths of the screen are whole numbers: a width of 1284 counts as 128, so a scroll_size.x
  // of 0.5 gives 64 px. OnGUI rounds in the same way, which keeps the strip left out of the drag
  // as wide as the bar drawn.
  return {scroll_size.x * static_cast<float>(gp::W() / 10), scroll_size.y * static_cast<float>(gp::H() / 10)};
}

void gui_box_scroll::Update() {
  scale = gp::Scale();
  position = gp::OfScreen(gp::LocalPosition(*this));
  size = gp::SizeBy(proporce, gp::LocalScale(*this), scale);
  center_pos = gp::CenterOffset(false, EnumOrintation::center, center, size);
  rect = gp::RectAt(position + center_pos, size);
  font_pos = Vector2(size.x * font_position.x, size.y * font_position.y);
  // Only a wrapping style gets fixed sizes; otherwise the style keeps its own. text_max_size
  // counts in box sizes, so (0.9, 2) in a box of 400 by 300 gives a text block of 360 by 600,
  // taller than the view and therefore scrollable.
  if (gui_style && gui_style->wordWrap) {
    gui_style->fixedWidth = text_max_size.x * size.x;
    gui_style->fixedHeight = text_max_size.y * size.y;
  }
  // Runs after the placement, so the drag is tested against this frame's rectangle.
  UpdateScroll();
}

void gui_box_scroll::UpdateScroll() {
  // scroll.y is changed in place. Paused frames count as 0.016 s, so the glide also runs while
  // time is stopped, and no press flags are asked for.
  gp::UpdateScroll(update_scroll, gp::Less(rect, BarSize()), scroll.y, gp::ScrollFrameTime::paused_016,
                   gp::ScrollPresses::none);
}

void gui_box_scroll::OnGUI() {
  // The skin is switched before CurrentSkin is read below, so the bar sizes land in this widget's
  // skin when it has one, else in the skin already in use.
  if (eng::GuiSkin* skin = gp::SkinOf(skin_0, res_skin_0)) GUI::skin = skin;
  GUI::depth = depth;
  if (box) GUI::Box(rect, "");
  if (gui_style) gui_style->fontSize = gp::ScaleFontSize(font_size, scale);
  eng::GuiSkin& in_use = GUI::CurrentSkin();
  const float tw = static_cast<float>(gp::W() / 10), th = static_cast<float>(gp::H() / 10);
  in_use.verticalScrollbar.fixedWidth = scroll_size.x * tw;
  in_use.verticalScrollbarThumb.fixedWidth = scroll_size_thumb.x * tw;
  in_use.verticalScrollbar.fixedHeight = scroll_size.y * th;
  in_use.verticalScrollbarThumb.fixedHeight = scroll_size_thumb.y * th;
  const float a = gp::ShadowOffset(shadow_size);
  // Both passes use the same scroll: the second starts from the offset the first returned, so the
  // black and white texts stay aligned. The area and the view are closed in reverse order, even
  // when there is no style and so no label.
  auto pass = [&](const Rect& at) {
    GUILayout::BeginArea(at);
    scroll = GUILayout::BeginScrollView(scroll);
    if (gui_style) GUILayout::Label(text, *gui_style);
    GUILayout::EndScrollView();
    GUILayout::EndArea();
  };
  // The black copy goes first, moved right and down by a, so that the white pass covers it except
  // at the edges.
  GUI::color = Color::black();
  pass(Rect(rect.x + a, rect.y + a, rect.width, rect.height));
  GUI::color = Color::white();
  pass(rect);
}

void gui_box_scroll::Reflect(eng::TypeBuilder<gui_box_scroll>& t) {
  using T = gui_box_scroll;
  t.Field("proporce", &T::proporce)
      .Field("center", &T::center)
      .Field("Shadow", &T::Shadow)
      .Field("shadow_label", &T::shadow_label)
      .Field("box", &T::box)
      .Field("shadow_size", &T::shadow_size)
      .Field("font_size", &T::font_size)
      .Field("alpha", &T::alpha)
      .Field("depth", &T::depth)
      .Field("text", &T::text)
      .Field("scroll_size", &T::scroll_size)
      .Field("scroll_size_thumb", &T::scroll_size_thumb)
      .Field("font_position", &T::font_position)
      .Field("text_max_size", &T::text_max_size)
      .Field("color", &T::color)
      .Field("color_shadow", &T::color_shadow)
      .Field("gui_style", &T::gui_style)
      .Field("skin_0", &T::skin_0)
      .Field("res_skin_0", &T::res_skin_0)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("center_pos", &T::center_pos)
      .Field("font_pos", &T::font_pos)
      .Field("scroll", &T::scroll)
      .Field("scale", &T::scale)
      .Field("rect", &T::rect)
      .Field("update_scroll", &T::update_scroll)
      .Method("UpdateScroll", &T::UpdateScroll);
}
ENG_DEFINE_COMPONENT(gui_box_scroll)

// ---- gui_info_scroll ----

void gui_info_scroll::Reset() { element = {}; }

// Places nothing: rect and temp_scroll_size are written in OnGUI, so a moved object gets its new
// touch area only after the next GUI pass.
void gui_info_scroll::Update() { UpdateScroll(); }

// The drag area is the rectangle and bar sizes of the last GUI pass.
void gui_info_scroll::UpdateScroll() {
  gp::UpdateScroll(update_scroll, gp::Less(rect, temp_scroll_size), scroll.y, gp::ScrollFrameTime::paused_016,
                   gp::ScrollPresses::none);
}

void gui_info_scroll::OnGUI() {
  eng::GuiSkin* skin = gp::SkinOf(skin_0, res_skin_0);
  if (skin) GUI::skin = skin;
  GUI::depth = depth;
  const float w = static_cast<float>(gp::W()), h = static_cast<float>(gp::H());
  // Tenths of the screen again, but not rounded: a scroll_size.x of 0.3 on a width of 1200 gives
  // 36 px.
  temp_scroll_size = Vector2(scroll_size.x * w * 0.1f, scroll_size.y * h * 0.1f);
  const Vector2 lp = gp::LocalPosition(*this), ls = gp::LocalScale(*this);
  rect = Rect(lp.x * w, lp.y * h, ls.x * w, ls.y * h);
  // Only a skin of the widget's own is resized. Without one the bars keep the sizes of the skin in
  // use, while the drag area still loses temp_scroll_size.
  if (skin) {
    skin->verticalScrollbar.fixedWidth = temp_scroll_size.x;
    skin->verticalScrollbarThumb.fixedWidth = temp_scroll_size.x;
    skin->horizontalScrollbar.fixedHeight = temp_scroll_size.y;
    skin->horizontalScrollbarThumb.fixedHeight = temp_scroll_size.y;
  }
  // The picture goes beyond the list by a margin on all four sides and is drawn first, so the
  // lines lie over it. On 1200 by 800, back_round_size (0.01, 0.02) gives margins of 12 and 16,
  // and a list of 600 by 400 gets a frame of 624 by 432.
  if (texture) {
    const float mx = back_round_size.x * w, my = back_round_size.y * h;
    GUI::DrawTexture(Rect(rect.x - mx, rect.y - my, rect.width + 2 * mx, rect.height + 2 * my), texture);
  }
  const Color base(color);
  GUILayout::BeginArea(rect);
  // The offset moved by the drag goes in here and the view's answer replaces it.
  scroll = GUILayout::BeginScrollView(scroll);
  GUILayout::BeginVertical();
  for (const auto& line : element) {
    // An empty entry takes up no row.
    if (!line) continue;
    // Red, green and blue come from color, but the opacity comes from the alpha field; color's own
    // alpha is not used.
    GUI::color = Color(base.r, base.g, base.b, alpha);
    // Without a text style no row is opened, yet the loop runs on to the closing calls, so the
    // layout groups stay paired.
    if (!gui_style_text) continue;
    // All lines share one style object, so size and colour are set just before each label. On 1200
    // by 800 the font step is 6, and a font_size of 1.5 gives 2.5 * 6 = 15.
    gui_style_text->fontSize = eng::Mathf::SaturateToInt((font_size + 1) * static_cast<float>(gp::FontStep()));
    gui_style_text->normal.textColor = Color(line->color.r, line->color.g, line->color.b, 1);
    // Each row is framed with the box style of the skin in use, which is this widget's own if it
    // was set above.
    GUILayout::BeginHorizontal(GUI::CurrentSkin().box);
    GUILayout::Label(line->text, *gui_style_text);
    GUILayout::EndHorizontal();
  }
  // The groups close in the reverse of the order they were opened: column, view, area.
  GUILayout::EndVertical();
  GUILayout::EndScrollView();
  GUILayout::EndArea();
}

void gui_info_scroll::Reflect(eng::TypeBuilder<gui_info_scroll>& t) {
  using T = gui_info_scroll;
  t.Field("depth", &T::depth)
      .Field("alpha", &T::alpha)
      .Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("scroll_size", &T::scroll_size)
      .Field("slot_size", &T::slot_size)
      .Field("back_round_size", &T::back_round_size)
      .Field("scroll", &T::scroll)
      .Field("shadow", &T::shadow)
      .Field("texture", &T::texture)
      .Field("color", &T::color)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("skin_0", &T::skin_0)
      .Field("res_skin_0", &T::res_skin_0)
      .Field("element", &T::element)
      .Field("temp_scroll_size", &T::temp_scroll_size)
      .Field("rect", &T::rect)
      .Field("update_scroll", &T::update_scroll)
      .Method("Reset", &T::Reset)
      .Method("UpdateScroll", &T::UpdateScroll);
}
ENG_DEFINE_COMPONENT(gui_info_scroll)
