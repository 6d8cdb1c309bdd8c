// sc_global_game: start-up, the clock, the real-time schedule, pausing, water quality, the
// map and its sectors.
#include "campaign/map/sc_global_game.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "battle/characters/preview/sc_body_screen.h"
#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/sc_add_global_builds.h"
#include "campaign/map/sc_global_camera.h"
#include "campaign/map/sc_global_player.h"
#include "campaign/map/sc_global_unit.h"
#include "campaign/map/sc_water_surface.h"
#include "campaign/windows/global_windows.h"
#include "data/functions.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/canvas/graphics.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/gui/screen.h"
#include "engine/physics/physics.h"
#include "interface/widgets/gui_info.h"
#include "interface/widgets/gui_label.h"
#include "language/sc_language.h"
#include "data/take_named.h"

namespace {

using game_lookup::TakeNamed;

}  // namespace

// Keeps the campaign map running: its clock, timed routines, pause state, water and sector grid.
// Awake collects the shared references, and Start relies on them to build the sectors, obtain the
// battle record and seed the timers. Each unpaused Update then advances the clock through NextTime
// and fills five accumulators; a full one runs its Timer method, and those shown here hand routine
// names to Issue, which starts them after a short random delay. Weekly and daily income hangs on
// the game clock, while the other routines follow scaled real time.
void sc_global_game::Awake() {
  instance = this;
  TakeNamed(script_info, "Info");
  TakeNamed(language, "Language");
  TakeNamed(body_screen, "BodyScreen");
  auto& rt = eng::Runtime::Get();
  if (!script_camera) script_camera = rt.FindObjectOfType<sc_global_camera>();
  if (!script_windows) script_windows = rt.FindObjectOfType<global_windows>();
  if (!script_global_player) script_global_player = rt.FindObjectOfType<sc_global_player>();
  if (!script_global_input) script_global_input = rt.FindObjectOfType<sc_global_input>();
}

void sc_global_game::OnDestroy() {
  // The instance is cleared only if it is still this object, so a newer one that has registered
  // itself in Awake is kept.
  if (instance.get() == this) instance = nullptr;
}

void sc_global_game::Start() {
  TakeNamed(language, "Language");
  mobile = true;
  CreateSectors();
  // The battle record is sought by name first, so one that already exists is used with its
  // contents. The template comes next, and an empty record is the last resort.
  eng::Object* record = eng::Object::Find("FightInfo");
  script_fight = record ? record->GetComponent<sc_fight_info>() : nullptr;
  if (!script_fight && fight_ob) {
    eng::Object* o = eng::Instantiate(*fight_ob->gameObject());
    // The name must match the lookup above, or a later search for the record would miss this copy.
    o->name = "FightInfo";
    o->SetActive(true);
    script_fight = o->GetComponent<sc_fight_info>();
  }
  // Also covers a template that lacks the component. From here on script_fight is set, which the
  // booty check below depends on.
  if (!script_fight) {
    // Without a record the campaign would fail at its first encounter; a fresh one will do.
    eng::Object* o = eng::Runtime::Get().CreateObject("FightInfo");
    script_fight = o->AddComponent<sc_fight_info>();
    eng::LogWarning("GlobalGame: no \"FightInfo\" and no template for it; made an empty one");
  }
  if (script_fight->booty && script_fight->booty->active) Invoke("StartBooty", 0.01f);
  Invoke("LoadTask", 1);
  if (start_money) Invoke("AddStartMoney", 10);
  SetWaterQuality();
  StartTimer();
  AddFightMessages();
}

void sc_global_game::StartTimer() {
  // Random starting values keep the five timers from coming due in the same frame. A timer60
  // starting at 3.2 first fires after about 56.8 s.
  for (float* t : {&timer5, &timer10, &timer20, &timer30, &timer60}) *t = eng::Random::Range(0.0f, 5.0f);
  Issue("CheckHunger");
  Issue("CheckHungerAnimals");
}

void sc_global_game::AddFightMessages() {
  if (!script_fight) return;
  for (const auto& m : script_fight->fight_messages) {
    if (!m) continue;
    // Caught per message, so one missing text does not cost the player the rest.
    try {
      InfoAdd(Functions::GetColorText(Label(m->text), m->color));
    } catch (const std::out_of_range&) {
      eng::LogWarning("GlobalGame: no battle message text " + std::to_string(m->text));
    }
  }
}

