/*
 * Fills the loading window in one pass from the menu's loading_info, combined with two stores: the
 * profile's lists of maps, modes and clans, and the language tables. Nothing runs per frame, so a
 * later change to loading_info shows only after another Activate. The numbers in loading_info
 * serve as indexes into those lists and tables, and the helpers here check them first. A missing
 * store, table or entry therefore costs one caption or picture, never the whole panel.
 */
#include "menu/sc_menu_loading.h"

#include <stdexcept>
#include <string>

#include "data/resources.h"
#include "data/sc_info_simple.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "interface/widgets/gui_box.h"
#include "interface/widgets/gui_info.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"
#include "battle/characters/soldier/list_at.h"

namespace {

// A row of a table, or `fallback` (logged once) when the table lacks it: the numbers come
// from another player's room.
std::string Row(const sc_language* language, const std::shared_ptr<ClassLanguage>& table, int row,
                const std::string& fallback) {
  // A missing store or table gives the fallback silently; only a row outside an existing table is
  // logged.
  if (!language || !table) return fallback;
  try {
    return language->GetText(table, row);
  } catch (const std::out_of_range& e) {
    // GetText's exception must not leave this function, or one bad number would stop Activate and
    // leave the remaining labels unfilled.
    eng::LogOnce(eng::LogLevel::Warning, std::string("loading window: ") + e.what());
    return fallback;
  }
}

// Bounds-checked pick from a list of tables. The nullptr for a position past the end is what Row
// turns into its fallback, so the two are meant to be chained.
std::shared_ptr<ClassLanguage> Element(const std::vector<std::shared_ptr<ClassLanguage>>& tables, size_t i) {
  return i < tables.size() ? tables[i] : nullptr;
}

using soldier::At;

// The name and picture of a map or game mode: "unknown" and none for a number outside the
// profile's list.
template <class T>
void ShowEntry(gui_label* label, const sc_language* language, const std::shared_ptr<ClassLanguage>& table,
               const std::vector<std::shared_ptr<T>>& list, int index) {
  if (!label) return;
  // The same index selects the list entry and the text row, so the profile's list and the language
  // table must keep the same order. The list decides whether the number is known: an entry without
  // a text row still shows its picture, under the name "unknown".
  const T* entry = At(list, index);
  label->text = entry ? Row(language, table, index, sc_menu_loading::kUnknown) : sc_menu_loading::kUnknown;
  // An entry without an image assigns an empty texture, so the picture of an earlier match does
  // not stay on the label.
  label->texture = entry && entry->res_image ? entry->res_image->LoadAsync() : eng::AssetRef<eng::Texture>();
}

}  // namespace

// Resolves the menu, then the language and profile stores, then writes each control that is set.
// Only the menu is required; the rest have fallbacks. It can be called again for the next match,
// since every value is assigned anew.
void sc_menu_loading::Activate() {
  sc_main_menu* menu = script_menu.get();
  if (!menu) {
    menu = gameObject()->GetComponentInParent<sc_main_menu>();
    script_menu = menu;
  }
  if (!menu) {
    eng::LogWarning("sc_menu_loading: no menu controller above the window");
    return;
  }
  // The menu's own store goes first, the global instance second. Both may be empty, which is why
  // each table below is read behind a check of language.
  const sc_language* language = menu->language ? menu->language.get() : sc_language::instance.get();
  const sc_info_simple* simple = menu->script_info_simple.get();
  if (!simple)
    if (eng::Object* o = eng::Object::Find("InfoSimple")) simple = o->GetComponent<sc_info_simple>();
  // These empty lists are static because the code below binds references to them when there is no
  // profile; every map, mode and clan then reads "unknown".
  static const std::vector<std::shared_ptr<ClassGameMap>> kNoMaps;
  static const std::vector<std::shared_ptr<ClassGameMod>> kNoModes;
  static const std::vector<std::shared_ptr<ClassClanSimple>> kNoClans;
  // Declared before info, which may refer to it until the method ends. Without a loading_info the
  // panel shows this object's default values.
  const sc_main_menu::ClassMenuLoadingInfo fallback;
  const sc_main_menu::ClassMenuLoadingInfo& info = menu->loading_info ? *menu->loading_info : fallback;
  const std::string sep = " - ";
  // 1. The bow labels say that bows are off.
  if (gui_label* l = label_bows.get()) l->SetEnabled(!info.bows);
  // Bows and crossbows share the one setting.
  if (gui_label* l = label_crossbows.get()) l->SetEnabled(!info.bows);
  // 2, 3.
  ShowEntry(label_map.get(), language, language ? language->map : nullptr, simple ? simple->map : kNoMaps, info.map);
  ShowEntry(label_game_mod.get(), language, language ? language->game_mod : nullptr,
            simple ? simple->game_mod : kNoModes, info.game_mod);
  // 4 to 7.
  if (gui_box* b = label_players.get())
    b->text = Row(language, language ? language->menu_window : nullptr, 25, "Players") + sep +
              std::to_string(info.players) + "/" + std::to_string(info.players_max);
  // With no language store and 4 bots this reads "Bots - 4".
  if (gui_box* b = label_bots.get())
    b->text = Row(language, language ? language->menu_window : nullptr, 26, "Bots") + sep + std::to_string(info.bots);
  if (gui_box* b = label_horses.get())
    b->text = Row(language, language ? Element(language->shop_objects, 3) : nullptr, 0, "Horses") + sep +
              std::to_string(info.horses);
  if (gui_box* b = label_catapults.get())
    b->text = Row(language, language ? Element(language->shop_objects, 2) : nullptr, 1, "catapults") + sep +
              std::to_string(info.catapults);
  // 8. One line a team, in the clan's name and colour.
  if (gui_list_simple* list = list_clans.get()) {
    list->Reset();
    // A reference to the profile's list or to the static empty one.
    const auto& clans = simple ? simple->clan : kNoClans;
    for (int c : info.clan) {
      auto line = std::make_shared<ClassGLS>();
      if (const ClassClanSimple* clan = At(clans, c)) {
        // The text row is the clan's name_index, not its number c: a clan at position 2 with
        // name_index 5 takes row 5. If that row is missing, the line reads "unknown" but keeps the
        // clan's colour.
        line->text = Row(language, language ? language->clan_name : nullptr, clan->name_index, kUnknown);
        line->color = clan->color;
      } else {
        line->text = kUnknown;
        line->color = eng::Color::white();
      }
      list->element.push_back(line);
    }
  }
}

void sc_menu_loading::Reflect(eng::TypeBuilder<sc_menu_loading>& t) {
  using T = sc_menu_loading;
  t.Field("script_menu", &T::script_menu)
      .Field("label_map", &T::label_map)
      .Field("label_game_mod", &T::label_game_mod)
      .Field("label_bows", &T::label_bows)
      .Field("label_crossbows", &T::label_crossbows)
      .Field("label_players", &T::label_players)
      .Field("label_bots", &T::label_bots)
      .Field("label_horses", &T::label_horses)
      .Field("label_catapults", &T::label_catapults)
      .Field("list_clans", &T::list_clans)
      .Method("Activate", &T::Activate);
}
ENG_DEFINE_COMPONENT(sc_menu_loading)
