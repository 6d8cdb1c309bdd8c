// The campaign window manager's switching: ActivateWindow's steps, Back, the background
// windows, the toasts and the conversation window.
#include "campaign/windows/global_windows.h"

#include <algorithm>

#include "battle/characters/preview/sc_body_screen.h"
#include "campaign/map/sc_global_camera.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/fgwn_siege.h"
#include "campaign/windows/gwn_help.h"
#include "campaign/windows/gwn_player_menu.h"
#include "campaign/windows/gwn_window.h"
#include "campaign/windows/gwnui_language_elements.h"
#include "data/sc_info.h"
#include "dialogue/sc_dialog.h"
#include "engine/canvas/canvas.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/render/lighting.h"
#include "language/sc_language.h"
#include "menu/widgets/wn_help.h"

namespace {

// Switches campaign windows by table entry: an opening sets the clock and the map's cameras, input
// and light, updates the history, makes the window on first use, hides the others and activates
// it. Back and the conversations end in that same switch, so its steps hold for them too.
// Background windows have their own table and current id, and so can stay up beside an ordinary
// window. Messages go to a toast or a popup depending on the window opened last.
void Show(eng::Transform* t, bool on) {
  if (t && t->gameObject()->activeSelf() != on) t->gameObject()->SetActive(on);
}

// The fixed part of `text` with every `symbol` replaced, when both are given.
void ReplaceAll(std::string& text, const std::string& with, const std::string& symbol) {
  // An empty replacement leaves the symbol standing in the text; it does not delete it.
  if (with.empty() || symbol.empty()) return;
  // The search resumes behind the inserted text, so replacing "#" with "##" ends after one pass
  // over each original symbol and does not loop on its own output.
  for (size_t at = text.find(symbol); at != std::string::npos; at = text.find(symbol, at + with.size()))
    text.replace(at, symbol.size(), with);
}

}  // namespace

ClassGWSit* global_windows::Entry(int _num) const {
  // The sign is tested before the cast, since a negative id would become a huge index. Null means
  // either an id outside the table or an empty slot, and callers treat both alike.
  if (_num < 0 || static_cast<size_t>(_num) >= window.size()) return nullptr;
  return window[static_cast<size_t>(_num)].get();
}

sc_global_game* global_windows::Game() const {
  if (script_game) return script_game.get();
  return sc_global_game::instance.get();
}

sc_window* global_windows::ActivateWindow(bool _active, int _num, bool _history) {
  ClassGWSit* entry = Entry(_num);
  // A bare manager (no table: the simulation's tests) only records. With a table, an id it
  // lacks would pause the clock behind nothing the player can close.
  if (!IsGWN(_num) || (!window.empty() && !entry)) {
    eng::LogWarning("global_windows: window " + std::to_string(_num) + " is not in the window table; refused");
    return nullptr;
  }
  // 1. The clock at the entry's speed.
  window_num = _num;
  // The two ids part on closing: closing 5 leaves window_num at 5 and current_window at -1, while
  // Close() leaves 0 and -1.
  current_window = _active ? _num : -1;
  sc_global_game* game = Game();
  if (entry && game) game->Pause(_active, entry->time);
  // 2. and 3. The map's switches: the entry's, or everything back on when closing.
  if (entry) {
    // Closing turns the map's layers on whatever the entry says; the backdrop camera is the
    // exception and goes off.
    const bool all = !_active;
    Show(input.get(), all || entry->input);
    Show(camera_transform.get(), all || entry->_camera);
    Show(empty_camera.get(), !all && entry->empty_camera);
    Show(fon_windows.get(), all || entry->fon_windows);
    if (game && game->direction_light) game->direction_light->SetEnabled(all || entry->light);
  }
  // 4. The history holds each id once; id 0 empties it.
  if (_history) {
    // Erasing before the push moves a reopened id to the end: 1, 5, 8 becomes 1, 8, 5 when 5 is
    // opened again.
    history.erase(std::remove(history.begin(), history.end(), _num), history.end());
    if (_num != 0)
      history.push_back(_num);
    else
      history.clear();
  }
  // 5. Made on first opening and kept.
  if (entry && !entry->window && entry->window_ui && entry->window_ui->Has())
    entry->window = CreateWindow(*entry->window_ui, false);
  // 6. One window shown. The others are hidden first, so a window that opens another from
  // its activation is not hidden again behind it.
  for (size_t i = 0; i < window.size(); ++i) {
    ClassGWSit* e = window[i].get();
    if (e && e->window && static_cast<int>(i) != _num) Show(e->window.get(), false);
  }
  if (entry && entry->window) {
    Show(entry->window.get(), _active);
    // Runs after Show, so the window is already active when its own activation code starts. That
    // code may call ActivateWindow again and change window_num.
    if (_active) ShowWindow(*entry->window->gameObject());
  }
  // 7.
  ClassGWSit* now = Entry(window_num);
  // Looked up afresh through window_num: if the activation of 8 opened 10, the caller gets the
  // sc_window of 10.
  return now && now->window ? now->window->gameObject()->GetComponent<sc_window>() : nullptr;
}

