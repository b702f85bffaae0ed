// Rendered frames checked by the colours of regions, in a desktop GL 3.3 core context and in
// an OpenGL ES 3.0 context.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/render/DevOverlay.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderFixture.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/render/TextMesh.hpp"

namespace platform::test {
namespace {

class Screenshot : public ::testing::TestWithParam<bool> {
 protected:
  Screenshot() : f(GetParam()) {}
  void SetUp() override { ASSERT_TRUE(f.ready()); }
  Vec2 size() const { return {320, 180}; }
  // A sun shining along `dir`.
  Light& sunAlong(Vec3 dir, LightShadows shadows = LightShadows::Soft) {
    GameObject& g = f.scene().createObject("Sun");
    g.transform().setRotation(Quat::lookRotation(dir.normalized(), std::fabs(dir.y) > 0.9f ? Vec3::forward() : Vec3::up()));
    Light& l = g.addComponent<Light>();
    l.shadows = shadows;
    return l;
  }
  RenderFixture f;
};

std::string contextName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Gles3" : "Gl33Core"; }

TEST_P(Screenshot, ContextIsTheKindAskedFor) {
  EXPECT_EQ(f.window().isGles(), GetParam());
  Window::Size s = f.window().drawableSize();
  EXPECT_EQ(s.width, 320);
  EXPECT_EQ(s.height, 180);
}

TEST_P(Screenshot, SkyRunsFromHorizonColourToTopColour) {
  RenderSettings& rs = RenderSettings::of(f.world());
  rs.skyTop = {1, 0, 0, 1};
  rs.skyHorizon = {0, 1, 0, 1};
  rs.fog = false;
  rs.sun = false;
  rs.clouds = false;
  f.addCamera({0, 0, 0}, {0, 10, 17.32f});  // looking 30 degrees up: the image spans 0..60 degrees
  Image img = f.frame();
  img.save(std::string("render_sky_") + (GetParam() ? "gles" : "gl"));
  Color top = img.average({0, 0, 320, 20});
  Color bottom = img.average({0, 160, 320, 20});
  EXPECT_GT(top.r, 0.6f);
  EXPECT_GT(top.r, top.g);
  EXPECT_GT(bottom.g, bottom.r);
  EXPECT_LT(top.b, 0.1f);
}

TEST_P(Screenshot, CloudsCoverTheSkyByTheirCoverAndDriftWithTime) {
  RenderSettings& rs = RenderSettings::of(f.world());
  rs.skyTop = rs.skyHorizon = {0.1f, 0.3f, 0.9f, 1};
  rs.fog = false;
  rs.sun = false;
  f.addCamera({0, 0, 0}, {0, 10, 3});  // looking up at the deck
  auto skyAt = [&](float cover, float drift, int frames) {
    rs.cloudCover = cover;
    rs.cloudDrift = drift;
    Image img = f.frame();
    for (int i = 1; i < frames; ++i) img = f.frame();
    return img;
  };
  const Image clear = skyAt(0.0f, 0.0f, 1);
  const Image overcast = skyAt(1.0f, 0.0f, 1);
  const Image some = skyAt(0.5f, 0.0f, 1);
  some.save(std::string("render_clouds_") + (GetParam() ? "gles" : "gl"));
  const Rect all{0, 0, 320, 180};
  EXPECT_NEAR(clear.average(all).r, 0.1f, 0.03f) << "no cover leaves the sky's own colour";
  EXPECT_GT(overcast.average(all).r, 0.5f) << "full cover hides the blue";
  const float partly = some.average(all).r;
  EXPECT_GT(partly, clear.average(all).r + 0.05f);
  EXPECT_LT(partly, overcast.average(all).r - 0.05f);
  // A strong wind over a few frames moves the pattern: the same pixels change.
  const Image later = skyAt(0.5f, 0.05f, 120);
  float changed = 0;
  for (int y = 20; y < 160; y += 20)
    for (int x = 20; x < 300; x += 20) changed += std::fabs(later.average({float(x), float(y)}, 2).r - some.average({float(x), float(y)}, 2).r);
  EXPECT_GT(changed / (7 * 14), 0.02f);
}

TEST_P(Screenshot, LitFaceIsBrighterThanTheFaceTurnedAway) {
  Camera& cam = f.addCamera({4, 1.5f, -5}, {0, 0, 0});
  sunAlong({-1, -0.4f, 0}, LightShadows::None);
  f.addMesh("Box", Mesh::box({2, 2, 2}), Material::make({0.8f, 0.8f, 0.8f}), {0, 0, 0});
  Image img = f.frame();
  img.save(std::string("render_faces_") + (GetParam() ? "gles" : "gl"));
  Vec3 lit = cam.worldToScreenPoint({1, 0, 0}, size());       // +X face, toward the sun
  Vec3 away = cam.worldToScreenPoint({0, 0, -1}, size());     // -Z face, edge-on to the sun
  float bLit = brightness(img.average({lit.x, lit.y}, 4));
  float bAway = brightness(img.average({away.x, away.y}, 4));
  EXPECT_GT(bLit, bAway + 0.15f) << "lit " << bLit << " away " << bAway;
}

struct ShadowCase {
  const char* name;
  LightShadows mode;
  int quality;
  bool shadowExpected;
};

class ShadowModes : public ::testing::TestWithParam<std::tuple<bool, ShadowCase>> {};

TEST_P(ShadowModes, ShadowUnderABoxIsDarkerThanLitGround) {
  auto [gles, c] = GetParam();
  RenderFixture f(gles);
  ASSERT_TRUE(f.ready());
  QualitySettings::of(f.world()).setQualityLevel(c.quality);
  Camera& cam = f.addCamera({0, 12, -10}, {0, 0, 0});
  Vec3 dir = Vec3{0.2f, -1, 0.1f}.normalized();
  GameObject& sun = f.scene().createObject("Sun");
  sun.transform().setRotation(Quat::lookRotation(dir, Vec3::forward()));
  sun.addComponent<Light>().shadows = c.mode;
  f.addMesh("Ground", Mesh::plane(40, 40), Material::make({0.9f, 0.9f, 0.9f}), {0, 0, 0});
  Vec3 boxCenter{0, 3, 0};
  f.addMesh("Box", Mesh::box({2, 2, 2}), Material::make({0.9f, 0.3f, 0.2f}), boxCenter);
  Image img = f.frame();
  img.save(std::string("render_shadow_") + c.name + (gles ? "_gles" : "_gl"));
  Vec3 onGround = boxCenter - dir * (boxCenter.y / dir.y);
  Vec3 shadowPx = cam.worldToScreenPoint(onGround, {320, 180});
  Vec3 litPx = cam.worldToScreenPoint({6, 0, 4}, {320, 180});
  float shadowed = brightness(img.average({shadowPx.x, shadowPx.y}, 3));
  float lit = brightness(img.average({litPx.x, litPx.y}, 3));
  if (c.shadowExpected)
    EXPECT_LT(shadowed, lit * 0.75f) << "shadow " << shadowed << " lit " << lit;
  else
    EXPECT_GT(shadowed, lit * 0.92f) << "shadow " << shadowed << " lit " << lit;
}

const ShadowCase kShadowCases[] = {
    {"off", LightShadows::None, 3, false},
    {"hard", LightShadows::Hard, 3, true},
    {"soft", LightShadows::Soft, 3, true},
    {"soft_drawn_smooth", LightShadows::Soft, 2, true},  // level 2 filters once instead of twice
    {"soft_ultra", LightShadows::Soft, 5, true},
    {"soft_lowest_quality", LightShadows::Soft, 0, false},  // level 0 draws no shadow map
};

INSTANTIATE_TEST_SUITE_P(Render, ShadowModes, ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kShadowCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "Gles3_" : "Gl33Core_") + std::get<1>(info.param).name;
                         });

