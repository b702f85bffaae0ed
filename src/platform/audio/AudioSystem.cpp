/*
 * Plays clips for audio sources through OpenAL, and keeps time for sounds that have no device
 * voice. Starting a sound takes a voice slot and, if a device is open, an AL source and a buffer
 * for its clip; otherwise the slot runs on a clock advanced by each update. That update also takes
 * over a device that has finished opening, releases voices that ended or lost their owner,
 * reapplies volume, pitch and position, and deletes buffers of dead clips. The device is bound
 * before AL calls, since the helpers in Impl rely on their caller for that.
 */
#include "platform/audio/AudioSystem.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include "platform/audio/AlDevice.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDeviceOpening.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/World.hpp"

namespace platform {

namespace {
// Gives each system its own number, which is stored in its voice ids so that another system does
// not take them for its own.
std::atomic<uint32_t> nextSystemSerial{1};
constexpr int kMaxVoiceLimit = 256;
// Bounds the memory one loopback call can ask for: at 44100 Hz the limit is 26,460,000 frames.
constexpr double kMaxLoopbackSeconds = 600.0;
}  // namespace

struct AudioSystem::Impl {
  // A reusable slot. Its index stays fixed while the generation moves on, so an id names one
  // playing of a sound and not the slot itself.
  struct Voice {
    ALuint source = 0;  // 0: a virtual voice, kept by the clock (no device, or every device voice busy)
    uint32_t generation = 1;  // bumped when the voice is freed, so old ids read as stopped
    bool inUse = false;
    bool oneShot = false;
    bool paused = false;
    double virtualTime = 0;  // seconds into the clip, for virtual voices
    float volumeScale = 1.0f;
    uint64_t order = 0;  // start order: the oldest one-shot gives up its device voice first
    // Reads as null once the source object is gone, which is how update() finds orphaned voices.
    Ref<AudioSource> owner;
    // Keeps the clip alive while the voice is in use, so its entry in `buffers` cannot expire and
    // be deleted under a playing source.
    std::shared_ptr<AudioClip> clip;
  };
  struct Buffer {
    // Weak, so that the device copy does not keep the clip alive; expiry is the signal to delete
    // the AL buffer.
    std::weak_ptr<AudioClip> clip;
    ALuint id = 0;
  };
  struct Pose {
    Vec3 position;
    Quat rotation;
  };

  World& world;
  AudioOptions options;
  AudioMode mode = AudioMode::Silent;
  uint32_t serial = nextSystemSerial++;
  AlDevice device;
  // Kept here as well as on the device, so a volume set before the device opens can be applied
  // then.
  float master = 1.0f;

  std::vector<Voice> voices;
  // Indices of slots not in use; the last one freed is the first reused.
  std::vector<uint32_t> freeVoices;
  // AL sources that are stopped, have no buffer attached and belong to no voice.
  std::vector<ALuint> freeSources;
  // Counts AL sources created, idle or playing. Releasing a voice does not lower it, since its
  // source goes to `freeSources` for reuse.
  int sourceCount = 0;
  uint64_t nextOrder = 1;
  bool warnedBusy = false;
  bool warnedNotLoopback = false;
  std::unordered_map<uint64_t, Buffer> buffers;
  // In the order they were enabled, newest at the back.
  std::vector<Ref<AudioListener>> listeners;
  // The device still being opened (Device mode); its sounds play as virtual voices meanwhile.
  std::shared_ptr<AudioDeviceOpening> opening;

  Impl(World& w, AudioOptions o) : world(w), options(std::move(o)) {}

  bool live() const { return device.isOpen(); }

  // Returns null for an id from another system, an index out of range or a slot freed since. An id
  // with generation 3 stops matching as soon as release() moves the slot to 4.
  Voice* find(VoiceId id) {
    if (id.system != serial || id.index >= voices.size()) return nullptr;
    Voice& v = voices[id.index];
    return v.inUse && v.generation == id.generation ? &v : nullptr;
  }

