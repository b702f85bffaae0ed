/*
 * Plays a controller's states and writes the blended result to the bones. Each update binds clips
 * to bones if needed, advances the playing state, then either continues a running fade or looks
 * for a transition, and finally writes the pose and applies root motion. Parameter values live
 * here, in arrays parallel to the controller's parameter list, and drive both transitions and
 * blend weights. The pose, the clip queries and the root velocity all go through forEachClip, so
 * they agree on which clips play and with what share.
 */
#include "platform/animation/Animator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/animation/AnimationSystem.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Smoothing.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace platform {

namespace {
// Gives the functions that return a string by reference something lasting to return when nothing
// plays.
const std::string kEmpty;

// Weights of a 1D blend's entries for parameter value v (entries sorted by threshold).
template <class F>
void blendWeights(const std::vector<BlendEntry>& e, float v, F&& f) {
  if (e.empty()) return;
  // Values outside the thresholds hold the end entry at full weight; there is no extrapolation.
  if (e.size() == 1 || v <= e.front().threshold) return f(size_t{0}, 1.0f);
  if (v >= e.back().threshold) return f(e.size() - 1, 1.0f);
  for (size_t i = 0; i + 1 < e.size(); ++i) {
    float a = e[i].threshold, b = e[i + 1].threshold;
    if (v >= a && v < b) {
      // With thresholds 0, 2 and 6, v = 3 lies in the second span: t = 1/4, so entry 1 gets 0.75
      // and entry 2 gets 0.25.
      float t = b > a ? (v - a) / (b - a) : 1.0f;
      if (t < 1) f(i, 1.0f - t);
      if (t > 0) f(i + 1, t);
      return;
    }
  }
}
}  // namespace

// Copies the playback state and parameters but not the bone bindings, which point at the source's
// transforms. bound_ stays null, so the copy finds its own bones at its first update, and the
// copied started_ keeps it from jumping back to the default state.
Animator::Animator(const Animator& o)
    : Component(o), controller(o.controller), speed(o.speed), applyRootMotion(o.applyRootMotion), onRootMotion(o.onRootMotion) {
  current_ = o.current_;
  next_ = o.next_;
  fading_ = o.fading_;
  fadeElapsed_ = o.fadeElapsed_;
  fadeDuration_ = o.fadeDuration_;
  values_ = o.values_;
  rates_ = o.rates_;
  hashes_ = o.hashes_;
  valuesFor_ = o.valuesFor_;
  started_ = o.started_;
}

void Animator::onCreate() { world().ensure<AnimationSystem>(); }
void Animator::onEnable() { world().ensure<AnimationSystem>().add(*this); }
void Animator::onDisable() {
  // Uses service rather than ensure, so that disabling does not create the system merely to leave
  // it.
  if (auto* s = world().service<AnimationSystem>()) s->remove(*this);
}

int Animator::stringToHash(std::string_view name) {
  // FNV-1a, kept positive.
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  // Dropping the top bit keeps ids non-negative.
  return static_cast<int>(h & 0x7fffffff);
}

void Animator::ensureValues() const {
  if (!controller) {
    values_.clear();
    valuesFor_ = nullptr;
    return;
  }
  // Values belong to one controller: assigning another resets every parameter to its default at
  // the next access. This is mutable and lazy so that parameters can be set before the first
  // update.
  if (valuesFor_ == controller.get()) return;
  values_.clear();
  hashes_.clear();
  rates_.assign(controller->parameters.size(), 0.0f);
  for (const AnimatorParameter& p : controller->parameters) {
    values_.push_back(p.defaultValue);
    hashes_.push_back(stringToHash(p.name));
  }
  valuesFor_ = controller.get();
}

int Animator::parameterByName(std::string_view name) const {
  ensureValues();
  if (!controller) return -1;
  return controller->parameterIndex(name);
}

int Animator::parameterById(int id) const {
  ensureValues();
  if (!controller) return -1;
  for (size_t i = 0; i < hashes_.size(); ++i)
    if (hashes_[i] == id) return static_cast<int>(i);
  return -1;
}

