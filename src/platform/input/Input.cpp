/*
 * Turns queued key, pointer, mouse and gamepad events into a state that stays fixed between frames
 * for the game to query. The inject functions only check and queue; beginFrame() adds the script's
 * due events, clears the one-frame flags, applies the queue in order and then derives the touch
 * list and the axes. A pointer event that would hide a press or a lift from the game is put off to
 * the next frame. Applied events pass through record(), so a recording holds them at the time they
 * took effect.
 */
#include "platform/input/Input.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/Screen.hpp"
#include "platform/scene/World.hpp"

namespace platform {

namespace {
float moveTowards(float current, float target, float maxStep) {
  if (std::fabs(target - current) <= maxStep) return target;
  return current + (target > current ? maxStep : -maxStep);
}

// Compares sizes but returns the signed value; on a tie a wins, so (1, -1) gives 1.
float largerInSize(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

float applyDeadZone(float v, float dead) {
  const float m = std::fabs(v);
  if (m <= dead) return 0.0f;
  // Rescales what lies beyond the dead zone so the value grows from 0 without a jump: with a dead
  // zone of 0.2, 0.6 gives 0.5 and -0.6 gives -0.5.
  return std::copysign(std::min(1.0f, (m - dead) / (1.0f - dead)), v);
}

const char* phaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "down";
    case TouchPhase::Moved: return "move";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "up";
    case TouchPhase::Canceled: return "cancel";
  }
  return "?";
}

bool isOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

Input::Input(World& world) : world_(world) {}

// ---- queries ----

const std::string& Input::canonicalName(std::string_view name) const {
  // Controls ask for the same few names every step; SDL's name matching is slow enough to show.
  auto it = canonicalCache_.find(name);
  // A name is resolved on its first use and kept, whatever the answer, so a name without a
  // canonical form costs one lookup too.
  if (it == canonicalCache_.end()) it = canonicalCache_.emplace(std::string(name), KeyNames::canonical(name)).first;
  return it->second;
}

// Returns nullptr both for an unknown name and for a known key with no recorded state yet; the
// callers read either as not pressed.
const Input::KeyState* Input::key(std::string_view name) const {
  const std::string& c = canonicalName(name);
  if (c.empty()) {
    auto it = keys_.find(std::string(name));  // layout keys SDL names only by their keycode
    if (it != keys_.end()) return &it->second;
    warnOnce(fmt::format("Input: unknown key name \"{}\"; it reads as not pressed", name));
    return nullptr;
  }
  auto it = keys_.find(c);
  return it == keys_.end() ? nullptr : &it->second;
}

bool Input::getKey(std::string_view name) const {
  const KeyState* k = key(name);
  return k && k->held;
}
// True for just the frame in which the press was applied, since startFrame() clears the flag. A
// key pressed and released within one frame reads down and up together while getKey() is false.
bool Input::getKeyDown(std::string_view name) const {
  const KeyState* k = key(name);
  return k && k->down;
}
bool Input::getKeyUp(std::string_view name) const {
  const KeyState* k = key(name);
  return k && k->up;
}
bool Input::anyKey() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const auto& kv) { return kv.second.held; });
}

bool Input::held(const char* canonicalName) const {
  auto it = keys_.find(canonicalName);
  return it != keys_.end() && it->second.held;
}

float Input::getAxis(std::string_view axis) const {
  // Only the keys are smoothed; the stick is used as it stands. With keys at 0.4 and the stick at
  // -0.7 the axis reads -0.7.
  if (axis == "Horizontal") return largerInSize(horizontal_.smoothed, horizontal_.stick);
  if (axis == "Vertical") return largerInSize(vertical_.smoothed, vertical_.stick);
  warnOnce(fmt::format("Input: unknown axis \"{}\" (known: \"Horizontal\", \"Vertical\"); it reads 0", axis));
  return 0.0f;
}

