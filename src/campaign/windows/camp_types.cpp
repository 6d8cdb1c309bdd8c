// Type descriptions of the new campaign's wizard, the face editor and the camp's windows.
#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_camp.h"
#include "campaign/windows/gwn_player_menu.h"
#include "data/sc_info.h"
#include "engine/audio/audio.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "interface/lists/gui_inventory_panels.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_button_simple.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_mobile_label.h"
#include "interface/widgets/gui_slider.h"
#include "interface/widgets/gui_tumbler.h"
#include "battle/characters/preview/sc_body_screen.h"
#include "language/sc_language.h"
#include "menu/widgets/ui_lists.h"

// Describes ten classes to the type builder: the new campaign's menu, the face editor, the camp
// windows and some related ones. Control runs the same way in each Reflect that has entries: the
// caller's builder takes Field calls first and then Method calls, if there are any, each adding a
// text name with its member pointer. One class adds nothing and one adds a single field. No
// Reflect reads or changes a window, and none relies on another having run before it.
void gwn_player_menu::Reflect(eng::TypeBuilder<gwn_player_menu>& t) {
  using T = gwn_player_menu;
  // Names are passed exactly as the members are spelled, lab_dif_item_permision included, so a
  // search by text has to use that spelling. Correcting it means changing the member, the pointer
  // and the string together, along with anything that looks the string up.
  t.Field("button_ok", &T::button_ok)
      .Field("button_back", &T::button_back)
      .Field("lab_name", &T::lab_name)
      .Field("lab_clan_name", &T::lab_clan_name)
      .Field("lab_state", &T::lab_state)
      .Field("lab_money", &T::lab_money)
      .Field("lab_difficulty", &T::lab_difficulty)
      .Field("lab_history", &T::lab_history)
      .Field("lab_player_name", &T::lab_player_name)
      .Field("lab_player_clan_name", &T::lab_player_clan_name)
      .Field("lab_dif_money", &T::lab_dif_money)
      .Field("lab_dif_level", &T::lab_dif_level)
      .Field("lab_dif_spirit", &T::lab_dif_spirit)
      .Field("lab_dif_food", &T::lab_dif_food)
      .Field("lab_dif_stamina", &T::lab_dif_stamina)
      .Field("lab_dif_food_animal", &T::lab_dif_food_animal)
      .Field("lab_dif_item_permision", &T::lab_dif_item_permision)
      .Field("lab_dif_retreat", &T::lab_dif_retreat)
      .Field("box_0", &T::box_0)
      .Field("list_clan", &T::list_clan)
      .Field("slider_difficulty", &T::slider_difficulty)
      .Field("button_history", &T::button_history)
      .Field("window", &T::window)
      .Field("clan", &T::clan)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language)
      .Field("window_index", &T::window_index)
      .Field("history", &T::history)
      .Method("PlayGame", &T::PlayGame);
}
ENG_DEFINE_COMPONENT(gwn_player_menu)

void gwn_player_face::Reflect(eng::TypeBuilder<gwn_player_face>& t) {
  using T = gwn_player_face;
  // Reflect is a member of gwn_player_face, so it may take pointers to private and protected
  // members too. Moving this chain into a free function would compile only if each listed member
  // were public or the function were a friend.
  t.Field("button_back", &T::button_back)
      .Field("button_head_left", &T::button_head_left)
      .Field("button_head_right", &T::button_head_right)
      .Field("button_hair_left", &T::button_hair_left)
      .Field("button_hair_right", &T::button_hair_right)
      .Field("button_beard_left", &T::button_beard_left)
      .Field("button_beard_right", &T::button_beard_right)
      .Field("button_face_left", &T::button_face_left)
      .Field("button_face_right", &T::button_face_right)
      .Field("tum_helmet", &T::tum_helmet)
      .Field("but_man", &T::but_man)
      .Field("but_woman", &T::but_woman)
      .Field("hair_color", &T::hair_color)
      .Field("beard_color", &T::beard_color)
      .Field("color_texture", &T::color_texture)
      .Field("language", &T::language)
      .Field("script_info", &T::script_info)
      .Field("body_screen", &T::body_screen)
      .Field("face_index", &T::face_index)
      .Method("CreatePersonage", &T::CreatePersonage);
}
ENG_DEFINE_COMPONENT(gwn_player_face)

