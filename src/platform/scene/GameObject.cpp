/*
 * Builds scene objects, hands their components to the scene and keeps the cached
 * activeInHierarchy_ flag in step with activeSelf_ and the parents. Changes of activation or
 * parent both end in refreshActive, which tells the scene only about objects whose effective state
 * flipped.
 */
#include "platform/scene/GameObject.hpp"

#include "platform/scene/Scene.hpp"
#include "platform/scene/World.hpp"

namespace platform {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene), transform_(*this) {}

GameObject::GameObject(Scene& scene, CopyOf of)
    : Object(of.original),
      name(of.original.name),
      tag(of.original.tag),
      layer(of.original.layer),
      scene_(&scene),
      transform_(*this),
      activeSelf_(of.original.activeSelf_) {
  transform_.localPosition_ = of.original.transform_.localPosition_;
  transform_.localRotation_ = of.original.transform_.localRotation_;
  transform_.localScale_ = of.original.transform_.localScale_;
}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive();
}

// Owner and clock are set before registration, because the component's accessors dereference them.
void GameObject::attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  c->time_ = &scene_->world().time();
  c->dying_ = destroyPending_;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  scene_->registerComponent(*raw);
}

void GameObject::onParentChanged() { refreshActive(); }

void GameObject::refreshActive() {
  Transform* p = transform_.parent();
  // An object with activeSelf_ true under an inactive parent gets false here.
  bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    scene_->activationChanged(*this, now);
  }
  // Iterates over a copy, so a change to children_ during the recursion cannot invalidate the
  // loop.
  std::vector<Transform*> kids = transform_.children_;
  for (Transform* k : kids) k->gameObject().refreshActive();
}

}  // namespace platform
