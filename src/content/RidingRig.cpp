/*
 * Assembles a playable ride around one bike: the chase camera, the bike itself, then its HUD,
 * sounds, dust, sparks, horn and aerial view, gathered in one RidingRig. buildRidingRig drives it
 * and the steps lean on each other: the camera comes first so that even a failed bike has
 * something to show its error through, and the HUD comes before whatever hangs on its canvas. The
 * horn button is placed from the camera button, so it follows addRiderCameras, and the general
 * click sounds come after both. Button listeners hold Refs and test them on each event, so a
 * component that has gone is skipped.
 */
#include "content/RidingRig.hpp"

#include "camera_audio/EngineSound.hpp"
#include "camera_audio/MotoCamera.hpp"
#include "content/AerialView.hpp"
#include "content/BikeTuning.hpp"
#include "content/Catalog.hpp"
#include "content/OficinaPanel.hpp"
#include "content/RiderFigure.hpp"
#include "content/SceneKit.hpp"
#include "controls/KeyboardButtonBridge.hpp"
#include <fmt/format.h>

#include "platform/i18n/Localization.hpp"
#include "platform/app/LaunchOptions.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSynth.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/core/Log.hpp"
#include "props/ButtonSound.hpp"
#include "props/CARHORN.hpp"
#include "props/ColliderSound.hpp"
#include "props/PressReleaseEvents.hpp"
#include "props/TriggerEffects.hpp"
#include "sim/MotoController.hpp"
#include "shell/CarregarCapacetes.hpp"
#include "shell/CarregarMochilas.hpp"
#include "shell/CarregarPintura.hpp"
#include "shell/PersistentState.hpp"
#include "sim/MotoTelemetry.hpp"

