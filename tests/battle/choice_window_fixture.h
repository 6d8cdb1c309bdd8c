/*
 * Builds both windows by hand and then lets the battle start around them. Start writes the
 * settings, loads the battle, fills the text rows, and attaches the preview body and help box to
 * the managers. It then makes one manager entry per window number, and BuildUnits and BuildShop
 * hang their inactive windows on the entries for their own numbers. A single frame follows, after
 * which the player and both teams must exist. Tests call Start first, since the window pointers
 * are null until then, and afterwards use Open, Offered and HelpText.
 */
#pragma once
// A round-mode battle offline (clans A and B, no bots) whose window manager holds the unit
// choice (5) and the shop (7) built from plain objects, as the templates lay them out, with
// every reference the windows take from the manager left empty, a preview stage on the
// battle manager only, a help box and the English rows the windows read.
#include <memory>
#include <string>
#include <vector>

#include "battle/characters/preview/sc_body_screen.h"
#include "battle/game/manager/sc_game_internal.h"
#include "battle/hud/windows/win_shop.h"
#include "battle/hud/windows/win_units.h"
#include "engine/audio/audio.h"
#include "interface/lists/gui_inventory.h"
#include "interface/lists/gui_units.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_inventory_button.h"
#include "interface/widgets/gui_inventory_clamp.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_text.h"
#include "round_fixture.h"
#include "support/language_tables.h"

namespace choice_test {

class ChoiceWindowTest : public round_test::RoundTest {
 protected:
  // The ASSERT lines need a void return type. When one fails it leaves only Start, and the calling
  // test carries on unless it checks for the failure itself.
  void Start(EnumGameMod mode) {
    // The requested mode travels through this setting alone; Load below is given Change whatever
    // the mode.
    eng::Settings::SetInt("game_mod", static_cast<int>(mode));
    eng::Settings::SetInt("team_0", round_test::kClanA);
    eng::Settings::SetInt("team_1", round_test::kClanB);
    eng::Settings::SetInt("bots", 0);
    eng::Settings::SetInt("max_bots", 8);
    Load(EnumGameMod::Change);
    Texts();
    body = Make("BodyScreen")->AddComponent<sc_body_screen>();
    game->script_body_screen = body;

    eng::Object* box = Make("HelpBox");
    help_text = Make("info", &box->transform())->AddComponent<gui_text>();
    box->SetActive(false);
    win->help_box = &box->transform();

    // Entries are pushed in enum order from 0 up to and including the shop, so an entry's position
    // equals its window number, which Window relies on when it indexes the list.
    for (int i = 0; i <= static_cast<int>(EnumWindow::shop); ++i) {
      auto e = std::make_shared<ClassWindow>();
      e->name = static_cast<EnumWindow>(i);
      e->pause = false;
      e->time = 1;
      win->window.push_back(e);
    }
    BuildUnits();
    BuildShop();
    Frames(1, 0.02);  // the battle sets itself up
    ASSERT_NE(game->player_info.get(), nullptr);
    ASSERT_EQ(game->team.size(), 2u);
  }

  // Another participant standing in `team`.
  sc_player_info* Participant(int team) {
    // The counter goes up before use, giving participant_1, participant_2 and so on.
    auto* r = Make("participant_" + std::to_string(++participants_))->AddComponent<sc_player_info>();
    r->team = team;
    return r;
  }

  void Open(EnumWindow w) { win->ActivateWindow(w); }
  // The unit type of the content the first offered entry names.
  ClassGlobalUnit& Offered(size_t k = 0) {
    // The offered entry holds only indexes: clan 1 with type 2 means units[2] of clan[1]. at()
    // throws on a bad index instead of reading past the end, and the result is a reference, so a
    // change to it alters the loaded content itself.
    const auto& e = game->player_units.at(k);
    return *info->clan.at(static_cast<size_t>(e->clan))->units.at(static_cast<size_t>(e->type));
  }
  // Text left over in a closed help box reads as empty, so an empty result means no help is on
  // show.
  std::string HelpText() const { return help_text->gameObject()->activeInHierarchy() ? help_text->text : std::string(); }

  sc_body_screen* body = nullptr;
  gui_text* help_text = nullptr;
  win_units* units = nullptr;
  win_shop* shop = nullptr;

