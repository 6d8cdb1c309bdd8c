// The battle settings window: the stored options and the hand-over into the battle scene.
#include "campaign/windows/gwn_fight_set.h"

#include <string>

#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_links.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/io/settings.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_button_simple.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_slider.h"
#include "interface/widgets/gui_tumbler.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"

namespace fight_settings {

// The two defaults serve twice: when nothing is stored yet, and when a window without the slider
// saves its options.
constexpr int kScaleDefault = 30;
constexpr int kDistanceDefault = 2;

// A weapon toggle's key; the stored 1 means the weapon takes part, so the toggle shows
// unpressed only then.
struct Weapon {
  // A pointer to member lets one table drive both loading and saving, so a toggle and its key
  // cannot drift apart. A new weapon needs only one more row.
  eng::Ref<gui_button_active> gwn_fight_set::*toggle;
  const char* key;
};
constexpr Weapon kWeapons[] = {{&gwn_fight_set::lab_catapults, "catapults_active"},
                               {&gwn_fight_set::lab_rams, "rams_active"},
                               {&gwn_fight_set::lab_towers, "towers_active"},
                               {&gwn_fight_set::lab_fire_stone, "fire_stone_active"},
                               {&gwn_fight_set::lab_in_tower, "in_tower_active"}};

}  // namespace fight_settings

FightSetCounts HandOverCounts(const sc_fight_info* fi) {
  FightSetCounts c;
  if (!fi) return c;
  const ClassFightTeam* team = !fi->team_set.empty() ? fi->team_set[0].get() : nullptr;
  // Catapults are listed on the battle record itself, while rams, towers and stones belong to team
  // 0 and are filled only if that team exists.
  c.catapults = fi->siege_weapon_0.size();
  if (team) {
    // Both kinds of ram go under one figure: 2 of the first and 1 of the second show as 3.
    c.rams = team->siege_ram.size() + team->siege_ram2.size();
    c.towers = team->siege_tower.size();
    c.stones = team->fire_stone;
  }
  return c;
}

const sc_fight_info* HandOverRecord(const sc_global_game* game, const global_windows* w) {
  const sc_fight_info* fi = game ? game->script_fight.get() : nullptr;
  // The manager's game is asked when the given game is missing or holds no battle record; the
  // result may still be null.
  if (!fi && w && w->script_game) fi = w->script_game->script_fight.get();
  return fi;
}

// Only a missing army in the first slot of the player's side refuses the battle. Without a game or
// campaign data the matching steps are skipped and the result is still true.
bool StartCampaignBattle(global_windows* w, sc_global_game* game, sc_info* info, const char* window) {
  if (!w || w->unit_0.empty() || !w->unit_0[0]) {
    eng::LogError(std::string(window) + ": no army on the player's side; no battle");
    return false;
  }
  if (game) {
    game->SetLandscape();
    // War is declared before the save below, so the saved campaign already contains it. The first
    // slot was checked above, which makes the dereference valid.
    game->DeclareWar(w->unit_0[0].get(), w->unit_1);
    // Messages already on the record are dropped, so the coming battle starts with an empty list.
    if (game->script_fight) game->script_fight->fight_messages.clear();
  }
  if (info) info->Save();
  return true;
}

void gwn_fight_set::Activate() {
  using namespace fight_settings;
  global_windows* w = gwn::Manager(script_windows);
  if (sla_fight_scale) sla_fight_scale->value = eng::Settings::GetInt("fight_scale", kScaleDefault);
  if (sla_fight_dis) sla_fight_dis->value = eng::Settings::GetInt("fight_dis", kDistanceDefault);
  if (tumb_fight_time) tumb_fight_time->pressed = eng::Settings::GetInt("fight_time", 0) == 1;
  if (const sc_fight_info* fi = HandOverRecord(gwn::Game(script_game), w)) {
    const FightSetCounts c = HandOverCounts(fi);
    // A missing toggle is skipped, so a layout may leave out some weapons.
    const auto count = [](gui_button_active* b, size_t n) {
      if (b) b->text = std::to_string(n);
    };
    count(lab_catapults.get(), c.catapults);
    count(lab_rams.get(), c.rams);
    count(lab_towers.get(), c.towers);
    if (lab_fire_stone) lab_fire_stone->text = std::to_string(c.stones);
  } else {
    eng::LogWarning("gwn_fight_set: no battle hand-over record; the weapon counts stay");
  }
  // The toggle is the reverse of the stored value: 1 gives unpressed, 0 gives pressed. With
  // nothing stored the default 0 applies, so the weapons start pressed, that is, left out.
  for (const Weapon& k : kWeapons)
    if (gui_button_active* b = (this->*k.toggle).get()) b->pressed = eng::Settings::GetInt(k.key, 0) != 1;
}

void gwn_fight_set::Update() {
  global_windows* w = gwn::Manager(script_windows);
  const sc_language* lang = gwn::Language(language, w);
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, button_back->text);
  if (button_fight) button_fight->text = LanguageText(lang, &sc_language::gwn_other, 7, button_fight->text);
  if (label_0 && sla_fight_scale)
    label_0->text = LanguageText(lang, &sc_language::menu_options, 11, "Battle size") + " - " +
                    std::to_string(sla_fight_scale->value);
  // The slider's value picks the language row for the distance: the default 2 reads row 51 + 2 =
  // 53. A wider slider range needs further rows there.
  if (label_fight_dis && sla_fight_dis)
    label_fight_dis->text = LanguageText(lang, &sc_language::gwn_other, 50, "Battle distance") + " - " +
                            LanguageText(lang, &sc_language::gwn_other, 51 + sla_fight_dis->value);
  if (tumb_fight_time) tumb_fight_time->text = LanguageText(lang, &sc_language::gwn_other, 69, tumb_fight_time->text);
  if (!w) return;
  // Left set: the scene is replaced.
  if (button_fight && button_fight->down_pressed) return Fight();
  if (TakeDownPressed(button_back)) w->Back();
}

void gwn_fight_set::Fight() {
  using namespace fight_settings;
  global_windows* w = gwn::Manager(script_windows);
  sc_global_game* game = gwn::Game(script_game);
  sc_info* info = gwn::Info(script_info, w);
  if (!StartCampaignBattle(w, game, info, "gwn_fight_set")) {
    // Update leaves the press standing, so after a refusal it is cleared here; otherwise the next
    // update would try and log again.
    if (button_fight) button_fight->down_pressed = false;
    return;
  }
  // The options are stored only once the battle is sure to start; leaving by the back button keeps
  // the earlier values.
  eng::Settings::SetInt("fight_scale", sla_fight_scale ? sla_fight_scale->value : kScaleDefault);
  eng::Settings::SetInt("fight_dis", sla_fight_dis ? sla_fight_dis->value : kDistanceDefault);
  eng::Settings::SetInt("fight_time", tumb_fight_time && tumb_fight_time->pressed ? 1 : 0);
  for (const Weapon& k : kWeapons) {
    const gui_button_active* b = (this->*k.toggle).get();
    // Turns the toggle back into the stored form, the mirror of the reading in Activate: unpressed
    // writes 1, pressed or missing writes 0.
    eng::Settings::SetInt(k.key, b && !b->pressed ? 1 : 0);
  }
  // Loading the level comes last, after the campaign is saved and the options are written, because
  // it replaces the scene this window belongs to.
  w->LoadLevel(w->level);
}