namespace content {

using platform::AudioSource;
using platform::AudioSynth;
using platform::Color;
using platform::GameObject;
using platform::ParticleSettings;
using platform::ParticleSystem;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;

namespace {

// Adds a new source on each call, so one object can carry several, as the horn does with its two
// tones. The 0.6 blend keeps part of the sound independent of where the listener stands.
AudioSource& positional(GameObject& g, std::shared_ptr<platform::AudioClip> clip, float volume, bool loop) {
  auto& s = g.addComponent<AudioSource>();
  s.setClip(std::move(clip));
  s.setVolume(volume);
  s.setLoop(loop);
  s.setSpatialBlend(0.6f);
  s.setDistances(3, 60);
  return s;
}

// An emitter fixed to the chassis at `local`, pointing back and up (not spinning with a wheel).
ParticleSystem& emitter(platform::Scene& scene, GameObject& root, const char* name, const Vec3& local,
                        const ParticleSettings& settings) {
  GameObject& g = scene.createObject(name, &root);
  g.transform().setLocalPosition(local);
  g.transform().setLocalRotation(Quat::euler(-35, 180, 0));
  return g.addComponent<ParticleSystem>(settings);
}

// A single burst of 14 particles: looping and the steady rate are both off, so nothing follows the
// burst. The end colour repeats the dust's own RGB with alpha 0, so the puff fades out without
// shifting hue.
ParticleSettings landingPuff(const RidingSurface& s) {
  ParticleSettings p = ParticleSettings::dust();
  p.loop = false;
  p.burst = 14;
  p.emissionRate = 0;
  p.duration = 0.1f;
  p.startColor = s.dust;
  p.endColor = {s.dust.r, s.dust.g, s.dust.b, 0};
  return p;
}

// Keeps the dust preset's looping as it stands and takes its rate from the surface; the caller
// builds it only for a rate above zero.
ParticleSettings dustTrail(const RidingSurface& s) {
  ParticleSettings p = ParticleSettings::dust();
  p.emissionRate = s.trail;
  p.startColor = s.dust;
  p.endColor = {s.dust.r, s.dust.g, s.dust.b, 0};
  return p;
}

// Each tyre thuds and throws up dust when it comes down on the ground.
void addTyreEffects(platform::Scene& scene, BikeParts& bike, const RidingSurface& surface) {
  const float radius = 0.31f;
  for (GameObject* wheel : {bike.frontWheel, bike.rearWheel}) {
    if (!wheel) continue;
    positional(*wheel, AudioSynth::thud(), 0.7f, false);
    auto& sound = wheel->addComponent<ColliderSound>();
    sound.groundSound = AudioSynth::thud();
    // The axle's world position is brought into the chassis frame, because the emitter hangs from
    // the root, then lowered by the tyre radius to the contact point. An axle at local (0, 0.1,
    // 0.7) gives (0, -0.21, 0.7).
    const Vec3 local = bike.root->transform().inverseTransformPoint(wheel->transform().position()) - Vec3{0, radius, 0};
    sound.particleSystem = &emitter(scene, *bike.root, "Poeira pouso", local, landingPuff(surface));
    // On a surface without a trail, particleSystem1 is left as it was and only the landing puff is
    // made.
    if (surface.trail > 0) sound.particleSystem1 = &emitter(scene, *bike.root, "Poeira rastro", local, dustTrail(surface));
  }
}

// The chassis grinding on the ground (a slide after a fall) screeches and sparks; the
// footpegs touching down in a deep lean spark too.
void addScrapeEffects(platform::Scene& scene, BikeParts& bike) {
  GameObject& root = *bike.root;
  // Looped, unlike the tyres' thud, since a slide lasts as long as the chassis keeps grinding.
  positional(root, AudioSynth::tyreScrape(), 0.8f, true);
  auto& scrape = root.addComponent<ColliderSound>();
  scrape.groundSound = AudioSynth::tyreScrape();
  scrape.particleSystem = &emitter(scene, root, "Faíscas chassi", {0, -0.2f, 0}, ParticleSettings::sparks());

  GameObject& pegs = scene.createObject("Pedaleiras", &root);
  pegs.layer = platform::PhysicsWorld::kIgnoreRaycastLayer;  // the simulation's rays see only the ground
  pegs.transform().setLocalPosition({0, -0.12f, -0.1f});
  auto& trigger = pegs.addComponent<platform::BoxCollider>();
  // A trigger reports overlaps without pushing back, so the pegs can touch the ground without
  // propping the bike up in a lean.
  trigger.setIsTrigger(true);
  // One box covers both pegs: 0.45 m to each side of the centre line and, around its centre at
  // -0.12, from -0.16 to -0.08 in height.
  trigger.setSize({0.9f, 0.08f, 0.25f});
  auto& fx = pegs.addComponent<TriggerEffects>();
  fx.spark = &emitter(scene, root, "Faíscas pedaleira", {0, -0.15f, -0.1f}, ParticleSettings::sparks());
}

// A button's clicks: a press and a release sound wired to its press and release.
ButtonSound& clickSounds(GameObject& button) {
  // Press and release each get their own source with its own clip, so a quick tap need not swap
  // the clip under a sound still playing.
  auto& clicks = button.addComponent<ButtonSound>();
  clicks.buttonPressSound = &button.addComponent<AudioSource>();
  clicks.buttonPressSound->setClip(AudioSynth::buttonPress());
  clicks.buttonReleaseSound = &button.addComponent<AudioSource>();
  clicks.buttonReleaseSound->setClip(AudioSynth::buttonRelease());
  // Reuses the events component if the button has one. Either way the button has one on return,
  // which addHorn counts on.
  auto* events = button.getComponent<PressReleaseEvents>();
  if (!events) events = &button.addComponent<PressReleaseEvents>();
  platform::Ref<ButtonSound> ref(&clicks);
  events->onPress.addListener([ref] {
    if (auto* c = ref.get()) c->PlayButtonPressSound();
  });
  events->onRelease.addListener([ref] {
    if (auto* c = ref.get()) c->PlayButtonReleaseSound();
  });
  return clicks;
}

// The horn: two layered tones sounding while the HUD's horn button is held.
GameObject* addHorn(platform::Scene& scene, RidingRig& rig) {
  GameObject& root = *rig.bike.root;
  GameObject& hornObject = scene.createObject("Buzina", &root);
  auto& horn = hornObject.addComponent<CARHORN>();
  horn.audioSource = &positional(hornObject, AudioSynth::horn(1), 0.8f, true);
  horn.audioSource1 = &positional(hornObject, AudioSynth::horn(2), 0.4f, true);
  rig.horn = &horn;
  // Without a HUD the horn itself still exists and rig.horn is set; there is just no button to
  // sound it.
  if (!rig.hud.canvas) return nullptr;

  // As large as a stunt tab, level with the camera button and beside it toward the middle: the
  // left column under the tabs holds the control-mode panel, and past it the horn would sit over
  // the rider on a narrow screen. Without a camera button, at the top of the left column.
  const float size = rig.hud.tabSize > 0 ? rig.hud.tabSize : 150.0f;
  GameObject* parent = rig.hud.leftColumn ? rig.hud.leftColumn : rig.hud.canvas;
  // Default place, in the left column: the pivot is the button's centre, so half its size in and
  // down puts its corner on the column's corner, (75, -75) for a size of 150.
  platform::Vec2 anchor{0, 1}, at{size * 0.5f, -size * 0.5f};
  if (const auto* camera = rig.cameras.button ? rig.cameras.button->getComponent<platform::RectTransform>() : nullptr) {
    parent = rig.hud.canvas;
    anchor = camera->anchorMin;
    // Centre to centre: half the camera button, a gap of 28, then half the horn. With a camera
    // button 170 wide at x = -133 and a horn of 150, the step is 85 + 28 + 75 = 188, giving x =
    // -321 at the same height.
    at = camera->anchoredPosition - Vec2{camera->sizeDelta.x * 0.5f + 28.0f + size * 0.5f, 0};
  } else if (!rig.hud.leftColumn) {
    // With neither camera button nor left column the parent is the whole canvas, so the margins
    // are added here: the left edge 48 in and the top edge 226 down.
    at = {48.0f + size * 0.5f, -(226.0f + size * 0.5f)};
  }
  GameObject& button = kit::uiElement(scene, *parent, "Botão buzina", anchor, {0.5f, 0.5f}, at, {size, size});
  auto& image = button.addComponent<platform::Image>();
  image.color = Color(1, 1, 1, 0.42f);
  image.cornerRadius = size * 0.5f;
  button.addComponent<platform::Button>();
  kit::label(scene, button, "Texto", platform::N_("BUZINA"), size * 0.17f, platform::TextAlign::MiddleCenter).color =
      Color(1, 1, 1, 0.9f);
  clickSounds(button);
  // Dereferenced without a test because clickSounds has just made sure the component is there;
  // this must stay after that call.
  auto& events = *button.getComponent<PressReleaseEvents>();
  platform::Ref<CARHORN> hornRef(&horn);
  events.onPress.addListener([hornRef] {
    if (auto* h = hornRef.get()) h->playHorn();
  });
  events.onRelease.addListener([hornRef] {
    if (auto* h = hornRef.get()) h->stopHorn();
  });
  button.addComponent<KeyboardButtonBridge>().keys = {"H"};
  return &button;
}

// The garage's chosen bike (the stored "IdBike", the first one when out of range) with the
// rider seated on it in his skin, the stored helmet and backpack and the saved paint.
BikeParts spawnChosenBike(platform::Scene& scene, const Vec3& position, float yaw, std::string& file) {
  const std::vector<GarageBike> list = loadGarage();
  if (list.empty()) {
    // `file` is set on each way out, so the caller's error message can name the file to look at,
    // here the garage list itself.
    file = "garagem.json";
    return {};
  }
  const PersistentState state(scene.world());
  int chosen = state.read(keys::IdBike);
  // The stored index may not fit the current list: with three bikes, a stored 3 or -1 becomes 0.
  // The list is known not to be empty by now, so 0 is valid.
  if (chosen < 0 || chosen >= static_cast<int>(list.size())) chosen = 0;
  file = list[static_cast<size_t>(chosen)].file;
  const auto tuning = loadBikeTuning(bikeTuningPath(file));
  // Empty parts have a null root, which buildRidingRig takes as failure; `file` already names the
  // bike whose tuning was refused.
  if (!tuning) return {};
  BikeParts parts = buildBike(scene, *tuning, position, yaw);
  addBikeLook(scene, parts, *tuning);
  platform::log::info("Bike {} built from {}", tuning->name, tuning->file);
  seatAnimatedRider(scene, parts, *tuning);
  // The paint loader needs a material to recolour, so a bike without one goes without the loader.
  if (parts.paint) {
    auto& paint = parts.root->addComponent<CarregarPintura>();
    paint.saveName = kPaintSaveName;
    paint.materials = {parts.paint};
  }
  return parts;
}

}  // namespace

void addButtonSounds(platform::Scene&, GameObject& root) {
  for (platform::Button* b : root.getComponentsInChildren<platform::Button>(true)) {
    GameObject& g = b->gameObject();
    // Buttons that already click, such as the horn's, are passed over, so calling this twice on
    // the same tree does not double the sounds. Those with a MobileButtonHandler are left alone
    // too.
    if (g.getComponent<ButtonSound>() || g.getComponent<TarvoScripts::MobileButtonHandler>()) continue;
    clickSounds(g);
  }
}

RidingRig buildRidingRig(platform::Scene& scene, const Vec3& position, float yaw, const RidingSurface& surface,
                         const std::string& bikeFile) {
  platform::World& world = scene.world();
  RidingRig rig;
  GameObject& cameraObject = scene.createObject("Camera");
  auto& camera = cameraObject.addComponent<platform::Camera>();
  camera.fieldOfView = 60;
  const Quat facing = Quat::euler(0, yaw, 0);
  // The offset is turned by the bike's yaw so the camera starts behind it: at yaw 90 it sits at
  // (-5.5, 2, 0) from the bike. The 5.5, 2.0 and 0.9 match addChaseCamera's distance, height and
  // look-at height; change them together to avoid a jump at the start.
  cameraObject.transform().setPosition(position + facing * Vec3{0, 2.0f, -5.5f});
  cameraObject.transform().lookAt(position + Vec3{0, 0.9f, 0});
  rig.camera = &cameraObject;

  std::string file = bikeFile;
  // An empty name means the garage's choice, and `file` is then overwritten with the name found
  // there.
  rig.bike = bikeFile.empty() ? spawnChosenBike(scene, position, yaw, file) : spawnBike(scene, bikeFile, position, yaw);
  // No HUD exists yet, so the message gets a canvas of its own. The rig returned here holds only
  // the camera; callers must check bike.root before using the rest.
  if (!rig.bike.root) {
    GameObject& canvasObject = scene.createObject("Canvas");
    canvasObject.addComponent<platform::Canvas>();
    GameObject& msg = kit::uiElement(scene, canvasObject, "MensagemMoto", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 120});
    auto& bg = msg.addComponent<platform::Image>();
    bg.color = Color(0.45f, 0.05f, 0.05f, 0.8f);
    bg.cornerRadius = 12;
    // The translated text is the format string, known only at run time, hence fmt::runtime. A
    // translation must keep its {} well formed, or fmt throws while formatting.
    kit::label(scene, msg, "Texto",
               fmt::format(fmt::runtime(platform::tr("Moto indisponível: o arquivo de ajuste {} tem erros (veja o registro)")),
                           file),
               26, platform::TextAlign::MiddleCenter);
    return rig;
  }
  rig.hud = buildRidingHud(scene, *rig.bike.root);
  addBackOnBikeBanner(scene, rig.bike, rig.hud);
  addRidingAdverts(scene, rig.hud);
  TarvoScripts::addEngineSound(*rig.bike.root);
  // Goes before addRiderCameras, which expects the MotoCamera on this object and adds a listener
  // only if it finds none.
  addChaseCamera(cameraObject);
  rig.cameras = addRiderCameras(scene, rig.bike, rig.hud, cameraObject);

  addTyreEffects(scene, rig.bike, surface);
  addScrapeEffects(scene, rig.bike);
  rig.hornButton = addHorn(scene, rig);
  // Runs once the camera and horn buttons are on the canvas; a button added to the HUD later needs
  // its own call.
  if (rig.hud.canvas) addButtonSounds(scene, *rig.hud.canvas);

  GameObject& aerial = scene.createObject("Vista aérea");
  auto& aerialCamera = aerial.addComponent<platform::Camera>();
  aerialCamera.depth = 10;
  aerialCamera.fieldOfView = 55;
  // Kept apart from the toggler's three cameras, so the HUD's camera button does not cycle to this
  // one.
  rig.aerial = &aerial.addComponent<AerialView>();
  rig.aerial->target = rig.bike.root;

  // Telemetry is written only when launch options exist and name a file.
  if (const auto* options = world.service<platform::LaunchOptions>(); options && !options->telemetryFile.empty())
    attachTelemetry(*rig.bike.root, options->telemetryFile);
  return rig;
}

}  // namespace content
