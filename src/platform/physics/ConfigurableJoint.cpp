/*
 * Holds a joint's settings and passes changes on to the simulated joint behind state_, which
 * exists only while the joint is registered. How far a change reaches depends on the setting:
 * anchors, connected body and swapped roles rebuild the joint, axes renew only its angular
 * reference, and motions, limits, drives and pose targets are applied in place. Target velocities
 * only wake the joint, and projection settings are just stored. Without a state the setters still
 * check and keep their values.
 */
#include "platform/physics/ConfigurableJoint.hpp"

#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/detail/PhysicsWorldImpl.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace platform {

namespace {
// Checks for NaN and infinity only. The range is left to each setter, because the X limits may be
// negative and the others may not.
bool finiteLimit(const SoftJointLimit& l) {
  return std::isfinite(l.limit) && std::isfinite(l.bounciness) && std::isfinite(l.contactDistance);
}
// A negative spring or damper is refused too: it would push away from the rest position or add
// speed instead of taking it out.
bool finiteSpring(const SoftJointLimitSpring& s) {
  return std::isfinite(s.spring) && std::isfinite(s.damper) && s.spring >= 0 && s.damper >= 0;
}
}  // namespace

// Settings are listed by hand, so a new field must be added here too, or copies would silently get
// its default. state_ is left out and stays null until the copy is enabled itself.
ConfigurableJoint::ConfigurableJoint(const ConfigurableJoint& o)
    : Component(o),
      connectedBody_(o.connectedBody_),
      anchor_(o.anchor_),
      connectedAnchor_(o.connectedAnchor_),
      autoConfigureConnectedAnchor_(o.autoConfigureConnectedAnchor_),
      axis_(o.axis_),
      secondaryAxis_(o.secondaryAxis_),
      configuredInWorldSpace_(o.configuredInWorldSpace_),
      swapBodies_(o.swapBodies_),
      linearLimit_(o.linearLimit_),
      linearLimitSpring_(o.linearLimitSpring_),
      lowAngularXLimit_(o.lowAngularXLimit_),
      highAngularXLimit_(o.highAngularXLimit_),
      angularYLimit_(o.angularYLimit_),
      angularZLimit_(o.angularZLimit_),
      angularXLimitSpring_(o.angularXLimitSpring_),
      angularYZLimitSpring_(o.angularYZLimitSpring_),
      rotationDriveMode_(o.rotationDriveMode_),
      targetPosition_(o.targetPosition_),
      targetVelocity_(o.targetVelocity_),
      targetRotation_(o.targetRotation_),
      targetAngularVelocity_(o.targetAngularVelocity_),
      projectionMode_(o.projectionMode_),
      projectionDistance_(o.projectionDistance_),
      projectionAngle_(o.projectionAngle_),
      enablePreprocessing_(o.enablePreprocessing_) {
  // Arrays cannot be copied in the initializer list. Motions 0 to 2 are linear and 3 to 5 angular;
  // drives 0 to 2 are linear, 3 is angular X, 4 is angular YZ and 5 is slerp.
  for (int i = 0; i < 6; ++i) {
    motion_[i] = o.motion_[i];
    drives_[i] = o.drives_[i];
  }
}

ConfigurableJoint::~ConfigurableJoint() {
  if (state_) state_->world->removeJoint(*this);
}

void ConfigurableJoint::onEnable() { PhysicsWorld::of(world()).impl().addJoint(*this); }

void ConfigurableJoint::onDisable() {
  if (state_) state_->world->removeJoint(*this);
}

// The heavy path: the joint is built anew and the bodies' present pose becomes its zero. Use
// refreshLimits() for settings that must keep the reference.
void ConfigurableJoint::rebuild() {
  if (!state_) return;
  state_->build();
  state_->wake();
}

// The light path: limits and drives are applied to the existing joint, so its zero pose survives.
// The wake lets a joint at rest respond to the new values.
void ConfigurableJoint::refreshLimits() {
  if (!state_) return;
  state_->applyLimitsAndDrives();
  state_->wake();
}

void ConfigurableJoint::setConnectedBody(RigidBody* body) {
  // A null body ties the joint to the world.
  connectedBody_ = Ref<RigidBody>(body);
  rebuild();
}

void ConfigurableJoint::setAnchor(const Vec3& a) {
  if (!a.isFinite()) {
    log::warn("ConfigurableJoint on '{}': refused a non-finite anchor", gameObject().name);
    return;
  }
  anchor_ = a;
  rebuild();
}

Vec3 ConfigurableJoint::connectedAnchor() const { return connectedAnchor_; }

void ConfigurableJoint::setConnectedAnchor(const Vec3& a) {
  if (!a.isFinite()) {
    log::warn("ConfigurableJoint on '{}': refused a non-finite connected anchor", gameObject().name);
    return;
  }
  connectedAnchor_ = a;
  // Must be cleared before rebuild(), or the build would derive the connected anchor again in
  // place of the one just given.
  autoConfigureConnectedAnchor_ = false;
  rebuild();
}