// Cascades: the slice nearest the eye gets texels of a few centimetres and a bias of about one,
// so a pole 12 cm thick beside the camera throws a crisp shadow that starts right at its foot
// (a depth bias that is a share of the light's whole depth range floats it tens of centimetres
// off); the far slices still shadow the ground 40 m away.
TEST_P(Screenshot, NearCascadeKeepsAThinPolesShadowAtItsFootAndFarOnesStillShadow) {
  Camera& cam = f.addCamera({0, 5, -6}, {0, 0, 4});
  sunAlong({-1, -1.2f, 0.25f});  // shadows fall toward -x, a little away from the camera
  f.addMesh("Ground", Mesh::plane(200, 200), Material::make({0.9f, 0.9f, 0.9f}), {0, 0, 0});
  f.addMesh("Pole", Mesh::box({0.12f, 1.5f, 0.12f}), Material::make({0.3f, 0.3f, 0.8f}), {0.4f, 0.75f, 0});
  f.addMesh("Far tower", Mesh::box({3, 8, 3}), Material::make({0.5f, 0.5f, 0.5f}), {6, 4, 34});
  // How dark the ground is along a shadow, against lit ground beside it: the darkest of a few
  // pixels around each point, so a shadow one or two pixels wide still counts.
  auto darkness = [&](const Image& img, std::initializer_list<Vec3> shadowed, Vec3 lit) {
    const Vec3 l = cam.worldToScreenPoint(lit, size());
    const float litBrightness = std::max(brightness(img.average({l.x, l.y}, 2)), 1e-3f);
    float sum = 0;
    for (const Vec3& p : shadowed) {
      const Vec3 s = cam.worldToScreenPoint(p, size());
      float darkest = 1e9f;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          darkest = std::min(darkest, brightness(img.at(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy)));
      sum += darkest / litBrightness;
    }
    return sum / static_cast<float>(shadowed.size());
  };
  // A point h metres up the pole falls on the ground h x (-1, 0.25) / 1.2 from its foot.
  auto poleShadow = [](float h) { return Vec3{0.4f - h / 1.2f, 0, h * 0.25f / 1.2f}; };
  const auto foot = {poleShadow(0.08f), poleShadow(0.16f)};
  const auto along = {poleShadow(0.4f), poleShadow(0.7f), poleShadow(1.0f)};
  const Vec3 nearLit{1.2f, 0, 0.3f};
  const auto farShadow = {Vec3{6 - 3.0f, 0, 34.5f}, Vec3{6 - 4.0f, 0, 34.8f}};
  const Vec3 farLit{6 - 4.0f, 0, 30};
  // Full resolution, so the screen's own pixels do not blur the thin shadow away.
  QualitySettings::of(f.world()).setQualityLevel(4);
  Image cascaded = f.frame();
  cascaded.save(std::string("render_cascades_") + (GetParam() ? "gles" : "gl"));
  EXPECT_LT(darkness(cascaded, foot, nearLit), 0.8f) << "the pole's shadow starts at its foot";
  EXPECT_LT(darkness(cascaded, along, nearLit), 0.8f) << "and runs along the ground";
  EXPECT_LT(darkness(cascaded, farShadow, farLit), 0.8f) << "the far cascade shadows the ground 40 m off";
}

