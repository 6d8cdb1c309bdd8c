// Steps of the custom battle and arena roads: retyping a text field and sliding a slider as
// a player does (the custom battle's rows share their template's names, so a row's count
// field is named by its place), a dump of what the battle fielded, and the game clock.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/characters/soldier/sc_man.h"
#include "battle/game/field/sc_arena.h"
#include "battle/game/field/sc_fight.h"
#include "battle/game/manager/sc_game.h"
#include "campaign/map/sc_global_build.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_unit.h"
#include "data/records/units.h"
#include "data/sc_info.h"
#include "interface/widgets/gui_label.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/selectables.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/gui/screen.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/numtext.h"
#include "menu/widgets/wn_custom_battle.h"
#include "script/script_driver.h"

namespace script {
namespace {

using eng::Vector2;

// Defines script steps that drive the custom battle, the arena and the campaign map by feeding
// mouse and key events, and steps that write JSON dumps of the result. A step's run function is
// called again as long as it returns Wait, so what it must remember between calls lives in
// `c.stage` and `c.point`, or in a static map keyed by the step's line. Retype is the shared
// typing sequence behind `retype` and `type-count`. The word checks given to Steps::Add matter to
// the run functions, which dereference parsed numbers without testing them again.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Empties a shown text field and types `text` into it as a player does: a click on it,
// Backspace until it is empty, the text, Return. `find` finds the field anew each frame.
Result Retype(Call& c, const std::function<eng::UI::InputField*(std::string&)>& find, const std::string& text) {
  // Carries two things: with a field returned, `find` leaves the field's description here, which
  // the messages below extend; with null, it leaves the whole failure message.
  std::string why;
  eng::UI::InputField* f = find(why);
  if (!f) return Result::Fail(why);
  // Stages: 0 press, 1 release, 2 wait for focus, 3 and 4 Backspace down and up, 5 and 6 Return
  // down and up, 7 compare. It refers to the call's own storage, so it survives from frame to
  // frame.
  int& stage = *c.stage;
  if (stage == 0) {
    if (!f->gameObject()->activeInHierarchy() || !f->IsInteractable()) return Result::Fail(why + " is not shown");
    const eng::Rect r = f->GetComponent<eng::RectTransform>()->screenRect();
    if (r.width <= 0 || r.height <= 0) return Result::Fail(why + " is not drawn");
    *c.point = Vector2(r.x + r.width / 2, r.y + r.height / 2);
    // The click would go to whatever lies in front, so the first hit must be the field or
    // something beneath it in the hierarchy, such as its text. Anything else in front fails the
    // step before a click is sent.
    const auto hits = eng::CanvasSystem::RaycastAll(*c.point);
    if (hits.empty() || hits.front() != f->gameObject())
      if (hits.empty() || !hits.front()->transform().IsChildOf(f->transform()))
        return Result::Fail(why + " is covered");
    eng::InputFeed::MouseMove(*c.point);
    eng::InputFeed::MouseDown(0, *c.point);
    ++stage;
    return Result::Wait();
  }
  if (stage == 1) {
    // Released at the stored point, not at the field's present place, so press and release match
    // even if the layout moves in between.
    eng::InputFeed::MouseUp(0, *c.point);
    ++stage;
    return Result::Wait();
  }
  if (stage == 2) {
    // With the press on call 0 and the release on call 1, focus is awaited on calls 2 to 10 and
    // its absence fails the step on call 11. Once focused, the code runs straight on into stage 3
    // in the same call.
    if (!f->isFocused()) return c.calls > 10 ? Result::Fail(why + " did not take the focus") : Result::Wait();
    ++stage;
  }
  // One Backspace a frame, down then up, until the field is empty.
  if (stage == 3) {
    // Stages 3 and 4 alternate, and the text is read again before each press. If each Backspace
    // takes off one character, "120" needs three pairs, six calls, and the new text goes in on the
    // seventh.
    if (!f->text.empty()) {
      eng::InputFeed::KeyDown(eng::KeyCode::Backspace);
      stage = 4;
      return Result::Wait();
    }
    eng::InputFeed::Text(text);
    stage = 5;
    return Result::Wait();
  }
  if (stage == 4) {
    eng::InputFeed::KeyUp(eng::KeyCode::Backspace);
    stage = 3;
    return Result::Wait();
  }
  if (stage == 5) {
    eng::InputFeed::KeyDown(eng::KeyCode::Return);
    ++stage;
    return Result::Wait();
  }
  if (stage == 6) {
    eng::InputFeed::KeyUp(eng::KeyCode::Return);
    ++stage;
    return Result::Wait();
  }
  // The comparison is exact and made once, without waiting: a field that turned "007" into "7" on
  // Return would fail here.
  if (f->text != text) return Result::Fail(why + " holds " + Quoted(f->text) + " after typing " + Quoted(text));
  return Result::Done();
}

// Returns an empty string when the word passes, otherwise the complaint. Zero passes; a negative
// number or anything that does not parse is refused.
std::string CheckWhole(const std::string& w) {
  auto n = eng::ParseInt64(w);
  return n && *n >= 0 ? "" : "takes whole numbers, not " + Quoted(w);
}

// What the field battle fielded per side and clan, once the first wave stands.
nlohmann::json Field(const sc_game& game, const sc_fight& fight) {
  nlohmann::json out;
  out["fight_scale"] = fight.fight_scale;
  out["on_field_max"] = {fight.unit_0_scale, fight.unit_1_scale};
  for (int side = 0; side < 2; ++side) {
    const auto& armies = side == 0 ? fight.FU_0 : fight.FU_1;
    // Made an array explicitly, because a default json value is null: a side without armies then
    // dumps as [] and not null.
    nlohmann::json composition = nlohmann::json::array();
    int total = 0;
    for (const auto& a : armies) {
      if (!a) continue;
      // Counts the living from the army's unit records. These sums make up `total`, while
      // `fielded` below counts actual soldiers, so the two differ when only part of a side is on
      // the field.
      int n = 0;
      for (const auto& u : a->unit)
        if (u) n += u->count_alive;
      composition.push_back({{"clan", a->clan}, {"count", n}, {"player", a->player}});
      total += n;
    }
    std::map<int, int> by_clan;
    int fielded = 0;
    // A side the game has no team for keeps `fielded` at 0 and an empty clan table instead of
    // failing the dump. The dead, and soldiers tied to a siege script, are not counted.
    if (side < static_cast<int>(game.team.size()) && game.team[static_cast<size_t>(side)])
      for (const auto& r : game.team[static_cast<size_t>(side)]->man)
        if (const auto* m = dynamic_cast<const sc_man*>(r.get()); m && !m->death && !m->script_siege) {
          ++by_clan[m->clan];
          ++fielded;
        }
    nlohmann::json clans = nlohmann::json::object();
    // JSON object keys are strings, hence the conversion of the clan number.
    for (const auto& [clan, n] : by_clan) clans[std::to_string(clan)] = n;
    out["side_" + std::to_string(side)] = {{"composition", composition}, {"total", total}, {"fielded", fielded},
                                           {"fielded_by_clan", clans}};
  }
  return out;
}

// Initialising this constant runs the lambda, and that is what registers the steps. The value
// itself is not read, hence the attribute.
[[maybe_unused]] const bool registered = [] {
  Steps::Add(
      "retype",
      [](Call& c) {
        const std::string& name = c.step.words[0];
        return Retype(
            c,
            [&](std::string& why) -> eng::UI::InputField* {
              why = Quoted(name);
              eng::UI::InputField* found = nullptr;
              // Goes through all objects instead of stopping at the first match, so that a name
              // shared by two shown fields is reported rather than one of them typed into by
              // chance. An object of that name without an InputField does not count.
              for (const auto& up : eng::Runtime::Get().objects())
                if (up && !up->destroyPending() && up->name == name && up->activeInHierarchy())
                  if (auto* f = up->GetComponent<eng::UI::InputField>()) {
                    if (found) {
                      why = "more than one field named " + Quoted(name) + " is shown";
                      return nullptr;
                    }
                    found = f;
                  }
              if (!found) why = "no text field named " + Quoted(name) + " is shown";
              return found;
            },
            c.step.words[1]);
      },
      2, 2, "a text field's NAME and a TEXT");

  // A press on a slider at a fraction of its length from its low end, as a player taps it.
  Steps::Add(
      "slide",
      [](Call& c) {
        const std::string& name = c.step.words[0];
        const float at = static_cast<float>(*Number(c.step.words[1]));
        int& stage = *c.stage;
        if (stage == 0) {
          // Looked up on the first call only; the release needs just the stored point.
          eng::UI::Slider* found = nullptr;
          for (const auto& up : eng::Runtime::Get().objects())
            if (up && !up->destroyPending() && up->name == name && up->activeInHierarchy())
              if (auto* s = up->GetComponent<eng::UI::Slider>()) {
                if (found) return Result::Fail("more than one slider named " + Quoted(name) + " is shown");
                found = s;
              }
          if (!found) return Result::Fail("no slider named " + Quoted(name) + " is shown");
          // The fraction runs from the left edge: a slider at x 100 and 200 wide, pressed at 0.25,
          // is hit at x 150, halfway up its height.
          const eng::Rect r = found->GetComponent<eng::RectTransform>()->screenRect();
          if (r.width <= 0) return Result::Fail(Quoted(name) + " is not drawn");
          *c.point = Vector2(r.x + r.width * at, r.y + r.height / 2);
          eng::InputFeed::MouseMove(*c.point);
          eng::InputFeed::MouseDown(0, *c.point);
          ++stage;
          return Result::Wait();
        }
        if (stage == 1) {
          eng::InputFeed::MouseUp(0, *c.point);
          ++stage;
          return Result::Wait();
        }
        // Reached a call after the release. The slider's resulting value is not compared with the
        // fraction.
        return Result::Done();
      },
      2, 2, "a slider's NAME and a FRACTION 0..1", [](const Step& s) -> std::string {
        auto f = Number(s.words[1]);
        return f && *f >= 0 && *f <= 1 ? "" : "takes a fraction from 0 to 1, not " + Quoted(s.words[1]);
      });

  // Types a head count into the unit row found by side, clan entry and unit index, then checks
  // that the window's army records took it over.
  Steps::Add(
      "type-count",
      [](Call& c) {
        const int side = static_cast<int>(*eng::ParseInt64(c.step.words[0]));
        const size_t entry = static_cast<size_t>(*eng::ParseInt64(c.step.words[1]));
        const size_t unit = static_cast<size_t>(*eng::ParseInt64(c.step.words[2]));
        const std::string& text = c.step.words[3];
        const std::string where = "side " + c.step.words[0] + " entry " + c.step.words[1] + " unit " + c.step.words[2];
        // Lies well above Retype's own stages, which end at 7, so one stage variable can tell
        // typing from reading back.
        constexpr int kRead = 100;
        if (*c.stage < kRead) {
          Result r = Retype(
            c,
            [&](std::string& why) -> eng::UI::InputField* {
              why = "the count of " + where;
              wn_custom_battle* w = wn_custom_battle::Open();
              if (!w) {
                why = "the custom battle's set-up window is not open";
                return nullptr;
              }
              const auto& rows = side == 0 ? w->clan_element_0 : w->clan_element_1;
              // Indexes past the end give null here and below, which ends in the "shows no"
              // message. The word check cannot rule them out, since the number of rows depends on
              // the open window.
              ui_cb_clan_element* row = entry < rows.size() ? rows[entry].get() : nullptr;
              ui_cb_unit_element* u = row && unit < row->unit_element.size() ? row->unit_element[unit].get() : nullptr;
              if (!u || !u->count) {
                why = "the set-up window shows no " + where;
                return nullptr;
              }
              return u->count.get();
            },
            text);
          // Passes on both Wait and Fail; only a finished Retype moves on to the reading.
          if (r.kind != Result::done) return r;
          // The window reads the field into its model on its next frame.
          *c.stage = kRead;
          return Result::Wait();
        }
        wn_custom_battle* w = wn_custom_battle::Open();
        if (!w) return Result::Fail("the custom battle's set-up window closed");
        // The same indexes are used for the model as for the rows: entry 1 of side 0 is read from
        // `FU_0[1]`.
        const auto& armies = side == 0 ? w->FU_0 : w->FU_1;
        const int want = static_cast<int>(*eng::ParseInt64(text));
        const ClassGlobalMapUnit* army = entry < armies.size() ? armies[entry].get() : nullptr;
        const ClassGlobalTypeUnit* record = army && unit < army->unit.size() ? army->unit[unit].get() : nullptr;
        // -1 stands for a missing record. Negative counts are refused by the word check, so a
        // missing record does not pass for a typed 0.
        const int got = record ? record->count_alive : -1;
        if (got != want) return Result::Fail(where + " counts " + std::to_string(got) + " after typing " + Quoted(text));
        return Result::Done();
      },
      4, 4, "SIDE ENTRY UNIT and a head COUNT", [](const Step& s) -> std::string {
        for (const auto& w : s.words)
          if (auto e = CheckWhole(w); !e.empty()) return e;
        // The loop above has shown that every word parses, so this dereference has a value. Side 2
        // and up is refused, because the run function would treat any nonzero side as side 1.
        return *eng::ParseInt64(s.words[0]) > 1 ? "takes side 0 or 1, not " + Quoted(s.words[0]) : "";
      });

  // Waits, rather than fails, until a field battle has `load_units` set and `FU` empty, so it can
  // be placed before the battle has loaded. A fight that is not an sc_fight counts as no field
  // battle.
  Steps::Add(
      "dump-field",
      [](Call& c) {
        eng::Object* o = eng::Object::Find("Game");
        const sc_game* game = o ? o->GetComponent<sc_game>() : nullptr;
        const auto* fight = game ? dynamic_cast<const sc_fight*>(game->scrip_fight.get()) : nullptr;
        if (!fight || !fight->load_units || !fight->FU.empty()) {
          *c.seen = fight ? "the first wave is not on the field yet" : "no field battle";
          return Result::Wait();
        }
        const std::filesystem::path p = DataPath(c.step.words[0]);
        // With an error code the call does not throw on a file system error; a folder that could
        // not be made shows up as the failed write below.
        std::error_code ec;
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
        if (!eng::File::WriteText(p, Field(*game, *fight).dump(1) + "\n"))
          return Result::Fail("cannot write " + Quoted(c.step.words[0]));
        return Result::Done();
      },
      1, 1, "a FILE", [](const Step& s) { return RefusePath(s.words[0]).value_or(""); });
  // The left button held down at the middle of the screen for S game seconds, or in the
  // arena until its tournament is decided (its way out is due): a soldier swings while it
  // is held, and the aim assist turns him to the enemy before him.
  Steps::Add(
      "hold-attack",
      [](Call& c) {
        const double hold = *Number(c.step.words[0]);
        const Vector2 middle(static_cast<float>(eng::Screen::width()) / 2, static_cast<float>(eng::Screen::height()) / 2);
        // Held again after a standing rule's click (a level panel's OK) let go of it.
        if (c.calls == 0 || (c.calls > 1 && !eng::Input::Holder::GetMouseButton(0))) {
          // Call 1 does not test the button, which leaves the first press a frame to register.
          // From call 2 on, a button found up is pressed again.
          eng::InputFeed::MouseMove(middle);
          eng::InputFeed::MouseDown(0, middle);
          return Result::Wait();
        }
        const sc_arena* arena = eng::Runtime::Get().FindObjectOfType<sc_arena>();
        // Whichever comes first ends the hold: with 30 given, 30 game seconds or a pending "Quit"
        // of the arena. Without an arena only the time counts.
        if (c.seconds < hold && !(arena && arena->IsInvoking("Quit"))) return Result::Wait();
        // Lets go before finishing, or the button would stay down into the next step.
        eng::InputFeed::MouseUp(0, middle);
        return Result::Done();
      },
      1, 1, "game SECONDS", [](const Step& s) -> std::string {
        auto n = Number(s.words[0]);
        return n && *n > 0 ? "" : "takes game seconds above 0, not " + Quoted(s.words[0]);
      });

  // The arena's tournament as it stands: the purse, the fee, the bet and the rounds.
  // Heads for the nearest town at peace whose arena stands (and will stand a while: a town
  // draws it anew every 300 s), as tap-army does for a named army; the seed decides which.
  Steps::Add(
      "tap-arena-town",
      [](Call& c) {
        static std::map<int, size_t> chosen;  // by the step's line, for the calls after the first
        // A step run again, as in a loop, has the same line, so its old choice is dropped on the
        // first call and a town is picked afresh.
        if (c.calls == 0) chosen.erase(c.step.line);
        // The choice is made once and then kept, even if another town becomes nearer while the
        // army is on its way.
        if (!chosen.count(c.step.line)) {
          sc_global_game* game = sc_global_game::instance.get();
          const sc_info* info = game ? game->script_info.get() : nullptr;
          if (!info || !game->script_unit) {
            *c.seen = "no campaign map";
            return Result::Wait();
          }
          const eng::Vector3 from = game->script_unit->transform()->position();
          const int own = info->player_global_unit ? info->player_global_unit->clan : 0;
          float best = 0;
          std::optional<size_t> pick;
          for (size_t i = 0; i < info->global_unit.size(); ++i) {
            const auto& g = info->global_unit[i];
            const sc_global_unit* u = g ? g->script_unit.get() : nullptr;
            const sc_global_build* b = u ? u->script_build.get() : nullptr;
            // Skips units without a building, without a standing arena or not active on the map. A
            // `timer_300` of 119 rules a town out, 120 does not.
            if (!b || b->arena <= 0 || b->timer_300 < 120 || !u->gameObject()->activeInHierarchy()) continue;
            if (info->GetClanWar(own, g->clan)) continue;
            const float d = eng::Vector3::Distance(from, u->transform()->position());
            // `best` means nothing until something is picked, so `pick` is tested first. Distances
            // are straight lines, and of two equally near towns the lower index stays.
            if (!pick || d < best) best = d, pick = i;
          }
          // Tests whether there is a pick, not its value: index 0 is a valid town. Without one,
          // the next call searches again.
          if (!pick) {
            *c.seen = "no town at peace holds an arena now";
            return Result::Wait();
          }
          chosen[c.step.line] = *pick;
          eng::LogInfo("script: heads for the arena of map army " + std::to_string(*pick));
        }
        // A copy, so the script's own step keeps its empty word list while tap-army gets the index
        // as its word.
        Step tap = c.step;
        tap.words = {std::to_string(chosen[c.step.line])};
        // Hands over this call's `stage` and `point`, so tap-army finds its own progress again on
        // the next call. This step must therefore not use them itself.
        Call inner{c.driver, tap, c.calls, c.seconds, c.seen, c.point, c.stage};
        return Steps::Find("tap-army")->run(inner);
      },
      0, 0);

  // Dumps the arena's tournament as it stands. It fails at once when there is no arena, where
  // `dump-field` would wait.
  Steps::Add(
      "dump-arena",
      [](Call& c) {
        const sc_arena* arena = eng::Runtime::Get().FindObjectOfType<sc_arena>();
        if (!arena) return Result::Fail("no arena");
        const sc_info* info = arena->script_info.get();
        const sc_game* game = arena->script_game.get();
        const sc_man* me = game ? game->script_man.get() : nullptr;
        nlohmann::json out = {{"profit", arena->profit},
                              {"fee", arena->Fee()},
                              {"bet", arena->bet},
                              {"kind", arena->type_index},
                              {"round", arena->round_index},
                              {"kills", arena->kills},
                              {"fighting", arena->start_fight},
                              {"player_alive", me && !me->death},
                              {"info", arena->lab_info && arena->lab_info->enabled() ? arena->lab_info->text : ""}};
        // Money and fame are left out, not written as 0, when the arena has no sc_info.
        if (info) {
          out["money"] = info->money;
          out["fame"] = info->fame;
        }
        const std::filesystem::path p = DataPath(c.step.words[0]);
        std::error_code ec;
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
        if (!eng::File::WriteText(p, out.dump(1) + "\n")) return Result::Fail("cannot write " + Quoted(c.step.words[0]));
        return Result::Done();
      },
      1, 1, "a FILE", [](const Step& s) { return RefusePath(s.words[0]).value_or(""); });

  // The game time played so far, for a road's speed against the wall clock.
  Steps::Add(
      "dump-clock",
      [](Call& c) {
        const std::filesystem::path p = DataPath(c.step.words[0]);
        std::error_code ec;
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
        // Frames run at the driver's fixed step.
        const eng::Runtime& rt = eng::Runtime::Get();
        // Frames times the step: 3600 frames at 1/60 s give 60 game seconds. The unscaled step
        // keeps the time scale out of it, and the product holds only as long as the step stays the
        // same throughout the run.
        const nlohmann::json out = {{"game_seconds", static_cast<double>(rt.frame_count) * rt.unscaled_delta_time},
                                    {"frames", rt.frame_count}};
        if (!eng::File::WriteText(p, out.dump() + "\n")) return Result::Fail("cannot write " + Quoted(c.step.words[0]));
        return Result::Done();
      },
      1, 1, "a FILE", [](const Step& s) { return RefusePath(s.words[0]).value_or(""); });
  return true;
}();

}  // namespace
}  // namespace script
