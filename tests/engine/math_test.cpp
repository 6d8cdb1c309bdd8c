/*
 * Checks the engine's math types against values worked out by hand and against identities such as
 * a rotation times its inverse. Most tests walk a table of cases, and many add a scoped trace so
 * that a failure names its row. The helpers at the top compare vectors by distance and angles
 * modulo 360, and report both values on failure. The tests share no state, and between them they
 * fix the conventions callers depend on: degrees for angles, +Z forward, shortest-way turns,
 * clamping, and defined results for zero, NaN and out-of-range input.
 */
#include "engine/math/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace BANNERET_UNIT {

using namespace eng;

// Passes when the points are at most tolerance apart. A NaN makes the comparison false, so it is
// reported as a failure.
testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  if (Vector3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << actual << " is not near " << expected;
}

// Compares through DeltaAngle, so 359.9999 and 0 count as the same angle although the plain
// difference is almost 360.
testing::AssertionResult SameAngle(float actual, float expected, float tolerance = 1e-3f) {
  if (Mathf::Abs(Mathf::DeltaAngle(actual, expected)) <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << actual << " is not the angle " << expected;
}

// The condition is a negated "inside" test, so a NaN component fails it. Asking for e < 0 or e >=
// 360 instead would let NaN through.
testing::AssertionResult InDegreeRange(const Vector3& e) {
  for (int i = 0; i < 3; ++i)
    if (!(e[i] >= 0.0f && e[i] < 360.0f)) return testing::AssertionFailure() << e << " leaves [0, 360)";
  return testing::AssertionSuccess();
}

// --- Quaternions -----------------------------------------------------------------------------------------

TEST(MathTest, EulerRotatesZThenXThenY) {
  struct Case {
    Vector3 angles, input, expected;
  };
  // In the row with pitch and yaw applied to right, the pitch turns about the X axis and leaves
  // right alone, then the yaw takes it to back.
  const Case cases[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},  // positive pitch looks down
      {{0, 0, 90}, Vector3::right(), Vector3::up()},
      // Pitch before yaw: pitching forward down first leaves the yaw nothing to turn.
      {{90, 90, 0}, Vector3::forward(), Vector3::down()},
      {{90, 90, 0}, Vector3::right(), Vector3::back()},
      // Roll first turns up to left, then yaw turns left to forward.
      {{0, 90, 90}, Vector3::up(), Vector3::forward()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Euler" << c.angles << " * " << c.input);
    EXPECT_TRUE(Near(Quaternion::Euler(c.angles) * c.input, c.expected));
  }
  const Vector3 arbitrary[] = {{30, 45, 60}, {-20, 170, 95}, {200, -35, 10}};
  for (const Vector3& e : arbitrary) {
    // In a quaternion product the rightmost factor acts first, so this reads as Z, then X, then Y.
    Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) * Quaternion::AngleAxis(e.x, Vector3::right()) *
                          Quaternion::AngleAxis(e.z, Vector3::forward());
    EXPECT_EQ(Quaternion::Euler(e), composed) << e;
  }
}

