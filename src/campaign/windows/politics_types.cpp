// Type descriptions of the politics windows, compiled once here.
#include "campaign/windows/gwn_advisor.h"
#include "campaign/windows/gwn_clans.h"
#include "campaign/windows/gwn_diplomacy.h"
#include "campaign/windows/gwn_king.h"
#include "campaign/windows/gwn_tribute.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"
#include "interface/lists/gui_clan_towns.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_button_simple.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_slider.h"
#include "interface/widgets/gui_text_scroll.h"
#include "language/sc_language.h"

// Describes the politics windows by name: their fields and, for five of them, methods as well, so
// that both can be found through the type description. Each window has its own Reflect followed by
// its ENG_DEFINE_COMPONENT line, and no description depends on another. Equal names in different
// windows, such as clan or script_info, are separate members and carry no value from one window to
// the next. Thirteen windows are covered by five window headers, so several are declared in a
// header named after a different window.
void gwn_diplomacy::Reflect(eng::TypeBuilder<gwn_diplomacy>& t) {
  using T = gwn_diplomacy;
  // This is the only window of the group that registers language without script_info. The other
  // twelve list both.
  t.Field("button_back", &T::button_back)
      .Field("button_war", &T::button_war)
      .Field("button_peace", &T::button_peace)
      .Field("button_tribute", &T::button_tribute)
      .Field("button_respect", &T::button_respect)
      .Field("language", &T::language);
}
ENG_DEFINE_COMPONENT(gwn_diplomacy)

void gwn_war_peace::Reflect(eng::TypeBuilder<gwn_war_peace>& t) {
  using T = gwn_war_peace;
  // Methods are registered through their address, like fields. Giving AddFriendClan or
  // AddEnemyClan an overload would make &T::AddFriendClan or &T::AddEnemyClan ambiguous unless the
  // wanted signature is spelled out here.
  t.Field("button_back", &T::button_back)
      .Field("button_go", &T::button_go)
      .Field("list", &T::list)
      .Field("war", &T::war)
      .Field("player_clan", &T::player_clan)
      .Field("clan", &T::clan)
      .Field("language", &T::language)
      .Field("script_info", &T::script_info)
      .Method("AddFriendClan", &T::AddFriendClan)
      .Method("AddEnemyClan", &T::AddEnemyClan);
}
ENG_DEFINE_COMPONENT(gwn_war_peace)

void gwn_wp_aply::Reflect(eng::TypeBuilder<gwn_wp_aply>& t) {
  using T = gwn_wp_aply;
  // war and player_clan are also entries of gwn_war_peace, but these are this window's own copies
  // of the names. Registering them links nothing, so whatever opens the window has to fill them by
  // other means.
  t.Field("button_back", &T::button_back)
      .Field("button_ok", &T::button_ok)
      .Field("label", &T::label)
      .Field("lab_money", &T::lab_money)
      .Field("war", &T::war)
      .Field("money", &T::money)
      .Field("player_clan", &T::player_clan)
      .Field("language", &T::language)
      .Field("script_info", &T::script_info);
}
ENG_DEFINE_COMPONENT(gwn_wp_aply)

void gwn_war::Reflect(eng::TypeBuilder<gwn_war>& t) {
  using T = gwn_war;
  // The labels are numbered per prefix: lab_0 stands alone, while lab_fra_0 and lab_fra_1 form a
  // pair. The string has to keep the digit of its pointer.
  t.Field("button_back", &T::button_back)
      .Field("lab_0", &T::lab_0)
      .Field("lab_fra_0", &T::lab_fra_0)
      .Field("lab_fra_1", &T::lab_fra_1)
      .Field("lab_info", &T::lab_info)
      .Field("language", &T::language)
      .Field("script_info", &T::script_info);
}
ENG_DEFINE_COMPONENT(gwn_war)

