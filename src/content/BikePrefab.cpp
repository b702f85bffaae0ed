/*
 * Assembles a rideable bike from a tuning: one chassis body, two wheels and a swingarm linked by
 * joints, plus the objects that carry its look. The front wheel and the swingarm are jointed to
 * the chassis, the rear wheel to the swingarm, so the load path follows that chain. The physics
 * objects, pivots and crash group are made first, because the controller, the status and the
 * suspension manager are then given pointers to them. BikeParts collects the same pointers for the
 * caller, and spawnBike uses them to add the meshes once the skeleton stands.
 */
#include "content/BikePrefab.hpp"

#include <cmath>
#include <memory>

#include "platform/core/Log.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/ConfigurableJoint.hpp"
#include "platform/physics/PhysicsMaterial.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/FallRecovery.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/scene/Transform.hpp"
#include "rider/MotoStatus.hpp"
#include "sim/MotoController.hpp"
#include "sim/MotoSuspensionManager.hpp"

namespace content {

using platform::ConfigurableJoint;
using platform::ConfigurableJointMotion;
using platform::GameObject;
using platform::Quat;
using platform::RigidBody;
using platform::Vec3;

namespace {

// Builder::part copies its parent's layer, so meshes hung on these objects later land on this
// layer too.
constexpr int kBikeLayer = platform::PhysicsWorld::kIgnoreRaycastLayer;

// Sets the layer by hand on each new object and places it in the parent's frame. Only the position
// is set; callers that need a rest rotation, such as the bar and fork, set it afterwards.
GameObject& child(platform::Scene& scene, GameObject& parent, const char* name, const Vec3& localPosition) {
  GameObject& g = scene.createObject(name, &parent);
  g.layer = kBikeLayer;
  g.transform().setLocalPosition(localPosition);
  return g;
}

// Must run before joint() on the same object or on one that connects to it, since joints link
// bodies. Chassis, wheels and swingarm all receive the same iteration count.
RigidBody& body(GameObject& g, float mass, float drag, float angularDrag, int iterations) {
  auto& b = g.addComponent<RigidBody>();
  b.setMass(mass);
  b.setDrag(drag);
  b.setAngularDrag(angularDrag);
  b.setSolverIterations(iterations);
  return b;
}

// Every axis locked except those named free; the suspension manager frees the travel axes.
ConfigurableJoint& joint(GameObject& g, RigidBody& connected, const BikeTuning& t, bool spinFree) {
  auto& j = g.addComponent<ConfigurableJoint>();
  j.setConnectedBody(&connected);
  // The anchor is the object's own origin, so the place given to child() decides where the joint
  // sits: the wheel centre for a wheel, the pivot for the swingarm. X runs across the bike, along
  // the axle.
  j.setAnchor({0, 0, 0});
  j.setAxis({1, 0, 0});
  j.setSecondaryAxis({0, 1, 0});
  j.setXMotion(ConfigurableJointMotion::Locked);
  j.setYMotion(ConfigurableJointMotion::Locked);
  j.setZMotion(ConfigurableJointMotion::Locked);
  // Both wheels pass true and can roll about X. The swingarm passes false and starts fully locked.
  j.setAngularXMotion(spinFree ? ConfigurableJointMotion::Free : ConfigurableJointMotion::Locked);
  j.setAngularYMotion(ConfigurableJointMotion::Locked);
  j.setAngularZMotion(ConfigurableJointMotion::Locked);
  j.setProjectionMode(platform::JointProjectionMode::PositionAndRotation);
  j.setProjectionDistance(t.suspension.jointProjectionDistance);
  j.setProjectionAngle(t.suspension.jointProjectionAngle);
  return j;
}

}  // namespace

BikeParts buildBike(platform::Scene& scene, const BikeTuning& t, const Vec3& position, float yawDegrees) {
  BikeParts parts;
  GameObject& root = scene.createObject("Moto");
  root.tag = "Motos";
  root.layer = kBikeLayer;
  // The chassis origin lies on the axle line, one wheel radius above the ground point given.
  const float axleHeight = t.wheels.radius - (t.wheels.front.y + t.wheels.rear.y) * 0.5f;
  // Worked example: with a radius of 0.3 and both axles at y = 0.1 in the chassis frame,
  // axleHeight is 0.3 - 0.1 = 0.2. The wheel centres then lie 0.2 + 0.1 = 0.3 above the given
  // point, so the tyres just touch it.
  root.transform().setPositionAndRotation(position + Vec3{0, axleHeight, 0}, Quat::euler(0, yawDegrees, 0));
  parts.root = &root;

  const int iterations = t.chassis.solverIterations;
  RigidBody& chassis = body(root, t.chassis.mass, t.chassis.drag, t.chassis.angularDrag, iterations);
  auto& box = root.addComponent<platform::BoxCollider>();
  box.setCenter(t.chassis.boxCenter);
  box.setSize(t.chassis.boxSize);
  // The rider's body is part of the chassis: it is what hits the ground in a fall, and it gives
  // the chassis the pitch inertia of a bike with its rider.
  GameObject& rider = child(scene, root, "RiderCollider", t.chassis.riderCenter);
  auto& capsule = rider.addComponent<platform::CapsuleCollider>();
  capsule.setRadius(t.chassis.riderRadius);
  capsule.setHeight(t.chassis.riderHeight);
  capsule.setDirection(1);

  GameObject& nose = child(scene, root, "Farol", t.noseBox.center);
  nose.addComponent<platform::BoxCollider>().setSize(t.noseBox.size);

  // Each wheel has its own material, as front and rear friction differ. The tuning's pairs hold
  // static friction in x and dynamic friction in y.
  auto frontMaterial = std::make_shared<platform::PhysicsMaterial>();
  auto rearMaterial = std::make_shared<platform::PhysicsMaterial>();
  frontMaterial->staticFriction = t.friction.fFriction.x;
  frontMaterial->dynamicFriction = t.friction.fFriction.y;
  rearMaterial->staticFriction = t.friction.rFriction.x;
  rearMaterial->dynamicFriction = t.friction.rFriction.y;
  frontMaterial->bounciness = rearMaterial->bounciness = t.friction.bounciness;

  GameObject& front = child(scene, root, "FrontWheelPhysics", t.wheels.front);
  body(front, t.wheels.mass, t.wheels.drag, t.wheels.angularDrag, iterations);
  auto& frontSphere = front.addComponent<platform::SphereCollider>();
  frontSphere.setRadius(t.wheels.radius);
  frontSphere.material = frontMaterial;
  // The front wheel connects straight to the chassis, so this joint carries both the wheel's spin
  // and the front suspension.
  joint(front, chassis, t, true);
  parts.frontWheel = &front;

  GameObject& arm = child(scene, root, "Swingarm", t.swingarm.pivot);
  // The reference is kept because the rear wheel's joint needs this body, not the chassis.
  RigidBody& armBody = body(arm, t.swingarm.mass, t.swingarm.drag, t.swingarm.angularDrag, iterations);
  joint(arm, chassis, t, false);
  parts.swingarm = &arm;

  // A child of the root, not of the swingarm: only the joint below ties the wheel to the arm.
  GameObject& rear = child(scene, root, "RearWheelPhysics", t.wheels.rear);
  body(rear, t.wheels.mass, t.wheels.drag, t.wheels.angularDrag, iterations);
  auto& rearSphere = rear.addComponent<platform::SphereCollider>();
  rearSphere.setRadius(t.wheels.radius);
  rearSphere.material = rearMaterial;
  joint(rear, armBody, t, true);
  parts.rearWheel = &rear;

  // Steering turns about the chassis' vertical; the rest pose leans the bar and fork back by
  // the rake that the head and the front axle make.
  const Vec3 headToAxle = t.wheels.front - t.look.steeringHead;
  // The y is negated because the axle lies below the head. With the head at y 0.6, z 0.4 and the
  // axle at y 0, z 0.7, this is atan2(0.3, 0.6), about 26.6 degrees. Turning by -rake about X
  // makes the object's local down point from the head to the axle.
  const float rake = std::atan2(headToAxle.z, -headToAxle.y) * platform::kRad2Deg;
  GameObject& bar = child(scene, root, "Handlebar", t.look.steeringHead);
  bar.transform().setLocalRotation(Quat::euler(-rake, 0, 0));
  parts.handlebar = &bar;
  GameObject& fork = child(scene, root, "Fork", t.look.steeringHead);
  fork.transform().setLocalRotation(Quat::euler(-rake, 0, 0));
  parts.fork = &fork;

  GameObject& pivot = child(scene, root, "FrontWheelVisual", t.wheels.front);
  // Must stay the pivot's first child: the trail style finds the rim as child 0 and hangs tyre
  // knobs on it.
  child(scene, pivot, "FrontRim", {0, 0, 0});
  parts.frontVisualWheel = &pivot;
  // Hung on the physics wheel itself, so it turns and travels with that body without any copying
  // of poses.
  parts.rearVisualWheel = &child(scene, rear, "RearWheelVisual", {0, 0, 0});

  // The shock runs from its frame mount down to the swingarm; its pivot is the upper mount.
  const Vec3 shockTop = t.swingarm.pivot + Vec3{0, 0.42f, -0.08f};
  parts.rearShock = &child(scene, root, "RearShock", shockTop);
  parts.bodywork = &child(scene, root, "Bodywork", {0, 0, 0});

  GameObject& crash = child(scene, root, "CrashColliders", {0, 0, 0});
  for (size_t i = 0; i < t.crashBoxes.size(); ++i) {
    GameObject& c = child(scene, crash, "CrashBox", t.crashBoxes[i].center);
    auto& b = c.addComponent<platform::BoxCollider>();
    b.setSize(t.crashBoxes[i].size);
  }
  // Switched off once its boxes are in place. The status receives this group below as its inactive
  // colliders.
  crash.setActive(false);
  parts.crashColliders = &crash;

  auto& m = root.addComponent<TarvoScripts::MotoController>();
  // The settings are copied whole, then gear and ratio are zeroed, so whatever the tuning holds
  // for those two has no effect at the start.
  m.engineSettings = t.engine;
  m.engineSettings.currentGear = 0;
  m.engineSettings.gearRatio = 0;
  m.motoGeometry.handles = &bar;
  m.motoGeometry.fVisualWheel = &pivot;
  m.motoGeometry.fPhysicsWheel = &front;
  m.motoGeometry.rPhysicsWheel = &rear;
  // The very material objects the wheel spheres use, so a change made through either pointer shows
  // in both.
  m.wheelFrictionSettings.fPhysicMaterial = frontMaterial;
  m.wheelFrictionSettings.rPhysicMaterial = rearMaterial;
  m.wheelFrictionSettings.fFriction = t.friction.fFriction;
  m.wheelFrictionSettings.rFriction = t.friction.rFriction;
  m.steerAngle = t.controller.steerAngle;
  m.steerControls = t.controller.steerControls;
  m.leanCurve = t.controller.leanCurve;
  m.axisAngle = t.controller.axisAngle;
  m.centerOfMassOffset = t.controller.centerOfMassOffset;
  m.groundConformity = t.controller.groundConformity;
  m.wheelieFactor = t.controller.wheelieFactor;
  m.airTimeSettings = t.airTime;
  parts.controller = &m;

  // The rider's status: a crash needs the scene's ragdoll template, set by the scene.
  auto& status = root.addComponent<TarvoScripts::MotoStatus>();
  status.impactThreshold = t.impactThreshold;
  status.inactiveColliders = &crash;
  parts.status = &status;

  auto& s = root.addComponent<TarvoScripts::MotoSuspensionManager>();
  s.enable = t.suspension.enable;
  s.fSuspension = &front;
  // The swingarm rather than the rear wheel, because the arm owns the joint to the chassis. At the
  // front the wheel owns that joint, so the wheel itself is passed.
  s.rSuspension = &arm;
  s.frontSpring = t.suspension.frontSpring;
  s.frontDamper = t.suspension.frontDamper;
  s.rearSpring = t.suspension.rearSpring;
  s.rearDamper = t.suspension.rearDamper;
  s.frontSuspensionMesh = &fork;
  s.spring = parts.rearShock;
  parts.suspension = &s;
  // A bike ridden off the map comes back on the ground rather than falling for ever.
  root.addComponent<platform::FallRecovery>();
  return parts;
}

BikeParts spawnBike(platform::Scene& scene, const std::string& fileName, const Vec3& position, float yawDegrees) {
  const std::string path = bikeTuningPath(fileName);
  std::optional<BikeTuning> tuning = loadBikeTuning(path);
  // Returns before any object is created, so the scene is unchanged and every pointer is null;
  // callers can test root.
  if (!tuning) return {};
  BikeParts parts = buildBike(scene, *tuning, position, yawDegrees);
  // Has to follow buildBike, as the meshes hang on the objects it made.
  addBikeLook(scene, parts, *tuning);
  platform::log::info("Bike {} built from {}", tuning->name, path);
  return parts;
}

}  // namespace content