// The far cascades are drawn every other frame, each keeping last frame's square between: a far
// shadow must still show in every frame, and the first frame after the camera cuts to a place
// 100 m off must show that place's shadows as later frames do (a kept square would still hold
// the old place's). Level 2 has one far cascade, level 3 two that take turns.
class FarCascades : public ::testing::TestWithParam<std::tuple<bool, int>> {};

TEST_P(FarCascades, DrawnInTurnsTheyShadowEveryFrameAndRightAfterACameraCut) {
  auto [gles, level] = GetParam();
  RenderFixture f(gles);
  ASSERT_TRUE(f.ready());
  const Vec2 size{320, 180};
  // Looking down on the ground 37 m off, in the farthest slice.
  Camera& cam = f.addCamera({0, 14, 0}, {0, 0, 30});
  const Vec3 dir = Vec3{-1, -1.2f, 0.25f}.normalized();
  GameObject& sun = f.scene().createObject("Sun");
  sun.transform().setRotation(Quat::lookRotation(dir, Vec3::up()));
  sun.addComponent<Light>().shadows = LightShadows::Soft;
  f.addMesh("Ground", Mesh::plane(400, 200), Material::make({0.9f, 0.9f, 0.9f}), {50, 0, 0});
  f.addMesh("Tower here", Mesh::box({3, 8, 3}), Material::make({0.5f, 0.5f, 0.5f}), {6, 4, 34});
  f.addMesh("Tower there", Mesh::box({3, 8, 3}), Material::make({0.5f, 0.5f, 0.5f}), {106, 4, 34});
  QualitySettings::of(f.world()).setQualityLevel(level);
  auto farShadowDarkness = [&](const Image& img, float x) {
    const Vec3 s = cam.worldToScreenPoint({x + 6 - 3.5f, 0, 34.6f}, size);
    const Vec3 l = cam.worldToScreenPoint({x + 6 - 4.0f, 0, 30}, size);
    return brightness(img.average({s.x, s.y}, 1)) / std::max(brightness(img.average({l.x, l.y}, 2)), 1e-3f);
  };
  for (int frame = 0; frame < 4; ++frame) EXPECT_LT(farShadowDarkness(f.frame(), 0), 0.8f) << "still camera, frame " << frame;
  // Cuts on both turns of the far cascades.
  const Rect ground{0, 50, size.x, size.y - 50};
  for (int cut = 0; cut < 4; ++cut) {
    const float x = cut % 2 == 0 ? 100.0f : 0.0f;
    cam.transform().setPosition({x, 14, 0});
    cam.transform().lookAt({x, 0, 30});
    const Image first = f.frame();
    f.frame();
    const Image settled = f.frame();
    EXPECT_LT(farShadowDarkness(first, x), 0.8f) << "first frame after cut " << cut;
    EXPECT_LT(first.differingPixels(settled, ground, 0.06f), 10) << "first frame after cut " << cut;
  }
}

INSTANTIATE_TEST_SUITE_P(Render, FarCascades, ::testing::Combine(::testing::Bool(), ::testing::Values(2, 3)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "Gles3_" : "Gl33Core_") + "level" +
                                  std::to_string(std::get<1>(info.param));
                         });

