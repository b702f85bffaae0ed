/*
 * Turns a lid toward its open or closed rotation each frame, with a button click flipping the
 * target.
 */
#include "shell/PortaMalasFodaaum.hpp"

#include <algorithm>

#include "platform/core/Quat.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"

void PortaMalasFodaaum::onStart() {
  if (platform::GameObject* b = Botao.get())
    if (auto* button = b->getComponent<platform::Button>())
      button->onClick.addListener([self = platform::Ref<PortaMalasFodaaum>(this)] {
        if (PortaMalasFodaaum* p = self.get()) p->Toggle();
      });
}

void PortaMalasFodaaum::onUpdate() {
  platform::GameObject* lid = PortaMalas.get();
  if (!lid) return;
  const platform::Quat target = platform::Quat::euler(isOpen ? RotacAberto : RotacFechada);
  platform::Transform& t = lid->transform();
  // A 0.02 s frame covers 2% of the remaining turn; the clamp stops a frame longer than 1 s from
  // overshooting.
  t.setLocalRotation(platform::Quat::lerp(t.localRotation(), target, std::clamp(time().deltaTime, 0.0f, 1.0f)));
}