void global_windows::ShowWindow(eng::Object& o) {
  // The first kind found wins: an object with an sc_window goes no further, and the conversation
  // engine is reached only when neither window kind is present.
  if (auto* w = o.GetComponent<sc_window>()) return w->Activate(language.get(), script_info.get(), script_info_simple.get(), this);
  // A window made from a template cannot name the scene's manager.
  for (gwn_window* w : o.GetComponents<gwn_window>())
    if (!w->script_windows) w->script_windows = this;
  // All gwn_window components were linked above, but only the first one found is activated.
  if (auto* w = o.GetComponent<gwn_window>()) return w->Activate();
  if (auto* d = o.GetComponent<sc_dialog>()) {
    LinkDialog(*d);
    d->Activate();
  }
}

void global_windows::LinkDialog(sc_dialog& _engine) {
  // A template names nothing of the scene: the engine talks through the manager's links.
  if (!_engine.script_global_windows) _engine.script_global_windows = this;
  // Only empty links are filled, so whatever the scene or an earlier call has set stays.
  // StartDialog and ShowWindow can therefore both call this for the same engine.
  if (!_engine.language) _engine.language = language;
  if (!_engine.script_info) _engine.script_info = script_info;
  if (!_engine.script_body_screen) _engine.script_body_screen = body_screen;
}

void global_windows::Back() {
  // The current id has to go first, or history.back() would reopen the window being left. With 1,
  // 5, 8 and 8 on show, 1, 5 remains and 5 opens. A window opened without history is not in the
  // list, so Back then reopens the latest recorded one.
  history.erase(std::remove(history.begin(), history.end(), window_num), history.end());
  if (history.empty())
    ActivateWindow(false, 0, true);
  else
    ActivateWindow(true, history.back(), true);
}

eng::Transform* global_windows::CreateWindow(ResourcesTransform& _window, bool _fon_windows) {
  // Without the wanted parent the instance hangs under the manager itself.
  eng::Transform* parent = _fon_windows ? fon_windows.get() : canvas.get();
  if (!parent) parent = transform();
  eng::Object* o = InstanceWindow(_window, parent, "global_windows");
  if (!o) return nullptr;
  // Handed over hidden; the caller shows it once the other steps are done. On failure the caller's
  // slot stays null, so the next opening tries again.
  o->SetActive(false);
  return &o->transform();
}

void global_windows::SetWindowSettings(bool _pause, int _time, bool _camera, bool _empty_camera) {
  // Sets the clock and the two cameras directly, leaving the current id, the history, the input
  // layer and the light as they are.
  if (sc_global_game* game = Game()) game->Pause(_pause, _time);
  Show(camera_transform.get(), _camera);
  Show(empty_camera.get(), _empty_camera);
}

void global_windows::OpenWindowFon(EnumGWindowFon _window) {
  const int id = static_cast<int>(_window);
  if (id < 0 || id >= kGWindowFonCount) {
    eng::LogWarning("global_windows: background window " + std::to_string(id) + " does not exist; refused");
    return;
  }
  // Bounded by the table's real size, because window_fon may hold fewer than kGWindowFonCount
  // entries.
  const auto slot = [this](EnumGWindowFon w) -> ClassFGWN* {
    const auto i = static_cast<size_t>(w);
    return i < window_fon.size() ? window_fon[i].get() : nullptr;
  };
  // 1. Leaving the siege camp lifts the player's own siege.
  if (_window != EnumGWindowFon::siege && current_window_fon == EnumGWindowFon::siege)
    if (ClassFGWN* s = slot(EnumGWindowFon::siege); s && s->window)
      if (auto* siege = s->window->gameObject()->GetComponent<fgwn_siege>()) siege->SiegeFalse();
  // 2.
  current_window_fon = _window;
  // The siege test above needs the old current_window_fon, so the new id is stored only after it.
  // Opening the siege window again while it is current lifts nothing.
  ClassFGWN* entry = slot(_window);
  sc_global_game* game = Game();
  if (entry && game && game->script_camera) game->script_camera->controll = entry->camera_controll;
  // 3.
  if (entry && !entry->window && entry->window_ui && entry->window_ui->Has())
    entry->window = CreateWindow(*entry->window_ui, true);
  // 4.
  if (entry && entry->window)
    if (auto* texts = entry->window->gameObject()->GetComponent<gwnui_language_elements>()) texts->Activate(language.get());
  // 5.
  sc_global_input* touches = global_input ? global_input.get() : (game ? game->script_global_input.get() : nullptr);
  if (touches) {
    // A window without an active limit resets the touch area, so a limit set by the previous
    // background window does not carry over.
    if (entry && entry->touch_limit && entry->touch_limit->activate)
      touches->SetTouchLimit(entry->touch_limit->x, entry->touch_limit->y);
    else
      touches->ReSetTouchLimit();
  }
  // 6.
  for (size_t i = 0; i < window_fon.size(); ++i) {
    ClassFGWN* e = window_fon[i].get();
    if (!e || !e->window) continue;
    // For id 0 the other slots are hidden, and slot 0 is shown only if it has a window of its own.
    const bool on = static_cast<int>(i) == id;
    Show(e->window.get(), on);
    if (on)
      if (auto* w = e->window->gameObject()->GetComponent<sc_window>())
        w->Activate(language.get(), script_info.get(), script_info_simple.get(), this);
  }
}

