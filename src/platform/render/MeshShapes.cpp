// The generated primitives of Mesh.
#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/render/Mesh.hpp"

namespace platform {

namespace {

// Appends to a mesh, pushing position, normal and UV together so that the three arrays stay
// equally long. It holds only a reference, so the mesh must outlive it. It can continue a mesh
// that already has vertices, as the cylinder's caps do, because the returned indices count from
// the mesh's start.
class Builder {
 public:
  explicit Builder(Mesh& m) : m_(m) {}
  uint32_t vertex(const Vec3& p, const Vec3& n, Vec2 uv) {
    m_.positions.push_back(p);
    m_.normals.push_back(n);
    m_.uvs.push_back(uv);
    return static_cast<uint32_t>(m_.positions.size() - 1);
  }
  // Adds a triangle wound so that its face normal agrees with the vertices' normals.
  void triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& p = m_.positions;
    const auto& n = m_.normals;
    Vec3 face = Vec3::cross(p[b] - p[a], p[c] - p[a]);
    Vec3 want = n[a] + n[b] + n[c];
    // Swapping two corners reverses the winding, so callers need not care about corner order, but
    // the normals must be right before this is called. A triangle without area gives 0 and stays
    // as passed.
    if (Vec3::dot(face, want) < 0) std::swap(b, c);
    m_.indices.insert(m_.indices.end(), {a, b, c});
  }
  // Corners go round the outline in order; the split runs along the diagonal from a to c, and each
  // half settles its own winding.
  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }

 private:
  Mesh& m_;
};

// Limits the count to lo..256 and logs a change: with lo 3, 2 becomes 3 and 1000 becomes 256.
int clampSegments(int s, int lo, const char* what) {
  int c = std::clamp(s, lo, 256);
  if (c != s) log::warn("Mesh: {} segments {} out of {}..256, using {}", what, s, lo, c);
  return c;
}

float positive(float v, const char* what) {
  // Written as !(v > 0) so that NaN, which fails every comparison, is caught too; isfinite then
  // catches infinity.
  if (!(v > 0) || !std::isfinite(v)) {
    log::warn("Mesh: {} {} is not a positive size, using 1", what, v);
    return 1.0f;
  }
  return v;
}

// A profile turned about Y with the given per-point normals (in the profile's x = radius,
// y = height plane).
std::shared_ptr<Mesh> latheWithNormals(const std::vector<Vec2>& profile, const std::vector<Vec2>& pn, int segments) {
  // Lays the vertices out in columns, one per angle, each holding the whole profile, then joins
  // neighbouring columns. The ends stay open unless the profile reaches the axis there.
  auto mesh = std::make_shared<Mesh>();
  Builder b(*mesh);
  const int rows = static_cast<int>(profile.size());
  // One column more than there are segments: the last repeats the first one's place with u = 1, so
  // the texture does not run backwards across the seam.
  for (int j = 0; j <= segments; ++j) {
    float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
    float c = std::cos(phi), s = std::sin(phi);
    for (int i = 0; i < rows; ++i) {
      Vec2 p = profile[static_cast<size_t>(i)];
      Vec2 n = pn[static_cast<size_t>(i)];
      b.vertex({p.x * c, p.y, p.x * s}, Vec3{n.x * c, n.y, n.x * s}.normalized(),
               {static_cast<float>(j) / static_cast<float>(segments),
                static_cast<float>(i) / static_cast<float>(std::max(rows - 1, 1))});
    }
  }
  for (int j = 0; j < segments; ++j)
    for (int i = 0; i + 1 < rows; ++i) {
      // a is row i of column j and c the same row in the next column. With 3 rows, j = 1 and i = 2
      // would be vertex 5, and its neighbour 8.
      uint32_t a = static_cast<uint32_t>(j * rows + i), c = static_cast<uint32_t>((j + 1) * rows + i);
      // Skip the sliver triangles where the profile touches the axis.
      bool axisA = std::fabs(profile[static_cast<size_t>(i)].x) < 1e-6f;
      bool axisB = std::fabs(profile[static_cast<size_t>(i + 1)].x) < 1e-6f;
      // With row i on the axis, a and c are the same point and only the second triangle has area;
      // with row i + 1 there, only the first has.
      if (!axisA) b.triangle(a, c, a + 1);
      if (!axisB) b.triangle(a + 1, c, c + 1);
    }
  return mesh;
}

}  // namespace

