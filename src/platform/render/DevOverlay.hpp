#pragma once
#include <string>

namespace platform {

// The developer overlay (Dear ImGui): frame time, physics step time, draw statistics and
// toggles. Hidden by default; the input layer maps F1 to toggle() and hands every SDL event
// to processEvent(). Process-wide; main thread only.
class DevOverlay {
 public:
  static void toggle();
  static void setVisible(bool on);
  static bool visible();
  // `sdlEvent` points at an SDL_Event. True when the overlay is shown and wants that event
  // (the mouse is over it or a text field has focus): the game should then ignore it.
  static bool processEvent(const void* sdlEvent);
  // A timing shown in the overlay with a small history graph, in milliseconds
  // (e.g. "physics step" from the physics layer).
  static void reportTiming(const std::string& name, float milliseconds);
  // A checkbox bound to a flag owned by the caller; the pointer must outlive the overlay's use
  // of it (remove with removeToggle).
  static void addToggle(const std::string& name, bool* flag);
  static void removeToggle(const std::string& name);
  // A line of free text ("speed 42 km/h"), replaced by the next call with the same key.
  static void setText(const std::string& key, const std::string& value);
};

}  // namespace platform
