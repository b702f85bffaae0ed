#include "shell/ShowAfterFirstFrame.hpp"

#include "platform/scene/Scene.hpp"

void ShowAfterFirstFrame::onUpdate() {
  // Counted from this component's first frame: the frame after it is the second one drawn.
  if (++frames_ < 2) return;
  if (make) make(scene());
  if (target) target->setActive(true);
  setEnabled(false);
}
