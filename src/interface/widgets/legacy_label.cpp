// The early label: placed and drawn in the GUI pass, touched in the next frame's update.
#include "interface/widgets/legacy_label.h"

#include "data/sc_info_simple.h"
#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "interface/widgets/gui_placement.h"

namespace GUI = eng::GUI;
namespace gp = gui_placement;
using eng::Rect;
using eng::Vector2;

void Label::Update() {
  // This return comes before the flags are cleared, so they keep their last values while the label
  // is not a button or the interface is off.
  if (!button || !sc_info_simple::gui_enable) return;
  pressed = false;
  downPressed = false;
  const eng::Touch* touch = gp::FirstTouchIn(rect);
  if (!touch) return;
  // downPressed lasts for the Began frame, while pressed holds for every frame in which a touch is
  // inside the rectangle.
  if (touch->phase == eng::TouchPhase::Began) downPressed = true;
  pressed = true;
  pointPressed = touch->position;
}

void Label::OnGUI() {
  const float W = static_cast<float>(gp::W()), H = static_cast<float>(gp::H()), S = W + H;
  const Vector2 lp = gp::LocalPosition(*this), ls = gp::LocalScale(*this);
  // On a 1920 x 1080 screen S is 3000, so a local scale of 0.1 gives 150 pixels with proporce and
  // 192 without.
  const float w = proporce ? S / 2 * ls.x : ls.x * W;
  const float h = proporce ? S / 2 * ls.y : ls.y * H;
  float x = lp.x * W, y = lp.y * H;
  if (center) {
    x -= w / 2;
    y -= h / 2;
  }
  // Stored before the early return below, so touches work even for a label without a text style.
  rect = Rect(x, y, w, h);
  if (texture) GUI::DrawTexture(rect, texture);
  if (!gui_stile) return;
  // The +1 gives font_size 0 a usable size: 1% of W + H, or 30 on a 1920 x 1080 screen.
  gui_stile->fontSize = eng::Mathf::SaturateToInt(S / 100 * (font_size + 1));
  const float tx = x + w * label_position.x, ty = y + h * label_position.y;
  // The text box is always 100 x 100; the shadow sits above and to the left.
  if (Shadow) {
    // Drawn before the white text so that the text ends up on top.
    GUI::color = eng::Color::black();
    GUI::Label(Rect(tx - shadow_size, ty - shadow_size, 100, 100), text, *gui_stile);
  }
  GUI::color = eng::Color::white();
  GUI::Label(Rect(tx, ty, 100, 100), text, *gui_stile);
}

void Label::Reflect(eng::TypeBuilder<Label>& t) {
  using T = Label;
  t.Field("texture", &T::texture)
      .Field("button", &T::button)
      .Field("proporce", &T::proporce)
      .Field("center", &T::center)
      .Field("Shadow", &T::Shadow)
      .Field("shadow_size", &T::shadow_size)
      .Field("font_size", &T::font_size)
      .Field("text", &T::text)
      .Field("label_position", &T::label_position)
      .Field("gui_stile", &T::gui_stile)
      .Field("pressed", &T::pressed)
      .Field("downPressed", &T::downPressed)
      .Field("pointPressed", &T::pointPressed)
      .Field("rect", &T::rect);
}
ENG_DEFINE_COMPONENT(Label)
