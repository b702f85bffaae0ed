/*
 * Seats a humanoid on a bike and builds the constraints that hold it there. Files and bike parts
 * are checked first, so a refusal adds nothing to the scene. The character is then placed by its
 * hips and put into the riding pose, and only after that are the targets for hips, chest, head,
 * feet and hands created, since they are measured from the posed bones and from the bike's pegs
 * and grips. Targets sit under the rider, itself a child of the bike, so they travel with it.
 */
#include "content/characters/RiderPrefab.hpp"

#include "content/characters/CharacterAnimations.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/MultiAimConstraint.hpp"
#include "platform/animation/MultiParentConstraint.hpp"
#include "platform/animation/Rig.hpp"
#include "platform/animation/TwoBoneIKConstraint.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace content {

using platform::GameObject;
using platform::Quat;
using platform::Transform;
using platform::Vec3;
namespace h = humanoid;

// Writes the pose straight to the bones without an animator. Tracks whose path isn't found are
// skipped, and a rotation or position without keys keeps its present value, so the result also
// depends on the pose the character had before.
void applyClipPose(const CharacterParts& c, const platform::AnimationClip& clip, float t) {
  const float ct = clip.wrapTime(t);
  for (const platform::AnimationTrack& tr : clip.tracks) {
    Transform* bone = c.root->transform().find(tr.path);
    if (!bone) continue;
    if (!tr.rotation.empty()) bone->setLocalRotation(platform::AnimationClip::sample(tr.rotation, ct));
    if (!tr.position.empty()) bone->setLocalPosition(platform::AnimationClip::sample(tr.position, ct));
  }
}

namespace {

// The two children of `parent` called `name`, left (negative x in the bike's frame) first.
std::pair<GameObject*, GameObject*> pair(GameObject* parent, const char* name, const Transform& bike) {
  // Either side stays null when no child lies there, and a point at exactly x = 0 counts as right.
  // With several on one side, the last child wins.
  std::pair<GameObject*, GameObject*> out{nullptr, nullptr};
  if (!parent) return out;
  for (int i = 0; i < parent->transform().childCount(); ++i) {
    GameObject& g = parent->transform().child(i)->gameObject();
    if (g.name != name) continue;
    (bike.inverseTransformPoint(g.transform().position()).x < 0 ? out.first : out.second) = &g;
  }
  return out;
}

GameObject* childNamed(GameObject* parent, const char* name) {
  if (!parent) return nullptr;
  Transform* t = parent->transform().find(name);
  return t ? &t->gameObject() : nullptr;
}

class RigMaker {
 public:
  RigMaker(platform::Scene& scene, GameObject& rig) : scene_(scene), rig_(rig) {}

  // A constraint object under the rig with a child "Target" at `world` (position, rotation).
  GameObject& ik(const char* name, const Vec3& world, const Quat& rotation, GameObject** target) {
    GameObject& g = scene_.createObject(name, &rig_);
    GameObject& t = scene_.createObject("Target", &g);
    // The pose is set in world space after parenting, so callers can pass bone and bike positions
    // without converting them to the rig's frame.
    t.transform().setPositionAndRotation(world, rotation);
    *target = &t;
    return g;
  }
  GameObject& hint(GameObject& ik, const Vec3& world) {
    GameObject& t = scene_.createObject("Hint", &ik);
    t.transform().setPosition(world);
    return t;
  }

 private:
  platform::Scene& scene_;
  GameObject& rig_;
};

}  // namespace

