/*
 * Keeps an indexed list of scenes and switches between them. load and loadAsync only record a
 * request; applyPending carries it out at the end of a frame, when the objects that asked can be
 * freed. A preparer runs on a worker thread through preparing_, its result moves to prepared_, and
 * activate unloads the old scene and builds the new one while that result is held.
 */
#include "platform/scene/SceneManager.hpp"

#include <chrono>
#include <cmath>
#include <exception>

#include "platform/core/Log.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/World.hpp"

namespace platform {

namespace {
// nameAt returns a reference, so a bad index needs a string that outlives the call.
const std::string kNoName;
}

SceneManager::~SceneManager() {
  if (preparing_.valid()) preparing_.wait();
}

// Entries are only appended, so the returned index stays valid.
int SceneManager::add(std::string name, Builder build, Preparer prepare) {
  entries_.push_back({std::move(name), std::move(build), std::move(prepare)});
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
  // A later request replaces an earlier one; the last load before the end of the frame wins.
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

// A bad index still yields a handle, never null, but its isDone stays false. A new request
// replaces one under way, whose handle then stops advancing.
std::shared_ptr<AsyncLoad> SceneManager::loadAsync(int index) {
  auto op = std::make_shared<AsyncLoad>();
  if (index < 0 || index >= count()) {
    log::error("Scene index {} is not in the build list ({} scenes)", index, count());
    return op;
  }
  async_ = op;
  asyncIndex_ = index;
  asyncFrames_ = 0;
  startPreparing(index);
  return op;
}

void SceneManager::startPreparing(int index) {
  // Blocks the caller until an earlier preparer has finished; its result is then dropped.
  if (preparing_.valid()) preparing_.wait();
  preparing_ = {};
  preparingIndex_ = -1;
  prepared_.reset();
  if (const Preparer& prepare = entries_[static_cast<size_t>(index)].prepare) {
    preparingIndex_ = index;
    // The worker gets its own copies of the function and the name, because a later add may move
    // the entries in memory.
    preparing_ = std::async(std::launch::async, [prepare, name = nameAt(index)]() -> std::shared_ptr<void> {
      try {
        return prepare();
      } catch (const std::exception& e) {
        // The builder then makes what is missing itself, in the switching frame.
        log::error("Preparing scene '{}' failed: {}", name, e.what());
        return nullptr;
      }
    });
  }
}

void SceneManager::prepareAhead(int index) {
  // Refused during an asynchronous load, whose preparation startPreparing would discard.
  if (index < 0 || index >= count() || async_) return;
  startPreparing(index);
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
  // get() blocks until the worker is done and empties the future, so a preparation serves one
  // load. One made for another scene, or for an asynchronous load, is left alone.
  if (preparing_.valid() && preparingIndex_ == index && !async_) {
    prepared_ = preparing_.get();
    activate(index);
    prepared_.reset();
    return true;
  }
  activate(index);
  return true;
}

// active_ is set before the builder runs, so code called from it sees the new index. The flush
// runs onCreate and onEnable before the switch counts as done, and the logged time includes them.
void SceneManager::activate(int index) {
  const auto t0 = std::chrono::steady_clock::now();
  world_.unloadScene();
  active_ = index;
  entries_[static_cast<size_t>(index)].build(world_.scene());
  world_.scene().flushLifecycle();
  log::info("Scene '{}' loaded in {:.1f} ms", nameAt(index),
             std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
}

void SceneManager::applyPending() {
  if (async_) {
    ++asyncFrames_;
    bool ready = true;
    if (preparing_.valid()) {
      if (preparing_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        prepared_ = preparing_.get();
        // The value starts near 0.065 on the first frame, is about 0.47 on the tenth and never
        // passes 0.85, so it stays below the 0.9 that allows the switch.
        async_->progress = 0.9f;
      } else {
        // The worker's share cannot be measured, so the bar creeps toward 0.9 until it is done.
        async_->progress = 0.85f * (1.0f - std::exp(-0.08f * static_cast<float>(asyncFrames_)));
        ready = false;
      }
    } else if (async_->progress < 0.9f) {
      // Nothing (left) to prepare: the progress is reported over a few frames all the same,
      // so a loading screen shows it.
      async_->progress = std::min(0.9f, async_->progress + 0.3f);
    }
    if (ready && async_->progress >= 0.9f && async_->allowSceneActivation) {
      // async_ is emptied before activate, so a loadAsync made while the scene is built is kept as
      // a new request. The caller's handle reports isDone only once the scene stands.
      auto op = std::move(async_);
      int idx = asyncIndex_;
      async_.reset();
      activate(idx);
      prepared_.reset();
      op->progress = 1.0f;
      op->isDone = true;
      pending_ = -1;
      return;
    }
  }
  if (pending_ >= 0) {
    int idx = pending_;
    // Cleared first, so a load requested while the scene is being built stays pending for the next
    // call.
    pending_ = -1;
    activate(idx);
  }
}

}  // namespace platform
