#include "content/PistaTeste.hpp"

#include <vector>

#include "content/BikePrefab.hpp"
#include "content/Catalog.hpp"
#include "content/CrashWall.hpp"
#include "content/OficinaPanel.hpp"
#include "content/MergeFixedParts.hpp"
#include "content/RiderFigure.hpp"
#include "content/RiderSetup.hpp"
#include "content/SceneKit.hpp"
#include "content/ShellUi.hpp"
#include "content/characters/HumanoidSkeleton.hpp"
#include "shell/CarregarCapacetes.hpp"
#include "shell/CarregarMochilas.hpp"
#include "shell/CarregarMoto.hpp"
#include "shell/PersistentState.hpp"
#include "camera_audio/EngineSound.hpp"
#include "camera_audio/MotoCamera.hpp"
#include "content/characters/RiderPrefab.hpp"
#include "controls/RidingHud.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/app/LaunchOptions.hpp"
#include "platform/core/Log.hpp"
#include "platform/i18n/Localization.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "sim/MotoController.hpp"
#include "rider/MotoStatus.hpp"
#include "rider/RiderGear.hpp"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Mesh;
using platform::MeshPtr;
using platform::MaterialPtr;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;

namespace {

// The track's generated textures: made by the builder, or ahead of it on a worker thread.
struct TrackTextures {
  platform::TexturePtr grass = platform::Texture::grass(256, 7);
  platform::TexturePtr asphalt = platform::Texture::asphalt(256, 2, 3);
  platform::TexturePtr lanes = platform::Texture::concrete(256, 4, 5);
  platform::TexturePtr ramp = platform::Texture::concrete(128, 2, 9);
  platform::TexturePtr wood = platform::Texture::dirt(128, 11);
};

using kit::label;
using kit::uiElement;
using kit::visual;


// A solid of the track from its side profile (along-track distance u, height y), given
// counter-clockwise, pushed `width` across; its first point sits at `start`, running along +Z.
GameObject& profileSolid(platform::Scene& scene, GameObject& parent, const char* name,
                         const std::vector<Vec2>& profile, float width, const Vec3& start, const MaterialPtr& mat) {
  MeshPtr mesh = Mesh::extrude(profile, width);
  // Extruded outlines lie in XY pushed along Z: turning by -90 degrees about Y makes x run
  // along the track (+Z) and the width run across it (X).
  GameObject& g = visual(scene, &parent, name, mesh, mat, start, Quat::euler(0, -90, 0));
  g.tag = "Ground";
  g.addComponent<platform::MeshCollider>().setMesh(mesh->positions, mesh->indices);
  return g;
}

void buildGround(platform::Scene& scene, GameObject& track, const TrackTextures& tex) {
  auto grass = platform::Material::make(Color(0.55f, 0.7f, 0.45f));
  grass->texture = tex.grass;
  grass->textureScale = {100, 100};
  GameObject& ground = visual(scene, &track, "Ground", Mesh::plane(800, 800, 4), grass, {0, 0, 0});
  ground.tag = "Ground";
  // Triangles rather than a box: ray casts against them are exact, which the airborne and
  // sideways-damping thresholds rely on. The two triangles meet on a diagonal through the
  // start, so the main straight crosses their shared edge only where the bike stands still.
  GameObject& surface = scene.createObject("GroundCollider", &track);
  surface.tag = "Ground";
  const float h = 400;
  surface.addComponent<platform::MeshCollider>().setMesh({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}},
                                                         {0, 2, 1, 0, 3, 2});

