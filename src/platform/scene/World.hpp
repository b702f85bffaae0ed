#pragma once
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Time.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/SequenceRunner.hpp"
#include "platform/scene/Subsystem.hpp"

namespace platform {

// One running game: its clock, its objects, its scene list, its timed sequences and the
// engine services (physics, input, rendering, audio...) registered with it.
//
// The frame, in order (frame()):
//   1. clock: frame time = min(unscaled, maximumDeltaTime) x timeScale; frame count + 1
//   2. lifecycle: pending onCreate/onEnable, then onStart of newly enabled components
//   3. input: every subsystem's beginFrame (input events, pointer events to UI elements)
//   4. physics steps, as many as the accumulated game time holds (none at time scale 0); each:
//      every component's onFixedUpdate, then each subsystem's physicsStep (the physics world
//      advances and delivers contact and trigger events); the game time reads the step's time
//   5. every component's onUpdate
//   6. timed sequences and delayed calls that are due
//   7. animation (subsystems' animate)
//   8. every component's onLateUpdate
//   9. render (subsystems' render)
//  10. immediate GUI: subsystems' guiBegin, every component's onGui, subsystems' guiEnd
//  11. end of frame: destroyed objects removed, subsystems' endFrame, a requested scene load applied
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Scene& scene() { return *scene_; }
  SceneManager& scenes() { return scenes_; }
  SequenceRunner& sequences() { return sequences_; }

  // What the last frame cost, for the developer overlay.
  struct FrameStats {
    int physicsSteps = 0;
    float physicsMilliseconds = 0;  // the physics steps of the frame, onFixedUpdate included
  };
  const FrameStats& stats() const { return stats_; }

  // Runs one frame of `unscaledDt` seconds: simulate(), then draw().
  void frame(float unscaledDt);
  // The frame's two halves: steps 1 to 8, then 9 to 11. A loop may work between them (the
  // application shows the previous frame there, so that its rasterising overlaps this one's
  // simulation); each simulate() is followed by one draw().
  void simulate(float unscaledDt);
  void draw();
  void quit() { quit_ = true; }
  // True from the start of simulate() until the scene load point of draw().
  bool inFrame() const { return inFrame_; }
  bool quitRequested() const { return quit_; }

  template <class S>
  S* service() const {
    for (auto& e : services_)
      if (e.type == typeid(S)) return static_cast<S*>(e.ptr);
    return nullptr;
  }
  // The service of type S, made with (World&, args...) when absent (or with (args...) for a
  // plain settings record such as Screen); a Subsystem joins the frame.
  template <class S, class... Args>
  S& ensure(Args&&... args) {
    if (S* s = service<S>()) return *s;
    std::shared_ptr<S> owned;
    if constexpr (std::is_constructible_v<S, World&, Args...>)
      owned = std::make_shared<S>(*this, std::forward<Args>(args)...);
    else
      owned = std::make_shared<S>(std::forward<Args>(args)...);
    S* raw = owned.get();
    Subsystem* sub = nullptr;
    if constexpr (std::is_base_of_v<Subsystem, S>) sub = raw;
    services_.push_back({typeid(S), raw, std::move(owned), sub});
    if (sub) subsystems_.push_back(sub);
    return *raw;
  }
  // Registers an object owned elsewhere (tests, the application).
  template <class S>
  void provide(S* s) {
    Subsystem* sub = nullptr;
    if constexpr (std::is_base_of_v<Subsystem, S>) sub = s;
    services_.push_back({typeid(S), s, nullptr, sub});
    if (sub) subsystems_.push_back(sub);
  }
  template <class S>
  void withdraw(S* s) {
    std::erase_if(services_, [&](const ServiceEntry& e) { return e.ptr == s && !e.owned; });
    if constexpr (std::is_base_of_v<Subsystem, S>) std::erase(subsystems_, static_cast<Subsystem*>(s));
  }

  // Destroys every object not kept across loads and tells the subsystems (SceneManager uses it).
  void unloadScene();
  const std::vector<Subsystem*>& subsystems() const { return subsystems_; }

 private:
  struct ServiceEntry {
    std::type_index type;
    void* ptr;
    std::shared_ptr<void> owned;
    Subsystem* sub;
  };
  Time time_;
  SequenceRunner sequences_;
  std::vector<ServiceEntry> services_;
  std::vector<Subsystem*> subsystems_;
  std::unique_ptr<Scene> scene_;
  SceneManager scenes_;
  bool quit_ = false;
  FrameStats stats_;
  bool inFrame_ = false;
};

}  // namespace platform
