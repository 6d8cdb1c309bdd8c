// The menus of a settlement the player does not rule and the town walk.
#include "campaign/windows/gwn_menu_town.h"

#include <stdexcept>
#include <string>

#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace town_menus {

// Drives the visit to a settlement: the menu at its gate, the oath that moves the player's army
// between clans, and the hand-over to the town and arena scenes. The window manager carries the
// shared state: the settlement being visited, the unit list and price for the next window, and the
// pending question with its answer. The oath takes two steps, as Oath opens a help window and
// marks the question, and Confirm changes the clan in a later pass once the answer is set. Scene
// loads fill the fight record first, because the load comes last.
sc_global_unit* Settlement(const global_windows& w) {
  if (w.global_unit_1) return w.global_unit_1.get();
  return w.unit_1.empty() ? nullptr : w.unit_1.front().get();
}

// Null both when no settlement is selected and when the selected one has no building component, so
// callers need a single check.
sc_global_build* Build(const global_windows& w) {
  sc_global_unit* s = Settlement(w);
  return s ? s->script_build.get() : nullptr;
}

ClassGlobalMapUnit* PlayerArmy(const sc_global_game* game) {
  return game && game->script_unit ? game->script_unit->global_unit.get() : nullptr;
}

namespace {
// The game's own mover link wins; the army's is the fallback when that link is empty.
sc_global_move* PlayerMove(const sc_global_game* game) {
  if (!game) return nullptr;
  if (game->script_unit_move) return game->script_unit_move.get();
  return game->script_unit ? game->script_unit->script_move.get() : nullptr;
}

// A record found by searching the scene is kept in the game, so later calls skip the search. The
// result can still be null, and LoadInterior checks for it.
sc_fight_info* HandOver(sc_global_game* game) {
  if (game && game->script_fight) return game->script_fight.get();
  sc_fight_info* f = eng::Runtime::Get().FindObjectOfType<sc_fight_info>();
  if (game) game->script_fight = f;
  return f;
}
}  // namespace

// The links to the game, its mover and the info may each be missing; the window is closed
// regardless and the steps that need them are skipped.
void LeaveToMap(global_windows& w, sc_global_game* game, sc_info* info) {
  w.ActivateWindow(false, 0, true);
  if (sc_global_move* m = PlayerMove(game)) m->CreateDefaultIcon();
  if (game) game->VisualSave();
  if (info) info->Invoke("Save", 0.1f);
}

void Wait(global_windows& w, sc_global_game* game) {
  sc_global_unit* place = Settlement(w);
  // The army is hidden at the settlement's transform. Without a mover or a settlement this step is
  // skipped and the window still closes.
  if (sc_global_move* m = PlayerMove(game); m && place) m->Hide(true, place->transform());
  w.ActivateWindow(false, 0, true);
}

void Recruits(global_windows& w, bool tavern) {
  const sc_global_build* b = Build(w);
  // Mixing a member with nullptr makes the conditional yield a temporary copy, and the const
  // reference keeps it alive to the end of the function. The pool therefore stays valid while the
  // window manager is changed below.
  const auto& pool = b ? (tavern ? b->mercenary : b->recruit) : nullptr;
  if (pool && !pool->unit.empty()) {
    // The list, its type and the price (50 a unit for the tavern, 5 for volunteers) are set before
    // the window opens. With a missing or empty pool none of them is touched, and help text 0 is
    // shown instead.
    w.global_unit = pool;
    w.type_units = tavern ? EnumGwnTypeUnits::tavern : EnumGwnTypeUnits::volunteers;
    w.unit_price = tavern ? 50 : 5;
    w.ActivateWindow(true, static_cast<int>(EnumGWN::units), true);
    return;
  }
  w.help_index = 0;
  w.ActivateWindow(true, static_cast<int>(EnumGWN::help1), true);
}

// A negative business_type keeps the value already in the record, and take_interior false keeps
// its interior list. start_point is written as given, so the street's -1 replaces an earlier 5
// from the tavern.
void LoadInterior(global_windows& w, sc_global_game* game, sc_info* info, int start_point, int business_type,
                  bool take_interior) {
  sc_global_unit* place = Settlement(w);
  sc_fight_info* f = HandOver(game);
  // Tested before the first write, so a failed call leaves the record, the booty and the save as
  // they were.
  if (!place || !place->global_unit || !place->script_build || !f) {
    eng::LogWarning("town walk: no settlement or hand-over record; the town scene is not loaded");
    return;
  }
  if (take_interior) f->interior = place->script_build->build->interior;
  f->interior_start_point = start_point;
  if (business_type >= 0) f->buisness_type = business_type;
  f->LoadBuildInfo(place->global_unit->index, info);
  if (game) {
    game->BootyClear();
    game->SetLandscape();
  }
  // Saved at once and not by a delayed Invoke, since the level load follows directly.
  if (info) info->Save();
  w.LoadLevel(7);
}

}  // namespace town_menus

