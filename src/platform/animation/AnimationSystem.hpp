#pragma once
// The frame's animation step (World.hpp, step 7): every enabled Animator advances and poses
// its bones, then every enabled Rig runs its constraints. Animators and rigs join it when they
// are enabled; it is made on demand (world.ensure<AnimationSystem>()).
#include <cstddef>
#include <vector>

#include "platform/scene/Subsystem.hpp"

namespace platform {

class World;
class Animator;
class Rig;

class AnimationSystem : public Subsystem {
 public:
  explicit AnimationSystem(World& world) : world_(&world) {}
  void animate(float dt) override;
  void sceneUnloaded() override;

  void add(Animator& a);
  void remove(Animator& a);
  void add(Rig& r);
  void remove(Rig& r);
  size_t animatorCount() const { return animators_.size(); }

 private:
  World* world_;
  std::vector<Animator*> animators_;
  std::vector<Rig*> rigs_;
};

}  // namespace platform
