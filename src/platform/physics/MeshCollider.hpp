#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/Collider.hpp"

namespace platform {

// A static triangle mesh (ground, roads, ramps), in the object's local frame. It never joins a
// body: under a dynamic RigidBody it is refused with a warning and stays out of the simulation;
// under a kinematic one it moves with its Transform like a static collider.
// Triangles are three indices each; both faces collide.
class MeshCollider : public Collider {
 public:
  MeshCollider() : Collider(Kind::Mesh) {}
  MeshCollider(const MeshCollider&) = default;

  // Indices out of range, a count not a multiple of 3 or non-finite vertices are refused with a
  // warning (the collider keeps its previous mesh).
  void setMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }

 protected:
  void localBox(Vec3& min, Vec3& max) const override;

 private:
  std::vector<Vec3> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace platform
