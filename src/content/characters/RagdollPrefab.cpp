/*
 * Prepares two characters from one description: a jointed set of rigid bodies, left inactive, and
 * a mesh-less double that plays the falling clip as a pose to follow. The ragdoll is built limb by
 * limb down the hierarchy, each limb getting its body, then its collider, then a joint to a body
 * made earlier in the same loop. The limb table, the joint limits and the collider shapes are all
 * keyed by bone, so a limb added to the table needs an entry in the other two.
 */
#include "content/characters/RagdollPrefab.hpp"

#include "content/characters/CharacterAnimations.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/ConfigurableJoint.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace content {

using platform::ConfigurableJoint;
using platform::ConfigurableJointMotion;
using platform::GameObject;
using platform::SoftJointLimit;
using platform::Transform;
using platform::Vec3;
namespace h = humanoid;

// Parents must come before their children, because the joint loop finds a limb's holder among the
// bodies already made. The masses are fixed and don't follow the character's height or build.
const std::vector<RagdollLimb>& ragdollLimbs() {
  static const std::vector<RagdollLimb> limbs{
      {h::Hips, 11.0f},      {h::Spine1, 8.0f},       {h::Spine2, 15.0f},      {h::Head, 5.5f},
      {h::LeftArm, 2.3f},    {h::LeftForeArm, 1.4f},  {h::LeftHand, 0.5f},     {h::RightArm, 2.3f},
      {h::RightForeArm, 1.4f}, {h::RightHand, 0.5f},  {h::LeftUpLeg, 8.5f},    {h::LeftLeg, 3.6f},
      {h::LeftFoot, 1.1f},   {h::RightUpLeg, 8.5f},   {h::RightLeg, 3.6f},     {h::RightFoot, 1.1f},
  };
  return limbs;
}

namespace {

// Angular limits in degrees: X low..high about the joint's axis, Y and Z either way.
struct Limits {
  Vec3 axis, secondary;
  float lowX, highX, y, z;
};

// The right elbow's axis is the left's reversed, so both arms share the range -140 to 0 and still
// fold the same way. Bones without a case get a stiff 10 degrees in each direction.
Limits limitsOf(int bone) {
  const Vec3 x{1, 0, 0}, up{0, 1, 0}, fwd{0, 0, 1};
  switch (bone) {
    // The spine bends forward more than back and hardly twists; the neck a little more.
    case h::Spine1: return {x, up, -30, 15, 10, 10};
    case h::Spine2: return {x, up, -25, 12, 10, 10};
    case h::Head: return {x, up, -40, 30, 35, 20};
    case h::LeftArm: case h::RightArm: return {x, up, -80, 80, 75, 80};
    // Elbows fold the forearm forward only: +Y on the left, -Y on the right.
    case h::LeftForeArm: return {up, fwd, -140, 0, 4, 4};
    case h::RightForeArm: return {Vec3{0, -1, 0}, fwd, -140, 0, 4, 4};
    case h::LeftHand: case h::RightHand: return {x, up, -60, 60, 25, 25};
    // Hips swing the thigh forward far, back a little; knees fold the shin back only.
    case h::LeftUpLeg: case h::RightUpLeg: return {x, up, -20, 110, 30, 40};
    case h::LeftLeg: case h::RightLeg: return {x, up, -140, 0, 4, 4};
    case h::LeftFoot: case h::RightFoot: return {x, up, -35, 35, 10, 20};
    default: return {x, up, -10, 10, 10, 10};
  }
}

// Centres and sizes are in the bone's own frame and scale with height only, not build. Arms lie
// along x in the rest pose, so their capsules use direction 0 and are offset sideways; legs use
// direction 1 and hang below the joint. A bone without a case gets no collider.
void addCollider(GameObject& g, int bone, float s) {
  const float left = -1.0f;
  auto capsule = [&](int dir, const Vec3& c, float r, float len) {
    auto& k = g.addComponent<platform::CapsuleCollider>();
    k.setDirection(dir);
    k.setCenter(c * s);
    k.setRadius(r * s);
    k.setHeight(len * s);
  };
  auto box = [&](const Vec3& c, const Vec3& size) {
    auto& k = g.addComponent<platform::BoxCollider>();
    k.setCenter(c * s);
    k.setSize(size * s);
  };
  switch (bone) {
    case h::Hips: box({0, -0.02f, 0}, {0.3f, 0.2f, 0.2f}); break;
    case h::Spine1: box({0, 0, 0}, {0.28f, 0.2f, 0.19f}); break;
    case h::Spine2: box({0, 0.09f, 0}, {0.34f, 0.24f, 0.22f}); break;
    case h::Head: {
      auto& k = g.addComponent<platform::SphereCollider>();
      k.setCenter(Vec3{0, 0.085f, 0.01f} * s);
      k.setRadius(0.11f * s);
      break;
    }
    case h::LeftArm: capsule(0, {left * 0.14f, 0, 0}, 0.05f, 0.36f); break;
    case h::RightArm: capsule(0, {0.14f, 0, 0}, 0.05f, 0.36f); break;
    case h::LeftForeArm: capsule(0, {left * 0.125f, 0, 0}, 0.04f, 0.31f); break;
    case h::RightForeArm: capsule(0, {0.125f, 0, 0}, 0.04f, 0.31f); break;
    case h::LeftHand: box({left * 0.08f, 0, 0}, {0.16f, 0.04f, 0.09f}); break;
    case h::RightHand: box({0.08f, 0, 0}, {0.16f, 0.04f, 0.09f}); break;
    case h::LeftUpLeg: case h::RightUpLeg: capsule(1, {0, -0.215f, 0}, 0.075f, 0.45f); break;
    case h::LeftLeg: case h::RightLeg: capsule(1, {0, -0.21f, 0}, 0.055f, 0.42f); break;
    case h::LeftFoot: case h::RightFoot: box({0, -0.035f, 0.05f}, {0.09f, 0.08f, 0.24f}); break;
    default: break;
  }
}

}  // namespace

