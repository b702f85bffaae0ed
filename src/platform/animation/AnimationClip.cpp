/*
 * Stores bone keys by path and turns a playing time into a value. A caller brings its running time
 * into the clip with wrapTime, then passes it to sample with one channel's key list. Both sample
 * overloads rely on locate, a binary search, so the keys must already be in time order.
 */
#include "platform/animation/AnimationClip.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

AnimationTrack& AnimationClip::track(std::string_view path) {
  for (AnimationTrack& t : tracks)
    if (t.path == path) return t;
  // Growing the list can move every track, so references returned earlier may no longer be valid.
  tracks.push_back({std::string(path), {}, {}, {}});
  return tracks.back();
}

const AnimationTrack* AnimationClip::findTrack(std::string_view path) const {
  for (const AnimationTrack& t : tracks)
    if (t.path == path) return &t;
  return nullptr;
}

float AnimationClip::wrapTime(float t) const {
  if (!(length > 0)) return 0;
  if (loop) {
    float w = std::fmod(t, length);
    // fmod keeps the sign of t: with length 1, t = -0.3 gives -0.3, shifted here to 0.7.
    return w < 0 ? w + length : w;
  }
  return std::clamp(t, 0.0f, length);
}

void AnimationClip::sortKeys() {
  // The sorts are stable so that two keys at one time keep their order; locate then picks the
  // later one, which makes a clean step in value.
  auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
  for (AnimationTrack& t : tracks) {
    std::stable_sort(t.position.begin(), t.position.end(), byTime);
    std::stable_sort(t.rotation.begin(), t.rotation.end(), byTime);
    std::stable_sort(t.scale.begin(), t.scale.end(), byTime);
  }
}

namespace {
// Index of the last key at or before t (0 when t is before every key) and the fraction
// toward the next one.
template <class K>
size_t locate(const std::vector<K>& keys, float t, float& fraction) {
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const K& k) { return v < k.time; });
  if (it == keys.begin()) {
    fraction = 0;
    return 0;
  }
  size_t i = static_cast<size_t>(it - keys.begin()) - 1;
  if (i + 1 >= keys.size()) {
    fraction = 0;
    return i;
  }
  float span = keys[i + 1].time - keys[i].time;
  fraction = span > 0 ? (t - keys[i].time) / span : 1.0f;
  return i;
}
}  // namespace

Vec3 AnimationClip::sample(const std::vector<Vec3Key>& keys, float t) {
  if (keys.empty()) return {};
  float f = 0;
  size_t i = locate(keys, t, f);
  if (f <= 0 || i + 1 >= keys.size()) return keys[i].value;
  return keys[i].value + (keys[i + 1].value - keys[i].value) * f;
}

Quat AnimationClip::sample(const std::vector<QuatKey>& keys, float t) {
  if (keys.empty()) return Quat::identity();
  float f = 0;
  size_t i = locate(keys, t, f);
  if (f <= 0 || i + 1 >= keys.size()) return keys[i].value;
  return Quat::slerp(keys[i].value, keys[i + 1].value, f);
}

}  // namespace platform
