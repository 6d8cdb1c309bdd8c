// The utility library: angles and screen geometry, item and unit lists, text, colour,
// touch and timing.
#include "data/functions.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <sstream>

#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/gui/gui.h"
#include "support/engine_fixture.h"
#include "support/resource_fixture.h"

namespace BANNERET_UNIT {

using eng::Color;
using eng::Vector2;
using eng::Vector3;

// Compares component by component within a tolerance, for results that pass through trigonometry
// or matrices and so may miss the exact value by rounding. Where the arithmetic is exact, the
// tests use EXPECT_EQ on the whole vector instead.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// ---- angles ----

TEST(FunctionsAngles, AngleSingle180FoldsAnyAngleInOnePass) {
  // Whole turns come off until the angle lies in -180..180: 1000 - 3 * 360 = -80 and -1079 + 3 *
  // 360 = 1. The two ends keep their sign when given directly, while 540 and -540 both land on
  // -180.
  struct Case {
    float in, out;
  } cases[] = {{190, -170}, {-190, 170},  {180, 180}, {-180, -180}, {360, 0},   {370, 10},
               {540, -180}, {-540, -180}, {720, 0},   {1000, -80},  {-1079, 1}, {-361, -1}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Functions::AngleSingle180(c.in), c.out) << c.in;
    // The absolute form folds first and drops the sign afterwards, so 190 gives 170 and not 190.
    EXPECT_FLOAT_EQ(Functions::AngleSingle180Abs(c.in), std::fabs(c.out)) << c.in;
  }
}

// Unlike the single-angle form, Angle180 takes off at most one turn per component, so its result
// is in -180..180 only for input less than about one and a half turns from zero. 730 becomes 370,
// which is still outside.
TEST(FunctionsAngles, VectorFormsFoldEachComponentOnce) {
  EXPECT_EQ(Functions::Angle180({370, 0, 0}), Vector3(10, 0, 0));
  EXPECT_EQ(Functions::Angle180({730, 0, 0}), Vector3(370, 0, 0));
  EXPECT_EQ(Functions::Angle180({190, -190, 180}), Vector3(-170, 170, 180));
  EXPECT_EQ(Functions::Angle180Abs({190, -100, 20}), Vector3(170, 100, 20));
  // Folding comes before the comparison: 190 counts as 170, so the largest magnitude is the 175 of
  // the second component.
  EXPECT_FLOAT_EQ(Functions::AngleMax180Abs({190, -175, 20}), 175);
  // Only x is clamped; all three are folded fully.
  EXPECT_EQ(Functions::Angle180ClampX({370, 730, -370}, -5, 5), Vector3(5, 10, -10));
  // The limits apply to the folded angle and work at the lower end too: -30 needs no folding and
  // is raised to -5.
  EXPECT_EQ(Functions::Angle180ClampX({-30, 0, 0}, -5, 5), Vector3(-5, 0, 0));
}

// The third argument is the fraction of the way: 0 returns the first angle, 1 the second, and one
// half between 0 and 40 gives 20.
TEST(FunctionsAngles, SlerpAngleSingleInterpolatesPitch) {
  EXPECT_NEAR(Functions::SlerpAngleSingle(0, 40, 0.5f), 20, 1e-3);
  EXPECT_NEAR(Functions::SlerpAngleSingle(0, 40, 1), 40, 1e-3);
  EXPECT_NEAR(Functions::SlerpAngleSingle(10, 40, 0), 10, 1e-3);
}

// ---- vectors and areas ----

