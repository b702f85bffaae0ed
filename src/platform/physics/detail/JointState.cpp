/*
 * Turns one joint component's settings into a Bullet 6-DOF spring constraint and keeps it acting
 * while the world steps. build() picks the two bodies, works out the joint frames in unscaled
 * object space and gives the constraint to the dynamics world, and applyLimitsAndDrives() fills in
 * its limits and springs. In a step, beforeSolve() renews whatever depends on the bodies' motion
 * ahead of each solve, and project() pulls back locked axes that have drifted once the substeps
 * are done. Without a constraint, the methods that work on it return at once, so a joint can wait
 * unbuilt until its bodies are simulated.
 */
#include "platform/physics/detail/JointState.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/detail/AxleConstraint.hpp"
#include "platform/physics/detail/BodyState.hpp"
#include "platform/physics/detail/PhysicsWorldImpl.hpp"
#include "platform/scene/GameObject.hpp"

namespace platform::detail {

namespace {
using Motion = ConfigurableJointMotion;
// Bullet's Euler decomposition needs the middle (Y) angle inside +-90 degrees.
constexpr float kMaxYLimitDeg = 89.5f;
constexpr btScalar kFreeLo = 1, kFreeHi = -1;  // lo > hi: no limit

// The axes are the matrix's columns: x is the main axis, z is perpendicular to both inputs, and y
// is the secondary axis straightened to a right angle with x. Axis (1,0,0) with secondary (0,1,0)
// gives the identity. The inputs must not be zero or parallel, as z would then have no direction.
btMatrix3x3 basisFrom(const Vec3& axis, const Vec3& secondary) {
  const btVector3 x = toBt(axis).normalized();
  btVector3 z = x.cross(toBt(secondary));
  z.normalize();
  const btVector3 y = z.cross(x);
  return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

// The Bullet body's own frame (centre of mass, principal axes) as seen from the object. Callers
// apply its inverse to take a frame from object space to the space Bullet wants.
btTransform toBodyFrame(const BodyState& b) { return btTransform(toBt(b.principal), toBt(b.com)); }

btVector3 pointVelocity(const btRigidBody& rb, const btVector3& p) {
  return rb.getLinearVelocity() + rb.getAngularVelocity().cross(p - rb.getCenterOfMassPosition());
}

// Bullet's linear coordinate `i` of the joint (this body's anchor relative to the connected
// one along the connected frame's axes), worked out as its calculateTransforms does.
btScalar relativePivot(const btGeneric6DofSpring2Constraint& c, int i) {
  // Gives one linear coordinate without the Euler angles that calculateTransforms also works out,
  // which a linear limit has no use for.
  const btTransform a = c.getRigidBodyA().getCenterOfMassTransform() * c.getFrameOffsetA();
  const btTransform b = c.getRigidBodyB().getCenterOfMassTransform() * c.getFrameOffsetB();
  const btVector3 d = a.getBasis().inverse() * (b.getOrigin() - a.getOrigin());
  return d[i];
}

// Rotation vector (axis x angle, radians) of a quaternion, the short way round.
btVector3 rotationVector(btQuaternion q) {
  // q and -q are the same rotation; the one with w >= 0 has an angle of at most 180 degrees.
  if (q.w() < 0) q = -q;
  const btVector3 v(q.x(), q.y(), q.z());
  const btScalar s = v.length();
  // For a tiny angle the vector part is the axis times half the angle, so doubling it is enough
  // and avoids dividing by zero.
  if (s < 1e-9f) return v * 2.0f;
  // s is the sine of half the angle and w its cosine. For 90 degrees about Z, both are 0.707,
  // atan2 gives 0.785 and the result is 1.571 along Z.
  return v * (2.0f * std::atan2(s, q.w()) / s);
}
}  // namespace

// btTransform's default constructor leaves its numbers unset, so both frames start as identity.
// The constraint itself comes only with build().
JointState::JointState(PhysicsWorldImpl& w, ConfigurableJoint& c, uint64_t id_) : world(&w), component(&c), id(id_) {
  frameSelf.setIdentity();
  frameOther.setIdentity();
}

// Unhooks the joint from the dynamics world and from both bodies' lists, so these must still be
// alive when a joint state dies.
JointState::~JointState() { destroy(); }

BodyState* JointState::bodyA() const { return component->swapBodies() ? self : other; }
BodyState* JointState::bodyB() const { return component->swapBodies() ? other : self; }

// Bullet wants frames relative to the centre of mass. With the centre at (0,1,0), unturned
// principal axes and an anchor at (0,3,0), the result lies at (0,2,0). A null side is the world,
// where the kept frame already is in world coordinates.
btTransform JointState::frameA() const {
  BodyState* a = bodyA();
  const btTransform& f = component->swapBodies() ? frameSelf : frameOther;
  return a ? toBodyFrame(*a).inverse() * f : f;
}

btTransform JointState::frameB() const {
  BodyState* b = bodyB();
  const btTransform& f = component->swapBodies() ? frameOther : frameSelf;
  return b ? toBodyFrame(*b).inverse() * f : f;
}

// Always starts afresh and may return unbuilt when a body is not simulated yet;
// PhysicsWorldImpl::rebuildJointsOf tries again when one arrives. The component's settings are
// read here, so the poses at this moment fix what counts as zero angle.
void JointState::build() {
  destroy();
  auto* own = component->gameObject().getComponent<RigidBody>();
  BodyState* s = own ? own->state_ : nullptr;
  if (!s || !s->inWorld) {
    // Only a missing RigidBody is worth a warning, and only once per joint; a body that exists but
    // is not in the world yet is an ordinary wait.
    if (!own && !warnedNoBody) {
      warnedNoBody = true;
      log::warn("ConfigurableJoint on '{}' has no RigidBody on its object; the joint does nothing until one is added",
                component->gameObject().name);
    }
    return;
  }
  BodyState* o = nullptr;
  if (RigidBody* cb = component->connectedBody_.get()) {
    if (!cb->state_ || !cb->state_->inWorld) return;  // waits for the connected body
    o = cb->state_;
    if (o == s) {
      log::warn("ConfigurableJoint on '{}' is connected to its own body; joined to the world instead",
                component->gameObject().name);
      o = nullptr;
    }
  }
  self = s;
  other = o;

  const btTransform selfPose = self->objectTransform();
  const btTransform otherPose = other ? other->objectTransform() : btTransform::getIdentity();
  const Vec3 selfScale = self->component->transform().lossyScale();
  const Vec3 otherScale = other ? other->component->transform().lossyScale() : Vec3::one();
  // Anchors are given in scaled local units and the frames are unscaled: anchor (1,0,0) on an
  // object scaled by 2 lies at (2,0,0).
  const btVector3 anchorLocal = toBt(Vec3::scale(component->anchor_, selfScale));
  // Puts the connected anchor where this body's anchor is now. The other side's scale is divided
  // out because it is multiplied in again below; an axis with zero scale keeps its value, as it
  // cannot be divided.
  if (component->autoConfigureConnectedAnchor_) {
    const btVector3 inOther = otherPose.inverse() * (selfPose * anchorLocal);
    auto unscale = [](float v, float s) { return s != 0 ? v / s : v; };
    component->connectedAnchor_ = {unscale(inOther.x(), otherScale.x), unscale(inOther.y(), otherScale.y),
                                   unscale(inOther.z(), otherScale.z)};
  }
  frameSelf.setOrigin(anchorLocal);
  frameOther.setOrigin(toBt(Vec3::scale(component->connectedAnchor_, otherScale)));

  constraint.reset();
  // Bullet needs a body on both sides, so its shared fixed body takes the place of the world.
  btRigidBody& ra = bodyA() ? *bodyA()->rb : btTypedConstraint::getFixedBody();
  btRigidBody& rb = bodyB() ? *bodyB()->rb : btTypedConstraint::getFixedBody();
  // The identity frames are replaced by resetAngularReference() below, which needs the constraint
  // to exist because updateFrames() does nothing without one. The rotation order must match the
  // matrixToEulerXYZ call in targetEuler().
  constraint = std::make_unique<AxleConstraint>(ra, rb, btTransform::getIdentity(), btTransform::getIdentity(), RO_XYZ);
  self->joints.push_back(this);
  if (other) other->joints.push_back(this);
  resetAngularReference();
  applyLimitsAndDrives();
  // The true switches off collision between the two joined bodies.
  world->dynamics->addConstraint(constraint.get(), true);
}

void JointState::destroy() {
  if (!constraint) return;
  // The dynamics world and the bodies' lists hold plain pointers, so they must let go before the
  // constraint is freed.
  world->dynamics->removeConstraint(constraint.get());
  for (BodyState* b : {self, other})
    if (b) std::erase(b->joints, this);
  constraint.reset();
  self = other = nullptr;
}

// Makes both joint frames coincide in world space as the bodies stand now, so the present relative
// orientation reads as angle zero for limits and drives.
void JointState::resetAngularReference() {
  if (!self) return;
  Vec3 a = component->axis_, s = component->secondaryAxis_;
  const btTransform selfPose = self->objectTransform();
  const btTransform otherPose = other ? other->objectTransform() : btTransform::getIdentity();
  // World axes are brought into this object's frame; for a pure rotation the transpose is the
  // inverse.
  if (component->configuredInWorldSpace_) {
    const btMatrix3x3 inv = selfPose.getBasis().transpose();
    a = fromBt(inv * toBt(a));
    s = fromBt(inv * toBt(s));
  }
  const btMatrix3x3 basis = basisFrom(a, s);
  frameSelf.setBasis(basis);
  // The other body's rotation times this gives self rotation times basis, which is the world
  // orientation of this side's frame as well.
  frameOther.setBasis(otherPose.getBasis().transpose() * selfPose.getBasis() * basis);
  updateFrames();
}

// frameA() and frameB() take in each body's centre of mass and principal axes, so this has to run
// again whenever those change.
void JointState::updateFrames() {
  if (!constraint) return;
  constraint->setFrames(frameA(), frameB());
}

void JointState::wake() {
  // The true forces activation, which Bullet otherwise skips for kinematic bodies.
  for (BodyState* b : {self, other})
    if (b && b->inWorld) b->rb->activate(true);
}

// Hard limits go to Bullet here. An axis with a soft limit is left free, since beforeSolve() holds
// it with a spring once it is past the edge.
void JointState::applyLimitsAndDrives() {
  if (!constraint) return;
  const ConfigurableJoint& j = *component;
  btGeneric6DofSpring2Constraint& c = *constraint;
  for (int i = 0; i < 3; ++i) {
    const Motion m = j.motion_[i];
    if (m == Motion::Locked) {
      c.setLimit(i, 0, 0);
    } else if (m == Motion::Limited && j.linearLimitSpring_.spring <= 0) {
      c.setLimit(i, -j.linearLimit_.limit, j.linearLimit_.limit);
    } else {
      c.setLimit(i, kFreeLo, kFreeHi);
    }
    c.setBounce(i, j.linearLimit_.bounciness);
  }
  const float d2r = kDeg2Rad;
  // Takes degrees and hands Bullet radians. With the flip for X below, a range of -20 to 60
  // degrees is passed in as -60 to 20.
  const auto angular = [&](int i, Motion m, float lo, float hi, bool soft, float bounce) {
    if (m == Motion::Locked)
      c.setLimit(i, 0, 0);
    else if (m == Motion::Limited && !soft)
      c.setLimit(i, lo * d2r, hi * d2r);
    else
      c.setLimit(i, kFreeLo, kFreeHi);
    c.setBounce(i, bounce);
  };
  // Bullet measures angles the other way round (the Euler angles of the inverse relative
  // rotation), so the X range flips; Y and Z are symmetric.
  angular(3, j.motion_[3], -j.highAngularXLimit_.limit, -j.lowAngularXLimit_.limit, j.angularXLimitSpring_.spring > 0,
          j.highAngularXLimit_.bounciness);
  const float y = std::min(j.angularYLimit_.limit, kMaxYLimitDeg);
  angular(4, j.motion_[4], -y, y, j.angularYZLimitSpring_.spring > 0, j.angularYLimit_.bounciness);
  angular(5, j.motion_[5], -j.angularZLimit_.limit, j.angularZLimit_.limit, j.angularYZLimitSpring_.spring > 0,
          j.angularZLimit_.bounciness);
  // The more demanding body decides for this joint: 6 and 20 give 20.
  int iterations = self ? self->component->solverIterations() : 6;
  if (other) iterations = std::max(iterations, other->component->solverIterations());
  c.setOverrideNumSolverIterations(iterations);
  // Joints for which changesEachSubstep() is false get their springs only from this call, because
  // beforeSolve() then returns early in every substep.
  beforeSolve(0);
}

// Must agree with beforeSolve(): anything there that reads poses or speeds, or pushes on its own,
// has to give true here, or it would stay as it was at setup.
bool JointState::changesEachSubstep() const {
  const ConfigurableJoint& j = *component;
  const bool slerp = j.rotationDriveMode_ == RotationDriveMode::Slerp;
  // The slerp drive is not a Bullet spring but an impulse worked out afresh each time.
  if (slerp && (j.drives_[5].positionSpring > 0 || j.drives_[5].positionDamper > 0)) return true;
  for (int i = 0; i < 6; ++i) {
    const bool rot = i >= 3;
    const Motion m = j.motion_[i];
    if (m == Motion::Locked) continue;
    // Each linear axis has its own drive, angular X uses drive 3, and angular Y and Z share drive
    // 4. Drive 5 is the slerp drive, which replaces 3 and 4 in slerp mode.
    const JointDrive& d = rot ? (i == 3 ? j.drives_[3] : j.drives_[4]) : j.drives_[i];
    const bool driven = !(rot && slerp) && (d.positionSpring > 0 || d.positionDamper > 0);
    // A capped drive depends on the current position and speed.
    if (driven && std::isfinite(d.maximumForce)) return true;
    // So does a soft limit.
    if (m == Motion::Limited) {
      const SoftJointLimitSpring& ls = !rot ? j.linearLimitSpring_ : (i == 3 ? j.angularXLimitSpring_ : j.angularYZLimitSpring_);
      if (ls.spring > 0) return true;
    }
    // A target velocity pushes at every substep.
    const btScalar vt = rot ? toBt(j.targetAngularVelocity_)[i - 3] : toBt(j.targetVelocity_)[i];
    if (driven && vt != 0 && d.positionDamper > 0) return true;
  }
  return false;
}

// The target is compared by value, so code that sets it need not drop the cached angles.
const btVector3& JointState::targetEuler() {
  const Quat& q = component->targetRotation_;
  if (!haveTargetEuler || !(q.x == eulerOf.x && q.y == eulerOf.y && q.z == eulerOf.z && q.w == eulerOf.w)) {
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(toBt(q)), cachedTargetEuler);
    eulerOf = q;
    haveTargetEuler = true;
  }
  return cachedTargetEuler;
}

void JointState::beforeSolve(btScalar h) {
  if (!constraint) return;
  // Springs that depend on nothing but the settings keep what applyLimitsAndDrives gave them.
  if (h > 0 && !changesEachSubstep()) return;
  const ConfigurableJoint& j = *component;
  btGeneric6DofSpring2Constraint& c = *constraint;
  const btRigidBody& ra = c.getRigidBodyA();
  const btRigidBody& rb = c.getRigidBodyB();
  // These are references into the constraint, so they show fresh values once calculate() has run;
  // before that they hold those of an earlier calculation.
  const btTransform& ta = c.getCalculatedTransformA();
  const btTransform& tb = c.getCalculatedTransformB();
  // The joint's frames and coordinates depend on the poses only, so they are worked out once,
  // and only when an axis needs more than its linear position.
  bool calculated = false;
  const auto calculate = [&] {
    if (!calculated) c.calculateTransforms();
    calculated = true;
  };

  const bool slerp = j.rotationDriveMode_ == RotationDriveMode::Slerp;
  // In slerp mode the angular axes have no drive of their own, so this zero target carries no
  // weight, not even when a soft limit is mixed in.
  const btVector3 euler = slerp ? btVector3(0, 0, 0) : targetEuler();

  for (int i = 0; i < 6; ++i) {
    const bool rot = i >= 3;
    const Motion m = j.motion_[i];
    const JointDrive& d = rot ? (i == 3 ? j.drives_[3] : j.drives_[4]) : j.drives_[i];
    const bool driven = m != Motion::Locked && !(rot && slerp) && (d.positionSpring > 0 || d.positionDamper > 0);
    const btScalar vt = rot ? toBt(j.targetAngularVelocity_)[i - 3] : toBt(j.targetVelocity_)[i];
    // An infinite maximum force means no cap.
    const bool capped = driven && std::isfinite(d.maximumForce);
    const bool pushed = h > 0 && driven && vt != 0 && d.positionDamper > 0;
    const bool needsX = capped || m == Motion::Limited;
    const bool needsMotion = capped || pushed;
    if (needsMotion || (rot && needsX)) calculate();
    btScalar x = 0, v = 0;
    btVector3 axis(0, 0, 0);
    if (needsMotion || (rot && needsX)) {
      x = rot ? c.getAngle(i - 3) : c.getRelativePivotPosition(i);
      axis = rot ? c.getAxis(i - 3) : ta.getBasis().getColumn(i);
      // Speed of B's anchor relative to A's along the axis, or B's spin relative to A's for an
      // angular axis.
      v = rot ? (rb.getAngularVelocity() - ra.getAngularVelocity()).dot(axis)
              : (pointVelocity(rb, tb.getOrigin()) - pointVelocity(ra, ta.getOrigin())).dot(axis);
    } else if (needsX) {
      x = relativePivot(c, i);
    }

    btScalar kd = driven ? d.positionSpring : 0, cd = driven ? d.positionDamper : 0;
    const btScalar eqd = rot ? euler[i - 3] : toBt(j.targetPosition_)[i];
    if (capped) {
      // The sizes are added, so f is never below the real force. Spring 100 at 0.5 off target and
      // damper 10 at speed error 1 give 60; a cap of 30 then halves both.
      const btScalar f = std::fabs(kd * (x - eqd)) + std::fabs(cd * (v - vt));
      if (f > d.maximumForce && f > 0) {
        const btScalar s = d.maximumForce / f;
        kd *= s;
        cd *= s;
      }
    }
    btScalar k = kd, damp = cd, eq = eqd;
    // A soft limit: past it, its spring joins the drive's (their equilibrium weighted by stiffness).
    if (m == Motion::Limited) {
      const SoftJointLimitSpring* ls = nullptr;
      btScalar lo = 0, hi = 0;
      if (!rot) {
        ls = &j.linearLimitSpring_;
        lo = -j.linearLimit_.limit;
        hi = j.linearLimit_.limit;
      } else if (i == 3) {
        ls = &j.angularXLimitSpring_;
        lo = -j.highAngularXLimit_.limit * kDeg2Rad;
        hi = -j.lowAngularXLimit_.limit * kDeg2Rad;
      } else {
        ls = &j.angularYZLimitSpring_;
        const float l = i == 4 ? std::min(j.angularYLimit_.limit, kMaxYLimitDeg) : j.angularZLimit_.limit;
        lo = -l * kDeg2Rad;
        hi = l * kDeg2Rad;
      }
      if (ls->spring > 0 && (x < lo || x > hi)) {
        const btScalar edge = x < lo ? lo : hi;
        // Two springs act like one with the summed stiffness. Drive 100 toward 0 and limit spring
        // 300 with its edge at 0.5 give stiffness 400 toward 0.375. Without a drive the target is
        // the edge itself.
        eq = (kd * eqd + ls->spring * edge) / (kd + ls->spring);
        k = kd + ls->spring;
        damp = cd + ls->damper;
      }
    }
    if (k > 0 || damp > 0) {
      c.enableSpring(i, true);
      // The false keeps Bullet from lowering stiffness and damping on its own, so the values act
      // as set.
      c.setStiffness(i, k, false);
      c.setDamping(i, damp, false);
      c.setEquilibriumPoint(i, eq);
    } else {
      // An earlier substep may have switched the spring on, for example while a soft limit was
      // exceeded.
      c.enableSpring(i, false);
    }
    // The damper pulls toward the target velocity: Bullet's spring damps toward rest, the rest
    // of damper x target velocity is a steady push added here.
    if (pushed && cd > 0) {
      // With damper 10 and target velocity 2 the push is 20, and Bullet's damping cancels it
      // exactly when the speed reaches 2.
      btScalar f = cd * vt;
      if (std::isfinite(d.maximumForce)) f = std::clamp<btScalar>(f, -d.maximumForce, d.maximumForce);
      btRigidBody& ma = const_cast<btRigidBody&>(ra);
      btRigidBody& mb = const_cast<btRigidBody&>(rb);
      if (rot) {
        mb.applyTorqueImpulse(axis * (f * h));
        ma.applyTorqueImpulse(axis * (-f * h));
      } else {
        // Equal and opposite impulses at the two anchors, with offsets taken from each centre of
        // mass.
        mb.applyImpulse(axis * (f * h), tb.getOrigin() - mb.getCenterOfMassPosition());
        ma.applyImpulse(axis * (-f * h), ta.getOrigin() - ma.getCenterOfMassPosition());
      }
    }
  }

  const JointDrive& sd = j.drives_[5];
  if (h > 0 && slerp && (sd.positionSpring > 0 || sd.positionDamper > 0)) {
    calculate();
    // Implicit spring-damper on the relative rotation (stable for any stiffness):
    // (1 + (h^2 k + h c) K) u' = u + h k K theta, L = h k theta - (h^2 k + h c) u'.
    const btQuaternion qa = ta.getRotation(), qb = tb.getRotation();
    const btQuaternion desired = qa * toBt(j.targetRotation_);
    // The world-space turn that would bring B from where it is to the desired orientation.
    const btVector3 theta = rotationVector(desired * qb.inverse());
    const btVector3 wt = btMatrix3x3(qa) * toBt(j.targetAngularVelocity_);
    const btVector3 u = rb.getAngularVelocity() - ra.getAngularVelocity() - wt;
    // Relative spin gained per unit of angular impulse; a side with infinite mass adds nothing.
    btMatrix3x3 K = ra.getInvInertiaTensorWorld() + rb.getInvInertiaTensorWorld();
    const btScalar k = sd.positionSpring, cdamp = sd.positionDamper;
    const btScalar g = h * h * k + h * cdamp;
    btMatrix3x3 M = K.scaled(btVector3(g, g, g));
    M[0][0] += 1;
    M[1][1] += 1;
    M[2][2] += 1;
    const btVector3 up = M.inverse() * (u + K * (theta * (h * k)));
    // One-dimensional check: K 1, h 0.1, k 100, c 10, theta 0.1 and u 0 give g 2, u' 0.333 and L
    // 0.333, which is just the impulse that produces u'.
    btVector3 L = theta * (h * k) - up * g;
    if (std::isfinite(sd.maximumForce)) {
      // The limit is a torque and L an impulse, hence the factor h.
      const btScalar cap = sd.maximumForce * h;
      if (L.length() > cap) L *= cap / L.length();
    }
    const_cast<btRigidBody&>(rb).applyTorqueImpulse(L);
    const_cast<btRigidBody&>(ra).applyTorqueImpulse(-L);
  }
}

// Moves only this joint's own body, never the connected one, and leaves the permitted distance or
// angle in place.
void JointState::project() {
  if (!constraint || component->projectionMode_ != JointProjectionMode::PositionAndRotation) return;
  const btGeneric6DofSpring2Constraint& c = *constraint;
  // The joint frames and linear coordinates as calculateTransforms works them out; the projection
  // needs no Euler angles.
  const btTransform ta = c.getRigidBodyA().getCenterOfMassTransform() * c.getFrameOffsetA();
  const btTransform tb = c.getRigidBodyB().getCenterOfMassTransform() * c.getFrameOffsetB();
  const btVector3 diff = ta.getBasis().inverse() * (tb.getOrigin() - ta.getOrigin());
  const bool selfIsB = bodyB() == self;
  btRigidBody& mine = *self->rb;
  btVector3 err(0, 0, 0);
  for (int i = 0; i < 3; ++i)
    if (component->motion_[i] == Motion::Locked) err += ta.getBasis().getColumn(i) * diff[i];
  const btScalar len = err.length();
  btTransform frame = mine.getWorldTransform();
  bool moved = false;
  if (len > component->projectionDistance_ && len > 0) {
    // An error of 0.3 with a projection distance of 0.1 is moved back by 0.2.
    const btVector3 fix = err * (1 - component->projectionDistance_ / len);
    frame.setOrigin(frame.getOrigin() + (selfIsB ? -fix : fix));
    moved = true;
  }
  // With an angular axis free or limited, the rotation between the frames would include turning
  // that is allowed, so all three must be locked.
  if (component->motion_[3] == Motion::Locked && component->motion_[4] == Motion::Locked &&
      component->motion_[5] == Motion::Locked) {
    const btQuaternion qa = ta.getRotation();
    const btQuaternion qb = tb.getRotation();
    // The rotation that carries this body's joint frame onto the other side's, whichever of
    // Bullet's sides it is on.
    const btVector3 rv = rotationVector(selfIsB ? qa * qb.inverse() : qb * qa.inverse());
    const btScalar angle = rv.length() * kRad2Deg;
    if (angle > component->projectionAngle_ && angle > 0) {
      // 10 degrees off with 4 permitted turns back by 0.6 of the error. The turn is about the
      // centre of mass, as the frame's origin is left alone.
      const btVector3 turn = rv * (1 - component->projectionAngle_ / angle);
      const btQuaternion q(turn.normalized(), turn.length());
      frame.setRotation((q * frame.getRotation()).normalized());
      moved = true;
    }
  }
  if (moved) self->teleport(frame);
}

}  // namespace platform::detail
