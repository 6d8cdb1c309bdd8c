// Type descriptions of the map's screens, compiled once here.
#include "battle/game/scenery/sc_followers.h"
#include "battle/hud/windows.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_info.h"
#include "campaign/windows/gwn_language_elements.h"
#include "campaign/windows/gwn_map.h"
#include "campaign/windows/gwn_menu.h"
#include "campaign/windows/gwn_open_window.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"
#include "engine/render/camera.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_button_simple.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/widgets/gui_text.h"
#include "language/sc_language.h"

// Describes the map screens' components to the engine's type system. Each Reflect function pairs
// text names with member pointers on the builder it is given, and the macro after it defines the
// component for that class. The functions share no state and do not depend on one another's order.
// No window logic runs here; the work is to keep these tables in step with the class declarations.
void gwn_open_window::Reflect(eng::TypeBuilder<gwn_open_window>& t) {
  using T = gwn_open_window;
  // Each call returns something the next can be chained to, so the whole table is one statement
  // and a new entry must go before the closing semicolon. The compiler checks the member pointer
  // but not the text: renaming a member breaks the build here, while a mistyped name compiles
  // unnoticed.
  t.Field("button_back", &T::button_back)
      .Field("button", &T::button)
      .Field("label", &T::label)
      .Field("window", &T::window)
      .Field("function", &T::function)
      .Field("inventory_type", &T::inventory_type)
      .Field("index", &T::index)
      .Field("language", &T::language)
      .Field("script_info", &T::script_info)
      .Method("Function", &T::Function);
}
// Belongs in a single source file; placed in a header, it would be repeated in each file that
// includes it.
ENG_DEFINE_COMPONENT(gwn_open_window)

void gwn_simple_windows::Reflect(eng::TypeBuilder<gwn_simple_windows>& t) {
  using T = gwn_simple_windows;
  // Unlike gwn_open_window, this table has a script_windows reference and registers no method, so
  // nothing of this class can be called by name through it.
  t.Field("button_back", &T::button_back)
      .Field("button", &T::button)
      .Field("window", &T::window)
      .Field("index", &T::index)
      .Field("script_windows", &T::script_windows)
      .Field("language", &T::language)
      .Field("script_info", &T::script_info);
}
ENG_DEFINE_COMPONENT(gwn_simple_windows)

void gwn_language_elements::Reflect(eng::TypeBuilder<gwn_language_elements>& t) {
  using T = gwn_language_elements;
  // Activate is registered as a method as well as the fields, so it can be reached by name. Taking
  // &T::Activate like this relies on the name being unambiguous; adding an overload to the class
  // could stop this line from compiling.
  t.Field("language", &T::language)
      .Field("script_windows", &T::script_windows)
      .Field("script_windows2", &T::script_windows2)
      .Field("label", &T::label)
      .Method("Activate", &T::Activate);
}
ENG_DEFINE_COMPONENT(gwn_language_elements)

void gwn_map::Reflect(eng::TypeBuilder<gwn_map>& t) {
  using T = gwn_map;
  // The text repeats the member's spelling exactly, including the leading underscore of _camera.
  // Code that looks an entry up by name has to use that same form. The two methods at the end,
  // ActivateTarget and LoadClans, are reachable by name in the same way.
  t.Field("size_x_max", &T::size_x_max)
      .Field("size_y_max", &T::size_y_max)
      .Field("distance", &T::distance)
      .Field("button_ok", &T::button_ok)
      .Field("button_zoom_plus", &T::button_zoom_plus)
      .Field("button_zoom_minus", &T::button_zoom_minus)
      .Field("button_target", &T::button_target)
      .Field("_camera", &T::_camera)
      .Field("gui_style", &T::gui_style)
      .Field("gui_skin", &T::gui_skin)
      .Field("icon_target", &T::icon_target)
      .Field("tex_clan_color", &T::tex_clan_color)
      .Field("tex_clan_fon", &T::tex_clan_fon)
      .Field("tex_build_status", &T::tex_build_status)
      .Field("language", &T::language)
      .Field("script_player", &T::script_player)
      .Field("script_game", &T::script_game)
      .Field("script_icon_player", &T::script_icon_player)
      .Field("clan_name_pos", &T::clan_name_pos)
      .Field("view", &T::view)
      .Field("rotation", &T::rotation)
      .Field("mobile", &T::mobile)
      .Method("ActivateTarget", &T::ActivateTarget)
      .Method("LoadClans", &T::LoadClans);
}
ENG_DEFINE_COMPONENT(gwn_map)