TEST(FunctionsGeometry, SnapRoundsHalvesToEven) {
  // The value is divided by the step, rounded and multiplied back: 7 / 5 = 1.4 gives 1 step, so 5,
  // and 8 / 5 = 1.6 gives 2 steps, so 10. A tie goes to the even count, which is why 2.5 drops to
  // 2 while 3.5 rises to 4.
  struct Case {
    float in, step, out;
  } cases[] = {{2.5f, 1, 2}, {3.5f, 1, 4}, {-2.5f, 1, -2}, {7, 5, 5}, {8, 5, 10}, {0.3f, 0.25f, 0.25f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Functions::Snap(c.in, c.step), c.out) << c.in << " by " << c.step;
}

TEST(FunctionsGeometry, SnapWithoutAStepLeavesTheValue) {
  // No division by zero: a step of 0 (or one that is not a number) snaps nothing.
  EXPECT_FLOAT_EQ(Functions::Snap(3.7f, 0), 3.7f);
  // NaN compares unequal to everything, so a plain test for zero would let it through. An infinite
  // step needs the same guard, as 3.7 / infinity is 0 and 0 * infinity is NaN.
  EXPECT_FLOAT_EQ(Functions::Snap(3.7f, NAN), 3.7f);
  EXPECT_FLOAT_EQ(Functions::Snap(3.7f, INFINITY), 3.7f);
}

TEST(FunctionsGeometry, MoveTowardsNeverPassesTheTarget) {
  // The step is a distance without a sign; the direction comes from the target. From -4 towards
  // -10 by 5 gives -9, and from 0 towards 1 by 3 stops at 1.
  struct Case {
    float from, to, step, out;
  } cases[] = {{0, 1, 3, 1}, {5, 1, 3, 2}, {2, 2, 1, 2}, {0, 10, 3, 3}, {-4, -10, 5, -9}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Functions::MoveTowards(c.from, c.to, c.step), c.out) << c.from;
}

TEST(FunctionsGeometry, AreaTestsAreStrictAndIgnoreHeight) {
  // Both answers are listed because HitAreaOut is not the negation of HitArea: a point exactly on
  // the border gets false from both. Code that needs one of the two to hold must handle that case
  // itself.
  struct Case {
    Vector3 pos;
    bool in, out;
  } cases[] = {
      {{1, 0, 1}, true, false},      // inside
      {{1, 99, -1}, true, false},    // y ignored
      {{3, 0, 0}, false, false},     // on the x border: neither
      {{0, 0, -2}, false, false},    // on the z border: neither
      {{3.5f, 0, 0}, false, true},   // beyond x
      {{0, 0, -2.5f}, false, true},  // beyond z
  };
  // The centre's own height differs from that of the points, so a test that took y into account
  // would fail here. The sizes 3 and 2 passed below are half-extents, measured from the centre
  // along x and z.
  Vector3 centre(0, 5, 0);
  for (const auto& c : cases) {
    EXPECT_EQ(Functions::HitArea(c.pos, centre, 3, 2), c.in) << c.pos.x << "," << c.pos.z;
    EXPECT_EQ(Functions::HitAreaOut(c.pos, centre, 3, 2), c.out) << c.pos.x << "," << c.pos.z;
  }
}

// Each component is averaged on its own: x is (0 + 2 + 4) / 3, y is (0 + 4 + 2) / 3 and z is (0 +
// 6 + 0) / 3, which are all 2.
TEST(FunctionsGeometry, MiddlePosIsTheMeanAndZeroForNoPoints) {
  EXPECT_EQ(Functions::MiddlePos({{0, 0, 0}, {2, 4, 6}, {4, 2, 0}}), Vector3(2, 2, 2));
  // No division by zero: an empty list has no mean and gives the origin, not NaN.
  EXPECT_EQ(Functions::MiddlePos({}), Vector3::zero());
}

// Angles are in degrees. A yaw of 90 turns forward (+z) to +x, and a positive pitch looks down, so
// 90 gives -y. A vector passed in keeps its length: (0, 0, -2) becomes (-2, 0, 0).
TEST(FunctionsGeometry, DirectionTurnsForwardOrAGivenVector) {
  ExpectNear(Functions::Direction({0, 90, 0}), {1, 0, 0});
  ExpectNear(Functions::Direction({90, 0, 0}), {0, -1, 0});
  ExpectNear(Functions::Direction({0, 90, 0}, {0, 0, -2}), {-2, 0, 0});
}

class FunctionsTransformTest : public test::EngineTest {};

// A positive value is an inset from the named edge. Left and bottom store it as it is in the lower
// corner, while right and top store it negated in the upper corner, so 5 becomes -5 there. The
// other three coordinates must stay where they were.
TEST_F(FunctionsTransformTest, CanvasEdgesMoveOneCornerCoordinate) {
  struct Case {
    const char* what;
    void (*fn)(eng::RectTransform*, float);
    Vector2 offset_min, offset_max;
  } cases[] = {
      // Start: offsets (-40, -10) and (60, 30).
      {"left", &FunctionRectTransformParams::SetLeft, {5, -10}, {60, 30}},
      {"right", &FunctionRectTransformParams::SetRight, {-40, -10}, {-5, 30}},
      {"top", &FunctionRectTransformParams::SetTop, {-40, -10}, {60, -5}},
      {"bottom", &FunctionRectTransformParams::SetBottom, {-40, 5}, {60, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* rt = Make("panel")->AddComponent<eng::RectTransform>();
    // The pivot is off centre and the offsets are uneven, so a setter that assumed a centred panel
    // would disturb a second coordinate and be caught.
    rt->pivot = {0.25f, 0.75f};
    rt->SetOffsetMin({-40, -10});
    rt->SetOffsetMax({60, 30});
    c.fn(rt, 5);
    ExpectNear(Vector3(rt->offsetMin()), Vector3(c.offset_min));
    ExpectNear(Vector3(rt->offsetMax()), Vector3(c.offset_max));
    c.fn(nullptr, 5);  // nothing to move
  }
}

TEST_F(FunctionsTransformTest, RayPosFindsTheGroundBelowAPoint) {
  // Ground: a slab whose top is at y = 0; a crate on the ignore-raycast layer above it.
  eng::Object* ground = Make("ground");
  // The box is 1 high and centred at -0.5, which puts its upper face at y = 0, the height the hits
  // below expect.
  ground->transform().SetLocalPosition({0, -0.5f, 0});
  ground->AddComponent<eng::BoxCollider>()->size = {100, 1, 100};
  eng::Object* crate = Make("crate");
  // The crate spans y = 0 to 2 around (5, 5). If the ray did not skip this layer, the case at (5,
  // 4, 5) would return 2 instead of 0.
  crate->layer = eng::Physics::kIgnoreRaycastLayer;
  crate->transform().SetLocalPosition({5, 1, 5});
  crate->AddComponent<eng::BoxCollider>()->size = {2, 2, 2};
  struct Case {
    const char* what;
    Vector3 pos;
    // The ray starts rise above the point and runs down for reach, counted from that raised start.
    // From y = 7 it starts at 57: a reach of 100 gets to the ground, a reach of 10 ends at 47 and
    // misses. A miss returns the point unchanged, so the result alone does not tell a caller
    // whether ground was found.
    int rise, reach;
    Vector3 want;
  } cases[] = {
      {"above the ground", {3, 7, -2}, 50, 100, {3, 0, -2}},
      {"below the ground, raised above it", {1, -3, 1}, 50, 100, {1, 0, 1}},
      {"ignore-raycast objects are passed through", {5, 4, 5}, 50, 100, {5, 0, 5}},
      {"out of reach", {3, 7, -2}, 50, 10, {3, 7, -2}},
      {"off the ground", {300, 7, 0}, 50, 100, {300, 7, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectNear(Functions::RayPos(c.pos, c.rise, c.reach), c.want);
  }
}

// The form that takes just a text leaves the image empty.
TEST(FunctionsCanvas, DropDownOptionsCarryTheirTextAndImage) {
  eng::DropdownOption plain = FunctionDropDown::Add("Arena");
  EXPECT_EQ(plain.text, "Arena");
  EXPECT_FALSE(plain.image);
}

TEST_F(FunctionsTransformTest, TransformSlerpTurnsTowardsTheTarget) {
  auto& t = Make("turret")->transform();
  // From (1, 0, 1) the target (11, 0, 1) lies straight along +x, a yaw of 90, so half the turn is
  // 45. A target of the same numbers seen from the origin would give another angle, which shows
  // that the object's own position counts.
  t.SetLocalPosition({1, 0, 1});
  Functions::TransformSlerp(&t, {11, 0, 1}, 0.5f);
  ExpectNear(t.localEulerAngles(), {0, 45, 0});
  // The second call starts from the 45 degrees the first one left; a fraction of 1 completes the
  // turn whatever the start.
  Functions::TransformSlerp(&t, {11, 0, 1}, 1);
  ExpectNear(t.forward(), {1, 0, 0});
  Functions::TransformSlerp(nullptr, {0, 0, 0}, 1);  // nothing to turn
}

TEST_F(FunctionsTransformTest, AxisFormsTurnOnlyTheirComponent) {
  // The target lies up and to the right: the look rotation is (315, 90, 0).
  struct Case {
    void (*fn)(eng::Transform*, const Vector3&, float);
    // Euler angles read back in 0..360, so looking up by 45 appears as 315. The z form changes
    // nothing visible here, because the look rotation has no roll and the object started with
    // none.
    Vector3 expected;
  } cases[] = {
      {&Functions::TransformSlerpX, {315, 20, 0}},
      {&Functions::TransformSlerpY, {10, 90, 0}},
      {&Functions::TransformSlerpZ, {10, 20, 0}},
  };
  for (const auto& c : cases) {
    auto& t = Make("gun")->transform();
    t.SetLocalEulerAngles({10, 20, 0});
    // Seen from the origin, (10, 10, 0) is a yaw of 90 and 45 degrees up. With a fraction of 1 the
    // chosen component arrives there at once, and the other two keep their starting 10, 20 or 0.
    c.fn(&t, {10, 10, 0}, 1);
    ExpectNear(t.localEulerAngles(), c.expected);
  }
}

// ---- screen markers ----

TEST(FunctionsScreen, ClampPinsOffScreenPointsToTheFrame) {
  // 1000 x 500: frame half-sizes 475 and 225 around (500, 250).
  struct Case {
    // x and y are pixels and z is the depth in front of the camera; a negative depth means the
    // point is behind it.
    Vector3 projected;
    Vector2 out;
  } cases[] = {
      {{300, 200, 10}, {300, 200}},   // on screen
      {{400, 1000, 5}, {470, 475}},   // above
      {{400, 1000, -5}, {530, 25}},   // behind: mirrored through the centre
      {{0, 200, 10}, {25, 202.5f}},   // x = 0 is off screen
      {{1500, 250, 10}, {975, 250}},  // straight right: slope 0
      {{500, 250, 0}, {975, 250}},    // depth 0 at the centre: no direction, no NaN
  };
  DynamicFunctions fn;
  for (const auto& c : cases) {
    // Worked for (400, 1000, 5): the offset from the centre is (-100, 750), slope -7.5. Pinned to
    // 225 above the centre, x is 225 / -7.5 = -30, giving (470, 475). For (0, 200) the slope is
    // 0.1; pinning y would put x at -2250, beyond the frame, so x is pinned to -475 and y becomes
    // -47.5, giving (25, 202.5).
    Vector2 r = fn.ClampScreenPoint(c.projected, 1000, 500);
    EXPECT_NEAR(r.x, c.out.x, 1e-3) << c.projected.x << "," << c.projected.y << "," << c.projected.z;
    EXPECT_NEAR(r.y, c.out.y, 1e-3) << c.projected.x << "," << c.projected.y << "," << c.projected.z;
  }
}

TEST(FunctionsScreen, ClampLeavesItsWorkInTheScratchFields) {
  DynamicFunctions fn;
  // Marker values: a field that still holds 7 after the call was not written by it.
  fn.temp_V3_0 = fn.temp_V3_1 = Vector3(7, 7, 7);
  fn.temp_F_0 = 7;
  fn.ClampScreenPoint({300, 200, 10}, 1000, 500);
  EXPECT_EQ(fn.temp_V3_pos_0, Vector3(300, 200, 10));  // the on-screen path writes only this
  EXPECT_EQ(fn.temp_V3_0, Vector3(7, 7, 7));
  EXPECT_EQ(fn.temp_F_0, 7);

  // The off-screen path overwrites the fields: the centre goes to temp_V3_0, the frame's
  // half-sizes to temp_V3_1, the result to temp_V3_pos_0 and the slope to temp_F_0. One object
  // therefore holds the work of its latest call only, and after an on-screen point the last three
  // of these are partly left over from before.
  fn.ClampScreenPoint({400, 1000, 5}, 1000, 500);
  EXPECT_EQ(fn.temp_V3_0, Vector3(500, 250, 0));
  EXPECT_EQ(fn.temp_V3_1, Vector3(475, 225, 225));
  ExpectNear(fn.temp_V3_pos_0, {470, 475, 0});
  EXPECT_NEAR(fn.temp_F_0, -7.5f, 1e-3);  // the slope d.y / d.x
}

class FunctionsScreenTest : public test::EngineTest {};

TEST_F(FunctionsScreenTest, ProjectionThroughACamera) {
  // The size must be set before projecting, since both the projection and the frame are measured
  // in screen pixels.
  eng::Screen::SetSize(1000, 500);
  auto& camera = *Make("camera")->AddComponent<eng::Camera>();  // at the origin, 60 degrees
  ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {500, 250, 10});
  DynamicFunctions fn;
  Vector2 ahead = fn.WorldToScreenPositionClamp(camera, {0, 0, 10});
  EXPECT_NEAR(ahead.x, 500, 1e-3);
  EXPECT_NEAR(ahead.y, 250, 1e-3);
  // At depth 10 a 60 degree view is about 5.8 high to each side of the axis and, at an aspect of
  // 2, about 11.5 wide. A point 100 to the right is far outside and lands on the right edge.
  Vector2 right = fn.WorldToScreenPositionClamp(camera, {100, 0, 10});
  EXPECT_NEAR(right.x, 975, 1e-3);
  EXPECT_NEAR(right.y, 250, 1e-3);
  // Behind and above the camera: the marker sits at the top.
  Vector2 behind = fn.WorldToScreenPositionClamp(camera, {0, 1, -10});
  // Dividing by a negative depth turns the projected point upside down, and the mirroring for
  // points behind the camera turns it back. Without that step a target above and behind would be
  // marked at the bottom, y = 25.
  EXPECT_NEAR(behind.x, 500, 1e-2);
  EXPECT_NEAR(behind.y, 475, 1e-3);
}

// ---- items ----

TEST(FunctionsItems, NewItemsAndConditionDefaults) {
  // -1 asks for the default of 100, separately for condition and health. 0 is a real value and is
  // kept, so a ruined item does not come out as new.
  struct Case {
    int condition, health;
    float want_condition, want_health;
  } cases[] = {{-1, -1, 100, 100}, {30, 70, 30, 70}, {30, -1, 30, 100}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    auto item = Functions::AddInvetoryItem(5, c.condition, c.health);
    EXPECT_EQ(item->index, 5);
    EXPECT_EQ(item->condition, c.want_condition);
    EXPECT_EQ(item->health, c.want_health);
    EXPECT_EQ(item->price, 0);
  }
  // The single form keeps the values as given.
  auto raw = Functions::ReturnInvetoryItem(5, -1, -1);
  EXPECT_EQ(raw->condition, -1);
  EXPECT_EQ(raw->health, -1);

  // Both list forms fill in the defaults as AddInvetoryItem does, unlike the single form above:
  // the condition of -1 becomes 100 and the given health of 50 stays.
  for (const auto& list : {Functions::ReturnInvetoryItem(std::vector<int>{3, 4}, -1, 50),
                           Functions::ReturnInvetoryItemsArray({3, 4}, -1, 50)}) {
    ASSERT_EQ(list.size(), 2u);
    // ReturnInvetoryList goes the other way, from items to their indexes, in the same order.
    EXPECT_EQ(Functions::ReturnInvetoryList(list), (std::vector<int>{3, 4}));
    EXPECT_EQ(list[1]->condition, 100);
    EXPECT_EQ(list[1]->health, 50);
  }
}

TEST(FunctionsItems, ConditionScalesACharacteristic) {
  // A third of the value survives at condition 0, and the rest grows with the condition: 30 gives
  // 10 at 0, 20 at 50 and 30 at 100.
  struct Case {
    float condition;
    int out;
  } cases[] = {{100, 30}, {50, 20}, {0, 10}};
  for (const auto& c : cases) {
    auto item = Functions::ReturnInvetoryItem(1, 0, 100);
    item->condition = c.condition;
    EXPECT_EQ(Functions::GetItemConditionInfo(item, 30), c.out) << c.condition;
  }
}

TEST(FunctionsItems, CopiesShareOrDuplicateRecords) {
  Functions::Items items{Functions::AddInvetoryItem(7, 40, 60)};
  items[0]->price = 99;
  // The plain copy is a new list of the same item pointers, so a change to an item through it
  // shows in the original list. The full copy makes a new item for each entry.
  auto shared = Functions::ReturnInvetoryItemCopy(items);
  auto full = Functions::ReturnInvetoryItemFullCopy(items);
  EXPECT_EQ(shared[0], items[0]);
  ASSERT_NE(full[0], items[0]);
  EXPECT_EQ(full[0]->index, 7);
  EXPECT_EQ(full[0]->condition, 40);
  EXPECT_EQ(full[0]->health, 60);
  // The full copy carries over index, condition and health but not the price: 99 in the source is
  // 0 in the copy. A caller that needs the price has to set it again.
  EXPECT_EQ(full[0]->price, 0);

  // The pair points at the same item rather than a copy, so later changes to the item show through
  // both.
  auto pair = Functions::AddClassItemInventoryType(items[0], EnumInventoryType::Provisions);
  EXPECT_EQ(pair->item, items[0]);
  EXPECT_EQ(pair->type, EnumInventoryType::Provisions);
}

// Builds a list whose item indexes equal their positions. The price is set afterwards because a
// new item starts with 0.
Functions::Items Priced(std::initializer_list<int> prices) {
  Functions::Items out;
  int index = 0;
  for (int p : prices) {
    out.push_back(Functions::AddInvetoryItem(index++, -1, -1));
    out.back()->price = p;
  }
  return out;
}

TEST(FunctionsItems, SortIsStableHighestFirstAndEmptiesTheArgument) {
  struct Case {
    Functions::Items items;
    std::vector<int> order;  // original positions
  } cases[] = {
      {Priced({5, 10, 10, 0, -3}), {1, 2, 0, 3, 4}},
      {Priced({-3, 0, 4}), {2, 0, 1}},  // 0 and below all tie with 0
      {Priced({}), {}},
  };
  for (auto& c : cases) {
    // The pointers are kept aside because the sort empties the list it is given.
    Functions::Items original = c.items;
    Functions::Items sorted = Functions::SortInvetoryItem(c.items);
    EXPECT_TRUE(c.items.empty());
    ASSERT_EQ(sorted.size(), c.order.size());
    // Comparing pointers checks that the very same items come back, not equal ones. It also makes
    // ties visible: the two items priced 10 must stay in the order 1, 2.
    for (size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(sorted[i], original[c.order[i]]) << i;
  }
}

// Stands in for the campaign database: the catalogue and the clans' unit types.
struct FakeInfo {
  std::vector<std::shared_ptr<ClassObject>> objects;
  std::vector<std::vector<std::shared_ptr<ClassGlobalUnit>>> clans;
  // The checked access throws std::out_of_range for an unknown clan or type, which the tests of
  // failing lookups rely on. The functions under test accept this struct in place of the
  // campaign's class, so they depend on member names such as objects and GetClanUnit.
  std::shared_ptr<ClassGlobalUnit> GetClanUnit(int clan, int type) { return clans.at(clan).at(type); }
};

TEST(FunctionsItems, CatalogueSortUsesTheObjectPrice) {
  FakeInfo info;
  // The place in the catalogue is the item index: object 0 costs 0, object 1 costs 30 and object 2
  // costs 50. The items 1, 2, 0 below must therefore come out as 2, 1, 0.
  for (int price : {0, 30, 50}) {
    info.objects.push_back(std::make_shared<ClassObject>());
    info.objects.back()->price = price;
  }
  Functions::Items items{Functions::AddInvetoryItem(1, -1, -1), Functions::AddInvetoryItem(2, -1, -1),
                         Functions::AddInvetoryItem(0, -1, -1)};
  items[0]->price = 1000;  // the item's own price does not count here
  Functions::Items original = items;
  auto sorted = Functions::SortInvetoryItem(items, info);
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(sorted, (Functions::Items{original[1], original[0], original[2]}));

  // An object outside the catalogue is a range error, and the list stays as it was.
  Functions::Items bad{Functions::AddInvetoryItem(1, -1, -1), Functions::AddInvetoryItem(9, -1, -1)};
  // Index 9 is past the three objects. The prices must be looked up before the list is emptied, or
  // the caller would lose its items on the throw. The database is passed as a pointer here and by
  // reference above; both forms are accepted.
  EXPECT_THROW(Functions::SortInvetoryItem(bad, &info), std::out_of_range);
  EXPECT_EQ(bad.size(), 2u);
}

// ---- unit lists ----

// "clan:type count/alive" entries, comma separated; "+exp" adds experience.
Functions::Units Parse(const std::string& text) {
  Functions::Units out;
  std::istringstream in(text);
  std::string entry;
  // An empty text yields no entry at all, so it parses to an empty list.
  while (std::getline(in, entry, ',')) {
    auto u = std::make_shared<ClassGlobalTypeUnit>();
    int exp = 0;
    // Four numbers are required and the fifth, the experience, is optional, so a count of 4 or 5
    // is good. The space at the start of the format skips the blank after a comma.
    if (std::sscanf(entry.c_str(), " %d:%d %d/%d +%d", &u->clan, &u->type, &u->count, &u->count_alive, &exp) < 4)
      ADD_FAILURE() << "bad entry " << entry;
    u->experience = exp;
    out.push_back(u);
  }
  return out;
}

// Writes a list back in the notation Parse reads, so two lists can be compared as text, order
// included. Experience of 0 is left out, and fields outside the notation, such as lord and
// experience_max, need checks of their own.
std::string Show(const Functions::Units& units) {
  std::string s;
  for (const auto& u : units) {
    if (!s.empty()) s += ", ";
    s += std::to_string(u->clan) + ":" + std::to_string(u->type) + " " + std::to_string(u->count) + "/" +
         std::to_string(u->count_alive);
    if (u->experience) s += " +" + std::to_string(u->experience);
  }
  return s;
}

TEST(FunctionsUnits, MovingEntriesAndSoldiersBetweenLists) {
  // Whole moves an entire entry with AddGlobalTypeUnit; One moves a single soldier with
  // ReplaceGlobalTypeUnit.
  enum Op { Whole, One };
  struct Case {
    const char* name;
    Op op;
    // Soldiers go from give to take, and unit is the position in give. Counts are total/alive and
    // are added separately: 3/2 plus 4/1 is 7/3. A fit soldier goes before a wounded one, so 2/2
    // loses 1/1, while 3/0 can give up only 1/0.
    std::string take, give;
    int unit;
    // With removal on, an entry that runs out is erased and those behind it move up one position,
    // so positions a caller kept are stale afterwards. With it off, the entry stays at 0/0 and
    // positions hold.
    bool remove_empty;
    std::string want_take, want_give;
  } cases[] = {
      {"whole into a matching entry keeps its experience", Whole, "1:2 3/2 +50", "1:2 4/1 +9", 0, false, "1:2 7/3 +50",
       "1:2 0/0 +9"},
      {"whole and remove", Whole, "", "1:1 2/2, 1:2 4/1, 1:3 1/1", 1, true, "1:2 4/1", "1:1 2/2, 1:3 1/1"},
      {"whole: only the first match changes", Whole, "1:2 1/1, 1:2 5/5", "1:2 2/2", 0, true, "1:2 3/3, 1:2 5/5", ""},
      {"one wounded when none is fit", One, "", "1:2 3/0", 0, true, "1:2 1/0", "1:2 2/0"},
      {"one fit", One, "1:2 1/1 +5", "1:2 2/2", 0, false, "1:2 2/2 +5", "1:2 1/1"},
      {"last one leaves and the rest move up", One, "", "1:1 1/1, 1:2 4/4", 0, true, "1:1 1/1", "1:2 4/4"},
      {"last one stays without remove", One, "", "1:1 1/1", 0, false, "1:1 1/1", "1:1 0/0"},
      {"from an empty entry", One, "", "1:1 0/0", 0, false, "1:1 1/0", "1:1 -1/0"},
  };
  for (const auto& c : cases) {
    // Both lists are changed in place, so each case parses its own pair.
    auto take = Parse(c.take), give = Parse(c.give);
    if (c.op == Whole)
      Functions::AddGlobalTypeUnit(take, give, c.unit, c.remove_empty);
    else
      Functions::ReplaceGlobalTypeUnit(take, give, c.unit, c.remove_empty);
    EXPECT_EQ(Show(take), c.want_take) << c.name;
    EXPECT_EQ(Show(give), c.want_give) << c.name;
  }
}

// When the receiving list has no entry of that clan and type, a new one is made from clan, type
// and counts. The source's experience of 40, its experience_max of 7 and its lord flag are not
// taken along.
TEST(FunctionsUnits, NewEntriesKeepTheirDefaults) {
  Functions::Units take;
  auto give = Parse("2:5 3/2 +40");
  give[0]->experience_max = 7;
  give[0]->lord = true;
  Functions::AddGlobalTypeUnit(take, give, 0, true);
  ASSERT_EQ(take.size(), 1u);
  EXPECT_EQ(take[0]->experience, 0);
  EXPECT_EQ(take[0]->experience_max, 100);
  EXPECT_FALSE(take[0]->lord);
}

// 1 is just past the end of a one-entry list, -1 lies before its start and 3 is well past it. The
// position must be checked before either list is touched, since a throw halfway could duplicate or
// lose soldiers.
TEST(FunctionsUnits, APositionOutsideTheListChangesNothing) {
  auto take = Parse("1:1 1/1"), give = Parse("1:1 2/2");
  EXPECT_THROW(Functions::AddGlobalTypeUnit(take, give, 1, true), std::out_of_range);
  EXPECT_THROW(Functions::ReplaceGlobalTypeUnit(take, give, -1, true), std::out_of_range);
  EXPECT_THROW(Functions::UpgrateGlobalTypeUnit(give, take[0], 3), std::out_of_range);
  EXPECT_EQ(Show(take), "1:1 1/1");
  EXPECT_EQ(Show(give), "1:1 2/2");
}

TEST(FunctionsUnits, AddOnceAddsOneSoldier) {
  struct Case {
    std::string list;
    bool alive;
    std::string want;
  } cases[] = {
      {"", false, "3:4 1/0"},
      {"", true, "3:4 1/1"},
      {"3:4 2/1 +8", true, "3:4 3/2 +8"},
      {"1:1 1/1, 3:4 2/1", false, "1:1 1/1, 3:4 3/1"},
  };
  for (const auto& c : cases) {
    auto units = Parse(c.list);
    // The 9/9 shows that the passed unit supplies just its clan and type: one soldier is added
    // whatever its own counts are, and the unit itself is left alone.
    auto unit = Parse("3:4 9/9")[0];
    Functions::AddGlobalTypeUnitOnce(units, unit, c.alive);
    EXPECT_EQ(Show(units), c.want) << c.list;
    EXPECT_EQ(unit->count, 9);
  }
}

TEST(FunctionsUnits, UpgradeTurnsOneSoldierAndKeepsTheSource) {
  // One soldier leaves the entry at source and joins the entry of the new type, which is created
  // if it is missing. In the first case a fit one moves, 2/1 to 1/0. In the second none is fit, so
  // a wounded one moves and the target goes from 3/3 to 4/3. The emptied source is kept, so the
  // positions of the others do not shift.
  struct Case {
    std::string list;
    int source;
    std::string want;
  } cases[] = {
      {"1:1 2/1", 0, "1:1 1/0, 1:2 1/1"}, {"1:1 1/0, 1:2 3/3", 0, "1:1 0/0, 1:2 4/3"},  // the empty source stays
  };
  for (const auto& c : cases) {
    auto units = Parse(c.list);
    Functions::UpgrateGlobalTypeUnit(units, Parse("1:2 1/1")[0], c.source);
    EXPECT_EQ(Show(units), c.want) << c.list;
  }
}

TEST(FunctionsUnits, RemoveEmptyKeepsOrderAndCharacters) {
  auto units = Parse("1:0 0/0, 1:1 2/1, 1:2 -1/0, 1:3 1/1");
  // The total decides, not the number alive: entries with a count of 0 or below go and the rest
  // keep their order.
  Functions::RemoveEmptyGlobalTypeUnit(units);
  EXPECT_EQ(Show(units), "1:1 2/1, 1:3 1/1");

  FakeInfo info;
  info.clans.resize(2);
  // Gives clan 1 two unit types: type 0 is a plain soldier and type 1 a character.
  for (bool character : {false, true}) {
    info.clans[1].push_back(std::make_shared<ClassGlobalUnit>());
    info.clans[1].back()->character = character;
  }
  auto army = Parse("1:0 0/0, 1:1 0/0, 1:0 3/3");  // a soldier type, a hero, soldiers
  // With the database at hand, an empty entry is kept if its unit type is a character, so 1:1 0/0
  // survives while 1:0 0/0 is dropped.
  Functions::RemoveEmptyGlobalTypeUnit(info, army);
  EXPECT_EQ(Show(army), "1:1 0/0, 1:0 3/3");

  // An entry whose unit type does not exist fails the lookup before anything is removed.
  auto broken = Parse("1:0 0/0, 1:7 0/0");
  // The first entry is empty and would qualify for removal, so the unchanged size shows that the
  // types are looked up before any entry is erased.
  EXPECT_THROW(Functions::RemoveEmptyGlobalTypeUnit(info, broken), std::out_of_range);
  EXPECT_EQ(broken.size(), 2u);
}

// ---- text and colour ----

TEST(FunctionsText, HealthColourBands) {
  // The percentage is cut to a whole number and then banded: below 33 is red, 33 to 65 yellow, 66
  // and up green. 1 of 3 is 33 and 2 of 3 is 66, so both sit exactly on the lower edge of their
  // band.
  struct Case {
    int health, max;
    Color want;
  } cases[] = {
      {32, 100, Color::red()},
      {33, 100, Color::yellow()},
      {65, 100, Color::yellow()},
      {66, 100, Color::green()},
      {100, 100, Color::green()},
      {150, 100, Color::green()},
      {-5, 100, Color::red()},
      {1, 3, Color::yellow()},
      {2, 3, Color::green()},
      // No maximum: red, as the percentage would be undefined (no NaN or infinity to int).
      {0, 0, Color::red()},
      {5, 0, Color::red()},
      {-5, 0, Color::red()},
  };
  for (const auto& c : cases) EXPECT_EQ(Functions::GetColorHealth(c.health, c.max), c.want) << c.health << "/" << c.max;
}

TEST(FunctionsText, ColourTags) {
  EXPECT_EQ(Functions::GetColorTeg(Color::red()), "#FF0000FF");
  // Channels are scaled to 255 and rounded, not cut: 0.5 gives 127.5, so 128 or 80 in hex, and
  // 0.25 gives 63.75, so 64 or 40. Alpha is the last pair.
  EXPECT_EQ(Functions::GetColorTeg(Color(0.5f, 0.25f, 1, 0)), "#8040FF00");
  EXPECT_EQ(Functions::GetColorTeg(Color(2, -1, 0.1f, 1)), "#FF001AFF");  // clamped
  EXPECT_EQ(Functions::GetColorText("A", Color::red()), "<color=#FF0000FF>A</color>");
}

// The strings are UTF-8, so the reversal has to work on whole characters. Reversing bytes would
// break the two-byte Cyrillic letters and the four-byte emoji.
TEST(FunctionsText, InvertTextReversesUnits) {
  struct Case {
    const char *in, *out;
  } cases[] = {{"", ""}, {"abc", "cba"}, {"новый", "йывон"}, {"a😀b", "b😀a"}};
  for (const auto& c : cases) EXPECT_EQ(Functions::InvertText(c.in), c.out) << c.in;
}

// The input is the masculine form, so Masculine returns it as it is, and so does a value outside
// the enum. Endings are replaced in each word of the text and also in front of a final "ся", as in
// движущийся to движущаяся.
TEST(FunctionsText, GenderTextReplacesEndingsInOrder) {
  struct Case {
    const char* in;
    EnumGender gender;
    const char* out;
  } cases[] = {
      {"новый", EnumGender::Plural, "новые"},
      {"новый", EnumGender::Masculine, "новый"},
      {"новый", EnumGender::Feminine, "новая"},
      {"новый", EnumGender::Neuter, "новое"},
      {"синий", EnumGender::Neuter, "синее"},
      {"большой", EnumGender::Plural, "большые"},
      {"движущийся", EnumGender::Feminine, "движущаяся"},
      {"движущийся", EnumGender::Neuter, "движущееся"},
      {"движущийся", EnumGender::Plural, "движущиеся"},
      {"новый старый", EnumGender::Feminine, "новая старая"},
      {"новый", static_cast<EnumGender>(9), "новый"},
  };
  for (const auto& c : cases) EXPECT_EQ(Functions::GenderText(c.in, c.gender), c.out) << c.in;
}

TEST(FunctionsText, SplitStringKeepsEmptyPieces) {
  using V = std::vector<std::string>;
  // Each separator found adds one piece, even next to another or at an end, so "a,b,,c" gives four
  // pieces and an empty text gives one empty piece. The arrow is three bytes in UTF-8 and must be
  // matched as one character.
  struct Case {
    const char *text, *sep;
    V out;
  } cases[] = {
      {"a,b,,c", ",", {"a", "b", "", "c"}},
      {",a,", ",", {"", "a", ""}},
      {"", ",", {""}},
      {"a;b,c", ";,", {"a", "b,c"}},  // only the first character separates
      {"a→b", "→", {"a", "b"}},
      {"a,b", "", {"a,b"}},  // no separator: one piece
  };
  for (const auto& c : cases) EXPECT_EQ(Functions::SplitString(c.text, c.sep), c.out) << c.text;
}

// ---- numbers and draws ----

TEST(FunctionsNumbers, PercentsAndMinutes) {
  // The result is cut towards zero on both sides: 3.5 becomes 3 and -3.5 becomes -3. In the last
  // case the product is 10,000,000,000, too large for a 32-bit int, so it needs a wider type
  // before the division by 100.
  struct Case {
    int value, percent, out;
  } cases[] = {{250, 10, 25}, {7, 50, 3}, {-7, 50, -3}, {100000, 100000, 100000000}};
  for (const auto& c : cases) EXPECT_EQ(Functions::PercentInt(c.value, c.percent), c.out) << c.value;
  EXPECT_FLOAT_EQ(Functions::PercentFloat(2.5f, 50), 1.25f);
  // The arguments are days, hours and minutes: 1 * 1440 + 2 * 60 + 3 = 1563.
  EXPECT_EQ(Functions::GetMinuts(1, 2, 3), 1563);
  EXPECT_EQ(Functions::IntArray({4, 5}), (std::vector<int>{4, 5}));
}

TEST(FunctionsNumbers, WeightedTablesAndDraws) {
  // Each position is repeated as often as its weight says, so a uniform pick from the result is a
  // weighted draw: weight 2 puts 0 in twice, and weight 0 leaves 1 out. A negative weight counts
  // as 0.
  EXPECT_EQ(Functions::PercentList({2, 0, 1}), (std::vector<int>{0, 0, 2}));
  EXPECT_EQ(Functions::PercentList({-1, 1}), (std::vector<int>{1}));
  EXPECT_EQ(Functions::RandomValues({42}), 42);
  std::set<int> seen;
  // With 300 draws from three values, the chance that one of them is missing is negligible, so the
  // test needs no fixed seed.
  for (int i = 0; i < 300; ++i) seen.insert(Functions::RandomValues({1, 2, 3}));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  // An empty list has nothing to draw from and is reported as a range error, so callers must check
  // for it or catch it.
  EXPECT_THROW(Functions::RandomValues({}), std::out_of_range);
}

// ---- anchors ----

TEST(FunctionsAnchors, OffsetsAndScreenFractions) {
  // The axis is the anchor as a fraction of the area, with y growing downwards, and the offset is
  // minus that fraction of the size: for 10 by 4 the centre gives (-5, -2). A value outside the
  // enum gives zero for both.
  struct Case {
    EnumOrintation o;
    Vector2 offset, axis;
  } cases[] = {
      {EnumOrintation::center, {-5, -2}, {0.5f, 0.5f}},     {EnumOrintation::top_left, {0, 0}, {0, 0}},
      {EnumOrintation::top_right, {-10, 0}, {1, 0}},        {EnumOrintation::down_left, {0, -4}, {0, 1}},
      {EnumOrintation::down_right, {-10, -4}, {1, 1}},      {EnumOrintation::top_center, {-5, 0}, {0.5f, 0}},
      {EnumOrintation::down_center, {-5, -4}, {0.5f, 1}},   {EnumOrintation::left_center, {0, -2}, {0, 0.5f}},
      {EnumOrintation::right_center, {-10, -2}, {1, 0.5f}}, {static_cast<EnumOrintation>(42), {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    int o = static_cast<int>(c.o);
    EXPECT_EQ(Functions::GetOrintation(c.o, {10, 4}), c.offset) << o;
    EXPECT_EQ(Functions::GetOrintation(c.o, 10, 4), c.offset) << o;
    EXPECT_EQ(Functions::GetOrientationAxis(c.o), c.axis) << o;
    // The second argument is subtracted from the fraction: the centre gives (0.5, 0.5) - (0.25,
    // 0.5) = (0.25, 0). The named anchors go up to 8; for an unknown one the result is plain zero,
    // without the subtraction.
    Vector2 shifted = o <= 8 ? c.axis - Vector2(0.25f, 0.5f) : Vector2(0, 0);
    EXPECT_EQ(Functions::GetOrientationAxis(c.o, {0.25f, 0.5f}), shifted) << o;
  }
}

// ---- time, calls and objects ----

class FnTimerProbe : public eng::Behaviour {
  ENG_COMPONENT(FnTimerProbe, eng::Behaviour)
 public:
  std::vector<float> rang;
  // Notes the game time of each call, so a test can tell both how often and when it ran.
  void Ring() { rang.push_back(eng::Time::time()); }
  // The delayed call names its method by a string, so the method is registered under that name
  // here. The two spellings have to match.
  static void Reflect(eng::TypeBuilder<FnTimerProbe>& t) { t.Method("Ring", &FnTimerProbe::Ring); }
};
ENG_DEFINE_COMPONENT(FnTimerProbe)

class FunctionsTimeTest : public test::EngineTest {};

TEST_F(FunctionsTimeTest, DeltaTimesOfFramesAndTouches) {
  Frames(1, 1.0 / 30);
  EXPECT_FLOAT_EQ(Functions::GetDeltaTime(), 1.0f / 30);
  eng::Touch touch;
  touch.deltaTime = 1.0f / 60;
  // The result is frame time over touch time: (1/30) / (1/60) = 2. It brings a movement measured
  // over the touch's own interval to the length of a frame.
  EXPECT_FLOAT_EQ(Functions::GetTouchDeltaTime(touch), 2);  // the step doubles
  touch.deltaTime = 0;
  // A touch without a time step gives the neutral factor 1 instead of a division by zero.
  EXPECT_FLOAT_EQ(Functions::GetTouchDeltaTime(touch), 1);

  // With a time scale of 0 the frame's delta is 0, and anything multiplied by it would stand
  // still. The fixed 0.016 takes its place, also in the touch factor, which becomes 0.016 * 60 =
  // 0.96.
  eng::Time::SetTimeScale(0);
  Frames(1, 1.0 / 30);
  EXPECT_FLOAT_EQ(Functions::GetDeltaTime(), 0.016f);  // paused: the stand-in frame time
  touch.deltaTime = 1.0f / 60;
  EXPECT_FLOAT_EQ(Functions::GetTouchDeltaTime(touch), 0.016f * 60);
}

TEST_F(FunctionsTimeTest, InvokeRestartsAPendingCall) {
  auto* probe = Make("timer")->AddComponent<FnTimerProbe>();
  Functions::Invoke(probe, "Ring", 0.1f);
  Frames(5, 0.01);  // t = 0.05
  // Replaces the call due at 0.10 with one due at 0.15. Repeated requests therefore push the call
  // back and do not pile up.
  Functions::Invoke(probe, "Ring", 0.1f);
  Frames(7, 0.01);  // t = 0.12: the first call would have run by now
  EXPECT_TRUE(probe->rang.empty());
  Frames(5, 0.01);  // t = 0.17
  ASSERT_EQ(probe->rang.size(), 1u);
  // Calls run on frame boundaries, so the time may be off by one frame of 0.01; the tolerance is
  // slightly wider than that.
  EXPECT_NEAR(probe->rang[0], 0.15f, 0.011f);
  Functions::Invoke(nullptr, "Ring", 0);  // nothing to call on
}

class FunctionsAudioTest : public test::ResourceContentTest {};

TEST_F(FunctionsAudioTest, PlayAudioSetsTheClipAndVolumeThenPlays) {
  auto* source = Make("drum")->AddComponent<eng::AudioSource>();
  // Turned off so that the source can be playing only because PlayAudio started it.
  source->play_on_awake = false;
  auto clip = eng::Resources::Load<eng::AudioClip>("audio/click");
  ASSERT_TRUE(clip);
  Functions::PlayAudio(source, clip, 0.25f);
  EXPECT_EQ(source->clip, clip);
  EXPECT_FLOAT_EQ(source->volume, 0.25f);
  EXPECT_TRUE(source->isPlaying());
  Functions::PlayAudio(nullptr, clip, 1);  // no source, nothing to play
}

TEST_F(FunctionsTimeTest, RemoteCallsGoToTheOwnerOrTheMasterClient) {
  auto* view = Make("bot")->AddComponent<eng::NetworkView>();
  EXPECT_EQ(Functions::TargetOwner(view), nullptr);  // offline there is nobody to address
  // Builds a room member with the given actor number; the local flag marks the one that is this
  // client.
  auto player = [](int actor, bool local) {
    auto p = std::make_shared<eng::NetworkPlayer>();
    p->actor_number = actor;
    p->nick_name = "p" + std::to_string(actor);
    p->is_local = local;
    return p;
  };
  eng::NetworkMirror::SetConnected(true);
  // This client is actor 2 and the master client is actor 1, so an answer of "myself" cannot be
  // confused with an answer of "the master".
  eng::NetworkMirror::EnterRoom({player(1, false), player(2, true), player(3, false)}, 1);
  EXPECT_EQ(Functions::TargetOwner(view), eng::Network::FindPlayer(1));  // room-owned: the master client
  view->owner_actor = 3;
  EXPECT_EQ(Functions::TargetOwner(view), eng::Network::FindPlayer(3));
  eng::NetworkMirror::RemovePlayer(3);
  EXPECT_EQ(Functions::TargetOwner(view), eng::Network::FindPlayer(1));  // its owner left
  eng::NetworkMirror::SetMasterClient(2);
  // The master client may be this very client, so the target can be the local player, and callers
  // must be ready to address themselves.
  EXPECT_EQ(Functions::TargetOwner(view), eng::Network::LocalPlayer());
  EXPECT_EQ(Functions::TargetOwner(nullptr), nullptr);
}

TEST_F(FunctionsTimeTest, ChildrenAreListedAndDestroyed) {
  auto* parent = Make("parent");
  auto* a = Make("a", &parent->transform());
  auto* b = Make("b", &parent->transform());
  Make("grandchild", &a->transform());
  // Direct children are listed in the order they were added; the grandchild is not among them.
  EXPECT_EQ(Functions::GetChilds(&parent->transform()),
            (std::vector<eng::Transform*>{&a->transform(), &b->transform()}));
  EXPECT_TRUE(Functions::GetChilds(nullptr).empty());

  Functions::DestroyChilds(&parent->transform());
  // The result is checked after a frame has run, so this test does not promise that the children
  // are gone right after the call. The grandchild goes with its parent, while the object whose
  // children were destroyed stays.
  Frames(1);
  EXPECT_EQ(parent->transform().childCount(), 0);
  EXPECT_EQ(eng::Object::Find("grandchild"), nullptr);
  EXPECT_EQ(eng::Object::Find("parent"), parent);
}

TEST_F(FunctionsTimeTest, SpritesCoverTheWholeTexture) {
  // Without a texture there is no sprite, so the result has to be tested before use.
  EXPECT_FALSE(Functions::CreateSprite({}));
  // The buffer holds width * height * 4 channel bytes, 32 for this 4 by 2 texture.
  auto texture = eng::Resources::CreateTexture(4, 2, std::vector<uint8_t>(4 * 2 * 4, 255));
  auto sprite = Functions::CreateSprite(texture);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture, texture);
  EXPECT_EQ(sprite->rect, eng::Rect(0, 0, 4, 2));
  EXPECT_EQ(sprite->pivot, Vector2(0, 0));
}

// ---- screen axes, text and the GUI state ----

class FnDrawer : public eng::Behaviour {
  ENG_COMPONENT(FnDrawer, eng::Behaviour)
 public:
  // The drawing to run in the GUI pass, where GUI calls belong. The tests' closures capture locals
  // by reference, so those must live until the frame has run.
  std::function<void()> gui;
  void OnGUI() override {
    if (gui) gui();
  }
};
ENG_DEFINE_COMPONENT(FnDrawer)

class FunctionsGuiTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // An odd width makes the mean side uneven, (801 + 600) / 2 = 700.5, so the tests can see that
    // it is cut to 700.
    eng::Screen::SetSize(801, 600);
    Functions::gui_enable = true;
  }
  void TearDown() override {
    // The switch is static and outlives a test. Some tests here turn it off, and leaving it so
    // would disable the GUI for whichever test runs next.
    Functions::gui_enable = true;
    EngineTest::TearDown();
  }
  // Touches arrive bottom-up.
  void Touch(eng::TouchPhase phase, Vector2 p) {
    if (phase == eng::TouchPhase::Began) eng::InputFeed::TouchBegin(0, p);
    if (phase == eng::TouchPhase::Moved) eng::InputFeed::TouchMove(0, p);
    if (phase == eng::TouchPhase::Ended) eng::InputFeed::TouchEnd(0, p);
    // One frame per event, so that the phase is current when the test calls the function under
    // test.
    Frames(1);
  }
  std::shared_ptr<ClassTextParams> Params(EnumTextShadow shadow) {
    auto p = std::make_shared<ClassTextParams>();
    p->shadow = shadow;
    // The scaled offset is set by hand here; SetTextParams would otherwise derive it from the
    // screen, and DrawText reads the derived value.
    p->temp_shadow_offset = {2, 3};
    p->color_shadow = Color(0, 0, 0, 0.5f);
    p->gui_style->normal.textColor = Color::white();
    return p;
  }
};

// For none, the single value is the mean side but the pair is the real width and height. A value
// outside the enum falls back to the mean side in both.
TEST_F(FunctionsGuiTest, AxesFollowTheScreen) {
  // 801 x 600: the mean side is 700 in whole pixels.
  struct Case {
    EnumGuiAxis axis;
    float side;
    Vector2 pair;
  } cases[] = {
      {EnumGuiAxis::x, 801, {801, 801}},
      {EnumGuiAxis::y, 600, {600, 600}},
      {EnumGuiAxis::xy, 700, {700, 700}},
      {EnumGuiAxis::none, 700, {801, 600}},
      {static_cast<EnumGuiAxis>(7), 700, {700, 700}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Functions::GetAxis(c.axis), c.side) << static_cast<int>(c.axis);
    EXPECT_EQ(Functions::GetAxisVector2(c.axis), c.pair) << static_cast<int>(c.axis);
  }
  eng::Screen::SetSize(100, 50);  // read anew at every use
  EXPECT_EQ(Functions::GetAxis(EnumGuiAxis::xy), 75);
}

TEST_F(FunctionsGuiTest, TextParamsScaleWithTheScreenAndTheArea) {
  auto p = std::make_shared<ClassTextParams>();
  p->size = 5;
  p->shadow_offset = {10, 20};
  p->max_size = {0.5f, 0.25f};
  Functions::SetTextParams(p, {200, 100}, 0);  // base: the mean side, 700
  // A base of 0 stands for the mean side, and the size is a percentage of the base: 5 percent of
  // 700 is 35. The shadow offset (3.5, 7) matches 10 and 20 percent of those 35.
  EXPECT_FLOAT_EQ(p->temp_size, 35);
  EXPECT_EQ(p->temp_shadow_offset, Vector2(3.5f, 7));
  EXPECT_EQ(p->gui_style->fontSize, 35);
  EXPECT_EQ(p->gui_style->fixedWidth, 0);  // no wrapping: the size stays free

  p->size = 7.5f;
  p->gui_style->wordWrap = true;
  // A base above 0 replaces the mean side: 7.5 percent of 100 is 7.5. With word wrap on, the area
  // is scaled by max_size to fix the box: 200 * 0.5 = 100 wide and 100 * 0.25 = 25 high.
  Functions::SetTextParams(p, {200, 100}, 100);
  EXPECT_EQ(p->gui_style->fontSize, 7);  // truncated
  EXPECT_EQ(p->gui_style->fixedWidth, 100);
  EXPECT_EQ(p->gui_style->fixedHeight, 25);
}

TEST_F(FunctionsGuiTest, DrawTextPlacesShadowCopies) {
  using Offsets = std::vector<Vector2>;
  struct Case {
    EnumTextShadow shadow;
    // Offsets in drawing order. The copies come before the text itself, so the text lies on top of
    // its shadows.
    Offsets copies;
  } cases[] = {
      {EnumTextShadow::none, {}},
      {EnumTextShadow::simple, {{2, 3}}},
      {EnumTextShadow::around, {{2, 3}, {-2, -3}, {2, -3}, {-2, 3}}},
      {EnumTextShadow::around_cross, {{2, 0}, {-2, 0}, {0, 3}, {0, -3}}},
  };
  for (const auto& c : cases) {
    // Removes the drawer of the previous case, whose labels would otherwise be drawn again and
    // spoil the count.
    eng::Runtime::Reset();
    auto params = Params(c.shadow);
    Color after;
    auto* d = Make("gui")->AddComponent<FnDrawer>();
    d->gui = [&] {
      Functions::DrawText("text", "shadow", eng::Rect(10, 20, 50, 30), params, Color::green());
      // Read right after the call: the GUI colour must be back to white, or whatever is drawn next
      // would take on this text's tint.
      after = eng::GUI::color;
    };
    Frames(1);
    auto labels = eng::GUI::LastFrameDrawList().All(eng::GUI::DrawKind::Label);
    ASSERT_EQ(labels.size(), c.copies.size() + 1) << static_cast<int>(c.shadow);
    for (size_t i = 0; i < c.copies.size(); ++i) {
      EXPECT_EQ(labels[i]->rect, eng::Rect(10 + c.copies[i].x, 20 + c.copies[i].y, 50, 30)) << i;
      EXPECT_EQ(labels[i]->text, "shadow");
      EXPECT_EQ(labels[i]->text_color, params->color_shadow);
    }
    EXPECT_EQ(labels.back()->rect, eng::Rect(10, 20, 50, 30));
    EXPECT_EQ(labels.back()->text, "text");
    // The colour passed in wins over the white set in the style.
    EXPECT_EQ(labels.back()->text_color, Color::green());
    EXPECT_EQ(after, Color::white());
  }
}

// The shorter form uses the text as its own shadow text, so both labels read the same.
TEST_F(FunctionsGuiTest, DrawTextWithoutAShadowTextShadowsTheText) {
  auto params = Params(EnumTextShadow::simple);
  Make("gui")->AddComponent<FnDrawer>()->gui = [&] {
    Functions::DrawText("word", eng::Rect(0, 0, 10, 10), params, Color::white());
  };
  Frames(1);
  auto labels = eng::GUI::LastFrameDrawList().All(eng::GUI::DrawKind::Label);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0]->text, "word");
  EXPECT_EQ(labels[1]->text, "word");
}

TEST_F(FunctionsGuiTest, GuiEnabledKeepsDisabledWidgetsAtTheirAlpha) {
  eng::GUI::enabled = true;
  eng::GUI::color = Color(1, 1, 1, 0.4f);
  Functions::GUIEnabled(false);
  EXPECT_FALSE(eng::GUI::enabled);
  // Disabled widgets are drawn at reduced alpha, so the alpha is doubled on disabling, 0.4 to 0.8,
  // and halved again on enabling. The change is tied to the switch of state; otherwise repeated
  // calls would drift away from the original value.
  EXPECT_FLOAT_EQ(eng::GUI::color.a, 0.8f);
  Functions::GUIEnabled(false);  // no change: no second doubling
  EXPECT_FLOAT_EQ(eng::GUI::color.a, 0.8f);
  Functions::GUIEnabled(true);
  EXPECT_TRUE(eng::GUI::enabled);
  EXPECT_FLOAT_EQ(eng::GUI::color.a, 0.4f);

  // The shared switch overrides the wish to enable.
  Functions::gui_enable = false;
  // While the shared switch is off, a request to enable acts as a request to disable, including
  // the doubled alpha.
  Functions::GUIEnabled(true);
  EXPECT_FALSE(eng::GUI::enabled);
  EXPECT_FLOAT_EQ(eng::GUI::color.a, 0.8f);
}

TEST_F(FunctionsGuiTest, IsMovedReportsTheScaledMoveInsideTheRect) {
  eng::Rect rect(50, 50, 100, 100);  // GUI space: a touch at y = 500 lies at 100
  Touch(eng::TouchPhase::Began, {100, 500});
  EXPECT_EQ(Functions::IsMoved(rect), Vector2(0, 0));  // began, not moved
  Frames(1);                                           // standing still: the touch's step grows
  Touch(eng::TouchPhase::Moved, {110, 480});
  // Moved (10, -20) over 0.02 s against a frame of 0.01 s: half of it.
  Vector2 moved = Functions::IsMoved(rect);
  EXPECT_NEAR(moved.x, 5, 1e-4);
  EXPECT_NEAR(moved.y, -10, 1e-4);
  // The touch must lie inside the rectangle; this one is elsewhere on the screen and reports no
  // movement.
  EXPECT_EQ(Functions::IsMoved(eng::Rect(300, 300, 10, 10)), Vector2(0, 0));
  Functions::gui_enable = false;
  EXPECT_EQ(Functions::IsMoved(rect), Vector2(0, 0));
}

TEST_F(FunctionsGuiTest, CanPressClearsAfterADragOfMoreThan30Pixels) {
  using P = eng::TouchPhase;
  struct Step {
    P phase;
    Vector2 at;
    // press follows the straight distance from where the finger went down, press_ver the vertical
    // distance alone. At (122, 122) the first is the root of 22 * 22 + 22 * 22, about 31.1, and
    // the second is 22, so just the first is cleared.
    bool press, press_ver;
  } steps[] = {
      {P::Began, {100, 100}, true, true},   {P::Moved, {130, 100}, true, true},    // 30 pixels still count
      {P::Moved, {122, 122}, false, true},                                         // 31.1 straight, 22 vertically
      {P::Moved, {100, 131}, false, false}, {P::Moved, {100, 100}, false, false},  // coming back does not re-arm it
      {P::Ended, {100, 100}, true, true},                                          // lifting the finger does
      {P::Began, {300, 300}, true, true},
  };
  // The scroll object carries the start point and both flags between frames, so the same one has
  // to be passed in each frame of a touch.
  auto scroll = std::make_shared<ClassUpdateScroll>();
  for (const auto& s : steps) {
    Touch(s.phase, s.at);
    Functions::CanPress(scroll);
    Functions::CanPressVer(scroll);
    EXPECT_EQ(scroll->can_press, s.press) << s.at.x << "," << s.at.y;
    EXPECT_EQ(scroll->can_press_ver, s.press_ver) << s.at.x << "," << s.at.y;
  }
  // Each new touch sets its own start point, so distances are not measured from the previous one.
  EXPECT_EQ(scroll->start_touch, Vector2(300, 300));

  // The finger still rests at its start and both flags were set, so it is the switch alone that
  // clears them.
  Functions::gui_enable = false;
  Functions::CanPress(scroll);
  Functions::CanPressVer(scroll);
  EXPECT_FALSE(scroll->can_press);
  EXPECT_FALSE(scroll->can_press_ver);
}

}  // namespace
