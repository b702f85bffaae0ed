/*
 * Steps the Bullet world in substeps and keeps it in line with the scene's bodies, colliders and
 * joints. step() hands pending pushes and kinematic targets to Bullet, runs the substeps, projects
 * joints, writes poses to the Transforms and then delivers contact events. Inside a substep the
 * DynamicsWorld overrides call back: beforeSolve() sets materials and joint springs once contacts
 * are known, and afterSolve() collects contacts and limits spin before positions move. Components
 * and their states point at each other through state_, and Bullet objects lead back to states
 * through their ObjectTag, so adding and removing must keep these links and the grouping of
 * colliders under bodies in step.
 */
#include "platform/physics/detail/PhysicsWorldImpl.hpp"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/physics/ConfigurableJoint.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/physics/PhysicsMaterial.hpp"

namespace platform::detail {

namespace {
// btAdjustInternalEdgeContacts wants the mesh first, so the two wrappers are swapped when the mesh
// is the second object.
bool smoothMeshEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                     const btCollisionObjectWrapper* w1, int part1, int index1) {
  // Contacts on a triangle's inner edges get the triangle's face normal, so wheels roll smoothly
  // across the seams of a road mesh.
  if (w1->getCollisionObject()->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
    btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
  else if (w0->getCollisionObject()->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
    btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
  return true;
}

// The cast is unchecked: a collision object's user pointer must be an ObjectTag or null.
const ObjectTag* tagOf(const btCollisionObject* o) { return static_cast<const ObjectTag*>(o->getUserPointer()); }

// What a collision object is, for the pair rules.
struct Role {
  const BodyState* body = nullptr;  // the body it is or rides on
  bool dynamic = false;
  bool trigger = false;
  bool empty = false;  // a body without colliders: touches nothing
  int layer = 0;
};

// An untagged object keeps the default role and so counts as a static collider on layer 0.
Role roleOf(const btCollisionObject* o) {
  Role r;
  const ObjectTag* t = tagOf(o);
  if (!t) return r;
  // The solid colliders of a body share one Bullet object, so the layer of the body's own object
  // counts for all of them, while a trigger uses its own layer.
  if (t->body) {
    r.body = t->body;
    r.dynamic = t->body->dynamic();
    r.empty = t->body->shapes.empty();
    r.layer = t->body->component->gameObject().layer;
  } else if (t->collider) {
    r.body = t->collider->body;
    r.trigger = t->collider->isTrigger();
    r.layer = t->collider->layer();
  }
  return r;
}

// Colliders of one body never meet each other. A trigger needs a body on at least one side, so a
// static trigger ignores static colliders; a solid pair needs a dynamic side, so two kinematic
// bodies pass through each other.
bool structurallyAllowed(const Role& a, const Role& b) {
  if (a.empty || b.empty) return false;
  if (a.body && a.body == b.body) return false;
  if (a.trigger || b.trigger) return a.body || b.body;
  return a.dynamic || b.dynamic;
}
}  // namespace

// Asked when two boxes begin to overlap, and the pair is then kept. Layers are left to the
// dispatcher, which asks again each time, so a changed layer rule also reaches pairs that already
// overlap.
bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  return structurallyAllowed(roleOf(static_cast<const btCollisionObject*>(p0->m_clientObject)),
                             roleOf(static_cast<const btCollisionObject*>(p1->m_clientObject)));
}

// Bullet's own test turns down pairs in which both sides sleep and bodies whose joint switched
// collision off.
bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  return btCollisionDispatcher::needsCollision(a, b) && world_->pairAllowed(a, b);
}

bool Dispatcher::needsResponse(const btCollisionObject* a, const btCollisionObject* b) {
  return btCollisionDispatcher::needsResponse(a, b) && world_->pairAllowed(a, b);
}

// Used in place of stepSimulation, which would divide the time in its own way. Gravity enters as a
// force and forces are cleared at the end, so each substep must add its own; beforeSubstep() does
// this for the bodies' forces.
void DynamicsWorld::substep(btScalar h) {
  applyGravity();
  internalSingleStepSimulation(h);
  clearForces();
}

