// The touch button: placement after the frame's updates, the press protocol, drawing.
#include "interface/widgets/gui_button2.h"

#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "engine/platform/device.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Color;
using eng::Rect;
using eng::Vector2;

void gui_button2::OnEnable() {
  // A button shown again starts unpressed: the press that hid it is not a new one.
  down_pressed = pressed = false;
  // IsPressed ignores touches until CanPress has run, so the finger that opened a window does not
  // at once press a button appearing under it.
  can_press = false;
  StartRoutine(CanPress());
}

eng::Routine gui_button2::CanPress() {
  // Real time, so the lock also ends while the game stands still.
  co_await eng::WaitForSecondsRealtime{0.01f};
  can_press = true;
}

void gui_button2::Update() {
  // Copied here so that Place, which runs later in the frame, has the window's offset.
  if (gui_scroll_window* sw = scroll_window.get()) global_position = sw->global_position;
  // The speed is per second: 90 adds 45 over half a second.
  if (rotate_speed != 0) rotate += eng::Time::deltaTime() * rotate_speed;
}

// The rect is placed first, so touches are tested against this frame's position. Both flags are
// cleared before IsPressed, which sets them again only when this frame's touches call for it.
void gui_button2::LateUpdate() {
  Place();
  pressed = false;
  down_pressed = false;
  IsPressed();
}

void gui_button2::Place() {
  const float w = static_cast<float>(gp::W()), h = static_cast<float>(gp::H());
  scale = gp::ButtonScale(size_x, size_y);
  const Vector2 lp = gp::LocalPosition(*this);
  // The offset counts in tenths of a scaled unit: 50 at a scale of 2 moves the button by 10.
  // Subtracting global_position makes it follow the scroll window, and pixel_position is not
  // scaled.
  position = Vector2(lp.x * w, lp.y * h) + offset_position / 10.0f * scale - global_position + pixel_position;
  size = gp::SizeBy(proporce, gp::LocalScale(*this), scale) + pixel_size;
  center_pos = gp::CenterOffset(set_orintation, orintation, center, size);
  rect = gp::RectAt(position + center_pos, size);
  font_pos = Vector2(size.x * font_position.x, size.y * font_position.y);
}

// One held button in the list is enough to block this one; empty references are skipped.
bool gui_button2::CanPressButtons() const {
  if (!can_press) return false;
  for (const auto& b : can_press_buttons)
    if (b && b->pressed) return false;
  return true;
}

void gui_button2::IsPressed() {
  // When blocked, the flags keep the false values LateUpdate gave them, so the button does not
  // read as held either.
  if (!CanPressButtons() || !sc_info_simple::gui_enable) return;
  if (const eng::Touch* touch = gp::FirstTouchIn(rect)) {
    if (touch->phase == eng::TouchPhase::Began) {
      touched = true;
      // This type fires in the first frame of the touch, without waiting for the release.
      if (pressed_type == EnumButtonPressType::pressed_down) Fire();
    } else if (gui_scroll_window* sw = scroll_window.get()) {
      // While the window's scroller does not allow presses, the touch stops counting as a press.
      // Lifting the finger after a scroll then does not fire the button.
      if (sw->update_scroll && !sw->update_scroll->can_press) touched = false;
    }
    if (pressed_type == EnumButtonPressType::pressed_up && touch->phase == eng::TouchPhase::Ended && touched) Fire();
    // Set for any touch inside the rect whatever its phase, so a finger that slid on from
    // elsewhere and the frame of the release count as well.
    pressed = true;
  }
  // One place plays the sound for both firing types. A button without an audio source stays
  // silent.
  if (down_pressed) {
    if (auto* source = GetComponent<eng::AudioSource>()) source->Play();
  }
}

// Scene callbacks first, then the button's own reaction, then the flag.
void gui_button2::Fire() {
  // Callbacks run before down_pressed is set, so they cannot rely on that flag. If one of them
  // calls EnabledFalse, the flags it cleared are set again once it returns; OnEnable clears them
  // when the button is next shown.
  event_down_pressed.Invoke();
  DownPressed();
  down_pressed = true;
}

void gui_button2::DownPressed() {
  // An empty text_copy leaves the clipboard as it was.
  if (!text_copy.empty()) CopyText(text_copy);
}

void gui_button2::CopyText(const std::string& textToCopy) { eng::Device::SetClipboardText(textToCopy); }

Vector2 gui_button2::GetOrintation(const Vector2& _size) const { return gp::Anchor(orintation, _size); }

// LateUpdate no longer clears the flags of a disabled button, so they are cleared here. Otherwise
// a button that lists this one in can_press_buttons would stay blocked.
void gui_button2::EnabledFalse() {
  pressed = false;
  down_pressed = false;
  SetEnabled(false);
}

