#pragma once
#include <gtest/gtest.h>

#include <string>

#include "onfoot/BasicBehaviourMobile.hpp"
#include "onfoot/MoveBehaviourMobile.hpp"
#include "onfoot/ThirdPersonOrbitCamBasicMobile.hpp"
#include "onfoot/VirtualAnalog.hpp"
#include "onfoot/VirtualButton.hpp"
#include "onfoot/VirtualInputRegistry.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/UiFixture.hpp"

namespace onfoot_test {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

// A headless world with physics, input, a screen of 1280 x 720 and an on-foot canvas at one
// pixel per unit. Every frame is one physics step of 0.02 s. The registry starts empty.
struct OnFootWorld : ::testing::Test {
  platform::test::UiWorld ui;
  platform::World& world = ui.world;
  platform::PhysicsWorld& physics = platform::PhysicsWorld::of(world);
  GameObject& canvas = ui.makeCanvas();
  int nextFinger = 0;

  OnFootWorld() { VirtualInputRegistry::clear(); }
  ~OnFootWorld() override { VirtualInputRegistry::clear(); }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) ui.frame(0.02f);
  }
  platform::Scene& scene() { return world.scene(); }

  // A 200 x 200 stick whose base has its pivot at the lower-right corner, that corner at
  // `corner` from the screen's centre (units = pixels, y up).
  VirtualAnalog& makeStick(const std::string& x, const std::string& y, const std::string& button = "",
                           Vec2 corner = {-300, -200}) {
    GameObject& base = ui.makeElement(canvas, "Stick", {0.5f, 0.5f}, corner, {200, 200}, {1, 0});
    base.addComponent<platform::Image>();
    GameObject& knob = ui.makeElement(base, "Knob", {0.5f, 0.5f}, {0, 0}, {80, 80});
    knob.addComponent<platform::Image>().color = platform::Color(0.5f, 0.5f, 0.5f, 1);
    auto& s = base.addComponent<VirtualAnalog>();
    s.inputXAxis = x;
    s.inputYAxis = y;
    s.buttonName = button;
    s.pressColor = platform::Color::red();
    return s;
  }
  VirtualButton& makeButton(const std::string& name, Vec2 at = {400, -200}) {
    GameObject& g = ui.makeElement(canvas, name.c_str(), {0.5f, 0.5f}, at, {120, 120});
    g.addComponent<platform::Image>();
    auto& b = g.addComponent<VirtualButton>();
    b.inputName = name;
    return b;
  }
  // The screen point (pixels) that gives stick vector v, |v| <= 1, or beyond the base for |v| > 1.
  static Vec2 stickPoint(const VirtualAnalog& s, Vec2 v) {
    auto* rt = s.gameObject().getComponent<platform::RectTransform>();
    const Vec2 size = rt->size();
    return rt->localPointToScreenPoint({(v.x - 1.0f) * 0.5f * size.x, (v.y + 1.0f) * 0.5f * size.y});
  }
  // A finger on the stick held at vector v (down in the next frame, kept until let go).
  int holdStick(const VirtualAnalog& s, Vec2 v) {
    const int id = nextFinger++;
    ui.down(id, stickPoint(s, v));
    return id;
  }
  void pressButton(VirtualButton& b) { b.onPointerDown({}); }
  void releaseButton(VirtualButton& b) { b.onPointerUp({}); }

  GameObject& makeGround(float height = 0) {
    GameObject& g = scene().createObject("Ground");
    g.tag = "Ground";
    g.transform().setPosition({0, height - 0.5f, 0});
    g.addComponent<platform::BoxCollider>().setSize({200, 1, 200});
    return g;
  }
  GameObject& makeBox(const char* name, Vec3 centre, Vec3 size) {
    GameObject& g = scene().createObject(name);
    g.transform().setPosition(centre);
    g.addComponent<platform::BoxCollider>().setSize(size);
    return g;
  }
};

// The character: a capsule body 1.8 m tall with its origin at the feet, the manager, the move
// behaviour and an orbit camera following it.
struct Character {
  GameObject* root = nullptr;
  GameObject* cameraObject = nullptr;
  platform::RigidBody* body = nullptr;
  platform::CapsuleCollider* capsule = nullptr;
  BasicBehaviourMobile* manager = nullptr;
  MoveBehaviourMobile* move = nullptr;
  ThirdPersonOrbitCamBasicMobile* camera = nullptr;
};

inline Character makeCharacter(platform::Scene& scene, Vec3 at = {0, 0, 0}, bool withMove = true) {
  Character c;
  c.root = &scene.createObject("Personagem");
  c.root->tag = "Player";
  c.root->transform().setPosition(at);
  c.body = &c.root->addComponent<platform::RigidBody>();
  c.body->setMass(70);
  c.body->setConstraints(platform::RigidbodyConstraints::FreezeRotation);
  c.capsule = &c.root->addComponent<platform::CapsuleCollider>();
  c.capsule->setRadius(0.3f);
  c.capsule->setHeight(1.8f);
  c.capsule->setCenter({0, 0.9f, 0});
  c.cameraObject = &scene.createObject("CameraPersonagem");
  c.cameraObject->addComponent<platform::Camera>();
  c.camera = &c.cameraObject->addComponent<ThirdPersonOrbitCamBasicMobile>();
  c.camera->player = c.root;
  c.manager = &c.root->addComponent<BasicBehaviourMobile>();
  c.manager->playerCamera = c.cameraObject;
  if (withMove) c.move = &c.root->addComponent<MoveBehaviourMobile>();
  return c;
}

}  // namespace onfoot_test
