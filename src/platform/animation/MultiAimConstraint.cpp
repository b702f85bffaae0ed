/*
 * Averages the sources' positions by weight and turns the constrained object from its animated
 * rotation toward that point.
 */
#include "platform/animation/MultiAimConstraint.hpp"

#include <algorithm>

namespace platform {

void MultiAimConstraint::evaluate(float w) {
  GameObject* c = constrainedObject.get();
  if (!c) return;
  Vec3 goal{};
  float total = 0;
  for (const WeightedSource& s : sources)
    if (GameObject* g = s.object.get(); g && s.weight > 0) {
      goal += g->transform().position() * s.weight;
      total += s.weight;
    }
  if (total <= 0) return;
  goal = goal / total;
  Transform& ct = c->transform();
  const Quat animated = ct.rotation();
  Vec3 toGoal = goal - ct.position();
  Vec3 axisNow = animated * aimAxis;
  // Without a length there is no direction to turn from or to, so the animated pose stays.
  if (toGoal.sqrLength() < 1e-10f || axisNow.sqrLength() < 1e-10f) return;
  Quat turn = Quat::fromToRotation(axisNow, toGoal);
  float limit = std::clamp(maxAngle, 0.0f, 180.0f);
  // The limit comes before the weight: a 90 degree turn with maxAngle 60 and w 0.5 ends 30 degrees
  // from the animated pose.
  turn = Quat::rotateTowards(Quat::identity(), turn, limit);
  ct.setRotation(Quat::slerp(animated, turn * animated, w));
}

}  // namespace platform
