/*
 * Paints the facade tiles pixel by pixel and fills the set of materials and meshes that the city's
 * builders draw with. The constructor drives it: it calls facadeTexture for each window pattern,
 * the mesh helpers for the car and lamp post, and makes the simpler shapes in place. Origins
 * matter to whoever places these meshes: the car, pole, cone, barrier and bench have the ground at
 * y = 0, while the plain cylinders and spheres are centred on their origin and must be lifted.
 */
#include "content/city/CityLook.hpp"

#include "content/SceneKit.hpp"
#include "platform/core/Mat4.hpp"
#include "platform/core/Quat.hpp"

namespace content::city {

using platform::Color;
using platform::Material;
using platform::Mesh;
using platform::Vec2;
using platform::Vec3;

// Fills a 64 by 64 tile from one window rectangle, x0 to x1 and y0 to y1 with the far edges
// excluded. Style 0 gives a pane 24 pixels wide and 42 high; any other value gives the band, 54 by
// 24. Row 0 is the top of the storey.
platform::TexturePtr facadeTexture(int style) {
  const int n = 64;
  auto t = platform::Texture::create(n, n);
  const Color wall{0.92f, 0.92f, 0.9f}, frame{0.7f, 0.7f, 0.7f}, glass{0.2f, 0.27f, 0.36f}, lit{0.36f, 0.44f, 0.55f};
  const int x0 = style == 0 ? 20 : 5, x1 = style == 0 ? 44 : 59, y0 = style == 0 ? 10 : 20, y1 = style == 0 ? 52 : 44;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Later tests overwrite earlier ones: wall, sill, frame, then glass. The frame test fills
      // the whole window grown by 2 pixels, and the glass then leaves only its border showing.
      Color c = wall;
      // A sill line at the floor's foot keeps the storeys readable from afar.
      if (y >= n - 3) c = frame;
      if (x >= x0 - 2 && x < x1 + 2 && y >= y0 - 2 && y < y1 + 2) c = frame;
      if (x >= x0 && x < x1 && y >= y0 && y < y1) {
        // Sky reflected in the upper part of the glass.
        const float k = static_cast<float>(y - y0) / static_cast<float>(y1 - y0);
        // k runs from 0 at the top row to just under 1 at the bottom (41/42 for style 0), so the
        // pane darkens downward.
        c = Color::lerp(lit, glass, k);
        // With x0 = 5 this hits columns 5, 19, 33 and 47, splitting the band into four panes.
        if (style == 1 && (x - x0) % 14 == 0) c = frame;  // mullions of the band
      }
      t->setPixel(x, y, c);
    }
  // One tile covers a single bay and floor, so a wall larger than that relies on repetition.
  t->repeat = true;
  t->mipmaps = true;
  return t;
}

namespace {

platform::MeshPtr carBodyMesh() {
  auto m = std::make_shared<Mesh>();
  kit::appendBox(*m, {0, 0.62f, 0}, {1.8f, 0.62f, 4.2f}, Color::white());
  kit::appendBox(*m, {0, 1.12f, -0.2f}, {1.64f, 0.1f, 2.0f}, Color::white());  // roof
  kit::appendBox(*m, {0, 0.36f, 2.12f}, {1.7f, 0.2f, 0.1f}, {0.3f, 0.3f, 0.3f});  // bumpers
  kit::appendBox(*m, {0, 0.36f, -2.12f}, {1.7f, 0.2f, 0.1f}, {0.3f, 0.3f, 0.3f});
  return m;
}

// Kept apart from the body because the glass is drawn with a different material.
platform::MeshPtr carGlassMesh() {
  auto m = std::make_shared<Mesh>();
  kit::appendBox(*m, {0, 1.0f, -0.2f}, {1.6f, 0.36f, 2.0f}, Color::white());
  return m;
}

// Four wheels in one mesh, so a car's set is a single draw but the wheels cannot turn separately.
// The cylinder's axis is Y; the 90 degree roll about Z lays it along X as an axle, and a centre
// height equal to the 0.33 radius rests the tread on the ground.
platform::MeshPtr carWheelMesh() {
  auto m = std::make_shared<Mesh>();
  auto wheel = Mesh::cylinder(0.33f, 0.24f, 12);
  for (float x : {-0.8f, 0.8f})
    for (float z : {-1.35f, 1.35f})
      m->append(*wheel, platform::Mat4::trs({x, 0.33f, z}, platform::Quat::euler(0, 0, 90), Vec3::one()));
  return m;
}

platform::MeshPtr poleMesh() {
  auto m = std::make_shared<Mesh>();
  // The cylinder is centred on its origin, so half of its 6.5 m lifts the foot to y = 0.
  m->append(*Mesh::cylinder(0.09f, 6.5f, 8), platform::Mat4::translation({0, 3.25f, 0}));
  kit::appendBox(*m, {0, 6.45f, 0.9f}, {0.1f, 0.1f, 1.9f}, Color::white());  // arm over the road (+Z)
  kit::appendBox(*m, {0, 0.3f, 0}, {0.3f, 0.6f, 0.3f}, Color::white());      // base
  return m;
}

platform::MaterialPtr coloured(Color c, float smooth = 0.3f) {
  auto m = Material::make(c);
  m->smoothness = smooth;
  return m;
}

}  // namespace

