/*
 * Checks that an object turns at a rate in degrees per second about its own axes. One test covers
 * the same second with frames of different lengths, the other puts the object under a tilted
 * parent. Both run a frame of zero length first, so the component is under way before the timed
 * frames and has added no turn.
 */
#include <gtest/gtest.h>

#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"
#include "props/rotate.hpp"

namespace {

using platform::Vec3;

TEST(rotate, QuarterTurnPerSecondWhateverTheFrameRate) {
  struct Case {
    Vec3 axis;
    float dt;
    // An unturned object faces +z. A quarter turn about y takes that to +x, and a negative one to
    // -x.
    Vec3 forward;  // after one second
  };
  for (const Case& c : {Case{{0, 90, 0}, 1.0f / 60, {1, 0, 0}}, Case{{0, 90, 0}, 1.0f / 20, {1, 0, 0}},
                        Case{{0, 90, 0}, 0.25f, {1, 0, 0}}, Case{{0, -90, 0}, 1.0f / 30, {-1, 0, 0}},
                        Case{{0, 0, 0}, 1.0f / 30, {0, 0, 1}}}) {
    platform::World world;
    auto& sign = world.scene().createObject("Placa");
    auto& spin = sign.addComponent<rotate>();
    spin.axis = c.axis;
    world.frame(0);
    // Rounded, because the division may land just under a whole number. Cutting 59.99 to 59 would
    // leave the turn 1.5 degrees short, far outside the tolerance.
    const int frames = static_cast<int>(std::lround(1.0f / c.dt));
    for (int i = 0; i < frames; ++i) world.frame(c.dt);
    const Vec3 f = sign.transform().forward();
    EXPECT_NEAR(f.x, c.forward.x, 1e-3f) << c.axis.y << " at " << c.dt;
    EXPECT_NEAR(f.z, c.forward.z, 1e-3f) << c.axis.y << " at " << c.dt;
    EXPECT_NEAR(sign.transform().up().y, 1, 1e-4f) << "stays upright";
  }
}

TEST(rotate, TurnsAboutItsOwnAxesUnderATiltedParent) {
  platform::World world;
  auto& mast = world.scene().createObject("Mastro");
  // The child's up axis now lies along world -x. A spin about world y would swing it round, while
  // a spin about the child's own y leaves it alone.
  mast.transform().setRotation(platform::Quat::euler(0, 0, 90));  // lying on its side
  auto& sign = world.scene().createObject("Placa", &mast);
  sign.addComponent<rotate>().axis = {0, 90, 0};
  world.frame(0);
  const Vec3 up = sign.transform().up();
  // Fifty frames of 0.02 s make one second and so 90 degrees, which is why the two forward
  // directions end up at right angles.
  for (int i = 0; i < 50; ++i) world.frame(0.02f);
  const Vec3 after = sign.transform().up();
  EXPECT_NEAR(Vec3::dot(up, after), 1, 1e-4f) << "spins about its own up axis, which stays put";
  EXPECT_NEAR(Vec3::dot(sign.transform().forward(), mast.transform().forward()), 0, 1e-3f);
}

}  // namespace
