#include "platform/physics/FallRecovery.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/Quat.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"

namespace platform {

namespace {
constexpr float kStaticMargin = 10.0f;  // metres below the lowest static collider
constexpr float kNoGroundDrop = 50.0f;  // metres below the start when the scene has no static collider
constexpr float kLift = 0.05f;          // metres above the kept spot, clear of the ground
}  // namespace

void FallRecovery::begin() {
  begun_ = true;
  if (std::isfinite(fallHeight)) {
    fallHeight_ = fallHeight;
  } else {
    float lowest = kInfinity;
    for (Collider* c : scene().findObjectsOfType<Collider>())
      if (!c->attachedRigidbody()) lowest = std::min(lowest, c->bounds().min().y);
    fallHeight_ = std::isfinite(lowest) ? lowest - kStaticMargin : transform().position().y - kNoGroundDrop;
  }
  spots_.push_back({transform().position()});
  for (RigidBody* b : gameObject().getComponentsInChildren<RigidBody>(true)) {
    GameObject& g = b->gameObject();
    if (&g == &gameObject()) continue;
    parts_.push_back({Ref<GameObject>(&g), g.transform().localPosition(), g.transform().localRotation()});
  }
}

bool FallRecovery::groundBelow(const Vec3& from) const {
  RaycastHit hit;
  return PhysicsWorld::of(world()).raycast(from, Vec3::down(), hit, std::max(groundReach, 0.01f), groundLayers);
}

bool FallRecovery::standsOnGround() const {
  const Transform& t = transform();
  if (t.up().y < std::cos(std::clamp(maxTiltDegrees, 0.0f, 90.0f) * kDeg2Rad)) return false;
  return groundBelow(t.position());
}

void FallRecovery::keepSpot() {
  const Vec3 p = transform().position();
  if (!spots_.empty() && (p - spots_.back().position).length() < spotSpacing) return;
  // The side rays start a little higher: ground rising gently around the spot still counts.
  const Vec3 raised = p + Vec3{0, 0.5f, 0};
  for (const Vec3& side : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}})
    if (!groundBelow(raised + side * spotClearance)) return;
  spots_.push_back({p});
  while (static_cast<int>(spots_.size()) > std::max(1, maxSpots)) spots_.pop_front();
}

void FallRecovery::recover() {
  const Vec3 fell = transform().position();
  auto flat = [](const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); };
  const Spot* best = &spots_.front();
  for (const Spot& s : spots_)
    if (flat(s.position, fell) < flat(best->position, fell)) best = &s;
  // Facing from where it fell toward the spot: back onto the ground, away from the edge.
  float yaw = transform().eulerAngles().y;
  if (flat(best->position, fell) > 0.5f) yaw = std::atan2(best->position.x - fell.x, best->position.z - fell.z) * kRad2Deg;
  const Vec3 to = best->position + Vec3{0, kLift, 0};
  transform().setPositionAndRotation(to, Quat::euler(0, yaw, 0));
  for (const Part& part : parts_)
    if (GameObject* g = part.object.get()) {
      g->transform().setLocalPosition(part.localPosition);
      g->transform().setLocalRotation(part.localRotation);
    }
  for (RigidBody* b : gameObject().getComponentsInChildren<RigidBody>(true)) {
    if (b->isKinematic()) continue;
    b->setVelocity({});
    b->setAngularVelocity({});
    b->wakeUp();
  }
  ++recoveries_;
  log::warn("{} fell below the world at ({:.1f}, {:.1f}, {:.1f}); put back on the ground at ({:.1f}, {:.1f}, {:.1f})",
            gameObject().name, fell.x, fell.y, fell.z, to.x, to.y, to.z);
}

void FallRecovery::onFixedUpdate() {
  if (!begun_) begin();
  bool fallen = !transform().position().isFinite() || transform().position().y < fallHeight_;
  // Looking through the bodies under the root only when the world has lost one: this runs every
  // step on a hierarchy of a hundred objects or more.
  if (!fallen && PhysicsWorld::of(world()).anyBodyOutOfWorld())
    for (RigidBody* b : gameObject().getComponentsInChildren<RigidBody>())
      fallen = fallen || b->isOutOfWorld();
  if (fallen)
    recover();
  else if (standsOnGround())
    keepSpot();
}

}  // namespace platform
