#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/detail/BodyState.hpp"
#include "platform/physics/detail/ColliderState.hpp"
#include "platform/physics/detail/ContactTracker.hpp"
#include "platform/physics/detail/JointState.hpp"
#include "platform/physics/detail/Solver.hpp"

namespace platform::detail {

class PhysicsWorldImpl;

// Filters pairs by our rules at every substep (layers may change at any time): a pair that is
// filtered out is neither processed nor solved.
class Dispatcher final : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* config, PhysicsWorldImpl& w) : btCollisionDispatcher(config), world_(&w) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
  bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override;

 private:
  PhysicsWorldImpl* world_;
};

// Broadphase pairs: never two static shapes, never a body with its own carried triggers.
class OverlapFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Bullet's world with our hooks inside each substep.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c,
                PhysicsWorldImpl& w)
      : btDiscreteDynamicsWorld(d, b, s, c), world_(&w) {}
  void substep(btScalar h);
  void solveConstraints(btContactSolverInfo& info) override;

 protected:
  void integrateTransforms(btScalar h) override;
  void updateActivationState(btScalar h) override;
  // Bullet's pass, without the bodies asleep at rest (it would damp a zero velocity) and, with
  // discrete collision, without the predicted transform that nothing then reads.
  void predictUnconstraintMotion(btScalar h) override;
  // No body uses continuous collision (none sets a CCD motion threshold), so there are no
  // predictive contacts to make: Bullet's pass would only integrate every body once more.
  void createPredictiveContacts(btScalar) override {}

 private:
  PhysicsWorldImpl* world_;
};

class PhysicsWorldImpl {
 public:
  explicit PhysicsWorldImpl(World& w);
  ~PhysicsWorldImpl();

  World* world;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<Dispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<Solver> solver;
  std::unique_ptr<DynamicsWorld> dynamics;
  OverlapFilter filter;
  ContactTracker contacts{*this};

  Vec3 gravity{0, -9.81f, 0};
  float maxSubstep = 0.005f;
  Collider::Bounds bounds{{0, 0, 0}, {10000, 10000, 10000}};
  bool queriesHitTriggers = true;
  std::array<uint32_t, 32> ignoredLayers{};  // bit b of entry a: layers a and b do not touch

  std::vector<std::unique_ptr<BodyState>> bodies;  // creation order
  std::vector<std::unique_ptr<ColliderState>> colliders;
  std::vector<std::unique_ptr<JointState>> joints;
  uint64_t nextId = 1;
  bool syncing = false;  // writing poses back: Transform notices are ours
  float stepLength = 0.02f;
  float substepLength = 0.005f;
  int substepIndex = 0;

  void addBody(RigidBody& b);
  void removeBody(RigidBody& b);
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addJoint(ConfigurableJoint& j);
  void removeJoint(ConfigurableJoint& j);

  // Where a collider belongs now: the nearest simulated body on its object or above.
  BodyState* nearestBody(const Collider& c) const;
  void attach(ColliderState& c);
  void detach(ColliderState& c);
  // Moves the colliders that now belong to `b` (or no longer do) to their place.
  void regroupColliders();
  void rebuildJointsOf(BodyState* b);
  void dropJointsOf(BodyState* b);

  void step(float dt);
  void beforeSubstep(int index, int count);
  void beforeSolve(btScalar h);
  void afterSolve(btScalar h);

  bool pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
  bool layersTouch(int a, int b) const { return !((ignoredLayers[static_cast<size_t>(a & 31)] >> (b & 31)) & 1u); }
  // The collider that a Bullet object's shape `index` stands for (compound child or own object).
  ColliderState* colliderOf(const btCollisionObject* o, int index) const;
  BodyState* bodyOf(const btCollisionObject* o) const;
  void takeOutOfWorld(BodyState& b, const char* why);
  void writeBack();
  static int substepsFor(float dt, float maxSubstep);
};

}  // namespace platform::detail