namespace town_menu_parts {

void Caption(const eng::Ref<gui_button2>& b, const sc_language* lang,
             std::shared_ptr<ClassLanguage> sc_language::*table, int row) {
  if (b) b->text = LanguageText(lang, table, row, b->text);
}

}  // namespace town_menu_parts

// ---- the settlement menu ----

void gwn_menu_town::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  sc_info* info = gwn::Info(script_info, w);
  const sc_language* lang = gwn::Language(language, w);
  sc_global_unit* place = w ? town_menus::Settlement(*w) : nullptr;
  const ClassGlobalMapUnit* rec = place ? place->global_unit.get() : nullptr;
  // On this early return the labels and the photo keep whatever they showed before.
  if (!rec || !info) return eng::LogWarning("town menu: no settlement to show");
  if (lab_arena) lab_arena->gameObject()->SetActive(place->script_build && place->script_build->arena > 0);
  if (lab_clan) {
    lab_clan->text.clear();
    // The clan number is checked against the list before use. The label was cleared first, so a
    // number outside the list or an empty slot leaves it blank instead of showing an earlier clan.
    if (rec->clan >= 0 && static_cast<size_t>(rec->clan) < info->clan.size() &&
        info->clan[static_cast<size_t>(rec->clan)]) {
      const ClassClan& c = *info->clan[static_cast<size_t>(rec->clan)];
      lab_clan->text = c.name_text;
      // The style is held by shared pointer and may serve other labels too. Colouring a private
      // copy keeps the clan's colour on this label alone.
      if (!lab_clan->gui_style)
        lab_clan->gui_style = std::make_shared<eng::GUIStyle>();
      else
        lab_clan->gui_style = std::make_shared<eng::GUIStyle>(*lab_clan->gui_style);
      lab_clan->gui_style->normal.textColor = c.color;
    }
  }
  if (lab_name) lab_name->text = rec->name_text + "(" + std::to_string(rec->unit_count) + ")";
  if (lab_name_owner) {
    lab_name_owner->text.clear();
    // The lord who holds it belongs to the clan it had before a change of owner.
    const ClassGlobalMapUnit* lord = nullptr;
    // owner is an index into the first unit group of that clan, not a number across the whole map.
    // With old_clan 2 and owner 3 the lord is info->clan[2]->global_unit[0]->global_unit[3]. Each
    // step is checked, so a broken link gives no lord.
    if (rec->owner >= 0 && rec->old_clan >= 0 && static_cast<size_t>(rec->old_clan) < info->clan.size()) {
      const auto& c = info->clan[static_cast<size_t>(rec->old_clan)];
      if (c && !c->global_unit.empty() && c->global_unit[0] &&
          static_cast<size_t>(rec->owner) < c->global_unit[0]->global_unit.size())
        lord = c->global_unit[0]->global_unit[static_cast<size_t>(rec->owner)].get();
    }
    // Three outcomes: a lord found gives a text such as "Owner - Name(40)", an owner number that
    // leads to nobody leaves the label blank with a warning, and a negative owner leaves it blank
    // silently.
    if (lord)
      lab_name_owner->text = LanguageText(lang, &sc_language::gwn_other, 97, "Owner") + " - " + lord->name_text + "(" +
                             std::to_string(lord->unit_count) + ")";
    else if (rec->owner >= 0)
      eng::LogOnce(eng::LogLevel::Warning, "town menu: the owner " + std::to_string(rec->owner) + " of " +
                                               rec->name_text + " is not in his clan's list");
  }
  if (lab_photo) {
    // Cleared first, so a settlement with no valid photo number does not keep the picture of the
    // one shown before.
    lab_photo->texture = {};
    if (!info->res_unit_photo.empty() && info->res_unit_photo[0] && rec->photo >= 0 &&
        static_cast<size_t>(rec->photo) < info->res_unit_photo[0]->path.size())
      lab_photo->texture = info->res_unit_photo[0]->LoadAsync(rec->photo);
  }
}

