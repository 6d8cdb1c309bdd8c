// Steps of online play: the lobby and its immediate-mode lists and fields, the room's
// participants, the chat, the rounds as both clients see them, and a dump of what the online
// road compares between two clients.
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/manager/sc_game.h"
#include "battle/game/manager/sc_player_info.h"
#include "battle/hud/sc_input.h"
#include "battle/hud/windows.h"
#include "battle/hud/windows/win_list.h"
#include "data/records/interface.h"
#include "data/records/world.h"
#include "engine/canvas/canvas.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/gui/screen.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/numtext.h"
#include "engine/net/network.h"
#include "interface/lists/gui_maps.h"
#include "interface/lists/gui_player_list.h"
#include "interface/widgets/gui_drop_down.h"
#include "interface/widgets/gui_inventory_clamp.h"
#include "interface/widgets/gui_label.h"
#include "interface/widgets/gui_mobile_label.h"
#include "interface/widgets/gui_slider.h"
#include "menu/online/gui_servers_list.h"
#include "menu/sc_main_menu.h"
#include "menu/widgets/ui_feeds.h"
#include "script/script_driver.h"

namespace script {
namespace {

using eng::Vector2;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// The one shown component T on an object of that name.
template <class T>
T* Shown(const std::string& name) {
  for (const auto& up : eng::Runtime::Get().objects()) {
    eng::Object* o = up.get();
    if (!o || o->destroyPending() || o->name != name || !o->activeInHierarchy()) continue;
    if (T* c = o->GetComponent<T>(); c && c->enabled()) return c;
  }
  return nullptr;
}

sc_main_menu* Menu() {
  eng::Object* o = eng::SceneManager::activeSceneName() == "MenuNew" ? eng::Object::Find("Menu") : nullptr;
  return o ? o->GetComponent<sc_main_menu>() : nullptr;
}

sc_game* Game() {
  eng::Object* o = eng::Object::Find("Game");
  sc_game* g = o ? o->GetComponent<sc_game>() : nullptr;
  return g && g->start_game ? g : nullptr;
}

// A point of the immediate-mode GUI (origin top left) as the input sees it (bottom left).
Vector2 FromGui(float x, float y) { return Vector2(x, static_cast<float>(eng::Screen::height()) - y); }

bool OnScreen(Vector2 p) {
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(eng::Screen::width()) &&
         p.y < static_cast<float>(eng::Screen::height());
}

// What a step keeps between its calls; fresh on its first call.
struct Progress {
  int phase = 0;   // calls since the step's click began
  bool clicking = false;
  bool typed = false;
  int after = 0;   // frames since typing
  Vector2 at;
};

Progress& ProgressOf(Call& c) {
  static std::map<int, Progress> kept;
  Progress& p = kept[c.step.line];
  if (c.calls == 0) p = {};
  return p;
}

// A press and its release at the point a frame apart, then a frame for the owner to read it:
// false while it goes on.
bool Clicked(Progress& p, Vector2 at) {
  if (!p.clicking) {
    p.clicking = true;
    p.phase = 0;
    p.at = at;
    eng::InputFeed::MouseMove(at);
    eng::InputFeed::MouseDown(0, at);
    return false;
  }
  ++p.phase;
  if (p.phase == 1) eng::InputFeed::MouseUp(0, p.at);
  return p.phase >= 3;
}

// ---- what both clients record of the battle, frame by frame ----

// One round as this client saw it: the kills its feed showed from the round's buy phase to
// the round's winner line, and the scores once the field was being cleared.
struct Round {
  std::vector<std::string> kills;
  int winner = -1;
  std::vector<int> scores;
  std::vector<int> standing;  // each team's soldiers alive at the winner line
  bool scored = false;
  bool fought = false;        // this client's own soldier was on the field
};

struct Watch {
  int hook = -1;
  bool in_round = false;   // a buy phase was seen: the kills count for this round
  bool winner_up = false;  // the winner line was shown last frame
  EnumRoundCondition last = EnumRoundCondition::none;
  std::set<const ClassUKLInfoElement*> seen;
  std::vector<std::shared_ptr<ClassUKLInfoElement>> held;  // keeps the seen entries' addresses unique
  Round current;
  std::vector<Round> rounds;  // complete ones, oldest first
  const sc_game* game = nullptr;
};

Watch& Watched() {
  static Watch w;
  return w;
}

std::string KillText(const ClassUKLInfoElement& e) { return e.name_left + " > " + e.name_right; }

void WatchFrame() {
  Watch& w = Watched();
  sc_game* game = Game();
  if (game != w.game) {  // another battle (or none): start over
    w.in_round = w.winner_up = false;
    w.last = EnumRoundCondition::none;
    w.seen.clear();
    w.held.clear();
    w.current = {};
    w.game = game;
  }
  if (!game) return;
  const EnumRoundCondition now = game->round_condition;
  if (now == EnumRoundCondition::buy && w.last != EnumRoundCondition::buy) {
    w.in_round = true;
    w.current = {};
  }
  if (w.in_round && game->player_info && game->player_info->script_man) w.current.fought = true;
  sc_input* hud = game->script_input.get();
  if (hud && hud->list_kills)
    for (const auto& e : hud->list_kills->element_info)
      if (e && w.seen.insert(e.get()).second) {
        w.held.push_back(e);
        if (w.in_round) w.current.kills.push_back(KillText(*e));
      }
  const bool winner_up = hud && hud->text_winner && hud->text_winner->gameObject()->activeSelf();
  if (winner_up && !w.winner_up && w.in_round) {
    w.current.winner = game->team_winner;
    for (const auto& t : game->team) {
      int alive = 0;
      if (t)
        for (const auto& m : t->man)
          if (const auto* s = dynamic_cast<const sc_man*>(m.get()); s && !s->death) ++alive;
      w.current.standing.push_back(alive);
    }
    w.in_round = false;
    w.rounds.push_back(w.current);
  }
  w.winner_up = winner_up;
  // The scores come with the state stream, which may trail the winner's call: they are read
  // once the field is being cleared.
  if (now == EnumRoundCondition::clear_scene && !w.rounds.empty() && !w.rounds.back().scored) {
    for (const auto& t : game->team) w.rounds.back().scores.push_back(t ? t->score : 0);
    w.rounds.back().scored = true;
  }
  w.last = now;
}

int ScoredRounds(bool fought = false) {
  int n = 0;
  for (const Round& r : Watched().rounds) n += r.scored && ((r.fought && !r.kills.empty()) || !fought);
  return n;
}

// ---- participants ----

struct Counts {
  int all = 0, humans = 0, bots = 0;  // bots: run by the room (its master)
  bool operator==(const Counts&) const = default;
};

std::string Describe(const Counts& c) {
  return std::to_string(c.all) + " (" + std::to_string(c.humans) + " humans, " + std::to_string(c.bots) + " bots)";
}

Counts Records(const sc_game& g) {
  Counts c;
  for (const auto& p : g.all_player_info)
    if (p) {
      ++c.all;
      c.humans += p->player;
      c.bots += !p->player && p->NetView() && p->NetView()->owner_actor == 0;
    }
  return c;
}

const win_list* PlayerListWindow(const sc_game& g) {
  const windows* w = g.script_windows.get();
  const size_t id = static_cast<size_t>(EnumWindow::player_list);
  const ClassWindow* entry = w && id < w->window.size() ? w->window[id].get() : nullptr;
  return entry && entry->window ? entry->window->gameObject()->GetComponent<win_list>() : nullptr;
}

// What the open player list shows.
Counts Listed(const sc_game& g) {
  Counts c;
  const win_list* l = PlayerListWindow(g);
  if (!l || !l->player_list) return c;
  for (const auto& team : l->player_list->element)
    if (team)
      for (const auto& p : team->element)
        if (p) {
          ++c.all;
          c.humans += p->player;
          c.bots += !p->player && p->NetView() && p->NetView()->owner_actor == 0;
        }
  return c;
}

bool Logged(const sc_game& g, const std::string& text) {
  for (const auto& l : g.all_log)
    if (l && l->text.find(text) != std::string::npos) return true;
  return false;
}

// ---- the dump ----

nlohmann::json OnlineDump() {
  nlohmann::json out;
  out["scene"] = eng::SceneManager::activeSceneName();
  out["in_room"] = eng::Network::InRoom();
  out["master"] = eng::Network::IsMasterClient();
  out["game_seconds"] = eng::Runtime::Get().real_time;  // the frames' own clock since the start
  if (const sc_game* g = Game()) {
    const Counts r = Records(*g);
    out["records"] = {{"all", r.all}, {"humans", r.humans}, {"bots", r.bots}};
    nlohmann::json scores = nlohmann::json::array();
    for (const auto& t : g->team) scores.push_back(t ? t->score : 0);
    out["scores"] = scores;
    out["round"] = {{"condition", static_cast<int>(g->round_condition)}, {"timer", g->game_timer}};
    out["chat"] = g->chat;
    if (const sc_player_info* me = g->player_info.get())
      out["player"] = {{"team", me->team}, {"chosen", me->chosen}, {"soldier", me->script_man != nullptr}, {"kills", me->kills}};
    nlohmann::json log = nlohmann::json::array();
    for (const auto& l : g->all_log)
      if (l) log.push_back(l->text);
    out["log"] = log;
  }
  nlohmann::json rounds = nlohmann::json::array();
  for (const Round& r : Watched().rounds)
    rounds.push_back({{"kills", r.kills}, {"winner", r.winner}, {"scores", r.scores}, {"standing", r.standing}, {"scored", r.scored}, {"fought", r.fought}});
  out["rounds"] = rounds;
  return out;
}

std::string CheckCounts(const Step& s) {
  for (const auto& w : s.words)
    if (auto n = eng::ParseInt64(w); !n || *n < 0) return "takes whole numbers, not " + Quoted(w);
  return "";
}

[[maybe_unused]] const bool registered = [] {
  // Game time runs at most X times as fast as the wall clock from here on. The room server
  // rations every client's messages per second of its own clock; a client stepping frames
  // freely sends a frame's worth of streams far more often than a player's game could.
  Steps::Add(
      "pace",
      [](Call& c) {
        static int hook = -1;
        static double factor = 1;
        static double game_start = 0;
        static std::chrono::steady_clock::time_point wall_start;
        factor = *Number(c.step.words[0]);
        game_start = eng::Runtime::Get().real_time;
        wall_start = std::chrono::steady_clock::now();
        if (hook < 0)
          hook = eng::Runtime::Get().AddPhaseHook(
              eng::Phase::Input,
              [] {
                const double due = (eng::Runtime::Get().real_time - game_start) / factor;
                const auto at = wall_start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                 std::chrono::duration<double>(due));
                const auto now = std::chrono::steady_clock::now();
                if (at > now) {
                  std::this_thread::sleep_until(at);
                } else if (now - at > std::chrono::milliseconds(100)) {
                  // Behind (a slow frame, a busy machine): go on from here rather than catch
                  // up, which would send the missed frames' worth at once.
                  game_start = eng::Runtime::Get().real_time;
                  wall_start = now;
                }
              },
              "script pace");
        return Result::Done();
      },
      1, 1, "a FACTOR above 0", [](const Step& s) -> std::string {
        auto n = Number(s.words[0]);
        return n && *n > 0 ? "" : "takes a factor above 0, not " + Quoted(s.words[0]);
      });