void Animator::warnParameter(std::string_view name) const {
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
  warned_.emplace_back(name);
  log::warn("Animator on '{}': no parameter '{}'", gameObject().name, name);
}

void Animator::setFloat(std::string_view name, float value) {
  int i = parameterByName(name);
  if (i < 0) return warnParameter(name);
  values_[static_cast<size_t>(i)] = value;
}
void Animator::setFloat(int id, float value) {
  int i = parameterById(id);
  if (i < 0) return warnParameter(fmt::format("#{}", id));
  values_[static_cast<size_t>(i)] = value;
}
void Animator::setFloat(std::string_view name, float value, float dampTime, float dt) {
  int i = parameterByName(name);
  if (i < 0) return warnParameter(name);
  auto k = static_cast<size_t>(i);
  // rates_ carries the approach speed from one call to the next; a plain setFloat leaves it as it
  // was.
  values_[k] = smoothDamp(values_[k], value, rates_[k], dampTime, std::numeric_limits<float>::infinity(), dt);
}
void Animator::setFloat(int id, float value, float dampTime, float dt) {
  int i = parameterById(id);
  if (i < 0) return warnParameter(fmt::format("#{}", id));
  auto k = static_cast<size_t>(i);
  values_[k] = smoothDamp(values_[k], value, rates_[k], dampTime, std::numeric_limits<float>::infinity(), dt);
}
float Animator::getFloat(std::string_view name) const {
  int i = parameterByName(name);
  return i < 0 ? 0.0f : values_[static_cast<size_t>(i)];
}
float Animator::getFloat(int id) const {
  int i = parameterById(id);
  return i < 0 ? 0.0f : values_[static_cast<size_t>(i)];
}
void Animator::setBool(std::string_view name, bool value) {
  int i = parameterByName(name);
  if (i < 0) return warnParameter(name);
  values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}
void Animator::setBool(int id, bool value) {
  int i = parameterById(id);
  if (i < 0) return warnParameter(fmt::format("#{}", id));
  values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}
bool Animator::getBool(std::string_view name) const { return getFloat(name) != 0; }
bool Animator::getBool(int id) const { return getFloat(id) != 0; }
bool Animator::hasParameter(std::string_view name) const { return parameterByName(name) >= 0; }

void Animator::play(std::string_view stateName, float normalizedTime) {
  int s = controller ? controller->stateIndex(stateName) : -1;
  if (s < 0) {
    log::warn("Animator on '{}': no state '{}' to play", gameObject().name, stateName);
    return;
  }
  current_ = {s, normalizedTime};
  fading_ = false;
  // Marks a state as chosen, so that ensureBound does not replace it with the default one when
  // play is called before the first update.
  started_ = true;
}

void Animator::crossFade(std::string_view stateName, float seconds) {
  int s = controller ? controller->stateIndex(stateName) : -1;
  if (s < 0) {
    log::warn("Animator on '{}': no state '{}' to fade into", gameObject().name, stateName);
    return;
  }
  // Before the first update there may be no state to fade from, so the target starts at once.
  if (current_.state < 0) return play(stateName);
  startTransition(s, seconds);
}

void Animator::startTransition(int to, float duration) {
  if (duration <= 0) {
    current_ = {to, 0};
    fading_ = false;
    return;
  }
  // next_ is about to be overwritten, so the old destination must become the source first.
  if (fading_) current_ = next_;  // a fade cut short hands over from where it got to
  next_ = {to, 0};
  fading_ = true;
  fadeElapsed_ = 0;
  fadeDuration_ = duration;
}

float Animator::stateLength(const AnimatorState& s) const {
  if (s.blend.empty()) return s.clip ? s.clip->length : 0;
  float len = 0;
  int p = controller->parameterIndex(s.blendParameter);
  float v = p >= 0 ? values_[static_cast<size_t>(p)] : 0;
  // A blend's length is the weighted mean of its clips: 1.0 s at 0.75 and 0.6 s at 0.25 give 0.9
  // s. All entries share one normalised time, which keeps clips of different lengths in step.
  blendWeights(s.blend, v, [&](size_t i, float w) { len += w * s.blend[i].clip->length; });
  return len;
}

