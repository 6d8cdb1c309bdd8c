// The grid lists: drag scrolling in the update, the grid and its picks in the GUI pass.
#include "interface/lists/gui_list.h"

#include <algorithm>
#include <cmath>

#include "battle/hud/windows.h"
#include "campaign/windows/global_windows.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "interface/widgets/gui_placement.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Color;
using eng::Rect;
using eng::Vector2;

namespace gui_list_layout {
// Rounds a part column up and gives at least 1, so 1.2 makes 2 columns and 0 makes 1. Rows and
// ForEachSlot divide by this number and need it above zero.
int Columns(float scale_x) { return scale_x >= 1 ? eng::Mathf::SaturateToInt(std::ceil(scale_x)) : 1; }
// The division keeps its fraction: 7 elements in 2 columns give 3.5, not 4. No elements give 0.
float Rows(int count, float scale_x) { return static_cast<float>(count) / static_cast<float>(Columns(scale_x)); }
}  // namespace gui_list_layout

namespace {

// Visits the slots of count elements laid in rows of `columns`: (index, column, row).
template <class F>
void ForEachSlot(int count, float scale_x, F&& f) {
  // Slots come in list order, row by row: with 3 columns, index 7 is column 1 of row 2. A count of
  // 0 makes no call, so the code in f may take for granted that there is at least one element.
  const int k = gui_list_layout::Columns(scale_x);
  for (int i = 0; i < count; ++i) f(i, i % k, i / k);
}

bool PressableButton(const Rect& r, const std::shared_ptr<ClassUpdateScroll>& scroll) {
  // The scroll state must exist, as it is read without a test. While can_press is false the button
  // is drawn disabled; afterwards the enabled flag is set to true whatever it was before.
  Functions::GUIEnabled(scroll->can_press);
  const bool clicked = GUI::Button(r, "");
  Functions::GUIEnabled(true);
  return clicked;
}

void ShadowedLabel(const eng::GUIStyle& style, const std::string& text, const Rect& at, float s, bool shadow,
                   const Color& tint = Color::white()) {
  // The shadow is drawn first to lie underneath. GUI::color ends as white, so the callers need not
  // restore it before drawing the mark or the next slot.
  if (shadow) {
    GUI::color = Color::black();
    GUI::Label(Rect(at.x + s, at.y + s, at.width, at.height), text, style);
  }
  GUI::color = tint;
  GUI::Label(at, text, style);
  GUI::color = Color::white();
}

gp::FractionPlacement Place(const eng::Component& c, const Vector2& pixel_position, const Vector2& pixel_size,
                            const Vector2& scroll_size) {
  // The common placement step of all four lists. The result carries the outer corner for the
  // background, the scroll view's rectangle and the bar sizes; the callers store the last two for
  // their Update.
  gp::FractionInputs in;
  in.local_position = gp::LocalPosition(c);
  in.local_scale = gp::LocalScale(c);
  in.pixel_position = pixel_position;
  in.pixel_size = pixel_size;
  in.scroll_size = scroll_size;
  return gp::PlaceByFraction(in);
}

// Drops the alpha of a stored colour: (1, 0, 0, 0) becomes (1, 0, 0, 1), so an element whose alpha
// was left at 0 still has readable text.
Color Opaque(const Color& c) { return Color(c.r, c.g, c.b, 1); }

}  // namespace

// ---- gui_list ----

void gui_list::Reset() {
  // Names and colours belong together by index and are emptied together. The flag selected and
  // select_index are kept, so a pick that was already reported is not withdrawn.
  names.clear();
  colors.clear();
  select_num = 0;
  scrollPosition = Vector2();
}

// Drags against rect and temp_scroll_size from the last GUI pass; both are zero until OnGUI has
// run once. The other three lists scroll in the same way.
void gui_list::Update() { gp::DragList(update_scroll, rect, temp_scroll_size, scrollPosition.y); }

