// What stands along the streets: lights, trees, parked cars, benches, the props a bike knocks
// over (cones, bins, barriers) and the spinning signs.
#include "content/EnableOnContact.hpp"
#include "content/SceneKit.hpp"
#include "content/city/CityBuilder.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSynth.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/Transform.hpp"
#include "props/ObjectSound.hpp"
#include "props/rotate.hpp"

namespace content::city {

using platform::GameObject;
using platform::Quat;
using platform::Vec3;

namespace {

// Creates the object that carries a placement's position and yaw. Visuals and colliders added to
// it use local coordinates, so they turn with it.
GameObject& placed(platform::Scene& scene, GameObject& parent, const std::string& name, const Placed& p) {
  GameObject& g = scene.createObject(name, &parent);
  g.transform().setPosition(p.position);
  g.transform().setRotation(Quat::euler(0, p.yaw, 0));
  return g;
}

// Hangs a mesh on a child of g. The scale goes on that child alone, so colliders on g keep their
// sizes in metres. The renderer is returned for callers that need to change more settings.
platform::MeshRenderer& draw(platform::Scene& scene, GameObject& g, const platform::MeshPtr& mesh,
                             const platform::MaterialPtr& mat, float visibleTo, const Vec3& local = {},
                             const Vec3& scale = Vec3::one()) {
  GameObject& v = kit::visual(scene, &g, g.name, mesh, mat, local);
  v.transform().setLocalScale(scale);
  auto* r = v.getComponent<platform::MeshRenderer>();
  r->visibleTo = visibleTo;
  return *r;
}

// The centre is in g's own frame; since g stands at ground level, a box usually needs a centre at
// half its height.
void solid(GameObject& g, const Vec3& center, const Vec3& size) {
  auto& b = g.addComponent<platform::BoxCollider>();
  b.setCenter(center);
  b.setSize(size);
}

// A prop the bike knocks over: a light body that thuds when it comes to rest.
void knockable(GameObject& g, const Vec3& center, const Vec3& size, float mass) {
  solid(g, center, size);
  auto& body = g.addComponent<platform::RigidBody>();
  body.setMass(mass);
  body.setAngularDrag(0.4f);
  auto& source = g.addComponent<platform::AudioSource>();
  source.setClip(platform::AudioSynth::thud(3));
  source.setSpatialBlend(1);
  source.setDistances(2, 25);
  auto& rest = g.addComponent<ObjectSound>();
  rest.objectAudioSource = &source;
  rest.objectRigidbody = &body;
  // The sound starts disabled and is handed to EnableOnContact, so it is not already running on a
  // prop nothing has touched.
  rest.setEnabled(false);
  g.addComponent<EnableOnContact>().components = {&rest};
}

}  // namespace

// Turns each list of placements in the layout into objects, grouped by kind under a named parent.
// Each loop places an object, draws its parts, then makes it solid or knockable. Variants index
// the look's arrays, so trees must stay within 0 to 2 and cars within 0 to 4.
void buildStreetLife(platform::Scene& scene, GameObject& root, const CityLayout& c, const CityLook& look) {
  GameObject& lights = scene.createObject("Postes", &root);
  for (const Placed& p : c.lights) {
    GameObject& g = placed(scene, lights, "Poste", p);
    draw(scene, g, look.pole, look.metal, kLightsTo);
    // The arm ends at z = 1.85, so a head centred at 1.7 hangs under its tip.
    draw(scene, g, look.lampHead, look.lamp, kLightsTo, {0, 6.35f, 1.7f});
    // Only the upright is solid; the arm and lamp have no collider.
    solid(g, {0, 3.25f, 0}, {0.25f, 6.5f, 0.25f});
  }
  GameObject& trees = scene.createObject("Árvores", &root);
  for (const Placed& p : c.trees) {
    GameObject& g = placed(scene, trees, "Árvore", p);
    // Variants 0, 1 and 2 give scales of 0.85, 1.0 and 1.15.
    const float k = 0.85f + 0.15f * static_cast<float>(p.variant);
    // The trunk is 3 m tall and centred, so half its scaled height keeps the foot on the ground at
    // any k.
    draw(scene, g, look.trunk, look.bark, kLightsTo, {0, 1.5f * k, 0}, {k, k, k});
    // Variant 2 is the conifer, placed by its base: 2.0 * 1.15 = 2.3 m up. The round crowns are
    // placed by their centres, at 3.06 m for variant 0 and 3.6 m for variant 1.
    draw(scene, g, look.crown[p.variant], look.leaves, kLightsTo, {0, p.variant == 2 ? 2.0f * k : 3.6f * k, 0}, {k, k, k});
    solid(g, {0, 1.5f, 0}, {0.35f, 3.0f, 0.35f});
  }
  GameObject& cars = scene.createObject("Carros", &root);
  for (const Placed& p : c.cars) {
    GameObject& g = placed(scene, cars, "Carro", p);
    draw(scene, g, look.car, look.carBody[p.variant], kCarsTo);
    draw(scene, g, look.carGlass, look.glass, kCarsTo);
    draw(scene, g, look.carWheels, look.tyre, kSmallPropsTo).castShadows = false;
    // One box from 0.1 to 1.4 m above the ground stands in for the body, glass and wheels.
    solid(g, {0, 0.75f, 0}, {1.8f, 1.3f, 4.3f});
  }
  GameObject& benches = scene.createObject("Bancos", &root);
  for (const Placed& p : c.benches) {
    GameObject& g = placed(scene, benches, "Banco", p);
    draw(scene, g, look.benchMesh, look.bench, kSmallPropsTo);
    solid(g, {0, 0.45f, 0}, {1.8f, 0.9f, 0.5f});
  }
  GameObject& props = scene.createObject("Objetos soltos", &root);
  for (const Placed& p : c.cones) {
    GameObject& g = placed(scene, props, "Cone", p);
    draw(scene, g, look.cone, look.orange, kSmallPropsTo);
    knockable(g, {0, 0.35f, 0}, {0.36f, 0.7f, 0.36f}, 1.5f);
  }
  for (const Placed& p : c.bins) {
    GameObject& g = placed(scene, props, "Lixeira", p);
    // The bin is a centred cylinder 1 m high, hence the half metre lift; the cone and barrier
    // meshes already start at the ground.
    draw(scene, g, look.bin, look.binGreen, kSmallPropsTo, {0, 0.5f, 0});
    knockable(g, {0, 0.5f, 0}, {0.56f, 1.0f, 0.56f}, 12.0f);
  }
  for (const Placed& p : c.barriers) {
    GameObject& g = placed(scene, props, "Barreira", p);
    draw(scene, g, look.barrierMesh, look.barrier, kSmallPropsTo);
    knockable(g, {0, 0.5f, 0}, {2.0f, 1.0f, 0.4f}, 15.0f);
  }
  GameObject& signs = scene.createObject("Placas", &root);
  for (const Placed& p : c.signs) {
    GameObject& g = placed(scene, signs, "Placa", p);
    const float pole = p.variant == 1 ? 1.2f : 4.0f;
    // The post reuses the 3 m trunk mesh, so dividing by 3 stretches it to the wanted height: 4.0
    // m gives a scale of 1.33, and 1.2 m gives 0.4.
    draw(scene, g, look.trunk, look.metal, kLightsTo, {0, pole * 0.5f, 0}, {0.6f, pole / 3.0f, 0.6f});
    solid(g, {0, pole * 0.5f, 0}, {0.2f, pole, 0.2f});
    // The board is an object of its own so that it spins while the post and its collider stay
    // still. Its centre is 1 m above the post's top, and it has no collider.
    GameObject& board = scene.createObject("Letreiro", &g);
    board.transform().setLocalPosition({0, pole + 1.0f, 0});
    board.addComponent<rotate>().axis = {0, 45.0f + 15.0f * static_cast<float>(p.variant), 0};
    draw(scene, board, platform::Mesh::box({2.6f, 1.4f, 0.15f}), look.sign[p.variant % 3], kLightsTo);
    // The strip is 0.17 m thick against the board's 0.15, so it stands 1 cm proud on both faces
    // and shows from either side.
    draw(scene, board, platform::Mesh::box({2.2f, 0.3f, 0.17f}), look.lamp, kLightsTo);
  }
}

}  // namespace content::city
