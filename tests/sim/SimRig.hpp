#pragma once
// A bare bike for the controller's logic tests: a chassis body without gravity or drag, a free
// rear wheel body and a front wheel body, with tuning chosen so that forces and states can be
// worked out by hand. Touch controls sit on it (the keyboard path stays off) unless asked.
#include "platform/core/Curve.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/ConfigurableJoint.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/scene/Transform.hpp"
#include "sim/MotoController.hpp"
#include "sim/TouchControlsMarker.hpp"
#include "support/TestWorld.hpp"

namespace simtest {

struct RigOptions {
  platform::Vec3 position{0, 50, 0};
  platform::Quat rotation = platform::Quat::identity();
  bool touchControls = true;
  float chassisMass = 100;
  float wheelRadius = 0.25f;
};

struct Rig {
  platform::GameObject* root = nullptr;
  TarvoScripts::MotoController* m = nullptr;
  platform::RigidBody* body = nullptr;
  platform::GameObject* front = nullptr;
  platform::RigidBody* frontBody = nullptr;
  platform::GameObject* rear = nullptr;
  platform::RigidBody* rearBody = nullptr;

  // Holds the chassis at a velocity (world) for the next step.
  void setSpeed(float forward) const { body->setVelocity(root->transform().forward() * forward); }
};

inline platform::RigidBody& freeBody(platform::GameObject& g, float mass) {
  auto& b = g.addComponent<platform::RigidBody>();
  b.setMass(mass);
  b.setUseGravity(false);
  b.setDrag(0);
  b.setAngularDrag(0);
  return b;
}

inline Rig makeRig(testing_support::TestWorld& w, const RigOptions& o = {}) {
  using namespace platform;
  Rig r;
  Scene& s = w.scene();
  GameObject& root = s.createObject("Rig");
  root.layer = PhysicsWorld::kIgnoreRaycastLayer;
  root.transform().setPositionAndRotation(o.position, o.rotation);
  r.root = &root;
  r.body = &freeBody(root, o.chassisMass);
  auto& box = root.addComponent<BoxCollider>();
  box.setCenter({0, 0.5f, 0});
  box.setSize({0.3f, 0.4f, 1.0f});

  // The wheels are bodies of their own, away from the chassis and free of joints, so the
  // forces the step puts on them can be read from their velocities.
  GameObject& front = s.createObject("Front");
  front.layer = PhysicsWorld::kIgnoreRaycastLayer;
  front.transform().setPosition(o.position + Vec3{3, 0, 0});
  r.frontBody = &freeBody(front, 10);
  front.addComponent<SphereCollider>().setRadius(o.wheelRadius);
  r.front = &front;
  GameObject& rear = s.createObject("Rear");
  rear.layer = PhysicsWorld::kIgnoreRaycastLayer;
  rear.transform().setPosition(o.position + Vec3{-3, 0, 0});
  r.rearBody = &freeBody(rear, 10);
  rear.addComponent<SphereCollider>().setRadius(o.wheelRadius);
  r.rear = &rear;

  auto& m = root.addComponent<TarvoScripts::MotoController>();
  m.engineSettings.numOfGears = 5;
  m.engineSettings.torque = 50;
  m.engineSettings.accelerationCurve = Curve::constant(0);
  m.engineSettings.topSpeed = 33;
  m.engineSettings.reversingSpeed = 2;
  m.motoGeometry.fPhysicsWheel = &front;
  m.motoGeometry.rPhysicsWheel = &rear;
  m.steerAngle = Curve::constant(20);
  m.steerControls = {3, 3};
  m.leanCurve = Curve::linear(-1, -30, 1, 30);
  m.axisAngle = 10;
  m.centerOfMassOffset = {0, 0.3f, -0.2f};
  m.airTimeSettings.freestyle = false;
  m.airTimeSettings.heightThreshold = 3;
  m.airTimeSettings.airTimeRotationSensitivity = 1;
  m.airTimeSettings.groundSnapSensitivity = 2;
  r.m = &m;
  if (o.touchControls) root.addComponent<TarvoScripts::TouchControlsMarker>();
  return r;
}

// Throttle or brake held as the touch buttons give them: raw 2 or -2, axis at `axis`.
inline void hold(TarvoScripts::MotoController& m, float raw, float axis) {
  m.rawCustomAccelerationAxis = raw;
  m.customAccelerationAxis = axis;
}

}  // namespace simtest