float Input::getAxisRaw(std::string_view axis) const {
  if (axis == "Horizontal") return horizontal_.raw;
  if (axis == "Vertical") return vertical_.raw;
  warnOnce(fmt::format("Input: unknown axis \"{}\" (known: \"Horizontal\", \"Vertical\"); it reads 0", axis));
  return 0.0f;
}

// The index is a position in this frame's touch list, not a finger id, and the list leaves out the
// mouse pointer.
Touch Input::getTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    log::warn("Input: getTouch({}) with {} touches; answering a cancelled touch", index, touchCount());
    Touch none;
    // No real pointer can carry -2, because injectFingerPixels() refuses ids below -1.
    none.fingerId = -2;
    none.phase = TouchPhase::Canceled;
    return none;
  }
  return touchView_[static_cast<size_t>(index)];
}

bool Input::getMouseButton(int button) const {
  // The left button is the pointer with finger id -1. A lifted pointer stays in the list for one
  // more frame, so its phase has to be checked as well as its presence.
  if (button == 0) {
    for (const Touch& t : pointers_)
      if (t.fingerId == -1) return !isOver(t.phase);
    return false;
  }
  return button > 0 && button < 3 && mouseButtons_[static_cast<size_t>(button)].held;
}
bool Input::getMouseButtonDown(int button) const {
  if (button == 0) {
    for (const Touch& t : pointers_)
      if (t.fingerId == -1) return t.phase == TouchPhase::Began;
    return false;
  }
  return button > 0 && button < 3 && mouseButtons_[static_cast<size_t>(button)].down;
}
bool Input::getMouseButtonUp(int button) const {
  if (button == 0) {
    for (const Touch& t : pointers_)
      if (t.fingerId == -1) return isOver(t.phase);
    return false;
  }
  return button > 0 && button < 3 && mouseButtons_[static_cast<size_t>(button)].up;
}

// The index is used unchecked, so callers must rule out the -1 of an unknown name first, as
// gamepadButton() does.
float Input::padButtonAny(int index) const {
  for (const auto& [id, pad] : pads_)
    if (pad.buttons[static_cast<size_t>(index)]) return 1.0f;
  return 0.0f;
}

// The stick pushed furthest on any pad wins, with its sign kept; without pads the result is 0.
float Input::padAxisLargest(int index) const {
  float v = 0;
  for (const auto& [id, pad] : pads_) v = largerInSize(v, pad.axes[static_cast<size_t>(index)]);
  return v;
}

bool Input::gamepadButton(std::string_view name) const {
  const int b = KeyNames::gamepadButton(name);
  if (b < 0) {
    warnOnce(fmt::format("Input: unknown gamepad button \"{}\"; it reads as not pressed", name));
    return false;
  }
  return padButtonAny(b) != 0.0f;
}

float Input::gamepadAxis(std::string_view name) const {
  const int a = KeyNames::gamepadAxis(name);
  if (a < 0) {
    warnOnce(fmt::format("Input: unknown gamepad axis \"{}\"; it reads 0", name));
    return 0.0f;
  }
  return padAxisLargest(a);
}

void Input::warnOnce(const std::string& what) const {
  // insert() reports true only for a text not seen before, so a query repeated every frame logs a
  // single line.
  if (warned_.insert(what).second) log::warn("{}", what);
}

Vec2 Input::screenSize() const {
  if (const Screen* s = world_.service<Screen>()) return {float(s->width), float(s->height)};
  // Without a Screen service the size of a default Screen is used, so positions can still be
  // converted.
  const Screen fallback;
  return {float(fallback.width), float(fallback.height)};
}

// ---- injection ----

void Input::injectKey(std::string_view name, bool down) {
  std::string c = KeyNames::canonical(name);
  if (c.empty()) {
    log::warn("Input: injected key \"{}\" is not a key name; dropped", name);
    return;
  }
  // Only queued here: the key's state changes when the next beginFrame() applies the event.
  Pending e;
  e.kind = Pending::Kind::Key;
  e.name = std::move(c);
  e.down = down;
  queue_.push_back(std::move(e));
}

