#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Vec2.hpp"
#include "platform/input/InputEvent.hpp"
#include "platform/input/InputRecorder.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/input/Touch.hpp"
#include "platform/scene/Subsystem.hpp"

namespace platform {

class World;

// What a pointer did this frame, in arrival order: the UI's EventSystem turns these into
// pointer events. Pointer ids are finger ids; -1 is the mouse's left button.
struct PointerAction {
  enum class Kind { Down, Move, Up, Cancel };
  Kind kind = Kind::Down;
  int pointerId = 0;
  Vec2 position;  // pixels from the top-left corner, y downwards
  Vec2 delta;     // movement since this pointer's previous action
};

// Keys, the "Horizontal" and "Vertical" axes, touches, the mouse and gamepads: a World service
// (world.ensure<Input>()) that takes part in the frame. Events from SDL (pumpSdlEvents), from
// injection (tests, scripts) and from a playing InputScript are queued and applied together
// at the start of the frame (beginFrame), so a key's went-down state lasts exactly that frame.
// A finger that goes down and up between two frames is seen down in one frame and up in the
// next, so no tap is lost.
class Input : public Subsystem {
 public:
  explicit Input(World& world);
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Keys by SDL name in any letter case ("Up", "Left Shift", "Return", "Escape", "R", "F1",
  // "Space"; "AC Back" is Escape). An unknown name is logged once and reads as not pressed.
  bool getKey(std::string_view name) const;
  bool getKeyDown(std::string_view name) const;  // went down this frame
  bool getKeyUp(std::string_view name) const;    // went up this frame
  bool anyKey() const;

  // "Horizontal" (Left/A -1, Right/D +1, the d-pad, a gamepad's left stick x) and "Vertical"
  // (Down/S -1, Up/W +1, the d-pad, the left stick pushed up +1). Raw: -1, 0 or 1 from keys,
  // or the stick's value past its dead zone, whichever is larger in size. Smoothed: the keys'
  // part moves toward its target at kAxisSensitivity per second and back to 0 at kAxisGravity
  // per second, jumping to 0 first when the target changes sign; the stick's part is not smoothed.
  float getAxis(std::string_view axis) const;
  float getAxisRaw(std::string_view axis) const;
  static constexpr float kAxisSensitivity = 3.0f;  // units per second
  static constexpr float kAxisGravity = 3.0f;      // units per second
  static constexpr float kStickDeadZone = 0.19f;   // stick travel 0..1 read as 0; the rest rescaled

  // Fingers on the screen (the mouse is not one of them).
  int touchCount() const { return static_cast<int>(touchView_.size()); }
  // Index 0..touchCount()-1; another index is logged and answers a cancelled touch with id -2.
  Touch getTouch(int index) const;
  const std::vector<Touch>& touches() const { return touchView_; }

  // Mouse buttons 0 (left), 1 (right), 2 (middle). The left button is also pointer -1.
  bool getMouseButton(int button) const;
  bool getMouseButtonDown(int button) const;
  bool getMouseButtonUp(int button) const;
  Vec2 mousePosition() const { return mousePosition_; }

  const std::vector<PointerAction>& pointerActions() const { return actions_; }
  // A full-screen overlay of another service (an advert) takes this frame's pointer actions:
  // whatever runs after it in the input step (the UI's EventSystem) sees none.
  void claimPointerActions() { actions_.clear(); }
  // The same for one pointer's actions (a finger that went down on a banner advert).
  void claimPointerActions(int pointerId) {
    std::erase_if(actions_, [pointerId](const PointerAction& a) { return a.pointerId == pointerId; });
  }

  // Gamepads through SDL's game controller names: buttons "a", "b", "x", "y", "back", "start",
  // "leftshoulder", "dpup"...; axes "leftx", "lefty" (down +1), "rightx", "righty",
  // "lefttrigger", "righttrigger" (0..1). Any connected pad counts; unknown names are logged.
  bool gamepadButton(std::string_view name) const;
  float gamepadAxis(std::string_view name) const;
  int gamepadCount() const { return static_cast<int>(pads_.size()); }

  // Injection, applied at the start of the next frame like real events. Unknown names are
  // logged and dropped. Finger -1 is the mouse's left button. x and y run 0..1 across the
  // screen from its top-left corner (converted with the Screen service). Phase Began, Moved,
  // Ended or Canceled (Stationary injects nothing).
  void injectKey(std::string_view name, bool down);
  void injectFinger(int fingerId, TouchPhase phase, double xNormalized, double yNormalized);
  void injectFingerPixels(int fingerId, TouchPhase phase, Vec2 pixels);
  void injectMouseButton(int button, bool down);  // 1 or 2; button 0 is injectFinger(-1, ...)
  void injectMouseMove(Vec2 pixels);
  void injectGamepadButton(std::string_view name, bool down);
  void injectGamepadAxis(std::string_view name, float value);
  // Every held key goes up and every finger is cancelled (the window lost focus).
  void releaseAll();

  // Replays a script from now on (events are due by game time).
  void play(InputScript script);
  // The clock of replayed and recorded events: the unscaled game time at the start of the
  // frame. It runs on while the time scale is 0 (a question that pauses the game can be
  // answered by a script) and equals the game time while the scale stays 1.
  double scriptClock() const;
  bool isPlaying() const { return script_.has_value() && !script_->finished(); }
  // Writes every applied key, finger and gamepad event from now on; false with `error` set when
  // the file cannot be written.
  bool startRecording(const std::string& path, std::string& error);
  void stopRecording();

  // What the application wants to hear from the window. Unset hooks do nothing, except quit,
  // which then asks the World to quit.
  struct Hooks {
    std::function<void()> quit;
    std::function<void(int, int)> resized;      // new drawable size in pixels
    std::function<void(bool)> focusChanged;     // true when the window gains focus
    std::function<void()> toggleDevOverlay;     // F1 went down
    std::function<void()> screenshot;           // F12 went down
    // Every SDL event first (the pointer is an SDL_Event*); returning true keeps it from the game.
    std::function<bool(const void*)> rawEvent;
  };
  Hooks hooks;

  // Polls SDL's events when SDL's video is up (a window exists); headless it does nothing.
  void pumpSdlEvents();

  void beginFrame() override;
  void endFrame() override;

 private:
  struct KeyState {
    bool held = false, down = false, up = false;
  };
  struct Pending {
    enum class Kind { Key, Pointer, MouseButton, MouseMove, PadButton, PadAxis } kind = Kind::Key;
    std::string name;  // Key
    bool down = false;
    int id = 0;        // Pointer: id; MouseButton: button; Pad*: pad instance
    int index = 0;     // Pad*: button or axis index
    TouchPhase phase = TouchPhase::Began;
    bool hasPosition = true;
    Vec2 position;
    float value = 0;
  };
  struct PadState {
    std::array<bool, KeyNames::kMaxGamepadButtons> buttons{};
    std::array<float, KeyNames::kMaxGamepadAxes> axes{};
  };
  struct AxisState {
    float raw = 0, smoothed = 0, keys = 0, stick = 0;
  };
  enum class Applied { Done, Deferred };

  const KeyState* key(std::string_view name) const;
  const std::string& canonicalName(std::string_view name) const;
  bool held(const char* canonicalName) const;
  Vec2 screenSize() const;
  void startFrame();
  Applied apply(const Pending& e);
  Applied applyPointer(const Pending& e);
  void applyKey(const Pending& e);
  void record(const Pending& e);
  void updateAxes(float dt);
  float padButtonAny(int index) const;
  float padAxisLargest(int index) const;
  void warnOnce(const std::string& what) const;
  Touch* pointer(int id);
  void openController(int deviceIndex);
  void closeController(int instanceId);
  void handleSdlEvent(const void* event);
  int sdlFingerId(long long touchId, long long fingerId, bool create);

  World& world_;
  std::unordered_map<std::string, KeyState> keys_;
  std::vector<Pending> queue_;
  std::vector<Touch> pointers_;  // fingers and the mouse (-1), in the order they went down
  std::vector<Touch> touchView_;
  std::vector<PointerAction> actions_;
  std::array<KeyState, 3> mouseButtons_{};  // index 0 unused: pointer -1 is the left button
  Vec2 mousePosition_;
  std::map<int, PadState> pads_;  // by SDL instance id; -1 is the injected pad
  std::unordered_map<int, void*> controllers_;
  AxisState horizontal_, vertical_;
  std::optional<InputScript> script_;
  std::vector<InputEvent> due_;
  InputRecorder recorder_;
  std::map<std::pair<long long, long long>, int> sdlFingers_;
  bool controllerSubsystem_ = false;
  mutable std::set<std::string> warned_;
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  mutable std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> canonicalCache_;
};

}  // namespace platform