void gwn_clans::Reflect(eng::TypeBuilder<gwn_clans>& t) {
  using T = gwn_clans;
  // LoadEnemies is taken from T, so this entry refers to gwn_clans's own method and not to the one
  // of the same name in gwn_respect_clans.
  t.Field("button_back", &T::button_back)
      .Field("list_0", &T::list_0)
      .Field("list_1", &T::list_1)
      .Field("label_0", &T::label_0)
      .Field("language", &T::language)
      .Field("script_info", &T::script_info)
      .Method("LoadEnemies", &T::LoadEnemies);
}
ENG_DEFINE_COMPONENT(gwn_clans)

void gwn_respect_clans::Reflect(eng::TypeBuilder<gwn_respect_clans>& t) {
  using T = gwn_respect_clans;
  // The list matches that of gwn_clans except for label_0, which this class does not register. A
  // change to the shared entries has to be made in both places.
  t.Field("button_back", &T::button_back)
      .Field("list_0", &T::list_0)
      .Field("list_1", &T::list_1)
      .Field("language", &T::language)
      .Field("script_info", &T::script_info)
      .Method("LoadEnemies", &T::LoadEnemies);
}
ENG_DEFINE_COMPONENT(gwn_respect_clans)

void gwn_unions::Reflect(eng::TypeBuilder<gwn_unions>& t) {
  using T = gwn_unions;
  // lab_clan_0 and lab_clan_1 are entries apart from clan, which has no number and no lab_ prefix.
  t.Field("button_back", &T::button_back)
      .Field("label", &T::label)
      .Field("lab_clan_0", &T::lab_clan_0)
      .Field("lab_clan_1", &T::lab_clan_1)
      .Field("clan", &T::clan)
      .Field("language", &T::language)
      .Field("script_info", &T::script_info);
}
ENG_DEFINE_COMPONENT(gwn_unions)

void gwn_respect_clans_menu::Reflect(eng::TypeBuilder<gwn_respect_clans_menu>& t) {
  using T = gwn_respect_clans_menu;
  // Only list_0 is registered here, although gwn_respect_clans has list_0 and list_1. lab_money,
  // lab_money2 and slider_money are three members, so the prefix and the digit both count.
  t.Field("button_back", &T::button_back)
      .Field("button_pay", &T::button_pay)
      .Field("lab_money", &T::lab_money)
      .Field("lab_money2", &T::lab_money2)
      .Field("lab_pay", &T::lab_pay)
      .Field("slider_money", &T::slider_money)
      .Field("list_0", &T::list_0)
      .Field("bar_respect", &T::bar_respect)
      .Field("current_clan", &T::current_clan)
      .Field("language", &T::language)
      .Field("script_info", &T::script_info);
}
ENG_DEFINE_COMPONENT(gwn_respect_clans_menu)

void gwn_tribute::Reflect(eng::TypeBuilder<gwn_tribute>& t) {
  using T = gwn_tribute;
  // Names are case sensitive: the method Tribute differs from the field tribute of
  // gwn_tribute_aply. In this window the amounts are held under old_tribute and current_tribute,
  // with lab_tribute and lab_tribute_size as separate entries.
  t.Field("button_back", &T::button_back)
      .Field("lab_tribute", &T::lab_tribute)
      .Field("lab_money", &T::lab_money)
      .Field("lab_money2", &T::lab_money2)
      .Field("lab_info", &T::lab_info)
      .Field("lab_tribute_size", &T::lab_tribute_size)
      .Field("slider_tribute", &T::slider_tribute)
      .Field("list_0", &T::list_0)
      .Field("old_tribute", &T::old_tribute)
      .Field("current_tribute", &T::current_tribute)
      .Field("profit", &T::profit)
      .Field("current_clan", &T::current_clan)
      .Field("language", &T::language)
      .Field("script_info", &T::script_info)
      .Method("CalculateTribute", &T::CalculateTribute)
      .Method("Tribute", &T::Tribute);
}
ENG_DEFINE_COMPONENT(gwn_tribute)

