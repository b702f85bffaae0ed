#pragma once
#include <memory>
#include <string>

namespace platform {

class AlDevice;

// The sound device opened on a thread of its own: a sound server or card takes tens of
// milliseconds to probe (and OpenAL's context set-up 30-50 ms of processor time), which a
// launch need not wait for. Hand it to the AudioSystem through AudioOptions::opening; the
// system plays its sounds as silent virtual voices until the device is open, then takes it and
// moves the sounds still playing onto it (or runs silent, as it would have, when none could be
// opened).
class AudioDeviceOpening {
 public:
  // Starts opening `deviceName` (empty: the default output) for `voices` sounds at once.
  static std::shared_ptr<AudioDeviceOpening> start(std::string deviceName, int voices);
  // The same, opened only once begin() is called: a launch starts it after its first frame is
  // on screen, so that the opening does not take a core from the window and the first frame.
  static std::shared_ptr<AudioDeviceOpening> later(std::string deviceName, int voices);
  ~AudioDeviceOpening();
  AudioDeviceOpening(const AudioDeviceOpening&) = delete;
  AudioDeviceOpening& operator=(const AudioDeviceOpening&) = delete;

  // Starts the opening made by later(); calls after the first do nothing.
  void begin();
  // The opening has ended, opened or not; never waits.
  bool finished() const;
  // Waits for the opening to end (begins it first if need be). True with the device moved into
  // `into`; false with the reason in `why` when it could not be opened, or when it was taken
  // already.
  bool take(AlDevice& into, std::string& why);

 private:
  AudioDeviceOpening() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
