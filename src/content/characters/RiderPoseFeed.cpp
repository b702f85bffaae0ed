/*
 * Passes the bike's motion to the rider's animator each frame, then uses the clip now playing to
 * choose where the left foot belongs. The bike is looked up once at start; without it or an
 * animator, updates do nothing.
 */
#include "content/characters/RiderPoseFeed.hpp"

#include <algorithm>

#include "platform/animation/Animator.hpp"
#include "platform/animation/TwoBoneIKConstraint.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/RigidBody.hpp"
#include "sim/MotoController.hpp"

namespace content {

void RiderPoseFeed::onStart() { bike_ = gameObject().getComponentInParent<TarvoScripts::MotoController>(true); }

void RiderPoseFeed::onUpdate() {
  auto* anim = gameObject().getComponent<platform::Animator>();
  if (!anim || !bike_) return;
  float speed = 0;
  if (platform::RigidBody* rb = bike_->rb.get())
    speed = bike_->transform().inverseTransformDirection(rb->velocity()).z;
  anim->setFloat("Speed", speed);
  anim->setBool("isAirborne", bike_->isAirborne);
  // Foot on the ground only while the standing clip leads.
  const bool footDown = anim->currentClipName() == "MotoIdle";
  auto* peg = leftFootIK ? leftFootIK->getComponent<platform::TwoBoneIKConstraint>() : nullptr;
  auto* ground = leftFootIdleIK ? leftFootIdleIK->getComponent<platform::TwoBoneIKConstraint>() : nullptr;
  if (!peg || !ground) return;
  const float step = footBlendRate * time().deltaTime;
  const bool reversing = anim->currentClipName() == "MotoReverse";
  peg->setWeight(peg->weight() + (footDown || reversing ? -step : step));
  // The ground weight reads the peg's new value, so the peg must be stepped first. Standing, the
  // two sum to 1; otherwise the ground fades by a step, and in reverse both fade, leaving the foot
  // to the clip.
  ground->setWeight(footDown ? 1.0f - peg->weight() : std::max(0.0f, std::min(ground->weight(), 1.0f - peg->weight()) - step));
}

}  // namespace content
