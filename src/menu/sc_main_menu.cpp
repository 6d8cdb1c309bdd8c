// The main menu's window stack.
#include "menu/sc_main_menu.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/functions.h"
#include "data/records/battle.h"
#include "data/records/units.h"
#include "data/records/world.h"
#include "data/resources.h"
#include "data/sc_info_simple.h"
#include "engine/canvas/canvas.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/io/numtext.h"
#include "engine/io/settings.h"
#include "engine/net/network.h"
#include "engine/platform/device.h"
#include "engine/window/quality.h"
#include "interface/widgets/gui_button_animation.h"
#include "interface/widgets/gui_drop_down.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"
#include "menu/options/sc_menu_controll.h"

namespace {

// Lets -1 through because it is the request to go back. The ids 16 and 19 lie inside the range but
// are refused.
bool IsMenuWindow(int id) { return id >= -1 && id < kMenuWindowCount && id != 16 && id != 19; }

// Gives null for a negative id or one past the end, so callers need a single test. The pointer
// goes stale when the vector grows, so it must be fetched again after a resize.
template <class T>
T* SlotAt(std::vector<T>& v, int id) {
  return id >= 0 && static_cast<size_t>(id) < v.size() ? &v[static_cast<size_t>(id)] : nullptr;
}

}  // namespace

// Both refusals come before the first change, so a rejected request leaves the current window and
// the history as they were. The result is null for a refusal, for an empty slot, and for a window
// that carries no sc_window component.
sc_window* sc_main_menu::ActivateWindow(EnumMenuWindow _window, int _function, bool _history) {
  const int id = static_cast<int>(_window);
  if (!IsMenuWindow(id)) {
    eng::LogWarning("sc_main_menu: no menu window " + std::to_string(id));
    return nullptr;
  }
  // A device banned for good stays out of online play; the rest of the menu is open to it.
  if ((_window == EnumMenuWindow::online || _window == EnumMenuWindow::create_game) && DeviceBanned()) {
    Log(LanguageText(language.get(), &sc_language::menu_window, kBannedRow, "You are banned"), true);
    return nullptr;
  }
  // 1. Hide the window shown now (its slot may be empty).
  if (auto* shown = SlotAt(window, static_cast<int>(window_num)); shown && shown->get()) shown->get()->SetActive(false);
  // Kept for AfterActivateWindow, which needs both numbers. On a back request window_num holds -1
  // for a moment, until step 3 replaces it with the real target.
  window_old_num = window_num;
  window_num = _window;
  // 2. First use: the window from its template.
  if (id >= 0) {
    // The list grows only as far as the requested id, and the new slots stay empty until their
    // windows are first opened.
    if (window.size() <= static_cast<size_t>(id)) window.resize(static_cast<size_t>(id) + 1);
    auto* res = SlotAt(window_res, id);
    // A window is created only while its slot is empty, so reopening it reuses the same object
    // together with the state it has kept.
    if (!window[static_cast<size_t>(id)].get() && res && *res && (*res)->Has()) {
      window[static_cast<size_t>(id)] = CreateWindow(**res);
    }
  }
  // 3. Back: the second-to-last id, else the menu with an empty history.
  if (id == -1) {
    // The last entry is the window shown now. With a history of 3, 7 a back request drops 7 and
    // shows 3, which stays in the list; the next one finds a single entry, shows the menu and
    // empties the list.
    if (windows_history.size() >= 2) {
      windows_history.pop_back();
      window_num = static_cast<EnumMenuWindow>(windows_history.back());
    } else {
      window_num = EnumMenuWindow::menu;
      windows_history.clear();
    }
  } else if (window_num != EnumMenuWindow::menu && _history) {
    // 4. The menu itself is never recorded.
    windows_history.push_back(static_cast<int>(window_num));
  }
  // 5. Activation by the first component the window carries; 6. shown, then Function.
  sc_window* result = nullptr;
  // Looked up afresh, because window_num may have changed in step 3 and the list may have been
  // resized in step 2.
  auto* slot = SlotAt(window, static_cast<int>(window_num));
  if (eng::Object* o = slot ? slot->get() : nullptr) {
    // The window is filled by Activate before it becomes visible below, so it does not appear with
    // old values. A window without this component may carry the simpler sc_menu_activated instead.
    if ((result = o->GetComponent<sc_window>())) {
      result->Activate(language.get(), nullptr, script_info_simple.get(), this);
    } else if (auto* other = o->GetComponent<sc_menu_activated>()) {
      other->MenuActivate();
    }
    o->SetActive(true);
  }
  // Runs even if the slot is empty, so the action tied to the request does not depend on the
  // window being there.
  Function(_function);
  return result;
}

