// The buttons that fire when a touch begins on them.
#include "interface/widgets/gui_button_simple.h"

#include <algorithm>

#include "data/sc_info_simple.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "engine/io/settings.h"
#include "engine/platform/device.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Color;
using eng::Rect;
using eng::Vector2;

namespace {

// Turns touches into press flags for five kinds of button and draws four of them in immediate
// mode. LateUpdate derives scale, size and screen rectangle from the transform through the
// gui_placement helpers, then looks for a touch inside that rectangle; OnGUI, where there is one,
// draws from the stored rectangle and flags. Began tells the first frame of a touch from a held
// one and gives false for a null touch. Apart from the toggle's pressed, which is lasting state,
// pressed and down_pressed are cleared at the start of every LateUpdate, so owners must read them
// before the next one. sc_info_simple::gui_enable gates touch sensing in all five.
bool Began(const eng::Touch* t) { return t && t->phase == eng::TouchPhase::Began; }

eng::Vector2 Screen(const eng::Component& c) { return gp::OfScreen(gp::LocalPosition(c)); }

}  // namespace

// ---- gui_button ----

void gui_button::LateUpdate() {
  // Cleared ahead of the gate below, so a press cannot stay set while touches are off.
  pressed = false;
  down_pressed = false;
  // The rectangle stays where it was while touches are off.
  if (!sc_info_simple::gui_enable) return;
  scale = gp::Scale();
  position = Screen(*this);
  // The order matters: the centring offset is worked out from the size, and the rectangle from
  // both.
  size = gp::SizeBy(proporce, gp::LocalScale(*this), scale);
  center_pos = gp::CenterOffset(false, EnumOrintation::center, center, size);
  rect = gp::RectAt(position + center_pos, size);
  if (const eng::Touch* t = gp::FirstTouchIn(rect)) {
    // down_pressed marks only the frame in which the touch begins, while pressed holds for as long
    // as a touch is found in the rectangle.
    if (Began(t)) down_pressed = true;
    pressed = true;
  }
}

void gui_button::OnGUI() {
  // This click comes from the GUI and is separate from the touch flags. Without a style nothing is
  // drawn here and button_pressed keeps its last value.
  if (gui_style) button_pressed = GUI::Button(rect, "", *gui_style);
  if (!gui_style_text) return;
  gui_style_text->fontSize = gp::ScaleFontSize(font_size, scale);
  gp::DrawShadowedText(*gui_style_text, text, rect, shadow_size, Shadow);
}

void gui_button::Reflect(eng::TypeBuilder<gui_button>& t) {
  using T = gui_button;
  t.Field("proporce", &T::proporce)
      .Field("center", &T::center)
      .Field("Shadow", &T::Shadow)
      .Field("shadow_size", &T::shadow_size)
      .Field("font_size", &T::font_size)
      .Field("gui_style", &T::gui_style)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("text", &T::text)
      .Field("pressed", &T::pressed)
      .Field("down_pressed", &T::down_pressed)
      .Field("button_pressed", &T::button_pressed)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("center_pos", &T::center_pos)
      .Field("scale", &T::scale)
      .Field("rect", &T::rect);
}
ENG_DEFINE_COMPONENT(gui_button)

// ---- gui_button_active ----

