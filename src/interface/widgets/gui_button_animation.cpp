// The back button's size, the slide of a window's buttons and the swing of a button.
#include "interface/widgets/gui_button_animation.h"

#include <algorithm>

#include "data/sc_info_simple.h"
#include "engine/canvas/canvas.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"

using eng::Vector2;
using eng::Vector3;

// ---- gui_button_back ----

float gui_button_back::ScaleFor(int bb_scale, bool canvas) {
  // On a canvas the size is relative to 1, elsewhere to 0.08: step 3 gives 1.3 or 0.11.
  return canvas ? 1.0f + 0.1f * static_cast<float>(bb_scale) : 0.08f + 0.01f * static_cast<float>(bb_scale);
}

// Runs at every enabling, so a changed setting shows the next time the button appears. Without
// settings step 0 applies. A RectTransform on the object marks it as a canvas button.
void gui_button_back::OnEnable() {
  const int step = sc_info_simple::controll_info ? sc_info_simple::controll_info->bb_scale : 0;
  const float f = ScaleFor(step, GetComponent<eng::RectTransform>() != nullptr);
  transform()->SetLocalScale(Vector3(f, f, f));
}

void gui_button_back::Reflect(eng::TypeBuilder<gui_button_back>&) {}
ENG_DEFINE_COMPONENT(gui_button_back)

// ---- gui_button_animation ----

Vector2 gui_button_animation::Direction(EnumBA type) {
  // Up is negative y, because the widgets turn transform positions into GUI rects, whose y grows
  // downwards.
  switch (type) {
    case EnumBA::up:
      return {0, -1};
    case EnumBA::down:
      return {0, 1};
    case EnumBA::left:
      return {-1, 0};
    case EnumBA::right:
      return {1, 0};
  }
  return {0, 0};
}

void gui_button_animation::Awake() {
  // A disabled component leaves the buttons where the scene put them. Otherwise the positions must
  // be recorded first, because SetPosition moves the buttons away from them.
  if (!enabled()) return;
  RecPosition();
  SetPosition();
}

void gui_button_animation::Start() { Animate(true); }

void gui_button_animation::RecPosition() {
  button_start_position.clear();
  // An empty reference still takes a slot, so that an index means the same button in every list.
  for (const auto& b : button) button_start_position.push_back(b ? b->position() : Vector3());
}

// The later buttons start farther away.
void gui_button_animation::SetPosition() {
  // The hidden places are measured from where the buttons are now, so a second call without moving
  // them back would push them out further.
  const Vector2 d = Direction(type);
  button_end_position.clear();
  for (size_t i = 0; i < button.size(); ++i) {
    eng::Transform* b = button[i].get();
    const Vector3 from = b ? b->position() : Vector3();
    // With start_position 2 and step 0.1 the distances are 0.2, 0.4, 0.6 and so on.
    const float k = start_position * step * static_cast<float>(i + 1);
    const Vector3 hidden(from.x + d.x * k, from.y + d.y * k, from.z);
    if (b) b->SetPosition(hidden);
    button_end_position.push_back(hidden);
  }
  // The hidden places are also the current targets, so Update keeps the buttons there until
  // Animate picks others.
  button_position = button_end_position;
}

// True slides the buttons to their recorded places, false back to the hidden ones at a third of
// the speed. Only the targets change here; Update does the moving.
void gui_button_animation::Animate(bool start) {
  button_position = start ? button_start_position : button_end_position;
  temp_speed = start ? speed : speed / 3;
  if (eng::AudioSource* source = audio_source.get())
    source->Play();
  else if (sound)
    eng::AudioSource::PlayClipAtPoint(sound, transform()->position(), 0.5f);
}

void gui_button_animation::Update() {
  // The share of the remaining distance covered in this frame: speed 5 and 0.02 seconds give a
  // tenth, so the buttons slow down as they arrive. The limit of 1 makes a long frame land on the
  // target instead of passing it.
  const float t = std::min(1.0f, std::max(0.0f, temp_speed * eng::Time::deltaTime()));
  // Bounded by both lists, since button may have grown after the targets were recorded.
  for (size_t i = 0; i < button.size() && i < button_position.size(); ++i) {
    eng::Transform* b = button[i].get();
    if (!b) continue;
    const Vector3 p = b->position();
    b->SetPosition(p + (button_position[i] - p) * t);
  }
}

