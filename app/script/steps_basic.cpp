// The driver's first set of steps: frames, waits, clicks, keys, taps, settings, files and the
// dump of what a test checks.
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "battle/game/field/sc_fight.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/game/manager/sc_game.h"
#include "battle/hud/windows.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/selectables.h"
#include "engine/ads/ads.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/gui/screen.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/numtext.h"
#include "engine/io/settings.h"
#include "engine/render/camera.h"
#include "engine/window/capture.h"
#include "interface/widgets/gui_button2.h"
#include "menu/sc_main_menu.h"
#include "script/script_driver.h"

namespace script {
namespace {

using eng::Vector2;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// ---- controls ----

bool HasAncestor(const eng::Object& o, const std::string& name) {
  // The walk starts at the parent, so the object's own name does not count.
  for (const eng::Transform* t = o.transform().parent(); t; t = t->parent())
    if (t->gameObject()->name == name) return true;
  return false;
}

// Whether the object is drawn now: active, and its button enabled or its canvas rectangle
// not empty.
bool Shown(const eng::Object& o) {
  if (o.destroyPending() || !o.activeInHierarchy()) return false;
  // A touch button is judged by its own rectangle, even if it has a canvas one too. An object with
  // neither counts as shown while it is active.
  if (const auto* b = o.GetComponent<gui_button2>()) return b->isActiveAndEnabled() && b->rect.width > 0;
  if (const auto* r = o.GetComponent<eng::RectTransform>()) return r->screenRect().width > 0;
  return true;
}

// FindControl sets one of the two: the object, or the error when there is not exactly one match on
// show.
struct Control {
  eng::Object* object = nullptr;
  std::string error;  // why there is none
};

// A string of blanks alone gives an empty one; `b` is not used then.
std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The text a control shows: a touch button's, else none.
std::optional<std::string> ShownText(const eng::Object& o) {
  if (const auto* b = o.GetComponent<gui_button2>()) return Trimmed(b->text);
  return std::nullopt;
}

// A control by name, or PARENT/NAME (any ancestor of that name, nearest first in the path);
// with `text`, only one that shows that text (blanks around it aside).
Control FindControl(const std::string& path, const std::optional<std::string>& text = std::nullopt) {
  // "A/B/Name" becomes A, B and Name. Each part before the last must be the name of some ancestor,
  // but their order among the ancestors is not checked.
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
    parts.push_back(path.substr(start, slash - start));
  parts.push_back(path.substr(start));
  const std::string& name = parts.back();
  // Kept apart so the error can tell a missing control from a hidden one. Hidden twins do no harm:
  // with three of a name and one on show, that one is taken.
  std::vector<eng::Object*> named, shown;
  for (const auto& up : eng::Runtime::Get().objects()) {
    eng::Object* o = up.get();
    if (!o || o->destroyPending() || o->name != name) continue;
    bool ok = true;
    for (size_t i = 0; i + 1 < parts.size() && ok; ++i) ok = HasAncestor(*o, parts[i]);
    if (!ok) continue;
    // An object that is no touch button has no text, and nothing never equals a text, not even an
    // empty one. So a search by text finds touch buttons only.
    if (text && ShownText(*o) != Trimmed(*text)) continue;
    named.push_back(o);
    if (Shown(*o)) shown.push_back(o);
  }
  Control c;
  if (named.empty())
    c.error = "no control named " + Quoted(path) + (text ? " showing " + Quoted(*text) : "");
  else if (shown.empty())
    c.error = Quoted(path) + " is hidden";
  else if (shown.size() > 1)
    c.error = std::to_string(shown.size()) + " controls named " + Quoted(path) + " are shown; name a parent (PARENT/" +
              name + ")";
  else
    c.object = shown.front();
  return c;
}

// The middle of what the control drew last, in input pixels (origin bottom left).
std::optional<Vector2> Middle(const eng::Object& o) {
  if (const auto* b = o.GetComponent<gui_button2>()) {
    const eng::Rect& r = b->rect;
    // Shown looks at the width alone, so a control can count as shown and still have no middle
    // when its height is zero.
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    // The button's rectangle counts from the top, input from the bottom: on a screen 720 high, y
    // 100 and height 40 give 720 - 120 = 600.
    return Vector2(r.x + r.width / 2, static_cast<float>(eng::Screen::height()) - (r.y + r.height / 2));
  }
  if (const auto* rt = o.GetComponent<eng::RectTransform>()) {
    // The canvas rectangle already counts from the bottom, so it is not turned over.
    const eng::Rect r = rt->screenRect();
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    return Vector2(r.x + r.width / 2, r.y + r.height / 2);
  }
  return std::nullopt;
}

bool OnScreen(Vector2 p) {
  // The far edges are outside: at width 1280 the last x on the screen lies just below 1280.
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(eng::Screen::width()) &&
         p.y < static_cast<float>(eng::Screen::height());
}

bool Within(const eng::Object* o, const eng::Object* root) {
  // The object itself counts, and so do its children: a hit on a label inside a button is a hit on
  // the button.
  for (const eng::Object* x = o; x; x = x->transform().parent() ? x->transform().parent()->gameObject() : nullptr)
    if (x == root) return true;
  return false;
}

// Where a click on the control lands, or why it cannot be clicked as a player would.
Result Aim(const std::string& path, Vector2& point, const std::optional<std::string>& text = std::nullopt) {
  // Every failure here ends the step at once, while a wait tries again next frame until the limit.
  // `point` is written only when all the tests pass, so a caller may use it after Done alone.
  Control c = FindControl(path, text);
  if (!c.object) return Result::Fail(c.error);
  auto middle = Middle(*c.object);
  if (!middle) return Result::Fail(Quoted(path) + " has no drawn rectangle to click");
  if (!OnScreen(*middle)) return Result::Fail(Quoted(path) + " is drawn off the screen");
  if (eng::Input::captured()) return Result::Fail(Quoted(path) + " is covered by a full-screen panel");
  // A locked pointer clicks at the middle of the window whatever it aims at; a player waits
  // for the window that frees it. Headless too, so both runs keep the same frames.
  if (eng::Cursor::lockState() == eng::CursorLockMode::Locked) return Result::Wait();
  if (const auto* b = c.object->GetComponent<gui_button2>()) {
    // From here on the two kinds of control part: touch buttons answer for themselves through
    // their flags, canvas controls are tested by a raycast at the point.
    if (!sc_info_simple::gui_enable) return Result::Fail(Quoted(path) + " cannot be pressed now: the touch buttons are off");
    // A button shown again takes presses a moment later, as for a player.
    if (!b->can_press) return Result::Wait();
    if (!b->CanPressButtons()) return Result::Fail(Quoted(path) + " is blocked by a button held down");
  } else {
    // An object without a Selectable is let through: it can be clicked as long as the raycast
    // meets it first.
    if (const auto* s = c.object->GetComponent<eng::UI::Selectable>(); s && !s->IsInteractable())
      return Result::Fail(Quoted(path) + " is not interactable");
    // Only the first hit counts. If it belongs to something else, the press would go there, so the
    // step fails and names what covers the control.
    const auto hits = eng::CanvasSystem::RaycastAll(*middle);
    if (hits.empty()) return Result::Fail(Quoted(path) + " takes no clicks");
    if (!Within(hits.front(), c.object)) return Result::Fail(Quoted(path) + " is covered by " + Quoted(hits.front()->name));
  }
  point = *middle;
  return Result::Done();
}

// A press and its release at a point, a frame apart, then a frame for the owner to read it.
// The aim may wait (a control that takes presses a moment later) or fail.
Result Click(Call& call, const std::function<Result(Vector2&)>& aim) {
  // The stage moves on before its case runs. Four calls make a click: press, release, an idle
  // frame, then Done, which leaves the stage at 4. The `type` step counts on that number. From the
  // press on the stage is above 0, which keeps the driver's reflexes from cutting in between press
  // and release.
  switch ((*call.stage)++) {
    case 0: {
      Result r = aim(*call.point);
      if (r.kind != Result::done) {
        // Back to stage 0, so the next frame aims afresh and a reflex may run before it, for
        // instance to clear a window that covers the control.
        --*call.stage;
        if (r.kind == Result::wait)
          *call.seen = eng::Cursor::lockState() == eng::CursorLockMode::Locked ? "the pointer is locked" : "not pressable yet";
        return r;
      }
      // The point is kept in the call, so the release lands where the press did even if the
      // control has moved since.
      eng::InputFeed::MouseMove(*call.point);
      eng::InputFeed::MouseDown(0, *call.point);
      return Result::Wait();
    }
    case 1:
      eng::InputFeed::MouseUp(0, *call.point);
      return Result::Wait();
    case 2:
      return Result::Wait();
    default:
      return Result::Done();
  }
}

// A close-window stage past any click's.
constexpr int kClosePressed = 1000;
// Frames after a press before a window still open is pressed again.
constexpr int kPressAgainFrames = 30;

// Runs when the script is read. The control's name is not checked, as the control need not exist
// before the game runs.
std::string CheckWindowAndControl(const Step& s) {
  if (s.words[0] != "campaign" && s.words[0] != "battle" && s.words[0] != "menu")
    return "takes campaign, battle or menu, not " + Quoted(s.words[0]);
  // The steps later dereference this same parse without a test, which holds because a word that
  // fails here stops the script from starting.
  if (!eng::ParseInt64(s.words[1])) return "takes a window number, not " + Quoted(s.words[1]);
  return "";
}

// ---- keys ----

std::optional<eng::KeyCode> KeyByName(std::string name) {
  // The parameter is unsigned because std::tolower is undefined for negative values, which a plain
  // char outside ASCII can have.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  using K = eng::KeyCode;
  // Counts on the letters being consecutive in KeyCode, as the digits and function keys must be
  // below: "c" is A + 2.
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return static_cast<K>(static_cast<int>(K::A) + (name[0] - 'a'));
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<K>(static_cast<int>(K::Alpha0) + (name[0] - '0'));
  // A lone "f" was taken as a letter above. "f5" gives F1 + 4; "f13" is out of range, falls
  // through to the table and is not found there.
  if (name.size() >= 2 && name[0] == 'f') {
    auto n = eng::ParseInt64(name.substr(1));
    if (n && *n >= 1 && *n <= 12) return static_cast<K>(static_cast<int>(K::F1) + (*n - 1));
  }
  static const std::map<std::string, K> named = {
      {"space", K::Space},         {"return", K::Return},       {"enter", K::Return},       {"escape", K::Escape},
      {"backspace", K::Backspace}, {"tab", K::Tab},             {"delete", K::Delete},      {"left", K::LeftArrow},
      {"right", K::RightArrow},    {"up", K::UpArrow},          {"down", K::DownArrow},     {"shift", K::LeftShift},
      {"rightshift", K::RightShift}, {"control", K::LeftControl}, {"rightcontrol", K::RightControl},
      {"alt", K::LeftAlt},         {"rightalt", K::RightAlt}};
  auto it = named.find(name);
  if (it == named.end()) return std::nullopt;
  return it->second;
}

// ---- windows ----

std::optional<int> CurrentWindow(const std::string& manager) {
  // Nothing means there is no window manager at all, which is not the same as a manager with no
  // window open. TapArmy takes a campaign number of 0 or more as an open window.
  if (manager == "campaign") {
    const sc_global_game* game = sc_global_game::instance.get();
    const global_windows* w = game ? game->script_windows.get() : nullptr;
    if (!w) return std::nullopt;
    return w->current_window;
  }
  if (manager == "battle") {
    eng::Object* o = eng::Object::Find("Game");
    const auto* game = o ? o->GetComponent<sc_game>() : nullptr;
    const windows* w = game ? game->script_windows.get() : nullptr;
    // The arena's manager does not name the window manager; its player controller does.
    if (!w)
      if (eng::Object* found = game ? eng::Object::Find("Windows") : nullptr) w = found->GetComponent<windows>();
    if (!w) return std::nullopt;
    return static_cast<int>(w->current_window);
  }
  // Any other word ends up here as the menu, so the word must have been checked before.
  eng::Object* o = eng::Object::Find("Menu");
  const auto* menu = o ? o->GetComponent<sc_main_menu>() : nullptr;
  if (!menu) return std::nullopt;
  return static_cast<int>(menu->window_num);
}

// Looks only at the manager's own script_windows, without the search by name that CurrentWindow
// falls back on, so it stays false where that field is not set.
bool BattleEnded() {
  eng::Object* o = eng::Object::Find("Game");
  const auto* game = o ? o->GetComponent<sc_game>() : nullptr;
  return game && game->script_windows && game->script_windows->current_window == EnumWindow::fight_loss;
}

// ---- settings ----

// A stored setting as text: its string, or its number; nothing when it is not stored.
std::optional<std::string> SettingText(const std::string& key) {
  if (!eng::Settings::HasKey(key)) return std::nullopt;
  // A marker to tell "no string stored" from a stored string, an empty one included: if it comes
  // back, the value is a number and is looked for as an integer, then as a float.
  const std::string none = "\x01";
  if (std::string s = eng::Settings::GetString(key, none); s != none) return s;
  if (auto i = eng::Settings::FindInt(key)) return std::to_string(*i);
  std::ostringstream out;
  // A stream shows six significant digits, so 0.123456789 becomes 0.123457. SameSetting allows for
  // the difference.
  out << eng::Settings::GetFloat(key);
  return out.str();
}

// Like SettingText, but keeps the type: numbers stay numbers in the JSON, and a key that is not
// stored becomes null.
nlohmann::json SettingJson(const std::string& key) {
  if (!eng::Settings::HasKey(key)) return nullptr;
  const std::string none = "\x01";
  if (std::string s = eng::Settings::GetString(key, none); s != none) return s;
  if (auto i = eng::Settings::FindInt(key)) return *i;
  return eng::Settings::GetFloat(key);
}

// Equal text passes first, then equal numbers, so "1" matches "1.0". The tolerance is 0.0001 up to
// a size of 1 and grows with the wanted value: for 2000 it is 0.2.
bool SameSetting(const std::string& got, const std::string& want) {
  if (got == want) return true;
  auto a = Number(got), b = Number(want);
  return a && b && std::abs(*a - *b) <= 1e-4 * std::max(1.0, std::abs(*b));
}

// ---- the dump ----

nlohmann::json Army(const ClassGlobalMapUnit& a, const sc_info* info = nullptr, int player_clan = 0) {
  // Empty slots of the unit list are left out, both from the list and from the totals. Only the
  // totals sum over units; each entry keeps its own clan and type.
  nlohmann::json units = nlohmann::json::array();
  int count = 0, alive = 0;
  for (const auto& u : a.unit) {
    if (!u) continue;
    units.push_back(
        {{"clan", u->clan}, {"type", u->type}, {"count", u->count}, {"alive", u->count_alive}, {"lord", u->lord}});
    count += u->count;
    alive += u->count_alive;
  }
  nlohmann::json out = {{"index", a.index}, {"clan", a.clan}, {"player", a.player}, {"active", a.active},
                        {"count", count},   {"alive", alive}, {"units", units}, {"type", a.type}};
  // Written only when campaign data is passed, so armies listed under the battle have no such key.
  // For the player's own army it is false.
  if (info) out["at_war"] = !a.player && info->GetClanWar(player_clan, a.clan);
  // An army without an active object on the map gets no position key, rather than a position of
  // zeros.
  if (const auto* u = a.script_unit.get(); u && u->gameObject()->activeInHierarchy()) {
    const eng::Vector3 p = u->transform()->position();
    out["position"] = {p.x, p.y, p.z};
  }
  return out;
}

// The numbers are the armies' own `index` values, the same that Army writes, so a reader can match
// a side with the list of armies. An empty side is an empty array, not null.
nlohmann::json Indices(const std::vector<std::shared_ptr<ClassGlobalMapUnit>>& side) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& a : side)
    if (a) out.push_back(a->index);
  return out;
}

