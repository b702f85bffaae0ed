// The renderer's CPU-side parts: generated textures, UTF-8 and the font, particles, quality
// levels and skinning.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/render/Font.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/World.hpp"

namespace platform {
namespace {

// The weights add up to 1, so white gives 1 and black 0, and thresholds below can be read as
// fractions of full brightness.
float luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

TEST(GeneratedTextures, AreSharedWhileHeldAndTile) {
  TexturePtr a = Texture::grass(64, 3);
  TexturePtr b = Texture::grass(64, 3);
  TexturePtr other = Texture::grass(64, 4);
  // This compares the pointers: the same size and seed must yield the very same object while one
  // is held, and another seed a different one.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, other);
  EXPECT_TRUE(a->repeat);
  EXPECT_TRUE(a->mipmaps);
  // Opposite edges continue each other: the step across the seam is like a step inside.
  TexturePtr n = Texture::noise(64, 4, Color::black(), Color::white(), 9);
  // Both sums run over 64 rows: one over the step from the last column to the first, the other
  // over a step between two middle columns. The 0.5 allows under 0.01 a row, so that a very smooth
  // texture does not fail on tiny differences.
  float seam = 0, inside = 0;
  for (int y = 0; y < 64; ++y) {
    seam += std::fabs(luma(n->pixel(63, y)) - luma(n->pixel(0, y)));
    inside += std::fabs(luma(n->pixel(31, y)) - luma(n->pixel(32, y)));
  }
  EXPECT_LT(seam, inside * 2 + 0.5f);
}

TEST(GeneratedTextures, AsphaltHasLaneMarkingsWhereAsked) {
  TexturePtr t = Texture::asphalt(256, 2, 1);
  // Two lanes: edge lines at 4 % and 96 %, a dashed centre line at 50 %.
  float edge = luma(t->pixel(static_cast<int>(0.04f * 256), 10));
  // Column 69 lies between the edge line at column 10 and the centre line at 128, so it shows bare
  // asphalt to compare with.
  float lane = luma(t->pixel(static_cast<int>(0.27f * 256), 10));
  // Row 20 is about 8 % of the way down and falls on the dash; row 200 is at 78 % and falls in the
  // gap.
  float dash = luma(t->pixel(128, 20));
  float gap = luma(t->pixel(128, 200));  // past the first 55 % of the dash period
  EXPECT_GT(edge, lane + 0.3f);
  EXPECT_GT(dash, lane + 0.4f);
  EXPECT_LT(gap, lane + 0.15f);
  // With no lanes the spot that held the dash above must stay dark.
  TexturePtr plain = Texture::asphalt(256, 0, 1);
  EXPECT_LT(luma(plain->pixel(128, 20)), 0.45f);
}

TEST(GeneratedTextures, CheckerAndBadSizes) {
  // Two cells across 8 pixels make each 4 wide; one step along an axis changes the colour and a
  // step along both changes it back.
  TexturePtr c = Texture::checker(8, 2, Color::black(), Color::white());
  EXPECT_EQ(c->pixel(0, 0), Color::black());
  EXPECT_EQ(c->pixel(4, 0), Color::white());
  EXPECT_EQ(c->pixel(4, 4), Color::black());
  log::memory().clear();
  TexturePtr big = Texture::concrete(100000, 2);
  EXPECT_EQ(big->width, 2048);
  EXPECT_TRUE(log::memory().contains("out of 4..2048"));
  // A zero width is raised to 1 and the height is kept, which leaves 1 x 5 pixels of 4 bytes.
  TexturePtr made = Texture::create(0, 5);
  EXPECT_EQ(made->width, 1);
  EXPECT_EQ(made->rgba.size(), 5u * 4u);
}

TEST(GeneratedTextures, CarryTheirMipChainMadeAheadUntilCopiedOrEdited) {
  TexturePtr t = Texture::dirt(16, 4);
  ASSERT_TRUE(t->mipLevelsCurrent());
  ASSERT_EQ(t->mipLevels.size(), 4u);  // 8, 4, 2, 1
  // Level 1 from the pixels themselves: the rounded mean of each 2x2 block.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        // d walks the 2x2 block, d / 2 giving the row and d % 2 the column. For x = 3, y = 1, d =
        // 3 that is row 3, column 7, so the pixel starts at byte (3 * 16 + 7) * 4 = 220.
        for (int d = 0; d < 4; ++d) sum += t->rgba[((y * 2 + d / 2) * 16 + x * 2 + d % 2) * 4 + c];
        // Adding 2 before the division rounds to the nearest value: a sum of 5 gives 1 and a sum
        // of 6 gives 2.
        ASSERT_EQ(t->mipLevels[0][(y * 8 + x) * 4 + c], (sum + 2) / 4) << x << "," << y << "," << c;
      }
  EXPECT_EQ(t->mipLevels.back().size(), 4u);
  Texture copy = *t;
  EXPECT_FALSE(copy.mipLevelsCurrent()) << "a copy may be edited: its chain is filtered afresh";
  copy.buildMipLevels();
  EXPECT_TRUE(copy.mipLevelsCurrent());
  copy.fill(Color::white());
  EXPECT_FALSE(copy.mipLevelsCurrent());
  // Odd sizes repeat the edge pixel: a 3x1 row of 0, 100, 200 halves to (0+100+0+100+2)/4.
  std::vector<uint8_t> row = {0, 100, 200};
  int w = 3, h = 1;
  // The size is passed by reference and comes back halved, with 1 as its least value. The 200
  // takes no part, since one output column covers only the first two pixels.
  std::vector<uint8_t> half = Texture::halveLevel(row, w, h, 1);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(h, 1);
  ASSERT_EQ(half.size(), 1u);
  EXPECT_EQ(half[0], 50);
}

TEST(Texture, AlphaOnlyKeepsOneBytePerPixelAndReadsAsWhite) {
  TexturePtr t = Texture::create(4, 2, Texture::Format::Alpha8);
  EXPECT_EQ(t->bytesPerPixel(), 1);
  EXPECT_EQ(t->rgba.size(), 8u);
  EXPECT_EQ(t->pixel(1, 1), Color(1, 1, 1, 0));
  t->setPixel(1, 1, {0.2f, 0.4f, 0.6f, 1});
  // Pixel (1,1) of a texture 4 wide is byte 1 * 4 + 1 = 5, as there is one byte per pixel.
  EXPECT_EQ(t->rgba[5], 255);
  EXPECT_EQ(t->pixel(1, 1), Color(1, 1, 1, 1)) << "colour dropped, alpha kept";
  t->setPixel(9, 9, Color::white());  // outside: ignored
  uint32_t v = t->version;
  t->fill({0, 0, 0, 0.5f});
  EXPECT_GT(t->version, v);
  EXPECT_EQ(t->rgba.size(), 8u);
  // 0.5 * 255 is 127.5, which must round up and not be cut off to 127.
  for (uint8_t b : t->rgba) EXPECT_EQ(b, 128);
}

struct Utf8Case {
  const char* bytes;
  std::u32string expected;
  bool malformed;
};

// A bad sequence yields one replacement per byte here, two for the overlong form and three for the
// surrogate, and decoding goes on at the next byte, so the z after 0xFF survives.
TEST(Utf8, DecodesPortugueseAndReplacesBadBytes) {
  const Utf8Case cases[] = {
      {"Gráfico: Médio", U"Gráfico: Médio", false},
      {"ãõçÁÉÍÓÚâêôà", U"ãõçÁÉÍÓÚâêôà", false},
      {"R$ 1.250", U"R$ 1.250", false},
      {"\xE2\x82\xAC", U"\u20AC", false},
      {"\xF0\x9F\x8F\x8D", U"\U0001F3CD", false},
      {"a\xC3", U"a\uFFFD", true},             // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD", true},     // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", true},  // surrogate
      {"\xFFz", U"\uFFFDz", true},
  };
  for (const Utf8Case& c : cases) {
    // Reset for each case, so that a flag raised by one cannot pass for the result of the next.
    bool bad = false;
    std::vector<char32_t> out = decodeUtf8(c.bytes, &bad);
    EXPECT_EQ(std::u32string(out.begin(), out.end()), c.expected) << c.bytes;
    EXPECT_EQ(bad, c.malformed) << c.bytes;
  }
}

TEST(Font, HasEveryPortugueseAccent) {
  auto font = Font::defaultFont();
  ASSERT_TRUE(font);
  const Font::Glyph replacement = font->glyph(0xFFFD);
  for (char32_t cp : std::u32string(U"áàâãéêíóôõúüçÁÀÂÃÉÊÍÓÔÕÚÜÇ")) {
    const Font::Glyph& g = font->glyph(cp);
    EXPECT_TRUE(g.visible);
    // A character missing from the font would show the replacement glyph, which is recognised by
    // its place in the atlas.
    EXPECT_FALSE(g.u0 == replacement.u0 && g.v0 == replacement.v0) << "U+" << std::hex << static_cast<int>(cp);
    // Accents reach above the height of a plain lower-case letter (the cedilla hangs below).
    if (cp >= U'a' && cp != U'ç') {
      // y grows downwards, so a smaller y0 is higher. Accented capitals start at U+00C0, above
      // U'a', so they pass the condition too and must also rise above the plain letter.
      EXPECT_LT(g.y0, font->glyph(U'a').y0 - 0.05f);
    }
  }
  // The width is that of the widest line, here two equal ones, and the height grows by a full line
  // for each line.
  Vec2 one = font->measure("Médio", 20), two = font->measure("Médio\nMédio", 20);
  EXPECT_NEAR(one.x, two.x, 1e-3f);
  EXPECT_NEAR(two.y, one.y * 2, 1e-3f);
}

TEST(Font, MissingFileNamesTheFile) {
  log::memory().clear();
  EXPECT_EQ(Font::load("/nonexistent/Fonte.ttf"), nullptr);
  EXPECT_TRUE(log::memory().contains("/nonexistent/Fonte.ttf"));
}

class Particles : public ::testing::Test {
 protected:
  Particles() {
    GameObject& g = world.scene().createObject("Fx");
    g.transform().setPosition({0, 1, 0});
    g.transform().setEulerAngles({-90, 0, 0});  // forward turned to point up
    ps = &g.addComponent<ParticleSystem>();
  }
  World world;
  ParticleSystem* ps;
};

TEST_F(Particles, PlayEmitsStopEndsEmissionAndParticlesDie) {
  ps->settings.emissionRate = 100;
  ps->settings.burst = 5;
  ps->settings.lifetime = 0.5f;
  ps->settings.lifetimeVariation = 0;
  ps->settings.gravity = {};
  EXPECT_FALSE(ps->isPlaying());
  ps->play();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->aliveCount(), 5);
  ps->simulate(0.1f);
  EXPECT_EQ(ps->aliveCount(), 15);
  ps->stop();
  EXPECT_FALSE(ps->isPlaying());
  ps->simulate(0.1f);
  EXPECT_EQ(ps->aliveCount(), 15);
  ps->simulate(0.45f);
  EXPECT_EQ(ps->aliveCount(), 0);
}

