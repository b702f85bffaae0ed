#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// A list of listeners that UI controls call (a button's onClick, a dropdown's onValueChanged).
// Listeners may add or remove listeners while being called; that takes effect on the next call.
template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns a handle for removeListener.
  int addListener(Listener fn) {
    listeners_.emplace_back(next_, std::move(fn));
    return next_++;
  }
  void removeListener(int handle) {
    std::erase_if(listeners_, [&](const auto& l) { return l.first == handle; });
  }
  void removeAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void invoke(Args... args) const {
    const auto copy = listeners_;
    for (const auto& l : copy)
      if (l.second) l.second(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int next_ = 1;
};

}  // namespace platform