void gui_button_animation::Reflect(eng::TypeBuilder<gui_button_animation>& t) {
  using T = gui_button_animation;
  t.Field("type", &T::type)
      .Field("start_position", &T::start_position)
      .Field("speed", &T::speed)
      .Field("step", &T::step)
      .Field("audio_source", &T::audio_source)
      .Field("sound", &T::sound)
      .Field("button", &T::button)
      .Field("button_position", &T::button_position)
      .Field("button_start_position", &T::button_start_position)
      .Field("button_end_position", &T::button_end_position)
      .Field("temp_speed", &T::temp_speed)
      .Method("RecPosition", &T::RecPosition)
      .Method("SetPosition", &T::SetPosition)
      .Method("Animate", &T::Animate);
}
ENG_DEFINE_COMPONENT(gui_button_animation)

// ---- the swing ----

void SwingPulse::Step(float& rotate, float& alpha_value, float dt) const {
  auto towards = [&](float goal) {
    rotate = Functions::MoveTowards(rotate, goal, rotate_speed * dt);
    // The exact comparison works because MoveTowards returns the goal itself once it is within
    // reach.
    return rotate == goal;
  };
  // A zero rotate_angle switches the swing off, and condition then stays as it is.
  if (rotate_angle.sqrMagnitude() >= 1e-10f) {
    switch (condition) {
      case EnumRBCondition::normal:
        // The last phase brings the button back to 0. Only then is the count cleared and the
        // waiting phase entered.
        if (towards(0)) {
          condition = EnumRBCondition::none;
          r_count = 0;
        }
        break;
      case EnumRBCondition::left:
      case EnumRBCondition::right: {
        const bool left = condition == EnumRBCondition::left;
        // Each limit reached counts as one swing and turns the direction: a rotate_count of 3 goes
        // left, right, left and then back to rest.
        if (towards(left ? rotate_angle.x : rotate_angle.y)) {
          condition = left ? EnumRBCondition::right : EnumRBCondition::left;
          r_count += 1;
          if (r_count >= static_cast<float>(rotate_count)) condition = EnumRBCondition::normal;
        }
        break;
      }
      default:
        // The pause between swings. Time adds up until it passes rotate_timer, then the swing
        // starts to the left.
        if (r_timer < rotate_timer) {
          r_timer += dt;
          if (r_timer > rotate_timer) {
            r_timer = 0;
            condition = EnumRBCondition::left;
          }
        }
        break;
    }
  }
  // The opacity pulses only during a swing. In the pause it keeps its value, and a zero alpha pair
  // leaves it alone altogether.
  if (alpha.sqrMagnitude() < 1e-10f || condition == EnumRBCondition::none) return;
  if (condition == EnumRBCondition::normal) {
    // While the button returns to rest, the opacity heads for alpha.x, its resting value.
    alpha_value = Functions::MoveTowards(alpha_value, alpha.x, alpha_speed * dt);
    return;
  }
  alpha_value = Functions::MoveTowards(alpha_value, target_alpha, alpha_speed * dt);
  if (alpha_value == target_alpha) {
    // At one limit the other becomes the target: with 0.5 and 1 the opacity runs back and forth
    // between them.
    if (target_alpha == alpha.y)
      target_alpha = alpha.x;
    else if (target_alpha == alpha.x)
      target_alpha = alpha.y;
  }
}

// The target has to equal one of the two limits, because Step swaps it only by comparing it with
// them.
void gui_button_animation2::Start() { target_alpha = alpha.x; }

void gui_button_animation2::Update() {
  gui_button2* b = button.get();
  if (!b) return;
  // The aggregate lives for this call only; what lasts between frames is kept in this component's
  // fields. Its values are matched by position, so their order must follow the members of
  // SwingPulse.
  SwingPulse{condition,    rotate_angle, alpha,   rotate_count, rotate_speed,
             rotate_timer, alpha_speed,  r_timer, r_count,      target_alpha}
      .Step(b->rotate, b->alpha, eng::Time::deltaTime());
}

void gui_button_animation2::Reflect(eng::TypeBuilder<gui_button_animation2>& t) {
  using T = gui_button_animation2;
  t.Field("button", &T::button)
      .Field("condition", &T::condition)
      .Field("rotate_angle", &T::rotate_angle)
      .Field("alpha", &T::alpha)
      .Field("rotate_count", &T::rotate_count)
      .Field("rotate_speed", &T::rotate_speed)
      .Field("rotate_timer", &T::rotate_timer)
      .Field("alpha_speed", &T::alpha_speed)
      .Field("r_timer", &T::r_timer)
      .Field("r_count", &T::r_count)
      .Field("target_alpha", &T::target_alpha);
}
ENG_DEFINE_COMPONENT(gui_button_animation2)
