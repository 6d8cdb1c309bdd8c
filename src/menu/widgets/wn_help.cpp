/*
 * Runs two small windows that close themselves. The message popup counts its seconds down each
 * frame and hides at zero. The rating window stores the chosen stars in the settings as soon as
 * they are pressed; confirming closes it after a second, the close button at once. Both ways end
 * in one closing step, which hands control to the close event's listeners or, without them, to the
 * campaign's window manager.
 */
#include "menu/widgets/wn_help.h"

#include "campaign/windows/global_windows.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/io/settings.h"
#include "engine/platform/device.h"

void wn_help::Open(const std::string& text) {
  if (text.empty()) return;
  if (text_info) text_info->text = text;
  gameObject()->SetActive(true);
  timer = kShown;
}

void wn_help::Close() {
  gameObject()->SetActive(false);
  timer = 0;
}

void wn_help::Update() {
  // Zero or less means nothing is being counted, so an idle popup is not closed again each frame.
  if (timer <= 0) return;
  timer -= eng::Time::unscaledDeltaTime();
  if (timer <= 0) Close();
}

void wn_help::Reflect(eng::TypeBuilder<wn_help>& t) {
  t.Field("text_info", &wn_help::text_info).Field("timer", &wn_help::timer).Method("Close", &wn_help::Close);
}
ENG_DEFINE_COMPONENT(wn_help)

void uiwn_rate_app::Start() {
  // The confirm button stays hidden until a star is pressed; a rating restored below only paints
  // the stars.
  if (button_rate) button_rate->gameObject()->SetActive(false);
  if (eng::Settings::GetInt(rate_key, 0) > 0) SetRate(eng::Settings::GetInt(rate_key, 0));
}

void uiwn_rate_app::SetRate(int _rate) {
  rate = _rate;
  eng::Settings::SetInt(rate_key, _rate);
  // A rating of 3 paints indices 0 to 2 in color_star and the others white.
  for (size_t i = 0; i < button_star.size(); ++i)
    if (eng::UI::Image* star = button_star[i].get()) star->color = static_cast<int>(i) < _rate ? color_star : eng::Color::white();
}

void uiwn_rate_app::ButtonStar(int star) {
  if (button_rate) button_rate->gameObject()->SetActive(true);
  SetRate(star);
}

void uiwn_rate_app::ButtonRate() {
  // With rate_min at 4, three stars only close the window.
  if (rate >= rate_min) eng::Device::OpenUrl(link_android);
  CloseInvoke();
  if (button_rate) button_rate->gameObject()->SetActive(false);
}

void uiwn_rate_app::CloseInvoke() { StartRoutine(Closing()); }

eng::Routine uiwn_rate_app::Closing() {
  co_await eng::WaitForSecondsRealtime{1};
  Closed();
}

void uiwn_rate_app::ButtonClose() {
  // An earlier rating is kept; 0 is stored only where there was none.
  if (!eng::Settings::HasKey(rate_key)) eng::Settings::SetInt(rate_key, 0);
  Closed();
}

void uiwn_rate_app::Closed() {
  gameObject()->SetActive(false);
  if (!event_close.calls.empty() || event_close.listenerCount() > 0) return event_close.Invoke();
  // Hiding alone would leave the map's clock stopped at the window's entry.
  if (global_windows* g = script_global_windows.get()) {
    g->Rated();
    // Back is taken only while the rating window is still the manager's current one, so no other
    // window gets closed.
    if (g->window_num == static_cast<int>(EnumGWN::rate_app)) g->Back();
  }
}

void uiwn_rate_app::Reflect(eng::TypeBuilder<uiwn_rate_app>& t) {
  using T = uiwn_rate_app;
  t.Field("rate", &T::rate)
      .Field("rate_min", &T::rate_min)
      .Field("link_android", &T::link_android)
      .Field("link_ios", &T::link_ios)
      .Field("button_star", &T::button_star)
      .Field("button_rate", &T::button_rate)
      .Field("color_star", &T::color_star)
      .Field("event_close", &T::event_close)
      .Field("rate_key", &T::rate_key)
      .Method("ButtonStar", &T::ButtonStar)
      .Method("ButtonRate", &T::ButtonRate)
      .Method("ButtonClose", &T::ButtonClose)
      .Method("SetRate", &T::SetRate)
      .Method("CloseInvoke", &T::CloseInvoke);
}
ENG_DEFINE_COMPONENT(uiwn_rate_app)
