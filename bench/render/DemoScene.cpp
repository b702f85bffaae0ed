/*
 * Fills a Scene with one of two fixed layouts for the renderer: a street with a bike, particles, a
 * sign and a HUD, or a field of a chosen number of crates. Both go through the same helper, which
 * creates an object, places it and gives it a mesh and material that many objects may share.
 * Variation in size and angle comes from an integer hash, not a random generator, so a layout is
 * the same each time it is built. The builders only create objects; the HUD does its drawing
 * later, when its GUI callback runs.
 */
#include "DemoScene.hpp"

#include <cmath>

#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/World.hpp"

namespace platform {

namespace {

// Draws the overlay from the renderer service, looked up at each call; with no renderer in the
// world it draws nothing. Sizes are written for a screen 720 high and multiplied by u, so at 1440
// high the 300 x 64 panel becomes 600 x 128. The circles and the money label are measured from the
// right edge, so they keep their margin at other aspect ratios.
class DemoHud : public Component {
 public:
  void onGui() override {
    Renderer* r = world().service<Renderer>();
    if (!r) return;
    Vec2 s = r->screenSize();
    float u = s.y / 720.0f;
    r->drawRect({20 * u, 20 * u, 300 * u, 64 * u}, {0.08f, 0.1f, 0.14f, 0.75f}, nullptr, 14 * u);
    r->drawText("Gráfico: Médio", {20 * u, 20 * u, 300 * u, 64 * u}, 30 * u, Color::white(), TextAlign::MiddleCenter);
    r->drawCircle({s.x - 110 * u, s.y - 110 * u}, 70 * u, {1, 1, 1, 0.35f});
    r->drawCircle({s.x - 110 * u, s.y - 110 * u}, 30 * u, {1, 1, 1, 0.8f});
    r->drawRect({s.x - 360 * u, 24 * u, 150 * u, 56 * u}, {0.98f, 0.75f, 0.15f, 0.95f}, nullptr, 28 * u);
    r->drawText("R$ 1.250", {s.x - 360 * u, 24 * u, 150 * u, 56 * u}, 26 * u, {0.15f, 0.1f, 0.0f, 1},
                TextAlign::MiddleCenter);
  }
};

// Position and angles are local when a parent is given and world values otherwise, while the scale
// is local in both cases. The mesh and material pointers are taken by value and moved into the
// renderer, so a caller can pass the same ones again. The returned object lets the caller adjust
// its MeshRenderer, as the ground does to turn shadows off.
GameObject& place(Scene& scene, const char* name, MeshPtr mesh, MaterialPtr mat, Vec3 pos, Vec3 scale = Vec3::one(),
                  Vec3 euler = {}, GameObject* parent = nullptr) {
  GameObject& g = scene.createObject(name, parent);
  if (parent) {
    g.transform().setLocalPosition(pos);
    g.transform().setLocalEulerAngles(euler);
  } else {
    g.transform().setPosition(pos);
    g.transform().setEulerAngles(euler);
  }
  g.transform().setLocalScale(scale);
  g.addComponent<MeshRenderer>(std::move(mesh), std::move(mat));
  return g;
}

// Maps an integer to a repeatable value from 0 to 1, both ends included, by mixing the bits and
// keeping the low 16. Negative input is fine, since the cast wraps: the street loops pass -1 when
// i is 0 and side is -1. Input 0 gives exactly 0.
float hash01(int i) {
  uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  return static_cast<float>(h & 0xffff) / 65535.0f;
}

}  // namespace

void buildDemoScene(Scene& scene) {
  GameObject& camObj = scene.createObject("Main Camera");
  camObj.transform().setPosition({-2.5f, 3.0f, -7.5f});
  // The direction is worked out from where the camera stands, so the position has to be set first.
  camObj.transform().lookAt({0.5f, 1.0f, 4.0f});
  Camera& cam = camObj.addComponent<Camera>();
  cam.fieldOfView = 55;

  GameObject& sun = scene.createObject("Directional Light");
  sun.transform().setEulerAngles({42, 62, 0});
  Light& light = sun.addComponent<Light>();
  light.intensity = 1.05f;
  light.shadows = LightShadows::Soft;

  auto grass = std::make_shared<Material>();
  grass->texture = Texture::grass(256);
  grass->textureScale = {60, 60};
  grass->smoothness = 0.05f;
  // Flat ground lies under everything: it need not be drawn into the shadow map.
  place(scene, "Ground", Mesh::plane(400, 400), grass, {0, 0, 0}).getComponent<MeshRenderer>()->castShadows = false;

  auto road = std::make_shared<Material>();
  road->texture = Texture::asphalt(256, 2);
  // Forty repeats over 320 metres make each tile 8 metres long, equal to the road's width, so the
  // texture is not stretched.
  road->textureScale = {1, 40};
  road->smoothness = 0.15f;
  // Raised by 0.01 because a road at the ground's own height would flicker against it in the depth
  // test.
  place(scene, "Road", Mesh::plane(8, 320), road, {0, 0.01f, 100}).getComponent<MeshRenderer>()->castShadows = false;

  auto walk = std::make_shared<Material>();
  walk->texture = Texture::concrete(256, 4);
  walk->textureScale = {1, 80};
  // One unit cube serves pavements, buildings and roofs; the scale passed to place gives each its
  // real size. The pavements are centred at 5.5 and 3 wide, so their inner edges meet the road's
  // at x = 4 and -4.
  MeshPtr unit = Mesh::box({1, 1, 1});
  place(scene, "Pavement L", unit, walk, {-5.5f, 0.08f, 100}, {3, 0.16f, 320});
  place(scene, "Pavement R", unit, walk, {5.5f, 0.08f, 100}, {3, 0.16f, 320});

  const Color palette[] = {{0.95f, 0.78f, 0.55f}, {0.62f, 0.80f, 0.90f}, {0.93f, 0.62f, 0.55f},
                           {0.80f, 0.85f, 0.70f}, {0.96f, 0.92f, 0.80f}, {0.70f, 0.66f, 0.85f}};
  std::vector<MaterialPtr> walls;
  for (const Color& c : palette) walls.push_back(Material::make(c, true));
  auto roof = Material::make({0.35f, 0.33f, 0.36f}, true);
  for (int i = 0; i < 24; ++i) {
    for (int side = -1; side <= 1; side += 2) {
      float h = 4 + 10 * hash01(i * 2 + side);
      float w = 6 + 3 * hash01(i * 7 + side);
      // Half the height as the centre puts the base on the ground. A building 10 high is centred
      // at y = 5, and its roof slab, centred at 10.15 and 0.3 thick, rests exactly on top.
      Vec3 p{static_cast<float>(side) * (11 + 2 * hash01(i + 40)), h * 0.5f, static_cast<float>(i) * 12.0f - 6};
      // Adding 1 to side keeps the index from going negative before the unsigned cast: i = 0 on
      // the left gives 0, and i = 1 on the right gives 5.
      place(scene, "Building", unit, walls[static_cast<size_t>(i * 3 + side + 1) % walls.size()], p, {w, h, 9});
      place(scene, "Roof", unit, roof, {p.x, h + 0.15f, p.z}, {w + 0.4f, 0.3f, 9.4f});
    }
  }

  auto bark = Material::make({0.45f, 0.30f, 0.2f}, true);
  auto leaves = Material::make({0.30f, 0.62f, 0.25f}, true);
  MeshPtr trunk = Mesh::cylinder(0.15f, 1.6f, 7);
  MeshPtr crown = Mesh::sphere(1.0f, 7);
  for (int i = 0; i < 20; ++i) {
    for (int side = -1; side <= 1; side += 2) {
      Vec3 p{static_cast<float>(side) * 7.6f, 0, static_cast<float>(i) * 9.0f + 3};
      place(scene, "Trunk", trunk, bark, p + Vec3{0, 0.8f, 0});
      float s = 1.0f + 0.4f * hash01(i * 5 + side);
      // The crown overlaps the trunk at every size drawn, so no gap shows. With s = 1 its centre
      // is at 2.4 and its half height 1.2, so it starts at 1.2, below the trunk's top at 1.6.
      place(scene, "Crown", crown, leaves, p + Vec3{0, 1.6f + s * 0.8f, 0}, {s, s * 1.2f, s});
    }
  }

  // A bike of primitives: frame, tank, seat, two wheels, a rider.
  GameObject& bike = scene.createObject("Moto");
  bike.transform().setPosition({1.6f, 0, 2});
  bike.transform().setEulerAngles({0, -20, 0});
  auto paint = Material::make({0.85f, 0.12f, 0.12f});
  paint->smoothness = 0.8f;
  auto rubber = Material::make({0.08f, 0.08f, 0.09f});
  auto chrome = Material::make({0.75f, 0.76f, 0.8f});
  chrome->smoothness = 0.95f;
  auto suit = Material::make({0.15f, 0.25f, 0.55f}, true);
  auto helmet = Material::make({0.95f, 0.95f, 0.95f});
  helmet->smoothness = 0.9f;
  // Both wheels share this ring. Its outer radius is 0.3 + 0.1 = 0.4, the height the wheels are
  // placed at, so they touch the ground; the 90 degree turn about z stands them upright.
  MeshPtr tyre = Mesh::torus(0.3f, 0.1f, 24, 10);
  place(scene, "Front Wheel", tyre, rubber, {0, 0.4f, 0.75f}, Vec3::one(), {0, 0, 90}, &bike);
  place(scene, "Rear Wheel", tyre, rubber, {0, 0.4f, -0.7f}, Vec3::one(), {0, 0, 90}, &bike);
  place(scene, "Body", unit, paint, {0, 0.75f, 0}, {0.32f, 0.35f, 1.1f}, {-5, 0, 0}, &bike);
  place(scene, "Tank", Mesh::capsule(0.2f, 0.7f, 12), paint, {0, 1.0f, 0.25f}, Vec3::one(), {80, 0, 0}, &bike);
  place(scene, "Fork", Mesh::cylinder(0.04f, 0.8f, 8), chrome, {0, 0.75f, 0.68f}, Vec3::one(), {-25, 0, 0}, &bike);
  place(scene, "Bars", Mesh::cylinder(0.03f, 0.7f, 8), chrome, {0, 1.15f, 0.5f}, Vec3::one(), {0, 0, 90}, &bike);
  place(scene, "Rider", Mesh::capsule(0.2f, 0.9f, 12), suit, {0, 1.35f, -0.1f}, Vec3::one(), {25, 0, 0}, &bike);
  place(scene, "Helmet", Mesh::sphere(0.17f, 16), helmet, {0, 1.85f, 0.1f}, Vec3::one(), {}, &bike);

  GameObject& dust = scene.createObject("Dust", &bike);
  dust.transform().setLocalPosition({0, 0.15f, -0.9f});
  // The half turn about y points the emitter towards the rear of the bike, from a spot just behind
  // the rear wheel's centre.
  dust.transform().setLocalEulerAngles({-20, 180, 0});
  ParticleSystem& ps = dust.addComponent<ParticleSystem>(ParticleSettings::dust());
  ps.playOnStart = true;

  // Created without a parent, unlike the dust, so the sparks stay at a fixed place in the world.
  GameObject& sparks = scene.createObject("Sparks");
  sparks.transform().setPosition({-1.5f, 0.1f, 4});
  sparks.transform().setEulerAngles({-60, 0, 0});
  ParticleSystem& sp = sparks.addComponent<ParticleSystem>(ParticleSettings::sparks());
  sp.playOnStart = true;

  GameObject& sign = scene.createObject("Sign");
  sign.transform().setPosition({0, 4.2f, 18});
  TextMesh& text = sign.addComponent<TextMesh>("EMPINA");
  text.characterSize = 1.6f;
  text.color = {1.0f, 0.82f, 0.2f, 1};
  text.faceCamera = true;

  scene.createObject("HUD").addComponent<DemoHud>();
}

// Lays out the given number of crates in a square grid over the same area, so a larger count packs
// them closer. Zero or a negative count leaves just the camera, light and ground.
void buildBoxScene(Scene& scene, int boxes) {
  GameObject& camObj = scene.createObject("Main Camera");
  camObj.transform().setPosition({0, 14, -12});
  camObj.transform().lookAt({0, 0, 40});
  camObj.addComponent<Camera>().fieldOfView = 60;
  GameObject& sun = scene.createObject("Directional Light");
  sun.transform().setEulerAngles({50, -30, 0});
  sun.addComponent<Light>().shadows = LightShadows::Soft;
  auto ground = std::make_shared<Material>();
  ground->texture = Texture::checker(256, 8, {0.55f, 0.6f, 0.5f}, {0.5f, 0.55f, 0.45f});
  ground->textureScale = {40, 40};
  place(scene, "Ground", Mesh::plane(300, 300), ground, {0, 0, 40}).getComponent<MeshRenderer>()->castShadows = false;
  MeshPtr small = Mesh::box({0.8f, 0.8f, 0.8f});
  MeshPtr tall = Mesh::box({0.5f, 1.6f, 0.5f});
  std::vector<MaterialPtr> crates = {Material::make({0.9f, 0.5f, 0.2f}, true), Material::make({0.3f, 0.6f, 0.9f}, true),
                                     Material::make({0.9f, 0.85f, 0.3f}, true), Material::make({0.6f, 0.4f, 0.8f}, true)};
  // The smallest square grid that holds them all: 500 crates give a side of 23. Taking at least 1
  // keeps the square root valid for a negative count and the side above zero.
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(std::max(boxes, 1)))));
  for (int i = 0; i < boxes; ++i) {
    int gx = i % side, gz = i / side;
    // With 500 crates, number 499 falls in column 16 and row 21, at x = -40 + 80 x 16 / 23 = 15.7
    // and z = 90 x 21 / 23 = 82.2.
    Vec3 p{-40.0f + 80.0f * static_cast<float>(gx) / static_cast<float>(side), 0.8f,
           0.0f + 90.0f * static_cast<float>(gz) / static_cast<float>(side)};
    // Shape follows the parity of i and colour its remainder by 4, so the field holds at most four
    // pairs of mesh and material, however many crates there are.
    place(scene, "Crate", (i & 1) ? tall : small, crates[static_cast<size_t>(i) % crates.size()], p, Vec3::one(),
          {0, hash01(i) * 90.0f, 0});
  }
}

}  // namespace platform
