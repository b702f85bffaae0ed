#pragma once
// Plays an AnimatorController on the bones below its object.
//
//   auto& anim = rider.addComponent<Animator>();
//   anim.controller = riderController;          // shared, built once
//   anim.setFloat("Speed", 3.2f);               // or setFloat(Animator::stringToHash("Speed"), ...)
//   anim.setBool("isAirborne", false);
//   anim.play("OnBike");                        // jump to a state at once
//   if (anim.currentClipName() == "MotoIdle") ...
//
// Runs in the frame's animation step (World.hpp, step 7), before the rigs: it advances the
// playing state, takes the first transition whose conditions hold, cross-fades, and writes the
// local position, rotation and scale of every bone a clip of the controller animates (a bone
// that the playing clips leave out gets the pose it had when the animator first ran).
// Parameters that the controller lacks are ignored with one log line per name.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/scene/Component.hpp"

namespace platform {

class Transform;

// A clip playing on a layer and its share of the pose (the shares add up to 1).
struct ClipWeight {
  const AnimationClip* clip = nullptr;
  float weight = 0;
};

class Animator : public Component {
 public:
  ControllerPtr controller;
  float speed = 1.0f;            // rate of every state, 0..10
  bool applyRootMotion = false;  // move the object by the clips' rootVelocity
  // With root motion on, called with this frame's movement (world metres) instead of moving
  // the transform: a character with a rigid body sets its velocity here.
  std::function<void(const Vec3& worldDelta, float dt)> onRootMotion;

  Animator() = default;
  Animator(const Animator& o);

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  // The id of a parameter name (the same for every animator and every run).
  static int stringToHash(std::string_view name);

  void setFloat(std::string_view name, float value);
  void setFloat(int id, float value);
  // Moves the parameter toward `value` with a critically damped approach of `dampTime`
  // seconds over `dt` (the rate is kept per parameter).
  void setFloat(std::string_view name, float value, float dampTime, float dt);
  void setFloat(int id, float value, float dampTime, float dt);
  float getFloat(std::string_view name) const;
  float getFloat(int id) const;
  void setBool(std::string_view name, bool value);
  void setBool(int id, bool value);
  bool getBool(std::string_view name) const;
  bool getBool(int id) const;
  bool hasParameter(std::string_view name) const;

  // Switches to the state at once (no cross-fade), at the given normalised time; an unknown
  // name is logged and changes nothing.
  void play(std::string_view stateName, float normalizedTime = 0);
  // Fades from what plays now into the state over `seconds`.
  void crossFade(std::string_view stateName, float seconds);

  // The clips playing on `layer` (only layer 0 exists) with their weights, largest first.
  std::vector<ClipWeight> currentClips(int layer = 0) const;
  // Name of the clip with the largest weight on `layer`; empty when none plays.
  const std::string& currentClipName(int layer = 0) const;
  // The state in control (the destination while a cross-fade runs); empty when none.
  const std::string& currentStateName() const;
  bool isInTransition() const { return fading_; }
  // Normalised time (loops counted) of the state in control.
  float normalizedTime() const;
  // World velocity the playing clips give the object (root motion), m/s.
  Vec3 velocity() const;

  // Advances by dt and writes the pose (the animation system calls it each frame).
  void update(float dt);
  // Forgets the bone bindings; they are found again by path at the next update.
  void rebind();

 private:
  struct Binding {
    Transform* transform = nullptr;
    Vec3 restPosition, restScale{1, 1, 1};
    Quat restRotation;
    bool position = false, rotation = false, scale = false;
  };
  struct Playing {
    int state = -1;
    float normalized = 0;
  };
  bool ensureBound();
  int parameterById(int id) const;
  int parameterByName(std::string_view name) const;
  void ensureValues() const;
  float stateLength(const AnimatorState& s) const;
  void advance(Playing& p, float dt);
  bool conditionsHold(const AnimatorTransition& t) const;
  bool exitReached(const AnimatorTransition& t, float before, float after) const;
  void startTransition(int to, float duration);
  template <class F>
  void forEachClip(const Playing& p, float weight, F&& f) const;
  void writePose();
  void warnParameter(std::string_view name) const;

  const AnimatorController* bound_ = nullptr;  // controller the bindings were made for
  std::vector<Binding> bindings_;
  std::vector<ClipPtr> clips_;
  std::vector<std::vector<int>> clipTracks_;  // per clip, per binding: track index or -1
  mutable const AnimatorController* valuesFor_ = nullptr;
  mutable std::vector<float> values_, rates_;
  mutable std::vector<int> hashes_;  // stringToHash of each parameter's name
  Playing current_, next_;
  bool fading_ = false;
  float fadeElapsed_ = 0, fadeDuration_ = 0;
  bool started_ = false;
  mutable std::vector<std::string> warned_;
  // Pose accumulators, one per binding, kept to avoid allocating each frame.
  std::vector<Vec3> accPosition_, accScale_;
  std::vector<Quat> accRotation_;
  std::vector<float> accWeight_;
};

}  // namespace platform
