#pragma once
#include <cstdint>

namespace platform {

// How a force or torque handed to a RigidBody turns into motion.
//   Force:          mass- (or inertia-) dependent, spread over the next physics step:
//                   dv = F / m * dt, dw = I^-1 * T * dt.
//   Impulse:        mass- (or inertia-) dependent, at the start of the next step: dv = J / m.
//   Acceleration:   mass-independent, spread over the next step: dv = a * dt, dw = alpha * dt.
//   VelocityChange: mass-independent, at the start of the next step: dv = given.
// Inside a physics step dt is the step length (0.02 s by default).
enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

// Axes of a body held still, along or about the world axes. Frozen axes keep their velocity
// component at zero; forces, gravity and contacts do not move them.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<uint32_t>(a) & static_cast<uint32_t>(RigidbodyConstraints::FreezeAll));
}
inline RigidbodyConstraints& operator|=(RigidbodyConstraints& a, RigidbodyConstraints b) { return a = a | b; }
inline RigidbodyConstraints& operator&=(RigidbodyConstraints& a, RigidbodyConstraints b) { return a = a & b; }
// True when every flag of `flags` is set in `c`.
constexpr bool hasAll(RigidbodyConstraints c, RigidbodyConstraints flags) { return (c & flags) == flags; }

}  // namespace platform