// Open shapes cast from either side: a plane turned face down, away from the sun, still
// shadows the ground (closed shapes lose only faces that their sunlit ones hide).
TEST_P(Screenshot, PlaneFacingAwayFromTheSunStillCastsAShadow) {
  Camera& cam = f.addCamera({0, 12, -10}, {0, 0, 0});
  sunAlong({0, -1, 0.05f});
  f.addMesh("Ground", Mesh::plane(40, 40), Material::make({0.9f, 0.9f, 0.9f}), {0, 0, 0});
  GameObject& roof = f.addMesh("Roof", Mesh::plane(4, 4), Material::make({0.9f, 0.3f, 0.2f}), {0, 3, 0});
  roof.transform().setEulerAngles({180, 0, 0});
  Image img = f.frame();
  img.save(std::string("render_open_caster_") + (GetParam() ? "gles" : "gl"));
  // Seen from above the roof shows its back, which is culled: the ground under it shows.
  Vec3 under = cam.worldToScreenPoint({0, 0, -0.15f}, size());
  Vec3 lit = cam.worldToScreenPoint({6, 0, 4}, size());
  float shadowed = brightness(img.average({under.x, under.y}, 3));
  float bright = brightness(img.average({lit.x, lit.y}, 3));
  EXPECT_LT(shadowed, bright * 0.75f) << "under " << shadowed << " lit " << bright;
}

// A box just out of view on the sunny side throws its shadow into the view: it is drawn into
// the shadow map, and its shadow shows on the ground.
TEST_P(Screenshot, CasterOutOfViewStillShadowsTheGroundInView) {
  Camera& cam = f.addCamera({0, 10, -10}, {0, 0, 0});
  sunAlong({1, -0.5f, 0});  // travelling toward +x: shadows 2 m long per metre of height
  f.addMesh("Ground", Mesh::plane(80, 80), Material::make({0.9f, 0.9f, 0.9f}), {0, 0, 0});
  f.addMesh("Tower", Mesh::box({2, 8, 2}), Material::make({0.5f, 0.5f, 0.5f}), {-19, 4, 0});
  ASSERT_LT(cam.worldToScreenPoint({-18, 8, 0}, size()).x, 0.0f) << "the tower is meant to be out of view";
  Image img = f.frame();
  img.save(std::string("render_offscreen_caster_") + (GetParam() ? "gles" : "gl"));
  Vec3 inShadow = cam.worldToScreenPoint({-9, 0, 0}, size());
  Vec3 lit = cam.worldToScreenPoint({-9, 0, 5}, size());
  ASSERT_GT(inShadow.x, 5.0f);
  float shadowed = brightness(img.average({inShadow.x, inShadow.y}, 2));
  float bright = brightness(img.average({lit.x, lit.y}, 2));
  EXPECT_LT(shadowed, bright * 0.75f) << "shadow " << shadowed << " lit " << bright;
}

struct CasterCase {
  const char* name;
  Vec3 position;
  int casters;  // drawn into the shadow map
};

// Of two boxes beside the view, only the one whose shadow can reach the view is drawn into
// the shadow map.
TEST_P(Screenshot, CastersWhoseShadowsFallOutsideTheViewAreSkipped) {
  f.addCamera({0, 2, 0}, {0, 2, 10});
  sunAlong({1, -0.5f, 0});
  const CasterCase cases[] = {
      {"upwind of the view", {-35, 1, 20}, 1},
      {"downwind of the view", {35, 1, 20}, 0},
      {"in view", {0, 1, 20}, 1},
  };
  for (const CasterCase& c : cases) {
    GameObject& box = f.addMesh("Box", Mesh::box({2, 2, 2}), Material::make({0.5f, 0.5f, 0.5f}), c.position);
    f.frame();
    EXPECT_EQ(f.renderer().stats().shadowCasters, c.casters) << c.name;
    f.scene().destroy(box);
    f.frame();
  }
}

// Flat-shaded materials show one shade per triangle; smooth ones blend across them.
TEST_P(Screenshot, FlatShadingShowsFacetsAndSmoothShadingDoesNot) {
  QualitySettings::of(f.world()).setQualityLevel(4);  // full resolution: no scaling blurs the facets
  f.addCamera({0, 0, -4}, {0, 0, 0});
  sunAlong({1, -0.2f, 0.3f});  // from the left: the shade falls off across the ball
  GameObject& ball = f.addMesh("Ball", Mesh::sphere(1, 10), Material::make({0.5f, 0.5f, 0.5f}, true), {0, 0, 0});
  // Steps in shade between neighbours along the middle row of the ball: a smooth gradient
  // moves a few hundredths per pixel, a facet edge far more.
  auto steps = [](const Image& img, int& big) {
    float largest = 0;
    big = 0;
    for (int x = 135; x < 185; ++x) {
      float step = std::fabs(brightness(img.at(x, 90)) - brightness(img.at(x + 1, 90)));
      largest = std::max(largest, step);
      if (step > 0.05f) ++big;
    }
    return largest;
  };
  Image flat = f.frame();
  flat.save(std::string("render_flat_") + (GetParam() ? "gles" : "gl"));
  int flatEdges = 0;
  float flatLargest = steps(flat, flatEdges);
  ball.getComponent<MeshRenderer>()->material = Material::make({0.5f, 0.5f, 0.5f}, false);
  Image smooth = f.frame();
  smooth.save(std::string("render_smooth_") + (GetParam() ? "gles" : "gl"));
  int smoothEdges = 0;
  float smoothLargest = steps(smooth, smoothEdges);
  EXPECT_GE(flatEdges, 2) << "facet edges across the ball";
  EXPECT_GT(flatLargest, 0.1f);
  EXPECT_EQ(smoothEdges, 0);
  EXPECT_LT(smoothLargest, 0.05f);
}

