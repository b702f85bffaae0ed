#include "platform/physics/detail/ContactTracker.hpp"

#include <algorithm>

#include "platform/physics/RigidBody.hpp"
#include "platform/physics/detail/BodyState.hpp"
#include "platform/physics/detail/ColliderState.hpp"
#include "platform/physics/detail/PhysicsWorldImpl.hpp"
#include "platform/scene/GameObject.hpp"

namespace platform::detail {

namespace {
// Points closer than this (metres) count as touching: Bullet keeps points a little apart.
constexpr btScalar kContactOffset = 0.01f;

btVector3 velocityAt(const btCollisionObject* o, const BodyState* b, const btVector3& p) {
  if (!b) return btVector3(0, 0, 0);
  (void)o;
  return b->preSolveLin + b->preSolveAng.cross(p - b->rb->getCenterOfMassPosition());
}
}  // namespace

// How a collider sits out the collision pass: not at all, as a static collider (static objects
// sleep for good), or on a sleeping body.
ContactTracker::Rest ContactTracker::restOf(const Collider& c) {
  const ColliderState* s = c.state_;
  if (!s) return Rest::Awake;
  if (s->body) return s->body->inWorld && !s->body->rb->isActive() ? Rest::SleepingBody : Rest::Awake;
  return s->inWorld && s->object && !s->object->isActive() ? Rest::Static : Rest::Awake;
}

void ContactTracker::collect(btDispatcher& dispatcher, int substep) {
  const int n = dispatcher.getNumManifolds();
  for (int m = 0; m < n; ++m) {
    btPersistentManifold* mf = dispatcher.getManifoldByIndexInternal(m);
    const int count = mf->getNumContacts();
    if (count == 0) continue;
    const btCollisionObject* o0 = mf->getBody0();
    const btCollisionObject* o1 = mf->getBody1();
    // Both sides asleep: the collision pass left the pair as it was; see deliver().
    if (!o0->isActive() && !o1->isActive()) continue;
    if (!world_->pairAllowed(o0, o1)) continue;
    const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
    const BodyState* b0 = world_->bodyOf(o0);
    const BodyState* b1 = world_->bodyOf(o1);
    for (int i = 0; i < count; ++i) {
      const btManifoldPoint& pt = mf->getContactPoint(i);
      const btScalar dist = pt.getDistance();
      if (trigger ? dist >= 0 : dist >= kContactOffset) continue;
      ColliderState* c0 = world_->colliderOf(o0, pt.m_index0);
      ColliderState* c1 = world_->colliderOf(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool swap = c0->id > c1->id;
      ColliderState* ca = swap ? c1 : c0;
      ColliderState* cb = swap ? c0 : c1;
      Pair& p = pairs_[{ca->id, cb->id}];
      if (!p.a) {
        p.a = Ref<Collider>(ca->component);
        p.b = Ref<Collider>(cb->component);
        p.trigger = trigger;
      }
      p.touching = true;
      if (trigger) continue;
      const btVector3 onA = swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA();
      const btVector3 onB = swap ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB();
      const btVector3 mid = (onA + onB) * 0.5f;
      // Bullet's normal points from body 1 toward body 0.
      const btVector3 nA = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
      if (p.pointsSubstep != substep) {
        p.pointsSubstep = substep;
        p.points.clear();
      }
      p.points.push_back({fromBt(mid), fromBt(nA), ca->component, cb->component, dist});
      btVector3 imp = pt.m_normalWorldOnB * pt.m_appliedImpulse + pt.m_lateralFrictionDir1 * pt.m_appliedImpulseLateral1 +
                      pt.m_lateralFrictionDir2 * pt.m_appliedImpulseLateral2;
      p.impulse += fromBt(swap ? -imp : imp);
      if (!p.haveRelVel) {
        const btVector3 v0 = velocityAt(o0, b0, mid), v1 = velocityAt(o1, b1, mid);
        p.relVel = fromBt(swap ? v1 - v0 : v0 - v1);
        p.haveRelVel = true;
      }
    }
  }
}

void ContactTracker::deliver() {
  std::vector<Event>& events = events_;
  events.clear();
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& p = it->second;
    if (!p.a || !p.b) {
      it = pairs_.erase(it);
      continue;
    }
    // Resting pairs (a cone asleep on the ground) go on touching without a stay event each
    // step, until a side wakes and the pair is read again.
    if (!p.touching && p.wasTouching) {
      const Rest ra = restOf(*p.a), rb = restOf(*p.b);
      if (ra != Rest::Awake && rb != Rest::Awake && (ra == Rest::SleepingBody || rb == Rest::SleepingBody)) {
        ++it;
        continue;
      }
    }
    if (p.touching || p.wasTouching) {
      Kind k = p.touching ? (p.wasTouching ? Kind::Stay : Kind::Enter) : Kind::Exit;
      events.push_back({k, p.trigger, p.a, p.b, it->first.first, it->first.second, p.relVel, p.impulse, {}});
      // The event takes the points and leaves the pair the buffer it had, for the next step.
      if (k != Kind::Exit) events.back().points.swap(p.points);
    }
    if (!p.touching) {
      it = pairs_.erase(it);
      continue;
    }
    p.wasTouching = true;
    p.touching = false;
    p.haveRelVel = false;
    p.pointsSubstep = -1;
    p.impulse = {};
    p.relVel = {};
    p.points.clear();
    ++it;
  }
  dispatch(events);
}

void ContactTracker::removeCollider(const ColliderState& c) {
  std::vector<Event> events;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.first != c.id && it->first.second != c.id) {
      ++it;
      continue;
    }
    Pair& p = it->second;
    if (p.wasTouching && p.a && p.b)
      events.push_back({Kind::Exit, p.trigger, p.a, p.b, it->first.first, it->first.second, {}, {}, {}});
    it = pairs_.erase(it);
  }
  dispatch(events);
}

