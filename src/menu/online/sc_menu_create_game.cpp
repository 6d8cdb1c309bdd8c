/*
 * Carries the settings of the room creation window between its widgets and the main menu. Activate
 * fills the sliders, lists and switch from the menu's values; Update copies the name, password and
 * bows back each frame, and the rest when the play button goes down, before it calls StartGame. A
 * clan list holds positions in the list from AllowedClans, not clan numbers, so both methods must
 * see that list in the same order.
 */
#include "menu/online/sc_menu_create_game.h"

#include <algorithm>
#include <string>

#include "data/records/battle.h"
#include "data/records/world.h"
#include "data/sc_info_simple.h"
#include "engine/core/fields.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_drop_down.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_mobile_label.h"
#include "interface/widgets/gui_slider.h"
#include "interface/widgets/gui_tumbler.h"
#include "language/sc_language.h"

namespace {

// Rows of the menu window texts.
constexpr int kCreatePlayRow = 3, kCreatePlayersRow = 7, kCreateBotsRow = 8, kCreateRandomLandscapeRow = 27,
              kCreateWeatherRow = 28;
// More bots than this in all listed rooms lowers the online limit.
constexpr int kCreateBusyBots = 300;

std::string CreateText(const sc_language* l, int row, const char* english) {
  return LanguageText(l, &sc_language::menu_window, row, english);
}

// A row of an array table (the shop objects' names), or `fallback`.
std::string ShopText(const sc_language* l, size_t table, int row, const char* fallback) {
  // The fallback covers a missing language, table or row, so a label still gets a readable text.
  if (!l || table >= l->shop_objects.size() || !l->shop_objects[table]) return fallback;
  const ClassLanguage& t = *l->shop_objects[table];
  const int lang = sc_language::TableLanguage(l->language);
  if (static_cast<size_t>(lang) >= t.language.size() || !t.language[static_cast<size_t>(lang)] ||
      static_cast<size_t>(row) >= t.language[static_cast<size_t>(lang)]->text.size())
    return fallback;
  return l->GetText(t, row);
}

void SetText(const eng::Ref<gui_label>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

// Offline the limit is 100. Online, 300 listed bots still allow 50, while 301 bring it down to 10.
int sc_menu_create_game::BotsMaximum(bool online, int bots_listed) {
  if (!online) return 100;
  return bots_listed > kCreateBusyBots ? 10 : 50;
}

// The clans for the chosen era and game mode, or an empty list when either has no entry. Their
// order gives the drop-down positions their meaning.
std::vector<int> sc_menu_create_game::AllowedClans() const {
  const sc_info_simple* info = script_info_simple.get();
  if (!info) return {};
  const size_t era = static_cast<size_t>(info->current_mod);
  const int mode = static_cast<int>(info->current_game_mod);
  // A negative era turns into a huge size_t in the cast, so the size test catches it too.
  if (era >= info->mod.size() || !info->mod[era] || mode < 0 ||
      static_cast<size_t>(mode) >= info->mod[era]->clan_mod.size() || !info->mod[era]->clan_mod[static_cast<size_t>(mode)])
    return {};
  return info->mod[era]->clan_mod[static_cast<size_t>(mode)]->value;
}

// Fills only the references still empty. The menu is found first because the other two are taken
// from it; the language falls back to the shared instance.
void sc_menu_create_game::FindServices() {
  if (!script_menu) script_menu = gameObject()->GetComponentInParent<sc_main_menu>();
  if (!script_language) script_language = script_menu && script_menu->language ? script_menu->language.get()
                                                                               : sc_language::instance.get();
  if (!script_info_simple && script_menu) script_info_simple = script_menu->script_info_simple;
}

void sc_menu_create_game::Activate() {
  FindServices();
  sc_main_menu* menu = script_menu.get();
  sc_info_simple* info = script_info_simple.get();
  if (!menu || !info) return;
  const sc_language* l = script_language.get();
  if (label_game_name) label_game_name->text = menu->room_name;
  if (tumbler_bows) tumbler_bows->pressed = menu->bows;
  const auto set = [](const eng::Ref<gui_slider>& s, int v) {
    if (s) s->value = std::clamp(v, s->min, s->max);
  };
  // The maximum has to be set before the value, because the value is clamped to it: 80 saved bots
  // become 50 when the online limit is 50.
  if (slider_maxbots) slider_maxbots->max = BotsMaximum(menu->multiplayer, menu->bots_count);
  set(slider_maxplayers, menu->max_players);
  set(slider_maxbots, menu->bots);
  set(slider_horses, menu->max_horses);
  set(slider_catapults, menu->max_catapults);
  // The clans of the era and mode, in the clan's colour; only as many as the map has teams.
  const std::vector<int> allowed = AllowedClans();
  const ClassGameMap* map = info->current_map >= 0 && static_cast<size_t>(info->current_map) < info->map.size()
                                ? info->map[static_cast<size_t>(info->current_map)].get()
                                : nullptr;
  // With no valid map there are no teams, so every clan list below is disabled.
  const int teams = map ? map->teams : 0;
  for (size_t i = 0; i < drop_clan.size(); ++i) {
    gui_drop_down* d = drop_clan[i].get();
    if (!d) continue;
    d->Reset();
    for (int c : allowed) {
      const ClassClanSimple* clan =
          c >= 0 && static_cast<size_t>(c) < info->clan.size() ? info->clan[static_cast<size_t>(c)].get() : nullptr;
      // A clan that cannot be found still gets a "?" entry. Skipping it would shift the later
      // positions away from those in the allowed list.
      d->names.push_back(clan ? LanguageText(l, &sc_language::clan_name, clan->name_index, clan->name) : "?");
      d->colors.push_back(clan ? clan->color : eng::Color::white());
    }
    const bool used = static_cast<int>(i) < teams;
    d->SetEnabled(used);
    // A used list starts at its first clan, or at -1, nothing chosen, if it offers none.
    d->select_index = used ? (d->none ? -1 : 0) : -1;
  }
  if (gui_drop_down* d = drop_landscape.get()) {
    // Entry 0 is the random choice, so the landscape texts lie one row lower: entry 2 reads row 1.
    // An entry's present name serves as its fallback.
    for (size_t k = 0; k < d->names.size(); ++k)
      d->names[k] = k == 0 ? CreateText(l, kCreateRandomLandscapeRow, "Random landscape")
                           : LanguageText(l, &sc_language::landscape, static_cast<int>(k) - 1, d->names[k]);
    d->select_index = menu->landscape;
  }
  if (gui_drop_down* d = drop_weather.get()) {
    static const char* const kWeather[] = {"Random weather", "Sunny", "Precipitation"};
    // The three names are written by index below, so a shorter list is lengthened first.
    if (d->names.size() < 3) d->names.resize(3);
    for (int k = 0; k < 3; ++k) d->names[static_cast<size_t>(k)] = CreateText(l, kCreateWeatherRow + k, kWeather[k]);
    d->select_index = menu->weather;
  }
}

void sc_menu_create_game::Update() {
  sc_main_menu* menu = script_menu.get();
  if (!menu) return;
  const sc_language* l = script_language.get();
  if (label_game_name) menu->room_name = label_game_name->text;
  if (label_password) menu->password = label_password->text;
  if (tumbler_bows) menu->bows = tumbler_bows->pressed;
  // The texts are looked up again each frame, so a change of language shows while the window is
  // open.
  if (but_play) but_play->text = CreateText(l, kCreatePlayRow, "Play");
  SetText(label_maxplayers, CreateText(l, kCreatePlayersRow, "Maximum number of players"));
  SetText(label_maxbots, CreateText(l, kCreateBotsRow, "Number of bots"));
  SetText(label_horses, ShopText(l, 3, 0, "Horses"));
  SetText(label_catapults, ShopText(l, 2, 1, "catapults"));
  // Everything below runs only on the press itself, and only while the button is visible in an
  // active window.
  if (!but_play || !but_play->down_pressed || !but_play->gameObject()->activeInHierarchy()) return;
  if (slider_maxplayers) menu->max_players = slider_maxplayers->value;
  if (slider_maxbots) {
    menu->bots = slider_maxbots->value;
    // The limit is stored with the value, since it depends on how many bots the listed rooms held
    // when the window was opened.
    menu->max_bots = slider_maxbots->max;
  }
  if (slider_horses) menu->max_horses = slider_horses->value;
  if (slider_catapults) menu->max_catapults = slider_catapults->value;
  // Nothing selected (-1) becomes 0, the random entry; the weather below follows the same rule.
  if (drop_landscape) menu->landscape = std::max(drop_landscape->select_index, 0);
  if (drop_weather) menu->weather = std::max(drop_weather->select_index, 0);
  const std::vector<int> allowed = AllowedClans();
  // Goes through the menu's slots rather than the lists, so a slot without a usable list is reset
  // to 0 and keeps no clan from an earlier game.
  for (size_t i = 0; i < menu->current_clans.size(); ++i) {
    const gui_drop_down* d = i < drop_clan.size() ? drop_clan[i].get() : nullptr;
    const int at = d && d->enabled() ? d->select_index : -1;
    // Turns the position into a clan number: with 3, 5, 8 allowed, position 1 stores 5.
    menu->current_clans[i] = at >= 0 && static_cast<size_t>(at) < allowed.size() ? allowed[static_cast<size_t>(at)] : 0;
  }
  // StartGame reads the menu's fields, so all the copying above must come first. The options are
  // saved afterwards even if it returned early.
  menu->StartGame();
  menu->SaveMainOptions();
}

void sc_menu_create_game::Reflect(eng::TypeBuilder<sc_menu_create_game>& t) {
  using T = sc_menu_create_game;
  // drop_clan is a whole list whose order matters: entry i belongs to team slot i in both Activate
  // and Update.
  t.Field("script_menu", &T::script_menu)
      .Field("script_language", &T::script_language)
      .Field("script_info_simple", &T::script_info_simple)
      .Field("label_game_name", &T::label_game_name)
      .Field("label_password", &T::label_password)
      .Field("but_play", &T::but_play)
      .Field("tumbler_bows", &T::tumbler_bows)
      .Field("slider_maxplayers", &T::slider_maxplayers)
      .Field("slider_maxbots", &T::slider_maxbots)
      .Field("slider_horses", &T::slider_horses)
      .Field("slider_catapults", &T::slider_catapults)
      .Field("label_maxplayers", &T::label_maxplayers)
      .Field("label_maxbots", &T::label_maxbots)
      .Field("label_horses", &T::label_horses)
      .Field("label_catapults", &T::label_catapults)
      .Field("drop_landscape", &T::drop_landscape)
      .Field("drop_weather", &T::drop_weather)
      .Field("drop_clan", &T::drop_clan);
}
ENG_DEFINE_COMPONENT(sc_menu_create_game)
