/*
 * Edits and checks the parallel arrays of a mesh: bounds, normals, vertices per face, colouring,
 * merging and validation. An attribute counts as present when its array is as long as `positions`,
 * so each method that adds or replaces vertices keeps the lengths in step. The editing methods
 * finish by raising `version`, which tells the renderer to upload again. Validation changes
 * nothing and stops at the first fault it logs.
 */
#include "platform/render/Mesh.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"

namespace platform {

Bounds Mesh::bounds() const {
  // Starting from the first vertex, not from a zero box, keeps the origin out of the bounds of a
  // mesh lying away from it.
  if (positions.empty()) return {};
  Bounds b{positions[0], positions[0]};
  for (const Vec3& p : positions) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
  }
  return b;
}

void Mesh::recalculateNormals() {
  normals.assign(positions.size(), Vec3{});
  // The bound drops one or two trailing indices: with 7, triangles start at 0 and 3 only.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Unnormalised: larger triangles weigh more.
    Vec3 n = Vec3::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) {
    Vec3 u = n.normalized();
    // A vertex in no valid triangle still has a zero sum, which gives no direction, so it points
    // up.
    n = u.sqrLength() > 0 ? u : Vec3::up();
  }
  markChanged();
}

void Mesh::splitFaces() {
  Mesh out;
  out.positions.reserve(indices.size());
  // An array of the wrong length is dropped, since indexing it by vertex could run past its end.
  const bool hasUv = uvs.size() == positions.size();
  const bool hasColor = colors.size() == positions.size();
  const bool hasBones = boneWeights.size() == positions.size();
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vec3 p[3];
    bool valid = true;
    for (int k = 0; k < 3; ++k) {
      uint32_t v = indices[i + k];
      if (v >= positions.size()) valid = false;
    }
    if (!valid) continue;
    for (int k = 0; k < 3; ++k) p[k] = positions[indices[i + k]];
    Vec3 n = Vec3::cross(p[1] - p[0], p[2] - p[0]).normalized();
    if (n.sqrLength() == 0) n = Vec3::up();
    for (int k = 0; k < 3; ++k) {
      uint32_t v = indices[i + k];
      // Taken before the push, so it is the index of the vertex about to be added.
      out.indices.push_back(static_cast<uint32_t>(out.positions.size()));
      out.positions.push_back(p[k]);
      out.normals.push_back(n);
      if (hasUv) out.uvs.push_back(uvs[v]);
      if (hasColor) out.colors.push_back(colors[v]);
      if (hasBones) out.boneWeights.push_back(boneWeights[v]);
    }
  }
  // The move also replaces `version` with the new mesh's 1. Carrying the old count on, say 5 to 6,
  // makes the change visible to the renderer.
  uint32_t v = version;
  *this = std::move(out);
  version = v + 1;
}

void Mesh::setColor(const Color& c) {
  colors.assign(positions.size(), c);
  markChanged();
}

void Mesh::append(const Mesh& other, const Mat4& transform, const Color& tint) {
  const size_t base = positions.size();
  const size_t n = other.positions.size();
  // An attribute is kept if either mesh has it; vertices without it get a neutral value (white,
  // zero UV, up).
  const bool wantColors = !colors.empty() || !other.colors.empty() || !(tint == Color::white());
  const bool wantUvs = !uvs.empty() || !other.uvs.empty();
  const bool wantNormals = !normals.empty() || !other.normals.empty();
  if (wantColors && colors.size() != base) colors.resize(base, Color::white());
  if (wantUvs && uvs.size() != base) uvs.resize(base, Vec2{});
  if (wantNormals && normals.size() != base) normals.resize(base, Vec3::up());
  // Bone weights are kept only when both sides are complete. An empty mesh counts as complete, so
  // the first append takes over the other's weights.
  const bool keepBones = boneWeights.size() == base && other.boneWeights.size() == n && (base > 0 || n > 0);
  if (!keepBones) boneWeights.clear();

  // The inverse transpose keeps normals perpendicular under uneven scale: with x doubled, (1, 1,
  // 0) becomes (0.5, 1, 0) before normalising.
  Mat4 normalMatrix = transform.inverse().transposed();
  for (size_t i = 0; i < n; ++i) {
    positions.push_back(transform.transformPoint(other.positions[i]));
    if (wantNormals) {
      Vec3 nn = i < other.normals.size() ? normalMatrix.transformVector(other.normals[i]).normalized() : Vec3::up();
      normals.push_back(nn.sqrLength() > 0 ? nn : Vec3::up());
    }
    if (wantUvs) uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2{});
    if (wantColors) {
      Color c = i < other.colors.size() ? other.colors[i] : Color::white();
      colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
    if (keepBones) boneWeights.push_back(other.boneWeights[i]);
  }
  // Shifted past the vertices already here: with 8 of them, index 2 becomes 10.
  for (uint32_t idx : other.indices) indices.push_back(static_cast<uint32_t>(base) + idx);
  markChanged();
}

bool Mesh::validate() const {
  const size_t n = positions.size();
  auto fits = [n](size_t s) { return s == 0 || s == n; };
  if (!fits(normals.size()) || !fits(uvs.size()) || !fits(colors.size()) || !fits(boneWeights.size())) {
    log::error("Mesh: attribute arrays disagree (positions {}, normals {}, uvs {}, colors {}, bone weights {})", n,
               normals.size(), uvs.size(), colors.size(), boneWeights.size());
    return false;
  }
  if (indices.size() % 3 != 0) {
    log::error("Mesh: {} indices is not a whole number of triangles", indices.size());
    return false;
  }
  for (size_t i = 0; i < indices.size(); ++i)
    if (indices[i] >= n) {
      log::error("Mesh: index {} at {} is past the {} vertices", indices[i], i, n);
      return false;
    }
  for (const Vec3& p : positions)
    if (!p.isFinite()) {
      log::error("Mesh: a vertex position is not finite");
      return false;
    }
  return true;
}

}  // namespace platform
