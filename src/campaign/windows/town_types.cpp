// Type descriptions of the town windows, compiled once here.
#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_bisnes.h"
#include "campaign/windows/gwn_buisnes_empty.h"
#include "campaign/windows/gwn_create_buisnese.h"
#include "campaign/windows/gwn_menu_st.h"
#include "campaign/windows/gwn_menu_town.h"
#include "campaign/windows/gwn_profit.h"
#include "campaign/windows/gwn_town_control.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"
#include "interface/lists/gui_inv_list.h"
#include "interface/lists/gui_inventory.h"
#include "interface/lists/gui_inventory_panels.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_button_simple.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"

// Pairs text names with member pointers for eight town windows, so that their fields can be
// registered by name. Each Reflect receives a builder typed for its own class, feeds it one
// chained run of Field calls and touches no window object; the macro after it then defines the
// component for that class. The pairs share no state across classes, so one window can be changed
// without the others. A member that is not listed is not registered here, even if the class
// declares it.
void gwn_menu_town::Reflect(eng::TypeBuilder<gwn_menu_town>& t) {
  using T = gwn_menu_town;
  // The chain is one statement with a single semicolon at its end, and its calls run from top to
  // bottom, so fields are registered in the order written. The compiler checks only the member
  // pointer: a misspelt string still compiles and registers the field under the wrong name. When a
  // member is renamed, its string has to be considered separately.
  t.Field("button_back", &T::button_back)
      .Field("button_solders", &T::button_solders)
      .Field("button_solders_self", &T::button_solders_self)
      .Field("button_recruit", &T::button_recruit)
      .Field("button_market", &T::button_market)
      .Field("button_ships", &T::button_ships)
      .Field("button_bis", &T::button_bis)
      .Field("button_fight", &T::button_fight)
      .Field("button_oath", &T::button_oath)
      .Field("button_wait", &T::button_wait)
      .Field("button_town", &T::button_town)
      .Field("button_squad", &T::button_squad)
      .Field("button_control", &T::button_control)
      .Field("lab_photo", &T::lab_photo)
      .Field("lab_arena", &T::lab_arena)
      .Field("lab_clan", &T::lab_clan)
      .Field("lab_name", &T::lab_name)
      .Field("lab_name_owner", &T::lab_name_owner)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language)
      .Field("script_game", &T::script_game);
}
// Takes the class name as a bare token, so renaming the class means changing it here as well as in
// the Reflect signature and the alias T.
ENG_DEFINE_COMPONENT(gwn_menu_town)

void gwn_menu_town2::Reflect(eng::TypeBuilder<gwn_menu_town2>& t) {
  using T = gwn_menu_town2;
  // Several names, such as button_back and button_bis, also stand in the list of gwn_menu_town.
  // They do not clash, because &T:: resolves against this class and the builder is typed for it,
  // but a change in one list does not carry over to the other.
  t.Field("button_back", &T::button_back)
      .Field("button_bis", &T::button_bis)
      .Field("button_create_buisnese", &T::button_create_buisnese)
      .Field("button_street", &T::button_street)
      .Field("button_tavern", &T::button_tavern)
      .Field("button_arena", &T::button_arena)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language)
      .Field("script_game", &T::script_game);
}
ENG_DEFINE_COMPONENT(gwn_menu_town2)

void gwn_menu_st::Reflect(eng::TypeBuilder<gwn_menu_st>& t) {
  using T = gwn_menu_st;
  // button_solders1 and button_solders are two separate members whose names differ by one
  // character. Change the string and the pointer of an entry together, since crossing the two
  // could go unnoticed at compile time.
  t.Field("button_back", &T::button_back)
      .Field("button_solders1", &T::button_solders1)
      .Field("button_recruit", &T::button_recruit)
      .Field("button_mercenary", &T::button_mercenary)
      .Field("button_market", &T::button_market)
      .Field("button_ships", &T::button_ships)
      .Field("button_bis", &T::button_bis)
      .Field("button_solders", &T::button_solders)
      .Field("button_control", &T::button_control)
      .Field("button_wait", &T::button_wait)
      .Field("button_town", &T::button_town)
      .Field("lab_arena", &T::lab_arena)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language)
      .Field("script_game", &T::script_game);
}
ENG_DEFINE_COMPONENT(gwn_menu_st)

void gwn_town_control::Reflect(eng::TypeBuilder<gwn_town_control>& t) {
  using T = gwn_town_control;
  // Unlike gwn_menu_town, this list has no script_game entry, so code must not count on finding
  // that name in every town window. The gate and the gate weapon have separate texture entries,
  // res_texture and res_texture_gate_weapon.
  t.Field("button_back", &T::button_back)
      .Field("button_buy", &T::button_buy)
      .Field("button_gate", &T::button_gate)
      .Field("button_gate_weapon", &T::button_gate_weapon)
      .Field("button_tower", &T::button_tower)
      .Field("lab_money", &T::lab_money)
      .Field("lab_info", &T::lab_info)
      .Field("inv_list", &T::inv_list)
      .Field("objects", &T::objects)
      .Field("res_texture", &T::res_texture)
      .Field("res_texture_gate_weapon", &T::res_texture_gate_weapon)
      .Field("window", &T::window)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language)
      .Field("index", &T::index)
      .Field("tower_index", &T::tower_index)
      .Field("type", &T::type);
}
ENG_DEFINE_COMPONENT(gwn_town_control)