// Counts the names, derives the rows, places the list, then draws the slots in the scroll view and
// reports a pick at the very end. The order matters: the content height needs scale.y, and the
// scroll view needs the rectangle and the sized skin.
void gui_list::OnGUI() {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  eng::GuiSkin* skin = gp::SkinOf(skin_0, res_skin_0);
  const eng::AssetRef<eng::Texture> back = gp::TextureOf(texture, res_texture);
  const eng::AssetRef<eng::Texture> mark = gp::TextureOf(texture_select, res_texture_select);
  // From here on the code uses the style and sizes in text instead of the list's own fields, since
  // font_setting has a say in them as well. The style may be null, in which case the slots are
  // drawn without names.
  const gp::TextMetrics text = gp::ResolveText(font_setting, gui_style_text, font_size, shadow_size);
  const float s = gp::ShadowOffset(text.shadow_size);
  const int n = static_cast<int>(names.size());
  // In the lists scale.y is a result, not a setting: it is overwritten in each pass from the
  // number of elements. Only scale.x, the number of columns, can be chosen from outside.
  scale.y = gui_list_layout::Rows(n, scale.x);
  const gp::FractionPlacement p = Place(*this, pixel_position, pixel_size, scroll_size);
  temp_scroll_size = p.temp_scroll_size;
  rect = p.rect;
  // A slot is a screen fraction plus fixed pixels: 0.1 of a 1600 wide screen and 20 pixels make
  // 180.
  const float ew = slot_size.x * W + pixel_slot_size.x, eh = slot_size.y * H + pixel_slot_size.y;
  if (skin) {
    GUI::skin = skin;
    gp::SizeScrollBars(*skin, temp_scroll_size);
  }
  // With draw_texture off there is no background at all. With it on, a plain box takes the place
  // of a missing texture.
  if (draw_texture) {
    const Rect frame = gp::BackgroundFrame(p.corner, Vector2(rect.width, rect.height), back_round_size, false);
    if (back)
      GUI::DrawTexture(frame, back);
    else
      GUI::Box(frame, "");
  }
  const float columns = static_cast<float>(gui_list_layout::Columns(scale.x));
  scrollPosition = GUI::BeginScrollView(rect, scrollPosition, Rect(0, 0, ew * columns, eh * scale.y));
  // Holds the clicked index until the loop is over, with -1 for none. The loop runs on the count n
  // taken at the start and indexes names by it, so the reaction to a pick, which may reach other
  // windows, has to wait until the last slot is drawn.
  int picked = -1;
  ForEachSlot(n, scale.x, [&](int i, int c, int r) {
    const Rect slot(static_cast<float>(c) * ew, static_cast<float>(r) * eh, ew, eh);
    // The tint is meant for the button of the picked slot and is taken back right after it, before
    // text and mark are drawn.
    if (i == select_num) GUI::color = Color(select_color);
    const bool clicked = PressableButton(slot, update_scroll);
    GUI::color = Color::white();
    // If names has become shorter since the last pass, the stored pick may lie past its end. It is
    // brought into range before the mark is compared with it.
    gp::ClampSelection(select_num, n);
    if (text.style) {
      text.style->fontSize = gp::StepFontSize(text.font_size);
      // colors may be shorter than names. A slot without an entry leaves the text colour of the
      // style as it stands.
      if (i < static_cast<int>(colors.size())) text.style->normal.textColor = Opaque(colors[static_cast<size_t>(i)]);
      ShadowedLabel(*text.style, names[static_cast<size_t>(i)], slot, s, shadow);
    }
    // The mark comes after the text and so lies over it. It shows the pick as it was before this
    // pass, because a click is not stored until the loop has ended.
    if (i == select_num) {
      if (mark)
        GUI::DrawTexture(slot, mark);
      else if (box_select)
        GUI::Box(slot, "");
    }
    if (clicked) picked = i;
  });
  GUI::EndScrollView();
  // The windows are handed over as plain pointers, together with select_num and selected.
  // gui_list_box reports its picks through the same call.
  if (picked >= 0)
    gp::ReportSelection(*this, picked, select_num, selected, script_windows.get(), script_global_windows.get(),
                        select_index);
}