// By now collision detection has run and islands are built, so the callback sees this substep's
// contacts and which bodies are awake.
void DynamicsWorld::solveConstraints(btContactSolverInfo& info) {
  world_->beforeSolve(info.m_timeStep);
  btDiscreteDynamicsWorld::solveConstraints(info);
}

void DynamicsWorld::predictUnconstraintMotion(btScalar h) {
  const btVector3 zero(0, 0, 0);
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject()) continue;
    // Damping leaves zero at zero, so a resting sleeper can be skipped.
    if (!body->isActive() && body->getLinearVelocity() == zero && body->getAngularVelocity() == zero) continue;
    // Bullet's applyDamping (no body uses its additional damping), with the factors (1 - d)^h
    // kept while the damping and the substep stay: the same powf of the same numbers.
    BodyState* b = world_->bodyOf(body);
    if (!b) {
      body->applyDamping(h);
      continue;
    }
    const btScalar lin = body->getLinearDamping(), ang = body->getAngularDamping();
    // The factors are worked out again only when a setting or the substep length changes. Damping
    // 0.1 with h 0.02 gives 0.9^0.02, about 0.998.
    if (!(b->dampingStep == h && b->dampedLin == lin && b->dampedAng == ang)) {
      b->dampingStep = h;
      b->dampedLin = lin;
      b->dampedAng = ang;
      b->linDampingFactor = powf(btScalar(1) - lin, h);
      b->angDampingFactor = powf(btScalar(1) - ang, h);
    }
    body->setLinearVelocity(body->getLinearVelocity() * b->linDampingFactor);
    body->setAngularVelocity(body->getAngularVelocity() * b->angDampingFactor);
    // The transform predicted from these velocities is read by continuous collision only;
    // integrateTransforms overwrites it for every awake body.
    if (getDispatchInfo().m_useContinuous) body->predictIntegratedTransform(h, body->getInterpolationWorldTransform());
  }
}

// Velocities are final here and positions have not moved yet, so the spin limit in afterSolve()
// still shapes this substep's motion.
void DynamicsWorld::integrateTransforms(btScalar h) {
  world_->afterSolve(h);
  btDiscreteDynamicsWorld::integrateTransforms(h);
}

// A body falls asleep after resting for Bullet's deactivation time (2 s), resting meaning its
// velocities, smoothed over this time constant (seconds), stay under its sleeping thresholds.
// The raw velocities would not do: a box on a mesh loses and regains its corners from substep to
// substep, and the rocking that makes (a few hundredths of a radian per second, too small to see)
// would keep every resting box on a mesh awake for good, costing a full solve each.
constexpr double kSettleTime = 0.1;

void DynamicsWorld::updateActivationState(btScalar h) {
  // The share of the gap closed per substep; for h 0.02 it is 1 - exp(-0.2), about 0.18. The
  // exponential makes the smoothing the same over time whatever the substep length.
  const btScalar follow = static_cast<btScalar>(1.0 - std::exp(-double(h) / kSettleTime));
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* rb = m_nonStaticRigidBodies[i];
    BodyState* b = world_->bodyOf(rb);
    if (!rb || !b) continue;
    const int state = rb->getActivationState();
    if (state == ISLAND_SLEEPING || state == DISABLE_DEACTIVATION) {
      // The averages start again from zero when the body wakes, rather than from old motion.
      b->settledLin = b->settledAng = btVector3(0, 0, 0);
    } else {
      b->settledLin += (rb->getLinearVelocity() - b->settledLin) * follow;
      b->settledAng += (rb->getAngularVelocity() - b->settledAng) * follow;
      const btScalar lin = rb->getLinearSleepingThreshold();
      const btScalar ang = rb->getAngularSleepingThreshold();
      if (b->settledLin.length2() < lin * lin && b->settledAng.length2() < ang * ang)
        rb->setDeactivationTime(rb->getDeactivationTime() + h);
      else
        rb->setDeactivationTime(0);
    }
    if (rb->wantsSleeping()) {
      if (rb->isStaticOrKinematicObject()) {
        rb->setActivationState(ISLAND_SLEEPING);
      } else {
        // A body only asks for sleep here; Bullet's island step puts it to sleep once its whole
        // island asks, so a stack does not fall asleep piece by piece.
        if (rb->getActivationState() == ACTIVE_TAG) rb->setActivationState(WANTS_DEACTIVATION);
        if (rb->getActivationState() == ISLAND_SLEEPING) {
          // Clears what speed is left, which also lets predictUnconstraintMotion() skip the body.
          rb->setAngularVelocity(btVector3(0, 0, 0));
          rb->setLinearVelocity(btVector3(0, 0, 0));
        }
      }
    } else if (rb->getActivationState() != DISABLE_DEACTIVATION) {
      // A body set never to sleep must keep that state, so it is left out of the reset to active.
      rb->setActivationState(ACTIVE_TAG);
    }
  }
}