  // The menu's lobby is connected and lists rooms.
  Steps::Add(
      "wait-lobby",
      [](Call& c) {
        if (eng::Network::connectionState() == eng::ConnectionState::JoinedLobby) return Result::Done();
        *c.seen = std::string("connection ") + eng::ToString(eng::Network::connectionState());
        return Result::Wait();
      },
      0, 0);

  // A room of the lobby by name; with `locked` or `open` its padlock too.
  Steps::Add(
      "wait-room",
      [](Call& c) {
        for (const auto& r : eng::Network::roomList())
          if (r.name == c.step.words[0]) {
            if (c.step.words.size() > 1 && r.locked != (c.step.words[1] == "locked"))
              return Result::Fail(Quoted(r.name) + (r.locked ? " is locked" : " is not locked"));
            return Result::Done();
          }
        *c.seen = std::to_string(eng::Network::roomList().size()) + " rooms listed, not " + Quoted(c.step.words[0]);
        return Result::Wait();
      },
      1, 2, "a ROOM and locked or open", [](const Step& s) -> std::string {
        if (s.words.size() > 1 && s.words[1] != "locked" && s.words[1] != "open")
          return "takes locked or open, not " + Quoted(s.words[1]);
        return "";
      });

  // Clicks the join cell the lobby's list draws for the room.
  Steps::Add(
      "join-room",
      [](Call& c) {
        Progress& p = ProgressOf(c);
        if (!p.clicking) {
          gui_servers_list* list = Shown<gui_servers_list>("servers_list");
          if (!list) return Result::Fail("the lobby's room list is not shown");
          const auto& rooms = eng::Network::roomList();
          auto it = std::find_if(rooms.begin(), rooms.end(), [&](const eng::RoomInfo& r) { return r.name == c.step.words[0]; });
          if (it == rooms.end()) return Result::Fail("no room " + Quoted(c.step.words[0]) + " in the lobby");
          const float row = static_cast<float>(it - rooms.begin());
          const float x = list->rect.x + list->pos_button * static_cast<float>(eng::Screen::width()) +
                          list->current_button_size / 2 - list->scroll_position.x;
          const float y = list->rect.y + list->current_slot_size.y * (row + 0.5f) - list->scroll_position.y;
          if (y > list->rect.y + list->rect.height) return Result::Fail(Quoted(c.step.words[0]) + " is scrolled out of view");
          const Vector2 at = FromGui(x, y);
          if (!OnScreen(at)) return Result::Fail("the join cell is off the screen");
          Clicked(p, at);
          return Result::Wait();
        }
        return Clicked(p, p.at) ? Result::Done() : Result::Wait();
      },
      1, 1, "a ROOM");

