/*
 * Toggles the camera on its own object, which keeps following the target while the camera is off,
 * so the view is in place when switched on.
 */
#include "content/AerialView.hpp"

#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"

platform::Camera* AerialView::camera() const { return gameObject().getComponent<platform::Camera>(); }

void AerialView::onStart() {
  if (auto* c = camera()) c->setEnabled(false);
}

void AerialView::onUpdate() {
  const auto* input = world().service<platform::Input>();
  if (!input || !input->getKeyDown("F2")) return;
  if (auto* c = camera()) c->setEnabled(!c->enabled());
}

void AerialView::onLateUpdate() {
  auto* t = target.get();
  if (!t) return;
  const platform::Vec3 p = t->transform().position();
  // The offset uses world axes, so the view does not turn with the target: by default it stands 90
  // up and 70 toward negative z.
  transform().setPosition(p + platform::Vec3{0, height, -back});
  transform().lookAt(p);
}
