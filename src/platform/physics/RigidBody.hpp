#pragma once
#include <cstdint>

#include "platform/core/MathUtil.hpp"
#include "platform/core/Quat.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/physics/ForceMode.hpp"
#include "platform/scene/Component.hpp"

namespace platform {

class PhysicsWorld;
namespace detail {
class PhysicsWorldImpl;
struct BodyState;
struct ColliderState;
struct JointState;
}

// A simulated rigid body on its object. Its shape is the compound of the enabled colliders on
// its object and on descendants that have no RigidBody of their own nearer to them; with no
// collider it still moves (gravity, joints, forces) but touches nothing.
//
// The body's pose is its object's Transform: setting the object's position or rotation (or a
// parent's) moves the body at once, keeping its velocities; after each physics step the
// physics writes the pose back. Velocities are world-space, m/s and rad/s.
//
// Every setter refuses a NaN or infinite value (except the documented infinities) with a
// warning and leaves the body as it was.
class RigidBody : public Component {
 public:
  RigidBody() = default;
  // Copies settings and velocities, never the simulation handle.
  RigidBody(const RigidBody& o);
  ~RigidBody() override;

  // kg, > 0. Default 1.
  float mass() const { return mass_; }
  void setMass(float kg);
  // Linear drag, 1/s, >= 0 (infinity stops the body). Applied at every substep of h seconds as
  // v <- v * exp(-drag * h), so with no other force v(t) = v0 * exp(-drag * t) whatever the
  // substep length. Default 0.
  float drag() const { return drag_; }
  void setDrag(float d);
  // Angular drag, 1/s, >= 0: w <- w * exp(-angularDrag * h) per substep of h seconds, so
  // w(t) = w0 * exp(-angularDrag * t). Default 0.05.
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  // A kinematic body is moved only by movePosition/moveRotation or its Transform; it pushes
  // dynamic bodies and is not pushed. Forces on it are ignored.
  bool isKinematic() const { return isKinematic_; }
  void setIsKinematic(bool on);

  // World pose of the object the body moves (not of the centre of mass).
  Vec3 position() const;
  Quat rotation() const;

  // Velocity of the centre of mass, world, m/s.
  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  // World, rad/s.
  Vec3 angularVelocity() const;
  void setAngularVelocity(const Vec3& w);
  // Velocity of the body's material at a world point, m/s: v + w x (p - worldCenterOfMass).
  Vec3 getPointVelocity(const Vec3& worldPoint) const;

  // Centre of mass in the object's local frame (metres, unscaled). Until set it follows the
  // colliders' volume centroid; once set it stays where it was put (resetCenterOfMass() goes
  // back to automatic). Setting it never moves the object; the body's velocity stays that of
  // the new centre. Cheap when unchanged, so it may be set every step.
  Vec3 centerOfMass() const;
  void setCenterOfMass(const Vec3& local);
  void resetCenterOfMass();
  Vec3 worldCenterOfMass() const;
  // Principal moments of inertia, kg m^2, from the colliders (uniform density) scaled to the
  // mass, about the colliders' centroid; a set centre of mass does not change them. The
  // principal axes are inertiaTensorRotation() in the object's local frame.
  Vec3 inertiaTensor() const;
  Quat inertiaTensorRotation() const;

  // rad/s, > 0; infinity = unlimited. Default 7. The angular speed is clamped to it after
  // every substep.
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void setMaxAngularVelocity(float w);

  RigidbodyConstraints constraints() const { return constraints_; }
  void setConstraints(RigidbodyConstraints c);

  // Velocity iterations of the solver for this body's contacts and joints, 1..255. A physics
  // world solves with the highest count among its bodies. Default 6.
  int solverIterations() const { return solverIterations_; }
  void setSolverIterations(int n);

  // Forces and torques act at the next physics step (see ForceMode); calls add up.
  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  // Force along the body's local axes.
  void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
  // The force plus the torque (worldPoint - worldCenterOfMass) x force, both in `mode`
  // (in the two mass-independent modes the torque too is taken as mass-independent).
  void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

  // A sleeping body is not simulated until something touches it, a force or velocity is
  // given, or it is moved. Bodies fall asleep after 2 s under 0.05 m/s and 0.05 rad/s.
  void sleep();
  void wakeUp();
  bool isSleeping() const;

  // Kinematic bodies: reach the pose at the end of the next physics step, moving through it
  // with the matching velocity so that dynamic bodies are pushed. Dynamic bodies: teleport.
  void movePosition(const Vec3& p);
  void moveRotation(const Quat& q);

  // True once the body left the physics world's bounds and was taken out of simulation; moving
  // its Transform back inside the bounds returns it.
  bool isOutOfWorld() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend class detail::PhysicsWorldImpl;
  friend struct detail::BodyState;
  friend struct detail::ColliderState;
  friend struct detail::JointState;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool customCenterOfMass_ = false;
  Vec3 centerOfMass_{};
  float maxAngularVelocity_ = 7.0f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  int solverIterations_ = 6;
  // Kept while not simulated (disabled, inactive), handed to the simulation when it starts.
  Vec3 velocity_{};
  Vec3 angularVelocity_{};
  detail::BodyState* state_ = nullptr;  // owned by the PhysicsWorld while enabled
};

}  // namespace platform
