#pragma once
#include <memory>
#include <string>

namespace platform {

class AlDevice;

// The sound device opened on a thread of its own while the game makes its window: a sound
// server or card takes tens of milliseconds to probe, which a launch need not wait for. Hand it
// to the AudioSystem through AudioOptions::opening; the system waits for it there and takes the
// device (or runs silent, as it would have, when none could be opened).
class AudioDeviceOpening {
 public:
  // Starts opening `deviceName` (empty: the default output) for `voices` sounds at once.
  static std::shared_ptr<AudioDeviceOpening> start(std::string deviceName, int voices);
  ~AudioDeviceOpening();
  AudioDeviceOpening(const AudioDeviceOpening&) = delete;
  AudioDeviceOpening& operator=(const AudioDeviceOpening&) = delete;

  // Waits for the opening to end. True with the device moved into `into`; false with the
  // reason in `why` when it could not be opened, or when it was taken already.
  bool take(AlDevice& into, std::string& why);

 private:
  AudioDeviceOpening() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
