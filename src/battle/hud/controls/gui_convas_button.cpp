/*
 * Holds small canvas components that work independently of each other and share no state. The
 * touch button rebuilds its pixel rectangle and reads the touches in LateUpdate, so its flags last
 * until its next LateUpdate and can be polled during the following Update. The event button does
 * the reverse: its flags are set from outside and wiped in LateUpdate. The rest react to pointer
 * events, spin or widen an element, or keep a label and its shadow in step.
 */
#include "battle/hud/controls/gui_convas_button.h"

#include <algorithm>

#include "data/sc_info_simple.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/gui/screen.h"
#include "engine/input/input.h"

namespace {

// W * position / canvas, 0 when either is 0 (a zero canvas must not give inf or NaN).
float CanvasToPixels(float screen, float position, float canvas) {
  // A position of 100 on a canvas 960 units wide becomes 200 pixels on a 1920-pixel screen.
  if (position == 0 || canvas == 0) return 0;
  return screen / (canvas / position);
}

// UTF-16 code units of a UTF-8 string: a character beyond the basic plane counts two.
int Utf16Length(const std::string& s) {
  int n = 0;
  // The bytes are read as unsigned, since a signed char would never reach 0xF0. A two-byte letter
  // counts one through its lead byte, and a four-byte character counts two.
  for (unsigned char c : s) {
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    n += c >= 0xF0 ? 2 : 1;
  }
  return n;
}

}  // namespace

void gui_convas_button::Enabled(bool _enabled) {
  // Looked up here as well, so a call that comes before Awake still finds the image.
  if (!image) image = GetComponent<eng::UI::Image>();
  if (eng::UI::Image* im = image.get()) im->SetEnabled(_enabled);
  SetEnabled(_enabled);
}

void gui_convas_button::Awake() {
  image = GetComponent<eng::UI::Image>();
  pressing_old = !pressing;  // the first step paints the image
}

// Clears the frame's results, rebuilds the rectangle, then tests the touches against it, in that
// order, so a moved element or resized screen takes effect at once. With the GUI off the flags
// stay false, but the image is still painted.
void gui_convas_button::LateUpdate() {
  pressed = false;
  down_pressed = false;
  in_side_touch_position = {};
  const int w = eng::Screen::width(), h = eng::Screen::height();
  if (eng::RectTransform* e = GetComponent<eng::RectTransform>()) {
    float dx = 0, dy = 0;
    if (eng::RectTransform* c = canvas_transform.get()) {
      const eng::Rect cr = c->rect();
      dx = CanvasToPixels(static_cast<float>(w), e->anchoredPosition.x, cr.width);
      // Negated because canvas y grows upward and screen y downward.
      dy = -CanvasToPixels(static_cast<float>(h), e->anchoredPosition.y, cr.height);
    }
    const float g = static_cast<float>((w + h) / 3);
    // At 1920x1080 g is 1000, so each unit of sizeDelta becomes 2 pixels and a 100-unit button is
    // 200 pixels wide.
    const eng::Vector2 size(e->sizeDelta.x * 0.002f * g, e->sizeDelta.y * 0.002f * g);
    // Only anchorMin is read, as a fraction of the screen: (0.5, 0.25) at 1920x1080 puts the
    // centre at (960, 810) before the offset is added.
    const eng::Vector2 centre(dx + e->anchorMin.x * w, dy + (1 - e->anchorMin.y) * h);
    rect = eng::Rect(centre - size * 0.5f, size);
  }
  if (sc_info_simple::gui_enable) {
    for (const eng::Touch& t : eng::Input::touches()) {
      const eng::Vector2 p(t.position.x, h - t.position.y);
      touch_position = p;
      // The first touch inside wins and ends the loop. A finger that slides on sets `pressed`, but
      // only a landing sets down_pressed and flips the toggle.
      if (!rect.Contains(p)) continue;
      in_side_touch_position = p;
      if (t.phase == eng::TouchPhase::Began) {
        down_pressed = true;
        pressing = !pressing;
      }
      pressed = true;
      break;
    }
  }
  // Awake makes the two values differ, but a landing in the first step flips `pressing` and makes
  // them equal again; painted_ covers that case. While `activate` is off nothing is painted, and
  // the first paint waits for it.
  if (activate && (pressing != pressing_old || !painted_)) {
    pressing_old = pressing;
    painted_ = true;
    if (eng::UI::Image* im = image.get()) im->color = pressing ? color_pressing : color_normal;
  }
}

void gui_convas_button::Reflect(eng::TypeBuilder<gui_convas_button>& t) {
  using T = gui_convas_button;
  t.Field("pressed", &T::pressed)
      .Field("down_pressed", &T::down_pressed)
      .Field("pressing", &T::pressing)
      .Field("activate", &T::activate)
      .Field("color_normal", &T::color_normal)
      .Field("color_pressing", &T::color_pressing)
      .Field("touch_position", &T::touch_position)
      .Field("in_side_touch_position", &T::in_side_touch_position)
      .Field("pressing_old", &T::pressing_old)
      .Field("rect", &T::rect)
      .Field("image", &T::image)
      .Field("canvas_transform", &T::canvas_transform)
      .Method("Enabled", &T::Enabled);
}
ENG_DEFINE_COMPONENT(gui_convas_button)

