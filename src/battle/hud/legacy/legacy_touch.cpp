/*
 * Polls the touch list and draws old-style buttons, a stick and a look swipe without the newer
 * HUD. Each control turns its transform into a pixel rectangle, tests the touches against it in
 * Update, and paints in OnGUI from the flags Update left. InputManager copies the buttons' flags
 * in its own Update but measures the swipe in LateUpdate, so the shared view holds the drag of the
 * frame before.
 */
#include "battle/hud/legacy/legacy_touch.h"

#include <cmath>

#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "battle/hud/touch_screen.h"

namespace {

using touch_screen::ScreenH;
using touch_screen::ScreenPoint;
using touch_screen::ScreenW;

// A position of (0.5, 0.25) on a 1920 x 1080 screen lands at (960, 270).
eng::Vector2 CenterOf(const eng::Transform& t) {
  const eng::Vector3 p = t.position();
  return {p.x * ScreenW(), p.y * ScreenH()};
}

eng::Vector2 SizeOf(const eng::Transform& t) {
  const float m = (ScreenW() + ScreenH()) / 2;
  const eng::Vector3& s = t.localScale();
  return {s.x * m, s.y * m};
}

eng::Rect Centred(eng::Vector2 centre, eng::Vector2 size) { return eng::Rect(centre - size * 0.5f, size); }

}  // namespace

eng::Vector2 Button0::GetCenter() const { return CenterOf(*transform()); }
eng::Vector2 Button0::GetSize() const { return SizeOf(*transform()); }
eng::Rect Button0::GetPixelInset() const { return Centred(GetCenter(), GetSize()); }

void Button0::Awake() { pressed = downPressed = false; }
void Button0::OnEnable() { pressed = downPressed = false; }
// Update does not run while the button is disabled, so a press held at that moment would otherwise
// stay set for whoever reads the flags.
void Button0::OnDisable() { pressed = downPressed = false; }

void Button0::Update() {
  // There is no release event: a button counts as released once no touch lies inside it, so both
  // flags start each frame cleared.
  pressed = downPressed = false;
  const eng::Rect r = GetPixelInset();
  for (const eng::Touch& t : eng::Input::touches()) {
    if (!r.Contains(ScreenPoint(t))) continue;
    // The first touch inside decides. A second finger that lands on a button already held by an
    // earlier touch in the list raises no new down press.
    downPressed = t.phase == eng::TouchPhase::Began;
    pressed = true;
    pointPressed = t.position;
    break;
  }
}

eng::Color Button0::Tint() const { return {1, 1, 1, pressed ? 1.f : 0.5f}; }

void Button0::OnGUI() {
  const eng::Rect r = GetPixelInset();
  const eng::Color tint = Tint();
  eng::GUI::color = tint;
  eng::GUI::DrawTexture(r, image);
  eng::GUI::color = eng::Color::white();
  if (!draw_text) return;
  // The font is a fifth of the geometric mean of the sides: 160 by 90 gives 120, so size 24, and
  // the text is lifted by 9.6 pixels.
  gui_style_0.fontSize = static_cast<int>(std::ceil(std::sqrt(r.width * r.height) * 0.2f));
  const float lift = 0.4f * static_cast<float>(gui_style_0.fontSize);
  const eng::Vector2 c = r.center();
  // The copy carries the size just set, while the two text colours below leave the stored style
  // alone.
  eng::GUIStyle style = gui_style_0;
  style.normal.textColor = eng::Color::black();
  eng::GUI::Label(eng::Rect(c.x - 2, c.y - 2 - lift, 0, 0), text, style);
  style.normal.textColor = tint;
  eng::GUI::Label(eng::Rect(c.x, c.y - lift, 0, 0), text, style);
}

void Button0::Reflect(eng::TypeBuilder<Button0>& t) {
  using T = Button0;
  t.Field("draw_text", &T::draw_text)
      .Field("text", &T::text)
      .Field("gui_style_0", &T::gui_style_0)
      .Field("image", &T::image)
      .Field("pressed", &T::pressed)
      .Field("downPressed", &T::downPressed)
      .Field("pointPressed", &T::pointPressed);
}
ENG_DEFINE_COMPONENT(Button0)

void in_button::Reflect(eng::TypeBuilder<in_button>&) {}
ENG_DEFINE_COMPONENT(in_button)

eng::Color Button2::Tint() const {
  return pressed || select ? eng::Color(0.5f, 0.5f, 0.5f, 1) : eng::Color::white();
}
void Button2::Reflect(eng::TypeBuilder<Button2>& t) { t.Field("select", &Button2::select); }
ENG_DEFINE_COMPONENT(Button2)

std::optional<eng::Vector2> Joystick::IsPressed(eng::Vector2 position, float radius) {
  for (const eng::Touch& t : eng::Input::touches()) {
    const eng::Vector2 v = ScreenPoint(t) - position;
    if (v.magnitude() <= radius) return v;
  }
  // An empty result differs from a zero offset, which is a finger exactly on the centre and still
  // a press.
  return std::nullopt;
}

