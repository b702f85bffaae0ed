#pragma once
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <vector>

namespace platform::detail {

// Bullet's sequential impulse solver with its velocity iteration compiled here: the same rows in
// the same order with the same arithmetic, without the call through a function pointer per row
// and with the row's vector work done four lanes at a time. Solver modes the fast loop does not
// cover (random order, interleaved friction, rolling friction) go to Bullet's own loop.
class Solver final : public btSequentialImpulseConstraintSolver {
 protected:
  btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                btPersistentManifold** manifolds, int numManifolds, btTypedConstraint** constraints,
                                int numConstraints, const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;
  // Bullet's position-only overlap correction (split impulse), the same way: its rows in its
  // order with the arithmetic of Bullet's scalar reference, compiled here.
  void solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject** bodies, int numBodies,
                                                     btPersistentManifold** manifolds, int numManifolds,
                                                     btTypedConstraint** constraints, int numConstraints,
                                                     const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;
  // Bullet's conversion of the joints into solver rows, compiled here: the same rows with the
  // same arithmetic.
  void convertJoints(btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info) override;

 private:
  // 1 / each row's inverse diagonal (double), by pool index, made at a solve's first iteration.
  std::vector<double> invJoint_, invContact_, invFriction_;
  void convertJointRows(btSolverConstraint* rows, btTypedConstraint* constraint,
                        const btTypedConstraint::btConstraintInfo1& info1, int bodyA, int bodyB,
                        const btContactSolverInfo& info);
};

}  // namespace platform::detail
