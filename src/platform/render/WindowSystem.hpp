#pragma once

namespace platform {

// SDL's event loop, with its D-Bus connection, started on the calling thread for as long as
// this lives, ahead of the Window. A launch makes it before another thread loads the GL
// driver's library (preloadGlDriver): that load holds the dynamic loader for some 80 ms, and
// SDL's D-Bus set-up loads libdbus (and, with no session bus, unloads it again), so it would
// wait that long at the start of Window::create. Started here, Window::create spends that time
// opening the X display and its input method instead.
class WindowSystem {
 public:
  WindowSystem();
  ~WindowSystem();
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  // Where D-Bus would look for the session bus, given the environment: the address named, the
  // bus socket in the runtime folder, "autolaunch" when dbus-launch can start or find one,
  // otherwise "none".
  enum class SessionBus { Named, RuntimeSocket, Autolaunch, None };
  static SessionBus findSessionBus();

 private:
  bool started_ = false;
};

}  // namespace platform