// Each face gets its own four vertices, 24 in all, so that normals do not blend across the edges.
// A negative size counts as its absolute value.
std::shared_ptr<Mesh> Mesh::box(const Vec3& size) {
  auto mesh = std::make_shared<Mesh>();
  Builder b(*mesh);
  Vec3 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
  const Vec3 normals[6] = {Vec3::right(), Vec3::left(), Vec3::up(), Vec3::down(), Vec3::forward(), Vec3::back()};
  for (const Vec3& n : normals) {
    // u, v span the face with cross(u, v) = n; v points up on the sides.
    Vec3 v = std::fabs(n.y) > 0.5f ? Vec3::forward() : Vec3::up();
    Vec3 u = Vec3::cross(v, n);
    // Scaling the normal by the half sizes gives the face's centre: for size (4, 2, 6) the right
    // face is centred at (2, 0, 0).
    Vec3 c = Vec3::scale(n, h);
    Vec3 hu = Vec3::scale(u, h), hv = Vec3::scale(v, h);
    uint32_t i0 = b.vertex(c - hu - hv, n, {0, 0});
    uint32_t i1 = b.vertex(c + hu - hv, n, {1, 0});
    uint32_t i2 = b.vertex(c + hu + hv, n, {1, 1});
    uint32_t i3 = b.vertex(c - hu + hv, n, {0, 1});
    b.quad(i0, i1, i2, i3);
  }
  return mesh;
}

// Turns a half circle, listed from the top pole down, about Y. On a sphere the unit direction
// serves as both normal and scaled position.
std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments) {
  radius = positive(radius, "sphere radius");
  segments = clampSegments(segments, 3, "sphere");
  // At least two rings, so that there is a row off the axis; with one, both rows would be poles
  // and no triangle would be made.
  int rings = std::max(2, segments / 2);
  std::vector<Vec2> profile, pn;
  for (int i = 0; i <= rings; ++i) {
    float theta = kPi * static_cast<float>(i) / static_cast<float>(rings);
    Vec2 n{std::sin(theta), std::cos(theta)};
    // The sine of a rounded pi is not exactly 0, and a large radius could lift it past the axis
    // test in latheWithNormals.
    if (i == 0 || i == rings) n.x = 0;
    profile.push_back(n * radius);
    pn.push_back(n);
  }
  return latheWithNormals(profile, pn, segments);
}

std::shared_ptr<Mesh> Mesh::cylinder(float radius, float height, int segments) {
  radius = positive(radius, "cylinder radius");
  height = positive(height, "cylinder height");
  segments = clampSegments(segments, 3, "cylinder");
  float h = height * 0.5f;
  // Side, then caps with their own vertices so that the rim stays sharp.
  auto mesh = latheWithNormals({{radius, -h}, {radius, h}}, {{1, 0}, {1, 0}}, segments);
  Builder b(*mesh);
  for (int cap = 0; cap < 2; ++cap) {
    float y = cap ? h : -h;
    Vec3 n = cap ? Vec3::up() : Vec3::down();
    // The index continues after the side's vertices. The centre is the hub of a fan of triangles.
    uint32_t centre = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
    for (int j = 0; j <= segments; ++j) {
      float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
      uint32_t v = b.vertex({radius * std::cos(phi), y, radius * std::sin(phi)}, n,
                            {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
      // Each rim vertex after the first closes a triangle with the one before it. The last repeats
      // the first one's position, which completes the disc.
      if (j > 0) b.triangle(centre, v - 1, v);
    }
  }
  return mesh;
}

std::shared_ptr<Mesh> Mesh::capsule(float radius, float height, int segments) {
  radius = positive(radius, "capsule radius");
  // A capsule cannot be shorter than its two half-spheres: radius 0.5 with height 0.6 is raised to
  // 1, which leaves a plain sphere.
  height = std::max(positive(height, "capsule height"), 2.0f * radius);
  segments = clampSegments(segments, 3, "capsule");
  float half = height * 0.5f - radius;  // centre of each half-sphere
  // Rows per half-sphere, a quarter of the segments around: 16 gives 4.
  int quarter = std::max(2, segments / 4);
  std::vector<Vec2> profile, pn;
  for (int i = 0; i <= quarter; ++i) {  // top half-sphere, pole first
    float t = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(quarter);
    Vec2 n{std::sin(t), std::cos(t)};
    if (i == 0) n.x = 0;
    profile.push_back({n.x * radius, half + n.y * radius});
    pn.push_back(n);
  }
  // The equator appears in both halves, at +half and -half with the same outward normal, so the
  // band between those two rows becomes the straight side.
  for (int i = 0; i <= quarter; ++i) {  // bottom half-sphere, equator first
    float t = 0.5f * kPi + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(quarter);
    Vec2 n{std::sin(t), std::cos(t)};
    if (i == quarter) n.x = 0;
    profile.push_back({n.x * radius, -half + n.y * radius});
    pn.push_back(n);
  }
  return latheWithNormals(profile, pn, segments);
}

std::shared_ptr<Mesh> Mesh::torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
  majorRadius = positive(majorRadius, "torus major radius");
  minorRadius = positive(minorRadius, "torus minor radius");
  majorSegments = clampSegments(majorSegments, 3, "torus major");
  minorSegments = clampSegments(minorSegments, 3, "torus minor");
  auto mesh = std::make_shared<Mesh>();
  Builder b(*mesh);
  // Both loops run one step past the count, repeating the seam vertices so that u and v can each
  // reach 1.
  for (int i = 0; i <= majorSegments; ++i) {
    float u = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(majorSegments);
    for (int j = 0; j <= minorSegments; ++j) {
      float v = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(minorSegments);
      Vec3 n{std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u)};
      // Distance from the Y axis: with radii 1 and 0.25 it runs from 1.25 on the outside to 0.75
      // at the hole.
      float r = majorRadius + minorRadius * std::cos(v);
      b.vertex({r * std::cos(u), minorRadius * std::sin(v), r * std::sin(u)}, n,
               {static_cast<float>(i) / static_cast<float>(majorSegments),
                static_cast<float>(j) / static_cast<float>(minorSegments)});
    }
  }
  // Vertices per ring, the repeated one included: with 12 minor segments, the same spot on the
  // next ring is 13 further on.
  const uint32_t stride = static_cast<uint32_t>(minorSegments + 1);
  for (int i = 0; i < majorSegments; ++i)
    for (int j = 0; j < minorSegments; ++j) {
      uint32_t a = static_cast<uint32_t>(i) * stride + static_cast<uint32_t>(j);
      b.quad(a, a + stride, a + stride + 1, a + 1);
    }
  return mesh;
}

