/*
 * Assembles a test yard where the player starts on foot and can change to a parked motorbike and
 * back. The ground, walls, steps and ramp come first, then the bike with its door zone, the
 * character with its controls, and the chase camera with the riding controls. The last part joins
 * the two sides: EntrarNoCarro is given both cameras and both canvases, and the enter and leave
 * callbacks change the bike's status, run the switch and show or hide the banner. A bike that
 * fails to spawn leaves a yard that can still be walked, so the code that touches it checks for
 * null.
 */
#include "content/PatioTeste.hpp"

#include <vector>

#include "ads/AdManager.hpp"
#include "camera_audio/EngineSound.hpp"
#include "camera_audio/MotoCamera.hpp"
#include "content/BikePrefab.hpp"
#include "content/MergeFixedParts.hpp"
#include "content/OnFootPlayer.hpp"
#include "content/OnFootHud.hpp"
#include "content/SceneKit.hpp"
#include "content/characters/CharacterAnimations.hpp"
#include "content/characters/CharacterBuilder.hpp"
#include "platform/animation/Animator.hpp"
#include "controls/RidingHud.hpp"
#include "onfoot/ControlsTutorial.hpp"
#include "onfoot/EntrarNoCarro.hpp"
#include "onfoot/HintManagement.hpp"
#include "onfoot/OnFootTelemetry.hpp"
#include "onfoot/SairDoCarro.hpp"
#include "onfoot/VirtualInputBridge.hpp"
#include "platform/app/LaunchOptions.hpp"
#include "platform/i18n/Localization.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Button.hpp"
#include "rider/MotoStatus.hpp"
#include "sim/MotoController.hpp"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::MaterialPtr;
using platform::Mesh;
using platform::MeshPtr;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;

namespace {

// The rider character's root on the bike, metres from the chassis origin: the hips of a 1.78 m
// figure land on the seat.
constexpr Vec3 kRiderSeat{0, -0.42f, -0.3f};

using kit::visual;

// A solid box standing on the ground, its foot centred at `foot`.
GameObject& block(platform::Scene& scene, GameObject& parent, const char* name, const Vec3& foot, const Vec3& size,
                  const MaterialPtr& mat) {
  // The position is the box's centre, so it is lifted by half the height: a 3 m wall at foot
  // height 0 has its centre at 1.5 m. The collider takes the same size as the mesh, so what is
  // seen is what is hit.
  GameObject& g = visual(scene, &parent, name, Mesh::box(size), mat, foot + Vec3{0, size.y * 0.5f, 0});
  g.tag = "Ground";
  g.addComponent<platform::BoxCollider>().setSize(size);
  return g;
}

void buildYard(platform::Scene& scene, GameObject& yard) {
  using namespace patio;
  auto grass = platform::Material::make(Color(0.55f, 0.7f, 0.45f));
  grass->texture = platform::Texture::grass(256, 3);
  grass->textureScale = {80, 80};
  visual(scene, &yard, "Campo", Mesh::plane(400, 400, 4), grass, {0, 0, 0});
  GameObject& surface = scene.createObject("Chao", &yard);
  surface.tag = "Ground";
  const float h = 200;
  // Two triangles make a flat 400 m square at y = 0, the size of the visible field. The index
  // order makes both face up; keep it when changing the corners.
  surface.addComponent<platform::MeshCollider>().setMesh({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}},
                                                         {0, 2, 1, 0, 3, 2});
  auto paving = platform::Material::make(Color(0.9f, 0.88f, 0.84f));
  paving->texture = platform::Texture::concrete(256, 6, 12);
  paving->textureScale = {8, 8};
  // The paving lies 4 mm above the field so that the two surfaces do not flicker through each
  // other. It has no collider, so feet and wheels rest on the ground mesh at y = 0.
  visual(scene, &yard, "Piso", Mesh::plane(2 * kYardHalfSize, 2 * kYardHalfSize, 1), paving, {0, 0.004f, 0});