void gui_list::Reflect(eng::TypeBuilder<gui_list>& t) {
  using T = gui_list;
  t.Field("index", &T::index)
      .Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("scale", &T::scale)
      .Field("slot_size", &T::slot_size)
      .Field("scroll_size", &T::scroll_size)
      .Field("back_round_size", &T::back_round_size)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("pixel_slot_size", &T::pixel_slot_size)
      .Field("scrollPosition", &T::scrollPosition)
      .Field("shadow", &T::shadow)
      .Field("draw_texture", &T::draw_texture)
      .Field("box_select", &T::box_select)
      .Field("selected", &T::selected)
      .Field("texture", &T::texture)
      .Field("texture_select", &T::texture_select)
      .Field("res_texture", &T::res_texture)
      .Field("res_texture_select", &T::res_texture_select)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("skin_0", &T::skin_0)
      .Field("res_skin_0", &T::res_skin_0)
      .Field("select_color", &T::select_color)
      .Field("script_info", &T::script_info)
      .Field("script_windows", &T::script_windows)
      .Field("script_global_windows", &T::script_global_windows)
      .Field("font_setting", &T::font_setting)
      .Field("names", &T::names)
      .Field("colors", &T::colors)
      .Field("select_num", &T::select_num)
      .Field("select_index", &T::select_index)
      .Field("temp_scroll_size", &T::temp_scroll_size)
      .Field("rect", &T::rect)
      .Field("update_scroll", &T::update_scroll)
      .Method("Reset", &T::Reset);
}
ENG_DEFINE_COMPONENT(gui_list)

// ---- gui_list2 ----

void gui_list2::Reset() {
  // The five lists are columns of one table, joined by index, so they have to be emptied together.
  // An old icon or colour left behind would show up beside a new text.
  texture_icon.clear();
  text_0.clear();
  text_1.clear();
  text_2.clear();
  colors.clear();
  select_num = 0;
  scrollPosition = Vector2();
}

void gui_list2::Update() { gp::DragList(update_scroll, rect, temp_scroll_size, scrollPosition.y); }

void gui_list2::OnGUI() {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  eng::GuiSkin* skin = gp::SkinOf(skin_0, res_skin_0);
  const float s = gp::ShadowOffset(shadow_size);
  // text_0 alone decides how many elements there are; extra entries in the other lists are not
  // drawn.
  const int n = static_cast<int>(text_0.size());
  scale.y = gui_list_layout::Rows(n, scale.x);
  const gp::FractionPlacement p = Place(*this, pixel_position, pixel_size, scroll_size);
  temp_scroll_size = p.temp_scroll_size;
  rect = p.rect;
  const float ew = slot_size.x * W + pixel_slot_size.x, eh = slot_size.y * H + pixel_slot_size.y;
  if (skin) {
    GUI::skin = skin;
    gp::SizeScrollBars(*skin, temp_scroll_size);
  }
  // The background texture is used directly, with no resource to fall back on. If it is missing,
  // the box is drawn only when a skin was found, and with draw_texture off neither appears.
  const Rect frame = gp::BackgroundFrame(p.corner, Vector2(rect.width, rect.height), back_round_size, false);
  if (texture && draw_texture)
    GUI::DrawTexture(frame, texture);
  else if (!texture && draw_texture && skin)
    GUI::Box(frame, "");
  const float columns = static_cast<float>(gui_list_layout::Columns(scale.x));
  // The content is larger than the slots by pixel_size: 2 columns of 300 with a pixel_size.x of 20
  // make it 620 wide. The same pixel_size also goes into the placement above.
  scrollPosition = GUI::BeginScrollView(
      rect, scrollPosition, Rect(0, 0, pixel_size.x + ew * columns, pixel_size.y + eh * scale.y));
  int picked = -1;
  // Draws one text line of a slot. The font size is set at each call, so the same style object can
  // serve several lines with different sizes. A null style leaves the line out.
  auto text_at = [&](const std::shared_ptr<eng::GUIStyle>& style, const std::string& str, float size,
                     const Rect& slot) {
    if (!style) return;
    style->fontSize = gp::StepFontSize(size);
    ShadowedLabel(*style, str, slot, s, shadow);
  };
  ForEachSlot(n, scale.x, [&](int i, int c, int r) {
    const size_t u = static_cast<size_t>(i);
    const Rect slot(static_cast<float>(c) * ew, static_cast<float>(r) * eh, ew, eh);
    const bool clicked = PressableButton(slot, update_scroll);
    // The icon is a square with the slot's height as its side, at the left edge. The texts are
    // given the whole slot, icon included, so it is up to their styles to keep clear of it. A
    // missing or null icon is skipped.
    if (u < texture_icon.size() && texture_icon[u]) GUI::DrawTexture(Rect(slot.x, slot.y, eh, eh), texture_icon[u]);
    gp::ClampSelection(select_num, n);
    text_at(gui_style_text_0, text_0[u], font_size, slot);
    // The colour applies to the second text alone and is written into its style before the text is
    // drawn.
    if (gui_style_text_1 && u < colors.size()) gui_style_text_1->normal.textColor = Opaque(colors[u]);
    // text_1 must have at least as many entries as text_0: at() throws std::out_of_range on a
    // shorter one. The icons, the colours and text_2 are tested first and may be shorter. The
    // sizes of the second and third text are factors on font_size, so 0.5 gives half of it.
    text_at(gui_style_text_1, text_1.at(u), font_size2 * font_size, slot);
    if (u < text_2.size()) text_at(gui_style_text_2, text_2[u], font_size3 * font_size, slot);
    if (i == select_num && texture_select) GUI::DrawTexture(slot, texture_select);
    if (clicked) picked = i;
  });
  GUI::EndScrollView();
  // The pick is reported once the scroll view is closed and the loop over the lists has ended, for
  // the same reason as in gui_list.
  if (picked >= 0) {
    bool unused = false;  // this list has no picked flag
    gp::ReportSelection(*this, picked, select_num, unused, script_windows.get(), script_global_windows.get(),
                        select_index);
  }
}

