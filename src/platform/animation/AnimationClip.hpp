#pragma once
// A keyed animation of a bone hierarchy.
//
//   auto clip = std::make_shared<AnimationClip>();
//   clip->name = "Walk"; clip->length = 1.0f; clip->loop = true;
//   clip->track("mixamorig:Hips/mixamorig:LeftUpLeg").rotation = {{0, q0}, {0.5f, q1}, {1, q0}};
//   Quat q = AnimationClip::sample(clip->tracks[0].rotation, clip->wrapTime(1.3f));
//
// Tracks are addressed by the bone's path below the animated object ("Hips/Spine"). Positions
// and scales are interpolated linearly, rotations spherically (the short way round). Between
// keys the value is interpolated; before the first key or after the last it holds the end value.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Quat.hpp"
#include "platform/core/Vec3.hpp"

namespace platform {

struct Vec3Key {
  float time = 0;  // seconds from the clip's start
  Vec3 value;
};
struct QuatKey {
  float time = 0;
  Quat value;
};

// Keys of one bone; any of the three lists may be empty (that channel is not animated).
// Keys are kept in time order (AnimationClip::sortKeys after editing by hand).
struct AnimationTrack {
  std::string path;
  std::vector<Vec3Key> position;
  std::vector<QuatKey> rotation;
  std::vector<Vec3Key> scale;
};

class AnimationClip {
 public:
  std::string name;
  float length = 1.0f;  // seconds, > 0
  bool loop = false;    // wraps past its end; otherwise it holds its last pose
  // Root motion, metres per second in the animated object's local axes: how fast the clip
  // carries the character (a walk's stride speed) when its Animator applies root motion.
  Vec3 rootVelocity{};
  std::vector<AnimationTrack> tracks;

  // The track of `path`, added when absent.
  AnimationTrack& track(std::string_view path);
  const AnimationTrack* findTrack(std::string_view path) const;
  // Clip time for a playing time: wrapped into 0..length when looping, clamped otherwise.
  float wrapTime(float t) const;
  void sortKeys();

  static Vec3 sample(const std::vector<Vec3Key>& keys, float t);
  static Quat sample(const std::vector<QuatKey>& keys, float t);
};

using ClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace platform