void Input::injectFinger(int fingerId, TouchPhase phase, double xNormalized, double yNormalized) {
  if (!std::isfinite(xNormalized) || !std::isfinite(yNormalized)) {
    log::warn("Input: finger {} {} at a position that is not a number; dropped", fingerId, phaseName(phase));
    return;
  }
  // Fractions of the screen become pixels at the time of the call: (0.5, 0.25) on 800 x 600 is
  // (400, 150).
  const Vec2 size = screenSize();
  injectFingerPixels(fingerId, phase,
                     {static_cast<float>(xNormalized * size.x), static_cast<float>(yNormalized * size.y)});
}

void Input::injectFingerPixels(int fingerId, TouchPhase phase, Vec2 pixels) {
  // Stationary is no event; startFrame() gives that phase to pointers still down.
  if (phase == TouchPhase::Stationary) return;
  if (fingerId < -1) {
    log::warn("Input: finger id {} is below -1; dropped", fingerId);
    return;
  }
  Pending e;
  e.kind = Pending::Kind::Pointer;
  e.id = fingerId;
  e.phase = phase;
  e.position = pixels;
  queue_.push_back(e);
}

void Input::injectMouseButton(int button, bool down) {
  if (button < 1 || button > 2) {
    log::warn("Input: injected mouse button {} (1 right, 2 middle; 0 is finger -1); dropped", button);
    return;
  }
  Pending e;
  e.kind = Pending::Kind::MouseButton;
  e.id = button;
  e.down = down;
  queue_.push_back(e);
}

void Input::injectMouseMove(Vec2 pixels) {
  Pending e;
  e.kind = Pending::Kind::MouseMove;
  e.position = pixels;
  queue_.push_back(e);
}

void Input::injectGamepadButton(std::string_view name, bool down) {
  const int b = KeyNames::gamepadButton(name);
  if (b < 0) {
    log::warn("Input: injected gamepad button \"{}\" is unknown; dropped", name);
    return;
  }
  Pending e;
  e.kind = Pending::Kind::PadButton;
  // Injected gamepad input goes to a pad of its own with id -1, which apply() does not remove when
  // it falls idle.
  e.id = -1;
  e.index = b;
  e.down = down;
  queue_.push_back(e);
}

void Input::injectGamepadAxis(std::string_view name, float value) {
  const int a = KeyNames::gamepadAxis(name);
  if (a < 0 || !std::isfinite(value)) {
    log::warn("Input: injected gamepad axis \"{}\" = {} is not usable; dropped", name, value);
    return;
  }
  Pending e;
  e.kind = Pending::Kind::PadAxis;
  e.id = -1;
  e.index = a;
  e.value = clampf(value, -1.0f, 1.0f);
  queue_.push_back(e);
}

void Input::releaseAll() {
  // Queues ordinary releases for what is held now, so the game sees them as normal events in the
  // next beginFrame().
  for (const auto& [name, k] : keys_)
    if (k.held) {
      Pending e;
      e.kind = Pending::Kind::Key;
      e.name = name;
      e.down = false;
      queue_.push_back(std::move(e));
    }
  for (const Touch& t : pointers_)
    if (!isOver(t.phase)) {
      Pending e;
      e.kind = Pending::Kind::Pointer;
      e.id = t.fingerId;
      e.phase = TouchPhase::Canceled;
      // The event carries no position, so applyPointer() leaves the finger where it last was.
      e.hasPosition = false;
      queue_.push_back(e);
    }
  for (int b = 1; b < 3; ++b)
    if (mouseButtons_[static_cast<size_t>(b)].held) injectMouseButton(b, false);
}

// ---- scripts and recording ----

void Input::play(InputScript script) { script_ = std::move(script); }

bool Input::startRecording(const std::string& path, std::string& error) { return recorder_.open(path, error); }

void Input::stopRecording() { recorder_.close(); }

