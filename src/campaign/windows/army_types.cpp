// Type descriptions of the army windows, compiled once here.
#include "battle/characters/preview/sc_body_screen.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_trainers.h"
#include "campaign/windows/gwn_units.h"
#include "campaign/windows/gwn_units2.h"
#include "campaign/windows/gwn_units_town.h"
#include "campaign/windows/qwn_solders_menu.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"
#include "interface/lists/gui_inventory.h"
#include "interface/lists/gui_list.h"
#include "interface/lists/gui_units.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/widgets/gui_tumbler.h"
#include "language/sc_language.h"

// Describes five army window classes to the engine's type builder. Each Reflect receives a builder
// made for its own class and feeds it one chain of calls: Field pairs a text name with a pointer
// to a data member, Method does the same for a member function. Reflect returns nothing, so its
// result is whatever the chain leaves in the builder that the caller passed by reference. The
// classes share no state here, and a component macro naming the class follows each description.
void gwn_units::Reflect(eng::TypeBuilder<gwn_units>& t) {
  using T = gwn_units;
  // No window object is involved here: &T::list is not the address of a list but a pointer to
  // member, which yields a value only once it is applied to some gwn_units. The quoted names are
  // plain text. Renaming a member in the header stops this chain from compiling until its pointer
  // is changed, but the compiler never compares the string with it, so the string has to be
  // changed by hand.
  t.Field("upgrade_window", &T::upgrade_window)
      .Field("recruit", &T::recruit)
      .Field("button_back", &T::button_back)
      .Field("button_recruit", &T::button_recruit)
      .Field("button_recruit_type", &T::button_recruit_type)
      .Field("button_recruit_all", &T::button_recruit_all)
      .Field("button_upgrade", &T::button_upgrade)
      .Field("button_upgrade_type_random", &T::button_upgrade_type_random)
      .Field("button_upgrade_all_random", &T::button_upgrade_all_random)
      .Field("button_dialog", &T::button_dialog)
      .Field("button_window_upgrade", &T::button_window_upgrade)
      .Field("button_window_upgrade_all", &T::button_window_upgrade_all)
      .Field("button_window_upgrade_all_random", &T::button_window_upgrade_all_random)
      .Field("button_back_upgrade", &T::button_back_upgrade)
      .Field("button_set_unit", &T::button_set_unit)
      .Field("list", &T::list)
      .Field("list_upgrade", &T::list_upgrade)
      .Field("inventory", &T::inventory)
      .Field("skills", &T::skills)
      .Field("label_money", &T::label_money)
      .Field("label_count", &T::label_count)
      .Field("label_level", &T::label_level)
      .Field("label_price", &T::label_price)
      .Field("lab_price", &T::lab_price)
      .Field("bar_squad", &T::bar_squad)
      .Field("label", &T::label)
      .Field("bar", &T::bar)
      .Field("script_game", &T::script_game)
      .Field("body_screen", &T::body_screen)
      .Field("script_player", &T::script_player)
      .Field("armor", &T::armor)
      .Field("defence", &T::defence)
      .Field("max_units", &T::max_units)
      .Field("avatars", &T::avatars)
      .Method("AddSkills", &T::AddSkills)
      .Method("UpdateRecruit", &T::UpdateRecruit)
      .Method("ColculateSolders", &T::ColculateSolders)
      .Method("UpdateUpgrade", &T::UpdateUpgrade)
      .Method("CheckUpgrade", &T::CheckUpgrade);
}
// Written at namespace scope, after the class's Reflect and without a semicolon; the macro
// supplies whatever punctuation its expansion needs. A class added to this file follows the same
// pairing.
ENG_DEFINE_COMPONENT(gwn_units)

