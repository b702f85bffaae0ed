#pragma once
#include <string>

#include "platform/i18n/SystemLanguage.hpp"
#include "platform/scene/Component.hpp"

// Restores the player's interface language at launch and stores every change, flushed to the
// disk at once. Its object lives across scene loads.
class LocalizationPrefs : public platform::Component {
 public:
  std::string m_PrefKey = "GameLanguage";

  void onCreate() override;
  void onDestroy() override;

  // The stored language, or Unknown (the catch-all 42) when none is stored.
  platform::SystemLanguage LoadStoredLanguage() const;
  void ApplyStoredLanguage(platform::SystemLanguage language);
  void SaveLanguage();

 private:
  int listener_ = 0;
};
