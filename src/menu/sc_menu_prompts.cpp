/*
 * Small components that poll their buttons each frame or answer a registered method, and then
 * either store a setting or pass the navigation to sc_main_menu. The rating panel and the blinking
 * hint keep their state in eng::Settings, so it outlasts the scene, and read it back in Start. The
 * others hold no state beyond references to the menu and the language store, and do nothing on a
 * press while no menu is known.
 */
#include "menu/sc_menu_prompts.h"

#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/numtext.h"
#include "engine/io/settings.h"
#include "engine/platform/device.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"
#include "menu/sc_main_menu.h"

void sc_menu_rate::Start() {
  // Without a stored rating the stars keep the look they were given; a stored one is lit again
  // through SetRate, which writes the same value back.
  if (eng::Settings::HasKey(rate_key)) SetRate(eng::Settings::GetInt(rate_key));
}

void sc_menu_rate::SetRate(int star) {
  eng::Settings::SetInt(rate_key, star);
  // Star 2 lights positions 0, 1 and 2 and clears 3 and 4. The cast keeps the comparison signed:
  // against an unsigned position a star of -1 would become huge and light them all.
  for (size_t i = 0; i < button_star.size(); ++i)
    if (gui_new_button* b = button_star[i].get()) b->selected = static_cast<int>(i) <= star;
}

void sc_menu_rate::Update() {
  for (size_t s = 0; s < button_star.size(); ++s) {
    if (!TakeDownPressed(button_star[s].get())) continue;
    SetRate(static_cast<int>(s));
    // Positions 3 and 4 lead to the store. An empty link is never passed to OpenUrl, and a failed
    // opening is only logged: the rating is already stored and the panel still closes.
    if (s > 2 && (link.empty() || !eng::Device::OpenUrl(link)))
      eng::LogWarning("sc_menu_rate: no store page to open (\"" + link + "\")");
    // The string must match the name under which Reflect registers Close.
    Invoke("Close", 1);
    return;
  }
}

void sc_menu_rate::Close() { gameObject()->SetActive(false); }

// With key_name "shop" and version 1.5 the key is "shop1.5". A new version makes a new key, so a
// hint already dismissed can appear again.
std::string ui_button_help::Key() const { return key_name + eng::FormatFloat(version); }

void ui_button_help::Start() {
  // A missing "min_ver" counts as 0 and so as older than a positive version. An equal version gets
  // no hint, and draw then stays false.
  if (eng::Settings::GetFloat("min_ver", 0) < version) draw = !eng::Settings::HasKey(Key());
}

void ui_button_help::Update() {
  eng::UI::Image* i = image.get();
  if (!i || !draw) return;
  const float dt = eng::Time::deltaTime();
  // Game time that stands still gives a step of 0; the fixed 0.016 keeps the hint blinking,
  // switching every 32 frames (32 x 0.016 = 0.512).
  timer += dt == 0 ? 0.016f : dt;
  if (timer >= 0.5f) {
    i->SetEnabled(!i->enabled());
    timer = 0;
  }
}

void ui_button_help::Pressed() {
  eng::Settings::SetInt(Key(), 1);
  // Update leaves the image alone once draw is false, so it is hidden here; otherwise a press
  // during the lit half would leave it on.
  if (eng::UI::Image* i = image.get()) i->SetEnabled(false);
  draw = false;
}

void sc_menu_whatsnew::Update() {
  // Both references are looked up again each frame until found, so the order in which the objects
  // wake does not matter.
  if (!script_language) script_language = sc_language::instance;
  if (!script_menu) script_menu = gameObject()->GetComponentInParent<sc_main_menu>();
  if (button_back) button_back->text = LanguageText(script_language.get(), &sc_language::menu_button, 2, "Back");
  if (TakeDownPressed(button_back.get()) && script_menu) script_menu->ActivateWindow(EnumMenuWindow::back, 0, true);
}

void wn_tutorials::Back() {
  // script_menu is inherited from sc_window.
  if (script_menu) script_menu->Back();
}

void wn_window_controller::Back() {
  if (script_menu) script_menu->Back();
}

void wn_window_controller::OpenWindowFon(int window) {
  if (script_menu) script_menu->OpenWindowFon(window);
}

void sc_menu_rate::Reflect(eng::TypeBuilder<sc_menu_rate>& t) {
  using T = sc_menu_rate;
  t.Field("link", &T::link)
      .Field("button_star", &T::button_star)
      .Field("rate_key", &T::rate_key)
      .Method("SetRate", &T::SetRate)
      .Method("Close", &T::Close);
}
ENG_DEFINE_COMPONENT(sc_menu_rate)

void ui_button_help::Reflect(eng::TypeBuilder<ui_button_help>& t) {
  using T = ui_button_help;
  // timer and draw are left out: they are running state, and Start works out draw from the
  // settings.
  t.Field("key_name", &T::key_name).Field("version", &T::version).Field("image", &T::image).Method("Pressed", &T::Pressed);
}
ENG_DEFINE_COMPONENT(ui_button_help)

void sc_menu_whatsnew::Reflect(eng::TypeBuilder<sc_menu_whatsnew>& t) {
  using T = sc_menu_whatsnew;
  t.Field("script_menu", &T::script_menu).Field("script_language", &T::script_language).Field("button_back", &T::button_back);
}
ENG_DEFINE_COMPONENT(sc_menu_whatsnew)

void wn_tutorials::Reflect(eng::TypeBuilder<wn_tutorials>& t) { t.Method("Back", &wn_tutorials::Back); }
ENG_DEFINE_COMPONENT(wn_tutorials)

void wn_window_controller::Reflect(eng::TypeBuilder<wn_window_controller>& t) {
  t.Method("Back", &wn_window_controller::Back).Method("OpenWindowFon", &wn_window_controller::OpenWindowFon);
}
ENG_DEFINE_COMPONENT(wn_window_controller)