void gui_button_active::LateUpdate() {
  // Only the one-frame flag is cleared. pressed is the on/off state and has to survive from frame
  // to frame.
  down_pressed = false;
  // With one_axis a 1920 by 1080 screen gives a scale of 1080, and so does 1080 by 1920, so
  // turning the screen leaves the scale alone.
  scale = one_axis ? static_cast<float>(std::min(gp::W(), gp::H())) : gp::Scale();
  position = Screen(*this) + pixel_position;
  // pixel_size is added after scaling, so it stays the same number of pixels on any screen. It
  // goes in before the centring offset, which therefore takes the padded size into account.
  size = gp::SizeBy(proporce, gp::LocalScale(*this), scale) + pixel_size;
  center_pos = gp::CenterOffset(false, EnumOrintation::center, center, size);
  rect = gp::RectAt(position + center_pos, size);
  // The text offset is a fraction of the button: a width of 200 and a font_position.x of 0.1 move
  // the text 20 pixels to the right.
  font_pos = Vector2(size.x * font_position.x, size.y * font_position.y);
  if (!sc_info_simple::gui_enable) return;
  // Toggling on the beginning of a touch alone gives one flip per tap; testing for a held touch
  // would flip the state again in every frame. The rectangle above is refreshed even while touches
  // are off.
  if (Began(gp::FirstTouchIn(rect))) {
    down_pressed = true;
    pressed = !pressed;
  }
}

void gui_button_active::OnGUI() {
  GUI::depth = depth;
  if (eng::GuiSkin* skin = gp::SkinOf(gui_skin, res_gui_skin)) GUI::skin = skin;
  // The resolved metrics serve both shadows: the same offset a shifts the button's shadow and the
  // text's.
  const gp::TextMetrics tm = gp::ResolveText(font_setting, gui_style_text, font_size, shadow_size);
  const float a = gp::ShadowOffset(tm.shadow_size);
  const eng::AssetRef<eng::Texture> face = gp::TextureOf(texture, res_texture);
  // The shadow goes first so that the face covers it. It is a copy of the texture, so the skin
  // button and the box below get none.
  if (face && shadow_button) {
    GUI::color = Color(0, 0, 0, 0.5f);
    GUI::DrawTexture(Rect(rect.x + a, rect.y + a, rect.width, rect.height), face);
  }
  const Color& tint = pressed ? pressedColor : normalColor;
  // Only the red, green and blue of the chosen colour are used. Opacity comes from alpha, so the
  // fourth component of normalColor and pressedColor has no effect.
  GUI::color = Color(tint.r, tint.g, tint.b, alpha);
  // The skin button is drawn for its looks only and its click result is dropped; the state changes
  // in LateUpdate.
  if (face)
    GUI::DrawTexture(rect, face);
  else if (skin_button)
    GUI::Button(rect, "");
  else
    GUI::Box(rect, "");
  // Reset before the early return, so the tint does not stay set when there is no text style.
  GUI::color = Color::white();
  if (!tm.style) return;
  tm.style->fontSize = gp::ScaleFontSize(tm.font_size, scale);
  gp::DrawShadowedText(*tm.style, text, Rect(rect.x + font_pos.x, rect.y + font_pos.y, rect.width, rect.height), a,
                       Shadow);
}

void gui_button_active::Reflect(eng::TypeBuilder<gui_button_active>& t) {
  using T = gui_button_active;
  t.Field("proporce", &T::proporce)
      .Field("center", &T::center)
      .Field("one_axis", &T::one_axis)
      .Field("Shadow", &T::Shadow)
      .Field("shadow_button", &T::shadow_button)
      .Field("skin_button", &T::skin_button)
      .Field("shadow_size", &T::shadow_size)
      .Field("font_size", &T::font_size)
      .Field("alpha", &T::alpha)
      .Field("depth", &T::depth)
      .Field("font_position", &T::font_position)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("texture", &T::texture)
      .Field("res_texture", &T::res_texture)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("gui_skin", &T::gui_skin)
      .Field("res_gui_skin", &T::res_gui_skin)
      .Field("font_setting", &T::font_setting)
      .Field("normalColor", &T::normalColor)
      .Field("pressedColor", &T::pressedColor)
      .Field("text", &T::text)
      .Field("pressed", &T::pressed)
      .Field("down_pressed", &T::down_pressed)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("center_pos", &T::center_pos)
      .Field("font_pos", &T::font_pos)
      .Field("scale", &T::scale)
      .Field("rect", &T::rect);
}
ENG_DEFINE_COMPONENT(gui_button_active)

