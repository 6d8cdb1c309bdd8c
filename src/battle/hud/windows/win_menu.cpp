/*
 * Polls the buttons of the small battle windows every frame and turns a press into a window
 * change, a save, a room exit or a level load. Nearly everything goes through the window manager:
 * its links fill the empty ones here, and activating the window `none` gives the battle back. The
 * question box and the text box are opened by an Activate call that stores a number, which a later
 * Update uses. The level panel has no such call and chooses its unit anew each frame before
 * showing it.
 */
#include "battle/hud/windows/win_menu.h"

#include <algorithm>
#include <stdexcept>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/sc_player.h"
#include "battle/hud/windows.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/settings.h"
#include "engine/net/network.h"
#include "data/records/units.h"
#include "data/sc_info.h"
#include "interface/widgets/gui_bar.h"
#include "interface/widgets/gui_button2.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_text.h"
#include "language/sc_language.h"
#include "interface/widgets/take_press.h"

namespace {

// A list shorter than expected gives null instead of a bad read, so the callers test the result
// and a menu with fewer buttons still works.
gui_button2* At(const std::vector<eng::Ref<gui_button2>>& buttons, size_t i) {
  return i < buttons.size() ? buttons[i].get() : nullptr;
}

// The window manager's player comes first and the battle's is the substitute. The result is null
// when neither is linked, so callers test it before saving.
sc_player* PlayerOf(windows* w, sc_game* game) {
  if (w && w->script_player) return w->script_player.get();
  return game ? game->script_player.get() : nullptr;
}

void LeaveRoom() {
  if (eng::Network::InRoom()) eng::Network::LeaveRoom();
}

}  // namespace

// Shown when the settings file cannot be written; the menu stays open so the player knows.
constexpr const char* kSaveFailed = "Could not save the settings.";

void win_menu::Update() {
  windows* w = script_windows.get();
  // A window made from a template names nothing of the scene: the manager's links stand in.
  if (w && !language) language = w->language;
  if (w && !script_game) script_game = w->script_game;
  sc_game* game = script_game.get();
  const sc_language* lang = language.get();

  // Button i takes its caption from table row kRows[i]. The order breaks at the end: button 4, the
  // retreat, reads row 6 and button 5 reads row 5.
  static const int kRows[] = {0, 1, 2, 3, 6, 5};
  for (size_t i = 0; i < 6; ++i)
    if (gui_button2* b = At(button, i); b && lang)
      b->text = LanguageText(lang, &sc_language::game_menu, kRows[i], b->text);
  if (gui_button2* b = At(button, 6); b && lang) b->text = LanguageText(lang, &sc_language::menu, 3, b->text);

  const bool campaign = game && game->game_mod == EnumGameMod::Battle;
  // Grey is only the look of the button. The press is still polled outside a campaign battle and
  // is turned down in case 4.
  if (gui_button2* b = At(button, 4)) b->normalColor = campaign ? eng::Color::white() : eng::Color::grey();

  int pressed = -1;
  // TakeDownPressed stands before the pressed test, so every button is polled even after one was
  // found. The lowest index wins: presses on 2 and 5 in one frame run case 2 alone.
  for (size_t i = 0; i < button.size(); ++i)
    if (TakeDownPressed(button[i].get()) && pressed < 0) pressed = static_cast<int>(i);
  if (pressed < 0) return;
  if (!w) return eng::LogWarning("win_menu: no window manager; the press is ignored");

  switch (pressed) {
    case 0:
      w->ActivateWindow(EnumWindow::none);
      break;
    case 1: {
      // What a battle can keep: the camera and aim choices and the stored settings on disk.
      if (sc_player* player = PlayerOf(w, game)) player->Save();
      // The menu closes only after a successful write. On failure it stays open under the help
      // box, so the player can try again.
      if (eng::Settings::Save()) {
        w->ActivateWindow(EnumWindow::none);
      } else {
        eng::LogWarning("win_menu: the settings could not be written");
        w->OpenHelpBox(kSaveFailed);
      }
      break;
    }
    case 2: {
      // The player's choices are stored before the room is left and the level changes.
      if (sc_player* player = PlayerOf(w, game)) player->Save();
      LeaveRoom();
      // The next campaign battle must start from a fresh hand-over record.
      if (eng::Object* fi = eng::Object::Find("FightInfo")) eng::Runtime::Get().Destroy(fi);
      w->LoadLevel(-1);
      break;
    }
    case 3:
      if (sc_player* player = PlayerOf(w, game)) player->Save();
      LeaveRoom();
      eng::Application::Quit();
      break;
    case 4: {
      if (!campaign) break;
      w->ActivateWindow(EnumWindow::none);
      // The cast gives null when the battle's script is not an sc_fight. Then, as with a disabled
      // one, the menu has closed and no retreat is started.
      auto* fight = game ? dynamic_cast<sc_fight*>(game->scrip_fight.get()) : nullptr;
      if (fight && fight->enabled()) fight->BackFight();
      break;
    }
    case 5:
      w->ActivateWindow(EnumWindow::button_opt);
      break;
    case 6:
      w->ActivateWindow(EnumWindow::menu_options);
      break;
    default:
      break;
  }
}