TEST(MathTest, EulerAnglesRoundTrip) {
  struct Case {
    Vector3 angles, expected;
  };
  // These rows keep the pitch within 90 degrees of level, so the same angles come back, wrapped
  // into range: -30 becomes 330, 400 becomes 40 and -90 becomes 270.
  const Case exact[] = {
      {{0, 0, 0}, {0, 0, 0}},           {{30, 45, 60}, {30, 45, 60}}, {{350, 10, 200}, {350, 10, 200}},
      {{80, 270, 359}, {80, 270, 359}}, {{0, 0, 180}, {0, 0, 180}},   {{-30, 400, -90}, {330, 40, 270}},
  };
  for (const Case& c : exact) {
    Vector3 e = Quaternion::Euler(c.angles).eulerAngles();
    SCOPED_TRACE(testing::Message() << c.angles << " -> " << e);
    EXPECT_TRUE(InDegreeRange(e));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(SameAngle(e[i], c.expected[i]));
  }
  // Pitches past 90 and gimbal lock decompose differently but must give the same rotation back.
  const Vector3 other[] = {{120, 0, 0}, {200, 30, 40}, {90, 30, 0}, {270, 45, 20}, {90, 0, 45}, {-90, 10, 10}};
  // One rotation can have several sets of angles: {120, 0, 0} is the same rotation as {60, 180,
  // 180}. So the test rebuilds the quaternion from the returned angles and does not compare the
  // angles themselves.
  for (const Vector3& angles : other) {
    Quaternion q = Quaternion::Euler(angles);
    Vector3 e = q.eulerAngles();
    SCOPED_TRACE(testing::Message() << angles << " -> " << e);
    EXPECT_TRUE(InDegreeRange(e));
    EXPECT_EQ(Quaternion::Euler(e), q);
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(e), q), 0.01f);
  }
  // At a pitch of 90 the yaw and roll turn about the same line and cannot be told apart. The whole
  // turn is expected in the yaw, with the roll exactly 0.
  EXPECT_TRUE(SameAngle(Quaternion::Euler(90, 30, 0).eulerAngles().y, 30));
  EXPECT_EQ(Quaternion::Euler(90, 30, 0).eulerAngles().z, 0.0f);
  // The yaw alone is the whole decomposition's, bit for bit, gimbal lock, unnormalised and
  // bad quaternions included: game code swaps one for the other.
  std::vector<Quaternion> qs = {Quaternion(0, 0, 0, 0), Quaternion(NAN, 0, 0, 1), Quaternion(0, 3, 0, 4),
                                Quaternion::LookRotation({1, -2, 3})};
  for (const Case& c : exact) qs.push_back(Quaternion::Euler(c.angles));
  for (const Vector3& angles : other) qs.push_back(Quaternion::Euler(angles));
  // Sweeps 49 pitches by 17 yaws, passing exactly through the -90 and 90 pitches where gimbal lock
  // occurs. Both steps are exact in float, so the end value of 180 is reached.
  for (float x = -180; x <= 180; x += 7.5f)
    for (float y = -180; y <= 180; y += 22.5f) qs.push_back(Quaternion::Euler(x, y, 0.5f * x));
  for (const Quaternion& q : qs) {
    const float whole = q.eulerAngles().y, alone = q.eulerAngleY();
    SCOPED_TRACE(testing::Message() << q.x << " " << q.y << " " << q.z << " " << q.w);
    // Compares bytes because a float comparison would reject two equal NaNs and would accept 0
    // against -0.
    EXPECT_EQ(std::memcmp(&whole, &alone, sizeof whole), 0) << whole << " " << alone;
  }
}

TEST(MathTest, AngleAxisRoundTrip) {
  struct Case {
    float degrees;
    Vector3 axis;
  };
  // The 200 degree turn must come back as 200 about right, not as 160 about left. Axes that are
  // not unit length come back normalized.
  const Case cases[] = {{90, Vector3::up()}, {45, {1, 1, 0}}, {200, Vector3::right()}, {10, {0, 0, -3}}};
  for (const Case& c : cases) {
    float degrees;
    Vector3 axis;
    Quaternion::AngleAxis(c.degrees, c.axis).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, c.degrees, 1e-3f);
    EXPECT_TRUE(Near(axis, c.axis.normalized()));
  }
  // A zero axis gives no direction to turn about, so the result is no rotation.
  EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::zero()), Quaternion::identity());
}

