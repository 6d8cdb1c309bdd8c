/*
 * Independent helpers that sit on canvas elements and act on engine callbacks or presses. The
 * layout ones read a size and write it to a rectangle, either every frame, once at start, or when
 * shown or asked. The others pass a press on, show a slider's value or colour a list item.
 * References are checked before use, and a missing one leaves the element as it was. Outside input
 * is small: the back button reads the player's step from sc_info_simple, and a drop-down item
 * reads the colours its controller collected.
 */
#include "menu/widgets/ui_kit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/sc_info_simple.h"
#include "engine/audio/audio.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/selectables.h"
#include "engine/core/log.h"
#include "engine/gui/screen.h"
#include "engine/io/numtext.h"
#include "interface/widgets/gui_button_animation.h"

using eng::RectTransform;
using eng::Vector2;

// ---- layout ----

void ui_element::Awake() { rect_transform = GetComponent<RectTransform>(); }

void ui_element::Update() {
  RectTransform* rt = rect_transform.get();
  if (!rt) return;
  // Recomputed every frame so the width follows a change of screen size. A scale of 0.5 on a
  // screen 1080 high gives 540.
  rt->sizeDelta.x = scale * static_cast<float>(eng::Screen::height());
}

void ui_edit::Update() {
  RectTransform* t = target.get();
  RectTransform* e = edit.get();
  if (!t || !e) return;
  // With a target 200 wide and factor 0.5, w is 100: the left edge goes to offset 100 and the
  // right edge to -100, since inward from the right is negative. The vertical offsets are passed
  // back unchanged.
  const float w = t->sizeDelta.x * factor;
  if (size_to_posX) e->SetOffsetMin({w, e->offsetMin().y});
  if (size_left) e->SetOffsetMin({w, e->offsetMin().y});
  if (size_right) e->SetOffsetMax({-w, e->offsetMax().y});
}

void ui_copy_params::Update() {
  RectTransform* c = current.get();
  RectTransform* t = target.get();
  if (!c || !t) return;
  if (sizeDeltaX) c->sizeDelta.x = t->sizeDelta.x;
  // A target height of 0 would flatten `current`, so the last other height is kept.
  if (sizeDeltaY && t->sizeDelta.y != 0) c->sizeDelta.y = t->sizeDelta.y;
}

// The roles are the reverse of ui_copy_params: here `target` is written and `current` is the
// source. A height of 0 is copied too.
void ui_copy_params_start::Start() {
  RectTransform* c = current.get();
  RectTransform* t = target.get();
  if (!c || !t) return;
  if (sizeDeltaX) t->sizeDelta.x = c->sizeDelta.x;
  if (sizeDeltaY) t->sizeDelta.y = c->sizeDelta.y;
}

// The delayed call finds its method by name, so the string must match the one registered in
// Reflect. This two-argument Invoke is the base class's, and the one it reaches is the overload
// below.
void ui_rebuild_layout::Start() { Invoke("Invoke", 0.1f); }

