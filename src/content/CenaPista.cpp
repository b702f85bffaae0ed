#include "content/CenaPista.hpp"

#include <algorithm>
#include <cmath>

#include "content/AerialView.hpp"
#include "content/MergeFixedParts.hpp"
#include "content/QualityShadowReach.hpp"
#include "content/RidingRig.hpp"
#include "content/SceneKit.hpp"
#include "content/pista/PistaDecor.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Mesh;
using platform::Vec2;
using platform::Vec3;

std::shared_ptr<const TrackPath> pistaPath() {
  static const std::shared_ptr<const TrackPath> path = [] {
    auto p = std::make_shared<TrackPath>(0.5f);
    const float a = 240, b = 70, R = 30, r = 25, wheelie = 70;
    p->addStraight(a);
    p->addArc(R, 90);
    p->addStraight(b);
    p->addArc(R, 90);
    p->addStraight(wheelie);
    // The chicane swings out and back onto the same line: its chord is 2 sqrt(2) r long.
    p->addArc(r, -45);
    p->addArc(r, 90);
    p->addArc(r, -45);
    p->addStraight(a - wheelie - 2.0f * std::sqrt(2.0f) * r);
    p->addArc(R, 90);
    p->addStraight(b);
    p->addArc(R, 90);
    return std::shared_ptr<const TrackPath>(std::move(p));
  }();
  return path;
}

