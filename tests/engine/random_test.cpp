/*
 * Checks the static Random generator in three ways: repeatability from a seed or saved state,
 * fixed reference numbers, and the bounds and spread of the mapped results. The tests share one
 * generator state, so each sets a seed or state before the draws it checks, and the fixture puts
 * the old state back afterwards. To hit exact range ends, a helper runs the output formula
 * backwards and builds the state that yields a chosen raw value.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace BANNERET_UNIT {

using namespace eng;

// Restores the global generator so tests do not leak their seeds into each other.
class RandomTest : public testing::Test {
 protected:
  void SetUp() override { saved_ = Random::GetState(); }
  void TearDown() override { Random::SetState(saved_); }

  // A state whose next raw output is `bits` (xoshiro128** outputs rotl(s1 * 5, 7) * 9).
  static Random::State StateGivingNext(uint32_t bits) {
    // Multiplying by an odd number mod 2^32 can be undone by multiplying by its inverse, so the
    // steps run in reverse: undo the 9, rotate right by 7, undo the 5. For 0x80000000 this gives
    // s1 = 0xCD000000.
    constexpr uint32_t kInverse9 = 0x38E38E39u, kInverse5 = 0xCCCCCCCDu;
    static_assert(9u * kInverse9 == 1u && 5u * kInverse5 == 1u);
    uint32_t rotated = bits * kInverse9;
    uint32_t s1 = ((rotated >> 7) | (rotated << 25)) * kInverse5;
    // The other words are nonzero because bits = 0 gives s1 = 0, and SetState refuses a state of
    // four zeros.
    return {{1, s1, 2, 3}};
  }

 private:
  Random::State saved_;
};

TEST_F(RandomTest, IntRangeIsHalfOpenAndAcceptsSwappedBounds) {
  struct Case {
    int min, max, lo, hi;  // results must fall in [lo, hi)
    bool hitsAll;
  };
  // The full int span cannot be covered in 2000 draws, so hitsAll is false there, which also keeps
  // c.hi - c.lo below from overflowing int.
  const Case cases[] = {{5, 2, 2, 5, true},
                        {2, 5, 2, 5, true},
                        {0, 1, 0, 1, true},
                        {-3, 3, -3, 3, true},
                        {INT_MIN, INT_MAX, INT_MIN, INT_MAX, false},
                        {INT_MAX - 2, INT_MAX, INT_MAX - 2, INT_MAX, true}};
  Random::InitState(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
    std::set<int> seen;
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 2000; ++i) {
      int r = Random::Range(c.min, c.max);
      ASSERT_GE(r, c.lo);
      ASSERT_LT(r, c.hi);
      seen.insert(r);
      sawNegative |= r < 0;
      sawPositive |= r > 0;
    }
    if (c.hitsAll) {
      EXPECT_EQ(seen.size(), size_t(c.hi - c.lo));
    }
    if (c.lo < 0 && c.hi > 0) {
      EXPECT_TRUE(sawNegative && sawPositive);
    }
  }
  // An empty range returns its bound rather than failing.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(3, 3), 3);
}

TEST_F(RandomTest, SameSeedGivesSameSequence) {
  // Mixes the kinds of draw, so a change in how many raw outputs one of them consumes shifts the
  // values after it.
  auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
      out.push_back(float(Random::Range(0, 1000)));
      out.push_back(Random::Range(-5.0f, 5.0f));
      out.push_back(Random::value());
      out.push_back(Random::insideUnitCircle().x);
      out.push_back(Random::rotation().w);
    }
    return out;
  };
  Random::InitState(1234);
  std::vector<float> first = draw();
  Random::InitState(1234);
  EXPECT_EQ(draw(), first);
  Random::InitState(1235);
  EXPECT_NE(draw(), first);

  Random::InitState(99);
  draw();
  Random::State middle = Random::GetState();
  std::vector<float> rest = draw();
  ASSERT_TRUE(Random::SetState(middle));
  EXPECT_EQ(draw(), rest);
}

TEST_F(RandomTest, SequenceIsPinnedAcrossMachines) {
  // Published xoshiro128** reference outputs for state {1, 2, 3, 4}.
  ASSERT_TRUE(Random::SetState({{1, 2, 3, 4}}));
  // First value by hand: s1 = 2, times 5 is 10, rotated left by 7 is 1280, times 9 is 11520.
  const uint32_t reference[] = {11520u, 0u, 5927040u, 70819200u, 2031721883u, 1637235492u};
  for (uint32_t expected : reference) EXPECT_EQ(Random::NextUInt(), expected);
  // Seeding and range mapping are ours; replays depend on them staying put.
  Random::InitState(42);
  EXPECT_EQ(Random::NextUInt(), 1776835114u);
  Random::InitState(42);
  Random::NextUInt();
  Random::NextUInt();
  Random::NextUInt();
  const int ranged[] = {53, 65, 59, 68};
  for (int expected : ranged) EXPECT_EQ(Random::Range(0, 100), expected);
}

TEST_F(RandomTest, FloatRangeIncludesBothEnds) {
  struct Case {
    uint32_t bits;
    float value, range25, range52;
  };
  // Swapped bounds are put in order before mapping: raw 0 gives 2 for Range(5, 2), not 5. The
  // midpoint is 2 + 0.5 * 3 = 3.5 either way.
  const Case cases[] = {{0u, 0.0f, 2.0f, 2.0f}, {0xFFFFFFFFu, 1.0f, 5.0f, 5.0f}, {0x80000000u, 0.5f, 3.5f, 3.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.bits);
    ASSERT_TRUE(Random::SetState(StateGivingNext(c.bits)));
    EXPECT_NEAR(Random::value(), c.value, 1e-6f);
    // A draw advances the state, so it is set again before the next one.
    ASSERT_TRUE(Random::SetState(StateGivingNext(c.bits)));
    EXPECT_NEAR(Random::Range(2.0f, 5.0f), c.range25, 1e-6f);
    ASSERT_TRUE(Random::SetState(StateGivingNext(c.bits)));
    EXPECT_NEAR(Random::Range(5.0f, 2.0f), c.range52, 1e-6f);
  }
  // The ends themselves must be exact, not off by rounding.
  Random::SetState(StateGivingNext(0xFFFFFFFFu));
  EXPECT_EQ(Random::Range(-0.3f, 0.1f), 0.1f);
  Random::SetState(StateGivingNext(0));
  EXPECT_EQ(Random::Range(-0.3f, 0.1f), -0.3f);
  EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);

  Random::InitState(3);
  for (int i = 0; i < 1000; ++i) {
    float r = Random::Range(-1.0f, 1.0f);
    ASSERT_TRUE(r >= -1.0f && r <= 1.0f) << r;
  }
}

TEST_F(RandomTest, UnitCircleSphereAndRotation) {
  Random::InitState(11);
  const int n = 2000;
  float maxCircle = 0, maxSphere = 0;
  Vector3 surfaceSum;
  for (int i = 0; i < n; ++i) {
    float circle = Random::insideUnitCircle().magnitude();
    float sphere = Random::insideUnitSphere().magnitude();
    Vector3 surface = Random::onUnitSphere();
    Quaternion q = Random::rotation();
    ASSERT_LE(circle, 1.0f);
    ASSERT_LE(sphere, 1.0f);
    ASSERT_NEAR(surface.magnitude(), 1.0f, 1e-5f);
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    // With points uniform by area, about 4% of them (1 - 0.98^2) lie beyond 0.98, some 79 of 2000,
    // so the maximum passes easily.
    maxCircle = Mathf::Max(maxCircle, circle);
    maxSphere = Mathf::Max(maxSphere, sphere);
    surfaceSum += surface;
  }
  // Fills the whole disc and ball, and covers the sphere evenly rather than one side.
  EXPECT_GT(maxCircle, 0.98f);
  EXPECT_GT(maxSphere, 0.98f);
  // The mean of 2000 even directions has length near 1/sqrt(2000), about 0.02, while covering only
  // one hemisphere would give about 0.5.
  EXPECT_LT((surfaceSum / float(n)).magnitude(), 0.1f);
}

// Four zero words are a fixed point of xoshiro's shifts and xors, so the output would stay 0
// forever. A refused call must also leave the current state as it was.
TEST_F(RandomTest, SetStateRejectsAllZero) {
  Random::InitState(5);
  Random::State before = Random::GetState();
  EXPECT_FALSE(Random::SetState({{0, 0, 0, 0}}));
  Random::State after = Random::GetState();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(after.s[i], before.s[i]);
}

}  // namespace