// Casualties as counts per soldier type: [{clan, type, count}], each record once per loss.
nlohmann::json Losses(const std::vector<std::shared_ptr<ClassGlobalTypeUnit>>& records) {
  // The ordered map sorts by clan, then type, so equal losses give the same text whatever order
  // the records came in. Two records of clan 1, type 3 become one entry with count 2.
  std::map<std::pair<int, int>, int> by_type;
  for (const auto& r : records)
    if (r) ++by_type[{r->clan, r->type}];
  nlohmann::json out = nlohmann::json::array();
  for (const auto& [key, n] : by_type) out.push_back({{"clan", key.first}, {"type", key.second}, {"count", n}});
  return out;
}

// The general part is written in any scene. "campaign", "encounter" and "battle" appear only when
// their objects exist, so a reader must test for the key first.
nlohmann::json Dump(const Driver& driver, const std::vector<std::string>& keys) {
  nlohmann::json out;
  out["seconds"] = driver.elapsed();
  out["time_scale"] = eng::Time::timeScale();
  out["game_time"] = eng::Time::time();
  out["scene"] = eng::SceneManager::activeSceneName();
  nlohmann::json windows;
  for (const char* m : {"menu", "campaign", "battle"}) {
    auto id = CurrentWindow(m);
    // Null when that manager does not exist; in a battle scene, for example, there may be a battle
    // number and null for the menu.
    windows[m] = id ? nlohmann::json(*id) : nlohmann::json(nullptr);
  }
  out["windows"] = windows;
  nlohmann::json settings = nlohmann::json::object();
  for (const char* key : {"LoadLevel", "game_mod", "save_index"}) settings[key] = SettingJson(key);
  // Starts at 1 because the first word is the file being written. These keys come on top of the
  // three fixed ones, and naming one of those again just writes it a second time.
  for (size_t i = 1; i < keys.size(); ++i) settings[keys[i]] = SettingJson(keys[i]);
  out["settings"] = settings;
  // The controls a press could take now, for whoever writes the next line of a script.
  nlohmann::json controls = nlohmann::json::array();
  // Listed by Shown alone: a control that is covered, or not pressable yet, is in the list too.
  // One name may come up more than once; then `press` needs a parent in the path or `press-text`
  // the text.
  for (const auto& up : eng::Runtime::Get().objects()) {
    const eng::Object* o = up.get();
    if (!o || !Shown(*o)) continue;
    if (const auto* b = o->GetComponent<gui_button2>())
      controls.push_back({{"name", o->name}, {"text", b->text}});
    else if (o->GetComponent<eng::UI::Selectable>())
      controls.push_back({{"name", o->name}});
  }
  out["controls"] = controls;

  if (const sc_global_game* game = sc_global_game::instance.get(); game && game->script_info) {
    const sc_info& info = *game->script_info;
    nlohmann::json c;
    c["money"] = info.money;
    c["fame"] = info.fame;
    const ClassTime& t = *game->time;
    c["date"] = {{"year", t.year}, {"month", t.mounth}, {"day", t.day}, {"hour", t.hour}, {"minute", t.minute}};
    nlohmann::json armies = nlohmann::json::array();
    // Without a player unit, at_war is worked out against clan 0.
    const int player_clan = game->player_global_unit ? game->player_global_unit->clan : 0;
    for (const auto& a : info.global_unit)
      if (a) armies.push_back(Army(*a, &info, player_clan));
    c["armies"] = armies;
    out["campaign"] = c;
  }
  // Read apart from the battle below: this object carries the two sides, and may be there with or
  // without a running fight.
  if (eng::Object* o = eng::Object::Find("FightInfo"))
    if (const auto* fi = o->GetComponent<sc_fight_info>())
      out["encounter"] = {{"side_0", Indices(fi->FU_0)}, {"side_1", Indices(fi->FU_1)}};
  if (eng::Object* o = eng::Object::Find("Fight"))
    if (const auto* fight = o->GetComponent<sc_fight>(); fight && fight->unit_loss) {
      const ClassAutoFightUnit& loss = *fight->unit_loss;
      nlohmann::json b;
      // `over` and `ended` can differ: a side may have fallen while the closing window is still to
      // come. `wait-battle-over` waits for the first, `wait-battle-end` for the second.
      b["over"] = fight->restart;  // a side has fallen
      b["ended"] = BattleEnded();    // the end-of-battle window is open
      b["winner"] = fight->winner;   // side 1 fell
      b["side_0"] = {{"armies", Indices(fight->FU_0)},
                     {"dead", loss.unit_0.size()},
                     {"wounded", loss.wounded_unit_0.size()},
                     {"dead_by_type", Losses(loss.unit_0)},
                     {"wounded_by_type", Losses(loss.wounded_unit_0)}};
      b["side_1"] = {{"armies", Indices(fight->FU_1)},
                     {"dead", loss.unit_1.size()},
                     {"wounded", loss.wounded_unit_1.size()},
                     {"dead_by_type", Losses(loss.unit_1)},
                     {"wounded_by_type", Losses(loss.wounded_unit_1)}};
      nlohmann::json armies = nlohmann::json::array();
      // Side 0's armies come first, then side 1's. The side itself is not written in the entry; it
      // follows from the index lists above.
      for (const auto* side : {&fight->FU_0, &fight->FU_1})
        for (const auto& a : *side)
          if (a) armies.push_back(Army(*a));
      b["armies"] = armies;
      out["battle"] = b;
    }
  return out;
}