void gwn_info::Reflect(eng::TypeBuilder<gwn_info>& t) {
  using T = gwn_info;
  t.Field("button_back", &T::button_back)
      .Field("label", &T::label)
      .Field("bar", &T::bar)
      .Field("script_windows", &T::script_windows)
      .Field("language", &T::language)
      .Field("script_info", &T::script_info);
}
ENG_DEFINE_COMPONENT(gwn_info)

void gwn_mail::Reflect(eng::TypeBuilder<gwn_mail>& t) {
  using T = gwn_mail;
  // Entries are tied to members by name and pointer, so their order need not match other tables:
  // script_info comes before language here and after it in gwn_info.
  t.Field("button_back", &T::button_back)
      .Field("label", &T::label)
      .Field("script_windows", &T::script_windows)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language);
}
ENG_DEFINE_COMPONENT(gwn_mail)

void gwn_menu_difficulty::Reflect(eng::TypeBuilder<gwn_menu_difficulty>& t) {
  using T = gwn_menu_difficulty;
  // After the two totals come six kill labels and then six death labels, in the same weapon order:
  // bow, sword, axe, spear, mace, crossbow. Another weapon would need an entry in both groups.
  t.Field("script_info", &T::script_info)
      .Field("language", &T::language)
      .Field("button_back", &T::button_back)
      .Field("box_difficulty", &T::box_difficulty)
      .Field("lab_difficulty", &T::lab_difficulty)
      .Field("lab_kills", &T::lab_kills)
      .Field("lab_deaths", &T::lab_deaths)
      .Field("lab_kills_bow", &T::lab_kills_bow)
      .Field("lab_kills_sword", &T::lab_kills_sword)
      .Field("lab_kills_axe", &T::lab_kills_axe)
      .Field("lab_kills_spear", &T::lab_kills_spear)
      .Field("lab_kills_mace", &T::lab_kills_mace)
      .Field("lab_kills_crossbow", &T::lab_kills_crossbow)
      .Field("lab_deaths_bow", &T::lab_deaths_bow)
      .Field("lab_deaths_sword", &T::lab_deaths_sword)
      .Field("lab_deaths_axe", &T::lab_deaths_axe)
      .Field("lab_deaths_spear", &T::lab_deaths_spear)
      .Field("lab_deaths_mace", &T::lab_deaths_mace)
      .Field("lab_deaths_crossbow", &T::lab_deaths_crossbow);
}
ENG_DEFINE_COMPONENT(gwn_menu_difficulty)

void gwn_menu::Reflect(eng::TypeBuilder<gwn_menu>& t) {
  using T = gwn_menu;
  t.Field("label", &T::label)
      .Field("button", &T::button)
      .Field("script_windows", &T::script_windows)
      .Field("language", &T::language)
      .Field("script_game", &T::script_game)
      .Field("script_info", &T::script_info);
}
ENG_DEFINE_COMPONENT(gwn_menu)

void gwn_controll_settings::Reflect(eng::TypeBuilder<gwn_controll_settings>& t) {
  using T = gwn_controll_settings;
  // The doubled l in controll_info is part of the member's name, so correcting just the text would
  // leave the two out of step.
  t.Field("script_windows", &T::script_windows)
      .Field("button_back", &T::button_back)
      .Field("lab_bb_sc", &T::lab_bb_sc)
      .Field("but_bb_scale_plus", &T::but_bb_scale_plus)
      .Field("but_bb_scale_minus", &T::but_bb_scale_minus)
      .Field("controll_info", &T::controll_info);
}
ENG_DEFINE_COMPONENT(gwn_controll_settings)