  Pose listenerPose() {
    std::erase_if(listeners, [](const Ref<AudioListener>& l) { return !l; });
    // Searched from the back, so the listener enabled last is heard from, and an earlier one takes
    // over when it is inactive.
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
      if (AudioListener* l = it->get(); l && l->isActiveAndEnabled())
        return {l->transform().position(), l->transform().rotation()};
    return {};
  }

  // Uploads a clip the first time it is needed and reuses the buffer afterwards. Returns 0 on
  // failure and stores nothing, so a later start tries again.
  ALuint bufferFor(const std::shared_ptr<AudioClip>& clip) {
    if (auto it = buffers.find(clip->id()); it != buffers.end()) return it->second.id;
    // AL keeps an error until it is read. Clearing it here makes the check below speak for
    // alGenBuffers alone.
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) {
      log::warn("Audio: no room on the device for clip '{}'; it plays unheard", clip->name());
      return 0;
    }
    const auto& s = clip->samples();
    if (device.hasFloatBuffers()) {
      alBufferData(id, AL_FORMAT_MONO_FLOAT32, s.data(), static_cast<ALsizei>(s.size() * sizeof(float)),
                   clip->sampleRate());
    } else {
      std::vector<int16_t> pcm(s.size());
      // Scales -1..1 to -32767..32767, so 0.5 becomes 16384. The samples must lie within that
      // range to fit 16 bits.
      for (size_t i = 0; i < s.size(); ++i) pcm[i] = static_cast<int16_t>(std::lround(s[i] * 32767.0f));
      alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                   clip->sampleRate());
    }
    if (ALenum e = alGetError(); e != AL_NO_ERROR) {
      log::warn("Audio: the device refused clip '{}' (AL error 0x{:x}); it plays unheard", clip->name(), e);
      alDeleteBuffers(1, &id);
      return 0;
    }
    buffers[clip->id()] = {clip, id};
    return id;
  }

  // Tries an idle source, then a new one, then takes one from a playing one-shot. Returns 0 if
  // none is found, and the caller's voice then stays virtual.
  ALuint acquireSource(uint32_t forVoice) {
    if (!freeSources.empty()) {
      ALuint s = freeSources.back();
      freeSources.pop_back();
      return s;
    }
    if (sourceCount < options.maxVoices) {
      alGetError();
      ALuint s = 0;
      alGenSources(1, &s);
      if (alGetError() == AL_NO_ERROR) {
        ++sourceCount;
        return s;
      }
    }
    // Every device voice is busy: the oldest one-shot makes way.
    Voice* oldest = nullptr;
    for (uint32_t i = 0; i < voices.size(); ++i) {
      Voice& v = voices[i];
      // Voices that are not one-shots are passed over, so an engine loop is not cut off by a burst
      // of short sounds.
      if (i != forVoice && v.inUse && v.oneShot && v.source && (!oldest || v.order < oldest->order)) oldest = &v;
    }
    if (!oldest) return 0;
    ALuint s = oldest->source;
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    // Cleared before release(), which would otherwise put the source on the free list while it is
    // also handed to the caller, leaving two voices sharing it.
    oldest->source = 0;
    release(static_cast<uint32_t>(oldest - voices.data()));
    return s;
  }

  void release(uint32_t index) {
    Voice& v = voices[index];
    if (v.source) {
      alSourceStop(v.source);
      // AL will not delete a buffer that is still attached to a source, so it is detached here,
      // ahead of the clean-up in update() and the destructor.
      alSourcei(v.source, AL_BUFFER, 0);
      freeSources.push_back(v.source);
      v.source = 0;
    }
    v.inUse = false;
    v.clip.reset();
    v.owner.reset();
    // The new generation makes all ids handed out for this use stale. Zero is skipped when the
    // counter wraps.
    if (++v.generation == 0) v.generation = 1;
    freeVoices.push_back(index);
  }

  // Copies the owner's current settings to the AL source. A virtual voice has nothing to set:
  // update() reads pitch and looping from the owner directly.
  void apply(Voice& v, const AudioSource& s, const Pose& ear) {
    if (!v.source) return;
    const ALuint src = v.source;
    alSourcef(src, AL_PITCH, s.pitch());
    alSourcei(src, AL_LOOPING, !v.oneShot && s.loop() ? AL_TRUE : AL_FALSE);
    // Positions are given relative to the listener, so the AL listener itself does not have to be
    // moved.
    alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
    float gain = s.volume() * v.volumeScale;
    const float blend = s.spatialBlend();
    if (blend <= 0.0f) {
      // A fully flat sound sits on the listener, so it has no direction and its gain is left as it
      // is.
      alSource3f(src, AL_POSITION, 0.0f, 0.0f, 0.0f);
    } else {
      // Listener space: x right, y up, z forward (left-handed); OpenAL's is right-handed with
      // the listener facing -z.
      const Vec3 local = ear.rotation.inverse() * (s.transform().position() - ear.position);
      // With a minimum of 2 and a source 8 away, the falloff is 2 / 8 = 0.25; at a blend of 0.5
      // the gain is multiplied by 0.5 + 0.5 × 0.25 = 0.625. The clamp keeps the falloff at 1
      // inside the minimum distance and stops it sinking further beyond the maximum.
      const float d = std::clamp(local.length(), s.minDistance(), s.maxDistance());
      const float falloff = s.minDistance() / d;
      gain *= (1.0f - blend) + blend * falloff;
      alSource3f(src, AL_POSITION, local.x, local.y, -local.z);
    }
    alSourcef(src, AL_GAIN, gain);
  }

  // Applies settings and positions, frees finished voices and advances virtual ones by `dt`.
  void update(float dt) {
    // Done first, so that voices moved to a new device are handled as device voices in this same
    // pass.
    takeOpenedDevice();
    if (live()) device.bind();
    const Pose ear = listenerPose();
    for (uint32_t i = 0; i < voices.size(); ++i) {
      Voice& v = voices[i];
      if (!v.inUse) continue;
      AudioSource* o = v.owner.get();
      if (!o || o->isDestroyPending() || !o->isActiveAndEnabled()) {
        release(i);
        continue;
      }
      if (v.source) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // A paused source reports AL_PAUSED, so AL_STOPPED here means the sound has played to its
        // end.
        if (state == AL_STOPPED) {
          release(i);
          continue;
        }
        apply(v, *o, ear);
      } else if (!v.paused) {
        // Pitch scales the clock as it would scale playback: at pitch 2, a 1 s clip is over after
        // half a second.
        v.virtualTime += static_cast<double>(dt) * o->pitch();
        const double len = v.clip->length();
        if (v.virtualTime >= len) {
          if (v.oneShot || !o->loop()) {
            release(i);
            continue;
          }
          // Keeps the overshoot so the loop stays in time: 2.2 s into a 2 s clip becomes 0.2 s.
          // The remainder also copes with a step longer than the whole clip.
          v.virtualTime = std::fmod(v.virtualTime, len);
        }
      }
    }
    if (!live()) return;
    // Runs after the voices, so a clip whose last holder was a voice released above loses its
    // buffer in the same pass.
    for (auto it = buffers.begin(); it != buffers.end();) {
      if (it->second.clip.expired()) {
        alDeleteBuffers(1, &it->second.id);
        it = buffers.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Once the device being opened is ready: takes it, or runs silent when it could not be opened.
  void takeOpenedDevice() {
    if (!opening || !opening->finished()) return;
    std::string why;
    // Moving the pointer out empties `opening`, so the result is taken once, whether or not it
    // succeeds.
    const std::shared_ptr<AudioDeviceOpening> o = std::move(opening);
    if (!o->take(device, why)) {
      mode = AudioMode::Silent;
      log::info("Audio: {}; the game runs silent", why);
      return;
    }
    log::debug("Audio: output '{}' at {} Hz", device.deviceName(), device.sampleRate());
    device.bind();
    alListenerf(AL_GAIN, master);
    moveVirtualVoicesOnto();
  }

  // The sounds started before the device was open, oldest first, go on from where their clock
  // has got to; those beyond the device's voices stay virtual, as they would have.
  void moveVirtualVoicesOnto() {
    std::vector<uint32_t> waiting;
    for (uint32_t i = 0; i < voices.size(); ++i)
      if (voices[i].inUse && !voices[i].source) waiting.push_back(i);
    std::sort(waiting.begin(), waiting.end(), [&](uint32_t a, uint32_t b) { return voices[a].order < voices[b].order; });
    const Pose ear = listenerPose();
    int moved = 0;
    for (uint32_t index : waiting) {
      // Checked before acquireSource(), which at the limit would take the source of a one-shot
      // that has only just been moved.
      if (freeSources.empty() && sourceCount >= options.maxVoices) break;
      Voice& v = voices[index];
      const AudioSource* owner = v.owner.get();
      if (!owner) continue;
      const ALuint buffer = bufferFor(v.clip);
      const ALuint source = buffer ? acquireSource(index) : 0;
      if (!source) continue;
      v.source = source;
      alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
      apply(v, *owner, ear);
      // The offset needs the buffer attached, and is set before playing so that the start of the
      // clip is not heard again.
      alSourcef(source, AL_SEC_OFFSET, static_cast<float>(v.virtualTime));
      alSourcePlay(source);
      // AL ignores a pause on a source that has not been started, so a paused voice is played
      // first and paused at once, which keeps its position.
      if (v.paused) alSourcePause(source);
      ++moved;
    }
    if (moved) log::debug("Audio: {} sound(s) started before the output was open go on there", moved);
  }
};

// Corrects the options in place before anything reads them, then opens what the mode asks for. A
// failed opening is not an error for the caller: `mode` keeps its initial Silent and sounds run as
// virtual voices.
AudioSystem::AudioSystem(World& world, AudioOptions options) : impl_(std::make_unique<Impl>(world, std::move(options))) {
  Impl& m = *impl_;
  AudioOptions& o = m.options;
  if (o.maxVoices < 1 || o.maxVoices > kMaxVoiceLimit) {
    log::warn("Audio: {} voices is outside 1..{}; using {}", o.maxVoices, kMaxVoiceLimit, AudioOptions{}.maxVoices);
    o.maxVoices = AudioOptions{}.maxVoices;
  }
  if (o.sampleRate < 8000 || o.sampleRate > 192000) {
    log::warn("Audio: mix rate {} Hz is outside 8000..192000 Hz; using 44100 Hz", o.sampleRate);
    o.sampleRate = 44100;
  }
  if (o.channels != 1 && o.channels != 2) {
    log::warn("Audio: {} output channels is neither 1 nor 2; using 2", o.channels);
    o.channels = 2;
  }
  AlDevice::quietLibraryLogs();
  std::string why;
  std::shared_ptr<AudioDeviceOpening> opening = std::move(o.opening);
  switch (o.mode) {
    case AudioMode::Device:
      if (opening) {
        // Taken by the first update after the opening ends (at once if it has ended already).
        m.mode = AudioMode::Device;
        m.opening = std::move(opening);
      } else if (m.device.openOutput(o.deviceName, o.maxVoices, why)) {
        m.mode = AudioMode::Device;
        log::debug("Audio: output '{}' at {} Hz", m.device.deviceName(), m.device.sampleRate());
      } else {
        log::info("Audio: {}; the game runs silent", why);
      }
      break;
    case AudioMode::Loopback:
      if (m.device.openLoopback(o.sampleRate, o.channels, o.maxVoices, why)) {
        m.mode = AudioMode::Loopback;
      } else {
        log::warn("Audio: {}; the loopback renders silence", why);
      }
      break;
    case AudioMode::Silent:
      log::debug("Audio: silent by request");
      break;
  }
  // Skipped while a device is still being opened; takeOpenedDevice() sets the gain in that case.
  if (m.live()) alListenerf(AL_GAIN, m.master);
  // Listeners enabled before the system existed.
  for (AudioListener* l : world.scene().findObjectsOfType<AudioListener>())
    if (l->enabled()) m.listeners.emplace_back(l);
  m.takeOpenedDevice();
}

// The order matters: releasing the voices detaches the buffers and gathers their sources in
// `freeSources`, then the sources go, then the buffers, and the device closes last because the
// deletions need it.
AudioSystem::~AudioSystem() {
  Impl& m = *impl_;
  if (m.live()) m.device.bind();
  for (uint32_t i = 0; i < m.voices.size(); ++i)
    if (m.voices[i].inUse) m.release(i);
  if (m.live()) {
    if (!m.freeSources.empty()) alDeleteSources(static_cast<ALsizei>(m.freeSources.size()), m.freeSources.data());
    for (auto& [id, b] : m.buffers) alDeleteBuffers(1, &b.id);
  }
  m.buffers.clear();
  m.device.close();
}

AudioMode AudioSystem::mode() const { return impl_->mode; }

void AudioSystem::setMasterVolume(float volume) {
  // Tested first because std::clamp would let NaN through to the device.
  if (!std::isfinite(volume)) {
    log::warn("Audio: master volume {} is not a number; ignored", volume);
    return;
  }
  impl_->master = std::clamp(volume, 0.0f, 1.0f);
  if (impl_->live()) {
    impl_->device.bind();
    alListenerf(AL_GAIN, impl_->master);
  }
}

float AudioSystem::masterVolume() const { return impl_->master; }

// Returns frames × channels floats, so 100 stereo frames give 200 values. Zero or negative counts
// give an empty vector, and any mode but loopback gives zeros of the full length.
std::vector<float> AudioSystem::renderLoopback(int frames) {
  Impl& m = *impl_;
  const int channels = outputChannels();
  const auto limit = static_cast<int>(kMaxLoopbackSeconds * outputSampleRate());
  if (frames <= 0) return {};
  if (frames > limit) {
    log::warn("Audio: {} frames is more than {} s of loopback; rendering {}", frames, kMaxLoopbackSeconds, limit);
    frames = limit;
  }
  std::vector<float> out(static_cast<size_t>(frames) * static_cast<size_t>(channels), 0.0f);
  if (m.mode != AudioMode::Loopback) {
    if (!m.warnedNotLoopback) {
      m.warnedNotLoopback = true;
      log::warn("Audio: renderLoopback() needs loopback mode; returning silence");
    }
    return out;
  }
  // Applies the latest settings and clears finished voices without moving virtual clocks.
  // Rendering does not advance those clocks either; only render() does.
  m.update(0.0f);
  m.device.bind();
  m.device.renderLoopback(out.data(), frames);
  return out;
}

int AudioSystem::outputSampleRate() const {
  return impl_->live() ? impl_->device.sampleRate() : impl_->options.sampleRate;
}

int AudioSystem::outputChannels() const { return impl_->live() ? impl_->device.channels() : impl_->options.channels; }

// Includes virtual voices, so the count can exceed the device's limit.
int AudioSystem::voiceCount() const {
  return static_cast<int>(std::count_if(impl_->voices.begin(), impl_->voices.end(), [](auto& v) { return v.inUse; }));
}

int AudioSystem::bufferCount() const { return static_cast<int>(impl_->buffers.size()); }

// Unscaled time keeps virtual voices running at real speed when game time is slowed or stopped, as
// sounds on the device do.
void AudioSystem::render() { impl_->update(impl_->world.time().unscaledDeltaTime); }

AudioSystem::VoiceId AudioSystem::startVoice(AudioSource& owner, std::shared_ptr<AudioClip> clip, float volumeScale,
                                             bool oneShot) {
  Impl& m = *impl_;
  uint32_t index;
  if (!m.freeVoices.empty()) {
    index = m.freeVoices.back();
    m.freeVoices.pop_back();
  } else {
    index = static_cast<uint32_t>(m.voices.size());
    m.voices.emplace_back();
  }
  {
    Impl::Voice& v = m.voices[index];
    // The slot may be a reused one, so everything the last sound left is overwritten. Its source
    // is already 0 and its generation already moved on by release().
    v.inUse = true;
    v.oneShot = oneShot;
    v.paused = false;
    v.virtualTime = 0;
    v.volumeScale = volumeScale;
    v.order = m.nextOrder++;
    v.owner = &owner;
    v.clip = clip;
  }
  if (m.live()) {
    m.device.bind();
    // With no buffer no source is taken, so a clip that cannot be uploaded does not cost another
    // sound its voice.
    const ALuint buffer = m.bufferFor(clip);
    const ALuint source = buffer ? m.acquireSource(index) : 0;
    Impl::Voice& v = m.voices[index];  // acquireSource may have freed others, never this one
    if (source) {
      v.source = source;
      alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
      m.apply(v, owner, m.listenerPose());
      alSourcePlay(source);
    } else if (buffer && !m.warnedBusy) {
      // Warned of once per system. A failed upload does not come here, as bufferFor() has logged
      // it already.
      m.warnedBusy = true;
      log::warn("Audio: all {} voices are busy; '{}' and later sounds beyond the limit play unheard",
                m.options.maxVoices, clip->name());
    }
  }
  return {m.serial, index, m.voices[index].generation};
}

void AudioSystem::stopVoice(VoiceId id) {
  // Stopping a sound that has already ended is harmless: the stale id finds nothing, and whatever
  // now uses the slot plays on.
  if (!impl_->find(id)) return;
  if (impl_->live()) impl_->device.bind();
  impl_->release(id.index);
}

void AudioSystem::stopVoicesOf(const AudioSource& owner) {
  Impl& m = *impl_;
  if (m.live()) m.device.bind();
  for (uint32_t i = 0; i < m.voices.size(); ++i)
    if (m.voices[i].inUse && m.voices[i].owner.get() == &owner) m.release(i);
}

void AudioSystem::pauseVoicesOf(const AudioSource& owner, bool paused) {
  Impl& m = *impl_;
  if (m.live()) m.device.bind();
  for (auto& v : m.voices) {
    if (!v.inUse || v.owner.get() != &owner || v.paused == paused) continue;
    // The flag alone pauses a virtual voice, since update() leaves its clock standing while it is
    // set.
    v.paused = paused;
    if (!v.source) continue;
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(v.source);
    // The state is checked because a source that has run to its end would start again from the
    // beginning if played.
    if (!paused && state == AL_PAUSED) alSourcePlay(v.source);
  }
}

AudioSystem::VoiceState AudioSystem::voiceState(VoiceId id) const {
  Impl::Voice* v = impl_->find(id);
  if (!v) return VoiceState::Stopped;
  if (!v->source) return v->paused ? VoiceState::Paused : VoiceState::Playing;
  impl_->device.bind();
  ALint state = AL_STOPPED;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) return VoiceState::Playing;
  if (state == AL_PAUSED) return VoiceState::Paused;
  // A device voice that has finished reads as stopped at once, even before update() frees its
  // slot.
  return VoiceState::Stopped;
}