// Gives direction only: its length is 1 however far the knob is dragged, or 0 at rest.
eng::Vector2 Joystick::GetOffset() const {
  return offset.x == 0 && offset.y == 0 ? eng::Vector2() : offset.normalized();
}
eng::Vector2 Joystick::GetCenter() const { return CenterOf(*transform()); }
eng::Vector2 Joystick::GetSize(const eng::AssetRef<eng::Texture>&) const { return SizeOf(*transform()); }
eng::Rect Joystick::GetPixelInset(const eng::AssetRef<eng::Texture>&) const {
  return Centred(GetCenter(), GetSize());
}

void Joystick::Update() {
  const eng::Vector2 s = GetSize();
  // For a 200 by 200 stick this is 100, so with the default radii the knob travels up to 100
  // pixels and touches are caught up to 300 pixels from the centre.
  const float u = (s.x + s.y) * 0.25f;
  const std::optional<eng::Vector2> v = IsPressed(GetCenter(), maxRadius * u);
  pressed = v.has_value();
  offset = v ? eng::Vector2::ClampMagnitude(*v, u * minRadius) : eng::Vector2();
}

void Joystick::OnGUI() {
  const eng::Rect r = GetPixelInset();
  eng::GUI::color = pressed ? pressedColor : normalColor;
  eng::GUI::DrawTexture(r, background);
  eng::Rect knob = r;
  if (pressed) {
    knob.x += offset.x;
    knob.y += offset.y;
  }
  eng::GUI::DrawTexture(knob, image);
  eng::GUI::color = eng::Color::white();
}

void Joystick::Reflect(eng::TypeBuilder<Joystick>& t) {
  using T = Joystick;
  t.Field("minRadius", &T::minRadius)
      .Field("maxRadius", &T::maxRadius)
      .Field("image", &T::image)
      .Field("background", &T::background)
      .Field("normalColor", &T::normalColor)
      .Field("pressedColor", &T::pressedColor)
      .Field("pressed", &T::pressed)
      .Field("offset", &T::offset);
}
ENG_DEFINE_COMPONENT(Joystick)

eng::Vector2 InputManager::GetRotation() const {
  // On a screen 1600 pixels wide a drag of 4 pixels gives 1, and 8 or more are held at 2.
  return {eng::Mathf::Clamp(rotation.x * 400 / ScreenW(), -2.f, 2.f),
          eng::Mathf::Clamp(rotation.y * 100 / ScreenH(), -2.f, 2.f)};
}

void InputManager::Update() {
  // A button that was not assigned reads as not pressed, so a scene may leave some out.
  auto down_of = [](const eng::Ref<Button0>& b) { return b && b->downPressed; };
  auto held_of = [](const eng::Ref<Button0>& b) { return b && b->pressed; };
  // The three menu flags last for the frame of the press; fire and the directions stay set while
  // held.
  pause = down_of(pauseButton);
  resume = down_of(resumeButton);
  exit = down_of(exitButton);
  view = GetRotation();
  fire = held_of(fireButton);
  up = held_of(upButton);
  down = held_of(downButton);
  left = held_of(leftButton);
  right = held_of(rightButton);
}

void InputManager::LateUpdate() {
  rotation = {};
  if (!mobile) {
    touch = eng::Input::GetMouseButtonDown(0);
    const eng::Vector3 m = eng::Input::mousePosition();
    touch_position = {m.x, m.y};
    // Mouse mode leaves before any swipe is read, so rotation stays zero and the view does not
    // turn.
    return;
  }
  const int w = eng::Screen::width();
  // A width of 1080 gives 216 and 864 as the edges of the turning zone.
  const float lo = static_cast<float>(w / 5), hi = static_cast<float>(w - w / 5);
  for (const eng::Touch& t : eng::Input::touches()) {
    // The loop stops at the first touch in the middle zone; if there is none, the last touch in
    // the list sets the position and the flag.
    touch_position = t.position;
    touch = t.phase == eng::TouchPhase::Began;
    // Only the middle three fifths turn the view; the sides belong to the buttons.
    if (t.position.x > lo && t.position.x < hi) {
      rotation = {t.deltaPosition.x, t.deltaPosition.y, 0};
      break;
    }
  }
}

void InputManager::Reflect(eng::TypeBuilder<InputManager>& t) {
  using T = InputManager;
  t.Field("pause_menu", &T::pause_menu)
      .Field("mobile", &T::mobile)
      .Field("pause", &T::pause)
      .Field("resume", &T::resume)
      .Field("exit", &T::exit)
      .Field("fire", &T::fire)
      .Field("up", &T::up)
      .Field("down", &T::down)
      .Field("left", &T::left)
      .Field("right", &T::right)
      .Field("touch", &T::touch)
      .Field("pauseButton", &T::pauseButton)
      .Field("resumeButton", &T::resumeButton)
      .Field("exitButton", &T::exitButton)
      .Field("fireButton", &T::fireButton)
      .Field("upButton", &T::upButton)
      .Field("downButton", &T::downButton)
      .Field("leftButton", &T::leftButton)
      .Field("rightButton", &T::rightButton)
      .Field("rotation", &T::rotation);
}
ENG_DEFINE_COMPONENT(InputManager)
