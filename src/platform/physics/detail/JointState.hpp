#pragma once
#include <memory>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "platform/physics/ConfigurableJoint.hpp"
#include "platform/physics/detail/BulletConvert.hpp"

namespace platform::detail {

class PhysicsWorldImpl;
struct BodyState;

// The simulation side of one ConfigurableJoint: a Bullet 6-DOF spring joint (AxleConstraint, for
// its hinge-like hold of locked angular Y and Z) whose body A is the connected body (or the
// world) and body B this body (swapped with swapBodies). The joint frames
// are kept in each object's unscaled local frame, so that a body's centre of mass may move
// without moving the joint.
struct JointState {
  JointState(PhysicsWorldImpl& w, ConfigurableJoint& c, uint64_t id);
  ~JointState();

  PhysicsWorldImpl* world;
  ConfigurableJoint* component;
  uint64_t id;
  BodyState* self = nullptr;
  BodyState* other = nullptr;  // null: the world
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
  btTransform frameSelf;   // joint frame in this object's frame
  btTransform frameOther;  // in the connected object's frame (world when none)
  bool warnedNoBody = false;
  // The target rotation's Euler angles, kept while the target stays.
  const btVector3& targetEuler();
  bool haveTargetEuler = false;
  Quat eulerOf{};
  btVector3 cachedTargetEuler{0, 0, 0};

  // Builds the Bullet joint when both sides are simulated; the current pose is the reference.
  void build();
  void destroy();
  bool built() const { return constraint != nullptr; }
  // Re-derives the angular reference from the bodies' current relative orientation.
  void resetAngularReference();
  void updateFrames();
  void applyLimitsAndDrives();
  // Wakes both bodies: a sleeping body would not feel a joint that was changed.
  void wake();
  // Per substep before the solver: soft limits, force caps, target velocities, slerp drive.
  // With h = 0 it only sets the springs up.
  void beforeSolve(btScalar h);
  // Whether any of that depends on the bodies' state (otherwise the springs stay as set up).
  bool changesEachSubstep() const;
  // After a step: projection.
  void project();

  BodyState* bodyA() const;  // Bullet's A side (null: world)
  BodyState* bodyB() const;
  btTransform frameA() const;
  btTransform frameB() const;
};

}  // namespace platform::detail
