/*
 * Creates the walking player: a physics body with a capsule, a figure made of simple shapes, a
 * camera that orbits it and the behaviours that drive it. The root's origin is at the feet, and
 * the capsule and bones are measured up from there. The camera is a separate object, linked both
 * ways: the orbit script knows the player, and the behaviour manager knows the camera. The
 * returned struct gathers pointers to the pieces that callers need; they refer to objects living
 * in the scene.
 */
#include "content/OnFootCharacter.hpp"

#include <cmath>
#include <memory>

#include "onfoot/AimBehaviourBasicMobile.hpp"
#include "onfoot/BasicBehaviourMobile.hpp"
#include "onfoot/CharacterRootMotion.hpp"
#include "onfoot/EntrarNoCarro.hpp"
#include "onfoot/FlyBehaviourMobile.hpp"
#include "onfoot/MoveBehaviourMobile.hpp"
#include "onfoot/ThirdPersonOrbitCamBasicMobile.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Texture.hpp"

using platform::Color;
using platform::GameObject;
using platform::Mesh;
using platform::Quat;
using platform::Vec3;

namespace {

constexpr float kHeight = 1.8f;  // m
constexpr float kRadius = 0.3f;  // m
constexpr float kMass = 70.0f;   // kg

// A bone is an object without a renderer. Its position is relative to its parent, so the offsets
// along the chain add up.
GameObject& bone(platform::Scene& scene, GameObject& parent, const char* name, Vec3 local) {
  GameObject& g = scene.createObject(name, &parent);
  g.transform().setLocalPosition(local);
  return g;
}

// Hangs a mesh on a bone as a child of its own, so its offset and rotation shape only that piece
// and do not carry over to the bones further down.
void look(platform::Scene& scene, GameObject& at, const char* name, platform::MeshPtr mesh, platform::MaterialPtr mat,
          Vec3 local, Quat rot = Quat::identity()) {
  GameObject& g = scene.createObject(name, &at);
  g.transform().setLocalPosition(local);
  g.transform().setLocalRotation(rot);
  g.addComponent<platform::MeshRenderer>(std::move(mesh), std::move(mat));
}

// A simple figure on the bones: hoodie, jeans, trainers, skin.
GameObject* buildFigure(platform::Scene& scene, GameObject& root) {
  auto hoodie = platform::Material::make(Color(0.85f, 0.32f, 0.12f));
  auto jeans = platform::Material::make(Color(0.2f, 0.28f, 0.48f));
  auto skin = platform::Material::make(Color(0.86f, 0.66f, 0.5f));
  auto shoes = platform::Material::make(Color(0.93f, 0.93f, 0.93f));
  auto cap = platform::Material::make(Color(0.1f, 0.1f, 0.12f));

  GameObject& skeleton = bone(scene, root, "skeleton", {});
  // Heights add up from here: hips 0.95, Spine 1.05, Spine1 1.19, Spine2 1.35, Neck 1.52, Head
  // 1.62 and Head_end 1.86 m above the feet. Moving one bone shifts everything above it.
  GameObject& hips = bone(scene, skeleton, "Hips", {0, 0.95f, 0});
  // The sign mirrors the x offsets: -1 is the left side, 1 the right.
  for (float side : {-1.0f, 1.0f}) {
    look(scene, hips, side < 0 ? "LeftLeg" : "RightLeg", Mesh::capsule(0.085f, 0.9f), jeans, {side * 0.1f, -0.47f, 0});
    // The foot's centre is at 0.95 - 0.91 = 0.04 m, half the box's height, so the sole rests
    // exactly at the root's origin. Changing the hip height lifts or sinks it.
    look(scene, hips, side < 0 ? "LeftFoot" : "RightFoot", Mesh::box({0.12f, 0.08f, 0.26f}), shoes,
         {side * 0.1f, -0.91f, 0.05f});
  }
  look(scene, hips, "Pelvis", Mesh::box({0.34f, 0.16f, 0.2f}), jeans, {0, 0, 0});
  GameObject& spine = bone(scene, hips, "Spine", {0, 0.1f, 0});
  GameObject& spine1 = bone(scene, spine, "Spine1", {0, 0.14f, 0});
  look(scene, spine1, "Torso", Mesh::capsule(0.19f, 0.55f), hoodie, {0, 0.08f, 0});
  GameObject& spine2 = bone(scene, spine1, "Spine2", {0, 0.16f, 0});
  // The arms lean outwards by 8 degrees, mirrored by side. Half an arm, 0.31 m, leans out by about
  // 0.04, which takes x from 0.25 to 0.29, where the hand sits. A change of angle or length needs
  // the hand moved as well.
  for (float side : {-1.0f, 1.0f}) {
    look(scene, spine2, side < 0 ? "LeftArm" : "RightArm", Mesh::capsule(0.065f, 0.62f), hoodie,
         {side * 0.25f, -0.2f, 0}, Quat::euler(0, 0, side * 8.0f));
    look(scene, spine2, side < 0 ? "LeftHand" : "RightHand", Mesh::sphere(0.055f, 10), skin, {side * 0.29f, -0.52f, 0});
  }
  GameObject& neck = bone(scene, spine2, "Neck", {0, 0.17f, 0});
  look(scene, neck, "NeckSkin", Mesh::cylinder(0.05f, 0.1f, 10), skin, {0, 0.03f, 0});
  GameObject& head = bone(scene, neck, "Head", {0, 0.1f, 0});
  look(scene, head, "Face", Mesh::sphere(0.115f, 16), skin, {0, 0.1f, 0.01f});
  // Slightly larger than the face and 0.05 higher, so it covers the top of the head and leaves the
  // face visible below.
  look(scene, head, "Cap", Mesh::sphere(0.12f, 16), cap, {0, 0.15f, -0.005f});
  look(scene, head, "CapPeak", Mesh::box({0.2f, 0.02f, 0.12f}), cap, {0, 0.16f, 0.13f});
  GameObject& headEnd = bone(scene, head, "Head_end", {0, 0.24f, 0});
  // Floats 0.2 m above Head_end, about 2.06 m over the feet, and follows the head.
  GameObject& mark = bone(scene, headEnd, "mark", {0, 0.2f, 0});
  auto gold = platform::Material::make(Color(1.0f, 0.82f, 0.2f));
  gold->emission = Color(0.6f, 0.45f, 0.05f);
  look(scene, mark, "Estrela", Mesh::sphere(0.08f, 10), gold, {});
  // Starts hidden; the returned pointer lets the caller show it.
  mark.setActive(false);
  return &mark;
}

}  // namespace

