/*
 * Checks Mat4 against the same transforms done with Quat and Vec3, and against properties that
 * must hold, such as a matrix times its inverse giving identity.
 */
#include <gtest/gtest.h>

#include "platform/core/Mat4.hpp"

using namespace platform;

namespace {
void expectVecNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Mat4, TrsAppliesScaleThenRotationThenTranslation) {
  Quat q = Quat::euler(10, 70, -30);
  Mat4 m = Mat4::trs({1, 2, 3}, q, {2, 3, 4});
  Vec3 p{0.5f, -1, 2};
  expectVecNear(m.transformPoint(p), q * Vec3::scale({2, 3, 4}, p) + Vec3{1, 2, 3});
  // A vector is a direction, so unlike the point above it takes no translation.
  expectVecNear(m.transformVector(p), q * Vec3::scale({2, 3, 4}, p));
  expectVecNear(Mat4::rotation(q).transformVector(p), q * p);
}

TEST(Mat4, InverseUndoesTheTransform) {
  Mat4 m = Mat4::trs({4, -2, 7}, Quat::euler(33, 12, 80), {1.5f, 0.5f, 2});
  Mat4 id = m * m.inverse();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.at(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
  // A singular matrix gives identity rather than infinities.
  Mat4 flat = Mat4::scaling({0, 1, 1});
  for (float v : flat.inverse().m) EXPECT_TRUE(std::isfinite(v));
}

TEST(Mat4, PerspectiveMapsNearAndFarToClipRange) {
  Mat4 p = Mat4::perspective(60, 16.0f / 9, 0.5f, 100);
  // Projects a point on the view axis by hand; w is a multiple of z alone, and z is positive ahead
  // of the camera.
  auto ndcZ = [&](float z) {
    float cz = p.at(2, 2) * z + p.at(2, 3);
    float cw = p.at(3, 2) * z;
    return cz / cw;
  };
  EXPECT_NEAR(ndcZ(0.5f), -1.0f, 1e-5f);
  EXPECT_NEAR(ndcZ(100.0f), 1.0f, 1e-4f);
}

TEST(Mat4, LookAtPutsTheTargetStraightAhead) {
  Vec3 eye{3, 2, -5}, target{-1, 4, 6};
  Mat4 view = Mat4::lookAt(eye, target, Vec3::up());
  Vec3 t = view.transformPoint(target);
  EXPECT_NEAR(t.x, 0, 1e-4f);
  EXPECT_NEAR(t.y, 0, 1e-4f);
  // The offset is (-4, 2, 11), so the target lies √141, about 11.87, along +z.
  EXPECT_NEAR(t.z, Vec3::distance(eye, target), 1e-4f);
  expectVecNear(view.transformPoint(eye), Vec3{});
}
