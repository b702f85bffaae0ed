#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/ConfigurableJoint.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace physics_test {

using namespace platform;

// Sizes of the bike-like test rig.
struct BikeSizes {
  Vec3 position{0, 0, 0};  // ground contact under the chassis centre
  float chassisMass = 150;
  float wheelMass = 12;
  float wheelRadius = 0.33f;
  float wheelBase = 1.4f;
  float spring = 30000;    // N/m, the drive along the joint's Y
  float damper = 1500;     // N s/m
  float travel = 0.15f;    // m, the linear limit
  bool suspension = true;  // false: Y locked
};

// A headless world with its physics and small scene builders. Every builder's objects join the
// simulation at the next step (the scene's lifecycle point).
class PhysicsTest : public ::testing::Test {
 protected:
  World world;
  PhysicsWorld& physics = PhysicsWorld::of(world);
  static constexpr float kDt = 0.02f;

  void SetUp() override { log::memory().clear(); }

  // Advances n physics steps (one per frame).
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) world.frame(kDt);
  }
  // Runs the lifecycle so new components are simulated, without stepping.
  void settle() { world.scene().flushLifecycle(); }

  GameObject& makeGround(float top = 0.0f, Vec3 size = {200, 1, 200}) {
    GameObject& g = world.scene().createObject("Ground");
    g.tag = "Ground";
    g.transform().setPosition({0, top - size.y * 0.5f, 0});
    g.addComponent<BoxCollider>().setSize(size);
    return g;
  }
  GameObject& makeBox(const std::string& name, Vec3 pos, Vec3 size, float mass) {
    GameObject& g = world.scene().createObject(name);
    g.transform().setPosition(pos);
    g.addComponent<BoxCollider>().setSize(size);
    if (mass > 0) g.addComponent<RigidBody>().setMass(mass);
    return g;
  }
  GameObject& makeSphere(const std::string& name, Vec3 pos, float radius, float mass) {
    GameObject& g = world.scene().createObject(name);
    g.transform().setPosition(pos);
    g.addComponent<SphereCollider>().setRadius(radius);
    if (mass > 0) g.addComponent<RigidBody>().setMass(mass);
    return g;
  }

  // A bike-like rig: a chassis box and two sphere wheels, each on a configurable joint that lets
  // it spin about X and spring along Y (limited travel with a stiff limit spring, a softer drive).
  struct Bike {
    GameObject* chassis;
    GameObject* front;
    GameObject* rear;
    RigidBody* body;
    RigidBody* frontBody;
    RigidBody* rearBody;
    ConfigurableJoint* frontJoint;
    ConfigurableJoint* rearJoint;
  };
  Bike makeBike(const BikeSizes& s = {}) {
    Bike b{};
    const float axleY = s.position.y + s.wheelRadius;
    b.chassis = &world.scene().createObject("Bike");
    b.chassis->transform().setPosition({s.position.x, axleY + 0.35f, s.position.z});
    b.chassis->addComponent<BoxCollider>().setSize({0.4f, 0.4f, 1.6f});
    b.body = &b.chassis->addComponent<RigidBody>();
    b.body->setMass(s.chassisMass);
    b.body->setMaxAngularVelocity(kInfinity);
    // Two wheels in line cannot stand by themselves; the game's lean control holds the roll, here
    // a frozen roll about the heading (world Z) does.
    b.body->setConstraints(RigidbodyConstraints::FreezeRotationZ);
    auto wheel = [&](const char* name, float z, GameObject*& obj, RigidBody*& rb, ConfigurableJoint*& j) {
      obj = &world.scene().createObject(name);
      obj->transform().setPosition({s.position.x, axleY, s.position.z + z});
      obj->addComponent<SphereCollider>().setRadius(s.wheelRadius);
      rb = &obj->addComponent<RigidBody>();
      rb->setMass(s.wheelMass);
      rb->setMaxAngularVelocity(kInfinity);
      j = &obj->addComponent<ConfigurableJoint>();
      j->setConnectedBody(b.body);
      j->setXMotion(ConfigurableJointMotion::Locked);
      j->setZMotion(ConfigurableJointMotion::Locked);
      j->setAngularXMotion(ConfigurableJointMotion::Free);
      j->setAngularYMotion(ConfigurableJointMotion::Locked);
      j->setAngularZMotion(ConfigurableJointMotion::Locked);
      if (s.suspension) {
        j->setYMotion(ConfigurableJointMotion::Limited);
        j->setLinearLimit({s.travel, 0, 0});
        j->setLinearLimitSpring({10000, 500});
        j->setYDrive({s.spring, s.damper, kInfinity});
      } else {
        j->setYMotion(ConfigurableJointMotion::Locked);
      }
    };
    wheel("FrontWheel", s.wheelBase * 0.5f, b.front, b.frontBody, b.frontJoint);
    wheel("RearWheel", -s.wheelBase * 0.5f, b.rear, b.rearBody, b.rearJoint);
    return b;
  }

  int warnings(std::string_view text) const { return log::memory().count(text); }
};

}  // namespace physics_test
