// Type descriptions of the designs, squad, spirit and skills windows.
#include "battle/characters/preview/sc_body_screen.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_create_solders.h"
#include "campaign/windows/gwn_cs_inventory.h"
#include "campaign/windows/gwn_flags.h"
#include "campaign/windows/gwn_spiritup.h"
#include "campaign/windows/gwn_squad.h"
#include "campaign/windows/gwn_many_units.h"
#include "campaign/windows/gwn_squad_menu.h"
#include "campaign/windows/gwn_unit_info.h"
#include "campaign/windows/gwnui_skills.h"
#include "campaign/map/sc_global_player.h"
#include "interface/lists/gui_units_info.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/lists/gui_inventory_panels.h"
#include "data/sc_info.h"
#include "interface/lists/gui_inventory.h"
#include "interface/lists/gui_list.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_inventory_button.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"
#include "engine/audio/audio.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "menu/widgets/ui_kit.h"

// Describes nine classes to the type builder: the skills panel and the windows for designs, squad,
// spirit, flags and unit information. Each Reflect turns its class's members into pairs of text
// name and member pointer, stored through the builder reference it is given. Most of the content
// is fields; the skills panel also lists a large set of methods, and the flags window lists one.
// The lists are independent, so equal names in two of them refer to members of different classes.
void gwnui_skills::Reflect(eng::TypeBuilder<gwnui_skills>& t) {
  using T = gwnui_skills;
  // Fields come first and methods last, and the method names are not derived from the field names:
  // button_unit_next is a field, while PressButtonNextUnit is a function. The base-skill and skill
  // handlers differ only by the word Base, so pointing "PressButtonSkillPlus" at the Base version
  // would compile and run the wrong handler. PressButtonPreviousiUnit has to be looked up with
  // exactly this spelling.
  t.Field("skill_scores", &T::skill_scores)
      .Field("button_undo", &T::button_undo)
      .Field("button_unit_next", &T::button_unit_next)
      .Field("button_unit_prev", &T::button_unit_prev)
      .Field("text_name", &T::text_name)
      .Field("text_level", &T::text_level)
      .Field("text_score", &T::text_score)
      .Field("text_experience", &T::text_experience)
      .Field("skill_info", &T::skill_info)
      .Field("defence_skill", &T::defence_skill)
      .Field("base_skill", &T::base_skill)
      .Field("skill", &T::skill)
      .Field("text_local_score", &T::text_local_score)
      .Field("text_local_score2", &T::text_local_score2)
      .Field("bar_experience", &T::bar_experience)
      .Field("content", &T::content)
      .Field("audio_source", &T::audio_source)
      .Field("audio_source_level", &T::audio_source_level)
      .Field("sound", &T::sound)
      .Method("PressButtonBaseSkillPlus", &T::PressButtonBaseSkillPlus)
      .Method("PressButtonSkillPlus", &T::PressButtonSkillPlus)
      .Method("PressButtonNextUnit", &T::PressButtonNextUnit)
      .Method("PressButtonPreviousiUnit", &T::PressButtonPreviousiUnit)
      .Method("PressButtonBaseSkillInfo", &T::PressButtonBaseSkillInfo)
      .Method("PressButtonSkillInfo", &T::PressButtonSkillInfo)
      .Method("PressButtonCloseSkillInfo", &T::PressButtonCloseSkillInfo)
      .Method("PressButtonUndo", &T::PressButtonUndo)
      .Method("Back", &T::Back)
      .Method("PressButtonSetSkills", &T::PressButtonSetSkills);
}
ENG_DEFINE_COMPONENT(gwnui_skills)

void gwn_create_solders::Reflect(eng::TypeBuilder<gwn_create_solders>& t) {
  using T = gwn_create_solders;
  // button_up_level, lab_up_level and up_level are three members with one stem, as lab_price and
  // price are two. Losing a prefix in the pointer still names a valid member, so compare the
  // string and the pointer on each line after an edit.
  t.Field("button_back", &T::button_back)
      .Field("button_edit", &T::button_edit)
      .Field("button_recruit", &T::button_recruit)
      .Field("button_up_level", &T::button_up_level)
      .Field("lab_money", &T::lab_money)
      .Field("lab_info", &T::lab_info)
      .Field("lab_up_level", &T::lab_up_level)
      .Field("lab_price", &T::lab_price)
      .Field("list", &T::list)
      .Field("up_level", &T::up_level)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language)
      .Field("price", &T::price)
      .Field("max_price_level", &T::max_price_level);
}
ENG_DEFINE_COMPONENT(gwn_create_solders)

