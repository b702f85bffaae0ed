#pragma once
#include <memory>
#include <vector>

#include "platform/physics/RigidBody.hpp"
#include "platform/physics/detail/BulletConvert.hpp"
#include "platform/physics/detail/ObjectTag.hpp"
#include "platform/scene/Transform.hpp"

namespace platform::detail {

class PhysicsWorldImpl;
struct ColliderState;
struct JointState;

// The simulation side of one RigidBody. Bullet's body frame sits at the centre of mass with its
// axes along the principal axes of inertia; `com` and `principal` place that frame in the
// object's (unscaled) local frame.
struct BodyState final : TransformListener {
  BodyState(PhysicsWorldImpl& w, RigidBody& c, uint64_t id);
  ~BodyState() override;

  PhysicsWorldImpl* world;
  RigidBody* component;
  uint64_t id;
  ObjectTag tag;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rb;
  std::vector<ColliderState*> shapes;     // compound children, in child order
  std::vector<ColliderState*> followers;  // triggers carried along
  std::vector<JointState*> joints;        // joints on either side of this body

  Vec3 com{};
  Quat principal{};
  Vec3 inertia{1, 1, 1};
  Vec3 unitInertia{0.1f, 0.1f, 0.1f};  // principal moments per kg
  bool hasShapeMass = false;
  Vec3 centroid{};

  // Added since the last step (see ForceMode).
  btVector3 force{0, 0, 0}, torque{0, 0, 0}, accel{0, 0, 0}, angAccel{0, 0, 0};
  btVector3 impulse{0, 0, 0}, angImpulse{0, 0, 0}, dv{0, 0, 0}, dw{0, 0, 0};
  bool hasMovePos = false, hasMoveRot = false;
  Vec3 movePos{};
  Quat moveRot{};
  btTransform kinematicStart;
  btTransform kinematicEnd;
  bool kinematicMoving = false;

  btVector3 preSolveLin{0, 0, 0}, preSolveAng{0, 0, 0};
  // Velocities smoothed over about a tenth of a second, which the sleep test reads.
  btVector3 settledLin{0, 0, 0}, settledAng{0, 0, 0};
  // Drags too strong for Bullet's float damping (see dampingFor), applied by us each substep
  // as exp(-drag h); 0: Bullet damps the body.
  float ownDrag = 0, ownAngularDrag = 0;
  // Bullet's damping factors (1 - d)^h for the substep length and dampings they were made for.
  btScalar dampingStep = -1, dampedLin = 0, dampedAng = 0, linDampingFactor = 1, angDampingFactor = 1;
  bool inWorld = false;
  bool outOfWorld = false;
  bool poseDirty = false;  // write back to the Transform after the next step even if asleep
  int depth = 0;

  void onTransformChanged(Transform& changed) override;

  // Bullet's frame for an object pose, and the object pose for Bullet's frame.
  btTransform bodyFrame(const Vec3& objPos, const Quat& objRot) const;
  void objectPose(Vec3& pos, Quat& rot) const;
  btTransform objectTransform() const;  // the object's unscaled world pose now

  // Rebuilds the compound from `shapes` and the mass properties; keeps the object's pose.
  void rebuildShape();
  void applyMass();
  void applySettings();  // damping, gravity, factors, sleeping, kinematic flags
  void setCom(const Vec3& c);
  void teleport(const btTransform& frame);
  void addToWorld();
  void removeFromWorld();
  void updateFollowers();
  void updateJointFrames();
  bool dynamic() const { return !component->isKinematic(); }
  void clearPending();
};

}  // namespace platform::detail
