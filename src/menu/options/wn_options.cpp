/*
 * Moves the player's options between the window's controls, the stored settings and the running
 * scene. Activate fills the controls from the keys, Save writes them back, and Apply then has the
 * campaign map or the battle take them over. Two tables pair a control with its key, so loading
 * and storing stay in step; the graphics level goes through SetGraphics instead, because it is
 * shown 1-based and must exist in the quality table. Update rewrites the captions, previews the
 * volumes and polls the buttons last. Controls may be absent in a scene, so each use tests its
 * reference first.
 */
#include "menu/options/wn_options.h"

#include <algorithm>
#include <string>

#include "battle/game/manager/sc_game.h"
#include "battle/game/scenery/sc_fog.h"
#include "battle/game/scenery/sc_weather_new.h"
#include "battle/hud/windows.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/windows/global_windows.h"
#include "data/records/battle.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/settings.h"
#include "engine/window/quality.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_drop_down.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_slider.h"
#include "interface/widgets/gui_tumbler.h"
#include "interface/widgets/take_press.h"
#include "language/sc_language.h"
#include "menu/dressing/sc_menu_dressing.h"
#include "menu/options/sc_menu_controll.h"
#include "menu/sc_main_menu.h"

// In the order Save stores them.
const std::vector<wn_options::SliderKey>& wn_options::Sliders() {
  // Activate and Save both walk this table, so a slider added here is loaded and stored without
  // further code. The graphics slider is left out because its value is offset by one and has to
  // pass the checks in SetGraphics.
  static const std::vector<SliderKey> k = {{&wn_options::slider_fight_optimization, "fight_opt"},
                                           {&wn_options::slider_storm_blizzard, "storm_blizzard"},
                                           {&wn_options::slider_deaths, "deaths_count"},
                                           {&wn_options::slider_sensitivity, "sensitivity"},
                                           {&wn_options::slider_volume, "volume"},
                                           {&wn_options::slider_music_volume, "music_volume"}};
  return k;
}

// The switches are kept as 1 for on and 0 for off. A tumbler that a scene does not have is skipped
// on both ways, so its key keeps the value stored elsewhere.
const std::vector<wn_options::ToggleKey>& wn_options::Toggles() {
  static const std::vector<ToggleKey> k = {{&wn_options::toggle_postprocessing, "postprocessing"},
                                           {&wn_options::toggle_shadows, "shadows"},
                                           {&wn_options::toggle_fps, "fps"},
                                           {&wn_options::toggle_team_points, "team_points"},
                                           {&wn_options::toggle_horses, "horses"},
                                           {&wn_options::toggle_kills_list, "k_list_s"},
                                           {&wn_options::toggle_kills_list_online, "k_list_m"},
                                           {&wn_options::toggle_weapon_drop_shot, "s_wds"},
                                           {&wn_options::toggle_wn_food, "wn_food"},
                                           {&wn_options::toggle_wn_stamina, "wn_stamina"},
                                           {&wn_options::toggle_wn_animal_food, "wn_an_food"},
                                           {&wn_options::toggle_wn_ships, "wn_ships"}};
  return k;
}

namespace {

// Points into the info object without owning it, so the result is good only while that object
// lives. Callers must test for null and for an empty table separately.
const std::vector<std::shared_ptr<ClassQuality>>* QualityTable(const sc_info_simple* info) {
  return info ? &info->quality : nullptr;
}

// Compares addresses with the source of the one player the search returns. Without a player the
// answer is false, and the caller then sets the volume itself.
bool PlayedByMusic(const eng::AudioSource* source) {
  const musicScript* player = eng::Runtime::Get().FindObjectOfType<musicScript>();
  return player && player->audio_source.get() == source;
}

}  // namespace

