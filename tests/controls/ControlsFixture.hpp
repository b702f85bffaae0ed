#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "controls/MobileButtonHandler.hpp"
#include "platform/core/Screen.hpp"
#include "platform/scene/World.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Joystick.hpp"
#include "platform/ui/PointerEvent.hpp"
#include "sim/MotoController.hpp"

namespace controls_test {

// A stick whose outputs a test sets directly.
template <class Base = platform::Joystick>
struct SetStick : Base {
  void set(float h, float v) { this->input_ = {h, v}; }
};

inline void press(TarvoScripts::MobileButtonHandler& b) { b.onPointerDown(platform::PointerEvent{}); }
inline void release(TarvoScripts::MobileButtonHandler& b) { b.onPointerUp(platform::PointerEvent{}); }

// A world with a store of its own (a fresh file per test), a screen, and a bike without bodies:
// its simulation finds nothing to push, so only the controls write its inputs.
struct ControlsRig {
  platform::World world;
  platform::Screen screen;
  std::filesystem::path dir;
  std::unique_ptr<platform::Store> store;
  platform::GameObject* bike = nullptr;
  TarvoScripts::MotoController* moto = nullptr;

  ControlsRig() {
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("empina-controls-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    store = platform::Store::openInDir(dir);
    world.provide(store.get());
    world.provide(&screen);
    bike = &world.scene().createObject("Bike");
    moto = &bike->addComponent<TarvoScripts::MotoController>();
    moto->steerControls = {3.0f, 5.0f};
  }
  ~ControlsRig() {
    world.withdraw(store.get());
    world.withdraw(&screen);
    store.reset();
    std::filesystem::remove_all(dir);
  }
  TarvoScripts::MobileButtonHandler& button(const char* name, int direction) {
    auto& g = world.scene().createObject(name);
    auto& h = g.addComponent<TarvoScripts::MobileButtonHandler>();
    h.direction = direction;
    return h;
  }
};

struct ControlsWorld : ::testing::Test, ControlsRig {};

}  // namespace controls_test