TEST(MathTest, LookRotation) {
  struct Case {
    Vector3 forward, up;
  };
  // The last row looks straight along the up vector, so up says nothing about the roll.
  const Case cases[] = {
      {Vector3::right(), Vector3::up()}, {Vector3::back(), Vector3::up()},       {{1, 1, 1}, Vector3::up()},
      {{0.2f, -3, 1}, Vector3::up()},    {Vector3::forward(), Vector3::right()},  // rolled onto its side
      {Vector3::up(), Vector3::up()}};                                            // no usable up
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "LookRotation" << c.forward << c.up);
    Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    Vector3 f = c.forward.normalized();
    EXPECT_TRUE(Near(q * Vector3::forward(), f));
    Vector3 up = q * Vector3::up();
    // The resulting up must be square to the view direction even when the requested up is not.
    EXPECT_NEAR(Vector3::Dot(up, f), 0.0f, 1e-5f);
    // Up as close as possible to the requested up: the requested up minus its part along forward.
    Vector3 wanted = Vector3::ProjectOnPlane(c.up, f).normalized();
    // When up runs along forward nothing is left after the projection, and normalizing zero gives
    // zero. Any perpendicular up is accepted in that case.
    if (wanted != Vector3::zero()) {
      EXPECT_TRUE(Near(up, wanted));
    }
  }
  EXPECT_EQ(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(MathTest, FromToRotation) {
  struct Case {
    Vector3 from, to;
  };
  // For exactly opposite vectors the cross product is zero and gives no axis. Any perpendicular
  // axis is a valid answer, so the checks below do not ask for a particular one.
  const Case cases[] = {{Vector3::forward(), Vector3::right()},
                        {Vector3::up(), {1, 2, 3}},
                        {Vector3::right() * 4, Vector3::left()},       // opposite
                        {{1, 1, 0}, {-1, -1, 0}},                      // opposite, off-axis
                        {Vector3::forward() * 5, Vector3::forward()},  // same
                        {{1, 0, 0}, {-1, 0.0001f, 0}}};                // nearly opposite
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized()));
    // Landing on the target is not enough, since an added twist about it would land there too. The
    // turn must also be no larger than the angle between the vectors.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 1e-2f);
  }
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(MathTest, QuaternionInterpolation) {
  const Quaternion a = Quaternion::identity();
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_EQ(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
  EXPECT_EQ(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0));
  // Halfway between the two, lerp and slerp agree by symmetry. That need not hold at other
  // fractions, so lerp is compared at the midpoint and, below, at a clamped end.
  EXPECT_EQ(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
  // Clamped versus unclamped.
  EXPECT_EQ(Quaternion::Slerp(a, b, 1.5f), b);
  EXPECT_EQ(Quaternion::Lerp(a, b, -1.0f), a);
  // Without the clamp the turn carries on past the target: 1.5 times 90 is 135.
  EXPECT_EQ(Quaternion::SlerpUnclamped(a, b, 1.5f), Quaternion::Euler(0, 135, 0));
  // 270 degrees one way is 90 the other: halfway is -45, however the target is signed.
  Quaternion far = Quaternion::Euler(0, 270, 0);
  // Negating all four components gives the same rotation, but flips the sign of the dot product
  // with a. Interpolation must still pick the short way.
  Quaternion negated(-far.x, -far.y, -far.z, -far.w);
  for (const Quaternion& target : {far, negated}) {
    EXPECT_EQ(Quaternion::Slerp(a, target, 0.5f), Quaternion::Euler(0, -45, 0));
    EXPECT_EQ(Quaternion::Lerp(a, target, 0.5f), Quaternion::Euler(0, -45, 0));
  }
  Quaternion s = Quaternion::Slerp(Quaternion::Euler(10, 20, 30), Quaternion::Euler(-40, 100, 5), 0.3f);
  // The blended quaternion has to stay at unit length to remain a pure rotation.
  EXPECT_NEAR(Quaternion::Dot(s, s), 1.0f, 1e-5f);
}

TEST(MathTest, QuaternionRotateTowardsIsLimitedByAngle) {
  struct Case {
    Quaternion from, to;
    float maxDegrees;
    Quaternion expected;
  };
  const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
  // The 300 degree target is only 60 degrees away the other way round, so a step of 15 goes to
  // -15.
  const Case cases[] = {
      {Quaternion::identity(), yaw90, 30, Quaternion::Euler(0, 30, 0)},
      {Quaternion::identity(), yaw90, 120, yaw90},  // does not pass the target
      {Quaternion::identity(), yaw90, 0, Quaternion::identity()},
      {yaw90, yaw90, 10, yaw90},
      {Quaternion::identity(), Quaternion::Euler(0, 300, 0), 15, Quaternion::Euler(0, -15, 0)},  // shortest way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " by " << c.maxDegrees);
    Quaternion r = Quaternion::RotateTowards(c.from, c.to, c.maxDegrees);
    EXPECT_EQ(r, c.expected) << r;
    // The turn made is the smaller of the limit and the full distance. With a limit of 120 and a
    // target 90 away it is 90.
    EXPECT_NEAR(Quaternion::Angle(c.from, r), Mathf::Min(c.maxDegrees, Quaternion::Angle(c.from, c.to)), 1e-2f);
  }
}

TEST(MathTest, QuaternionInverseCompositionAndAngle) {
  const Quaternion a = Quaternion::Euler(30, 60, 90);
  const Quaternion b = Quaternion::Euler(-15, 200, 5);
  const Vector3 v(1, -2, 3);
  EXPECT_EQ(a * Quaternion::Inverse(a), Quaternion::identity());
  EXPECT_TRUE(Near(Quaternion::Inverse(a) * (a * v), v));
  // In a product the right-hand rotation is applied first, so a * b means b and then a.
  EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
  EXPECT_NEAR((a * v).magnitude(), v.magnitude(), 1e-5f);

  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
  // The angle is measured the short way round, so 270 degrees counts as 90.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 270, 0)), 90.0f, 1e-3f);
  // Small angles must not collapse to 0 (acos of a dot near 1 would).
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0.05f, 0, 0)), 0.05f, 1e-3f);
  // Dividing by a zero length would give NaN, so a zero quaternion becomes the identity.
  EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity());
}

