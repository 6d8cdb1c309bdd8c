// The drop-down: touch scrolling in the update, the closed slot or the open grid in the
// GUI pass, the choice flag cleared after the frame's updates.
#include "interface/widgets/gui_drop_down.h"

#include <cmath>

#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "interface/widgets/gui_placement.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Rect;
using eng::Vector2;

// Runs a pick-one list whose whole state is open, select_index and the scroll offset. OnGUI works
// out the geometry from the transform, then draws either the closed slot, whose tap opens the
// list, or the grid, whose tap ends in Choose. Update scrolls with the rectangle and bar sizes
// that an earlier GUI pass stored, and feeds the drag guard that can veto a tap. Choose raises
// down_pressed, which LateUpdate clears. Reset empties the names and colours together, so that
// neither refers to the old list.
void gui_drop_down::Reset() {
  names.clear();
  colors.clear();
  select_index = 0;
  open = false;
}

// Called with false when the list opens and with true when a choice closes it. References that no
// longer resolve are skipped.
void gui_drop_down::ActivateComponents(bool activate) {
  for (const auto& t : deactivate_elements)
    if (eng::Transform* tr = t.get()) tr->gameObject()->SetActive(activate);
}

void gui_drop_down::UpdateScroll() {
  gp::UpdateScroll(update_scroll, gp::Less(rect, temp_scroll_size), scrollPosition.y, gp::ScrollFrameTime::paused_016,
                   gp::ScrollPresses::can_press);
}

// Fewer than one column (or none given) lays the names out in one.
float gui_drop_down::Columns() const { return scale.x >= 1 ? scale.x : 1; }

// Scrolling is updated first, because the drag guard reads the state it leaves in update_scroll.
void gui_drop_down::Update() {
  UpdateScroll();
  drag_.Update(*update_scroll);
}

// A choice is made in the GUI pass, after this frame's updates, so the flag lasts through the next
// Update and is cleared here.
void gui_drop_down::LateUpdate() { down_pressed = false; }

// The one way a choice closes the list; -1 stands for no choice. Picking the name already chosen
// raises down_pressed too. The sound is optional.
void gui_drop_down::Choose(int choice) {
  open = false;
  down_pressed = true;
  ActivateComponents(true);
  if (auto* sound = GetComponent<eng::AudioSource>()) sound->Play();
  select_index = choice;
}

// Needs gui_style_text to be set; the callers check it. It leaves GUI::color white, which the
// selection texture drawn after it relies on.
void gui_drop_down::Caption(const Rect& r, const std::string& text, float a) {
  if (shadow) {
    GUI::color = eng::Color::black();
    GUI::Label(Rect(r.x + a, r.y + a, r.width, r.height), text, *gui_style_text);
  }
  GUI::color = eng::Color::white();
  GUI::Label(r, text, *gui_style_text);
}