void Animator::advance(Playing& p, float dt) {
  const AnimatorState& s = controller->states[static_cast<size_t>(p.state)];
  float len = stateLength(s);
  // Normalised time counts loops and is not wrapped here; exitReached needs the whole number. For
  // a 2 s state at normal speed, dt = 0.1 adds 0.05. A state of length 0 stays where it is.
  if (len > 0) p.normalized += dt * speed * s.speed / len;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const TransitionCondition& c : t.conditions) {
    int i = controller->parameterIndex(c.parameter);
    // An unknown parameter blocks the transition, whatever the mode.
    if (i < 0) return false;
    float v = values_[static_cast<size_t>(i)];
    switch (c.mode) {
      case ConditionMode::Greater: if (!(v > c.threshold)) return false; break;
      case ConditionMode::Less: if (!(v < c.threshold)) return false; break;
      case ConditionMode::If: if (v == 0) return false; break;
      case ConditionMode::IfNot: if (v != 0) return false; break;
    }
  }
  return true;
}

bool Animator::exitReached(const AnimatorTransition& t, float before, float after) const {
  if (!t.hasExitTime) return true;
  const AnimatorState& s = controller->states[static_cast<size_t>(current_.state)];
  // A blend counts as looping when its first entry does.
  bool looping = s.blend.empty() ? (s.clip && s.clip->loop) : s.blend.front().clip->loop;
  // A looping state passes an exit time under 1 once per loop; otherwise from then on.
  if (!looping || t.exitTime >= 1) return after >= t.exitTime;
  // True when the frame crosses the exit point. With exitTime 0.9, going from 0.85 to 0.95 takes
  // the floor from -1 to 0 and passes; 0.95 to 1.05 stays at 0 and does not.
  return std::floor(after - t.exitTime) > std::floor(before - t.exitTime);
}

bool Animator::ensureBound() {
  if (!controller) return false;
  ensureValues();
  if (bound_ == controller.get()) return true;
  bindings_.clear();
  clips_ = controller->clips();
  clipTracks_.assign(clips_.size(), {});
  std::vector<std::string> paths;
  for (size_t c = 0; c < clips_.size(); ++c)
    for (const AnimationTrack& t : clips_[c]->tracks) {
      auto it = std::find(paths.begin(), paths.end(), t.path);
      size_t b = static_cast<size_t>(it - paths.begin());
      if (it == paths.end()) {
        paths.push_back(t.path);
        Binding bind;
        bind.transform = t.path.empty() ? &transform() : transform().find(t.path);
        // The binding is kept with a null transform, because paths and bindings_ must keep
        // matching indices; writePose skips it.
        if (!bind.transform) log::debug("Animator on '{}': no bone at '{}'", gameObject().name, t.path);
        else {
          // The rest pose is whatever the bone holds at binding time, so binding again after
          // rebind takes the pose of that moment.
          bind.restPosition = bind.transform->localPosition();
          bind.restRotation = bind.transform->localRotation();
          bind.restScale = bind.transform->localScale();
        }
        bindings_.push_back(bind);
      }
      Binding& bind = bindings_[b];
      // Gathered over all the controller's clips: a channel that none of them keys is not written,
      // and other code can drive it.
      bind.position = bind.position || !t.position.empty();
      bind.rotation = bind.rotation || !t.rotation.empty();
      bind.scale = bind.scale || !t.scale.empty();
    }
  for (size_t c = 0; c < clips_.size(); ++c) {
    // Resolves paths to track indices once, so that writePose compares no strings per frame.
    clipTracks_[c].assign(bindings_.size(), -1);
    for (size_t k = 0; k < clips_[c]->tracks.size(); ++k) {
      size_t b = static_cast<size_t>(std::find(paths.begin(), paths.end(), clips_[c]->tracks[k].path) - paths.begin());
      clipTracks_[c][b] = static_cast<int>(k);
    }
  }
  accPosition_.assign(bindings_.size(), {});
  accScale_.assign(bindings_.size(), {});
  accRotation_.assign(bindings_.size(), {});
  accWeight_.assign(bindings_.size(), 0);
  bound_ = controller.get();
  if (!started_) {
    std::string err = controller->validate();
    if (!err.empty()) log::warn("Animator on '{}': {}", gameObject().name, err);
    // An unknown default state falls back to the first one. With no states at all, index 0 fails
    // the range check in update.
    int s = controller->defaultState.empty() ? 0 : controller->stateIndex(controller->defaultState);
    current_ = {std::max(s, 0), 0};
    started_ = true;
  }
  return true;
}

