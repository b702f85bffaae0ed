/*
 * Solves joints, contacts and friction by sequential impulses, one row at a time, with the vector
 * arithmetic kept in Bullet's scalar order. convertJoints first turns the enabled joints into
 * rows, with the starting velocities folded into m_rhs. solveSingleIteration then sweeps the rows,
 * each reading and changing the delta velocities of its two bodies in the shared pool, so that
 * later rows see what earlier ones did. Overlap is undone in a separate loop over the contacts, on
 * push and turn velocities that the main sweep leaves alone.
 */
#include "platform/physics/detail/Solver.hpp"

#include <cstring>

namespace platform::detail {

namespace {

// Four lanes of a btVector3 (x, y, z and its unused fourth float).
typedef float Lanes __attribute__((vector_size(16)));

// Copying the bytes instead of casting the pointer keeps to the aliasing rules. The fourth float
// goes through the arithmetic and back out in store, but dots4 leaves it out of its sums.
inline Lanes load(const btVector3& v) {
  Lanes l;
  __builtin_memcpy(&l, v.m_floats, sizeof l);
  return l;
}
inline void store(btVector3& v, Lanes l) { __builtin_memcpy(v.m_floats, &l, sizeof l); }
inline Lanes splat(float f) { return Lanes{f, f, f, f}; }
// The four dot products a.b, c.d, e.f, g.h at once, each added as btVector3::dot adds
// ((x + y) + z), by summing the columns of the products' transpose.
inline Lanes dots4(Lanes a, Lanes b, Lanes c, Lanes d, Lanes e, Lanes f, Lanes g, Lanes h) {
  const Lanes p = a * b, q = c * d, r = e * f, s = g * h;
  // Indices 0 to 3 pick from the first argument, 4 to 7 from the second. The last three shuffles
  // gather x as p0 q0 r0 s0, and y and z likewise.
  const Lanes pq01 = __builtin_shufflevector(p, q, 0, 4, 1, 5);  // p0 q0 p1 q1
  const Lanes rs01 = __builtin_shufflevector(r, s, 0, 4, 1, 5);
  const Lanes pq2 = __builtin_shufflevector(p, q, 2, 6, 2, 6);   // p2 q2 . .
  const Lanes rs2 = __builtin_shufflevector(r, s, 2, 6, 2, 6);
  const Lanes x = __builtin_shufflevector(pq01, rs01, 0, 1, 4, 5);
  const Lanes y = __builtin_shufflevector(pq01, rs01, 2, 3, 6, 7);
  const Lanes z = __builtin_shufflevector(pq2, rs2, 0, 1, 4, 5);
  // Float addition is not associative, so another grouping could change the last bit.
  return (x + y) + z;
}

// One row of Bullet's scalar reference solver with the same operations in the same order on each
// component, so that results are the same bits. `lowerOnly`: a contact row, clamped below only.
template <bool lowerOnly>
inline btScalar solveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c, double invJacDiag) {
  static_assert(sizeof(btScalar) == sizeof(float) && sizeof(btVector3) == sizeof(Lanes), "single precision Bullet");
  // The delta velocities hold just the change since m_rhs was worked out. With m_rhs 2, nothing
  // applied yet, m_jacDiagABInv 0.5 and d1 + d2 = 1, the step is 2 - 0.5 = 1.5.
  btScalar deltaImpulse = c.m_rhs - btScalar(c.m_appliedImpulse) * c.m_cfm;
  const Lanes dots = dots4(load(c.m_contactNormal1), load(a.m_deltaLinearVelocity), load(c.m_relpos1CrossNormal),
                           load(a.m_deltaAngularVelocity), load(c.m_contactNormal2), load(b.m_deltaLinearVelocity),
                           load(c.m_relpos2CrossNormal), load(b.m_deltaAngularVelocity));
  const btScalar d1 = dots[0] + dots[1];
  const btScalar d2 = dots[2] + dots[3];
  deltaImpulse -= d1 * c.m_jacDiagABInv;
  deltaImpulse -= d2 * c.m_jacDiagABInv;
  const btScalar sum = btScalar(c.m_appliedImpulse) + deltaImpulse;
  // The limits bind the running total, not the step, so a step may take back earlier impulse: with
  // 3 applied, a step of -5 and a lower limit of 0, the total becomes 0 and the step -3. The
  // bodies must get this shortened step, or their velocities would no longer match the total.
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
    // m_angularComponentA already holds the inverse inertia, so no mass factor appears here as it
    // does in the linear part.
    store(a.m_deltaAngularVelocity,
          load(a.m_deltaAngularVelocity) + load(c.m_angularComponentA) * (imp * load(a.m_angularFactor)));
  }
  if (b.m_originalBody) {
    store(b.m_deltaLinearVelocity,
          load(b.m_deltaLinearVelocity) + load(c.m_contactNormal2) * load(b.m_invMass) * imp * load(b.m_linearFactor));
    store(b.m_deltaAngularVelocity,
          load(b.m_deltaAngularVelocity) + load(c.m_angularComponentB) * (imp * load(b.m_angularFactor)));
  }
  // Bullet works the residual out in double, as deltaImpulse * (1. / m_jacDiagABInv).
  return static_cast<btScalar>(deltaImpulse * invJacDiag);
}

