/*
 * Builds the Bullet shape of one collider, with the Transform's scale baked in, and keeps it where
 * the Transform puts it. The shape is used either as a child of a body's compound or through a
 * collision object of its own. buildShape also yields the volume and per-kg moments from which
 * BodyState::rebuildShape derives mass properties. Since scale is baked in, onTransformChanged
 * detaches, rebuilds and attaches again when it changes, while a plain move only updates a frame.
 */
#include "platform/physics/detail/ColliderState.hpp"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/detail/BodyState.hpp"
#include "platform/physics/detail/PhysicsWorldImpl.hpp"
#include "platform/scene/GameObject.hpp"

namespace platform::detail {

namespace {
// Shapes thinner than this (metres) are thickened to it: Bullet needs some volume.
constexpr float kMinSize = 1e-4f;
// Bullet's default convex margin (metres); smaller shapes get a fifth of their smallest half-size.
constexpr float kMaxMargin = 0.04f;

// A mirrored object has negative scale; sizes need its magnitude, so (-2, 1, 1) counts as (2, 1,
// 1).
Vec3 absScale(const Vec3& s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

// Meshes fall through to zero, because their vertices already carry any offset.
Vec3 centerOf(const Collider& c) {
  if (auto* b = dynamic_cast<const BoxCollider*>(&c)) return b->center();
  if (auto* s = dynamic_cast<const SphereCollider*>(&c)) return s->center();
  if (auto* k = dynamic_cast<const CapsuleCollider*>(&c)) return k->center();
  return {};
}
}  // namespace

ColliderState::ColliderState(PhysicsWorldImpl& w, Collider& c, uint64_t id_) : world(&w), component(&c), id(id_) {
  tag.collider = this;
  // Bullet's default transform constructor leaves its values unset.
  inBody.setIdentity();
  c.transform().addListener(this);
}

// The own object must leave the Bullet world before its unique_ptr frees it, so the world has to
// be alive still.
ColliderState::~ColliderState() {
  component->transform().removeListener(this);
  removeOwnObject();
}

int ColliderState::layer() const { return component->gameObject().layer; }

btTransform ColliderState::shapeWorldFrame() const {
  const Transform& t = component->transform();
  const Quat q = t.rotation();
  // The signed scale is wanted here: mirroring moves the centre to the other side. A centre of (0,
  // 1, 0) under scale 2 lies 2 m along the object's Y axis.
  const Vec3 p = t.position() + q * Vec3::scale(centerOf(*component), t.lossyScale());
  return makeTransform(p, q);
}

// Both poses come from Transforms, not from the Bullet body, so the result does not depend on how
// far the simulation has moved.
btTransform ColliderState::shapeInObject(const Transform& bodyObject) const {
  const btTransform body = makeTransform(bodyObject.position(), bodyObject.rotation());
  return body.inverse() * shapeWorldFrame();
}

// Returns false, with shape left null, only for a mesh without triangles. Must not run while a
// compound or the world still uses the old shape, which is freed here.
bool ColliderState::buildShape() {
  const Vec3 scale = absScale(component->transform().lossyScale());
  // Kept with its signs, so onTransformChanged also notices a change that only mirrors the object.
  builtScale = component->transform().lossyScale();
  // The shape is released before the mesh array and edge data it points into.
  shape.reset();
  meshArray.reset();
  edgeInfo.reset();
  volume = 0;
  unitInertia = {};
  const double pi = 3.14159265358979323846;
  switch (component->kind_) {
    case Collider::Kind::Box: {
      auto& b = static_cast<BoxCollider&>(*component);
      Vec3 h = Vec3::scale(b.size(), scale) * 0.5f;
      h = {std::max(h.x, kMinSize), std::max(h.y, kMinSize), std::max(h.z, kMinSize)};
      auto box = std::make_unique<btBoxShape>(toBt(h));
      // Thin boxes get a smaller margin: a smallest half-size of 0.05 gives 0.01, and from 0.2 up
      // the full 0.04 applies.
      box->setMargin(std::min(kMaxMargin, 0.2f * std::min({h.x, h.y, h.z})));
      shape = std::move(box);
      volume = 8.0f * h.x * h.y * h.z;
      // h holds half-sizes, hence the division by 3: a 1 m cube has (0.25 + 0.25) / 3 = 1/6 per kg
      // about each axis.
      unitInertia = {(h.y * h.y + h.z * h.z) / 3.0f, (h.x * h.x + h.z * h.z) / 3.0f, (h.x * h.x + h.y * h.y) / 3.0f};
      break;
    }
    case Collider::Kind::Sphere: {
      auto& s = static_cast<SphereCollider&>(*component);
      // A sphere cannot be stretched, so the largest axis decides: radius 0.5 under scale (1, 2,
      // 1) becomes 1.
      const float r = std::max(s.radius() * std::max({scale.x, scale.y, scale.z}), kMinSize);
      shape = std::make_unique<btSphereShape>(r);
      volume = static_cast<float>(4.0 / 3.0 * pi * r * r * r);
      unitInertia = Vec3::one() * (0.4f * r * r);
      break;
    }
    case Collider::Kind::Capsule: {
      auto& k = static_cast<CapsuleCollider&>(*component);
      const int a = k.direction();
      // The two axes across the capsule, wrapped round: for a = 2 they are 0 and 1.
      const float cross = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
      const float r = std::max(k.radius() * cross, kMinSize);
      // The height includes both caps, while Bullet wants the cylinder alone: height 2 with r =
      // 0.5 leaves 1. A height of 2r or less leaves nothing, and the shape becomes a ball.
      const float cyl = std::max(0.0f, k.height() * scale[a] - 2.0f * r);
      if (cyl <= 0.0f) {
        shape = std::make_unique<btSphereShape>(r);
      } else if (a == 0) {
        shape = std::make_unique<btCapsuleShapeX>(r, cyl);
      } else if (a == 1) {
        shape = std::make_unique<btCapsuleShape>(r, cyl);
      } else {
        shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
      }
      // Cylinder plus two half balls; moments per kg of the whole.
      const double vc = pi * r * r * cyl, vs = 4.0 / 3.0 * pi * r * r * r;
      // Shares of the whole mass. For r = 0.5 and cyl = 1 they are 0.6 and 0.4, giving 0.115 along
      // the axis and 0.3025 across it. With cyl = 0 both moments reduce to the ball's 2/5 r^2.
      const double mc = vc / (vc + vs), ms = vs / (vc + vs);
      const double along = mc * r * r / 2.0 + ms * 2.0 * r * r / 5.0;
      // The cyl terms of the second part come from the caps sitting at the cylinder's ends, each
      // with its centre of mass 3r/8 beyond the flat face.
      const double across =
          mc * (cyl * cyl / 12.0 + r * r / 4.0) + ms * (2.0 * r * r / 5.0 + cyl * cyl / 4.0 + 3.0 * cyl * r / 8.0);
      volume = static_cast<float>(vc + vs);
      unitInertia = Vec3::one() * static_cast<float>(across);
      unitInertia[a] = static_cast<float>(along);
      break;
    }
    case Collider::Kind::Mesh: {
      auto& m = static_cast<MeshCollider&>(*component);
      if (m.indices().empty()) return false;
      meshVertices.clear();
      meshVertices.reserve(m.vertices().size() * 3);
      const Vec3 s = component->transform().lossyScale();
      for (const Vec3& v : m.vertices()) {
        const Vec3 sv = Vec3::scale(v, s);
        meshVertices.insert(meshVertices.end(), {sv.x, sv.y, sv.z});
      }
      // Bullet keeps pointers into both vectors instead of copying them, so neither may be resized
      // while the shape is in use.
      meshIndices.assign(m.indices().begin(), m.indices().end());
      meshArray = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(meshIndices.size() / 3), meshIndices.data(), static_cast<int>(3 * sizeof(int)),
          static_cast<int>(m.vertices().size()), meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
      auto mesh = std::make_unique<btBvhTriangleMeshShape>(meshArray.get(), true);
      edgeInfo = std::make_unique<btTriangleInfoMap>();
      // Records how neighbouring triangles meet. The mesh shape keeps a pointer to this map, which
      // is why edgeInfo is a member.
      btGenerateInternalEdgeInfo(mesh.get(), edgeInfo.get());
      shape = std::move(mesh);
      break;
    }
  }
  shape->setUserPointer(this);
  return true;
}

// Does nothing without a shape or when already in the world. The object is made once and reused,
// so shape, flags and activation state are all set again on each call.
void ColliderState::addOwnObject() {
  if (inWorld || !shape) return;
  if (!object) {
    object = std::make_unique<btCollisionObject>();
    object->setUserPointer(&tag);
  }
  object->setCollisionShape(shape.get());
  int flags = 0;
  if (isTrigger()) {
    // A trigger reports overlaps without pushing. One carried by a body moves with it and is
    // therefore kinematic, not static; staying awake keeps its pairs in the collision pass.
    flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
    object->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    flags = btCollisionObject::CF_STATIC_OBJECT;
    // Static colliders rest as sleeping, so a pair with a sleeping body costs no collision work.
    // The forced call also resets an object that was a trigger before.
    object->forceActivationState(ISLAND_SLEEPING);
  }
  if (component->kind_ == Collider::Kind::Mesh) {
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // Only touching points are solved against a mesh: a point still apart, on the next triangle
    // of a rolling wheel, would otherwise kick the wheel up at every seam.
    object->setContactProcessingThreshold(0);
  }
  object->setCollisionFlags(flags);
  object->setFriction(0.6f);
  // A carried trigger follows the simulated body, not the Transform, matching what updateFollowers
  // does later.
  if (body)
    object->setWorldTransform(body->rb->getWorldTransform() * inBody);
  else
    object->setWorldTransform(shapeWorldFrame());
  // Group 1 with mask -1 lets Bullet pair it with everything; layers play no part in this call.
  world->dynamics->addCollisionObject(object.get(), 1, -1);
  inWorld = true;
}

void ColliderState::removeOwnObject() {
  if (!inWorld || !object) return;
  world->dynamics->removeCollisionObject(object.get());
  inWorld = false;
}

void ColliderState::onTransformChanged(Transform& changed) {
  if (world->syncing || !component->isActiveAndEnabled()) return;
  // Reparenting can put the collider under another body, or under none.
  BodyState* now = world->nearestBody(*component);
  const bool rescaled = !(component->transform().lossyScale() == builtScale);
  // A refused collider is tried again on each change, since its new place may allow it.
  if (now != body || rescaled || refused) {
    // Detaching comes before buildShape so that nothing in Bullet still holds the shape being
    // replaced.
    world->detach(*this);
    if (rescaled) buildShape();
    world->attach(*this);
    return;
  }
  if (body) {
    // Moving the body's own object (or a parent of it) keeps the shape where it is on the body.
    if (body->component->transform().isChildOf(changed)) return;
    // A compound child that moves on its body shifts the centroid and inertia, so the whole body
    // is rebuilt. A carried trigger has no mass and only needs its frame renewed.
    if (childIndex >= 0) {
      body->rebuildShape();
    } else {
      inBody = btTransform(toBt(body->principal), toBt(body->com)).inverse() *
               shapeInObject(body->component->transform());
      body->updateFollowers();
    }
    return;
  }
  if (object) {
    object->setWorldTransform(shapeWorldFrame());
    // Refreshes the bounds at once, so queries made before the next step find the collider in its
    // new place.
    if (inWorld) world->dynamics->updateSingleAabb(object.get());
  }
}

}  // namespace platform::detail
