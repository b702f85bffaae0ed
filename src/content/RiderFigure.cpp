// The rider: capsules and spheres from the render primitives, posed between hips, hands and feet.
#include "content/RiderFigure.hpp"

#include <cmath>

#include "content/BikeLookBuilder.hpp"
#include "content/BikeTuning.hpp"
#include "platform/core/Quat.hpp"

namespace content {

using look::Builder;
using look::material;
using platform::Color;
using platform::GameObject;
using platform::MaterialPtr;
using platform::Mesh;
using platform::Quat;
using platform::Vec3;

namespace {

constexpr float kHeadRadius = 0.11f;
constexpr float kTorso = 0.52f;  // hips to shoulders, m

// A limb of two segments from `a` to `b` bending at a joint pushed `bend` sideways of the line.
void limb(Builder& b, GameObject& parent, const char* name, const Vec3& a, const Vec3& c, const Vec3& bend, float length,
          float radius, const MaterialPtr& mat) {
  const Vec3 mid = (a + c) * 0.5f;
  const float half = (c - a).length() * 0.5f;
  // Half the limb's length is the hypotenuse and half the distance between the ends is one leg, so
  // the other leg is how far the joint moves out. An arm of 0.62 spanning 0.5 gives sqrt(0.0961 -
  // 0.0625) = 0.18. When the ends lie farther apart than the length, the max keeps the root's
  // argument at zero and the limb is drawn straight, stretched to reach.
  const float rise = std::sqrt(std::max(0.0f, length * length * 0.25f - half * half));
  // `bend` gives only a direction, its size does not matter, but it must not be zero because it is
  // normalized.
  const Vec3 joint = mid + bend.normalized() * rise;
  b.tube(parent, name, a, joint, radius, mat);
  b.tube(parent, name, joint, c, radius * 0.9f, mat);
  b.part(parent, "Junta", Mesh::sphere(radius, 10), mat, joint);
}

// Hangs all the parts of one helmet under a single new child of the head, which buildRiderFigure
// then picks up as the last child. A style that matches none of the names gets the final branch's
// look.
void helmet(Builder& b, GameObject& head, const Helmet& h) {
  auto shell = material(h.shell, 0.8f);
  auto trim = material(h.trim, 0.5f);
  auto visor = material({0.08f, 0.1f, 0.14f}, 0.95f);
  GameObject& g = head.scene().createObject("Capacete " + h.name, &head);
  g.layer = head.layer;
  // 0.11 * 1.32 = 0.145 m, which leaves about 3.5 cm between the head and an unscaled shell. The
  // parts are sized from r, so they follow a change of head radius.
  const float r = kHeadRadius * 1.32f;
  if (h.style == "integral") {
    b.part(g, "Casco", Mesh::sphere(r, 24), shell, {0, 0.01f, 0}, Quat::identity(), {1.0f, 1.0f, 1.1f});
    b.part(g, "Viseira", Mesh::sphere(r * 0.8f, 18), visor, {0, 0.01f, r * 0.42f}, Quat::identity(), {1.0f, 0.55f, 0.7f});
    b.part(g, "Queixeira", Mesh::box({r * 1.3f, r * 0.5f, r * 0.5f}), trim, {0, -r * 0.55f, r * 0.62f});
  } else if (h.style == "aberto") {
    b.part(g, "Casco", Mesh::sphere(r, 24), shell, {0, r * 0.22f, -r * 0.05f}, Quat::identity(), {0.98f, 0.85f, 1.02f});
    b.part(g, "Oculos", Mesh::box({r * 1.3f, r * 0.32f, r * 0.2f}), visor, {0, r * 0.1f, r * 0.86f});
    b.part(g, "Elastico", Mesh::torus(r * 0.95f, r * 0.06f, 24, 6), trim, {0, r * 0.1f, 0});
  } else if (h.style == "cross") {
    b.part(g, "Casco", Mesh::sphere(r, 24), shell, {0, 0.01f, 0}, Quat::identity(), {1.0f, 1.0f, 1.12f});
    b.part(g, "Pala", Mesh::box({r * 1.4f, r * 0.08f, r * 0.9f}), trim, {0, r * 0.75f, r * 0.75f}, Quat::euler(-12, 0, 0));
    b.part(g, "Queixeira", Mesh::box({r * 0.7f, r * 0.55f, r * 0.8f}), shell, {0, -r * 0.55f, r * 0.85f},
           Quat::euler(20, 0, 0));
    b.part(g, "Oculos", Mesh::box({r * 1.2f, r * 0.3f, r * 0.2f}), visor, {0, r * 0.15f, r * 0.95f});
  } else {  // classico
    b.part(g, "Casco", Mesh::sphere(r, 24), shell, {0, r * 0.18f, 0}, Quat::identity(), {0.96f, 0.9f, 1.0f});
    b.part(g, "Faixa", Mesh::box({r * 0.3f, r * 0.05f, r * 1.9f}), trim, {0, r * 1.05f, 0}, Quat::identity(), {1, 1, 1});
    b.part(g, "Viseira", Mesh::box({r * 1.2f, r * 0.5f, r * 0.06f}), visor, {0, 0, r * 0.98f}, Quat::euler(-8, 0, 0));
  }
}

// Follows the same contract as helmet(): one new child of `back` per call, holding the whole
// backpack, with -Z pointing away from the rider.
void backpack(Builder& b, GameObject& back, const Backpack& p) {
  auto body = material(p.color, 0.3f);
  // Darkening also scales alpha, so 0.55 is added back: an opaque colour ends at 0.45 + 0.55 = 1.
  auto strap = material(p.color * 0.45f + Color{0, 0, 0, 0.55f}, 0.2f);
  auto logo = material({0.97f, 0.97f, 0.97f}, 0.3f);
  GameObject& g = back.scene().createObject("Mochila " + p.name, &back);
  g.layer = back.layer;
  if (p.style == "escolar") {
    b.part(g, "Bolsa", Mesh::capsule(0.13f, 0.36f, 14), body, {0, 0, -0.08f}, Quat::identity(), {1.0f, 1.0f, 0.55f});
    b.part(g, "Bolso", Mesh::box({0.18f, 0.12f, 0.05f}), strap, {0, -0.07f, -0.16f});
  } else if (p.style == "esportiva") {
    b.part(g, "Bolsa", Mesh::capsule(0.1f, 0.42f, 14), body, {0, 0.02f, -0.06f}, Quat::identity(), {1.0f, 1.0f, 0.4f});
    b.part(g, "Faixa", Mesh::box({0.03f, 0.3f, 0.01f}), logo, {0.05f, 0.02f, -0.1f});
  } else {  // entregador: the delivery box
    b.part(g, "Bau", Mesh::box({0.42f, 0.42f, 0.38f}), body, {0, 0.04f, -0.24f});
    // The box's rear face lies at -0.24 - 0.19 = -0.43, and this plate, 0.01 thick, sits directly
    // on it.
    b.part(g, "Logo", Mesh::box({0.26f, 0.14f, 0.01f}), logo, {0, 0.06f, -0.435f});
    b.part(g, "Tampa", Mesh::box({0.44f, 0.03f, 0.4f}), strap, {0, 0.26f, -0.24f});
  }
  for (float side : {-1.0f, 1.0f})
    b.part(g, "Alca", Mesh::box({0.04f, 0.3f, 0.02f}), strap, {side * 0.1f, 0.02f, 0.01f});
}

}  // namespace

// Derives the pose from the bike's tuning, so a different seat, bar or swingarm pivot moves the
// rider with it. Index 0 is the -X side and index 1 the +X side for hands and feet, the order
// buildRiderFigure expects.
RiderPose seatedPose(const BikeTuning& t) {
  RiderPose p;
  p.hips = {0, t.look.seatHeight + 0.08f, t.swingarm.pivot.z - 0.16f};
  const Vec3 head = t.look.steeringHead;
  const float half = t.look.handlebarWidth * 0.5f - 0.06f;
  // The grips hang 0.1 m above the head, leaned back with the rake: close enough for the arms.
  p.hands[0] = head + Vec3{-half, 0.1f, -0.06f};
  p.hands[1] = head + Vec3{half, 0.1f, -0.06f};
  const float pegY = t.swingarm.pivot.y - 0.05f;
  p.feet[0] = {-0.2f, pegY, t.swingarm.pivot.z + 0.04f};
  p.feet[1] = {0.2f, pegY, t.swingarm.pivot.z + 0.04f};
  // Lean toward the bar: more for a low bar far ahead (sport), upright for a tall one (cruiser).
  const Vec3 reach = (p.hands[0] + p.hands[1]) * 0.5f - p.hips;
  // The angle grows as the hands move ahead of the hips and shrinks as they rise. Hands 0.6 ahead
  // and 0.2 up give atan2(0.6, 0.5) = 50 degrees, less 5 is 45; 0.5 ahead and 0.5 up give 27. The
  // clamp holds extreme bikes between 5 and 55.
  p.leanDegrees = std::clamp(std::atan2(reach.z, reach.y + 0.3f) * 57.29578f - 5.0f, 5.0f, 55.0f);
  return p;
}

// Heights count from the ground at y = 0. The hips are low enough that the legs, 0.88 long, span
// only about 0.82 and keep a slight knee bend.
RiderPose standingPose() {
  RiderPose p;
  p.hips = {0, 0.92f, 0};
  p.hands[0] = {-0.28f, 0.9f, 0.06f};
  p.hands[1] = {0.28f, 0.9f, 0.06f};
  p.feet[0] = {-0.12f, 0.06f, 0.02f};
  p.feet[1] = {0.12f, 0.06f, 0.02f};
  p.leanDegrees = 2;
  return p;
}

FigureParts buildRiderFigure(platform::Scene& scene, GameObject& parent, const RiderPose& pose, const RiderSkin& skin) {
  FigureParts r;
  // These four materials are shared by the body parts and kept in the result, which is what lets
  // dressFigure recolour the figure later. The face material is not kept.
  r.jacket = material(skin.jacket, 0.35f);
  r.pants = material(skin.pants, 0.25f);
  r.boots = material(skin.boots, 0.5f);
  r.gloves = material(skin.gloves, 0.3f);
  auto face = material({0.85f, 0.62f, 0.48f}, 0.3f);
  look::Palette palette;
  Builder b(scene, palette);

  GameObject& root = scene.createObject("Piloto", &parent);
  root.layer = parent.layer;
  r.root = &root;
  const Quat lean = Quat::euler(pose.leanDegrees, 0, 0);
  // The direction of the leaned spine, from which shoulders, head and back are placed. At 30
  // degrees it is (0, 0.87, 0.5), so the shoulders sit 0.45 above the hips and 0.26 ahead.
  const Vec3 up = lean * Vec3::up();
  const Vec3 shoulders = pose.hips + up * kTorso;
  b.part(root, "Quadril", Mesh::box({0.34f, 0.16f, 0.24f}), r.pants, pose.hips, lean);
  b.part(root, "Tronco", Mesh::capsule(0.17f, kTorso + 0.1f, 16), r.jacket, pose.hips + up * (kTorso * 0.5f), lean,
         {1.0f, 1.0f, 0.72f});
  b.part(root, "Pescoco", Mesh::cylinder(0.05f, 0.08f, 10), face, shoulders + up * 0.05f, lean);

  GameObject& head = scene.createObject("Cabeca", &root);
  head.layer = root.layer;
  head.transform().setLocalPosition(shoulders + up * (0.08f + kHeadRadius));
  // Takes back 60 percent of the lean so the rider looks ahead: a torso at 30 degrees leaves the
  // head at 12.
  head.transform().setLocalRotation(Quat::euler(pose.leanDegrees * -0.6f, 0, 0) * lean);
  b.part(head, "Rosto", Mesh::sphere(kHeadRadius, 18), face, {});
  r.head = &head;

  GameObject& back = scene.createObject("Costas", &root);
  back.layer = root.layer;
  // The backward offset is turned with the lean, so backpacks stay against the torso at any angle.
  back.transform().setLocalPosition(pose.hips + up * (kTorso * 0.55f) + lean * Vec3{0, 0, -0.12f});
  back.transform().setLocalRotation(lean);
  r.back = &back;

  for (int s = 0; s < 2; ++s) {
    const float side = s == 0 ? -1.0f : 1.0f;
    const Vec3 shoulder = shoulders + Vec3{side * 0.2f, -0.04f, 0};
    // Elbows are pushed down, outward and a little back; the knees below go mainly forward.
    limb(b, root, "Braco", shoulder, pose.hands[s], Vec3{side * 0.6f, -1.0f, -0.3f}, 0.62f, 0.05f, r.jacket);
    b.part(root, "Luva", Mesh::sphere(0.05f, 10), r.gloves, pose.hands[s]);
    const Vec3 hip = pose.hips + Vec3{side * 0.1f, -0.04f, 0};
    limb(b, root, "Perna", hip, pose.feet[s], Vec3{side * 0.2f, 0.3f, 1.0f}, 0.88f, 0.07f, r.pants);
    b.part(root, "Bota", Mesh::box({0.1f, 0.1f, 0.24f}), r.boots, pose.feet[s] + Vec3{0, 0, 0.06f});
  }
  for (const Helmet& h : cosmetics().helmets) {
    helmet(b, head, h);
    // Must directly follow helmet(), whose group is the head's last child at this moment. The list
    // keeps the catalogue's order, and nothing here hides any entry, so choosing which one shows
    // is left to the caller.
    r.helmets.push_back(&head.transform().child(head.transform().childCount() - 1)->gameObject());
  }
  for (const Backpack& p : cosmetics().backpacks) {
    backpack(b, back, p);
    r.backpacks.push_back(&back.transform().child(back.transform().childCount() - 1)->gameObject());
  }
  return r;
}

// Changes the colours of the existing materials, so every part sharing one follows without
// rebuilding meshes. Materials that are null are skipped, and helmets and backpacks keep their own
// colours.
void dressFigure(FigureParts& r, const RiderSkin& skin) {
  if (r.jacket) r.jacket->color = skin.jacket;
  if (r.pants) r.pants->color = skin.pants;
  if (r.boots) r.boots->color = skin.boots;
  if (r.gloves) r.gloves->color = skin.gloves;
}

}  // namespace content
