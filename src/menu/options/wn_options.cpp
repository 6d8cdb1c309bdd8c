#include "menu/options/wn_options.h"

#include "battle/hud/windows.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/io/settings.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_slider.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

void wn_options::Activate() {
  if (gui_slider* s = slider_sensitivity.get())
    s->value = eng::Settings::GetInt("sensitivity", kDefaultSensitivity);
}

void wn_options::Save() {
  if (gui_slider* s = slider_sensitivity.get()) eng::Settings::SetInt("sensitivity", s->value);
  if (!eng::Settings::Save()) eng::LogWarning("wn_options: the settings could not be written");
  // The battle re-reads what the options decide, in this order.
  if (windows* w = script_windows.get()) {
    w->SetOptFPS();
    w->SetOptPostProcess();
    w->SetShadows();
  }
}

void wn_options::Back() {
  BackRoot();
  Save();
}

void wn_options::Update() {
  const sc_language* lang = language.get();
  if (label) label->text = LanguageText(lang, &sc_language::menu, 3, "Options");
  if (label_sensitivity) label_sensitivity->text = LanguageText(lang, &sc_language::menu_options, 3, "Sensitivity");
  if (button_save) button_save->text = LanguageText(lang, &sc_language::game_menu, 1, "Save");
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, "Back");
  if (TakeDownPressed(button_save.get())) Save();
  if (TakeDownPressed(button_back.get())) Back();
}

void wn_options::Reflect(eng::TypeBuilder<wn_options>& t) {
  using T = wn_options;
  t.Field("label", &T::label)
      .Field("label_sensitivity", &T::label_sensitivity)
      .Field("slider_sensitivity", &T::slider_sensitivity)
      .Field("button_save", &T::button_save)
      .Field("button_back", &T::button_back)
      .Method("Save", &T::Save)
      .Method("Back", &T::Back);
}
ENG_DEFINE_COMPONENT(wn_options)