void Input::record(const Pending& e) {
  if (!recorder_.isOpen()) return;
  InputEvent r;
  // The same clock that beginFrame() passes to takeDue(), so recorded times fit a later playback.
  r.t = scriptClock();
  switch (e.kind) {
    case Pending::Kind::Key:
      r.kind = InputEvent::Kind::Key;
      r.name = e.name;
      r.down = e.down;
      break;
    case Pending::Kind::Pointer: {
      r.kind = InputEvent::Kind::Finger;
      r.finger = e.id;
      r.phase = e.phase;
      r.hasPosition = e.hasPosition;
      const Vec2 size = screenSize();
      // Stored as a fraction of the screen, the inverse of injectFinger(), so a recording can be
      // played at another size. A size of zero would divide by zero and gives 0 instead.
      r.x = size.x > 0 ? double(e.position.x) / size.x : 0.0;
      r.y = size.y > 0 ? double(e.position.y) / size.y : 0.0;
      break;
    }
    case Pending::Kind::PadButton:
      r.kind = InputEvent::Kind::GamepadButton;
      r.name = KeyNames::gamepadButtonName(e.index);
      r.down = e.down;
      break;
    case Pending::Kind::PadAxis:
      r.kind = InputEvent::Kind::GamepadAxis;
      r.name = KeyNames::gamepadAxisName(e.index);
      r.value = e.value;
      break;
    case Pending::Kind::MouseButton:
    case Pending::Kind::MouseMove:
      return;  // the script format carries the left button only (finger -1)
  }
  recorder_.write(r);
}

// ---- the frame ----

