/*
 * Pushes hand-built SDL events onto SDL's queue and checks what Input reports for them. A round
 * pushes events, calls pumpSdlEvents to carry them into Input and runs a world frame, after which
 * the getters show the result. The longer test is one story on a single InputWorld, so its later
 * checks rest on the keys, mouse button and fingers that its earlier steps left down.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/input/InputFixture.hpp"

namespace platform::test {
namespace {

// SDL's video under the offscreen driver, with a 500 x 400 window: Input's 1000 x 800 screen
// has two pixels per window point.
struct SdlWindow {
  SDL_Window* window = nullptr;
  SdlWindow() {
    // Set before SDL_Init, which picks the video driver. The final 0 keeps a driver already named
    // in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) == 0) window = SDL_CreateWindow("input", 0, 0, 500, 400, 0);
  }
  ~SdlWindow() {
    // The window goes before SDL_Quit, which shuts video down again, so a test without an
    // SdlWindow runs with no SDL video.
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  Uint32 id() const { return SDL_GetWindowID(window); }
};

void pushKey(Uint32 type, SDL_Keycode sym, SDL_Scancode sc, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = sc;
  e.key.repeat = repeat ? 1 : 0;
  SDL_PushEvent(&e);
}

// x and y are fractions of the window from 0 to 1, unlike the window points that pushMouseButton
// takes.
void pushFinger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  SDL_PushEvent(&e);
}

void pushMouseButton(Uint32 type, Uint32 window, Uint32 which, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = window;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

TEST(InputSdl, WithoutSdlVideoPumpingDoesNothing) {
  InputWorld w;
  w.input.pumpSdlEvents();
  w.frame();
  EXPECT_FALSE(w.input.anyKey());
}

TEST(InputSdl, KeyboardMouseTouchAndGamepadEventsReachInput) {
  SdlWindow sdl;
  ASSERT_NE(sdl.window, nullptr) << SDL_GetError();
  InputWorld w;
  int quits = 0, overlays = 0;
  w.input.hooks.quit = [&] { ++quits; };
  w.input.hooks.toggleDevOverlay = [&] { ++overlays; };
  w.input.pumpSdlEvents();  // whatever the window itself queued
  w.frame();

  pushKey(SDL_KEYDOWN, SDLK_UP, SDL_SCANCODE_UP);
  pushKey(SDL_KEYDOWN, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK);
  pushKey(SDL_KEYDOWN, SDLK_F1, SDL_SCANCODE_F1);
  pushMouseButton(SDL_MOUSEBUTTONDOWN, sdl.id(), 0, 100, 50);
  // If this click got through, the mouse would read (600, 600) below instead of (200, 100).
  pushMouseButton(SDL_MOUSEBUTTONDOWN, sdl.id(), SDL_TOUCH_MOUSEID, 300, 300);  // a finger's echo
  pushFinger(SDL_FINGERDOWN, 5, 99, 0.5f, 0.25f);
  pushFinger(SDL_FINGERDOWN, 5, 42, 0.1f, 0.1f);
  pushFinger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 1, 0.9f, 0.9f);  // the mouse's echo
  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  pad.cbutton.which = 3;
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  SDL_PushEvent(&pad);
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.which = 3;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  axis.caxis.value = -32768;
  SDL_PushEvent(&axis);
  w.input.pumpSdlEvents();
  w.frame();

  EXPECT_TRUE(w.input.getKeyDown("Up"));
  EXPECT_TRUE(w.input.getKey("Escape"));  // the back key
  EXPECT_EQ(overlays, 1);
  EXPECT_TRUE(w.input.getMouseButtonDown(0));
  EXPECT_EQ(w.input.mousePosition(), Vec2(200, 100));  // window points to drawable pixels
  ASSERT_EQ(w.input.touchCount(), 2);
  // SDL's finger ids 99 and 42 become small ids in order of arrival: 0 and 1.
  EXPECT_EQ(w.input.getTouch(0).fingerId, 0);
  EXPECT_EQ(w.input.getTouch(0).position, Vec2(500, 200));
  EXPECT_EQ(w.input.getTouch(1).fingerId, 1);
  EXPECT_TRUE(w.input.gamepadButton("a"));
  // -32768 is the lowest value of SDL's 16-bit axis and has to read as exactly -1.
  EXPECT_FLOAT_EQ(w.input.gamepadAxis("leftx"), -1.0f);
  EXPECT_FLOAT_EQ(w.input.getAxisRaw("Horizontal"), -1.0f);

  // Held keys do not repeat; a lifted finger frees its id for the next one.
  pushKey(SDL_KEYDOWN, SDLK_UP, SDL_SCANCODE_UP, /*repeat=*/true);
  pushFinger(SDL_FINGERUP, 5, 99, 0.5f, 0.25f);
  w.input.pumpSdlEvents();
  w.frame();
  EXPECT_FALSE(w.input.getKeyDown("Up"));
  // The lifted finger was still listed as Ended in the last frame. This frame drops it, so the
  // count below is 2 and not 3.
  w.frame();
  pushFinger(SDL_FINGERDOWN, 5, 7, 0.3f, 0.3f);
  w.input.pumpSdlEvents();
  w.frame();
  ASSERT_EQ(w.input.touchCount(), 2);
  // Index and finger id are different things: finger 42 keeps id 1 but now stands at index 0, and
  // the new finger takes the freed id 0 at index 1.
  EXPECT_EQ(w.input.getTouch(1).fingerId, 0);
  EXPECT_EQ(w.input.getTouch(1).phase, TouchPhase::Began);

  // Losing focus lets go of everything; closing asks to quit.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  focus.window.windowID = sdl.id();
  SDL_PushEvent(&focus);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  w.input.pumpSdlEvents();
  w.frame();
  // No key, button or finger release was pushed, so the focus loss alone has to let go of them.
  EXPECT_FALSE(w.input.getKey("Up"));
  EXPECT_FALSE(w.input.getMouseButton(0));
  for (const Touch& t : w.input.touches()) EXPECT_EQ(t.phase, TouchPhase::Canceled);
  EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace platform::test