OnFootCharacter buildOnFootCharacter(platform::Scene& scene, const Vec3& feet, float yawDegrees) {
  OnFootCharacter c;
  GameObject& root = scene.createObject("Personagem");
  root.tag = "Player";
  root.transform().setPosition(feet);
  root.transform().setRotation(Quat::euler(0, yawDegrees, 0));
  c.root = &root;
  auto& body = root.addComponent<platform::RigidBody>();
  body.setMass(kMass);
  // Without this, contacts would tip the upright capsule over; turning is left to the scripts.
  body.setConstraints(platform::RigidbodyConstraints::FreezeRotation);
  body.setMaxAngularVelocity(50);
  auto& capsule = root.addComponent<platform::CapsuleCollider>();
  capsule.setRadius(kRadius);
  capsule.setHeight(kHeight);
  // The centre is half the height up, at 0.9 m, so the capsule's lower end is at the feet and not
  // 0.9 m under the ground.
  capsule.setCenter({0, kHeight * 0.5f, 0});
  // Made for this character alone, so changing its friction affects nobody else. With the minimum
  // rule the lower of the two frictions counts: 0 here against 0.6 on a wall gives 0.
  auto material = std::make_shared<platform::PhysicsMaterial>();
  // The character's own friction decides (a wall slide at 0 really slides).
  material->frictionCombine = platform::PhysicsMaterialCombine::Minimum;
  capsule.material = material;
  c.headMark = buildFigure(scene, root);

  // Not a child of the player, so the body's turns do not swing the view; the orbit script follows
  // through its player pointer.
  GameObject& cam = scene.createObject("CameraPersonagem");
  cam.addComponent<platform::Camera>().fieldOfView = 60;
  c.orbit = &cam.addComponent<ThirdPersonOrbitCamBasicMobile>();
  c.orbit->player = &root;
  c.orbit->camTouchscreen = true;
  // The listener sits on the camera, so sounds are heard from the viewpoint, not from the figure.
  cam.addComponent<platform::AudioListener>();
  c.camera = &cam;

  root.addComponent<CharacterRootMotion>();
  c.manager = &root.addComponent<BasicBehaviourMobile>();
  // The manager gets its camera before the move, aim and fly behaviours join it on the same
  // object.
  c.manager->playerCamera = &cam;
  c.move = &root.addComponent<MoveBehaviourMobile>();
  c.aim = &root.addComponent<AimBehaviourBasicMobile>();
  c.fly = &root.addComponent<FlyBehaviourMobile>();
  c.vehicles = &root.addComponent<EntrarNoCarro>();

  // Crosshair: a thin ring with a centre dot, 48 px.
  auto tex = platform::Texture::create(48, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      // The middle of 48 pixels lies between 23 and 24, so measuring from 23.5 keeps the drawing
      // symmetrical.
      const float dx = static_cast<float>(x) - 23.5f, dy = static_cast<float>(y) - 23.5f;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Pixel (40, 24) is 16.5 from the middle and falls in the ring; (23, 23) is 0.7 away and
      // belongs to the dot.
      const bool ring = r > 15.0f && r < 18.0f, dot = r < 2.5f;
      // Four short ticks between dot and ring. The 1.2 limit admits only offsets of 0.5 either
      // side, so each is two pixels wide; (34, 24), at 10.5, is on one.
      const bool tick = (std::fabs(dx) < 1.2f || std::fabs(dy) < 1.2f) && r > 7 && r < 13;
      // Pixels outside the three shapes keep what the new texture started with.
      if (ring || dot || tick) tex->setPixel(x, y, Color(1, 1, 1, 0.95f));
    }
  c.aim->crosshair = tex;
  return c;
}
