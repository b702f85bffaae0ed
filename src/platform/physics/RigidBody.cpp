/*
 * Holds a body's settings and passes them to Bullet while the body is simulated. The pointer
 * state_ splits nearly every method: when it is null, setters only store into the fields and
 * getters answer from those fields or the Transform; when it is set, changes also go to the live
 * Bullet body, and pose and velocities are read back from it. Enabling hands the body to the
 * world's physics and disabling takes it out. Forces and kinematic targets are only gathered here,
 * for the next physics step to use.
 */
#include "platform/physics/RigidBody.hpp"

#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/detail/PhysicsWorldImpl.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace platform {

using detail::fromBt;
using detail::toBt;

namespace {
// Returns true in every case, so a setter can chain it after its finite test with && and leave in
// the same statement; the warning is logged only when that test fails.
bool refuse(const RigidBody& b, const char* what) {
  log::warn("RigidBody on '{}': refused a non-finite {}; the body is left as it was", b.gameObject().name, what);
  return true;
}
}  // namespace

// Velocities are read through the getters, because the fields of a simulated source may be stale;
// state_ stays null, so the copy starts unsimulated.
RigidBody::RigidBody(const RigidBody& o)
    : Component(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_),
      customCenterOfMass_(o.customCenterOfMass_),
      centerOfMass_(o.centerOfMass_),
      maxAngularVelocity_(o.maxAngularVelocity_),
      constraints_(o.constraints_),
      solverIterations_(o.solverIterations_),
      velocity_(o.velocity()),
      angularVelocity_(o.angularVelocity()) {}

RigidBody::~RigidBody() {
  if (state_) state_->world->removeBody(*this);
}

void RigidBody::onEnable() { PhysicsWorld::of(world()).impl().addBody(*this); }

void RigidBody::onDisable() {
  if (state_) state_->world->removeBody(*this);
}

// Inertia grows linearly with mass, so the moments for 1 kg are kept and scaled: 0.1 per kg at 20
// kg gives 2.
void RigidBody::setMass(float kg) {
  if (!std::isfinite(kg) || kg <= 0) {
    log::warn("RigidBody on '{}': refused mass {} (needs a finite value above 0); it stays {}", gameObject().name, kg,
              mass_);
    return;
  }
  mass_ = kg;
  if (state_) {
    state_->inertia = state_->unitInertia * kg;
    state_->applyMass();
    state_->rb->activate(true);
  }
}

// NaN needs its own test because d < 0 is false for it; infinity passes.
void RigidBody::setDrag(float d) {
  if (std::isnan(d) || d < 0) {
    log::warn("RigidBody on '{}': refused drag {} (needs 0 or more)", gameObject().name, d);
    return;
  }
  drag_ = d;
  if (state_) state_->applySettings();
}

void RigidBody::setAngularDrag(float d) {
  if (std::isnan(d) || d < 0) {
    log::warn("RigidBody on '{}': refused angular drag {} (needs 0 or more)", gameObject().name, d);
    return;
  }
  angularDrag_ = d;
  if (state_) state_->applySettings();
}

void RigidBody::setUseGravity(bool on) {
  useGravity_ = on;
  if (state_) {
    state_->applySettings();
    state_->rb->activate(true);
  }
}

void RigidBody::setIsKinematic(bool on) {
  if (isKinematic_ == on) return;
  isKinematic_ = on;
  if (!state_) return;
  // Bullet sorts bodies by kind when they enter the world: take it out and back.
  detail::BodyState& s = *state_;
  // Remembered before the removal below, so that only a body that was in the world is put back;
  // another just gets its new mass and settings.
  const bool was = s.inWorld;
  std::vector<detail::JointState*> js = s.joints;
  if (was) s.removeFromWorld();
  s.applyMass();
  // A body that turns dynamic starts at rest instead of keeping the velocity of its kinematic
  // motion.
  if (!on) {
    s.rb->setLinearVelocity(btVector3(0, 0, 0));
    s.rb->setAngularVelocity(btVector3(0, 0, 0));
  }
  if (was) {
    s.addToWorld();
    s.world->rebuildJointsOf(&s);
  }
  s.applySettings();
}