void gwn_profit::Reflect(eng::TypeBuilder<gwn_profit>& t) {
  using T = gwn_profit;
  // The entry is registered as plain "list", not as "inv_list", the name used by gwn_town_control.
  t.Field("button_back", &T::button_back)
      .Field("list", &T::list)
      .Field("script_game", &T::script_game)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language);
}
ENG_DEFINE_COMPONENT(gwn_profit)

void gwn_bisnes::Reflect(eng::TypeBuilder<gwn_bisnes>& t) {
  using T = gwn_bisnes;
  // script_build is listed here and in gwn_create_buisnese but in none of the other windows of
  // this group, so a change to that name concerns both lists.
  t.Field("button_back", &T::button_back)
      .Field("button_buy", &T::button_buy)
      .Field("lab_money", &T::lab_money)
      .Field("lab_price", &T::lab_price)
      .Field("lab_name", &T::lab_name)
      .Field("lab_profit", &T::lab_profit)
      .Field("inv_bisnes", &T::inv_bisnes)
      .Field("script_build", &T::script_build)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language)
      .Field("script_game", &T::script_game);
}
ENG_DEFINE_COMPONENT(gwn_bisnes)

void gwn_buisnes_empty::Reflect(eng::TypeBuilder<gwn_buisnes_empty>& t) {
  using T = gwn_buisnes_empty;
  // This is the one list in the group without script_info and the one with script_windows. Code
  // that handles these windows alike by field name has to allow for both differences.
  t.Field("button_back", &T::button_back)
      .Field("button", &T::button)
      .Field("script_windows", &T::script_windows)
      .Field("language", &T::language);
}
ENG_DEFINE_COMPONENT(gwn_buisnes_empty)

void gwn_create_buisnese::Reflect(eng::TypeBuilder<gwn_create_buisnese>& t) {
  using T = gwn_create_buisnese;
  // The prefixes but_ and button_ are mixed, and trader_price and lab_price_trader are different
  // members with similar words. Copy each spelling exactly, including "buisness" in win_buisness
  // beside "buisnese" in the class name.
  t.Field("trader_price", &T::trader_price)
      .Field("provider_price", &T::provider_price)
      .Field("button_start", &T::button_start)
      .Field("button_back", &T::button_back)
      .Field("button_next", &T::button_next)
      .Field("button_go_build", &T::button_go_build)
      .Field("but_take_obj_inv", &T::but_take_obj_inv)
      .Field("but_take_product", &T::but_take_product)
      .Field("but_take_product_all", &T::but_take_product_all)
      .Field("but_recruit_trader", &T::but_recruit_trader)
      .Field("but_recruit_provider", &T::but_recruit_provider)
      .Field("button_activate", &T::button_activate)
      .Field("lab_money", &T::lab_money)
      .Field("lab_info1", &T::lab_info1)
      .Field("lab_cb_info", &T::lab_cb_info)
      .Field("lab_cb_resources", &T::lab_cb_resources)
      .Field("lab_cb_buildprice", &T::lab_cb_buildprice)
      .Field("lab_need_objects", &T::lab_need_objects)
      .Field("lab_start_buisness", &T::lab_start_buisness)
      .Field("lab_animals", &T::lab_animals)
      .Field("lab_workers", &T::lab_workers)
      .Field("lab_resources", &T::lab_resources)
      .Field("lab_need_resources", &T::lab_need_resources)
      .Field("lab_price_trader", &T::lab_price_trader)
      .Field("lab_price_provider", &T::lab_price_provider)
      .Field("box_trader", &T::box_trader)
      .Field("box_provider", &T::box_provider)
      .Field("inv_create_buisness", &T::inv_create_buisness)
      .Field("inv_resources", &T::inv_resources)
      .Field("inv_objects", &T::inv_objects)
      .Field("inv_animals", &T::inv_animals)
      .Field("inv_food", &T::inv_food)
      .Field("inv_food_need", &T::inv_food_need)
      .Field("inv_workers", &T::inv_workers)
      .Field("inv_products", &T::inv_products)
      .Field("tex_have", &T::tex_have)
      .Field("tex_have_not", &T::tex_have_not)
      .Field("win_create", &T::win_create)
      .Field("win_buisness", &T::win_buisness)
      .Field("window", &T::window)
      .Field("draw_money", &T::draw_money)
      .Field("gray_color", &T::gray_color)
      .Field("script_build", &T::script_build)
      .Field("current_buisness", &T::current_buisness)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language)
      .Field("script_game", &T::script_game);
}
ENG_DEFINE_COMPONENT(gwn_create_buisnese)
