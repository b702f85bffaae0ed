#pragma once
#include <cstdint>

namespace platform {

// Base of everything a Ref can point at (scene objects and components). Each live object
// owns a slot in a process-wide table; the slot's generation changes when the object dies,
// so a stale Ref reads as empty instead of dangling. Main thread only.
class Object {
 public:
  Object();
  // A copy gets a slot of its own; while a template copy is under way it takes the slot
  // reserved for it, so Refs inside the copy can be pointed at it.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

namespace detail {
struct SlotId {
  uint32_t slot = 0;
  uint32_t generation = 0;
};
Object* lookup(uint32_t slot, uint32_t generation);
// Template copying: reserve slots for the objects of a template, then copy them; Refs copied
// meanwhile are redirected from template members to their copies.
class CloneScope {
 public:
  CloneScope();
  ~CloneScope();
  CloneScope(const CloneScope&) = delete;
  CloneScope& operator=(const CloneScope&) = delete;
  void reserve(const Object& original);
};
// Redirects a Ref's target while a CloneScope is open; identity otherwise.
SlotId remap(SlotId id);
}  // namespace detail

}  // namespace platform