TEST_F(Particles, MoveAlongForwardUnderGravityAndFade) {
  ps->settings = ParticleSettings::sparks();
  // The random parts and the drag are switched off, so that the velocity can be worked out: 0.2 s
  // of gravity takes 1.962 off the starting speed.
  ps->settings.spreadAngle = 0;
  ps->settings.speedVariation = 0;
  ps->settings.drag = 0;
  ps->settings.emitterRadius = 0;
  ps->emit(1);
  ASSERT_EQ(ps->aliveCount(), 1);
  const auto& p = ps->particles()[0];
  EXPECT_NEAR(p.velocity.y, ps->settings.speed, 1e-3f);
  ps->simulate(0.2f);
  // Fetched again instead of read through p, which refers into a list that simulate may change.
  EXPECT_NEAR(ps->particles()[0].velocity.y, ps->settings.speed - 9.81f * 0.2f, 1e-3f);
  EXPECT_LT(ps->colorOf(ps->particles()[0]).a, ps->settings.startColor.a);
}

TEST_F(Particles, OneShotStopsAfterItsDurationAndCopiesStartEmpty) {
  ps->settings.loop = false;
  ps->settings.duration = 0.3f;
  ps->settings.emissionRate = 50;
  ps->play();
  // Ten steps make 0.5 s, well past the duration of 0.3 s.
  for (int i = 0; i < 10; ++i) ps->simulate(0.05f);
  EXPECT_FALSE(ps->isPlaying());
  ps->play();
  ps->simulate(0.1f);
  ParticleSystem copy(*ps);
  EXPECT_GT(ps->aliveCount(), 0);
  // A copy takes over the settings and the playing state but none of the live particles.
  EXPECT_EQ(copy.aliveCount(), 0);
  EXPECT_TRUE(copy.isPlaying());
  EXPECT_EQ(copy.settings.duration, 0.3f);
}