// The history argument has no effect here, since a back request takes its own branch and records
// nothing.
void sc_main_menu::Back() { ActivateWindow(EnumMenuWindow::back, 0, true); }

// The entry for callers that have only a number, such as those using the registered name. The
// number is checked before it is cast to the enum; -1 passes and acts as Back.
void sc_main_menu::OpenWindow(int _window) {
  if (!IsMenuWindow(_window)) {
    eng::LogWarning("sc_main_menu: no menu window " + std::to_string(_window));
    return;
  }
  ActivateWindow(static_cast<EnumMenuWindow>(_window), 0, true);
}

// Both the menu windows and the background windows are made here, so they share one canvas.
eng::Object* sc_main_menu::CreateWindow(ResourcesTransform& _res) {
  return InstanceWindow(_res, canvas.get(), "sc_main_menu");
}

// Hides the old window before showing the new one. The order matters when both numbers are equal:
// reversed, the window would end up hidden. The animation is started here and not in
// ActivateWindow.
void sc_main_menu::AfterActivateWindow() {
  if (auto* old = SlotAt(window, static_cast<int>(window_old_num)); old && old->get()) old->get()->SetActive(false);
  if (auto* now = SlotAt(window, static_cast<int>(window_num)); now && now->get()) {
    now->get()->SetActive(true);
    if (auto* anim = now->get()->GetComponent<gui_button_animation>()) anim->Animate(true);
  }
}

// Actions that can be attached to opening a window: 1 turns multiplayer on, 2 turns it off. Other
// numbers, including the 0 that Back and OpenWindow pass, do nothing.
void sc_main_menu::Function(int _index) {
  if (_index == 1) SetMultiplayer(true);
  if (_index == 2) SetMultiplayer(false);
}

void sc_main_menu::SetGameType(int _type) { game_type = static_cast<EnumGameType>(_type); }
void sc_main_menu::SetNewGame(bool _new_game) { new_game = _new_game; }

// The background windows form a separate set with one current window and no history, so switching
// simply replaces the one shown.
void sc_main_menu::OpenWindowFon(EnumMenuWindowFon _window) {
  const int id = static_cast<int>(_window);
  if (id < 0) {
    eng::LogWarning("sc_main_menu: no background window " + std::to_string(id));
    return;
  }
  // The main panel is visible only while no background window is chosen.
  if (eng::Object* panel = main_menu.get()) panel->SetActive(_window == EnumMenuWindowFon::none);
  // Three things may be missing: the slot, its entry and the window object. The old window is
  // hidden before current_window_fon changes, because that number is what finds it.
  if (auto* shown = SlotAt(window_fon, static_cast<int>(current_window_fon)); shown && *shown && (*shown)->window)
    (*shown)->window->SetActive(false);
  current_window_fon = _window;
  auto* entry = SlotAt(window_fon, id);
  // An empty entry ends the switch here, after the old window is hidden and the new number is
  // stored.
  if (!entry || !*entry) return;
  ClassFonWindow& fon = **entry;
  // Made from its template on first use and then kept in the entry, like the menu windows.
  if (!fon.window && fon.window_res && fon.window_res->Has()) fon.window = CreateWindow(*fon.window_res);
  if (eng::Object* o = fon.window.get()) {
    o->SetActive(true);
    if (auto* w = o->GetComponent<sc_window>()) w->Activate(language.get(), nullptr, script_info_simple.get(), this);
  }
}
void sc_main_menu::OpenWindowFon(int _window) { OpenWindowFon(static_cast<EnumMenuWindowFon>(_window)); }

// Turning multiplayer off also drops a live connection. Turning it on only sets the flag and
// connects nothing.
void sc_main_menu::SetMultiplayer(bool _multiplayer) {
  multiplayer = _multiplayer;
  if (!_multiplayer && eng::Network::IsConnected()) eng::Network::Disconnect();
}

// ---- the message line ----

void sc_main_menu::Log(const std::string& _text, bool _red) {
  // The message is kept in the fields even if there is no label to show it. Resetting the timer
  // gives a new message its full time when it replaces one still on screen.
  log = _text;
  log_timer = 0;
  log_enabled = true;
  gui_label* label = log_label.get();
  if (!label) return;
  label->SetEnabled(true);
  label->text = _text;
  label->color_rgba = _red ? color_log_red : color_log_green;
  // A label may come without a style; one is created first because the text colour is written
  // through it.
  if (!label->gui_style) label->gui_style = std::make_shared<eng::GUIStyle>();
  label->gui_style->normal.textColor = _red ? color_log_text_red : color_log_text_green;
}

