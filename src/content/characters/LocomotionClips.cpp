#include "content/characters/LocomotionClips.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/characters/HumanoidSkeleton.hpp"

namespace content {

using platform::AnimationClip;
using platform::ClipPtr;
using platform::Quat;
using platform::Vec3;
namespace h = humanoid;

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kDeg = 57.2957795f;
constexpr int kKeys = 24;  // per cycle

using Pose = std::array<Vec3, h::kBoneCount>;  // Euler degrees per bone

void addKey(AnimationClip& clip, float t, const Pose& pose, const Vec3& hips) {
  for (int b = 0; b < h::kBoneCount; ++b)
    clip.track(h::bonePath(b)).rotation.push_back({t, Quat::euler(pose[static_cast<size_t>(b)])});
  clip.track(h::bonePath(h::Hips)).position.push_back({t, hips});
}

// Leg angles (degrees about X) that put the ankle at (dz forward, dy up) from the hip joint,
// the knee bending forward; an ankle out of reach is lifted until it is within reach (the heel
// rising off the ground), and that lift is returned.
struct LegAngles {
  float hip, knee, ankleLift;
};
LegAngles solveLeg(float dz, float dy, float thigh, float shin) {
  const float reach = (thigh + shin) * 0.995f;
  float lift = 0;
  float d = std::sqrt(dz * dz + dy * dy);
  if (d > reach) {
    float ny = -std::sqrt(std::max(reach * reach - dz * dz, 0.01f));
    lift = ny - dy;
    dy = ny;
    d = reach;
  }
  float phi = std::atan2(dz, -dy);  // forward of straight down
  float alpha = std::acos(std::clamp((thigh * thigh + d * d - shin * shin) / (2 * thigh * d), -1.0f, 1.0f));
  float gamma = std::acos(std::clamp((thigh * thigh + shin * shin - d * d) / (2 * thigh * shin), -1.0f, 1.0f));
  // A leg swinging forward turns by minus degrees about X; the shin folds back by plus.
  return {-(phi + alpha) * kDeg, (kPi - gamma) * kDeg, lift};
}

void standingArms(Pose& p, float hang, float elbow) {
  p[h::LeftArm] = {0, 0, hang};
  p[h::RightArm] = {0, 0, -hang};
  p[h::LeftForeArm] = {0, elbow, 0};
  p[h::RightForeArm] = {0, -elbow, 0};
  p[h::LeftHand] = {0, 0, 8};
  p[h::RightHand] = {0, 0, -8};
}
}  // namespace

