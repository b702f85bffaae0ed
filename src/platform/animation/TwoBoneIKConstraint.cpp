#include "platform/animation/TwoBoneIKConstraint.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Angle at the corner between sides b and c of a triangle whose third side is a (radians).
float cornerAngle(float a, float b, float c) {
  if (b <= 0 || c <= 0) return 0;
  float cosA = std::clamp((b * b + c * c - a * a) / (2.0f * b * c), -1.0f, 1.0f);
  return std::acos(cosA);
}
Quat axisAngleRadians(const Vec3& axis, float radians) {
  float s = std::sin(radians * 0.5f);
  return Quat{axis.x * s, axis.y * s, axis.z * s, std::cos(radians * 0.5f)};
}
}  // namespace

void TwoBoneIKConstraint::evaluate(float w) {
  GameObject *r = root.get(), *m = mid.get(), *t = tip.get(), *goal = target.get();
  if (!r || !m || !t || !goal) return;
  Transform &rt = r->transform(), &mt = m->transform(), &tt = t->transform();
  const Vec3 a = rt.position(), b = mt.position(), c = tt.position();
  const Vec3 goalPos = Vec3::lerp(c, goal->transform().position(), targetPositionWeight * w);

  const Vec3 ab = b - a, bc = c - b, ac = c - a, at = goalPos - a;
  const float abLen = ab.length(), bcLen = bc.length(), acLen = ac.length();
  if (abLen < 1e-6f || bcLen < 1e-6f) return;
  // Kept a hair short of full reach, so that the mid joint never locks straight.
  const float atLen = std::clamp(at.length(), std::fabs(abLen - bcLen) + 1e-4f, abLen + bcLen - 1e-4f);

  // 1. Open or close the mid joint so that root-to-tip is as long as root-to-target.
  const float oldAngle = cornerAngle(acLen, abLen, bcLen);
  const float newAngle = cornerAngle(atLen, abLen, bcLen);
  Vec3 axis = Vec3::cross(ab, bc);
  if (axis.sqrLength() < 1e-10f) {
    GameObject* h = hint.get();
    if (h) axis = Vec3::cross(h->transform().position() - a, bc);
    if (axis.sqrLength() < 1e-10f) axis = Vec3::cross(at, bc);
    if (axis.sqrLength() < 1e-10f) axis = Vec3::up();
  }
  axis = axis.normalized();
  mt.setRotation(axisAngleRadians(axis, oldAngle - newAngle) * mt.rotation());

  // 2. Swing the root so that the tip lies on the line to the target.
  Vec3 ac2 = tt.position() - a;
  if (ac2.sqrLength() > 1e-10f && at.sqrLength() > 1e-10f) rt.setRotation(Quat::fromToRotation(ac2, at) * rt.rotation());

  // 3. Turn the chain about that line so that the mid joint points toward the hint.
  if (GameObject* h = hint.get(); h && hintWeight * w > 0) {
    Vec3 ac3 = tt.position() - a;
    float len = ac3.length();
    if (len > 1e-6f) {
      Vec3 n = ac3 / len;
      Vec3 ab3 = mt.position() - a;
      Vec3 ah = h->transform().position() - a;
      Vec3 abProj = ab3 - n * Vec3::dot(ab3, n);
      Vec3 ahProj = ah - n * Vec3::dot(ah, n);
      float reach = abLen + bcLen;
      if (abProj.sqrLength() > reach * reach * 0.001f * 0.001f && ahProj.sqrLength() > 1e-10f) {
        Quat full = Quat::fromToRotation(abProj, ahProj);
        rt.setRotation(Quat::slerp(Quat::identity(), full, hintWeight * w) * rt.rotation());
      }
    }
  }
  if (targetRotationWeight * w > 0) tt.setRotation(Quat::slerp(tt.rotation(), goal->transform().rotation(), targetRotationWeight * w));
}

}  // namespace platform
