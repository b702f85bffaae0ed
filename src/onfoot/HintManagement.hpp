#pragma once
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

class ControlsTutorial;

// A hint zone of the on-foot mode (a trigger in the world): walking in shows its text on the
// board, its change button swaps in the second text, walking out fades it and removes the zone
// for good, so each hint shows once per scene load.
class HintManagement : public platform::Component {
 public:
  std::string message;
  std::string message2;  // empty: none
  std::string changeMessageButton;
  platform::Ref<platform::GameObject> playerObject;
  bool hintShown = false;
  platform::Ref<ControlsTutorial> tutorial;

  void onCreate() override;
  void onTriggerEnter(platform::Collider& other) override;
  void onTriggerStay(platform::Collider& other) override;
  void onTriggerExit(platform::Collider& other) override;

 private:
  bool isPlayer(const platform::Collider& other) const;
};