// Each Bullet part keeps pointers to those made before it, so the order is fixed: configuration,
// dispatcher, broadphase and solver, then the world.
PhysicsWorldImpl::PhysicsWorldImpl(World& w) : world(&w) {
  // Bullet's pools hold 4096 contact manifolds and 4096 collision algorithms by default, all
  // touched when made (4.4 MB resident for every world); a busy scene keeps a few hundred pairs
  // in contact, and past the pools Bullet allocates each one on its own.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 512;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  config = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher = std::make_unique<Dispatcher>(config.get(), *this);
  broadphase = std::make_unique<btDbvtBroadphase>();
  // Set before anything is added, because the filter is asked only when a pair forms.
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  solver = std::make_unique<Solver>();
  dynamics = std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get(), *this);
  dynamics->setGravity(toBt(gravity));
  // Only moving objects get their boxes refreshed each substep: static colliders are updated
  // when their Transform moves them, sleeping bodies when they are moved or woken.
  dynamics->setForceUpdateAllAabbs(false);
  // Collision is discrete (no body sets a CCD motion threshold): boxes need not be stretched over
  // each body's motion in the coming substep, which takes a second integration per body.
  dynamics->getDispatchInfo().m_useContinuous = false;
  btContactSolverInfo& info = dynamics->getSolverInfo();
  // Only a starting value; step() replaces it with the highest count among the simulated bodies.
  info.m_numIterations = 6;
  // Overlap is always undone by position correction alone: pushing it out through velocity (the
  // default for shallow overlap) makes a body landing at speed hop off the ground.
  info.m_splitImpulse = true;
  info.m_splitImpulsePenetrationThreshold = 0;
  // The callback is one global pointer shared by all Bullet worlds; the function keeps no state,
  // so each world may set it again.
  gContactAddedCallback = smoothMeshEdges;
}

// Joints go first, because destroying one reaches into the dynamics world and both bodies. Each
// component's state_ is cleared so that a component living longer does not point at freed state.
PhysicsWorldImpl::~PhysicsWorldImpl() {
  for (auto& j : joints) j->component->state_ = nullptr;
  joints.clear();
  for (auto& c : colliders) c->component->state_ = nullptr;
  colliders.clear();
  for (auto& b : bodies) {
    b->removeFromWorld();
    b->component->state_ = nullptr;
  }
  bodies.clear();
}

// Starts at the collider's own object and goes up. A RigidBody without state is passed over, which
// lets removeBody() hand colliders to the next body above.
BodyState* PhysicsWorldImpl::nearestBody(const Collider& c) const {
  for (Transform* t = &c.transform(); t; t = t->parent())
    if (RigidBody* rb = t->gameObject().getComponent<RigidBody>(); rb && rb->state_) return rb->state_;
  return nullptr;
}

BodyState* PhysicsWorldImpl::bodyOf(const btCollisionObject* o) const {
  const ObjectTag* t = tagOf(o);
  if (!t) return nullptr;
  if (t->body) return t->body;
  return t->collider ? t->collider->body : nullptr;
}

// The index is the child number Bullet reports with a contact, so it relies on the body's shapes
// being listed in the order of the compound's children. An index of -1 or past the end gives the
// first collider.
ColliderState* PhysicsWorldImpl::colliderOf(const btCollisionObject* o, int index) const {
  const ObjectTag* t = tagOf(o);
  if (!t) return nullptr;
  if (t->collider) return t->collider;
  if (!t->body || t->body->shapes.empty()) return nullptr;
  const auto& s = t->body->shapes;
  return s[index >= 0 && static_cast<size_t>(index) < s.size() ? static_cast<size_t>(index) : 0];
}

