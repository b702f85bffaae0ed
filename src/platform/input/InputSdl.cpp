// The SDL side of Input: window, keyboard, mouse, touch and game controller events.
#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/World.hpp"

namespace platform {

// Pads close before the subsystem that owns their handles is shut down. It is quit only if
// pumpSdlEvents() started it; one that was already running stays up.
Input::~Input() {
  for (auto& [id, c] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
  controllers_.clear();
  if (controllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Input::pumpSdlEvents() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (!controllerSubsystem_ && !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    // Connected pads then arrive as device-added events.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
      controllerSubsystem_ = true;
    else
      log::warn("Input: no gamepad support ({})", SDL_GetError());
  }
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) handleSdlEvent(&ev);
}

// Maps SDL's pair of touch device and finger to the small ids Touch uses. An unknown finger gives
// -2 unless `create` is set, as -1 already means the mouse; only a finger going down sets it, so a
// stray move or lift makes no finger.
int Input::sdlFingerId(long long touchId, long long fingerId, bool create) {
  const auto key = std::make_pair(touchId, fingerId);
  if (auto it = sdlFingers_.find(key); it != sdlFingers_.end()) return it->second;
  if (!create) return -2;
  int id = 0;
  // Takes the lowest id no finger holds: with 0 and 2 down, 0 is taken, 1 is free and the break
  // leaves before ++id, so 1 is returned.
  for (bool taken = true; taken; ++id) {
    taken = std::any_of(sdlFingers_.begin(), sdlFingers_.end(), [&](const auto& kv) { return kv.second == id; });
    if (!taken) break;
  }
  sdlFingers_[key] = id;
  return id;
}

// SDL's device-added event carries a device index, which can change as pads come and go; removal,
// button and axis events carry the instance id, so controllers_ and pads_ are keyed by that.
void Input::openController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    log::warn("Input: gamepad {} could not be opened ({})", deviceIndex, SDL_GetError());
    return;
  }
  const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (controllers_.count(instance)) {
    SDL_GameControllerClose(c);  // already open: the opening reference is given back
    return;
  }
  controllers_[instance] = c;
  pads_[instance] = PadState{};
  const char* name = SDL_GameControllerName(c);
  log::info("Input: gamepad connected: {}", name ? name : "unnamed");
}

void Input::closeController(int instanceId) {
  auto it = controllers_.find(instanceId);
  if (it == controllers_.end()) return;
  SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
  controllers_.erase(it);
  // Its held buttons and deflected axes let go at the next frame (and so reach a recording);
  // the pad's state goes once nothing of it is held.
  const PadState& pad = pads_[instanceId];
  bool anyHeld = false;
  // Only what is held queues a release: with button 3 down and axis 0 at 0.5, two entries go out
  // and the state stays in pads_.
  for (int b = 0; b < KeyNames::kMaxGamepadButtons; ++b)
    if (pad.buttons[static_cast<size_t>(b)]) {
      Pending e;
      e.kind = Pending::Kind::PadButton;
      e.id = instanceId;
      e.index = b;
      e.down = false;
      queue_.push_back(e);
      anyHeld = true;
    }
  for (int a = 0; a < KeyNames::kMaxGamepadAxes; ++a)
    if (pad.axes[static_cast<size_t>(a)] != 0.0f) {
      Pending e;
      e.kind = Pending::Kind::PadAxis;
      e.id = instanceId;
      e.index = a;
      e.value = 0.0f;
      queue_.push_back(e);
      anyHeld = true;
    }
  // `pad` refers into pads_, so it must not be read after this erase.
  if (!anyHeld) pads_.erase(instanceId);
  log::info("Input: gamepad disconnected");
}

