#pragma once
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace platform {
class World;
}

namespace soak {

// Plays the game like a restless player, one call per frame: random touches (up to five
// fingers and the mouse), keys, gamepad buttons and sticks, and now and then a load of a
// random registered scene: every scene once, in a random order, and then any. Every few frames
// it checks every object's transform for a value that is not finite.
class SoakDriver {
 public:
  // A scene lives from a tenth of `sceneSeconds` to `sceneSeconds` of real time before the next
  // load. With `only` every load is of that scene: it is built again and again, and wherever a
  // button or key of the game leads, the next load brings the soak back.
  SoakDriver(uint64_t seed, double sceneSeconds, std::string only = {})
      : rng_(seed), sceneSeconds_(sceneSeconds), only_(std::move(only)) {}

  // False once a transform holds a NaN or an infinity (what() says where).
  bool frame(platform::World& world);
  const std::string& what() const { return what_; }

  int64_t events() const { return events_; }
  // Every scene has had its turn. Freed memory mostly stays with the process (the heap, the GL
  // driver), so its resident figure settles only once the biggest scene has been up.
  bool toured() const { return toured_; }
  const std::map<std::string, int>& sceneLoads() const { return sceneLoads_; }

 private:
  void touch(platform::World& world);
  void press(platform::World& world);
  void gamepad(platform::World& world);
  void changeScene(platform::World& world);
  bool transformsFinite(platform::World& world);
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  double unit() { return std::uniform_real_distribution<double>(0, 1)(rng_); }

  std::mt19937_64 rng_;
  double sceneSeconds_;
  std::string only_;
  std::vector<int> tour_;  // scenes still to visit for the first time, the next at the back
  bool tourPlanned_ = false, toured_ = false;
  bool fingerDown_[6] = {};  // fingers -1 (the mouse) to 4
  double nextSceneAt_ = -1;
  int64_t frames_ = 0;
  int64_t events_ = 0;
  std::map<std::string, int> sceneLoads_;
  std::string what_;
};

}  // namespace soak