  // Types into an immediate-mode text field: a click gives it the keyboard, Backspace clears
  // what it held, then the text.
  Steps::Add(
      "type-field",
      [](Call& c) {
        const std::string& name = c.step.words[0];
        const std::string& text = c.step.words[1];
        gui_mobile_label* f = Shown<gui_mobile_label>(name);
        if (!f) return Result::Fail("no text field " + Quoted(name) + " is shown");
        Progress& p = ProgressOf(c);
        if (!p.clicking) {
          if (f->rect.width <= 0) {
            *c.seen = Quoted(name) + " is not laid out yet";
            return Result::Wait();
          }
          const Vector2 at = FromGui(f->rect.x + f->rect.width / 2, f->rect.y + f->rect.height / 2);
          if (!OnScreen(at)) return Result::Fail(Quoted(name) + " is drawn off the screen");
          Clicked(p, at);
          return Result::Wait();
        }
        if (p.phase < 3) {
          Clicked(p, p.at);
          return Result::Wait();
        }
        // One key a frame: each goes through the GUI pass as its own event.
        ++p.phase;
        if (!p.typed && !f->text.empty()) {
          if (p.phase > 3 + 2 * 256) return Result::Fail(Quoted(name) + " could not be cleared");
          if (p.phase % 2 == 0)
            eng::InputFeed::KeyDown(eng::KeyCode::Backspace);
          else
            eng::InputFeed::KeyUp(eng::KeyCode::Backspace);
          return Result::Wait();
        }
        if (!p.typed) {
          eng::InputFeed::KeyUp(eng::KeyCode::Backspace);
          if (!text.empty()) eng::InputFeed::Text(text);
          p.typed = true;
          return Result::Wait();
        }
        if (f->text == text) return Result::Done();
        *c.seen = Quoted(name) + " holds " + Quoted(f->text);
        return ++p.after < 6 ? Result::Wait() : Result::Fail(*c.seen + " after typing");
      },
      2, 2, "a FIELD and a TEXT");

