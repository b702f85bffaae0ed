#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

// The menu panel's show and hide buttons, and the button that asks for the advertising
// consent again (back in the loading scene).
class UIManager : public platform::Component {
 public:
  platform::Ref<platform::GameObject> panelMenu;

  void onCreate() override;
  void ShowMenu();
  void HideMenu();
  void OnUserClickAdsSettings();
};
