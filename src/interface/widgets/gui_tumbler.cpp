// The two toggles: placement and touch in the frame step, drawing in the GUI pass.
#include "interface/widgets/gui_tumbler.h"

#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "interface/widgets/gui_assets.h"
#include "interface/widgets/gui_scroll_window.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Rect;
using eng::TouchPhase;
using eng::Vector2;

namespace {

// Shifts a rectangle by the same amount on both axes and keeps its size; a positive amount moves
// it right and down, which is where the shadows of both toggles fall.
Rect Moved(const Rect& r, float a) { return Rect(r.x + a, r.y + a, r.width, r.height); }

// The face: its texture, or an empty box.
void Face(const Rect& r, const eng::AssetRef<eng::Texture>& tex) {
  // GUI::Box takes its look from the current skin, so the skin has to be set up before this call,
  // as both OnGUI methods do.
  if (tex)
    GUI::DrawTexture(r, tex);
  else
    GUI::Box(r, "");
}

// Text in `r` moved by `offset`, after a black copy moved a further `a` when shadowed.
void ShadowedText(const Rect& r, Vector2 offset, float a, bool shadow, const std::string& text,
                  const eng::GUIStyle& style) {
  // Only the corner moves. The size stays that of `r`, so an offset text area reaches past the
  // right and bottom edges of `r` by the offset.
  const Rect at(r.x + offset.x, r.y + offset.y, r.width, r.height);
  if (shadow) {
    // The black copy goes first so that the white text covers it where they overlap.
    GUI::color = eng::Color::black();
    GUI::Label(Moved(at, a), text, style);
  }
  // Set whether or not a shadow was drawn, so the tint and opacity of the face do not reach the
  // text.
  GUI::color = eng::Color::white();
  GUI::Label(at, text, style);
}

}  // namespace

// ---- gui_tumbler ----

void gui_tumbler::Update() {
  // Taken over before the position is worked out, so the toggle moves with its scroll window in
  // the same step. Without a window the last global_position stays in force.
  if (gui_scroll_window* sw = scroll_window.get()) global_position = sw->global_position;
  scale = gp::Scale();
  // pixel_position is added after the scaling, so it counts plain pixels on every screen size;
  // pixel_size below works the same way.
  position = gp::OfScreen(gp::LocalPosition(*this)) - global_position + pixel_position;
  size = gp::SizeBy(proporce, gp::LocalScale(*this), scale) + pixel_size;
  center_pos = gp::CenterOffset(false, EnumOrintation::top_left, center, size);
  const float x = position.x + center_pos.x, y = position.y + center_pos.y, w = size.x, h = size.y;
  // Splits the control into a text part and a square at its right end. At x = 10 with w = 200 and
  // h = 40, the text part runs from 10 to 170 and the box from 170 to 210. The width must be at
  // least the height, or the text part gets a negative width.
  rect = Rect(x, y, w - h, h);
  rect_press = Rect(x, y, w, h);
  rect_box = Rect(x + w - h, y, h, h);
  // Cleared ahead of the touch test, so a flip is reported until the next update at the latest.
  down_pressed = false;
  // A fraction of the whole control, check box included: 0.1 of a 200 pixel width shifts the text
  // by 20 pixels.
  font_pos = Vector2(size.x * font_position.x, size.y * font_position.y);
  // Has to come last, because it tests the rect_press written above.
  IsPressed();
}

// Arms on the Began phase, disarms during a scroll drag and flips on the Ended phase if still
// armed. Phases are looked at only while the touch is inside rect_press.
void gui_tumbler::IsPressed() {
  if (!sc_info_simple::gui_enable) return;
  if (const eng::Touch* touch = gp::FirstTouchIn(rect_press)) {
    if (touch->phase == TouchPhase::Began) {
      touched = true;
    } else if (gui_scroll_window* sw = scroll_window.get()) {
      // The area is being dragged: this touch is a scroll, not a tap.
      if (sw->update_scroll && !sw->update_scroll->can_press) touched = false;
    }
    // The drag test above also runs on the Ended frame, so lifting the finger while can_press is
    // false clears touched first and nothing flips.
    if (touch->phase == TouchPhase::Ended && touched) {
      down_pressed = true;
      pressed = !pressed;
    }
  }
  // Relies on Update having cleared down_pressed. A further call in the same frame would find it
  // still set and play the sound again.
  if (down_pressed)
    if (auto* sound = GetComponent<eng::AudioSource>()) sound->Play();
}