bool PhysicsWorldImpl::pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
  const Role ra = roleOf(a), rb = roleOf(b);
  return structurallyAllowed(ra, rb) && layersTouch(ra.layer, rb.layer);
}

// state_ must be set before regroupColliders(), since nearestBody() looks for it, and the body
// must be in the world before its joints are tried, since build() refuses one that is not. Calling
// it for a body already added does nothing.
void PhysicsWorldImpl::addBody(RigidBody& r) {
  if (r.state_) return;
  bodies.push_back(std::make_unique<BodyState>(*this, r, nextId++));
  BodyState& b = *bodies.back();
  r.state_ = &b;
  b.rb->setLinearVelocity(toBt(r.velocity_));
  b.rb->setAngularVelocity(toBt(r.angularVelocity_));
  b.rebuildShape();
  b.addToWorld();
  regroupColliders();
  rebuildJointsOf(&b);
}

void PhysicsWorldImpl::removeBody(RigidBody& r) {
  BodyState* b = r.state_;
  if (!b) return;
  // Speeds are saved on the component, so adding the body again carries on with them.
  r.velocity_ = fromBt(b->rb->getLinearVelocity());
  r.angularVelocity_ = fromBt(b->rb->getAngularVelocity());
  std::vector<JointState*> waiting = b->joints;
  b->removeFromWorld();
  // Cleared before the colliders are attached again below, so that nearestBody() no longer finds
  // this body.
  r.state_ = nullptr;
  // Its colliders go to the next body up, or stand alone.
  std::vector<ColliderState*> members = b->shapes;
  members.insert(members.end(), b->followers.begin(), b->followers.end());
  // Each collider's link is cut before the body state is freed, and a trigger's own object is
  // taken out so that attach() can place it anew.
  for (ColliderState* c : members) {
    if (c->inWorld) c->removeOwnObject();
    c->body = nullptr;
    c->childIndex = -1;
  }
  b->shapes.clear();
  b->followers.clear();
  auto it = std::find_if(bodies.begin(), bodies.end(), [&](auto& p) { return p.get() == b; });
  bodies.erase(it);
  for (ColliderState* c : members) attach(*c);
  // Also gives mesh colliders refused because of this body another try, now that it is gone.
  regroupColliders();
  // Joints on either side wait (unbuilt) until their bodies are simulated again.
  (void)waiting;
}

void PhysicsWorldImpl::addCollider(Collider& c) {
  if (c.state_) return;
  colliders.push_back(std::make_unique<ColliderState>(*this, c, nextId++));
  ColliderState& s = *colliders.back();
  c.state_ = &s;
  // A collider without a usable shape keeps its state but is marked refused; regroupColliders()
  // skips it while it has no shape.
  if (!s.buildShape()) {
    s.refused = true;
    log::warn("MeshCollider on '{}' has no valid mesh; it does not collide", c.gameObject().name);
    return;
  }
  attach(s);
}

// The state must outlive the exit events, which read it, so it is freed last. state_ is already
// null when they go out, so a handler that removes the collider again has no effect.
void PhysicsWorldImpl::removeCollider(Collider& c) {
  ColliderState* s = c.state_;
  if (!s) return;
  detach(*s);
  c.state_ = nullptr;
  contacts.removeCollider(*s);
  // Looked up only after the events, because a handler may add or remove colliders and shift the
  // list.
  auto it = std::find_if(colliders.begin(), colliders.end(), [&](auto& p) { return p.get() == s; });
  colliders.erase(it);
}

// A solid collider under a body becomes part of that body's shape. A trigger under a body keeps
// its own Bullet object and follows along, and a collider with no body above it stands alone as
// its own object.
void PhysicsWorldImpl::attach(ColliderState& c) {
  c.refused = false;
  if (!c.shape) {
    c.refused = true;
    return;
  }
  BodyState* b = nearestBody(*c.component);
  if (b && c.component->kind_ == Collider::Kind::Mesh) {
    c.refused = true;
    log::warn("MeshCollider on '{}' is under a RigidBody; triangle meshes are static only, so it does not collide",
              c.component->gameObject().name);
    return;
  }
  c.body = b;
  if (c.isTrigger()) {
    if (b) {
      b->followers.push_back(&c);
      // The collider's pose in the Bullet body's frame (centre of mass, principal axes), so that
      // body pose times inBody gives its world pose.
      c.inBody = btTransform(toBt(b->principal), toBt(b->com)).inverse() * c.shapeInObject(b->component->transform());
      // While the body is out of the world, its trigger stays out as well.
      if (b->inWorld) c.addOwnObject();
    } else {
      c.addOwnObject();
    }
  } else if (b) {
    b->shapes.push_back(&c);
    b->rebuildShape();
  } else {
    c.addOwnObject();
  }
}

