#pragma once

namespace platform {

// Runtime state of a component that a template copy must not take over (an open dropdown's
// list, the pointers holding a button): copies start from T's default.
template <class T>
struct Transient {
  T value{};
  Transient() = default;
  Transient(const Transient&) {}
  Transient& operator=(const Transient&) {
    value = T{};
    return *this;
  }
};

}  // namespace platform