  // A choice made on an immediate-mode widget as the player's drag or pick leaves it: a card
  // of a map or mode list (by index, or a mode by name), a tab of a strip, a drop-down entry,
  // a slider value.
  Steps::Add(
      "choose",
      [](Call& c) {
        const std::string& name = c.step.words[0];
        const std::string& value = c.step.words[1];
        const auto number = eng::ParseInt64(value);
        if (gui_mods* m = Shown<gui_mods>(name)) {
          int at = number ? static_cast<int>(*number) : -1;
          for (size_t i = 0; !number && i < m->element.size(); ++i)
            if (m->element[i] && value == gui_mods::ModName(m->element[i]->mod)) at = static_cast<int>(i);
          if (at < 0 || at >= static_cast<int>(m->element.size()))
            return Result::Fail(Quoted(name) + " lists no mode " + Quoted(value));
          m->Select(at);
        } else if (gui_maps* l = Shown<gui_maps>(name)) {
          if (!number || *number < 0 || *number >= static_cast<long long>(l->map.size()))
            return Result::Fail(Quoted(name) + " has no map " + Quoted(value));
          l->Select(static_cast<int>(*number));
        } else if (gui_drop_down* d = Shown<gui_drop_down>(name)) {
          if (!number || *number < (d->none ? -1 : 0) || *number >= static_cast<long long>(d->names.size()))
            return Result::Fail(Quoted(name) + " has no entry " + Quoted(value));
          d->select_index = static_cast<int>(*number);
        } else if (gui_slider* s = Shown<gui_slider>(name)) {
          if (!number || *number < s->min || *number > s->max)
            return Result::Fail(Quoted(name) + " goes from " + std::to_string(s->min) + " to " + std::to_string(s->max) +
                                ", not " + Quoted(value));
          s->value = static_cast<int>(*number);
        } else if (gui_inventory_clamp* t = Shown<gui_inventory_clamp>(name)) {
          // A tab strip: as a tap on the tab leaves it, for its window to take or refuse.
          if (!number || *number < 0 || *number >= static_cast<long long>(t->element.size()))
            return Result::Fail(Quoted(name) + " has no tab " + Quoted(value));
          t->select_index_old = t->select_index;
          t->select_index = static_cast<int>(*number);
          t->selected = true;
        } else {
          return Result::Fail("no list, tab strip, drop-down or slider " + Quoted(name) + " is shown");
        }
        return Result::Done();
      },
      2, 2, "a WIDGET and a VALUE");

