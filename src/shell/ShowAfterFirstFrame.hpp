#pragma once
#include <functional>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

// Once the screen's first frame is out: calls `make` (when set) and shows `target` (when set).
// The loading screen uses it for the menu's 3D backdrop: the launch shows its first frame
// without waiting for the 3D, and the renderer has made everything the backdrop needs by the
// time the menu itself arrives.
class ShowAfterFirstFrame : public platform::Component {
 public:
  std::function<void(platform::Scene&)> make;
  platform::Ref<platform::GameObject> target;

  void onUpdate() override;

 private:
  int frames_ = 0;
};
