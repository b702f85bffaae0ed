#pragma once
#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/scene/Component.hpp"

namespace platform {

// Plays a clip from its object. A copy (template copying) has the same settings and clip and
// is silent until played. Disabling the source, deactivating its object or destroying it stops
// it. The World's AudioSystem is made (Device mode) at the first play if the game has not set
// one up.
class AudioSource : public Component {
 public:
  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 3.0f;

  AudioSource() = default;
  AudioSource(const AudioSource& o);
  ~AudioSource() override = default;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops what plays now.
  void setClip(std::shared_ptr<AudioClip> clip);

  // Starts the clip from its beginning (restarts it if it plays). Needs an active and enabled
  // source with a clip; otherwise a warning line and nothing.
  void play();
  // Stops the clip and every one-shot of this source.
  void stop();
  // Holds the clip and the one-shots where they are; resume() goes on from there.
  void pause();
  void resume();
  // The clip (not the one-shots) is sounding: played, not paused, not yet at its end.
  bool isPlaying() const;
  bool isPaused() const;
  // Position in the clip in seconds of the clip (0 when it does not play).
  double playbackTime() const;
  // Plays `clip` once alongside the clip, at volume × volumeScale (0..1); it follows this
  // source's pitch and position and is stopped by stop().
  void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

  bool loop() const { return loop_; }
  void setLoop(bool loop);
  // Playback rate: 1 plays as recorded, 2 an octave higher and twice as fast. Limited to
  // 0.01..3; read it back to see the value in force.
  float pitch() const { return pitch_; }
  void setPitch(float pitch);
  // 0..1 (clamped).
  float volume() const { return volume_; }
  void setVolume(float volume);
  // Plays at the first enable (onStart), if set; off by default.
  bool playOnStart() const { return playOnStart_; }
  void setPlayOnStart(bool on) { playOnStart_ = on; }
  // 0: flat (no panning, no distance fall-off); 1: positional, from the object's position
  // relative to the listener; between, the fall-off is blended in. Clamped to 0..1.
  float spatialBlend() const { return spatialBlend_; }
  void setSpatialBlend(float blend);
  // Positional fall-off in metres: full volume within minDistance (> 0), no further fall-off
  // beyond maxDistance (>= minDistance).
  float minDistance() const { return minDistance_; }
  float maxDistance() const { return maxDistance_; }
  void setDistances(float minDistance, float maxDistance);

  void onStart() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  AudioSystem* system() const;
  // Logs a bad value the first time this source meets one.
  bool acceptFinite(float v, const char* what);
  void refresh();

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float pitch_ = 1.0f;
  float volume_ = 1.0f;
  bool playOnStart_ = false;
  float spatialBlend_ = 0.0f;
  float minDistance_ = 1.0f;
  float maxDistance_ = 500.0f;

  AudioSystem::VoiceId voice_;
  bool paused_ = false;
  bool warnedBadValue_ = false;
};

}  // namespace platform
