#pragma once
#include <memory>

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

  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat) : mesh(std::move(m)), material(std::move(mat)) {}
  MeshRenderer(const MeshRenderer&) = default;
};

}  // namespace platform