  // Walls on three sides (the camera pulls in against them); the field opens beyond +Z.
  auto brick = platform::Material::make(Color(0.72f, 0.42f, 0.33f));
  brick->texture = platform::Texture::noise(128, 10, Color(0.8f, 0.8f, 0.8f), Color(1, 1, 1), 21);
  const float s = kYardHalfSize, wallH = 3.0f;
  // Each wall is centred on the yard's edge, so with a thickness of 0.4 m its inner face is at
  // 23.8 m and not at 24.
  block(scene, yard, "MuroFundo", {0, 0, -s}, {2 * s, wallH, 0.4f}, brick);
  block(scene, yard, "MuroEsquerdo", {-s, 0, 0}, {0.4f, wallH, 2 * s}, brick);
  block(scene, yard, "MuroDireito", {s, 0, 0}, {0.4f, wallH, 2 * s}, brick);

  // Steps up to a landing.
  auto concrete = platform::Material::make(Color(0.66f, 0.66f, 0.68f));
  concrete->texture = platform::Texture::concrete(128, 2, 5);
  // The treads are for the eye; the feet walk on a slope over their noses, as a capsule cannot
  // step up an edge.
  for (int i = 0; i < kStepCount; ++i) {
    // Each step is a full block from the ground up, so no gap shows beneath: the first is 0.15 m
    // high, the fourth 0.6 m.
    const float rise = kStepRise * static_cast<float>(i + 1);
    const Vec3 size{3, rise, kStepRun};
    visual(scene, &yard, "Degrau", Mesh::box(size), concrete,
           kSteps + Vec3{0, rise * 0.5f, kStepRun * (static_cast<float>(i) + 0.5f)});
  }
  // The flight is 4 * 0.45 = 1.8 m long and 0.6 m high. The landing is 3 m deep, so its centre is
  // 1.5 m past the flight: z = 6 + 1.8 + 1.5 = 9.3.
  const float flight = kStepRun * kStepCount, landing = kStepRise * kStepCount;
  const float landingZ = kSteps.z + flight + 1.5f;
  block(scene, yard, "Patamar", {kSteps.x, 0, landingZ}, {3, landing, 3}, concrete);
  // A wedge that climbs 0.6 m over 1.8 m, about 18 degrees, and ends level with the landing. It is
  // used for collision only and is not drawn.
  MeshPtr stairSlope = Mesh::extrude({{0, 0}, {flight, 0}, {flight, landing}}, 3.0f);
  GameObject& slope = scene.createObject("EscadaRampa", &yard);
  slope.tag = "Ground";
  slope.transform().setLocalPosition(kSteps);
  // The profile is drawn along X, and the turn of -90 degrees points it along +Z, the way the
  // steps climb. The ramp below uses the same turn.
  slope.transform().setLocalRotation(Quat::euler(0, -90, 0));
  slope.addComponent<platform::MeshCollider>().setMesh(stairSlope->positions, stairSlope->indices);

  // The low wall to jump onto.
  block(scene, yard, "MuretaPulo", kLowWall, {4, kLowWallHeight, 0.8f}, concrete);

  // The ramp: up along +Z to a table, down the far side.
  const float top = 3.0f;
  // The side view in metres: 8 up, 3 flat, 8 down, 1.2 high, a slope of about 8.5 degrees. From
  // its foot at z = 2 the ramp ends at z = 21, inside the 24 m yard.
  const std::vector<Vec2> profile{{0, 0}, {2 * kRampLength + top, 0}, {kRampLength + top, kRampHeight}, {kRampLength, kRampHeight}};
  MeshPtr rampMesh = Mesh::extrude(profile, 3.0f);
  GameObject& ramp = visual(scene, &yard, "Rampa", rampMesh, concrete, kRamp, Quat::euler(0, -90, 0));
  ramp.tag = "Ground";
  ramp.addComponent<platform::MeshCollider>().setMesh(rampMesh->positions, rampMesh->indices);
}

// Makes a trigger box standing on the ground at the given foot point. It is on the ignore-raycast
// layer so that the ground and sight casts do not take the zone for something solid.
HintManagement& hintZone(platform::Scene& scene, const char* name, const Vec3& foot, const Vec3& size,
                         const char* text, const char* text2) {
  GameObject& g = scene.createObject(name);
  g.layer = platform::PhysicsWorld::kIgnoreRaycastLayer;
  g.transform().setPosition(foot + Vec3{0, size.y * 0.5f, 0});
  auto& box = g.addComponent<platform::BoxCollider>();
  box.setSize(size);
  box.setIsTrigger(true);
  auto& h = g.addComponent<HintManagement>();
  h.message = text;
  h.message2 = text2;
  // This must match the input name of the HUD's next-hint button, which is that button's object
  // name.
  h.changeMessageButton = "Proxima Dica";
  return h;
}

