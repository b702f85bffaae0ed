// The least any SDL2 game with a GL 3.3 context needs from exec to its first frame on this
// machine: initialise video, open a window, make the context, clear, swap. shell_launch.sh runs
// it beside the game, so a launch figure can be read against what the machine itself costs.
// Prints the wall-clock time (Unix seconds) at which the swap returned.
#include <SDL.h>

#include <chrono>
#include <cstdio>

namespace {
using ClearColorFn = void (*)(float, float, float, float);
using ClearFn = void (*)(unsigned);
constexpr unsigned kColorBufferBit = 0x4000;
}  // namespace

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "launch_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow("launch floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  auto clearColor = reinterpret_cast<ClearColorFn>(SDL_GL_GetProcAddress("glClearColor"));
  auto clear = reinterpret_cast<ClearFn>(SDL_GL_GetProcAddress("glClear"));
  if (!context || !clearColor || !clear) {
    std::fprintf(stderr, "launch_floor: %s\n", SDL_GetError());
    return 1;
  }
  clearColor(0.2f, 0.3f, 0.4f, 1.0f);
  clear(kColorBufferBit);
  SDL_GL_SwapWindow(window);
  const auto shown = std::chrono::system_clock::now().time_since_epoch();
  std::printf("%.6f\n", std::chrono::duration<double>(shown).count());
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
