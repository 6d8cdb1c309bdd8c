// The language, era, map and game-mode windows of the main menu.
#include "menu/sc_menu_choice.h"

#include <string>

#include "data/records/world.h"
#include "data/resources.h"
#include "data/sc_info_simple.h"
#include "engine/canvas/graphics.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/io/utf.h"
#include "interface/lists/gui_inventory_panels.h"
#include "interface/lists/gui_maps.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_button_animation.h"
#include "interface/widgets/gui_label.h"
#include "language/language_store.h"
#include "language/sc_language.h"
#include "menu/sc_menu_window.h"

// The generic menu window (back, next and buttons to other windows) greys its next button
// while the chosen map or mode is still in development.
namespace {

// An object without sc_menu_window is left as it is, so the map and mode windows may call this
// every frame without checking first.
void SetCanNextWindow(eng::Object& o, bool can) {
  if (auto* w = o.GetComponent<sc_menu_window>()) w->can_next_window = can;
}

// Each row is a position in the text list named beside it, so the number only makes sense with
// that list: 2 in menu_button is "Back", while 18 belongs to gwn_other.
constexpr int kBackRow = 2;      // menu_button "Back"
constexpr int kCenturyRow = 11;  // menu_button "Century"
constexpr int kModsRow = 10;     // menu_button "Modifications"
constexpr int kNextRow = 18;     // gwn_other "Next"

// Name of the language at that position of the language list, a single record in every
// language's own script.
std::string LanguageName(const sc_language& lang, int position) {
  // The language's number serves as the row inside the first record, whatever language is active.
  // A missing table, an empty record list or a position outside the rows gives an empty name.
  const auto& table = lang.menu_language;
  if (!table || table->language.empty() || !table->language[0] || position < 0 ||
      static_cast<size_t>(position) >= table->language[0]->text.size())
    return "";
  const std::string& name = table->language[0]->text[static_cast<size_t>(position)];
  // The list keeps the Arabic name as written; texts are drawn left to right, and every other
  // Arabic text is stored turned round for that, so this one is turned round to be shown.
  return position == LanguageTables::kArabic ? eng::ReverseUtf16(name) : name;
}

// A press the owner takes: the flag is cleared as it is read.
bool TakePress(gui_button2* b) {
  // A null button counts as not pressed, so callers can pass an unset reference. Clearing the flag
  // makes one press act once; left set, it would fire again on the next Update.
  if (!b || !b->down_pressed) return false;
  b->down_pressed = false;
  return true;
}

}  // namespace

// ---- the shared lookup ----

void sc_menu_choice_base::FindServices() {
  // Both references are looked up only while empty, so calling this every frame is cheap once they
  // are found. The menu must come first, because its own language object is preferred and the
  // shared instance is used only when the menu or its language is absent.
  if (!script_menu) script_menu = gameObject()->GetComponentInParent<sc_main_menu>();
  if (!script_language)
    script_language = script_menu && script_menu->language ? script_menu->language.get() : sc_language::instance.get();
}

sc_info_simple* sc_menu_choice_base::InfoSimple() const {
  // Null until a menu has been found, which is why the windows below ask again in Update when
  // Activate got nothing.
  return script_menu ? script_menu->script_info_simple.get() : nullptr;
}

void sc_menu_choice_base::Reflect(eng::TypeBuilder<sc_menu_choice_base>& t) {
  t.Field("script_menu", &sc_menu_choice_base::script_menu)
      .Field("script_language", &sc_menu_choice_base::script_language);
}
ENG_DEFINE_COMPONENT(sc_menu_choice_base)

// ---- language ----

void sc_menu_language::Update() {
  FindServices();
  sc_language* lang = script_language.get();
  if (!lang) return;
  const auto name = [lang](int position) { return LanguageName(*lang, position); };
  // The label is written before the buttons are read, so after a language press it shows the new
  // name on the next frame.
  if (label) label->text = name(sc_language::language_index);
  if (button_back) button_back->text = LanguageText(lang, &sc_language::menu_button, kBackRow, "Back");
  if (TakePress(button_back.get())) return Back();
  for (size_t i = 0; i < button.size(); ++i) {
    gui_button2* b = button[i].get();
    if (!b) continue;
    // The button's place in the array is the language number: the button at index 3 selects
    // language 3. Unset buttons are skipped without closing the gap, so the order of the array
    // must match the language list.
    if (TakePress(b)) lang->SetLanguage(static_cast<int>(i));  // stores "language" too
    b->text = name(static_cast<int>(i));
  }
}

void sc_menu_language::Back() {
  if (auto* anim = GetComponent<gui_button_animation>()) anim->Animate(false);
  // Back is also registered as a method of its own, so it cannot rely on Update having found the
  // menu.
  FindServices();
  if (!script_menu) return;
  script_menu->ActivateWindow(EnumMenuWindow::back, 0, true);
  script_menu->ActivateLanguageGUI();
}