// Takes a row of the menu texts instead of a finished string and shows it in the green colours.
void sc_main_menu::Log(int _text) { Log(LanguageText(language.get(), &sc_language::menu_window, _text), false); }
// Same lookup as above, shown in the red colours.
void sc_main_menu::ErrorLog(int _text) { Log(LanguageText(language.get(), &sc_language::menu_window, _text), true); }

void sc_main_menu::ActivateLanguageGUI() {
  // The position in language_gui is the language number, so exactly the object at that position is
  // switched on. Without a language object, number 0 is used.
  const int current = language ? language->language : 0;
  for (size_t i = 0; i < language_gui.size(); ++i)
    if (eng::Object* o = language_gui[i].get()) o->SetActive(static_cast<int>(i) == current);
}

// ---- scene launch ----

void sc_main_menu::PlayGame() {
  sc_info_simple* info = script_info_simple.get();
  const int map = info ? info->current_map : -1;
  // The entry stays null for a missing info object, a negative or too large index, and an empty
  // slot, so the one test below covers them together.
  const ClassGameMap* entry = info && map >= 0 && static_cast<size_t>(map) < info->map.size()
                                  ? info->map[static_cast<size_t>(map)].get()
                                  : nullptr;
  if (!entry) {
    eng::LogError("sc_main_menu: no map " + std::to_string(map) + " to play");
    return;
  }
  // LoadScene gets only a scene name, so the number of the map to load is left in the settings. It
  // must be stored before the scene change is requested.
  eng::Settings::SetInt("LoadLevel", entry->loading_index);
  eng::SceneManager::LoadScene("Loading");
}

// ---- online play: the checks the menu itself makes ----

bool sc_main_menu::DeviceBanned() const {
  // Either source is enough: the profile's permanent ban or a stored "ban" of 1, which also works
  // when there is no profile. Timed bans and the plain ban flag are not counted here; Error checks
  // those.
  const ClassPrifileInfo* p = script_info_simple && script_info_simple->prifile_info
                                  ? script_info_simple->prifile_info.get()
                                  : nullptr;
  return (p && p->ban_forever) || eng::Settings::GetInt("ban") == 1;
}

namespace {
// Empty, or only U+0020: other white space counts as content.
bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }
}  // namespace

// Tells whether a timed ban still runs, and clears it once it has ended. Both the length and the
// start must be positive, otherwise no ban is assumed.
bool sc_main_menu::CheckBanDate() {
  ClassPrifileInfo* p = script_info_simple ? script_info_simple->prifile_info.get() : nullptr;
  if (!p || p->ban_min <= 0 || p->ban_time <= 0) return false;
  const eng::Device::LocalTime now = eng::Device::Now();
  // Minutes of the month: a ban from the end of a month no longer counts in the next one.
  const int minutes = Functions::GetMinuts(now.day, now.hour, now.minute);
  // With a start at 5000 and a length of 10, minute 5010 is still banned and 5011 is not. The
  // absolute difference also ends the ban when the count restarts in a new month: 20 against 5000
  // differs by 4980.
  if (std::abs(minutes - p->ban_time) <= p->ban_min) return true;
  // Cleared only in the loaded profile; nothing is saved here.
  p->ban_min = 0;
  p->ban_time = 0;
  return false;
}

// Returns true when the player may go on and false when a check failed. The first failing check
// puts its message on the log line and ends the method, so the order decides which one the player
// sees.
bool sc_main_menu::Error(bool _create) {
  const sc_language* l = language.get();
  const auto fail = [&](int row, const char* english) {
    Log(LanguageText(l, &sc_language::menu_window, row, english), true);
    return false;
  };
  const ClassPrifileInfo* p = script_info_simple ? script_info_simple->prifile_info.get() : nullptr;
  // The ban that outlives a timed one is tested first, so a player with both gets the message
  // without a duration.
  if (DeviceBanned() || (p && p->ban)) return fail(kBannedRow, "You are banned");
  if (CheckBanDate()) {
    Log(LanguageText(l, &sc_language::menu_window, kBannedRow, "You are banned") + " " +
            LanguageText(l, &sc_language::menu_window, kTenMinutesRow, "for 10 minutes"),
        true);
    return false;
  }
  // A missing profile is treated like an empty name. This test also guards the use of p->name
  // further down.
  if (!p || Blank(p->name)) return fail(11, "Enter your name");
  if (Blank(room_name)) return fail(12, "Enter the name of the game");
  // The comparison is exact, so upper and lower case make different names. Administrators may use
  // the reserved ones.
  if (!admin && std::find(reserved_names.begin(), reserved_names.end(), p->name) != reserved_names.end())
    return fail(13, "The name must be different");
  // Matters only when creating a room; someone joining needs the name of a room that exists. The
  // list is the one the network layer holds at this moment.
  if (_create) {
    const auto& rooms = eng::Network::roomList();
    if (std::any_of(rooms.begin(), rooms.end(), [&](const eng::RoomInfo& r) { return r.name == room_name; }))
      return fail(14, "The name of the game must be different");
  }
  // Comes last, so the input errors are reported even while offline.
  if (multiplayer && !eng::Network::IsConnected()) return fail(kNoInternetRow, "Check your Internet connection");
  return true;
}


