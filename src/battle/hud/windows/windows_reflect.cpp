// Type descriptions of the battle windows, compiled once here.
#include "battle/hud/windows.h"
#include "battle/hud/windows/win_fight_loss.h"
#include "battle/hud/windows/win_list.h"
#include "battle/hud/windows/win_menu.h"
#include "battle/hud/windows/win_shop.h"
#include "battle/hud/windows/win_units.h"
#include "battle/hud/windows/win_winner.h"
#include "data/records/units.h"
#include "engine/audio/audio.h"
#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "interface/lists/gui_inventory.h"
#include "interface/lists/gui_list_loss.h"
#include "interface/lists/gui_player_list.h"
#include "interface/lists/gui_units.h"
#include "interface/lists/gui_units_info.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_inventory_button.h"
#include "interface/widgets/gui_inventory_clamp.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_text.h"
#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "battle/hud/sc_player.h"
#include "data/sc_info.h"
#include "language/sc_language.h"
#include "menu/online/wn_player_list.h"

// Each Reflect in these sources pairs a text name with a member pointer. The compiler checks the
// pointer but not the text: renaming a member stops the build here, while a changed string still
// compiles and silently registers the member under another name. A new member stays out of the
// description until a line is added for it.
void win_list::Reflect(eng::TypeBuilder<win_list>& t) {
  using T = win_list;
  t.Field("script_windows", &T::script_windows)
      .Field("but_back", &T::but_back)
      .Field("but_log", &T::but_log)
      .Field("but_spectator", &T::but_spectator)
      .Field("but_add_bot", &T::but_add_bot)
      .Field("but_del_bot", &T::but_del_bot)
      .Field("but_restart", &T::but_restart)
      .Field("but_votemap", &T::but_votemap)
      .Field("but_kick_all", &T::but_kick_all)
      .Field("but_vote_ban", &T::but_vote_ban)
      .Field("but_vote_kick", &T::but_vote_kick)
      .Field("player_list", &T::player_list)
      .Field("admin_window", &T::admin_window)
      .Field("vote_buttons", &T::vote_buttons)
      .Method("Activate", &T::Activate)
      .Method("UpdatePlayerList", &T::UpdatePlayerList);
}
// Defines the component registration that belongs to the ENG_COMPONENT line in the class. It must
// stay in a single source file, as a second copy would define the same things twice.
ENG_DEFINE_COMPONENT(win_list)

void ui_team_element::Reflect(eng::TypeBuilder<ui_team_element>& t) {
  using T = ui_team_element;
  // Describes the team heading of the player list. Both element and element_template are
  // registered, so the two names have to be kept apart when wiring.
  t.Field("script_player_list", &T::script_player_list)
      .Field("player_info", &T::player_info)
      .Field("element", &T::element)
      .Field("element_template", &T::element_template)
      .Field("team", &T::team)
      .Field("leave_count", &T::leave_count)
      .Field("team_name", &T::team_name)
      .Field("color", &T::color)
      .Field("t_name", &T::t_name);
}
ENG_DEFINE_COMPONENT(ui_team_element)

void ui_player_element::Reflect(eng::TypeBuilder<ui_player_element>& t) {
  using T = ui_player_element;
  // Describes one player's row. Select, the bans, Kick and Kill are registered by name beside the
  // widgets. A method given this way needs a single meaning for &T::Name; adding an overload of
  // Ban, for example, would make that expression ambiguous.
  t.Field("script_player_list", &T::script_player_list)
      .Field("player_info", &T::player_info)
      .Field("admin_menu", &T::admin_menu)
      .Field("t_name", &T::t_name)
      .Field("t_money", &T::t_money)
      .Field("t_kills", &T::t_kills)
      .Field("t_deaths", &T::t_deaths)
      .Field("i_avatar", &T::i_avatar)
      .Field("i_platform", &T::i_platform)
      .Field("i_select", &T::i_select)
      .Field("i_button", &T::i_button)
      .Field("i_death", &T::i_death)
      .Method("Select", &T::Select)
      .Method("Ban", &T::Ban)
      .Method("BanForever", &T::BanForever)
      .Method("BanMin", &T::BanMin)
      .Method("UnBan", &T::UnBan)
      .Method("Kick", &T::Kick)
      .Method("Kill", &T::Kill);
}
ENG_DEFINE_COMPONENT(ui_player_element)