void gwn_cs_inventory::Reflect(eng::TypeBuilder<gwn_cs_inventory>& t) {
  using T = gwn_cs_inventory;
  // This list has script_game but neither script_info nor language, so code that goes through
  // window descriptions by name cannot count on finding those two in every class. The money
  // entries also mix prefixes: label_money stands beside lab_max_money, lab_end_money and
  // lab_unit_money, and a lookup has to use the right one.
  t.Field("button_back", &T::button_back)
      .Field("button_take", &T::button_take)
      .Field("button_out", &T::button_out)
      .Field("button_inventory", &T::button_inventory)
      .Field("inventory", &T::inventory)
      .Field("lab_max_money", &T::lab_max_money)
      .Field("lab_end_money", &T::lab_end_money)
      .Field("lab_unit_money", &T::lab_unit_money)
      .Field("label_money", &T::label_money)
      .Field("label_name", &T::label_name)
      .Field("label_price", &T::label_price)
      .Field("info", &T::info)
      .Field("bar_money", &T::bar_money)
      .Field("script_game", &T::script_game)
      .Field("body_screen", &T::body_screen)
      .Field("max_moneys", &T::max_moneys);
}
ENG_DEFINE_COMPONENT(gwn_cs_inventory)

void gwn_squad::Reflect(eng::TypeBuilder<gwn_squad>& t) {
  using T = gwn_squad;
  // Spirit and stamina each appear as a button, a bar and a label. The six entries are
  // independent, so a third quantity shown the same way would need three members and three lines.
  t.Field("button_back", &T::button_back)
      .Field("button_spirit", &T::button_spirit)
      .Field("button_stamina", &T::button_stamina)
      .Field("bar_spirit", &T::bar_spirit)
      .Field("bar_stamina", &T::bar_stamina)
      .Field("lab_spirit", &T::lab_spirit)
      .Field("lab_stamina", &T::lab_stamina)
      .Field("lab_money", &T::lab_money)
      .Field("script_windows", &T::script_windows)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language);
}
ENG_DEFINE_COMPONENT(gwn_squad)

void gwn_spiritup::Reflect(eng::TypeBuilder<gwn_spiritup>& t) {
  using T = gwn_spiritup;
  // The entry named type is just the text "type" paired with this class's own member.
  // fgwn_camp_hunting uses the same text in its description, and nothing here requires the two
  // members to share a C++ type.
  t.Field("button_back", &T::button_back)
      .Field("button_buy", &T::button_buy)
      .Field("lab_money", &T::lab_money)
      .Field("lab_spirit", &T::lab_spirit)
      .Field("inventory", &T::inventory)
      .Field("type", &T::type)
      .Field("script_windows", &T::script_windows)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language)
      .Field("script_game", &T::script_game);
}
ENG_DEFINE_COMPONENT(gwn_spiritup)

void gwn_flags::Reflect(eng::TypeBuilder<gwn_flags>& t) {
  using T = gwn_flags;
  // CheckFightSpirit is only registered here, not called: &T::CheckFightSpirit without parentheses
  // after it forms a pointer, so building the description does not run the check. Calling it later
  // takes a gwn_flags object to apply the pointer to.
  t.Field("button_back", &T::button_back)
      .Field("button_buy", &T::button_buy)
      .Field("button_use", &T::button_use)
      .Field("lab_money", &T::lab_money)
      .Field("lab_fight_spirit", &T::lab_fight_spirit)
      .Field("inv_flags", &T::inv_flags)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language)
      .Field("script_game", &T::script_game)
      .Method("CheckFightSpirit", &T::CheckFightSpirit);
}
ENG_DEFINE_COMPONENT(gwn_flags)

void gwn_squad_menu::Reflect(eng::TypeBuilder<gwn_squad_menu>& t) {
  using T = gwn_squad_menu;
  // Each call in the chain works on what the previous call returned, so entries are added from top
  // to bottom, button_back first and label_skill last. Reordering lines changes the order in which
  // the builder receives them, though not which member belongs to which name.
  t.Field("button_back", &T::button_back)
      .Field("button_squad", &T::button_squad)
      .Field("button_info", &T::button_info)
      .Field("button_advisor", &T::button_advisor)
      .Field("button_camp", &T::button_camp)
      .Field("label_skill", &T::label_skill);
}
ENG_DEFINE_COMPONENT(gwn_squad_menu)

void gwn_unit_info::Reflect(eng::TypeBuilder<gwn_unit_info>& t) {
  using T = gwn_unit_info;
  // The list is called list_info here and list in gwn_many_units, so code serving both windows has
  // to ask for a different name in each.
  t.Field("button_back", &T::button_back)
      .Field("button_units", &T::button_units)
      .Field("button_go", &T::button_go)
      .Field("list_info", &T::list_info)
      .Field("script_player", &T::script_player)
      .Field("language", &T::language);
}
ENG_DEFINE_COMPONENT(gwn_unit_info)

void gwn_many_units::Reflect(eng::TypeBuilder<gwn_many_units>& t) {
  using T = gwn_many_units;
  // language comes before script_player here and after it in gwn_unit_info. An entry's position
  // therefore means nothing across windows: match members by name, never by index.
  t.Field("button_back", &T::button_back)
      .Field("button_go", &T::button_go)
      .Field("list", &T::list)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language)
      .Field("script_player", &T::script_player);
}
ENG_DEFINE_COMPONENT(gwn_many_units)
