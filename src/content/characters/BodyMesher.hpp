#pragma once
// Builds the skinned surfaces of a character from simple solids placed in the T-pose: tubes
// along a chain of joints (limbs, torso), ellipsoids (head, hands) and boxes (feet), each vertex
// weighted to the bones it should follow. Positions are in the character's root frame.
#include <memory>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Quat.hpp"
#include "platform/render/Mesh.hpp"

namespace content {

// Up to two bones with the share of the second.
struct Skin {
  int a = 0, b = -1;
  float toB = 0;  // 0..1
};

// A joint of a tube: where it is, its half-width across (rx) and front-to-back (rz), and the
// bone that carries the tube from here to the next joint.
struct TubeJoint {
  platform::Vec3 position;
  float rx = 0.05f, rz = 0.05f;
  int bone = 0;
};

class BodyMesher {
 public:
  explicit BodyMesher(platform::Color tint = platform::Color::white()) : tint_(tint) {}

  // A tube through the joints, rings `around` vertices round, `perSegment` rings between two
  // joints, capped at both ends (unless open). Near each inner joint the skin blends between
  // the bones on either side over `blend` of a segment, so elbows and knees bend smoothly.
  // `front` picks which way rz faces (the character's forward for upright tubes).
  void tube(const std::vector<TubeJoint>& joints, int around = 10, int perSegment = 3, float blend = 0.3f,
            const platform::Vec3& front = platform::Vec3::forward(), bool capStart = true, bool capEnd = true);
  void ellipsoid(const platform::Vec3& center, const platform::Vec3& radii, Skin skin, int around = 12,
                 const platform::Quat& rotation = platform::Quat::identity());
  void box(const platform::Vec3& center, const platform::Vec3& size, Skin skin,
           const platform::Quat& rotation = platform::Quat::identity());
  void setTint(platform::Color c) { tint_ = c; }

  // The finished mesh with smooth normals (flat per face for boxes).
  std::shared_ptr<platform::Mesh> finish();
  bool empty() const { return mesh_.positions.empty(); }

 private:
  uint32_t vertex(const platform::Vec3& p, Skin s);
  // Adds the triangle wound so that its face looks away from `inside`.
  void triangle(uint32_t a, uint32_t b, uint32_t c, const platform::Vec3& inside);
  platform::Mesh mesh_;
  platform::Mesh flat_;  // boxes: faceted, appended at the end
  platform::Color tint_;
};

}  // namespace content