// ---- the campaign map ----

// Inside the middle of the screen, clear of the map's bars.
bool InView(const eng::Vector3& s, float margin) {
  // The margin is a share of each side: 0.1 on a 1000 by 500 screen leaves x between 100 and 900
  // and y between 50 and 450. A z of 0 or less lies behind the camera, where x and y mean nothing.
  const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
  return s.z > 0 && s.x > margin * w && s.x < (1 - margin) * w && s.y > margin * h && s.y < (1 - margin) * h;
}

// Heads for a map army as a player does: taps the army when the camera shows it, else taps
// the ground a little way toward it and looks again after the army has moved on a second.
Result TapArmy(Call& c) {
  // The stages of one tap: 0 aims and presses, 1 releases, 2 lets the game read it, 3 to 32 let
  // the army walk, and 33 goes back to 0. The tap on the army itself runs through the same stages
  // with 100 added, so both kinds share the code below.
  constexpr int kDown = 0, kUp = 1, kRead = 2, kLook = 3, kWalkFrames = 30;
  constexpr int kUnitWindow = 4, kStackedUnitsWindow = 7;
  sc_global_game* game = sc_global_game::instance.get();
  const sc_info* info = game ? game->script_info.get() : nullptr;
  // The step's check has made sure that this is a whole number of 0 or more, so the cast cannot
  // wrap.
  const size_t index = static_cast<size_t>(*eng::ParseInt64(c.step.words[0]));
  // A map that is not there yet is waited for, but a missing army on a loaded map fails at once.
  // These tests run on each call, so an army that vanishes during the walk ends the step too.
  if (!info || !game->script_unit) {
    *c.seen = "no campaign map";
    return Result::Wait();
  }
  if (index >= info->global_unit.size() || !info->global_unit[index])
    return Result::Fail("no map army " + c.step.words[0]);
  const sc_global_unit* army = info->global_unit[index]->script_unit.get();
  if (!army || !army->gameObject()->activeInHierarchy()) return Result::Fail("map army " + c.step.words[0] + " is not on the map");
  int& stage = *c.stage;
  if (stage == kDown) {
    // An open window would take the tap. A `dismiss` rule for it gets its turn first, since the
    // stage is 0 here; a window that no rule clears fails the step.
    if (game->script_windows && game->script_windows->current_window >= 0)
      return Result::Fail("campaign window " + std::to_string(game->script_windows->current_window) + " is open");
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return Result::Fail("no active camera");
    const eng::Vector3 there = army->transform()->position();
    const eng::Vector3 shown = cam->WorldToScreenPoint(there);
    // A tap where other units stand too asks which one: walk on until the army stands alone.
    const auto alone = [&] {
      // The room needed grows with the other unit's size: one of scale 2 within 6 units counts as
      // too near. The player's own army and hidden units do not count.
      for (const auto& u : game->unit)
        if (u && u.get() != army && u.get() != game->script_unit.get() && u->gameObject()->activeInHierarchy() &&
            u->global_unit && !u->hide &&
            eng::Vector3::Distance(u->transform()->position(), there) < static_cast<float>(u->global_unit->scale) + 4)
          return false;
      return true;
    };
    // The army may be nearer the screen's edge (a tenth) than the ground taps below (a fifth).
    if (InView(shown, 0.1f) && alone()) {
      *c.point = Vector2(shown.x, shown.y);
      // The increment after the press makes this 101, so the release comes next, as after a ground
      // tap.
      stage = kDown + 100;  // the last tap: on the army
    } else {
      // The direction is flattened to the ground plane, so a difference in height does not shorten
      // the way.
      const eng::Vector3 from = game->script_unit->transform()->position();
      eng::Vector3 way(there.x - from.x, 0, there.z - from.z);
      const float length = way.magnitude();
      // Without this the division below would be by about zero and give no direction.
      if (length < 1e-3f) return Result::Fail("map army " + c.step.words[0] + " is under the player's army");
      way = way / length;
      // Ground clear of other units, or the tap would pick one of them.
      const auto clear = [&](const eng::Vector3& p) {
        // Here hidden units and the target army itself count as well; only the player's own is
        // left out.
        for (const auto& u : game->unit)
          if (u && u.get() != game->script_unit.get() && u->gameObject()->activeInHierarchy() && u->global_unit &&
              eng::Vector3::Distance(u->transform()->position(), p) < static_cast<float>(u->global_unit->scale) + 5)
            return false;
        return true;
      };
      bool found = false;
      // Up to 45 points are tried, nine directions by five distances, and the first that fits is
      // taken. Straight ahead comes first and the farthest point of each direction, so the army
      // covers as much ground as it can. With 90 degrees the widest turn, a tap never leads back.
      for (float turn : {0.0f, 20.0f, -20.0f, 40.0f, -40.0f, 60.0f, -60.0f, 90.0f, -90.0f}) {
        const float a = turn * 3.14159265f / 180, cs = std::cos(a), sn = std::sin(a);
        // Turns the way about the vertical: way (1, 0) at 90 degrees gives (0, 1).
        const eng::Vector3 dir(way.x * cs - way.z * sn, 0, way.x * sn + way.z * cs);
        for (float d : {25.0f, 20.0f, 15.0f, 10.0f, 6.0f}) {
          const eng::Vector3 ground = game->GetPosition(from + dir * d);
          const eng::Vector3 s = cam->WorldToScreenPoint(ground);
          if (InView(s, 0.2f) && clear(ground)) {
            *c.point = Vector2(s.x, s.y);
            found = true;
            break;
          }
        }
        if (found) break;
      }
      if (!found) return Result::Fail("no ground in view toward map army " + c.step.words[0]);
    }
    eng::InputFeed::MouseMove(*c.point);
    eng::InputFeed::MouseDown(0, *c.point);
    ++stage;
    *c.seen = "heading for map army " + c.step.words[0];
    return Result::Wait();
  }
  const bool last = stage >= 100;
  // With the 100 taken off, stage 102 reads as 2, the same as for a ground tap.
  const int at = last ? stage - 100 : stage;
  if (at == kUp) {
    eng::InputFeed::MouseUp(0, *c.point);
    ++stage;
    return Result::Wait();
  }
  if (at == kRead) {
    ++stage;
    return Result::Wait();
  }
  if (last) {
    // The tap opens the army's window (or the choice among stacked units); a notice that
    // opened in its place and was cleared takes the tap again.
    const int open = game->script_windows ? game->script_windows->current_window : -1;
    // Either window ends the step. If several units are stacked, choosing among them is left to
    // the script's next lines.
    if (open == kUnitWindow || open == kStackedUnitsWindow) return Result::Done();
    // The window has 30 frames to open, stages 103 to 132. After that the whole approach starts
    // again from stage 0, where a reflex can first clear whatever opened instead.
    if (at < kLook + kWalkFrames) {
      ++stage;
      return Result::Wait();
    }
    stage = kDown;
    return Result::Wait();
  }
  if (at < kLook + kWalkFrames) {
    ++stage;
    return Result::Wait();
  }
  // Looks again from where the army stands now, since both it and the target may have moved. The
  // step goes on like this until the army is reached or the limit runs out.
  stage = kDown;
  return Result::Wait();
}

