/*
 * Plays a list of timed steps in a circle on the Animator of its own object. Starting picks the
 * first step and applies it; each update refreshes the optional label, adds up time and moves on
 * when the step is over. Clips are not chosen directly: a step only sets parameters, and the
 * controller's transitions do the rest.
 */
#include "content/characters/ClipShowcase.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/scene/GameObject.hpp"

namespace content {

using platform::GameObject;

std::vector<ClipShowcase::Step> ClipShowcase::onFootTour() {
  // Order matters for the airborne steps: "Fall" keeps the jump flag set and is reached from
  // "Jump" by losing the ground, and "Land" then follows from "Fall" by regaining it.
  return {
      {"Idle", 3.0f, 0.0f},
      {"Walk", 3.5f, 0.35f},
      {"Run", 3.0f, 1.0f},
      {"Sprint", 3.0f, 2.0f},
      {"Jump", 0.55f, 0.0f, true, true},
      {"Fall", 1.6f, 0.0f, true, false},
      {"Land", 1.4f, 0.0f, false, true},
      {"Aim", 3.0f, 0.0f, false, true, true},
      {"Fly", 3.0f, 0.0f, false, false, false, true},
  };
}

const std::string& ClipShowcase::currentLabel() const {
  static const std::string none;
  return steps.empty() ? none : steps[static_cast<size_t>(index_)].label;
}

void ClipShowcase::onStart() {
  // Wraps a start beyond the list: 11 with nine steps begins at 2. The empty case is split off
  // because the remainder by zero is undefined.
  index_ = steps.empty() ? 0 : first % static_cast<int>(steps.size());
  apply();
}

void ClipShowcase::onUpdate() {
  if (steps.empty()) return;
  if (GameObject* l = label.get())
    if (auto* t = l->getComponent<platform::TextMesh>())
      if (auto* a = gameObject().getComponent<platform::Animator>()) t->text = a->currentClipName();
  elapsed_ += time().deltaTime;
  if (elapsed_ >= steps[static_cast<size_t>(index_)].seconds) {
    // Time beyond the step's end is dropped, and one update advances by one step at most, even
    // after a long frame.
    elapsed_ = 0;
    index_ = (index_ + 1) % static_cast<int>(steps.size());
    apply();
  }
}

void ClipShowcase::apply() {
  auto* a = gameObject().getComponent<platform::Animator>();
  if (!a || steps.empty()) return;
  const Step& s = steps[static_cast<size_t>(index_)];
  // All five parameters are written at each step, so nothing lingers from the step before.
  a->setFloat("Speed", s.speed);
  a->setBool("Jump", s.jump);
  a->setBool("Grounded", s.grounded);
  a->setBool("Aim", s.aim);
  a->setBool("Fly", s.fly);
}

}  // namespace content
