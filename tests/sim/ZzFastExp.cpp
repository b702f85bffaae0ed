/*
 * Rides a bike under full throttle for 1500 steps in a new world for each drag value, taps Right
 * for six steps once it is up to speed, and prints how far it then rolls and drifts. The printed
 * lines are the result; no expectation is checked.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include "platform/core/MathUtil.hpp"
#include "platform/scene/Transform.hpp"
#include "sim/MotoController.hpp"
#include "support/TestWorld.hpp"
using platform::Vec3;
TEST(ZzFast, Experiment) {
  for (float sub : {0.005f}) for (float drag : {0.3f, 0.18f, 0.1f, 0.06f, 0.04f}) {
    testing_support::TestWorld w;
    w.physics().setMaxSubstep(sub);
    w.makeGround(3000);
    content::BikeParts p = w.makeBike({0, 0, -1400});
    p.root->getComponent<platform::RigidBody>()->setDrag(drag);
    w.press("Up");
    float maxRoll = 0, maxX = 0, maxSpeed = 0; double when = -1;
    for (int i = 0; i < 1500; ++i) {
      if (i == 1000) w.press("Right");
      if (i == 1006) w.release("Right");
      w.step();
      // Peaks start 94 steps after the tap ends at step 1006, leaving out the lean of the tap
      // itself.
      if (i < 1100) continue;
      const Vec3 e = p.root->transform().eulerAngles();
      const float roll = std::fabs(platform::deltaAngle(0, e.z));
      // Still -1 until the first roll past 2 degrees, so later ones don't move it.
      if (roll > 2 && when < 0) when = i * 0.02;
      maxRoll = std::max(maxRoll, roll);
      maxX = std::max(maxX, std::fabs(p.root->transform().position().x));
      maxSpeed = std::max(maxSpeed, p.controller->currentSpeed);
      if (i % 10 == 0) printf("  t %.1f v %.1f roll %.2f x %.2f yaw %.2f\n", i * 0.02, p.controller->currentSpeed, platform::deltaAngle(0, e.z), p.root->transform().position().x, e.y);
    }
    printf("sub %g drag %g: maxSpeed %g maxRoll %g (first >2deg at %g s) maxX %g\n", sub, drag, maxSpeed, maxRoll, when, maxX);
  }
}