std::optional<RiderParts> spawnRider(platform::Scene& scene, BikeParts& bike, const std::string& file) {
  if (!bike.root) return std::nullopt;
  auto look = loadCharacterDescription(characterAssetPath(file));
  if (!look) return std::nullopt;
  auto controller = riderController();
  if (!controller) return std::nullopt;

  Transform& bt = bike.root->transform();
  GameObject* seat = childNamed(bike.bodywork, "Seat");
  auto [leftGrip, rightGrip] = pair(bike.handlebar, "Grip", bt);
  auto [leftPeg, rightPeg] = pair(bike.bodywork, "FootPeg", bt);
  // All five parts are required, because each later becomes an anchor that is used without another
  // null check.
  if (!seat || !leftGrip || !rightGrip || !leftPeg || !rightPeg) {
    platform::log::warn("Rider: the bike has no seat, grips or foot pegs to sit on; no rider");
    return std::nullopt;
  }

  RiderParts r;
  r.character = buildCharacter(scene, *look, bike.root);
  r.root = r.character.root;
  const auto& bones = r.character.bones;
  // Hips a hand's breadth above the seat's top, a little behind its middle.
  const Vec3 seatTop = bt.inverseTransformPoint(seat->transform().position()) + Vec3{0, 0.06f, 0};
  // The offsets are in the bike's frame: a seat origin at y 0.5 puts the hips at 0.5 + 0.06 +
  // 0.085 = 0.645.
  const Vec3 hips = seatTop + Vec3{0, 0.085f, -0.03f};
  // Taking away the rest position of the hips places the root so that the hips bone, not the
  // character's feet, lands on the chosen point.
  r.root->transform().setLocalPosition(hips - h::restPosition(h::Hips, look->height));
  r.root->transform().setLocalRotation(Quat::identity());
  // Kept for buildRagdollTemplate's `hipsHeight`, so that the ragdoll's hips start where the
  // rider's were.
  r.hipsAboveChassis = hips.y;
  r.animator = &r.root->addComponent<platform::Animator>();
  r.animator->controller = controller;

  // Targets are placed from the riding pose.
  for (const platform::ClipPtr& c : controller->clips())
    if (c->name == "MotoIdleToStart") applyClipPose(r.character, *c, c->length);
  auto pos = [&](int b) { return bones[static_cast<size_t>(b)]->transform().position(); };
  auto rot = [&](int b) { return bones[static_cast<size_t>(b)]->transform().rotation(); };
  auto bikePoint = [&](const Vec3& local) { return bt.transformPoint(local); };
  const Quat bikeRot = bt.rotation();

  r.rigObject = &scene.createObject("Rig 1", r.root);
  r.rig = &r.rigObject->addComponent<platform::Rig>();
  RigMaker m(scene, *r.rigObject);
  // Every ik() call overwrites this pointer, so a constraint has to take its target before the
  // next call.
  GameObject* target = nullptr;

  // The target starts exactly on the hips, so the constraint holds the riding pose until something
  // moves the target.
  r.hipIK = &m.ik("HipIK", pos(h::Hips), rot(h::Hips), &target);
  auto& hipC = r.hipIK->addComponent<platform::MultiParentConstraint>();
  hipC.constrainedObject = bones[h::Hips];
  hipC.sources = {{target, 1.0f}};

  r.chestIK = &m.ik("ChestIK", pos(h::Spine2), rot(h::Spine2), &target);
  auto& chestC = r.chestIK->addComponent<platform::TwoBoneIKConstraint>();
  chestC.root = bones[h::Spine];
  chestC.mid = bones[h::Spine1];
  chestC.tip = bones[h::Spine2];
  chestC.target = target;
  // The hint lies behind and a little above the middle of the spine, which makes the back round
  // outward rather than cave in.
  chestC.hint = &m.hint(*r.chestIK, pos(h::Spine1) + bikeRot * Vec3{0, 0.15f, -0.5f});

  // The aim point is 4 m ahead of the head and 0.3 m below it, so the rider looks slightly down
  // the road.
  r.headIK = &m.ik("HeadIK", pos(h::Head) + bikeRot * Vec3{0, -0.3f, 4.0f}, bikeRot, &target);
  auto& headC = r.headIK->addComponent<platform::MultiAimConstraint>();
  headC.constrainedObject = bones[h::Head];
  headC.sources = {{target, 1.0f}};
  headC.maxAngle = 70;

  auto leg = [&](const char* name, bool left, const Vec3& ankle, const Quat& footRot) {
    GameObject& g = m.ik(name, ankle, footRot, &target);
    auto& c = g.addComponent<platform::TwoBoneIKConstraint>();
    c.root = bones[left ? h::LeftUpLeg : h::RightUpLeg];
    c.mid = bones[left ? h::LeftLeg : h::RightLeg];
    c.tip = bones[left ? h::LeftFoot : h::RightFoot];
    c.target = target;
    const Vec3 hipJoint = pos(left ? h::LeftUpLeg : h::RightUpLeg);
    // Starting from the middle of hip and ankle, the hint goes 0.6 m forward and 0.25 m outward,
    // so the knee bends ahead and clear of the bike. Multiplying by the bike's rotation keeps this
    // right whichever way it faces.
    c.hint = &m.hint(g, (hipJoint + ankle) * 0.5f + bikeRot * Vec3{left ? -0.25f : 0.25f, 0.25f, 0.6f});
    return &g;
  };
  // The ball of the foot on the peg: the ankle sits above and behind it.
  auto onPeg = [&](GameObject* peg) { return peg->transform().position() + bikeRot * Vec3{0, 0.075f, -0.085f}; };
  const Quat footFlat = bikeRot * Quat::euler(8, 0, 0);
  r.leftFootIK = leg("LeftFootIK", true, onPeg(leftPeg), footFlat);
  const Vec3 pegLocal = bt.inverseTransformPoint(leftPeg->transform().position());
  // The ground under the wheels: the rear axle less the tyre's radius.
  float groundY = -0.31f;
  if (bike.rearWheel)
    if (auto* tyre = bike.rearWheel->getComponent<platform::SphereCollider>())
      groundY = bt.inverseTransformPoint(bike.rearWheel->transform().position()).y - tyre->radius();
  // Standing, the left foot is down on its toes beside the bike, within the leg's reach.
  r.leftFootIdleIK = leg("LeftFootIdleIK", true, bikePoint({pegLocal.x - 0.11f, groundY + 0.15f, pegLocal.z + 0.12f}),
                         bikeRot * Quat::euler(38, -12, 0));
  r.rightFootIK = leg("RightFootIK", false, onPeg(rightPeg), footFlat);

  auto arm = [&](const char* name, bool left, GameObject* grip) {
    const Vec3 shoulder = pos(left ? h::LeftArm : h::RightArm);
    const Vec3 g = grip->transform().position();
    // The palm closes round the grip: the wrist stops a hand's length short of it.
    const Vec3 wrist = g + (shoulder - g).normalized() * 0.075f;
    GameObject& o = m.ik(name, wrist, rot(left ? h::LeftHand : h::RightHand), &target);
    auto& c = o.addComponent<platform::TwoBoneIKConstraint>();
    c.root = bones[left ? h::LeftArm : h::RightArm];
    c.mid = bones[left ? h::LeftForeArm : h::RightForeArm];
    c.tip = bones[left ? h::LeftHand : h::RightHand];
    c.target = target;
    // The hand keeps the clip's turn: the throttle's roll is the target's to give.
    c.targetRotationWeight = 0;
    // Elbows are led outward, down and back, the opposite of the knees' forward hint.
    c.hint = &m.hint(o, (shoulder + wrist) * 0.5f + bikeRot * Vec3{left ? -0.45f : 0.45f, -0.3f, -0.25f});
    return &o;
  };
  r.leftHandIK = arm("LeftHandIK", true, leftGrip);
  r.rightHandIK = arm("RightHandIK", false, rightGrip);

  // Standing still, the left foot is down (the clip on layer 0 at start is "MotoIdle").
  r.leftFootIK->getComponent<platform::TwoBoneIKConstraint>()->setWeight(0);
  // RiderPoseFeed steps the peg weight on from its present value, so the pair must start opposed;
  // otherwise the first frames would show the foot sliding off the peg.
  r.leftFootIdleIK->getComponent<platform::TwoBoneIKConstraint>()->setWeight(1);
  return r;
}

}  // namespace content
