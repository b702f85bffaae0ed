/*
 * Builds a body mesh bound to bones out of tubes, ellipsoids and boxes, added in any order and
 * then collected by finish(). Tubes and ellipsoids add their points through vertex() and their
 * faces through triangle() into mesh_, while boxes gather in flat_ with normals of their own. The
 * tint in force when a shape is added is the one its vertices keep.
 */
#include "content/characters/BodyMesher.hpp"

#include <algorithm>
#include <cmath>

namespace content {

using platform::BoneWeight;
using platform::Quat;
using platform::Vec3;

namespace {
constexpr float kPi = 3.14159265f;

// A negative s.b means a single bone: the second slot then names bone 0 with weight 0. Clamping
// keeps the two weights summing to 1, so toB = 0.3 gives 0.7 and 0.3.
BoneWeight weights(Skin s) {
  BoneWeight w;
  w.bones = {static_cast<uint16_t>(s.a), static_cast<uint16_t>(s.b < 0 ? 0 : s.b), 0, 0};
  float t = s.b < 0 ? 0.0f : std::clamp(s.toB, 0.0f, 1.0f);
  w.weights = {1.0f - t, t, 0, 0};
  return w;
}
}  // namespace

// The three arrays must grow together, as one index addresses all of them.
uint32_t BodyMesher::vertex(const Vec3& p, Skin s) {
  mesh_.positions.push_back(p);
  mesh_.colors.push_back(tint_);
  mesh_.boneWeights.push_back(weights(s));
  return static_cast<uint32_t>(mesh_.positions.size() - 1);
}

// Callers need not care about corner order: when the face's normal points toward inside, two
// corners are swapped to turn it outward. inside must therefore lie behind the face.
void BodyMesher::triangle(uint32_t a, uint32_t b, uint32_t c, const Vec3& inside) {
  const Vec3 &pa = mesh_.positions[a], &pb = mesh_.positions[b], &pc = mesh_.positions[c];
  Vec3 n = Vec3::cross(pb - pa, pc - pa);
  Vec3 out = (pa + pb + pc) / 3.0f - inside;
  if (Vec3::dot(n, out) < 0) std::swap(b, c);
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void BodyMesher::tube(const std::vector<TubeJoint>& joints, int around, int perSegment, float blend, const Vec3& front,
                      bool capStart, bool capEnd) {
  // One joint gives no direction to build along.
  if (joints.size() < 2) return;
  around = std::max(around, 3);
  perSegment = std::max(perSegment, 1);
  struct Ring {
    Vec3 center, side, fwd;
    float rx, rz;
    Skin skin;
  };
  std::vector<Ring> rings;
  const size_t n = joints.size();
  for (size_t s = 0; s + 1 < n; ++s) {
    const TubeJoint &j0 = joints[s], &j1 = joints[s + 1];
    // Each segment leaves its end ring to the next one, and only the last adds its own. Three
    // joints with perSegment 4 give 4 + 5 = 9 rings.
    for (int k = 0; k < perSegment + (s + 2 == n ? 1 : 0); ++k) {
      float f = static_cast<float>(k) / static_cast<float>(perSegment);
      Ring r;
      r.center = Vec3::lerp(j0.position, j1.position, f);
      Vec3 d = (j1.position - j0.position).normalized();
      // Averaged direction at inner joints, so rings there do not pinch.
      if (k == 0 && s > 0) d = ((j0.position - joints[s - 1].position).normalized() + d).normalized();
      // Removes the part of front that runs along the tube, leaving a direction square to it. If
      // front is parallel to the tube nothing remains, and the next line picks another.
      Vec3 fw = (front - d * Vec3::dot(front, d)).normalized();
      if (fw.sqrLength() == 0) fw = Vec3::cross(d, Vec3::right()).normalized();
      r.fwd = fw;
      r.side = Vec3::cross(fw, d).normalized();
      r.rx = j0.rx + (j1.rx - j0.rx) * f;
      r.rz = j0.rz + (j1.rz - j0.rz) * f;
      // Skin: the segment's bone, blending toward the previous segment's near its start.
      r.skin = {j0.bone, -1, 0};
      // At the joint the previous bone has half the weight, fading to none at f = blend: with
      // blend 0.4, f = 0.2 gives 0.25.
      if (s > 0 && f < blend && joints[s - 1].bone != j0.bone)
        r.skin = {j0.bone, joints[s - 1].bone, 0.5f * (1.0f - f / blend)};
      // The closing ring is shared equally with the end joint's bone when that differs.
      if (s + 2 == n && k == perSegment) r.skin = {j0.bone, j1.bone, j1.bone != j0.bone ? 0.5f : 0.0f};
      rings.push_back(r);
    }
  }
  std::vector<uint32_t> first;
  for (const Ring& r : rings) {
    first.push_back(static_cast<uint32_t>(mesh_.positions.size()));
    for (int i = 0; i < around; ++i) {
      float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(around);
      vertex(r.center + r.side * (std::cos(a) * r.rx) + r.fwd * (std::sin(a) * r.rz), r.skin);
    }
  }
  // Wraps the column, so the last one joins the first: with around = 8, column 8 is column 0.
  auto idx = [&](size_t ring, int i) { return first[ring] + static_cast<uint32_t>((i + around) % around); };
  for (size_t k = 0; k + 1 < rings.size(); ++k) {
    Vec3 inside = (rings[k].center + rings[k + 1].center) * 0.5f;
    for (int i = 0; i < around; ++i) {
      triangle(idx(k, i), idx(k + 1, i), idx(k + 1, i + 1), inside);
      triangle(idx(k, i), idx(k + 1, i + 1), idx(k, i + 1), inside);
    }
  }
  // Caps: a dome of two shrinking rings and a pole, so ends look rounded, not cut.
  auto cap = [&](size_t ringIndex, float dir) {
    const Ring& r = rings[ringIndex];
    Vec3 axis = Vec3::cross(r.side, r.fwd).normalized() * dir;
    float depth = std::min(r.rx, r.rz) * 0.8f;
    // The dome grows from the tube's own ring and shares its vertices, so shading runs on without
    // a seam.
    uint32_t prev = first[ringIndex];
    for (int step = 1; step <= 2; ++step) {
      // The two rings sit at 30 and 60 degrees of a quarter circle: radii of about 0.87 and 0.5,
      // at 0.5 and 0.87 of the depth.
      float t = static_cast<float>(step) / 3.0f;
      float shrink = std::cos(t * kPi * 0.5f);
      uint32_t start = static_cast<uint32_t>(mesh_.positions.size());
      for (int i = 0; i < around; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(around);
        vertex(r.center + axis * (depth * std::sin(t * kPi * 0.5f)) + r.side * (std::cos(a) * r.rx * shrink) +
                   r.fwd * (std::sin(a) * r.rz * shrink),
               r.skin);
      }
      for (int i = 0; i < around; ++i) {
        uint32_t a0 = prev + static_cast<uint32_t>(i), a1 = prev + static_cast<uint32_t>((i + 1) % around);
        uint32_t b0 = start + static_cast<uint32_t>(i), b1 = start + static_cast<uint32_t>((i + 1) % around);
        triangle(a0, b0, b1, r.center);
        triangle(a0, b1, a1, r.center);
      }
      prev = start;
    }
    uint32_t pole = vertex(r.center + axis * depth, r.skin);
    for (int i = 0; i < around; ++i)
      triangle(prev + static_cast<uint32_t>(i), prev + static_cast<uint32_t>((i + 1) % around), pole, r.center);
  };
  // Which way a tube's ring axis runs: along the chain's direction.
  if (capStart) cap(0, Vec3::dot(Vec3::cross(rings[0].side, rings[0].fwd), joints[1].position - joints[0].position) > 0 ? -1.0f : 1.0f);
  // The signs are the reverse of the start cap's: where the ring axis follows the chain, the end
  // cap takes +1 and the start cap -1, so both bulge outward.
  if (capEnd) {
    size_t last = rings.size() - 1;
    cap(last, Vec3::dot(Vec3::cross(rings[last].side, rings[last].fwd), joints[n - 1].position - joints[n - 2].position) > 0 ? 1.0f : -1.0f);
  }
}

void BodyMesher::ellipsoid(const Vec3& center, const Vec3& radii, Skin skin, int around, const Quat& rotation) {
  around = std::max(around, 6);
  // Half as many bands as columns: around = 6 gives 3 bands, or 4 rows of 6 vertices.
  const int rings = around / 2;
  uint32_t base = static_cast<uint32_t>(mesh_.positions.size());
  for (int r = 0; r <= rings; ++r) {
    float v = kPi * static_cast<float>(r) / static_cast<float>(rings);
    for (int i = 0; i < around; ++i) {
      float u = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(around);
      Vec3 unit{std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u)};
      vertex(center + rotation * Vec3::scale(unit, radii), skin);
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int i = 0; i < around; ++i) {
      uint32_t a = base + static_cast<uint32_t>(r * around + i), b = base + static_cast<uint32_t>(r * around + (i + 1) % around);
      uint32_t c = a + static_cast<uint32_t>(around), d = b + static_cast<uint32_t>(around);
      // The vertices of a pole row coincide, so one triangle of each quad there would have no
      // area; these two tests leave it out.
      if (r > 0) triangle(a, c, b, center);
      if (r + 1 < rings) triangle(b, c, d, center);
    }
}

void BodyMesher::box(const Vec3& center, const Vec3& size, Skin skin, const Quat& rotation) {
  auto b = platform::Mesh::box(size);
  for (Vec3& p : b->positions) p = center + rotation * p;
  // Normals are directions, so they turn with the box but are not moved by center.
  for (Vec3& nn : b->normals) nn = rotation * nn;
  b->colors.assign(b->positions.size(), tint_);
  b->boneWeights.assign(b->positions.size(), weights(skin));
  flat_.append(*b);
}

std::shared_ptr<platform::Mesh> BodyMesher::finish() {
  auto out = std::make_shared<platform::Mesh>(mesh_);
  // Must come before the append: recalculating afterwards would also replace the boxes' own
  // normals. Working on a copy leaves mesh_ as it was.
  out->recalculateNormals();
  if (!flat_.positions.empty()) out->append(flat_);
  out->markChanged();
  return out;
}

}  // namespace content