  // The menu's message line shows TEXT (red with `red`).
  Steps::Add(
      "wait-menu-log",
      [](Call& c) {
        const sc_main_menu* menu = Menu();
        if (menu && menu->log_label && menu->log_label->text == c.step.words[0]) {
          if (c.step.words.size() > 1 && menu->log_label->color_rgba != menu->color_log_red)
            return Result::Fail("the message " + Quoted(c.step.words[0]) + " is not red");
          return Result::Done();
        }
        *c.seen = menu && menu->log_label ? "the message line shows " + Quoted(menu->log_label->text) : "no menu";
        return Result::Wait();
      },
      1, 2, "a TEXT and red");

  // The battle holds ALL participant records, HUMANS of them people and BOTS run by the room,
  // and its player list, opened, shows the same.
  Steps::Add(
      "wait-participants",
      [](Call& c) {
        const Counts want{static_cast<int>(*eng::ParseInt64(c.step.words[0])),
                          static_cast<int>(*eng::ParseInt64(c.step.words[1])),
                          static_cast<int>(*eng::ParseInt64(c.step.words[2]))};
        sc_game* g = Game();
        if (!g || !eng::Network::InRoom()) {
          *c.seen = "no online battle";
          return Result::Wait();
        }
        const Counts records = Records(*g);
        if (!(records == want)) {
          *c.seen = "records " + Describe(records);
          return Result::Wait();
        }
        windows* w = g->script_windows.get();
        if (!w) return Result::Fail("the battle has no window manager");
        // The list is read as it opens, then the window before it comes back: a round's
        // prompt (units, shop) takes the screen back within the frame anyway.
        const EnumWindow before = w->current_window;
        if (before != EnumWindow::player_list) w->ActivateWindow(EnumWindow::player_list);
        const Counts listed = Listed(*g);
        if (before != EnumWindow::player_list) w->ActivateWindow(before);
        if (!(listed == want)) {
          *c.seen = "the player list shows " + Describe(listed);
          return Result::Wait();
        }
        return Result::Done();
      },
      3, 3, "ALL HUMANS BOTS", CheckCounts);

