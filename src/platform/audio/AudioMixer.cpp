/*
 * Mixes mono clips into interleaved float output. The output asks for the sound: SDL calls pull()
 * for each device block, or renderLoopback() is called for a block in memory, and both end in
 * mix(), which runs mixVoice() on each playing voice. Callers hold voices by number:
 * acquireVoice(), then setClip() and setParams(), then play(), and at last releaseVoice().
 * Parameter changes only move a voice's target gains through retarget(); mixVoice() walks the
 * actual gains towards them frame by frame.
 */
#include "platform/audio/AudioMixer.hpp"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Log.hpp"

namespace platform {

namespace {

constexpr int kOutputRate = 44100;
constexpr int kDeviceFrames = 512;  // a device block: 11.6 ms at 44.1 kHz
constexpr int kGlideFrames = 256;   // gain and pan changes glide over 5.8 ms at 44.1 kHz
constexpr float kHalfPi = 1.57079633f;

// ALSA prints its probe failures straight to stderr (eight lines on a machine with no sound
// card); they go to the log at debug level instead.
void alsaToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  // Longer messages are cut to fit; vsnprintf still ends them with a zero.
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  log::debug("ALSA {}:{} ({}): {}{}{}", file ? file : "?", line, function ? function : "?", text, err ? ": " : "",
             err ? snd_strerror(err) : "");
}

void pull(void* user, Uint8* stream, int bytes) {
  auto* mixer = static_cast<AudioMixer*>(user);
  auto* out = reinterpret_cast<float*>(stream);
  // SDL counts in bytes: a stereo block of 4096 bytes is 1024 floats, or 512 frames.
  mixer->mix(out, bytes / static_cast<int>(sizeof(float)) / mixer->channels());
}

}  // namespace

AudioMixer::~AudioMixer() { close(); }

