/*
 * Turns a rig's present pose into skinning data. bindPose() stores the inverse of each bone's
 * world matrix at rest; palette() and skin() multiply the bones' current world matrices by those
 * inverses, the first to emit matrix rows, the second to bend the vertices on the CPU. bindPoses
 * must therefore be filled before either runs, and again when the bone list changes. Both are
 * const yet write mutable members, so one renderer must not be shared between threads without a
 * lock.
 */
#include "platform/render/SkinnedMeshRenderer.hpp"

#include "platform/core/Log.hpp"

namespace platform {

void SkinnedMeshRenderer::bindPose() {
  bindPoses.clear();
  for (const Ref<GameObject>& b : bones)
    bindPoses.push_back(b ? b->transform().localToWorldMatrix().inverse() : Mat4::identity());
}

void SkinnedMeshRenderer::palette(std::vector<float>& rows, std::vector<Vec3>* bonePositions) const {
  worlds_.resize(bones.size());
  for (size_t b = 0; b < bones.size(); ++b) {
    Mat4 m = Mat4::identity();
    GameObject* g = bones[b].get();
    if (g && b < bindPoses.size()) {
      const Transform& t = g->transform();
      // A parent met earlier in the list gives its world matrix; otherwise walk up.
      const Transform* parent = t.parent();
      // p ends one past the parent's index, or at 0 when the parent isn't listed earlier. With b =
      // 5 and the parent at 2, p steps 5, 4, 3 and worlds_[2] is used, which this loop has already
      // filled.
      size_t p = b;
      if (parent)
        while (p > 0 && bones[p - 1].get() != &parent->gameObject()) --p;
      if (parent && p > 0)
        worlds_[b] = worlds_[p - 1] * Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
      else
        worlds_[b] = t.localToWorldMatrix();
      m = worlds_[b] * bindPoses[b];
      // Skipped for a missing bone, so indices here can differ from bone indices.
      if (bonePositions) bonePositions->push_back(worlds_[b].translationPart());
    }
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 4; ++col) rows.push_back(m.at(row, col));
  }
}

bool SkinnedMeshRenderer::skin(std::vector<Vec3>& positions, std::vector<Vec3>& normals) const {
  auto refuse = [&](const char* why) {
    if (!warned_) log::warn("SkinnedMeshRenderer on '{}': {}", gameObject().name, why);
    warned_ = true;
    return false;
  };
  if (!mesh) return refuse("no mesh");
  const size_t n = mesh->positions.size();
  if (mesh->boneWeights.size() != n) return refuse("mesh has no bone weights for every vertex");
  if (bindPoses.size() != bones.size()) return refuse("bind poses and bones differ in number");
  const bool hasNormals = mesh->normals.size() == n;

  // Bones whose object is gone keep the rest pose: their skin matrix is the identity.
  std::vector<Mat4> skinMatrices(bones.size());
  for (size_t b = 0; b < bones.size(); ++b)
    skinMatrices[b] = bones[b] ? bones[b]->transform().localToWorldMatrix() * bindPoses[b] : Mat4::identity();
  // Without bones the mesh sits at its own object, unbent.
  Mat4 fallback = gameObject().transform().localToWorldMatrix();

  positions.resize(n);
  normals.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const BoneWeight& w = mesh->boneWeights[i];
    Vec3 p{}, nn{};
    float total = 0;
    for (int k = 0; k < 4; ++k) {
      float wk = w.weights[static_cast<size_t>(k)];
      uint16_t bi = w.bones[static_cast<size_t>(k)];
      // Only usable weights enter total, and dividing by it renormalises them: 0.5 and 0.25 sum to
      // 0.75, so p is divided by 0.75.
      if (wk <= 0 || bi >= skinMatrices.size()) continue;
      const Mat4& m = skinMatrices[bi];
      p += m.transformPoint(mesh->positions[i]) * wk;
      if (hasNormals) nn += m.transformVector(mesh->normals[i]) * wk;
      total += wk;
    }
    if (total <= 0) {
      p = fallback.transformPoint(mesh->positions[i]);
      nn = hasNormals ? fallback.transformVector(mesh->normals[i]) : Vec3::up();
      total = 1;
    }
    positions[i] = p / total;
    Vec3 un = nn.normalized();
    // A mesh without normals leaves nn at zero and gets the up vector here.
    normals[i] = un.sqrLength() > 0 ? un : Vec3::up();
  }
  return true;
}

}  // namespace platform
