/*
 * Opens an OpenAL device with one context on it: either a real output, or a loopback device whose
 * mix the program fetches itself as float samples. Both ways of opening close whatever was open
 * before and then share the context set-up, which also makes the new context current. The object
 * owns the device and the context, can hand them to another object, and releases them when closed
 * or destroyed.
 */
#include "platform/audio/AlDevice.hpp"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include <AL/efx.h>

#include "platform/core/Log.hpp"

namespace platform {

namespace {
// ALSA prints its probe failures straight to stderr (eight lines on a machine with no sound
// card); they go to the log at debug level instead.
void alsaToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  log::debug("ALSA {}:{} ({}): {}{}{}", file ? file : "?", line, function ? function : "?", text, err ? ": " : "",
             err ? snd_strerror(err) : "");
}
}  // namespace

AlDevice::~AlDevice() { close(); }

bool AlDevice::openOutput(const std::string& deviceName, int voices, std::string& why) {
  static std::once_flag quietAlsa;
  // ALSA's error handler is one per process, so it is set once, before the first device is opened.
  std::call_once(quietAlsa, [] { snd_lib_error_set_handler(alsaToLog); });
  close();
  device_ = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!device_) {
    why = deviceName.empty() ? "no default output device" : "cannot open output device '" + deviceName + "'";
    return false;
  }
  // No sample rate is asked for here, so the rate the device really runs at is read back
  // afterwards.
  if (!makeContext({}, voices, why)) return false;
  ALCint rate = 0;
  alcGetIntegerv(device_, ALC_FREQUENCY, 1, &rate);
  sampleRate_ = rate;
  channels_ = 2;
  if (const ALCchar* n = alcGetString(device_, ALC_DEVICE_SPECIFIER)) name_ = n;
  return true;
}

bool AlDevice::openLoopback(int sampleRate, int channels, int voices, std::string& why) {
  close();
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
    why = "the OpenAL library has no loopback device (ALC_SOFT_loopback)";
    return false;
  }
  auto openLoop = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!openLoop || !supported || !render) {
    why = "the loopback functions are missing from the OpenAL library";
    return false;
  }
  device_ = openLoop(nullptr);
  if (!device_) {
    why = "cannot open a loopback device";
    return false;
  }
  const ALCenum layout = channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT;
  if (supported(device_, sampleRate, layout, ALC_FLOAT_SOFT) != ALC_TRUE) {
    why = fmt::format("the loopback device cannot mix {} channel(s) of float at {} Hz", channels, sampleRate);
    // The device is already open at this point and has to be given back.
    close();
    return false;
  }
  std::vector<ALCint> attrs = {ALC_FORMAT_CHANNELS_SOFT, layout, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, sampleRate};
  // Tests read the mix as it is: no head-related filtering, no limiter reshaping peaks.
  if (alcIsExtensionPresent(device_, "ALC_SOFT_HRTF") == ALC_TRUE) attrs.insert(attrs.end(), {ALC_HRTF_SOFT, ALC_FALSE});
  if (alcIsExtensionPresent(device_, "ALC_SOFT_output_limiter") == ALC_TRUE)
    attrs.insert(attrs.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
  // On failure makeContext has closed the device itself, so nothing is left to undo here.
  if (!makeContext(std::move(attrs), voices, why)) return false;
  // Set for loopback devices alone, which makes renderLoopback do nothing on a real output.
  render_ = render;
  sampleRate_ = sampleRate;
  // Matches the layout chosen above: any count other than 1 was opened as stereo.
  channels_ = channels == 1 ? 1 : 2;
  name_ = "loopback";
  return true;
}

// The attributes are name and value pairs ended by the last 0 added here, so callers must pass
// theirs without an end mark; a 0 in a name's place would cut off the rest.
bool AlDevice::makeContext(std::vector<ALCint> attributes, int voices, std::string& why) {
  // Every clip is mono (AudioSystem pans it itself) and no effect sends are used.
  attributes.insert(attributes.end(), {ALC_MONO_SOURCES, voices, ALC_STEREO_SOURCES, 1, ALC_MAX_AUXILIARY_SENDS, 0, 0});
  context_ = alcCreateContext(device_, attributes.data());
  if (!context_) {
    why = fmt::format("cannot create an OpenAL context (ALC error 0x{:x})", alcGetError(device_));
    alcCloseDevice(device_);
    device_ = nullptr;
    return false;
  }
  bind();
  // Distance fall-off and panning are worked out by AudioSystem from the game's listener, so
  // OpenAL applies none of its own and no Doppler shift.
  alDistanceModel(AL_NONE);
  alDopplerFactor(0.0f);
  // Extension queries need a current context, so this has to follow bind.
  floatBuffers_ = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
  return true;
}

void AlDevice::close() {
  if (context_) {
    // The order matters: a context must not be current when it is destroyed, and a device cannot
    // be closed while it still has a context.
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    context_ = nullptr;
  }
  if (device_) {
    alcCloseDevice(device_);
    device_ = nullptr;
  }
  render_ = nullptr;
  name_.clear();
}

void AlDevice::takeFrom(AlDevice& other) {
  // Without this test, close would destroy the very handles that are about to be taken.
  if (&other == this) return;
  close();
  // The other object is left with null handles, so its destructor closes nothing.
  device_ = std::exchange(other.device_, nullptr);
  context_ = std::exchange(other.context_, nullptr);
  render_ = std::exchange(other.render_, nullptr);
  floatBuffers_ = other.floatBuffers_;
  sampleRate_ = other.sampleRate_;
  channels_ = other.channels_;
  name_ = std::move(other.name_);
  other.name_.clear();
}

void AlDevice::quietLibraryLogs() {
  // OpenAL reads this when first used; a setting of the developer's wins.
  static std::once_flag once;
  std::call_once(once, [] { setenv("ALSOFT_LOGLEVEL", "0", 0); });
}

void AlDevice::bind() const {
  if (context_ && alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// The buffer must hold frames times channels_ floats: 480 stereo frames need 960.
void AlDevice::renderLoopback(float* out, int frames) const {
  if (!render_ || !device_ || frames <= 0) return;
  render_(device_, out, frames);
}

}  // namespace platform
