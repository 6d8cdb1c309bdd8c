// Type descriptions of the market, trade, ships, siege goods and equipment windows.
#include "battle/characters/preview/sc_body_screen.h"
#include "battle/characters/soldier/sc_man.h"
#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_c_shop.h"
#include "campaign/windows/gwn_inventory.h"
#include "campaign/windows/gwn_sale.h"
#include "campaign/windows/gwn_shop.h"
#include "campaign/windows/gwn_shop2.h"
#include "campaign/windows/gwn_shop_objects.h"
#include "campaign/windows/gwn_shop_ships.h"
#include "campaign/windows/gwn_trade.h"
#include "data/sc_info.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "interface/lists/gui_inventory.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_inventory_button.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/widgets/gui_tumbler.h"
#include "language/sc_language.h"

// Pairs text names with member pointers, so that the fields of these windows can be described to
// the engine by name. Each Reflect fills the builder it is handed in one chained expression, and
// the ENG_DEFINE line after it names the same type. The functions touch no window instance, share
// no state and do not call one another, so one list can change without affecting the rest. The
// compiler checks the member pointers but not the strings, which here repeat the spelling of the
// member exactly.
void gwn_c_shop::Reflect(eng::TypeBuilder<gwn_c_shop>& t) {
  using T = gwn_c_shop;
  // Every .Field is called on the result of the one before it, so a new entry goes in front of the
  // final semicolon. The spelling "procent" is the member's own; changing it in the string alone
  // would still compile but register the field under another name.
  t.Field("lab_price_procent", &T::lab_price_procent)
      .Field("lab_price_factor_count", &T::lab_price_factor_count)
      .Field("lab_price_factor_trade", &T::lab_price_factor_trade)
      .Field("lab_price_count", &T::lab_price_count)
      .Field("lab_price_trade", &T::lab_price_trade)
      .Field("texture_hp", &T::texture_hp)
      .Field("texture_mp", &T::texture_mp)
      .Field("texture_lp", &T::texture_lp);
}
// The macro takes only the class name, so a further window needs both parts: a Reflect body and
// this line with the same class.
ENG_DEFINE_COMPONENT(gwn_c_shop)

void gwn_shop_objects::Reflect(eng::TypeBuilder<gwn_shop_objects>& t) {
  using T = gwn_shop_objects;
  // Names need to differ only within one class. "index" appears again in gwn_shop_siege and
  // "button" in gwn_inventory::ClassArmorButton, and each is bound to the member of its own T.
  t.Field("shop2", &T::shop2)
      .Field("button_back", &T::button_back)
      .Field("button", &T::button)
      .Field("objects", &T::objects)
      .Field("inventory_type", &T::inventory_type)
      .Field("index", &T::index)
      .Field("product", &T::product);
}
ENG_DEFINE_COMPONENT(gwn_shop_objects)

void gwn_shop::Reflect(eng::TypeBuilder<gwn_shop>& t) {
  using T = gwn_shop;
  // lab_skill_factor, body_screen and unit are the entries that gwn_shop2 does not have. The other
  // eleven names occur in both lists, so a rename meant for both shops has to be made twice.
  t.Field("button_back", &T::button_back)
      .Field("button_buy", &T::button_buy)
      .Field("inventory", &T::inventory)
      .Field("label_money", &T::label_money)
      .Field("label_name", &T::label_name)
      .Field("label_price", &T::label_price)
      .Field("info", &T::info)
      .Field("lab_skill_factor", &T::lab_skill_factor)
      .Field("bar_health", &T::bar_health)
      .Field("bar_condition", &T::bar_condition)
      .Field("script_game", &T::script_game)
      .Field("body_screen", &T::body_screen)
      .Field("product", &T::product)
      .Field("unit", &T::unit);
}
ENG_DEFINE_COMPONENT(gwn_shop)

void gwn_shop2::Reflect(eng::TypeBuilder<gwn_shop2>& t) {
  using T = gwn_shop2;
  // T now stands for gwn_shop2, so a line copied from gwn_shop binds to this class without further
  // edits, and fails to compile if the member does not exist here. label_inventory is the one
  // entry that gwn_shop lacks.
  t.Field("button_back", &T::button_back)
      .Field("button_buy", &T::button_buy)
      .Field("inventory", &T::inventory)
      .Field("label_inventory", &T::label_inventory)
      .Field("label_money", &T::label_money)
      .Field("label_name", &T::label_name)
      .Field("label_price", &T::label_price)
      .Field("info", &T::info)
      .Field("bar_health", &T::bar_health)
      .Field("bar_condition", &T::bar_condition)
      .Field("script_game", &T::script_game)
      .Field("product", &T::product);
}
ENG_DEFINE_COMPONENT(gwn_shop2)