void Input::handleSdlEvent(const void* raw) {
  const SDL_Event& ev = *static_cast<const SDL_Event*>(raw);
  // A hook that returns true consumes the event: nothing below sees it, not even a quit or a key
  // release.
  if (hooks.rawEvent && hooks.rawEvent(raw)) return;

  // Window coordinates to drawable pixels (they differ on high-density screens).
  auto toPixels = [&](Uint32 windowId, int x, int y) {
    const Vec2 size = screenSize();
    int w = 0, h = 0;
    if (SDL_Window* win = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(win, &w, &h);
    // Without a window or a size the point is passed on unscaled, which also avoids dividing by
    // zero. Otherwise (100, 50) in an 800 x 600 window drawn at 1600 x 1200 becomes (200, 100).
    if (w <= 0 || h <= 0) return Vec2{float(x), float(y)};
    return Vec2{float(x) * size.x / float(w), float(y) * size.y / float(h)};
  };

  switch (ev.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      if (hooks.quit)
        hooks.quit();
      else
        world_.quit();
      break;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // data1 and data2 are in window units and serve only when the window is not found; the
        // pixel size overwrites them.
        int w = ev.window.data1, h = ev.window.data2;
        if (SDL_Window* win = SDL_GetWindowFromID(ev.window.windowID)) SDL_GetWindowSizeInPixels(win, &w, &h);
        if (hooks.resized) hooks.resized(w, h);
      } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // A key let go while another window has the focus may never be reported here and would
        // stay held.
        releaseAll();
        if (hooks.focusChanged) hooks.focusChanged(false);
      } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        if (hooks.focusChanged) hooks.focusChanged(true);
      } else if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
        if (hooks.quit)
          hooks.quit();
        else
          world_.quit();
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      releaseAll();
      if (hooks.focusChanged) hooks.focusChanged(false);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (ev.key.repeat) break;
      std::string name = KeyNames::fromKeycode(ev.key.keysym.sym);
      // The layout's name comes first, the physical key's second; a key with neither is dropped,
      // as a queued key is known only by its name.
      if (name.empty()) name = KeyNames::canonical(SDL_GetScancodeName(ev.key.keysym.scancode));
      if (name.empty()) break;
      Pending e;
      e.kind = Pending::Kind::Key;
      e.name = std::move(name);
      e.down = ev.type == SDL_KEYDOWN;
      queue_.push_back(std::move(e));
      break;
    }
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger, reported as a finger too
      injectMouseMove(toPixels(ev.motion.windowID, ev.motion.x, ev.motion.y));
      if (ev.motion.state & SDL_BUTTON_LMASK)
        injectFingerPixels(-1, TouchPhase::Moved, toPixels(ev.motion.windowID, ev.motion.x, ev.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
      const Vec2 p = toPixels(ev.button.windowID, ev.button.x, ev.button.y);
      // Left acts as finger -1. Right and middle become 1 and 2 here; SDL's own numbers for them
      // are 3 and 2.
      if (ev.button.button == SDL_BUTTON_LEFT)
        injectFingerPixels(-1, down ? TouchPhase::Began : TouchPhase::Ended, p);
      else if (ev.button.button == SDL_BUTTON_RIGHT)
        injectMouseButton(1, down);
      else if (ev.button.button == SDL_BUTTON_MIDDLE)
        injectMouseButton(2, down);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse, reported as the mouse too
      const bool down = ev.type == SDL_FINGERDOWN;
      const int id = sdlFingerId(ev.tfinger.touchId, ev.tfinger.fingerId, down);
      if (id < 0) break;
      const Vec2 size = screenSize();
      // SDL gives touches as 0..1 of the window, so they scale by the drawable size without
      // toPixels(): 0.25 across 1080 pixels is 270.
      const Vec2 p{clamp01(ev.tfinger.x) * size.x, clamp01(ev.tfinger.y) * size.y};
      const TouchPhase phase = down ? TouchPhase::Began
                               : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                         : TouchPhase::Moved;
      injectFingerPixels(id, phase, p);
      // Freed after Ended has gone out under this id; the next finger down may get the same one.
      if (ev.type == SDL_FINGERUP) sdlFingers_.erase({ev.tfinger.touchId, ev.tfinger.fingerId});
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: openController(ev.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: closeController(ev.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // closeController() walks indexes below this limit, so a button beyond it could not be
      // released on disconnect.
      if (ev.cbutton.button >= KeyNames::kMaxGamepadButtons) break;
      Pending e;
      e.kind = Pending::Kind::PadButton;
      e.id = ev.cbutton.which;
      e.index = ev.cbutton.button;
      e.down = ev.type == SDL_CONTROLLERBUTTONDOWN;
      queue_.push_back(e);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (ev.caxis.axis >= KeyNames::kMaxGamepadAxes) break;
      Pending e;
      e.kind = Pending::Kind::PadAxis;
      e.id = ev.caxis.which;
      e.index = ev.caxis.axis;
      // SDL's range is -32768..32767: 32767 gives 1, and -32768 gives slightly less than -1, which
      // the clamp brings back.
      e.value = clampf(float(ev.caxis.value) / 32767.0f, -1.0f, 1.0f);
      queue_.push_back(e);
      break;
    }
    default: break;
  }
}

}  // namespace platform
