#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/ui/Text.hpp"

// The settings panel: graphics quality (stored as "Quality"), the master sound on or off and
// the main light's shadows on or off (these two last until the game quits or the settings
// screen is opened again).
class DropDownSettings : public platform::Component {
 public:
  platform::Ref<platform::Text> qualityState;
  platform::Ref<platform::Dropdown> Som;        // 0 on, 1 off
  platform::Ref<platform::Dropdown> Sombra;     // 0 off, 1 soft shadows
  platform::Ref<platform::GameObject> DirectionalLight;
  // Optional: a dropdown listing the quality levels 0..5; choosing one calls SetQualityLevel.
  platform::Ref<platform::Dropdown> Qualidade;

  void onStart() override;
  void onDestroy() override;

  void SetQualityLevel(int id);
  void SomVoid(platform::Dropdown* dropdown);
  void SombraVoid(platform::Dropdown* dropdown);

  // The label of a quality level, translated; empty for levels without one (1, 2, 4).
  static std::string qualityLabel(int level);

 private:
  void showLabel(int level);
  int somListener_ = 0, sombraListener_ = 0, qualidadeListener_ = 0, languageListener_ = 0;
};
