/*
 * Builds drawn objects and merges boxes and rectangles into meshes the caller owns. The box and
 * quad builders end in face(), which appends four vertices and two triangles, so one mesh can
 * gather many parts. profileSolid() extrudes an outline, draws it through visual() and hands the
 * same triangles to a collider.
 */
#include "content/SceneKit.hpp"

#include <cmath>

#include "platform/core/Mat4.hpp"
#include "platform/i18n/UiLabel.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/UiElement.hpp"

namespace content::kit {

using platform::Color;
using platform::GameObject;
using platform::Mesh;
using platform::Vec2;
using platform::Vec3;

GameObject& visual(platform::Scene& scene, GameObject* parent, const std::string& name, platform::MeshPtr mesh,
                   platform::MaterialPtr mat, const Vec3& pos, const platform::Quat& rot) {
  GameObject& g = scene.createObject(name, parent);
  g.transform().setLocalPosition(pos);
  g.transform().setLocalRotation(rot);
  // Measured before the mesh is moved into the renderer. A layer 0.01 high casts no shadow, a slab
  // 0.05 high does, and a null mesh counts as not flat.
  const bool flat = mesh && mesh->bounds().size().y < 0.02f;
  g.addComponent<platform::MeshRenderer>(std::move(mesh), std::move(mat)).castShadows = !flat;
  return g;
}

GameObject& profileSolid(platform::Scene& scene, GameObject& parent, const std::string& name,
                         const std::vector<Vec2>& profile, float width, const Vec3& start, float yaw,
                         const platform::MaterialPtr& mat) {
  platform::MeshPtr mesh = Mesh::extrude(profile, width);
  // Extruded outlines lie in XY pushed along Z: a turn of -90 degrees about Y makes x run
  // along +Z and the width across X; `yaw` then points the run.
  GameObject& g = visual(scene, &parent, name, mesh, mat, start, platform::Quat::euler(0, yaw - 90.0f, 0));
  g.tag = "Ground";
  g.addComponent<platform::MeshCollider>().setMesh(mesh->positions, mesh->indices);
  return g;
}

namespace {

// One face of four corners in order round the face, wound to face `n`.
void face(Mesh& m, const Vec3 (&p)[4], const Vec3& n, const Vec2 (&uv)[4], const Color& c) {
  // Index of the first new vertex. Filling the other arrays up to it keeps a vertex's position,
  // normal, UV and colour at the same index.
  const auto base = static_cast<uint32_t>(m.positions.size());
  // Parts appended before may have come without colours or UVs.
  m.colors.resize(base, Color::white());
  m.uvs.resize(base, Vec2{});
  m.normals.resize(base, Vec3::up());
  for (int i = 0; i < 4; ++i) {
    m.positions.push_back(p[i]);
    m.normals.push_back(n);
    m.uvs.push_back(uv[i]);
    m.colors.push_back(c);
  }
  uint32_t a = base, b = base + 1, cc = base + 2, d = base + 3;
  // The cross product tells which way the corners turn. A box's top runs along +X, then +Z, which
  // points down, so b and d swap and the triangles become 0, 3, 2 and 0, 2, 1, facing up. Callers
  // may list corners either way round.
  if (Vec3::dot(Vec3::cross(p[1] - p[0], p[2] - p[0]), n) < 0) std::swap(b, d);
  m.indices.insert(m.indices.end(), {a, b, cc, a, cc, d});
}

}  // namespace

void appendBox(Mesh& m, const Vec3& c, const Vec3& s, const Color& color, const FaceTiling& t) {
  const Vec3 h = s * 0.5f;
  const float x0 = c.x - h.x, x1 = c.x + h.x, y0 = c.y - h.y, y1 = c.y + h.y, z0 = c.z - h.z, z1 = c.z + h.z;
  // Side faces: u runs along the face, v up it, both from the box's own corner so that the
  // tiling lines up floor by floor.
  auto side = [&](Vec3 a, Vec3 b, Vec3 n, float length) {
    // A side 6 long and 3 high with t.u = 2 and t.v = 3 gets u from 0 to 3, and v from 0 at the
    // top edge to 1 at the bottom. Neither tiling value may be zero.
    const float u = length / t.u, v = s.y / t.v;
    const Vec3 pts[4] = {{a.x, y0, a.z}, {b.x, y0, b.z}, {b.x, y1, b.z}, {a.x, y1, a.z}};
    const Vec2 uvs[4] = {{0, v}, {u, v}, {u, 0}, {0, 0}};
    face(m, pts, n, uvs, color);
  };
  if (t.faces & FaceTiling::kSouth) side({x0, 0, z0}, {x1, 0, z0}, {0, 0, -1}, s.x);
  if (t.faces & FaceTiling::kNorth) side({x1, 0, z1}, {x0, 0, z1}, {0, 0, 1}, s.x);
  if (t.faces & FaceTiling::kWest) side({x0, 0, z1}, {x0, 0, z0}, {-1, 0, 0}, s.z);
  if (t.faces & FaceTiling::kEast) side({x1, 0, z0}, {x1, 0, z1}, {1, 0, 0}, s.z);
  if (t.bottom) {
    const Vec3 under[4] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    face(m, under, {0, -1, 0}, uvs, color);
  }
  if (!(t.faces & FaceTiling::kTop)) return;
  const Vec3 top[4] = {{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}};
  if (t.topUv.x >= 0) {
    const Vec2 uvs[4] = {t.topUv, t.topUv, t.topUv, t.topUv};
    face(m, top, {0, 1, 0}, uvs, color);
  } else {
    const Vec2 uvs[4] = {{0, 0}, {s.x / t.u, 0}, {s.x / t.u, s.z / t.u}, {0, s.z / t.u}};
    face(m, top, {0, 1, 0}, uvs, color);
  }
}

void appendTurnedBox(Mesh& m, const Vec3& center, const Vec3& size, float yaw, const Color& color) {
  // Built round the origin, so that the turn is about the box's own centre and the move to
  // `center` follows it.
  Mesh box;
  appendBox(box, {}, size, color);
  m.append(box, platform::Mat4::trs(center, platform::Quat::euler(0, yaw, 0), Vec3::one()));
}

void appendQuad(Mesh& m, float x0, float z0, float x1, float z1, float y, const Color& color, float tile) {
  const Vec3 pts[4] = {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}};
  // UVs come from the coordinates, not from the rectangle's corner, so neighbouring quads with one
  // tile size continue the pattern: x from 4 to 10 with tile 2 gives u from 2 to 5.
  const Vec2 uvs[4] = {{x0 / tile, z0 / tile}, {x1 / tile, z0 / tile}, {x1 / tile, z1 / tile}, {x0 / tile, z1 / tile}};
  face(m, pts, {0, 1, 0}, uvs, color);
}

platform::Text& label(platform::Scene& scene, GameObject& parent, const std::string& name, const std::string& text,
                      float fontSize, platform::TextAlign align) {
  return platform::uiLabel(scene, parent, text, fontSize, align, 6, name);
}

GameObject& uiElement(platform::Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pivot,
                      Vec2 pos, Vec2 size) {
  // The platform's helper takes the pivot last. All four are Vec2, so a wrong order would still
  // compile.
  return platform::uiElement(scene, parent, name, anchor, pos, size, pivot);
}

}  // namespace content::kit
