/*
 * Sets the body's horizontal velocity in the physics step from the animator's motion or, when it
 * has no controller, from the tuned stride speeds. The manager's animator link supplies the "Fly"
 * and "Speed" values; while "Fly" is set, only the drag is adjusted here.
 */
#include "onfoot/CharacterRootMotion.hpp"

#include <algorithm>

#include "onfoot/BasicBehaviourMobile.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/physics/RigidBody.hpp"

float CharacterRootMotion::strideSpeed(float s) const {
  s = std::clamp(s, 0.0f, 2.0f);
  // Two straight segments meet at 1: with the default speeds 0.5 gives 1.8, and 1.5 gives 3.6 +
  // 0.5 * 2.9 = 5.05.
  return s <= 1 ? s * runMetresPerSecond : runMetresPerSecond + (s - 1) * (sprintMetresPerSecond - runMetresPerSecond);
}

void CharacterRootMotion::onStart() {
  manager_ = gameObject().getComponent<BasicBehaviourMobile>();
  body_ = gameObject().getComponent<platform::RigidBody>();
}

void CharacterRootMotion::onFixedUpdate() {
  BasicBehaviourMobile* m = manager_.get();
  platform::RigidBody* body = body_.get();
  if (!m || !body || body->isKinematic()) return;
  AnimatorLink* anim = m->GetAnim();
  const bool flying = anim->GetBool("Fly");
  const float drag = flying ? flyDrag : groundDrag;
  if (body->drag() != drag) body->setDrag(drag);
  if (flying) return;
  // The playing clips' own root motion when the character is animated, else the tuned stride.
  platform::Vec3 v;
  if (const platform::Animator* a = anim->animator(); a && a->controller) {
    v = a->velocity();
  } else {
    platform::Vec3 forward = transform().forward();
    forward.y = 0;
    v = forward.normalized() * strideSpeed(anim->GetFloat("Speed"));
  }
  body->setVelocity({v.x, body->velocity().y, v.z});
}