// Keeps the function number until yes is pressed. A second call before an answer replaces both the
// question and the number, so the earlier question is dropped.
void win_help_aply::Activate(const std::string& text, int fun) {
  gameObject()->SetActive(true);
  if (text_info) text_info->text = text;
  const sc_language* lang = script_windows ? script_windows->language.get() : nullptr;
  if (!lang) lang = sc_language::instance.get();
  if (but_yes) but_yes->text = LanguageText(lang, &sc_language::menu_button, 0, "Yes");
  if (but_no) but_no->text = LanguageText(lang, &sc_language::menu_button, 1, "No");
  function = fun;
}

void win_help_aply::Update() {
  if (TakeDownPressed(but_yes.get())) {
    // The box is hidden before the function runs, so a function that opens this same box again is
    // not undone by a hide that follows it.
    gameObject()->SetActive(false);
    if (script_windows) script_windows->HelpFunction(function);
  } else if (TakeDownPressed(but_no.get())) {
    gameObject()->SetActive(false);
  }
}

void win_helpbox::Activate(int index) {
  if (!language) language = sc_language::instance;
  bool known = false;
  if (const sc_language* lang = language.get()) {
    try {
      // Called only to learn whether the row exists: the text is dropped and out_of_range means
      // no. Nothing has been changed at this point, so an unknown index leaves the box, shown or
      // hidden, with its former entry.
      lang->GetText(lang->helpbox, index);
      known = true;
    } catch (const std::out_of_range&) {
    }
  }
  if (!known) {
    eng::LogWarning("win_helpbox: there is no help text " + std::to_string(index) + "; nothing shown");
    return;
  }
  info_num = index;
  gameObject()->SetActive(true);
}

void win_helpbox::Update() {
  if (info && language) info->text = LanguageText(language.get(), &sc_language::helpbox, info_num, info->text);
  // Both buttons are polled into locals first. Inside the || the second would be skipped whenever
  // the first was pressed.
  const bool back = TakeDownPressed(button_back.get());
  const bool round = TakeDownPressed(button_backround.get());
  if (back || round) gameObject()->SetActive(false);
}

void win_level::Update() {
  windows* w = script_windows.get();
  // A panel made from a template names nothing of the scene: the manager's links stand in.
  if (w) {
    if (!language) language = w->language;
    if (!script_info) script_info = w->script_info;
    if (!script_game) script_game = w->script_game;
    if (!script_player) script_player = w->script_player;
  }
  // The order matters: the game link must be filled before it can give the data link, and the
  // player link before it can give the soldier. A link that is already set is kept.
  if (!script_info && script_game) script_info = script_game->script_info;
  if (!script_man && script_player) script_man = script_player->script_man;
  // The level belongs to the campaign's player record; the soldier's copy when there is none.
  unit = script_info && script_info->player_unit ? script_info->player_unit : (script_man ? script_man->unit : nullptr);
  Show();
  // The panel can always be left, whatever it could show.
  if (TakeDownPressed(button_ok.get()) && w) w->ActivateWindow(EnumWindow::none);
}

// Touches only an open level panel. With no window manager or another window showing it changes
// nothing and returns false.
bool win_level::LeaveUnattended() {
  windows* w = eng::Runtime::Get().FindObjectOfType<windows>();
  if (!w || w->current_window != EnumWindow::level) return false;
  w->ActivateWindow(EnumWindow::none);
  return true;
}

void win_level::Show() {
  if (!unit) return;
  const sc_language* lang = language.get();
  // The points are spent in the campaign's skills window; a battle only tells how many.
  const int points = unit->skills ? unit->skills->score : 0;
  if (label_level)
    label_level->text = Sentence(lang, {Literal(std::to_string(unit->level) + " - "),
                                        {LanguageText(lang, &sc_language::window_level, 0, "level")}});
  if (label_score)
    label_score->text = Sentence(lang, {Literal(std::to_string(points) + " - "),
                                        {LanguageText(lang, &sc_language::window_level, 1, "score")}});
  if (gui_bar* bar = bar_level.get()) {
    const ClassAllSkillInfo* skill = script_info ? script_info->skill_info.get() : nullptr;
    const int experience = unit->skills ? unit->skills->experience : 0;
    const int needed = skill ? ExperienceThreshold(*skill, unit->level) : 0;
    bar->count_0 = static_cast<float>(needed);
    // The fill is held between 0 and the threshold while the text keeps the true number: 650
    // experience against 500 fills the bar at 500 and reads "650/500". The inner max keeps the
    // upper bound from falling below 0, which std::clamp does not allow.
    bar->count_1 = static_cast<float>(std::clamp(experience, 0, std::max(needed, 0)));
    bar->text = std::to_string(experience) + "/" + std::to_string(needed);
  }
}
