#pragma once
#include <memory>
#include <vector>

#include "platform/core/Mat4.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {

// Draws a mesh bent by bones, on the GPU (up to 64 bones, four a vertex; more, or weights
// that name a bone the list lacks, fall back to bending on the CPU). Vertex i follows bones[mesh.boneWeights[i].bones[k]]:
// position = sum_k weight_k * boneWorld_k * bindPoses_k * restPosition, in world space.
// bindPoses[b] is the inverse of bone b's world matrix in the rest pose (what bindPose()
// computes from the current pose). A missing bone keeps its rest pose.
class SkinnedMeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;  // must carry boneWeights
  std::shared_ptr<Material> material;
  std::vector<Ref<GameObject>> bones;
  std::vector<Mat4> bindPoses;
  bool castShadows = true;
  bool receiveShadows = true;

  SkinnedMeshRenderer() = default;
  SkinnedMeshRenderer(const SkinnedMeshRenderer&) = default;

  // Sets bindPoses from the bones' current world matrices (call with the rig at rest).
  void bindPose();
  // World-space skinned positions and normals of the current pose; false when mesh, weights
  // or bind poses do not fit (logged once per renderer).
  bool skin(std::vector<Vec3>& positions, std::vector<Vec3>& normals) const;
  // Appends each bone's skin matrix (bone world x bind pose; the identity for a bone that is
  // gone) as the top three rows, 12 floats a bone, row by row: what the GPU bends with.
  // Bones listed after their parent cost one matrix product each. With `bonePositions`, also
  // the world position of every bone that exists.
  void palette(std::vector<float>& rows, std::vector<Vec3>* bonePositions = nullptr) const;

 private:
  mutable bool warned_ = false;
  mutable std::vector<Mat4> worlds_;  // bone world matrices, kept to save allocating
};

}  // namespace platform
