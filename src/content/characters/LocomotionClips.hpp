#pragma once
// The on-foot gait clips, made by solving the legs against feet that stay planted on the
// ground while the body moves at the clip's root speed: "Walk", "Run" and "Sprint" (looping,
// with root motion), and "Idle" (standing, breathing).
#include <vector>

#include "platform/animation/AnimationClip.hpp"

namespace content {

struct GaitSettings {
  const char* name;
  float speed;       // m/s: the root motion, and how fast a planted foot slides back under the hips
  float period;      // s: one full cycle, two steps
  float stance;      // 0..1: share of the cycle a foot is on the ground
  float lift;        // m: how high a swinging foot rises
  float hipDrop;     // m: hips lower than standing
  float bob;         // m: hips rise and fall, twice a cycle
  float lean;        // degrees the torso leans forward
  float armSwing;    // degrees each arm swings forward and back
  float elbow;       // degrees the elbows bend
};

platform::ClipPtr makeGaitClip(const GaitSettings& g, float height);
platform::ClipPtr makeIdleClip(float height);
// Idle, walk, run and sprint for a character `height` metres tall.
std::vector<platform::ClipPtr> locomotionClips(float height);

}  // namespace content