void PhysicsWorldImpl::detach(ColliderState& c) {
  c.removeOwnObject();
  if (BodyState* b = c.body) {
    c.body = nullptr;
    // Only a solid collider changes the body's shape; a trigger just leaves the followers list,
    // with no rebuild.
    if (c.childIndex >= 0 || std::find(b->shapes.begin(), b->shapes.end(), &c) != b->shapes.end()) {
      std::erase(b->shapes, &c);
      c.childIndex = -1;
      b->rebuildShape();
    }
    std::erase(b->followers, &c);
  }
  c.childIndex = -1;
}

void PhysicsWorldImpl::regroupColliders() {
  for (auto& c : colliders) {
    if (!c->shape) continue;
    BodyState* now = nearestBody(*c->component);
    // A refused collider is tried again only once no body is above it, which also keeps the
    // warning in attach() from repeating on every regroup. Any other moves when its nearest body
    // has changed.
    if (c->refused ? now == nullptr : now != c->body) {
      detach(*c);
      attach(*c);
    }
  }
}

// Tries the unbuilt joints that have this body on either side; a null body means every unbuilt
// joint.
void PhysicsWorldImpl::rebuildJointsOf(BodyState* b) {
  for (auto& j : joints) {
    if (j->built()) continue;
    const ConfigurableJoint& cj = *j->component;
    RigidBody* own = cj.gameObject().getComponent<RigidBody>();
    const bool mine = own && own->state_ == b;
    const bool connected = cj.connectedBody_.get() && cj.connectedBody_.get()->state_ == b;
    if (mine || connected || !b) j->build();
  }
}

void PhysicsWorldImpl::dropJointsOf(BodyState* b) {
  // destroy() erases the joint from b->joints, so the loop runs over a copy.
  std::vector<JointState*> js = b->joints;
  for (JointState* j : js) j->destroy();
}

void PhysicsWorldImpl::addJoint(ConfigurableJoint& j) {
  if (j.state_) return;
  joints.push_back(std::make_unique<JointState>(*this, j, nextId++));
  j.state_ = joints.back().get();
  j.state_->build();
}

void PhysicsWorldImpl::removeJoint(ConfigurableJoint& j) {
  JointState* s = j.state_;
  if (!s) return;
  s->destroy();
  j.state_ = nullptr;
  auto it = std::find_if(joints.begin(), joints.end(), [&](auto& p) { return p.get() == s; });
  joints.erase(it);
}

namespace {
// A contact slower than this (m/s) along the surfaces counts as sticking: static friction.
constexpr btScalar kStickSpeed = 0.05f;
const PhysicsMaterial kDefaultMaterial{};

// For 0.4 and 0.8 the modes give average 0.6, minimum 0.4, multiply 0.32 and maximum 0.8.
float combine(PhysicsMaterialCombine mode, float a, float b) {
  switch (mode) {
    case PhysicsMaterialCombine::Average: return (a + b) * 0.5f;
    case PhysicsMaterialCombine::Minimum: return std::min(a, b);
    case PhysicsMaterialCombine::Multiply: return a * b;
    case PhysicsMaterialCombine::Maximum: return std::max(a, b);
  }
  return (a + b) * 0.5f;
}

// A collider without a material, or a contact with no known collider, falls back to the default
// one.
const PhysicsMaterial& materialOf(const ColliderState* c) {
  return c && c->component->material ? *c->component->material : kDefaultMaterial;
}

bool awakeBody(const btCollisionObject* o) { return !o->isStaticOrKinematicObject() && o->isActive(); }

// An object that is no rigid body, such as a static collider's, does not move.
btVector3 pointVelocity(const btCollisionObject* o, const btVector3& p) {
  const btRigidBody* rb = btRigidBody::upcast(o);
  if (!rb) return btVector3(0, 0, 0);
  return rb->getLinearVelocity() + rb->getAngularVelocity().cross(p - rb->getCenterOfMassPosition());
}
}  // namespace

