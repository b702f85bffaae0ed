#include "platform/physics/detail/AxleConstraint.hpp"

namespace platform::detail {

namespace {
bool lockedAxis(const btRotationalLimitMotor2& m) {
  return m.m_loLimit == m.m_hiLimit && !m.m_enableMotor && !m.m_enableSpring;
}
}  // namespace

bool AxleConstraint::axleRows() const {
  return m_rotateOrder == RO_XYZ && lockedAxis(m_angularLimits[1]) && lockedAxis(m_angularLimits[2]);
}

void AxleConstraint::getInfo1(btConstraintInfo1* info) {
  btRotationalLimitMotor2& x = m_angularLimits[0];
  const bool freeX = x.m_loLimit > x.m_hiLimit && !x.m_enableMotor && !x.m_enableSpring;
  if (!freeX || !axleRows()) {
    btGeneric6DofSpring2Constraint::getInfo1(info);
    return;
  }
  // A free axle reads no joint angle: Bullet's calculateTransforms without its Euler angles (the
  // costly part), the rows counted as Bullet counts them.
  m_calculatedTransformA = m_rbA.getCenterOfMassTransform() * m_frameInA;
  m_calculatedTransformB = m_rbB.getCenterOfMassTransform() * m_frameInB;
  calculateLinearInfo();
  const btVector3 axis0 = m_calculatedTransformB.getBasis().getColumn(0);
  const btVector3 axis2 = m_calculatedTransformA.getBasis().getColumn(2);
  m_calculatedAxis[1] = axis2.cross(axis0);
  m_calculatedAxis[0] = m_calculatedAxis[1].cross(axis2);
  m_calculatedAxis[2] = axis0.cross(m_calculatedAxis[1]);
  for (btVector3& a : m_calculatedAxis) a.normalize();
  const btScalar miA = m_rbA.getInvMass(), miB = m_rbB.getInvMass();
  m_hasStaticBody = miA < SIMD_EPSILON || miB < SIMD_EPSILON;
  const btScalar miS = miA + miB;
  m_factA = miS > btScalar(0) ? miB / miS : btScalar(0.5);
  m_factB = btScalar(1) - m_factA;
  // What Bullet's limit test gives a free axis and two locked ones (getInfo2 reads X's).
  x.m_currentLimit = 0;
  m_angularLimits[1].m_currentLimit = m_angularLimits[2].m_currentLimit = 3;
  info->m_numConstraintRows = 2;  // the axle rows
  info->nub = 0;
  for (int i = 0; i < 3; ++i) {
    if (m_linearLimits.m_currentLimit[i] == 4)
      info->m_numConstraintRows += 2;
    else if (m_linearLimits.m_currentLimit[i] != 0)
      info->m_numConstraintRows += 1;
    if (m_linearLimits.m_enableMotor[i]) info->m_numConstraintRows += 1;
    if (m_linearLimits.m_enableSpring[i]) info->m_numConstraintRows += 1;
  }
}

void AxleConstraint::getInfo2(btConstraintInfo2* info) {
  const btTransform& transA = m_rbA.getCenterOfMassTransform();
  const btTransform& transB = m_rbB.getCenterOfMassTransform();
  const btVector3& linVelA = m_rbA.getLinearVelocity();
  const btVector3& linVelB = m_rbB.getLinearVelocity();
  const btVector3& angVelA = m_rbA.getAngularVelocity();
  const btVector3& angVelB = m_rbB.getAngularVelocity();
  if (!axleRows()) {
    btGeneric6DofSpring2Constraint::getInfo2(info);
    return;
  }
  int row = 0;
  // Angular rows first, X then Y and Z, as Bullet orders them.
  btRotationalLimitMotor2& x = m_angularLimits[0];
  const int flags = m_flags >> (3 * BT_6DOF_FLAGS_AXIS_SHIFT2);
  if (x.m_currentLimit || x.m_enableMotor || x.m_enableSpring) {
    if (!(flags & BT_6DOF_FLAGS_CFM_STOP2)) x.m_stopCFM = info->cfm[0];
    if (!(flags & BT_6DOF_FLAGS_ERP_STOP2)) x.m_stopERP = info->erp;
    if (!(flags & BT_6DOF_FLAGS_CFM_MOTO2)) x.m_motorCFM = info->cfm[0];
    if (!(flags & BT_6DOF_FLAGS_ERP_MOTO2)) x.m_motorERP = info->erp;
    btVector3 axis = getAxis(0);
    row += get_limit_motor_info2(&x, transA, transB, linVelA, linVelB, angVelA, angVelB, info, row, axis, 1);
  }
  // The axle rows, along Bullet's own Y and Z axes (both square to B's X, so a fast spin of B
  // about X does not reach them). Their error is the turn between the two X axes, A's X cross
  // B's X, which does not depend on B's spin angle. The second term keeps the axes together
  // through the substep: Bullet turns each body about its angular velocity, held fixed over the
  // substep, so a body spinning at s about an axle that itself turns at w (perpendicular to it)
  // leaves the axle by h^2 s w / 2; the rows ask for the relative turn that cancels it.
  const btMatrix3x3& basisA = m_calculatedTransformA.getBasis();
  const btVector3 axle = basisA.getColumn(0);
  const btVector3 e = axle.cross(m_calculatedTransformB.getBasis().getColumn(0));
  const btScalar h = info->fps > 0 ? btScalar(1) / info->fps : btScalar(0);
  const btScalar spin = (angVelB - angVelA).dot(axle);
  const btVector3 lead = axle.cross(angVelA) * (btScalar(0.5) * h * spin);
  for (int k = 1; k <= 2; ++k) {
    btRotationalLimitMotor2& m = m_angularLimits[k];
    const int f = m_flags >> ((k + 3) * BT_6DOF_FLAGS_AXIS_SHIFT2);
    if (!(f & BT_6DOF_FLAGS_CFM_STOP2)) m.m_stopCFM = info->cfm[0];
    if (!(f & BT_6DOF_FLAGS_ERP_STOP2)) m.m_stopERP = info->erp;
    const btVector3 p = getAxis(k);
    const int s = row * info->rowskip;
    for (int c = 0; c < 3; ++c) {
      info->m_J1angularAxis[s + c] = p[c];
      info->m_J2angularAxis[s + c] = -p[c];
    }
    info->m_constraintError[s] = info->fps * m.m_stopERP * e.dot(p) + lead.dot(p);
    info->m_lowerLimit[s] = -SIMD_INFINITY;
    info->m_upperLimit[s] = SIMD_INFINITY;
    info->cfm[s] = m.m_stopCFM;
    ++row;
  }
  linearRows(info, row, transA, transB, linVelA, linVelB, angVelA, angVelB);
}

namespace {
// Bullet's test of an angular limit being off by more than it lets a locked linear axis turn
// the bodies about the axes across it (its D6_LIMIT_ERROR_THRESHOLD_FOR_ROTATION, radians).
constexpr btScalar kRotationThreshold = btScalar(1.0e-3);
bool violated(const btRotationalLimitMotor2& m) {
  return m.m_currentLimit == 1 || m.m_currentLimit == 2 ||
         (m.m_currentLimit == 3 && (m.m_currentLimitError < -kRotationThreshold || m.m_currentLimitError > kRotationThreshold)) ||
         (m.m_currentLimit == 4 && (m.m_currentLimitError < -kRotationThreshold || m.m_currentLimitErrorHi > kRotationThreshold));
}
}  // namespace

// Bullet's setLinearLimits, with a locked axis (no motor, no spring) written here: the same row
// with the same arithmetic, without copying the axis into a motor record and back. Any other axis
// goes through Bullet's own row code.
int AxleConstraint::linearRows(btConstraintInfo2* info, int row, const btTransform& transA, const btTransform& transB,
                               const btVector3& linVelA, const btVector3& linVelB, const btVector3& angVelA,
                               const btVector3& angVelB) {
  btTranslationalLimitMotor2& lin = m_linearLimits;
  for (int i = 0; i < 3; ++i) {
    if (!(lin.m_currentLimit[i] || lin.m_enableMotor[i] || lin.m_enableSpring[i])) continue;
    btVector3 axis = m_calculatedTransformA.getBasis().getColumn(i);
    const int flags = m_flags >> (i * BT_6DOF_FLAGS_AXIS_SHIFT2);
    const btScalar stopCFM = (flags & BT_6DOF_FLAGS_CFM_STOP2) ? lin.m_stopCFM[i] : info->cfm[0];
    const btScalar stopERP = (flags & BT_6DOF_FLAGS_ERP_STOP2) ? lin.m_stopERP[i] : info->erp;
    const int rotAllowed = violated(m_angularLimits[(i + 1) % 3]) && violated(m_angularLimits[(i + 2) % 3]) ? 0 : 1;
    if (lin.m_currentLimit[i] == 3 && !lin.m_enableMotor[i] && !lin.m_enableSpring[i]) {
      // calculateJacobi of a linear row, then the locked limit's error and bounds.
      const int s = row * info->rowskip;
      for (int c = 0; c < 3; ++c) {
        info->m_J1linearAxis[s + c] = axis[c];
        info->m_J2linearAxis[s + c] = -axis[c];
      }
      const btVector3 relB = m_calculatedTransformB.getOrigin() - transB.getOrigin();
      const btVector3 relA = m_calculatedTransformA.getOrigin() - transA.getOrigin();
      btVector3 tmpA = relA.cross(axis);
      btVector3 tmpB = relB.cross(axis);
      if (m_hasStaticBody && !rotAllowed) {
        tmpA *= m_factA;
        tmpB *= m_factB;
      }
      for (int c = 0; c < 3; ++c) info->m_J1angularAxis[s + c] = tmpA[c];
      for (int c = 0; c < 3; ++c) info->m_J2angularAxis[s + c] = -tmpB[c];
      info->m_constraintError[s] = info->fps * stopERP * lin.m_currentLimitError[i] * btScalar(1);
      info->m_lowerLimit[s] = -SIMD_INFINITY;
      info->m_upperLimit[s] = SIMD_INFINITY;
      info->cfm[s] = stopCFM;
      ++row;
      continue;
    }
    btRotationalLimitMotor2 limot;
    limot.m_bounce = lin.m_bounce[i];
    limot.m_currentLimit = lin.m_currentLimit[i];
    limot.m_currentPosition = lin.m_currentLinearDiff[i];
    limot.m_currentLimitError = lin.m_currentLimitError[i];
    limot.m_currentLimitErrorHi = lin.m_currentLimitErrorHi[i];
    limot.m_enableMotor = lin.m_enableMotor[i];
    limot.m_servoMotor = lin.m_servoMotor[i];
    limot.m_servoTarget = lin.m_servoTarget[i];
    limot.m_enableSpring = lin.m_enableSpring[i];
    limot.m_springStiffness = lin.m_springStiffness[i];
    limot.m_springStiffnessLimited = lin.m_springStiffnessLimited[i];
    limot.m_springDamping = lin.m_springDamping[i];
    limot.m_springDampingLimited = lin.m_springDampingLimited[i];
    limot.m_equilibriumPoint = lin.m_equilibriumPoint[i];
    limot.m_hiLimit = lin.m_upperLimit[i];
    limot.m_loLimit = lin.m_lowerLimit[i];
    limot.m_maxMotorForce = lin.m_maxMotorForce[i];
    limot.m_targetVelocity = lin.m_targetVelocity[i];
    limot.m_stopCFM = stopCFM;
    limot.m_stopERP = stopERP;
    limot.m_motorCFM = (flags & BT_6DOF_FLAGS_CFM_MOTO2) ? lin.m_motorCFM[i] : info->cfm[0];
    limot.m_motorERP = (flags & BT_6DOF_FLAGS_ERP_MOTO2) ? lin.m_motorERP[i] : info->erp;
    row += get_limit_motor_info2(&limot, transA, transB, linVelA, linVelB, angVelA, angVelB, info, row, axis, 0,
                                 rotAllowed);
  }
  return row;
}

}  // namespace platform::detail