// Also called by DefaultSettings to bring the controls in line with the keys it has just
// rewritten.
void wn_options::Activate() {
  // The level is shown 1-based, and the slider spans exactly the quality table, so its
  // caption always names a level.
  if (gui_slider* s = slider_graphics.get()) {
    // With a table of 15 levels the slider runs from 1 to 15. A stored 14 shows as 15; a stored 20
    // becomes 21 and is clamped to 15, so the next Save stores 14.
    const auto* table = QualityTable(script_info_simple.get());
    const int stored = eng::Settings::GetInt("graphics") + 1;
    if (table && !table->empty()) {
      s->min = 1;
      s->max = static_cast<int>(table->size());
      s->value = std::clamp(stored, s->min, s->max);
    } else {
      // No table to choose from here: the slider holds the stored level, so Save keeps it.
      s->min = s->max = s->value = stored;
    }
  }
  // Only the sensitivity has a fallback here. The other slider keys get their first values from
  // the main menu's StartOptions.
  for (const SliderKey& k : Sliders())
    if (gui_slider* s = (this->*k.slider).get())
      s->value = k.slider == &wn_options::slider_sensitivity ? eng::Settings::GetInt(k.key, kDefaultSensitivity)
                                                             : eng::Settings::GetInt(k.key);
  // Only a stored 1 counts as on; other numbers show as off, and Save then turns them into 0.
  for (const ToggleKey& k : Toggles())
    if (gui_tumbler* t = (this->*k.toggle).get()) t->pressed = eng::Settings::GetInt(k.key) == 1;
  if (gui_drop_down* d = dropdown_fps.get()) d->select_index = eng::Settings::GetInt("fps_type") == 1 ? 1 : 0;
}

// Takes the 0-based level, one less than the slider shows. The checks come before the first write,
// so a refused level leaves the key, the shared record and the engine untouched.
void wn_options::SetGraphics(int level) {
  const auto* table = QualityTable(script_info_simple.get());
  if (!table || table->empty()) return;  // a scene without the levels changes none
  // With 15 levels, 0 to 14 pass. An empty entry inside the table is refused as well, since it is
  // dereferenced below.
  if (level < 0 || level >= static_cast<int>(table->size()) || !(*table)[static_cast<size_t>(level)]) {
    eng::LogWarning("wn_options: no graphics level " + std::to_string(level) + "; the level stays");
    return;
  }
  eng::Settings::SetInt("graphics", level);
  const std::shared_ptr<ClassQuality>& q = (*table)[static_cast<size_t>(level)];
  // Shares the table's record instead of copying it, so a later change to that record is seen
  // through both.
  sc_info_simple::current_quality = q;
  eng::QualitySettings::SetQualityLevel(q->quality);
  // A set script_menu tells that the window runs in the main menu; only then is the older
  // controller looked up and handed the record.
  if (script_menu)
    if (sc_menu_controll* c = eng::Runtime::Get().FindObjectOfType<sc_menu_controll>()) c->SetQuality(*q);
}

// The order matters: the controls go into the keys, the level follows, the file is written with
// both, and Apply comes last because scene objects read the new keys. A failed write is only
// logged, so the running scene still gets the changes.
void wn_options::Save() {
  for (const SliderKey& k : Sliders())
    if (gui_slider* s = (this->*k.slider).get()) eng::Settings::SetInt(k.key, s->value);
  for (const ToggleKey& k : Toggles())
    if (gui_tumbler* t = (this->*k.toggle).get()) eng::Settings::SetInt(k.key, t->pressed ? 1 : 0);
  if (gui_drop_down* d = dropdown_fps.get()) eng::Settings::SetInt("fps_type", d->select_index == 1 ? 1 : 0);
  // Turns the 1-based slider back into the stored index: 15 becomes 14. Without a table
  // SetGraphics returns at once and the stored level survives.
  if (gui_slider* s = slider_graphics.get()) SetGraphics(s->value - 1);
  if (!eng::Settings::Save()) eng::LogWarning("wn_options: the settings could not be written");
  Apply();
}

