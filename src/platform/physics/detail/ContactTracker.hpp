#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/physics/Collision.hpp"
#include "platform/physics/detail/BulletConvert.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class Component;
}

namespace platform::detail {

class PhysicsWorldImpl;
struct ColliderState;

// Keeps which collider pairs touch (contacts) or overlap (triggers), merges the substeps of a
// step, and turns changes into enter, stay and exit events. Pairs are keyed by the colliders'
// ids (lower first), so events come in a fixed order.
class ContactTracker {
 public:
  explicit ContactTracker(PhysicsWorldImpl& w) : world_(&w) {}

  // Reads the dispatcher's manifolds after a substep's solve.
  void collect(btDispatcher& dispatcher, int substep);
  // After the step: enter, stay and exit events, then the next step starts fresh.
  void deliver();
  // A collider leaves the simulation: every pair it has ends now (exit events at once).
  void removeCollider(const ColliderState& c);
  void clear();
  size_t pairCount() const { return pairs_.size(); }

 private:
  using Key = std::pair<uint64_t, uint64_t>;
  struct Pair {
    Ref<Collider> a, b;  // a has the lower id
    bool trigger = false;
    bool wasTouching = false;
    bool touching = false;   // in this step
    int pointsSubstep = -1;  // substep whose points are kept
    bool haveRelVel = false;
    Vec3 relVel{};           // a minus b
    Vec3 impulse{};          // on a
    std::vector<ContactPoint> points;  // as seen from a
  };
  enum class Kind { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    bool trigger;
    Ref<Collider> a, b;
    uint64_t aId, bId;
    Vec3 relVel, impulse;
    std::vector<ContactPoint> points;
  };
  enum class Rest { Awake, Static, SleepingBody };
  static Rest restOf(const Collider& c);
  void dispatch(std::vector<Event>& events);
  void send(Event& e);
  void sendTo(Collider& self, Collider& other, const Event& e, bool fromA);

  PhysicsWorldImpl* world_;
  std::map<Key, Pair> pairs_;
  std::vector<Event> queue_;
  bool delivering_ = false;
  // Kept between steps so that delivering allocates nothing in the steady state.
  std::vector<Event> events_;
  Collision collision_;
  std::vector<Ref<Component>> receivers_;
  int sendDepth_ = 0;
};

}  // namespace platform::detail