void gwn_camp::Reflect(eng::TypeBuilder<gwn_camp>& t) {
  using T = gwn_camp;
  // button_camp and the four activity buttons are separate entries, not elements of one array.
  // Another activity button would need its own member and its own line here.
  t.Field("button_back", &T::button_back)
      .Field("button_camp", &T::button_camp)
      .Field("button_hunting", &T::button_hunting)
      .Field("button_fishing", &T::button_fishing)
      .Field("button_forging", &T::button_forging)
      .Field("button_reading", &T::button_reading)
      .Field("lab_name", &T::lab_name)
      .Field("lab_info", &T::lab_info);
}
ENG_DEFINE_COMPONENT(gwn_camp)

void gwn_self_lord::Reflect(eng::TypeBuilder<gwn_self_lord>& t) {
  using T = gwn_self_lord;
  // script_windows, script_info and language are listed under names that other windows also use,
  // yet each class has to list them itself; an entry in one class's builder does not carry over to
  // another's.
  t.Field("button_back", &T::button_back)
      .Field("script_windows", &T::script_windows)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language);
}
ENG_DEFINE_COMPONENT(gwn_self_lord)

void gwn_player_stats::Reflect(eng::TypeBuilder<gwn_player_stats>&) {}
// The description above adds no field and no method, and its parameter is left unnamed because the
// body does not use it. The empty body still matters: a Reflect that is declared and called but
// never defined fails at link time. Once the first entry is added, the parameter needs a name
// again.
ENG_DEFINE_COMPONENT(gwn_player_stats)

void gwn_level::Reflect(eng::TypeBuilder<gwn_level>& t) {
  using T = gwn_level;
  // Several names share a stem and differ only in the prefix: button_plus, label_plus and
  // bar_plus, or label_level and bar_level. For score there is also a bare member beside
  // label_score, so "score" and "label_score" lead to two different fields.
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
      .Field("score", &T::score)
      .Field("armor", &T::armor);
}
ENG_DEFINE_COMPONENT(gwn_level)

void fgwn_camp_base::Reflect(eng::TypeBuilder<fgwn_camp_base>& t) {
  using T = fgwn_camp_base;
  // These names are not repeated in the forging, hunting and reading lists below. If a class
  // derived from this one were to list bar as &Derived::bar, the pointer's type would still be a
  // member of fgwn_camp_base, which matters to any template that deduces the class from the
  // pointer.
  t.Field("bar", &T::bar)
      .Field("audio_source", &T::audio_source)
      .Field("text_name", &T::text_name)
      .Field("text_bar", &T::text_bar)
      .Method("ButtonClose", &T::ButtonClose);
}
ENG_DEFINE_COMPONENT(fgwn_camp_base)

void fgwn_camp_forging::Reflect(eng::TypeBuilder<fgwn_camp_forging>& t) {
  using T = fgwn_camp_forging;
  // ButtonAdd and ButtonAddClose are registered as two functions, next to the window_add field.
  // iron_count and wood_count are entries apart from text_iron and text_wood, so writing a count
  // by name does not by itself change the text.
  t.Field("window_add", &T::window_add)
      .Field("slot_template", &T::slot_template)
      .Field("parent_slot", &T::parent_slot)
      .Field("inventory", &T::inventory)
      .Field("audio_clip", &T::audio_clip)
      .Field("text_iron", &T::text_iron)
      .Field("text_wood", &T::text_wood)
      .Field("text_speed", &T::text_speed)
      .Field("iron_count", &T::iron_count)
      .Field("wood_count", &T::wood_count)
      .Field("speed_forge", &T::speed_forge)
      .Method("AddForgeWeapon", &T::AddForgeWeapon)
      .Method("ButtonAdd", &T::ButtonAdd)
      .Method("ButtonAddClose", &T::ButtonAddClose);
}
ENG_DEFINE_COMPONENT(fgwn_camp_forging)

void fgwn_camp_hunting::Reflect(eng::TypeBuilder<fgwn_camp_hunting>& t) {
  using T = fgwn_camp_hunting;
  // Each entry has to remain a non-static data member. If timer became static, &T::timer would
  // turn into an ordinary pointer, and Field would receive a different kind of argument. A
  // reference member would not work either, since C++ has no pointers to reference members.
  t.Field("type", &T::type)
      .Field("objects", &T::objects)
      .Field("slot_template", &T::slot_template)
      .Field("parent_slot", &T::parent_slot)
      .Field("timer", &T::timer);
}
ENG_DEFINE_COMPONENT(fgwn_camp_hunting)

void fgwn_camp_reading::Reflect(eng::TypeBuilder<fgwn_camp_reading>& t) {
  // With a single entry the class name is written out instead of going through a T alias; the
  // pointer is the same either way.
  t.Field("list_books", &fgwn_camp_reading::list_books);
}
ENG_DEFINE_COMPONENT(fgwn_camp_reading)