// down_pressed is cleared by hand because Update, which otherwise does it, stops running once the
// component is disabled.
void gui_tumbler::EnabledFalse() {
  pressed = false;
  down_pressed = false;
  SetEnabled(false);
}

void gui_tumbler::OnGUI() {
  eng::AssetRef<eng::GuiSkin> s = gui_assets::Or(skin, res_skin);
  eng::AssetRef<eng::Texture> face = gui_assets::Or(texture, res_texture);
  eng::AssetRef<eng::Texture> box = gui_assets::Or(texture_box, res_texture_box);
  eng::AssetRef<eng::Texture> mark = gui_assets::Or(texture_true, res_texture_true);
  GUI::depth = depth;
  // Style, font size and shadow size are read from `m` from here on, not from the toggle's own
  // fields, because font_setting has a say in them.
  const gp::TextMetrics m = gp::ResolveText(font_setting, gui_style_text, font_size, shadow_size);
  const float a = gp::ShadowOffset(m.shadow_size);
  // Replaces just the box style of the current skin, the one Face uses when there is no texture.
  if (s) GUI::CurrentSkin().box = s->box;
  // Depends on shadow_button alone, so the shadow is drawn even with draw_button off. It covers
  // the text part, not the check box.
  if (shadow_button) {
    GUI::color = eng::Color(0, 0, 0, 0.5f);
    Face(Moved(rect, a), face);
  }
  // Opacity comes from the alpha field; the alpha of normalColor and pressedColor has no effect.
  // The check box and its mark are drawn with this tint too.
  const eng::Color& tint = pressed ? pressedColor : normalColor;
  GUI::color = eng::Color(tint.r, tint.g, tint.b, alpha);
  if (draw_button) Face(rect, face);
  if (box) GUI::DrawTexture(rect_box, box);
  if (pressed && mark) {
    // Keeps the mark centred at any scale. For a 40 pixel box and t = 0.5 the mark is 20 pixels
    // wide and inset by (40 - 20) / 2 = 10. Above 1 the inset turns negative and the mark
    // overhangs evenly.
    const float t = tumbler_scale, bw = rect_box.width, bh = rect_box.height;
    GUI::DrawTexture(Rect(rect_box.x + (bw - bw * t) / 2, rect_box.y + (bh - bh * t) / 2, bw * t, bh * t), mark);
  }
  // Reset before the early return, so the tint does not leak into later drawing when there is no
  // text style.
  GUI::color = eng::Color::white();
  if (!m.style) return;
  // The size is written into the style object on each draw, since it follows the current screen
  // scale.
  m.style->fontSize = gp::ScaleFontSize(m.font_size, scale);
  ShadowedText(rect, font_pos, a, Shadow, text, *m.style);
}

void gui_tumbler::Reflect(eng::TypeBuilder<gui_tumbler>& t) {
  using T = gui_tumbler;
  // The strings are the registered names, separate from the member pointers, so renaming a member
  // does not rename its entry.
  t.Field("proporce", &T::proporce)
      .Field("center", &T::center)
      .Field("Shadow", &T::Shadow)
      .Field("shadow_button", &T::shadow_button)
      .Field("draw_button", &T::draw_button)
      .Field("shadow_size", &T::shadow_size)
      .Field("font_size", &T::font_size)
      .Field("box_scale", &T::box_scale)
      .Field("tumbler_scale", &T::tumbler_scale)
      .Field("alpha", &T::alpha)
      .Field("depth", &T::depth)
      .Field("font_position", &T::font_position)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("texture", &T::texture)
      .Field("texture_box", &T::texture_box)
      .Field("texture_true", &T::texture_true)
      .Field("res_texture", &T::res_texture)
      .Field("res_texture_box", &T::res_texture_box)
      .Field("res_texture_true", &T::res_texture_true)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("skin", &T::skin)
      .Field("res_skin", &T::res_skin)
      .Field("scroll_window", &T::scroll_window)
      .Field("font_setting", &T::font_setting)
      .Field("normalColor", &T::normalColor)
      .Field("pressedColor", &T::pressedColor)
      .Field("text", &T::text)
      .Field("pressed", &T::pressed)
      .Field("down_pressed", &T::down_pressed)
      .Field("button_pressed", &T::button_pressed)
      .Field("touched", &T::touched)
      .Field("global_position", &T::global_position)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("center_pos", &T::center_pos)
      .Field("font_pos", &T::font_pos)
      .Field("scale", &T::scale)
      .Field("rect", &T::rect)
      .Field("rect_press", &T::rect_press)
      .Field("rect_box", &T::rect_box)
      .Method("IsPressed", &T::IsPressed)
      .Method("EnabledFalse", &T::EnabledFalse);
}
ENG_DEFINE_COMPONENT(gui_tumbler)