void ContactTracker::clear() { pairs_.clear(); }

void ContactTracker::dispatch(std::vector<Event>& events) {
  for (Event& e : events) queue_.push_back(std::move(e));
  if (delivering_) return;
  delivering_ = true;
  for (size_t i = 0; i < queue_.size(); ++i) {
    Event e = std::move(queue_[i]);
    // A pair that ended meanwhile (a side removed by an earlier handler) gets no further news.
    if (e.kind != Kind::Exit && pairs_.find({e.aId, e.bId}) == pairs_.end()) continue;
    send(e);
    // The points go back to their pair (when it still has no new ones), whose buffer they were.
    if (!e.points.empty()) {
      auto it = pairs_.find({e.aId, e.bId});
      if (it != pairs_.end() && it->second.points.empty() && it->second.points.capacity() < e.points.capacity()) {
        e.points.clear();
        it->second.points.swap(e.points);
      }
    }
  }
  queue_.clear();
  delivering_ = false;
}

void ContactTracker::send(Event& e) {
  Collider* a = e.a.get();
  Collider* b = e.b.get();
  if (!a || !b) return;
  sendTo(*a, *b, e, true);
  a = e.a.get();
  b = e.b.get();
  if (!a || !b) return;
  sendTo(*b, *a, e, false);
}

void ContactTracker::sendTo(Collider& self, Collider& other, const Event& e, bool fromA) {
  // Receivers: the collider's object, then its body's object when that is another one.
  GameObject* targets[2] = {&self.gameObject(), nullptr};
  if (RigidBody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
    targets[1] = &rb->gameObject();
  // The buffers of the tracker, kept from call to call; a call from inside a handler gets its own.
  Collision nestedCol;
  std::vector<Ref<Component>> nestedReceivers;
  const bool nested = sendDepth_ > 0;
  Collision& col = nested ? nestedCol : collision_;
  std::vector<Ref<Component>>& receivers = nested ? nestedReceivers : receivers_;
  ++sendDepth_;
  col.relativeVelocity = {};
  col.impulse = {};
  col.contacts.clear();
  col.collider = nullptr;
  col.rigidbody = nullptr;
  col.gameObject = nullptr;
  if (!e.trigger) {
    col.relativeVelocity = fromA ? e.relVel : -e.relVel;
    col.impulse = fromA ? e.impulse : -e.impulse;
    col.contacts.assign(e.points.begin(), e.points.end());
    if (!fromA)
      for (ContactPoint& p : col.contacts) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
      }
    col.collider = &other;
    col.rigidbody = other.attachedRigidbody();
    col.gameObject = &other.gameObject();
  }
  for (GameObject* g : targets) {
    if (!g) continue;
    receivers.clear();
    for (auto& c : g->components()) receivers.emplace_back(c.get());
    for (auto& r : receivers) {
      Component* c = r.get();
      if (!c || !c->isActiveAndEnabled() || !c->gameObject().activeInHierarchy()) continue;
      if (e.trigger) {
        switch (e.kind) {
          case Kind::Enter: c->onTriggerEnter(other); break;
          case Kind::Stay: c->onTriggerStay(other); break;
          case Kind::Exit: c->onTriggerExit(other); break;
        }
      } else {
        switch (e.kind) {
          case Kind::Enter: c->onContactEnter(col); break;
          case Kind::Stay: c->onContactStay(col); break;
          case Kind::Exit: c->onContactExit(col); break;
        }
      }
    }
  }
  receivers.clear();
  --sendDepth_;
}

}  // namespace platform::detail