// The random delay spreads the routines of one timer over several frames. It stays within 3 s,
// under the shortest period of 5 s. Routines are named by strings, so renaming a method means
// changing its string too.
void sc_global_game::Issue(const char* routine) { Invoke(routine, eng::Random::Range(0.0f, 3.0f)); }

void sc_global_game::Update() {
  // Stored before the pause check, so the field is current even while the rest of the update is
  // skipped.
  DeltaTime = eng::Time::deltaTime();
  if (pause) return;
  if (language && time) {
    if (lab_time_0) lab_time_0->text = std::to_string(time->hour) + " : " + std::to_string(time->minute);
    if (lab_time_1) {
      try {
        lab_time_1->text = language->GetText(language->week, time->day1) + " " + std::to_string(time->day) + " " +
                           language->GetText(language->mounth, time->mounth) + " " + std::to_string(time->year);
      } catch (const std::out_of_range&) {
        // A damaged slot's weekday or month: the date stays as it was, the clock runs on.
        eng::LogOnce(eng::LogLevel::Warning, "GlobalGame: no weekday " + std::to_string(time->day1) + " or month " +
                                                 std::to_string(time->mounth) + " to show");
      }
    }
    if (lab_save)
      if (auto* l = lab_save->gameObject()->GetComponent<gui_label>()) {
        try {
          l->text = language->GetText(language->other, 17) + "...";
        } catch (const std::out_of_range&) {
          l->text = "...";
        }
      }
  }
  // Takes one declared war per frame. The entry is removed before DeclareWarSingle runs, so
  // changes that call makes to the queue cannot cause it to be handled again.
  if (script_fight && !script_fight->war.empty()) {
    const std::shared_ptr<ClassWar> w = script_fight->war.front();
    script_fight->war.erase(script_fight->war.begin());
    if (w) DeclareWarSingle(w->clan_0, w->clan_1, true, w->reason, w->reason_text);
  }
  // time_speed is the number of game minutes per scaled second. At most one minute passes per
  // frame and the remainder is dropped: steps of 0.4 reach 1.2 on the third frame, and counting
  // restarts at 0.
  timer += DeltaTime * time_speed;
  if (timer >= 1) {
    NextTime();
    timer = 0;
  }
  // The font follows the window size: 1920 by 1080 gives 30.
  if (gui_style) gui_style->fontSize = (eng::Screen::width() + eng::Screen::height()) / 100;
  // The oldest message disappears after a little over 3 s, then the next one gets its turn. The
  // timer stands still while the list is empty, and the widget is disabled once the last message
  // is gone.
  if (gui_info* list = list_info.get(); list && !list->element.empty()) {
    info_timer += DeltaTime;
    if (info_timer > 3) {
      list->element.erase(list->element.begin());
      if (list->element.empty()) list->SetEnabled(false);
      info_timer = 0;
    }
  }
  // Pairs an accumulator with its period and the method to run, so the five timers share one loop.
  struct Step {
    float* acc;
    float period;
    void (sc_global_game::*run)();
  };
  for (const Step& s : {Step{&timer5, 5, &sc_global_game::Timer5}, Step{&timer10, 10, &sc_global_game::Timer10},
                        Step{&timer20, 20, &sc_global_game::Timer20}, Step{&timer30, 30, &sc_global_game::Timer30},
                        Step{&timer60, 60, &sc_global_game::Timer60}}) {
    *s.acc += DeltaTime;
    // Resetting to 0 instead of subtracting the period means a long frame triggers a routine once,
    // not several times.
    if (*s.acc > s.period) {
      (this->*s.run)();
      *s.acc = 0;
    }
  }
}

// Moves the clock one minute and carries over. Minutes run 1 to 60 and hours 1 to 24, so 24 : 60
// is followed by 1 : 1 of the next day. The early returns mean that everything below them runs
// once per game day.
void sc_global_game::NextTime() {
  ClassTime& t = *time;
  if (++t.minute <= 60) return;
  t.minute = 1;
  if (++t.hour <= 24) return;
  ++t.day;
  ++t.day1;
  t.hour = 1;
  // Every month has 31 days, and mounth runs from 0 to 11 so that it can index the language's
  // month names.
  if (t.day == 32) {
    if (++t.mounth > 11) {
      ++t.year;
      t.mounth = 0;
    }
    t.day = 1;
  }
  // The weekday runs from 0 to 6. The reset has to come before the checks below, so that the first
  // day of the new week is seen as 0 and refreshes the tavern.
  if (t.day1 > 6) {
    Profit();
    t.day1 = 0;
  }
  if (t.day1 == 0 || t.day1 == 3) HeroRandomTavern();
  if (t.day1 == 6) ProfitBuisness();
}

