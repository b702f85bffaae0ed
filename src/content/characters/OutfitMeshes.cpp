/*
 * Builds a character's surfaces from simple solids placed on the rest positions of its bones. The
 * helpers append tubes, ellipsoids and boxes to a mesher passed in by the caller, so several limbs
 * share one mesh and a garment is a body shape given a larger `extra`. outfitMeshes picks the
 * rider or the street set, runs each limb helper for left and right, and finishes the meshers into
 * named parts. Layers are kept apart only by their radii and overlaps, so changing one garment's
 * size or reach means checking its neighbours.
 */
#include "content/characters/OutfitMeshes.hpp"

#include "content/characters/BodyMesher.hpp"
#include "content/characters/HumanoidSkeleton.hpp"

namespace content {

using platform::Color;
using platform::Quat;
using platform::Vec3;
namespace h = humanoid;

namespace {

// Sizes below are metres for the 1.78 m reference; `s` scales lengths, `g` girths.
struct Body {
  // Bone positions come from the full `height`, while `s` is that height over the reference and
  // `g` is the description's build, so a build change thickens limbs without moving a joint.
  float height, s, g;
  Vec3 at(int bone) const { return h::restPosition(bone, height); }
  Vec3 between(int a, int b, float t) const { return Vec3::lerp(at(a), at(b), t); }
  // Radii take both scales, but offsets and sizes made with v() take height alone: with s 1.1 and
  // g 1.2, r(0.1) gives 0.132 and v keeps 0.11. Heads and feet are sized by v(), so they don't
  // widen with the build.
  float r(float v) const { return v * s * g; }
  Vec3 v(float x, float y, float z) const { return Vec3{x, y, z} * s; }
};

// `extra` is added after scaling, so a garment's clearance stays the same in metres for every
// height and build. `top` is the height of a closing neck ring above Spine2; zero or less leaves
// the tube ending at the upper chest.
void torso(BodyMesher& m, const Body& b, float extra, float top) {
  const float e = extra;
  std::vector<TubeJoint> j{
      {b.at(h::Hips) + b.v(0, -0.085f, 0), b.r(0.15f) + e, b.r(0.105f) + e, h::Hips},
      {b.at(h::Hips) + b.v(0, 0.0f, 0), b.r(0.165f) + e, b.r(0.115f) + e, h::Hips},
      {b.at(h::Spine), b.r(0.152f) + e, b.r(0.11f) + e, h::Spine},
      {b.at(h::Spine1), b.r(0.158f) + e, b.r(0.118f) + e, h::Spine1},
      {b.at(h::Spine2), b.r(0.178f) + e, b.r(0.128f) + e, h::Spine2},
      {b.at(h::Spine2) + b.v(0, 0.1f, 0), b.r(0.17f) + e, b.r(0.112f) + e, h::Spine2},
  };
  if (top > 0) j.push_back({b.at(h::Spine2) + b.v(0, top, 0), b.r(0.075f) + e, b.r(0.07f) + e, h::Neck});
  m.tube(j, 14, 2, 0.35f);
}

// Shoulder to the given fraction of the forearm (1: the wrist).
void arm(BodyMesher& m, const Body& b, bool left, float extra, float reach) {
  const int sh = left ? h::LeftShoulder : h::RightShoulder, up = left ? h::LeftArm : h::RightArm;
  const int fo = left ? h::LeftForeArm : h::RightForeArm, ha = left ? h::LeftHand : h::RightHand;
  std::vector<TubeJoint> j{
      {b.between(sh, up, 0.2f), b.r(0.062f) + extra, b.r(0.062f) + extra, sh},
      {b.at(up), b.r(0.058f) + extra, b.r(0.056f) + extra, up},
      {b.between(up, fo, 0.5f), b.r(0.05f) + extra, b.r(0.05f) + extra, up},
      {b.at(fo), b.r(0.043f) + extra, b.r(0.043f) + extra, fo},
  };
  // The radii taper with reach so that a cut sleeve still fits: at 0.85 they are 0.043 - 0.00765 =
  // 0.035 and 0.036 - 0.0051 = 0.031 before scaling and `extra`. A reach of 0 ends the sleeve at
  // the elbow.
  if (reach > 0) j.push_back({b.between(fo, ha, reach), b.r(0.043f - 0.009f * reach) + extra, b.r(0.036f - 0.006f * reach) + extra, fo});
  if (reach >= 1) j.back().bone = fo;
  m.tube(j, 10, 2, 0.35f, Vec3::forward(), false, true);
}

// Forearm from the fraction `from` to the wrist (bare skin below a short sleeve).
void forearm(BodyMesher& m, const Body& b, bool left, float from) {
  // `from` is a fraction of the upper arm, so the skin starts above the elbow. At 0.4 it begins
  // inside the short sleeve, and at the elbow its radius of 0.04 stays under the sleeve's 0.043
  // plus clearance, so no gap shows when the arm bends.
  const int up = left ? h::LeftArm : h::RightArm, fo = left ? h::LeftForeArm : h::RightForeArm;
  const int ha = left ? h::LeftHand : h::RightHand;
  m.tube({{b.between(up, fo, from), b.r(0.047f), b.r(0.046f), up},
          {b.at(fo), b.r(0.04f), b.r(0.04f), fo},
          {b.between(fo, ha, 0.98f), b.r(0.031f), b.r(0.026f), fo}},
         10, 2, 0.35f, Vec3::forward(), false, true);
}

// Both solids belong wholly to the hand bone. `side` mirrors them outward, left being negative x,
// and turns the smaller one, set forward as a thumb, the opposite way on each hand.
void hand(BodyMesher& m, const Body& b, bool left, float extra) {
  const int ha = left ? h::LeftHand : h::RightHand;
  const float side = left ? -1.0f : 1.0f;
  Skin skin{ha};
  m.ellipsoid(b.at(ha) + b.v(side * 0.075f, -0.005f, 0), Vec3{b.r(0.08f), b.r(0.026f), b.r(0.047f)} + Vec3{extra, extra, extra}, skin, 10);
  m.ellipsoid(b.at(ha) + b.v(side * 0.035f, -0.012f, 0.045f), Vec3{b.r(0.038f), b.r(0.018f), b.r(0.018f)} + Vec3{extra, extra, extra}, skin, 8,
              Quat::euler(0, side * -35.0f, 0));
}

// Hip down the leg: `reach` 1 is the knee, 2 the ankle.
void leg(BodyMesher& m, const Body& b, bool left, float extra, float reach) {
  const int ul = left ? h::LeftUpLeg : h::RightUpLeg, lg = left ? h::LeftLeg : h::RightLeg;
  const int ft = left ? h::LeftFoot : h::RightFoot;
  std::vector<TubeJoint> j;
  // `t` counts bones down the leg: up to 1 it runs along the thigh, beyond that along the shin, so
  // 1.35 is 35% of the way from knee to ankle.
  auto add = [&](float t, float r, float rz, int bone) {
    Vec3 p = t <= 1 ? b.between(ul, lg, t) : b.between(lg, ft, t - 1);
    j.push_back({p, b.r(r) + extra, b.r(rz) + extra, bone});
  };
  add(-0.1f, 0.088f, 0.092f, ul);
  add(0.45f, 0.074f, 0.078f, ul);
  add(1.0f, 0.054f, 0.058f, lg);
  add(1.35f, 0.058f, 0.062f, lg);
  // The cap at 1.8 keeps this ring clear of the ankle ring that a reach of 2 adds below it. A
  // reach of 1.6 ends the leg right here, for a boot to cover.
  if (reach > 1.35f) add(std::min(reach, 1.8f), 0.045f, 0.048f, lg);
  if (reach >= 2.0f) add(2.0f, 0.038f, 0.04f, ft);
  m.tube(j, 10, 2, 0.35f, Vec3::forward(), true, true);
}

// A boot's shaft from mid-shin to the ankle.
void bootShaft(BodyMesher& m, const Body& b, bool left, float extra) {
  const int lg = left ? h::LeftLeg : h::RightLeg, ft = left ? h::LeftFoot : h::RightFoot;
  m.tube({{b.between(lg, ft, 0.5f), b.r(0.056f) + extra, b.r(0.06f) + extra, lg},
          {b.between(lg, ft, 0.85f), b.r(0.046f) + extra, b.r(0.05f) + extra, lg},
          {b.at(ft), b.r(0.045f) + extra, b.r(0.05f) + extra, ft}},
         10, 2, 0.35f, Vec3::forward(), true, false);
}

// The toe box follows its own bone, so the front of the shoe can bend apart from the rest. It
// takes only half of `extra` in height.
void foot(BodyMesher& m, const Body& b, bool left, float extra) {
  const int ft = left ? h::LeftFoot : h::RightFoot, toe = left ? h::LeftToeBase : h::RightToeBase;
  m.box(b.at(ft) + b.v(0, -0.035f, -0.005f), b.v(0.095f, 0.085f, 0.19f) + Vec3{extra, extra, extra}, Skin{ft});
  m.box(b.at(toe) + b.v(0, -0.002f, 0.04f), b.v(0.09f, 0.058f, 0.1f) + Vec3{extra, extra * 0.5f, extra}, Skin{toe});
}

// The tint stays set on the mesher until it is changed, so each coloured feature is followed by a
// return to white. Without that, the hands and forearms added later to the same skin mesher would
// take the mouth's colour.
void head(BodyMesher& m, const Body& b, const Color& dark) {
  const Vec3 c = b.at(h::Head);
  Skin skin{h::Head};
  m.tube({{b.at(h::Neck) + b.v(0, -0.03f, 0), b.r(0.058f), b.r(0.056f), h::Neck},
          {c + b.v(0, 0.03f, -0.01f), b.r(0.05f), b.r(0.05f), h::Head}},
         10, 2, 0.4f, Vec3::forward(), false, false);
  m.ellipsoid(c + b.v(0, 0.088f, 0), b.v(0.082f, 0.112f, 0.098f), skin, 16);
  m.ellipsoid(c + b.v(0, 0.035f, 0.03f), b.v(0.066f, 0.062f, 0.075f), skin, 12);
  m.box(c + b.v(0, 0.078f, 0.1f), b.v(0.024f, 0.042f, 0.034f), skin, Quat::euler(-12, 0, 0));
  for (float side : {-1.0f, 1.0f}) {
    m.ellipsoid(c + b.v(side * 0.083f, 0.08f, -0.005f), b.v(0.014f, 0.03f, 0.02f), skin, 8);
    m.setTint(dark);
    m.ellipsoid(c + b.v(side * 0.032f, 0.102f, 0.086f), b.v(0.012f, 0.011f, 0.008f), skin, 8);
    m.box(c + b.v(side * 0.033f, 0.125f, 0.092f), b.v(0.032f, 0.007f, 0.01f), skin, Quat::euler(0, 0, side * -8.0f));
    m.setTint(Color::white());
  }
  m.setTint({0.75f, 0.45f, 0.42f});
  m.box(c + b.v(0, 0.037f, 0.101f), b.v(0.036f, 0.008f, 0.01f), skin);
  m.setTint(Color::white());
}

}  // namespace

std::vector<OutfitPart> outfitMeshes(const CharacterDescription& look) {
  Body b{look.height, look.height / h::kReferenceHeight, look.build};
  std::vector<OutfitPart> out;
  // A mesher that received no shapes yields no part, so callers can't count on a fixed list.
  auto part = [&](const char* name, BodyMesher& m) {
    if (!m.empty()) out.push_back({name, m.finish()});
  };
  const Vec3 headC = b.at(h::Head);
  if (look.outfit == "rider") {
    BodyMesher skin, helmet, visor, jacket, stripe, gloves, trousers, boots;
    skin.tube({{b.at(h::Neck) + b.v(0, -0.03f, 0), b.r(0.058f), b.r(0.056f), h::Neck},
               {headC + b.v(0, 0.04f, -0.01f), b.r(0.052f), b.r(0.052f), h::Head}},
              10, 2, 0.4f, Vec3::forward(), false, true);
    helmet.ellipsoid(headC + b.v(0, 0.09f, 0.005f), b.v(0.135f, 0.145f, 0.155f), Skin{h::Head}, 18);
    helmet.ellipsoid(headC + b.v(0, 0.015f, 0.075f), b.v(0.108f, 0.062f, 0.088f), Skin{h::Head}, 12);
    // The visor shows only in front: it reaches 0.05 + 0.122 = 0.172 forward against the shell's
    // 0.16, yet is narrower, 0.13 against 0.135.
    visor.ellipsoid(headC + b.v(0, 0.1f, 0.05f), b.v(0.13f, 0.062f, 0.122f), Skin{h::Head}, 14);
    torso(jacket, b, 0.012f, 0.16f);
    // A raised collar where the jacket meets the helmet.
    jacket.tube({{b.at(h::Spine2) + b.v(0, 0.13f, 0), b.r(0.085f), b.r(0.08f), h::Spine2},
                 {b.at(h::Neck) + b.v(0, 0.02f, 0), b.r(0.07f), b.r(0.068f), h::Neck}},
                12, 1, 0.3f, Vec3::forward(), false, false);
    for (bool left : {true, false}) {
      arm(jacket, b, left, 0.012f, 0.85f);
      const int up = left ? h::LeftArm : h::RightArm, fo = left ? h::LeftForeArm : h::RightForeArm;
      stripe.tube({{b.between(up, fo, 0.2f), b.r(0.062f), b.r(0.06f), up}, {b.between(up, fo, 0.32f), b.r(0.06f), b.r(0.058f), up}},
                  10, 1, 0.3f, Vec3::forward(), false, false);
      hand(gloves, b, left, 0.006f);
      const int ha = left ? h::LeftHand : h::RightHand;
      // The cuff starts at 0.72 of the forearm and the sleeve ends at 0.85, so the two overlap and
      // no bare wrist shows.
      gloves.tube({{b.between(fo, ha, 0.72f), b.r(0.046f), b.r(0.042f), fo}, {b.at(ha), b.r(0.04f), b.r(0.034f), ha}}, 10, 1,
                  0.3f, Vec3::forward(), true, false);
      // The trousers stop at 1.6 and the boot shaft starts at 1.5. The boots' larger clearance,
      // 0.02 against 0.012, keeps the shaft outside the trouser leg where they overlap.
      leg(trousers, b, left, 0.012f, 1.6f);
      bootShaft(boots, b, left, 0.02f);
      foot(boots, b, left, 0.02f);
    }
    // A stripe across the chest, the rider's colour.
    stripe.tube({{b.at(h::Spine2) + b.v(0, 0.02f, 0), b.r(0.18f) + 0.016f, b.r(0.13f) + 0.016f, h::Spine2},
                 {b.at(h::Spine2) + b.v(0, 0.06f, 0), b.r(0.178f) + 0.016f, b.r(0.125f) + 0.016f, h::Spine2}},
                16, 1, 0.3f, Vec3::forward(), false, false);
    // This band joins the two separate legs at the hips. Its clearance of 0.014 is above the
    // jacket's 0.012, so the trousers cover the jacket's hem.
    trousers.tube({{b.at(h::Hips) + b.v(0, -0.09f, 0), b.r(0.152f) + 0.014f, b.r(0.108f) + 0.014f, h::Hips},
                   {b.at(h::Hips) + b.v(0, 0.02f, 0), b.r(0.166f) + 0.014f, b.r(0.117f) + 0.014f, h::Hips}},
                  14, 1, 0.3f, Vec3::forward(), true, false);
    part("skin", skin);
    part("helmet", helmet);
    part("visor", visor);
    part("jacket", jacket);
    part("stripe", stripe);
    part("gloves", gloves);
    part("trousers", trousers);
    part("boots", boots);
  } else {
    BodyMesher skin, hair, shirt, trousers, shoes;
    head(skin, b, {0.12f, 0.1f, 0.1f});
    // The hair stands just proud of the skull, up to 0.204 against 0.2 and back to 0.118 against
    // 0.098, while its front stops at 0.094 against 0.098 and leaves the face bare.
    hair.ellipsoid(headC + b.v(0, 0.118f, -0.012f), b.v(0.092f, 0.086f, 0.106f), Skin{h::Head}, 16);
    hair.ellipsoid(headC + b.v(0, 0.075f, -0.038f), b.v(0.088f, 0.08f, 0.078f), Skin{h::Head}, 14);
    torso(shirt, b, 0.006f, 0.155f);
    for (bool left : {true, false}) {
      arm(shirt, b, left, 0.008f, 0);
      forearm(skin, b, left, 0.4f);
      hand(skin, b, left, 0);
      leg(trousers, b, left, 0.008f, 1.92f);
      shoes.tube({{b.between(left ? h::LeftLeg : h::RightLeg, left ? h::LeftFoot : h::RightFoot, 0.86f), b.r(0.047f), b.r(0.05f),
                   left ? h::LeftLeg : h::RightLeg},
                  {b.at(left ? h::LeftFoot : h::RightFoot), b.r(0.045f), b.r(0.05f), left ? h::LeftFoot : h::RightFoot}},
                 10, 1, 0.3f, Vec3::forward(), false, false);
      foot(shoes, b, left, 0.008f);
    }
    trousers.tube({{b.at(h::Hips) + b.v(0, -0.09f, 0), b.r(0.152f) + 0.01f, b.r(0.108f) + 0.01f, h::Hips},
                   {b.at(h::Hips) + b.v(0, 0.03f, 0), b.r(0.166f) + 0.01f, b.r(0.117f) + 0.01f, h::Hips}},
                  14, 1, 0.3f, Vec3::forward(), true, false);
    part("skin", skin);
    part("hair", hair);
    part("shirt", shirt);
    part("trousers", trousers);
    part("shoes", shoes);
  }
  return out;
}

}  // namespace content