void gwn_units2::Reflect(eng::TypeBuilder<gwn_units2>& t) {
  using T = gwn_units2;
  // Many names here also occur in gwn_units, list and bar_squad among them. They do not collide,
  // because TypeBuilder<gwn_units2> is a different type from TypeBuilder<gwn_units> and T is an
  // alias local to this function. ColculateSolders is likewise this class's own method. Adding an
  // overload of it would make &T::ColculateSolders ambiguous, unless the parameter type of Method
  // selects one.
  t.Field("button_back", &T::button_back)
      .Field("button_recruit", &T::button_recruit)
      .Field("button_sale", &T::button_sale)
      .Field("button_out", &T::button_out)
      .Field("list", &T::list)
      .Field("label_level", &T::label_level)
      .Field("label_money", &T::label_money)
      .Field("label_price", &T::label_price)
      .Field("label_count", &T::label_count)
      .Field("lab_price", &T::lab_price)
      .Field("label_recruit", &T::label_recruit)
      .Field("label_out", &T::label_out)
      .Field("bar_squad", &T::bar_squad)
      .Field("label", &T::label)
      .Field("bar", &T::bar)
      .Field("script_info", &T::script_info)
      .Field("script_game", &T::script_game)
      .Field("language", &T::language)
      .Field("body_screen", &T::body_screen)
      .Field("script_player", &T::script_player)
      .Field("armor", &T::armor)
      .Field("defence", &T::defence)
      .Field("temp_respect", &T::temp_respect)
      .Field("temp_spirit", &T::temp_spirit)
      .Method("ColculateSolders", &T::ColculateSolders);
}
ENG_DEFINE_COMPONENT(gwn_units2)

void gwn_units_town::Reflect(eng::TypeBuilder<gwn_units_town>& t) {
  using T = gwn_units_town;
  // The _0 and _1 entries are matched by hand. Pairing "list_0" with &T::list_1 would still
  // compile, and the description would then give the second list under the first one's name. Check
  // both halves of a line when copying one of these pairs.
  t.Field("give", &T::give)
      .Field("take", &T::take)
      .Field("button_back", &T::button_back)
      .Field("button_give", &T::button_give)
      .Field("button_give_type", &T::button_give_type)
      .Field("button_give_all", &T::button_give_all)
      .Field("button_take", &T::button_take)
      .Field("button_take_type", &T::button_take_type)
      .Field("button_take_all", &T::button_take_all)
      .Field("list_0", &T::list_0)
      .Field("list_1", &T::list_1)
      .Field("label_count_0", &T::label_count_0)
      .Field("label_count_1", &T::label_count_1)
      .Field("bar_squad_0", &T::bar_squad_0)
      .Field("bar_squad_1", &T::bar_squad_1)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language)
      .Field("body_screen", &T::body_screen)
      .Field("script_player", &T::script_player)
      .Field("max_units", &T::max_units)
      .Method("GiveSoldiersAll", &T::GiveSoldiersAll)
      .Method("TakeSoldiersAll", &T::TakeSoldiersAll)
      .Method("CalculateSoldiers", &T::CalculateSoldiers);
}
ENG_DEFINE_COMPONENT(gwn_units_town)

void qwn_solders_menu::Reflect(eng::TypeBuilder<qwn_solders_menu>& t) {
  using T = qwn_solders_menu;
  // Fields only: without a Method call, the description gives no way to reach a function of this
  // class by name.
  t.Field("label_name", &T::label_name)
      .Field("button_back", &T::button_back)
      .Field("button_recruit", &T::button_recruit)
      .Field("button_mercenary", &T::button_mercenary)
      .Field("button_trainer", &T::button_trainer)
      .Field("button_create_soldiers", &T::button_create_soldiers)
      .Field("button_prisoners", &T::button_prisoners)
      .Field("script_windows", &T::script_windows)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language);
}
ENG_DEFINE_COMPONENT(qwn_solders_menu)

void gwn_trainers::Reflect(eng::TypeBuilder<gwn_trainers>& t) {
  using T = gwn_trainers;
  // price and price2 are entries separate from lab_price and lab_price2. Dropping the lab_ prefix
  // from a pointer still names an existing member, so the compiler would not catch the slip.
  t.Field("button_back", &T::button_back)
      .Field("button_recruit", &T::button_recruit)
      .Field("button_sack", &T::button_sack)
      .Field("button_mail", &T::button_mail)
      .Field("lab_money", &T::lab_money)
      .Field("lab_price", &T::lab_price)
      .Field("lab_price2", &T::lab_price2)
      .Field("lab_count", &T::lab_count)
      .Field("lab_name", &T::lab_name)
      .Field("lab_info", &T::lab_info)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language)
      .Field("price", &T::price)
      .Field("price2", &T::price2);
}
ENG_DEFINE_COMPONENT(gwn_trainers)
