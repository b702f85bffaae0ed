#include "content/RiderSetup.hpp"

#include "ads/AdManager.hpp"
#include "controls/ControlModePanel.hpp"
#include "camera_audio/CameraToggler.hpp"
#include "content/Catalog.hpp"
#include "content/RiderFigure.hpp"
#include "content/characters/HumanoidSkeleton.hpp"
#include "content/characters/RiderPrefab.hpp"
#include "rider/RiderGear.hpp"
#include "shell/CarregarCapacetes.hpp"
#include "shell/CarregarMochilas.hpp"
#include "shell/PersistentState.hpp"
#include "camera_audio/MotoCamera.hpp"
#include "camera_audio/MotoTPSCamSwitch.hpp"
#include "camera_audio/TracksideCamera.hpp"
#include "controls/KeyboardButtonBridge.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Time.hpp"
#include "platform/i18n/UiLabel.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "content/characters/CharacterFiles.hpp"
#include "content/characters/OnFootCharacter.hpp"
#include "content/characters/RagdollPrefab.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/ui/UiElement.hpp"
#include "rider/MotoAnimController.hpp"
#include "rider/MotoProceduralIKHandler.hpp"
#include "rider/MotoRagdollJointImitation.hpp"
#include "rider/MotoStatus.hpp"
#include "sim/MotoTelemetry.hpp"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

// The ragdoll's physics layer.
constexpr int kRagdollLayer = 9;

// Hides its object a while after it is shown.
class HideAfter : public platform::Component {
 public:
  float seconds = 4;  // s of game time
  void onEnable() override {
    shownAt_ = time().time;
  }
  void onUpdate() override {
    if (time().time - shownAt_ >= seconds) gameObject().setActive(false);
  }

 private:
  double shownAt_ = 0;
};

platform::Text& hudLabel(platform::Scene& scene, GameObject& parent, const std::string& text, float fontSize) {
  platform::Text& t = platform::uiLabel(scene, parent, text, fontSize);
  t.color = {1, 1, 1, 0.95f};
  return t;
}

GameObject& camera(platform::Scene& scene, const char* name, GameObject* parent, float fov) {
  GameObject& g = scene.createObject(name, parent);
  g.addComponent<platform::Camera>().fieldOfView = fov;
  // The listener goes with the camera shown.
  g.addComponent<platform::AudioListener>();
  return g;
}

}  // namespace

GameObject& buildBackOnBikeBanner(platform::Scene& scene, GameObject& canvas) {
  // In the lower third, between the thumbs' buttons and below the stunt tabs and the
  // control-mode panel.
  // A tap hides it: as tall as a fingertip (9.5 mm) at least.
  const float height = platform::touchTargetUnits(scene.world().service<platform::Screen>(), 150.0f, 9.5f);
  GameObject& banner = platform::uiElement(scene, canvas, "De volta", {0.5f, 0.33f}, {0, 0}, {940, height});
  auto& bg = banner.addComponent<platform::Image>();
  bg.color = Color(0.05f, 0.3f, 0.12f, 0.82f);
  bg.cornerRadius = 24;
  hudLabel(scene, banner, "De volta à moto! Toque para continuar", 46);
  banner.addComponent<platform::Button>().onClick.addListener([b = platform::Ref<GameObject>(&banner)] {
    if (GameObject* g = b.get()) g->setActive(false);
  });
  banner.addComponent<HideAfter>();
  banner.setActive(false);
  return banner;
}

std::function<void()> leaveBikeAction(GameObject& bike) {
  return [status = platform::Ref<TarvoScripts::MotoStatus>(bike.getComponent<TarvoScripts::MotoStatus>())] {
    TarvoScripts::MotoStatus* s = status.get();
    if (!s) return;
    if (auto* rider = s->gameObject().getComponentInChildren<TarvoScripts::MotoAnimController>())
      rider->ToggleMount();
    else
      s->onBike = !s->onBike;
  };
}

void addChaseCamera(GameObject& cameraObject) {
  // A bike-sized chase: the camera's defaults (20 m behind, 5 m up) suit a car park, not a bike.
  auto& chase = cameraObject.addComponent<TarvoScripts::MotoCamera>();
  chase.distance = 5.5f;
  chase.height = 2.0f;
  chase.lookAtHeight = 0.9f;
  cameraObject.addComponent<platform::AudioListener>();
}

