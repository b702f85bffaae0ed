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
// Its store and web links live in MenuToolsLinks.cpp.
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

  // Store and web links (MenuToolsLinks.cpp).
  // Opens the store page of package `id`: the store app on Android ("market://details?id="),
  // the store's web page elsewhere. An id that is not a package identifier is refused.
  void OpenGooglePlay(const std::string& id);
  void RateAPP(const std::string& id);
  // Opens `url` in the system browser.
  void OpenURL(const std::string& url);
  // The address OpenGooglePlay opens for `id` on this platform.
  static std::string storePageAddress(const std::string& id);

  // The load LoadLevelAsync started, for a progress display; null before one.
  const std::shared_ptr<platform::AsyncLoad>& pendingLoad() const { return pendingLoad_; }

 private:
  void cleanUpAfterRiding();
  void writeFirstRunDefaults();
  void clearStoreShortcut();
  std::shared_ptr<platform::AsyncLoad> pendingLoad_;
};
