// What the on-foot mode adds to a frame: the registry's queries, the manager and its move, aim
// and fly behaviours, and the orbit camera with its wall test, for a character running with the
// stick held. Each iteration is one frame's calls (one physics step), made as the frame makes
// them; the physics world's own step is not in it.
#include <benchmark/benchmark.h>

#include "onfoot/AimBehaviourBasicMobile.hpp"
#include "onfoot/BasicBehaviourMobile.hpp"
#include "onfoot/FlyBehaviourMobile.hpp"
#include "onfoot/MoveBehaviourMobile.hpp"
#include "onfoot/ThirdPersonOrbitCamBasicMobile.hpp"
#include "onfoot/VirtualAnalog.hpp"
#include "onfoot/VirtualButton.hpp"
#include "onfoot/VirtualInputRegistry.hpp"
#include "platform/core/Screen.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerEvent.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

using platform::GameObject;
using platform::Vec3;

// Builds a whole on-foot scene by hand and leaves it in the state to be measured, with stick and
// sprint held. The raw pointers refer to objects in the world's scene, so use them only while the
// world lives. The screen is declared before the world because the world is given its address:
// members are destroyed in reverse order, so the world goes first.
struct Rig {
  platform::Screen screen;
  platform::World world;
  GameObject* character = nullptr;
  BasicBehaviourMobile* manager = nullptr;
  MoveBehaviourMobile* move = nullptr;
  AimBehaviourBasicMobile* aim = nullptr;
  FlyBehaviourMobile* fly = nullptr;
  ThirdPersonOrbitCamBasicMobile* camera = nullptr;
  VirtualButton* sprint = nullptr;

  explicit Rig(bool wallBehind) {
    // The registry is reached through static calls, so it is shared by the whole process. Clearing
    // it here, before any control is created, and again in the destructor keeps one run's controls
    // out of the next. Two rigs alive at once would disturb each other.
    VirtualInputRegistry::clear();
    world.provide(&screen);
    world.ensure<platform::Input>();
    platform::PhysicsWorld::of(world);
    platform::Scene& s = world.scene();
    GameObject& ground = s.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<platform::BoxCollider>().setSize({200, 1, 200});
    if (wallBehind) {
      GameObject& wall = s.createObject("Wall");
      // The box spans z -1.2 to -1.0 and y -1.3 to 4.7, so its near face stands one metre behind
      // the character's starting point at the origin.
      wall.transform().setPosition({0, 1.7f, -1.1f});
      wall.addComponent<platform::BoxCollider>().setSize({6, 6, 0.2f});
    }
    GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<platform::RectTransform>();
    canvas.addComponent<platform::Canvas>();
    GameObject& base = s.createObject("Stick", &canvas);
    auto& rt = base.addComponent<platform::RectTransform>();
    rt.pivot = {1, 0};
    rt.sizeDelta = {200, 200};
    base.addComponent<platform::Image>();
    s.createObject("Knob", &base).addComponent<platform::RectTransform>();
    auto& stick = base.addComponent<VirtualAnalog>();
    stick.inputXAxis = "Horizontal";
    stick.inputYAxis = "Vertical";
    for (const char* name : {"Jump", "Sprint", "Aim", "Aim Shoulder", "Fly"}) {
      GameObject& b = s.createObject(name, &canvas);
      b.addComponent<platform::RectTransform>();
      b.addComponent<platform::Image>();
      auto& vb = b.addComponent<VirtualButton>();
      vb.inputName = name;
      if (std::string(name) == "Sprint") sprint = &vb;
    }

    character = &s.createObject("Personagem");
    // Keeps the character's own capsule out of ray queries; BM_SphereCastProbe undoes this to
    // measure the other case.
    character->layer = platform::PhysicsWorld::kIgnoreRaycastLayer;
    auto& body = character->addComponent<platform::RigidBody>();
    body.setMass(70);
    body.setConstraints(platform::RigidbodyConstraints::FreezeRotation);
    auto& capsule = character->addComponent<platform::CapsuleCollider>();
    capsule.setRadius(0.3f);
    capsule.setHeight(1.8f);
    capsule.setCenter({0, 0.9f, 0});
    GameObject& cam = s.createObject("Camera");
    cam.addComponent<platform::Camera>();
    camera = &cam.addComponent<ThirdPersonOrbitCamBasicMobile>();
    camera->player = character;
    camera->camTouchscreen = true;
    manager = &character->addComponent<BasicBehaviourMobile>();
    manager->playerCamera = &cam;
    move = &character->addComponent<MoveBehaviourMobile>();
    aim = &character->addComponent<AimBehaviourBasicMobile>();
    fly = &character->addComponent<FlyBehaviourMobile>();
    // A frame runs before the stick's rectangle is turned into a screen point and the controls are
    // pressed. The second frame, below, takes in the held input before anything is timed.
    world.frame(0.02f);
    // The stick held forward and right, sprinting.
    platform::PointerEvent e;
    e.pointerId = 0;
    // With pivot {1, 0} and size 200, local x runs from -200 to 0 and y from 0 to 200, so the
    // centre is (-100, 100). The point pressed is (-60, 180), which is 40 right of the centre and
    // 80 above it.
    e.position = rt.localPointToScreenPoint({-0.3f * 200, 0.9f * 200});
    stick.onPointerDown(e);
    sprint->onPointerDown({});
    world.frame(0.02f);
  }
  ~Rig() { VirtualInputRegistry::clear(); }

  // One frame's on-foot calls, in the frame's order.
  void step() {
    manager->onFixedUpdate();
    sprint->onUpdate();
    manager->onUpdate();
    move->onUpdate();
    aim->onUpdate();
    fly->onUpdate();
    camera->onUpdate();
    manager->onLateUpdate();
  }
};

void BM_OnFootStep(benchmark::State& state) {
  // Setup and its two frames stay outside the timed loop. One rig serves all the iterations, so
  // state left by one step carries into the next.
  Rig rig(state.range(0) != 0);
  for (auto _ : state) {
    rig.step();
    benchmark::ClobberMemory();
  }
  state.SetLabel(state.range(0) ? "camera pulled in by a wall" : "open ground");
}
BENCHMARK(BM_OnFootStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace


namespace {
// The same cast, from inside the character's capsule and from outside it.
void BM_SphereCastProbe(benchmark::State& state) {
  Rig rig(false);
  // The layer is changed after the rig's frames have run, so both cases share the same setup.
  if (state.range(0)) rig.character->layer = 0;
  auto& physics = platform::PhysicsWorld::of(rig.world);
  for (auto _ : state) {
    platform::RaycastHit hit;
    // The sphere's lowest point starts at 0.6 - 0.3 = 0.3 above the ground, so the 0.5 reach is
    // enough to touch it.
    benchmark::DoNotOptimize(physics.sphereCast({0, 0.6f, 0}, 0.3f, {0, -1, 0}, hit, 0.5f));
  }
  state.SetLabel(state.range(0) ? "starting inside the capsule" : "character off the rays");
}
BENCHMARK(BM_SphereCastProbe)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}
BENCHMARK_MAIN();