// 1. / m_jacDiagABInv of each row of a pool, in double as Bullet divides: a row's diagonal stays
// over the iterations of a solve.
void reciprocals(const btConstraintArray& rows, std::vector<double>& out) {
  out.resize(static_cast<size_t>(rows.size()));
  for (int k = 0; k < rows.size(); ++k) out[static_cast<size_t>(k)] = 1. / rows[k].m_jacDiagABInv;
}

// One row of Bullet's split impulse (its scalar reference): the push that undoes overlap, on the
// bodies' push and turn velocities.
inline btScalar solvePushRow(btSolverBody& a, btSolverBody& b, btSolverConstraint& c) {
  btScalar deltaImpulse = 0.f;
  if (c.m_rhsPenetration) {
    deltaImpulse = c.m_rhsPenetration - btScalar(c.m_appliedPushImpulse) * c.m_cfm;
    const Lanes dots = dots4(load(c.m_contactNormal1), load(a.m_pushVelocity), load(c.m_relpos1CrossNormal),
                             load(a.m_turnVelocity), load(c.m_contactNormal2), load(b.m_pushVelocity),
                             load(c.m_relpos2CrossNormal), load(b.m_turnVelocity));
    const btScalar d1 = dots[0] + dots[1];
    const btScalar d2 = dots[2] + dots[3];
    deltaImpulse -= d1 * c.m_jacDiagABInv;
    deltaImpulse -= d2 * c.m_jacDiagABInv;
    // This total is kept apart from m_appliedImpulse; as for a contact in solveRow, there is no
    // upper limit.
    const btScalar sum = btScalar(c.m_appliedPushImpulse) + deltaImpulse;
    if (sum < c.m_lowerLimit) {
      deltaImpulse = c.m_lowerLimit - c.m_appliedPushImpulse;
      c.m_appliedPushImpulse = c.m_lowerLimit;
    } else {
      c.m_appliedPushImpulse = sum;
    }
    // btSolverBody::internalApplyPushImpulse: nothing for the fixed body.
    const Lanes imp = splat(deltaImpulse);
    // Pushing on velocities of their own keeps the correction of overlap from adding speed to the
    // bodies' real motion.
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

// Repeats the push rows of the contacts until the largest residual is small enough or the
// iterations run out. Joints and friction take no part.
void Solver::solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject** bodies, int numBodies,
                                                           btPersistentManifold** manifolds, int numManifolds,
                                                           btTypedConstraint** constraints, int numConstraints,
                                                           const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
  (void)bodies, (void)numBodies, (void)manifolds, (void)numManifolds, (void)constraints, (void)numConstraints,
      (void)debugDrawer;
  if (!info.m_splitImpulse) return;
  // An empty pool has no element 0 to take the address of; null will do, as the pool is indexed
  // for contact rows alone.
  btSolverBody* pool = m_tmpSolverBodyPool.size() > 0 ? &m_tmpSolverBodyPool[0] : nullptr;
  const int contacts = m_tmpSolverContactConstraintPool.size();
  for (int iteration = 0; iteration < info.m_numIterations; ++iteration) {
    btScalar residual2 = 0.f;
    for (int j = 0; j < contacts; ++j) {
      btSolverConstraint& c = m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]];
      const btScalar r = solvePushRow(pool[c.m_solverBodyIdA], pool[c.m_solverBodyIdB], c);
      // The largest square, not the sum: with a threshold of 0.0001 the loop ends once no residual
      // is above 0.01 in size.
      residual2 = btMax(residual2, r * r);
    }
    if (residual2 <= info.m_leastSquaresResidualThreshold || iteration >= info.m_numIterations - 1) break;
  }
}

