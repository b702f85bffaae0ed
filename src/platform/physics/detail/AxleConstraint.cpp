#include "platform/physics/detail/AxleConstraint.hpp"

#include <cstdlib>

namespace platform::detail {

void AxleConstraint::getInfo2(btConstraintInfo2* info) {
  const btTransform& transA = m_rbA.getCenterOfMassTransform();
  const btTransform& transB = m_rbB.getCenterOfMassTransform();
  const btVector3& linVelA = m_rbA.getLinearVelocity();
  const btVector3& linVelB = m_rbB.getLinearVelocity();
  const btVector3& angVelA = m_rbA.getAngularVelocity();
  const btVector3& angVelB = m_rbB.getAngularVelocity();
  if (getenv("NOAXLE")) {
    int row = setAngularLimits(info, 0, transA, transB, linVelA, linVelB, angVelA, angVelB);
    setLinearLimits(info, row, transA, transB, linVelA, linVelB, angVelA, angVelB);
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
  // The hinge rows: turn the bodies about A's joint Y and Z so that B's joint X comes back onto
  // A's, at the stop ERP's rate (A's X cross B's X is, for small errors, the error's rotation vector).
  const btMatrix3x3& basisA = m_calculatedTransformA.getBasis();
  const btVector3 u = basisA.getColumn(0).cross(m_calculatedTransformB.getBasis().getColumn(0));
  for (int k = 1; k <= 2; ++k) {
    btRotationalLimitMotor2& m = m_angularLimits[k];
    const int f = m_flags >> ((k + 3) * BT_6DOF_FLAGS_AXIS_SHIFT2);
    if (!(f & BT_6DOF_FLAGS_CFM_STOP2)) m.m_stopCFM = info->cfm[0];
    if (!(f & BT_6DOF_FLAGS_ERP_STOP2)) m.m_stopERP = info->erp;
    const btVector3 p = basisA.getColumn(k);
    const int s = row * info->rowskip;
    for (int c = 0; c < 3; ++c) {
      info->m_J1angularAxis[s + c] = p[c];
      info->m_J2angularAxis[s + c] = -p[c];
    }
    info->m_constraintError[s] = info->fps * m.m_stopERP * u.dot(p);
    info->m_lowerLimit[s] = -SIMD_INFINITY;
    info->m_upperLimit[s] = SIMD_INFINITY;
    info->cfm[s] = m.m_stopCFM;
    ++row;
  }
  setLinearLimits(info, row, transA, transB, linVelA, linVelB, angVelA, angVelB);
}

}  // namespace platform::detail
