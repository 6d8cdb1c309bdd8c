// Type description of the campaign window manager and the window names, compiled once here.
#include "campaign/windows/global_windows.h"

#include "battle/characters/preview/sc_body_screen.h"
#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/gwn_help.h"
#include "data/sc_info.h"
#include "dialogue/sc_dialog.h"
#include "engine/canvas/canvas.h"
#include "engine/core/fields.h"
#include "menu/widgets/wn_help.h"

// Turns a window number into its name. A number outside the table, or one IsGWN rejects, gives an
// empty string rather than null, so the result can be used as text without a check. The returned
// pointers refer to static storage, stay valid for the whole run and must not be freed.
const char* GWNName(int id) {
  // The position in this list is the window number: "menu" is 0, "help" is 9, "help1" is 12 and
  // "go_to_castle" is 68. The two empty strings at 81 and 82 hold their places so that
  // "menu_options" stays at 83. Inserting or removing a name in the middle shifts every later one.
  // Too many names will not compile, but too few leave null pointers at the end without any error.
  static const char* const kNames[kGWNCount] = {"menu", "map", "units", "menu_shop", "unit_info", "fight", "auto_fight", "many_units", "menu_town", "help", "menu_self_town", "units_town", "help1", "fight_set", "booty", "inventory", "market", "market_armor", "shop", "market_weapon", "sell", "town_loss", "war", "profit", "menu_skills", "attack_your_town", "dialog", "player_menu", "attack_town", "menu_king", "army", "war_peace", "war_peace_aply", "menu_town_control", "market_siege", "shop2", "player", "info", "menu_lord", "market_horses", "clans_war", "menu_village", "menu_self_village", "menu_port", "shop_ship", "menu_self_port", "menu_town_bisnes", "market_food", "flags", "deserters", "up_spirit", "trade", "menu_soldiers", "trener", "create_solders", "menu_soldiers_self", "inventory_create_solders", "units2", "menu_town2", "menu_create_bisnes", "menu_player_face", "squad_menu_info", "menu_diplomacy", "clans", "clans_respect", "tribute", "war_tribute_aply", "respect_clan_menu", "go_to_castle", "menu_bisnes_empty", "market_other", "menu_difficulty", "menu_squad", "menu_advisor", "menu_camp", "menu_inventory", "menu_controll", "profile", "death_horses", "death_soldiers", "rate_app", "", "", "menu_options"};
  // The range tests stand before the table access, and && stops at the first failure, so kNames is
  // never read with a negative or too large index.
  return id >= 0 && id < kGWNCount && IsGWN(id) ? kNames[id] : "";
}