TEST_F(Particles, RespectTheCap) {
  ps->settings.maxParticles = 10;
  ps->emit(100);
  EXPECT_EQ(ps->aliveCount(), 10);
}

TEST(Quality, SixLevelsClampedAndAntiAliasingDeferred) {
  QualitySettings q;
  ASSERT_EQ(QualitySettings::names().size(), 6u);
  EXPECT_EQ(QualitySettings::names().front(), "Very Low");
  EXPECT_EQ(QualitySettings::names().back(), "Ultra");
  q.setQualityLevel(0);
  EXPECT_EQ(q.current().shadowResolution, 0);
  EXPECT_EQ(q.antiAliasing(), AntiAliasing::None);
  // The false puts off the anti-aliasing change while the rest of the level applies at once. The
  // next call asks for the same level 5 and must still apply it, so setQualityLevel cannot return
  // early when the level is unchanged.
  q.setQualityLevel(5, false);
  EXPECT_EQ(q.qualityLevel(), 5);
  EXPECT_EQ(q.current().shadowResolution, 2048);
  EXPECT_EQ(q.antiAliasing(), AntiAliasing::None) << "deferred";
  q.setQualityLevel(5);
  EXPECT_EQ(q.antiAliasing(), AntiAliasing::Msaa4);
  for (int level = 0; level < 6; ++level) {
    q.setQualityLevel(level);
    EXPECT_EQ(q.antiAliasing() != AntiAliasing::None, level >= 2) << level;
    // One shadow cascade at the low levels, two at medium, three from high up.
    if (level > 0) {
      EXPECT_EQ(q.current().shadowCascades, std::min(level, 3)) << level;
    }
    if (level > 0) {
      EXPECT_GE(q.current().drawDistance, QualitySettings::levels()[static_cast<size_t>(level - 1)].drawDistance);
    }
  }
  log::memory().clear();
  q.setQualityLevel(9);
  EXPECT_EQ(q.qualityLevel(), 5);
  EXPECT_TRUE(log::memory().contains("out of 0..5"));
}

