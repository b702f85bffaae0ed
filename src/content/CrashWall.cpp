/*
 * Puts up the crash obstacle of the test track: a concrete wall and, in front of it, a row of
 * posts, all parented to the track. Sizes and places come from the constants in pista, so the
 * bands follow the wall's width and the row stays centred on the lane. The wall and the posts
 * carry the colliders; the painted bands are meshes only and add nothing to the collision shape.
 */
#include "content/CrashWall.hpp"

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/Transform.hpp"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Mesh;
using platform::Vec3;

void buildCrashWall(platform::Scene& scene, GameObject& track) {
  using namespace pista;
  auto concrete = platform::Material::make(Color(0.78f, 0.78f, 0.76f));
  concrete->texture = platform::Texture::concrete(128, 3, 21);
  concrete->textureScale = {4, 1};
  const float thickness = 0.5f;
  GameObject& wall = scene.createObject("Muro", &track);
  // Boxes are centred on their position: half the height puts the base at y 0, and half the
  // thickness puts the centre at z 60.25 so that the near face lies exactly on kWallZ.
  wall.transform().setPosition({kCrashLaneX, kWallHeight * 0.5f, kWallZ + thickness * 0.5f});
  wall.addComponent<platform::MeshRenderer>(Mesh::box({kWallWidth, kWallHeight, thickness}), concrete);
  wall.addComponent<platform::BoxCollider>().setSize({kWallWidth, kWallHeight, thickness});
  // Red and white chevrons along its top, so the wall reads from afar.
  auto red = platform::Material::make(Color(0.85f, 0.12f, 0.1f));
  auto white = platform::Material::make(Color(0.95f, 0.95f, 0.95f));
  const int bands = 8;
  for (int i = 0; i < bands; ++i) {
    GameObject& band = scene.createObject("Faixa", &wall);
    // Each band is 12 / 8 = 1.5 wide; i = 0 lands at (0.5 - 4) * 1.5 = -5.25 and i = 7 at 5.25,
    // filling the wall from edge to edge.
    band.transform().setLocalPosition({(static_cast<float>(i) + 0.5f - bands * 0.5f) * kWallWidth / bands,
                                       kWallHeight * 0.5f - 0.2f, -thickness * 0.5f - 0.01f});
    band.addComponent<platform::MeshRenderer>(Mesh::box({kWallWidth / bands, 0.4f, 0.02f}), i % 2 ? white : red);
  }

  auto steel = platform::Material::make(Color(0.95f, 0.7f, 0.1f));
  auto stripe = platform::Material::make(Color(0.1f, 0.1f, 0.1f));
  const float radius = 0.12f, height = 1.0f;
  for (int i = 0; i < kBollards; ++i) {
    // Five posts around the lane's centre: (i - 2) * 1.6 gives x from 44.8 to 51.2.
    const float x = kCrashLaneX + (static_cast<float>(i) - (kBollards - 1) * 0.5f) * kBollardSpacing;
    GameObject& post = scene.createObject("Balizador", &track);
    post.transform().setPosition({x, height * 0.5f, kBollardRowZ});
    post.addComponent<platform::MeshRenderer>(Mesh::cylinder(radius, height, 16), steel);
    auto& c = post.addComponent<platform::CapsuleCollider>();
    c.setRadius(radius);
    c.setHeight(height);
    c.setDirection(1);
    GameObject& band = scene.createObject("Faixa", &post);
    band.transform().setLocalPosition({0, height * 0.3f, 0});
    // Slightly wider than the post, so the two surfaces don't coincide and flicker.
    band.addComponent<platform::MeshRenderer>(Mesh::cylinder(radius + 0.005f, 0.12f, 16), stripe);
  }
}

}  // namespace content
