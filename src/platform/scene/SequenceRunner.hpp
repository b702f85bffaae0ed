#pragma once
#include <functional>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Sequence.hpp"

namespace platform {

struct Time;

// Runs the timed sequences and delayed calls of every component, after the frame's onUpdate.
class SequenceRunner {
 public:
  explicit SequenceRunner(const Time& time) : time_(time) {}
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  void start(Sequence s, Component* owner);
  // owner may be null for an engine-owned call.
  void invokeAfter(double seconds, Component* owner, std::function<void()> fn);
  // Resumes what is due: waits whose game time has come, and frame waits from earlier frames.
  void tick();
  size_t runningCount() const { return running_.size(); }
  void clear();

  const Time& time() const { return time_; }

 private:
  struct Running {
    Sequence::Handle handle;
    Ref<Component> owner;
    bool owned;
  };
  struct Delayed {
    double due;
    Ref<Component> owner;
    bool owned;
    std::function<void()> fn;
  };
  static bool ownerGone(const Ref<Component>& r, bool owned);
  const Time& time_;
  std::vector<Running> running_;
  std::vector<Delayed> delayed_;
};

}  // namespace platform