// Sweeps joints, then contacts, then friction, and returns the largest squared residual. Random
// order, interleaved friction and rolling friction are not handled here, so those solves go to
// Bullet's own version.
btScalar Solver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                      btPersistentManifold** manifolds, int numManifolds,
                                      btTypedConstraint** constraints, int numConstraints,
                                      const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
  constexpr int kOwnModes = SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS;
  if ((info.m_solverMode & kOwnModes) || m_tmpSolverContactRollingFrictionConstraintPool.size() > 0)
    return btSequentialImpulseConstraintSolver::solveSingleIteration(iteration, bodies, numBodies, manifolds,
                                                                     numManifolds, constraints, numConstraints, info,
                                                                     debugDrawer);
  // The reciprocals belong to the rows of one solve, so a solve has to begin with iteration 0;
  // otherwise its rows would meet values left from an earlier one.
  if (iteration == 0) {
    reciprocals(m_tmpSolverNonContactConstraintPool, invJoint_);
    reciprocals(m_tmpSolverContactConstraintPool, invContact_);
    reciprocals(m_tmpSolverContactFrictionConstraintPool, invFriction_);
  }
  btScalar residual2 = 0;
  btSolverBody* pool = &m_tmpSolverBodyPool[0];
  const int joints = m_tmpSolverNonContactConstraintPool.size();
  for (int j = 0; j < joints; ++j) {
    const int k = m_orderNonContactConstraintPool[j];
    btSolverConstraint& c = m_tmpSolverNonContactConstraintPool[k];
    // A joint may have its own count: against 10 iterations in info, a joint with 4 takes part in
    // iterations 0 to 3, and one with 20 goes on up to 19.
    if (iteration < c.m_overrideNumSolverIterations) {
      const btScalar r = solveRow<false>(pool[c.m_solverBodyIdA], pool[c.m_solverBodyIdB], c, invJoint_[k]);
      residual2 = btMax(residual2, r * r);
    }
  }
  // Iterations past the ordinary count serve the joints that asked for more.
  if (iteration >= info.m_numIterations) return residual2;
  // Bullet's own loop would now give the obsolete constraint interface a turn; none of the
  // constraints this physics makes uses it.
  const int contacts = m_tmpSolverContactConstraintPool.size();
  // Contacts go before friction because the friction limits below read the contact impulses just
  // updated.
  for (int j = 0; j < contacts; ++j) {
    const int k = m_orderTmpConstraintPool[j];
    const btSolverConstraint& c = m_tmpSolverContactConstraintPool[k];
    const btScalar r = solveRow<true>(pool[c.m_solverBodyIdA], pool[c.m_solverBodyIdB], c, invContact_[k]);
    residual2 = btMax(residual2, r * r);
  }
  const int frictions = m_tmpSolverContactFrictionConstraintPool.size();
  for (int j = 0; j < frictions; ++j) {
    const int k = m_orderFrictionConstraintPool[j];
    btSolverConstraint& c = m_tmpSolverContactFrictionConstraintPool[k];
    const btScalar total = m_tmpSolverContactConstraintPool[c.m_frictionIndex].m_appliedImpulse;
    if (total > btScalar(0)) {
      // With friction 0.5 and a contact impulse of 4 the row may apply from -2 to 2. The limits
      // are set anew in each iteration because the contact impulse keeps changing.
      c.m_lowerLimit = -(c.m_friction * total);
      c.m_upperLimit = c.m_friction * total;
      const btScalar r = solveRow<false>(pool[c.m_solverBodyIdA], pool[c.m_solverBodyIdB], c, invFriction_[k]);
      residual2 = btMax(residual2, r * r);
    }
  }
  return residual2;
}