void win_winner::Reflect(eng::TypeBuilder<win_winner>& t) {
  using T = win_winner;
  // Settings and working values are registered side by side. Values given to position, size, scale
  // and the current_ fields do not last, because win_winner::Update overwrites them on each call,
  // and AddTops clears both player lists. To move or resize the table, change window_position,
  // window_scale, slot_size and the pos_ fractions instead.
  t.Field("script_windows", &T::script_windows)
      .Field("audio_source", &T::audio_source)
      .Field("lab_team", &T::lab_team)
      .Field("lab_winner", &T::lab_winner)
      .Field("lab_top_player", &T::lab_top_player)
      .Field("sound_win", &T::sound_win)
      .Field("sound_lose", &T::sound_lose)
      .Field("texture_select", &T::texture_select)
      .Field("texture_player", &T::texture_player)
      .Field("icon_admin", &T::icon_admin)
      .Field("icon_bot", &T::icon_bot)
      .Field("icon_money", &T::icon_money)
      .Field("icon_kills", &T::icon_kills)
      .Field("icon_deaths", &T::icon_deaths)
      .Field("icon_platform", &T::icon_platform)
      .Field("player_info", &T::player_info)
      .Field("player_info_temp", &T::player_info_temp)
      .Field("shadow", &T::shadow)
      .Field("depth", &T::depth)
      .Field("font_size", &T::font_size)
      .Field("shadow_size", &T::shadow_size)
      .Field("icon_size", &T::icon_size)
      .Field("pos_platform", &T::pos_platform)
      .Field("pos_name", &T::pos_name)
      .Field("pos_money", &T::pos_money)
      .Field("pos_kills", &T::pos_kills)
      .Field("pos_deaths", &T::pos_deaths)
      .Field("window_position", &T::window_position)
      .Field("window_scale", &T::window_scale)
      .Field("slot_size", &T::slot_size)
      .Field("slot_step", &T::slot_step)
      .Field("gui_skin", &T::gui_skin)
      .Field("gui_style_text", &T::gui_style_text)
      .Field("color_shadow", &T::color_shadow)
      .Field("color_money", &T::color_money)
      .Field("color_kills", &T::color_kills)
      .Field("color_deaths", &T::color_deaths)
      .Field("scroll", &T::scroll)
      .Field("position", &T::position)
      .Field("size", &T::size)
      .Field("current_slot_size", &T::current_slot_size)
      .Field("current_slot_step", &T::current_slot_step)
      .Field("current_icon_size", &T::current_icon_size)
      .Field("scale", &T::scale)
      .Method("Activate", &T::Activate)
      .Method("AddTops", &T::AddTops);
}
ENG_DEFINE_COMPONENT(win_winner)

void win_units::Reflect(eng::TypeBuilder<win_units>& t) {
  using T = win_units;
  // The label and bar entries are whole vectors whose order carries the meaning: bar 0 is health,
  // 1 power, 2 accuracy and 3 defence, with the captions in the same order. Reordering them in the
  // data shows values under the wrong heading without any error. CheckTeams and ChoseTeam are
  // plain C++ calls and have no registered name. The chosen flag is state, not a setting: starting
  // it as true says that the automatic team choice has already run.
  t.Field("script_windows", &T::script_windows)
      .Field("button_play", &T::button_play)
      .Field("list", &T::list)
      .Field("list_teams", &T::list_teams)
      .Field("skills", &T::skills)
      .Field("label_timer", &T::label_timer)
      .Field("label_level", &T::label_level)
      .Field("label_clan", &T::label_clan)
      .Field("label", &T::label)
      .Field("bar", &T::bar)
      .Field("bar_experience", &T::bar_experience)
      .Field("bar_defence", &T::bar_defence)
      .Field("unit", &T::unit)
      .Field("armor", &T::armor)
      .Field("defence", &T::defence)
      .Field("chosen", &T::chosen)
      .Method("Activate", &T::Activate)
      .Method("LoadUnits", &T::LoadUnits)
      .Method("CreateUnit", &T::CreateUnit);
}
ENG_DEFINE_COMPONENT(win_units)

void win_fight_loss::Reflect(eng::TypeBuilder<win_fight_loss>& t) {
  using T = win_fight_loss;
  // The suffixes 0 and 1 keep a label and a list together for each side, so lab_loss_0 belongs
  // with list_loss_0. The registered text repeats the member's spelling, lab_winer included, and
  // data that refers to it has to use the same letters.
  t.Field("button_exit", &T::button_exit)
      .Field("button_fight", &T::button_fight)
      .Field("lab_loss_0", &T::lab_loss_0)
      .Field("lab_loss_1", &T::lab_loss_1)
      .Field("lab_winer", &T::lab_winer)
      .Field("list_loss_0", &T::list_loss_0)
      .Field("list_loss_1", &T::list_loss_1)
      .Field("script_windows", &T::script_windows)
      .Field("script_info", &T::script_info)
      .Field("script_fight", &T::script_fight)
      .Field("language", &T::language)
      .Field("color_loss", &T::color_loss)
      .Method("Activate", &T::Activate);
}
ENG_DEFINE_COMPONENT(win_fight_loss)