// --- Matrices --------------------------------------------------------------------------------------------

TEST(MathTest, MatrixTRSAndInverseRoundTrip) {
  struct Case {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  // The last row mirrors the X axis with a negative scale, so its determinant is negative as well.
  const Case cases[] = {{{0, 0, 0}, Quaternion::identity(), {1, 1, 1}},
                        {{10, -5, 2}, Quaternion::Euler(30, 45, 60), {2, 0.5f, 3}},
                        {{1000, 250, -400}, Quaternion::Euler(0, 180, 0), {-1, 1, 1}}};
  const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5f, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position << c.rotation << c.scale);
    Matrix4x4 m = Matrix4x4::TRS(c.position, c.rotation, c.scale);
    Matrix4x4 inv = m.inverse();
    EXPECT_EQ(m.GetPosition(), c.position);
    for (const Vector3& p : points) {
      // Spells out the order TRS stands for: scale, then rotate, then translate.
      Vector3 expected = c.position + c.rotation * Vector3::Scale(c.scale, p);
      EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected, 1e-3f));
      EXPECT_TRUE(Near(m.MultiplyPoint(p), expected, 1e-3f));
      // A vector is a direction and a length, so the translation must not affect it.
      EXPECT_TRUE(Near(m.MultiplyVector(p), c.rotation * Vector3::Scale(c.scale, p), 1e-3f));
      EXPECT_TRUE(Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3f));
    }
    Matrix4x4 product = inv * m;
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(product.m[i], Matrix4x4::identity().m[i], 1e-5f) << i;
    // A rotation has determinant 1 and a translation adds nothing, so the scales alone give the
    // result: 2 * 0.5 * 3 = 3 in the second row and -1 in the mirrored one.
    EXPECT_NEAR(m.determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-3f);
  }
  // The scale of 2 has to be taken out of the matrix axes before the rotation is read from them.
  EXPECT_EQ(Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2}).rotation(),
            Quaternion::Euler(10, 20, 30));
  // Singular: a zero scale cannot be undone.
  EXPECT_EQ(Matrix4x4::TRS({1, 2, 3}, Quaternion::identity(), {1, 0, 1}).inverse(), Matrix4x4::zero());
}