// ---- stored settings ----

namespace {

// The record at the stored index; out of the table (a table that shrank, a hand edit) the
// first one, as the profile reads it, with a log line.
std::shared_ptr<ClassQuality> QualityAt(const sc_info_simple* info, int level) {
  // Logged once only, since a scene without the table would otherwise repeat the warning on each
  // call.
  if (!info || info->quality.empty()) {
    eng::LogOnce(eng::LogLevel::Warning, "sc_main_menu: no quality table");
    return nullptr;
  }
  // The sign is tested before the cast, because a negative number would turn into a huge unsigned
  // one.
  if (level < 0 || static_cast<size_t>(level) >= info->quality.size()) {
    eng::LogWarning("sc_main_menu: stored \"graphics\" " + std::to_string(level) + " is outside the " +
                    std::to_string(info->quality.size()) + " quality levels; the first one is used");
    // Changes only the local copy; the stored key keeps its value. The entry returned may itself
    // be empty, so callers still test the result.
    level = 0;
  }
  return info->quality[static_cast<size_t>(level)];
}

// Writes only when the key is missing, so a value the player has chosen survives the next start.
void IntDefault(const char* key, int value) {
  if (!eng::Settings::HasKey(key)) eng::Settings::SetInt(key, value);
}
void StringDefault(const std::string& key, const std::string& value) {
  if (!eng::Settings::HasKey(key)) eng::Settings::SetString(key, value);
}

struct IntKey {
  const char* key;
  int value;
};
// After "graphics", in this order.
constexpr IntKey kIntDefaults[] = {
    {"fight_opt", 3},     {"storm_blizzard", 30}, {"deaths_count", 30},     {"postprocessing", 0}, {"shadows", 1},
    {"sensitivity", 50},  {"volume", 50},         {"music_volume", 50},     {"team_points", 1},    {"horses", 1},
    {"k_list_m", 1},      {"wn_food", 1},         {"wn_stamina", 1},        {"wn_an_food", 1},     {"wn_ships", 1},
    {"fight_scale", 50},  {"tactic", 1},          {"catapults_active", 1},  {"rams_active", 1},    {"towers_active", 1},
    {"fire_stone_active", 1}, {"aim", 1}};

// Leaves the field at its present value when nothing is stored, so the defaults of the match
// settings live in the fields themselves.
void ReadInt(const char* key, int& field) {
  if (eng::Settings::HasKey(key)) field = eng::Settings::GetInt(key, field);
}

}  // namespace

// Runs at each menu start, not just the first. That way a key newly added to the table also
// reaches players who already have stored settings.
void sc_main_menu::StartOptions() {
  IntDefault("default", 1);
  // Each save slot has its own keys with the slot number in front, such as "0player_name" and
  // "1player_name".
  for (int n = 0; n < kSaveSlots; ++n) {
    const std::string slot = std::to_string(n);
    StringDefault(slot + "player_name", "Player");
    StringDefault(slot + "clan_name", "Player State");
    // The joined string is a temporary that lives until the end of this statement, long enough for
    // the call to use its character pointer.
    IntDefault((slot + "difficulty").c_str(), 2);
    // Only a slot marked as saved gets a save name. The player name default above must come first,
    // because its value is copied here.
    if (eng::Settings::GetInt(slot + "save") == 1)
      StringDefault(slot + "save_name", eng::Settings::GetString(slot + "player_name"));
  }
  // Goes through SetGraphics instead of IntDefault, so the first start also sets the shared
  // quality record and the engine level.
  if (!eng::Settings::HasKey("graphics")) SetGraphics(kDefaultGraphics);
  for (const IntKey& k : kIntDefaults) IntDefault(k.key, k.value);
}