  // Opens one of the battle's windows (chat, player_list, menu) as its HUD button does.
  Steps::Add(
      "open-window",
      [](Call& c) {
        static const std::map<std::string, EnumWindow> kWindows = {
            {"chat", EnumWindow::chat}, {"player_list", EnumWindow::player_list}, {"menu", EnumWindow::menu}};
        const EnumWindow want = kWindows.at(c.step.words[0]);
        sc_game* g = Game();
        windows* w = g ? g->script_windows.get() : nullptr;
        if (!w) {
          *c.seen = "no battle";
          return Result::Wait();
        }
        // A prompt of the round (units, shop) may take the screen back: ask again until it stays.
        if (w->current_window != want) {
          w->ActivateWindow(want);
          *c.seen = "window " + std::to_string(static_cast<int>(w->current_window));
          c.point->x = 0;
          return Result::Wait();
        }
        if (++c.point->x < 3) return Result::Wait();
        return Result::Done();
      },
      1, 1, "chat, player_list or menu", [](const Step& s) -> std::string {
        if (s.words[0] != "chat" && s.words[0] != "player_list" && s.words[0] != "menu")
          return "takes chat, player_list or menu, not " + Quoted(s.words[0]);
        return "";
      });

  // A chat line holding TEXT has come.
  Steps::Add(
      "wait-chat",
      [](Call& c) {
        const sc_game* g = Game();
        if (g)
          for (const auto& line : g->chat)
            if (line.find(c.step.words[0]) != std::string::npos) return Result::Done();
        *c.seen = g ? std::to_string(g->chat.size()) + " chat lines" : "no battle";
        return Result::Wait();
      },
      1, 1, "a TEXT");

  // The battle's log holds a line with TEXT.
  Steps::Add(
      "wait-battle-log",
      [](Call& c) {
        const sc_game* g = Game();
        if (g && Logged(*g, c.step.words[0])) return Result::Done();
        *c.seen = g ? std::to_string(g->all_log.size()) + " log lines" : "no battle";
        return Result::Wait();
      },
      1, 1, "a TEXT");

  // From here on every frame records the rounds (see Round); waits for none.
  Steps::Add(
      "watch-rounds",
      [](Call&) {
        Watch& w = Watched();
        if (w.hook < 0) w.hook = eng::Runtime::Get().AddPhaseHook(eng::Phase::Audio, WatchFrame, "script rounds");
        return Result::Done();
      },
      0, 0);

  // Waits until N rounds (default 1) have been seen whole since watch-rounds; with `fought`,
  // rounds this client's own soldier was on the field for and whose kills feed lists a kill
  // (a round can pass with every person's soldier untouched).
  Steps::Add(
      "wait-rounds",
      [](Call& c) {
        const auto& w = c.step.words;
        const bool fought = !w.empty() && w.back() == "fought";
        const int want = w.size() > static_cast<size_t>(fought) ? static_cast<int>(*eng::ParseInt64(w[0])) : 1;
        if (Watched().hook < 0) return Result::Fail("watch-rounds has not run");
        const int seen = ScoredRounds(fought);
        if (seen >= want) return Result::Done();
        const sc_game* g = Game();
        *c.seen = std::to_string(seen) + " whole rounds seen" + (fought ? " fought" : "") +
                  (g ? ", round condition " + std::to_string(static_cast<int>(g->round_condition)) : ", no battle");
        return Result::Wait();
      },
      0, 2, "a number of rounds and fought", [](const Step& s) -> std::string {
        std::vector<std::string> words = s.words;
        if (!words.empty() && words.back() == "fought") words.pop_back();
        if (words.size() > 1) return "takes a number of rounds and fought, not " + Quoted(words[1]);
        Step counts = s;
        counts.words = words;
        return CheckCounts(counts);
      });

  Steps::Add(
      "dump-online",
      [](Call& c) {
        const std::filesystem::path p = DataPath(c.step.words[0]);
        std::error_code ec;
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
        if (!eng::File::WriteText(p, OnlineDump().dump(1) + "\n"))
          return Result::Fail("could not write " + Quoted(c.step.words[0]));
        return Result::Done();
      },
      1, 1, "a FILE", [](const Step& s) { return RefusePath(s.words[0]).value_or(""); });
  return true;
}();

}  // namespace
}  // namespace script