// The references that are set decide which scene is served. The campaign map is tried first and
// ends the method; in the menu neither is set, so only the first two calls take effect.
void wn_options::Apply() {
  if (sc_info* info = script_info.get()) info->SetFPS();
  if (sc_info_simple* simple = script_info_simple.get()) simple->SetFightOpt();
  if (global_windows* g = script_global_windows.get()) {
    g->SetOptFPS();
    g->SetOptPostProcess();
    if (sc_global_game* game = sc_global_game::instance.get()) game->SetWaterQuality();
    return;
  }
  windows* w = script_windows.get();
  if (!w) return;
  // The battle re-reads what the options decide, in this order.
  w->SetOptFPS();
  // These calls need only the battle's window manager, so they run even when it has no game object
  // yet.
  w->SetOptPostProcess();
  w->SetShadows();
  sc_game* game = w->script_game.get();
  if (!game) return;
  game->SetWaterQuality();
  // The weather and the fog are held under more general types. An object of another type makes the
  // cast null and its step is skipped.
  if (auto* weather = dynamic_cast<sc_weather_new*>(game->script_weather.get())) weather->SetParticles();
  if (auto* fog = dynamic_cast<sc_fog*>(game->script_fog.get())) fog->SetFog();
  game->ActivateTeamPoints();
  game->SetAnimationParams();
  // These four are copied from the controls, which hold the values Save has just stored. A missing
  // control leaves the game's own value as it is.
  if (slider_deaths) game->deaths_count = slider_deaths->value;
  if (toggle_kills_list) game->offline_kills_list = toggle_kills_list->pressed;
  if (toggle_kills_list_online) game->online_kills_list = toggle_kills_list_online->pressed;
  if (toggle_weapon_drop_shot) game->weapon_drop_shot = toggle_weapon_drop_shot->pressed;
}

// The keys change at once, but neither the settings file nor the running scene is touched here;
// that waits for Save. The volumes are the exception, as the next Update takes them from the
// refreshed sliders.
void wn_options::DefaultSettings() {
  SetGraphics(sc_main_menu::kDefaultGraphics);
  // Where a key also stands in kIntDefaults of sc_main_menu.cpp the number is the same. Change
  // both together, or a first start and the Default button will disagree.
  static constexpr struct {
    const char* key;
    int value;
  } kDefaults[] = {{"fight_opt", 3},      {"storm_blizzard", 30}, {"deaths_count", 30}, {"postprocessing", 0},
                   {"shadows", 1},        {"sensitivity", 50},    {"volume", 50},       {"music_volume", 50},
                   {"team_points", 1},    {"horses", 1},          {"k_list_m", 1},      {"s_wds", 0},
                   {"wn_food", 1},        {"wn_stamina", 1},      {"wn_an_food", 1},    {"wn_ships", 1}};
  // Overwrites what is stored, unlike the menu's IntDefault, which fills only missing keys.
  for (const auto& d : kDefaults) eng::Settings::SetInt(d.key, d.value);
  Activate();
}

// Save reads this window's controls after BackRoot has run, so going back may hide the window but
// must not destroy it.
void wn_options::Back() {
  BackRoot();
  Save();
}

// Texts are set anew each frame, so a change of language shows without reopening the window.
void wn_options::Update() {
  const sc_language* lang = language.get();
  // Looks up a row of the options texts, with English wording as the fallback.
  const auto text = [lang](int row, const char* fallback) {
    return LanguageText(lang, &sc_language::menu_options, row, fallback);
  };
  if (label) label->text = LanguageText(lang, &sc_language::menu, 3, "Options");
  if (text_graphics) {
    std::string name;
    const auto* table = QualityTable(script_info_simple.get());
    // Without a slider the index is -1, which fails the range test below and leaves the name
    // empty.
    const int i = slider_graphics ? slider_graphics->value - 1 : -1;
    if (table && i >= 0 && i < static_cast<int>(table->size()) && (*table)[static_cast<size_t>(i)])
      name = text((*table)[static_cast<size_t>(i)]->name_index, "");
    text_graphics->text = text(17, "Graphics") + " - " + name;
  }
  if (label_sensitivity) label_sensitivity->text = text(3, "Sensitivity");
  if (label_fight_optimization) label_fight_optimization->text = text(35, "Optimization of battle");
  if (label_storm_blizzard) label_storm_blizzard->text = text(31, "Blizzard and storm");
  if (label_deaths) label_deaths->text = text(47, "Number of corpses");
  if (label_volume) label_volume->text = text(4, "Volume");
  if (label_music_volume) label_music_volume->text = text(5, "Music volume");
  if (label_fps) label_fps->text = text(54, "Switch to <30 FPS> if your phone is overheating or low FPS");
  // Pairs a tumbler with its text row. Tumblers that have no entry, such as toggle_horses, keep
  // the text they already carry.
  struct Caption {
    eng::Ref<gui_tumbler> wn_options::*toggle;
    int row;
    const char* fallback;
  };
  static const Caption kCaptions[] = {{&wn_options::toggle_postprocessing, 32, "post-Processing"},
                                      {&wn_options::toggle_shadows, 14, "Shadows"},
                                      {&wn_options::toggle_team_points, 30, "Mark friends and enemies"},
                                      {&wn_options::toggle_kills_list, 48, "Kills list in ofline"},
                                      {&wn_options::toggle_kills_list_online, 49, "Kills list in online"},
                                      {&wn_options::toggle_weapon_drop_shot, 50, "Shot on button release"},
                                      {&wn_options::toggle_wn_food, 51, "Hunger among the soldiers"},
                                      {&wn_options::toggle_wn_animal_food, 52, "Hunger among animals"},
                                      {&wn_options::toggle_wn_ships, 53, "Shortage of ships"}};
  for (const Caption& c : kCaptions)
    if (gui_tumbler* t = (this->*c.toggle).get()) t->text = text(c.row, c.fallback);
  if (button_save) button_save->text = LanguageText(lang, &sc_language::game_menu, 1, "Save");
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, 2, "Back");
  if (button_default) button_default->text = text(2, "Default");
  // The volumes are heard while their sliders move.
  if (slider_volume) eng::AudioListener::volume = static_cast<float>(slider_volume->value) * 0.01f;
  if (slider_music_volume) {
    // A slider at 50 gives 0.5. The value is shared by the music players, so it is set even when
    // the menu has no source of its own.
    musicScript::volume = static_cast<float>(slider_music_volume->value) * 0.01f;
    // A source a music player drives already follows the shared volume, times its track's
    // own loudness; setting it here too would make it flicker between the two.
    if (sc_main_menu* menu = script_menu.get())
      if (eng::AudioSource* music = menu->audio_source.get(); music && !PlayedByMusic(music))
        music->volume = musicScript::volume;
  }
  if (TakeDownPressed(button_save.get())) Save();
  if (TakeDownPressed(button_default.get())) DefaultSettings();
  // Checked last because it leaves the window; nothing after it in this frame depends on the
  // window still being shown.
  if (TakeDownPressed(button_back.get())) Back();
}