TEST(MathTest, MatrixProjectionsMapToClipCube) {
  struct Case {
    Matrix4x4 projection;
    Vector3 point, expected;
  };
  // With a 90 degree vertical view and an aspect of 2, the frustum at depth 10 reaches 10 up and
  // 20 sideways, so {20, 10, -10} lands on the corner (1, 1). The camera looks along -Z, with the
  // near plane at -1 and the far plane at 1. Depth is not linear between them: depth 10 gives
  // (1010 - 200) / 990 = 9/11.
  const Matrix4x4 perspective = Matrix4x4::Perspective(90, 2, 1, 100);
  const Matrix4x4 ortho = Matrix4x4::Ortho(0, 800, 0, 600, -1, 1);
  const Case cases[] = {
      {perspective, {0, 0, -1}, {0, 0, -1}},
      {perspective, {0, 0, -100}, {0, 0, 1}},
      {perspective, {20, 10, -10}, {1, 1, 9.0f / 11.0f}},  // corner of the frustum at depth 10
      {ortho, {0, 0, 0}, {-1, -1, 0}},
      {ortho, {800, 600, 0}, {1, 1, 0}},
  };
  // MultiplyPoint has to divide by w here, because that division is what makes distant points
  // smaller in the perspective rows.
  for (const Case& c : cases) EXPECT_TRUE(Near(c.projection.MultiplyPoint(c.point), c.expected, 1e-4f)) << c.point;
}

// --- Vectors ---------------------------------------------------------------------------------------------

TEST(MathTest, VectorAngles) {
  struct Case {
    Vector3 from, to;
    float angle, signedAboutUp;
  };
  // Turning from forward to right about up is positive and to left is negative. Exactly opposite
  // vectors give +180, and a zero vector gives 0.
  const Case cases[] = {
      {Vector3::forward(), Vector3::right(), 90, 90},
      {Vector3::forward(), Vector3::left(), 90, -90},
      {Vector3::forward(), Vector3::back() * 3, 180, 180},
      {Vector3::forward(), {0, 0, 2}, 0, 0},
      {Vector3::zero(), Vector3::right(), 0, 0},
      {Vector3::forward(), {0.001f, 0, 1}, 0.0572958f, 0.0572958f},  // small angles stay accurate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::up()), c.signedAboutUp, 1e-4f);
  }
  // In 2D the counterclockwise turn is the positive one, and Perpendicular below makes a quarter
  // turn in that same direction.
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
  EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
  EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
}

TEST(MathTest, VectorSlerpInterpolatesDirectionAndLength) {
  struct Case {
    Vector3 a, b;
    float t;
    Vector3 expected;
  };
  // Both the sine and the cosine of 45 degrees, so (h, 0, h) is the unit vector halfway between
  // forward and right.
  const float h = std::sqrt(0.5f);
  // Direction and length are blended separately. In the second row the lengths 1 and 3 give 2 at
  // the midpoint.
  const Case cases[] = {
      {Vector3::forward(), Vector3::right(), 0.5f, {h, 0, h}},
      {Vector3::forward(), Vector3::right() * 3, 0.5f, Vector3(h, 0, h) * 2},
      {Vector3::forward(), Vector3::right(), 2.0f, Vector3::right()},  // t clamped
      {Vector3::zero(), Vector3::up() * 2, 0.5f, Vector3::up()},       // no direction: plain lerp
  };
  for (const Case& c : cases) EXPECT_TRUE(Near(Vector3::Slerp(c.a, c.b, c.t), c.expected)) << c.a << c.b << c.t;
  // Opposite directions still turn through a perpendicular.
  Vector3 mid = Vector3::Slerp(Vector3::up(), Vector3::down() * 3, 0.5f);
  // The lengths 1 and 3 again meet at 2. The midpoint must be square to up, but which
  // perpendicular it follows is left open.
  EXPECT_NEAR(mid.magnitude(), 2.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Dot(mid, Vector3::up()), 0.0f, 1e-4f);
  // RotateTowards takes degrees.
  EXPECT_TRUE(
      Near(Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 2, 45, 0.5f), Vector3(h, 0, h) * 1.5f));
  // The last argument limits the change in length: above, 1 may grow towards 2 by 0.5, giving 1.5,
  // and here it may not change. The 180 degree limit does not carry the vector past its target at
  // 90.
  EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward(), Vector3::right(), 180, 0), Vector3::right()));
}

