#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

// A popup shown on every visit until the player has closed it once ("HasOpened").
class PopupManager : public platform::Component {
 public:
  platform::Ref<platform::GameObject> popup;
  int hasOpened = 0;

  void onStart() override;
  void onUpdate() override;
  void ClosePopup();
};