bool AudioMixer::openOutput(const std::string& deviceName, int voices, std::string& why) {
  static std::once_flag quietAlsa;
  // The handler is global to ALSA, so one call serves every mixer. It must be in place before SDL
  // starts its audio system, as that probing is what makes ALSA print.
  std::call_once(quietAlsa, [] { snd_lib_error_set_handler(alsaToLog); });
  close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = fmt::format("no sound system ({})", SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kOutputRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kDeviceFrames;
  want.callback = pull;
  want.userdata = this;
  // Set before the device starts pulling.
  sampleRate_ = kOutputRate;
  channels_ = 2;
  // The table keeps this size until close() or the next opening, so a voice number stays a valid
  // index while the output is open.
  voices_.assign(static_cast<size_t>(std::clamp(voices, 1, 256)), Voice{});
  // A null name asks SDL for the default device. The last 0 allows no change of format, so SDL
  // converts if the hardware differs and pull() gets exactly the rate, channels and float samples
  // asked for.
  device_ = SDL_OpenAudioDevice(deviceName.empty() ? nullptr : deviceName.c_str(), 0, &want, &have, 0);
  if (device_ == 0) {
    why = deviceName.empty() ? fmt::format("no default output device ({})", SDL_GetError())
                             : fmt::format("cannot open output device '{}' ({})", deviceName, SDL_GetError());
    voices_.clear();
    // SDL counts the starts of a subsystem, so each successful one needs its own quit, here or in
    // close().
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  name_ = fmt::format("{} ({})", deviceName.empty() ? "default" : deviceName, driver ? driver : "?");
  open_ = true;
  // SDL opens a device paused; pull() is first called after this.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

bool AudioMixer::openLoopback(int sampleRate, int channels, int voices, std::string& why) {
  // Runs before the arguments are checked, so a refused request still closes the earlier output.
  close();
  if (sampleRate <= 0 || (channels != 1 && channels != 2)) {
    why = fmt::format("the loopback cannot mix {} channel(s) at {} Hz", channels, sampleRate);
    return false;
  }
  std::lock_guard lock(mutex_);
  voices_.assign(static_cast<size_t>(std::clamp(voices, 1, 256)), Voice{});
  sampleRate_ = sampleRate;
  channels_ = channels;
  name_ = "loopback";
  open_ = true;
  return true;
}

void AudioMixer::close() {
  if (device_) {
    SDL_CloseAudioDevice(device_);  // waits for the device's thread to leave pull()
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  std::lock_guard lock(mutex_);
  // Voice numbers given out before are now unknown: calls with them do nothing and state() says
  // Stopped. They must not be kept across a reopening, where the same numbers can be given out
  // again.
  voices_.clear();
  open_ = false;
  name_.clear();
}

void AudioMixer::renderLoopback(float* out, int frames) {
  // With a device open, `out` is left untouched.
  if (!isLoopback() || frames <= 0) return;
  std::lock_guard lock(mutex_);
  mix(out, frames);
}

// Maps a number to its slot, 1 being voices_[0]; 0, numbers past the end and released voices give
// null. The caller holds mutex_, and the pointer is good only while it does.
AudioMixer::Voice* AudioMixer::find(uint32_t voice) {
  return voice >= 1 && voice <= voices_.size() && voices_[voice - 1].taken ? &voices_[voice - 1] : nullptr;
}

const AudioMixer::Voice* AudioMixer::find(uint32_t voice) const {
  return voice >= 1 && voice <= voices_.size() && voices_[voice - 1].taken ? &voices_[voice - 1] : nullptr;
}

uint32_t AudioMixer::acquireVoice() {
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < voices_.size(); ++i)
    if (!voices_[i].taken) {
      // A full reset, so that nothing of the previous user's settings carries over.
      voices_[i] = Voice{};
      voices_[i].taken = true;
      return static_cast<uint32_t>(i + 1);
    }
  return 0;
}

void AudioMixer::releaseVoice(uint32_t voice) {
  std::shared_ptr<const AudioClip> last;  // dropped after the lock: a clip's end is not the mixer's business
  {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) {
      last = std::move(v->clip);
      *v = Voice{};
    }
  }
}

void AudioMixer::setClip(uint32_t voice, std::shared_ptr<const AudioClip> clip) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(voice)) {
    // The old clip leaves in the parameter, which is destroyed after the lock is released.
    v->clip.swap(clip);
    v->state = State::Stopped;
    v->position = 0;
  }
}

void AudioMixer::retarget(Voice& v) {
  const float g = std::clamp(v.params.gain, 0.0f, 1.0f) * master_;
  if (channels_ == 1) {
    // Both are set although a mono output reads only the first.
    v.target[0] = v.target[1] = g;
  } else {
    // The near ear keeps the whole level and the far one fades with the cosine of the angle,
    // so that a source straight ahead sounds as loud as one with no position at all.
    const float pan = std::clamp(v.params.pan, -1.0f, 1.0f);
    const float angle = (pan + 1.0f) * 0.5f * kHalfPi;  // 0 (left) .. pi/2 (right)
    // Pan 0 gives 45 degrees, where sqrt(2) x cos is 1, so both ears get g. Pan 0.5 gives 67.5
    // degrees: the left gets about 0.54 g, and the right would get 1.31 g but is capped at g.
    v.target[0] = g * std::min(1.0f, std::sqrt(2.0f) * std::cos(angle));
    v.target[1] = g * std::min(1.0f, std::sqrt(2.0f) * std::sin(angle));
  }
  // A voice not yet mixed since its start has no level to glide from, so it takes the target at
  // once.
  if (v.fresh) {
    v.gain[0] = v.target[0];
    v.gain[1] = v.target[1];
  }
}

void AudioMixer::setParams(uint32_t voice, const Params& params) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(voice)) {
    v->params = params;
    retarget(*v);
  }
}

