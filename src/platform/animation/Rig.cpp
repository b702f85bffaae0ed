/*
 * Registers with the world's animation system while enabled, and on evaluate() walks the hierarchy
 * from its own object down, running the constraints it meets.
 */
#include "platform/animation/Rig.hpp"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationSystem.hpp"
#include "platform/animation/RigConstraint.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace platform {

// std::clamp would let NaN through, so non-finite weights become 0.
void Rig::setWeight(float w) { weight_ = std::isfinite(w) ? std::clamp(w, 0.0f, 1.0f) : 0.0f; }

void Rig::onEnable() { world().ensure<AnimationSystem>().add(*this); }
void Rig::onDisable() {
  if (auto* s = world().service<AnimationSystem>()) s->remove(*this);
}

namespace {
void runBelow(GameObject& g, float rigWeight) {
  // An inactive object ends the walk for its whole subtree.
  if (!g.activeInHierarchy()) return;
  for (const auto& c : g.components())
    if (auto* k = dynamic_cast<RigConstraint*>(c.get()); k && k->isActiveAndEnabled()) {
      // The weights multiply: 0.5 on both gives 0.25.
      float w = k->weight() * rigWeight;
      if (w > 0) k->evaluate(w);
    }
  Transform& t = g.transform();
  for (int i = 0; i < t.childCount(); ++i) runBelow(t.child(i)->gameObject(), rigWeight);
}
}  // namespace

void Rig::evaluate() {
  if (weight_ <= 0) return;
  runBelow(gameObject(), weight_);
}

std::vector<RigConstraint*> Rig::constraints() const { return gameObject().getComponentsInChildren<RigConstraint>(); }

}  // namespace platform