// The level is chosen from words in the driver's description. A renderer that is not recognised
// gets 3, and only software ones get 1, which the second check relies on.
TEST(Quality, SuggestsALowerLevelForSoftwareRasterisers) {
  const std::pair<const char*, int> cases[] = {
      {"OpenGL 3.3 core (llvmpipe (LLVM 15.0.6, 256 bits))", 1},
      {"OpenGL ES 3.0 (SwiftShader Device (Subzero))", 1},
      {"OpenGL ES 3.0 (Mali-G57 MC2)", 3},
      {"", 3},
  };
  for (const auto& [renderer, level] : cases) {
    EXPECT_EQ(QualitySettings::suggestedLevel(renderer), level) << renderer;
    EXPECT_EQ(QualitySettings::isSoftwareRasteriser(renderer), level == 1) << renderer;
  }
}

// A column of three vertices at heights 0, 1 and 2, bound to the root, half to each bone, and to
// the tip. toRoot is left at its defaults and toTip sets only its bones, so both rely on a default
// BoneWeight putting full weight on the first slot, with bone 0 in it.
class Skinning : public ::testing::Test {
 protected:
  Skinning() {
    root = &world.scene().createObject("Root");
    tip = &world.scene().createObject("Tip", root);
    tip->transform().setLocalPosition({0, 1, 0});
    GameObject& body = world.scene().createObject("Body");
    skin = &body.addComponent<SkinnedMeshRenderer>();
    auto m = std::make_shared<Mesh>();
    m->positions = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}};
    m->normals = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    m->indices = {0, 1, 2};
    BoneWeight toRoot, half, toTip;
    toTip.bones = {1, 0, 0, 0};
    half.bones = {0, 1, 0, 0};
    half.weights = {0.5f, 0.5f, 0, 0};
    m->boneWeights = {toRoot, half, toTip};
    skin->mesh = m;
    skin->bones = {Ref<GameObject>(root), Ref<GameObject>(tip)};
    // Records the bones' present pose as the rest pose, so it has to come after the bones are
    // placed and listed.
    skin->bindPose();
  }
  World world;
  GameObject* root;
  GameObject* tip;
  SkinnedMeshRenderer* skin;
  std::vector<Vec3> pos, nor;
};

