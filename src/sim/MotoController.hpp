#pragma once
#include <vector>

#include "platform/core/Curve.hpp"
#include "platform/core/Quat.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/physics/ConfigurableJoint.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Sequence.hpp"
#include "platform/ui/Text.hpp"
#include "sim/AirTimeSettings.hpp"
#include "sim/EngineSettings.hpp"
#include "sim/MotoGeometry.hpp"
#include "sim/WheelFrictionSettings.hpp"

namespace TarvoScripts {

// The simulation of the ridden bike, on its root object beside the chassis rigid body. Its
// public fields are the shared state of the riding scene: the riding controls write the input
// axes and wheelie flags, the rider, camera and sound read the state. Once per physics step it
// turns the inputs into forces on the chassis and wheel bodies; once per frame, unless touch
// controls sit on the same object, it reads the keyboard into the inputs.
class MotoController : public platform::Component {
 public:
  // Group of on-screen stunt buttons: shown while currentSpeed >= 1.
  platform::Ref<platform::GameObject> botaomanobras;
  EngineSettings engineSettings;
  MotoGeometry motoGeometry;
  WheelFrictionSettings wheelFrictionSettings;
  // Speed (units per second) to the full-lock steering angle in degrees.
  platform::Curve steerAngle;
  // x: sensitivity, y: gravity of the steering and lean axes' smoothing, per second.
  platform::Vec2 steerControls;
  // Lean input (-1..1) to a lean angle in degrees.
  platform::Curve leanCurve;
  // Tilt of the handlebar and front wheel per unit of steering, degrees.
  float axisAngle = 0;
  // Centre of mass of the chassis in its local frame while riding normally, metres.
  platform::Vec3 centerOfMassOffset;
  bool isReversing = false;
  bool isAirborne = false;
  bool stuntMode = false;
  platform::Ref<platform::RigidBody> rb;
  platform::Ref<platform::RigidBody> fWheelRb;
  platform::Ref<platform::RigidBody> secondaryFWheelRb;
  platform::Ref<platform::RigidBody> rWheelRb;
  float yawSine = 0;
  float yawCosine = 0;
  // Lean angle in degrees added to the chassis roll.
  float turnLeanAmount = 0;
  // Scratch record of the step's downward ray casts.
  platform::RaycastHit groundHit;
  float customSteerAxis = 0;
  float customLeanAxis = 0;
  float customAccelerationAxis = 0;
  // Keyboard -1..1; touch controls -2, 0 or 2 (above 1 enables the front wheelie).
  float rawCustomAccelerationAxis = 0;
  float currentTopSpeed = 0;
  float pickUpSpeed = 0;
  platform::Quat handlesRestRotation;
  platform::Ref<platform::ConfigurableJoint> fWheelJoint;
  platform::Ref<platform::ConfigurableJoint> secondaryFWheelJoint;
  platform::Ref<platform::ConfigurableJoint> rWheelJoint;
  bool groundConformity = false;
  float conformedRoll = 0;
  platform::Vec3 lastVelocity;
  // Front wheel body's change of velocity per second over the last step, world, units/s².
  platform::Vec3 deceleration;
  platform::Vec3 lastDeceleration;
  AirTimeSettings airTimeSettings;
  int computedGear = 0;
  int previousComputedGear = 0;
  bool gearEngaged = false;
  bool wheelieInput = false;
  bool wheelieInputCopy = false;
  bool wheelieInputRear = false;
  bool wheelieInputRearCopy = false;
  float wheeliePower = 0;
  std::vector<platform::Ref<platform::GameObject>> cameraSwitchView;
  // Height below the chassis origin of the first centre of mass, metres.
  float wheelieFactor = 0.4f;
  platform::Ref<platform::Text> textVelocityBike;
  // Length of the chassis velocity, units per second.
  float currentSpeed = 0;
  // Group holding the leave-the-bike control: shown while currentSpeed < 1.
  platform::Ref<platform::GameObject> ativaoudesativasair;
  bool rl = false;

  MotoController() = default;
  MotoController(const MotoController&) = default;

  void onCreate() override;
  void onStart() override;
  void onFixedUpdate() override;
  void onUpdate() override;

  // Cuts the rear-wheel torque for `time` seconds of game time while the gear changes.
  platform::Sequence ShiftGear(float time);

  // Gear band model: q = (speed + n) / n; the gear is floor(q) limited to 0..n (an infinite or
  // undefined q gives 0) and the ratio the part of q past it, limited to 0..1.
  static void computeGear(float speed, int numOfGears, int& gear, float& ratio);
  // The speed readout for `speed` (units per second) in `gear`: "N" in green below 1, else the
  // rounded speed, "  KM" and the gear in brackets, in white.
  static void showSpeed(platform::Text& text, float speed, int gear);

 private:
  // Steps of the physics step, in their order (MotoController.cpp, MotoControllerAir.cpp).
  void steerFrontWheel(platform::GameObject* wheel, platform::ConfigurableJoint* joint, float pitch, float yaw);
  void updateReadout();
  void updateCenterOfMass();
  void updateGear();
  void applyDrive();
  void updateHandlebarAndVisualWheels();
  void placeVisualWheel(platform::GameObject* visual, platform::GameObject* physics);
  void applyFriction();
  void dampSideways(platform::GameObject* wheel, platform::RigidBody* body, const platform::Vec2& friction);
  void detectAirborne();
  void controlOrientation();
  void recordDeceleration();
  void applyWheelies();
  bool secondPairSet() const;
  bool castDown(const platform::Vec3& origin);
};

}  // namespace TarvoScripts