void gwn_tribute_aply::Reflect(eng::TypeBuilder<gwn_tribute_aply>& t) {
  using T = gwn_tribute_aply;
  // The list follows gwn_wp_aply entry by entry, with tribute in the place of war and clan in the
  // place of player_clan. Lines copied between the two need those names changed, or they will not
  // compile.
  t.Field("button_back", &T::button_back)
      .Field("button_ok", &T::button_ok)
      .Field("label", &T::label)
      .Field("lab_money", &T::lab_money)
      .Field("tribute", &T::tribute)
      .Field("money", &T::money)
      .Field("clan", &T::clan)
      .Field("language", &T::language)
      .Field("script_info", &T::script_info);
}
ENG_DEFINE_COMPONENT(gwn_tribute_aply)

void gwn_king::Reflect(eng::TypeBuilder<gwn_king>& t) {
  using T = gwn_king;
  // The king and the warlord each have a texture and a button under matching suffixes, so
  // texture_king belongs with button_king by name only; nothing in the description ties them
  // together.
  t.Field("texture_king", &T::texture_king)
      .Field("texture_warlord", &T::texture_warlord)
      .Field("label_name", &T::label_name)
      .Field("label_foto", &T::label_foto)
      .Field("button_back", &T::button_back)
      .Field("button_army", &T::button_army)
      .Field("button_throne", &T::button_throne)
      .Field("button_king", &T::button_king)
      .Field("button_warlord", &T::button_warlord)
      .Field("button_diplomacy", &T::button_diplomacy)
      .Field("language", &T::language)
      .Field("script_info", &T::script_info);
}
ENG_DEFINE_COMPONENT(gwn_king)

void gwn_army::Reflect(eng::TypeBuilder<gwn_army>& t) {
  using T = gwn_army;
  // button_attack, button_attack_castle and attack are three entries, and only the last lacks the
  // prefix. AddCastles and AddEnemy are registered last, but they are found by name, so their
  // place in the chain carries no meaning for the members themselves.
  t.Field("button_back", &T::button_back)
      .Field("button_here", &T::button_here)
      .Field("button_attack", &T::button_attack)
      .Field("button_attack_castle", &T::button_attack_castle)
      .Field("button_ac", &T::button_ac)
      .Field("button_dc", &T::button_dc)
      .Field("slider_count", &T::slider_count)
      .Field("label_count", &T::label_count)
      .Field("lab_info", &T::lab_info)
      .Field("lab_info2", &T::lab_info2)
      .Field("list", &T::list)
      .Field("attack", &T::attack)
      .Field("player_clan", &T::player_clan)
      .Field("language", &T::language)
      .Field("script_info", &T::script_info)
      .Method("AddCastles", &T::AddCastles)
      .Method("AddEnemy", &T::AddEnemy);
}
ENG_DEFINE_COMPONENT(gwn_army)

void gwn_advisor::Reflect(eng::TypeBuilder<gwn_advisor>& t) {
  using T = gwn_advisor;
  // The two prices each take three entries: price with lab_price and lab_price_text, and
  // price_week with lab_price_week and lab_price_week_text. Likewise kick is a member apart from
  // button_kicks, and win_advisor is one apart from win_buy_advisor.
  t.Field("button_back", &T::button_back)
      .Field("button_recruit", &T::button_recruit)
      .Field("button_politic", &T::button_politic)
      .Field("button_trade", &T::button_trade)
      .Field("button_booty", &T::button_booty)
      .Field("button_clans", &T::button_clans)
      .Field("button_tribute", &T::button_tribute)
      .Field("button_kicks", &T::button_kicks)
      .Field("lab_money", &T::lab_money)
      .Field("lab_price", &T::lab_price)
      .Field("lab_price_week", &T::lab_price_week)
      .Field("lab_price_text", &T::lab_price_text)
      .Field("lab_price_week_text", &T::lab_price_week_text)
      .Field("lab_info", &T::lab_info)
      .Field("lab_buy_advisor", &T::lab_buy_advisor)
      .Field("win_buy_advisor", &T::win_buy_advisor)
      .Field("win_advisor", &T::win_advisor)
      .Field("price", &T::price)
      .Field("price_week", &T::price_week)
      .Field("products", &T::products)
      .Field("kick", &T::kick)
      .Field("language", &T::language)
      .Field("script_info", &T::script_info);
}
ENG_DEFINE_COMPONENT(gwn_advisor)
