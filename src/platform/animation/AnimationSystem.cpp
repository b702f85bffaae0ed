/*
 * Keeps non-owning lists of the enabled animators and rigs and runs them once per frame, all
 * animators before the first rig, so that constraints work on finished poses.
 */
#include "platform/animation/AnimationSystem.hpp"

#include <algorithm>

#include "platform/animation/Animator.hpp"
#include "platform/animation/Rig.hpp"

namespace platform {

void AnimationSystem::animate(float dt) {
  // By index: an animator's root-motion handler may enable or disable others.
  for (size_t i = 0; i < animators_.size(); ++i)
    if (animators_[i]->isActiveAndEnabled()) animators_[i]->update(dt);
  for (size_t i = 0; i < rigs_.size(); ++i)
    if (rigs_[i]->isActiveAndEnabled()) rigs_[i]->evaluate();
}

void AnimationSystem::sceneUnloaded() {}

void AnimationSystem::add(Animator& a) {
  // A second entry would advance the animator twice per frame. One appended while animate is
  // looping is still reached in that pass.
  if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}
void AnimationSystem::remove(Animator& a) { std::erase(animators_, &a); }
void AnimationSystem::add(Rig& r) {
  if (std::find(rigs_.begin(), rigs_.end(), &r) == rigs_.end()) rigs_.push_back(&r);
}
void AnimationSystem::remove(Rig& r) { std::erase(rigs_, &r); }

}  // namespace platform