void gwn_menu_town::Captions() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  town_menu_parts::Caption(button_back, lang, &sc_language::menu_button, 2);
  town_menu_parts::Caption(button_solders, lang, &sc_language::gwn_town, 0);
  town_menu_parts::Caption(button_solders_self, lang, &sc_language::gwn_town, 0);
  town_menu_parts::Caption(button_recruit, lang, &sc_language::gwn_town, 14);
  town_menu_parts::Caption(button_market, lang, &sc_language::gwn_town, 2);
  town_menu_parts::Caption(button_oath, lang, &sc_language::gwn_town, 3);
  town_menu_parts::Caption(button_town, lang, &sc_language::gwn_town, 11);
  town_menu_parts::Caption(button_squad, lang, &sc_language::global_menu, 2);
  town_menu_parts::Caption(button_control, lang, &sc_language::gwn_town, 6);
  town_menu_parts::Caption(button_ships, lang, &sc_language::gwn_town, 7);
  town_menu_parts::Caption(button_bis, lang, &sc_language::gwn_town, 8);
  town_menu_parts::Caption(button_wait, lang, &sc_language::gwn_town, 5);
  if (button_fight) {
    const ClassGlobalMapUnit* army = town_menus::PlayerArmy(gwn::Game(script_game));
    const sc_global_unit* place = w ? town_menus::Settlement(*w) : nullptr;
    // Presses makes the same comparison to choose the window. The two must stay alike, or the
    // caption would promise something other than what the button opens.
    const bool own = army && place && place->global_unit && army->clan == place->global_unit->clan;
    if (own)
      town_menu_parts::Caption(button_fight, lang, &sc_language::global_menu, 2);
    else
      town_menu_parts::Caption(button_fight, lang, &sc_language::gwn_town, 4);
  }
}

// Changes no clan itself: it picks the help text and window, then marks the question for Confirm.
// script_windows is dereferenced unchecked, relying on Update having asked for the manager first.
void gwn_menu_town::Oath() {
  global_windows& w = *script_windows;
  sc_info* info = gwn::Info(script_info, &w);
  const ClassGlobalMapUnit* army = town_menus::PlayerArmy(gwn::Game(script_game));
  const sc_global_unit* place = town_menus::Settlement(w);
  if (!army || !place || !place->global_unit || !info)
    return eng::LogWarning("town menu: no army or settlement for the oath");
  const int own = army->clan, theirs = place->global_unit->clan;
  int window = static_cast<int>(EnumGWN::help);
  // An army outside clan 0 gets text 2 at its own clan's settlement and text 3 elsewhere. For
  // example, clan 4 visiting clan 4 gets 2, and clan 4 visiting clan 2 gets 3 in the help1 window.
  if (own != 0) {
    if (own == theirs) {
      w.help_index = 2;
    } else {
      w.help_index = 3;
      window = static_cast<int>(EnumGWN::help1);
    }
  } else if (theirs == 0) {
    w.help_index = 2;
  } else if (const int least = info->difficulty * 5 + 5; army->unit_count < least) {
    // The size needed grows with difficulty: at difficulty 2 it is 2 * 5 + 5 = 15, so an army of
    // 14 is turned down with " 15" as the inserted text, while 15 is enough.
    w.help_index = 17;
    w.help_text_1 = " " + std::to_string(least);
    window = static_cast<int>(EnumGWN::help1);
  } else {
    w.help_index = 1;
  }
  w.ActivateWindow(true, window, true);
  // The number 1 ties the answer to the oath; Confirm ignores an answer under another number.
  w.apply_index = 1;
  w.back_level = 8;
}

// The first pressed button found returns, so one action runs at most. Update still calls Confirm
// afterwards in the same frame.
void gwn_menu_town::Presses() {
  global_windows& w = *script_windows;
  sc_info* info = gwn::Info(script_info, &w);
  sc_global_game* game = gwn::Game(script_game);
  const auto open = [&w](EnumGWN id) { w.ActivateWindow(true, static_cast<int>(id), true); };
  if (TakeDownPressed(button_back)) return town_menus::LeaveToMap(w, game, info);
  if (TakeDownPressed(button_solders)) return open(EnumGWN::menu_soldiers);
  if (TakeDownPressed(button_solders_self)) return open(EnumGWN::menu_soldiers_self);
  if (TakeDownPressed(button_fight)) {
    const ClassGlobalMapUnit* army = town_menus::PlayerArmy(game);
    const sc_global_unit* place = town_menus::Settlement(w);
    if (army && place && place->global_unit && army->clan == place->global_unit->clan) {
      w.body_screen_interior = 1;
      return open(EnumGWN::units_town);
    }
    return open(EnumGWN::fight);
  }
  if (TakeDownPressed(button_recruit)) return town_menus::Recruits(w, false);
  if (TakeDownPressed(button_oath)) return Oath();
  if (TakeDownPressed(button_market)) return open(EnumGWN::market);
  if (TakeDownPressed(button_wait)) return town_menus::Wait(w, game);
  if (TakeDownPressed(button_ships)) return open(EnumGWN::shop_ship);
  if (TakeDownPressed(button_bis)) return open(EnumGWN::menu_town_bisnes);
  if (TakeDownPressed(button_town)) return open(EnumGWN::menu_town2);
  if (TakeDownPressed(button_squad)) {
    w.back_level = 10;
    w.body_screen_interior = 1;
    return open(EnumGWN::units_town);
  }
  if (TakeDownPressed(button_control)) return open(EnumGWN::menu_town_control);
}

