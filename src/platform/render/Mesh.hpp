#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Mat4.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/core/Vec3.hpp"

namespace platform {

// Up to four bones moving a vertex; the weights add up to 1 (normalizeWeights()).
struct BoneWeight {
  std::array<uint16_t, 4> bones{0, 0, 0, 0};
  std::array<float, 4> weights{1, 0, 0, 0};
};

struct Bounds {
  Vec3 min{};
  Vec3 max{};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
};

// A triangle mesh on the CPU side. The renderer uploads it when first drawn and again after
// `version` changes (call markChanged() after editing). Every attribute array is either empty
// or as long as `positions`; `colors` tint the material colour per vertex (empty: white).
// Generated shapes are centred on the origin (extrude and lathe keep their profile's own
// coordinates), with Y up; sizes are in metres. Bad sizes or segment counts are replaced by
// safe ones with a log line.
class Mesh {
 public:
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<Color> colors;
  // Three per triangle, clockwise seen from outside in the game's left-handed frame, so that
  // cross(b - a, c - a) points outward.
  std::vector<uint32_t> indices;
  std::vector<BoneWeight> boneWeights;
  uint32_t version = 1;

  void markChanged() { ++version; }
  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  Bounds bounds() const;
  // Smooth normals from the triangles (area weighted).
  void recalculateNormals();
  // Gives every triangle its own vertices, so that normals are per face (the faceted look).
  void splitFaces();
  void setColor(const Color& c);
  // Appends `other` moved by `transform`, tinted by `tint`: batching many static parts into one mesh.
  void append(const Mesh& other, const Mat4& transform = Mat4::identity(), const Color& tint = Color::white());
  // False, with a log line naming the fault, when arrays disagree in length or an index is out of range.
  bool validate() const;

  static std::shared_ptr<Mesh> box(const Vec3& size);
  // UV sphere; segments around (3..256), half as many rings.
  static std::shared_ptr<Mesh> sphere(float radius, int segments = 24);
  // Upright along Y, capped.
  static std::shared_ptr<Mesh> cylinder(float radius, float height, int segments = 24);
  // Upright along Y; height is the full length including both half-spheres.
  static std::shared_ptr<Mesh> capsule(float radius, float height, int segments = 16);
  // Ring in the XZ plane around Y (a tyre turned with its axis along X by the caller).
  static std::shared_ptr<Mesh> torus(float majorRadius, float minorRadius, int majorSegments = 32, int minorSegments = 12);
  // Flat in XZ, facing up, subdivisions quads along each side; UVs 0..1 across it.
  static std::shared_ptr<Mesh> plane(float width, float depth, int subdivisions = 1);
  // A closed 2D outline in the XY plane (either winding) pushed `depth` along Z, centred in Z,
  // capped; concave outlines are fine, self-crossing ones are filled as well as they can be.
  static std::shared_ptr<Mesh> extrude(const std::vector<Vec2>& profile, float depth);
  // A profile (x = radius, y = height, listed from the bottom up) turned about Y.
  static std::shared_ptr<Mesh> lathe(const std::vector<Vec2>& profile, int segments = 24);
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace platform