// Playing state, fade and parameters survive; only the link to the bones is renewed.
void Animator::rebind() { bound_ = nullptr; }

template <class F>
void Animator::forEachClip(const Playing& p, float weight, F&& f) const {
  if (p.state < 0 || weight <= 0) return;
  const AnimatorState& s = controller->states[static_cast<size_t>(p.state)];
  if (s.blend.empty()) {
    if (s.clip) f(*s.clip, weight, p.normalized);
    return;
  }
  int pi = controller->parameterIndex(s.blendParameter);
  float v = pi >= 0 ? values_[static_cast<size_t>(pi)] : 0;
  blendWeights(s.blend, v, [&](size_t i, float w) { f(*s.blend[i].clip, w * weight, p.normalized); });
}

void Animator::update(float dt) {
  if (!ensureBound() || current_.state < 0 || current_.state >= static_cast<int>(controller->states.size())) return;
  // Taken before advancing, since exitReached compares both ends of this frame's step.
  float before = current_.normalized;
  advance(current_, dt);
  if (fading_) {
    advance(next_, dt);
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_) {
      // The new state keeps the time it reached while fading in. Transitions are not tested until
      // the next frame, so a running fade is not interrupted from here.
      current_ = next_;
      fading_ = false;
    }
  } else {
    const std::string& from = controller->states[static_cast<size_t>(current_.state)].name;
    for (const AnimatorTransition& t : controller->transitions) {
      // An empty from matches any state except the target itself, which would otherwise restart
      // for as long as its conditions held.
      if (!t.from.empty() ? t.from != from : t.to == from) continue;
      if (!conditionsHold(t) || !exitReached(t, before, current_.normalized)) continue;
      int to = controller->stateIndex(t.to);
      if (to < 0) continue;
      startTransition(to, t.duration);
      // The first match wins, so the order of the controller's transitions is their priority.
      break;
    }
  }
  // Comes after the transition check: an instant switch shows this frame, while a new fade starts
  // at share 0 and still shows the old state.
  writePose();
  if (applyRootMotion) {
    Vec3 delta = velocity() * dt;
    if (onRootMotion)
      onRootMotion(delta, dt);
    else if (delta.sqrLength() > 0)
      transform().setPosition(transform().position() + delta);
  }
}

