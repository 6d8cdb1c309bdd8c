// A headless field battle of computer soldiers on the generated forest field with its baked
// navigation mesh: swordsmen, archers and riders, two sides. BM_FieldBattle runs 200 against
// 200 (40 of them riding) and reports "realtime_x", simulated seconds per wall second on
// this core at the 0.02 s fixed step (the target is at least 20), and "ratio", the time of a
// frame of the 400 over a frame of a quarter of them (100) in the same process: work that
// grows with the soldiers stays near 4; an enemy search that scanned every soldier every
// frame would climb towards 16. BM_FieldBattleUnseen runs the same with the cameras off:
// what the battle costs without the visibility pass and the poses it asks for; its /1000
// case 500 a side (target at least 8), its /200 case the small end of the per-soldier cost.
// BM_FieldBattle also splits its frame: "visibility_ms" the visibility pass (renderers'
// visible flags and levels of detail), "draw_lists_ms" the cameras' draw lists a window's
// backend builds each frame before it draws (frustum test and sort; no GL headless), and
// "simulation_ms" the rest (physics, soldiers, bots, the poses of the soldiers in view).
// BM_FieldBattleDriver runs a whole field battle through the field-battle driver;
// BM_DriverBattleToEnd/1000 a custom battle of 500 a side to its end. BM_CastleSiegeUnseen
// is a campaign castle siege at battle size 100 a side (the size of BM_FieldBattleUnseen/200)
// with a ram, two siege towers, two catapults and four wall towers; target at least 20.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/io/settings.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "battle/game/field/sc_fight_info.h"
#include "battle/siege/sc_siege.h"
#include "engine/core/scene.h"
#include "menu/scenes.h"
#include "support/field_battle.h"

namespace {

constexpr double kDt = 0.02;
constexpr int kWarmFrames = 400;      // the armies close in and meet (8 s)
constexpr int kMeasuredFrames = 250;  // 5 s of melee, shots and riding

using Clock = std::chrono::steady_clock;

struct Side {
  int melee, archers, riders;
};

// Seconds a frame spends in the visibility pass and on the draw lists, over the measured frames.
struct Split {
  double visibility = 0, draw_lists = 0;
};

// Stamps around the visibility pass (its hook runs right after the animation hooks) and the
// draw lists built from a Cameras hook, as a window's backend asks for them.
class SplitTimer {
 public:
  explicit SplitTimer(Split* out) : out_(out) {
    if (!out_) return;
    eng::Runtime& rt = eng::Runtime::Get();
    rt.AddPhaseHook(eng::Phase::Animation, [this] { before_ = Clock::now(); }, "bench");
    rt.AddPhaseHook(eng::Phase::Visibility, [this] { Add(out_->visibility, before_); }, "bench");
    rt.AddPhaseHook(
        eng::Phase::Cameras,
        [this] {
          const auto start = Clock::now();
          benchmark::DoNotOptimize(eng::Rendering::DrawLists().size());
          Add(out_->draw_lists, start);
        },
        "bench");
  }
  bool on = false;