// The defaults are filled in first, so the reads below find their keys.
void sc_main_menu::LoadOptions() {
  StartOptions();
  if (gui_drop_down* d = drop_down_lang.get()) d->select_index = language ? language->language : 0;
  // Stored as a whole number and scaled to the engine's range: 50 becomes 0.5.
  eng::AudioListener::volume = static_cast<float>(eng::Settings::GetInt("volume")) * 0.01f;
  if (eng::AudioSource* music = audio_source.get())
    music->volume = static_cast<float>(eng::Settings::GetInt("music_volume")) * 0.01f;
  // An index outside the table falls back to the first record for this start. Without a record the
  // remaining steps are skipped, as they need its values.
  const std::shared_ptr<ClassQuality> q = QualityAt(script_info_simple.get(), eng::Settings::GetInt("graphics"));
  if (!q) return;
  eng::QualitySettings::SetQualityLevel(q->quality);
  if (sc_menu_controll* c = menu_controll.get()) c->SetQuality(*q);
  // A stored 2 or more is replaced by the value of the current quality level; 0 and 1 are kept as
  // they are.
  if (eng::Settings::GetInt("water_quality") >= 2) eng::Settings::SetInt("water_quality", q->water_quality);
}

void sc_main_menu::LoadMainOptions() {
  // A new number each time makes it unlikely that the suggested name is already taken, which Error
  // would refuse when creating a room.
  room_name = "Game Name " + std::to_string(eng::Random::Range(0, 10000));
  ReadInt("weather", weather);
  ReadInt("landscape", landscape);
  ReadInt("max_players", max_players);
  ReadInt("bots", bots);
  ReadInt("max_bots", max_bots);
  ReadInt("max_horses", max_horses);
  ReadInt("max_catapults", max_catapults);
  // The flag is stored as text, and only the exact words True and False are understood. Anything
  // else leaves the field alone and is logged with the value that stays.
  if (eng::Settings::HasKey("bows")) {
    const std::string b = eng::Settings::GetString("bows");
    if (b == "True") {
      bows = true;
    } else if (b == "False") {
      bows = false;
    } else {
      eng::LogWarning("sc_main_menu: stored \"bows\" \"" + b + "\" is neither True nor False; kept " +
                      (bows ? "True" : "False"));
    }
  }
  auto_create_game = eng::Settings::GetInt("auto_create_game") == 1;
}

// Counterpart of LoadMainOptions. It also stores the game mode, the clans and the multiplayer
// flag, which that method does not read back.
void sc_main_menu::SaveMainOptions() {
  eng::Settings::SetInt("weather", weather);
  eng::Settings::SetInt("landscape", landscape);
  eng::Settings::SetInt("max_players", max_players);
  eng::Settings::SetInt("bots", bots);
  eng::Settings::SetInt("max_bots", max_bots);
  eng::Settings::SetInt("max_horses", max_horses);
  eng::Settings::SetInt("max_catapults", max_catapults);
  // Must use the same two words that LoadMainOptions compares with, including the capital letters.
  eng::Settings::SetString("bows", bows ? "True" : "False");
  // The game mode and the profile belong to the info object, so both are skipped without one,
  // while the menu's own fields are stored regardless.
  if (script_info_simple) eng::Settings::SetInt("game_mod", static_cast<int>(script_info_simple->current_game_mod));
  for (size_t i = 0; i < current_clans.size(); ++i)
    eng::Settings::SetInt("team_" + std::to_string(i), current_clans[i]);
  eng::Settings::SetInt("multiplayer", multiplayer ? 1 : 0);
  if (script_info_simple) script_info_simple->SaveProfile();
}

// The key is written before the table is looked at, so it exists even when there is no table.
// StartOptions tests for that key to decide whether a first level is needed.
void sc_main_menu::SetGraphics(int _level) {
  eng::Settings::SetInt("graphics", _level);
  const std::shared_ptr<ClassQuality> q = QualityAt(script_info_simple.get(), _level);
  if (!q) return;
  // Shares the table's record with the rest of the program instead of copying it.
  sc_info_simple::current_quality = q;
  eng::QualitySettings::SetQualityLevel(q->quality);
  if (sc_menu_controll* c = menu_controll.get()) c->SetQuality(*q);
}

// ---- start and frame ----

void sc_main_menu::Awake() {
  eng::Application::SetTargetFrameRate(120);
  // The network layer is given this object's address, so OnDestroy has to take it back before the
  // object is gone.
  eng::Network::AddCallbacks(this);
}

