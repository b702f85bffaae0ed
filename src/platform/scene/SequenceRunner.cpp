#include "platform/scene/SequenceRunner.hpp"

#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"

namespace platform {

void WaitSeconds::await_suspend(Sequence::Handle h) const {
  auto& p = h.promise();
  p.waitingFrame = false;
  p.wakeTime = p.runner->time().time + seconds;
}

void NextFrame::await_suspend(Sequence::Handle h) const {
  auto& p = h.promise();
  p.waitingFrame = true;
  p.wakeFrame = p.runner->time().frameCount + 1;
}

SequenceRunner::~SequenceRunner() { clear(); }

void SequenceRunner::clear() {
  for (auto& r : running_) r.handle.destroy();
  running_.clear();
  delayed_.clear();
}

bool SequenceRunner::ownerGone(const Ref<Component>& r, bool owned) {
  if (!owned) return false;
  Component* c = r.get();
  return !c || c->gameObject().isDestroyPending();
}

void SequenceRunner::start(Sequence s, Component* owner) {
  Sequence::Handle h = s.release();
  if (!h) return;
  h.promise().runner = this;
  h.resume();
  if (h.done()) {
    h.destroy();
    return;
  }
  running_.push_back({h, Ref<Component>(owner), owner != nullptr});
}

void SequenceRunner::invokeAfter(double seconds, Component* owner, std::function<void()> fn) {
  delayed_.push_back({time_.time + seconds, Ref<Component>(owner), owner != nullptr, std::move(fn)});
}

void SequenceRunner::tick() {
  const size_t n = running_.size();
  for (size_t i = 0; i < n; ++i) {
    Sequence::Handle h = running_[i].handle;
    if (!h) continue;
    if (ownerGone(running_[i].owner, running_[i].owned)) {
      h.destroy();
      running_[i].handle = {};
      continue;
    }
    auto& p = h.promise();
    bool due = p.waitingFrame ? time_.frameCount >= p.wakeFrame : time_.time >= p.wakeTime;
    if (!due) continue;
    h.resume();
    if (h.done()) {
      h.destroy();
      running_[i].handle = {};
    }
  }
  std::erase_if(running_, [](const Running& r) { return !r.handle; });

  const size_t m = delayed_.size();
  std::vector<std::function<void()>> dueCalls;
  for (size_t i = 0; i < m; ++i) {
    Delayed& d = delayed_[i];
    if (!d.fn) continue;
    if (ownerGone(d.owner, d.owned)) {
      d.fn = nullptr;
      continue;
    }
    if (time_.time >= d.due) {
      dueCalls.push_back(std::move(d.fn));
      d.fn = nullptr;
    }
  }
  std::erase_if(delayed_, [](const Delayed& d) { return !d.fn; });
  for (auto& f : dueCalls) f();
}

}  // namespace platform