 private:
  void Add(double& to, Clock::time_point since) const {
    if (on) to += std::chrono::duration<double>(Clock::now() - since).count();
  }
  Split* out_;
  Clock::time_point before_;
};

// Seconds per frame of the battle with both sides of that make-up, over the measured frames.
double FrameSeconds(const Side& side, bool seen, int* alive_at_end, int* objects = nullptr, Split* split = nullptr) {
  eng::Runtime::Reset();
  eng::Random::InitState(3);
  test::FieldBattle battle;
  std::string error;
  if (!battle.Load(&error)) return 0;
  if (!seen)
    for (eng::Camera* c : eng::Camera::allCameras()) c->gameObject()->SetActive(false);
  // Twenty-wide ranks 50 apart; archers and riders behind and beside their foot.
  const float behind = 1.6f * static_cast<float>((side.melee + 19) / 20 + 1);
  battle.Army(1, test::FieldBattle::Role::melee, 0, side.melee, 20, 0, -25, 0);
  battle.Army(1, test::FieldBattle::Role::archer, 0, side.archers, 20, 0, -25 - behind, 0);
  battle.Army(1, test::FieldBattle::Role::rider, 0, side.riders, 10, 40, -25, 0);
  battle.Army(2, test::FieldBattle::Role::melee, 1, side.melee, 20, 0, 25, 180);
  battle.Army(2, test::FieldBattle::Role::archer, 1, side.archers, 20, 0, 25 + behind, 180);
  battle.Army(2, test::FieldBattle::Role::rider, 1, side.riders, 10, -40, 25, 180);
  SplitTimer timer(split);
  for (int i = 0; i < kWarmFrames; ++i) eng::Runtime::Get().Step(kDt);
  timer.on = true;
  const auto start = Clock::now();
  for (int i = 0; i < kMeasuredFrames; ++i) eng::Runtime::Get().Step(kDt);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  timer.on = false;
  if (split) {
    split->visibility /= kMeasuredFrames;
    split->draw_lists /= kMeasuredFrames;
  }
  if (alive_at_end) *alive_at_end = battle.Alive(0) + battle.Alive(1);
  if (objects) *objects = static_cast<int>(eng::Runtime::Get().objects().size());
  battle.Unload();
  eng::Runtime::Reset();
  return seconds / kMeasuredFrames;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

// A side of n soldiers: seven in ten on foot with a blade, two archers, one rider.
Side SideOf(int n) { return {n * 7 / 10, n * 2 / 10, n - n * 7 / 10 - n * 2 / 10}; }

void RunBattle(benchmark::State& state, bool seen, int soldiers = 400) {
  // Quiet: a battle logs every refused or odd thing, and the benchmark is not about those.
  const eng::LogSink old = eng::SetLogSink([](eng::LogLevel, std::string_view) {});
  const Side full = SideOf(soldiers / 2), quarter = SideOf(soldiers / 8);
  std::vector<double> small, large, visibility, draw_lists;
  int alive = 0, objects = 0;
  for (auto _ : state) {
    small.push_back(FrameSeconds(quarter, seen, nullptr));
    Split split;
    large.push_back(FrameSeconds(full, seen, &alive, &objects, seen ? &split : nullptr));
    visibility.push_back(split.visibility);
    draw_lists.push_back(split.draw_lists);
    state.SetIterationTime(large.back() * kMeasuredFrames);
  }
  eng::SetLogSink(old);
  const double small_med = Median(small), large_med = Median(large);
  state.counters["frame_ms"] = 1000 * large_med;
  state.counters["realtime_x"] = large_med > 0 ? kDt / large_med : 0;
  state.counters["ratio"] = small_med > 0 ? large_med / small_med : 0;
  state.counters["alive_at_end"] = alive;
  state.counters["objects"] = objects;  // every object of the scene at the end, soldiers' and not
  // Microseconds a soldier costs a frame: flat while the work grows linearly.
  state.counters["us_per_soldier"] = 1e6 * large_med / soldiers;
  if (seen) {
    // The split of the median frames' passes; the simulation is what is left of the frame.
    const double vis = Median(visibility), lists = Median(draw_lists);
    state.counters["visibility_ms"] = 1000 * vis;
    state.counters["draw_lists_ms"] = 1000 * lists;
    state.counters["simulation_ms"] = 1000 * (large_med - vis - lists);
  }
}
void BM_FieldBattle(benchmark::State& state) { RunBattle(state, true); }
// The argument is the soldiers of both sides; the ratio is against a quarter as many.
void BM_FieldBattleUnseen(benchmark::State& state) { RunBattle(state, false, static_cast<int>(state.range(0))); }
BENCHMARK(BM_FieldBattle)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK(BM_FieldBattleUnseen)->Arg(200)->Arg(400)->Arg(1000)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

// The castle siege as the campaign hands it over: side 0 (clan 1) storms "FightCastleNew",
// held by side 1 (clan 2), 150 soldiers each (two swordsmen to one archer) at battle size
// 200, so 100 a side on the field; the attackers bring a ram, two towers and two catapults,
// the castle four wall towers (no ballistas). Cameras off. After the deployment and the
// approach (kSiegeWarmFrames) it measures kSiegeMeasuredFrames: "realtime_x" simulated
// seconds per wall second, "frame_ms", the soldiers and engines on the field.
constexpr int kSiegeWarmFrames = 1500;     // 30 s: deployed, engines at the walls, stones flying
constexpr int kSiegeMeasuredFrames = 1000;  // 20 s of the assault

std::shared_ptr<ClassInventoryItem> SiegeItem(int index) {
  auto item = std::make_shared<ClassInventoryItem>();
  item->index = index;
  return item;
}

void BM_CastleSiegeUnseen(benchmark::State& state) {
  const eng::LogSink old = eng::SetLogSink([](eng::LogLevel, std::string_view) {});
  double seconds = 0;
  int soldiers = 0, engines = 0;
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("banneret-siege-bench-" + std::to_string(::getpid()));
  for (auto _ : state) {
    eng::Runtime::Reset();
    eng::Random::InitState(3);
    // Its own settings: the siege switches and the campaign mode stay out of the user's.
    eng::SetDataDir(data);
    eng::Settings::Reload();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Resources::Clear();
    game::RegisterGameScenes();
    test::ReturningPlayer();
    eng::Settings::SetInt("game_mod", 0);
    eng::Settings::SetInt("fight_scale", 200);
    for (const char* key : {"rams_active", "towers_active", "catapults_active"}) eng::Settings::SetInt(key, 1);
    auto* record = eng::Runtime::Get().CreateObject("FightInfo")->AddComponent<sc_fight_info>();
    record->team = 1;
    record->gate = 2;
    record->type_castle = {1, 0, 1};
    record->tower = {2, 2, 2, 2, 0, 0};
    for (int side = 0; side < 2; ++side) {
      auto army = std::make_shared<ClassGlobalMapUnit>();
      army->clan = side + 1;
      army->player = side == 0;
      for (const auto& [type, count] : {std::pair{1, 100}, std::pair{2, 50}}) {
        auto stack = std::make_shared<ClassGlobalTypeUnit>();
        stack->clan = side + 1;
        stack->type = type;
        stack->SetCount(count);
        army->unit.push_back(stack);
      }
      (side == 0 ? record->FU_0 : record->FU_1) = {army};
      auto kit = std::make_shared<ClassFightTeam>();
      if (side == 0) {
        kit->siege_ram2 = {SiegeItem(85)};
        kit->siege_tower = {SiegeItem(86), SiegeItem(86)};
      }
      record->team_set.push_back(kit);
    }
    record->siege_weapon_0 = {SiegeItem(91), SiegeItem(92)};
    eng::Runtime::Get().Step(kDt);  // the record marks itself to survive the load
    if (!eng::SceneManager::LoadScene("FightCastleNew")) {
      state.SkipWithError("FightCastleNew does not load");
      break;
    }
    for (eng::Camera* c : eng::Camera::allCameras()) c->gameObject()->SetActive(false);
    for (int i = 0; i < kSiegeWarmFrames; ++i) eng::Runtime::Get().Step(kDt);
    const auto start = Clock::now();
    for (int i = 0; i < kSiegeMeasuredFrames; ++i) eng::Runtime::Get().Step(kDt);
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    soldiers = engines = 0;
    if (eng::Object* g = eng::Object::Find("Game"))
      if (auto* game = g->GetComponent<sc_game>()) {
        for (const auto& m : game->man) soldiers += m && !m->death;
        for (const auto& s : game->siege) engines += s != nullptr;
      }
    eng::Runtime::Reset();
  }
  eng::SetLogSink(old);
  eng::SetContentDir({});
  eng::SetDataDir({});
  eng::Settings::Reload();
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  state.counters["realtime_x"] = seconds > 0 ? kSiegeMeasuredFrames * kDt / seconds : 0;
  state.counters["frame_ms"] = 1000 * seconds / kSiegeMeasuredFrames;
  state.counters["soldiers_at_end"] = soldiers;
  state.counters["engines"] = engines;
}
BENCHMARK(BM_CastleSiegeUnseen)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

// The whole field battle through its driver: 300 soldiers a side (200 swordsmen, 100 archers)
// at battle size 100 per side, deployed two or three a frame from the near spawn points,
// then a minute of fighting with reinforcement waves and every death booked in the armies.
// "realtime_x" is simulated seconds per wall second over the whole run (deployment
// included), cameras off; "waves" the reinforcement waves queued, "fallen" the soldiers
// booked killed or wounded.
constexpr int kDriverFrames = 3000;  // 60 s

// The driver's battle: clans 1 and 2, `melee` swordsmen and `archers` archers each, at
// battle size `scale` (both sides together), no catapults; cameras off.
bool LoadDriverBattle(test::FieldBattle& battle, std::string* error, int melee = 200, int archers = 100,
                      int scale = 200) {
  eng::Settings::SetInt("fight_scale", scale);
  eng::Settings::SetInt("fight_dis", 0);
  const bool loaded = battle.Load(error, [=](test::FieldBattle& b) {
    const auto army = [&b, melee, archers](int clan) {
      auto a = std::make_shared<ClassGlobalMapUnit>();
      a->clan = clan;
      for (const auto role : {test::FieldBattle::Role::melee, test::FieldBattle::Role::archer}) {
        const auto unit = b.UnitFor(clan, role);
        if (!unit) continue;
        auto s = std::make_shared<ClassGlobalTypeUnit>();
        s->clan = clan;
        s->type = unit->type;
        s->SetCount(role == test::FieldBattle::Role::melee ? melee : archers);
        a->unit.push_back(s);
      }
      return a;
    };
    b.fight->FU_0 = {army(1)};
    b.fight->FU_1 = {army(2)};
    b.fight->catapults_0 = b.fight->catapults_1 = 0;
    if (scale > b.fight->fight_scale_max) b.fight->set_fight_scale = scale;  // past the scene's cap
  });
  if (!loaded) return false;
  for (eng::Camera* c : eng::Camera::allCameras()) c->gameObject()->SetActive(false);
  return true;
}

void BM_FieldBattleDriver(benchmark::State& state) {
  const eng::LogSink old = eng::SetLogSink([](eng::LogLevel, std::string_view) {});
  double seconds = 0;
  int waves = 0, fallen = 0, on_field = 0, frames = 0;
  for (auto _ : state) {
    eng::Runtime::Reset();
    eng::Random::InitState(3);
    test::FieldBattle battle;
    std::string error;
    if (!LoadDriverBattle(battle, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    int queued = 0;
    size_t last_queue = battle.fight->FU.size();
    const auto start = Clock::now();
    int i = 0;
    for (; i < kDriverFrames && !battle.fight->restart; ++i) {
      const bool deployed = battle.fight->load_units;
      eng::Runtime::Get().Step(kDt);
      if (deployed && battle.fight->FU.size() > last_queue) ++queued;
      last_queue = battle.fight->FU.size();
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(wall);
    seconds = wall;
    frames = i;
    waves = queued;
    const ClassAutoFightUnit& loss = *battle.fight->unit_loss;
    fallen = static_cast<int>(loss.unit_0.size() + loss.unit_1.size() + loss.wounded_unit_0.size() +
                              loss.wounded_unit_1.size());
    on_field = battle.Alive(0) + battle.Alive(1);
    battle.Unload();
    eng::Runtime::Reset();
  }
  eng::SetLogSink(old);
  state.counters["realtime_x"] = seconds > 0 ? frames * kDt / seconds : 0;
  state.counters["simulated_s"] = frames * kDt;
  state.counters["waves"] = waves;
  state.counters["fallen"] = fallen;
  state.counters["on_field_at_end"] = on_field;
}
BENCHMARK(BM_FieldBattleDriver)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// A custom battle of N soldiers (half a side, seven in ten swordsmen, the rest archers), all on
// the field at once, played through the driver to its end (at most 20 simulated minutes):
// "ended" 1 when the driver declared a winner, "winner" the side, "realtime_x" over the whole
// run (deployment included). A battle that does not end is an error.
constexpr int kToEndFrames = 60000;

void BM_DriverBattleToEnd(benchmark::State& state) {
  const eng::LogSink old = eng::SetLogSink([](eng::LogLevel, std::string_view) {});
  const int soldiers = static_cast<int>(state.range(0));
  const int melee = soldiers / 2 * 7 / 10, archers = soldiers / 2 - melee;
  int frames = 0, winner = -1, fallen = 0, most_alive = 0;
  double seconds = 0;
  for (auto _ : state) {
    eng::Runtime::Reset();
    eng::Random::InitState(3);
    test::FieldBattle battle;
    std::string error;
    if (!LoadDriverBattle(battle, &error, melee, archers, soldiers)) {
      state.SkipWithError(error.c_str());
      break;
    }
    const auto start = Clock::now();
    int i = 0;
    for (; i < kToEndFrames && !battle.fight->restart; ++i) {
      eng::Runtime::Get().Step(kDt);
      if (i % 50 == 0) most_alive = std::max(most_alive, battle.Alive(0) + battle.Alive(1));
    }
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    frames = i;
    const ClassAutoFightUnit& loss = *battle.fight->unit_loss;
    fallen = static_cast<int>(loss.unit_0.size() + loss.unit_1.size() + loss.wounded_unit_0.size() +
                              loss.wounded_unit_1.size());
    if (battle.fight->restart) winner = battle.fight->winner ? 0 : 1;
    battle.Unload();
    eng::Runtime::Reset();
  }
  eng::SetLogSink(old);
  if (winner < 0) state.SkipWithError("the battle did not end");
  state.counters["ended"] = winner >= 0;
  state.counters["winner"] = winner;
  state.counters["simulated_s"] = frames * kDt;
  state.counters["realtime_x"] = seconds > 0 ? frames * kDt / seconds : 0;
  state.counters["fallen"] = fallen;
  state.counters["most_on_field"] = most_alive;
}
BENCHMARK(BM_DriverBattleToEnd)->Arg(1000)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);


// The driver's battle to its end for seeds 1..N (at most 20 simulated minutes each), each
// seed twice: a line per seed (winner, fallen, each side's fallen, frames) on stderr, and
// counters of the wins and of the seeds whose two runs differed. Not under the
// "FieldBattle" filter: it takes minutes. Run it alone to compare the outcome of two builds.
constexpr int kOutcomeFrames = 60000;

void BM_DriverOutcomeSeeds(benchmark::State& state) {
  const eng::LogSink old = eng::SetLogSink([](eng::LogLevel, std::string_view) {});
  const int seeds = static_cast<int>(state.range(0));
  int wins_0 = 0, wins_1 = 0, unended = 0, differed = 0;
  for (auto _ : state) {
    for (int seed = 1; seed <= seeds; ++seed) {
      std::string first;
      for (int run = 0; run < 2; ++run) {
        eng::Runtime::Reset();
        eng::Random::InitState(seed);
        test::FieldBattle battle;
        std::string error;
        if (!LoadDriverBattle(battle, &error)) {
          state.SkipWithError(error.c_str());
          eng::SetLogSink(old);
          return;
        }
        int i = 0;
        for (; i < kOutcomeFrames && !battle.fight->restart; ++i) eng::Runtime::Get().Step(kDt);
        const ClassAutoFightUnit& loss = *battle.fight->unit_loss;
        const int fallen = static_cast<int>(loss.unit_0.size() + loss.unit_1.size() + loss.wounded_unit_0.size() +
                                            loss.wounded_unit_1.size());
        const bool ended = battle.fight->restart;
        const int winner = !ended ? -1 : battle.fight->winner ? 0 : 1;
        // Each side's fallen: the winner's margin is how many fewer it lost.
        const int lost_0 = static_cast<int>(loss.unit_0.size() + loss.wounded_unit_0.size());
        const std::string line = "seed " + std::to_string(seed) + ": winner " +
                                 (winner < 0 ? std::string("none") : std::to_string(winner)) + ", fallen " +
                                 std::to_string(fallen) + " (side 0 " + std::to_string(lost_0) + ", side 1 " +
                                 std::to_string(fallen - lost_0) + "), frames " + std::to_string(i);
        if (run == 0) {
          first = line;
          if (winner == 0) ++wins_0;
          if (winner == 1) ++wins_1;
          if (winner < 0) ++unended;
          std::fprintf(stderr, "%s\n", line.c_str());
        } else if (line != first) {
          ++differed;
          std::fprintf(stderr, "  again: %s\n", line.c_str());
        }
        battle.Unload();
        eng::Runtime::Reset();
      }
    }
  }
  eng::SetLogSink(old);
  state.counters["wins_0"] = wins_0;
  state.counters["wins_1"] = wins_1;
  state.counters["unended"] = unended;
  state.counters["runs_differed"] = differed;
}
BENCHMARK(BM_DriverOutcomeSeeds)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
