#include "platform/audio/AudioDeviceOpening.hpp"

#include <thread>

#include "platform/audio/AudioMixer.hpp"

namespace platform {

struct AudioDeviceOpening::Impl {
  std::unique_ptr<AudioMixer> device = std::make_unique<AudioMixer>();
  bool opened = false;
  bool taken = false;
  std::string why;
  std::thread thread;
};

std::shared_ptr<AudioDeviceOpening> AudioDeviceOpening::start(std::string deviceName, int voices,
                                                              std::function<void()> before) {
  std::shared_ptr<AudioDeviceOpening> o(new AudioDeviceOpening());
  o->impl_ = std::make_unique<Impl>();
  Impl* m = o->impl_.get();
  m->thread = std::thread([m, name = std::move(deviceName), voices, before = std::move(before)] {
    if (before) before();
    m->opened = m->device->openOutput(name, voices, m->why);
  });
  return o;
}

AudioDeviceOpening::~AudioDeviceOpening() {
  if (impl_->thread.joinable()) impl_->thread.join();
}

bool AudioDeviceOpening::take(std::unique_ptr<AudioMixer>& into, std::string& why) {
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
  into = std::move(m.device);
  return true;
}

}  // namespace platform
