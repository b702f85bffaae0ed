#pragma once
#include "platform/core/Quat.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/physics/JointTypes.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {

class RigidBody;
namespace detail {
class PhysicsWorldImpl;
struct BodyState;
struct ColliderState;
struct JointState;
}

// A six-axis joint between the RigidBody on its own object and connectedBody (empty: the
// world). The joint frame sits at `anchor` on this body, its X along `axis`, its Y along
// `secondaryAxis` (made orthogonal to X) and Z = X x Y. Each of the three linear and three
// angular axes is Locked, Limited or Free, and may be driven by a spring toward a target.
//
// The joint's reference (the pose where every axis reads zero) is the two bodies' relative
// pose when the joint is built. Setting the axis or secondary axis again, even to the same
// value, takes the two bodies' current relative orientation as the new angular reference and
// keeps the linear one: a steered wheel whose world rotation is set and whose axis is then
// set again is held steered. Anchor and connected body changes rebuild the joint with the
// current pose as reference (the connected anchor re-derived when auto-configured); motions,
// limits, drives and targets change in place.
//
// Linear coordinates are this body's anchor relative to the connected anchor, measured along
// the connected body's joint axes; angular ones are this body's rotation relative to the
// connected body's frame (Euler X, Y, Z; the Y limit must stay within +-90 degrees). With
// swapBodies the two roles exchange, which reverses the targets' sense.
//
// Drives on single axes (xDrive, yDrive, zDrive, angularXDrive, angularYZDrive) run as springs
// inside the solver; the slerp drive and a limit spring are applied by the physics at every
// substep. Every setter takes effect at once; a NaN or infinite value (other than an
// unlimited maximumForce) is refused with a warning.
class ConfigurableJoint : public Component {
 public:
  ConfigurableJoint() = default;
  // Copies settings and the connected body Ref, never the simulation handle.
  ConfigurableJoint(const ConfigurableJoint& o);
  ~ConfigurableJoint() override;

  Ref<RigidBody> connectedBody() const { return connectedBody_; }
  void setConnectedBody(RigidBody* body);

  // Local frame of this object (metres, scaled by the object's scale).
  Vec3 anchor() const { return anchor_; }
  void setAnchor(const Vec3& a);
  // Local frame of the connected body's object, or world when there is none.
  Vec3 connectedAnchor() const;
  void setConnectedAnchor(const Vec3& a);
  // Default true: the connected anchor is the point that lies at `anchor` when the joint is
  // built (and whenever anchor or connected body change).
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void setAutoConfigureConnectedAnchor(bool on);

  // Local directions of this object (world when configuredInWorldSpace); need not be unit.
  // Default (1,0,0) and (0,1,0). A zero or parallel pair is refused with a warning.
  Vec3 axis() const { return axis_; }
  void setAxis(const Vec3& a);
  Vec3 secondaryAxis() const { return secondaryAxis_; }
  void setSecondaryAxis(const Vec3& a);
  bool configuredInWorldSpace() const { return configuredInWorldSpace_; }
  void setConfiguredInWorldSpace(bool on);
  bool swapBodies() const { return swapBodies_; }
  void setSwapBodies(bool on);

  ConfigurableJointMotion xMotion() const { return motion_[0]; }
  ConfigurableJointMotion yMotion() const { return motion_[1]; }
  ConfigurableJointMotion zMotion() const { return motion_[2]; }
  ConfigurableJointMotion angularXMotion() const { return motion_[3]; }
  ConfigurableJointMotion angularYMotion() const { return motion_[4]; }
  ConfigurableJointMotion angularZMotion() const { return motion_[5]; }
  void setXMotion(ConfigurableJointMotion m) { setMotion(0, m); }
  void setYMotion(ConfigurableJointMotion m) { setMotion(1, m); }
  void setZMotion(ConfigurableJointMotion m) { setMotion(2, m); }
  void setAngularXMotion(ConfigurableJointMotion m) { setMotion(3, m); }
  void setAngularYMotion(ConfigurableJointMotion m) { setMotion(4, m); }
  void setAngularZMotion(ConfigurableJointMotion m) { setMotion(5, m); }

  // Metres, >= 0.
  SoftJointLimit linearLimit() const { return linearLimit_; }
  void setLinearLimit(const SoftJointLimit& l);
  SoftJointLimitSpring linearLimitSpring() const { return linearLimitSpring_; }
  void setLinearLimitSpring(const SoftJointLimitSpring& s);
  // Degrees, -180..180, low <= high: this body's turn about the joint's X axis.
  SoftJointLimit lowAngularXLimit() const { return lowAngularXLimit_; }
  void setLowAngularXLimit(const SoftJointLimit& l);
  SoftJointLimit highAngularXLimit() const { return highAngularXLimit_; }
  void setHighAngularXLimit(const SoftJointLimit& l);
  // Degrees, 0..90 (+-limit) for Y; 0..180 for Z.
  SoftJointLimit angularYLimit() const { return angularYLimit_; }
  void setAngularYLimit(const SoftJointLimit& l);
  SoftJointLimit angularZLimit() const { return angularZLimit_; }
  void setAngularZLimit(const SoftJointLimit& l);
  SoftJointLimitSpring angularXLimitSpring() const { return angularXLimitSpring_; }
  void setAngularXLimitSpring(const SoftJointLimitSpring& s);
  SoftJointLimitSpring angularYZLimitSpring() const { return angularYZLimitSpring_; }
  void setAngularYZLimitSpring(const SoftJointLimitSpring& s);

