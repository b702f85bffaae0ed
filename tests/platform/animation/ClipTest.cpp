/*
 * Checks how a clip turns keys and a time into a value, without an animator or a world. Positions
 * are mixed linearly and rotations along the sphere, while `wrapTime` maps a play time into the
 * clip's length before sampling.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/AnimationClip.hpp"

using namespace platform;

namespace {

float angleAbout(const Quat& q, const Vec3& axis) {
  // Signed angle about a unit axis of a rotation about that axis, degrees.
  Vec3 v{q.x, q.y, q.z};
  // For a unit quaternion the vector part is axis x sin(a/2) and w is cos(a/2), so atan2 gives
  // half the angle with its sign; 57.29578 turns radians into degrees.
  return 2.0f * std::atan2(Vec3::dot(v, axis), q.w) * 57.29578f;
}

TEST(Clip, PositionIsLinearBetweenKeysAndHoldsItsEnds) {
  std::vector<Vec3Key> keys{{0.0f, {0, 0, 0}}, {1.0f, {2, 4, -2}}, {3.0f, {2, 0, -2}}};
  // The keys are unevenly spaced, so the share counts within a segment: t = 2 is half way from 1
  // to 3, which puts y half way from 4 to 0.
  struct Case {
    float t;
    Vec3 expect;
  } cases[] = {{-1.0f, {0, 0, 0}}, {0.0f, {0, 0, 0}}, {0.25f, {0.5f, 1, -0.5f}}, {1.0f, {2, 4, -2}},
               {2.0f, {2, 2, -2}},  {3.0f, {2, 0, -2}}, {10.0f, {2, 0, -2}}};
  for (const Case& c : cases) {
    Vec3 v = AnimationClip::sample(keys, c.t);
    EXPECT_NEAR(v.x, c.expect.x, 1e-5f) << "t=" << c.t;
    EXPECT_NEAR(v.y, c.expect.y, 1e-5f) << "t=" << c.t;
    EXPECT_NEAR(v.z, c.expect.z, 1e-5f) << "t=" << c.t;
  }
}

TEST(Clip, RotationCrossingHalfTurnTakesTheShortWay) {
  // 170 degrees to 190 (= -170) degrees about Y: the short way passes 180, 20 degrees long.
  std::vector<QuatKey> keys{{0.0f, Quat::angleAxis(170, Vec3::up())}, {1.0f, Quat::angleAxis(-170, Vec3::up())}};
  Quat mid = AnimationClip::sample(keys, 0.5f);
  EXPECT_NEAR(Quat::angle(mid, Quat::angleAxis(180, Vec3::up())), 0.0f, 0.05f);
  Quat quarter = AnimationClip::sample(keys, 0.25f);
  EXPECT_NEAR(Quat::angle(quarter, Quat::angleAxis(175, Vec3::up())), 0.0f, 0.05f);
  // Spherical, not linear: a 90 degree span sampled at a quarter is exactly 22.5 degrees.
  std::vector<QuatKey> wide{{0.0f, Quat::identity()}, {1.0f, Quat::angleAxis(90, Vec3::right())}};
  // A normalised linear mix would give about 21.6 degrees here.
  EXPECT_NEAR(angleAbout(AnimationClip::sample(wide, 0.25f), Vec3::right()), 22.5f, 0.01f);
}

TEST(Clip, LoopWrapsAndClampHolds) {
  AnimationClip c;
  c.length = 2.0f;
  c.loop = true;
  EXPECT_NEAR(c.wrapTime(0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(c.wrapTime(2.5f), 0.5f, 1e-6f);
  // A negative time wraps from the end, -0.5 + 2 = 1.5, where a plain remainder would stay
  // negative.
  EXPECT_NEAR(c.wrapTime(-0.5f), 1.5f, 1e-6f);
  c.loop = false;
  EXPECT_NEAR(c.wrapTime(2.5f), 2.0f, 1e-6f);
  EXPECT_NEAR(c.wrapTime(-0.5f), 0.0f, 1e-6f);
}

TEST(Clip, EmptyChannelsGiveIdentityAndOneKeyHolds) {
  EXPECT_EQ(AnimationClip::sample(std::vector<QuatKey>{}, 1.0f), Quat::identity());
  // The single key sits at 0.5, so the samples below fall before and after it.
  std::vector<Vec3Key> one{{0.5f, {1, 2, 3}}};
  EXPECT_EQ(AnimationClip::sample(one, 0.0f), (Vec3{1, 2, 3}));
  EXPECT_EQ(AnimationClip::sample(one, 9.0f), (Vec3{1, 2, 3}));
}

}  // namespace