void ConfigurableJoint::setAutoConfigureConnectedAnchor(bool on) {
  autoConfigureConnectedAnchor_ = on;
  rebuild();
}

namespace {
bool validPair(const Vec3& a, const Vec3& s) {
  return a.isFinite() && s.isFinite() && a.sqrLength() > 1e-12f && Vec3::cross(a.normalized(), s).sqrLength() > 1e-10f;
}
}  // namespace

void ConfigurableJoint::setAxis(const Vec3& a) {
  // A near-zero axis has no direction, and the normalized() below relies on this check.
  if (!a.isFinite() || a.sqrLength() <= 1e-12f) {
    log::warn("ConfigurableJoint on '{}': refused axis ({}, {}, {})", gameObject().name, a.x, a.y, a.z);
    return;
  }
  // Stored first, so that the pair is judged with the new axis.
  axis_ = a;
  if (!validPair(axis_, secondaryAxis_)) {
    // Keep a usable frame: a secondary axis along the axis would leave Y undefined.
    const Vec3 n = a.normalized();
    // Picks a direction well away from the axis: an axis along Y has |n.y| = 1 and gets forward,
    // while one along X has 0 and gets up. The switch at 0.9 is about 26 degrees from vertical.
    secondaryAxis_ = std::fabs(n.y) < 0.9f ? Vec3::up() : Vec3::forward();
    log::warn("ConfigurableJoint on '{}': secondary axis was parallel to the new axis; it is now ({}, {}, {})",
              gameObject().name, secondaryAxis_.x, secondaryAxis_.y, secondaryAxis_.z);
  }
  // Runs even when the axis is unchanged. An early return for an equal value would break callers
  // that set the same axis again to hold a new orientation.
  if (state_) {
    state_->resetAngularReference();
    state_->wake();
  }
}

void ConfigurableJoint::setSecondaryAxis(const Vec3& a) {
  // A bad value is refused here rather than replaced as in setAxis(), so the stored pair stays as
  // it was.
  if (!validPair(axis_, a)) {
    log::warn("ConfigurableJoint on '{}': refused secondary axis ({}, {}, {}) (zero or along the axis)",
              gameObject().name, a.x, a.y, a.z);
    return;
  }
  secondaryAxis_ = a;
  if (state_) {
    state_->resetAngularReference();
    state_->wake();
  }
}

// The stored axes keep their numbers but are now read in the other space, so the angular reference
// has to be taken again.
void ConfigurableJoint::setConfiguredInWorldSpace(bool on) {
  configuredInWorldSpace_ = on;
  if (state_) {
    state_->resetAngularReference();
    state_->wake();
  }
}

void ConfigurableJoint::setSwapBodies(bool on) {
  // Without this return, setting the same value would rebuild the joint and move its zero to the
  // current pose.
  if (swapBodies_ == on) return;
  swapBodies_ = on;
  rebuild();
}

void ConfigurableJoint::setMotion(int i, ConfigurableJointMotion m) {
  motion_[i] = m;
  refreshLimits();
}

void ConfigurableJoint::setDrive(int i, const JointDrive& d) {
  // maximumForce is tested with isnan, not isfinite, because infinity means no limit and is the
  // default. NaN needs its own test, since NaN < 0 is false.
  if (!std::isfinite(d.positionSpring) || !std::isfinite(d.positionDamper) || std::isnan(d.maximumForce) ||
      d.positionSpring < 0 || d.positionDamper < 0 || d.maximumForce < 0) {
    log::warn("ConfigurableJoint on '{}': refused drive (spring {}, damper {}, maximum force {})", gameObject().name,
              d.positionSpring, d.positionDamper, d.maximumForce);
    return;
  }
  drives_[i] = d;
  refreshLimits();
}