void gui_button2::OnGUI() {
  eng::AssetRef<eng::GuiSkin> skin = gui_skin;
  if (!skin && res_gui_skin) skin = res_gui_skin->LoadAsync();
  if (skin) GUI::skin = skin.get();
  GUI::depth = depth;
  const gp::TextMetrics text_metrics = gp::ResolveText(font_setting, gui_style_text, font_size, shadow_size);
  const float a = gp::ShadowOffset(text_metrics.shadow_size);
  eng::AssetRef<eng::Texture> face = texture;
  if (!face && res_texture) face = res_texture->LoadAsync();
  // Used for the shadow and for the button itself, so both have the same shape. The texture comes
  // first, then the skin's button, then its box.
  auto draw_face = [&](const Rect& r) {
    if (face)
      GUI::DrawTexture(r, face);
    else if (skin_button)
      GUI::Button(r, "");  // its own click is not used
    else
      GUI::Box(r, "");
  };
  if (shadow_button) {
    GUI::color = Color(0, 0, 0, 0.5f);
    const float b = gp::ShadowOffset(shadow_button_size);
    draw_face(Rect(rect.x + b, rect.y + b, rect.width, rect.height));
  }
  const Color& tint = pressed ? pressedColor : normalColor;
  // The tint gives only the colour; its own alpha is replaced by the alpha field.
  GUI::color = Color(tint.r, tint.g, tint.b, alpha);
  const bool mark = texture_select && select;
  // A mark behind the face is drawn before the rotation and stays upright, while one in front
  // turns with the face.
  if (select_back && mark) GUI::DrawTexture(rect, texture_select);
  const Vector2 pivot(rect.x + rect.width / 2, rect.y + rect.height / 2);
  if (rotate != 0) GUI::RotateAroundPivot(rotate, pivot);
  draw_face(rect);
  if (!select_back && mark) GUI::DrawTexture(rect, texture_select);
  // The rotation applies to everything drawn after it, so it is undone with the same pivot and the
  // opposite angle. Without this the text and later widgets would be turned too.
  if (rotate != 0) GUI::RotateAroundPivot(-rotate, pivot);
  if (!text_metrics.style || !draw_text) return;
  eng::GUIStyle& style = *text_metrics.style;
  style.fontSize = gp::ScaleFontSize(text_metrics.font_size, scale);
  const float x = rect.x + font_pos.x, y = rect.y + font_pos.y;
  if (Shadow) {
    GUI::color = Color(0, 0, 0, alpha_text);
    GUI::Label(Rect(x + a, y + a, rect.width, rect.height), text, style);
  }
  GUI::color = Color(1, 1, 1, alpha_text);
  GUI::Label(Rect(x, y, rect.width, rect.height), text, style);
}

// Walks all runtime objects and tests the rects from their last placement. Hidden, disabled or
// dying buttons are skipped, since their rects may be out of date.
bool gui_button2::AnyUnder(const eng::Vector3& screen_point) {
  // GUI rects count y from the top, the given point from the bottom: with a height of 1000, a y of
  // 300 becomes 700.
  const Vector2 p(screen_point.x, static_cast<float>(gp::H()) - screen_point.y);
  for (const auto& o : eng::Runtime::Get().objects()) {
    if (!o || o->destroyPending() || !o->activeInHierarchy()) continue;
    if (const auto* b = o->GetComponent<gui_button2>(); b && b->enabled() && b->rect.Contains(p)) return true;
  }
  return false;
}

void gui_button2::Reflect(eng::TypeBuilder<gui_button2>& t) {
  using T = gui_button2;
  t.Field("draw_text", &T::draw_text)
      .Field("proporce", &T::proporce)
      .Field("center", &T::center)
      .Field("Shadow", &T::Shadow)
      .Field("shadow_button", &T::shadow_button)
      .Field("skin_button", &T::skin_button)
      .Field("size_x", &T::size_x)
      .Field("size_y", &T::size_y)
      .Field("select_back", &T::select_back)
      .Field("set_orintation", &T::set_orintation)
      .Field("pressed_type", &T::pressed_type)
      .Field("orintation", &T::orintation)
      .Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("shadow_button_size", &T::shadow_button_size)
      .Field("alpha", &T::alpha)
      .Field("alpha_text", &T::alpha_text)
      .Field("rotate", &T::rotate)
      .Field("rotate_speed", &T::rotate_speed)
      .Field("depth", &T::depth)
      .Field("font_position", &T::font_position)
      .Field("offset_position", &T::offset_position)
      .Field("pixel_position", &T::pixel_position)
      .Field("pixel_size", &T::pixel_size)
      .Field("texture", &T::texture)
      .Field("res_texture", &T::res_texture)
      .Field("texture_select", &T::texture_select)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("gui_skin", &T::gui_skin)
      .Field("res_gui_skin", &T::res_gui_skin)
      .Field("scroll_window", &T::scroll_window)
      .Field("font_setting", &T::font_setting)
      .Field("can_press_buttons", &T::can_press_buttons)
      .Field("normalColor", &T::normalColor)
      .Field("pressedColor", &T::pressedColor)
      .Field("text", &T::text)
      .Field("text_copy", &T::text_copy)
      .Field("pressed", &T::pressed)
      .Field("down_pressed", &T::down_pressed)
      .Field("select", &T::select)
      .Field("index", &T::index)
      .Field("touched", &T::touched)
      .Field("can_press", &T::can_press)
      .Field("global_position", &T::global_position)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("center_pos", &T::center_pos)
      .Field("font_pos", &T::font_pos)
      .Field("scale", &T::scale)
      .Field("rect", &T::rect)
      .Field("event_down_pressed", &T::event_down_pressed)
      .Method("IsPressed", &T::IsPressed)
      .Method("DownPressed", &T::DownPressed)
      .Method("CopyText", &T::CopyText)
      .Method("EnabledFalse", &T::EnabledFalse);
}
ENG_DEFINE_COMPONENT(gui_button2)