TEST_P(Screenshot, TextWithPortugueseAccentsRenders) {
  f.addCamera({0, 1, -5}, {0, 1, 0});
  Rect box{20, 60, 280, 60};
  Image blank = f.frame();
  f.renderer().drawText("Gráfico: Médio", box, 32, Color::white(), TextAlign::MiddleCenter);
  Image accented = f.frame();
  f.renderer().drawText("Grafico: Medio", box, 32, Color::white(), TextAlign::MiddleCenter);
  Image plain = f.frame();
  accented.save(std::string("render_text_") + (GetParam() ? "gles" : "gl"));
  EXPECT_GT(accented.differingPixels(blank, box), 300);
  EXPECT_EQ(accented.differingPixels(blank, {0, 0, 320, 50}), 0) << "text drawn outside its box";
  // The accents sit above the letters: the two texts differ there and only a little elsewhere.
  EXPECT_GT(accented.differingPixels(plain, box), 20);
  Vec2 m = f.renderer().measureText("Gráfico: Médio", 32);
  EXPECT_GT(m.x, 150);
  EXPECT_NEAR(m.x, f.renderer().measureText("Grafico: Medio", 32).x, 1.0f);
}

TEST_P(Screenshot, ShapesAndTexturedRectsDrawInCallOrder) {
  f.addCamera({0, 1, -5}, {0, 1, 0});
  auto tex = Texture::checker(16, 2, {1, 0, 0, 1}, {0, 0, 1, 1});
  tex->filterLinear = false;
  f.renderer().drawRect({10, 10, 100, 100}, Color::white(), tex.get());
  f.renderer().drawCircle({200, 60}, 40, {0, 1, 0, 1});
  f.renderer().drawRect({180, 40, 40, 40}, {1, 1, 0, 1}, nullptr, 10);  // over the circle
  Image img = f.frame();
  Color q1 = img.average({15, 15, 30, 30}), q2 = img.average({65, 15, 30, 30});
  EXPECT_GT(q1.r, 0.9f);
  EXPECT_GT(q2.b, 0.9f);
  Color circle = img.average({200, 95, 4, 4});
  EXPECT_GT(circle.g, 0.9f);
  Color overlay = img.average({198, 58, 4, 4});
  EXPECT_GT(overlay.r, 0.9f);
  EXPECT_GT(overlay.g, 0.9f);
  Color corner = img.at(181, 41);  // outside the 10-pixel rounded corner
  EXPECT_LT(corner.r, 0.5f);
}

// Plain shapes and textured items draw with different programs, batched by kind: a shape over a
// textured item stays over it, though an earlier shape could have taken it into its draw.
TEST_P(Screenshot, ShapeOverATexturedRectStaysOnTopOfIt) {
  f.addCamera({0, 1, -5}, {0, 1, 0});
  auto blue = Texture::checker(4, 2, {0, 0, 1, 1}, {0, 0, 1, 1});
  f.renderer().drawRect({20, 20, 100, 100}, {1, 0, 0, 1});
  f.renderer().drawRect({20, 20, 50, 100}, Color::white(), blue.get());
  f.renderer().drawRect({40, 40, 20, 20}, {0, 1, 0, 1});
  f.renderer().drawRect({200, 20, 40, 40}, {1, 1, 0, 1});  // apart from all: may join the first draw
  Image img = f.frame();
  Color over = img.average({45, 45, 10, 10}), textured = img.average({25, 90, 10, 10});
  Color under = img.average({100, 90, 10, 10}), apart = img.average({210, 30, 10, 10});
  EXPECT_GT(over.g, 0.9f);
  EXPECT_LT(over.b, 0.1f) << "the green square lies over the blue rectangle";
  EXPECT_GT(textured.b, 0.9f);
  EXPECT_GT(under.r, 0.9f);
  EXPECT_GT(apart.r, 0.9f);
  EXPECT_GT(apart.g, 0.9f);
}