void gwn_menu_town::Confirm() {
  global_windows& w = *script_windows;
  if (!w.apply || w.apply_index != 1) return;
  // Cleared before the checks and the work, so one answer acts once. A missing army or an
  // exception below is not retried on the next frame.
  w.apply = false;
  w.apply_index = 0;
  sc_info* info = gwn::Info(script_info, &w);
  sc_global_game* game = gwn::Game(script_game);
  sc_global_unit* player = game ? game->script_unit.get() : nullptr;
  const sc_global_unit* place = town_menus::Settlement(w);
  if (!info || !player || !player->global_unit || !place || !place->global_unit)
    return eng::LogWarning("town menu: no army or settlement for the oath");
  // Both numbers are copied before NewClan runs, so the later calls still use the clans as they
  // stood when the answer came. Two different clans that are both nonzero match neither branch,
  // and nothing changes.
  const int own = player->global_unit->clan, theirs = place->global_unit->clan;
  try {
    if (own == 0 && theirs != 0) {
      info->throne = 0;
      info->lord_support = 0;
      info->ResetLordDialog();
      // SetKing comes before NewClan when joining and after NewClan(0) when leaving, so in both
      // branches it is called on the clan 0 side of the change. Keep that order when editing
      // either branch.
      info->SetKing(player, 0);
      player->NewClan(theirs);
      game->AddClanRespect(0, theirs, eng::Random::Range(5, 15));
    } else if (own == theirs) {
      info->throne = 0;
      info->lord_support = 0;
      info->ResetLordDialog();
      player->NewClan(0);
      info->SetKing(player, 1);
      game->AddDeclareWar(theirs, 0, 11, "");
    }
  } catch (const std::out_of_range& e) {
    // Steps finished before the exception are not undone; the error is logged and the menu goes on
    // running.
    eng::LogError(std::string("town menu: the oath stopped: ") + e.what());
  }
}

void gwn_menu_town::Update() {
  // This check stands guard for Presses, Oath and Confirm, which use the manager without testing
  // it.
  if (!gwn::Manager(script_windows)) return;
  Captions();
  Presses();
  Confirm();
}

// ---- the town walk ----

void gwn_menu_town2::Activate() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_global_build* b = w ? town_menus::Build(*w) : nullptr;
  // Hidden again where there is none: the window is kept from the last town's visit.
  if (button_arena) button_arena->gameObject()->SetActive(b && b->arena > 0);
}

void gwn_menu_town2::Update() {
  global_windows* w = gwn::Manager(script_windows);
  if (!w) return;
  const sc_language* lang = gwn::Language(language, w);
  sc_info* info = gwn::Info(script_info, w);
  sc_global_game* game = gwn::Game(script_game);
  town_menu_parts::Caption(button_back, lang, &sc_language::menu_button, 2);
  town_menu_parts::Caption(button_bis, lang, &sc_language::gwn_town, 8);
  town_menu_parts::Caption(button_create_buisnese, lang, &sc_language::gwn_town, 13);
  town_menu_parts::Caption(button_street, lang, &sc_language::gwn_town, 12);
  town_menu_parts::Caption(button_arena, lang, &sc_language::other, 36);
  if (TakeDownPressed(button_back)) return w->Back();
  // The cast discards ActivateWindow's result so that the call can stand in the return of a void
  // function.
  if (TakeDownPressed(button_bis))
    return (void)w->ActivateWindow(true, static_cast<int>(EnumGWN::menu_town_bisnes), true);
  if (TakeDownPressed(button_create_buisnese))
    return (void)w->ActivateWindow(true, static_cast<int>(EnumGWN::menu_bisnes_empty), true);
  // The street keeps the interior list of the last tavern visit.
  if (TakeDownPressed(button_street)) return town_menus::LoadInterior(*w, game, info, -1, -1, false);
  // Start point 5 with the settlement's own interior list; -1 leaves the record's business type
  // alone.
  if (TakeDownPressed(button_tavern)) return town_menus::LoadInterior(*w, game, info, 5, -1, true);
  if (TakeDownPressed(button_arena)) {
    const sc_global_build* b = town_menus::Build(*w);
    // Same lookup as HandOver, except that a record found by the search is not kept in the game.
    sc_fight_info* f =
        game && game->script_fight ? game->script_fight.get() : eng::Runtime::Get().FindObjectOfType<sc_fight_info>();
    // Checked before the booty is cleared and the game saved, so a failed press changes nothing.
    if (!b || !f) return eng::LogWarning("town walk: no arena or hand-over record; the arena is not loaded");
    if (game) {
      game->BootyClear();
      game->SetLandscape();
    }
    if (info) info->Save();
    // The arena's number has to be in the record before level 9 is loaded, as LoadLevel is given
    // the level number alone.
    f->arena = b->arena;
    w->LoadLevel(9);
  }
}
