#pragma once
#include <string>

#include "platform/core/Color.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Image.hpp"

// An on-screen push button of the on-foot canvas, on the button's image. Besides being held it
// reports the frame it went down and the frame it went up, each for exactly one frame; a press
// and release that both fall between two frames is never seen.
class VirtualButton : public platform::Component {
 public:
  std::string inputName;
  platform::Color pressColor = platform::Color::white();

  bool Get() const { return pressed; }
  bool GetRaw() const { return pressed; }
  bool GetDown() const { return downThisFrame; }
  bool GetUp() const { return upThisFrame; }

  void onStart() override;
  void onUpdate() override;
  void onPointerDown(const platform::PointerEvent& e) override;
  void onPointerUp(const platform::PointerEvent& e) override;
  // A control hidden while held (its canvas switched off) lets go, as the finger's lift would.
  void onDisable() override;

 private:
  platform::Ref<platform::Image> image;
  platform::Color normalColor = platform::Color::white();
  bool pressed = false;
  bool downThisFrame = false;
  bool upThisFrame = false;
  int heldFrames = 0;
};