std::shared_ptr<Mesh> Mesh::plane(float width, float depth, int subdivisions) {
  width = positive(width, "plane width");
  depth = positive(depth, "plane depth");
  // Unlike the sizes, this is limited without a log line; 512 already means 513 x 513 vertices.
  subdivisions = std::clamp(subdivisions, 1, 512);
  auto mesh = std::make_shared<Mesh>();
  Builder b(*mesh);
  const int n = subdivisions;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      float u = static_cast<float>(i) / static_cast<float>(n), v = static_cast<float>(j) / static_cast<float>(n);
      b.vertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vec3::up(), {u, v});
    }
  const uint32_t stride = static_cast<uint32_t>(n + 1);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      // Lower corner of the cell; adding stride moves one row along Z, adding 1 moves one vertex
      // along X.
      uint32_t a = static_cast<uint32_t>(j) * stride + static_cast<uint32_t>(i);
      b.quad(a, a + 1, a + stride + 1, a + stride);
    }
  return mesh;
}

// Derives a smooth normal for each profile point from its neighbours, so corners in the profile
// are shaded as if rounded.
std::shared_ptr<Mesh> Mesh::lathe(const std::vector<Vec2>& profile, int segments) {
  segments = clampSegments(segments, 3, "lathe");
  if (profile.size() < 2) {
    log::warn("Mesh: lathe profile needs at least 2 points, got {}", profile.size());
    return std::make_shared<Mesh>();
  }
  std::vector<Vec2> pn(profile.size());
  for (size_t i = 0; i < profile.size(); ++i) {
    // At either end the missing neighbour is replaced by the point itself, so the slope there
    // comes from one segment only.
    Vec2 prev = profile[i > 0 ? i - 1 : i];
    Vec2 next = profile[i + 1 < profile.size() ? i + 1 : i];
    Vec2 t = next - prev;
    // Outward: to the right of the direction of travel up the profile.
    Vec2 n{t.y, -t.x};
    float l = n.length();
    // Neighbours at the same place give no direction; the normal then points straight out from the
    // axis.
    pn[i] = l > 1e-6f ? n / l : Vec2{1, 0};
  }
  return latheWithNormals(profile, pn, segments);
}