// Makes one setter for each limit: check is an expression on the parameter l, and #fn puts the
// setter's name in the warning. A refused value leaves the old limit in force.
#define EMPINA_JOINT_LIMIT_SETTER(fn, member, check)                                                  \
  void ConfigurableJoint::fn(const SoftJointLimit& l) {                                               \
    if (!finiteLimit(l) || !(check)) {                                                                \
      log::warn("ConfigurableJoint on '{}': refused limit {} in " #fn, gameObject().name, l.limit);   \
      return;                                                                                         \
    }                                                                                                 \
    member = l;                                                                                       \
    refreshLimits();                                                                                  \
  }
// The linear limit has no upper bound. X has separate low and high limits and so takes signed
// degrees, while Y and Z take one size for both directions: -45 is accepted for low X but refused
// for Y.
EMPINA_JOINT_LIMIT_SETTER(setLinearLimit, linearLimit_, l.limit >= 0)
EMPINA_JOINT_LIMIT_SETTER(setLowAngularXLimit, lowAngularXLimit_, l.limit >= -180 && l.limit <= 180)
EMPINA_JOINT_LIMIT_SETTER(setHighAngularXLimit, highAngularXLimit_, l.limit >= -180 && l.limit <= 180)
EMPINA_JOINT_LIMIT_SETTER(setAngularYLimit, angularYLimit_, l.limit >= 0 && l.limit <= 180)
EMPINA_JOINT_LIMIT_SETTER(setAngularZLimit, angularZLimit_, l.limit >= 0 && l.limit <= 180)
#undef EMPINA_JOINT_LIMIT_SETTER

#define EMPINA_JOINT_SPRING_SETTER(fn, member)                                                              \
  void ConfigurableJoint::fn(const SoftJointLimitSpring& s) {                                               \
    if (!finiteSpring(s)) {                                                                                 \
      log::warn("ConfigurableJoint on '{}': refused limit spring ({}, {}) in " #fn, gameObject().name, s.spring, \
                s.damper);                                                                                  \
      return;                                                                                               \
    }                                                                                                       \
    member = s;                                                                                             \
    refreshLimits();                                                                                        \
  }
EMPINA_JOINT_SPRING_SETTER(setLinearLimitSpring, linearLimitSpring_)
EMPINA_JOINT_SPRING_SETTER(setAngularXLimitSpring, angularXLimitSpring_)
EMPINA_JOINT_SPRING_SETTER(setAngularYZLimitSpring, angularYZLimitSpring_)
#undef EMPINA_JOINT_SPRING_SETTER

void ConfigurableJoint::setRotationDriveMode(RotationDriveMode m) {
  // Changes which angular drives apply, so they are set up again in place without moving the
  // reference.
  rotationDriveMode_ = m;
  refreshLimits();
}

void ConfigurableJoint::setTargetPosition(const Vec3& p) {
  if (!p.isFinite()) {
    log::warn("ConfigurableJoint on '{}': refused a non-finite target position", gameObject().name);
    return;
  }
  targetPosition_ = p;
  refreshLimits();
}

void ConfigurableJoint::setTargetVelocity(const Vec3& v) {
  if (!v.isFinite()) {
    log::warn("ConfigurableJoint on '{}': refused a non-finite target velocity", gameObject().name);
    return;
  }
  // Compared before the assignment, while the old value is still there. Waking only on a real
  // change lets a joint that gets the same velocity every frame come to rest.
  if (state_ && !(v == targetVelocity_)) state_->wake();
  targetVelocity_ = v;
}

void ConfigurableJoint::setTargetRotation(const Quat& q) {
  if (!q.isFinite()) {
    log::warn("ConfigurableJoint on '{}': refused a non-finite target rotation", gameObject().name);
    return;
  }
  // Stored at unit length, so a scaled quaternion gives the same target as its unit form.
  targetRotation_ = q.normalized();
  refreshLimits();
}

void ConfigurableJoint::setTargetAngularVelocity(const Vec3& w) {
  if (!w.isFinite()) {
    log::warn("ConfigurableJoint on '{}': refused a non-finite target angular velocity", gameObject().name);
    return;
  }
  if (state_ && !(w == targetAngularVelocity_)) state_->wake();
  targetAngularVelocity_ = w;
}

// The projection setters neither rebuild nor wake the joint, so a joint at rest is not disturbed
// by them.
void ConfigurableJoint::setProjectionMode(JointProjectionMode m) { projectionMode_ = m; }

void ConfigurableJoint::setProjectionDistance(float metres) {
  if (!std::isfinite(metres) || metres < 0) {
    log::warn("ConfigurableJoint on '{}': refused projection distance {}", gameObject().name, metres);
    return;
  }
  projectionDistance_ = metres;
}

void ConfigurableJoint::setProjectionAngle(float degrees) {
  if (!std::isfinite(degrees) || degrees < 0) {
    log::warn("ConfigurableJoint on '{}': refused projection angle {}", gameObject().name, degrees);
    return;
  }
  projectionAngle_ = degrees;
}

Vec3 ConfigurableJoint::currentPosition() const {
  if (!state_ || !state_->constraint) return {};
  auto& c = *state_->constraint;
  // Bullet caches the pivot offsets, so they are computed from the bodies' present transforms
  // before being read. Otherwise the result could lag behind a body moved since the last step.
  c.calculateTransforms();
  return {c.getRelativePivotPosition(0), c.getRelativePivotPosition(1), c.getRelativePivotPosition(2)};
}

// Radians, unlike the limits, which are set in degrees. A Bullet angle of 0.3 about X is returned
// as -0.3, and a joint without a constraint reads zero on each axis.
Vec3 ConfigurableJoint::currentAngles() const {
  if (!state_ || !state_->constraint) return {};
  auto& c = *state_->constraint;
  c.calculateTransforms();
  // Bullet's angles are those of the inverse rotation (see JointState).
  return {-c.getAngle(0), -c.getAngle(1), -c.getAngle(2)};
}

}  // namespace platform
