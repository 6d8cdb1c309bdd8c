// The campaign clock and its real-time schedule: a minute a frame at most, the calendar and
// its weekly routines, the routines each step issues as delayed calls with their own random
// delays, pausing and time scale 0, one queued war a frame, the water qualities and the
// sector grid. The engine's frame loop is the clock and its delayed calls the queue; the
// random source is seeded.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/game/field/sc_fight_info.h"
#include "campaign/map/sc_global_game.h"
#include "campaign/map/sc_water_surface.h"
#include "data/sc_info.h"
#include "data/sc_info_simple.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics.h"
#include "engine/core/random.h"
#include "engine/io/paths.h"
#include "language/sc_language.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

// Large enough that a frame's delta is lost in float rounding: near 1e9 neighbouring floats are 64
// apart, so adding 0.01 leaves the accumulator exactly where it was.
constexpr float kNever = -1e9f;  // a schedule accumulator that does not come due in a test

// Each test starts with the calendar clock running, the five accumulators held down, no start-up
// calls pending and an empty trace. A test therefore raises only the accumulator it wants due and
// reads what ran from the trace.
class GlobalClockTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SetContentDir(BANNERET_CONTENT_DIR);
    eng::Random::InitState(7);
    Make("Language")->AddComponent<sc_language>();
    eng::Object* o = Make("GlobalGame");
    // The object stays inactive until the trace hook is set, so routines run from activation
    // onwards are already recorded.
    o->SetActive(false);
    game = o->AddComponent<sc_global_game>();
    game->routine_trace = [this](std::string_view r) { trace.emplace_back(r); };
    o->SetActive(true);
    Frames(1, 0);  // the scene starts
    Quiet();
    // 4 s of frames outlast the three-second limit on delays. The calendar moves on meanwhile, so
    // tests that compare exact dates set the time themselves.
    Frames(400, 0.01);  // the start's own delayed calls have run
    trace.clear();
  }
  void TearDown() override {
    // The quality record is static and outlives the fixture; a fresh one keeps the water test's
    // setting from reaching later tests.
    sc_info_simple::current_quality = std::make_shared<ClassQuality>();
    EngineTest::TearDown();
  }
  // No schedule step comes due by itself.
  void Quiet() {
    for (float* t : {&game->timer5, &game->timer10, &game->timer20, &game->timer30, &game->timer60}) *t = kNever;
  }
  // Takes exactly six values, unchecked: minute, hour, day of the month, weekday, month, year.
  // Weekday and month count from 0, so {60, 24, 31, 1, 11, 1250} is the last minute of 31
  // December, a Tuesday.
  void SetTime(std::vector<int> v) {
    ClassTime& t = *game->time;
    t.minute = v[0], t.hour = v[1], t.day = v[2], t.day1 = v[3], t.mounth = v[4], t.year = v[5];
  }
  std::vector<int> Time() const {
    const ClassTime& t = *game->time;
    return {t.minute, t.hour, t.day, t.day1, t.mounth, t.year};
  }
  // Keeps order and repeats, so a routine that runs twice or out of turn shows; TracedSet drops
  // both.
  std::vector<std::string> Traced(const std::set<std::string>& names) const {
    std::vector<std::string> out;
    for (const auto& t : trace)
      if (names.count(t)) out.push_back(t);
    return out;
  }
  std::set<std::string> TracedSet() const { return {trace.begin(), trace.end()}; }

  sc_global_game* game = nullptr;
  std::vector<std::string> trace;
};

TEST_F(GlobalClockTest, AFrameAdvancesOneMinuteAtMost) {
  SetTime({5, 12, 1, 0, 0, 1250});
  Frames(1, 1.0);
  EXPECT_EQ(Time(), (std::vector<int>{6, 12, 1, 0, 0, 1250})) << "a 1 s frame is one minute, not 500";
  Frames(10, 0.001);  // 0.5 of a minute each: every second frame
  // 6 + 10 * 0.5 = 11. Had the long frame's surplus minutes been carried over, each of these
  // frames would have given a whole minute and the result would be 16.
  EXPECT_EQ(Time()[0], 11);
}

