// The visible bike: meshes from the render primitives hung on the objects buildBike made.
// Sizes are metres in the chassis frame (x right, y up, z forward, origin on the line through
// the wheel centres); they follow the tuning's wheel, pivot and steering-head places.
#include <algorithm>
#include <cmath>

#include "content/BikeLookBuilder.hpp"
#include "content/BikePrefab.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/Transform.hpp"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::MaterialPtr;
using platform::Mesh;
using platform::MeshPtr;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;

using look::Builder;
using look::Palette;
using look::material;
using look::addStyleBodywork;


void addBikeLook(platform::Scene& scene, BikeParts& parts, const BikeTuning& t) {
  if (!parts.root) return;
  Palette p;
  p.body = material(t.look.body, 0.75f);
  p.frame = material(t.look.frame, 0.45f);
  p.seat = material(t.look.seat, 0.15f);
  p.metal = material(t.look.metal, 0.85f);
  p.rim = material(t.look.rim, 0.6f);
  p.tyre = material(t.look.tyre, 0.05f);
  p.engine = material(t.look.frame * 0.5f + t.look.metal * 0.5f, 0.55f);
  p.headlight = material({1.0f, 0.97f, 0.85f}, 0.9f);
  p.headlight->emission = {0.9f, 0.85f, 0.7f, 1};
  p.taillight = material({0.8f, 0.05f, 0.05f}, 0.9f);
  p.taillight->emission = {0.6f, 0.02f, 0.02f, 1};
  p.spring = material({0.95f, 0.75f, 0.1f}, 0.6f);
  parts.paint = p.body;
  Builder b(scene, p);

  const float r = t.wheels.radius, w = t.wheels.width;
  const Vec3 head = t.look.steeringHead;
  const Vec3 pivot = t.swingarm.pivot;
  const Vec3 front = t.wheels.front, rear = t.wheels.rear;
  const float seatY = t.look.seatHeight;
  // Parts placed by eye: height above the ground and distance ahead of the wheelbase's middle.
  const float groundY = std::min(front.y, rear.y) - r;
  const float midZ = (front.z + rear.z) * 0.5f;
  auto at = [&](float x, float aboveGround, float aheadOfMiddle) { return Vec3{x, groundY + aboveGround, midZ + aheadOfMiddle}; };
  auto ahead = [&](float z) { return z - midZ; };

  // Wheels: the front rim is the first child of the visible front pivot, the rear one rides on
  // the rear physics wheel.
  if (parts.frontVisualWheel && parts.frontVisualWheel->transform().childCount() > 0)
    b.wheel(parts.frontVisualWheel->transform().child(0)->gameObject(), r, w, true);
  if (parts.rearVisualWheel) {
    b.wheel(*parts.rearVisualWheel, r, w, false);
    b.part(*parts.rearVisualWheel, "Sprocket", Mesh::cylinder(r * 0.42f, 0.012f, 20), p.metal, {-w * 0.45f, 0, 0},
           Quat::euler(0, 0, 90));
  }

  // Fork: two legs from the head down to the axle, the triple clamp and the mudguard.
  if (parts.fork) {
    const float length = (front - head).length();
    for (float side : {-1.0f, 1.0f}) {
      b.part(*parts.fork, "ForkTube", Mesh::cylinder(0.024f, length * 0.62f, 12), p.metal,
             {side * (w * 0.5f + 0.035f), -length * 0.31f, 0});
      b.part(*parts.fork, "ForkSlider", Mesh::cylinder(0.032f, length * 0.4f, 12), p.frame,
             {side * (w * 0.5f + 0.035f), -length * 0.8f, 0});
    }
    b.part(*parts.fork, "TripleClamp", Mesh::box({w + 0.14f, 0.05f, 0.09f}), p.frame, {0, -0.03f, 0});
    b.part(*parts.fork, "Mudguard", Mesh::box({w + 0.04f, 0.02f, r * 1.1f}), p.body, {0, -length + r + 0.06f, 0.02f},
           Quat::euler(-8, 0, 0));
  }

  // Handlebar: the bar with grips and levers, the headlight cowl, the dials and the mirrors.
  if (parts.handlebar) {
    GameObject& h = *parts.handlebar;
    const float half = t.look.handlebarWidth * 0.5f;
    b.part(h, "Bar", Mesh::cylinder(0.014f, t.look.handlebarWidth, 12), p.metal, {0, 0.1f, -0.05f}, Quat::euler(0, 0, 90));
    for (float side : {-1.0f, 1.0f}) {
      b.part(h, "Grip", Mesh::cylinder(0.02f, 0.12f, 12), p.seat, {side * (half - 0.05f), 0.1f, -0.05f},
             Quat::euler(0, 0, 90));
    }
    // The mirrors hang on one group that the workshop shows or hides.
    GameObject& mirrors = scene.createObject("Retrovisores", &h);
    mirrors.layer = h.layer;
    parts.mirrors = &mirrors;
    for (float side : {-1.0f, 1.0f}) {
      b.tube(mirrors, "MirrorStalk", {side * (half - 0.14f), 0.1f, -0.03f}, {side * (half - 0.08f), 0.3f, 0.0f}, 0.007f,
             p.frame);
      b.part(mirrors, "Mirror", Mesh::cylinder(0.045f, 0.015f, 16), p.frame, {side * (half - 0.08f), 0.31f, 0.0f},
             Quat::euler(80, 0, 0));
      b.part(mirrors, "MirrorGlass", Mesh::cylinder(0.038f, 0.004f, 16), p.metal, {side * (half - 0.08f), 0.312f, -0.009f},
             Quat::euler(80, 0, 0));
    }
    if (t.look.style != "sport")
      b.part(h, "Cowl", Mesh::sphere(0.5f, 20), p.body, {0, 0.02f, 0.14f}, Quat::identity(), {0.3f, 0.28f, 0.22f});
    b.part(h, "Headlight", Mesh::cylinder(0.085f, 0.03f, 20), p.headlight, {0, 0.0f, 0.245f}, Quat::euler(90, 0, 0));
    b.part(h, "Dials", Mesh::box({0.16f, 0.08f, 0.04f}), p.frame, {0, 0.14f, 0.05f}, Quat::euler(-35, 0, 0));
  }

  if (parts.swingarm) {
    // Arm frame: the swingarm object sits at the pivot with the chassis' orientation.
    const Vec3 axle = rear - pivot;
    for (float side : {-1.0f, 1.0f}) {
      const Vec3 off{side * (w * 0.5f + 0.04f), 0, 0};
      b.tube(*parts.swingarm, "Arm", off, axle + off, 0.028f, p.frame);
    }
    b.part(*parts.swingarm, "PivotBar", Mesh::cylinder(0.03f, w + 0.12f, 12), p.metal, {}, Quat::euler(0, 0, 90));
    b.part(*parts.swingarm, "ChainGuard", Mesh::box({0.02f, 0.05f, axle.length() * 0.7f}), p.frame,
           axle * 0.5f + Vec3{-(w * 0.5f + 0.07f), 0.04f, 0}, Quat::fromToRotation(Vec3::forward(), axle.normalized()));
  }

  if (parts.rearShock) {
    // Pivot at the upper mount; the spring hangs along -Y and is shortened through its Y scale.
    const float len = 0.32f;
    for (int i = 0; i < 7; ++i)
      b.part(*parts.rearShock, "Coil", Mesh::torus(0.04f, 0.008f, 16, 6), p.spring,
             {0, -0.03f - static_cast<float>(i) * (len - 0.06f) / 6.0f, 0});
    b.part(*parts.rearShock, "Damper", Mesh::cylinder(0.018f, len, 10), p.metal, {0, -len * 0.5f, 0});
  }

  if (parts.bodywork) {
    GameObject& g = *parts.bodywork;
    const Vec3 frameRear{0, pivot.y + 0.22f, pivot.z - 0.04f};
    for (float side : {-1.0f, 1.0f}) {
      const float x = side * 0.1f;
      b.tube(g, "FrameSpar", head + Vec3{x * 0.6f, -0.04f, -0.02f}, frameRear + Vec3{x, 0, 0}, 0.026f, p.frame);
      b.tube(g, "FrameDown", frameRear + Vec3{x, 0, 0}, pivot + Vec3{x, 0, 0}, 0.026f, p.frame);
      b.tube(g, "SubFrame", frameRear + Vec3{x * 0.8f, 0.02f, 0}, Vec3{x * 0.5f, seatY + 0.02f, rear.z + 0.05f}, 0.016f,
             p.frame);
      b.part(g, "FootPeg", Mesh::cylinder(0.014f, 0.09f, 8), p.metal, {side * 0.19f, pivot.y - 0.05f, pivot.z + 0.02f},
             Quat::euler(0, 0, 90));
    }
    b.tube(g, "DownTube", head + Vec3{0, -0.06f, 0}, at(0, 0.3f, ahead(front.z) * 0.42f), 0.03f, p.frame);
    if (t.look.style != "scooter" && t.look.style != "cruiser") {
    b.part(g, "Tank", Mesh::sphere(0.5f, 24), p.body, {0, seatY + 0.09f, midZ + ahead(head.z) * 0.45f}, Quat::euler(-8, 0, 0),
           {0.34f, 0.24f, 0.55f});
    b.part(g, "TankCap", Mesh::cylinder(0.035f, 0.02f, 12), p.metal, {0, seatY + 0.21f, midZ + ahead(head.z) * 0.42f});
    }
    b.part(g, "Seat", Mesh::capsule(0.13f, 0.62f, 16), p.seat, {0, seatY + 0.02f, pivot.z - 0.2f},
           Quat::euler(90, 0, 0), {1.0f, 1.0f, 0.45f});
    b.part(g, "SidePanel", Mesh::box({0.3f, 0.16f, 0.32f}), p.body, {0, seatY - 0.12f, pivot.z - 0.12f});
    const std::vector<Vec2> tail{{0.0f, 0.0f}, {0.42f, 0.05f}, {0.44f, 0.12f}, {0.0f, 0.11f}};
    b.part(g, "Tail", Mesh::extrude(tail, 0.2f), p.body, {0, seatY - 0.06f, pivot.z - 0.28f}, Quat::euler(0, 90, 0));
    b.part(g, "TailLight", Mesh::box({0.12f, 0.04f, 0.03f}), p.taillight, {0, seatY + 0.02f, pivot.z - 0.72f});
    b.part(g, "NumberPlate", Mesh::box({0.18f, 0.12f, 0.01f}), p.frame, {0, seatY - 0.12f, pivot.z - 0.74f},
           Quat::euler(-20, 0, 0));
    // Engine: crankcase, cylinder with fins, and the exhaust running to a silencer on the right.
    const Vec3 engine = at(0, 0.4f, (ahead(pivot.z) + ahead(front.z) * 0.42f) * 0.5f + 0.03f);
    b.part(g, "Crankcase", Mesh::box({0.26f, 0.26f, 0.36f}), p.engine, engine);
    b.part(g, "Cylinder", Mesh::box({0.2f, 0.22f, 0.18f}), p.engine, engine + Vec3{0, 0.2f, 0.1f}, Quat::euler(22, 0, 0));
    for (int i = 0; i < 4; ++i)
      b.part(g, "Fin", Mesh::box({0.24f, 0.012f, 0.22f}), p.metal,
             engine + Vec3{0, 0.14f + static_cast<float>(i) * 0.045f, 0.1f + static_cast<float>(i) * 0.018f},
             Quat::euler(22, 0, 0));
    b.part(g, "SideCover", Mesh::cylinder(0.09f, 0.03f, 18), p.metal, engine + Vec3{-0.14f, 0, -0.02f},
           Quat::euler(0, 0, 90));
    const Vec3 port = engine + Vec3{0.05f, 0.26f, 0.2f};
    const Vec3 under = engine + Vec3{0.09f, -0.16f, 0.12f};
    const Vec3 bend = at(0.16f, 0.24f, ahead(pivot.z) + 0.02f);
    const Vec3 muffler = at(0.21f, 0.52f, ahead(rear.z) + 0.3f);
    b.tube(g, "Header", port, under, 0.022f, p.metal);
    b.tube(g, "Pipe", under, bend, 0.024f, p.metal);
    if (t.look.style == "scooter") {
      // A short low silencer beside the rear wheel.
      const Vec3 low = at(0.2f, 0.26f, ahead(rear.z) + 0.25f);
      b.tube(g, "LinkPipe", bend, low, 0.024f, p.metal);
      b.tube(g, "Silencer", low, low + Vec3{0, 0.03f, -0.3f}, 0.05f, p.metal);
    } else if (t.look.style != "cruiser") {  // the cruiser carries twin pipes of its own
      b.tube(g, "LinkPipe", bend, muffler, 0.026f, p.metal);
      b.tube(g, "Silencer", muffler, muffler + (muffler - bend).normalized() * 0.42f, 0.055f, p.metal);
    }
  }
  addStyleBodywork(scene, parts, t, p);
}

}  // namespace content