void sc_global_game::Timer5() {
  // Recovers by one point per run until it reaches 100; from 40 that takes 60 runs, about five
  // minutes of unpaused time.
  if (script_info && script_info->save_info && script_info->save_info->trade_factor < 100)
    script_info->save_info->trade_factor += 1;
  for (const char* r : {"CheckSpirit", "CheckTask", "CheckSquadStamina"}) Issue(r);
}

void sc_global_game::Timer10() {
  for (const char* r : {"Deserters", "SquadStaminaCamp", "DeclareWarClan", "RestoreWoundedUnits", "RestoreWoundedHorses"})
    Issue(r);
}

void sc_global_game::Timer30() {
  for (const char* r : {"TrainingSquad", "Rebels", "AddTask", "CheckFood", "CheckFoodAnimals", "SquadStamina",
                        "ObjectsCondition", "HungerUnits", "HungerHorses"})
    Issue(r);
}

void sc_global_game::Timer60() {
  for (const char* r :
       {"Tribute", "AddFlagFightSpirit", "CheckWarTime", "AddPoliticalStats", "UpdateHeroesInfo", "AddProductBuisness"})
    Issue(r);
}

// These four run the jobs that NextTime ties to weekdays, without moving the clock.
void sc_global_game::NextWeek() { Profit(); }
void sc_global_game::Monday() { HeroRandomTavern(); }
void sc_global_game::Thursday() { HeroRandomTavern(); }
void sc_global_game::Sunday() { ProfitBuisness(); }

// While paused, _time is the time scale: 0 freezes scaled time, another value lets it run although
// the pause flag still halts Update. Pauses do not nest; a single call with false returns the
// scale to 1.
void sc_global_game::Pause(bool _index, int _time) {
  pause = _index;
  if (!_index) {
    eng::Time::SetTimeScale(1);
    return;
  }
  if (_time == 0 && body_screen) body_screen->Activate(false, 0, 0, 0, 0);
  eng::Time::SetTimeScale(static_cast<float>(_time));
}

void sc_global_game::SetWaterQuality() {
  const auto& quality = sc_info_simple::current_quality;
  // Without quality settings the water falls back to entry 0, the simple mode.
  const int q = quality ? quality->water_quality : 0;
  if (sc_water_surface* w = script_water.get()) {
    // The mode and the mask entry each quality takes; -1: the mask stays.
    struct Mode {
      sc_water_surface::WaterMode mode;
      int mask;
    };
    using M = sc_water_surface::WaterMode;
    // The position in the table is the quality number: quality 4 selects Refractive with mask
    // entry 1. A value beyond the table leaves the surface unchanged.
    constexpr Mode kModes[] = {{M::Simple, -1},    {M::Reflective, 0}, {M::Reflective, 1},
                               {M::Reflective, 2}, {M::Refractive, 1}, {M::Refractive, 2}};
    if (q >= 0 && q < static_cast<int>(std::size(kModes))) {
      const Mode& m = kModes[q];
      // Checked before the mode is set, so the surface never gets a new mode without the mask that
      // belongs to it.
      if (m.mask >= 0 && m.mask >= static_cast<int>(layer_mask_water.size())) {
        eng::LogError("GlobalGame: no water layer mask " + std::to_string(m.mask) + " for water quality " +
                      std::to_string(q));
      } else {
        w->water_mode = m.mode;
        if (m.mask >= 0) w->refraction_layers = layer_mask_water[static_cast<size_t>(m.mask)];
      }
    }
  }
  // Only the object whose index equals the quality stays active; if none matches, all are switched
  // off.
  for (size_t i = 0; i < water.size(); ++i)
    if (water[i]) water[i]->gameObject()->SetActive(static_cast<int>(i) == q);
}

// Returns null in two cases: quietly when there is no info or current mod, and with an error when
// the index has no map behind it. Callers must check the result.
std::shared_ptr<ClassMap> sc_global_game::CurrentMap() const {
  const sc_info* info = script_info.get();
  if (!info || !info->current_mod) return nullptr;
  const int i = info->current_mod->global_map;
  if (i < 0 || i >= static_cast<int>(info->global_map.size()) || !info->global_map[static_cast<size_t>(i)]) {
    eng::LogError("GlobalGame: the era names map " + std::to_string(i) + ", which the campaign does not have");
    return nullptr;
  }
  return info->global_map[static_cast<size_t>(i)];
}