  // Asphalt strips under the main straight, the ramp lane and the slalom lane (look only).
  auto asphalt = platform::Material::make(Color(0.85f, 0.85f, 0.85f));
  asphalt->texture = tex.asphalt;
  asphalt->textureScale = {1, 40};
  const float roadEnd = pista::kKickerStartZ + pista::kKickerLength + pista::kGapLength + pista::kLandingLength + 40;
  visual(scene, &track, "MainStraight", Mesh::plane(10, roadEnd + 20, 1), asphalt, {0, 0.005f, roadEnd * 0.5f - 10});
  auto concrete = platform::Material::make(Color(0.9f, 0.9f, 0.88f));
  concrete->texture = tex.lanes;
  concrete->textureScale = {2, 24};
  visual(scene, &track, "SlalomLane", Mesh::plane(9, 120, 1), concrete, {pista::kSlalomX, 0.005f, 60});
  visual(scene, &track, "RampLane", Mesh::plane(8, 80, 1), concrete, {pista::kRampLaneX, 0.005f, 40});

  // Markings: the start line at the origin, distance boards every 20 m, a yellow finish box.
  auto white = platform::Material::make(Color(0.95f, 0.95f, 0.95f));
  auto yellow = platform::Material::make(Color(0.95f, 0.8f, 0.1f));
  visual(scene, &track, "StartLine", Mesh::box({10, 0.01f, 0.4f}), white, {0, 0.012f, -1.2f});
  for (int i = 0; i < 4; ++i)
    visual(scene, &track, "StartGrid", Mesh::box({0.25f, 0.01f, 2.5f}), white,
           {-3.0f + static_cast<float>(i) * 2.0f, 0.012f, -3.0f});
  for (float z = 20; z <= pista::kStraightLength; z += 20) {
    visual(scene, &track, "DistanceLine", Mesh::box({10, 0.01f, 0.15f}), white, {0, 0.012f, z});
    GameObject& board = visual(scene, &track, "DistanceBoard", Mesh::box({0.08f, 0.8f, 0.6f}), yellow, {6.0f, 0.4f, z});
    board.addComponent<platform::BoxCollider>().setSize({0.08f, 0.8f, 0.6f});
  }
}

void buildJump(platform::Scene& scene, GameObject& track, const TrackTextures& tex) {
  using namespace pista;
  auto wood = platform::Material::make(Color(0.72f, 0.55f, 0.36f), true);
  wood->texture = tex.wood;
  wood->textureScale = {2, 2};
  const float width = 6.0f;
  // Kicker: a straight slope up to the lip, then a short flat top.
  profileSolid(scene, track, "JumpKicker",
               {{0, 0}, {kKickerLength + 1.0f, 0}, {kKickerLength + 1.0f, kJumpHeight}, {kKickerLength, kJumpHeight}},
               width, {0, 0, kKickerStartZ}, wood);
  // Landing: a flat deck at the lip's height, then a long slope back to the ground.
  const float deck = 2.0f;
  // The landing's face toward the gap is a slope rather than a wall, so a bike that rolls in
  // too slowly to clear the gap can climb out onto the deck.
  profileSolid(scene, track, "JumpLanding",
               {{-kGapClimbLength, 0}, {deck + kLandingLength, 0}, {deck, kJumpHeight}, {0, kJumpHeight}}, width,
               {0, 0, kKickerStartZ + kKickerLength + 1.0f + kGapLength - deck}, wood);
}