TEST_F(GlobalClockTest, CalendarAndItsWeeklyRoutines) {
  const std::set<std::string> calendar = {"Profit", "HeroRandomTavern", "ProfitBuisness"};
  // Minutes run 1 to 60 and hours 1 to 24, so 60 rolls to 1, not 0. The weekday turns with each
  // day, independently of the month: day 31, weekday 1 becomes day 1, weekday 2.
  struct Case {
    const char* name;
    std::vector<int> from, to;
    std::vector<std::string> routines;
  } cases[] = {
      {"minute", {5, 12, 1, 0, 0, 1250}, {6, 12, 1, 0, 0, 1250}, {}},
      {"hour", {60, 12, 1, 0, 0, 1250}, {1, 13, 1, 0, 0, 1250}, {}},
      {"day", {60, 24, 1, 0, 0, 1250}, {1, 1, 2, 1, 0, 1250}, {}},
      {"month", {60, 24, 31, 1, 4, 1250}, {1, 1, 1, 2, 5, 1250}, {}},
      {"year", {60, 24, 31, 1, 11, 1250}, {1, 1, 1, 2, 0, 1251}, {}},
      {"week", {60, 24, 10, 6, 0, 1250}, {1, 1, 11, 0, 0, 1250}, {"Profit", "HeroRandomTavern"}},
      {"thursday", {60, 24, 10, 2, 0, 1250}, {1, 1, 11, 3, 0, 1250}, {"HeroRandomTavern"}},
      {"sunday", {60, 24, 10, 5, 0, 1250}, {1, 1, 11, 6, 0, 1250}, {"ProfitBuisness"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    SetTime(c.from);
    Frames(1);
    EXPECT_EQ(Time(), c.to);
    // Calendar routines run in the same frame as the rollover, unlike the schedule's delayed ones.
    // The vector comparison also fixes their order: Profit comes before HeroRandomTavern.
    EXPECT_EQ(Traced(calendar), c.routines);
  }
}

TEST_F(GlobalClockTest, EachStepIssuesItsRoutinesWithinThreeSeconds) {
  // The 20 s step has an empty set: its accumulator must still wrap, and nothing may be issued.
  struct Case {
    float sc_global_game::*timer;
    float period;
    std::set<std::string> routines;
  } cases[] = {
      {&sc_global_game::timer5, 5, {"CheckSpirit", "CheckTask", "CheckSquadStamina"}},
      {&sc_global_game::timer10,
       10,
       {"Deserters", "SquadStaminaCamp", "DeclareWarClan", "RestoreWoundedUnits", "RestoreWoundedHorses"}},
      {&sc_global_game::timer20, 20, {}},
      {&sc_global_game::timer30,
       30,
       {"TrainingSquad", "Rebels", "AddTask", "CheckFood", "CheckFoodAnimals", "SquadStamina", "ObjectsCondition",
        "HungerUnits", "HungerHorses"}},
      {&sc_global_game::timer60,
       60,
       {"Tribute", "AddFlagFightSpirit", "CheckWarTime", "AddPoliticalStats", "UpdateHeroesInfo",
        "AddProductBuisness"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    Frames(400, 0.01);  // what an earlier case issued has run
    trace.clear();
    Quiet();
    // One 0.01 s frame carries this past the period, for example 4.995 to 5.005. The accumulator
    // must then be 0; a carried remainder of 0.005 would fail the 1e-6 tolerance.
    game->*c.timer = c.period - 0.005f;
    Frames(1, 0.01);
    EXPECT_NEAR(game->*c.timer, 0, 1e-6) << "the step wraps to 0";
    EXPECT_TRUE(trace.empty()) << "issued, not run";
    for (const auto& r : c.routines) EXPECT_TRUE(game->IsInvoking(r)) << r;
    Quiet();
    // 3.01 s, just past the longest delay, so every issued call has had time to run.
    Frames(301, 0.01);
    // Equality works both ways: a missing routine fails, and so does one that belongs to another
    // step.
    EXPECT_EQ(TracedSet(), c.routines);
  }
}

TEST_F(GlobalClockTest, PauseStopsClockAndScheduleButIssuedCallsRun) {
  // Due in the next frame, so its three calls are already pending when the pause begins.
  game->timer5 = 4.995f;
  Frames(1, 0.01);
  const std::vector<int> at = Time();
  // Sets the flag alone and leaves the time scale as it is, which is why the pending calls still
  // run.
  game->pause = true;
  game->timer60 = 59.9f;
  Frames(301, 0.01);
  EXPECT_EQ(Time(), at) << "the clock stands";
  EXPECT_EQ(TracedSet(), (std::set<std::string>{"CheckSpirit", "CheckTask", "CheckSquadStamina"}));
  trace.clear();
  // 70 s exceeds even the 60 s period, so any accumulator still counting from 0 would have come
  // due.
  Frames(7000, 0.01);
  EXPECT_TRUE(trace.empty()) << "no step comes due while paused";
  EXPECT_FLOAT_EQ(game->timer60, 59.9f);
}

TEST_F(GlobalClockTest, TimeScaleZeroStopsEverything) {
  game->timer5 = 4.995f;
  Frames(1, 0.01);
  const std::vector<int> at = Time();
  game->Pause(true, 0);
  // 6 s is twice the longest delay; the pending calls stay put because their delays count scaled
  // time.
  Frames(600, 0.01);
  EXPECT_EQ(Time(), at);
  EXPECT_TRUE(trace.empty()) << "the issued calls wait too";
  // The 0 passed here does not hold the time scale at 0: after this call the clock and the pending
  // calls move again.
  game->Pause(false, 0);
  EXPECT_FALSE(game->pause);
  Frames(301, 0.01);
  // The 5 s accumulator wrapped to 0 before the pause and reaches only about 3 s here, so these
  // are the calls issued earlier, not a second round.
  EXPECT_EQ(TracedSet(), (std::set<std::string>{"CheckSpirit", "CheckTask", "CheckSquadStamina"}));
  EXPECT_NE(Time(), at);
}

TEST_F(GlobalClockTest, OneQueuedWarIsDeclaredEachFrameInOrder) {
  ASSERT_TRUE(game->script_fight);
  for (auto [a, b] : {std::pair{1, 2}, std::pair{3, 4}, std::pair{5, 6}}) {
    auto w = std::make_shared<ClassWar>();
    w->clan_0 = a, w->clan_1 = b;
    game->script_fight->war.push_back(w);
  }
  const std::set<std::string> wars = {"DeclareWarSingle 1 2", "DeclareWarSingle 3 4", "DeclareWarSingle 5 6"};
  // The queue is taken from the front, so war 1-2 goes first and the other two wait for the next
  // frames.
  Frames(1);
  EXPECT_EQ(Traced(wars), (std::vector<std::string>{"DeclareWarSingle 1 2"}));
  Frames(2);
  EXPECT_EQ(Traced(wars), (std::vector<std::string>{"DeclareWarSingle 1 2", "DeclareWarSingle 3 4", "DeclareWarSingle 5 6"}));
  EXPECT_TRUE(game->script_fight->war.empty());
}

TEST_F(GlobalClockTest, WaterQualityPicksModeMaskAndObject) {
  eng::Object* surface = Make("Water");
  auto* water = surface->AddComponent<sc_water_surface>();
  game->script_water = water;
  // Indexed by water quality, 0 to 5. Quality 6 has no object, so in that case all six must be
  // inactive.
  for (int i = 0; i < 6; ++i) game->water.emplace_back(&Make("water_" + std::to_string(i), &surface->transform())->transform());
  game->layer_mask_water = {eng::LayerMask{1}, eng::LayerMask{2}, eng::LayerMask{4}};
  using M = sc_water_surface::WaterMode;
  // Qualities 1 to 3 take masks 0 to 2, and 4 and 5 take masks 1 and 2; so 4 gives mask value 2.
  // Qualities 0 and 6 leave the mask alone.
  struct Case {
    int quality;
    M mode;
    int mask;  // the refraction mask after, from a start of 64
  } cases[] = {{0, M::Simple, 64},    {1, M::Reflective, 1}, {2, M::Reflective, 2}, {3, M::Reflective, 4},
               {4, M::Refractive, 2}, {5, M::Refractive, 4}, {6, M::Refractive, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quality);
    // Reset for each case, since the surface is shared and a mask left by the previous case would
    // hide whether this one wrote it.
    water->water_mode = M::Refractive;
    water->refraction_layers = eng::LayerMask{64};
    sc_info_simple::current_quality->water_quality = c.quality;
    game->SetWaterQuality();
    EXPECT_EQ(water->water_mode, c.mode);
    EXPECT_EQ(water->refraction_layers.value, c.mask);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(game->water[static_cast<size_t>(i)]->gameObject()->activeSelf(), i == c.quality) << i;
  }
  // A scene without the reflective masks: the water is left as it was, and the fault logged.
  game->layer_mask_water.clear();
  sc_info_simple::current_quality->water_quality = 2;
  game->SetWaterQuality();
  // Quality 2 needs mask index 1, which is gone; 64 is still the value from the last case, quality
  // 6.
  EXPECT_EQ(water->refraction_layers.value, 64);
  EXPECT_TRUE(LogHas("no water layer mask 1"));
}

TEST_F(GlobalClockTest, SectorsFormAGridCentredOnTheMapsPoint) {
  eng::Object* o = Make("Info");
  o->SetActive(false);  // only its records are read
  auto* info = o->AddComponent<sc_info>();
  info->current_mod = std::make_shared<ClassMod>();
  auto map = std::make_shared<ClassMap>();
  info->global_map.push_back(map);
  game->script_info = info;
  // The count is per side, giving count * count sectors, with z varying fastest. For 2 of size 100
  // around x = 10, z = 20, the centres lie 50 to either side: x -40 and 60, z -30 and 70. The
  // height is the map's own.
  struct Case {
    int count, size;
    std::vector<eng::Vector3> centres;
  } cases[] = {
      {0, 100, {}},
      {1, 50, {{10, 5, 20}}},
      {2, 100, {{-40, 5, -30}, {-40, 5, 70}, {60, 5, -30}, {60, 5, 70}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    map->sector_count = c.count;
    map->sector_size = c.size;
    map->sector_position = {10, 5, 20};
    // Each call replaces the grid rather than adding to it, so the sizes go 0, 1, 4.
    game->CreateSectors();
    EXPECT_EQ(game->sector_size, static_cast<float>(c.size));
    // Stops the test on a wrong size, because the loop below indexes both lists.
    ASSERT_EQ(game->sector.size(), c.centres.size());
    for (size_t i = 0; i < c.centres.size(); ++i) {
      EXPECT_EQ(game->sector[i]->_position, c.centres[i]) << i;
      EXPECT_TRUE(game->sector[i]->draw && game->sector[i]->activate);
    }
  }
  // An era that names a map the campaign lacks: logged, and the grid is left alone.
  info->current_mod->global_map = 3;
  game->CreateSectors();
  // The four sectors of the last case remain.
  EXPECT_EQ(game->sector.size(), 4u);
  EXPECT_TRUE(LogHas("names map 3"));
}

TEST_F(GlobalClockTest, ADamagedCalendarKeepsTheClockRunning) {
  eng::Object* o = Make("lab_time_1");
  o->AddComponent<eng::RectTransform>();
  game->lab_time_1 = o->AddComponent<eng::UI::Text>();
  game->lab_time_1->text = "before";
  // A weekday and a month past the week's and the year's names, as a damaged slot holds them.
  SetTime({5, 12, 1, 40, 99, 1250});
  Frames(3);
  EXPECT_EQ(Time()[0], 8) << "the clock runs on";
  EXPECT_EQ(game->lab_time_1->text, "before") << "the date stays as it was";
  EXPECT_TRUE(LogHas("no weekday 40 or month 99"));
  // The month is valid again but the weekday is still 40, so only the day's rollover can repair
  // it.
  SetTime({60, 24, 1, 40, 3, 1250});
  Frames(1);
  EXPECT_EQ(Time()[3], 0) << "the next day brings the weekday back into the week";
  Frames(1);
  // Weekday 0 is Mo and month 3 is Apr; the label is written again once both have names.
  EXPECT_EQ(game->lab_time_1->text, "Mo 2 Apr 1250");
}

}  // namespace
