/*
 * Takes a triangle mesh for a collider and works out its local box. Every check in setMesh returns
 * before the first assignment, so only a mesh that passes them all reaches shapeChanged().
 */
#include "platform/physics/MeshCollider.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"

namespace platform {

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
  const std::string& name = gameObject().name;
  if (indices.size() % 3 != 0) {
    log::warn("MeshCollider on '{}': refused a mesh of {} indices (not whole triangles)", name, indices.size());
    return;
  }
  if (vertices.size() > static_cast<size_t>(INT32_MAX) || indices.size() > static_cast<size_t>(INT32_MAX)) {
    log::warn("MeshCollider on '{}': refused a mesh too large to index", name);
    return;
  }
  // Valid indices run from 0 to the vertex count minus one: with 4 vertices, 3 passes and 4 is
  // refused.
  for (uint32_t i : indices)
    if (i >= vertices.size()) {
      log::warn("MeshCollider on '{}': refused a mesh with index {} past its {} vertices", name, i, vertices.size());
      return;
    }
  if (!std::all_of(vertices.begin(), vertices.end(), [](const Vec3& v) { return v.isFinite(); })) {
    log::warn("MeshCollider on '{}': refused a mesh with non-finite vertices", name);
    return;
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  shapeChanged();
}

void MeshCollider::localBox(Vec3& min, Vec3& max) const {
  // An empty mesh passes all of setMesh's checks, and front() on an empty vector is undefined,
  // hence the early return.
  if (vertices_.empty()) {
    min = max = {};
    return;
  }
  min = max = vertices_.front();
  for (const Vec3& v : vertices_)
    for (int k = 0; k < 3; ++k) {
      min[k] = std::min(min[k], v[k]);
      max[k] = std::max(max[k], v[k]);
    }
}

}  // namespace platform
