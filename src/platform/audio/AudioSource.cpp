/*
 * Keeps one source's settings and passes its requests to the World's AudioSystem, which does the
 * playing. The source holds only the id of its clip's current voice; one-shots are reached through
 * the system by their source. Setters store a checked value and then call refresh() so that
 * sounding voices follow. Only play() and playOneShot() create the system; the other calls do
 * without when there is none.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace platform {

// Voice id, paused state and warning flag are left at their defaults: with the id copied, stopping
// the copy's clip would act on the original's voice.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip_(o.clip_),
      loop_(o.loop_),
      pitch_(o.pitch_),
      volume_(o.volume_),
      playOnStart_(o.playOnStart_),
      spatialBlend_(o.spatialBlend_),
      minDistance_(o.minDistance_),
      maxDistance_(o.maxDistance_) {}

AudioSystem* AudioSource::system() const { return world().service<AudioSystem>(); }

// std::clamp passes NaN through, so setters must ask here first. Infinities are refused too. The
// flag is shared by all the setters that ask, so one source logs a single line.
bool AudioSource::acceptFinite(float v, const char* what) {
  if (std::isfinite(v)) return true;
  if (!warnedBadValue_) {
    warnedBadValue_ = true;
    log::warn("AudioSource on '{}': {} {} is not a number; ignored", gameObject().name, what, v);
  }
  return false;
}

void AudioSource::refresh() {
  if (auto* s = system()) s->refreshVoicesOf(*this);
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves it playing.
  if (clip == clip_) return;
  // Ends only the clip's voice; one-shots play on.
  if (voice_)
    if (auto* s = system()) s->stopVoice(voice_);
  voice_ = {};
  paused_ = false;
  clip_ = std::move(clip);
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) {
    log::warn("AudioSource on '{}': cannot play while it or its object is inactive", gameObject().name);
    return;
  }
  if (!clip_ || clip_->empty()) {
    log::warn("AudioSource on '{}': play() without a clip", gameObject().name);
    return;
  }
  AudioSystem& s = world().ensure<AudioSystem>();
  // Without this the old voice would sound on beside the new one, its id lost.
  if (voice_) s.stopVoice(voice_);
  paused_ = false;
  voice_ = s.startVoice(*this, clip_, 1.0f, false);
}

void AudioSource::stop() {
  paused_ = false;
  voice_ = {};
  // Goes by source, not by id, and so reaches the one-shots as well.
  if (auto* s = system()) s->stopVoicesOf(*this);
}

void AudioSource::pause() {
  if (paused_) return;
  // Remembered even when nothing plays, so a second pause() does nothing until the flag is
  // cleared.
  paused_ = true;
  if (auto* s = system()) s->pauseVoicesOf(*this, true);
}

void AudioSource::resume() {
  if (!paused_) return;
  paused_ = false;
  if (auto* s = system()) s->pauseVoicesOf(*this, false);
}

bool AudioSource::isPlaying() const {
  if (!voice_) return false;
  auto* s = system();
  // The id can outlast the sound, since a clip that reaches its end does not clear voice_; the
  // system's state decides.
  return s && s->voiceState(voice_) == AudioSystem::VoiceState::Playing;
}

bool AudioSource::isPaused() const {
  if (!voice_) return false;
  auto* s = system();
  return s && s->voiceState(voice_) == AudioSystem::VoiceState::Paused;
}

double AudioSource::playbackTime() const {
  if (!voice_) return 0.0;
  auto* s = system();
  return s ? s->voiceTime(voice_) : 0.0;
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!isActiveAndEnabled()) {
    log::warn("AudioSource on '{}': cannot play a one-shot while it or its object is inactive", gameObject().name);
    return;
  }
  if (!clip || clip->empty()) {
    log::warn("AudioSource on '{}': playOneShot() without a clip", gameObject().name);
    return;
  }
  if (!std::isfinite(volumeScale)) {
    log::warn("AudioSource on '{}': one-shot volume {} is not a number; using 1", gameObject().name, volumeScale);
    volumeScale = 1.0f;
  }
  // The returned id is dropped, so one-shots do not affect isPlaying() or playbackTime(), and
  // several can overlap.
  world().ensure<AudioSystem>().startVoice(*this, std::move(clip), std::clamp(volumeScale, 0.0f, 1.0f), true);
}

void AudioSource::setLoop(bool loop) {
  if (loop == loop_) return;
  loop_ = loop;
  refresh();
}

void AudioSource::setPitch(float pitch) {
  if (!acceptFinite(pitch, "pitch")) return;
  // Pitch 0 or below becomes 0.01, so setPitch() cannot hold a sound still; pause() does that.
  pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
  refresh();
}

void AudioSource::setVolume(float volume) {
  if (!acceptFinite(volume, "volume")) return;
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  refresh();
}

void AudioSource::setSpatialBlend(float blend) {
  if (!acceptFinite(blend, "spatial blend")) return;
  spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
  refresh();
}

void AudioSource::setDistances(float minDistance, float maxDistance) {
  // The pair is taken or refused whole, so 0 < min <= max holds at all times; 5..5 is accepted.
  // NaN needs its own test because it fails both comparisons.
  if (!std::isfinite(minDistance) || !std::isfinite(maxDistance) || minDistance <= 0.0f ||
      maxDistance < minDistance) {
    log::warn("AudioSource on '{}': distances {}..{} m are not 0 < min <= max; kept {}..{} m", gameObject().name,
              minDistance, maxDistance, minDistance_, maxDistance_);
    return;
  }
  minDistance_ = minDistance;
  maxDistance_ = maxDistance;
  refresh();
}

void AudioSource::onStart() {
  if (playOnStart_) play();
}

// stop() never creates a system and can be repeated, so being both disabled and destroyed does no
// harm.
void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

}  // namespace platform