Touch* Input::pointer(int id) {
  for (Touch& t : pointers_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

void Input::startFrame() {
  // The down and up flags last one frame, so they must be cleared before this frame's events are
  // applied.
  for (auto& [name, k] : keys_) k.down = k.up = false;
  for (KeyState& b : mouseButtons_) b.down = b.up = false;
  // A lifted pointer has now been visible for a whole frame. Removing it frees its id for a press
  // that was deferred meanwhile.
  std::erase_if(pointers_, [](const Touch& t) { return isOver(t.phase); });
  for (Touch& t : pointers_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // The list of pointer actions holds one frame's worth and is refilled by applyPointer().
  actions_.clear();
}

void Input::applyKey(const Pending& e) {
  KeyState& k = keys_[e.name];
  if (e.down) {
    if (k.held) return;  // a second down without an up (a recording that began held)
    k.held = true;
    k.down = true;
    // Reached only on a real change from up to down, so repeated down events do not trigger the
    // hooks again.
    if (e.name == "F1" && hooks.toggleDevOverlay) hooks.toggleDevOverlay();
    if (e.name == "F12" && hooks.screenshot) hooks.screenshot();
  } else {
    // A release without a press leaves no up flag behind.
    if (!k.held) return;
    k.held = false;
    k.up = true;
  }
}

// Gives each pointer at most one press or lift per frame. For a down and up queued together, the
// first frame shows Began and defers the up, the second shows Ended, and the third no longer has
// the pointer.
Input::Applied Input::applyPointer(const Pending& e) {
  Touch* p = pointer(e.id);
  switch (e.phase) {
    case TouchPhase::Began: {
      if (p && isOver(p->phase)) return Applied::Deferred;  // let this frame show the lift
      if (p) {
        log::warn("Input: finger {} went down while already down; taken as a move", e.id);
        // Treating it as a move keeps the existing pointer and its pressPosition and avoids two
        // entries with the same id.
        Pending move = e;
        move.phase = TouchPhase::Moved;
        return applyPointer(move);
      }
      Touch t;
      t.fingerId = e.id;
      t.phase = TouchPhase::Began;
      t.position = t.pressPosition = e.position;
      pointers_.push_back(t);
      actions_.push_back({PointerAction::Kind::Down, e.id, e.position, {}});
      if (e.id == -1) mousePosition_ = e.position;
      return Applied::Done;
    }
    case TouchPhase::Moved: {
      if (!p || isOver(p->phase)) {
        log::debug("Input: finger {} moved while not down; ignored", e.id);
        return Applied::Done;
      }
      const Vec2 d = e.position - p->position;
      // Adds up over the frame while each action keeps its own step: moves from 10 to 13 and then
      // 18 give a delta of 8 and actions of 3 and 5.
      p->deltaPosition += d;
      p->position = e.position;
      // A press that also moves in its first frame stays Began, so the game does not miss it.
      if (p->phase != TouchPhase::Began) p->phase = TouchPhase::Moved;
      actions_.push_back({PointerAction::Kind::Move, e.id, e.position, d});
      if (e.id == -1) mousePosition_ = e.position;
      return Applied::Done;
    }
    case TouchPhase::Ended:
    case TouchPhase::Canceled: {
      if (!p || isOver(p->phase)) {
        log::debug("Input: finger {} lifted while not down; ignored", e.id);
        return Applied::Done;
      }
      if (p->phase == TouchPhase::Began) return Applied::Deferred;  // let this frame show the press
      Vec2 d;
      if (e.hasPosition) {
        d = e.position - p->position;
        p->deltaPosition += d;
        p->position = e.position;
      }
      // The pointer stays in the list with its final phase until the next startFrame(), which lets
      // the queries see the lift.
      p->phase = e.phase;
      actions_.push_back({e.phase == TouchPhase::Ended ? PointerAction::Kind::Up : PointerAction::Kind::Cancel, e.id,
                          p->position, d});
      if (e.id == -1) mousePosition_ = p->position;
      return Applied::Done;
    }
    case TouchPhase::Stationary: return Applied::Done;
  }
  return Applied::Done;
}

Input::Applied Input::apply(const Pending& e) {
  switch (e.kind) {
    case Pending::Kind::Key: applyKey(e); break;
    case Pending::Kind::Pointer:
      // Returns before record(), so a deferred event is written once, in the frame that finally
      // applies it.
      if (applyPointer(e) == Applied::Deferred) return Applied::Deferred;
      break;
    case Pending::Kind::MouseButton: {
      KeyState& b = mouseButtons_[static_cast<size_t>(e.id)];
      // Repeated downs and ups without a press change nothing, as with keys.
      if (e.down && !b.held) b.held = b.down = true;
      if (!e.down && b.held) {
        b.held = false;
        b.up = true;
      }
      break;
    }
    case Pending::Kind::MouseMove: mousePosition_ = e.position; break;
    case Pending::Kind::PadButton:
    case Pending::Kind::PadAxis: {
      PadState& pad = pads_[e.id];
      if (e.kind == Pending::Kind::PadButton)
        pad.buttons[static_cast<size_t>(e.index)] = e.down;
      else
        pad.axes[static_cast<size_t>(e.index)] = e.value;
      // Idle means no button down and every axis at exactly 0, so a pad with a slightly deflected
      // stick still counts as in use.
      const bool idle = std::none_of(pad.buttons.begin(), pad.buttons.end(), [](bool b) { return b; }) &&
                        std::all_of(pad.axes.begin(), pad.axes.end(), [](float v) { return v == 0.0f; });
      if (e.id >= 0 && idle && !controllers_.count(e.id)) pads_.erase(e.id);  // a disconnected pad let go
      break;
    }
  }
  record(e);
  return Applied::Done;
}

void Input::updateAxes(float dt) {
  const int dLeft = KeyNames::gamepadButton("dpleft"), dRight = KeyNames::gamepadButton("dpright");
  const int dUp = KeyNames::gamepadButton("dpup"), dDown = KeyNames::gamepadButton("dpdown");
  const float right = (held("Right") || held("D") || padButtonAny(dRight) != 0) ? 1.0f : 0.0f;
  const float left = (held("Left") || held("A") || padButtonAny(dLeft) != 0) ? 1.0f : 0.0f;
  const float up = (held("Up") || held("W") || padButtonAny(dUp) != 0) ? 1.0f : 0.0f;
  const float down = (held("Down") || held("S") || padButtonAny(dDown) != 0) ? 1.0f : 0.0f;
  // Opposite directions held together cancel out to 0.
  horizontal_.keys = right - left;
  vertical_.keys = up - down;
  horizontal_.stick = applyDeadZone(padAxisLargest(KeyNames::gamepadAxis("leftx")), kStickDeadZone);
  // SDL reports a stick pushed up as negative, so the sign is turned to make up positive, as it is
  // for the keys.
  vertical_.stick = -applyDeadZone(padAxisLargest(KeyNames::gamepadAxis("lefty")), kStickDeadZone);
  for (AxisState* a : {&horizontal_, &vertical_}) {
    a->raw = largerInSize(a->keys, a->stick);
    if (a->keys != 0.0f) {
      // Reversing direction restarts from 0 instead of first winding down: at 0.8, with the
      // opposite key now held and a step of 0.05, this frame gives -0.05.
      if (a->smoothed != 0.0f && (a->smoothed > 0.0f) != (a->keys > 0.0f)) a->smoothed = 0.0f;
      a->smoothed = moveTowards(a->smoothed, a->keys, kAxisSensitivity * dt);
    } else {
      // With no key held the value falls back to 0 at its own rate, kAxisGravity.
      a->smoothed = moveTowards(a->smoothed, 0.0f, kAxisGravity * dt);
    }
  }
}

double Input::scriptClock() const {
  const Time& t = world_.time();
  // The time at which this frame began: a total of 10.5 with a delta of 0.5 gives 10.0. The
  // unscaled values keep scripts independent of the game's time scale.
  return t.unscaledTime - t.unscaledDeltaTime;
}

void Input::beginFrame() {
  if (script_) {
    due_.clear();
    // Script events go through the same inject functions as others, so they get the same checks
    // and line up behind events already queued.
    script_->takeDue(scriptClock(), due_);
    for (const InputEvent& e : due_) {
      switch (e.kind) {
        case InputEvent::Kind::Key: injectKey(e.name, e.down); break;
        case InputEvent::Kind::GamepadButton: injectGamepadButton(e.name, e.down); break;
        case InputEvent::Kind::GamepadAxis: injectGamepadAxis(e.name, e.value); break;
        case InputEvent::Kind::Finger:
          if (e.hasPosition) {
            injectFinger(e.finger, e.phase, e.x, e.y);
          } else {
            // Queued by hand because injectFinger() needs a position and this lift has none.
            Pending lift;
            lift.kind = Pending::Kind::Pointer;
            lift.id = e.finger;
            lift.phase = e.phase;
            lift.hasPosition = false;
            queue_.push_back(lift);
          }
          break;
      }
    }
  }

  // Has to run before the events are applied, or it would wipe the flags and phases they set.
  startFrame();
  // Hooks run while events apply may inject more; those wait for the next frame.
  std::vector<Pending> current = std::move(queue_);
  queue_.clear();
  std::vector<Pending> later;
  std::set<int> blocked;  // pointers with a deferred event: their later events wait too
  for (Pending& e : current) {
    // Keeps each pointer's events in order: after a deferred up, a new down of the same finger
    // must not overtake it. Other pointers and keys go on as usual.
    if (e.kind == Pending::Kind::Pointer && blocked.count(e.id)) {
      later.push_back(std::move(e));
      continue;
    }
    if (apply(e) == Applied::Deferred) {
      blocked.insert(e.id);
      later.push_back(std::move(e));
    }
  }
  // Deferred events are older than those the hooks queued meanwhile, so they go in front.
  later.insert(later.end(), std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
  queue_ = std::move(later);

  // Rebuilt after all events are applied; the mouse pointer, id -1, is left out and is read
  // through the mouse queries instead.
  touchView_.clear();
  for (const Touch& t : pointers_)
    if (t.fingerId >= 0) touchView_.push_back(t);
  // Comes last because the axes are derived from the keys and pads as this frame's events left
  // them.
  updateAxes(world_.time().unscaledDeltaTime);
}

void Input::endFrame() { recorder_.flush(); }

}  // namespace platform
