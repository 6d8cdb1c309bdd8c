/*
 * Carries the battle options between the stored settings, the window's controls and the main menu.
 * Opening fills the sliders and toggles from the stored keys, but takes landscape and weather from
 * the menu object. While the window is open, the distance caption follows its slider each frame.
 * Play runs the other way: it writes the keys, sets the game mode, copies catapults, landscape and
 * weather to the menu, and then has the menu save its options and start the game.
 */
#include "menu/wn_cb_settings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/records/battle.h"
#include "data/sc_info_simple.h"
#include "engine/canvas/graphics.h"
#include "engine/canvas/selectables.h"
#include "engine/core/fields.h"
#include "engine/io/settings.h"
#include "language/sc_language.h"
#include "menu/sc_main_menu.h"

namespace {

// The fraction is dropped, so 2.7 gives 2; a missing slider reads as 0.
int Whole(const eng::UI::Slider* s) { return s ? static_cast<int>(s->value) : 0; }

// The key is tested for presence, so a stored 0 is kept and only a key that was never written
// takes the missing value. Setting without notification keeps the slider's change handlers from
// running while the window fills.
void SetSlider(eng::UI::Slider* s, const char* key, int missing) {
  if (s) s->SetValueWithoutNotify(static_cast<float>(eng::Settings::HasKey(key) ? eng::Settings::GetInt(key) : missing));
}

void SetToggle(eng::UI::Toggle* t, bool on) {
  if (t) t->SetIsOnWithoutNotify(on);
}

// A missing toggle reads as off.
int On(const eng::UI::Toggle* t) { return t && t->isOn ? 1 : 0; }

}  // namespace

void wn_cb_settings::Activate() {
  const sc_language* lang = language.get();
  // The chosen map: "Map - Field".
  const int map = script_info_simple ? script_info_simple->current_map : 0;
  if (txt_caption)
    txt_caption->text = LanguageText(lang, &sc_language::menu_window, 22, "Map") + " - " +
                        LanguageText(lang, &sc_language::map, map);
  if (txt_back) txt_back->text = LanguageText(lang, &sc_language::menu_button, 2, "Back");
  if (txt_play) txt_play->text = LanguageText(lang, &sc_language::menu_button, 3, "Play");

  SetSlider(slider_fight_scale.get(), "fight_scale", 50);
  SetSlider(slider_fight_distance.get(), "fight_dis", 2);
  SetSlider(slider_catapults.get(), "fight_catapults", 10);
  SetToggle(toggle_fight_time.get(), eng::Settings::GetInt("fight_time") == 1);
  SetToggle(dropdown_intower.get(), eng::Settings::GetInt("in_tower_active") == 1);
  // This toggle is inverted: on stands for a stored 0, and Play writes it back the same way round.
  SetToggle(dropdown_tactic_team.get(), eng::Settings::GetInt("tactic_team") == 0);
  SetToggle(dropdown_ram.get(), eng::Settings::GetInt("rams_active") == 1);
  SetToggle(dropdown_tower.get(), eng::Settings::GetInt("towers_active") == 1);
  SetToggle(dropdown_fire.get(), eng::Settings::GetInt("fire_stone_active") == 1);

  if (eng::UI::Dropdown* d = dropdown_landscape.get()) {
    static const char* kLandscapes[] = {"Plain",       "Snowy plain", "Desert plain",    "Hills",           "Snowy hills",
                                        "Desert hills", "Mountains",   "Snowy mountains", "Desert mountains"};
    // The random entry takes option 0, which shifts each landscape up by one: Hills is index 3 in
    // the table and option 4 in the list.
    std::vector<std::string> names = {LanguageText(lang, &sc_language::menu_window, 27, "Random landscape")};
    for (int i = 0; i < 9; ++i) names.push_back(LanguageText(lang, &sc_language::landscape, i, kLandscapes[i]));
    // The old options go first, otherwise each opening would append another set to the list.
    d->ClearOptions();
    d->AddOptions(names);
  }
  if (eng::UI::Dropdown* d = dropdown_weather.get()) {
    d->ClearOptions();
    d->AddOptions({LanguageText(lang, &sc_language::menu_window, 28, "Random weather"),
                   LanguageText(lang, &sc_language::menu_window, 29, "Sunny"),
                   LanguageText(lang, &sc_language::menu_window, 30, "Precipitation")});
  }
  // The options must be filled before this point, because the menu's landscape and weather are
  // indices into them.
  if (sc_main_menu* menu = script_menu.get()) {
    if (eng::UI::Dropdown* d = dropdown_landscape.get()) d->SetValueWithoutNotify(menu->landscape);
    if (eng::UI::Dropdown* d = dropdown_weather.get()) d->SetValueWithoutNotify(menu->weather);
  }
  // The values were set silently and the option texts rebuilt, possibly in another language, so
  // the closed drop-downs are told to redraw their caption.
  if (dropdown_landscape) dropdown_landscape->RefreshShownValue();
  if (dropdown_weather) dropdown_weather->RefreshShownValue();
}

