#pragma once
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace platform::detail {

// Bullet's 6-DOF spring joint with a firmer hold of a fast-spinning axle. While angular Y and Z
// are locked (a wheel on its axle, a swingarm on its pivot), Bullet's two rows for them only pull
// the bodies' joint X axes back together after each substep has pushed them apart: Bullet turns
// each body about its angular velocity held fixed over the substep, so a body spinning at s rad/s
// on an axle that itself turns at w rad/s leaves the axle by s w h^2 / 2 in a substep of h
// seconds, an error that grows with the spin (a wheel tilts on its axle in every turn, and the
// bike leans and circles once it is fast). The rows here also ask for the relative turn that
// cancels that drift, so the axes stay together through the substep and the wheel's spin is
// turned with the axle. Every other row (linear axes, the X axis's limit, spring or drive) is
// Bullet's own.
class AxleConstraint final : public btGeneric6DofSpring2Constraint {
 public:
  using btGeneric6DofSpring2Constraint::btGeneric6DofSpring2Constraint;
  void getInfo1(btConstraintInfo1* info) override;
  void getInfo2(btConstraintInfo2* info) override;

 private:
  bool axleRows() const;
  int linearRows(btConstraintInfo2* info, int row, const btTransform& transA, const btTransform& transB,
                 const btVector3& linVelA, const btVector3& linVelB, const btVector3& angVelA,
                 const btVector3& angVelB);
};

}  // namespace platform::detail
