// The info box and the simple list.
#include "interface/widgets/gui_info.h"

#include "battle/hud/windows.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/widgets/gui_placement.h"

namespace GUI = eng::GUI;
namespace Layout = eng::GUILayout;
namespace gp = gui_placement;
using eng::Color;
using eng::Rect;
using eng::Vector2;

namespace {
// Only the red, green and blue of c are used; its own alpha is dropped and the separate alpha
// argument takes its place, so a widget fades through its alpha field and not through its colour.
Color Tint(const eng::Color32& c, float alpha) {
  const Color f(c);
  return Color(f.r, f.g, f.b, alpha);
}
}  // namespace

// ---- gui_info ----

void gui_info::Reset() { element.clear(); }

// The button is a separate component with its own enabled state, so it has to be switched along
// with the box. The reference may be empty, and then nothing happens.
void gui_info::OnEnable() {
  if (gui_new_button* b = button_clear.get()) b->SetEnabled(true);
}

void gui_info::OnDisable() {
  if (gui_new_button* b = button_clear.get()) b->SetEnabled(false);
}

// Polls the clear button's flag instead of taking touches. Without a button the box is never
// emptied or hidden from here.
void gui_info::Update() {
  gui_new_button* b = button_clear.get();
  if (!b || !b->down_pressed) return;
  // The flag is lowered by hand before the box goes off, otherwise the same press could be seen
  // again when the box is next enabled and empty it at once.
  b->down_pressed = false;
  element.clear();
  // Disabling comes last. It also leads to OnDisable, which takes the clear button away with the
  // box.
  SetEnabled(false);
}

void gui_info::OnGUI() {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  eng::GuiSkin* skin = gp::SkinOf(skin_0, res_skin_0);
  // Depth and skin are global GUI state, so they are set before the first draw call of the pass.
  GUI::depth = depth;
  if (skin) GUI::skin = skin;
  const Vector2 lp = gp::LocalPosition(*this), ls = gp::LocalScale(*this);
  if (texture) {
    // The picture reaches past the text area by the margin on every side, hence twice the margin
    // in width and height. With W 1000, a position of 0.1, a scale of 0.3 and a margin of 0.01, it
    // starts at 90 and is 320 wide, around an area from 100 to 400.
    const float bx = back_round_size.x * W, by = back_round_size.y * H;
    GUI::DrawTexture(Rect(lp.x * W - bx, lp.y * H - by, ls.x * W + 2 * bx, ls.y * H + 2 * by), texture);
  }
  // Area, vertical group and rows are nested, and each Begin needs its End in reverse order within
  // the same pass.
  Layout::BeginArea(Rect(lp.x * W, lp.y * H, ls.x * W, ls.y * H));
  Layout::BeginVertical();
  // The style is looked up once for all lines. When no skin is current the default skin is
  // searched, and if that yields no "Box" style either, the rows are laid out without a plate.
  const eng::GUIStyle* row = (GUI::skin ? *GUI::skin : GUI::DefaultSkin()).FindStyle("Box");
  for (const auto& line : element) {
    GUI::color = Tint(color, alpha);
    // Without a text style the line is left out altogether. The skip stands before
    // BeginHorizontal, so no group is left open.
    if (!gui_style_text) continue;
    // The style object is shared and rewritten for each line, so size and colour must be set right
    // before the label that uses them.
    gui_style_text->fontSize = gp::StepFontSize(font_size);
    gui_style_text->normal.textColor = Color(line->color.r, line->color.g, line->color.b, 1);
    if (row)
      Layout::BeginHorizontal(*row);
    else
      Layout::BeginHorizontal();
    Layout::Label(line->text, *gui_style_text);
    Layout::EndHorizontal();
  }
  Layout::EndVertical();
  Layout::EndArea();
  // The tint is global too; white is put back so that widgets drawn afterwards keep their own
  // colours.
  GUI::color = Color::white();
}

void gui_info::Reflect(eng::TypeBuilder<gui_info>& t) {
  using T = gui_info;
  // The quoted names are separate from the C++ identifiers: renaming a member does not rename the
  // registered field.
  t.Field("depth", &T::depth)
      .Field("alpha", &T::alpha)
      .Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("button_size", &T::button_size)
      .Field("slot_size", &T::slot_size)
      .Field("back_round_size", &T::back_round_size)
      .Field("shadow", &T::shadow)
      .Field("texture", &T::texture)
      .Field("color", &T::color)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("skin_0", &T::skin_0)
      .Field("res_skin_0", &T::res_skin_0)
      .Field("button_clear", &T::button_clear)
      .Field("element", &T::element)
      .Method("Reset", &T::Reset);
}
ENG_DEFINE_COMPONENT(gui_info)