void gui_list2::Reflect(eng::TypeBuilder<gui_list2>& t) {
  using T = gui_list2;
  t.Field("index", &T::index)
      .Field("font_size", &T::font_size)
      .Field("font_size2", &T::font_size2)
      .Field("font_size3", &T::font_size3)
      .Field("shadow_size", &T::shadow_size)
      .Field("scale", &T::scale)
      .Field("slot_size", &T::slot_size)
      .Field("scroll_size", &T::scroll_size)
      .Field("back_round_size", &T::back_round_size)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("pixel_slot_size", &T::pixel_slot_size)
      .Field("scrollPosition", &T::scrollPosition)
      .Field("shadow", &T::shadow)
      .Field("draw_texture", &T::draw_texture)
      .Field("texture", &T::texture)
      .Field("texture_select", &T::texture_select)
      .Field("skin_0", &T::skin_0)
      .Field("res_skin_0", &T::res_skin_0)
      .Field("gui_style_text_0", &T::gui_style_text_0)
      .Field("gui_style_text_1", &T::gui_style_text_1)
      .Field("gui_style_text_2", &T::gui_style_text_2)
      .Field("script_info", &T::script_info)
      .Field("script_windows", &T::script_windows)
      .Field("script_global_windows", &T::script_global_windows)
      .Field("texture_icon", &T::texture_icon)
      .Field("text_0", &T::text_0)
      .Field("text_1", &T::text_1)
      .Field("text_2", &T::text_2)
      .Field("colors", &T::colors)
      .Field("select_num", &T::select_num)
      .Field("select_index", &T::select_index)
      .Field("temp_scroll_size", &T::temp_scroll_size)
      .Field("rect", &T::rect)
      .Field("update_scroll", &T::update_scroll)
      .Method("Reset", &T::Reset);
}
ENG_DEFINE_COMPONENT(gui_list2)

// ---- gui_list_bar ----

void gui_list_bar::Reset() {
  // The flag select is left as it is, so a pick made before the reset can still be read, though
  // select_num is already back at 0.
  element.clear();
  select_num = 0;
  scrollPosition = Vector2();
}

