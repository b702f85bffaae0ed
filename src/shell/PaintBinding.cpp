/*
 * Copies a colour picker's changes into a material, setting any starting colour before it
 * subscribes.
 */
#include "shell/PaintBinding.hpp"

void PaintBinding::onStart() {
  platform::ColorPicker* p = picker.get();
  if (!p) return;
  if (setColorFromMaterial && material) p->setColor(material->color);
  // The weak pointer keeps the subscription from prolonging the material's life; after its
  // release, changes are ignored.
  listener_ = p->onColorChanged.addListener([m = std::weak_ptr<platform::Material>(material)](platform::Color c) {
    if (auto mat = m.lock()) mat->color = c;
  });
}

void PaintBinding::onDestroy() {
  if (platform::ColorPicker* p = picker.get(); p && listener_) p->onColorChanged.removeListener(listener_);
}