int PhysicsWorldImpl::substepsFor(float dt, float maxSubstep) {
  // Written this way round so that NaN gives no substeps either.
  if (!(dt > 0)) return 0;
  // dt 0.05 with a longest substep of 0.02 gives 2.5, so 3. The small subtraction keeps a rounding
  // error such as 3.0000001 from becoming 4. At the cap of 1000, substeps grow longer than
  // maxSubstep instead.
  const double n = std::ceil(static_cast<double>(dt) / static_cast<double>(maxSubstep) - 1e-6);
  return static_cast<int>(std::clamp(n, 1.0, 1000.0));
}

void PhysicsWorldImpl::step(float dt) {
  if (!(dt > 0) || !std::isfinite(dt)) return;
  const int n = substepsFor(dt, maxSubstep);
  stepLength = dt;
  substepLength = dt / static_cast<float>(n);
  // One count serves the whole solve, so the most demanding body sets it.
  int iterations = 1;
  for (auto& b : bodies)
    if (b->inWorld) iterations = std::max(iterations, b->component->solverIterations());
  dynamics->getSolverInfo().m_numIterations = iterations;

  for (auto& bp : bodies) {
    BodyState& b = *bp;
    if (!b.inWorld) continue;
    btRigidBody& rb = *b.rb;
    if (b.dynamic()) {
      const btVector3 z(0, 0, 0);
      // Only a body with something pending is woken; waking all would undo sleeping in every step.
      if (b.impulse != z || b.angImpulse != z || b.dv != z || b.dw != z || b.force != z || b.torque != z ||
          b.accel != z || b.angAccel != z)
        rb.activate(true);
      // Impulses and velocity changes act once, before the first substep, whereas forces and
      // accelerations are spread over all of them in beforeSubstep().
      rb.applyCentralImpulse(b.impulse);
      rb.applyTorqueImpulse(b.angImpulse);
      // A direct velocity change bypasses Bullet's axis factors, so they are multiplied in here to
      // keep frozen axes still.
      rb.setLinearVelocity(rb.getLinearVelocity() + b.dv * rb.getLinearFactor());
      rb.setAngularVelocity(rb.getAngularVelocity() + b.dw * rb.getAngularFactor());
    } else {
      b.kinematicMoving = b.hasMovePos || b.hasMoveRot;
      b.kinematicStart = b.objectTransform();
      // A target with only a position keeps the present rotation, and the other way round.
      b.kinematicEnd = makeTransform(b.hasMovePos ? b.movePos : fromBt(b.kinematicStart.getOrigin()),
                                     b.hasMoveRot ? b.moveRot : fromBt(b.kinematicStart.getRotation()));
      if (b.kinematicMoving) {
        // The speed lets contacts carry or push other bodies: 0.5 m in a dt of 0.02 is 25 m/s.
        // Without it, a moving platform would slide away under its load.
        rb.setLinearVelocity((b.kinematicEnd.getOrigin() - b.kinematicStart.getOrigin()) / dt);
        btVector3 axis;
        btScalar angle;
        btTransformUtil::calculateDiffAxisAngleQuaternion(b.kinematicStart.getRotation(), b.kinematicEnd.getRotation(),
                                                          axis, angle);
        rb.setAngularVelocity(axis * (angle / dt));
      } else {
        // Otherwise the speed of an earlier move would go on dragging whatever touches the body.
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
      }
    }
  }

  for (int s = 0; s < n; ++s) {
    beforeSubstep(s, n);
    dynamics->substep(substepLength);
    // A body asleep through the substep kept its (finite) state: Bullet neither solved nor moved
    // it, and anything given to it since the last step woke it.
    for (auto& b : bodies)
      if (b->inWorld && b->rb->isActive() && b->dynamic() &&
          !(finite(b->rb->getWorldTransform()) && finite(b->rb->getLinearVelocity()) && finite(b->rb->getAngularVelocity())))
        takeOutOfWorld(*b, "lost a finite state (an explosion in the simulation)");
  }

  // Once per step, after all substeps, and before the poses are checked against the bounds and
  // written back.
  for (auto& j : joints) j->project();
  for (auto& bp : bodies) {
    BodyState& b = *bp;
    if (b.inWorld && !b.dynamic() && b.kinematicMoving) {
      // The substeps stop one short of the target: with 4 of them the body stood at 0, 0.25, 0.5
      // and 0.75 of the way. This puts it exactly at the end.
      b.teleport(btTransform(b.kinematicEnd.getRotation() * toBt(b.principal),
                             b.kinematicEnd * toBt(b.com)));
      b.poseDirty = true;
    }
    // Requests last for one step only and are dropped even for a body that was not simulated.
    b.hasMovePos = b.hasMoveRot = false;
    b.clearPending();
    if (b.inWorld && b.dynamic() && !bounds.contains(fromBt(b.rb->getCenterOfMassPosition())))
      takeOutOfWorld(b, "left the physics world's bounds (falling forever?)");
  }
  // Poses go out before the events, so a handler reads Transforms that match this step.
  writeBack();
  contacts.deliver();
}