void gwn_sale::Reflect(eng::TypeBuilder<gwn_sale>& t) {
  using T = gwn_sale;
  // Widgets and plain state sit in the same list, and no type is written out because it comes with
  // the member pointer. label_money and money are therefore separate entries, as are label_price
  // and label_price_sell.
  t.Field("button_back", &T::button_back)
      .Field("button_lock_plus", &T::button_lock_plus)
      .Field("button_lock_minus", &T::button_lock_minus)
      .Field("button_sale", &T::button_sale)
      .Field("button_sale_all", &T::button_sale_all)
      .Field("button_sale_mode", &T::button_sale_mode)
      .Field("inventory", &T::inventory)
      .Field("label_inventory", &T::label_inventory)
      .Field("label_money", &T::label_money)
      .Field("label_money_plus", &T::label_money_plus)
      .Field("label_name", &T::label_name)
      .Field("label_price", &T::label_price)
      .Field("label_price_sell", &T::label_price_sell)
      .Field("info", &T::info)
      .Field("bar_health", &T::bar_health)
      .Field("bar_condition", &T::bar_condition)
      .Field("audio_source", &T::audio_source)
      .Field("script_man", &T::script_man)
      .Field("money", &T::money)
      .Field("trade_experience", &T::trade_experience)
      .Field("buyed_in_this_town", &T::buyed_in_this_town);
}
ENG_DEFINE_COMPONENT(gwn_sale)

void gwn_trade::Reflect(eng::TypeBuilder<gwn_trade>& t) {
  using T = gwn_trade;
  // The selling and buying sides are registered in pairs, from the buttons down to sell_index and
  // buy_index, so a member added to one side usually has a twin to add. The prefix matters:
  // lab_sell_price, text_sell_price and sell_price are three different members, and the string of
  // one with the pointer of another would still compile.
  t.Field("button_back", &T::button_back)
      .Field("button_buy", &T::button_buy)
      .Field("button_sell", &T::button_sell)
      .Field("inventory_0", &T::inventory_0)
      .Field("inventory_1", &T::inventory_1)
      .Field("list_history", &T::list_history)
      .Field("lab_your_goods", &T::lab_your_goods)
      .Field("lab_goods", &T::lab_goods)
      .Field("lab_money", &T::lab_money)
      .Field("lab_sell_price", &T::lab_sell_price)
      .Field("lab_buy_price", &T::lab_buy_price)
      .Field("lab_sell_money", &T::lab_sell_money)
      .Field("lab_buy_money", &T::lab_buy_money)
      .Field("icon_arrow_sell", &T::icon_arrow_sell)
      .Field("icon_arrow_buy", &T::icon_arrow_buy)
      .Field("text_sell_price", &T::text_sell_price)
      .Field("text_buy_price", &T::text_buy_price)
      .Field("script_info", &T::script_info)
      .Field("script_game", &T::script_game)
      .Field("language", &T::language)
      .Field("arrow_up", &T::arrow_up)
      .Field("arrow_down", &T::arrow_down)
      .Field("arrow_middle", &T::arrow_middle)
      .Field("red_color", &T::red_color)
      .Field("green_color", &T::green_color)
      .Field("script_build", &T::script_build)
      .Field("sell_price", &T::sell_price)
      .Field("buy_price", &T::buy_price)
      .Field("sell_money_all", &T::sell_money_all)
      .Field("buy_money_all", &T::buy_money_all)
      .Field("sell_money", &T::sell_money)
      .Field("buy_money", &T::buy_money)
      .Field("sell_index", &T::sell_index)
      .Field("buy_index", &T::buy_index);
}
ENG_DEFINE_COMPONENT(gwn_trade)