// ---- gui_list_simple ----

void gui_list_simple::Reset() {
  element.clear();
  // Selection and scroll offset go back to the top with the rows, so a refilled list does not open
  // at a place that belonged to the old content. select_index is left as it is.
  select_num = 0;
  scrollPosition = Vector2();
}

void gui_list_simple::OnGUI() {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  GUI::depth = depth;
  const Vector2 lp = gp::LocalPosition(*this), ls = gp::LocalScale(*this);
  // The scroll bar thickness is added to the view, so the bars do not eat into the row area. With
  // W 1000, a scale of 0.3 and a scroll_size of 0.02, the view is 320 wide, 20 of it for the bar.
  const Vector2 bars(scroll_size.x * W, scroll_size.y * H);
  const Rect view(lp.x * W, lp.y * H, ls.x * W + bars.x, ls.y * H + bars.y);
  if (texture)
    GUI::DrawTexture(gp::BackgroundFrame(Vector2(view.x, view.y), Vector2(view.width, view.height), back_round_size,
                                         false),
                     texture);
  // The skin must be current and its bars sized before BeginScrollView draws them. Without a skin
  // of its own the list uses the current one and leaves its bars alone.
  if (eng::GuiSkin* skin = skin_0.get()) {
    GUI::skin = skin;
    gp::SizeScrollBars(*skin, bars);
  }
  // The pitch is the distance from one row's top to the next. With H 1000, a row height of 0.05
  // and a step of 0.01 it is 60, so row 3 starts at 180 and ten rows need a content height of 600.
  const float w = slot_size.x * W, h = slot_size.y * H, g = slot_step * H, pitch = g + h;
  const int n = static_cast<int>(element.size());
  // The returned offset must be stored, since the scroll view keeps no position for the caller;
  // dropping it would undo every drag. Rows inside are placed from 0, 0 of the content, not of the
  // screen.
  scrollPosition = GUI::BeginScrollView(view, scrollPosition,
                                        Rect(0, 0, (g + w) * static_cast<float>(n), pitch * static_cast<float>(n)));
  const float s = gp::ShadowOffset(shadow_size);
  for (int i = 0; i < n; ++i) {
    // Entries are dereferenced unchecked, so the holder must not put null pointers into the list.
    const ClassGLS& line = *element[static_cast<size_t>(i)];
    const float y = pitch * static_cast<float>(i);
    GUI::color = Tint(color, alpha);
    GUI::Box(Rect(0, y, w, h), "");
    // Runs inside the loop, so an empty list leaves select_num untouched.
    gp::ClampSelection(select_num, n);
    if (gui_style_text) {
      gui_style_text->fontSize = gp::StepFontSize(font_size);
      gui_style_text->normal.textColor = Color(line.color.r, line.color.g, line.color.b, 1);
      if (shadow) {
        // The tint multiplies the text colour, so black darkens the copy whatever colour the line
        // has. The copy is drawn first and the real text covers it, offset by s.
        GUI::color = Color::black();
        GUI::Label(Rect(s, y + s, w, h), line.text_shadow.empty() ? line.text : line.text_shadow, *gui_style_text);
      }
      GUI::color = Color::white();
      GUI::Label(Rect(0, y, w, h), line.text, *gui_style_text);
    }
    // Drawn last, so the mark lies over the row's plate and text; a mark texture therefore needs
    // transparency for the text to show through.
    if (i == select_num && texture_select) GUI::DrawTexture(Rect(0, y, w, h), texture_select);
  }
  // Closes the group opened by BeginScrollView; this must be reached on every path, so the loop
  // has no early return.
  GUI::EndScrollView();
  GUI::color = Color::white();
}

void gui_list_simple::Reflect(eng::TypeBuilder<gui_list_simple>& t) {
  using T = gui_list_simple;
  t.Field("depth", &T::depth)
      .Field("alpha", &T::alpha)
      .Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("slot_step", &T::slot_step)
      .Field("slot_size", &T::slot_size)
      .Field("scroll_size", &T::scroll_size)
      .Field("back_round_size", &T::back_round_size)
      .Field("scrollPosition", &T::scrollPosition)
      .Field("shadow", &T::shadow)
      .Field("texture", &T::texture)
      .Field("texture_select", &T::texture_select)
      .Field("sound", &T::sound)
      .Field("color", &T::color)
      .Field("skin_0", &T::skin_0)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("script_info", &T::script_info)
      .Field("script_windows", &T::script_windows)
      .Field("script_global_windows", &T::script_global_windows)
      .Field("element", &T::element)
      .Field("select_num", &T::select_num)
      .Field("select_index", &T::select_index)
      .Method("Reset", &T::Reset);
}
ENG_DEFINE_COMPONENT(gui_list_simple)
