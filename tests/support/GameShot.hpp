// A frame taken through the game executable (EMPINA_EXE, defined by the test target) in a
// window of the offscreen driver, and the box measures the screenshot tests read it with.
#pragma once

#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace empina::test {

struct Rgb {
  int r, g, b;
  float luma() const { return static_cast<float>(r + g + b) / 3.0f; }
};

class GameShot {
 public:
  GameShot() = default;
  GameShot(const GameShot&) = delete;
  GameShot& operator=(const GameShot&) = delete;
  ~GameShot() { stbi_image_free(px_); }

  // Runs the game with `args` (scene, size, time), screenshot at `at` seconds, in a fresh data
  // folder named after `name`; false when the game fails or writes no picture.
  bool take(const std::string& name, const std::string& args, double at) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("empina-" + name + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string png = (dir / "shot.png").string();
    const std::string cmd = std::string("'") + EMPINA_EXE + "' " + args + " --screenshot '" + png +
                            "' --at " + std::to_string(at) + " --data-dir '" + (dir / "data").string() +
                            "' >/dev/null 2>&1";
    const bool ran = std::system(cmd.c_str()) == 0;
    int channels = 0;
    if (ran) px_ = stbi_load(png.c_str(), &w_, &h_, &channels, 4);
    fs::remove_all(dir);
    return px_ != nullptr;
  }
  int width() const { return w_; }
  int height() const { return h_; }
  Rgb at(int x, int y) const {
    const unsigned char* p = px_ + (static_cast<size_t>(y) * w_ + x) * 4;
    return {p[0], p[1], p[2]};
  }
  // Share of the pixels of a box that pass `test`.
  template <class F>
  float share(int x0, int y0, int x1, int y1, F test) const {
    int n = 0, hit = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++n) hit += test(at(x, y));
    return n ? static_cast<float>(hit) / static_cast<float>(n) : 0.0f;
  }
  float meanLuma(int x0, int y0, int x1, int y1) const {
    float sum = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++n) sum += at(x, y).luma();
    return n ? sum / static_cast<float>(n) : 0.0f;
  }

 private:
  int w_ = 0, h_ = 0;
  unsigned char* px_ = nullptr;
};

}  // namespace empina::test
