#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

// Shows `target` once the screen's first frame is out. The loading screen uses it for the
// menu's 3D backdrop: the launch shows its first frame without waiting for the 3D, and the
// renderer has made everything the backdrop needs by the time the menu itself arrives.
class ShowAfterFirstFrame : public platform::Component {
 public:
  platform::Ref<platform::GameObject> target;

  void onUpdate() override;

 private:
  int frames_ = 0;
};