Vec3 RigidBody::position() const {
  if (!state_) return transform().position();
  Vec3 p;
  Quat q;
  state_->objectPose(p, q);
  return p;
}

Quat RigidBody::rotation() const {
  if (!state_) return transform().rotation();
  Vec3 p;
  Quat q;
  state_->objectPose(p, q);
  return q;
}

Vec3 RigidBody::velocity() const { return state_ ? fromBt(state_->rb->getLinearVelocity()) : velocity_; }

void RigidBody::setVelocity(const Vec3& v) {
  if (!v.isFinite() && refuse(*this, "velocity")) return;
  if (!state_) {
    velocity_ = v;
    return;
  }
  if (isKinematic_) return;
  // The factor removes motion along frozen axes: with (1, 0, 1), a velocity of (3, 5, 0) becomes
  // (3, 0, 0).
  state_->rb->setLinearVelocity(toBt(v) * state_->rb->getLinearFactor());
  if (v.sqrLength() > 0) state_->rb->activate(true);
}

Vec3 RigidBody::angularVelocity() const {
  return state_ ? fromBt(state_->rb->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::setAngularVelocity(const Vec3& w) {
  if (!w.isFinite() && refuse(*this, "angular velocity")) return;
  Vec3 c = w;
  // Scales the whole vector, so the axis of spin is kept: with a limit of 7, (0, 14, 0) becomes
  // (0, 7, 0). This comes before the state_ test, so a stored velocity is limited too.
  if (std::isfinite(maxAngularVelocity_) && c.length() > maxAngularVelocity_) c = c * (maxAngularVelocity_ / c.length());
  if (!state_) {
    angularVelocity_ = c;
    return;
  }
  if (isKinematic_) return;
  state_->rb->setAngularVelocity(toBt(c) * state_->rb->getAngularFactor());
  if (c.sqrLength() > 0) state_->rb->activate(true);
}

// A spin of (0, 2, 0) adds (0, 0, -2) at a point 1 m along x from the centre. A non-finite point
// gives the centre's own velocity, without a warning.
Vec3 RigidBody::getPointVelocity(const Vec3& p) const {
  if (!p.isFinite()) return velocity();
  return velocity() + Vec3::cross(angularVelocity(), p - worldCenterOfMass());
}

// The automatic centre is known only to the simulation, so without it an unset centre reads as
// zero.
Vec3 RigidBody::centerOfMass() const { return state_ ? state_->com : (customCenterOfMass_ ? centerOfMass_ : Vec3{}); }

void RigidBody::setCenterOfMass(const Vec3& local) {
  if (!local.isFinite() && refuse(*this, "centre of mass")) return;
  customCenterOfMass_ = true;
  centerOfMass_ = local;
  if (state_) state_->setCom(local);
}

void RigidBody::resetCenterOfMass() {
  customCenterOfMass_ = false;
  if (state_) state_->setCom(state_->centroid);
}

Vec3 RigidBody::worldCenterOfMass() const {
  if (state_) return fromBt(state_->rb->getCenterOfMassPosition());
  return transform().position() + transform().rotation() * centerOfMass();
}

Vec3 RigidBody::inertiaTensor() const { return state_ ? state_->inertia : Vec3{}; }

Quat RigidBody::inertiaTensorRotation() const { return state_ ? state_->principal : Quat{}; }

// Only stores the limit; a body already spinning faster is not slowed by this call.
void RigidBody::setMaxAngularVelocity(float w) {
  if (std::isnan(w) || w <= 0) {
    log::warn("RigidBody on '{}': refused maximum angular velocity {} (needs above 0, or infinity)", gameObject().name, w);
    return;
  }
  maxAngularVelocity_ = w;
}

void RigidBody::setConstraints(RigidbodyConstraints c) {
  constraints_ = c & RigidbodyConstraints::FreezeAll;
  if (!state_) return;
  // Must come before the products below, which use the refreshed factors to drop at once any
  // velocity along newly frozen axes.
  state_->applySettings();
  btRigidBody& rb = *state_->rb;
  rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
  rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
  rb.activate(true);
}

void RigidBody::setSolverIterations(int n) {
  if (n < 1 || n > 255) {
    log::warn("RigidBody on '{}': refused {} solver iterations (1..255)", gameObject().name, n);
    return;
  }
  solverIterations_ = n;
  if (state_)
    for (detail::JointState* j : state_->joints) j->applyLimitsAndDrives();
}

void RigidBody::addForce(const Vec3& f, ForceMode mode) {
  if (!f.isFinite() && refuse(*this, "force")) return;
  if (!state_ || isKinematic_) return;
  detail::BodyState& s = *state_;
  const btVector3 v = toBt(f);
  // Each mode has its own sum, since mass and step length enter differently. Nothing is kept for a
  // body that is kinematic or not simulated.
  switch (mode) {
    case ForceMode::Force: s.force += v; break;
    case ForceMode::Impulse: s.impulse += v; break;
    case ForceMode::Acceleration: s.accel += v; break;
    case ForceMode::VelocityChange: s.dv += v; break;
  }
}

void RigidBody::addTorque(const Vec3& t, ForceMode mode) {
  if (!t.isFinite() && refuse(*this, "torque")) return;
  if (!state_ || isKinematic_) return;
  detail::BodyState& s = *state_;
  const btVector3 v = toBt(t);
  switch (mode) {
    case ForceMode::Force: s.torque += v; break;
    case ForceMode::Impulse: s.angImpulse += v; break;
    case ForceMode::Acceleration: s.angAccel += v; break;
    case ForceMode::VelocityChange: s.dw += v; break;
  }
}

void RigidBody::addRelativeForce(const Vec3& f, ForceMode mode) {
  if (!f.isFinite() && refuse(*this, "force")) return;
  addForce(rotation() * f, mode);
}

void RigidBody::addRelativeTorque(const Vec3& t, ForceMode mode) {
  if (!t.isFinite() && refuse(*this, "torque")) return;
  addTorque(rotation() * t, mode);
}

void RigidBody::addForceAtPosition(const Vec3& f, const Vec3& p, ForceMode mode) {
  // Tests both vectors before adding anything; otherwise a bad position would leave the force
  // applied without its torque.
  if ((!f.isFinite() || !p.isFinite()) && refuse(*this, "force or position")) return;
  addForce(f, mode);
  // A force of (0, 0, 10) acting 2 m along x from the centre gives a torque of (0, -20, 0).
  addTorque(Vec3::cross(p - worldCenterOfMass(), f), mode);
}

void RigidBody::sleep() {
  if (!state_ || !state_->inWorld) return;
  btRigidBody& rb = *state_->rb;
  rb.setLinearVelocity(btVector3(0, 0, 0));
  rb.setAngularVelocity(btVector3(0, 0, 0));
  // A kinematic body is only stopped, not put to sleep.
  if (!isKinematic_) rb.setActivationState(ISLAND_SLEEPING);
}

void RigidBody::wakeUp() {
  if (state_) state_->rb->activate(true);
}

bool RigidBody::isSleeping() const { return state_ && state_->inWorld && !state_->rb->isActive(); }

void RigidBody::movePosition(const Vec3& p) {
  if (!p.isFinite() && refuse(*this, "position")) return;
  if (!state_) {
    transform().setPosition(p);
    return;
  }
  if (isKinematic_) {
    // The Transform stays as it is until the step; a second call before then replaces the target.
    // Position and rotation have separate flags, so either can be moved alone.
    state_->hasMovePos = true;
    state_->movePos = p;
    return;
  }
  transform().setPosition(p);
}

void RigidBody::moveRotation(const Quat& q) {
  if (!q.isFinite() && refuse(*this, "rotation")) return;
  const Quat n = q.normalized();
  if (!state_) {
    transform().setRotation(n);
    return;
  }
  if (isKinematic_) {
    state_->hasMoveRot = true;
    state_->moveRot = n;
    return;
  }
  transform().setRotation(n);
}

bool RigidBody::isOutOfWorld() const { return state_ && state_->outOfWorld; }

}  // namespace platform