void Animator::writePose() {
  // Only the weights are cleared; a zero weight tells accumulate to overwrite the stale sums
  // instead of adding to them.
  std::fill(accWeight_.begin(), accWeight_.end(), 0.0f);
  auto accumulate = [&](const AnimationClip& clip, float w, float normalized) {
    size_t ci = 0;
    while (ci < clips_.size() && clips_[ci].get() != &clip) ++ci;
    if (ci == clips_.size()) return;
    // For a looping 2 s clip, normalised 2.25 is 4.5 s and wraps to 0.5 s. Other clips stop at
    // their last moment.
    float t = clip.loop ? clip.wrapTime(normalized * clip.length) : std::clamp(normalized, 0.0f, 1.0f) * clip.length;
    const std::vector<int>& map = clipTracks_[ci];
    for (size_t b = 0; b < bindings_.size(); ++b) {
      const Binding& bind = bindings_[b];
      if (!bind.transform) continue;
      const AnimationTrack* tr = map[b] >= 0 ? &clip.tracks[static_cast<size_t>(map[b])] : nullptr;
      // A channel this clip lacks contributes the rest value at the clip's weight, so a bone moves
      // smoothly between a clip that animates it and one that does not.
      Vec3 p = tr && !tr->position.empty() ? AnimationClip::sample(tr->position, t) : bind.restPosition;
      Quat q = tr && !tr->rotation.empty() ? AnimationClip::sample(tr->rotation, t) : bind.restRotation;
      Vec3 s = tr && !tr->scale.empty() ? AnimationClip::sample(tr->scale, t) : bind.restScale;
      if (accWeight_[b] == 0) {
        accPosition_[b] = p * w;
        accScale_[b] = s * w;
        accRotation_[b] = {q.x * w, q.y * w, q.z * w, q.w * w};
      } else {
        accPosition_[b] += p * w;
        accScale_[b] += s * w;
        Quat& a = accRotation_[b];
        // q and -q are the same rotation. Flipping the one that points away from the sum keeps the
        // two from cancelling and blends the short way round.
        float sw = Quat::dot(a, q) < 0 ? -w : w;
        a = {a.x + q.x * sw, a.y + q.y * sw, a.z + q.z * sw, a.w + q.w * sw};
      }
      accWeight_[b] += w;
    }
  };
  float fade = fading_ && fadeDuration_ > 0 ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 0.0f;
  forEachClip(current_, fading_ ? 1.0f - fade : 1.0f, accumulate);
  if (fading_) forEachClip(next_, fade, accumulate);
  for (size_t b = 0; b < bindings_.size(); ++b) {
    Binding& bind = bindings_[b];
    float w = accWeight_[b];
    if (!bind.transform || w <= 0) continue;
    if (bind.position) bind.transform->setLocalPosition(accPosition_[b] / w);
    // Normalising takes the place of dividing by w, since scaling a quaternion sum does not change
    // its direction.
    if (bind.rotation) bind.transform->setLocalRotation(accRotation_[b].normalized());
    if (bind.scale) bind.transform->setLocalScale(accScale_[b] / w);
  }
}

std::vector<ClipWeight> Animator::currentClips(int layer) const {
  std::vector<ClipWeight> out;
  if (layer != 0 || !controller || current_.state < 0 || current_.state >= static_cast<int>(controller->states.size()))
    return out;
  ensureValues();
  auto add = [&](const AnimationClip& c, float w, float) {
    // Merges repeated clips: one with 0.3 in the old state and 0.5 in the new is listed once with
    // 0.8.
    for (ClipWeight& e : out)
      if (e.clip == &c) {
        e.weight += w;
        return;
      }
    out.push_back({&c, w});
  };
  float fade = fading_ && fadeDuration_ > 0 ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 0.0f;
  forEachClip(current_, fading_ ? 1.0f - fade : 1.0f, add);
  if (fading_) forEachClip(next_, fade, add);
  // On equal weights the stable sort leaves the outgoing state's clip first, so halfway through a
  // fade currentClipName still gives the old name.
  std::stable_sort(out.begin(), out.end(), [](const ClipWeight& a, const ClipWeight& b) { return a.weight > b.weight; });
  return out;
}

const std::string& Animator::currentClipName(int layer) const {
  // A clip at both ends of a fade counts once, with both shares.
  std::vector<ClipWeight> all = currentClips(layer);
  // The name belongs to the clip, so the reference stays good after the local list is gone.
  return all.empty() ? kEmpty : all.front().clip->name;
}

const std::string& Animator::currentStateName() const {
  if (!controller) return kEmpty;
  int s = fading_ ? next_.state : current_.state;
  if (s < 0 || s >= static_cast<int>(controller->states.size())) return kEmpty;
  return controller->states[static_cast<size_t>(s)].name;
}

float Animator::normalizedTime() const { return fading_ ? next_.normalized : current_.normalized; }

Vec3 Animator::velocity() const {
  Vec3 v{};
  // Speeds mix by pose share: 1 m/s at 0.75 and 5 m/s at 0.25 give 2 m/s. The animator's speed and
  // the state's speed do not enter into it.
  for (const ClipWeight& c : currentClips()) v += c.clip->rootVelocity * c.weight;
  // Only the rotation is applied, so the object's scale does not change its speed.
  return transform().rotation() * v;
}

}  // namespace platform
