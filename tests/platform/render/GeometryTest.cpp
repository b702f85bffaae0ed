/*
 * Checks geometry on the CPU: generated meshes are well formed, wound outward and as large as
 * asked, edits keep their arrays in step, and the camera's projection, screen mapping and rays
 * agree. Shapes and topologies come from tables whose entries hold a factory, so a mesh is made
 * only when its case runs. The shape suite and the extrusion test share signedVolume and kLShape.
 * Tests of bad input clear the in-memory log and then look for a phrase in it, so the wording of
 * those messages is part of what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/Log.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/gl/GpuCache.hpp"
#include "platform/scene/World.hpp"

namespace platform {
namespace {

// The name becomes the suffix of the generated test's name, so it must be unique in the table and
// made of letters, digits or underscores.
struct ShapeCase {
  const char* name;
  std::function<MeshPtr()> make;
  Vec3 expectedSize;
};

// Sums the signed volumes of the tetrahedra between the origin and each triangle. The triangle
// (1,0,0), (0,1,0), (0,0,1) gives 1/6, and swapping two corners gives -1/6. For a closed mesh the
// parts outside it cancel, so the origin need not lie inside; for an open one the sum depends on
// where the mesh stands.
float signedVolume(const Mesh& m) {
  float v = 0;
  // Written as i + 2 < size because size() - 2 would wrap round for an empty list.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3 &a = m.positions[m.indices[i]], &b = m.positions[m.indices[i + 1]], &c = m.positions[m.indices[i + 2]];
    v += Vec3::dot(a, Vec3::cross(b, c)) / 6.0f;
  }
  return v;
}

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

// Every triangle faces the way its vertex normals say, normals are unit length, the size is
// the one asked for, and closed shapes enclose a positive volume (outward winding).
TEST_P(Shapes, AreWellFormedAndFaceOutward) {
  MeshPtr m = GetParam().make();
  ASSERT_TRUE(m->validate());
  ASSERT_GT(m->triangleCount(), 0u);
  ASSERT_EQ(m->normals.size(), m->positions.size());
  ASSERT_EQ(m->uvs.size(), m->positions.size());
  for (const Vec3& n : m->normals) EXPECT_NEAR(n.length(), 1.0f, 1e-3f);
  for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
    uint32_t a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
    Vec3 face = Vec3::cross(m->positions[b] - m->positions[a], m->positions[c] - m->positions[a]);
    // A triangle without area has no facing: its cross product is near zero and would fail the
    // strict comparison below.
    if (face.length() < 1e-7f) continue;
    // The sum is left unnormalised, as only the sign of the dot product counts.
    Vec3 n = m->normals[a] + m->normals[b] + m->normals[c];
    ASSERT_GT(Vec3::dot(face, n), 0.0f) << GetParam().name << " triangle " << i / 3;
  }
  Vec3 size = m->bounds().size();
  EXPECT_NEAR(size.x, GetParam().expectedSize.x, 0.02f);
  EXPECT_NEAR(size.y, GetParam().expectedSize.y, 0.02f);
  EXPECT_NEAR(size.z, GetParam().expectedSize.z, 0.02f);
  // A plane encloses nothing, so its volume says nothing about its winding; the loop above has
  // checked that already. The name is wrapped in a std::string because == on two char pointers
  // would compare addresses.
  if (std::string(GetParam().name) != "plane") {
    EXPECT_GT(signedVolume(*m), 0.0f);
  }
}

// Counter-clockwise, with a reflex corner at (1,1) that a triangulation for convex outlines would
// get wrong. It spans 2 x 3.
const std::vector<Vec2> kLShape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

// The last member is the full extent, not a radius: the torus is 2 * (1 + 0.25) = 2.5 across and 2
// * 0.25 = 0.5 high, and the capsule's 3 includes its round ends.
INSTANTIATE_TEST_SUITE_P(Render, Shapes,
                         ::testing::Values(ShapeCase{"box", [] { return Mesh::box({1, 2, 3}); }, {1, 2, 3}},
                                           ShapeCase{"sphere", [] { return Mesh::sphere(0.5f, 16); }, {1, 1, 1}},
                                           ShapeCase{"cylinder", [] { return Mesh::cylinder(0.5f, 2, 12); }, {1, 2, 1}},
                                           ShapeCase{"capsule", [] { return Mesh::capsule(0.5f, 3, 16); }, {1, 3, 1}},
                                           ShapeCase{"torus", [] { return Mesh::torus(1, 0.25f, 32, 12); }, {2.5f, 0.5f, 2.5f}},
                                           ShapeCase{"plane", [] { return Mesh::plane(4, 2, 3); }, {4, 0, 2}},
                                           ShapeCase{"extrude", [] { return Mesh::extrude(kLShape, 0.5f); }, {2, 3, 0.5f}},
                                           ShapeCase{"lathe", [] { return Mesh::lathe({{0, 0}, {1, 0}, {1, 1}, {0.5f, 2}, {0, 2}}, 12); }, {2, 2, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A depth of 1 centred on z = 0 puts one cap at z = 0.5. Only triangles with all three corners
// there are counted, which leaves out the side walls. Filling the notch as far as the convex hull
// would give 5 instead of 4, and overlapping triangles would raise the sum too.
TEST(Mesh, ExtrudedConcaveOutlineCapsCoverItsArea) {
  MeshPtr m = Mesh::extrude(kLShape, 1.0f);
  float capArea = 0;
  for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
    const Vec3 &a = m->positions[m->indices[i]], &b = m->positions[m->indices[i + 1]], &c = m->positions[m->indices[i + 2]];
    if (std::fabs(a.z - 0.5f) < 1e-4f && std::fabs(b.z - 0.5f) < 1e-4f && std::fabs(c.z - 0.5f) < 1e-4f)
      capArea += Vec3::cross(b - a, c - a).length() * 0.5f;
  }
  EXPECT_NEAR(capArea, 4.0f, 1e-3f);  // the L is 2 x 1 plus 1 x 2
  EXPECT_NEAR(signedVolume(*m), 4.0f, 1e-3f);
}

TEST(Mesh, BadSizesFallBackWithALogLine) {
  log::memory().clear();
  MeshPtr s = Mesh::sphere(-2, 1000);
  EXPECT_TRUE(log::memory().contains("sphere radius"));
  EXPECT_TRUE(log::memory().contains("sphere segments"));
  EXPECT_TRUE(s->validate());
  // A height of 2 shows that a radius of 1 was used; dropping the sign of -2 would have given 4.
  EXPECT_NEAR(s->bounds().size().y, 2.0f, 1e-3f);
  // Two points enclose no area. The result is a mesh without triangles, not a null pointer, so it
  // can be dereferenced.
  MeshPtr e = Mesh::extrude({{0, 0}, {1, 1}}, 1);
  EXPECT_EQ(e->triangleCount(), 0u);
}

TEST(Mesh, AppendTransformsAndTints) {
  Mesh batch;
  MeshPtr box = Mesh::box({1, 1, 1});
  batch.append(*box, Mat4::translation({10, 0, 0}));
  batch.append(*box, Mat4::trs({0, 5, 0}, Quat::euler(0, 90, 0), {2, 2, 2}), {1, 0, 0, 1});
  ASSERT_TRUE(batch.validate());
  EXPECT_EQ(batch.vertexCount(), 2 * box->vertexCount());
  // The first append names no tint, yet its vertices need a colour as well, or the array would
  // fall out of step with the positions.
  EXPECT_EQ(batch.colors.size(), batch.vertexCount());
  EXPECT_EQ(batch.colors.front(), Color::white());
  EXPECT_EQ(batch.colors.back(), Color(1, 0, 0, 1));
  // The first box reaches x = 10 + 0.5. The second is 2 wide around y = 5 and so reaches 6; its
  // quarter turn about Y does not change that. Its scale of 2 must not show in the normals'
  // lengths below.
  Bounds b = batch.bounds();
  EXPECT_NEAR(b.max.x, 10.5f, 1e-4f);
  EXPECT_NEAR(b.max.y, 6.0f, 1e-4f);
  for (const Vec3& n : batch.normals) EXPECT_NEAR(n.length(), 1.0f, 1e-4f);
}

TEST(Mesh, SplitFacesGivesEachTriangleItsOwnNormal) {
  MeshPtr s = Mesh::sphere(1, 8);
  uint32_t v = s->version;
  s->splitFaces();
  EXPECT_GT(s->version, v);
  // No vertex is shared any more. The loop reads normals[i] without going through indices, so it
  // relies on the vertices lying in triangle order.
  EXPECT_EQ(s->vertexCount(), s->indices.size());
  for (size_t i = 0; i + 2 < s->indices.size(); i += 3) {
    EXPECT_EQ(s->normals[i], s->normals[i + 1]);
    EXPECT_EQ(s->normals[i], s->normals[i + 2]);
  }
}

struct TopologyCase {
  const char* name;
  std::function<MeshPtr()> make;
  bool closed;   // its faces turned away from a viewer may be culled from the shadow map
  bool faceted;  // the flat-shaded look needs no per-face copy
};

TEST(MeshTopology, ClosedAndFacetedShapesAreKnown) {
  auto withoutLastTriangle = [] {
    MeshPtr m = Mesh::box({1, 1, 1});
    m->indices.resize(m->indices.size() - 3);
    return m;
  };
  // Swapping two indices reverses one triangle: no edge is left open, but its edges now run the
  // same way as its neighbours' do.
  auto withOneTriangleFlipped = [] {
    MeshPtr m = Mesh::box({1, 1, 1});
    std::swap(m->indices[0], m->indices[1]);
    return m;
  };
  auto twoBoxes = [] {
    auto m = std::make_shared<Mesh>();
    m->append(*Mesh::box({1, 1, 1}));
    m->append(*Mesh::box({1, 1, 1}), Mat4::translation({3, 0, 0}));
    return m;
  };
  // Splitting duplicates the vertices, so the mesh counts as closed only if corners are matched by
  // position and not by index.
  auto splitSphere = [] {
    MeshPtr m = Mesh::sphere(1, 8);
    m->splitFaces();
    return m;
  };
  // The normal is tilted but stays unit length and no position moves, so the box must remain
  // closed and only stop being faceted.
  auto boxWithBentNormal = [] {
    MeshPtr m = Mesh::box({1, 1, 1});
    m->normals[0] = (m->normals[0] + Vec3{0.2f, 0.2f, 0.2f}).normalized();
    return m;
  };
  const TopologyCase cases[] = {
      {"box", [] { return Mesh::box({1, 2, 3}); }, true, true},
      {"sphere", [] { return Mesh::sphere(0.5f, 16); }, true, false},
      {"low-poly sphere", [] { return Mesh::sphere(1, 7); }, true, false},
      {"cylinder", [] { return Mesh::cylinder(0.5f, 2, 12); }, true, false},
      {"capsule", [] { return Mesh::capsule(0.5f, 3, 16); }, true, false},
      {"torus", [] { return Mesh::torus(1, 0.25f, 32, 12); }, true, false},
      {"lathe", [] { return Mesh::lathe({{0, 0}, {1, 0}, {1, 1}, {0.5f, 2}, {0, 2}}, 12); }, true, false},
      {"extrude", [] { return Mesh::extrude(kLShape, 0.5f); }, true, true},
      {"plane", [] { return Mesh::plane(4, 2, 3); }, false, true},
      {"box missing a triangle", withoutLastTriangle, false, true},
      {"box with a triangle wound backwards", withOneTriangleFlipped, false, true},
      {"two separate boxes", twoBoxes, true, true},
      {"sphere with split faces", splitSphere, true, true},
      {"box with one bent normal", boxWithBentNormal, true, false},
  };
  for (const TopologyCase& c : cases) {
    MeshPtr m = c.make();
    EXPECT_EQ(gl::meshIsClosed(*m), c.closed) << c.name;
    EXPECT_EQ(gl::meshIsFaceted(*m, m->positions, m->normals), c.faceted) << c.name;
  }
}

TEST(Mesh, ValidateNamesTheFault) {
  Mesh m;
  m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  m.normals = {{0, 0, 1}};
  m.indices = {0, 1, 2};
  log::memory().clear();
  EXPECT_FALSE(m.validate());
  EXPECT_TRUE(log::memory().contains("disagree"));
  // Removing the normals takes away the first fault, so the second call gets as far as the index
  // count: 2 is not a multiple of 3.
  m.normals.clear();
  m.indices = {0, 1};
  EXPECT_FALSE(m.validate());
  EXPECT_TRUE(log::memory().contains("whole number of triangles"));
}

// The camera stands off the origin and is both pitched and yawed, so that a swapped axis or a
// wrong sign cannot cancel out. The world owns the camera; cam is only borrowed from it.
class CameraMath : public ::testing::Test {
 protected:
  CameraMath() {
    GameObject& g = world.scene().createObject("Camera");
    g.transform().setPosition({1, 2, -3});
    g.transform().setEulerAngles({10, 30, 0});
    cam = &g.addComponent<Camera>();
    cam->fieldOfView = 50;
  }
  World world;
  Camera* cam;
};

TEST_F(CameraMath, ScreenPointsAndRaysAgree) {
  const Vec2 screen{1280, 720};
  const Vec3 points[] = {{1, 2, 5}, {4, 0, 8}, {-3, 5, 20}, {1.5f, 1.5f, -1}};
  for (const Vec3& p : points) {
    Vec3 s = cam->worldToScreenPoint(p, screen);
    ASSERT_GT(s.z, 0) << "in front";
    Camera::Ray r = cam->screenPointToRay({s.x, s.y}, screen);
    Vec3 toP = (p - r.origin).normalized();
    // A cosine above 0.99999 allows about a quarter of a degree between the ray and the true
    // direction.
    EXPECT_GT(Vec3::dot(toP, r.direction), 0.99999f);
  }
  Vec3 ahead = cam->transform().position() + cam->transform().forward() * 10;
  Vec3 c = cam->worldToScreenPoint(ahead, screen);
  EXPECT_NEAR(c.x, 640, 0.01f);
  EXPECT_NEAR(c.y, 360, 0.01f);
  // The z of a screen point is in world units, 10 for a point 10 ahead, and not a normalised
  // depth.
  EXPECT_NEAR(c.z, 10, 1e-3f);
  Vec3 up = cam->worldToScreenPoint(ahead + cam->transform().up(), screen);
  EXPECT_LT(up.y, 360) << "screen y grows downwards";
  Vec3 right = cam->worldToScreenPoint(ahead + cam->transform().right(), screen);
  EXPECT_GT(right.x, 640);
}

TEST_F(CameraMath, ProjectionMatchesTheScreenMapping) {
  Vec3 p{2, 3, 9};
  Mat4 vp = cam->projectionMatrix(1280.0f / 720.0f) * cam->viewMatrix();
  Vec3 ndc = vp.transformPoint(p);
  // The test takes transformPoint's result as not yet divided by w, so it works out w from the
  // matrix's fourth row and divides below. A quotient of 0.5 on both axes maps to x = 960 and,
  // with y flipped, to y = 180.
  float w = vp.at(3, 0) * p.x + vp.at(3, 1) * p.y + vp.at(3, 2) * p.z + vp.at(3, 3);
  Vec3 s = cam->worldToScreenPoint(p, {1280, 720});
  EXPECT_NEAR((ndc.x / w + 1) * 0.5f * 1280, s.x, 0.05f);
  EXPECT_NEAR((1 - ndc.y / w) * 0.5f * 720, s.y, 0.05f);
}

}  // namespace
}  // namespace platform