TEST(MathTest, VectorMoveClampAndNormalize) {
  EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
  // A length this close to zero is treated as zero, which avoids blowing rounding noise up into a
  // direction.
  EXPECT_EQ(Vector2(1e-7f, 0).normalized(), Vector2::zero());
  EXPECT_TRUE(Near(Vector3(3, 0, 4).normalized(), {0.6f, 0, 0.8f}));
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}));
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), Vector3(1, 0, 0));  // does not overshoot
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 1}, 5), Vector2(0, 1));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 10, 0}, 2), {0, 2, 0}));
  // A vector already shorter than the limit is left alone and not stretched to it.
  EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2), Vector3(0, 1, 0));
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), Vector3(10, 0, 0));
  EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f), Vector3(15, 0, 0));
  // The length of the vector projected onto must cancel out: the dot product is 8, divided by the
  // squared length 4 and multiplied by 2 gives 4.
  EXPECT_TRUE(Near(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::up()), {3, 0, 5}));
  // A zero vector has no line to project onto, and its squared length would be a zero divisor. The
  // answer is zero.
  EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero()), Vector3::zero());
}

// --- Scalars ---------------------------------------------------------------------------------------------

TEST(MathTest, DeltaAngleFoldsAcross180) {
  struct Case {
    float current, target, expected;
  };
  // Results fall in the range above -180 up to and including 180, so a half turn is +180 from
  // either side. From 170 to -170 the raw difference is -340, and adding 360 gives 20.
  const Case cases[] = {{170, -170, 20}, {-170, 170, -20}, {10, 370, 0},   {350, 10, 20},
                        {0, 190, -170},  {0, 180, 180},    {0, -180, 180}, {720, -30, -30}};
  for (const Case& c : cases)
    EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
  // From 350 to 10 is 20 degrees upwards, so halfway is 360, the same angle as 0.
  EXPECT_TRUE(SameAngle(Mathf::LerpAngle(350, 10, 0.5f), 0));
  EXPECT_TRUE(SameAngle(Mathf::MoveTowardsAngle(350, 10, 5), 355));
  // The limit of 50 exceeds the 20 degrees left, so the move stops at the target.
  EXPECT_TRUE(SameAngle(Mathf::MoveTowardsAngle(350, 10, 50), 10));
}

TEST(MathTest, RepeatAndPingPong) {
  struct Case {
    float t, length, repeat, pingPong;
  };
  // Repeat wraps at length, so 3 with length 3 gives 0. PingPong rises to length and falls back
  // over a cycle twice as long: with length 3, 4 comes back down to 2, and -1 sits at 5 in the
  // cycle, which gives 1.
  const Case cases[] = {{0, 3, 0, 0},  {1, 3, 1, 1},          {3, 3, 0, 3},           {4, 3, 1, 2}, {-1, 3, 2, 1},
                        {-3, 3, 0, 3}, {7.5f, 2.5f, 0, 2.5f}, {-0.5f, 1, 0.5f, 0.5f}, {5, 2, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t=" << c.t << " length=" << c.length);
    EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f);
    EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f);
  }
  // A tiny negative must not round up to exactly length.
  float r = Mathf::Repeat(-1e-7f, 360);
  EXPECT_TRUE(r >= 0 && r < 360) << r;
  // A zero length would mean dividing by zero. The result is 0, not NaN.
  EXPECT_EQ(Mathf::Repeat(5, 0), 0.0f);
}

TEST(MathTest, RoundingHalvesToEven) {
  struct Case {
    float value;
    int round, floor, ceil;
  };
  // Halves go to the even neighbour, so 1.5 and 2.5 both round to 2, and -1.5 and -2.5 both to -2.
  // Floor and ceil are listed beside them because truncation towards zero would get the negative
  // rows wrong.
  const Case cases[] = {{0.5f, 0, 0, 1},     {1.5f, 2, 1, 2}, {2.5f, 2, 2, 3}, {-0.5f, 0, -1, 0},   {-1.5f, -2, -2, -1},
                        {-2.5f, -2, -3, -2}, {2.4f, 2, 2, 3}, {2.6f, 3, 2, 3}, {-2.6f, -3, -3, -2}, {7, 7, 7, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Mathf::RoundToInt(c.value), c.round);
    // For -0.5 a result of -0.0 also passes, since it compares equal to 0.
    EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.round));
    EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor);
    EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil);
  }
  // Out of range must not be undefined behaviour.
  EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  // Values beyond the range of int stop at the nearer limit. NaN has no nearer limit and gives 0.
  EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
  EXPECT_EQ(Mathf::FloorToInt(-Mathf::Infinity), INT_MIN);
}