RiderCameras addRiderCameras(platform::Scene& scene, BikeParts& bike, const RidingHud& hud, GameObject& chaseCamera) {
  RiderCameras out;
  out.chase = &chaseCamera;
  if (!chaseCamera.getComponent<platform::AudioListener>()) chaseCamera.addComponent<platform::AudioListener>();
  auto& follow = chaseCamera.addComponent<TarvoScripts::MotoTPSCamSwitch>();
  follow.target = bike.root;

  // At the visor, looking down the road; a wide view as through a helmet's opening.
  out.helmet = &camera(scene, "CameraCapacete", bike.root, 75);
  out.helmet->transform().setLocalPosition({0, 1.62f, 0.28f});
  out.helmet->transform().setLocalEulerAngles({8, 0, 0});
  out.helmet->getComponent<platform::Camera>()->nearClip = 0.05f;
  out.trackside = &camera(scene, "CameraPista", nullptr, 40);
  out.trackside->addComponent<TracksideCamera>().target = bike.root;

  GameObject& holder = scene.createObject("Cameras");
  out.toggler = &holder.addComponent<CameraToggler>();
  out.toggler->Cameras = {&chaseCamera, out.helmet, out.trackside};

  if (GameObject* canvas = hud.canvas) {
    // A helmet's visor rim framing the first-person view, under the riding controls: shown
    // with camera 1 only.
    GameObject& visor = scene.createObject("Viseira");
    auto& visorCanvas = visor.addComponent<platform::Canvas>();
    if (const auto* hudCanvas = canvas->getComponent<platform::Canvas>()) {
      visorCanvas.referenceResolution = hudCanvas->referenceResolution;
      visorCanvas.matchWidthOrHeight = hudCanvas->matchWidthOrHeight;
      visorCanvas.sortOrder = hudCanvas->sortOrder - 1;
    }
    for (int side = 0; side < 2; ++side) {
      GameObject& rim = platform::uiElement(scene, visor, "Borda", {side == 0 ? 0.0f : 1.0f, 0.5f}, {0, 0}, {200, 1400});
      auto& img = rim.addComponent<platform::Image>();
      img.color = Color(0.02f, 0.02f, 0.03f, 0.7f);
      img.cornerRadius = 100;
      img.raycastTarget = false;
    }
    GameObject& top = platform::uiElement(scene, visor, "Topo", {0.5f, 1.0f}, {0, 0}, {3000, 140});
    auto& topImg = top.addComponent<platform::Image>();
    topImg.color = Color(0.02f, 0.02f, 0.03f, 0.7f);
    topImg.raycastTarget = false;
    out.toggler->can1 = {&visor};

    const float size = hud.buttonSize > 0 ? hud.buttonSize : 170;
    GameObject& button = platform::uiElement(scene, *canvas, "Camera", {1, 1}, {-(48 + size * 0.5f), -(48 + 90 + 28 * 2 + size * 1.5f)},
                                    {size, size});
    auto& img = button.addComponent<platform::Image>();
    img.color = Color(1, 1, 1, 0.42f);
    img.cornerRadius = 28;
    img.setTint(Color(0.22f, 0.24f, 0.28f, 1.0f));
    auto& b = button.addComponent<platform::Button>();
    b.colors.normal = Color(0.22f, 0.24f, 0.28f, 1.0f);
    b.colors.pressed = Color(0.95f, 0.95f, 0.95f, 1.6f);
    hudLabel(scene, button, "CÂMERA", size * 0.17f);
    b.onClick.addListener([t = platform::Ref<CameraToggler>(out.toggler)] {
      if (CameraToggler* c = t.get()) c->toggleCam();
    });
    auto& key = button.addComponent<KeyboardButtonBridge>();
    key.keys = {"C"};
    key.gamepadButtons = {"back"};
    key.clickOnRelease = true;
    out.button = &button;
  }
  return out;
}

