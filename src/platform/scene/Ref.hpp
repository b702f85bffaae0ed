#pragma once
#include <cstddef>
#include <type_traits>

#include "platform/scene/Object.hpp"

namespace platform {

// A weak, generation-checked reference to a scene object or component. A destroyed target
// reads as empty; always test it (or call get()) before use.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) {
    if (p) id_ = {p->slot(), p->generation()};
  }
  Ref(const Ref& o) : id_(detail::remap(o.id_)) {}
  Ref& operator=(const Ref& o) {
    id_ = detail::remap(o.id_);
    return *this;
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : Ref(o.get()) {}

  T* get() const {
    Object* o = detail::lookup(id_.slot, id_.generation);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { id_ = {}; }

 private:
  template <class U>
  friend class Ref;
  detail::SlotId id_;
};

}  // namespace platform
