/*
 * Describes the older map interface's components to the engine: each Reflect hands the type
 * builder a component's fields as pairs of a string and a member pointer, and a macro line after
 * it defines that component. The string repeats the member's name, so the two are to be changed
 * together. Values that a component works out again in its own Update are left off the lists. The
 * includes supply full types that the interface header only declares.
 */
#include "battle/characters/preview/sc_body_screen.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/sc_gui.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"
#include "interface/lists/gui_list_loss.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_button_simple.h"
#include "language/sc_language.h"

void sc_gui::Reflect(eng::TypeBuilder<sc_gui>& t) {
  using T = sc_gui;
  // The list mixes references that Start looks up when they are empty with state that changes in
  // play, such as the selected row and the encounter parties. A script_unit filled in here is
  // replaced in Start whenever unit is set.
  t.Field("script_body_ob", &T::script_body_ob)
      .Field("menu_unit", &T::menu_unit)
      .Field("menu_info_unit", &T::menu_info_unit)
      .Field("menu_inventory", &T::menu_inventory)
      .Field("menu_inventory_man", &T::menu_inventory_man)
      .Field("icon", &T::icon)
      .Field("unit", &T::unit)
      .Field("menu_fight", &T::menu_fight)
      .Field("menu_info", &T::menu_info)
      .Field("menu_siege", &T::menu_siege)
      .Field("script_info", &T::script_info)
      .Field("inventory_select", &T::inventory_select)
      .Field("unit_select", &T::unit_select)
      .Field("level", &T::level)
      .Field("inventory_select_num", &T::inventory_select_num)
      .Field("gui_style_0", &T::gui_style_0)
      .Field("gui_style_1", &T::gui_style_1)
      .Field("button_style_0", &T::button_style_0)
      .Field("gui_skin_0", &T::gui_skin_0)
      .Field("script_game", &T::script_game)
      .Field("script_body_screen", &T::script_body_screen)
      .Field("script_unit", &T::script_unit)
      .Field("unit1", &T::unit1)
      .Field("unit2", &T::unit2)
      .Field("units1", &T::units1)
      .Field("units2", &T::units2)
      .Field("script_unit1", &T::script_unit1)
      .Field("script_unit2", &T::script_unit2);
}
ENG_DEFINE_COMPONENT(sc_gui)

void sc_gui_units::Reflect(eng::TypeBuilder<sc_gui_units>& t) {
  using T = sc_gui_units;
  // The selected kind, unit, is not listed: Update takes it from the root's selection each time,
  // so a stored value would not last.
  t.Field("inventory_man_ob", &T::inventory_man_ob)
      .Field("info_ob", &T::info_ob)
      .Field("style_0", &T::style_0)
      .Field("button_style_0", &T::button_style_0)
      .Field("script_unit", &T::script_unit)
      .Field("script_gui", &T::script_gui)
      .Field("script_body_screen", &T::script_body_screen)
      .Field("scrollPosition", &T::scrollPosition);
}
ENG_DEFINE_COMPONENT(sc_gui_units)

void sc_gui_inventory::Reflect(eng::TypeBuilder<sc_gui_inventory>& t) {
  using T = sc_gui_inventory;
  // Both script references may stay empty; Start and Update fill them from the root.
  t.Field("inventory_ob", &T::inventory_ob)
      .Field("inventory_man_ob", &T::inventory_man_ob)
      .Field("script_gui", &T::script_gui)
      .Field("script_unit", &T::script_unit);
}
ENG_DEFINE_COMPONENT(sc_gui_inventory)

void sc_gui_info::Reflect(eng::TypeBuilder<sc_gui_info>& t) {
  using T = sc_gui_info;
  // class_unit is left off for the same reason as the kind in the army list: it is derived from
  // the root's selection.
  t.Field("script_unit", &T::script_unit)
      .Field("script_gui", &T::script_gui)
      .Field("script_body_screen", &T::script_body_screen)
      .Field("scrollPosition", &T::scrollPosition);
}
ENG_DEFINE_COMPONENT(sc_gui_info)

void sc_gui_fight::Reflect(eng::TypeBuilder<sc_gui_fight>& t) {
  using T = sc_gui_fight;
  // The order of the entries in button carries meaning: index 0 fights and index 1 closes.
  t.Field("button", &T::button)
      .Field("label_0", &T::label_0)
      .Field("label_1", &T::label_1)
      .Field("script_gui", &T::script_gui)
      .Field("script_info", &T::script_info);
}
ENG_DEFINE_COMPONENT(sc_gui_fight)

void sc_gui_menuinfo::Reflect(eng::TypeBuilder<sc_gui_menuinfo>& t) {
  using T = sc_gui_menuinfo;
  // The label's text and height are not set up here, since Active rewrites them whenever the menu
  // is switched.
  t.Field("label", &T::label)
      .Field("button_go", &T::button_go)
      .Field("button_back", &T::button_back)
      .Field("script_gui", &T::script_gui)
      .Field("script_info", &T::script_info);
}
ENG_DEFINE_COMPONENT(sc_gui_menuinfo)

void sc_gui_buildsiege::Reflect(eng::TypeBuilder<sc_gui_buildsiege>& t) {
  using T = sc_gui_buildsiege;
  // The timer is listed, so a build-up can start from a value other than zero. The full time is a
  // constant of the class and not a field.
  t.Field("bar", &T::bar)
      .Field("button_back", &T::button_back)
      .Field("script_gui", &T::script_gui)
      .Field("script_info", &T::script_info)
      .Field("timer", &T::timer);
}
ENG_DEFINE_COMPONENT(sc_gui_buildsiege)

void sc_gui_scroll::Reflect(eng::TypeBuilder<sc_gui_scroll>& t) {
  using T = sc_gui_scroll;
  // The position, size, scale and rectangle are missing on purpose: Update computes them from the
  // transform and the screen. What is listed is the input to that, plus the selected row and the
  // scroll place.
  t.Field("button", &T::button)
      .Field("proporce", &T::proporce)
      .Field("center", &T::center)
      .Field("font_size", &T::font_size)
      .Field("scroll_size", &T::scroll_size)
      .Field("button_size", &T::button_size)
      .Field("gui_style", &T::gui_style)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("gui_skin", &T::gui_skin)
      .Field("select", &T::select)
      .Field("scrollPosition", &T::scrollPosition);
}
ENG_DEFINE_COMPONENT(sc_gui_scroll)

void sc_bar::Reflect(eng::TypeBuilder<sc_bar>& t) {
  using T = sc_bar;
  // The two counts are starting values; the siege build-up overwrites both on the bar it drives.
  t.Field("texture_0", &T::texture_0)
      .Field("texture_1", &T::texture_1)
      .Field("count_0", &T::count_0)
      .Field("count_1", &T::count_1);
}
ENG_DEFINE_COMPONENT(sc_bar)

void sc_gui_icon::Reflect(eng::TypeBuilder<sc_gui_icon>& t) {
  using T = sc_gui_icon;
  // The first string keeps the member's leading underscore. Of these fields, the root's
  // ActivateIcon sets activate.
  t.Field("_position", &T::_position).Field("size", &T::size).Field("activate", &T::activate);
}
ENG_DEFINE_COMPONENT(sc_gui_icon)

void sc_gui1::Reflect(eng::TypeBuilder<sc_gui1>& t) {
  using T = sc_gui1;
  t.Field("button", &T::button).Field("script_language", &T::script_language);
}
ENG_DEFINE_COMPONENT(sc_gui1)