// Prepares the joints, counts their rows, then fills them. Counting first lets the pool be sized
// once, before row addresses are handed out. Joints with 6, 0 and 3 rows start at 0, 6 and 6 in a
// pool of 9.
void Solver::convertJoints(btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info) {
  for (int j = 0; j < numConstraints; ++j) {
    constraints[j]->buildJacobian();
    constraints[j]->internalSetAppliedImpulse(0.0f);
  }
  int totalRows = 0;
  m_tmpConstraintSizesPool.resizeNoInitialize(numConstraints);
  for (int i = 0; i < numConstraints; ++i) {
    btTypedConstraint::btConstraintInfo1& info1 = m_tmpConstraintSizesPool[i];
    // Cleared before the enabled test, so that a disabled joint does not keep the forces of an
    // earlier solve.
    if (btJointFeedback* fb = constraints[i]->getJointFeedback()) {
      fb->m_appliedForceBodyA.setZero();
      fb->m_appliedTorqueBodyA.setZero();
      fb->m_appliedForceBodyB.setZero();
      fb->m_appliedTorqueBodyB.setZero();
    }
    if (constraints[i]->isEnabled()) {
      constraints[i]->getInfo1(&info1);
    } else {
      // The sizes are not initialised by the resize, so without these zeros a stray count would
      // enter the total.
      info1.m_numConstraintRows = 0;
      info1.nub = 0;
    }
    totalRows += info1.m_numConstraintRows;
  }
  m_tmpSolverNonContactConstraintPool.resizeNoInitialize(totalRows);
  int row = 0;
  for (int i = 0; i < numConstraints; ++i) {
    const btTypedConstraint::btConstraintInfo1& info1 = m_tmpConstraintSizesPool[i];
    if (info1.m_numConstraintRows) {
      btTypedConstraint* constraint = constraints[i];
      const int a = getOrInitSolverBody(constraint->getRigidBodyA(), info.m_timeStep);
      const int b = getOrInitSolverBody(constraint->getRigidBodyB(), info.m_timeStep);
      convertJointRows(&m_tmpSolverNonContactConstraintPool[row], constraint, info1, a, b, info);
    }
    row += info1.m_numConstraintRows;
  }
}