void wn_options::Reflect(eng::TypeBuilder<wn_options>& t) {
  using T = wn_options;
  // The strings are the names the members are registered under, so renaming a member in C++ should
  // leave its string alone wherever data or callers use that name.
  t.Field("label", &T::label)
      .Field("label_sensitivity", &T::label_sensitivity)
      .Field("text_graphics", &T::text_graphics)
      .Field("label_fight_optimization", &T::label_fight_optimization)
      .Field("label_storm_blizzard", &T::label_storm_blizzard)
      .Field("label_deaths", &T::label_deaths)
      .Field("label_volume", &T::label_volume)
      .Field("label_music_volume", &T::label_music_volume)
      .Field("label_fps", &T::label_fps)
      .Field("slider_graphics", &T::slider_graphics)
      .Field("slider_fight_optimization", &T::slider_fight_optimization)
      .Field("slider_storm_blizzard", &T::slider_storm_blizzard)
      .Field("slider_deaths", &T::slider_deaths)
      .Field("slider_sensitivity", &T::slider_sensitivity)
      .Field("slider_volume", &T::slider_volume)
      .Field("slider_music_volume", &T::slider_music_volume)
      .Field("toggle_postprocessing", &T::toggle_postprocessing)
      .Field("toggle_shadows", &T::toggle_shadows)
      .Field("toggle_fps", &T::toggle_fps)
      .Field("toggle_team_points", &T::toggle_team_points)
      .Field("toggle_horses", &T::toggle_horses)
      .Field("toggle_kills_list", &T::toggle_kills_list)
      .Field("toggle_kills_list_online", &T::toggle_kills_list_online)
      .Field("toggle_weapon_drop_shot", &T::toggle_weapon_drop_shot)
      .Field("toggle_wn_food", &T::toggle_wn_food)
      .Field("toggle_wn_stamina", &T::toggle_wn_stamina)
      .Field("toggle_wn_animal_food", &T::toggle_wn_animal_food)
      .Field("toggle_wn_ships", &T::toggle_wn_ships)
      .Field("dropdown_fps", &T::dropdown_fps)
      .Field("button_save", &T::button_save)
      .Field("button_back", &T::button_back)
      .Field("button_default", &T::button_default)
      .Method("Save", &T::Save)
      .Method("DefaultSettings", &T::DefaultSettings)
      .Method("Back", &T::Back);
}
ENG_DEFINE_COMPONENT(wn_options)
