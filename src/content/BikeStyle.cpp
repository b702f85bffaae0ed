// The bodywork that gives each style of bike its look, over the common frame of BikeLook.cpp.
// Sizes are metres in the chassis frame (x right, y up, z forward), placed from the tuning's
// wheel, pivot, seat and steering-head places.
#include <algorithm>
#include <vector>

#include "content/BikeLookBuilder.hpp"
#include "platform/core/Vec2.hpp"

namespace content::look {

using platform::Vec2;

namespace {

// Measurements shared by the style functions, all in the chassis frame. The members have no
// defaults for the plain floats, so addStyleBodywork fills them all before it calls a style.
struct Frame {
  float r, w, seatY, groundY, midZ;
  Vec3 head, pivot, front, rear;
};

void scooter(platform::Scene& scene, BikeParts& parts, const Palette& p, Builder& b, const Frame& f) {
  GameObject& g = *parts.bodywork;
  // With groundY at -0.3 and a radius of 0.3, the floor lies at -0.3 + 0.255 = -0.045. The shield
  // and front panel are placed from it, so they move with the wheel size.
  const float floorY = f.groundY + f.r * 0.85f;
  // Leg shield behind the fork, the floorboard, and the round body shell over engine and rear wheel.
  b.part(g, "Escudo", Mesh::box({0.44f, 0.62f, 0.05f}), p.body, {0, floorY + 0.36f, f.head.z - 0.12f}, Quat::euler(-14, 0, 0));
  // Length and centre together put the rear end 0.01 behind the swingarm pivot and the front end
  // 0.11 short of the steering head, where it meets the leg shield.
  b.part(g, "Assoalho", Mesh::box({0.36f, 0.05f, f.head.z - f.pivot.z - 0.1f}), p.frame,
         {0, floorY, (f.head.z + f.pivot.z) * 0.5f - 0.06f});
  // The sphere has a diameter of one, so the scale reads directly as the shell's size in metres.
  // The other scaled spheres here work the same way.
  b.part(g, "Carenagem", Mesh::sphere(0.5f, 24), p.body, {0, f.seatY - 0.16f, f.pivot.z - 0.22f}, Quat::euler(4, 0, 0),
         {0.42f, 0.36f, 0.9f});
  b.part(g, "Frente", Mesh::sphere(0.5f, 20), p.body, {0, floorY + 0.3f, f.head.z + 0.02f}, Quat::identity(),
         {0.36f, 0.6f, 0.18f});
  // The top case on a rack behind the seat; its lid turns about a hinge along the case's back.
  const Vec3 caseAt{0, f.seatY + 0.2f, f.rear.z - 0.06f};
  b.part(g, "Bagageiro", Mesh::box({0.3f, 0.02f, 0.34f}), p.metal, caseAt + Vec3{0, -0.14f, 0});
  GameObject& topCase = b.part(g, "Bau", Mesh::box({0.36f, 0.24f, 0.36f}), p.body, caseAt);
  parts.topCase = &topCase;
  // Made directly, since a hinge has no mesh, and so its layer must be copied by hand as
  // Builder::part would do.
  GameObject& hinge = scene.createObject("TampaBau", &topCase);
  hinge.layer = topCase.layer;
  // Half the case's height and half its depth: the upper rear edge of the 0.24 by 0.36 box.
  hinge.transform().setLocalPosition({0, 0.12f, -0.18f});
  parts.topCaseLid = &hinge;
  // The 0.18 forward undoes the hinge's offset and centres the lid over the case, leaving a 0.01
  // overhang all round. Turning the hinge swings lid and latch together.
  b.part(hinge, "Tampa", Mesh::box({0.38f, 0.05f, 0.38f}), p.body, {0, 0.025f, 0.18f});
  b.part(hinge, "Fecho", Mesh::box({0.08f, 0.03f, 0.02f}), p.metal, {0, 0.0f, 0.37f});
}

// Parts that must follow the steering hang on the fork or handlebar and are left out when that
// object is null; the rest goes on the static bodywork.
void trail(BikeParts& parts, const Palette& p, Builder& b, const Frame& f) {
  GameObject& g = *parts.bodywork;
  auto white = material({0.95f, 0.95f, 0.95f}, 0.4f);
  if (parts.fork)
    b.part(*parts.fork, "ParalamaAlto", Mesh::box({f.w + 0.08f, 0.02f, 0.62f}), p.body, {0, -0.1f, 0.08f},
           Quat::euler(-6, 0, 0));
  if (parts.handlebar)
    b.part(*parts.handlebar, "Placa", Mesh::box({0.24f, 0.22f, 0.02f}), white, {0, 0.02f, 0.2f}, Quat::euler(-12, 0, 0));
  b.part(g, "Protetor", Mesh::box({0.24f, 0.04f, 0.42f}), p.metal, {0, f.groundY + f.r * 0.7f, f.midZ + 0.18f},
         Quat::euler(-6, 0, 0));
  for (float side : {-1.0f, 1.0f})
    b.part(g, "Numero", Mesh::box({0.01f, 0.18f, 0.3f}), white, {side * 0.16f, f.seatY - 0.12f, f.pivot.z - 0.32f});
  b.part(g, "ParalamaTraseiro", Mesh::box({0.16f, 0.02f, 0.55f}), p.body, {0, f.seatY + 0.02f, f.rear.z + 0.05f},
         Quat::euler(-10, 0, 0));
  // Knobs on both tyres.
  for (GameObject* wheel : {parts.frontVisualWheel && parts.frontVisualWheel->transform().childCount() > 0
                                ? &parts.frontVisualWheel->transform().child(0)->gameObject()
                                : nullptr,
                            parts.rearVisualWheel}) {
    // The front entry is the rim, not its pivot, and is null if the pivot is missing or has no
    // child.
    if (!wheel) continue;
    // Eighteen knobs at 20 degree steps close the full circle without a duplicate at 360.
    for (int i = 0; i < 18; ++i) {
      const Quat q = Quat::euler(static_cast<float>(i) * 20.0f, 0, 0);
      // The same rotation places and turns the knob, so each one points outwards. Its centre is
      // 0.01 inside the radius and its half height is 0.015, so it stands 0.005 proud of the tyre.
      b.part(*wheel, "Cravo", Mesh::box({f.w * 0.9f, 0.03f, 0.05f}), p.tyre, q * Vec3{0, f.r - 0.01f, 0}, q);
    }
  }
}

void sport(BikeParts& parts, const Palette& p, Builder& b, const Frame& f) {
  GameObject& g = *parts.bodywork;
  auto screen = material({0.55f, 0.65f, 0.75f, 0.45f}, 0.95f);
  // Set on a material made for this bike alone, so the shared palette stays opaque or not as it
  // was.
  screen->transparent = true;
  // The fairing wraps the steering head and the engine; the screen sits on its top.
  b.part(g, "Carenagem", Mesh::sphere(0.5f, 28), p.body, {0, f.head.y - 0.28f, f.head.z - 0.14f}, Quat::euler(-10, 0, 0),
         {0.46f, 0.62f, 0.78f});
  b.part(g, "Bico", Mesh::sphere(0.5f, 20), p.body, {0, f.head.y - 0.06f, f.head.z + 0.1f}, Quat::euler(-20, 0, 0),
         {0.3f, 0.24f, 0.36f});
  b.part(g, "Farol", Mesh::box({0.2f, 0.05f, 0.04f}), p.headlight, {0, f.head.y - 0.05f, f.head.z + 0.27f},
         Quat::euler(-20, 0, 0));
  b.part(g, "Bolha", Mesh::box({0.26f, 0.2f, 0.01f}), screen, {0, f.head.y + 0.12f, f.head.z + 0.04f}, Quat::euler(-35, 0, 0));
  b.part(g, "Quilha", Mesh::box({0.3f, 0.12f, 0.5f}), p.body, {0, f.groundY + f.r * 0.8f, f.midZ + 0.2f});
  // A side profile in x and y. The quarter turn about Y sends its x towards the rear, so the tail
  // rises from y 0 to 0.2 as it runs 0.52 back, and the extrusion becomes its width.
  const std::vector<Vec2> tail{{0.0f, 0.0f}, {0.5f, 0.1f}, {0.52f, 0.2f}, {0.0f, 0.14f}};
  b.part(g, "Rabeta", Mesh::extrude(tail, 0.22f), p.body, {0, f.seatY - 0.04f, f.pivot.z - 0.3f}, Quat::euler(0, 90, 0));
}

void cruiser(const Palette& p, Builder& b, const Frame& f, BikeParts& parts) {
  GameObject& g = *parts.bodywork;
  b.part(g, "Tanque", Mesh::sphere(0.5f, 28), p.body, {0, f.seatY + 0.14f, f.head.z - 0.36f}, Quat::euler(-6, 0, 0),
         {0.36f, 0.26f, 0.66f});
  // The tank's centre is at seat height + 0.14 and its half height is 0.13, so its top is at +
  // 0.27. The strip, 0.01 thick and centred at + 0.275, rests on it with the same tilt.
  b.part(g, "Frisos", Mesh::box({0.04f, 0.01f, 0.5f}), p.metal, {0, f.seatY + 0.275f, f.head.z - 0.36f}, Quat::euler(-6, 0, 0));
  // Only the length follows the wheel: a radius of 0.3 gives 0.75.
  b.part(g, "ParalamaTraseiro", Mesh::sphere(0.5f, 20), p.body, {0, f.rear.y + f.r * 0.55f, f.rear.z + 0.02f},
         Quat::identity(), {0.26f, 0.3f, f.r * 2.5f});
  b.part(g, "Encosto", Mesh::box({0.3f, 0.22f, 0.06f}), p.seat, {0, f.seatY + 0.36f, f.rear.z + 0.06f}, Quat::euler(-12, 0, 0));
  for (float side : {-1.0f, 1.0f}) {
    // The top end lies 0.13 further back than the foot over a rise of 0.5, which leans the bar
    // rearwards.
    b.tube(g, "Sissy", {side * 0.14f, f.seatY - 0.05f, f.rear.z + 0.16f}, {side * 0.14f, f.seatY + 0.45f, f.rear.z + 0.03f},
           0.012f, p.metal);
    b.part(g, "Pedaleira", Mesh::cylinder(0.016f, 0.12f, 8), p.metal, {side * 0.24f, f.groundY + 0.36f, f.head.z - 0.25f},
           Quat::euler(0, 0, 90));
  }
  // Twin pipes along the right side, low.
  for (float dy : {0.0f, 0.1f})
    b.tube(g, "Escape", {0.2f, f.groundY + 0.2f + dy, f.midZ + 0.35f}, {0.22f, f.groundY + 0.26f + dy, f.rear.z - 0.3f}, 0.035f,
           p.metal);
  b.part(g, "Motor", Mesh::box({0.3f, 0.3f, 0.3f}), p.metal, {0, f.groundY + 0.45f, f.midZ + 0.12f}, Quat::euler(0, 0, 0),
         {1, 1, 1});
  if (parts.handlebar)
    b.part(*parts.handlebar, "FarolCromado", Mesh::sphere(0.5f, 20), p.metal, {0, 0.0f, 0.2f}, Quat::identity(),
           {0.2f, 0.2f, 0.14f});
}

}  // namespace

// Turns the tuning into a Frame and hands it to one style function. A style name that matches no
// branch adds nothing, just like "naked".
void addStyleBodywork(platform::Scene& scene, BikeParts& parts, const BikeTuning& t, const Palette& p) {
  if (!parts.bodywork || t.look.style == "naked") return;
  Builder b(scene, p);
  Frame f;
  f.r = t.wheels.radius;
  f.w = t.wheels.width;
  f.seatY = t.look.seatHeight;
  f.head = t.look.steeringHead;
  f.pivot = t.swingarm.pivot;
  f.front = t.wheels.front;
  f.rear = t.wheels.rear;
  // Taken from the lower axle: with axles at 0 and -0.02 and a radius of 0.3, the ground is at
  // -0.32.
  f.groundY = std::min(f.front.y, f.rear.y) - f.r;
  f.midZ = (f.front.z + f.rear.z) * 0.5f;
  if (t.look.style == "scooter") scooter(scene, parts, p, b, f);
  else if (t.look.style == "trail") trail(parts, p, b, f);
  else if (t.look.style == "sport") sport(parts, p, b, f);
  else if (t.look.style == "cruiser") cruiser(p, b, f, parts);
}

}  // namespace content::look
