#pragma once
#include <memory>

#include "platform/core/MathUtil.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/scene/Component.hpp"

namespace platform {

// Draws `mesh` with `material` at its object's transform. Renderers that share one mesh and
// one material are drawn together in one instanced call.
class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  bool castShadows = true;
  bool receiveShadows = true;
  // Drawn (and cast shadows) only while the camera is at least visibleFrom and less than
  // visibleTo metres from the centre of the mesh's bounds: levels of detail hand over at a
  // shared distance, small clutter stops being drawn where it would be a few pixels.
  float visibleFrom = 0.0f;
  float visibleTo = kInfinity;

  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat) : mesh(std::move(m)), material(std::move(mat)) {}
  MeshRenderer(const MeshRenderer&) = default;
};

}  // namespace platform