void wn_cb_settings::Update() {
  if (!text_fight_distance) return;
  const sc_language* lang = language.get();
  static const char* kDistances[] = {"Near", "Average", "Far"};
  // The clamp keeps both the fallback name and the language row in range: a slider at 2 gives Far
  // and row 53, and a value of 5 would give the same.
  const int d = std::clamp(Whole(slider_fight_distance.get()), 0, 2);
  text_fight_distance->text = LanguageText(lang, &sc_language::gwn_other, 50, "Battle distance") + " - " +
                              LanguageText(lang, &sc_language::gwn_other, 51 + d, kDistances[d]);
}

void wn_cb_settings::Play() {
  eng::Settings::SetInt("fight_scale", Whole(slider_fight_scale.get()));
  eng::Settings::SetInt("fight_dis", Whole(slider_fight_distance.get()));
  eng::Settings::SetInt("fight_catapults", Whole(slider_catapults.get()));
  eng::Settings::SetInt("fight_time", On(toggle_fight_time.get()));
  eng::Settings::SetInt("in_tower_active", On(dropdown_intower.get()));
  eng::Settings::SetInt("rams_active", On(dropdown_ram.get()));
  eng::Settings::SetInt("towers_active", On(dropdown_tower.get()));
  eng::Settings::SetInt("fire_stone_active", On(dropdown_fire.get()));
  // The reverse of the reading in Activate: on stores 0, off stores 1.
  eng::Settings::SetInt("tactic_team", On(dropdown_tactic_team.get()) ? 0 : 1);
  if (sc_info_simple* simple = script_info_simple.get()) simple->current_game_mod = EnumGameMod::CustomBattle;
  // The settings and the game mode are already written here; without a menu there is just no
  // battle to start.
  sc_main_menu* menu = script_menu.get();
  if (!menu) return;
  // The menu gets the same whole number that was stored above. A control that is missing leaves
  // the menu's own value as it was.
  if (slider_catapults) menu->max_catapults = Whole(slider_catapults.get());
  if (dropdown_landscape) menu->landscape = dropdown_landscape->value;
  if (dropdown_weather) menu->weather = dropdown_weather->value;
  // The menu's fields have to be set before this call and the start, since both work on the menu
  // object.
  menu->SaveMainOptions();
  menu->PlayGame();
}

void wn_cb_settings::Back() { BackRoot(); }

void wn_cb_settings::Reflect(eng::TypeBuilder<wn_cb_settings>& t) {
  using T = wn_cb_settings;
  t.Field("txt_caption", &T::txt_caption)
      .Field("txt_back", &T::txt_back)
      .Field("txt_play", &T::txt_play)
      .Field("slider_fight_scale", &T::slider_fight_scale)
      .Field("slider_fight_distance", &T::slider_fight_distance)
      .Field("slider_catapults", &T::slider_catapults)
      .Field("dropdown_landscape", &T::dropdown_landscape)
      .Field("dropdown_weather", &T::dropdown_weather)
      .Field("toggle_fight_time", &T::toggle_fight_time)
      .Field("dropdown_intower", &T::dropdown_intower)
      .Field("dropdown_tactic_team", &T::dropdown_tactic_team)
      .Field("dropdown_ram", &T::dropdown_ram)
      .Field("dropdown_tower", &T::dropdown_tower)
      .Field("dropdown_fire", &T::dropdown_fire)
      .Field("text_fight_distance", &T::text_fight_distance)
      .Method("Play", &T::Play)
      .Method("Back", &T::Back);
}
ENG_DEFINE_COMPONENT(wn_cb_settings)
