/*
 * Checks that one frame gives a component on a newly created object exactly one onUpdate.
 */
#include <gtest/gtest.h>
#include "platform/scene/World.hpp"
using namespace platform;
struct Counter : Component { int updates = 0; void onUpdate() override { ++updates; } };
TEST(Scene, Smoke) {
  World w;
  auto& g = w.scene().createObject("a");
  auto& c = g.addComponent<Counter>();
  w.frame(0.02f);
  EXPECT_EQ(c.updates, 1);
}