void PhysicsWorldImpl::beforeSubstep(int index, int count) {
  substepIndex = index;
  const btScalar h = substepLength;
  for (auto& bp : bodies) {
    BodyState& b = *bp;
    if (!b.inWorld) continue;
    btRigidBody& rb = *b.rb;
    if (b.dynamic()) {
      // Bullet's forces are cleared after every substep, so a force meant for the whole step is
      // added again in each one.
      rb.applyCentralForce(b.force);
      rb.applyTorque(b.torque);
      rb.setLinearVelocity(rb.getLinearVelocity() + b.accel * h * rb.getLinearFactor());
      rb.setAngularVelocity(rb.getAngularVelocity() + b.angAccel * h * rb.getAngularFactor());
      // exp(-inf h) is 0: an endless drag holds the body still.
      if (b.ownDrag > 0) rb.setLinearVelocity(rb.getLinearVelocity() * static_cast<btScalar>(std::exp(-double(b.ownDrag) * h)));
      // Drag 2 over 0.02 s keeps exp(-0.04), about 0.96 of the speed. Several short substeps
      // multiply up to the same loss as one long one.
      if (b.ownAngularDrag > 0)
        rb.setAngularVelocity(rb.getAngularVelocity() * static_cast<btScalar>(std::exp(-double(b.ownAngularDrag) * h)));
    } else if (b.kinematicMoving) {
      // The pose at the start of this substep, so the first one begins where the body was.
      const btScalar t = static_cast<btScalar>(index) / static_cast<btScalar>(count);
      const btVector3 p = b.kinematicStart.getOrigin().lerp(b.kinematicEnd.getOrigin(), t);
      const btQuaternion q = b.kinematicStart.getRotation().slerp(b.kinematicEnd.getRotation(), t);
      const btTransform obj(q, p);
      rb.setWorldTransform(btTransform(q * toBt(b.principal), obj * toBt(b.com)));
      rb.setInterpolationWorldTransform(rb.getWorldTransform());
    }
    // Trigger objects are moved along before collision detection, so they overlap from where the
    // body is now.
    b.updateFollowers();
  }
}