float gui_list_bar::BarWidth(float ew, int bar_count_0, int bar_count_1) {
  // The scale runs from -100 to bar_count_0, and adding 100 moves its start to 0. With ew 200 and
  // bar_count_0 100 the full length is 200: a value of 0 fills 100 pixels, -100 fills none, and
  // 150 is held at 200. The max keeps the upper bound from dropping below 0, as std::clamp
  // requires its bounds in order.
  const int full = bar_count_0 + 100;
  return ew / static_cast<float>(full) * static_cast<float>(std::clamp(bar_count_1 + 100, 0, std::max(full, 0)));
}

Color gui_list_bar::BarColor(int bar_count_1) {
  // Both limits belong to the middle: -33 and 33 are yellow, -34 is red and 34 is green. The
  // colour depends on the value alone, not on how full the bar is.
  if (bar_count_1 < -33) return Color::red();
  if (bar_count_1 > 33) return Color::green();
  return Color::yellow();
}

void gui_list_bar::Update() { gp::DragList(update_scroll, rect, temp_scroll_size, scrollPosition.y); }

void gui_list_bar::OnGUI() {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  eng::GuiSkin* skin = gp::SkinOf(skin_0, res_skin_0);
  if (skin) GUI::skin = skin;
  const eng::AssetRef<eng::Texture> back = gp::TextureOf(texture, res_texture);
  const eng::AssetRef<eng::Texture> mark = gp::TextureOf(texture_select, res_texture_select);
  const eng::AssetRef<eng::Texture> fill = gp::TextureOf(texture_bar_0, res_texture_bar_0);
  const eng::AssetRef<eng::Texture> frame_tex = gp::TextureOf(texture_bar_1, res_texture_bar_1);
  const gp::TextMetrics text = gp::ResolveText(font_setting, gui_style_text, font_size, shadow_size);
  const float s = gp::ShadowOffset(text.shadow_size);
  const int n = static_cast<int>(element.size());
  scale.y = gui_list_layout::Rows(n, scale.x);
  const gp::FractionPlacement p = Place(*this, pixel_position, pixel_size, scroll_size);
  temp_scroll_size = p.temp_scroll_size;
  rect = p.rect;
  // Rows are set pitch apart, which is the slot plus a gap: with H 900, slot_size.y 0.1 and step
  // 0.02 that is 90 + 18 = 108. Columns have no gap.
  const float ew = slot_size.x * W, eh = slot_size.y * H, pitch = eh + step * H;
  if (skin) gp::SizeScrollBars(*skin, temp_scroll_size);
  const Rect frame = gp::BackgroundFrame(p.corner, Vector2(rect.width, rect.height), back_round_size, false);
  // Here the box setting wins over the texture, the reverse of the inventory panels. With neither
  // there is no background.
  if (box)
    GUI::Box(frame, "");
  else if (back)
    GUI::DrawTexture(frame, back);
  const float columns = static_cast<float>(gui_list_layout::Columns(scale.x));
  scrollPosition = GUI::BeginScrollView(rect, scrollPosition, Rect(0, 0, ew * columns, pitch * scale.y));
  // The offsets count in tenths of the screen: a text_pos.x of 0.5 on a width of 1600 moves the
  // name 80 pixels to the right.
  const Vector2 name_at(text_pos.x * W * 0.1f, text_pos.y * H * 0.1f);
  const Vector2 value_at(text_pos1.x * W * 0.1f, text_pos1.y * H * 0.1f);
  int picked = -1;
  ForEachSlot(n, scale.x, [&](int i, int c, int r) {
    // Elements are dereferenced without a test, so the list must not hold null entries.
    const ClassGUIListBar& e = *element[static_cast<size_t>(i)];
    const float x0 = static_cast<float>(c) * ew, y0 = static_cast<float>(r) * pitch;
    // Only the name half takes a press; the bar below it does not.
    const bool clicked = PressableButton(Rect(x0, y0, ew, eh / 2), update_scroll);
    gp::ClampSelection(select_num, n);
    if (text.style) {
      text.style->fontSize = gp::StepFontSize(text.font_size);
      // The element's colour is passed as a tint, alpha included, and does not touch the style.
      // The number further down uses the same style and comes out in the default white tint.
      ShadowedLabel(*text.style, e.name, Rect(x0 + name_at.x, y0 + name_at.y, ew, eh), s, shadow, e._color);
    }
    // Drawn before the bar on purpose of order: the mark covers the whole slot, and the fill and
    // frame then go over its lower half. Moved to the end, it would cover the bar.
    if (i == select_num && mark) GUI::DrawTexture(Rect(x0, y0, ew, eh), mark);
    // The tint is for the fill and is reset before the frame, which spans the full width whatever
    // the value. The frame goes over the fill, and the number over both.
    GUI::color = BarColor(e.bar_count_1);
    if (fill) GUI::DrawTexture(Rect(x0, y0 + eh / 2, BarWidth(ew, e.bar_count_0, e.bar_count_1), eh / 2), fill);
    GUI::color = Color::white();
    const Rect bar(x0, y0 + eh / 2, ew, eh / 2);
    if (frame_tex)
      GUI::DrawTexture(bar, frame_tex);
    else
      GUI::Box(bar, "");
    if (text.style)
      ShadowedLabel(*text.style, std::to_string(e.bar_count_1), Rect(x0 + value_at.x, y0 + value_at.y, ew, eh), s,
                    shadow);
    if (clicked) picked = i;
  });
  GUI::EndScrollView();
  // This list handles a pick itself instead of calling ReportSelection: it plays the sound if
  // there is an audio source, stores the index and raises select. No window is told, so other code
  // has to look at select and clear it.
  if (picked >= 0) {
    if (auto* source = GetComponent<eng::AudioSource>()) source->Play();
    select_num = picked;
    select = true;
  }
}