// ---- gui_tumbler_new ----

void gui_tumbler_new::LateUpdate() {
  // Cleared before the gui_enable test below, so an old flip is dropped even while the interface
  // is switched off.
  down_pressed = false;
  scale = gp::ButtonScale(size_x, size_y);
  position = gp::OfScreen(gp::LocalPosition(*this)) + offset_position * scale;
  size = gp::SizeBy(proporce, gp::LocalScale(*this), scale);
  center_pos = gp::CenterOffset(false, EnumOrintation::top_left, center, size);
  rect = gp::RectAt(position + center_pos, size);
  font_pos = Vector2(size.x * font_position.x, size.y * font_position.y);
  if (!sc_info_simple::gui_enable) return;
  // Began lasts for one frame, so holding the finger down flips the lock once. Lifting or dragging
  // afterwards changes nothing.
  if (const eng::Touch* touch = gp::FirstTouchIn(rect); touch && touch->phase == TouchPhase::Began) {
    down_pressed = true;
    locked = !locked;
  }
}

void gui_tumbler_new::EnabledFalse() {
  locked = false;
  down_pressed = false;
  SetEnabled(false);
}

void gui_tumbler_new::OnGUI() {
  // Swaps in the whole skin, where gui_tumbler replaces only the box style. Without a skin of its
  // own the toggle uses the one already current.
  if (skin_0) GUI::skin = skin_0.get();
  GUI::depth = depth;
  const float a = gp::ShadowOffset(shadow_size);
  // The shadow needs a texture; the plain box that Face falls back to gets none.
  if (texture && shadow_button) {
    GUI::color = eng::Color(0, 0, 0, 0.5f);
    GUI::DrawTexture(Moved(rect, a), texture);
  }
  const eng::Color& tint = locked ? pressedColor : normalColor;
  GUI::color = eng::Color(tint.r, tint.g, tint.b, alpha);
  Face(rect, texture);
  // The condition groups as (locked && texture_lock), so a locked toggle without a lock picture
  // shows the unlock picture.
  const eng::AssetRef<eng::Texture>& lock = locked && texture_lock ? texture_lock : texture_unlock;
  if (lock) {
    // With scale 50, lock_offset 1 and a height of 40, the inset m is 5 and the side 30. On a 200
    // pixel width, lock_position 0.8 puts the mark 165 pixels from the left edge. The inset must
    // stay below half the height for the side to be positive.
    const float m = scale / 10 * lock_offset, side = rect.height - 2 * m;
    GUI::DrawTexture(Rect(rect.x + rect.width * lock_position + m, rect.y + m, side, side), lock);
  }
  GUI::color = eng::Color::white();
  if (!gui_style_text) return;
  gui_style_text->fontSize = gp::ScaleFontSize(font_size, scale);
  ShadowedText(rect, font_pos, a, Shadow, text, *gui_style_text);
}

void gui_tumbler_new::Reflect(eng::TypeBuilder<gui_tumbler_new>& t) {
  using T = gui_tumbler_new;
  t.Field("proporce", &T::proporce)
      .Field("center", &T::center)
      .Field("Shadow", &T::Shadow)
      .Field("shadow_button", &T::shadow_button)
      .Field("size_x", &T::size_x)
      .Field("size_y", &T::size_y)
      .Field("shadow_size", &T::shadow_size)
      .Field("font_size", &T::font_size)
      .Field("alpha", &T::alpha)
      .Field("depth", &T::depth)
      .Field("lock_position", &T::lock_position)
      .Field("lock_offset", &T::lock_offset)
      .Field("font_position", &T::font_position)
      .Field("offset_position", &T::offset_position)
      .Field("texture", &T::texture)
      .Field("texture_lock", &T::texture_lock)
      .Field("texture_unlock", &T::texture_unlock)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("skin_0", &T::skin_0)
      .Field("normalColor", &T::normalColor)
      .Field("pressedColor", &T::pressedColor)
      .Field("text", &T::text)
      .Field("locked", &T::locked)
      .Field("down_pressed", &T::down_pressed)
      .Field("button_pressed", &T::button_pressed)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("center_pos", &T::center_pos)
      .Field("font_pos", &T::font_pos)
      .Field("scale", &T::scale)
      .Field("rect", &T::rect)
      .Method("EnabledFalse", &T::EnabledFalse);
}
ENG_DEFINE_COMPONENT(gui_tumbler_new)