void buildRampAndSlalom(platform::Scene& scene, GameObject& track, const TrackTextures& tex) {
  using namespace pista;
  auto ramp = platform::Material::make(Color(0.6f, 0.62f, 0.66f), true);
  ramp->texture = tex.ramp;
  profileSolid(scene, track, "RampTable",
               {{0, 0},
                {2 * kRampLength + kTableLength, 0},
                {kRampLength + kTableLength, kRampHeight},
                {kRampLength, kRampHeight}},
               5.0f, {kRampLaneX, 0, kRampStartZ}, ramp);

  auto orange = platform::Material::make(Color(1.0f, 0.42f, 0.05f));
  auto stripe = platform::Material::make(Color(0.95f, 0.95f, 0.95f));
  const std::vector<Vec2> cone{{0.0f, 0.0f}, {0.18f, 0.0f}, {0.04f, 0.7f}, {0.0f, 0.7f}};
  MeshPtr coneMesh = Mesh::lathe(cone, 16);
  for (int i = 0; i < kSlalomCones; ++i) {
    const float side = (i % 2 == 0) ? -1.0f : 1.0f;
    const Vec3 at{kSlalomX + side * kSlalomOffset, 0, kSlalomStartZ + static_cast<float>(i) * kSlalomSpacing};
    GameObject& c = visual(scene, &track, "Cone", coneMesh, orange, at);
    visual(scene, &c, "ConeBase", Mesh::box({0.42f, 0.03f, 0.42f}), orange, {0, 0.015f, 0});
    visual(scene, &c, "ConeStripe", Mesh::cylinder(0.12f, 0.08f, 12), stripe, {0, 0.38f, 0});
    // A light cone the bike knocks aside rather than rides through.
    auto& shape = c.addComponent<platform::BoxCollider>();
    shape.setSize({0.36f, 0.7f, 0.36f});
    shape.setCenter({0, 0.35f, 0});
    c.addComponent<platform::RigidBody>().setMass(kConeMass);
  }
}




void bikeRefused(platform::Scene& scene, GameObject& cameraObject, const std::string& bikeFile) {
  GameObject& canvasObject = scene.createObject("Canvas");
  canvasObject.addComponent<platform::Canvas>();
  GameObject& msg = uiElement(scene, canvasObject, "MensagemMoto", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 120});
  auto& bg = msg.addComponent<platform::Image>();
  bg.color = Color(0.45f, 0.05f, 0.05f, 0.8f);
  bg.cornerRadius = 12;
  label(scene, msg, "Texto",
        fmt::format(fmt::runtime(platform::tr("Moto indisponível: o arquivo de ajuste {} tem erros (veja o registro)")),
                    bikeFile),
        26, platform::TextAlign::MiddleCenter);
  cameraObject.transform().lookAt({0, 0.5f, 10});
}

// Every bike of the garage has its place in CarregarMoto's list, in garage order; only the
// stored one is built, since the loader never shows another in this scene (the other four
// bikes, their riders and looks cost 3 MB). The others keep an empty, inactive object each.
void buildGarageBikes(platform::Scene& scene, GameObject& cameraObject) {
  platform::World& world = scene.world();
  const std::vector<GarageBike> list = loadGarage();
  // The loader's own rule, read here without its warning: the bike that it will show.
  int chosen = PersistentState(world).read(keys::IdBike);
  if (chosen < 0 || chosen >= static_cast<int>(list.size())) chosen = 0;

  GameObject& loaderObject = scene.createObject("CarregarMoto");
  auto& loader = loaderObject.addComponent<CarregarMoto>();
  std::vector<BikeParts> bikes;
  std::vector<std::optional<BikeTuning>> tunings;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string path = bikeTuningPath(list[i].file);
    tunings.push_back(loadBikeTuning(path));
    BikeParts parts;
    if (tunings.back() && static_cast<int>(i) != chosen) {
      parts.root = &scene.createObject(tunings.back()->name);
    } else if (tunings.back()) {
      platform::log::info("Bike {} built from {}", tunings.back()->name, path);
      parts = buildBike(scene, *tunings.back(), {0, 0, 0}, 0);
      addBikeLook(scene, parts, *tunings.back());
      if (static_cast<int>(i) == chosen) {
        seatAnimatedRider(scene, parts, *tunings.back());
        parts.root->addComponent<MergeFixedParts>();
      } else
        seatRider(scene, *parts.root, *tunings.back());
    } else {
      parts.root = &scene.createObject("Moto indisponível");  // keeps the places of the others
    }
    if (static_cast<int>(i) != chosen) parts.root->setActive(false);
    loader.bike.push_back(parts.root);
    bikes.push_back(parts);
  }
  if (list.empty() || !tunings[static_cast<size_t>(chosen)]) {
    bikeRefused(scene, cameraObject, list.empty() ? "garagem.json" : list[static_cast<size_t>(chosen)].file);
    return;
  }
  BikeParts& ridden = bikes[static_cast<size_t>(chosen)];
  RidingHud hud = buildRidingHud(scene, *ridden.root, {leaveBikeAction(*ridden.root)});
  addBackOnBikeBanner(scene, ridden, hud);
  TarvoScripts::addEngineSound(*ridden.root);
  addChaseCamera(cameraObject);
  addRiderCameras(scene, ridden, hud, cameraObject);
  if (const auto* options = world.service<platform::LaunchOptions>(); options && !options->telemetryFile.empty())
    attachTelemetry(*ridden.root, options->telemetryFile);

  shellui::Ui ui(scene, 20);
  OficinaTargets targets;
  targets.paints.push_back(ridden.paint);
  for (size_t i = 0; i < bikes.size(); ++i)
    if (static_cast<int>(i) != chosen && bikes[i].paint) targets.paints.push_back(bikes[i].paint);
  targets.mirrors = ridden.mirrors;
  targets.lid = ridden.topCaseLid;
  for (GameObject* set : {hud.steerButtons, hud.stick})
    if (set) targets.controlSets.push_back(set);
  buildOficinaPanel(ui, targets);
  // After the workshop: while it runs, the switcher's mode and sets win over the workshop's.
  addRidingAdverts(scene, hud);
}

}  // namespace