// ---- help and messages ----

void global_windows::Help(int _num, bool _money) {
  // Id 0 counts as no window, so over the bare map the message goes to the popup.
  const ClassGWSit* entry = window_num > 0 ? Entry(window_num) : nullptr;
  if (entry && !entry->UI) {
    const bool online = eng::Device::InternetReachability() != eng::Device::Reachability::NotReachable;
    gwn_help_simple* toast = _money && online && help_simple_money ? help_simple_money.get() : help_simple.get();
    // The row, text and flag are written before Show, so the toast finds them in place. The text
    // is cleared because a leftover one would be shown instead of the row.
    help_simple_index = _num;
    help_simple_text.clear();
    help = true;
    if (toast) toast->Show();
    else eng::LogWarning("global_windows: no toast for message " + std::to_string(_num));
    return;
  }
  const std::string text = LanguageText(language.get(), &sc_language::gwn_help_simple, _num);
  if (wn_help* popup = window_help_simple.get())
    popup->Open(text);
  else
    eng::LogWarning("global_windows: no message popup for \"" + text + "\"");
}

void global_windows::Help(const std::string& _text) {
  const ClassGWSit* entry = window_num > 0 ? Entry(window_num) : nullptr;
  if (entry && !entry->UI) {
    // The text takes precedence over the row, so the index is only reset here.
    help_simple_index = 0;
    help_simple_text = _text;
    help = true;
    if (help_simple) help_simple->Show();
    else eng::LogWarning("global_windows: no toast for \"" + _text + "\"");
    return;
  }
  if (wn_help* popup = window_help_simple.get())
    popup->Open(_text);
  else
    eng::LogWarning("global_windows: no message popup for \"" + _text + "\"");
}

void global_windows::Help(const std::string& _text, const std::string& _r_text_0, const std::string& _r_symbol_0,
                          const std::string& _r_text_1, const std::string& _r_symbol_1) {
  std::string text = _text;
  // The replacements run one after the other, so the second also works on text the first put in:
  // "#" replaced by "x@", then "@" by "y", gives "xy".
  ReplaceAll(text, _r_text_0, _r_symbol_0);
  ReplaceAll(text, _r_text_1, _r_symbol_1);
  Help(text);
}

void global_windows::HelpClose() {
  // Both toasts are hidden, since nothing records which of them was shown; the message popup is
  // not touched.
  if (help_simple) help_simple->gameObject()->SetActive(false);
  if (help_simple_money) help_simple_money->gameObject()->SetActive(false);
  help_simple_index = 0;
  help_simple_text.clear();
  help = false;
}

void global_windows::OpenHelp(int _index) {
  open_help = _index;
  // Set before the switch, because window 12 may be activated inside that call and needs its row
  // by then.
  help_index = _index;
  ActivateWindow(true, static_cast<int>(EnumGWN::help1), true);
}

// ---- conversations ----

