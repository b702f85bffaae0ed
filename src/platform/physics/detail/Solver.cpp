#include "platform/physics/detail/Solver.hpp"

namespace platform::detail {

namespace {

// Four lanes of a btVector3 (x, y, z and its unused fourth float).
typedef float Lanes __attribute__((vector_size(16)));

inline Lanes load(const btVector3& v) {
  Lanes l;
  __builtin_memcpy(&l, v.m_floats, sizeof l);
  return l;
}
inline void store(btVector3& v, Lanes l) { __builtin_memcpy(v.m_floats, &l, sizeof l); }
inline Lanes splat(float f) { return Lanes{f, f, f, f}; }
// x*x' + y*y' + z*z', added in btVector3::dot's order.
inline float dot3(Lanes a, Lanes b) {
  const Lanes p = a * b;
  return p[0] + p[1] + p[2];
}

// One row of Bullet's scalar reference solver with the same operations in the same order on each
// component, so that results are the same bits. `lowerOnly`: a contact row, clamped below only.
template <bool lowerOnly>
inline btScalar solveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
  static_assert(sizeof(btScalar) == sizeof(float) && sizeof(btVector3) == sizeof(Lanes), "single precision Bullet");
  btScalar deltaImpulse = c.m_rhs - btScalar(c.m_appliedImpulse) * c.m_cfm;
  const btScalar d1 = dot3(load(c.m_contactNormal1), load(a.m_deltaLinearVelocity)) +
                      dot3(load(c.m_relpos1CrossNormal), load(a.m_deltaAngularVelocity));
  const btScalar d2 = dot3(load(c.m_contactNormal2), load(b.m_deltaLinearVelocity)) +
                      dot3(load(c.m_relpos2CrossNormal), load(b.m_deltaAngularVelocity));
  deltaImpulse -= d1 * c.m_jacDiagABInv;
  deltaImpulse -= d2 * c.m_jacDiagABInv;
  const btScalar sum = btScalar(c.m_appliedImpulse) + deltaImpulse;
  if (sum < c.m_lowerLimit) {
    deltaImpulse = c.m_lowerLimit - c.m_appliedImpulse;
    c.m_appliedImpulse = c.m_lowerLimit;
  } else if (!lowerOnly && sum > c.m_upperLimit) {
    deltaImpulse = c.m_upperLimit - c.m_appliedImpulse;
    c.m_appliedImpulse = c.m_upperLimit;
  } else {
    c.m_appliedImpulse = sum;
  }
  // btSolverBody::internalApplyImpulse: nothing for the fixed body.
  const Lanes imp = splat(deltaImpulse);
  if (a.m_originalBody) {
    store(a.m_deltaLinearVelocity,
          load(a.m_deltaLinearVelocity) + load(c.m_contactNormal1) * load(a.m_invMass) * imp * load(a.m_linearFactor));
    store(a.m_deltaAngularVelocity,
          load(a.m_deltaAngularVelocity) + load(c.m_angularComponentA) * (imp * load(a.m_angularFactor)));
  }
  if (b.m_originalBody) {
    store(b.m_deltaLinearVelocity,
          load(b.m_deltaLinearVelocity) + load(c.m_contactNormal2) * load(b.m_invMass) * imp * load(b.m_linearFactor));
    store(b.m_deltaAngularVelocity,
          load(b.m_deltaAngularVelocity) + load(c.m_angularComponentB) * (imp * load(b.m_angularFactor)));
  }
  // Bullet works the residual out in double.
  return static_cast<btScalar>(deltaImpulse * (1. / c.m_jacDiagABInv));
}

// One row of Bullet's split impulse (its scalar reference): the push that undoes overlap, on the
// bodies' push and turn velocities.
inline btScalar solvePushRow(btSolverBody& a, btSolverBody& b, btSolverConstraint& c) {
  btScalar deltaImpulse = 0.f;
  if (c.m_rhsPenetration) {
    deltaImpulse = c.m_rhsPenetration - btScalar(c.m_appliedPushImpulse) * c.m_cfm;
    const btScalar d1 = dot3(load(c.m_contactNormal1), load(a.m_pushVelocity)) +
                        dot3(load(c.m_relpos1CrossNormal), load(a.m_turnVelocity));
    const btScalar d2 = dot3(load(c.m_contactNormal2), load(b.m_pushVelocity)) +
                        dot3(load(c.m_relpos2CrossNormal), load(b.m_turnVelocity));
    deltaImpulse -= d1 * c.m_jacDiagABInv;
    deltaImpulse -= d2 * c.m_jacDiagABInv;
    const btScalar sum = btScalar(c.m_appliedPushImpulse) + deltaImpulse;
    if (sum < c.m_lowerLimit) {
      deltaImpulse = c.m_lowerLimit - c.m_appliedPushImpulse;
      c.m_appliedPushImpulse = c.m_lowerLimit;
    } else {
      c.m_appliedPushImpulse = sum;
    }
    // btSolverBody::internalApplyPushImpulse: nothing for the fixed body.
    const Lanes imp = splat(deltaImpulse);
    if (a.m_originalBody) {
      store(a.m_pushVelocity,
            load(a.m_pushVelocity) + load(c.m_contactNormal1) * load(a.m_invMass) * imp * load(a.m_linearFactor));
      store(a.m_turnVelocity, load(a.m_turnVelocity) + load(c.m_angularComponentA) * (imp * load(a.m_angularFactor)));
    }
    if (b.m_originalBody) {
      store(b.m_pushVelocity,
            load(b.m_pushVelocity) + load(c.m_contactNormal2) * load(b.m_invMass) * imp * load(b.m_linearFactor));
      store(b.m_turnVelocity, load(b.m_turnVelocity) + load(c.m_angularComponentB) * (imp * load(b.m_angularFactor)));
    }
  }
  return static_cast<btScalar>(deltaImpulse * (1. / c.m_jacDiagABInv));
}

}  // namespace

