/*
 * Places scenery along a TrackPath and sets up lap timing, taking each trackside position from a
 * distance along the path. The two public builders don't depend on each other: buildDecor runs the
 * gate, bale and board helpers, while buildLapTiming makes the LapTimer, its ghost bike and, given
 * a HUD canvas, its text lines. The helpers share one pattern: sample the path, stand an object
 * there facing along the tangent, then hang visuals and, for solid props, box colliders on it.
 * Sizes and offsets are in that object's own axes, x across the track and z along it.
 */
#include "content/pista/PistaDecor.hpp"

#include <cmath>

#include "content/CenaPista.hpp"
#include "content/SceneKit.hpp"
#include "platform/core/Mat4.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Image.hpp"
#include "props/rotate.hpp"
#include "track/GhostBike.hpp"
#include "track/LapTimer.hpp"

namespace content::pista {

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::Mesh;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;

namespace {

// Heading about the y axis in degrees: 0 for a tangent along +z, 90 for one along +x. The
// tangent's y is ignored, so a slope doesn't change the heading.
float yawOf(const Vec3& t) { return std::atan2(t.x, t.z) * 180.0f / 3.14159265f; }

// Yaw is the only rotation given, so a prop stays upright even where the track climbs.
GameObject& standing(platform::Scene& scene, GameObject& parent, const std::string& name, const Vec3& at, float yaw) {
  GameObject& g = scene.createObject(name, &parent);
  g.transform().setPosition(at);
  g.transform().setRotation(Quat::euler(0, yaw, 0));
  return g;
}

// The centre is relative to the object's origin, so callers pass the same offset as for the visual
// the box stands for.
void solid(GameObject& g, const Vec3& center, const Vec3& size) {
  auto& b = g.addComponent<platform::BoxCollider>();
  b.setCenter(center);
  b.setSize(size);
}

void buildStartGate(platform::Scene& scene, GameObject& root, const TrackPath& path) {
  const TrackPath::Sample& line = path.at(pistamx::kStartLine);
  const float yaw = yawOf(line.tangent);
  GameObject& gate = standing(scene, root, "Largada", line.position, yaw);
  auto post = Material::make(Color(0.85f, 0.85f, 0.88f));
  auto banner = Material::make(Color::white());
  banner->texture = platform::Texture::checker(64, 8, Color(0.05f, 0.05f, 0.05f), Color(0.95f, 0.95f, 0.95f));
  banner->textureScale = {6, 1};
  // The posts stand one unit outside each track edge, clear of the riding width.
  const float w = pistamx::kHalfWidth + 1.0f;
  for (float side : {-1.0f, 1.0f}) {
    // Half the post's 4.6 height lifts its centre to 2.3, which puts the foot at the gate's
    // origin.
    kit::visual(scene, &gate, "Poste", Mesh::box({0.3f, 4.6f, 0.3f}), post, {side * w, 2.3f, 0});
    solid(gate, {side * w, 2.3f, 0}, {0.3f, 4.6f, 0.3f});
  }
  // The extra 0.3 is one post's thickness: the banner runs from the outer face of one post to the
  // outer face of the other. It spans y 3.75 to 4.65.
  kit::visual(scene, &gate, "Faixa", Mesh::box({2 * w + 0.3f, 0.9f, 0.12f}), banner, {0, 4.2f, 0});
  // A strip 0.01 thick at y 0.04 to 0.05, a little above the sampled path height so that it
  // doesn't share a plane with it. It gets no box, as the bike has to ride over it.
  kit::visual(scene, &gate, "Linha", Mesh::box({2 * pistamx::kHalfWidth, 0.01f, 0.5f}), banner, {0, 0.045f, 0});
  // The sign over the start turns slowly.
  GameObject& sign = scene.createObject("Placa giratória", &gate);
  // The plate hangs on an object of its own, so the rotate component turns it without turning the
  // posts and the banner.
  sign.transform().setLocalPosition({0, 6.0f, 0});
  sign.addComponent<rotate>().axis = {0, 40, 0};
  kit::visual(scene, &sign, "Placa", Mesh::box({3.0f, 1.2f, 0.15f}), Material::make(Color(0.95f, 0.45f, 0.1f)), {});
}

// Hay bales on the outside of every turn, where a rider who overcooks it ends up.
void buildBales(platform::Scene& scene, GameObject& root, const TrackPath& path) {
  GameObject& bales = scene.createObject("Fardos", &root);
  auto hay = Material::make(Color(0.86f, 0.74f, 0.4f), true);
  auto mesh = Mesh::box({1.2f, 0.7f, 0.6f});
  // Curvature is read only every 6 units, so a bend gets bales just at the steps that fall inside
  // it.
  for (float s = 0; s < path.length(); s += 6.0f) {
    const TrackPath::Sample& x = path.at(s);
    // Less than 0.001 means a radius above 1000 units, which counts as straight and gets no bale.
    if (std::fabs(x.curvature) < 1e-3f) continue;
    // Lateral offsets are measured to the right, so -1 is the left side. Positive curvature is
    // thus taken as a right-hand bend, with its outside on the left.
    const float side = x.curvature > 0 ? -1.0f : 1.0f;
    const float lateral = side * (pistamx::kHalfWidth + 1.4f);
    // The height is taken at the track's edge, although the bale's centre lies 1.4 further out.
    // With half of its 1.2 width pointing inwards, the bale leaves 0.8 free beside the edge.
    const Vec3 at = x.position + path.rightAt(s) * lateral + Vec3{0, pistaHeight(path, s, side * pistamx::kHalfWidth), 0};
    // The object's origin is the middle of the bale, so it goes up by half the 0.7 height to rest
    // on its base. That is also why its collider needs no offset.
    GameObject& b = standing(scene, bales, "Fardo", at + Vec3{0, 0.35f, 0}, yawOf(x.tangent));
    b.addComponent<platform::MeshRenderer>(mesh, hay).visibleTo = 150.0f;
    solid(b, {}, {1.2f, 0.7f, 0.6f});
  }
}

// Boards at both ends of the wheelie straight and flags along the start straight.
void buildBoards(platform::Scene& scene, GameObject& root, const TrackPath& path) {
  GameObject& boards = scene.createObject("Placas", &root);
  auto yellow = Material::make(Color(0.98f, 0.82f, 0.1f));
  auto pole = Material::make(Color(0.3f, 0.3f, 0.32f));
  // Distance to the start of the wheelie straight: 240, a quarter circle of radius 30 (about
  // 47.1), 70 and another such quarter, about 404.2 in all. It is written out here and not read
  // from the path, so a change to the track's layout has to be repeated in this sum.
  const float wheelieFrom = 240 + 0.5f * 3.14159265f * 30 + 70 + 0.5f * 3.14159265f * 30;
  // Shared meshes and materials: each kind of board and flag is drawn in one instanced call.
  const auto boardPole = Mesh::box({0.1f, 1.6f, 0.1f}), panel = Mesh::box({1.4f, 0.7f, 0.08f});
  // The boards stand at about 406.2 and 472.2, a pair at each distance, one on either side.
  for (float s : {wheelieFrom + 2.0f, wheelieFrom + 68.0f}) {
    const TrackPath::Sample& x = path.at(s);
    for (float side : {-1.0f, 1.0f}) {
      GameObject& b = standing(scene, boards, "Placa empinar",
                               x.position + path.rightAt(s) * (side * (pistamx::kHalfWidth + 1.2f)), yawOf(x.tangent));
      kit::visual(scene, &b, "Poste", boardPole, pole, {0, 0.8f, 0});
      kit::visual(scene, &b, "Painel", panel, yellow, {0, 1.7f, 0});
      // One box from the ground to y 2 stands for both pole and panel, as wide as the panel.
      solid(b, {0, 1.0f, 0}, {1.4f, 2.0f, 0.15f});
    }
  }
  const platform::MaterialPtr cloths[3] = {Material::make(Color(0.9f, 0.1f, 0.1f)), Material::make(Color(0.1f, 0.4f, 0.9f)),
                                           Material::make(Color(0.1f, 0.75f, 0.3f))};
  const auto mast = Mesh::box({0.08f, 4.0f, 0.08f}), cloth = Mesh::box({0.04f, 0.8f, 1.2f});
  int n = 0;
  // Ten flags, at 20, 42 and so on up to 218. The colours repeat every three, so the tenth has the
  // first one's.
  for (float s = 20; s < 235; s += 22) {
    const TrackPath::Sample& x = path.at(s);
    // The minus sign puts the flags on the left. At 2.5 units beyond the edge they are given no
    // collider.
    GameObject& f = standing(scene, boards, "Bandeira", x.position + path.rightAt(s) * -(pistamx::kHalfWidth + 2.5f),
                             yawOf(x.tangent));
    kit::visual(scene, &f, "Mastro", mast, pole, {0, 2.0f, 0});
    // The cloth is 1.2 long, so an offset of -0.6 puts one end at the mast and lets the rest trail
    // back against the riding direction.
    kit::visual(scene, &f, "Pano", cloth, cloths[n++ % 3], {0, 3.5f, -0.6f});
  }
}

// The ghost: the bike's outline in see-through blue, no colliders.
GhostBike& buildGhost(platform::Scene& scene, GameObject& root) {
  auto glass = Material::make(Color(0.55f, 0.8f, 1.0f, 0.35f));
  glass->transparent = true;
  glass->unlit = true;
  GameObject& ghostRoot = scene.createObject("Fantasma", &root);
  auto& ghost = ghostRoot.addComponent<GhostBike>();
  // Frame, tank, seat and rider are merged into one mesh, so the whole body moves as one object.
  auto body = std::make_shared<Mesh>();
  kit::appendBox(*body, {0, 0.15f, 0}, {0.3f, 0.35f, 1.1f}, Color::white());     // frame and engine
  kit::appendBox(*body, {0, 0.45f, 0.1f}, {0.35f, 0.2f, 0.5f}, Color::white());  // tank
  kit::appendBox(*body, {0, 0.45f, -0.35f}, {0.28f, 0.1f, 0.6f}, Color::white());  // seat
  kit::appendBox(*body, {0, 1.0f, -0.2f}, {0.4f, 0.7f, 0.3f}, Color::white());   // the rider
  body->append(*Mesh::sphere(0.16f, 10), platform::Mat4::translation({0, 1.5f, -0.1f}));
  auto wheel = std::make_shared<Mesh>();
  // The quarter turn is baked into the shared wheel mesh, which leaves the rotation of both wheel
  // objects free.
  wheel->append(*Mesh::torus(0.26f, 0.06f, 20, 6), platform::Mat4::rotation(Quat::euler(0, 0, 90)));
  // Body and wheels are siblings under the ghost's root, so moving the body doesn't carry the
  // wheels along: GhostBike gets a pointer to each of the three.
  GameObject& chassis = kit::visual(scene, &ghostRoot, "Fantasma chassi", body, glass, {});
  GameObject& front = kit::visual(scene, &ghostRoot, "Fantasma roda dianteira", wheel, glass, {});
  GameObject& rear = kit::visual(scene, &ghostRoot, "Fantasma roda traseira", wheel, glass, {});
  // Relies on kit::visual having given each part a MeshRenderer.
  for (GameObject* g : {&chassis, &front, &rear}) g->getComponent<platform::MeshRenderer>()->castShadows = false;
  ghost.chassis = &chassis;
  ghost.frontWheel = &front;
  ghost.rearWheel = &rear;
  return ghost;
}

}  // namespace

void buildDecor(platform::Scene& scene, GameObject& root, const TrackPath& path) {
  buildStartGate(scene, root, path);
  buildBales(scene, root, path);
  buildBoards(scene, root, path);
}

void buildLapTiming(platform::Scene& scene, GameObject& root, RidingRig& rig, const std::shared_ptr<const TrackPath>& path) {
  GameObject& manager = scene.createObject("Cronômetro", &root);
  auto& timer = manager.addComponent<LapTimer>();
  timer.path = path;
  // The same constant places the start gate, so the timed line and the painted one coincide.
  timer.startLine = pistamx::kStartLine;
  timer.chassis = rig.bike.root;
  timer.frontWheel = rig.bike.frontWheel;
  timer.rearWheel = rig.bike.rearWheel;
  timer.ghost = &buildGhost(scene, root);
  // Without a persistent store ghostFile keeps its default; otherwise the ghost's file lies in the
  // same folder as the store's own.
  if (const auto* store = scene.world().service<platform::Store>(); store && store->persistent())
    timer.ghostFile = store->path().parent_path() / "pista_melhor_volta.fantasma";
  // Without a HUD the timer and the ghost still exist; just the text lines are left unset.
  if (!rig.hud.canvas) return;
  // At the right edge under the speed readout (48 units from the top, 90 tall, then a 28-unit
  // gap), where a scene with a way off the bike has its leave button: the top centre is the
  // advert banner's, and on a narrow screen the stunt tabs move under it.
  constexpr float kTop = 48.0f + 90.0f + 28.0f;
  // Anchored at the top right corner with y running up, so both offsets are negative: 48 in from
  // the edge and 166 down.
  GameObject& panel = kit::uiElement(scene, *rig.hud.canvas, "Tempos", {1, 1}, {1, 1}, {-48.0f, -kTop}, {560, 170});
  auto& bg = panel.addComponent<platform::Image>();
  bg.color = Color(0, 0, 0, 0.35f);
  bg.cornerRadius = 14;
  bg.raycastTarget = false;
  // A line's box is 1.3 times its font size. The lap line takes 59.8 units from -8 down to -67.8,
  // so the next can start at -70; the third ends at -151, inside the panel's 170.
  auto line = [&](const char* name, float y, float size, platform::TextAlign align) -> platform::Text& {
    GameObject& g = kit::uiElement(scene, panel, name, {0.5f, 1}, {0.5f, 1}, {0, y}, {540, size * 1.3f});
    return kit::label(scene, g, "Texto", "", size, align);
  };
  timer.lapText = &line("Volta", -8, 46, platform::TextAlign::MiddleCenter);
  // Each line centred under the lap's: the best lap, then the gap to it once there is one.
  timer.bestText = &line("Melhor", -70, 30, platform::TextAlign::MiddleCenter);
  timer.gapText = &line("Diferença", -112, 30, platform::TextAlign::MiddleCenter);
}

}  // namespace content::pista