void ui_rebuild_layout::Invoke() {
  if (auto* rt = GetComponent<RectTransform>()) eng::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

void ui_scroll_content::OnEnable() {
  if (on_enable) ResetScroll();
}

void ui_scroll_content::ResetScroll() {
  if (auto* rt = GetComponent<RectTransform>()) rt->SetOffsetMax({0, 0});
}

void ui_limit_size::ExpandImage() {
  eng::UI::Image* img = image.get();
  if (!img) return;
  RectTransform* rt = img->rectTransform();
  if (!rt) return;
  const eng::Rect r = rt->rect();
  const float w = r.width, h = r.height;
  if (!(w > 0) && !(h > 0)) {
    // Nothing to keep the shape of: a 0/0 would give the picture no size at all.
    eng::LogOnce(eng::LogLevel::Warning,
                 "ui_limit_size " + eng::DumpName(gameObject()) + ": the picture has no size; it is left as it is");
    return;
  }
  Vector2 size;
  // The divisor is the larger side, which the check above leaves greater than zero. A 400x200
  // picture becomes 1024x512, a 300x600 one 384x768, and a square takes the second branch and
  // becomes 768x768.
  if (w > h)
    size = {SCREEN_WIDTH, SCREEN_WIDTH * h / w};
  else
    size = {SCREEN_HEIGHT * w / h, SCREEN_HEIGHT};
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

// Started on every showing, so a changed size step takes effect the next time the button appears.
void ui_button_back::OnEnable() { StartRoutine(Scale()); }

eng::Routine ui_button_back::Scale() {
  // Real time: the pause menu shows the back button while the game stands still.
  co_await eng::WaitForSecondsRealtime{0.01f};
  if (!GetComponent<RectTransform>()) co_return;
  int step = sc_info_simple::controll_info ? sc_info_simple::controll_info->bb_scale : 0;
  // The settings window steps it within -5..5; a stored value past that would shrink the
  // button to nothing or turn it inside out.
  step = std::clamp(step, -5, 5);
  const float f = gui_button_back::ScaleFor(step, true);
  transform()->SetLocalScale(eng::Vector3(f, f, f));
}

// ---- controls and rows ----

void ui_button::Pressed() {
  // Nothing in this class clears the latch, so code that wants to see a second press has to reset
  // it.
  pressed = true;
  if (auto* audio = GetComponent<eng::AudioSource>()) audio->Play();
}

void ui_slider::Update() {
  eng::UI::Slider* s = slider.get();
  if (!s) return;
  const float v = s->value;
  // Written before the picture checks, so a slider without pictures still shows its number.
  if (eng::UI::Text* t = text_value.get()) t->text = eng::FormatFloatG7(v);
  eng::UI::Image* img = image.get();
  if (!img || images.empty()) return;
  const float whole = std::trunc(v);
  // The range is tested as a float, before the cast to an index. With 3 pictures, 2.9 shows
  // picture 2, 3 is refused, and a NaN fails the first test.
  if (!(whole >= 0) || whole >= static_cast<float>(images.size())) {
    eng::LogOnce(eng::LogLevel::Warning, "ui_slider " + eng::DumpName(gameObject()) + ": value " +
                                             eng::FormatFloatG7(v) + " has no picture (" +
                                             std::to_string(images.size()) + "); the picture stays");
    return;
  }
  img->sprite = eng::UI::SpriteRef(images[static_cast<size_t>(whole)]);
}

// Colours are matched to options by position alone, so calls must come in option order.
void ui_drop_down_controller::AddElement(float r, float g, float b, float a) {
  auto e = std::make_shared<ClassElement>();
  e->text_color = eng::Color(r, g, b, a);
  element.push_back(std::move(e));
}

void ui_drop_down_element::Start() {
  ui_drop_down_controller* c = controller.get();
  eng::UI::Text* t = text.get();
  if (!c || !t) return;
  // The list clones its hidden item once per option as the siblings after it.
  const int k = transform()->GetSiblingIndex() - 1;
  // The hidden item has sibling index 0, giving k = -1, and is skipped; the first clone has index
  // 1 and takes colour 0. Options beyond the list keep the text colour they have.
  if (k < 0 || k >= static_cast<int>(c->element.size())) return;
  if (const auto& e = c->element[static_cast<size_t>(k)]) t->color = e->text_color;
}

void ui_avatar_element::PressButton() {
  eng::Behaviour* profile = script_profile.get();
  if (!profile) return;
  // Calling by name spares this tile from knowing the window's type. The call goes to the window's
  // object, and the method must accept one int.
  profile->gameObject()->CallByName("SelectAvatar", {eng::Value(index)});
}

// The event carries no row number, so the owner's handler has to know from its binding which skill
// was meant.
void ui_skill::PressButtonPlus() { event_button_plus.Invoke(); }