// A generated texture's pixels go once it is drawn from a material; its GL copy stays while
// the texture lives, however long it goes unseen (the cache deletes copies unused for 300
// frames, which could not be made again).
TEST_P(Screenshot, DrawnWorldTextureKeepsItsLookWithoutItsPixels) {
  f.addCamera({0, 0, -3}, {0, 0, 0});
  RenderSettings& rs = RenderSettings::of(f.world());
  rs.fog = false;
  MaterialPtr m = Material::make(Color::white());
  m->unlit = true;
  m->texture = Texture::checker(16, 1, {1, 0, 0, 1}, {1, 0, 0, 1});
  ASSERT_TRUE(m->texture->gpuOnly);
  GameObject& quad = f.addMesh("Quad", Mesh::box({4, 4, 0.1f}), m, {0, 0, 0});
  Color first = f.frame().average({140, 70, 40, 40});
  EXPECT_GT(first.r, 0.9f);
  EXPECT_LT(first.g, 0.1f);
  EXPECT_TRUE(m->texture->rgba.empty()) << "the CPU copy was kept after the upload";
  quad.setActive(false);
  for (int i = 0; i < 400; ++i) f.frame();
  quad.setActive(true);
  Color later = f.frame().average({140, 70, 40, 40});
  EXPECT_GT(later.r, 0.9f);
  EXPECT_LT(later.g, 0.1f) << "drawn white: the GL copy went with the pixels";
}

// An alpha-only texture (the glyph atlas's kind) tints as white with its alpha.
TEST_P(Screenshot, AlphaOnlyTextureDrawsAsWhiteWithItsAlpha) {
  f.addCamera({0, 1, -5}, {0, 1, 0});
  auto mask = Texture::create(2, 1, Texture::Format::Alpha8);
  mask->filterLinear = false;
  mask->rgba = {255, 0};
  f.renderer().drawRect({0, 0, 320, 180}, {0, 0, 0, 1});
  f.renderer().drawRect({20, 40, 200, 100}, {1, 0.2f, 0.1f, 1}, mask.get());
  Image img = f.frame();
  Color covered = img.average({40, 60, 60, 60}), clear = img.average({140, 60, 60, 60});
  EXPECT_GT(covered.r, 0.95f);
  EXPECT_NEAR(covered.g, 0.2f, 0.03f);
  EXPECT_LT(clear.r, 0.05f) << "alpha 0 lets the black show";
}

TEST_P(Screenshot, HighestDepthEnabledCameraRenders) {
  Camera& low = f.addCamera({0, 1, -5}, {0, 1, 0});
  low.drawSky = false;
  low.backgroundColor = {1, 0, 0, 1};
  Camera& high = f.addCamera({0, 1, -5}, {0, 1, 0});
  high.drawSky = false;
  high.backgroundColor = {0, 0, 1, 1};
  high.depth = 1;
  Image a = f.frame();
  EXPECT_GT(a.average({0, 0, 320, 180}).b, 0.9f);
  EXPECT_EQ(f.renderer().activeCamera(), &high);
  high.setEnabled(false);
  Image b = f.frame();
  EXPECT_GT(b.average({0, 0, 320, 180}).r, 0.9f);
}

TEST_P(Screenshot, MaterialColourChangesAtRunTime) {
  f.addCamera({0, 0, -4}, {0, 0, 0});
  sunAlong({0.3f, -0.5f, 1});
  auto mat = Material::make({0.9f, 0.1f, 0.1f});
  mat->unlit = true;
  f.addMesh("Box", Mesh::box({2, 2, 2}), mat, {0, 0, 0});
  Color before = f.frame().average({155, 85, 10, 10});
  mat->color = {0.1f, 0.1f, 0.9f, 1};
  Color after = f.frame().average({155, 85, 10, 10});
  EXPECT_GT(before.r, 0.8f);
  EXPECT_GT(after.b, 0.8f);
  EXPECT_LT(after.r, 0.2f);
}

// A plain colour and the same colour through a white texture are two variants of the lit
// program; they give the same pixels, solid and see-through, in sun and in shadow.
TEST_P(Screenshot, PlainAndWhiteTexturedSurfacesOfOneColourLookTheSame) {
  f.addCamera({2, 3, -5}, {0, 0.5f, 0});
  sunAlong({0.4f, -1, 0.6f}, LightShadows::Hard);
  auto ground = Material::make({0.5f, 0.6f, 0.4f});
  f.addMesh("Ground", Mesh::plane(20, 20), ground, {0, 0, 0});
  auto paint = Material::make({0.8f, 0.4f, 0.2f});
  f.addMesh("Box", Mesh::box({1, 1, 1}), paint, {0, 0.5f, 0});
  auto glass = Material::make({0.3f, 0.5f, 0.9f, 0.5f});
  glass->transparent = true;
  f.addMesh("Pane", Mesh::box({3, 1.5f, 0.1f}), glass, {-0.5f, 0.75f, -1.5f});
  const Image plain = f.frame();
  plain.save(std::string("render_plain_colours_") + (GetParam() ? "gles" : "gl"));
  TexturePtr white = Texture::checker(8, 2, Color::white(), Color::white());
  for (Material* m : {ground.get(), paint.get(), glass.get()}) m->texture = white;
  const Image textured = f.frame();
  ASSERT_EQ(plain.width, textured.width);
  EXPECT_EQ(textured.differingPixels(plain, {0, 0, 320, 180}, 2.5f / 255), 0);
  // The pane is drawn, and blended: over the ground, its colour lies between the two.
  const Color seen = plain.average({105, 100, 6, 6});
  EXPECT_GT(seen.b, seen.r + 0.1f) << "no pane in front of the ground";
}

