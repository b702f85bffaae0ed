/*
 * Checks Quat's conversions, interpolation and direction-based constructors, and the angle helpers
 * in MathUtil. Rotations are compared through expectSameRotation(), which ignores the sign of the
 * quaternion, or by turning vectors and comparing the results. Angles are in degrees and the axes
 * are left-handed, with z forward, y up and x right. Where several sets of Euler angles describe
 * one rotation, the tests rebuild the rotation from the angles instead of comparing the angles
 * themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.hpp"
#include "platform/core/Quat.hpp"

using namespace platform;

namespace {

void expectVecNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << "x";
  EXPECT_NEAR(a.y, b.y, eps) << "y";
  EXPECT_NEAR(a.z, b.z, eps) << "z";
}

// Same rotation: q and -q are equal rotations.
void expectSameRotation(const Quat& a, const Quat& b, float eps = 1e-4f) {
  // The dot of two unit quaternions is the cosine of half the angle between them, so it is 1 or -1
  // for equal rotations.
  EXPECT_NEAR(std::fabs(Quat::dot(a, b)), 1.0f, eps)
      << "(" << a.x << "," << a.y << "," << a.z << "," << a.w << ") vs (" << b.x << "," << b.y << "," << b.z << ","
      << b.w << ")";
}

// The angle difference on a circle, so 359.99 and 0.01 count as close.
float circularDiff(float a, float b) { return std::fabs(deltaAngle(a, b)); }

}  // namespace

TEST(Quat, EulerTurnsAxesAsDocumented) {
  struct Case {
    Vec3 euler;
    Vec3 in;
    Vec3 out;
  };
  const Case cases[] = {
      {{0, 90, 0}, Vec3::forward(), Vec3::right()},
      {{0, 90, 0}, Vec3::right(), Vec3::back()},
      {{90, 0, 0}, Vec3::forward(), Vec3::down()},
      {{90, 0, 0}, Vec3::up(), Vec3::forward()},
      {{0, 0, 90}, Vec3::right(), Vec3::up()},
      {{0, 0, 90}, Vec3::up(), Vec3::left()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    expectVecNear(Quat::euler(c.euler) * c.in, c.out);
  }
}

TEST(Quat, EulerOrderIsZThenXThenYAboutFixedAxes) {
  const Vec3 e{30, 50, 70};
  // The rightmost factor acts on a vector first, so this product turns about z, then x, then y.
  Quat composed = Quat::angleAxis(e.y, Vec3::up()) * Quat::angleAxis(e.x, Vec3::right()) *
                  Quat::angleAxis(e.z, Vec3::forward());
  expectSameRotation(Quat::euler(e), composed);

  // Applied step by step about the fixed axes to a vector.
  Vec3 v{0.3f, -0.4f, 0.8f};
  Vec3 stepwise = Quat::angleAxis(e.z, Vec3::forward()) * v;
  stepwise = Quat::angleAxis(e.x, Vec3::right()) * stepwise;
  stepwise = Quat::angleAxis(e.y, Vec3::up()) * stepwise;
  expectVecNear(Quat::euler(e) * v, stepwise);
}

TEST(Quat, EulerReadBackLiesIn0To360AndRebuildsTheRotation) {
  // The sweep takes pitch beyond 90 either way, where the angles read back may differ from those
  // put in. Only their range and the rotation they rebuild are checked.
  for (float x = -170; x <= 170; x += 37)
    for (float y = -350; y <= 350; y += 71)
      for (float z = -350; z <= 350; z += 83) {
        SCOPED_TRACE(testing::Message() << x << "," << y << "," << z);
        Quat q = Quat::euler(x, y, z);
        Vec3 back = q.eulerAngles();
        for (float a : {back.x, back.y, back.z}) {
          EXPECT_GE(a, 0.0f);
          EXPECT_LT(a, 360.0f);
        }
        expectSameRotation(Quat::euler(back), q);
      }
}

TEST(Quat, EulerReadBackGivesTheSameAnglesWhenPitchIsSmall) {
  // Pitch within 90 of level leaves one set of angles in range, so here the angles themselves can
  // be compared.
  const Vec3 in{20, 250, 300};
  Vec3 back = Quat::euler(in).eulerAngles();
  EXPECT_LT(circularDiff(back.x, in.x), 1e-2f);
  EXPECT_LT(circularDiff(back.y, in.y), 1e-2f);
  EXPECT_LT(circularDiff(back.z, in.z), 1e-2f);
  // Negative pitch reads back above 270.
  EXPECT_NEAR(Quat::euler(-10, 0, 0).eulerAngles().x, 350.0f, 1e-2f);
}

TEST(Quat, EulerReadBackAtGimbalLockStillRebuildsTheRotation) {
  // At a pitch of 90 either way, yaw and roll turn about the same line, so only their combination
  // can be recovered. The split between them is free, and the rebuilt rotation is what counts,
  // with a wider tolerance.
  for (float x : {90.0f, -90.0f, 270.0f})
    for (float y : {0.0f, 40.0f, 200.0f})
      for (float z : {0.0f, 25.0f, 300.0f}) {
        SCOPED_TRACE(testing::Message() << x << "," << y << "," << z);
        Quat q = Quat::euler(x, y, z);
        Vec3 back = q.eulerAngles();
        EXPECT_GE(back.y, 0.0f);
        EXPECT_LT(back.y, 360.0f);
        expectSameRotation(Quat::euler(back), q, 1e-3f);
      }
}

TEST(Quat, NlerpAndSlerpClampTheFraction) {
  Quat a = Quat::identity();
  Quat b = Quat::euler(0, 90, 0);
  // Both functions have the same signature, so one loop over pointers covers them.
  for (auto fn : {&Quat::lerp, &Quat::slerp}) {
    expectSameRotation(fn(a, b, -0.5f), a);
    expectSameRotation(fn(a, b, 0.0f), a);
    expectSameRotation(fn(a, b, 1.0f), b);
    expectSameRotation(fn(a, b, 2.0f), b);
  }
}

TEST(Quat, SlerpMovesAtConstantAngleAndNlerpStaysUnit) {
  Quat a = Quat::identity();
  Quat b = Quat::euler(0, 120, 0);
  // A quarter of 120 degrees is 30; a constant rate makes the angle proportional to the fraction.
  EXPECT_NEAR(Quat::angle(a, Quat::slerp(a, b, 0.25f)), 30.0f, 1e-2f);
  EXPECT_NEAR(Quat::angle(a, Quat::slerp(a, b, 0.5f)), 60.0f, 1e-2f);
  Quat n = Quat::lerp(a, b, 0.3f);
  EXPECT_NEAR(std::sqrt(Quat::dot(n, n)), 1.0f, 1e-5f);
  // Nlerp of the two quaternions at 0.5 lies on the same halfway rotation.
  EXPECT_NEAR(Quat::angle(a, Quat::lerp(a, b, 0.5f)), 60.0f, 1e-2f);
}

TEST(Quat, InterpolationTakesTheShorterArcWhenSignsDiffer) {
  Quat a = Quat::euler(0, 10, 0);
  Quat b = Quat::euler(0, 50, 0);
  // The same rotation as b, but its dot with a is negative. Blending without flipping the sign
  // would go the long way round, to 210 degrees at the halfway point instead of 30.
  Quat negB{-b.x, -b.y, -b.z, -b.w};
  expectSameRotation(Quat::slerp(a, negB, 0.5f), Quat::euler(0, 30, 0));
  expectSameRotation(Quat::lerp(a, negB, 0.5f), Quat::euler(0, 30, 0));
}

TEST(Quat, FromToRotationTurnsOneDirectionIntoTheOther) {
  struct Case {
    Vec3 from, to;
  };
  // The cases include equal directions, lengths other than 1, and exact opposites. For opposites
  // the cross product is zero and gives no axis, so one perpendicular to the direction has to be
  // chosen.
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}},   {{0, 0, 1}, {0, 0, 1}},   {{0, 0, 2}, {0, 3, 0}},
      {{1, 2, 3}, {-3, 1, 2}},  {{1, 0, 0}, {-1, 0, 0}},  {{0, 1, 0}, {0, -1, 0}},
      {{0, 0, 1}, {0, 0, -1}},  {{1, 1, 0}, {-1, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z << " -> " << c.to.x << ","
                                    << c.to.y << "," << c.to.z);
    Quat q = Quat::fromToRotation(c.from, c.to);
    expectVecNear(q * c.from.normalized(), c.to.normalized());
    // Shortest: the angle equals the angle between the directions.
    double cosine = (double(c.from.x) * c.to.x + double(c.from.y) * c.to.y + double(c.from.z) * c.to.z) /
                    (double(c.from.length()) * c.to.length());
    // Rounding can push the cosine just past 1, where acos would return NaN, hence the clamp.
    float expected = static_cast<float>(std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / 3.14159265358979);
    EXPECT_NEAR(Quat::angle(Quat::identity(), q), expected, 1e-2f);
  }
}

TEST(Quat, LookRotationPointsForwardAndKeepsUpToward) {
  struct Case {
    Vec3 forward, up;
  };
  const Case cases[] = {
      {{0, 0, 1}, {0, 1, 0}},  {{1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}},
      {{1, 1, 1}, {0, 1, 0}},  {{0, -1, 2}, {0, 1, 0}}, {{3, 0, 4}, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.forward.x << "," << c.forward.y << "," << c.forward.z);
    Quat q = Quat::lookRotation(c.forward, c.up);
    expectVecNear(q * Vec3::forward(), c.forward.normalized());
    // The wanted up need not be perpendicular to forward, as with (0, 1, 0) and (1, 1, 1), so the
    // resulting up is checked for being square to forward and not for equalling c.up.
    Vec3 up = q * Vec3::up();
    EXPECT_NEAR(Vec3::dot(up, c.forward.normalized()), 0.0f, 1e-4f);
    // Up lies in the plane of forward and the wanted up, on its side.
    EXPECT_GT(Vec3::dot(up, c.up), 0.0f);
    // Left-handed: right = up x forward.
    expectVecNear(q * Vec3::right(), Vec3::cross(up, q * Vec3::forward()));
  }
  expectSameRotation(Quat::lookRotation(Vec3::right()), Quat::euler(0, 90, 0));
}

TEST(Quat, LookRotationDegenerateInputsStayFinite) {
  // A zero vector has no direction to look in, and the result is no turn at all.
  expectSameRotation(Quat::lookRotation(Vec3::zero()), Quat::identity());
  // With forward along up, the roll is undetermined. Any roll will do as long as the result is
  // finite and forward points the right way.
  Quat up = Quat::lookRotation(Vec3::up(), Vec3::up());
  EXPECT_TRUE(up.isFinite());
  expectVecNear(up * Vec3::forward(), Vec3::up());
  Quat down = Quat::lookRotation(Vec3::down(), Vec3::up());
  expectVecNear(down * Vec3::forward(), Vec3::down());
}

TEST(Quat, AngleAndRotateTowards) {
  Quat a = Quat::identity();
  Quat b = Quat::euler(0, 0, 100);
  EXPECT_NEAR(Quat::angle(a, b), 100.0f, 1e-2f);
  EXPECT_NEAR(Quat::angle(a, Quat::rotateTowards(a, b, 30.0f)), 30.0f, 1e-2f);
  // A step larger than the 100 degrees left stops at b and does not overshoot.
  expectSameRotation(Quat::rotateTowards(a, b, 500.0f), b);
}

TEST(Quat, ToAngleAxisRoundTrips) {
  Quat q = Quat::angleAxis(75.0f, Vec3{1, 2, -1});
  float deg;
  Vec3 axis;
  q.toAngleAxis(deg, axis);
  EXPECT_NEAR(deg, 75.0f, 1e-3f);
  // The axis goes in with length √6 and comes back with length 1.
  expectVecNear(axis, Vec3{1, 2, -1}.normalized());
}

TEST(MathUtil, AnglesAndSigns) {
  EXPECT_EQ(signNonZero(0.0f), 1.0f);
  // Negative zero counts as positive too, so the sign bit alone cannot decide.
  EXPECT_EQ(signNonZero(-0.0f), 1.0f);
  EXPECT_EQ(signNonZero(-2.0f), -1.0f);
  EXPECT_FLOAT_EQ(wrapAngle360(-30.0f), 330.0f);
  EXPECT_FLOAT_EQ(wrapAngle360(720.0f), 0.0f);
  // As a float, 360 - 0.000001 rounds to 360 itself, so adding a turn is not enough to keep the
  // result below 360.
  EXPECT_LT(wrapAngle360(-1e-6f), 360.0f);
  EXPECT_FLOAT_EQ(deltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(deltaAngle(10.0f, 350.0f), -20.0f);
  // 540 is one turn plus 180. The half turn reads as +180, not -180.
  EXPECT_FLOAT_EQ(deltaAngle(0.0f, 540.0f), 180.0f);
  EXPECT_FLOAT_EQ(deltaAngle(720.0f, 30.0f), 30.0f);
}
