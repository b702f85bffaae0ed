#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/Component.hpp"

namespace platform {

enum class ParticleBlend { Alpha, Additive };

// What a particle system emits. Times in seconds, speeds in m/s, sizes in metres.
struct ParticleSettings {
  float emissionRate = 20;     // particles per second while playing
  int burst = 0;               // particles emitted at once by play()
  float duration = 1;          // seconds of emission per cycle
  bool loop = true;            // false: emits for `duration`, then stops
  float lifetime = 1;          // seconds a particle lives
  float lifetimeVariation = 0.3f;  // 0..1 random fraction taken off the lifetime
  float speed = 2;             // along the emission direction (the object's forward)
  float speedVariation = 0.3f; // 0..1
  float spreadAngle = 25;      // degrees: half angle of the emission cone
  float startSize = 0.2f;
  float endSize = 0.4f;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};  // colour over life runs from startColor to endColor
  Vec3 gravity{0, -9.81f, 0};  // m/s^2
  float drag = 0;              // 1/s: velocity lost per second, as a fraction
  float emitterRadius = 0.05f; // metres: particles start within this sphere
  bool stretch = false;        // drawn stretched along the velocity (sparks)
  ParticleBlend blend = ParticleBlend::Alpha;
  int maxParticles = 400;      // the quality level may lower it
  uint32_t seed = 1;

  static ParticleSettings sparks();
  static ParticleSettings dust();
  static ParticleSettings smoke();
};

// Emits and moves camera-facing particles in world space. Simulated in onUpdate with game time;
// drawn by the renderer after opaque geometry.
class ParticleSystem : public Component {
 public:
  ParticleSettings settings;
  bool playOnStart = false;

  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age;
    float lifetime;
  };

  ParticleSystem() = default;
  explicit ParticleSystem(const ParticleSettings& s) : settings(s) {}
  // A copy takes the settings and play state, not the live particles.
  ParticleSystem(const ParticleSystem& o);

  void play();
  // Stops emitting; live particles fade out over their lifetime.
  void stop();
  void clear();
  bool isPlaying() const { return playing_; }
  // Emits n particles now.
  void emit(int n);
  // Advances by dt seconds (onUpdate calls it with the frame time).
  void simulate(float dt);
  const std::vector<Particle>& particles() const { return particles_; }
  int aliveCount() const { return static_cast<int>(particles_.size()); }
  // Colour and size of a particle at its current age.
  Color colorOf(const Particle& p) const;
  float sizeOf(const Particle& p) const;

  void onStart() override;
  void onUpdate() override;

 private:
  float random01();
  std::vector<Particle> particles_;
  bool playing_ = false;
  float emitAccumulator_ = 0;
  float cycleTime_ = 0;
  uint32_t rng_ = 0;
  int limit_ = -1;
};

}  // namespace platform