// The first frame draws plain colours and plain shapes with programs of the textured kind; their
// own are drawn once, with no pixel, when the shaders are prepared right after it (as the game
// does): it looks the same as the frames after it.
TEST_P(Screenshot, FirstFrameLooksLikeTheNext) {
  QualitySettings::of(f.world()).setQualityLevel(1);
  RenderSettings::of(f.world()).clouds = false;  // they drift from frame to frame
  f.addCamera({2, 3, -5}, {0, 0.5f, 0});
  sunAlong({0.4f, -1, 0.6f}, LightShadows::Hard);
  auto grass = Material::make(Color::white());
  grass->texture = Texture::checker(16, 2, Color::white(), {0.5f, 0.6f, 0.4f, 1});
  f.addMesh("Ground", Mesh::plane(20, 20), grass, {0, 0, 0});
  f.addMesh("Box", Mesh::box({1, 1, 1}), Material::make({0.8f, 0.4f, 0.2f}), {0, 0.5f, 0});
  auto glow = Material::make({1, 1, 0.5f});
  glow->unlit = true;
  f.addMesh("Lamp", Mesh::sphere(0.3f, 8), glow, {1.5f, 1, 0});
  auto glass = Material::make({0.3f, 0.5f, 0.9f, 0.5f});
  glass->transparent = true;
  f.addMesh("Pane", Mesh::box({3, 1.5f, 0.1f}), glass, {-0.5f, 0.75f, -1.5f});
  auto hud = [&] {
    f.renderer().drawRect({10, 10, 120, 30}, {0, 0, 0, 0.6f}, nullptr, 8);
    f.renderer().drawText("VOLTA 1/3", {14, 14, 112, 22}, 18, Color::white(), TextAlign::MiddleLeft);
    f.renderer().drawCircle({280, 140}, 25, {1, 0.8f, 0, 0.9f});
    f.renderer().drawRect({250, 20, 50, 50}, {0.2f, 0.9f, 0.3f, 1});
  };
  hud();
  const Image first = f.frame();
  first.save(std::string("render_first_frame_") + (GetParam() ? "gles" : "gl"));
  EXPECT_TRUE(f.renderer().prepareShaders());
  hud();
  const Image second = f.frame();
  ASSERT_EQ(first.width, second.width);
  EXPECT_EQ(second.differingPixels(first, {0, 0, 320, 180}, 1.5f / 255), 0);
  EXPECT_GT(first.average({280, 140}, 4).r, 0.9f) << "no circle";
}

TEST_P(Screenshot, ThousandsOfSharedBoxesDrawInAFewCalls) {
  f.addCamera({0, 30, -30}, {0, 0, 20});
  sunAlong({0.3f, -1, 0.4f});
  MeshPtr a = Mesh::box({1, 1, 1}), b = Mesh::box({0.5f, 2, 0.5f});
  MaterialPtr mats[] = {Material::make({1, 0.5f, 0.2f}), Material::make({0.2f, 0.5f, 1}), Material::make({0.9f, 0.9f, 0.2f}),
                        Material::make({0.6f, 0.3f, 0.8f})};
  for (int i = 0; i < 2000; ++i)
    f.addMesh("Crate", (i & 1) ? a : b, mats[i % 4], {static_cast<float>(i % 50) - 25, 0.5f, static_cast<float>(i / 50)});
  f.frame();
  const RenderStats& s = f.renderer().stats();
  EXPECT_GT(s.objects, 500);
  EXPECT_LE(s.drawCalls, 24) << "8 mesh-material pairs, drawn once in the shadow map and once in view";
}

TEST_P(Screenshot, LevelsOfDetailHandOverAtTheirDistance) {
  Camera& cam = f.addCamera({0, 1, -10}, {0, 1, 0});
  cam.drawSky = false;
  cam.backgroundColor = {0, 0, 0, 1};
  auto red = Material::make({1, 0, 0});
  auto blue = Material::make({0, 0, 1});
  red->unlit = blue->unlit = true;
  GameObject& nearLook = f.addMesh("Perto", Mesh::box({2, 2, 2}), red, {0, 1, 0});
  GameObject& farLook = f.addMesh("Longe", Mesh::box({2, 2, 2}), blue, {0, 1, 0});
  nearLook.getComponent<MeshRenderer>()->visibleTo = 20;
  farLook.getComponent<MeshRenderer>()->visibleFrom = 20;
  struct Case {
    float distance;
    bool red, blue;
  };
  for (const Case& c : {Case{10, true, false}, Case{19.9f, true, false}, Case{20.1f, false, true}, Case{40, false, true}}) {
    cam.transform().setPosition({0, 1, -c.distance});
    const Color centre = f.frame().average({158, 88, 4, 4});
    EXPECT_EQ(centre.r > 0.5f, c.red) << c.distance;
    EXPECT_EQ(centre.b > 0.5f, c.blue) << c.distance;
    EXPECT_EQ(f.renderer().stats().objects, 1) << "exactly one level drawn at " << c.distance;
  }
}