void buildPistaTeste(platform::Scene& scene, const std::string& bikeFile) {
  platform::World& world = scene.world();
  platform::PhysicsWorld::of(world);
  platform::RenderSettings& air = platform::RenderSettings::of(world);
  air = platform::RenderSettings{};  // whatever the scene before set
  air.fog = true;

  GameObject& track = scene.createObject("Pista");
  const TrackTextures tex;
  buildGround(scene, track, tex);
  buildJump(scene, track, tex);
  buildRampAndSlalom(scene, track, tex);
  buildCrashWall(scene, track);

  GameObject& sun = scene.createObject("Sol");
  sun.transform().setRotation(Quat::euler(48, -35, 0));
  sun.addComponent<platform::Light>().intensity = 1.15f;

  GameObject& cameraObject = scene.createObject("Camera");
  auto& camera = cameraObject.addComponent<platform::Camera>();
  camera.fieldOfView = 60;
  cameraObject.transform().setPosition({0, 2.0f, -5.5f});

  if (bikeFile.empty()) {
    buildGarageBikes(scene, cameraObject);
    return;
  }
  BikeParts bike = spawnBike(scene, bikeFile, {0, 0, 0}, 0);
  if (!bike.root) {
    bikeRefused(scene, cameraObject, bikeFile);
    return;
  }
  // The riding interface wires the readout, the stunt panel and the leave-the-bike group into
  // the bike's MotoController; with --no-touch-controls it leaves out MobileController.
  const RidingHud hud = buildRidingHud(scene, *bike.root, {leaveBikeAction(*bike.root)});
  addRidingAdverts(scene, hud);
  addBackOnBikeBanner(scene, bike, hud);
  // The rider with his animation and posture, the ragdoll thrown off in a crash (kept
  // inactive) and the falling pose it follows.
  if (auto rider = spawnRider(scene, bike)) addRiderBody(scene, bike, *rider);
  TarvoScripts::addEngineSound(*bike.root);
  addChaseCamera(cameraObject);
  addRiderCameras(scene, bike, hud, cameraObject);

  if (const auto* options = world.service<platform::LaunchOptions>(); options && !options->telemetryFile.empty())
    attachTelemetry(*bike.root, options->telemetryFile);
}

std::shared_ptr<void> preparePistaTeste() {
  auto made = std::make_shared<TrackTextures>();
  TarvoScripts::prepareEngineSound();
  return made;
}

}  // namespace content