double AudioSystem::voiceTime(VoiceId id) const {
  Impl::Voice* v = impl_->find(id);
  if (!v) return 0.0;
  // Virtual and device voices both answer in seconds into the clip, so callers need not know which
  // kind they have.
  if (!v->source) return v->virtualTime;
  impl_->device.bind();
  ALfloat t = 0;
  alGetSourcef(v->source, AL_SEC_OFFSET, &t);
  return t;
}

// Lets a changed setting be heard at once instead of at the next update.
void AudioSystem::refreshVoicesOf(const AudioSource& owner) {
  Impl& m = *impl_;
  if (!m.live()) return;
  m.device.bind();
  const Impl::Pose ear = m.listenerPose();
  for (auto& v : m.voices)
    if (v.inUse && v.owner.get() == &owner) m.apply(v, owner, ear);
}

void AudioSystem::listenerEnabled(AudioListener& listener) {
  // Removing an earlier entry first keeps each listener in the list once and moves it to the back,
  // where listenerPose() looks first.
  std::erase_if(impl_->listeners, [&](const Ref<AudioListener>& l) { return l.get() == &listener; });
  impl_->listeners.emplace_back(&listener);
}

void AudioSystem::listenerDisabled(AudioListener& listener) {
  // Whichever remaining listener was enabled last takes over; with none left, the default pose is
  // used.
  std::erase_if(impl_->listeners, [&](const Ref<AudioListener>& l) { return l.get() == &listener; });
}

}  // namespace platform
