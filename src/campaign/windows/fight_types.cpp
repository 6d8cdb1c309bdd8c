// Type descriptions of the encounter's windows, compiled once here.
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/fgwn_siege.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_auto_fight.h"
#include "campaign/windows/gwn_fight.h"
#include "campaign/windows/gwn_fight_set.h"
#include "data/sc_info.h"
#include "engine/core/fields.h"
#include "interface/lists/gui_list_loss.h"
#include "interface/lists/gui_units_info.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_button_simple.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_new_button.h"
#include "interface/widgets/gui_slider.h"
#include "interface/widgets/gui_tumbler.h"
#include "language/sc_language.h"

// Binds string names to member pointers for four encounter windows, so their members can be
// reached through a TypeBuilder. Each Reflect fills the builder it is given in one chained
// expression, and ENG_DEFINE_COMPONENT follows for the same class. The strings are separate from
// the pointers: the compiler rejects a wrong member but accepts any spelling of a name, so a
// renamed member needs both halves checked.
void gwn_fight::Reflect(eng::TypeBuilder<gwn_fight>& t) {
  using T = gwn_fight;
  t.Field("button_back", &T::button_back)
      .Field("button_units", &T::button_units)
      .Field("button_fight", &T::button_fight)
      .Field("button_auto_fight", &T::button_auto_fight)
      .Field("button_siege_camp", &T::button_siege_camp)
      .Field("list_info_0", &T::list_info_0)
      .Field("list_info_1", &T::list_info_1)
      .Field("script_game", &T::script_game)
      .Field("script_player", &T::script_player);
}
ENG_DEFINE_COMPONENT(gwn_fight)

void gwn_fight_set::Reflect(eng::TypeBuilder<gwn_fight_set>& t) {
  using T = gwn_fight_set;
  // The alias T keeps each pair in the same form, with the name as text first and the pointer
  // second; a pair copied between windows compiles as long as both classes have that member.
  t.Field("button_fight", &T::button_fight)
      .Field("button_back", &T::button_back)
      .Field("tumb_fight_time", &T::tumb_fight_time)
      .Field("sla_fight_scale", &T::sla_fight_scale)
      .Field("sla_fight_dis", &T::sla_fight_dis)
      .Field("label_0", &T::label_0)
      .Field("label_fight_dis", &T::label_fight_dis)
      .Field("lab_catapults", &T::lab_catapults)
      .Field("lab_rams", &T::lab_rams)
      .Field("lab_towers", &T::lab_towers)
      .Field("lab_fire_stone", &T::lab_fire_stone)
      .Field("lab_in_tower", &T::lab_in_tower)
      .Field("language", &T::language)
      .Field("script_info", &T::script_info)
      .Field("script_game", &T::script_game);
}
ENG_DEFINE_COMPONENT(gwn_fight_set)

void gwn_auto_fight::Reflect(eng::TypeBuilder<gwn_auto_fight>& t) {
  using T = gwn_auto_fight;
  // Besides the buttons, labels and lists, the unit losses, the loss colour, declare_war and
  // fight_scale are described here too.
  t.Field("button_back", &T::button_back)
      .Field("button_fight", &T::button_fight)
      .Field("lab_loss_0", &T::lab_loss_0)
      .Field("lab_loss_1", &T::lab_loss_1)
      .Field("list_info_0", &T::list_info_0)
      .Field("list_info_1", &T::list_info_1)
      .Field("list_loss_0", &T::list_loss_0)
      .Field("list_loss_1", &T::list_loss_1)
      .Field("script_game", &T::script_game)
      .Field("script_player", &T::script_player)
      .Field("script_info", &T::script_info)
      .Field("language", &T::language)
      .Field("declare_war", &T::declare_war)
      .Field("loss_unit_0", &T::loss_unit_0)
      .Field("loss_unit_1", &T::loss_unit_1)
      .Field("color_loss", &T::color_loss)
      .Field("fight_scale", &T::fight_scale);
}
ENG_DEFINE_COMPONENT(gwn_auto_fight)

void fgwn_siege::Reflect(eng::TypeBuilder<fgwn_siege>& t) {
  using T = fgwn_siege;
  // `unit` is described like the other references, but fgwn_siege::Activate overwrites it from the
  // manager, or with null when there is no manager, so a value set earlier does not outlast
  // activation. The four public actions are listed as methods; Activate and Update are not.
  t.Field("bar", &T::bar)
      .Field("bar_camp", &T::bar_camp)
      .Field("bar_weapon", &T::bar_weapon)
      .Field("but_attack", &T::but_attack)
      .Field("unit", &T::unit)
      .Method("ButtonClose", &T::ButtonClose)
      .Method("ButtonAttack", &T::ButtonAttack)
      .Method("Attack", &T::Attack)
      .Method("SiegeFalse", &T::SiegeFalse);
}
// Belongs with ENG_COMPONENT(fgwn_siege, sc_window) in the class body; the class name has to match
// in both.
ENG_DEFINE_COMPONENT(fgwn_siege)