void sc_main_menu::OnDestroy() { eng::Network::RemoveCallbacks(this); }

// Stored settings come first because the later steps rely on them: LoadOptions fills the defaults,
// and the message of a lost battle is shown only once the menu is set up.
void sc_main_menu::Start() {
  // 1-3: the match settings, the options, the per-language objects.
  LoadMainOptions();
  LoadOptions();
  ActivateLanguageGUI();
  // 4. The message a lost online battle left.
  if (eng::Settings::HasKey("menu_log")) {
    Log(eng::Settings::GetString("menu_log"), true);
    // Deleted as soon as it is shown, so the message appears once and not at each return to the
    // menu.
    eng::Settings::DeleteKey("menu_log");
  }
  // 5. First start and version keys.
  const std::string version_key = "wn_" + eng::FormatFloat(current_version);
  // The first start records the version it began with; later versions add only their own key and
  // leave "min_ver" unchanged.
  if (!eng::Settings::HasKey("min_ver")) {
    eng::LogInfo("FirstStart");
    eng::Settings::SetFloat("min_ver", current_version);
    eng::Settings::SetInt(version_key, 1);
  } else if (!eng::Settings::HasKey(version_key)) {
    eng::Settings::SetInt(version_key, 1);
  }
  // 6. A ban for good keeps the device out of online play only (see DeviceBanned): the
  // menu, campaigns and custom battles stay usable.
  if (DeviceBanned()) eng::LogInfo("sc_main_menu: this device is banned from online play");
  // 7. The ban amnesty, once per amnesty number.
  const std::string amnesty = "ub" + std::to_string(ub_version);
  if (ClassPrifileInfo* p = script_info_simple && script_info_simple->prifile_info
                                ? script_info_simple->prifile_info.get()
                                : nullptr) {
    // The amnesty lifts the plain and the timed ban and resets the count. It leaves ban_forever
    // and the stored "ban" key alone, so DeviceBanned still answers the same afterwards.
    if ((p->ban || p->ban_min != 0 || p->ban_count > 0) && !eng::Settings::HasKey(amnesty)) {
      p->ban = false;
      p->ban_count = 0;
      p->ban_min = 0;
      p->ban_time = 0;
      // Saved only when something was lifted; a profile without a ban is not written.
      script_info_simple->SaveProfile();
    }
  }
  // Set even when there was nothing to lift. With ub_version 3 the key is "ub3", and a ban given
  // after that stays until the number changes.
  eng::Settings::SetInt(amnesty, 1);
  // 8. No connection left over from before.
  if (eng::Network::IsConnected()) eng::Network::Disconnect();
}

void sc_main_menu::Update() {
  const float dt = eng::Time::deltaTime();
  // 1. The message line.
  if (log_enabled) {
    // Counts seconds of frame time. When the limit is passed, the text, the flag and the label are
    // reset together so that none of them keeps an old message.
    log_timer += dt;
    if (log_timer > kLogSeconds) {
      log.clear();
      log_timer = 0;
      log_enabled = false;
      if (gui_label* label = log_label.get()) {
        label->text.clear();
        label->SetEnabled(false);
      }
    }
  }
  // 2. The room list polls the connection.
  if (window_num == EnumMenuWindow::online) {
    // Adds up only while the online window is open, which limits the check to about once a second.
    connect_timer += dt;
    if (connect_timer > 1) {
      CheckInternet();
      connect_timer = 0;
    }
  }
  // 3. Developer keys, behind the stored switch.
  if (eng::Settings::GetInt(kDeveloperKeys) == 1) {
    // Steps through 1 to 10 and starts over: 4 becomes 5 and 10 becomes 1. At 0 the key does
    // nothing.
    if (eng::Input::GetKeyDown(eng::KeyCode::V) && quillmark > 0) quillmark = quillmark >= 10 ? 1 : quillmark + 1;
    if (eng::Input::GetKeyDown(eng::KeyCode::A)) {
      // Flips the stored switch and reads it back, so the field and the key agree and the choice
      // lasts into the next start.
      eng::Settings::SetInt("auto_create_game", eng::Settings::GetInt("auto_create_game") == 1 ? 0 : 1);
      auto_create_game = eng::Settings::GetInt("auto_create_game") == 1;
    }
    if (eng::Input::GetKeyDown(eng::KeyCode::M)) {
      int mode = eng::Settings::GetInt("auto_create_mod") + 1;
      const int modes = script_info_simple ? static_cast<int>(script_info_simple->game_mod.size()) : 0;
      if (mode >= modes - 1) mode = 0;
      eng::Settings::SetInt("auto_create_mod", mode);
    }
    if (eng::Input::GetKeyDown(eng::KeyCode::D) && eng::Network::IsConnected()) eng::Network::Disconnect();
  }
  // 4. The automatic room creation.
  if (auto_create_game) {
    // One step about every five seconds, which gives a window or the connection time to settle
    // before the next step looks at it.
    ac_timer += dt;
    if (ac_timer > 5) {
      ac_timer = 0;
      AutoCreateStep();
    }
  }
}

