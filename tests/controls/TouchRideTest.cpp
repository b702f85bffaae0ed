#include <gtest/gtest.h>

#include <utility>

#include "controls/RidingHud.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "sim/MotoController.hpp"
#include "support/TestWorld.hpp"

namespace {

// The street bike on flat ground with the riding HUD, ridden by fingers on the screen.
struct TouchRide : ::testing::Test {
  testing_support::TestWorld tw;
  content::BikeParts bike;
  RidingHud hud;

  void SetUp() override {
    tw.makeGround();
    bike = tw.makeBike({0, 0, 0}, 0);
    ASSERT_NE(bike.controller, nullptr);
    hud = buildRidingHud(tw.scene(), *bike.root);
    tw.step();
  }
  // Finger `id` on the centre of a HUD button, in 0..1 screen coordinates.
  void touch(int id, const platform::Component* button) {
    const platform::Vec2 screen = platform::Canvas::screenSize(tw.world());
    const platform::Vec2 c = button->gameObject().getComponent<platform::RectTransform>()->rect().center();
    tw.touch(id, c.x / screen.x, c.y / screen.y);
  }
  // Heading change in degrees, summed frame by frame (so a full turn counts as 360), and the
  // sideways drift in metres (+ to the right of the starting heading), over `seconds` with the
  // throttle and `steer` held.
  std::pair<float, float> ride(const platform::Component* steer, float seconds) {
    const platform::Transform& t = bike.root->transform();
    const platform::Vec3 right0 = t.right();
    const platform::Vec3 p0 = t.position();
    touch(0, hud.forward);
    if (steer) touch(1, steer);
    float turned = 0;
    float yaw = t.eulerAngles().y;
    for (int i = 0; i < static_cast<int>(seconds / tw.dt()); ++i) {
      tw.step();
      turned += platform::deltaAngle(yaw, t.eulerAngles().y);
      yaw = t.eulerAngles().y;
    }
    return {turned, platform::Vec3::dot(t.position() - p0, right0)};
  }
};

TEST_F(TouchRide, ThrottleAndTheRightButtonTurnTheBikeRight) {
  tw.stepSeconds(0.5f);  // settle on the suspension
  const platform::Vec3 start = bike.root->transform().position();
  touch(0, hud.forward);
  tw.stepSeconds(1.5f);  // get under way first: steering at rest turns nothing
  EXPECT_FLOAT_EQ(bike.controller->rawCustomAccelerationAxis, 2.0f);
  const auto [turned, drift] = ride(hud.right, 0.8f);
  EXPECT_GT(bike.controller->customSteerAxis, 0.5f);
  EXPECT_GT(turned, 10.0f) << "heading change, degrees";
  EXPECT_GT(drift, 0.5f) << "metres to the right";
  EXPECT_GT(platform::Vec3::distance(bike.root->transform().position(), start), 5.0f);
  EXPECT_TRUE(bike.controller->isActiveAndEnabled());
}

TEST_F(TouchRide, TheLeftButtonTurnsItLeft) {
  tw.stepSeconds(0.5f);
  touch(0, hud.forward);
  tw.stepSeconds(1.5f);
  const auto [turned, drift] = ride(hud.left, 0.8f);
  EXPECT_LT(turned, -10.0f);
  EXPECT_LT(drift, -0.5f);
}

}  // namespace
