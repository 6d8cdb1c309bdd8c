#include "menu/wn_cb_settings.h"

#include "data/sc_info_simple.h"
#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "language/sc_language.h"
#include "menu/sc_main_menu.h"

void wn_cb_settings::Activate() {
  const sc_language* lang = language.get();
  // The chosen map: "Map - Field".
  const int map = script_info_simple ? script_info_simple->current_map : 0;
  if (txt_caption)
    txt_caption->text = LanguageText(lang, &sc_language::menu_window, 22, "Map") + " - " +
                        LanguageText(lang, &sc_language::map, map);
  if (txt_back) txt_back->text = LanguageText(lang, &sc_language::menu_button, 2, "Back");
  if (txt_play) txt_play->text = LanguageText(lang, &sc_language::menu_button, 3, "Play");
}

void wn_cb_settings::Play() {
  if (script_menu) script_menu->PlayGame();
}

void wn_cb_settings::Back() { BackRoot(); }

void wn_cb_settings::Reflect(eng::TypeBuilder<wn_cb_settings>& t) {
  using T = wn_cb_settings;
  t.Field("txt_caption", &T::txt_caption)
      .Field("txt_back", &T::txt_back)
      .Field("txt_play", &T::txt_play)
      .Method("Play", &T::Play)
      .Method("Back", &T::Back);
}
ENG_DEFINE_COMPONENT(wn_cb_settings)
