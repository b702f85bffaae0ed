/*
 * Checks shader building and the error text it leaves, in a desktop GL and an OpenGL ES context.
 * One test builds a program with a broken fragment stage and reads the failure from both the
 * returned error and the in-memory log. Another fills a scene and has the renderer prepare its
 * programs at each quality level and shadow mode. Both clear the log just before the step under
 * test, so older lines cannot sway the result. The last test needs no context: it passes sample
 * driver logs straight to the function that words the error.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderFixture.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/render/gl/GlProgram.hpp"

namespace platform::test {
namespace {

// Valid on purpose, so that the failure comes from the fragment stage, which the test expects the
// error to name. Neither source has a #version line, so one text serves both contexts.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
void main() { gl_Position = vec4(aPosition, 1.0); }
)";

// Line 4 of this source uses a name that does not exist.
constexpr const char* kBrokenFragment = "out vec4 outColor;\n"
                                        "void main() {\n"
                                        "  vec3 c = vec3(1.0);\n"
                                        "  outColor = vec4(c * undefinedThing, 1.0);\n"
                                        "}\n";

class ShaderCompile : public ::testing::TestWithParam<bool> {};

TEST_P(ShaderCompile, FailureNamesTheShaderAndTheLine) {
  RenderFixture f(GetParam());
  ASSERT_TRUE(f.ready());
  log::memory().clear();
  gl::Program p;
  std::string error;
  EXPECT_FALSE(p.build("broken test shader", kVertex, kBrokenFragment, GetParam(), &error));
  EXPECT_FALSE(p.ok());
  EXPECT_NE(error.find("broken test shader"), std::string::npos) << error;
  EXPECT_NE(error.find("fragment"), std::string::npos) << error;
  // The number counts lines of the source as written above; anything put in front of it before
  // compiling must not shift the count.
  EXPECT_NE(error.find("line 4"), std::string::npos) << error;
  EXPECT_NE(error.find("undefinedThing"), std::string::npos) << error;
  EXPECT_TRUE(log::memory().contains("broken test shader"));
}

// prepareShaders builds what the scene can use at the level: a scene with plain and textured,
// lit, unlit and transparent materials, particles and world text, at every level with each
// kind of light, reaches every variant of every program.
TEST_P(ShaderCompile, TheRenderersOwnShadersBuild) {
  RenderFixture f(GetParam());
  ASSERT_TRUE(f.ready());
  f.addCamera({0, 2, -6}, {0, 0, 0});
  Light& sun = f.addSun({50, 30, 0});
  f.addMesh("Box", Mesh::box({1, 1, 1}), Material::make({0.8f, 0.4f, 0.2f}), {0, 0.5f, 0});
  auto grass = Material::make(Color::white());
  grass->texture = Texture::checker(16, 2, Color::white(), {0.5f, 0.6f, 0.4f, 1});
  f.addMesh("Ground", Mesh::plane(20, 20), grass, {0, 0, 0});
  auto glow = Material::make({1, 1, 0.5f});
  glow->unlit = true;
  f.addMesh("Lamp", Mesh::sphere(0.3f, 8), glow, {2, 1, 0});
  auto screen = Material::make(Color::white());
  screen->unlit = true;
  // Unlit with a texture completes the four pairings of lit or unlit with plain or textured.
  screen->texture = grass->texture;
  f.addMesh("Screen", Mesh::plane(1, 1), screen, {-3, 1, 0});
  auto glass = Material::make({0.5f, 0.7f, 1, 0.5f});
  glass->transparent = true;
  f.addMesh("Pane", Mesh::box({1, 1, 0.1f}), glass, {-2, 0.5f, 0});
  f.scene().createObject("Dust").addComponent<ParticleSystem>(ParticleSettings::dust());
  f.scene().createObject("Sign").addComponent<TextMesh>("EMPINA");
  log::memory().clear();
  for (int level = 0; level < static_cast<int>(QualitySettings::levels().size()); ++level) {
    for (LightShadows shadows : {LightShadows::None, LightShadows::Hard, LightShadows::Soft}) {
      QualitySettings::of(f.world()).setQualityLevel(level);
      sun.shadows = shadows;
      EXPECT_TRUE(f.renderer().prepareShaders()) << "level " << level;
      EXPECT_TRUE(f.renderer().ok()) << "level " << level;
    }
  }
  EXPECT_FALSE(log::memory().contains("failed"));
}

// The parameter is the GLES flag. Test names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Render, ShaderCompile, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Gles3" : "Gl33Core"; });

struct LogCase {
  const char* driverLog;
  int line;
};

TEST(ShaderErrorText, FindsTheLineInEachDriverFormat) {
  const std::string source = "line one\nline two\nline three\n";
  // In "0:2(5)" the line is 2 and the column 5, while in "0(1)" the bracketed number is the line
  // itself.
  const LogCase cases[] = {
      {"0:2(5): error: syntax error, unexpected IDENTIFIER", 2},  // Mesa
      {"ERROR: 0:3: 'x' : undeclared identifier", 3},            // GLSL reference compiler style
      {"0(1) : error C1008: undefined variable", 1},             // others
  };
  for (const LogCase& c : cases) {
    std::string text = gl::describeCompileError("sky", "vertex", source, c.driverLog);
    EXPECT_NE(text.find("line " + std::to_string(c.line)), std::string::npos) << text;
    EXPECT_NE(text.find(c.line == 1 ? "line one" : c.line == 2 ? "line two" : "line three"), std::string::npos) << text;
    EXPECT_NE(text.find("'sky' (vertex)"), std::string::npos) << text;
  }
  // With no line number to find, the message must neither name a line nor quote the source, yet
  // still carry the driver's words.
  std::string noLine = gl::describeCompileError("sky", "vertex", source, "internal compiler failure");
  EXPECT_EQ(noLine.find("line"), std::string::npos);
  EXPECT_NE(noLine.find("internal compiler failure"), std::string::npos);
}

}  // namespace
}  // namespace platform::test
