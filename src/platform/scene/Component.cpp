/*
 * Passes a component's requests through its owner to the scene and world, so the accessors and the
 * sequence calls need the component attached first.
 */
#include "platform/scene/Component.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SequenceRunner.hpp"
#include "platform/scene/World.hpp"

namespace platform {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
World& Component::world() const { return owner_->scene().world(); }

void Component::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // Testing registered_ first lets an unattached component, whose owner_ is still null, just store
  // the flag.
  if (!registered_ || destroyed_ || dying_ || !owner_->activeInHierarchy()) return;
  if (e)
    scene().enableComponent(*this);
  else
    scene().disableComponent(*this);
}

// Can be false while enabled_ is true, for example before onEnable has run.
bool Component::isActiveAndEnabled() const { return enableCalled_ && !destroyed_ && !dying_; }

void Component::startSequence(Sequence s) { world().sequences().start(std::move(s), this); }

void Component::invokeAfter(double seconds, std::function<void()> fn) {
  world().sequences().invokeAfter(seconds, this, std::move(fn));
}

}  // namespace platform
