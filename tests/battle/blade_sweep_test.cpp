// A blade swung through fixture soldiers, found by the sweep against the hit volumes and by
// a trigger in the dynamic world (the way before the sweep): the same strike, on the same
// part, on the same frame, for every swing of the table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat_fixture.h"
#include "engine/physics/hit_volumes.h"

namespace BANNERET_UNIT {

using combat_test::kSpear;
using eng::Vector3;

enum class Struck { nothing, man, shield, blade };

const char* Name(Struck s) {
  switch (s) {
    case Struck::man:
      return "man";
    case Struck::shield:
      return "shield";
    case Struck::blade:
      return "blade";
    default:
      return "nothing";
  }
}

struct Outcome {
  Struck struck = Struck::nothing;
  int frame = -1;     // the frame the swing struck on
  int hit_type = -1;  // the victim's reaction (2: from behind)
  bool comrade_hurt = false;
};

struct Swing {
  const char* what;
  Vector3 victim_at;
  float victim_yaw;
  bool shield = false;           // the victim's shield raised
  bool parry = false;            // a spear parrying across the arc
  bool comrade = false;          // a soldier of the attacker's side in the arc first
  float from = -90, step = 10;  // the blade's yaw over the frames, degrees
};

class BladeSweepTest : public combat_test::CombatTest {
 protected:
  // Swings the attacker's blade in a flat arc about its grip and notes what the swing
  // struck; `sweep` chooses how the blade finds what it touches.
  Outcome Run(const Swing& s, bool sweep) {
    TearDown();
    SetUp();
    sc_weapon_controller::sweep_blades = sweep;
    eng::Time::SetFixedDeltaTime(0.02f);
    sc_man* attacker = Soldier("attacker", 0, {0, 0, 0}, 0);
    sc_man* comrade = s.comrade ? Soldier("comrade", 0, {-0.6f, 0, 0.9f}, 0) : nullptr;
    // The spear lies across the arc 0.7 out from the grip, where the blade points 40 degrees right.
    sc_man* parrier = s.parry ? Soldier("parrier", 1, {0.09f, 0, 1.57f}, 130, kSpear) : nullptr;
    sc_man* victim = Soldier("victim", 1, s.victim_at, s.victim_yaw);
    if (s.shield) GiveShield(victim);
    Frames(1, 0.02);  // the soldiers start and list their volumes
    if (s.shield) victim->Shield(true, false);
    if (parrier) parrier->Shield(true, false);
    sc_weapon_controller* blade = attacker->WeaponTrigger();
    blade->transform()->SetLocalEulerAngles({0, s.from, 0});
    attacker->Kick(1);
    attacker->StartKick();
    EXPECT_TRUE(attacker->weapon_controller_enabled);
    EXPECT_EQ(blade->collision->inDynamicWorld(), !sweep);

    Outcome out;
    const int frames = static_cast<int>(std::ceil(180 / std::abs(s.step))) + 1;
    for (int f = 0; f < frames; ++f) {
      blade->transform()->SetLocalEulerAngles({0, s.from + s.step * static_cast<float>(f), 0});
      const long long steps = eng::Runtime::Get().fixed_step_count;
      Frames(1, 0.02);
      EXPECT_EQ(eng::Runtime::Get().fixed_step_count, steps + 1);  // one step a frame, as the trigger needs
      if (comrade && comrade->health < 100) out.comrade_hurt = true;
      if (victim->health < 100) {
        out.struck = Struck::man;
      } else if (s.shield && victim->shield_health < victim->shield_health_max) {
        out.struck = Struck::shield;
      } else if (attacker->kick_index == 0) {
        out.struck = Struck::blade;  // broken off without damage: a clash
      }
      if (out.struck != Struck::nothing || out.comrade_hurt) {
        out.frame = f;
        out.hit_type = victim->hit_type;
        break;
      }
    }
    sc_weapon_controller::sweep_blades = true;
    return out;
  }
};

TEST_F(BladeSweepTest, TheSweepStrikesWhatTheTriggerStruckOnTheSameFrame) {
  const Swing table[] = {
      {"straight at the chest", {0, 0, 1.2f}, 180},
      {"glancing with the tip", {1.3f, 0, 0.9f}, 225},
      {"from behind", {0, 0, 1.2f}, 0},
      {"blocked by a raised shield", {0, 0, 1.2f}, 180, true},
      {"met by a parrying spear", {-0.6f, 0, 1.0f}, 135, false, true, false, 90, -10},
      {"out of reach", {0, 0, 3.2f}, 180},
  };
  const Struck expected[] = {Struck::man, Struck::man, Struck::man, Struck::shield, Struck::blade, Struck::nothing};
  for (size_t i = 0; i < std::size(table); ++i) {
    const Swing& s = table[i];
    SCOPED_TRACE(s.what);
    const Outcome trigger = Run(s, false);
    const Outcome swept = Run(s, true);
    EXPECT_EQ(Name(trigger.struck), std::string(Name(expected[i])));
    EXPECT_EQ(Name(swept.struck), std::string(Name(trigger.struck)));
    EXPECT_EQ(swept.frame, trigger.frame);
    EXPECT_EQ(swept.hit_type, trigger.hit_type);
    if (expected[i] != Struck::nothing) {
      EXPECT_GT(swept.frame, 0);  // struck on the way, not at the start
    }
  }
}

TEST_F(BladeSweepTest, TheSweepMeetsWhatAFastBladePassesBetweenFramesAndPassesItsOwnSide) {
  // 90 degrees a frame: the poses fall either side of the victim, whom only the sweep meets.
  const Swing fast{"fast", {0, 0, 1.2f}, 180, false, false, false, -60, 90};
  EXPECT_EQ(Run(fast, false).struck, Struck::nothing);
  const Outcome swept = Run(fast, true);
  EXPECT_EQ(swept.struck, Struck::man);
  EXPECT_EQ(swept.frame, 1);

  // A comrade in the arc: the sweep skips the own side before any test and strikes the
  // enemy behind him.
  const Swing through{"through a comrade", {0, 0, 1.2f}, 180, false, false, true, -120, 10};
  EXPECT_TRUE(Run(through, false).comrade_hurt);  // the trigger struck whatever it met
  const Outcome own = Run(through, true);
  EXPECT_FALSE(own.comrade_hurt);
  EXPECT_EQ(own.struck, Struck::man);
  EXPECT_GT(eng::HitVolumes::counts().narrow, 0u);
}

}  // namespace

