#include "shell/BackKeyPanel.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

bool BackKeyPanel::closeOne(platform::Scene& scene) {
  // Only open panels are found; the newest one is drawn over the others.
  const auto open = scene.findObjectsOfType<BackKeyPanel>();
  if (open.empty()) return false;
  open.back()->gameObject().setActive(false);
  return true;
}