// Registers the manager's fields and methods under text names. script_info and language are not in
// the chain; Start fills them from the game object when they are empty. DialogFunction,
// DialogDoubleFunction and CalculateUnitsPower are also left out, so they cannot be reached
// through this description and are called directly from C++.
void global_windows::Reflect(eng::TypeBuilder<global_windows>& t) {
  using T = global_windows;
  // Each entry pairs a string with a member pointer. The compiler checks the pointer but not the
  // string, so renaming a member breaks the build here while a misspelled or outdated string
  // passes unnoticed. A new member has to be added by hand. The method entries take a plain
  // address, which works only while the name has a single overload; a second Back or Button, for
  // instance, would make the expression ambiguous.
  t.Field("window", &T::window)
      .Field("window_fon", &T::window_fon)
      .Field("res_icons_profit", &T::res_icons_profit)
      .Field("icons_but_king", &T::icons_but_king)
      .Field("button_king_ui", &T::button_king_ui)
      .Field("img_difficulty", &T::img_difficulty)
      .Field("input", &T::input)
      .Field("camera_transform", &T::camera_transform)
      .Field("empty_camera", &T::empty_camera)
      .Field("canvas", &T::canvas)
      .Field("fon_windows", &T::fon_windows)
      .Field("help_simple", &T::help_simple)
      .Field("help_simple_money", &T::help_simple_money)
      .Field("window_help_simple", &T::window_help_simple)
      .Field("script_game", &T::script_game)
      .Field("script_player", &T::script_player)
      .Field("script_dialog", &T::script_dialog)
      .Field("body_screen", &T::body_screen)
      .Field("global_input", &T::global_input)
      .Field("SET_script_info", &T::SET_script_info)
      .Field("window_num", &T::window_num)
      .Field("current_window", &T::current_window)
      .Field("history", &T::history)
      .Field("back", &T::back)
      .Field("back_level", &T::back_level)
      .Field("apply", &T::apply)
      .Field("apply_index", &T::apply_index)
      .Field("help_index", &T::help_index)
      .Field("help_text_0", &T::help_text_0)
      .Field("help_text_1", &T::help_text_1)
      .Field("help", &T::help)
      .Field("help_simple_index", &T::help_simple_index)
      .Field("help_simple_text", &T::help_simple_text)
      .Field("select_list_index", &T::select_list_index)
      .Field("list_index_0", &T::list_index_0)
      .Field("list_index_1", &T::list_index_1)
      .Field("select_list_0", &T::select_list_0)
      .Field("select_list_1", &T::select_list_1)
      .Field("global_unit", &T::global_unit)
      .Field("units_0", &T::units_0)
      .Field("units_1", &T::units_1)
      .Field("type_units", &T::type_units)
      .Field("unit_price", &T::unit_price)
      .Field("body_screen_interior", &T::body_screen_interior)
      .Field("menu_skills_unit", &T::menu_skills_unit)
      .Field("create_solder_type", &T::create_solder_type)
      .Field("clan_0", &T::clan_0)
      .Field("clan_1", &T::clan_1)
      .Field("war_index", &T::war_index)
      .Field("war_reason", &T::war_reason)
      .Field("war_reason_text", &T::war_reason_text)
      .Field("inventory_index", &T::inventory_index)
      .Field("inventory_max", &T::inventory_max)
      .Field("shop_sale", &T::shop_sale)
      .Field("shop_product_type", &T::shop_product_type)
      .Field("sh_objects", &T::sh_objects)
      .Field("buisnese_index", &T::buisnese_index)
      .Field("deserter", &T::deserter)
      .Field("death_soldiers", &T::death_soldiers)
      .Field("death_horses", &T::death_horses)
      .Field("current_window_fon", &T::current_window_fon)
      .Field("current_icon_difficulty", &T::current_icon_difficulty)
      .Field("rate_key", &T::rate_key)
      .Field("rated", &T::rated)
      .Field("rate", &T::rate)
      .Field("last_button", &T::last_button)
      .Field("global_town_loss", &T::global_town_loss)
      .Field("town_loss_clan", &T::town_loss_clan)
      .Field("player_hit_unit", &T::player_hit_unit)
      .Field("unit_0", &T::unit_0)
      .Field("unit_all_0", &T::unit_all_0)
      .Field("unit_1", &T::unit_1)
      .Field("unit_all_1", &T::unit_all_1)
      .Field("global_unit_0", &T::global_unit_0)
      .Field("global_unit_1", &T::global_unit_1)
      .Field("shop_build", &T::shop_build)
      .Field("level", &T::level)
      .Field("mail", &T::mail)
      .Field("mail_index", &T::mail_index)
      .Field("dialog_kind", &T::dialog_kind)
      .Field("dialog_unit", &T::dialog_unit)
      .Field("dialog_back", &T::dialog_back)
      .Field("open_help", &T::open_help)
      .Method("Back", &T::Back)
      .Method("Close", &T::Close)
      .Method("HelpClose", &T::HelpClose)
      .Method("OpenHelp", &T::OpenHelp)
      .Method("SelectList", &T::SelectList)
      .Method("SiegeCamp", &T::SiegeCamp)
      .Method("SiegeCampFalse", &T::SiegeCampFalse)
      .Method("CheckTask", &T::CheckTask)
      .Method("Button", &T::Button)
      .Method("LoadLevel", &T::LoadLevel)
      .Method("SetOptFPS", &T::SetOptFPS)
      .Method("SetOptPostProcess", &T::SetOptPostProcess)
      .Method("LoadRate", &T::LoadRate)
      .Method("Rated", &T::Rated)
      .Method("CommandSetWindows", &T::CommandSetWindows);
}
// The macro takes the class name itself and stands at global scope, where the class is declared.
// It belongs in one source file only; putting it in a header would repeat its definitions in every
// file that includes it.
ENG_DEFINE_COMPONENT(global_windows)