void sc_menu_language::Reflect(eng::TypeBuilder<sc_menu_language>& t) {
  t.Field("button", &sc_menu_language::button)
      .Field("button_back", &sc_menu_language::button_back)
      .Field("label", &sc_menu_language::label)
      .Method("Back", &sc_menu_language::Back);
}
ENG_DEFINE_COMPONENT(sc_menu_language)

// ---- per-language canvas texts ----

void wn_language_text::OnEnable() {
  // The text is picked only when the object is enabled. A language change while it is shown takes
  // effect the next time it is enabled.
  const int position = sc_language::language_index;
  for (const auto& e : element) {
    if (!e || !e->text || e->language_text.empty()) continue;
    // A language without a text of its own falls back to the first one: with three texts, position
    // 5 or -1 gives text 0. Empty lists were skipped above, so index 0 exists.
    const bool has = position >= 0 && static_cast<size_t>(position) < e->language_text.size();
    e->text->text = e->language_text[has ? static_cast<size_t>(position) : 0];
  }
}

void wn_language_text::ClassElement::Reflect(eng::TypeBuilder<ClassElement>& t) {
  t.Field("text", &ClassElement::text).Field("language_text", &ClassElement::language_text);
}
ENG_DEFINE_RECORD(wn_language_text::ClassElement)

void wn_language_text::Reflect(eng::TypeBuilder<wn_language_text>& t) { t.Field("element", &wn_language_text::element); }
ENG_DEFINE_COMPONENT(wn_language_text)

// ---- campaign era ----

void sc_menu_mod::Activate() {
  FindServices();
  const sc_language* lang = script_language.get();
  if (mods_list && script_menu) {
    // The list is rebuilt from scratch on each activation, so reopening the window does not double
    // the eras.
    mods_list->Reset();
    for (const auto& era : script_menu->mods) {
      if (!era) continue;
      auto entry = std::make_shared<ClassISObjectHard>();
      // A negative name_index means the era's name is used as stored; 0 and above is a row of the
      // mod texts.
      entry->text_0 = era->name_index < 0 ? era->name : LanguageText(lang, &sc_language::mod, era->name_index, era->name);
      entry->text_1 = std::to_string(era->century) + " " + LanguageText(lang, &sc_language::menu_button, kCenturyRow);
      if (era->res_image) entry->image = era->res_image->LoadAsync();
      mods_list->objects.push_back(entry);
    }
  }
  if (but_play) but_play->text = LanguageText(lang, &sc_language::menu, 0);
  if (but_back) but_back->text = LanguageText(lang, &sc_language::menu_button, kBackRow, "Back");
  if (label_mod) label_mod->text = LanguageText(lang, &sc_language::menu_button, kModsRow);
}

void sc_menu_mod::Update() {
  FindServices();
  if (!script_menu) return;
  if (TakePress(but_play.get())) {
    // Without a list the choice is -1, which the range check below turns into a warning instead of
    // an index. The press has been used up by then, so the warning appears once per press.
    const int chosen = mods_list ? mods_list->select_num : -1;
    const auto& mods = script_menu->mods;
    if (chosen < 0 || static_cast<size_t>(chosen) >= mods.size() || !mods[static_cast<size_t>(chosen)]) {
      eng::LogWarning("sc_menu_mod: no era is chosen");
    } else {
      // The era is stored before the switch, because ActivateWindow activates the save slot window
      // within the call and the era must already be in place.
      if (sc_info_simple* simple = InfoSimple()) simple->current_mod = mods[static_cast<size_t>(chosen)]->mod;
      script_menu->ActivateWindow(EnumMenuWindow::save_slot, 0, true);
      return;
    }
  }
  if (TakePress(but_back.get())) script_menu->ActivateWindow(EnumMenuWindow::back, 0, true);
}

void sc_menu_mod::Reflect(eng::TypeBuilder<sc_menu_mod>& t) {
  t.Field("but_play", &sc_menu_mod::but_play)
      .Field("but_back", &sc_menu_mod::but_back)
      .Field("mods_list", &sc_menu_mod::mods_list)
      .Field("label_mod", &sc_menu_mod::label_mod)
      .Method("Activate", &sc_menu_mod::Activate);
}
ENG_DEFINE_COMPONENT(sc_menu_mod)

// ---- battle map ----

void sc_menu_maps::Activate() {
  FindServices();
  if (!script_info_simple) script_info_simple = InfoSimple();
  if (!list_maps) return;
  list_maps->Reset();
  if (!list_maps->language) list_maps->language = script_language;
  if (!script_info_simple) return;
  // Hidden maps are left out, so a row of the list need not match the map's place in
  // script_info_simple: with map 1 of 0, 1, 2 hidden, the second row is map 2.
  for (const auto& m : script_info_simple->map)
    if (m && !m->hide) list_maps->map.push_back(m);
}