template <class U>
void global_windows::StartDialog(EnumDialog _dialog, const U& _unit, bool _back) {
  // Kind and partner are recorded before anything is loaded, so they name the last request even
  // when it ends without a window. Clearing the partner field of the other kind keeps an earlier
  // speaker from lingering.
  dialog_kind = static_cast<int>(_dialog);
  if constexpr (std::is_same_v<U, sc_global_unit*>) dialog_unit = _unit;
  else dialog_unit = nullptr;
  if constexpr (std::is_same_v<U, std::shared_ptr<ClassGlobalTypeUnit>>) dialog_type_unit = _unit;
  else dialog_type_unit = nullptr;
  // The engine comes with window 26's template when the scene names none.
  if (!script_dialog)
    if (ClassGWSit* e = Entry(static_cast<int>(EnumGWN::dialog))) {
      // Stored in the entry, so ActivateWindow finds the window already made and does not create a
      // second one.
      if (!e->window && e->window_ui && e->window_ui->Has()) e->window = CreateWindow(*e->window_ui, false);
      if (e->window) script_dialog = e->window->gameObject()->GetComponent<sc_dialog>();
    }
  sc_dialog* engine = script_dialog.get();
  int shown = 0;
  if (engine) {
    LinkDialog(*engine);
    shown = engine->shown_count;
    // The start element serves one opening. The flag is copied and cleared before loading, so a
    // conversation opened from within the load starts normally.
    const bool from_element = dialog_from_element;
    dialog_from_element = false;
    if constexpr (std::is_same_v<U, std::shared_ptr<ClassGlobalTypeUnit>>) {
      // The engine talks to characters: the group's soldier template.
      std::shared_ptr<ClassGlobalUnit> character;
      // Clan and type are both checked as indices; if either is out of range or the clan slot is
      // empty, the engine is given a null character.
      if (_unit && script_info) {
        const auto& clans = script_info->clan;
        if (_unit->clan >= 0 && static_cast<size_t>(_unit->clan) < clans.size() && clans[static_cast<size_t>(_unit->clan)]) {
          const auto& units = clans[static_cast<size_t>(_unit->clan)]->units;
          if (_unit->type >= 0 && static_cast<size_t>(_unit->type) < units.size()) character = units[static_cast<size_t>(_unit->type)];
        }
      }
      if (from_element)
        engine->LoadDialogFULL(_dialog, dialog_element, character, true, nullptr);
      else
        engine->LoadDialogFULL(_dialog, character, true, nullptr);
    } else if (from_element) {
      engine->LoadDialogFULL(_dialog, dialog_element, _unit, true, nullptr);
    } else {
      engine->LoadDialogFULL(_dialog, _unit, true, nullptr);
    }
    // A kind without a tree, or whose roots all fail, has nothing to show.
    if (engine->shown_count == shown)
      return eng::LogWarning("global_windows: conversation " + std::to_string(dialog_kind) +
                             " has nothing to say; no window");
  }
  ActivateWindow(true, static_cast<int>(EnumGWN::dialog), true);
  // Written after the switch, so the argument replaces whatever the window's activation left in
  // `back`.
  back = _back;
  dialog_back = _back;
}

// StartDialog is a template defined in this source, so these overloads are what other sources
// call; each fixes one partner type. The header's version with a start element also ends here.
void global_windows::OpenDialog(EnumDialog _dialog, sc_global_unit* _unit, bool _back) { StartDialog(_dialog, _unit, _back); }
void global_windows::OpenDialog(EnumDialog _dialog, const std::shared_ptr<ClassGlobalMapUnit>& _unit, bool _back) {
  StartDialog(_dialog, _unit, _back);
}
void global_windows::OpenDialog(EnumDialog _dialog, const std::shared_ptr<ClassGlobalUnit>& _unit, bool _back) {
  StartDialog(_dialog, _unit, _back);
}
void global_windows::OpenDialog(EnumDialog _dialog, const std::shared_ptr<ClassUnit>& _unit, bool _back) {
  StartDialog(_dialog, _unit, _back);
}
void global_windows::OpenDialog(EnumDialog _dialog, const std::shared_ptr<ClassGlobalTypeUnit>& _unit, bool _back) {
  StartDialog(_dialog, _unit, _back);
}

int LeaveUnattendedWindow(int& shown_frames) {
  const sc_global_game* game = sc_global_game::instance.get();
  global_windows* w = game ? game->script_windows.get() : nullptr;
  if (!w || w->current_window < 0) {
    shown_frames = 0;
    return -1;
  }
  // The first call with a window open counts 1 and waits; the second leaves the window and resets
  // the count. The count is not tied to an id, so a window that replaces another in between
  // inherits it.
  if (++shown_frames < 2) return -1;
  shown_frames = 0;
  const int id = w->current_window;
  // The wizard has no way back: with nobody to choose, it starts the campaign on its first
  // history, so the map does not run without the campaign's armies.
  if (const ClassGWSit* e = id == static_cast<int>(EnumGWN::player_menu) ? w->Entry(id) : nullptr; e && e->window)
    if (auto* wizard = e->window->gameObject()->GetComponent<gwn_player_menu>()) {
      wizard->PlayGame();
      return id;
    }
  // Back may bring up an earlier window, which then gets its own two calls: a history of 1, 5
  // takes four calls to empty.
  w->Back();
  return id;
}