TEST_F(Skinning, VerticesFollowTheirBonesByWeight) {
  ASSERT_TRUE(skin->skin(pos, nor));
  EXPECT_NEAR(pos[2].y, 2, 1e-5f) << "rest pose unchanged";
  tip->transform().setLocalRotation(Quat::euler(0, 0, 90));  // the tip turns about its own origin at y = 1
  root->transform().setPosition({5, 0, 0});
  ASSERT_TRUE(skin->skin(pos, nor));
  EXPECT_NEAR(pos[0].x, 5, 1e-4f);
  EXPECT_NEAR(pos[0].y, 0, 1e-4f);
  // Vertex 2 is 1 m above the tip; turned 90 degrees about Z it lies 1 m to the side.
  EXPECT_NEAR(Vec3::distance(pos[2], tip->transform().position()), 1.0f, 1e-4f);
  EXPECT_NEAR(pos[2].y, 1.0f, 1e-4f);
  EXPECT_NEAR(nor[2].length(), 1.0f, 1e-4f);
  // Vertex 1 sits exactly on the tip's origin, so the tip's turn does not move it: both bones put
  // it at (5, 1, 0), and so does their blend.
  EXPECT_NEAR(pos[1].x, 5, 1e-4f) << "half and half of two bones that agree at y = 1";
}

TEST_F(Skinning, DestroyedBoneKeepsRestPoseAndMismatchIsRefusedOnce) {
  // The root moves so that the two outcomes differ: a vertex that went on following the root
  // through its lost child would end at x = 3 and not 0.
  root->transform().setPosition({3, 0, 0});
  world.scene().destroy(*tip);
  world.frame(0.02f);
  ASSERT_TRUE(skin->skin(pos, nor));
  EXPECT_NEAR(pos[2].x, 0, 1e-4f) << "vertex of the destroyed bone stays where it was bound";
  EXPECT_NEAR(pos[0].x, 3, 1e-4f);
  // Leaves one bind pose for two bones. Both calls must refuse, but the message may appear only
  // once, so that skinning repeated frame after frame does not flood the log.
  skin->bindPoses.pop_back();
  log::memory().clear();
  EXPECT_FALSE(skin->skin(pos, nor));
  EXPECT_FALSE(skin->skin(pos, nor));
  EXPECT_EQ(log::memory().count("bind poses and bones differ"), 1);
}

}  // namespace
}  // namespace platform