// Walks the menu towards a new room, one window per call. The window shown now is the only record
// of progress, so a player who opens another window changes where the walk goes on, and windows
// not named here make it wait.
void sc_main_menu::AutoCreateStep() {
  auto open = [this](EnumMenuWindow w) { ActivateWindow(w, 0, true); };
  switch (window_num) {
    case EnumMenuWindow::menu:
      open(EnumMenuWindow::online_ofline);
      return;
    case EnumMenuWindow::online_ofline:
      open(EnumMenuWindow::online);
      return;
    default:
      break;
  }
  // The steps above work offline; those below need a connection. Until there is one, nothing
  // happens and the next call tries again.
  if (!eng::Network::IsConnected()) return;
  switch (window_num) {
    case EnumMenuWindow::online:
      // A failed check leaves the online window open with its message, and the same check is
      // repeated at the next step.
      if (Error(true)) open(EnumMenuWindow::maps);
      break;
    case EnumMenuWindow::maps:
      open(EnumMenuWindow::game_mods);
      break;
    case EnumMenuWindow::game_mods:
      open(EnumMenuWindow::create_game);
      break;
    case EnumMenuWindow::create_game:
      multiplayer = true;
      AutoCreateSettings();
      // The match settings must be chosen before this delayed call. Its two seconds are shorter
      // than the five between steps, so the start comes before the next step is due.
      Invoke("StartGame", 2);
      break;
    default:
      break;
  }
}

// Draws a map and a game mode from the lists for the automatic mode, then a clan for each team
// that plays on that map.
void sc_main_menu::AutoCreateSettings() {
  sc_info_simple* info = script_info_simple.get();
  // Both lists must have entries, because a random index into an empty one would read outside it.
  if (!info || ac_map.empty() || ac_mod.empty()) {
    eng::LogWarning("sc_main_menu: the automatic mode has no maps or modes to pick from");
    return;
  }
  // The upper bound is the size of the list, so a list of three yields the indexes 0, 1 and 2.
  info->current_map = ac_map[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(ac_map.size())))];
  info->current_game_mod =
      static_cast<EnumGameMod>(ac_mod[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(ac_mod.size())))]);
  const ClassGameMap* map = info->current_map >= 0 && static_cast<size_t>(info->current_map) < info->map.size()
                                ? info->map[static_cast<size_t>(info->current_map)].get()
                                : nullptr;
  // A negative number turns into a very large one in the cast, so this single comparison rejects
  // both ends.
  const ClassMenuMod* era = static_cast<size_t>(info->current_mod) < info->mod.size()
                                ? info->mod[static_cast<size_t>(info->current_mod)].get()
                                : nullptr;
  const int mode = static_cast<int>(info->current_game_mod);
  // The clans allowed for the chosen mode in the current era. It stays null when the era or its
  // entry is missing, and the teams then get 0.
  const ClassInt* allowed = era && mode >= 0 && static_cast<size_t>(mode) < era->clan_mod.size()
                                ? era->clan_mod[static_cast<size_t>(mode)].get()
                                : nullptr;
  const int teams = map ? map->teams : 0;
  // With four places and a map for two teams, the first two get a random allowed clan and the
  // other two are set to 0, which also clears earlier choices. The draws are independent, so two
  // teams can get the same clan.
  for (size_t i = 0; i < current_clans.size(); ++i) {
    if (static_cast<int>(i) < teams && allowed && !allowed->value.empty())
      current_clans[i] =
          allowed->value[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(allowed->value.size())))];
    else
      current_clans[i] = 0;
  }
}

void sc_main_menu::ClassFonWindow::Reflect(eng::TypeBuilder<ClassFonWindow>& t) {
  t.Field("window", &ClassFonWindow::window).Field("window_res", &ClassFonWindow::window_res);
}
ENG_DEFINE_RECORD(sc_main_menu::ClassFonWindow)