namespace {

float smooth01(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

// A piecewise-linear height profile: (distance from the feature's start, height) pairs.
float profile(float u, std::initializer_list<Vec2> pts) {
  const Vec2* prev = nullptr;
  for (const Vec2& p : pts) {
    if (prev && u <= p.x) return prev->y + (p.y - prev->y) * (u - prev->x) / std::max(p.x - prev->x, 1e-3f);
    prev = &p;
  }
  return 0;
}

float jumpHeight(float s) {
  using namespace pistamx;
  if (s >= kSmallJump && s < kSmallJump + 13) return profile(s - kSmallJump, {{0, 0}, {4, 1.0f}, {8, 1.0f}, {13, 0}});
  if (s >= kDouble && s < kDouble + 23)
    return profile(s - kDouble, {{0, 0}, {6, 1.8f}, {8, 0.2f}, {12, 0.2f}, {14, 1.8f}, {23, 0}});
  if (s >= kLargeJump && s < kLargeJump + 31)
    return profile(s - kLargeJump, {{0, 0}, {9, 2.6f}, {19, 2.6f}, {31, 0}});
  // The whoops after the first berm: ten rounded bumps.
  constexpr float whoops = 300, period = 3.5f;
  if (s >= whoops && s < whoops + 10 * period) {
    const float k = std::sin(3.14159265f * (s - whoops) / period);
    return 0.42f * k * k;
  }
  // A last small table on the straight before the final berms.
  if (s >= 590 && s < 602) return profile(s - 590, {{0, 0}, {4, 0.8f}, {7, 0.8f}, {12, 0}});
  return 0;
}

}  // namespace

float pistaHeight(const TrackPath& path, float s, float lateral) {
  // Berms: the outside of each turn rises, fading in and out over 12 m around the turn, more
  // for the tighter chicane. Averaging the curvature along the path gives the fade.
  float k = 0;
  constexpr int n = 9;
  for (int i = 0; i < n; ++i) k += path.at(s + (static_cast<float>(i) - (n - 1) * 0.5f) * 3.0f).curvature;
  k /= n;
  const float side = k > 0 ? -1.0f : 1.0f;  // the outside: left in a right turn
  const float u = smooth01((lateral * side / pistamx::kHalfWidth + 1.0f) * 0.5f);
  const float lift = std::min(std::fabs(k) * 60.0f, 2.6f) * u * u;
  return jumpHeight(path.wrap(s)) + lift;
}

namespace {

constexpr int kAcross = 9;                   // vertices across the ribbon of a track row
constexpr uint32_t kRowStride = kAcross + 2;  // and the two skirts' feet

// The riding surface: a ribbon along the centre line with skirts down to the grass at its
// edges; one mesh for the look and the collider.
platform::MeshPtr trackMesh(const TrackPath& path) {
  auto m = std::make_shared<Mesh>();
  constexpr int across = kAcross;
  const auto& samples = path.samples();
  const int rows = static_cast<int>(samples.size());
  auto row = [&](int i) -> const TrackPath::Sample& { return samples[static_cast<size_t>(i % rows)]; };
  const Color dirt{0.92f, 0.86f, 0.8f}, side{0.7f, 0.62f, 0.55f};
  for (int i = 0; i <= rows; ++i) {
    const TrackPath::Sample& x = row(i);
    const float s = i == rows ? path.length() : x.s;
    const Vec3 right{x.tangent.z, 0, -x.tangent.x};
    for (int j = 0; j < across; ++j) {
      const float l = (static_cast<float>(j) / (across - 1) * 2.0f - 1.0f) * pistamx::kHalfWidth;
      const Vec3 p = x.position + right * l + Vec3{0, 0.03f + pistaHeight(path, s, l), 0};
      m->positions.push_back(p);
      m->uvs.push_back({l / 4.0f, s / 4.0f});
      m->colors.push_back(dirt);
    }
    for (float l : {-pistamx::kHalfWidth, pistamx::kHalfWidth}) {
      m->positions.push_back(x.position + right * l);
      m->uvs.push_back({0, s / 4.0f});
      m->colors.push_back(side);
    }
  }
  const uint32_t stride = kRowStride;
  // Wound so that cross(b - a, c - a) points along `want`, the outside.
  auto facing = [&](uint32_t a, uint32_t b, uint32_t c, const Vec3& want) {
    const Vec3 n = Vec3::cross(m->positions[b] - m->positions[a], m->positions[c] - m->positions[a]);
    if (Vec3::dot(n, want) < 0) std::swap(b, c);
    m->indices.insert(m->indices.end(), {a, b, c});
  };
  auto tri = [&](uint32_t a, uint32_t b, uint32_t c, bool) { facing(a, b, c, Vec3::up()); };
  for (int i = 0; i < rows; ++i) {
    const uint32_t r0 = static_cast<uint32_t>(i) * stride, r1 = r0 + stride;
    for (uint32_t j = 0; j + 1 < across; ++j) {
      tri(r0 + j, r1 + j, r1 + j + 1, true);
      tri(r0 + j, r1 + j + 1, r0 + j + 1, true);
    }
    // Skirts: from each edge down to the ground point below it, facing outward.
    const TrackPath::Sample& x = row(i);
    const Vec3 right{x.tangent.z, 0, -x.tangent.x};
    for (int e = 0; e < 2; ++e) {
      const uint32_t top0 = r0 + (e == 0 ? 0 : across - 1), top1 = r1 + (e == 0 ? 0 : across - 1);
      const uint32_t low0 = r0 + across + static_cast<uint32_t>(e), low1 = r1 + across + static_cast<uint32_t>(e);
      const Vec3 out = right * (e == 0 ? -1.0f : 1.0f);
      facing(top0, low0, low1, out);
      facing(top0, low1, top1, out);
    }
  }
  m->recalculateNormals();
  return m;
}

// The track's look in pieces of `rowsPerPiece` rows of trackMesh (each row's vertices and
// triangles following the last's): the renderer then skips the pieces out of view
// or beyond the sun's shadow reach instead of shading the whole lap's vertices twice a frame.
std::vector<platform::MeshPtr> trackPieces(const Mesh& whole, int rowsPerPiece) {
  constexpr uint32_t stride = kRowStride;
  constexpr size_t kIndicesPerRow = (kAcross - 1) * 6 + 12;  // the ribbon's quads and both skirts
  const size_t rows = whole.indices.size() / kIndicesPerRow;
  std::vector<platform::MeshPtr> out;
  for (size_t a = 0; a < rows; a += static_cast<size_t>(rowsPerPiece)) {
    const size_t b = std::min(rows, a + static_cast<size_t>(rowsPerPiece));
    const uint32_t first = static_cast<uint32_t>(a) * stride, last = static_cast<uint32_t>(b + 1) * stride;
    auto piece = std::make_shared<Mesh>();
    piece->positions.assign(whole.positions.begin() + first, whole.positions.begin() + last);
    piece->normals.assign(whole.normals.begin() + first, whole.normals.begin() + last);
    piece->uvs.assign(whole.uvs.begin() + first, whole.uvs.begin() + last);
    piece->colors.assign(whole.colors.begin() + first, whole.colors.begin() + last);
    for (size_t i = a * kIndicesPerRow; i < b * kIndicesPerRow; ++i) piece->indices.push_back(whole.indices[i] - first);
    out.push_back(std::move(piece));
  }
  return out;
}

}  // namespace

void buildCenaPista(platform::Scene& scene) {
  platform::World& world = scene.world();
  platform::PhysicsWorld::of(world);
  auto& air = platform::RenderSettings::of(world);
  air.fog = true;
  air.fogStart = 90.0f;
  air.fogEnd = 320.0f;
  const auto path = pistaPath();

  GameObject& root = scene.createObject("CenaPISTA");
  auto grass = platform::Material::make(Color(0.5f, 0.68f, 0.4f));
  grass->texture = platform::Texture::grass(256, 17);
  grass->textureScale = {120, 120};
  kit::visual(scene, &root, "Campo", Mesh::plane(1200, 1200, 8), grass, {60, -0.005f, 120});
  GameObject& land = scene.createObject("Chão", &root);
  land.tag = "Ground";
  const float h = 600;
  land.addComponent<platform::MeshCollider>().setMesh(
      {{60 - h, 0, 120 - h}, {60 + h, 0, 120 - h}, {60 + h, 0, 120 + h}, {60 - h, 0, 120 + h}}, {0, 2, 1, 0, 3, 2});

  auto dirt = platform::Material::make(Color(0.72f, 0.55f, 0.38f));
  dirt->texture = platform::Texture::dirt(256, 5);
  dirt->smoothness = 0.05f;
  platform::MeshPtr surface = trackMesh(*path);
  GameObject& track = scene.createObject("Pista", &root);
  track.tag = "Ground";
  track.addComponent<platform::MeshCollider>().setMesh(surface->positions, surface->indices);
  // Pieces of about 40 m (rows are half a metre apart).
  for (const platform::MeshPtr& piece : trackPieces(*surface, 80)) kit::visual(scene, &track, "Trecho", piece, dirt, {});

  pista::buildDecor(scene, root, *path);

  GameObject& sun = scene.createObject("Sol");
  sun.transform().setRotation(platform::Quat::euler(45, -40, 0));
  sun.addComponent<platform::Light>().intensity = 1.15f;
  sun.addComponent<QualityShadowReach>();

  const TrackPath::Sample& spawn = path->at(pistamx::kSpawn);
  RidingSurface surfaceLook;
  surfaceLook.dust = {0.72f, 0.6f, 0.45f, 0.5f};
  surfaceLook.trail = 18.0f;
  const float yaw = std::atan2(spawn.tangent.x, spawn.tangent.z) * 180.0f / 3.14159265f;
  RidingRig rig = buildRidingRig(scene, spawn.position + Vec3{0, 0.03f, 0}, yaw, surfaceLook);
  if (rig.bike.root) rig.bike.root->addComponent<MergeFixedParts>();
  if (rig.camera) rig.camera->getComponent<platform::Camera>()->farClip = air.fogEnd + 10.0f;
  if (rig.bike.root) pista::buildLapTiming(scene, root, rig, path);
  if (rig.aerial) {
    // High enough to see most of the lap, within the draw distance of a weak phone.
    rig.aerial->height = 150.0f;
    rig.aerial->back = 110.0f;
  }
}

}  // namespace content
