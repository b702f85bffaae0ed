#include "platform/scene/SceneManager.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/World.hpp"

namespace platform {

namespace {
const std::string kNoName;
}

int SceneManager::add(std::string name, Builder build) {
  entries_.push_back({std::move(name), std::move(build)});
  return count() - 1;
}

int SceneManager::indexOf(std::string_view name) const {
  for (int i = 0; i < count(); ++i)
    if (entries_[static_cast<size_t>(i)].name == name) return i;
  return -1;
}

const std::string& SceneManager::nameAt(int index) const {
  return index >= 0 && index < count() ? entries_[static_cast<size_t>(index)].name : kNoName;
}

const std::string& SceneManager::activeName() const { return nameAt(active_); }

bool SceneManager::load(int index) {
  if (index < 0 || index >= count()) {
    log::error("Scene index {} is not in the build list ({} scenes)", index, count());
    return false;
  }
  pending_ = index;
  return true;
}

bool SceneManager::load(std::string_view name) {
  int i = indexOf(name);
  if (i < 0) {
    log::error("Scene '{}' is not in the build list", name);
    return false;
  }
  return load(i);
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(int index) {
  auto op = std::make_shared<AsyncLoad>();
  if (index < 0 || index >= count()) {
    log::error("Scene index {} is not in the build list ({} scenes)", index, count());
    return op;
  }
  async_ = op;
  asyncIndex_ = index;
  asyncFrames_ = 0;
  return op;
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(std::string_view name) {
  int i = indexOf(name);
  if (i < 0) {
    log::error("Scene '{}' is not in the build list", name);
    return std::make_shared<AsyncLoad>();
  }
  return loadAsync(i);
}

bool SceneManager::loadNow(int index) {
  if (index < 0 || index >= count()) {
    log::error("Scene index {} is not in the build list ({} scenes)", index, count());
    return false;
  }
  // Inside a frame the caller is likely one of the objects an unload frees, so the load waits
  // for the end of the frame.
  if (world_.inFrame()) return load(index);
  activate(index);
  return true;
}

void SceneManager::activate(int index) {
  world_.unloadScene();
  active_ = index;
  entries_[static_cast<size_t>(index)].build(world_.scene());
  world_.scene().flushLifecycle();
}

void SceneManager::applyPending() {
  if (async_) {
    // Preparation is reported over a few frames so a loading screen can show progress.
    ++asyncFrames_;
    async_->progress = std::min(0.9f, 0.3f * static_cast<float>(asyncFrames_));
    if (async_->progress >= 0.9f && async_->allowSceneActivation) {
      auto op = std::move(async_);
      int idx = asyncIndex_;
      async_.reset();
      activate(idx);
      op->progress = 1.0f;
      op->isDone = true;
      pending_ = -1;
      return;
    }
  }
  if (pending_ >= 0) {
    int idx = pending_;
    pending_ = -1;
    activate(idx);
  }
}

}  // namespace platform
