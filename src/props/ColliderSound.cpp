/*
 * Plays a sound and up to two particle systems on touching ground and stops them on leaving it.
 * onGround_ links the two contact handlers: enter acts only while it is false, exit only while it
 * is true.
 */
#include "props/ColliderSound.hpp"

#include "platform/physics/Collision.hpp"
#include "platform/scene/GameObject.hpp"
#include "props/GroundTag.hpp"

void ColliderSound::onStart() {
  groundAudio_ = gameObject().getComponent<platform::AudioSource>();
  if (auto* a = groundAudio_.get()) {
    a->setClip(groundSound);
    // Leaves the first play to onContactEnter.
    a->setPlayOnStart(false);
  }
}

void ColliderSound::onContactEnter(const platform::Collision& c) {
  // Touching a second ground collider does not restart the sound.
  if (onGround_ || !isGround(c.gameObject)) return;
  if (auto* a = groundAudio_.get()) a->play();
  onGround_ = true;
  if (auto* p = particleSystem.get()) p->play();
  if (auto* p = particleSystem1.get()) p->play();
}

void ColliderSound::onContactExit(const platform::Collision& c) {
  // Leaving any one ground collider ends the effects, even while another still touches.
  if (!onGround_ || !isGround(c.gameObject)) return;
  if (auto* a = groundAudio_.get()) a->stop();
  onGround_ = false;
  if (auto* p = particleSystem.get()) p->stop();
  if (auto* p = particleSystem1.get()) p->stop();
}
