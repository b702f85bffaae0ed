#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/core/Log.hpp"
#include "platform/render/ProgramWarmup.hpp"
#include "platform/render/RenderFixture.hpp"
#include "platform/render/gl/GlProgram.hpp"

namespace platform::test {
namespace {

// Who compiles a program that was queued to be compiled ahead: the first of the two contexts to
// reach it; the other neither repeats it nor, once it is under way, draws before it is done.
TEST(ProgramsAhead, EachProgramIsCompiledOnceByWhoeverComesFirst) {
  const size_t taken = gl::ahead::key("v", "taken by this context", "", false);
  gl::ahead::queue(taken);
  gl::ahead::awaitOrTake(taken);
  EXPECT_FALSE(gl::ahead::start(taken)) << "the other context compiles it again";

  const size_t never = gl::ahead::key("v", "never queued", "", false);
  gl::ahead::awaitOrTake(never);  // returns at once
  EXPECT_FALSE(gl::ahead::start(never));

  const size_t ahead = gl::ahead::key("v", "compiled ahead", "", false);
  gl::ahead::queue(ahead);
  ASSERT_TRUE(gl::ahead::start(ahead));
  gl::ahead::awaitOrTake(ahead);  // the compiling thread itself does not wait for itself
  std::atomic<bool> finished{false};
  std::thread other([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    finished = true;
    gl::ahead::finish(ahead);
  });
  std::atomic<bool> returned{false};
  std::thread window([&] {
    gl::ahead::awaitOrTake(ahead);
    returned = finished.load();
  });
  other.join();
  window.join();
  EXPECT_TRUE(returned) << "the build went on before the compile ahead was done";

  EXPECT_NE(gl::ahead::key("v", "f", "", false), gl::ahead::key("v", "f", "", true));
  EXPECT_NE(gl::ahead::key("v", "f", "#define A 1\n", false), gl::ahead::key("v", "f", "#define A 2\n", false));
}

Image litScene(bool gles, bool ahead, bool& compiledAhead) {
  RenderFixture f(gles);
  if (!f.ready()) return {};
  QualitySettings::of(f.world()).setQualityLevel(1);
  log::memory().clear();
  std::unique_ptr<ProgramWarmup> warmup = ahead ? ProgramWarmup::start(f.window(), QualitySettings::of(f.world()).current()) : nullptr;
  f.addCamera({0, 3, -6}, {0, 0, 0});
  f.addSun({50, 30, 0}, LightShadows::Hard);
  f.addMesh("Box", Mesh::box({1, 1, 1}), Material::make({0.8f, 0.4f, 0.2f}), {0, 0.5f, 0});
  auto grass = Material::make(Color::white());
  grass->texture = Texture::checker(16, 2, Color::white(), {0.5f, 0.6f, 0.4f, 1});
  f.addMesh("Ground", Mesh::plane(20, 20), grass, {0, 0, 0});
  Image image = f.frame();
  warmup.reset();
  compiledAhead = log::memory().contains("programs compiled ahead");
  return image;
}

class ProgramWarmupRender : public ::testing::TestWithParam<bool> {};

// The programs compiled ahead draw into no target of the window's: the frame is the same.
TEST_P(ProgramWarmupRender, LeavesTheFrameAsItWas) {
  bool unused = false, compiledAhead = false;
  Image plain = litScene(GetParam(), false, unused);
  Image ahead = litScene(GetParam(), true, compiledAhead);
  ASSERT_GT(plain.width, 0);
  ASSERT_EQ(plain.width, ahead.width);
  EXPECT_EQ(ahead.differingPixels(plain, {0, 0, static_cast<float>(plain.width), static_cast<float>(plain.height)}, 0.02f), 0);
  if (!compiledAhead) GTEST_SKIP() << "no second context on this driver: nothing was compiled ahead";
}

INSTANTIATE_TEST_SUITE_P(Render, ProgramWarmupRender, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Gles3" : "Gl33Core"; });

}  // namespace
}  // namespace platform::test
