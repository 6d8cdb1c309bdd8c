// The pre-battle window: the war test, the army view, the two roads into battle and the
// siege camp.
#include "campaign/windows/gwn_fight.h"

#include <nlohmann/json.hpp>
#include <string>

#include "ads/sc_ads.h"
#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "interface/lists/gui_units_info.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace fight_window {

// A town, castle, village or port with its town logic (an army's copy holds none).
bool HasTownBuilding(const sc_global_unit& u) { return u.global_unit && u.global_unit->type != 0 && u.script_build; }

// Sets one bool field of a component known by its type's name only (the war question's
// window belongs to the diplomacy windows), through its type description.
class FlagContext final : public eng::LoadContext {
 public:
  // Both lookups answer null because reading a plain bool refers to no other object or template.
  eng::Object* FindById(const std::string&) const override { return nullptr; }
  eng::Object* FindTemplate(const std::string&) const override { return nullptr; }
  std::string Describe(const std::string& message) const override { return message; }
};

// Finds the component by its exact type name and the field by its described name, so this file
// needs no header of the target class. A missing component or field gives false and changes
// nothing.
bool SetFlag(eng::Object& o, const std::string& type, const std::string& field, bool value) {
  for (const auto& c : o.components()) {
    if (!c || c->Info().name != type) continue;
    for (const eng::FieldInfo* f : c->Info().AllFields())
      if (f->name == field) {
        FlagContext ctx;
        // The field's reader accepts JSON, so the bool is wrapped in a value first, the same form
        // a loaded scene would supply.
        f->read(c.get(), eng::Json(value), ctx);
        return true;
      }
  }
  return false;
}

// The army record of row `row` of a side, or null.
std::shared_ptr<ClassGlobalMapUnit> RecordAt(const global_windows::UnitList& side, int row) {
  // Refuses a negative row, a row past the end and an empty slot. The record returned may itself
  // be null, so callers test it.
  if (row < 0 || static_cast<size_t>(row) >= side.size() || !side[static_cast<size_t>(row)]) return nullptr;
  return side[static_cast<size_t>(row)]->global_unit;
}

// A list bound to the manager's own side list, which outlives the window.
void Bind(gui_units_info* list, global_windows& w, global_windows::UnitList& side, sc_info* info, sc_language* lang) {
  if (!list) return;
  list->Reset();
  // The empty owner makes this a pointer that counts no references and deletes nothing: the list
  // reads the manager's vector itself, not a copy. An ordinary shared_ptr here would delete a
  // member of the manager.
  list->global_unit = std::shared_ptr<global_windows::UnitList>(std::shared_ptr<void>(), &side);
  // The three links are filled only where they are empty, so links already set on the list are
  // kept.
  if (!list->script_global_windows) list->script_global_windows = &w;
  if (!list->script_info) list->script_info = info;
  if (!list->language) list->language = lang;
}

}  // namespace fight_window

sc_global_game* gwn_fight::Game() {
  // The game is looked up on first need and then kept: the manager's game if it has one, else the
  // global instance.
  if (!script_game) {
    global_windows* w = script_global_windows.get();
    script_game = w && w->script_game ? w->script_game : sc_global_game::instance;
  }
  return script_game.get();
}

void gwn_fight::Activate() {
  global_windows* w = script_global_windows.get();
  const sc_language* lang = language.get();
  const auto caption = [lang](gui_button2* b, std::shared_ptr<ClassLanguage> sc_language::*table, int row) {
    // The button's present text is the fallback, so a missing language row leaves the caption as
    // it was.
    if (b) b->text = LanguageText(lang, table, row, b->text);
  };
  caption(button_back.get(), &sc_language::menu_button, 2);
  caption(button_units.get(), &sc_language::global_menu, 2);
  caption(button_fight.get(), &sc_language::gwn_other, 7);
  caption(button_auto_fight.get(), &sc_language::gwn_other, 8);
  // Row 114 of the table reads "Read books" (the camp's reading); the siege's own row is 131.
  caption(button_siege_camp.get(), &sc_language::gwn_other, 131);
  if (!w) return;
  fight_window::Bind(list_info_0.get(), *w, w->unit_0, script_info.get(), language.get());
  fight_window::Bind(list_info_1.get(), *w, w->unit_1, script_info.get(), language.get());
  w->SelectList(0, 0);
}