void gwn_shop_ships::Reflect(eng::TypeBuilder<gwn_shop_ships>& t) {
  using T = gwn_shop_ships;
  // Unlike gwn_trade, this list has a sell_price with no buy_price beside it. The three money
  // labels differ only in their last character, and lab_yourships is written without the second
  // underscore that lab_your_goods has in gwn_trade.
  t.Field("button_back", &T::button_back)
      .Field("button_buy", &T::button_buy)
      .Field("button_sell", &T::button_sell)
      .Field("inventory_0", &T::inventory_0)
      .Field("inventory_1", &T::inventory_1)
      .Field("info", &T::info)
      .Field("lab_ships", &T::lab_ships)
      .Field("lab_yourships", &T::lab_yourships)
      .Field("lab_speed", &T::lab_speed)
      .Field("lab_capacity", &T::lab_capacity)
      .Field("lab_money", &T::lab_money)
      .Field("lab_money1", &T::lab_money1)
      .Field("lab_money2", &T::lab_money2)
      .Field("script_info", &T::script_info)
      .Field("script_game", &T::script_game)
      .Field("language", &T::language)
      .Field("sell_price", &T::sell_price);
}
ENG_DEFINE_COMPONENT(gwn_shop_ships)

void gwn_shop_siege::Reflect(eng::TypeBuilder<gwn_shop_siege>& t) {
  using T = gwn_shop_siege;
  // No included header carries the name of this class, so its declaration comes in through one of
  // the others; the same holds for gwn_menu_inventory. Removing an include that looks unrelated
  // can therefore break these definitions.
  t.Field("button_back", &T::button_back)
      .Field("button_buy", &T::button_buy)
      .Field("button_siege", &T::button_siege)
      .Field("lab_money", &T::lab_money)
      .Field("lab_price", &T::lab_price)
      .Field("lab_info", &T::lab_info)
      .Field("price", &T::price)
      .Field("objects", &T::objects)
      .Field("script_info", &T::script_info)
      .Field("script_game", &T::script_game)
      .Field("language", &T::language)
      .Field("index", &T::index);
}
ENG_DEFINE_COMPONENT(gwn_shop_siege)

void gwn_menu_inventory::Reflect(eng::TypeBuilder<gwn_menu_inventory>& t) {
  using T = gwn_menu_inventory;
  t.Field("button_inv", &T::button_inv).Field("button_back", &T::button_back);
}
ENG_DEFINE_COMPONENT(gwn_menu_inventory)

void gwn_inventory::ClassArmorButton::Reflect(eng::TypeBuilder<gwn_inventory::ClassArmorButton>& t) {
  using T = gwn_inventory::ClassArmorButton;
  // The nested type has a description of its own, separate from the window's. Outside the class
  // its name must be qualified with gwn_inventory::, which the alias T keeps out of the entries.
  t.Field("type", &T::type).Field("button", &T::button);
}
// The nested type is defined with the RECORD macro, while the windows around it use the COMPONENT
// one. A new nested type of this kind should follow this line, not the window's.
ENG_DEFINE_RECORD(gwn_inventory::ClassArmorButton)

void gwn_inventory::Reflect(eng::TypeBuilder<gwn_inventory>& t) {
  using T = gwn_inventory;
  // Several names here are near twins: unit and units, or inventory, inventory_index,
  // button_inventory and current_inventory. A slip such as "unit" paired with &T::units would
  // compile and give the wrong member under that name, so compare both halves of an entry after
  // editing it.
  t.Field("script_game", &T::script_game)
      .Field("button_back", &T::button_back)
      .Field("button_take", &T::button_take)
      .Field("button_out", &T::button_out)
      .Field("button_unit_next", &T::button_unit_next)
      .Field("button_unit_prev", &T::button_unit_prev)
      .Field("button_inventory", &T::button_inventory)
      .Field("inventory", &T::inventory)
      .Field("label_money", &T::label_money)
      .Field("label_name", &T::label_name)
      .Field("label_price", &T::label_price)
      .Field("label_unit_name", &T::label_unit_name)
      .Field("info", &T::info)
      .Field("lab_skill_factor", &T::lab_skill_factor)
      .Field("bar_health", &T::bar_health)
      .Field("bar_condition", &T::bar_condition)
      .Field("body_screen", &T::body_screen)
      .Field("audio_lock", &T::audio_lock)
      .Field("create_body", &T::create_body)
      .Field("current_unit", &T::current_unit)
      .Field("inventory_index", &T::inventory_index)
      .Field("units", &T::units)
      .Field("script_man", &T::script_man)
      .Field("unit", &T::unit)
      .Field("create_player", &T::create_player)
      .Field("current_inventory", &T::current_inventory);
}
ENG_DEFINE_COMPONENT(gwn_inventory)