void AudioMixer::play(uint32_t voice) {
  std::lock_guard lock(mutex_);
  Voice* v = find(voice);
  // Keeps empty clips out of the mix, where mixVoice() would divide by their length and read their
  // first sample.
  if (!v || !v->clip || v->clip->empty()) return;
  // A paused voice skips this and keeps its position and gains; one already playing is not
  // restarted.
  if (v->state == State::Stopped) {
    v->position = 0;
    v->fresh = true;
    retarget(*v);
  }
  v->state = State::Playing;
}

void AudioMixer::pause(uint32_t voice) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(voice); v && v->state == State::Playing) v->state = State::Paused;
}

void AudioMixer::stop(uint32_t voice) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(voice)) {
    v->state = State::Stopped;
    v->position = 0;
  }
}

AudioMixer::State AudioMixer::state(uint32_t voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = find(voice);
  return v ? v->state : State::Stopped;
}

double AudioMixer::offset(uint32_t voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = find(voice);
  if (!v || !v->clip || v->state == State::Stopped) return 0.0;
  // Clip frames over the clip's own rate: frame 22050 of a 44100 Hz clip is 0.5 s, whatever the
  // pitch.
  return v->position / v->clip->sampleRate();
}

void AudioMixer::setMasterGain(float gain) {
  std::lock_guard lock(mutex_);
  master_ = std::clamp(gain, 0.0f, 1.0f);
  // Master gain is part of each voice's target, so a change to it glides like any other.
  for (Voice& v : voices_)
    if (v.taken) retarget(v);
}

void AudioMixer::mix(float* out, int frames) {
  const size_t n = static_cast<size_t>(frames) * static_cast<size_t>(channels_);
  std::fill(out, out + n, 0.0f);
  for (Voice& v : voices_)
    if (v.taken && v.state == State::Playing && v.clip) mixVoice(v, out, frames);
  // Clamped after the sum, so voices may cancel first: 0.8 and 0.7 give 1, but 0.8, 0.7 and -0.9
  // give 0.6.
  for (size_t i = 0; i < n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::mixVoice(Voice& v, float* out, int frames) {
  const std::vector<float>& s = v.clip->samples();
  const size_t len = s.size();
  // Clip frames to advance per output frame: a 22050 Hz clip at pitch 1 moves 0.5 per frame of a
  // 44100 Hz output. Negative pitch counts as 0, so the position never runs backwards.
  const double step = std::max(0.0f, v.params.pitch) * v.clip->sampleRate() / sampleRate_;
  const int ch = channels_;
  // From the first mixed block on, gain changes glide.
  v.fresh = false;
  for (int f = 0; f < frames; ++f) {
    if (v.position >= static_cast<double>(len)) {
      if (!v.params.loop) {
        // The voice stays taken until releaseVoice(). The rest of the block keeps what the other
        // voices added.
        v.state = State::Stopped;
        v.position = 0;
        return;
      }
      // Keeps the overshoot so that loops stay in time: with 100 samples, position 100.5 becomes
      // 0.5. It also covers a step longer than the whole clip.
      v.position = std::fmod(v.position, static_cast<double>(len));
    }
    const auto i = static_cast<size_t>(v.position);
    const auto frac = static_cast<float>(v.position - static_cast<double>(i));
    // The sample after the last is the first again in a loop, silence otherwise.
    const float next = i + 1 < len ? s[i + 1] : v.params.loop ? s[0] : 0.0f;
    const float x = frac == 0.0f ? s[i] : s[i] + (next - s[i]) * frac;
    for (int c = 0; c < ch; ++c) {
      float& g = v.gain[c];
      const float t = v.target[c];
      if (g != t) {
        const float glide = (v.target[c] > g ? 1.0f : -1.0f) / kGlideFrames;
        // Moves 1/256 per frame, so a change from 0 to 1 takes 256 frames and one of 0.5 takes
        // 128. The last step lands exactly on the target, so the gain cannot swing around it.
        g = std::abs(t - g) <= std::abs(glide) ? t : g + glide;
      }
      out[static_cast<size_t>(f) * static_cast<size_t>(ch) + static_cast<size_t>(c)] += x * g;
    }
    v.position += step;
  }
}

}  // namespace platform