namespace {
// Shoelace formula, positive for a counter-clockwise outline: the unit square from (0, 0) through
// (1, 0) sums to 2 and returns 1.
float signedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Needs a counter-clockwise triangle. Points on an edge count as inside, so a corner whose
// triangle touches another vertex is not cut off.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  auto cross = [](Vec2 o, Vec2 u, Vec2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
  float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<uint32_t> triangulate(const std::vector<Vec2>& p) {
  // idx is the outline still to be filled; out collects triples of indices into p.
  std::vector<uint32_t> idx(p.size()), out;
  for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<uint32_t>(i);
  // Each pass cuts one corner or leaves the loop, so the passes stay below this cap.
  size_t guard = 0;
  while (idx.size() > 3 && guard++ < p.size() * p.size()) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      Vec2 a = p[ia], b = p[ib], c = p[ic];
      // Twice the signed area of the corner: positive for a left turn. Reflex and nearly straight
      // corners cannot be cut off.
      float convex = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      if (convex <= 1e-9f) continue;
      bool empty = true;
      for (uint32_t o : idx)
        if (o != ia && o != ib && o != ic && insideTriangle(p[o], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      // Only the tip goes; its neighbours are now joined directly, which changes their corners, so
      // the search starts again.
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // self-intersecting outline: fill what is left as a fan
  }
  // Also emits the last triangle in the normal case, where three corners remain. A square gives
  // one ear and this one, 2 in all.
  for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
  return out;
}
}  // namespace

std::shared_ptr<Mesh> Mesh::extrude(const std::vector<Vec2>& profileIn, float depth) {
  depth = positive(depth, "extrude depth");
  if (profileIn.size() < 3) {
    log::warn("Mesh: extrude outline needs at least 3 points, got {}", profileIn.size());
    return std::make_shared<Mesh>();
  }
  std::vector<Vec2> profile = profileIn;
  // Both triangulate and the side normals below rely on a counter-clockwise outline.
  if (signedArea(profile) < 0) std::reverse(profile.begin(), profile.end());
  auto mesh = std::make_shared<Mesh>();
  Builder b(*mesh);
  const float h = depth * 0.5f;
  float minX = profile[0].x, maxX = minX, minY = profile[0].y, maxY = minY;
  for (Vec2 q : profile) {
    minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
  }
  // Maps the outline's bounding box to 0..1 for the caps; the lower limit avoids dividing by zero
  // when the outline has no width or height.
  auto uvOf = [&](Vec2 q) {
    return Vec2{(q.x - minX) / std::max(maxX - minX, 1e-6f), (q.y - minY) / std::max(maxY - minY, 1e-6f)};
  };
  std::vector<uint32_t> tris = triangulate(profile);
  for (int cap = 0; cap < 2; ++cap) {
    float z = cap ? h : -h;
    Vec3 n = cap ? Vec3::forward() : Vec3::back();
    // The caps share one triangulation, offset to each cap's own vertices; Builder turns the
    // winding to suit each normal.
    uint32_t base = static_cast<uint32_t>(mesh->positions.size());
    for (Vec2 q : profile) b.vertex({q.x, q.y, z}, n, uvOf(q));
    for (size_t t = 0; t + 2 < tris.size(); t += 3) b.triangle(base + tris[t], base + tris[t + 1], base + tris[t + 2]);
  }
  // Distance walked round the outline, used as u on the sides so that the texture is not stretched
  // on long edges. A 2 by 1 rectangle starting on a long edge gets 0..2, 2..3, 3..5 and 5..6.
  float along = 0;
  for (size_t i = 0; i < profile.size(); ++i) {
    Vec2 a = profile[i], c = profile[(i + 1) % profile.size()];
    Vec2 e = c - a;
    float len = e.length();
    // A repeated point, such as a first point listed again at the end, makes an edge with no
    // direction to take a normal from.
    if (len < 1e-7f) continue;
    // Right of the direction of travel, which is outward on a counter-clockwise outline: a bottom
    // edge along (1, 0) gives (0, -1). Each edge has its own vertices, so corners stay sharp.
    Vec3 n = Vec3{e.y, -e.x, 0}.normalized();
    float u0 = along, u1 = along + len;
    along = u1;
    uint32_t i0 = b.vertex({a.x, a.y, -h}, n, {u0, 0});
    uint32_t i1 = b.vertex({c.x, c.y, -h}, n, {u1, 0});
    uint32_t i2 = b.vertex({c.x, c.y, h}, n, {u1, 1});
    uint32_t i3 = b.vertex({a.x, a.y, h}, n, {u0, 1});
    b.quad(i0, i1, i2, i3);
  }
  return mesh;
}

}  // namespace platform
