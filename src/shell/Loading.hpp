#pragma once
#include <memory>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace platform {
struct AsyncLoad;
}

// The loading screen of the first scene: 1 s in it asks for the advertising consent once
// (game time stands still until the player answers), and after loadingDelay seconds of game
// time it loads build index 1 in the background, showing its progress.
class Loading : public platform::Component {
 public:
  float loadingDelay = 2.0f;  // seconds of game time
  platform::Ref<platform::GameObject> GDPR_Popup;
  // The progress bar's fill (its width follows the load, 0..1 of its parent) and its label.
  platform::Ref<platform::RectTransform> barraProgresso;
  platform::Ref<platform::Text> textoProgresso;

  void onStart() override;
  void onUpdate() override;

  void OnUserClickAccept();
  void OnUserClickCancel();
  void OnUserClickPrivacyPolicy();

  // The address the privacy-policy button opens (a build setting).
  static const char* privacyPolicyUrl();
  const std::shared_ptr<platform::AsyncLoad>& mainSceneLoad() const { return load_; }

 private:
  void ShowConsentIfUnanswered();
  void LoadMainScene();
  void answer(int npa);
  std::shared_ptr<platform::AsyncLoad> load_;
};
