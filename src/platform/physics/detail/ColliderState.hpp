#pragma once
#include <memory>
#include <vector>

#include "platform/physics/Collider.hpp"
#include "platform/physics/detail/BulletConvert.hpp"
#include "platform/physics/detail/ObjectTag.hpp"
#include "platform/scene/Transform.hpp"

namespace platform::detail {

class PhysicsWorldImpl;
struct BodyState;

// The simulation side of one Collider: its Bullet shape and where it lives, either as a child
// of a body's compound or as a collision object of its own (static colliders, triggers).
struct ColliderState final : TransformListener {
  ColliderState(PhysicsWorldImpl& w, Collider& c, uint64_t id);
  ~ColliderState() override;

  PhysicsWorldImpl* world;
  Collider* component;
  uint64_t id;
  ObjectTag tag;
  std::unique_ptr<btCollisionShape> shape;
  // Mesh data the shape points into.
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::unique_ptr<btTriangleInfoMap> edgeInfo;
  Vec3 builtScale{1, 1, 1};
  float volume = 0;
  Vec3 unitInertia{};  // principal moments per kg, in the shape's frame

  BodyState* body = nullptr;     // body it belongs to (compound child or carried trigger)
  int childIndex = -1;           // in the body's compound; -1 when it has its own object
  std::unique_ptr<btCollisionObject> object;  // own object (static or trigger)
  btTransform inBody;            // shape frame in the body's Bullet frame
  bool inWorld = false;
  bool refused = false;          // cannot be simulated (a mesh under a dynamic body)

  void onTransformChanged(Transform& changed) override;

  // The shape's world frame from its Transform (origin at the collider centre).
  btTransform shapeWorldFrame() const;
  // The shape frame relative to `b`'s object (unscaled).
  btTransform shapeInObject(const Transform& bodyObject) const;
  bool buildShape();
  void addOwnObject();
  void removeOwnObject();
  int layer() const;
  bool isTrigger() const { return component->isTrigger(); }
};

}  // namespace platform::detail
