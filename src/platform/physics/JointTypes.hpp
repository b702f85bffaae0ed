#pragma once
#include "platform/core/MathUtil.hpp"

namespace platform {

// Freedom of one joint axis.
enum class ConfigurableJointMotion { Locked, Limited, Free };

// A limit: linear in metres (each Limited linear axis stays within +-limit), angular in
// degrees. bounciness 0..1 is the restitution when the limit is hit; contactDistance (same unit
// as limit, >= 0) is kept for scene data and unused by the solver.
struct SoftJointLimit {
  float limit = 0.0f;
  float bounciness = 0.0f;
  float contactDistance = 0.0f;
};

// Makes a limit soft: spring 0 = hard limit; otherwise the limit pushes back with
// spring (N/m or N m/rad) x overshoot plus damper (N s/m or N m s/rad) x speed.
struct SoftJointLimitSpring {
  float spring = 0.0f;
  float damper = 0.0f;
};

// A drive pulls its axis toward the target position (positionSpring, N/m or N m/rad) and its
// speed toward the target velocity (positionDamper, N s/m or N m s/rad), with at most
// maximumForce (N or N m; infinity = unlimited). A drive with spring and damper 0 does nothing.
struct JointDrive {
  float positionSpring = 0.0f;
  float positionDamper = 0.0f;
  float maximumForce = kInfinity;
};

// XAndYZ: angularXDrive turns about the joint's X axis, angularYZDrive about Y and Z.
// Slerp: slerpDrive turns about all three toward the target rotation.
enum class RotationDriveMode { XAndYZ, Slerp };

enum class JointProjectionMode { None, PositionAndRotation };

}  // namespace platform
