/*
 * Answers ray, sphere sweep and overlap queries through Bullet, and checks the settings handed to
 * the physics before storing them. A query rejects bad input, cuts its length to a finite one and
 * hands Bullet a collector. Bullet asks the collector's needsCollision about each candidate
 * object, then reports contacts to addSingleResult, where the same QueryFilter judges the single
 * collider that was met. Setters that change how bodies move also wake them, because Bullet does
 * not simulate sleeping bodies.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/physics/detail/PhysicsWorldImpl.hpp"
#include "platform/physics/detail/RayShapes.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace platform {

using detail::ColliderState;
using detail::fromBt;
using detail::toBt;

namespace {

// Which colliders a query sees: layer mask on each collider's own layer, triggers by setting.
struct QueryFilter {
  const detail::PhysicsWorldImpl* world;
  uint32_t mask;
  bool triggers;
  // Accepts null so that callers can pass on a collider lookup unchecked. The mask is shifted by
  // the layer number: for layer 3 and mask 8, 8 >> 3 is 1, so the collider is seen. Masking the
  // layer with 31 keeps the shift within the 32 bits; a larger shift would be undefined.
  bool accepts(const ColliderState* c) const {
    if (!c || c->refused) return false;
    if (c->isTrigger() && !triggers) return false;
    return (mask >> (c->layer() & 31)) & 1u;
  }
  // A coarse test on the whole Bullet object. A body passes as soon as one of its shapes is
  // accepted, so the collectors must call accepts() again on the shape actually met, which may be
  // one the query should not see.
  bool mayHit(const btCollisionObject* o) const {
    const auto* t = static_cast<const detail::ObjectTag*>(o->getUserPointer());
    if (!t) return false;
    if (t->collider) return accepts(t->collider);
    if (t->body)
      for (ColliderState* c : t->body->shapes)
        if (accepts(c)) return true;
    return false;
  }
};

// A zero normal is passed on as it is, since normalizing it would divide by zero. A collider that
// belongs to no body gives a null rigidbody.
RaycastHit makeHit(ColliderState* c, float distance, const btVector3& point, const btVector3& normal) {
  RaycastHit h;
  h.distance = distance;
  h.point = fromBt(point);
  h.normal = fromBt(normal.length2() > 0 ? normal.normalized() : normal);
  h.collider = c->component;
  h.rigidbody = c->body ? c->body->component : nullptr;
  h.gameObject = &c->component->gameObject();
  return h;
}

// Every hit along a ray, each with its collider (a compound reports its child's index).
struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(const detail::PhysicsWorldImpl& w, QueryFilter f, btVector3 from, btVector3 dir)
      : world(w), filter(f), origin(from), direction(dir) {}
  const detail::PhysicsWorldImpl& world;
  QueryFilter filter;
  btVector3 origin, direction;
  bool closestOnly = true;
  // Must be set before rayTest: it turns Bullet's fractions into metres, and exact distances back
  // into fractions by division.
  float length = 0;
  std::vector<RaycastHit> hits;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.mayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  // The return value tells Bullet how far along the ray to keep looking. Returning
  // m_closestHitFraction unchanged rejects a hit without shortening the ray. When every hit is
  // wanted it is never lowered, so hits behind the first are still reported.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const auto* t = static_cast<const detail::ObjectTag*>(r.m_collisionObject->getUserPointer());
    // An object tagged with a collider names it directly; for a body the child index has to pick
    // the collider out of its shapes.
    ColliderState* c = t && t->collider ? t->collider : world.colliderOf(r.m_collisionObject, index);
    if (!filter.accepts(c)) return m_closestHitFraction;
    // A normal is a direction, so only the object's rotation is applied to it, not its position.
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    float d = r.m_hitFraction * length;
    // Primitives get their exact distance; Bullet's answer stands for meshes.
    const btTransform frame = c->childIndex < 0 ? r.m_collisionObject->getWorldTransform()
                                                : r.m_collisionObject->getWorldTransform() * c->inBody;
    double exactT = 0;
    btVector3 exactN;
    switch (detail::RayShapes::cast(*c->shape, frame, origin, direction, length, exactT, exactN)) {
      // The exact test overrules Bullet: a hit it denies is dropped, and the ray keeps its reach.
      case detail::RayShapes::Result::Miss: return m_closestHitFraction;
      case detail::RayShapes::Result::Hit:
        d = static_cast<float>(exactT);
        n = exactN;
        break;
      case detail::RayShapes::Result::Unknown:
        // A ray that starts inside a mesh leaves it through a face turned away: not a hit.
        if (n.dot(direction) > 0) return m_closestHitFraction;
        break;
    }
    const btScalar fraction = d / length;
    RaycastHit h = makeHit(c, d, origin + direction * d, n);
    if (closestOnly) {
      // The reach kept below may lie beyond the best hit, so a farther one can still be reported
      // and must be turned away here. On equal distances the first reported stays.
      if (!hits.empty() && hits.front().distance <= d) return m_closestHitFraction;
      hits.assign(1, h);
      // Bullet's own estimate may lie a little short of the exact one: keep looking up to the
      // farther of the two, so that a nearer exact hit on another shape is not skipped.
      m_closestHitFraction = std::max(r.m_hitFraction, fraction);
      m_collisionObject = r.m_collisionObject;
      return m_closestHitFraction;
    }
    hits.push_back(h);
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;
  }
};

// Keeps a single hit: each accepted one replaces the last and shortens the sweep to its own
// fraction, so the nearest is left at the end. Distances rest on Bullet's fraction alone, with no
// exact recomputation as for rays.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  SweepCollector(const detail::PhysicsWorldImpl& w, QueryFilter f) : world(w), filter(f) {}
  const detail::PhysicsWorldImpl& world;
  QueryFilter filter;
  ColliderState* best = nullptr;
  btVector3 point{0, 0, 0}, normal{0, 0, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.mayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const auto* t = static_cast<const detail::ObjectTag*>(r.m_hitCollisionObject->getUserPointer());
    ColliderState* c = t && t->collider ? t->collider : world.colliderOf(r.m_hitCollisionObject, index);
    if (!filter.accepts(c)) return m_closestHitFraction;
    // Shapes the sphere already overlaps at the start are not hits.
    if (r.m_hitFraction <= 0) return m_closestHitFraction;
    best = c;
    point = r.m_hitPointLocal;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const detail::PhysicsWorldImpl& w, QueryFilter f) : world(w), filter(f) {}
  const detail::PhysicsWorldImpl& world;
  QueryFilter filter;
  std::vector<ColliderState*> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.mayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // A positive distance means the surfaces are near but apart; exactly touching counts as
    // overlap.
    if (cp.getDistance() > 0) return 0;
    // One side is the query sphere (no user pointer).
    const bool firstIsQuery = w0->getCollisionObject()->getUserPointer() == nullptr;
    const btCollisionObjectWrapper* w = firstIsQuery ? w1 : w0;
    const int index = firstIsQuery ? index1 : index0;
    const auto* t = static_cast<const detail::ObjectTag*>(w->getCollisionObject()->getUserPointer());
    ColliderState* c = t && t->collider ? t->collider : world.colliderOf(w->getCollisionObject(), index);
    // One collider can report several contact points, so it is added only the first time.
    if (filter.accepts(c) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};

// A finite ray length: infinity means "to the edge of the world's bounds".
float rayLength(const detail::PhysicsWorldImpl& w, const Vec3& origin, float maxDistance) {
  // With the origin 30 m from the centre and extents (2, 3, 6), whose length is 7, reach is 37 and
  // the ray is cut at 38.37 m. A longer finite maxDistance is cut as well.
  const float reach = (origin - w.bounds.center).length() + w.bounds.extents.length();
  return std::min(maxDistance, reach * 1.01f + 1.0f);
}

// Returns true when the query must be given up. An infinite distance is allowed, as rayLength cuts
// it; only NaN is refused there.
bool badQuery(const Vec3& origin, const Vec3& dir, float maxDistance, const char* what) {
  if (origin.isFinite() && dir.isFinite() && !std::isnan(maxDistance)) return false;
  log::warn("PhysicsWorld: {} with a non-finite origin, direction or distance hits nothing", what);
  return true;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<detail::PhysicsWorldImpl>(world)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::of(World& world) { return world.ensure<PhysicsWorld>(); }

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(const Vec3& g) {
  if (!g.isFinite()) {
    log::warn("PhysicsWorld: refused a non-finite gravity");
    return;
  }
  impl_->gravity = g;
  impl_->dynamics->setGravity(toBt(g));
  for (auto& b : impl_->bodies) {
    b->applySettings();
    // A body asleep at rest would otherwise ignore the new gravity until something else woke it.
    if (b->inWorld) b->rb->activate(true);
  }
}

float PhysicsWorld::maxSubstep() const { return impl_->maxSubstep; }

void PhysicsWorld::setMaxSubstep(float seconds) {
  // Written as a negated range so that NaN, for which every comparison is false, is refused too.
  if (!(seconds >= 0.0005f && seconds <= 0.1f)) {
    log::warn("PhysicsWorld: refused a substep of {} s (0.0005..0.1); it stays {} s", seconds, impl_->maxSubstep);
    return;
  }
  impl_->maxSubstep = seconds;
}

int PhysicsWorld::substepsFor(float dt) const { return detail::PhysicsWorldImpl::substepsFor(dt, impl_->maxSubstep); }

Collider::Bounds PhysicsWorld::worldBounds() const { return impl_->bounds; }

void PhysicsWorld::setWorldBounds(const Collider::Bounds& b) {
  if (!b.center.isFinite() || !b.extents.isFinite() || b.extents.x <= 0 || b.extents.y <= 0 || b.extents.z <= 0) {
    log::warn("PhysicsWorld: refused world bounds that are not finite with positive extents");
    return;
  }
  // rayLength reads the bounds at each query, so the reach of an infinite ray changes from the
  // next call on.
  impl_->bounds = b;
}

bool PhysicsWorld::queriesHitTriggers() const { return impl_->queriesHitTriggers; }

void PhysicsWorld::setQueriesHitTriggers(bool on) { impl_->queriesHitTriggers = on; }

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    log::warn("PhysicsWorld: ignoreLayerCollision({}, {}) outside layers 0..31 ignored", a, b);
    return;
  }
  auto set = [&](int x, int y) {
    // One word per layer, one bit per partner. Ignoring layers 2 and 5 sets bit 5 in word 2 and
    // bit 2 in word 5, so a lookup in either order agrees.
    uint32_t& bits = impl_->ignoredLayers[static_cast<size_t>(x)];
    bits = ignore ? bits | (1u << y) : bits & ~(1u << y);
  };
  set(a, b);
  set(b, a);
  for (auto& body : impl_->bodies)
    if (body->inWorld) body->rb->activate(true);
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
  // Layers out of range count as not ignored, without a warning.
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !impl_->layersTouch(a, b);
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask) const {
  if (badQuery(origin, direction, maxDistance, "raycast")) return false;
  // With a unit direction the end point lies len metres away, so a fraction of the ray times len
  // is a distance in metres.
  const Vec3 dir = direction.normalized();
  if (dir.sqrLength() == 0 || maxDistance <= 0) return false;
  const float len = rayLength(*impl_, origin, maxDistance);
  RayCollector cb(*impl_, {impl_.get(), layerMask, impl_->queriesHitTriggers}, toBt(origin), toBt(dir));
  cb.length = len;
  impl_->dynamics->rayTest(toBt(origin), toBt(origin + dir * len), cb);
  // On a miss the caller's hit is left untouched.
  if (cb.hits.empty()) return false;
  hit = cb.hits.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask) const {
  if (badQuery(origin, direction, maxDistance, "raycastAll")) return {};
  const Vec3 dir = direction.normalized();
  if (dir.sqrLength() == 0 || maxDistance <= 0) return {};
  const float len = rayLength(*impl_, origin, maxDistance);
  RayCollector cb(*impl_, {impl_.get(), layerMask, impl_->queriesHitTriggers}, toBt(origin), toBt(dir));
  cb.length = len;
  cb.closestOnly = false;
  impl_->dynamics->rayTest(toBt(origin), toBt(origin + dir * len), cb);
  // Bullet reports hits in no order of distance. A stable sort keeps hits at equal distance in the
  // order they were reported; one collider may appear more than once.
  std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return cb.hits;
}

bool PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, uint32_t layerMask) const {
  if (badQuery(origin, direction, maxDistance, "sphereCast") || !std::isfinite(radius) || radius < 0) return false;
  const Vec3 dir = direction.normalized();
  if (dir.sqrLength() == 0 || maxDistance <= 0) return false;
  const float len = rayLength(*impl_, origin, maxDistance);
  // A radius of 0 is accepted and swept as a sphere of 0.1 mm.
  btSphereShape sphere(std::max(radius, 1e-4f));
  SweepCollector cb(*impl_, {impl_.get(), layerMask, impl_->queriesHitTriggers});
  const btTransform from(btQuaternion::getIdentity(), toBt(origin));
  const btTransform to(btQuaternion::getIdentity(), toBt(origin + dir * len));
  impl_->dynamics->convexSweepTest(&sphere, from, to, cb, 0);
  if (!cb.best) return false;
  // The distance is how far the sphere's centre travels, not how far away the contact point is: a
  // sphere of radius 0.5 cast down from 3 m above flat ground reports 2.5.
  hit = makeHit(cb.best, cb.m_closestHitFraction * len, cb.point, cb.normal);
  return true;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, uint32_t layerMask) const {
  if (!center.isFinite() || !std::isfinite(radius) || radius < 0) {
    log::warn("PhysicsWorld: overlapSphere with a non-finite centre or a bad radius finds nothing");
    return {};
  }
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe is never added to the world and gets no user pointer, which is how OverlapCollector
  // tells it from the object it meets.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  OverlapCollector cb(*impl_, {impl_.get(), layerMask, impl_->queriesHitTriggers});
  impl_->dynamics->contactTest(&probe, cb);
  // Sorting by id makes the result independent of the order in which Bullet visits the objects.
  std::sort(cb.found.begin(), cb.found.end(), [](const ColliderState* a, const ColliderState* b) { return a->id < b->id; });
  std::vector<Collider*> out;
  out.reserve(cb.found.size());
  for (ColliderState* c : cb.found) out.push_back(c->component);
  return out;
}

void PhysicsWorld::physicsStep(float dt) { impl_->step(dt); }

// Tells only that some body is out, not which. FallRecovery uses it as a cheap gate, then asks its
// own bodies one by one.
bool PhysicsWorld::anyBodyOutOfWorld() const {
  for (auto& b : impl_->bodies)
    if (b->outOfWorld) return true;
  return false;
}

// Bodies that are known here but not in the simulation at the moment are left out of the count.
int PhysicsWorld::bodyCount() const {
  int n = 0;
  for (auto& b : impl_->bodies)
    if (b->inWorld) ++n;
  return n;
}

}  // namespace platform
