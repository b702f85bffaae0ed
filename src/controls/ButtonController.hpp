#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

// Hides one object for exactly as long as its on-screen element is held.
class ButtonController : public platform::Component {
 public:
  platform::Ref<platform::GameObject> objectToToggle;

  void onStart() override;
  void onPointerDown(const platform::PointerEvent& e) override;
  void onPointerUp(const platform::PointerEvent& e) override;
};