void sc_main_menu::ClassMenuLoadingInfo::Reflect(eng::TypeBuilder<ClassMenuLoadingInfo>& t) {
  using T = ClassMenuLoadingInfo;
  t.Field("map", &T::map)
      .Field("game_mod", &T::game_mod)
      .Field("players", &T::players)
      .Field("players_max", &T::players_max)
      .Field("bots", &T::bots)
      .Field("horses", &T::horses)
      .Field("catapults", &T::catapults)
      .Field("bows", &T::bows)
      .Field("clan", &T::clan);
}
ENG_DEFINE_RECORD(sc_main_menu::ClassMenuLoadingInfo)

void sc_main_menu::Reflect(eng::TypeBuilder<sc_main_menu>& t) {
  using T = sc_main_menu;
  // The strings are the names the members are registered under. OpenWindowFon and Log are
  // overloaded, so a cast selects the version taking a number. AutoCreateStep asks for StartGame
  // by its name, so that string has to stay in step with the call.
  t.Field("current_version", &T::current_version)
      .Field("online_version", &T::online_version)
      .Field("version", &T::version)
      .Field("ub_version", &T::ub_version)
      .Field("room_name", &T::room_name)
      .Field("current_map", &T::current_map)
      .Field("current_room", &T::current_room)
      .Field("password", &T::password)
      .Field("admin", &T::admin)
      .Field("multiplayer", &T::multiplayer)
      .Field("auto_create_game", &T::auto_create_game)
      .Field("bows", &T::bows)
      .Field("new_game", &T::new_game)
      .Field("window_num", &T::window_num)
      .Field("window_old_num", &T::window_old_num)
      .Field("landscape", &T::landscape)
      .Field("weather", &T::weather)
      .Field("bots", &T::bots)
      .Field("max_bots", &T::max_bots)
      .Field("max_players", &T::max_players)
      .Field("max_horses", &T::max_horses)
      .Field("max_catapults", &T::max_catapults)
      .Field("bots_count", &T::bots_count)
      .Field("empty_servers", &T::empty_servers)
      .Field("empty_servers_max", &T::empty_servers_max)
      .Field("quillmark", &T::quillmark)
      .Field("reserved_names", &T::reserved_names)
      .Field("loading_info", &T::loading_info)
      .Field("game_type", &T::game_type)
      .Field("current_window_fon", &T::current_window_fon)
      .Field("mods", &T::mods)
      .Field("current_clans", &T::current_clans)
      .Field("ac_map", &T::ac_map)
      .Field("ac_mod", &T::ac_mod)
      .Field("window", &T::window)
      .Field("window_res", &T::window_res)
      .Field("windows_history", &T::windows_history)
      .Field("window_fon", &T::window_fon)
      .Field("language_gui", &T::language_gui)
      .Field("log_label", &T::log_label)
      .Field("drop_down_lang", &T::drop_down_lang)
      .Field("menu_controll", &T::menu_controll)
      .Field("audio_source", &T::audio_source)
      .Field("canvas", &T::canvas)
      .Field("main_menu", &T::main_menu)
      .Field("color_log_red", &T::color_log_red)
      .Field("color_log_text_red", &T::color_log_text_red)
      .Field("color_log_green", &T::color_log_green)
      .Field("color_log_text_green", &T::color_log_text_green)
      .Field("log", &T::log)
      .Field("log_timer", &T::log_timer)
      .Field("ac_timer", &T::ac_timer)
      .Field("connect_timer", &T::connect_timer)
      .Field("log_enabled", &T::log_enabled)
      .Method("Back", &T::Back)
      .Method("OpenWindow", &T::OpenWindow)
      .Method("OpenWindowFon", static_cast<void (T::*)(int)>(&T::OpenWindowFon))
      .Method("AfterActivateWindow", &T::AfterActivateWindow)
      .Method("SetGameType", &T::SetGameType)
      .Method("SetMultiplayer", &T::SetMultiplayer)
      .Method("SetNewGame", &T::SetNewGame)
      .Method("Log", static_cast<void (T::*)(int)>(&T::Log))
      .Method("ErrorLog", &T::ErrorLog)
      .Method("ActivateLanguageGUI", &T::ActivateLanguageGUI)
      .Method("PlayGame", &T::PlayGame)
      .Method("LoadScene", &T::LoadScene)
      .Method("StartGame", &T::StartGame)
      .Method("SaveMainOptions", &T::SaveMainOptions)
      .Method("SetGraphics", &T::SetGraphics);
}
ENG_DEFINE_COMPONENT(sc_main_menu)
ENG_DEFINE_COMPONENT(sc_menu_activated)
