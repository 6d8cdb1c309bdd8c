#include "campaign/windows/gwn_window.h"

#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "engine/core/fields.h"
#include "interface/lists/gui_clan_towns.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

void gwn_window::Reflect(eng::TypeBuilder<gwn_window>& t) { t.Field("script_windows", &gwn_window::script_windows); }
ENG_DEFINE_COMPONENT(gwn_window)

void gwn_stub::Update() {
  global_windows* w = script_windows.get();
  if (label_title) label_title->text = title;
  // The caption already on the button is passed as the fallback text.
  if (button_back && w) button_back->text = LanguageText(w->language.get(), &sc_language::menu_button, 2, button_back->text);
  if (TakeDownPressed(button_back) && w) w->Back();
}

void gwn_stub::Reflect(eng::TypeBuilder<gwn_stub>& t) {
  t.Field("label_title", &gwn_stub::label_title).Field("button_back", &gwn_stub::button_back).Field("title", &gwn_stub::title);
}
ENG_DEFINE_COMPONENT(gwn_stub)

void gwn_gocastle::Reflect(eng::TypeBuilder<gwn_gocastle>& t) {
  // The private `listed` marker is left out: it is working state of the window and isn't
  // registered.
  t.Field("attack", &gwn_gocastle::attack)
      .Field("button_go", &gwn_gocastle::button_go)
      .Field("list", &gwn_gocastle::list)
      .Field("player_clan", &gwn_gocastle::player_clan)
      .Field("language", &gwn_gocastle::language)
      .Method("AddCastles", &gwn_gocastle::AddCastles)
      .Method("AddEnemy", &gwn_gocastle::AddEnemy);
}
ENG_DEFINE_COMPONENT(gwn_gocastle)