// An empty text means accepted. Only the first word is a path; the further words of `dump` are
// setting keys.
std::string CheckPath(const Step& s) { return RefusePath(s.words[0]).value_or(""); }

// Zero is allowed: `frames 0` passes without running a frame.
std::string CheckCount(const Step& s) {
  auto n = eng::ParseInt64(s.words[0]);
  return n && *n >= 0 ? "" : "takes a whole number of frames, not " + Quoted(s.words[0]);
}

// Goes over all the words, so it serves points of two and of three numbers; how many there must be
// is set where the step is added.
std::string CheckPoint(const Step& s) {
  for (const auto& w : s.words)
    if (!Number(w)) return "takes numbers, not " + Quoted(w);
  return "";
}

// The lambda runs while the program starts, before main, so the steps are in the table by the time
// a script is parsed.
[[maybe_unused]] const bool registered = [] {
  Steps::Add(
      "frames",
      [](Call& c) {
        const long long n = eng::ParseInt64(c.step.words[0]).value_or(0);
        *c.seen = std::to_string(c.calls) + " of " + std::to_string(n) + " frames ran";
        // `frames 3` waits on calls 0, 1 and 2 and is done on call 3, after exactly three frames.
        return c.calls < n ? Result::Wait() : Result::Done();
      },
      1, 1, "a frame count N", CheckCount);

  Steps::Add(
      "wait-scene",
      [](Call& c) {
        const std::string& want = c.step.words[0];
        const auto& loaded = c.driver.loaded();
        size_t& cursor = c.driver.loaded_cursor();
        // Starts after the last load already taken and skips those before the match. With Menu,
        // Map, Menu loaded, three waits for Menu, Map, Menu move the cursor to 1, 2 and 3, so a
        // short visit to a scene between two frames is not missed.
        for (size_t i = cursor; i < loaded.size(); ++i)
          if (loaded[i] == want) {
            cursor = i + 1;
            return Result::Done();
          }
        // Covers a scene loaded before the driver began to listen. All earlier loads then count as
        // used up. It also means that waiting for the scene one is already in passes at once.
        if (eng::SceneManager::activeSceneName() == want) {
          cursor = loaded.size();
          return Result::Done();
        }
        *c.seen = "scene is " + eng::SceneManager::activeSceneName();
        return Result::Wait();
      },
      1, 1, "a scene NAME",
      [](const Step& s) { return eng::SceneManager::Exists(s.words[0]) ? "" : "unknown scene " + Quoted(s.words[0]); });

  Steps::Add(
      "wait-visible",
      [](Call& c) {
        Control found = FindControl(c.step.words[0]);
        // Needs exactly one match on show: with two of that name visible the step goes on waiting,
        // and the message at the limit asks for a parent.
        if (found.object) return Result::Done();
        *c.seen = found.error;
        return Result::Wait();
      },
      1, 1, "a CONTROL");

  // Does not wait for a control to appear: a missing or hidden one fails the step at once. Put
  // `wait-visible` before it when the control is still to come.
  Steps::Add(
      "press", [](Call& c) { return Click(c, [&](Vector2& p) { return Aim(c.step.words[0], p); }); }, 1, 1,
      "a CONTROL");

  // Controls of one name told apart by what they show (the replies of a conversation).
  Steps::Add(
      "press-text",
      [](Call& c) { return Click(c, [&](Vector2& p) { return Aim(c.step.words[0], p, c.step.words[1]); }); }, 2, 2,
      "a CONTROL and the TEXT it shows");
  Steps::Add(
      "wait-visible-text",
      [](Call& c) {
        Control found = FindControl(c.step.words[0], c.step.words[1]);
        if (found.object) return Result::Done();
        *c.seen = found.error;
        return Result::Wait();
      },
      2, 2, "a CONTROL and the TEXT it shows");

  Steps::Add(
      "type",
      [](Call& c) {
        const std::string& path = c.step.words[0];
        const std::string& text = c.step.words[1];
        // Looked up again on each call, because the object may be destroyed between frames and a
        // kept pointer would then dangle.
        auto field = [&]() -> eng::UI::InputField* {
          Control found = FindControl(path);
          return found.object ? found.object->GetComponent<eng::UI::InputField>() : nullptr;
        };
        // Only a control that exists but is no text field fails here; a missing or hidden one is
        // left to Aim, whose message says which.
        if (*c.stage == 0 && !field() && FindControl(path).object) return Result::Fail(Quoted(path) + " is no text field");
        // The click uses stages 0 to 3 and ends at 4. Its Done is turned into a wait, so the focus
        // is tested a frame later. Then stage 4 types, 5 lets the field take the text in, and 6
        // compares.
        if (*c.stage < 4) {
          Result r = Click(c, [&](Vector2& p) { return Aim(path, p); });
          return r.kind == Result::done ? Result::Wait() : r;
        }
        eng::UI::InputField* f = field();
        if (!f) return Result::Fail(Quoted(path) + " went away");
        const int stage = (*c.stage)++;
        if (stage == 4) {
          if (!f->isFocused()) return Result::Fail(Quoted(path) + " did not take the focus");
          eng::InputFeed::Text(text);
          return Result::Wait();
        }
        if (stage < 6) return Result::Wait();
        // Only the end is compared, as the field may have held text before: typing "ab" after "x"
        // gives "xab". The sizes are compared first, or the unsigned subtraction would wrap round
        // for a shorter text.
        if (f->text.size() < text.size() || f->text.compare(f->text.size() - text.size(), text.size(), text) != 0)
          return Result::Fail(Quoted(path) + " holds " + Quoted(f->text) + " after typing");
        return Result::Done();
      },
      2, 2, "a CONTROL and a TEXT");

  Steps::Add(
      "key",
      [](Call& c) {
        const eng::KeyCode k = *KeyByName(c.step.words[0]);
        if (c.calls == 0) eng::InputFeed::KeyDown(k);
        if (c.calls == 1) eng::InputFeed::KeyUp(k);
        // Down on call 0, up on call 1, one more frame on call 2 for the game to read the release,
        // done on call 3.
        return c.calls < 3 ? Result::Wait() : Result::Done();
      },
      1, 1, "a KEY",
      [](const Step& s) { return KeyByName(s.words[0]) ? "" : "unknown key " + Quoted(s.words[0]); });

  const CheckFn check_key = [](const Step& s) { return KeyByName(s.words[0]) ? "" : "unknown key " + Quoted(s.words[0]); };
  // A key held over the steps that follow (walking while striking), let go by key-up.
  Steps::Add(
      "key-down",
      [](Call& c) {
        if (c.calls == 0) eng::InputFeed::KeyDown(*KeyByName(c.step.words[0]));
        // Passes one frame, so the game sees the key go down before the next step acts. Nothing
        // here lets go of it: the script needs a matching `key-up`.
        return c.calls < 1 ? Result::Wait() : Result::Done();
      },
      1, 1, "a KEY", check_key);
  Steps::Add(
      "key-up",
      [](Call& c) {
        if (c.calls == 0) eng::InputFeed::KeyUp(*KeyByName(c.step.words[0]));
        return c.calls < 1 ? Result::Wait() : Result::Done();
      },
      1, 1, "a KEY", check_key);

  // N clicks at a screen pixel, one every four frames (a player striking again and again).
  Steps::Add(
      "taps",
      [](Call& c) {
        const long long n = *eng::ParseInt64(c.step.words[2]);
        // Each tap takes four stages: press, release and two idle frames. Stage 9 is phase 1 of
        // tap 2, counted from 0, so it releases the third press. Three taps take 12 frames and the
        // step ends on the call after.
        const int i = *c.stage / 4, phase = *c.stage % 4;
        if (i >= n) return Result::Done();
        // The script's Y counts from the top, as in a screenshot: 100 on a screen 720 high becomes
        // 620.
        const Vector2 p(static_cast<float>(*Number(c.step.words[0])),
                        static_cast<float>(eng::Screen::height()) - static_cast<float>(*Number(c.step.words[1])));
        // Tested before the first press alone; the later taps use the same words.
        if (i == 0 && phase == 0 && !OnScreen(p)) return Result::Fail("the point is off the screen");
        if (phase == 0) {
          eng::InputFeed::MouseMove(p);
          eng::InputFeed::MouseDown(0, p);
        } else if (phase == 1) {
          eng::InputFeed::MouseUp(0, p);
        }
        // Above 0 from the first press on, so no reflex comes in until the last tap is done.
        ++*c.stage;
        *c.seen = std::to_string(i) + " of " + c.step.words[2] + " taps";
        return Result::Wait();
      },
      3, 3, "a screen point X Y and a count N", [](const Step& s) -> std::string {
        // The run dereferences these three words without a test, so each must be refused here if
        // it does not parse. A count of 0 is refused as well.
        if (!Number(s.words[0]) || !Number(s.words[1])) return "takes numbers, not " + Quoted(s.words[0] + " " + s.words[1]);
        auto n = eng::ParseInt64(s.words[2]);
        return n && *n >= 1 ? "" : "takes a count of taps, not " + Quoted(s.words[2]);
      });

  Steps::Add(
      "tap",
      [](Call& c) {
        // Clicks the bare point: unlike `press` it does not ask what lies there, or whether a
        // panel covers it.
        return Click(c, [&](Vector2& p) {
          const float x = static_cast<float>(*Number(c.step.words[0]));
          const float y = static_cast<float>(*Number(c.step.words[1]));
          p = Vector2(x, static_cast<float>(eng::Screen::height()) - y);
          if (!OnScreen(p)) return Result::Fail("the point is off the screen");
          return Result::Done();
        });
      },
      2, 2, "a screen point X Y", CheckPoint);

  Steps::Add(
      "tap-world",
      [](Call& c) {
        return Click(c, [&](Vector2& p) {
          eng::Camera* cam = eng::Camera::main();
          if (!cam) return Result::Fail("no active camera");
          const eng::Vector3 world(static_cast<float>(*Number(c.step.words[0])),
                                   static_cast<float>(*Number(c.step.words[1])),
                                   static_cast<float>(*Number(c.step.words[2])));
          // Worked out when the mouse goes down, with the camera as it stands then. The result
          // already counts from the bottom, so it is not turned over as in `tap`.
          const eng::Vector3 s = cam->WorldToScreenPoint(world);
          if (s.z <= 0) return Result::Fail("the point is behind the camera");
          p = Vector2(s.x, s.y);
          if (!OnScreen(p)) return Result::Fail("the point is off the screen");
          return Result::Done();
        });
      },
      3, 3, "a world point X Y Z", CheckPoint);

  Steps::Add("tap-army", TapArmy, 1, 1, "a map army's INDEX", [](const Step& s) -> std::string {
    auto n = eng::ParseInt64(s.words[0]);
    return n && *n >= 0 ? "" : "takes a map army's number, not " + Quoted(s.words[0]);
  });

  Steps::Add(
      "wait-window",
      [](Call& c) {
        const std::string& manager = c.step.words[0];
        const int want = static_cast<int>(*eng::ParseInt64(c.step.words[1]));
        auto id = CurrentWindow(manager);
        // The window need only be open on the frame that looks. A different window does not fail
        // the step; it shows in the message if the limit runs out.
        if (id && *id == want) return Result::Done();
        *c.seen = id ? manager + " window is " + std::to_string(*id) : "no " + manager + " window manager";
        return Result::Wait();
      },
      2, 2, "campaign, battle or menu and a window ID", [](const Step& s) -> std::string {
        if (s.words[0] != "campaign" && s.words[0] != "battle" && s.words[0] != "menu")
          return "takes campaign, battle or menu, not " + Quoted(s.words[0]);
        if (!eng::ParseInt64(s.words[1])) return "takes a window number, not " + Quoted(s.words[1]);
        return "";
      });

  Steps::Add(
      "wait-battle-end",
      [](Call& c) {
        if (BattleEnded()) return Result::Done();
        *c.seen = "scene is " + eng::SceneManager::activeSceneName();
        return Result::Wait();
      },
      0, 0);

  // The field battle is decided: a side has fallen (its end window opens a while later).
  Steps::Add(
      "wait-battle-over",
      [](Call& c) {
        eng::Object* o = eng::Object::Find("Fight");
        const auto* fight = o ? o->GetComponent<sc_fight>() : nullptr;
        if (fight && fight->restart) return Result::Done();
        *c.seen = fight ? "the battle goes on" : "no field battle";
        return Result::Wait();
      },
      0, 0);

  Steps::Add(
      "expect-setting",
      [](Call& c) {
        const std::string& key = c.step.words[0];
        // Looks once and does not wait, so the script must first wait for whatever stores the
        // value.
        auto got = SettingText(key);
        if (!got) return Result::Fail(Quoted(key) + " is not stored");
        if (!SameSetting(*got, c.step.words[1])) return Result::Fail(Quoted(key) + " is " + Quoted(*got));
        return Result::Done();
      },
      2, 2, "a KEY and a VALUE");

  Steps::Add(
      "expect-file",
      [](Call& c) {
        // Like `expect-setting` this is tested once, when the step is reached.
        if (!eng::File::Exists(DataPath(c.step.words[0]))) return Result::Fail("no file " + Quoted(c.step.words[0]));
        return Result::Done();
      },
      1, 1, "a PATH in the data folder", CheckPath);

  Steps::Add(
      "dump",
      [](Call& c) {
        const std::filesystem::path p = DataPath(c.step.words[0]);
        std::error_code ec;
        // An error here is not reported on its own: if the folder is still missing, the write
        // below fails and the step with it.
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
        if (!eng::File::WriteText(p, Dump(c.driver, c.step.words).dump(1) + "\n"))
          return Result::Fail("could not write " + Quoted(c.step.words[0]));
        return Result::Done();
      },
      1, -1, "a FILE and the settings to write", CheckPath);

  Steps::Add(
      "capture",
      [](Call& c) {
        // Headless it passes a frame as the window's capture does, so both runs keep in step.
        if (!c.driver.windowed()) {
          // No picture is written in a headless run, so an `expect-file` for it would fail there.
          if (c.calls == 0) eng::LogInfo("script: no window to capture " + c.step.words[0]);
          return c.calls == 0 ? Result::Wait() : Result::Done();
        }
        if (c.calls == 0) {
          eng::ScreenCapture::CaptureScreenshot(c.step.words[0]);
          return Result::Wait();
        }
        // The picture is asked for on the first call and taken later, so the step holds the script
        // until no capture is pending. Otherwise the next step could already change what is shown.
        return eng::ScreenCapture::pendingCount() > 0 ? Result::Wait() : Result::Done();
      },
      1, 1, "a PNG FILE in the data folder", CheckPath);

  // A notice that opens at a moment the seed picks (hunger, a war declared): from this line
  // on, whenever the window is open, its control is pressed, as a player clears it, and the
  // script goes on.
  Steps::Add(
      "close-window",
      [](Call& c) {
        const std::string& manager = c.step.words[0];
        const int id = static_cast<int>(*eng::ParseInt64(c.step.words[1]));
        // Stages below kClosePressed belong to the click, those from it on count frames since the
        // press. When the click is done, the same call goes on to look at the window.
        if (*c.stage < kClosePressed) {
          // A notice's button may come a frame after its window: wait for it within the limit.
          Result r = Click(c, [&](Vector2& p) {
            // Any failure to aim becomes a wait, so unlike `press` this step tolerates a control
            // that is missing, hidden or covered, until the limit ends it.
            Result aimed = Aim(c.step.words[2], p);
            if (aimed.kind != Result::fail) return aimed;
            *c.seen = aimed.message;
            return Result::Wait();
          });
          if (r.kind != Result::done) return r;
          *c.stage = kClosePressed;
        }
        auto now = CurrentWindow(manager);
        // The count goes from 1001 on the first look to 1031 on the 31st, which passes 1030 and
        // sets the stage to 0 for a whole new click.
        if (now && *now == id) {
          *c.seen = manager + " window " + c.step.words[1] + " stays open";
          // A window of pages (the booty's items, then its prisoners) takes another press.
          if (++*c.stage > kClosePressed + kPressAgainFrames) *c.stage = 0;
          return Result::Wait();
        }
        // Another window in its place, or no manager at any rate, counts as closed too.
        return Result::Done();
      },
      3, 3, "campaign, battle or menu, a window ID and the CONTROL that closes it", CheckWindowAndControl);
  Steps::Add(
      "dismiss",
      [](Call& c) {
        // The copy keeps the line number and text of the `dismiss` line, so the log and a failure
        // point there. The new name is what the driver looks up when the rule fires, and the limit
        // of 10 replaces any given on the line.
        Step close = c.step;
        close.name = "close-window";
        close.limit = 10;
        const std::string manager = c.step.words[0];
        const int id = static_cast<int>(*eng::ParseInt64(c.step.words[1]));
        // Both values are captured by copy, since the rule outlives this call. It stands until the
        // run ends, and the step itself takes no frame.
        c.driver.AddReflex(
            [manager, id] {
              auto now = CurrentWindow(manager);
              return now && *now == id;
            },
            std::move(close));
        return Result::Done();
      },
      3, 3, "campaign, battle or menu, a window ID and the CONTROL that closes it", CheckWindowAndControl);

  // The full-screen advert: its close button is clicked once it shows, as a player closes it
  // (headless an advert completes by itself; in the window it waits for the click).
  Steps::Add(
      "close-advert",
      [](Call& c) {
        // The countdown before an advert holds the input too: wait it out.
        if (*c.stage == 0 && !eng::Ads::StandIn::showing()) {
          // With no advert and the input free there is nothing to close and the step passes at
          // once, so on its own it does not wait for an advert to come.
          if (!eng::Input::captured()) return Result::Done();
          *c.seen = "a countdown holds the input";
          return Result::Wait();
        }
        return Click(c, [&](Vector2& p) {
          // Before the press this waits for the close button. After it, the release goes to the
          // same point even if the advert has gone by then.
          if (!eng::Ads::StandIn::showing() || !eng::Ads::StandIn::closeButtonShown()) return Result::Wait();
          // The box counts from the top, as the GUI does; input pixels count from the bottom.
          const auto box = eng::Ads::StandIn::CloseButtonRect();
          p = Vector2(box.x + box.w / 2, static_cast<float>(eng::Screen::height()) - (box.y + box.h / 2));
          return Result::Done();
        });
      },
      0, 0);
  Steps::Add(
      "dismiss-adverts",
      [](Call& c) {
        Step close = c.step;
        close.name = "close-advert";
        close.words.clear();
        close.limit = 15;
        // Held input alone is enough to fire the rule, so the countdown before an advert is waited
        // out as well. Without that, Aim would find the input captured and fail the script's next
        // press.
        c.driver.AddReflex([] { return eng::Ads::StandIn::showing().has_value() || eng::Input::captured(); },
                           std::move(close));
        return Result::Done();
      },
      0, 0);

  Steps::Add(
      "log",
      [](Call& c) {
        std::string text;
        // The words are joined by single blanks, so longer gaps in the line are lost unless they
        // are inside quotes.
        for (const auto& w : c.step.words) text += (text.empty() ? "" : " ") + w;
        eng::LogInfo("script: " + text);
        return Result::Done();
      },
      0, -1, "a TEXT");
  return true;
}();

}  // namespace
}  // namespace script