// ---- gui_button_empty ----

void gui_button_empty::LateUpdate() {
  // Written on every LateUpdate, so text set directly on the canvas element is overwritten; change
  // the text field here instead.
  if (eng::UI::Text* t = ui_text.get()) t->text = text;
  pressed = false;
  down_pressed = false;
  button_pressed = false;
  scale = gp::Scale();
  position = Screen(*this);
  size = gp::SizeBy(proporce, gp::LocalScale(*this), scale);
  center_pos = gp::CenterOffset(false, EnumOrintation::center, center, size);
  rect = gp::RectAt(position + center_pos, size);
  font_pos = Vector2(size.x * font_position.x, size.y * font_position.y);
  if (sc_info_simple::gui_enable) {
    if (const eng::Touch* t = gp::FirstTouchIn(rect)) {
      // The two flags rise together, so in this class button_pressed also means that a touch
      // began, not that the GUI reported a click.
      if (Began(t)) down_pressed = button_pressed = true;
      pressed = true;
    }
  }
  // Tied to down_pressed, the sound plays once per touch and not in every frame of a hold. With
  // touches off the flag is still false from the reset above.
  if (down_pressed) gp::PlayPress(*this, sound, eng::Vector3(0, 0, 0));
}

// Drops the press flags before disabling, since otherwise only LateUpdate clears them and an owner
// could go on reading an old press.
void gui_button_empty::EnabledFalse() {
  pressed = false;
  down_pressed = false;
  SetEnabled(false);
}

