#pragma once
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Scene;
class World;

// Progress of an asynchronous scene load: progress runs 0..0.9 while the scene is prepared
// and reaches 1 when it is active. With allowSceneActivation false the load waits at 0.9.
struct AsyncLoad {
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
};

// The build list: scenes addressed by index and by name, each made by a builder function.
// A scene may also have a preparer: work with no scene objects in it (generated textures,
// synthesised clips, parsed files) that an asynchronous load runs on a worker thread while the
// current scene plays on, so the builder then finds it made and the switch costs one short
// frame. What the preparer returns is kept until the scene is built; it must only touch
// thread-safe caches.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  using Preparer = std::function<std::shared_ptr<void>()>;
  explicit SceneManager(World& world) : world_(world) {}
  ~SceneManager();

  int add(std::string name, Builder build, Preparer prepare = {});
  int count() const { return static_cast<int>(entries_.size()); }
  int indexOf(std::string_view name) const;
  const std::string& nameAt(int index) const;

  // Loads at the end of the current frame. An unknown index or name is refused with an error line.
  bool load(int index);
  bool load(std::string_view name);
  std::shared_ptr<AsyncLoad> loadAsync(int index);
  std::shared_ptr<AsyncLoad> loadAsync(std::string_view name);
  // Loads at once outside a frame (start-up, tests); inside a frame it acts as load().
  bool loadNow(int index);
  // Starts the scene's preparer on a worker thread now, ahead of a loadNow of the same scene
  // (which then waits for it): a launch prepares its first scene while the window is made.
  void prepareAhead(int index);

  int activeIndex() const { return active_; }
  const std::string& activeName() const;

  // Called by World at the end of each frame.
  void applyPending();

 private:
  void activate(int index);
  void startPreparing(int index);
  struct Entry {
    std::string name;
    Builder build;
    Preparer prepare;
  };
  World& world_;
  std::vector<Entry> entries_;
  int active_ = -1;
  int pending_ = -1;
  std::shared_ptr<AsyncLoad> async_;
  int asyncIndex_ = -1;
  int asyncFrames_ = 0;
  std::future<std::shared_ptr<void>> preparing_;
  int preparingIndex_ = -1;
  std::shared_ptr<void> prepared_;
};

}  // namespace platform