CharacterParts buildRagdollTemplate(platform::Scene& scene, const CharacterDescription& look, GameObject* parent,
                                    float hipsHeight) {
  CharacterDescription d = look;
  d.name = "RiderRagdoll";
  CharacterParts c = buildCharacter(scene, d, parent);
  // Zero is a real height here; only a negative value keeps the standing one. The move comes
  // before the bodies and joints are added, so they are set up in the lowered position.
  if (hipsHeight >= 0) {
    // The skin's bind poses stay those of the standing rest pose: only the root's offset moves.
    Transform& hips = c.bones[h::Hips]->transform();
    hips.setLocalPosition({hips.localPosition().x, hipsHeight, hips.localPosition().z});
  }
  const float s = look.height / h::kReferenceHeight;
  // Indexed by bone and null where no body exists yet, which is what the upward search below
  // tests.
  std::array<platform::RigidBody*, h::kBoneCount> bodies{};
  for (const RagdollLimb& limb : ragdollLimbs()) {
    GameObject& g = *c.bones[static_cast<size_t>(limb.bone)];
    auto& body = g.addComponent<platform::RigidBody>();
    body.setMass(limb.mass);
    body.setSolverIterations(12);
    body.setAngularDrag(0.5f);
    addCollider(g, limb.bone, s);
    bodies[static_cast<size_t>(limb.bone)] = &body;
    // The nearest bone above with a body holds this one.
    int up = h::bones()[static_cast<size_t>(limb.bone)].parent;
    while (up >= 0 && !bodies[static_cast<size_t>(up)]) up = h::bones()[static_cast<size_t>(up)].parent;
    // The hips have no body above them and so get no joint, which leaves them free to carry the
    // whole figure.
    if (up < 0) continue;
    const Limits l = limitsOf(limb.bone);
    auto& j = g.addComponent<ConfigurableJoint>();
    j.setConnectedBody(bodies[static_cast<size_t>(up)]);
    // The bone's origin is the joint it turns about, so a zero anchor puts the pivot at the elbow,
    // knee or hip itself.
    j.setAnchor({0, 0, 0});
    j.setSecondaryAxis(l.secondary);
    j.setAxis(l.axis);
    j.setXMotion(ConfigurableJointMotion::Locked);
    j.setYMotion(ConfigurableJointMotion::Locked);
    j.setZMotion(ConfigurableJointMotion::Locked);
    j.setAngularXMotion(ConfigurableJointMotion::Limited);
    j.setAngularYMotion(ConfigurableJointMotion::Limited);
    j.setAngularZMotion(ConfigurableJointMotion::Limited);
    j.setLowAngularXLimit(SoftJointLimit{l.lowX});
    j.setHighAngularXLimit(SoftJointLimit{l.highX});
    j.setAngularYLimit(SoftJointLimit{l.y});
    j.setAngularZLimit(SoftJointLimit{l.z});
    // Projection pulls a limb back once the solver lets it drift more than 0.05 m or 5 degrees
    // from its joint, so a hard impact doesn't leave limbs stretched apart.
    j.setProjectionMode(platform::JointProjectionMode::PositionAndRotation);
    j.setProjectionDistance(0.05f);
    j.setProjectionAngle(5.0f);
  }
  c.root->setActive(false);
  return c;
}

CharacterParts buildFollowedPose(platform::Scene& scene, const CharacterDescription& look, GameObject* parent) {
  CharacterDescription d = look;
  d.name = "RagdollPose";
  CharacterParts c = buildCharacter(scene, d, parent, false);
  c.root->tag = "AnimationToFollow";
  // Every bone is tagged, including those for which the ragdoll has no body.
  for (GameObject* b : c.bones) b->tag = "TrackedLimb";
  if (auto controller = onFootController(look.height)) {
    auto& a = c.root->addComponent<platform::Animator>();
    a.controller = controller;
    // The parameter is set before the state is started, so the controller isn't told the character
    // is on the ground while it plays the fall.
    a.setBool("Grounded", false);
    a.play("Fall");
  }
  return c;
}

}  // namespace content
