/*
 * Draws the countdown and blocks input for as long as its object is active. Activate sets the
 * remaining seconds and switches the object, and that switch creates or releases the input capture
 * through OnEnable and OnDisable. The overlay only displays time: sc_ads keeps its own countdown
 * and decides when this one is hidden.
 */
#include "ads/sc_ad_starting_gui.h"

#include <cmath>

#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/gui/gui.h"
#include "engine/gui/screen.h"

namespace M_Ads {

namespace GUI = eng::GUI;

void sc_ad_starting_gui::Activate(bool _activate, float _time) {
  if (_activate) {
    time = _time;
    // Loaded at the first showing and kept for later ones; if it stays empty, OnGUI draws a plain
    // box instead.
    if (!texture_fon) texture_fon = eng::Resources::Load<eng::Texture>(kBackground);
  }
  gameObject()->SetActive(_activate);
}

void sc_ad_starting_gui::Activate(bool _activate) { gameObject()->SetActive(_activate); }

std::string sc_ad_starting_gui::Caption() const {
  // "F0": to the nearest whole number, so 2.6 s reads 3.
  const double n = std::round(static_cast<double>(time));
  return text + std::to_string(static_cast<long long>(n == 0 ? 0 : n));
}

// Nothing under the overlay may be pressed while the game waits for the advert.
void sc_ad_starting_gui::OnEnable() { capture_ = std::make_unique<eng::InputCapture>(); }
void sc_ad_starting_gui::OnDisable() { capture_.reset(); }

void sc_ad_starting_gui::Update() {
  // Unscaled: the game stands still during the countdown.
  if (time > 0) time -= eng::Time::unscaledDeltaTime();
}

void sc_ad_starting_gui::OnGUI() {
  GUI::depth = -9999;
  const int w = eng::Screen::width(), h = eng::Screen::height();
  const eng::Rect all{0, 0, static_cast<float>(w), static_cast<float>(h)};
  if (texture_fon) {
    // The tint turns the texture black at 80% opacity, so the game stays faintly visible.
    GUI::color = eng::Color(0, 0, 0, 0.8f);
    GUI::DrawTexture(all, texture_fon);
  } else {
    GUI::Box(all, "");
  }
  eng::GUIStyle style;
  style.normal.textColor = eng::Color::white();
  // Scales with the screen width: 1920 pixels give a size of 48.
  style.fontSize = w / 40;
  style.alignment = eng::TextAnchor::MiddleCenter;
  GUI::color = eng::Color::white();
  GUI::Label({static_cast<float>(w / 2), static_cast<float>(h / 2), 50, 50}, Caption(), style);
}

void sc_ad_starting_gui::Reflect(eng::TypeBuilder<sc_ad_starting_gui>& t) {
  t.Field("texture_fon", &sc_ad_starting_gui::texture_fon)
      .Field("text", &sc_ad_starting_gui::text)
      .Field("time", &sc_ad_starting_gui::time);
}
ENG_DEFINE_COMPONENT(sc_ad_starting_gui)

}  // namespace M_Ads