TEST(MathTest, ScalarEdgeCases) {
  // Zero counts as positive, and so does negative zero, so Sign returns 1 or -1 here and not 0.
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
  // Equal ends leave a range of zero to divide by, and the answer is 0.
  EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 5), 1.0f);
  // The ends may be given in falling order: (3 - 4) / (2 - 4) = 0.5.
  EXPECT_EQ(Mathf::InverseLerp(4, 2, 3), 0.5f);
  EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20.0f);
  EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
  EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
  EXPECT_EQ(Mathf::MoveTowards(0, 1, 5), 1.0f);
  // The step size is given as a positive number, and the direction comes from the target.
  EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  // Zero needs its own check, because the usual bit test n & (n - 1) would accept it.
  EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
  EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(96));
  // 5 is 1 away from 4 and 3 away from 8, while 7 is nearer to 8.
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(7), 8);
  EXPECT_EQ(Mathf::NextPowerOfTwo(65), 128);
}

TEST(MathTest, SmoothDampReachesTargetWithoutOvershoot) {
  struct Case {
    float start, target, velocity, smoothTime, maxSpeed, deltaTime;
  };
  const float inf = Mathf::Infinity;
  const Case cases[] = {
      {0, 10, 0, 0.3f, inf, 1.0f / 60}, {10, 0, 0, 0.3f, inf, 1.0f / 60},
      {0, 10, 0, 0.1f, inf, 0.5f},  // step longer than smoothTime
      {-5, 5, 0, 1, inf, 0.02f},        {3, 3, 0, 0.2f, inf, 0.1f},
      {0, 1, 40, 0.3f, inf, 1.0f / 60},  // already rushing at the target
      {0, 10, 0, 0.5f, 4, 1.0f / 30},    // speed-limited, so it arrives with momentum
      {10, 0, -30, 0.2f, inf, 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target << " v0 " << c.velocity << " smooth "
                                    << c.smoothTime << " max " << c.maxSpeed << " dt " << c.deltaTime);
    float value = c.start, velocity = c.velocity;
    // The vector version runs beside the scalar one with the same numbers on its X axis, so both
    // must meet the same limits.
    Vector3 vector(c.start, 0, 0), vectorVelocity(c.velocity, 0, 0);
    // Gives +1 when approaching from below and -1 from above, so a positive (value - target) *
    // direction means the target was passed. Where start equals target it is +1.
    const float direction = Mathf::Sign(c.target - c.start);
    // Allows 15 smooth times plus the time needed to cover 10 units at full speed. The limited row
    // gets 7.5 + 2.5 = 10 seconds, and an infinite speed adds 0.
    for (float time = 0; time < c.smoothTime * 15 + 10 / c.maxSpeed; time += c.deltaTime) {
      // The velocity is passed by reference and carries over from one step to the next, so one
      // variable has to live through the whole loop.
      value = Mathf::SmoothDamp(value, c.target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
      vector = Vector3::SmoothDamp(vector, {c.target, 0, 0}, vectorVelocity, c.smoothTime, c.maxSpeed, c.deltaTime);
      // An assertion that stops the test is used so that one overshoot is not reported again at
      // each later step.
      ASSERT_LE((value - c.target) * direction, 0.0f) << "overshot at t=" << time << ": " << value;
      ASSERT_LE((vector.x - c.target) * direction, 0.0f) << "overshot at t=" << time << ": " << vector;
    }
    EXPECT_NEAR(value, c.target, 1e-3f);
    EXPECT_NEAR(vector.x, c.target, 1e-3f);
  }
  float velocity = 0;
  float angle = 350;
  for (int i = 0; i < 200; ++i) angle = Mathf::SmoothDampAngle(angle, 10, velocity, 0.2f, Mathf::Infinity, 0.02f);
  EXPECT_TRUE(SameAngle(angle, 10));
  // The angle is not wrapped on the way, so it ends near 370, which is the same angle as 10.
  EXPECT_GT(angle, 350.0f);  // went up through 360, not back down through 180
  // A paused frame changes nothing and never produces NaN.
  velocity = 0;
  // With a zero time step, working out the speed as distance over time would divide zero by zero.
  EXPECT_EQ(Mathf::SmoothDamp(4, 4, velocity, 0.3f, Mathf::Infinity, 0), 4.0f);
  EXPECT_EQ(velocity, 0.0f);
}

// --- Rect and Color --------------------------------------------------------------------------------------

TEST(MathTest, RectContainsMinEdgesButNotMaxEdges) {
  const Rect r(0, 0, 10, 5);
  struct Case {
    Vector2 point;
    bool inside;
  };
  // The minimum edges belong to the rectangle and the maximum edges do not, so a point on an edge
  // shared by two neighbours falls in one of them.
  const Case cases[] = {{{0, 0}, true},  {{5, 2.5f}, true}, {{9.99f, 4.99f}, true}, {{10, 0}, false},
                        {{0, 5}, false}, {{10, 5}, false},  {{-0.01f, 2}, false},   {{5, -0.01f}, false}};
  for (const Case& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point;

  struct OverlapCase {
    Rect other;
    bool overlaps;
  };
  const OverlapCase overlaps[] = {{{10, 0, 5, 5}, false},  // shares the right edge
                                  {{0, 5, 10, 5}, false},  // shares the top edge
                                  {{9, 4, 5, 5}, true},
                                  {{2, 1, 1, 1}, true},  // inside
                                  {{-5, -5, 30, 30}, true}};
  for (const OverlapCase& c : overlaps) {
    // Touching along an edge is not an overlap, and the answer must be the same whichever
    // rectangle is asked.
    EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other.x << "," << c.other.y;
    EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
  }
  Rect mm = Rect::MinMaxRect(1, 2, 4, 8);
  // MinMaxRect takes two corners, while Rect stores a size: 4 - 1 = 3 wide and 8 - 2 = 6 high.
  EXPECT_EQ(mm, Rect(1, 2, 3, 6));
  EXPECT_EQ(mm.center(), Vector2(2.5f, 5));
  EXPECT_EQ(mm.xMax(), 4.0f);
}

TEST(MathTest, ColorByteConversionRoundsAndClamps) {
  struct Case {
    float channel;
    uint8_t byte;
  };
  // Channels are scaled by 255, rounded and clamped: 0.2 gives 51, and 0.998 gives 254.49, so 254.
  // NaN is expected to become 0.
  const Case cases[] = {{0, 0},
                        {1, 255},
                        {0.2f, 51},
                        {0.5f, 128},  // 127.5 rounds to even
                        {1.5f, 255},
                        {-0.2f, 0},
                        {std::numeric_limits<float>::quiet_NaN(), 0},
                        {100.0f / 255.0f, 100},
                        {0.998f, 254}};
  // The casts to int make a failure print numbers, since a uint8_t would be printed as a
  // character.
  for (const Case& c : cases) EXPECT_EQ(int(Color32(Color(c.channel, 0, 0, 1)).r), int(c.byte)) << c.channel;
  EXPECT_EQ(Color32(Color::clear()), Color32(0, 0, 0, 0));
  for (int i = 0; i < 256; ++i) {
    // Green runs backwards and blue at half speed, so swapping either with another channel would
    // show up as well as a rounding loss.
    Color32 c(uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), uint8_t(i));
    ASSERT_EQ(Color32(Color(c)), c) << i;
  }
  EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1));

  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2), Color::white());
  // Gray has no saturation, so its hue means nothing. For this reason the test compares the colour
  // after the round trip and not h, s and v.
  const Color hsvCases[] = {Color::red(), Color(0.2f, 0.6f, 0.4f), Color(0.9f, 0.1f, 0.7f), Color::gray()};
  for (const Color& c : hsvCases) {
    float h, s, v;
    Color::RGBToHSV(c, h, s, v);
    Color back = Color::HSVToRGB(h, s, v);
    EXPECT_NEAR(back.r, c.r, 1e-5f);
    EXPECT_NEAR(back.g, c.g, 1e-5f);
    EXPECT_NEAR(back.b, c.b, 1e-5f);
  }
}

}  // namespace