void Solver::solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject** bodies, int numBodies,
                                                           btPersistentManifold** manifolds, int numManifolds,
                                                           btTypedConstraint** constraints, int numConstraints,
                                                           const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
  (void)bodies, (void)numBodies, (void)manifolds, (void)numManifolds, (void)constraints, (void)numConstraints,
      (void)debugDrawer;
  if (!info.m_splitImpulse) return;
  btSolverBody* pool = m_tmpSolverBodyPool.size() > 0 ? &m_tmpSolverBodyPool[0] : nullptr;
  const int contacts = m_tmpSolverContactConstraintPool.size();
  for (int iteration = 0; iteration < info.m_numIterations; ++iteration) {
    btScalar residual2 = 0.f;
    for (int j = 0; j < contacts; ++j) {
      btSolverConstraint& c = m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]];
      const btScalar r = solvePushRow(pool[c.m_solverBodyIdA], pool[c.m_solverBodyIdB], c);
      residual2 = btMax(residual2, r * r);
    }
    if (residual2 <= info.m_leastSquaresResidualThreshold || iteration >= info.m_numIterations - 1) break;
  }
}

btScalar Solver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                      btPersistentManifold** manifolds, int numManifolds,
                                      btTypedConstraint** constraints, int numConstraints,
                                      const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
  constexpr int kOwnModes = SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS;
  if ((info.m_solverMode & kOwnModes) || m_tmpSolverContactRollingFrictionConstraintPool.size() > 0)
    return btSequentialImpulseConstraintSolver::solveSingleIteration(iteration, bodies, numBodies, manifolds,
                                                                     numManifolds, constraints, numConstraints, info,
                                                                     debugDrawer);
  btScalar residual2 = 0;
  btSolverBody* pool = &m_tmpSolverBodyPool[0];
  const int joints = m_tmpSolverNonContactConstraintPool.size();
  for (int j = 0; j < joints; ++j) {
    btSolverConstraint& c = m_tmpSolverNonContactConstraintPool[m_orderNonContactConstraintPool[j]];
    if (iteration < c.m_overrideNumSolverIterations) {
      const btScalar r = solveRow<false>(pool[c.m_solverBodyIdA], pool[c.m_solverBodyIdB], c);
      residual2 = btMax(residual2, r * r);
    }
  }
  if (iteration >= info.m_numIterations) return residual2;
  // Bullet's own loop would now give the obsolete constraint interface a turn; none of the
  // constraints this physics makes uses it.
  const int contacts = m_tmpSolverContactConstraintPool.size();
  for (int j = 0; j < contacts; ++j) {
    const btSolverConstraint& c = m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]];
    const btScalar r = solveRow<true>(pool[c.m_solverBodyIdA], pool[c.m_solverBodyIdB], c);
    residual2 = btMax(residual2, r * r);
  }
  const int frictions = m_tmpSolverContactFrictionConstraintPool.size();
  for (int j = 0; j < frictions; ++j) {
    btSolverConstraint& c = m_tmpSolverContactFrictionConstraintPool[m_orderFrictionConstraintPool[j]];
    const btScalar total = m_tmpSolverContactConstraintPool[c.m_frictionIndex].m_appliedImpulse;
    if (total > btScalar(0)) {
      c.m_lowerLimit = -(c.m_friction * total);
      c.m_upperLimit = c.m_friction * total;
      const btScalar r = solveRow<false>(pool[c.m_solverBodyIdA], pool[c.m_solverBodyIdB], c);
      residual2 = btMax(residual2, r * r);
    }
  }
  return residual2;
}

}  // namespace platform::detail