void PhysicsWorldImpl::beforeSolve(btScalar h) {
  // Taken before the solver changes the speeds, because afterwards the velocity at which bodies
  // met is lost.
  for (auto& b : bodies) {
    b->preSolveLin = b->rb->getLinearVelocity();
    b->preSolveAng = b->rb->getAngularVelocity();
  }
  // Materials are read afresh at every substep, also for contacts that already exist.
  const int n = dispatcher->getNumManifolds();
  for (int m = 0; m < n; ++m) {
    btPersistentManifold* mf = dispatcher->getManifoldByIndexInternal(m);
    const btCollisionObject* o0 = mf->getBody0();
    const btCollisionObject* o1 = mf->getBody1();
    // The solver leaves a contact alone unless a side is a moving body awake in this substep
    // (islands have been woken by now): resting cones and props cost nothing here.
    if (!awakeBody(o0) && !awakeBody(o1)) continue;
    for (int i = 0; i < mf->getNumContacts(); ++i) {
      btManifoldPoint& pt = mf->getContactPoint(i);
      const PhysicsMaterial& a = materialOf(colliderOf(o0, pt.m_index0));
      const PhysicsMaterial& b = materialOf(colliderOf(o1, pt.m_index1));
      const btVector3 p = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
      btVector3 rel = pointVelocity(o0, p) - pointVelocity(o1, p);
      // Taking out the part along the normal leaves only the sliding speed.
      rel -= pt.m_normalWorldOnB * rel.dot(pt.m_normalWorldOnB);
      const bool sticking = rel.length2() < kStickSpeed * kStickSpeed;
      // When the two materials differ, the mode with the higher enum value wins, so the order of
      // the enum's values matters.
      const PhysicsMaterialCombine fm = std::max(a.frictionCombine, b.frictionCombine);
      const PhysicsMaterialCombine bm = std::max(a.bounceCombine, b.bounceCombine);
      pt.m_combinedFriction = std::max(0.0f, sticking ? combine(fm, a.staticFriction, b.staticFriction)
                                                      : combine(fm, a.dynamicFriction, b.dynamicFriction));
      // A restitution above 1 would add energy at each bounce.
      pt.m_combinedRestitution = std::clamp(combine(bm, a.bounciness, b.bounciness), 0.0f, 1.0f);
    }
  }
  for (auto& j : joints) j->beforeSolve(h);
}

void PhysicsWorldImpl::afterSolve(btScalar h) {
  (void)h;
  // Contacts are read before the spin limit below and before positions move, while the solver's
  // results still belong to them.
  contacts.collect(*dispatcher, substepIndex);
  for (auto& b : bodies) {
    if (!b->inWorld) continue;
    const float maxW = b->component->maxAngularVelocity();
    if (std::isinf(maxW)) continue;
    const btVector3 w = b->rb->getAngularVelocity();
    // Shortens the vector and keeps the axis: a spin of 20 with a limit of 7 is scaled by 0.35.
    if (w.length2() > maxW * maxW) b->rb->setAngularVelocity(w * (maxW / w.length()));
  }
}

// Stops simulating a body for good reason without removing its component. Its colliders' pairs are
// ended first, so their partners get exit events.
void PhysicsWorldImpl::takeOutOfWorld(BodyState& b, const char* why) {
  log::warn("RigidBody on '{}' {}; it is no longer simulated", b.component->gameObject().name, why);
  for (ColliderState* c : b.shapes) contacts.removeCollider(*c);
  for (ColliderState* c : b.followers) contacts.removeCollider(*c);
  b.removeFromWorld();
  b.outOfWorld = true;
  // A broken pose is replaced by the one in the Transform, which still holds what was last written
  // there. A finite pose is marked for writing, since writeBack() otherwise passes over bodies
  // outside the world.
  if (!finite(b.rb->getWorldTransform())) {
    const Transform& t = b.component->transform();
    b.rb->setCenterOfMassTransform(b.bodyFrame(t.position(), t.rotation()));
  } else {
    b.poseDirty = true;
  }
  // Speeds may be infinite or NaN here and must not be kept.
  b.rb->setLinearVelocity(btVector3(0, 0, 0));
  b.rb->setAngularVelocity(btVector3(0, 0, 0));
}

void PhysicsWorldImpl::writeBack() {
  std::vector<BodyState*> order;
  order.reserve(bodies.size());
  for (auto& b : bodies)
    if ((b->inWorld && b->rb->isActive()) || b->poseDirty) order.push_back(b.get());
  // Parents come before children: moving a parent's Transform takes its children along, so a
  // child's own pose has to be written afterwards.
  std::stable_sort(order.begin(), order.end(), [](const BodyState* a, const BodyState* b) { return a->depth < b->depth; });
  // Set only around these writes, so that code reacting to Transform changes can tell them from
  // moves made elsewhere.
  syncing = true;
  for (BodyState* b : order) {
    Vec3 p;
    Quat q;
    b->objectPose(p, q);
    b->component->transform().setPositionAndRotation(p, q);
    b->poseDirty = false;
  }
  syncing = false;
}

}  // namespace platform::detail
