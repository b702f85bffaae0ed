/*
 * Eases the engine source's pitch and volume toward goals picked each frame from the bike's state,
 * with an early return separating throttle on the ground from idle and flight.
 */
#include "camera_audio/MotoSound.hpp"

#include "platform/core/MathUtil.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace TarvoScripts {

void MotoSound::onStart() {
  engineAudio = gameObject().getComponent<platform::AudioSource>();
  motoController = scene().findObjectOfType<MotoController>();
}

void MotoSound::onUpdate() {
  platform::AudioSource* audio = engineAudio.get();
  const MotoController* moto = motoController.get();
  if (!audio || !moto) return;
  // At 0.02 s and an EngineFlow of 3, k is 0.06, so 6% of the gap closes; the clamp stops a long
  // frame from overshooting.
  const float k = platform::clamp01(time().deltaTime * EngineFlow);
  const EngineSettings& engine = moto->engineSettings;

  if (moto->rawCustomAccelerationAxis > 0.0f && !moto->isAirborne) {
    const platform::RigidBody* body = moto->rb.get();
    const float speed = body ? body->velocity().length() : 0.0f;
    audio->setPitch(engineRPM.evaluate(engine.gearRatio + static_cast<float>(engine.currentGear) * 0.1f) + 1.0f +
                    0.05f * speed);
    // Read back: the source may limit the pitch.
    const float p = audio->pitch();
    // The source now holds the goal itself, so easing has to start from the remembered pitch.
    audio->setPitch(lastThrottlePitch + (p - lastThrottlePitch) * k);
    audio->setVolume(audio->volume() + (1.0f - audio->volume()) * k);
    lastThrottlePitch = audio->pitch();
    return;
  }
  const float gear = static_cast<float>(engine.currentGear) * 0.2f;
  // In gear 2 the goal is 1.4 on the ground, and 1.9 plus the curve's value at 1 in the air.
  const float goal = moto->isAirborne ? gear + 1.5f + engineRPM.evaluate(1.0f) : gear + 1.0f;
  const float pitch = audio->pitch();
  audio->setPitch(pitch + (goal - pitch) * k);
  audio->setVolume(audio->volume() + (0.5f - audio->volume()) * k);
}

}  // namespace TarvoScripts