void gui_list_bar::Reflect(eng::TypeBuilder<gui_list_bar>& t) {
  using T = gui_list_bar;
  t.Field("index", &T::index)
      .Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("step", &T::step)
      .Field("scale", &T::scale)
      .Field("slot_size", &T::slot_size)
      .Field("scroll_size", &T::scroll_size)
      .Field("back_round_size", &T::back_round_size)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("scrollPosition", &T::scrollPosition)
      .Field("text_pos", &T::text_pos)
      .Field("text_pos1", &T::text_pos1)
      .Field("shadow", &T::shadow)
      .Field("box", &T::box)
      .Field("select", &T::select)
      .Field("texture", &T::texture)
      .Field("texture_select", &T::texture_select)
      .Field("texture_bar_0", &T::texture_bar_0)
      .Field("texture_bar_1", &T::texture_bar_1)
      .Field("res_texture", &T::res_texture)
      .Field("res_texture_select", &T::res_texture_select)
      .Field("res_texture_bar_0", &T::res_texture_bar_0)
      .Field("res_texture_bar_1", &T::res_texture_bar_1)
      .Field("skin_0", &T::skin_0)
      .Field("res_skin_0", &T::res_skin_0)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("script_info", &T::script_info)
      .Field("font_setting", &T::font_setting)
      .Field("element", &T::element)
      .Field("select_num", &T::select_num)
      .Field("select_index", &T::select_index)
      .Field("temp_scroll_size", &T::temp_scroll_size)
      .Field("rect", &T::rect)
      .Field("update_scroll", &T::update_scroll)
      .Method("Reset", &T::Reset);
}
ENG_DEFINE_COMPONENT(gui_list_bar)

// ---- gui_list_box ----

void gui_list_box::Reset() {
  element.clear();
  select_num = 0;
  scrollPosition = Vector2();
}

void gui_list_box::Update() { gp::DragList(update_scroll, rect, temp_scroll_size, scrollPosition.y); }

