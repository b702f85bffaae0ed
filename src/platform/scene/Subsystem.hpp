#pragma once

namespace platform {

// An engine service that takes part in the frame (physics, input, rendering, audio, GUI).
// World calls these at their places in the frame; see World.hpp for the order.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void beginFrame() {}               // input events, pointer dispatch to UI elements
  virtual void physicsStep(float /*dt*/) {}  // after the components' onFixedUpdate
  virtual void animate(float /*dt*/) {}
  virtual void render() {}
  virtual void guiBegin() {}
  virtual void guiEnd() {}
  virtual void endFrame() {}
  virtual void sceneUnloaded() {}
};

}  // namespace platform
