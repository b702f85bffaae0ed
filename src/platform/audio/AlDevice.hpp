#pragma once
// Private to the audio folder: the OpenAL device and context behind AudioSystem.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <string>
#include <vector>

namespace platform {

struct AudioOptions;

// Opens an output device (or a loopback device that mixes into memory) and its context.
// Several may live at once (one per World); bind() makes this one's context current before AL
// calls, since OpenAL has a single current context per process.
class AlDevice {
 public:
  AlDevice() = default;
  ~AlDevice();
  AlDevice(const AlDevice&) = delete;
  AlDevice& operator=(const AlDevice&) = delete;

  // False, with the reason in `why`, when no device or context could be made. `voices` is the
  // most sources that play at once: OpenAL sets aside mixing state for each of them up front
  // (about 33 KB a voice; its default of 256 costs 8 MB).
  bool openOutput(const std::string& deviceName, int voices, std::string& why);
  bool openLoopback(int sampleRate, int channels, int voices, std::string& why);
  void close();
  // Closes this device and moves `other`'s here (a device opened on another thread).
  void takeFrom(AlDevice& other);
  // OpenAL prints its own errors to stderr (a missing sound card among them); the game reports
  // them in one line of its own log. Call before the first device is opened, on a thread no
  // other thread reads the environment beside: it sets an environment variable (once).
  static void quietLibraryLogs();

  bool isOpen() const { return context_ != nullptr; }
  bool isLoopback() const { return render_ != nullptr; }
  void bind() const;
  // Mixes `frames` frames of float samples (channels interleaved) into `out`.
  void renderLoopback(float* out, int frames) const;
  bool hasFloatBuffers() const { return floatBuffers_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  const std::string& deviceName() const { return name_; }

 private:
  // `attributes` ends with a 0; the voice count is added to it.
  bool makeContext(std::vector<ALCint> attributes, int voices, std::string& why);

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  LPALCRENDERSAMPLESSOFT render_ = nullptr;
  bool floatBuffers_ = false;
  int sampleRate_ = 0;
  int channels_ = 2;
  std::string name_;
};

}  // namespace platform