ClipPtr makeGaitClip(const GaitSettings& g, float height) {
  const float s = height / h::kReferenceHeight;
  auto clip = std::make_shared<AnimationClip>();
  clip->name = g.name;
  clip->length = g.period;
  clip->loop = true;
  clip->rootVelocity = {0, 0, g.speed};
  const float thigh = 0.43f * s, shin = 0.42f * s;
  const Vec3 hipRest = h::restPosition(h::Hips, height);
  const float hipJointY = h::restPosition(h::LeftUpLeg, height).y;
  const float ankleY = h::restPosition(h::LeftFoot, height).y;
  // The ground span a foot covers while planted: the body moves this far meanwhile.
  const float span = g.speed * g.stance * g.period;
  for (int k = 0; k <= kKeys; ++k) {
    const float phase = static_cast<float>(k) / kKeys;
    const float t = phase * g.period;
    // Hips lowest as each foot lands (twice a cycle).
    const float bob = -g.hipDrop + g.bob * 0.5f * (1 - std::cos(4 * kPi * (phase - 0.1f)));
    Pose p{};
    const float drop = hipRest.y - (hipRest.y + bob);
    for (int side = 0; side < 2; ++side) {
      float ph = std::fmod(phase + (side == 0 ? 0.0f : 0.5f), 1.0f);
      float dz, lift;
      float footPitch = 0;
      if (ph < g.stance) {
        // Planted: slides back under the moving hips at exactly the root speed.
        dz = span * 0.5f - (ph / g.stance) * span;
        lift = 0;
      } else {
        float u = (ph - g.stance) / (1 - g.stance);
        dz = -span * 0.5f + span * (0.5f - 0.5f * std::cos(kPi * u));
        lift = g.lift * std::sin(kPi * u);
        footPitch = -20.0f * std::sin(kPi * u) + 12.0f * u * u;
      }
      float dy = (ankleY + lift) - (hipJointY - drop);
      LegAngles a = solveLeg(dz, dy, thigh, shin);
      // A lifted heel tips the foot down onto its toes.
      if (a.ankleLift > 0) footPitch += std::min(a.ankleLift / (0.13f * s), 1.0f) * 35.0f * (dz < 0 ? 1.0f : -0.6f);
      const int ul = side == 0 ? h::LeftUpLeg : h::RightUpLeg;
      const int lg = side == 0 ? h::LeftLeg : h::RightLeg;
      const int ft = side == 0 ? h::LeftFoot : h::RightFoot;
      p[ul] = {a.hip, 0, 0};
      p[lg] = {a.knee, 0, 0};
      p[ft] = {-(a.hip + a.knee) + footPitch, 0, 0};
    }
    // Arms swing against the legs; the torso leans and twists a little with the stride.
    const float swing = g.armSwing * std::cos(2 * kPi * phase);
    standingArms(p, 74, g.elbow);
    p[h::LeftArm] = {swing, 0, 74};
    p[h::RightArm] = {-swing, 0, -74};
    const float twist = 0.25f * g.armSwing * std::sin(2 * kPi * phase);
    p[h::Hips] = {g.lean * 0.3f, -twist * 0.6f, 0};
    p[h::Spine] = {g.lean * 0.3f, twist * 0.4f, 0};
    p[h::Spine1] = {g.lean * 0.25f, twist * 0.4f, 0};
    p[h::Spine2] = {g.lean * 0.15f, twist * 0.3f, 0};
    p[h::Neck] = {-g.lean * 0.5f, 0, 0};
    p[h::Head] = {-g.lean * 0.3f, -twist * 0.2f, 0};
    // The hip tilt undoes part of the pelvis lean for the legs.
    for (int ul : {h::LeftUpLeg, h::RightUpLeg}) p[static_cast<size_t>(ul)].x -= g.lean * 0.3f;
    addKey(*clip, t, p, hipRest + Vec3{0, bob, 0});
  }
  return clip;
}

ClipPtr makeIdleClip(float height) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Idle";
  clip->length = 3.0f;
  clip->loop = true;
  const Vec3 hipRest = h::restPosition(h::Hips, height);
  for (int k = 0; k <= 12; ++k) {
    const float phase = static_cast<float>(k) / 12;
    const float breath = std::sin(2 * kPi * phase);
    Pose p{};
    standingArms(p, 76 + breath * 1.5f, 10);
    p[h::Spine1] = {-1.5f * breath, 0, 0};
    p[h::Spine2] = {-1.0f * breath, 0, 0};
    p[h::Head] = {1.0f * breath, 3.0f * std::sin(2 * kPi * phase * 0.5f), 0};
    p[h::LeftUpLeg] = {0, 0, -3};
    p[h::RightUpLeg] = {0, 0, 3};
    p[h::LeftFoot] = {0, 0, 3};
    p[h::RightFoot] = {0, 0, -3};
    addKey(*clip, phase * clip->length, p, hipRest + Vec3{0, -0.005f + 0.004f * breath, 0});
  }
  return clip;
}

std::vector<ClipPtr> locomotionClips(float height) {
  const GaitSettings walk{"Walk", 1.35f, 1.05f, 0.58f, 0.09f, 0.03f, 0.025f, 4.0f, 22.0f, 15.0f};
  const GaitSettings run{"Run", 3.6f, 0.72f, 0.36f, 0.2f, 0.07f, 0.045f, 12.0f, 45.0f, 80.0f};
  const GaitSettings sprint{"Sprint", 6.2f, 0.6f, 0.28f, 0.28f, 0.09f, 0.05f, 20.0f, 60.0f, 90.0f};
  return {makeIdleClip(height), makeGaitClip(walk, height), makeGaitClip(run, height), makeGaitClip(sprint, height)};
}

}  // namespace content
