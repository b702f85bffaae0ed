#include "platform/scene/World.hpp"

#include <algorithm>
#include <chrono>

namespace platform {

World::World() : sequences_(time_), scene_(std::make_unique<Scene>(*this)), scenes_(*this) {}

World::~World() {
  // Objects go while the scene, the sequences and the services they may call in onDestroy are
  // all still in place; sequences started meanwhile are dropped after.
  sequences_.clear();
  scene_->clear();
  sequences_.clear();
  scene_.reset();
  // Services go in the reverse order of their making.
  while (!services_.empty()) services_.pop_back();
}

void World::frame(float unscaledDt) {
  simulate(unscaledDt);
  draw();
}

void World::simulate(float unscaledDt) {
  Time& t = time_;
  unscaledDt = std::max(0.0f, unscaledDt);
  t.unscaledDeltaTime = unscaledDt;
  t.unscaledTime += unscaledDt;
  t.deltaTime = std::min(unscaledDt, t.maximumDeltaTime) * t.timeScale;
  t.frameCount += 1;
  inFrame_ = true;

  scene_->flushLifecycle();
  scene_->runStarts();

  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->beginFrame();

  const float frameDt = t.deltaTime;
  const double frameStartTime = t.time;
  const auto physicsStart = std::chrono::steady_clock::now();
  stats_.physicsSteps = 0;
  if (t.timeScale > 0) {
    t.fixedAccumulator += frameDt;
    // A small tolerance keeps a frame of exactly one step length from slipping to zero steps.
    const double step = t.fixedDeltaTime;
    while (t.fixedAccumulator + 1e-7 >= step) {
      t.fixedAccumulator -= step;
      t.fixedTime += step;
      // Inside a step the game clock reads the step's own time, so a wait or delayed call
      // started there (or in a contact event) counts from it, whatever the frame rate.
      t.time = t.fixedTime;
      t.inFixedStep = true;
      t.deltaTime = t.fixedDeltaTime;
      scene_->runFixedUpdate();
      for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->physicsStep(t.fixedDeltaTime);
      t.inFixedStep = false;
      scene_->flushLifecycle();
      ++stats_.physicsSteps;
    }
    if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;
  }
  stats_.physicsMilliseconds =
      std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - physicsStart).count();
  t.deltaTime = frameDt;
  t.time = frameStartTime + frameDt;

  scene_->runStarts();
  scene_->runUpdate();
  sequences_.tick();
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->animate(frameDt);
  scene_->runLateUpdate();
}

void World::draw() {
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->render();
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->guiBegin();
  scene_->runGui();
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->guiEnd();

  scene_->applyDestroys();
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->endFrame();
  inFrame_ = false;
  scenes_.applyPending();
}

void World::unloadScene() {
  scene_->unloadNonPersistent();
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->sceneUnloaded();
}

}  // namespace platform