void sc_menu_maps::Update() {
  FindServices();
  if (!script_info_simple) script_info_simple = InfoSimple();
  const sc_language* lang = script_language.get();
  const std::shared_ptr<ClassGameMap> chosen = list_maps ? list_maps->SelectedMap() : nullptr;
  // The map's own index is stored, not its row in the list. It is written every frame while a map
  // is selected, so the mode window finds the current choice; with nothing selected the previous
  // value stays.
  if (chosen && script_info_simple) script_info_simple->current_map = chosen->index;
  const bool can_next = chosen && !chosen->in_develop;
  SetCanNextWindow(*gameObject(), can_next);
  if (but_back) but_back->text = LanguageText(lang, &sc_language::menu_button, kBackRow, "Back");
  if (but_next) but_next->text = LanguageText(lang, &sc_language::gwn_other, kNextRow, "Next");
  if (!script_menu) return;
  if (TakePress(but_back.get())) {
    script_menu->ActivateWindow(EnumMenuWindow::back, 0, true);
    script_menu->SaveMainOptions();
    return;
  }
  // The press is taken before can_next is tested. In the other order, a press on a map in
  // development would stay pending and open the next window as soon as a finished map was
  // selected.
  if (TakePress(but_next.get()) && can_next) {
    // Only a quick battle goes on to the mode list; the other game types go to the battle
    // settings.
    const EnumMenuWindow next = script_menu->game_type == EnumGameType::quick_battle ? EnumMenuWindow::game_mods
                                                                                     : EnumMenuWindow::cb_settings;
    script_menu->ActivateWindow(next, 0, true);
    script_menu->SaveMainOptions();
  }
}

void sc_menu_maps::Reflect(eng::TypeBuilder<sc_menu_maps>& t) {
  t.Field("script_info_simple", &sc_menu_maps::script_info_simple)
      .Field("list_maps", &sc_menu_maps::list_maps)
      .Field("but_back", &sc_menu_maps::but_back)
      .Field("but_next", &sc_menu_maps::but_next)
      .Method("Activate", &sc_menu_maps::Activate);
}
ENG_DEFINE_COMPONENT(sc_menu_maps)

// ---- game mode ----

void sc_menu_mods::Activate() {
  FindServices();
  if (!script_info_simple) script_info_simple = InfoSimple();
  if (!list_mods) return;
  list_mods->Reset();
  if (!list_mods->language) list_mods->language = script_language;
  const sc_info_simple* simple = script_info_simple.get();
  if (!simple) return;
  // The stored index is used here as a position in the map array, so each map's index must equal
  // its place there. An index out of range leaves the list empty.
  const int at = simple->current_map;
  if (at < 0 || static_cast<size_t>(at) >= simple->map.size() || !simple->map[static_cast<size_t>(at)]) {
    eng::LogWarning("sc_menu_mods: no map " + std::to_string(at));
    return;
  }
  for (EnumGameMod mode : simple->map[static_cast<size_t>(at)]->mod) {
    const int m = static_cast<int>(mode);
    // The mode's enum value is its position in game_mod: mode 3 needs at least four records. A
    // mode without a record is logged and skipped, and the map's remaining modes are still
    // offered.
    if (m < 0 || static_cast<size_t>(m) >= simple->game_mod.size() || !simple->game_mod[static_cast<size_t>(m)]) {
      eng::LogWarning("sc_menu_mods: map " + std::to_string(at) + " lists mode " + std::to_string(m) +
                      ", which the mode list lacks");
      continue;
    }
    const auto& record = simple->game_mod[static_cast<size_t>(m)];
    if (!record->hide) list_mods->element.push_back(record);
  }
}

void sc_menu_mods::Update() {
  FindServices();
  if (!script_info_simple) script_info_simple = InfoSimple();
  const std::shared_ptr<ClassGameMod> chosen = list_mods ? list_mods->SelectedElement() : nullptr;
  // As with maps, the record's own mode is stored because skipped and hidden modes shift the rows.
  if (chosen && script_info_simple) script_info_simple->current_game_mod = chosen->mod;
  // This window reads no buttons itself; it only tells sc_menu_window whether next is allowed,
  // which is false while nothing is selected.
  SetCanNextWindow(*gameObject(), chosen && !chosen->in_develop);
}

void sc_menu_mods::Reflect(eng::TypeBuilder<sc_menu_mods>& t) {
  t.Field("script_info_simple", &sc_menu_mods::script_info_simple)
      .Field("list_mods", &sc_menu_mods::list_mods)
      .Method("Activate", &sc_menu_mods::Activate);
}
ENG_DEFINE_COMPONENT(sc_menu_mods)