 private:
  // Each widget gets its own child object under the window, so it is shown and hidden together
  // with it.
  template <class T>
  T* Widget(eng::Object* window, const std::string& name) {
    return Make(name, &window->transform())->AddComponent<T>();
  }
  // Needs the manager's entry to exist already, as the index is unchecked. The window is switched
  // off once its widgets are attached, so it starts closed and stays asleep through Start's single
  // frame.
  void Window(EnumWindow id, eng::Object* o) {
    win->window[static_cast<size_t>(id)]->window = &o->transform();
    o->SetActive(false);
  }
  void BuildUnits() {
    eng::Object* o = Make("UnitsWindow");
    units = o->AddComponent<win_units>();
    units->button_play = Widget<gui_button2>(o, "play");
    units->list = Widget<gui_units2>(o, "list");
    units->list_teams = Widget<gui_inventory_clamp>(o, "teams");
    units->skills = Widget<gui_inventory_custom>(o, "skills");
    units->label_timer = Widget<gui_label>(o, "timer");
    units->label_level = Widget<gui_label>(o, "level");
    units->label_clan = Widget<gui_label>(o, "clan");
    // Labels and bars are pushed in pairs, so the same index in both vectors belongs together.
    for (int i = 0; i < 4; ++i) {
      units->label.push_back(Widget<gui_label>(o, "label_" + std::to_string(i)));
      units->bar.push_back(Widget<gui_bar>(o, "bar_" + std::to_string(i)));
    }
    units->bar_experience = Widget<gui_bar>(o, "experience");
    units->bar_defence = Widget<gui_bar>(o, "defence");
    Window(EnumWindow::units, o);
  }
  void BuildShop() {
    eng::Object* o = Make("ShopWindow");
    shop = o->AddComponent<win_shop>();
    // Sits on the window object itself beside win_shop, not on a child as the widgets do.
    o->AddComponent<eng::AudioSource>();
    shop->button_play = Widget<gui_button2>(o, "play");
    shop->button_buy = Widget<gui_button2>(o, "buy");
    shop->inventory = Widget<gui_inventory>(o, "inventory");
    shop->money = Widget<gui_label>(o, "money");
    shop->price = Widget<gui_label>(o, "price");
    shop->info = Widget<gui_label>(o, "info");
    shop->label_name = Widget<gui_label>(o, "name");
    shop->label_price = Widget<gui_label>(o, "label_price");
    shop->label_timer = Widget<gui_label>(o, "timer");
    for (int i = 0; i < 6; ++i) {
      auto b = std::make_shared<win_shop::ClassArmorButton>();
      // The type equals the button's position in button_armor, from 0 to 5.
      b->type = i;
      b->button = Widget<gui_inventory_button>(o, "slot_" + std::to_string(i));
      shop->button_armor.push_back(b);
    }
    Window(EnumWindow::shop, o);
  }
  // Takes the table pointer by reference, so a table created here stays in the language data. Rows
  // are added when needed and never cut: row 129 of an empty table makes 130 rows, the first 129
  // blank. An existing row is overwritten.
  static void Row(std::shared_ptr<ClassLanguage>& table, size_t row, const std::string& text) {
    if (!table) table = test::English({});
    if (table->language.empty()) table->language.push_back(std::make_shared<ClassString>());
    auto& rows = table->language[0]->text;
    if (rows.size() <= row) rows.resize(row + 1);
    rows[row] = text;
  }
  void Texts() {
    Row(language->menu_button, 3, "Play");
    const char* level[] = {"level", "", "health", "power", "accuracy", "defence"};
    for (size_t i = 0; i < 6; ++i) Row(language->window_level, i, level[i]);
    Row(language->gwn_help_simple, 13, "The team is full.");
    Row(language->gwn_other, 129, "experience");
    Row(language->helpbox, 0, "No money.");
    Row(language->other, 4, "price");
    Row(language->other, 5, "Buy");
    Row(language->other, 9, "not chosen");
    Row(language->base_skills, 4, "diligence");
    // The blank text still matters for its position: it makes the table at least 30 rows long, so
    // index 29 can be read.
    Row(language->skills, 29, "");
  }
  int participants_ = 0;
};

}  // namespace choice_test
