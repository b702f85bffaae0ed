#include "platform/scene/SequenceRunner.hpp"

#include "platform/core/Log.hpp"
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

namespace {
// Frame times are floats, so a sum of frames falls short of the wait it should meet by a few
// ulps; a wait this close to its end counts as done (seconds).
constexpr double kWaitTolerance = 1e-6;
}  // namespace

SequenceRunner::~SequenceRunner() { clear(); }

void SequenceRunner::clear() {
  for (auto& r : running_) r.handle.destroy();
  running_.clear();
  delayed_.clear();
}

namespace {
// Resumes h; true when it has finished (normally or by a throw, which is logged).
bool resumeSequence(Sequence::Handle h) {
  h.resume();
  if (!h.done()) return false;
  if (auto err = h.promise().error) {
    try {
      std::rethrow_exception(err);
    } catch (const std::exception& e) {
      log::error("A timed sequence stopped on an exception: {}", e.what());
    } catch (...) {
      log::error("A timed sequence stopped on an exception");
    }
  }
  return true;
}
}  // namespace

bool SequenceRunner::ownerGone(const Ref<Component>& r, bool owned) {
  if (!owned) return false;
  Component* c = r.get();
  return !c || c->isDestroyPending() || c->gameObject().isDestroyPending();
}

void SequenceRunner::start(Sequence s, Component* owner) {
  Sequence::Handle h = s.release();
  if (!h) return;
  h.promise().runner = this;
  if (resumeSequence(h)) {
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
    bool due = p.waitingFrame ? time_.frameCount >= p.wakeFrame : time_.time + kWaitTolerance >= p.wakeTime;
    if (!due) continue;
    if (resumeSequence(h)) {
      h.destroy();
      running_[i].handle = {};
    }
  }
  std::erase_if(running_, [](const Running& r) { return !r.handle; });

  // Due calls leave the list before any runs, so a call may schedule more; each one checks
  // its owner again, as an earlier call may have destroyed it.
  std::vector<Delayed> dueCalls;
  for (Delayed& d : delayed_) {
    if (!d.fn) continue;
    if (ownerGone(d.owner, d.owned)) {
      d.fn = nullptr;
      continue;
    }
    if (time_.time + kWaitTolerance >= d.due) {
      dueCalls.push_back(std::move(d));
      d.fn = nullptr;
    }
  }
  std::erase_if(delayed_, [](const Delayed& d) { return !d.fn; });
  for (Delayed& d : dueCalls)
    if (!ownerGone(d.owner, d.owned)) d.fn();
}

}  // namespace platform