void addRiderBody(platform::Scene& scene, BikeParts& bike, const RiderParts& rider) {
  std::optional<OnFootCharacter> walker = spawnOnFootCharacter(scene, "rider.json");
  if (walker) {
    walker->root->name = "PilotoAPe";
    walker->root->setActive(false);
  }

  auto& anim = rider.root->addComponent<TarvoScripts::MotoAnimController>();
  anim.hipIK = rider.hipIK;
  anim.chestIK = rider.chestIK;
  anim.headIK = rider.headIK;
  anim.leftFootIK = rider.leftFootIK;
  anim.leftFootIdleIK = rider.leftFootIdleIK;
  anim.characterGeometry = rider.character.model;
  if (walker) anim.externalCharacter = walker->root;

  auto& posture = rider.root->addComponent<TarvoScripts::MotoProceduralIKHandler>();
  // How firmly the rig holds the body to its targets, from standing (pick-up 0) to riding.
  posture.chestIKRange = {1.0f, 1.0f};
  posture.hipIKRange = {1.0f, 1.0f};
  posture.headIKRange = {0.4f, 1.0f};
  // A glance to either side every second or so, up to 0.25 m at the point looked at.
  posture.noiseProperties = {true, 0.5f, 1.2f};

  auto look = loadCharacterDescription(characterAssetPath("rider.json"));
  if (!look) return;
  CharacterParts ragdoll = buildRagdollTemplate(scene, *look, nullptr, rider.hipsAboveChassis);
  buildFollowedPose(scene, *look);
  if (!ragdoll.root) return;
  auto& imitation = ragdoll.root->addComponent<TarvoScripts::MotoRagdollJointImitation>();
  // kg of each jointed limb: fifteen of them and the hips weigh about a rider, and limbs of
  // like mass keep the solver from pushing the light ones (hands, feet) into the ground.
  imitation.bodyPartMass = 4;
  // The ragdoll starts where the rider sits, inside the bike's colliders: the two never touch.
  std::vector<GameObject*> stack{ragdoll.root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->layer = kRagdollLayer;
    for (int i = 0; i < g->transform().childCount(); ++i) stack.push_back(&g->transform().child(i)->gameObject());
  }
  platform::PhysicsWorld::of(scene.world()).ignoreLayerCollision(kRagdollLayer, platform::PhysicsWorld::kIgnoreRaycastLayer);
  if (bike.status) bike.status->ragdollTemplate = ragdoll.root;
}

void seatRider(platform::Scene& scene, GameObject& bikeRoot, const BikeTuning& tuning) {
  FigureParts rider = buildRiderFigure(scene, bikeRoot, seatedPose(tuning), wornSkin(PersistentState(scene.world())));
  auto& helmets = rider.root->addComponent<CarregarCapacetes>();
  for (GameObject* h : rider.helmets) helmets.Capacetes.push_back(h);
  auto& packs = rider.root->addComponent<CarregarMochilas>();
  for (GameObject* p : rider.backpacks) packs.Mochilas.push_back(p);
}

void seatAnimatedRider(platform::Scene& scene, BikeParts& bike, const BikeTuning& tuning) {
  auto rider = spawnRider(scene, bike);
  if (!rider) {
    seatRider(scene, *bike.root, tuning);
    return;
  }
  addRiderBody(scene, bike, *rider);
  FigureParts figure = buildRiderFigure(scene, *bike.root, seatedPose(tuning), wornSkin(PersistentState(scene.world())));
  GameObject* head = rider->character.bones[humanoid::Head];
  GameObject* back = rider->character.bones[humanoid::Spine2];
  // The cosmetics ride on the bones, where the figure's head and back were.
  if (head && figure.head) figure.head->transform().setParent(&head->transform(), false);
  if (back && figure.back) figure.back->transform().setParent(&back->transform(), false);
  if (figure.head) figure.head->transform().setLocalPosition({0, 0.11f, 0.01f});
  if (figure.back) figure.back->transform().setLocalPosition({0, 0.02f, -0.14f});
  // and go with the ragdoll while a crash has him lying on the ground.
  auto& gear = bike.root->addComponent<TarvoScripts::RiderGear>();
  // and on the rider standing on his own while he is off the bike.
  if (auto* anim = rider->root->getComponent<TarvoScripts::MotoAnimController>()) gear.walker = anim->externalCharacter;
  if (head && figure.head) gear.pieces.push_back({figure.head, head});
  if (back && figure.back) gear.pieces.push_back({figure.back, back});
  auto& helmets = bike.root->addComponent<CarregarCapacetes>();
  for (GameObject* h : figure.helmets) helmets.Capacetes.push_back(h);
  auto& packs = bike.root->addComponent<CarregarMochilas>();
  for (GameObject* p : figure.backpacks) packs.Mochilas.push_back(p);
  // The figure's own body is not needed beside the animated one.
  if (figure.root) figure.root->setActive(false);
}

void addBackOnBikeBanner(platform::Scene& scene, BikeParts& bike, const RidingHud& hud) {
  if (bike.status && hud.canvas) bike.status->paymotos = &buildBackOnBikeBanner(scene, *hud.canvas);
}

void addRidingAdverts(platform::Scene& scene, const RidingHud& hud) {
  if (hud.controller) buildControlModePanel(scene, hud);
  scene.createObject("AdManager").addComponent<AdManager>();
}

void attachTelemetry(GameObject& bike, const std::string& path) {
  auto& telemetry = bike.addComponent<TarvoScripts::MotoTelemetry>(path);
  telemetry.riderState = [status = platform::Ref<TarvoScripts::MotoStatus>(bike.getComponent<TarvoScripts::MotoStatus>())](
                             bool& onBike, bool& dislodged) {
    if (TarvoScripts::MotoStatus* s = status.get()) {
      onBike = s->onBike;
      dislodged = s->dislodged;
    }
  };
}

}  // namespace content
