#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/World.hpp"

namespace scenetest {

// Every lifecycle call of every Recorder, as "id.call", in the order they happened.
struct Journal {
  std::vector<std::string> events;
  void add(const std::string& id, const char* what) { events.push_back(id + "." + what); }
  std::vector<std::string> of(const std::string& id) const {
    std::vector<std::string> out;
    for (auto& e : events)
      if (e.rfind(id + ".", 0) == 0) out.push_back(e.substr(id.size() + 1));
    return out;
  }
  int count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
  void clear() { events.clear(); }
};

struct Recorder : platform::Component {
  Journal* journal = nullptr;
  std::string id;
  Recorder(Journal& j, std::string name) : journal(&j), id(std::move(name)) {}
  void onCreate() override { journal->add(id, "create"); }
  void onEnable() override { journal->add(id, "enable"); }
  void onStart() override { journal->add(id, "start"); }
  void onFixedUpdate() override { journal->add(id, "fixed"); }
  void onUpdate() override { journal->add(id, "update"); }
  void onLateUpdate() override { journal->add(id, "late"); }
  void onGui() override { journal->add(id, "gui"); }
  void onDisable() override { journal->add(id, "disable"); }
  void onDestroy() override { journal->add(id, "destroy"); }
};

// A world whose physics step equals the frame time used by frames().
class SceneFixture : public testing::Test {
 protected:
  static constexpr float kDt = 0.02f;
  Journal journal;  // outlives the world, whose teardown still reports to it
  platform::World world;

  platform::Scene& scene() { return world.scene(); }
  platform::GameObject& object(const std::string& name, platform::GameObject* parent = nullptr) {
    return scene().createObject(name, parent);
  }
  // An object named `name` with a Recorder of the same id.
  platform::GameObject& recorded(const std::string& name, platform::GameObject* parent = nullptr) {
    auto& g = object(name, parent);
    g.addComponent<Recorder>(journal, name);
    return g;
  }
  void frames(int n = 1, float dt = kDt) {
    for (int i = 0; i < n; ++i) world.frame(dt);
  }
};

}  // namespace scenetest