void gui_button_ui::OnPointerDown(eng::UI::PointerEventData&) { pressed = true; }
// The short delay lets `pressed` outlive the event, so a quick tap can still be seen by code that
// polls it.
void gui_button_ui::OnPointerUp(eng::UI::PointerEventData&) { Invoke("PressedFalse", 0.01f); }
void gui_button_ui::OnPointerExit(eng::UI::PointerEventData&) { Invoke("PressedFalse", 0.01f); }
void gui_button_ui::OnEnable() { pressed = false; }
// A press held while the button is switched off must not still read as pressed later.
void gui_button_ui::OnDisable() { pressed = false; }
void gui_button_ui::Reflect(eng::TypeBuilder<gui_button_ui>& t) {
  using T = gui_button_ui;
  // Invoke is given this name by the up and exit handlers, so it must match their string.
  t.Field("pressed", &T::pressed)
      .Method("PressedFalse", &T::PressedFalse);
}
ENG_DEFINE_COMPONENT(gui_button_ui)

void gui_canvas_button_event::LateUpdate() {
  // A flag set by a binding lasts only until this runs, so readers have to poll it earlier in the
  // frame.
  pressed = false;
  down_pressed = false;
}
void gui_canvas_button_event::Reflect(eng::TypeBuilder<gui_canvas_button_event>& t) {
  using T = gui_canvas_button_event;
  t.Field("pressed", &T::pressed)
      .Field("down_pressed", &T::down_pressed)
      .Method("Pressed", &T::Pressed)
      .Method("DownPressed", &T::DownPressed);
}
ENG_DEFINE_COMPONENT(gui_canvas_button_event)

void gui_convas_edit::Start() {
  // The object's own element replaces an assigned one; without one, the assigned reference stays.
  if (auto* own = GetComponent<eng::RectTransform>()) rect_transform = own;
}
void gui_convas_edit::Update() {
  eng::RectTransform* e = rect_transform.get();
  if (!e || rotate == 0) return;
  eng::Vector3 a = e->transform()->localEulerAngles();
  // Scaled by frame time, so 90 makes a full turn in four seconds at any frame rate.
  a.z += rotate * eng::Time::deltaTime();
  e->transform()->SetLocalEulerAngles(a);
}
void gui_convas_edit::Reflect(eng::TypeBuilder<gui_convas_edit>& t) {
  using T = gui_convas_edit;
  t.Field("rotate", &T::rotate)
      .Field("rect_transform", &T::rect_transform);
}
ENG_DEFINE_COMPONENT(gui_convas_edit)

void gui_convas_width_text::Update() {
  eng::RectTransform* e = rect_transform.get();
  eng::UI::Text* t = text.get();
  if (!e || !t) return;
  // An estimate by character count, not by glyph widths: offset 20, scale 10 and "Play" give 60,
  // and a `minimal` of 80 then widens the element to 80. text_scale keeps the unclamped 60.
  text_scale = offset + scale * static_cast<float>(Utf16Length(t->text));
  e->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, std::max(text_scale, minimal));
}
void gui_convas_width_text::Reflect(eng::TypeBuilder<gui_convas_width_text>& t) {
  using T = gui_convas_width_text;
  t.Field("rect_transform", &T::rect_transform)
      .Field("text", &T::text)
      .Field("minimal", &T::minimal)
      .Field("offset", &T::offset)
      .Field("scale", &T::scale)
      .Field("text_scale", &T::text_scale);
}
ENG_DEFINE_COMPONENT(gui_convas_width_text)

void gui_ui_label::SetText(const std::string& _text) {
  // Compares with the last text set here, not with the label's content, so a label changed
  // elsewhere is not rewritten by the same string.
  if (_text == text) return;
  text = _text;
  if (eng::UI::Text* l = label.get()) l->text = _text;
  if (eng::UI::Text* s = label_shadow.get()) s->text = _text;
}
void gui_ui_label::Activate(bool _activate) {
  activate = _activate;
  if (eng::UI::Text* l = label.get()) l->gameObject()->SetActive(_activate);
  if (eng::UI::Text* s = label_shadow.get()) s->gameObject()->SetActive(_activate);
}
// The shadow keeps its own colour.
void gui_ui_label::SetColor(const eng::Color& _color) {
  if (eng::UI::Text* l = label.get()) l->color = _color;
}
void gui_ui_label::Reflect(eng::TypeBuilder<gui_ui_label>& t) {
  using T = gui_ui_label;
  t.Field("label", &T::label)
      .Field("label_shadow", &T::label_shadow)
      .Field("activate", &T::activate)
      .Field("text", &T::text)
      .Method("SetText", &T::SetText)
      .Method("Activate", &T::Activate);
}
ENG_DEFINE_COMPONENT(gui_ui_label)
