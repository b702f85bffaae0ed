#pragma once
#include <memory>
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace platform {
struct AsyncLoad;
}

// The menu's command holder, bound to buttons: scene loads, showing and hiding objects,
// quitting. At start it tidies up after riding and writes the first-run defaults
// (MenuToolsFirstRun.cpp); with developer shortcuts on (--dev) the H key clears the store.
// Its store and web links live in files of their own beside these.
class MenuTools : public platform::Component {
 public:
  void onStart() override;
  void onUpdate() override;

  void LoadLevel(const std::string& name);
  void LoadLevelAsync(const std::string& name);
  void SetTrue(platform::GameObject* object);
  void SetFalse(platform::GameObject* object);
  void ToggleObject(platform::GameObject* object);
  void Exit();

  // The load LoadLevelAsync started, for a progress display; null before one.
  const std::shared_ptr<platform::AsyncLoad>& pendingLoad() const { return pendingLoad_; }

 private:
  void cleanUpAfterRiding();
  void writeFirstRunDefaults();
  void clearStoreShortcut();
  std::shared_ptr<platform::AsyncLoad> pendingLoad_;
};