// Fills the list with an n by n grid centred on sector_position, with j running fastest, so cell
// (i, j) is at i * n + j. Without a map the old list and size remain.
void sc_global_game::CreateSectors() {
  const std::shared_ptr<ClassMap> map = CurrentMap();
  if (!map) return;
  const int n = map->sector_count;
  const float s = static_cast<float>(map->sector_size);
  const eng::Vector3 p = map->sector_position;
  sector_size = s;
  sector.clear();
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      auto c = std::make_shared<ClassGlobalSector>();
      c->draw = true;
      c->activate = true;
      // Gives the middle of each cell. With n = 4, s = 100 and p.x = 0 the x values are -150, -50,
      // 50 and 150.
      c->_position = {p.x + s / 2 - s * n / 2 + s * i, p.y, p.z + s / 2 - s * n / 2 + s * j};
      sector.push_back(std::move(c));
    }
}

void sc_global_game::CreateMap() {
  auto& rt = eng::Runtime::Get();
  // Looked up here as well, so the map can be built without relying on Awake having run.
  TakeNamed(script_info, "Info");
  sc_info* info = script_info.get();
  if (info && info->current_mod && info->current_mod->load_map) {
    const std::shared_ptr<ClassMap> map = CurrentMap();
    eng::Transform* parent = global_map_point.get();
    // Creates one template and returns null if it cannot be loaded, so a missing map does not stop
    // the buildings from being placed. Without a parent the copy is moved to the origin.
    auto place = [&](const std::string& path) -> eng::Object* {
      eng::Object* tpl = eng::Resources::LoadTemplate(path);
      if (!tpl) {
        eng::LogError("GlobalGame: no map template \"" + path + "\"");
        return nullptr;
      }
      eng::Object* o = parent ? eng::Instantiate(*tpl, parent) : eng::Instantiate(*tpl);
      if (!parent) o->transform().SetLocalPosition({});
      o->SetActive(true);
      return o;
    };
    if (map) place(map->global_map);
    if (eng::Object* builds = place(info->current_mod->buildings))
      script_global_builds = builds->GetComponent<sc_add_global_builds>();
  }
  // A scene that holds its own map and buildings set.
  if (!script_global_builds) script_global_builds = rt.FindObjectOfType<sc_add_global_builds>();
  if (!script_camera) script_camera = rt.FindObjectOfType<sc_global_camera>();
  if (!script_windows) script_windows = rt.FindObjectOfType<global_windows>();
}

// Switches the components, not the game objects, so the units' objects stay active while their
// behaviour stands still. Move, build and bot are each optional.
void sc_global_game::ActivateUnits(bool _active) {
  for (const auto& u : unit) {
    sc_global_unit* m = u.get();
    if (!m) continue;
    m->SetEnabled(_active);
    if (auto* move = m->gameObject()->GetComponent<sc_global_move>()) move->SetEnabled(_active);
    if (auto* build = m->gameObject()->GetComponent<sc_global_build>()) build->SetEnabled(_active);
    if (auto* bot = m->gameObject()->GetComponent<sc_global_bot>()) bot->SetEnabled(_active);
  }
}

eng::Vector3 sc_global_game::GetRandomPlace(const eng::Vector3& fallback) {
  if (target.empty()) {
    // A map without wander areas: the army stays where it is.
    eng::LogOnce(eng::LogLevel::Warning, "GlobalGame: the map has no wander areas; idle armies stay in place");
    return fallback;
  }
  const auto& area = target[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(target.size())))];
  if (!area) return fallback;
  eng::Vector3 p = area->_position;
  // size is a half extent: 20 spreads the point over 40 units. Its y component runs along the
  // map's z axis.
  p.x += eng::Random::Range(-area->size.x, area->size.x);
  p.z += eng::Random::Range(-area->size.y, area->size.y);
  eng::RaycastHit hit;
  // The ray starts 500 above the point and is 1000 long, so it finds ground up to 500 above or
  // below the area's height. Without a hit the point keeps that height.
  if (eng::Physics::Raycast(p + eng::Vector3(0, 500, 0), eng::Vector3(0, -1, 0), &hit, 1000, eng::Physics::kAllLayers))
    return hit.point;
  return p;
}

// A camera_distance function, when set, takes precedence over the camera's position. With neither,
// the result is 0, which a battle marker reads as near, so its label is drawn.
float sc_global_game::CameraDistance(const eng::Vector3& _position) const {
  if (camera_distance) return camera_distance(_position);
  return _camera ? eng::Vector3::Distance(_camera->position(), _position) : 0.0f;
}