// The same pass as in gui_list, but each element carries its own name and colour in one record, so
// there are no parallel lists to keep in step.
void gui_list_box::OnGUI() {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  eng::GuiSkin* skin = gp::SkinOf(skin_0, res_skin_0);
  if (skin) GUI::skin = skin;
  const eng::AssetRef<eng::Texture> back = gp::TextureOf(texture, res_texture);
  const eng::AssetRef<eng::Texture> mark = gp::TextureOf(texture_select, res_texture_select);
  const gp::TextMetrics text = gp::ResolveText(font_setting, gui_style_text, font_size, shadow_size);
  const float s = gp::ShadowOffset(text.shadow_size);
  const int n = static_cast<int>(element.size());
  scale.y = gui_list_layout::Rows(n, scale.x);
  const gp::FractionPlacement p = Place(*this, pixel_position, pixel_size, scroll_size);
  temp_scroll_size = p.temp_scroll_size;
  rect = p.rect;
  // The slot is a pure screen fraction here, with no fixed pixels added.
  const float ew = slot_size.x * W, eh = slot_size.y * H;
  if (skin) gp::SizeScrollBars(*skin, temp_scroll_size);
  const Rect frame = gp::BackgroundFrame(p.corner, Vector2(rect.width, rect.height), back_round_size, false);
  if (box)
    GUI::Box(frame, "");
  else if (back)
    GUI::DrawTexture(frame, back);
  const float columns = static_cast<float>(gui_list_layout::Columns(scale.x));
  // The content has pixel_size added on top of the slots, as in gui_list2, so the scroll range
  // grows with it.
  scrollPosition = GUI::BeginScrollView(
      rect, scrollPosition, Rect(0, 0, pixel_size.x + ew * columns, pixel_size.y + eh * scale.y));
  int picked = -1;
  ForEachSlot(n, scale.x, [&](int i, int c, int r) {
    // As in gui_list_bar, a null element is not allowed.
    const ClassGUIList& e = *element[static_cast<size_t>(i)];
    const Rect slot(static_cast<float>(c) * ew, static_cast<float>(r) * eh, ew, eh);
    if (i == select_num) GUI::color = Color(select_color);
    const bool clicked = PressableButton(slot, update_scroll);
    GUI::color = Color::white();
    gp::ClampSelection(select_num, n);
    if (text.style) {
      text.style->fontSize = gp::StepFontSize(text.font_size);
      // The colour is written for each element before its text, so no element inherits that of the
      // one before it.
      text.style->normal.textColor = Opaque(e._color);
      ShadowedLabel(*text.style, e.name, slot, s, shadow);
    }
    if (i == select_num && mark) GUI::DrawTexture(slot, mark);
    // Noted here and handled after the loop, because e and n refer to the element list, which must
    // stay unchanged until the last slot is drawn.
    if (clicked) picked = i;
  });
  GUI::EndScrollView();
  // In this list select is the flag handed over for the pick, in the place where gui_list passes
  // selected.
  if (picked >= 0)
    gp::ReportSelection(*this, picked, select_num, select, script_windows.get(), script_global_windows.get(),
                        select_index);
}

void gui_list_box::Reflect(eng::TypeBuilder<gui_list_box>& t) {
  using T = gui_list_box;
  t.Field("index", &T::index)
      .Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("scale", &T::scale)
      .Field("slot_size", &T::slot_size)
      .Field("scroll_size", &T::scroll_size)
      .Field("back_round_size", &T::back_round_size)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("scrollPosition", &T::scrollPosition)
      .Field("shadow", &T::shadow)
      .Field("box", &T::box)
      .Field("select", &T::select)
      .Field("texture", &T::texture)
      .Field("texture_select", &T::texture_select)
      .Field("res_texture", &T::res_texture)
      .Field("res_texture_select", &T::res_texture_select)
      .Field("skin_0", &T::skin_0)
      .Field("res_skin_0", &T::res_skin_0)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("select_color", &T::select_color)
      .Field("script_info", &T::script_info)
      .Field("script_windows", &T::script_windows)
      .Field("script_global_windows", &T::script_global_windows)
      .Field("font_setting", &T::font_setting)
      .Field("element", &T::element)
      .Field("select_num", &T::select_num)
      .Field("select_index", &T::select_index)
      .Field("temp_scroll_size", &T::temp_scroll_size)
      .Field("rect", &T::rect)
      .Field("update_scroll", &T::update_scroll)
      .Method("Reset", &T::Reset);
}
ENG_DEFINE_COMPONENT(gui_list_box)
