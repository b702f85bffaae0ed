/*
 * Limits a constraint's weight to 0..1; NaN and infinities become 0.
 */
#include "platform/animation/RigConstraint.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void RigConstraint::setWeight(float w) { weight_ = std::isfinite(w) ? std::clamp(w, 0.0f, 1.0f) : 0.0f; }

}  // namespace platform