void gui_button_empty::Reflect(eng::TypeBuilder<gui_button_empty>& t) {
  using T = gui_button_empty;
  // The registered names are plain strings, separate from the member pointers, so renaming a
  // member in C++ does not change its registered name. EnabledFalse is registered too, as a
  // method.
  t.Field("proporce", &T::proporce)
      .Field("center", &T::center)
      .Field("font_position", &T::font_position)
      .Field("sound", &T::sound)
      .Field("ui_text", &T::ui_text)
      .Field("text", &T::text)
      .Field("pressed", &T::pressed)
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
ENG_DEFINE_COMPONENT(gui_button_empty)

// ---- gui_button_help ----

std::string gui_button_help::SettingKey() const { return name() + save_button_pressed; }

// has_pressed is true while the key is absent, that is, until the first press. Only the key's
// presence counts, not its value, and two objects with the same name and the same
// save_button_pressed share one key.
void gui_button_help::Start() { has_pressed = !eng::Settings::HasKey(SettingKey()); }

void gui_button_help::LateUpdate() {
  pressed = false;
  down_pressed = false;
  scale = gp::ButtonScale(size_x, size_y);
  // The offset is in tenths of the scale: an offset of 2 at a scale of 1000 moves the button 200
  // pixels.
  position = Screen(*this) + offset_position / 10.0f * scale;
  size = gp::SizeBy(proporce, gp::LocalScale(*this), scale);
  center_pos = gp::CenterOffset(false, EnumOrintation::center, center, size);
  rect = gp::RectAt(position + center_pos, size);
  font_pos = Vector2(size.x * font_position.x, size.y * font_position.y);
  // Touches off: no press and no blinking.
  if (!sc_info_simple::gui_enable) return;
  if (const eng::Touch* t = gp::FirstTouchIn(rect)) {
    if (Began(t)) down_pressed = true;
    pressed = true;
  }
  if (down_pressed) gp::PlayPress(*this, sound, eng::Vector3(0, 0, 0));
  draw_timer += eng::Time::deltaTime();
  // Flips the blink phase roughly every half second. The timer restarts from zero instead of
  // carrying the excess over, and because draw starts out false, the button first appears after
  // the first flip.
  if (draw_timer > 0.5f) {
    draw_timer = 0;
    draw = !draw;
  }
  // The stored key keeps the button hidden in later runs; clearing has_pressed hides it at once,
  // since Start reads the key only once.
  if (down_pressed) {
    eng::Settings::SetInt(SettingKey(), 1);
    has_pressed = false;
  }
}

void gui_button_help::OnGUI() {
  // Drawing alone depends on the blink and on has_pressed. LateUpdate senses touches in the dark
  // half of the blink as well.
  if (!has_pressed || !draw) return;
  GUI::depth = depth;
  const float a = gp::ShadowOffset(shadow_size);
  if (texture && shadow_button) {
    GUI::color = Color(0, 0, 0, 0.5f);
    GUI::DrawTexture(Rect(rect.x + a, rect.y + a, rect.width, rect.height), texture);
  }
  const Color& tint = pressed ? pressedColor : normalColor;
  GUI::color = Color(tint.r, tint.g, tint.b, alpha);
  // The mark needs both its texture and the select flag. select_back then decides whether it lies
  // under or over the face, so at most one of the two draws below happens.
  const bool mark = texture_select && select;
  if (mark && select_back) GUI::DrawTexture(rect, texture_select);
  if (texture) GUI::DrawTexture(rect, texture);
  if (mark && !select_back) GUI::DrawTexture(rect, texture_select);
  GUI::color = Color::white();
  if (!gui_style_text) return;
  gui_style_text->fontSize = gp::ScaleFontSize(font_size, scale);
  gp::DrawShadowedText(*gui_style_text, text, Rect(rect.x + font_pos.x, rect.y + font_pos.y, rect.width, rect.height),
                       a, Shadow);
}

void gui_button_help::EnabledFalse() {
  pressed = false;
  down_pressed = false;
  SetEnabled(false);
}

void gui_button_help::Reflect(eng::TypeBuilder<gui_button_help>& t) {
  using T = gui_button_help;
  t.Field("proporce", &T::proporce)
      .Field("center", &T::center)
      .Field("Shadow", &T::Shadow)
      .Field("shadow_button", &T::shadow_button)
      .Field("size_x", &T::size_x)
      .Field("size_y", &T::size_y)
      .Field("select_back", &T::select_back)
      .Field("shadow_size", &T::shadow_size)
      .Field("font_size", &T::font_size)
      .Field("alpha", &T::alpha)
      .Field("depth", &T::depth)
      .Field("font_position", &T::font_position)
      .Field("offset_position", &T::offset_position)
      .Field("texture", &T::texture)
      .Field("texture_select", &T::texture_select)
      .Field("sound", &T::sound)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("normalColor", &T::normalColor)
      .Field("pressedColor", &T::pressedColor)
      .Field("text", &T::text)
      .Field("save_button_pressed", &T::save_button_pressed)
      .Field("pressed", &T::pressed)
      .Field("down_pressed", &T::down_pressed)
      .Field("select", &T::select)
      .Field("has_pressed", &T::has_pressed)
      .Field("draw", &T::draw)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("center_pos", &T::center_pos)
      .Field("font_pos", &T::font_pos)
      .Field("scale", &T::scale)
      .Field("draw_timer", &T::draw_timer)
      .Field("rect", &T::rect)
      .Method("EnabledFalse", &T::EnabledFalse);
}
ENG_DEFINE_COMPONENT(gui_button_help)

// ---- gui_button_link ----

void gui_button_link::LateUpdate() {
  pressed = false;
  down_pressed = false;
  scale = gp::ButtonScale(size_x, size_y);
  // An offset of 0.2 at a scale of 1000 moves this button 200 pixels, where the help button would
  // need 2.
  position = Screen(*this) + offset_position * scale;
  size = gp::SizeBy(proporce, gp::LocalScale(*this), scale);
  center_pos = gp::CenterOffset(false, EnumOrintation::center, center, size);
  rect = gp::RectAt(position + center_pos, size);
  font_pos = Vector2(size.x * font_position.x, size.y * font_position.y);
  if (!sc_info_simple::gui_enable) return;
  if (const eng::Touch* t = gp::FirstTouchIn(rect)) {
    if (Began(t)) down_pressed = true;
    pressed = true;
  }
  // The angle grows with elapsed time, not with the frame count: a speed of 90 adds 1.8 in a frame
  // of 0.02 seconds. It stands still while touches are off, because of the return above.
  if (rotate_speed != 0) rotate += eng::Time::deltaTime() * rotate_speed;
}

void gui_button_link::OnGUI() {
  if (skin_0) GUI::skin = skin_0.get();
  // The turn covers this button only: it is undone before the pass goes on.
  const Vector2 pivot(rect.x + rect.width / 2, rect.y + rect.height / 2);
  const eng::Matrix4x4 before = GUI::matrix;
  // Set before any drawing, so shadow, face, click button and text are all issued under the same
  // turn. The touch test in LateUpdate uses the unturned rectangle.
  if (rotate != 0) GUI::RotateAroundPivot(rotate, pivot);
  GUI::depth = depth;
  const float a = gp::ShadowOffset(shadow_size);
  if (texture && shadow_button) {
    GUI::color = Color(0, 0, 0, 0.5f);
    GUI::DrawTexture(Rect(rect.x + a, rect.y + a, rect.width, rect.height), texture);
  }
  const Color& tint = pressed ? pressedColor : normalColor;
  GUI::color = Color(tint.r, tint.g, tint.b, alpha);
  if (texture)
    GUI::DrawTexture(rect, texture);
  else if (box)
    GUI::Box(rect, "");
  // Zero opacity hides the skin button drawn next, which is there only to report the click. The
  // visible face is the texture or box above, and the link stays clickable with neither.
  GUI::color = Color(0, 0, 0, 0);
  if (GUI::Button(rect, "")) eng::Device::OpenUrl(link);
  // White is put back so that nothing drawn later inherits the zero opacity.
  GUI::color = Color::white();
  // A condition around the text, not an early return as in the other buttons, because the matrix
  // below must be restored even without a text style.
  if (gui_style_text) {
    gui_style_text->fontSize = gp::ScaleFontSize(font_size, scale);
    gp::DrawShadowedText(*gui_style_text, text, Rect(rect.x + font_pos.x, rect.y + font_pos.y, rect.width, rect.height),
                         a, Shadow);
  }
  GUI::matrix = before;
}

void gui_button_link::EnabledFalse() {
  pressed = false;
  down_pressed = false;
  SetEnabled(false);
}

void gui_button_link::Reflect(eng::TypeBuilder<gui_button_link>& t) {
  using T = gui_button_link;
  t.Field("proporce", &T::proporce)
      .Field("center", &T::center)
      .Field("Shadow", &T::Shadow)
      .Field("shadow_button", &T::shadow_button)
      .Field("size_x", &T::size_x)
      .Field("size_y", &T::size_y)
      .Field("box", &T::box)
      .Field("shadow_size", &T::shadow_size)
      .Field("font_size", &T::font_size)
      .Field("alpha", &T::alpha)
      .Field("rotate", &T::rotate)
      .Field("rotate_speed", &T::rotate_speed)
      .Field("depth", &T::depth)
      .Field("font_position", &T::font_position)
      .Field("offset_position", &T::offset_position)
      .Field("texture", &T::texture)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("skin_0", &T::skin_0)
      .Field("normalColor", &T::normalColor)
      .Field("pressedColor", &T::pressedColor)
      .Field("text", &T::text)
      .Field("link", &T::link)
      .Field("pressed", &T::pressed)
      .Field("down_pressed", &T::down_pressed)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("center_pos", &T::center_pos)
      .Field("font_pos", &T::font_pos)
      .Field("scale", &T::scale)
      .Field("rect", &T::rect)
      .Method("EnabledFalse", &T::EnabledFalse);
}
ENG_DEFINE_COMPONENT(gui_button_link)