bool gwn_fight::WarTest() const {
  const global_windows* w = script_global_windows.get();
  const sc_global_unit* met = w ? w->global_unit_1.get() : nullptr;
  if (!met || !met->global_unit) return false;
  if (!fight_window::HasTownBuilding(*met)) return true;
  // A town without a siege record counts as unwalled and may be attacked without a declaration.
  if (!met->script_build->build || !met->script_build->build->siege) return true;
  const sc_info* info = script_info.get();
  // Without a player record clan 0 is assumed, the same choice AskForWar makes, so the test and
  // the question speak of the same pair.
  const int player_clan = info && info->player_global_unit ? info->player_global_unit->clan : 0;
  // Without campaign data the answer is false, which leads to the war question and not straight
  // into a battle.
  return info && info->GetClanWar(met->global_unit->clan, player_clan);
}

void gwn_fight::AskForWar() {
  global_windows* w = script_global_windows.get();
  const sc_info* info = script_info.get();
  if (!w || !w->global_unit_1 || !w->global_unit_1->global_unit) return;
  w->clan_0 = info && info->player_global_unit ? info->player_global_unit->clan : 0;
  w->clan_1 = w->global_unit_1->global_unit->clan;
  // The flag is set before the window's activation reads it.
  const int id = static_cast<int>(EnumGWN::war_peace_aply);
  ClassGWSit* entry = w->Entry(id);
  // The window is created early, without opening it, because the flag needs a component to be
  // written to. An existing window is reused.
  if (entry && !entry->window && entry->window_ui && entry->window_ui->Has())
    entry->window = w->CreateWindow(*entry->window_ui, false);
  if (entry && entry->window && !fight_window::SetFlag(*entry->window->gameObject(), "gwn_wp_aply", "war", true))
    eng::LogInfo("gwn_fight: window 32 has no war question yet; it opens as it is");
  w->OpenWindow(id);
}

void gwn_fight::Update() {
  global_windows* w = script_global_windows.get();
  if (!w) return;
  if (TakeDownPressed(button_back)) {
    w->Back();
  } else if (TakeDownPressed(button_units)) {
    w->type_units = EnumGwnTypeUnits::squad_other;
    if (w->select_list_index == 1) {
      // A row out of range or without a record leaves the manager's chosen unit as it was.
      if (auto r = fight_window::RecordAt(w->unit_1, w->list_index_1)) w->global_unit = r;
    } else if (w->select_list_index == 0) {
      if (auto r = fight_window::RecordAt(w->unit_0, w->list_index_0)) w->global_unit = r;
    }
    w->OpenWindow(static_cast<int>(EnumGWN::units));
    // Set after the opening call, so this is the value that stands: going back from the army view
    // is to lead to this window.
    w->back_level = static_cast<int>(EnumGWN::fight);
  } else if (TakeDownPressed(button_fight)) {
    // The test comes before booty and battle data are prepared, so a press that ends in the war
    // question leaves both untouched.
    if (!WarTest()) return AskForWar();
    if (sc_global_game* game = Game()) {
      // Both calls come before the settings window opens, because that window reads the game's
      // battle record when it activates.
      game->Booty();
      game->FightInfo();
    }
    w->OpenWindow(static_cast<int>(EnumGWN::fight_set));
  } else if (TakeDownPressed(button_auto_fight)) {
    if (!WarTest()) return AskForWar();
    // The advertisement follows the war test, so it is not requested when the press only leads to
    // the war question.
    if (M_Ads::sc_ads* ads = M_Ads::sc_ads::instance.get()) ads->ShowInterstitialAd(true);
    if (sc_global_game* game = Game()) {
      game->Booty();
      game->FightInfo();
    }
    w->OpenWindow(static_cast<int>(EnumGWN::auto_fight));
  } else if (TakeDownPressed(button_siege_camp)) {
    const sc_global_unit* met = w->global_unit_1.get();
    // The button itself is not hidden here, so the town test is made on the press; with no town
    // the press has no effect.
    if (met && fight_window::HasTownBuilding(*met)) w->SiegeCamp();
  }
}