CityLook::CityLook() {
  for (int s = 0; s < 2; ++s) {
    // White leaves the tint entirely to the building's vertex colours.
    facade[s] = Material::make(Color::white());
    facade[s]->texture = facadeTexture(s);
    facade[s]->smoothness = 0.15f;
  }
  plain = coloured(Color::white(), 0.1f);
  asphalt = Material::make(Color(0.8f, 0.8f, 0.82f));
  asphalt->texture = platform::Texture::asphalt(256, 0, 12);
  asphalt->textureScale = {1, 1};
  asphalt->smoothness = 0.1f;
  paint = coloured(Color(0.95f, 0.95f, 0.92f), 0.2f);
  concrete = Material::make(Color(0.86f, 0.85f, 0.82f));
  concrete->texture = platform::Texture::concrete(256, 4, 21);
  grass = Material::make(Color(0.55f, 0.72f, 0.42f));
  grass->texture = platform::Texture::grass(256, 5);
  plaza = Material::make(Color(0.8f, 0.78f, 0.74f));
  plaza->texture = platform::Texture::concrete(256, 2, 33);
  wood = Material::make(Color(0.62f, 0.62f, 0.66f), true);
  wood->texture = platform::Texture::concrete(128, 1, 9);
  metal = coloured(Color(0.42f, 0.44f, 0.47f), 0.5f);
  lamp = coloured(Color(1.0f, 0.95f, 0.8f));
  lamp->emission = Color(0.9f, 0.8f, 0.55f);
  bark = coloured(Color(0.42f, 0.3f, 0.2f), 0.05f);
  leaves = Material::make(Color(0.3f, 0.55f, 0.25f), true);
  const Color cars[5] = {{0.75f, 0.1f, 0.1f}, {0.12f, 0.25f, 0.6f}, {0.85f, 0.85f, 0.85f}, {0.15f, 0.15f, 0.17f},
                         {0.9f, 0.7f, 0.1f}};
  // Parked cars index this array directly with their variant, so variants must stay within 0 to 4.
  for (int i = 0; i < 5; ++i) carBody[i] = coloured(cars[i], 0.7f);
  tyre = coloured(Color(0.08f, 0.08f, 0.08f), 0.1f);
  glass = coloured(Color(0.15f, 0.2f, 0.26f), 0.9f);
  orange = coloured(Color(1.0f, 0.42f, 0.05f));
  binGreen = coloured(Color(0.15f, 0.45f, 0.25f));
  barrier = coloured(Color(0.85f, 0.15f, 0.12f));
  bench = Material::make(Color(0.55f, 0.38f, 0.22f), true);
  sign[0] = coloured(Color(0.95f, 0.75f, 0.1f));
  sign[1] = coloured(Color(0.1f, 0.45f, 0.85f));
  sign[2] = coloured(Color(0.9f, 0.2f, 0.3f));

  pole = poleMesh();
  lampHead = Mesh::box({0.35f, 0.14f, 0.6f});
  trunk = Mesh::cylinder(0.16f, 3.0f, 8);
  // The two spheres are centred on their origin, but the conifer's profile starts at its base; the
  // tree builder depends on this when it picks a crown's height.
  crown[0] = Mesh::sphere(1.8f, 10);
  crown[1] = Mesh::sphere(2.4f, 10);
  crown[2] = Mesh::lathe({{0, 0}, {1.9f, 0.4f}, {0.0f, 4.6f}}, 10);  // a conifer
  car = carBodyMesh();
  carGlass = carGlassMesh();
  carWheels = carWheelMesh();
  // The profile starts and ends at radius 0, which closes the base and the tip.
  cone = Mesh::lathe({{0.0f, 0.0f}, {0.2f, 0.0f}, {0.2f, 0.03f}, {0.14f, 0.04f}, {0.03f, 0.7f}, {0.0f, 0.7f}}, 12);
  bin = Mesh::cylinder(0.3f, 1.0f, 12);
  barrierMesh = std::make_shared<Mesh>();
  // White parts take the material's colour as it is, while the grey legs darken it.
  kit::appendBox(*barrierMesh, {0, 0.85f, 0}, {2.0f, 0.3f, 0.08f}, Color::white());
  kit::appendBox(*barrierMesh, {-0.85f, 0.4f, 0}, {0.1f, 0.8f, 0.4f}, {0.8f, 0.8f, 0.8f});
  kit::appendBox(*barrierMesh, {0.85f, 0.4f, 0}, {0.1f, 0.8f, 0.4f}, {0.8f, 0.8f, 0.8f});
  benchMesh = std::make_shared<Mesh>();
  kit::appendBox(*benchMesh, {0, 0.45f, 0}, {1.8f, 0.08f, 0.5f}, Color::white());
  kit::appendBox(*benchMesh, {0, 0.75f, -0.22f}, {1.8f, 0.4f, 0.06f}, Color::white());
  kit::appendBox(*benchMesh, {0, 0.22f, 0}, {1.6f, 0.44f, 0.1f}, {0.4f, 0.4f, 0.4f});
}

}  // namespace content::city