  JointDrive xDrive() const { return drives_[0]; }
  JointDrive yDrive() const { return drives_[1]; }
  JointDrive zDrive() const { return drives_[2]; }
  JointDrive angularXDrive() const { return drives_[3]; }
  JointDrive angularYZDrive() const { return drives_[4]; }
  JointDrive slerpDrive() const { return drives_[5]; }
  void setXDrive(const JointDrive& d) { setDrive(0, d); }
  void setYDrive(const JointDrive& d) { setDrive(1, d); }
  void setZDrive(const JointDrive& d) { setDrive(2, d); }
  void setAngularXDrive(const JointDrive& d) { setDrive(3, d); }
  void setAngularYZDrive(const JointDrive& d) { setDrive(4, d); }
  void setSlerpDrive(const JointDrive& d) { setDrive(5, d); }
  RotationDriveMode rotationDriveMode() const { return rotationDriveMode_; }
  void setRotationDriveMode(RotationDriveMode m);

  // Joint-space targets: metres and m/s along the joint axes; a rotation of this body
  // relative to the reference, and rad/s about the joint axes.
  Vec3 targetPosition() const { return targetPosition_; }
  void setTargetPosition(const Vec3& p);
  Vec3 targetVelocity() const { return targetVelocity_; }
  void setTargetVelocity(const Vec3& v);
  Quat targetRotation() const { return targetRotation_; }
  void setTargetRotation(const Quat& q);
  Vec3 targetAngularVelocity() const { return targetAngularVelocity_; }
  void setTargetAngularVelocity(const Vec3& w);

  // PositionAndRotation: after each step, a joint stretched further than projectionDistance
  // (metres) along its locked linear axes, or (with all three angular axes locked) twisted
  // further than projectionAngle (degrees), has this body moved back to that distance or angle.
  JointProjectionMode projectionMode() const { return projectionMode_; }
  void setProjectionMode(JointProjectionMode m);
  float projectionDistance() const { return projectionDistance_; }
  void setProjectionDistance(float metres);
  float projectionAngle() const { return projectionAngle_; }
  void setProjectionAngle(float degrees);
  // Kept as a setting for scene data; the solver has no preprocessing pass to switch.
  bool enablePreprocessing() const { return enablePreprocessing_; }
  void setEnablePreprocessing(bool on) { enablePreprocessing_ = on; }

  // Current joint coordinates (zero while not simulated): metres along X, Y, Z and radians
  // about X, Y, Z, in the sense described above.
  Vec3 currentPosition() const;
  Vec3 currentAngles() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend class detail::PhysicsWorldImpl;
  friend struct detail::BodyState;
  friend struct detail::ColliderState;
  friend struct detail::JointState;
  void setMotion(int index, ConfigurableJointMotion m);
  void setDrive(int index, const JointDrive& d);
  void rebuild();
  void refreshLimits();

  Ref<RigidBody> connectedBody_;
  Vec3 anchor_{};
  Vec3 connectedAnchor_{};
  bool autoConfigureConnectedAnchor_ = true;
  Vec3 axis_{1, 0, 0};
  Vec3 secondaryAxis_{0, 1, 0};
  bool configuredInWorldSpace_ = false;
  bool swapBodies_ = false;
  ConfigurableJointMotion motion_[6] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                        ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                        ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
  SoftJointLimit linearLimit_{};
  SoftJointLimitSpring linearLimitSpring_{};
  SoftJointLimit lowAngularXLimit_{};
  SoftJointLimit highAngularXLimit_{};
  SoftJointLimit angularYLimit_{};
  SoftJointLimit angularZLimit_{};
  SoftJointLimitSpring angularXLimitSpring_{};
  SoftJointLimitSpring angularYZLimitSpring_{};
  JointDrive drives_[6] = {{0, 0, kInfinity}, {0, 0, kInfinity}, {0, 0, kInfinity},
                           {0, 0, kInfinity}, {0, 0, kInfinity}, {0, 0, kInfinity}};
  RotationDriveMode rotationDriveMode_ = RotationDriveMode::XAndYZ;
  Vec3 targetPosition_{};
  Vec3 targetVelocity_{};
  Quat targetRotation_{};
  Vec3 targetAngularVelocity_{};
  JointProjectionMode projectionMode_ = JointProjectionMode::None;
  float projectionDistance_ = 0.1f;
  float projectionAngle_ = 180.0f;
  bool enablePreprocessing_ = true;
  detail::JointState* state_ = nullptr;  // owned by the PhysicsWorld while enabled
};

}  // namespace platform