void gui_drop_down::OnGUI() {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H());
  const Vector2 lp = gp::LocalPosition(*this), ls = gp::LocalScale(*this);
  const int n = static_cast<int>(names.size());
  GUI::depth = depth;
  const float columns = Columns();
  // Rows may be fractional: 7 names in 3 columns give 2.33, and the row loop below then runs three
  // times. An empty list counts as one row.
  scale.y = n > 0 ? static_cast<float>(n) / columns : 1.0f;
  temp_scroll_size = Vector2(scroll_size.x * W, scroll_size.y * H);
  const float o = lp.x * W, p = lp.y * H, A = ls.x * W, B = ls.y * H;
  const float w = slot_size.x * W, h = slot_size.y * H;
  const float a = gp::ShadowOffset(shadow_size);
  const Rect back = gp::BackgroundFrame({o, p}, Vector2(A, B) + temp_scroll_size, back_round_size, false);
  if (texture && draw_texture) GUI::DrawTexture(back, texture);
  if (eng::GuiSkin* s = skin_0.get()) {
    GUI::skin = s;
    gp::SizeScrollBars(*s, temp_scroll_size);
    if (!texture && draw_texture) GUI::Box(back, "");
  }
  if (gui_style_text) gui_style_text->fontSize = gp::StepFontSize(font_size);

  if (!open) {
    // Opening takes effect from the next pass; this one still finishes drawing the closed slot.
    if (GUI::Button(Rect(o, p, w, h), "")) {
      open = true;
      ActivateComponents(false);
    }
    if (texture_arrow && n > 1) {
      // The arrow is centred in height with the same gap on its right: a slot height of 100 and an
      // arrow_size of 0.6 give a side of 60 and gaps of 20.
      const float side = h * arrow_size;
      GUI::DrawTexture(Rect(o + w - side - (h - side) / 2, p + (h - side) / 2, side, side), texture_arrow);
    }
    if (n == 0) return;
    // A list shrunk under the stored choice shows its last name.
    gp::ClampSelection(select_index, n);
    if (!gui_style_text) return;
    // colors may be shorter than names, and the index may be -1; both cases fall back to white.
    const bool coloured = select_index >= 0 && select_index < static_cast<int>(colors.size());
    const eng::Color c = coloured ? colors[static_cast<size_t>(select_index)] : eng::Color::white();
    gui_style_text->normal.textColor = eng::Color(c.r, c.g, c.b, 1);
    Caption(Rect(o, p, w, h), select_index >= 0 ? names[static_cast<size_t>(select_index)] : text_none, a);
    return;
  }

  // Height taken by the no-choice slot. It lies above the scroll view, so it does not scroll and
  // its tap is not subject to the drag guard.
  float b = 0;
  if (none) {
    const bool chose_none = GUI::Button(Rect(o, p, w, h), "");
    if (gui_style_text) {
      gui_style_text->normal.textColor = eng::Color::white();
      Caption(Rect(o, p, w, h), text_none, a);
    }
    if (chose_none) Choose(-1);
    b = h;
  }
  rect = Rect(o, p + b, A + temp_scroll_size.x, B + temp_scroll_size.y);
  scrollPosition = GUI::BeginScrollView(rect, scrollPosition, Rect(0, 0, w * scale.x, h * scale.y));
  // Rounded up to match the column loop: 2.5 columns run c = 0, 1, 2, so a row must advance the
  // index by 3 or names would repeat.
  const int k = eng::Mathf::SaturateToInt(std::ceil(columns));
  // -2 means nothing was tapped, since -1 is already the no-choice value. Choose waits until the
  // scroll view is closed, so the list does not change state halfway through the grid.
  int chosen = -2;
  for (int r = 0; static_cast<float>(r) < scale.y; ++r) {
    for (int c = 0; static_cast<float>(c) < columns; ++c) {
      const int i = r * k + c;
      if (i >= n) break;  // the rest of the row is past the names too
      const Rect cell(static_cast<float>(c) * w, static_cast<float>(r) * h, w, h);
      // Only the button is switched by can_press; the GUI is enabled again before the caption and
      // selection texture are drawn.
      Functions::GUIEnabled(update_scroll->can_press);
      const bool clicked = GUI::Button(cell, "");
      Functions::GUIEnabled(true);
      gp::ClampSelection(select_index, n);
      if (gui_style_text) {
        if (i < static_cast<int>(colors.size())) gui_style_text->normal.textColor = colors[static_cast<size_t>(i)];
        Caption(cell, names[static_cast<size_t>(i)], a);
      }
      if (texture_select && i == select_index) GUI::DrawTexture(cell, texture_select);
      if (clicked && !drag_.spoiled()) chosen = i;
    }
  }
  GUI::EndScrollView();
  if (chosen != -2) Choose(chosen);
}

void gui_drop_down::Reflect(eng::TypeBuilder<gui_drop_down>& t) {
  using T = gui_drop_down;
  t.Field("index", &T::index)
      .Field("depth", &T::depth)
      .Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("arrow_size", &T::arrow_size)
      .Field("scale", &T::scale)
      .Field("slot_size", &T::slot_size)
      .Field("scroll_size", &T::scroll_size)
      .Field("back_round_size", &T::back_round_size)
      .Field("scrollPosition", &T::scrollPosition)
      .Field("shadow", &T::shadow)
      .Field("draw_texture", &T::draw_texture)
      .Field("texture", &T::texture)
      .Field("texture_select", &T::texture_select)
      .Field("texture_arrow", &T::texture_arrow)
      .Field("skin_0", &T::skin_0)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("deactivate_elements", &T::deactivate_elements)
      .Field("names", &T::names)
      .Field("colors", &T::colors)
      .Field("select_index", &T::select_index)
      .Field("text_none", &T::text_none)
      .Field("open", &T::open)
      .Field("down_pressed", &T::down_pressed)
      .Field("none", &T::none)
      .Field("temp_scroll_size", &T::temp_scroll_size)
      .Field("rect", &T::rect)
      .Field("update_scroll", &T::update_scroll)
      .Method("Reset", &T::Reset)
      .Method("ActivateComponents", &T::ActivateComponents)
      .Method("UpdateScroll", &T::UpdateScroll);
}
ENG_DEFINE_COMPONENT(gui_drop_down)
