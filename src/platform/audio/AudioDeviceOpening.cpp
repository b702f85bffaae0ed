/*
 * Opens an output device on a worker thread and hands it over at most once. begin() starts the
 * worker, which fills in the Impl and then raises `done`; take() joins it before reading the
 * result, so finished() is only needed by callers that must not wait.
 */
#include "platform/audio/AudioDeviceOpening.hpp"

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/audio/AlDevice.hpp"

namespace platform {

struct AudioDeviceOpening::Impl {
  std::string name;
  int voices = 0;
  AlDevice device;
  bool opened = false;
  bool taken = false;
  std::string why;
  std::once_flag begun;
  std::atomic<bool> done{false};
  std::thread thread;
};

std::shared_ptr<AudioDeviceOpening> AudioDeviceOpening::later(std::string deviceName, int voices) {
  // On the calling thread, before the worker exists: it sets the environment.
  AlDevice::quietLibraryLogs();
  // The constructor is private, which std::make_shared could not reach.
  std::shared_ptr<AudioDeviceOpening> o(new AudioDeviceOpening());
  o->impl_ = std::make_unique<Impl>();
  o->impl_->name = std::move(deviceName);
  o->impl_->voices = voices;
  return o;
}

std::shared_ptr<AudioDeviceOpening> AudioDeviceOpening::start(std::string deviceName, int voices) {
  std::shared_ptr<AudioDeviceOpening> o = later(std::move(deviceName), voices);
  o->begin();
  return o;
}

void AudioDeviceOpening::begin() {
  Impl* m = impl_.get();
  // Threads racing here start one worker, and each returns only once `thread` is set, so take()
  // can join it.
  std::call_once(m->begun, [m] {
    m->thread = std::thread([m] {
      m->opened = m->device.openOutput(m->name, m->voices, m->why);
      m->done.store(true, std::memory_order_release);
    });
  });
}

bool AudioDeviceOpening::finished() const { return impl_->done.load(std::memory_order_acquire); }

AudioDeviceOpening::~AudioDeviceOpening() {
  // The worker holds a raw pointer to the Impl, so it must end before the Impl is freed.
  if (impl_->thread.joinable()) impl_->thread.join();
}

bool AudioDeviceOpening::take(AlDevice& into, std::string& why) {
  Impl& m = *impl_;
  begin();
  if (m.thread.joinable()) m.thread.join();
  if (m.taken) {
    why = "the device opened ahead was taken already";
    return false;
  }
  // Set on failure too: the first take() reports why the opening failed, later ones that it was
  // taken.
  m.taken = true;
  if (!m.opened) {
    why = m.why;
    return false;
  }
  into.takeFrom(m.device);
  return true;
}

}  // namespace platform
