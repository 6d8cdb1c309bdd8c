/*
 * Moves battle options between the stored settings and the form's controls. Activate fills the
 * controls from the store and shows the counts taken from the hand-over record, Update keeps the
 * distance caption in step with its slider, and Fight writes the controls back before loading the
 * level. Activate and Fight walk the same switch table, so a toggle is read and written under one
 * key. Nothing is stored while the player is still changing controls, so leaving through Back
 * keeps the earlier settings.
 */
#include "campaign/windows/wn_fight_settings.h"

#include <string>

#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "campaign/windows/gwn_fight_set.h"
#include "data/sc_info.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/selectables.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/io/settings.h"
#include "language/sc_language.h"

namespace {

// The switches in the order Fight stores them.
struct Switch {
  // A pointer to member, not a toggle: it is applied to a window with this->*k.toggle, which lets
  // one constant table serve any instance.
  eng::Ref<eng::UI::Toggle> wn_fight_settings::*toggle;
  const char* key;
};
// The keys do not follow the toggle names, for instance toggle_intower is stored as
// "in_tower_active". Changing a key makes the next Activate miss the stored value and fall back to
// off.
constexpr Switch kSwitches[] = {{&wn_fight_settings::toggle_fight_time, "fight_time"},
                                {&wn_fight_settings::toggle_intower, "in_tower_active"},
                                {&wn_fight_settings::toggle_tactic, "tactic"},
                                {&wn_fight_settings::toggle_catapult, "catapults_active"},
                                {&wn_fight_settings::toggle_ram, "rams_active"},
                                {&wn_fight_settings::toggle_tower, "towers_active"},
                                {&wn_fight_settings::toggle_fire, "fire_stone_active"}};

void Show(eng::UI::Text* t, long long n) {
  if (t) t->text = std::to_string(n);
}

}  // namespace

void wn_fight_settings::Activate() {
  // Setting the value without notifying keeps this initial fill from being reported as a change
  // made by the player.
  if (eng::UI::Slider* s = slider_fight_scale.get()) s->SetValueWithoutNotify(static_cast<float>(eng::Settings::GetInt("fight_scale", 50)));
  if (eng::UI::Slider* s = slider_fight_distance.get()) s->SetValueWithoutNotify(static_cast<float>(eng::Settings::GetInt("fight_dis", 2)));
  // Only a stored 1 turns a switch on; a missing key gives 0, and any other number also shows as
  // off.
  for (const Switch& k : kSwitches)
    if (eng::UI::Toggle* t = (this->*k.toggle).get()) t->SetIsOnWithoutNotify(eng::Settings::GetInt(k.key, 0) == 1);
  global_windows* w = script_global_windows.get();
  const sc_fight_info* record = HandOverRecord(w ? w->script_game.get() : nullptr, w);
  const FightSetCounts c = HandOverCounts(record);
  Show(text_catapults.get(), static_cast<long long>(c.catapults));
  Show(text_rams.get(), static_cast<long long>(c.rams));
  Show(text_towers.get(), static_cast<long long>(c.towers));
  Show(text_stones.get(), c.stones);
}

void wn_fight_settings::Update() {
  eng::UI::Text* t = text_fight_distance.get();
  if (!t) return;
  // The cast drops the fraction, so 2.9 counts as 2. Distance 2 then picks text entry 51 + 2 = 53,
  // while entry 50 is the caption in front of it.
  const int d = slider_fight_distance ? static_cast<int>(slider_fight_distance->value) : 2;
  const sc_language* lang = language ? language.get() : sc_language::instance.get();
  t->text = LanguageText(lang, &sc_language::gwn_other, 50, "Battle distance") + " - " +
            LanguageText(lang, &sc_language::gwn_other, 51 + d, "");
}

void wn_fight_settings::Fight() {
  global_windows* w = script_global_windows.get();
  sc_global_game* game = w ? w->script_game.get() : nullptr;
  // The map prepares the record before the encounter window opens this one; without it
  // (or its team set) there is nothing to hand the battle.
  const sc_fight_info* record = HandOverRecord(game, w);
  if (!record || record->team_set.empty()) {
    eng::LogError("wn_fight_settings: no prepared battle hand-over; no battle");
    return;
  }
  // The window's own script_info is preferred, with the one held by the map's windows as the
  // fallback. A failed start returns before any setting is written, so the stored options stay as
  // they were.
  if (!StartCampaignBattle(w, game, script_info ? script_info.get() : (w ? w->script_info.get() : nullptr),
                           "wn_fight_settings"))
    return;
  eng::Settings::SetInt("fight_scale", slider_fight_scale ? static_cast<int>(slider_fight_scale->value) : 50);
  eng::Settings::SetInt("fight_dis", slider_fight_distance ? static_cast<int>(slider_fight_distance->value) : 2);
  for (const Switch& k : kSwitches) {
    const eng::UI::Toggle* t = (this->*k.toggle).get();
    // A toggle absent from the form is stored as 0, which overwrites an earlier 1 under that key.
    eng::Settings::SetInt(k.key, t && t->isOn ? 1 : 0);
  }
  // Loading comes last so that the new settings are already stored when the level starts.
  w->LoadLevel(w->level);
}

void wn_fight_settings::Back() {
  if (global_windows* w = script_global_windows.get()) w->Back();
}

void wn_fight_settings::Reflect(eng::TypeBuilder<wn_fight_settings>& t) {
  using T = wn_fight_settings;
  // script_global_windows, script_info and language are used above but not declared by this class;
  // they come from sc_window and are not listed here.
  t.Field("slider_fight_scale", &T::slider_fight_scale)
      .Field("slider_fight_distance", &T::slider_fight_distance)
      .Field("toggle_fight_time", &T::toggle_fight_time)
      .Field("toggle_intower", &T::toggle_intower)
      .Field("toggle_tactic", &T::toggle_tactic)
      .Field("toggle_catapult", &T::toggle_catapult)
      .Field("toggle_ram", &T::toggle_ram)
      .Field("toggle_tower", &T::toggle_tower)
      .Field("toggle_fire", &T::toggle_fire)
      .Field("text_fight_distance", &T::text_fight_distance)
      .Field("text_catapults", &T::text_catapults)
      .Field("text_rams", &T::text_rams)
      .Field("text_towers", &T::text_towers)
      .Field("text_stones", &T::text_stones)
      .Method("Fight", &T::Fight)
      .Method("Back", &T::Back);
}
ENG_DEFINE_COMPONENT(wn_fight_settings)