// Clears one joint's rows, lets the joint write its axes, errors and limits through info2, then
// derives the mass terms and the right-hand side. Both solver bodies must be in the pool
// beforehand, as references into it are held throughout.
void Solver::convertJointRows(btSolverConstraint* rows, btTypedConstraint* constraint,
                              const btTypedConstraint::btConstraintInfo1& info1, int bodyA, int bodyB,
                              const btContactSolverInfo& info) {
  const btRigidBody& rbA = constraint->getRigidBodyA();
  const btRigidBody& rbB = constraint->getRigidBodyB();
  const btSolverBody& sa = m_tmpSolverBodyPool[bodyA];
  const btSolverBody& sb = m_tmpSolverBodyPool[bodyB];
  const int iterations =
      constraint->getOverrideNumSolverIterations() > 0 ? constraint->getOverrideNumSolverIterations() : info.m_numIterations;
  // Bullet's loop runs up to this maximum, which is how a joint gets more iterations than info
  // asks for.
  if (iterations > m_maxOverrideNumSolverIterations) m_maxOverrideNumSolverIterations = iterations;
  const int n = info1.m_numConstraintRows;
  for (int j = 0; j < n; ++j) {
    // The pool's memory is not initialised, and getInfo2 may write just the entries it needs: the
    // rest must already be 0, and untouched limits infinite.
    std::memset(static_cast<void*>(&rows[j]), 0, sizeof(btSolverConstraint));
    rows[j].m_lowerLimit = -SIMD_INFINITY;
    rows[j].m_upperLimit = SIMD_INFINITY;
    rows[j].m_appliedImpulse = 0.f;
    rows[j].m_appliedPushImpulse = 0.f;
    rows[j].m_solverBodyIdA = bodyA;
    rows[j].m_solverBodyIdB = bodyB;
    rows[j].m_overrideNumSolverIterations = iterations;
  }
  btTypedConstraint::btConstraintInfo2 info2;
  info2.fps = 1.f / info.m_timeStep;
  info2.erp = info.m_erp;
  info2.m_J1linearAxis = rows->m_contactNormal1;
  info2.m_J1angularAxis = rows->m_relpos1CrossNormal;
  info2.m_J2linearAxis = rows->m_contactNormal2;
  info2.m_J2angularAxis = rows->m_relpos2CrossNormal;
  // The pointers in info2 address the first row; the joint reaches row j by stepping j * rowskip
  // scalars, so the skip is the size of a whole row counted in btScalar.
  info2.rowskip = sizeof(btSolverConstraint) / sizeof(btScalar);
  info2.m_constraintError = &rows->m_rhs;
  rows->m_cfm = info.m_globalCfm;
  info2.m_damping = info.m_damping;
  info2.cfm = &rows->m_cfm;
  info2.m_lowerLimit = &rows->m_lowerLimit;
  info2.m_upperLimit = &rows->m_upperLimit;
  info2.m_numIterations = info.m_numIterations;
  constraint->getInfo2(&info2);

  const btScalar breaking = constraint->getBreakingImpulseThreshold();
  const btMatrix3x3& invIA = rbA.getInvInertiaTensorWorld();
  const btMatrix3x3& invIB = rbB.getInvInertiaTensorWorld();
  const btVector3 zero(0, 0, 0);
  const btVector3& forceA = sa.m_originalBody ? sa.m_externalForceImpulse : zero;
  const btVector3& torqueA = sa.m_originalBody ? sa.m_externalTorqueImpulse : zero;
  const btVector3& forceB = sb.m_originalBody ? sb.m_externalForceImpulse : zero;
  const btVector3& torqueB = sb.m_originalBody ? sb.m_externalTorqueImpulse : zero;
  // External impulses count here as velocity changes, so the rows also counter what this step's
  // forces are about to do.
  const btVector3 linA = rbA.getLinearVelocity() + forceA, angA = rbA.getAngularVelocity() + torqueA;
  const btVector3 linB = rbB.getLinearVelocity() + forceB, angB = rbB.getAngularVelocity() + torqueB;
  for (int j = 0; j < n; ++j) {
    btSolverConstraint& c = rows[j];
    // With a threshold of 50, an unlimited row gets -50 to 50, while one limited to 10 either way
    // keeps its limits.
    if (c.m_upperLimit >= breaking) c.m_upperLimit = breaking;
    if (c.m_lowerLimit <= -breaking) c.m_lowerLimit = -breaking;
    c.m_originalContactPoint = constraint;
    const btVector3 iMJaA = invIA * c.m_relpos1CrossNormal;
    const btVector3 iMJaB = invIB * c.m_relpos2CrossNormal;
    c.m_angularComponentA = iMJaA * rbA.getAngularFactor();
    c.m_angularComponentB = iMJaB * rbB.getAngularFactor();
    const btVector3 iMJlA = c.m_contactNormal1 * rbA.getInvMass();
    const btVector3 iMJlB = c.m_contactNormal2 * rbB.getInvMass();
    // Velocity gained along the row per unit of impulse. Two bodies of mass 1 with unit linear
    // axes and no angular part give 2, so the inverse is 0.5.
    btScalar sum = iMJlA.dot(c.m_contactNormal1);
    sum += iMJaA.dot(c.m_relpos1CrossNormal);
    sum += iMJlB.dot(c.m_contactNormal2);
    sum += iMJaB.dot(c.m_relpos2CrossNormal);
    const btScalar fsum = btFabs(sum);
    // Where neither body can move along the row the sum is 0; a zero inverse then makes m_rhs zero
    // too, instead of dividing by zero.
    c.m_jacDiagABInv = fsum > SIMD_EPSILON ? 1.f / sum : 0.f;
    const btScalar vel1 = c.m_contactNormal1.dot(linA) + c.m_relpos1CrossNormal.dot(angA);
    const btScalar vel2 = c.m_contactNormal2.dot(linB) + c.m_relpos2CrossNormal.dot(angB);
    // Added, not subtracted, because the second body's axes carry their own sign: with axes x and
    // -x this is the difference of the two velocities.
    const btScalar relVel = vel1 + vel2;
    const btScalar positionalError = c.m_rhs;  // set by getInfo2
    const btScalar velocityError = 0.f - relVel * info2.m_damping;
    const btScalar penetrationImpulse = positionalError * c.m_jacDiagABInv;
    const btScalar velocityImpulse = velocityError * c.m_jacDiagABInv;
    // m_rhs changes here from the error that getInfo2 wrote to an impulse. Error 3, relative
    // velocity 1, damping 1 and inverse 0.5 give 1.5 - 0.5 = 1.
    c.m_rhs = penetrationImpulse + velocityImpulse;
    c.m_appliedImpulse = 0.f;
  }
}

}  // namespace platform::detail
