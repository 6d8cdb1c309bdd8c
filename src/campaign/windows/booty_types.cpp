// Type descriptions of the booty window and the event reports, compiled once here.
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/windows/gwn_booty.h"
#include "campaign/windows/gwn_deserters.h"
#include "campaign/windows/gwn_town_loss.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"
#include "interface/lists/gui_inventory.h"
#include "interface/lists/gui_list.h"
#include "interface/lists/gui_units.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_tumbler.h"
#include "language/sc_language.h"

// Describes the booty window and five smaller report windows to the type builder, so that their
// members can be handled by name. The caller hands each Reflect a builder for that class, and the
// chain of Field and Method calls fills it without touching a window object. The descriptions do
// not depend on one another, so a window's list can change without editing its neighbours.
void gwn_booty::Reflect(eng::TypeBuilder<gwn_booty>& t) {
  using T = gwn_booty;
  // Nothing here collects members on its own: a field added to gwn_booty stays out of the
  // description until it gets a line in this chain. Entries ending in _0 and _1 come in pairs,
  // from lab_units_0 to unit_count_1, so a new member that exists for both sides needs two lines.
  t.Field("window", &T::window)
      .Field("window_info", &T::window_info)
      .Field("but_back", &T::but_back)
      .Field("but_take", &T::but_take)
      .Field("but_take_all", &T::but_take_all)
      .Field("but_give", &T::but_give)
      .Field("but_give_all", &T::but_give_all)
      .Field("but_take_prisoner", &T::but_take_prisoner)
      .Field("but_take_prisoner_type", &T::but_take_prisoner_type)
      .Field("but_take_prisoner_all", &T::but_take_prisoner_all)
      .Field("but_give_prisoner", &T::but_give_prisoner)
      .Field("but_give_prisoner_type", &T::but_give_prisoner_type)
      .Field("but_give_prisoner_all", &T::but_give_prisoner_all)
      .Field("lab_level", &T::lab_level)
      .Field("lab_money", &T::lab_money)
      .Field("price", &T::price)
      .Field("lab_price", &T::lab_price)
      .Field("lab_units_0", &T::lab_units_0)
      .Field("lab_units_1", &T::lab_units_1)
      .Field("lab_inventory_0", &T::lab_inventory_0)
      .Field("lab_inventory_1", &T::lab_inventory_1)
      .Field("inventory_0", &T::inventory_0)
      .Field("inventory_1", &T::inventory_1)
      .Field("units_list_0", &T::units_list_0)
      .Field("units_list_1", &T::units_list_1)
      .Field("bar_squad_0", &T::bar_squad_0)
      .Field("bar_squad_1", &T::bar_squad_1)
      .Field("script_game", &T::script_game)
      .Field("script_player", &T::script_player)
      .Field("prisoner_count", &T::prisoner_count)
      .Field("window_index", &T::window_index)
      .Field("max_units_0", &T::max_units_0)
      .Field("max_units_1", &T::max_units_1)
      .Field("unit_count_0", &T::unit_count_0)
      .Field("unit_count_1", &T::unit_count_1);
}
ENG_DEFINE_COMPONENT(gwn_booty)

void gwn_death_soldiers::Reflect(eng::TypeBuilder<gwn_death_soldiers>& t) {
  using T = gwn_death_soldiers;
  // The string "ButtonClose" is also used by gwn_death_horses, but T decides which function is
  // meant: here the pointer is to gwn_death_soldiers::ButtonClose.
  t.Field("list", &T::list)
      .Field("lab_name", &T::lab_name)
      .Field("button_close", &T::button_close)
      .Method("ButtonClose", &T::ButtonClose);
}
ENG_DEFINE_COMPONENT(gwn_death_soldiers)

void gwn_death_horses::Reflect(eng::TypeBuilder<gwn_death_horses>& t) {
  using T = gwn_death_horses;
  // Matches the gwn_death_soldiers description except that inventory takes the place of list. Code
  // that handles both windows by name cannot ask for the same container name in each.
  t.Field("inventory", &T::inventory)
      .Field("lab_name", &T::lab_name)
      .Field("button_close", &T::button_close)
      .Method("ButtonClose", &T::ButtonClose);
}
ENG_DEFINE_COMPONENT(gwn_death_horses)

void gwn_deserters::Reflect(eng::TypeBuilder<gwn_deserters>& t) {
  using T = gwn_deserters;
  // Only the fields are described. Listing button_back gives access to the button itself and says
  // nothing about what a press does.
  t.Field("button_back", &T::button_back)
      .Field("lab_deserters", &T::lab_deserters)
      .Field("lab_info", &T::lab_info)
      .Field("list", &T::list)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language);
}
ENG_DEFINE_COMPONENT(gwn_deserters)

void gwn_town_loss::Reflect(eng::TypeBuilder<gwn_town_loss>& t) {
  using T = gwn_town_loss;
  // The whole chain is one statement, closed by the semicolon after its last entry. An entry
  // appended after language has to take that semicolon over, or the added line no longer parses.
  t.Field("button_back", &T::button_back)
      .Field("lab_loss", &T::lab_loss)
      .Field("lab_name", &T::lab_name)
      .Field("lab_photo", &T::lab_photo)
      .Field("lab_clan", &T::lab_clan)
      .Field("lab_name_owner", &T::lab_name_owner)
      .Field("tumb_recruit", &T::tumb_recruit)
      .Field("lab_recruit", &T::lab_recruit)
      .Field("script_game", &T::script_game)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language);
}
ENG_DEFINE_COMPONENT(gwn_town_loss)

void gwn_defence_town::Reflect(eng::TypeBuilder<gwn_defence_town>& t) {
  using T = gwn_defence_town;
  // The pointer carries the member's type along with its position, so changing the type of label
  // in the header reaches the builder without an edit to this line.
  t.Field("button_back", &T::button_back)
      .Field("button_defend", &T::button_defend)
      .Field("label", &T::label)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language);
}
ENG_DEFINE_COMPONENT(gwn_defence_town)
