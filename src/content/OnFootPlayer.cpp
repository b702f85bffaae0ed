#include "content/OnFootPlayer.hpp"

#include <cmath>
#include <memory>

#include "content/characters/OnFootCharacter.hpp"
#include "onfoot/AimBehaviourBasicMobile.hpp"
#include "onfoot/BasicBehaviourMobile.hpp"
#include "onfoot/CharacterRootMotion.hpp"
#include "onfoot/EntrarNoCarro.hpp"
#include "onfoot/FlyBehaviourMobile.hpp"
#include "onfoot/MoveBehaviourMobile.hpp"
#include "onfoot/ThirdPersonOrbitCamBasicMobile.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Texture.hpp"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Mesh;
using platform::Quat;
using platform::Vec3;

namespace {

constexpr float kRadius = 0.3f;  // m
constexpr float kMass = 70.0f;   // kg

// The tutorial's head marker: a chain of nodes named as its path, the star at its end floating
// above the head.
GameObject* buildHeadMarker(platform::Scene& scene, GameObject& root, float height) {
  GameObject* node = &root;
  for (const char* name : {"skeleton", "Hips", "Spine", "Spine1", "Spine2", "Neck", "Head", "Head_end"})
    node = &scene.createObject(name, node);
  node->transform().setLocalPosition({0, height + 0.12f, 0});
  GameObject& mark = scene.createObject("mark", node);
  mark.transform().setLocalPosition({0, 0.12f, 0});
  auto gold = platform::Material::make(Color(1.0f, 0.82f, 0.2f));
  gold->emission = Color(0.6f, 0.45f, 0.05f);
  mark.addComponent<platform::MeshRenderer>(Mesh::sphere(0.07f, 12), gold);
  mark.setActive(false);
  return &mark;
}

}  // namespace

OnFootPlayer buildOnFootPlayer(platform::Scene& scene, const Vec3& feet, float yawDegrees) {
  OnFootPlayer c;
  GameObject& root = scene.createObject("Personagem");
  root.tag = "Player";
  // Off the rays: the character's own ground and sight casts start inside its capsule, and a
  // cast that has to resolve that overlap costs tens of microseconds.
  root.layer = platform::PhysicsWorld::kIgnoreRaycastLayer;
  root.transform().setPosition(feet);
  root.transform().setRotation(Quat::euler(0, yawDegrees, 0));
  c.root = &root;
  auto& body = root.addComponent<platform::RigidBody>();
  body.setMass(kMass);
  body.setConstraints(platform::RigidbodyConstraints::FreezeRotation);
  body.setMaxAngularVelocity(50);
  // The street character (with its animator) is the look; a refused character file leaves the
  // fallback figure, without animation.
  float height = humanoid::kReferenceHeight;
  if (auto look = spawnOnFootCharacter(scene, "street.json", &root)) {
    height = look->character.height;
    c.animator = look->animator;
    c.look = look->root;
  } else {
    c.look = buildCharacter(scene, fallbackCharacter("street"), &root).root;
  }
  auto& capsule = root.addComponent<platform::CapsuleCollider>();
  capsule.setRadius(kRadius);
  capsule.setHeight(height);
  capsule.setCenter({0, height * 0.5f, 0});
  auto material = std::make_shared<platform::PhysicsMaterial>();
  // The character's own friction decides (a wall slide at 0 really slides).
  material->frictionCombine = platform::PhysicsMaterialCombine::Minimum;
  capsule.material = material;
  c.headMark = buildHeadMarker(scene, root, height);

  GameObject& cam = scene.createObject("CameraPersonagem");
  cam.addComponent<platform::Camera>().fieldOfView = 60;
  c.orbit = &cam.addComponent<ThirdPersonOrbitCamBasicMobile>();
  c.orbit->player = &root;
  c.orbit->camTouchscreen = true;
  cam.addComponent<platform::AudioListener>();
  c.camera = &cam;

  root.addComponent<CharacterRootMotion>();
  c.manager = &root.addComponent<BasicBehaviourMobile>();
  c.manager->playerCamera = &cam;
  c.move = &root.addComponent<MoveBehaviourMobile>();
  c.aim = &root.addComponent<AimBehaviourBasicMobile>();
  c.fly = &root.addComponent<FlyBehaviourMobile>();
  // 150 m/s^2 against the stride's flight drag of 14/s: about 11 m/s, twice that sprinting.
  c.fly->flySpeed = 1.5f;
  c.vehicles = &root.addComponent<EntrarNoCarro>();

  // Crosshair: a thin ring with a centre dot, 48 px.
  auto tex = platform::Texture::create(48, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      const float dx = static_cast<float>(x) - 23.5f, dy = static_cast<float>(y) - 23.5f;
      const float r = std::sqrt(dx * dx + dy * dy);
      const bool ring = r > 15.0f && r < 18.0f, dot = r < 2.5f;
      const bool tick = (std::fabs(dx) < 1.2f || std::fabs(dy) < 1.2f) && r > 7 && r < 13;
      if (ring || dot || tick) tex->setPixel(x, y, Color(1, 1, 1, 0.95f));
    }
  c.aim->crosshair = tex;
  return c;
}

}  // namespace content
