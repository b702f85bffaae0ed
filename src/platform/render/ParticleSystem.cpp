/*
 * Spawns, moves and expires particles on the CPU. Each update reads the quality level's particle
 * cap, then simulate() ages and moves the live particles, drops the expired ones and, while
 * playing, passes the whole particles now due to emit(). play() restarts the emission clock and
 * may add a burst, while stop() leaves live particles to run out. The random state carries on from
 * one play() to the next.
 */
#include "platform/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace platform {

ParticleSettings ParticleSettings::sparks() {
  ParticleSettings s;
  s.emissionRate = 90;
  s.burst = 12;
  s.lifetime = 0.45f;
  s.lifetimeVariation = 0.5f;
  s.speed = 6;
  s.speedVariation = 0.5f;
  s.spreadAngle = 35;
  s.startSize = 0.05f;
  s.endSize = 0.02f;
  s.startColor = {1.0f, 0.85f, 0.4f, 1};
  s.endColor = {1.0f, 0.35f, 0.05f, 0};
  s.gravity = {0, -9.81f, 0};
  s.drag = 0.5f;
  s.stretch = true;
  s.blend = ParticleBlend::Additive;
  s.maxParticles = 300;
  return s;
}

ParticleSettings ParticleSettings::dust() {
  ParticleSettings s;
  s.emissionRate = 30;
  s.lifetime = 1.4f;
  s.speed = 1.2f;
  s.spreadAngle = 60;
  s.startSize = 0.25f;
  s.endSize = 1.1f;
  s.startColor = {0.72f, 0.62f, 0.48f, 0.55f};
  s.endColor = {0.78f, 0.70f, 0.58f, 0};
  // Upward, so dust drifts up as it spreads.
  s.gravity = {0, 0.3f, 0};
  s.drag = 1.5f;
  s.emitterRadius = 0.15f;
  s.maxParticles = 200;
  return s;
}

ParticleSettings ParticleSettings::smoke() {
  ParticleSettings s;
  s.emissionRate = 18;
  s.lifetime = 2.5f;
  s.speed = 0.8f;
  s.spreadAngle = 20;
  s.startSize = 0.2f;
  s.endSize = 1.6f;
  s.startColor = {0.55f, 0.55f, 0.57f, 0.5f};
  s.endColor = {0.75f, 0.75f, 0.78f, 0};
  s.gravity = {0, 0.6f, 0};
  s.drag = 0.8f;
  s.maxParticles = 200;
  return s;
}

// rng_ stays 0 in the copy, so its random sequence starts again from settings.seed.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o), settings(o.settings), playOnStart(o.playOnStart), playing_(o.playing_) {}

void ParticleSystem::onStart() {
  if (playOnStart) play();
}

void ParticleSystem::play() {
  if (rng_ == 0) rng_ = settings.seed ? settings.seed : 1;
  playing_ = true;
  cycleTime_ = 0;
  emitAccumulator_ = 0;
  if (settings.burst > 0) emit(settings.burst);
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

float ParticleSystem::random01() {
  // xorshift32: cheap, and the same seed gives the same effect.
  if (rng_ == 0) rng_ = settings.seed ? settings.seed : 1;
  // The state must not be 0, which these shifts would leave at 0 for good.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ & 0xffffff) / 16777215.0f;
}

void ParticleSystem::emit(int n) {
  if (n <= 0) return;
  int cap = std::max(0, settings.maxParticles);
  // A negative limit_ means no quality cap. At the cap the rest of n is dropped, not queued.
  if (limit_ >= 0) cap = std::min(cap, limit_);
  const Transform& t = transform();
  Vec3 origin = t.position();
  Quat rot = t.rotation();
  float spread = clampf(settings.spreadAngle, 0.0f, 180.0f) * kDeg2Rad;
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < cap; ++i) {
    // A direction inside the cone around forward, spread evenly over its solid angle.
    float cosMax = std::cos(spread);
    // With a spread of 60 degrees cosMax is 0.5, so z falls in 0.5..1; 180 degrees gives -1..1,
    // the whole sphere.
    float z = 1.0f - random01() * (1.0f - cosMax);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    float phi = random01() * 2.0f * kPi;
    Vec3 dir = rot * Vec3{r * std::cos(phi), r * std::sin(phi), z};
    Vec3 offset = Vec3{random01() - 0.5f, random01() - 0.5f, random01() - 0.5f} * (2.0f * settings.emitterRadius);
    float speed = settings.speed * (1.0f - settings.speedVariation * random01());
    // Sparks live 0.225 to 0.45 s. The floor keeps the lifetime above zero for the age / lifetime
    // divisions.
    float life = std::max(0.01f, settings.lifetime * (1.0f - clamp01(settings.lifetimeVariation) * random01()));
    particles_.push_back({origin + offset, dir * speed, 0.0f, life});
  }
}

void ParticleSystem::simulate(float dt) {
  // Written as a negation so that NaN is turned away too.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += settings.gravity * dt;
    // Without the floor a long step would reverse the motion: drag 1.5 over 1 s gives -0.5.
    if (settings.drag > 0) p.velocity *= std::max(0.0f, 1.0f - settings.drag * dt);
    p.position += p.velocity * dt;
  }
  // Expired particles go before emit() runs, which frees their places under the cap.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  cycleTime_ += dt;
  emitAccumulator_ += settings.emissionRate * dt;
  int n = static_cast<int>(emitAccumulator_);
  // The fraction carries over: 90 per second at 60 frames is 1.5 a step, so 1 and 2 are emitted in
  // turn.
  emitAccumulator_ -= static_cast<float>(n);
  emit(n);
  if (!settings.loop && cycleTime_ >= settings.duration) playing_ = false;
}

void ParticleSystem::onUpdate() {
  // Lowering the limit only holds back new particles; live ones stay.
  if (auto* q = world().service<QualitySettings>()) limit_ = q->current().maxParticles;
  simulate(time().deltaTime);
}

Color ParticleSystem::colorOf(const Particle& p) const {
  return Color::lerp(settings.startColor, settings.endColor, p.lifetime > 0 ? p.age / p.lifetime : 1.0f);
}

float ParticleSystem::sizeOf(const Particle& p) const {
  return lerpf(settings.startSize, settings.endSize, p.lifetime > 0 ? p.age / p.lifetime : 1.0f);
}

}  // namespace platform
