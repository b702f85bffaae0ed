/*
 * Steps an index through the cameras and matches two object groups to it every frame.
 */
#include "camera_audio/CameraToggler.hpp"

void CameraToggler::onStart() {
  currentCam = 0;
  setCam(0);
}

void CameraToggler::setCam(int index) {
  for (size_t i = 0; i < Cameras.size(); ++i)
    if (platform::GameObject* c = Cameras[i].get()) c->setActive(static_cast<int>(i) == index);
}

void CameraToggler::toggleCam() {
  currentCam += 1;
  // With 3 cameras, index 2 steps to 3 and wraps to 0.
  if (currentCam > static_cast<int>(Cameras.size()) - 1) currentCam = 0;
  setCam(currentCam);
}

void CameraToggler::onUpdate() {
  const bool first = currentCam == 1;
  for (auto& g : can1)
    if (g) g->setActive(first);
  for (auto& g : Objetos)
    if (g) g->setActive(!first);
}