void win_fight_solders::Reflect(eng::TypeBuilder<win_fight_solders>& t) {
  using T = win_fight_solders;
  // Built like the loss window, with one info list per side and the same references to the
  // manager, the content and the fight. Activate is registered here too, and windows::StartWindow
  // tries the loss window before this one.
  t.Field("button_exit", &T::button_exit)
      .Field("button_fight", &T::button_fight)
      .Field("list_info_0", &T::list_info_0)
      .Field("list_info_1", &T::list_info_1)
      .Field("script_windows", &T::script_windows)
      .Field("script_info", &T::script_info)
      .Field("script_fight", &T::script_fight)
      .Field("language", &T::language)
      .Method("Activate", &T::Activate);
}
ENG_DEFINE_COMPONENT(win_fight_solders)

void win_shop::ClassArmorButton::Reflect(eng::TypeBuilder<win_shop::ClassArmorButton>& t) {
  using T = win_shop::ClassArmorButton;
  // A small pairing of an armour type with its button, nested in win_shop. It is registered as a
  // record and not as a component, so it is plain data and not something to look up on an object
  // with GetComponent.
  t.Field("type", &T::type)
      .Field("button", &T::button);
}
ENG_DEFINE_RECORD(win_shop::ClassArmorButton)

void win_shop::Reflect(eng::TypeBuilder<win_shop>& t) {
  using T = win_shop;
  // Activate, AddArmor and UpdatePlayerItems are the registered methods. The unit and
  // current_inventory entries are described along with the widgets, so they can be read by name
  // like the rest.
  t.Field("script_windows", &T::script_windows)
      .Field("button_play", &T::button_play)
      .Field("button_buy", &T::button_buy)
      .Field("inventory", &T::inventory)
      .Field("money", &T::money)
      .Field("price", &T::price)
      .Field("info", &T::info)
      .Field("label_name", &T::label_name)
      .Field("label_price", &T::label_price)
      .Field("label_timer", &T::label_timer)
      .Field("button_armor", &T::button_armor)
      .Field("unit", &T::unit)
      .Field("current_inventory", &T::current_inventory)
      .Method("Activate", &T::Activate)
      .Method("AddArmor", &T::AddArmor)
      .Method("UpdatePlayerItems", &T::UpdatePlayerItems);
}
ENG_DEFINE_COMPONENT(win_shop)

void win_menu::Reflect(eng::TypeBuilder<win_menu>& t) {
  using T = win_menu;
  // No method is registered. StartWindow does not activate this window either; it only binds
  // script_windows, and language and script_game are separate references that this binding does
  // not fill.
  t.Field("label", &T::label)
      .Field("button", &T::button)
      .Field("script_windows", &T::script_windows)
      .Field("language", &T::language)
      .Field("script_game", &T::script_game);
}
ENG_DEFINE_COMPONENT(win_menu)

void win_help_aply::Reflect(eng::TypeBuilder<win_help_aply>& t) {
  using T = win_help_aply;
  // The manager's OpenHelpBoxAply calls this box's Activate directly in C++, with the question and
  // a number, so Activate needs no entry here. The function entry is a registered field, not a
  // method, despite its name.
  t.Field("script_windows", &T::script_windows)
      .Field("text_info", &T::text_info)
      .Field("but_yes", &T::but_yes)
      .Field("but_no", &T::but_no)
      .Field("function", &T::function);
}
ENG_DEFINE_COMPONENT(win_help_aply)

void win_helpbox::Reflect(eng::TypeBuilder<win_helpbox>& t) {
  using T = win_helpbox;
  // Both buttons are separate entries whose names differ only at the end, button_backround and
  // button_back, so a slip between them still compiles. Here Activate is registered, unlike in the
  // yes/no box.
  t.Field("button_backround", &T::button_backround)
      .Field("button_back", &T::button_back)
      .Field("info", &T::info)
      .Field("language", &T::language)
      .Field("info_num", &T::info_num)
      .Method("Activate", &T::Activate);
}
ENG_DEFINE_COMPONENT(win_helpbox)

void win_level::Reflect(eng::TypeBuilder<win_level>& t) {
  using T = win_level;
  // Like win_menu it has no registered method and gets only script_windows from StartWindow. The
  // score, armor and unit entries are values, while the others are widgets or references to the
  // battle, the content and the player.
  t.Field("button_ok", &T::button_ok)
      .Field("label_level", &T::label_level)
      .Field("label_score", &T::label_score)
      .Field("bar_level", &T::bar_level)
      .Field("button_plus", &T::button_plus)
      .Field("label_plus", &T::label_plus)
      .Field("bar_plus", &T::bar_plus)
      .Field("script_windows", &T::script_windows)
      .Field("script_game", &T::script_game)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language)
      .Field("script_player", &T::script_player)
      .Field("script_man", &T::script_man)
      .Field("unit", &T::unit)
      .Field("score", &T::score)
      .Field("armor", &T::armor);
}
ENG_DEFINE_COMPONENT(win_level)