TEST_P(Screenshot, SkinnedMeshFollowsItsBone) {
  Camera& cam = f.addCamera({0, 0, -8}, {0, 0, 0});
  GameObject& bone = f.scene().createObject("Bone");
  auto mesh = Mesh::box({1, 1, 1});
  mesh->boneWeights.assign(mesh->positions.size(), BoneWeight{});
  auto mat = Material::make({1, 1, 1});
  mat->unlit = true;
  GameObject& body = f.scene().createObject("Body");
  auto& skin = body.addComponent<SkinnedMeshRenderer>();
  skin.mesh = mesh;
  skin.material = mat;
  skin.bones = {Ref<GameObject>(&bone)};
  skin.bindPose();
  bone.transform().setPosition({2, 0, 0});
  Image img = f.frame();
  Vec3 moved = cam.worldToScreenPoint({2, 0, 0}, size());
  Vec3 rest = cam.worldToScreenPoint({0, 0, 0}, size());
  EXPECT_GT(brightness(img.average({moved.x, moved.y}, 3)), 0.95f);
  EXPECT_LT(brightness(img.average({rest.x, rest.y}, 3)), 0.9f);
}

TEST_P(Screenshot, ParticlesAndWorldTextShowUp) {
  f.addCamera({0, 1, -6}, {0, 1, 0});
  RenderSettings::of(f.world()).sun = false;
  Image before = f.frame();
  GameObject& fx = f.scene().createObject("Sparks");
  fx.transform().setPosition({-1.5f, 1, 0});
  ParticleSettings s = ParticleSettings::sparks();
  s.startSize = s.endSize = 0.4f;
  s.gravity = {};
  s.speed = 0.1f;
  s.lifetime = 5;
  s.burst = 40;
  fx.addComponent<ParticleSystem>(s).playOnStart = true;
  GameObject& sign = f.scene().createObject("Sign");
  sign.transform().setPosition({1.5f, 1, 0});
  auto& text = sign.addComponent<TextMesh>("Olá");
  text.characterSize = 1.0f;
  text.color = {1, 0, 1, 1};
  f.frame();
  Image after = f.frame();
  after.save(std::string("render_effects_") + (GetParam() ? "gles" : "gl"));
  EXPECT_GT(after.differingPixels(before, {0, 0, 160, 180}), 50) << "particles";
  EXPECT_GT(after.differingPixels(before, {160, 0, 160, 180}), 50) << "world text";
}

TEST_P(Screenshot, BadMeshIsSkippedWithALogLine) {
  f.addCamera({0, 0, -4}, {0, 0, 0});
  auto bad = std::make_shared<Mesh>();
  bad->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  bad->indices = {0, 1, 7};
  f.addMesh("Bad", bad, Material::make({1, 0, 0}), {0, 0, 0});
  log::memory().clear();
  f.frame();
  f.frame();
  EXPECT_EQ(log::memory().count("past the 3 vertices"), 1);
}

TEST_P(Screenshot, ResizingToZeroAndBackKeepsRendering) {
  f.addCamera({0, 0, 0}, {0, 10, 10});
  f.window().resize(0, 0);
  f.frame();
  f.renderer().drawText("x", {0, 0, 10, 10}, 12, Color::white(), TextAlign::UpperLeft);
  f.frame();
  f.window().resize(200, 100);
  Image img = f.frame();
  EXPECT_EQ(img.width, 200);
  EXPECT_EQ(img.height, 100);
  EXPECT_GT(img.average({0, 0, 200, 20}).b, 0.5f) << "sky drawn after growing again";
}

TEST_P(Screenshot, DevOverlayDrawsOnlyWhenShown) {
  f.addCamera({0, 0, 0}, {0, 10, 10});
  Image hidden = f.frame();
  DevOverlay::toggle();
  f.frame();
  Image shown = f.frame();
  DevOverlay::toggle();
  Image again = f.frame();
  EXPECT_GT(shown.differingPixels(hidden, {0, 0, 160, 90}), 200);
  EXPECT_EQ(again.differingPixels(hidden, {0, 0, 320, 180}), 0);
  EXPECT_FALSE(DevOverlay::processEvent(nullptr));
}

INSTANTIATE_TEST_SUITE_P(Render, Screenshot, ::testing::Bool(), contextName);

}  // namespace
}  // namespace platform::test
