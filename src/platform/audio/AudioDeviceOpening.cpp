#include "platform/audio/AudioDeviceOpening.hpp"

#include <thread>

#include "platform/audio/AlDevice.hpp"

namespace platform {

struct AudioDeviceOpening::Impl {
  AlDevice device;
  bool opened = false;
  bool taken = false;
  std::string why;
  std::thread thread;
};

std::shared_ptr<AudioDeviceOpening> AudioDeviceOpening::start(std::string deviceName, int voices) {
  // On the calling thread, before the worker exists: it sets the environment.
  AlDevice::quietLibraryLogs();
  std::shared_ptr<AudioDeviceOpening> o(new AudioDeviceOpening());
  o->impl_ = std::make_unique<Impl>();
  Impl* m = o->impl_.get();
  m->thread = std::thread(
      [m, voices, name = std::move(deviceName)] { m->opened = m->device.openOutput(name, voices, m->why); });
  return o;
}

AudioDeviceOpening::~AudioDeviceOpening() {
  if (impl_->thread.joinable()) impl_->thread.join();
}

bool AudioDeviceOpening::take(AlDevice& into, std::string& why) {
  Impl& m = *impl_;
  if (m.thread.joinable()) m.thread.join();
  if (m.taken) {
    why = "the device opened ahead was taken already";
    return false;
  }
  m.taken = true;
  if (!m.opened) {
    why = m.why;
    return false;
  }
  into.takeFrom(m.device);
  return true;
}

}  // namespace platform
