#include "SoakDriver.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/input/Input.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/World.hpp"

namespace soak {

namespace {
using namespace platform;

// What a player's keyboard reaches; F12 (a screenshot file per press) is left out. The back keys
// (Escape, and a gamepad's B and back buttons) are pressed apart and seldom: on the menu and the
// screens below it they quit, and the soak would spend its time starting the game again (with
// B among the other buttons it quit every seven seconds or so, and no launch lived long enough
// for what it keeps to pile up).
constexpr const char* kKeys[] = {"Up", "Down", "Left",   "Right", "Left Shift", "Right Shift", "W",
                                 "A",  "S",    "D",      "R",     "H",          "Return",      "Space", "F1"};
constexpr const char* kButtons[] = {"a", "x", "y", "start", "leftshoulder", "rightshoulder",
                                    "dpup", "dpdown", "dpleft", "dpright"};
constexpr const char* kBackButtons[] = {"b", "back"};
constexpr const char* kAxes[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
template <typename T, size_t N>
constexpr int countOf(T (&)[N]) {
  return static_cast<int>(N);
}

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const Quat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }
}  // namespace

bool SoakDriver::frame(World& world) {
  ++frames_;
  if (world.service<Input>()) {
    if (chance(0.3)) touch(world);
    if (chance(0.15)) press(world);
    if (chance(0.0005)) {
      Input& input = *world.service<Input>();
      const int which = pick(1 + countOf(kBackButtons));
      if (which == 0) input.injectKey("Escape", chance(0.5));
      else input.injectGamepadButton(kBackButtons[which - 1], chance(0.5));
      ++events_;
    }
    if (chance(0.1)) gamepad(world);
  }
  changeScene(world);
  return frames_ % 5 != 0 || transformsFinite(world);
}

void SoakDriver::touch(World& world) {
  Input& input = *world.service<Input>();
  const int slot = pick(6);
  const int finger = slot - 1;
  const double x = unit(), y = unit();
  if (!fingerDown_[slot]) {
    input.injectFinger(finger, TouchPhase::Began, x, y);
    fingerDown_[slot] = true;
  } else if (chance(0.7)) {
    input.injectFinger(finger, TouchPhase::Moved, x, y);
  } else {
    input.injectFinger(finger, chance(0.9) ? TouchPhase::Ended : TouchPhase::Canceled, x, y);
    fingerDown_[slot] = false;
  }
  ++events_;
}

void SoakDriver::press(World& world) {
  world.service<Input>()->injectKey(kKeys[pick(countOf(kKeys))], chance(0.6));
  ++events_;
}

void SoakDriver::gamepad(World& world) {
  Input& input = *world.service<Input>();
  if (chance(0.5)) {
    input.injectGamepadButton(kButtons[pick(countOf(kButtons))], chance(0.6));
  } else {
    const int axis = pick(countOf(kAxes));
    const bool trigger = axis >= 4;
    input.injectGamepadAxis(kAxes[axis], static_cast<float>(trigger ? unit() : unit() * 2 - 1));
  }
  ++events_;
}

void SoakDriver::changeScene(World& world) {
  // Real time of the whole soak: the game's own clock starts again when a quit relaunches it.
  const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  // Asynchronous now and then, as loading screens do.
  auto lifetime = [&] { return sceneSeconds_ * (0.1 + 0.9 * unit()); };
  if (nextSceneAt_ < 0) nextSceneAt_ = now + lifetime();
  if (now < nextSceneAt_) return;
  nextSceneAt_ = now + lifetime();
  SceneManager& scenes = world.scenes();
  if (scenes.count() == 0) return;
  if (!tourPlanned_) {
    tourPlanned_ = true;
    if (only_.empty())
      for (int i = 0; i < scenes.count(); ++i) tour_.push_back(i);
    std::shuffle(tour_.begin(), tour_.end(), rng_);
  }
  toured_ = tour_.empty();
  int index = only_.empty() ? pick(scenes.count()) : scenes.indexOf(only_);
  if (!tour_.empty()) {
    index = tour_.back();
    tour_.pop_back();
  }
  if (index < 0) return;
  if (chance(0.25)) scenes.loadAsync(index);
  else scenes.load(index);
  ++sceneLoads_[scenes.nameAt(index)];
}

bool SoakDriver::transformsFinite(World& world) {
  std::vector<Transform*> todo;
  for (GameObject* root : world.scene().roots()) todo.push_back(&root->transform());
  while (!todo.empty()) {
    Transform* t = todo.back();
    todo.pop_back();
    if (!finite(t->localPosition()) || !finite(t->localRotation()) || !finite(t->localScale())) {
      what_ = "the transform of '" + t->gameObject().name + "' in scene " + world.scenes().activeName() +
              " holds a value that is not finite";
      return false;
    }
    for (int i = 0; i < t->childCount(); ++i) todo.push_back(t->child(i));
  }
  return true;
}

}  // namespace soak
