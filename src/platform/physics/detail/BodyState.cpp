/*
 * Ties one Bullet rigid body to a RigidBody component and its Transform. Two poses are in play:
 * the object's own, and Bullet's frame at the centre of mass along the principal axes; bodyFrame
 * and objectPose convert between them through com and principal. The attached colliders determine
 * those two values in rebuildShape, which then pushes mass, settings, followers and joint frames
 * to Bullet. Transform edits come in through onTransformChanged and end in teleport. Code that
 * changes com or principal must read the object pose first and place the body again afterwards, or
 * the object jumps.
 */
#include "platform/physics/detail/BodyState.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/physics/detail/ColliderState.hpp"
#include "platform/physics/detail/JointState.hpp"
#include "platform/physics/detail/PhysicsWorldImpl.hpp"
#include "platform/scene/GameObject.hpp"

namespace platform::detail {

namespace {
// Below these a body counts as at rest for falling asleep (m/s, rad/s).
constexpr btScalar kSleepLinear = 0.05f;
constexpr btScalar kSleepAngular = 0.05f;

// Bullet scales velocity by (1 - d)^h per substep; (1 - d) = exp(-drag) gives exp(-drag h). In
// Bullet's float, 1 - d loses its digits as d nears 1: above this drag (1/s) the error passes
// 0.1 %, and from about 16/s 1 - d is 0 and the body stops dead in its first substep. Stronger
// drags are applied by the world instead (ownDrag).
constexpr float kBulletDragLimit = 8.0f;

btScalar dampingFor(float drag) {
  // The negated test also turns a NaN drag into no damping. Drag 2 gives d = 1 - exp(-2) = 0.865,
  // so a substep of 0.02 s keeps 0.135^0.02 = 0.961 of the velocity, which is exp(-0.04).
  if (!(drag > 0) || drag > kBulletDragLimit) return 0;
  return static_cast<btScalar>(1.0 - std::exp(-static_cast<double>(drag)));
}
// Uses the same limit as dampingFor, so at most one of the two is non-zero and no drag is applied
// twice.
float ownDragFor(float drag) { return drag > kBulletDragLimit ? drag : 0.0f; }

// Inertia tensor of a solid in the object's frame, from its principal moments and frame.
btMatrix3x3 rotatedInertia(const btMatrix3x3& r, const btVector3& moments) {
  btMatrix3x3 d(moments.x(), 0, 0, 0, moments.y(), 0, 0, 0, moments.z());
  // The transpose turns a vector into the solid's own axes, d scales it there, and r turns it back
  // into the object's frame.
  return r * d * r.transpose();
}
}  // namespace

BodyState::BodyState(PhysicsWorldImpl& w, RigidBody& c, uint64_t id_) : world(&w), component(&c), id(id_) {
  tag.body = this;
  compound = std::make_unique<btCompoundShape>(false, 0);
  // The inertia of (1, 1, 1) only fills the slot until applyMass sets the real one. With no motion
  // state, poses are read from and written to the body directly.
  btRigidBody::btRigidBodyConstructionInfo info(c.mass(), nullptr, compound.get(), btVector3(1, 1, 1));
  info.m_friction = 0.6f;
  rb = std::make_unique<btRigidBody>(info);
  rb->setUserPointer(&tag);
  rb->setSleepingThresholds(kSleepLinear, kSleepAngular);
  // No gyroscopic term: bodies turn by the torques they are given, as the game's tuning expects.
  rb->setFlags(0);
  Transform& t = c.transform();
  // Counts ancestors: 0 for a root object, 2 for one with a parent and a grandparent.
  for (Transform* p = t.parent(); p; p = p->parent()) ++depth;
  t.addListener(this);
  rb->setCenterOfMassTransform(bodyFrame(t.position(), t.rotation()));
}

// The component and its Transform must still exist here. The body is not taken out of the Bullet
// world, so removeFromWorld has to run earlier.
BodyState::~BodyState() { component->transform().removeListener(this); }

// principal is applied before the object's rotation because it is given in the object's local
// frame. An unturned object at (1, 0, 0) with com (0, -0.5, 0) gets its frame origin at (1, -0.5,
// 0).
btTransform BodyState::bodyFrame(const Vec3& objPos, const Quat& objRot) const {
  return btTransform(toBt(objRot * principal), toBt(objPos + objRot * com));
}

// Exact inverse of bodyFrame. The rotation has to come first, since com must be turned by it
// before it is subtracted.
void BodyState::objectPose(Vec3& pos, Quat& rot) const {
  const btTransform& f = rb->getWorldTransform();
  rot = (fromBt(f.getRotation()) * principal.inverse()).normalized();
  pos = fromBt(f.getOrigin()) - rot * com;
}

btTransform BodyState::objectTransform() const {
  Vec3 p;
  Quat q;
  objectPose(p, q);
  return makeTransform(p, q);
}

// Reads the object pose and the old centre of mass before anything changes, as both depend on the
// com and principal about to be replaced. The body leaves the Bullet world while its children are
// swapped, so no cached pair or contact still refers to an old child.
void BodyState::rebuildShape() {
  Vec3 pos;
  Quat rot;
  objectPose(pos, rot);
  const btVector3 oldCom = rb->getWorldTransform().getOrigin();
  const bool wasIn = inWorld;
  if (wasIn) world->dynamics->removeRigidBody(rb.get());

  while (compound->getNumChildShapes() > 0) compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
  // Ordering by id makes the child order, and the rounding of the sums below, independent of the
  // order in which colliders were attached.
  std::sort(shapes.begin(), shapes.end(), [](auto* a, auto* b) { return a->id < b->id; });

  // Mass properties: uniform density over the colliders' volumes.
  const Transform& t = component->transform();
  std::vector<btTransform> inObject;
  inObject.reserve(shapes.size());
  double volume = 0;
  btVector3 centroidSum(0, 0, 0);
  for (ColliderState* s : shapes) {
    inObject.push_back(s->shapeInObject(t));
    // A mesh has volume 0, so it adds a child shape but no mass, centroid or inertia.
    volume += s->volume;
    centroidSum += inObject.back().getOrigin() * static_cast<btScalar>(s->volume);
  }
  // Moments per kg, so that a change of mass only scales them.
  if (volume > 0) {
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    // Volume-weighted mean: volumes 1 and 3 at x = 0 and x = 4 give x = 3.
    const btVector3 c = centroidSum / static_cast<btScalar>(volume);
    centroid = fromBt(c);
    for (size_t i = 0; i < shapes.size(); ++i) {
      // Each collider's share of a total mass of 1 kg, which is what makes the tensor per kg.
      const btScalar m = static_cast<btScalar>(shapes[i]->volume / volume);
      btMatrix3x3 local = rotatedInertia(inObject[i].getBasis(), toBt(shapes[i]->unitInertia) * m);
      const btVector3 d = inObject[i].getOrigin() - c;
      const btScalar d2 = d.length2();
      // Parallel axis theorem: moves a collider's moments from its own centre to the common
      // centroid. For d = (2, 0, 0) the matrix is diag(0, 4, 4), as an offset along X adds nothing
      // about X.
      btMatrix3x3 shift(d2 - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(), d2 - d.y() * d.y(),
                        -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(), d2 - d.z() * d.z());
      for (int r = 0; r < 3; ++r) tensor[r] += local[r] + shift[r] * m;
    }
    btMatrix3x3 axes;
    axes.setIdentity();
    // Works in place: the principal moments end up on the tensor's diagonal and the rotation to
    // their axes in axes.
    tensor.diagonalize(axes, 1e-7f, 32);
    btQuaternion pq;
    axes.getRotation(pq);
    principal = fromBt(pq).normalized();
    btVector3 moments(tensor[0][0], tensor[1][1], tensor[2][2]);
    // Rounding or very thin shapes can leave a moment at zero or below. Bullet takes a zero moment
    // as infinite and would block turning about that axis, so each is raised to at least a
    // millionth of the largest.
    const btScalar minMoment = std::max<btScalar>(std::max({moments.x(), moments.y(), moments.z()}) * 1e-6f, 1e-9f);
    for (int k = 0; k < 3; ++k) moments[k] = std::max(moments[k], minMoment);
    unitInertia = fromBt(moments);
    hasShapeMass = true;
  } else if (!hasShapeMass) {
    // Never had a shape to go by: a solid ball of 0.5 m radius. A body whose colliders all go
    // away keeps the mass properties they gave it.
    centroid = {};
    principal = {};
    // A solid ball has 2/5 r^2 per kg: 0.4 * 0.25 = 0.1.
    unitInertia = Vec3::one() * 0.1f;
  }
  inertia = unitInertia * component->mass();
  // A custom centre moves only the frame; the moments stay those taken about the centroid.
  com = component->customCenterOfMass_ ? component->centerOfMass_ : centroid;

  // Maps the object's frame to Bullet's body frame, so it must be made after principal and com
  // have their new values.
  const btTransform toBody = btTransform(toBt(principal), toBt(com)).inverse();
  for (size_t i = 0; i < shapes.size(); ++i) {
    shapes[i]->inBody = toBody * inObject[i];
    // Must equal the child's position in the compound, because setCom addresses children by it.
    shapes[i]->childIndex = static_cast<int>(i);
    compound->addChildShape(shapes[i]->inBody, shapes[i]->shape.get());
  }
  rb->setCollisionShape(compound.get());
  // Has to precede addRigidBody, which reads the static flag to decide whether the body is
  // simulated.
  applyMass();
  const btVector3 w = rb->getAngularVelocity();
  rb->setCenterOfMassTransform(bodyFrame(pos, rot));
  // Bullet's linear velocity is that of the centre of mass. When the centre moves, w x offset is
  // added so that every point of the body keeps its velocity: w = (0, 0, 2) and a move of (1, 0,
  // 0) add (0, 2, 0).
  rb->setLinearVelocity(rb->getLinearVelocity() + w.cross(rb->getWorldTransform().getOrigin() - oldCom));
  for (ColliderState* f : followers) f->inBody = toBody * f->shapeInObject(t);
  if (wasIn) world->dynamics->addRigidBody(rb.get(), 1, -1);
  // Runs after the body is back, since addRigidBody may overwrite its gravity with the world's.
  applySettings();
  updateJointFrames();
  updateFollowers();
  rb->activate(true);
}

void BodyState::applyMass() {
  if (component->isKinematic()) {
    rb->setMassProps(0, btVector3(0, 0, 0));
    // setMassProps marks a body of zero mass as static, so the static flag is cleared only after
    // that call.
    rb->setCollisionFlags((rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                          btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    rb->setCollisionFlags(rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    rb->setMassProps(component->mass(), toBt(inertia));
  }
  // Recomputes the world-space inverse inertia from the new local moments and the current
  // rotation.
  rb->updateInertiaTensor();
}

// Call after applyMass: setGravity stores a force computed from the current mass, so an earlier
// call would leave the old weight in place.
void BodyState::applySettings() {
  const RigidBody& c = *component;
  rb->setDamping(dampingFor(c.drag()), dampingFor(c.angularDrag()));
  ownDrag = ownDragFor(c.drag());
  ownAngularDrag = ownDragFor(c.angularDrag());
  if (c.useGravity() && !c.isKinematic()) {
    rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(toBt(world->gravity));
  } else {
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(btVector3(0, 0, 0));
  }
  using RC = RigidbodyConstraints;
  const RC k = c.constraints();
  // A factor of 0 removes motion along or about that world axis, 1 leaves it free.
  auto free = [&](RC f) { return hasAll(k, f) ? btScalar(0) : btScalar(1); };
  rb->setLinearFactor(btVector3(free(RC::FreezePositionX), free(RC::FreezePositionY), free(RC::FreezePositionZ)));
  rb->setAngularFactor(btVector3(free(RC::FreezeRotationX), free(RC::FreezeRotationY), free(RC::FreezeRotationZ)));
  // Kinematic bodies are kept from falling asleep. Going back needs the forced call, since
  // Bullet's plain setter refuses to leave DISABLE_DEACTIVATION; other states are left alone, so a
  // sleeping body is not woken here.
  if (c.isKinematic())
    rb->forceActivationState(DISABLE_DEACTIVATION);
  else if (rb->getActivationState() == DISABLE_DEACTIVATION)
    rb->forceActivationState(ACTIVE_TAG);
}

// Cheaper than rebuildShape: moments and principal axes stay, and children shift inside the
// compound while the object keeps its pose. Relies on the child indices of the last rebuild.
void BodyState::setCom(const Vec3& c) {
  if (c == com) return;
  Vec3 pos;
  Quat rot;
  objectPose(pos, rot);
  const btVector3 oldCom = rb->getWorldTransform().getOrigin();
  com = c;
  const btTransform toBody = btTransform(toBt(principal), toBt(com)).inverse();
  const Transform& t = component->transform();
  for (ColliderState* s : shapes) {
    s->inBody = toBody * s->shapeInObject(t);
    // Only the last child triggers the recalculation of the compound's bounds, so it happens once.
    compound->updateChildTransform(s->childIndex, s->inBody, s == shapes.back());
  }
  for (ColliderState* f : followers) f->inBody = toBody * f->shapeInObject(t);
  const btVector3 w = rb->getAngularVelocity();
  const btVector3 v = rb->getLinearVelocity();
  rb->setCenterOfMassTransform(bodyFrame(pos, rot));
  rb->setLinearVelocity(v + w.cross(rb->getWorldTransform().getOrigin() - oldCom));
  if (inWorld) world->dynamics->updateSingleAabb(rb.get());
  updateJointFrames();
}

// Takes Bullet's frame, not an object pose, and leaves the velocities as they are.
void BodyState::teleport(const btTransform& frame) {
  rb->setCenterOfMassTransform(frame);
  if (inWorld) {
    world->dynamics->updateSingleAabb(rb.get());
    rb->activate(true);
  }
  updateFollowers();
}

void BodyState::onTransformChanged(Transform& changed) {
  (void)changed;
  // Changes made while syncing is set are not fed back into the simulation.
  if (world->syncing) return;
  Transform& t = component->transform();
  depth = 0;
  for (Transform* p = t.parent(); p; p = p->parent()) ++depth;
  const Vec3 p = t.position();
  const Quat q = t.rotation();
  if (!p.isFinite() || !q.isFinite()) {
    log::warn("RigidBody on '{}': refused a non-finite position or rotation; the body stays where it was",
              component->gameObject().name);
    // The write-back after the next step then replaces the bad values with the body's last good
    // pose.
    poseDirty = true;
    return;
  }
  teleport(bodyFrame(p, q.normalized()));
  if (outOfWorld && component->isActiveAndEnabled() && world->bounds.contains(fromBt(rb->getWorldTransform().getOrigin()))) {
    // Must be cleared first, as addToWorld returns at once while it is set.
    outOfWorld = false;
    addToWorld();
    world->rebuildJointsOf(this);
    log::info("RigidBody on '{}' is back inside the physics world's bounds and simulated again",
              component->gameObject().name);
  }
}

void BodyState::addToWorld() {
  if (inWorld || outOfWorld) return;
  applyMass();
  world->dynamics->addRigidBody(rb.get(), 1, -1);
  inWorld = true;
  applySettings();
  for (ColliderState* f : followers) f->addOwnObject();
}

void BodyState::removeFromWorld() {
  if (!inWorld) return;
  // Joints go first because their constraints refer to the body. Followers stay listed, so
  // addToWorld can bring their objects back.
  world->dropJointsOf(this);
  for (ColliderState* f : followers) f->removeOwnObject();
  world->dynamics->removeRigidBody(rb.get());
  inWorld = false;
}

void BodyState::updateFollowers() {
  for (ColliderState* f : followers) {
    if (!f->object) continue;
    f->object->setWorldTransform(rb->getWorldTransform() * f->inBody);
    if (f->inWorld) world->dynamics->updateSingleAabb(f->object.get());
  }
}

void BodyState::updateJointFrames() {
  for (JointState* j : joints) j->updateFrames();
}

void BodyState::clearPending() {
  const btVector3 z(0, 0, 0);
  force = torque = accel = angAccel = impulse = angImpulse = dv = dw = z;
}

}  // namespace platform::detail