namespace BANNERET_UNIT {

// A long frame carries a swing's blade far on between the frame before its strike window
// opens and the first frame of the window: the first sweep starts from where the blade was
// the frame before (noted while the swing had it off), so a victim it passed on the way is
// struck; a swing that was never under way starts from where the blade is.
TEST_F(BladeSweepTest, TheFirstSweepOfASwingStartsWhereTheBladeWasTheFrameBefore) {
  struct Case {
    const char* what;
    bool under_way;  // the swing ran a frame with the blade off before the window
    bool struck;
  };
  const Case table[] = {{"window opened by a long frame", true, true}, {"blade turned on at once", false, false}};
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    eng::Time::SetFixedDeltaTime(0.02f);
    sc_man* attacker = Soldier("attacker", 0, {0, 0, 0}, 0);
    sc_man* victim = Soldier("victim", 1, {0, 0, 1.2f}, 180);
    Frames(1, 0.1);
    sc_weapon_controller* blade = attacker->WeaponTrigger();
    // Off to the left, before the window, then off to the right once it is open: the blade
    // crossed the victim in between.
    blade->transform()->SetLocalEulerAngles({0, -40, 0});
    attacker->Kick(1);
    if (c.under_way) Frames(1, 0.1);
    attacker->StartKick();
    blade->transform()->SetLocalEulerAngles({0, 40, 0});
    Frames(1, 0.1);
    EXPECT_EQ(victim->health < 100, c.struck);
  }
}

}  // namespace
