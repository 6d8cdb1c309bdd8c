// sc_global_game: the lord tasks a king gives his vassal (garrison and village tasks; the
// clan AI adds campaigns and defences), their checks, marker and panel, and the heroes who
// move between taverns or ask the player for a word.
#include <stdexcept>
#include <string>
#include <vector>

#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_profit_lookup.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/windows/global_windows.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "language/sc_language.h"

// Named, not anonymous: the game compiles in unity batches.
namespace lord_task {

using namespace profit_lookup;

// The help window shows the king's order: AddTask fills in its help index and the two texts around
// the help line before opening it.
constexpr int kHelpWindow = 12;  // EnumGWN help1
constexpr int kVillage = 2;      // EnumGlobalUnitType village
// Upper bound of the search in FindNearBuild: a place at this distance or beyond is not found.
constexpr float kNearBuild = 10000;

// These values are kept as plain ints in task_type of the save record, so renumbering them would
// change the meaning of a task already stored there.
enum Kind { kNone = 0, kCampaign = 1, kGarrison = 2, kCapture = 3, kDefence = 4 };

// The map object for a number that MapRecord also accepts: the same index names a place's record
// in the database and its object on the map. Throws std::out_of_range like the shared look-ups, so
// callers need a try block around it.
sc_global_unit& UnitAt(const sc_global_game& g, long long i) {
  if (i < 0 || i >= static_cast<long long>(g.unit.size()) || !g.unit[static_cast<size_t>(i)])
    throw std::out_of_range("map unit " + std::to_string(i) + " is not on the map");
  return *g.unit[static_cast<size_t>(i)];
}

eng::Vector3 Where(const sc_global_unit& u) { return u.transform()->position(); }

// Turns a byte colour of color_info into the 0 to 1 range, so 51 becomes 0.2. An index past the
// list gives white instead of an error.
eng::Color Colour(const sc_global_game& g, size_t i) {
  if (i >= g.color_info.size()) return eng::Color::white();
  const eng::Color32 c = g.color_info[i];
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// The end of a task: the line, the player's standing, the task gone.
void EndTask(sc_global_game& g, bool done, bool support) {
  const std::shared_ptr<ClassGlobalMapUnit> army = PlayerArmy(g);
  const bool king = army && army->king == 1;
  // Text throws when there is no language, and this line comes before any change of standing, so
  // in that case the task stays as it was.
  g.InfoAdd(Functions::GetColorText(Text(g, &sc_language::gwn_info, done ? 10 : 11), Colour(g, done ? 1 : 2)));
  if (done) {
    // A vassal who succeeds with support set gets respect +10, throne +20 and lord support +10;
    // failing costs him 20, 10 and 5. Without support the respect lost is 30 and lord support is
    // untouched. A king gains or loses respect only.
    g.AddRespect(10);
    if (!king) {
      g.AddThrone(20);
      if (support) g.AddLordSupport(10);
    }
  } else {
    g.AddRespect(support ? -20 : -30);
    if (!king) {
      g.AddThrone(-10);
      if (support) g.AddLordSupport(-5);
    }
  }
  // Must come last: it clears the stored task and the marker. The save record's task_time is 0
  // afterwards, so a caller must not go on testing it.
  g.ResetTask();
}

// The record in unit_info of a character number of the database's `unit` list.
ClassUnitInfo& CharacterRecord(const sc_info& info, int character) {
  // Two steps, because a character number is not an index into unit_info: the character's entry in
  // the `unit` list holds that index. Either step throws if its entry is absent.
  return At(info.unit_info, At(info.unit, character, "character").unit_info, "character record");
}

// The player's own record in unit_info, which the heroes' routines pass over; -1 unknown.
long long PlayerRecord(const sc_global_game& g) {
  // Needs script_info to be set; both callers test it first. The -1 result equals no list index,
  // so with an unknown player no record is passed over.
  const sc_info& info = *g.script_info;
  if (!g.player || g.player->unit < 0 || g.player->unit >= static_cast<int>(info.unit.size()) ||
      !info.unit[static_cast<size_t>(g.player->unit)])
    return -1;
  return info.unit[static_cast<size_t>(g.player->unit)]->unit_info;
}

}  // namespace lord_task

// Makes one check of the running task and ends it when it is won or lost. Each check that brings
// no progress takes 5 off task_time, so a task given 180 fails on its 36th such check. With no
// task castle bound nothing happens.
void sc_global_game::CheckTask() {
  Ran("CheckTask");
  using namespace lord_task;
  sc_global_unit* target = task_castle.get();
  const std::shared_ptr<ClassGlobalMapUnit> army = PlayerArmy(*this);
  if (!target || !target->global_unit || !script_info || !script_unit || !army) return;
  try {
    ClassSaveInfo& s = *script_info->save_info;
    const bool own = target->global_unit->clan == army->clan;
    const float d = eng::Vector3::Distance(Where(*script_unit), Where(*target));
    switch (s.task_type) {
      case kCampaign:
        // Near the target the checks are counted and the time stands still. Leaving does not zero
        // task_timer, so separate stays add up: success comes on the 21st near check, or on the
        // first if the place already belongs to the army's clan.
        if (d < 30) {
          task_timer += 1;
          if (task_timer > 20 || own) EndTask(*this, true, true);
        } else {
          s.task_time -= 5;
          if (s.task_time <= 0) EndTask(*this, false, true);
        }
        break;
      case kGarrison:
        // task_num is the total strength to reach, not the number to add, so losses in the
        // garrison push the goal further away.
        if (target->global_unit->unit_count >= s.task_num) {
          EndTask(*this, true, false);
        } else {
          s.task_time -= 5;
          if (s.task_time <= 0) EndTask(*this, false, false);
        }
        break;
      case kCapture:
        if (own) {
          EndTask(*this, true, false);
        } else {
          s.task_time -= 5;
          if (s.task_time <= 0) EndTask(*this, false, false);
        }
        break;
      case kDefence:
        if (d < 40) {
          // Only checks without a fight at the place count, so 26 quiet ones are needed while the
          // player stays within 40.
          if (!target->fight) task_timer += 1;
          if (task_timer > 25 && own) {
            EndTask(*this, true, true);
            // Leaves the switch before the failure test below. EndTask has just set task_time to
            // 0, so falling through would also end the same task as failed.
            break;
          }
        } else {
          s.task_time -= 5;
        }
        // Tested near and far alike: losing the place fails the defence at once, whatever time is
        // left.
        if (s.task_time <= 0 || !own) EndTask(*this, false, true);
        break;
      default:
        break;
    }
  } catch (const std::out_of_range& e) {
    eng::LogError(std::string("GlobalGame: the task check stopped: ") + e.what());
  }
}

// Gives a task only to a vassal: an army in a clan other than 0, not a king, with no task running.
// Every early return leaves the stored task untouched.
void sc_global_game::AddTask() {
  Ran("AddTask");
  using namespace lord_task;
  if (pause) {
    Issue("AddTask");
    return;
  }
  if (!script_info || !script_unit) return;
  sc_info& info = *script_info;
  ClassSaveInfo& s = *info.save_info;
  const std::shared_ptr<ClassGlobalMapUnit> army = PlayerArmy(*this);
  if (!army || s.task_type != kNone || !s.task_info.empty() || army->clan == 0 || army->king != 0) return;
  try {
    // Range leaves out its upper bound, as Pick relies on, so r is 0 to 9: 0 gives a garrison
    // task, 1 a village to capture, and eight calls in ten give nothing.
    const int r = eng::Random::Range(0, 10);
    if (r != 0 && r != 1) return;
    const ClassClan& clan = ClanAt(info, army->clan);
    const std::string giver = MapRecord(info, clan.king).name_text;
    const eng::Vector3 here = Where(*script_unit);
    int help = 0, kind = kNone, castle = 0, time = 0, num = 0;
    std::string after;
    if (r == 1) {
      // Capture an enemy village, the one nearest the clan's own lands when it has any.
      std::vector<int> enemies;
      if (info.current_mod)
        for (int c : info.current_mod->clans)
          if (info.GetClanWar(army->clan, c)) enemies.push_back(c);
      if (enemies.empty()) return;
      const ClassClan& enemy = ClanAt(info, Pick(enemies, "enemy clans"));
      std::vector<int> villages;
      for (int b : enemy.building)
        if (MapRecord(info, b).type == kVillage) villages.push_back(b);
      if (villages.empty()) return;
      // This random choice stands only when the clan holds no places; otherwise the loop below
      // replaces it with the village nearest the middle of the clan's lands.
      int village = Pick(villages, "villages");
      if (!clan.building.empty()) {
        const eng::Vector3 middle = MiddleClanPos(clan);
        float best = 0;
        for (size_t i = 0; i < villages.size(); ++i) {
          const float d = eng::Vector3::Distance(middle, Where(UnitAt(*this, villages[i])));
          if (i == 0 || d < best) {
            best = d;
            village = villages[i];
          }
        }
      }
      // The nearest place that is not a village serves as a landmark in the order's text. Without
      // one no task is given.
      const sc_global_unit* near = FindNearBuild(village);
      if (!near || !near->global_unit) return;
      const float d = eng::Vector3::Distance(here, Where(UnitAt(*this, village)));
      help = 26;
      after = near->global_unit->name_text;
      kind = kCapture;
      castle = village;
      // Farther targets get more time: at distance 300 this is 30 + 150 = 180, while the garrison
      // task's divisor of 15 gives 170.
      time = static_cast<int>(d / 10 + 150);
    } else {
      // Fill up the garrison of one of the clan's towns or castles by 20.
      std::vector<int> places;
      for (int b : clan.building)
        if (MapRecord(info, b).type != kVillage) places.push_back(b);
      if (places.empty()) return;
      castle = Pick(places, "the clan's towns");
      const ClassGlobalMapUnit& g = MapRecord(info, castle);
      // A garrison of 60 gives a goal of 80, the figure CheckTask compares with the current count.
      num = g.unit_count + 20;
      after = g.name_text + " " + Text(*this, &sc_language::gwn_other, 66) + " " + std::to_string(num);
      const float d = eng::Vector3::Distance(here, Where(UnitAt(*this, castle)));
      help = 25;
      kind = kGarrison;
      time = static_cast<int>(d / 15 + 150);
    }
    const std::string text = giver + " " + Text(*this, &sc_language::gwn_help, help) + " " + after;
    if (global_windows* w = script_windows.get()) {
      w->help_index = help;
      w->help_text_0 = giver + " ";
      w->help_text_1 = " " + after;
      w->ActivateWindow(true, kHelpWindow, true);
    }
    // The record is written only after every look-up that can throw, so a failed one never leaves
    // half a task stored.
    s.task_info = text;
    s.task_type = kind;
    s.task_castle = castle;
    s.task_time = time;
    s.task_num = num;
  } catch (const std::out_of_range& e) {
    eng::LogError(std::string("GlobalGame: no task given: ") + e.what());
    return;
  }
  LoadTask();
}

// Binds the stored task to the map: finds the castle, sets the marker and refreshes the panel.
// Castle 0 stands for no task place, and then only the panel is refreshed.
void sc_global_game::LoadTask() {
  Ran("LoadTask");
  if (!script_info) return;
  const ClassSaveInfo& s = *script_info->save_info;
  if (s.task_castle != 0) {
    const int i = s.task_castle;
    if (i < 0 || i >= static_cast<int>(unit.size()) || !unit[static_cast<size_t>(i)]) {
      eng::LogError("GlobalGame: the stored task names map unit " + std::to_string(i) +
                    ", which is not on the map; the task ends");
      ResetTask();
      return;
    }
    task_castle = unit[static_cast<size_t>(i)];
    CreateTargetTask(task_castle.get());
    // Set for the garrison task only; ResetTask takes it back.
    if (s.task_type == lord_task::kGarrison) task_castle->player_controll = true;
  }
  if (script_windows) script_windows->CheckTask();
}

void sc_global_game::ResetTask() {
  if (script_info) {
    ClassSaveInfo& s = *script_info->save_info;
    // Has to run before task_type and task_castle are cleared, since both decide whose
    // player_controll is dropped.
    if (task_castle && s.task_type == lord_task::kGarrison) task_castle->player_controll = false;
    s.task_info.clear();
    s.task_type = 0;
    s.task_castle = 0;
    s.task_time = 0;
    s.task_num = 0;
  }
  task_castle = nullptr;
  task_timer = 0;
  if (script_windows) script_windows->CheckTask();
  // The reference is emptied along with the object, so that the next CreateTargetTask makes a new
  // marker instead of moving a destroyed one.
  if (target_task) {
    eng::Destroy(target_task->gameObject());
    target_task = nullptr;
  }
}

void sc_global_game::CreateTargetTask(sc_global_unit* _target) {
  if (!_target) return;
  // An existing marker is moved and resized; a new one is made from the template only when there
  // is none.
  if (!target_task && target_task_ob) {
    eng::Object* o = eng::Instantiate(*target_task_ob->gameObject());
    o->SetActive(true);
    target_task = &o->transform();
  }
  if (!target_task) return;
  const int scale = _target->global_unit ? _target->global_unit->scale : 1;
  // The lift is a whole-number division: scale 5 raises the marker by 1 and sizes it to 15, and a
  // scale below 3 does not raise it.
  target_task->SetPosition(lord_task::Where(*_target) + eng::Vector3(0, static_cast<float>(scale / 3), 0));
  const float s = static_cast<float>(scale) * 3;
  target_task->SetLocalScale({s, s, s});
}

// Returns the nearest other place that has attack set and is not a village, or null if none is
// close enough. At equal distance the earlier in `buildings` wins. Throws std::out_of_range when
// _index is not on the map.
sc_global_unit* sc_global_game::FindNearBuild(int _index) const {
  const eng::Vector3 from = lord_task::Where(lord_task::UnitAt(*this, _index));
  float best = lord_task::kNearBuild;
  sc_global_unit* near = nullptr;
  for (const auto& b : buildings) {
    sc_global_unit* u = b.get();
    if (!u || !u->global_unit || u->index == _index || !u->global_unit->attack ||
        u->global_unit->type == lord_task::kVillage)
      continue;
    const float d = eng::Vector3::Distance(from, lord_task::Where(*u));
    if (d < best) {
      best = d;
      near = u;
    }
  }
  return near;
}

void sc_global_game::UpdateHeroesInfo() {
  Ran("UpdateHeroesInfo");
  using namespace lord_task;
  if (pause) {
    Issue("UpdateHeroesInfo");
    return;
  }
  if (!script_info) return;
  sc_info& info = *script_info;
  try {
    const long long own = PlayerRecord(*this);
    for (size_t i = 1; i < info.unit_info.size(); ++i) {
      if (static_cast<long long>(i) == own || !info.unit_info[i]) continue;
      ClassUnitInfo& r = *info.unit_info[i];
      // Counts down to 0 and no further. A hero who left returns to the tavern exactly on the step
      // from 1 to 0: with a timer of 3, on the third call.
      if (r.timer > 0 && --r.timer == 0 && r.status == EnumUnitStatus::Left) r.status = EnumUnitStatus::Tavern;
    }
    // One hero of the squad whose time is up asks for a word.
    const std::shared_ptr<ClassGlobalMapUnit> army = PlayerArmy(*this);
    if (!army) return;
    // Runs after the countdown, so a hero whose timer reached 0 just now can ask in the same call.
    // Entry 0 of the squad is passed over.
    for (size_t e = 1; e < army->unit.size(); ++e) {
      const std::shared_ptr<ClassGlobalTypeUnit>& entry = army->unit[e];
      const ClassGlobalUnit& type = UnitType(info, Need(entry, "squad entry"));
      if (!type.hero) continue;
      const ClassUnitInfo& r = CharacterRecord(info, type.unit);
      if (r.timer <= 0 && r.status == EnumUnitStatus::Squad) {
        if (script_windows) script_windows->OpenDialog(EnumDialog::SquadHero, 1, entry, false);
        // One dialog a call: other heroes whose time is up wait for a later one.
        break;
      }
    }
  } catch (const std::out_of_range& e) {
    eng::LogError(std::string("GlobalGame: the heroes' update stopped: ") + e.what());
  }
}

// Gives each hero but the player a random place from his clan's list native_unit[1]; it may be the
// one he is already in. A bad clan number stops the pass, and heroes handled before it keep their
// new places.
void sc_global_game::HeroRandomTavern() {
  Ran("HeroRandomTavern");
  using namespace lord_task;
  if (!script_info) return;
  sc_info& info = *script_info;
  try {
    const long long own = PlayerRecord(*this);
    for (size_t i = 1; i < info.unit_info.size(); ++i) {
      if (static_cast<long long>(i) == own || !info.unit_info[i]) continue;
      ClassUnitInfo& r = *info.unit_info[i];
      const ClassClan& clan = ClanAt(info, r.building_clan);
      const ClassListInt* towns = clan.native_unit.size() > 1 ? clan.native_unit[1].get() : nullptr;
      if (!towns || towns->value.empty()) {
        // Nowhere to go: the hero stays where he is.
        eng::LogOnce(eng::LogLevel::Warning, "GlobalGame: clan " + std::to_string(r.building_clan) +
                                                 " has no native town or castle; its heroes stay where they are");
        continue;
      }
      r.building = Pick(towns->value, "native towns");
    }
  } catch (const std::out_of_range& e) {
    eng::LogError(std::string("GlobalGame: the heroes' move stopped: ") + e.what());
  }
}
