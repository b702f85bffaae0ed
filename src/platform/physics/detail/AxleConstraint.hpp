#pragma once
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace platform::detail {

// Bullet's 6-DOF spring joint for joints whose angular Y and Z are locked (a wheel on its axle,
// a swingarm on its pivot): those two rows keep the two bodies' joint X axes parallel, as a hinge
// does, instead of holding two Euler angles at zero. The Euler error of a body that spins fast
// about X is measured in axes that turn with it while the rows push along fixed ones, so the
// correction goes astray once the spin in one substep is large; the axis cross product has no
// such dependence on the spin angle. Every other row (linear axes, the X axis's limit, spring
// or drive) is Bullet's own.
class AxleConstraint final : public btGeneric6DofSpring2Constraint {
 public:
  using btGeneric6DofSpring2Constraint::btGeneric6DofSpring2Constraint;
  void getInfo2(btConstraintInfo2* info) override;
};

}  // namespace platform::detail
