#pragma once
#include <string>

#include "platform/core/Color.hpp"
#include "platform/render/Canvas2D.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/GuiStyle.hpp"

// The on-foot message board: fades a centred text in and out at the top of the screen, shows
// the command panel while "Submit" is held, switches between the first two scenes on "Switch",
// and counts "Fly" presses made in the air (seven in a row light the head marker). Lives on the
// object tagged "GameController"; hint zones write its text.
class ControlsTutorial : public platform::Component {
 public:
  platform::Ref<platform::GameObject> commands;
  std::string messageText;
  bool showMessage = false;
  int labelWidth = 550;   // pixels
  int labelHeight = 100;  // pixels
  platform::Rect labelRect;
  platform::GuiStyle labelStyle;
  platform::Color labelColor{1, 1, 1, 0};  // its alpha is the fade
  int flyPressCount = 0;

  static constexpr const char* kMarkerPath = "skeleton/Hips/Spine/Spine1/Spine2/Neck/Head/Head_end/mark";
  static constexpr float kFadeRate = 0.5f;  // alpha per second of GUI passes

  void SetMessage(const std::string& text) { messageText = text; }
  void SetShowMsg(bool show) { showMessage = show; }

  void onCreate() override;
  void onUpdate() override;
  void onGui() override;

 private:
  void CountAirborneFlyPresses();
};