// The rider shown on the bike while riding (tag "PlayerDentrodoCarro"): the rider character
// sitting in the bike's idle pose, hips on the seat.
GameObject* buildRiderOnBike(platform::Scene& scene, GameObject& bike) {
  // A description that cannot be loaded is replaced by the fallback figure, so the bike has a
  // rider either way.
  auto look = loadCharacterDescription(characterAssetPath("rider.json"));
  CharacterParts rider = buildCharacter(scene, look ? *look : fallbackCharacter("rider"), &bike);
  rider.root->name = "PilotoNaMoto";
  rider.root->tag = "PlayerDentrodoCarro";
  rider.root->transform().setLocalPosition(kRiderSeat);
  // Without a controller the figure gets no animator and keeps the pose it was built in.
  if (auto controller = riderController()) {
    auto& anim = rider.root->addComponent<platform::Animator>();
    anim.controller = controller;
    anim.play("OnBike");
  }
  return rider.root;
}

}  // namespace

// Order matters here: the bike, the character and the HUD must exist before the callbacks and the
// vehicle switch can be given their pointers.
void buildPatioTeste(platform::Scene& scene) {
  using namespace patio;
  platform::World& world = scene.world();
  platform::PhysicsWorld::of(world);
  platform::RenderSettings::of(world).fog = true;

  GameObject& yard = scene.createObject("Patio");
  buildYard(scene, yard);
  GameObject& sun = scene.createObject("Sol");
  sun.transform().setRotation(Quat::euler(50, -30, 0));
  sun.addComponent<platform::Light>().intensity = 1.15f;

  // The bike, parked, with its door zone (also the exit point) beside it.
  BikeParts bike = spawnBike(scene, "street.json", kBike, 0);
  GameObject* bikeRoot = bike.root;
  TarvoScripts::MotoStatus* status = nullptr;
  if (bikeRoot) {
    bikeRoot->tag = "Motos";
    // The bike builder gives every bike its rider status; the yard's bike starts parked.
    status = bike.status ? bike.status : &bikeRoot->addComponent<TarvoScripts::MotoStatus>();
    // The status says whether someone is riding. It starts false to agree with a scene that starts
    // on foot; the two callbacks below change it.
    status->onBike = false;
    GameObject& door = scene.createObject("PortaMoto", bikeRoot);
    door.tag = EntrarNoCarro::kDoorTag;
    door.layer = platform::PhysicsWorld::kIgnoreRaycastLayer;
    // Puts the zone beside the bike but at ground height, whatever height the bike's root has: the
    // root's y cancels out and kBike.y remains. That gives (5.9, 0, 6). The side offset is along
    // world X, which is the bike's own right axis only while the bike is spawned with yaw 0.
    door.transform().setPosition(bikeRoot->transform().position() + Vec3{kDoorSide, 0, 0} -
                                 Vec3{0, bikeRoot->transform().position().y - kBike.y, 0});
    auto& zone = door.addComponent<platform::BoxCollider>();
    zone.setIsTrigger(true);
    zone.setSize({1.4f, 2.0f, 2.2f});
    // Raised by half its height so that the 2 m box stands on the ground. It covers x from 5.2 to
    // 6.6 and z from 4.9 to 7.1.
    zone.setCenter({0, 1.0f, 0});
    buildRiderOnBike(scene, *bikeRoot);
    bikeRoot->addComponent<MergeFixedParts>();
  }

  OnFootPlayer character = buildOnFootPlayer(scene, kStart, 0);
  OnFootHud hud = buildOnFootHud(scene);

  // The riding side: chase camera, riding controls (their leave button parks and steps off).
  GameObject& cameraRcc = scene.createObject("CameraRCC");
  cameraRcc.addComponent<platform::Camera>().fieldOfView = 60;
  auto& chase = cameraRcc.addComponent<TarvoScripts::MotoCamera>();
  chase.distance = 5.5f;
  chase.height = 2.0f;
  chase.lookAtHeight = 0.9f;
  cameraRcc.addComponent<platform::AudioListener>();
  // Starts the camera where its settings want it, 5.5 m behind and 2 m above the bike, at (7, 2,
  // 0.5). Change this together with distance and height.
  cameraRcc.transform().setPosition(kBike + Vec3{0, 2, -5.5f});

  scene.createObject("AdManager").addComponent<AdManager>();
  GameObject& gc = scene.createObject("GameController");
  gc.tag = "GameController";
  auto& tutorial = gc.addComponent<ControlsTutorial>();
  tutorial.commands = hud.commands;
  auto& leave = gc.addComponent<SairDoCarro>();
  leave.Player = character.root;

  // The callbacks hold Refs and test them on each call, because a callback may run after its
  // target is gone, and the status is null when no bike was spawned.
  platform::Ref<TarvoScripts::MotoStatus> statusRef = status;
  platform::Ref<SairDoCarro> leaveRef = &leave;
  platform::Ref<EntrarNoCarro> enterRef = character.vehicles;
  RidingHudOptions ridingOptions;
  // The banner runs while riding; on foot the top of the screen is the hint board's.
  ridingOptions.onLeaveBike = [statusRef, leaveRef] {
    // The status is cleared before sair() runs, so code that reads it during the switch already
    // sees a parked bike.
    if (TarvoScripts::MotoStatus* s = statusRef.get()) s->onBike = false;
    if (SairDoCarro* l = leaveRef.get()) {
      l->sair();
      l->HideBanner();
    }
  };
  // The scene starts on foot, so the banner is hidden once, 0.1 s after the build instead of
  // during it.
  leave.invokeAfter(0.1, [leaveRef] {
    if (SairDoCarro* l = leaveRef.get()) l->HideBanner();
  });
  RidingHud riding;
  if (bikeRoot) {
    // The options are passed here, so the leave callback has to be set before this call. Without a
    // bike there are no riding controls, and the switch below gets the canvas of an untouched
    // RidingHud.
    riding = buildRidingHud(scene, *bikeRoot, ridingOptions);
    TarvoScripts::addEngineSound(*bikeRoot);
    // The key bridge goes on the group's first child, so that child has to remain the leave
    // button.
    if (riding.leaveGroup && riding.leaveGroup->transform().childCount() > 0) {
      // E (or the pad's B) steps off as it steps on.
      auto& bridge = riding.leaveGroup->transform().child(0)->gameObject().addComponent<VirtualInputBridge>();
      bridge.keys = {"E"};
      bridge.gamepadButtons = {"b"};
    }
  }
  // The reverse of leaving: mark the bike as ridden, switch over, then show the banner. The enter
  // button's E key and pad B come through the bridge on the same object.
  hud.enter->onClick.addListener([statusRef, enterRef, leaveRef] {
    if (TarvoScripts::MotoStatus* s = statusRef.get()) s->onBike = true;
    if (EntrarNoCarro* e = enterRef.get()) e->EntrarnoCarro();
    if (SairDoCarro* l = leaveRef.get()) l->ShowBanner();
  });

  // The switch works on these objects, so each pair has to be complete: a camera and a canvas for
  // walking, a camera and a canvas for riding. botaoEntrar is the button the door zone shows.
  EntrarNoCarro& vehicles = *character.vehicles;
  vehicles.CameraPersonagem = character.camera;
  vehicles.CameraRCC = &cameraRcc;
  vehicles.CanvasRCC = riding.canvas;
  vehicles.CanvasPersonagem = hud.canvas;
  vehicles.botaoEntrar = hud.enterButton;

  // The zone covers z from 1.5 to 4.5, so the character starts just outside it and enters by
  // walking forward.
  hintZone(scene, "DicaInicio", {0, 0, 3}, {6, 2.5f, 3},
           platform::N_("Joystick esquerdo: andar. Arraste a tela: olhar."),
           platform::N_("Toque duplo e segure no joystick: correr."));
  // Ends at z = 10.75, short of the wall's near face at 11.6, so the hint comes up during the
  // run-up to the jump.
  hintZone(scene, "DicaMureta", kLowWall + Vec3{0, 0, -2.5f}, {6, 2.5f, 2.5f},
           platform::N_("Corra e toque em PULAR para subir na mureta."), platform::N_("No ar, toque em VOAR para voar."));

  // Telemetry is added only when the options exist and name a file. The vehicle may be null here
  // if no bike was spawned.
  if (const auto* options = world.service<platform::LaunchOptions>(); options && !options->telemetryFile.empty()) {
    auto& t = gc.addComponent<OnFootTelemetry>(options->telemetryFile);
    t.character = character.root;
    t.vehicle = bikeRoot;
  }
}

}  // namespace content
