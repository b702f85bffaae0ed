/*
 * Gives the animator tests marker clips and a small world with a character, one bone and an
 * animator, so that the bone's x tells which clip is playing or how two are mixed.
 */
#pragma once
#include <memory>

#include "platform/animation/AnimationClip.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/scene/World.hpp"

namespace animtest {

// A clip that holds bone "Bone" at x = `x` (a marker of which clip is playing).
inline platform::ClipPtr markerClip(const char* name, float x, float length = 1.0f, bool loop = true) {
  auto c = std::make_shared<platform::AnimationClip>();
  c->name = name;
  c->length = length;
  c->loop = loop;
  // Both keys hold the same x, so the sampled value does not depend on the play time.
  c->track("Bone").position = {{0, {x, 0, 0}}, {length, {x, 0, 0}}};
  return c;
}

struct AnimWorld {
  platform::World world;
  platform::GameObject* character = nullptr;
  platform::GameObject* bone = nullptr;
  platform::Animator* animator = nullptr;
  explicit AnimWorld(std::shared_ptr<platform::AnimatorController> c) {
    // The bone's name must match the clip's track, and no frame runs here, so tests can still
    // change the setup.
    character = &world.scene().createObject("Character");
    bone = &world.scene().createObject("Bone", character);
    animator = &character->addComponent<platform::Animator>();
    animator->controller = std::move(c);
  }
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) world.frame(dt);
  }
  float boneX() const { return bone->transform().localPosition().x; }
};

}  // namespace animtest
