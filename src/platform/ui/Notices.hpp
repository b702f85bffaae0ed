#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Subsystem.hpp"

namespace platform {

class World;

// Warning lines the game keeps on screen while their cause lasts (the saved game running in
// memory only, say), drawn at the top of every frame over the scene and its interface, in
// every scene. Each line has a key so that its owner can replace or withdraw it. Headless runs
// draw nothing but keep the lines readable.
class Notices : public Subsystem {
 public:
  explicit Notices(World& world) : world_(world) {}

  static Notices& of(World& world);

  // Shows `text` under `key`, replacing that key's earlier line.
  void set(std::string_view key, std::string_view text);
  void clear(std::string_view key);
  // The lines shown, in the order they were first set.
  std::vector<std::string> lines() const;

  void guiEnd() override;

 private:
  struct Line {
    std::string key, text;
  };
  World& world_;
  std::vector<Line> lines_;
};

}  // namespace platform
