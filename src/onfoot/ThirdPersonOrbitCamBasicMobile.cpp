/*
 * Each frame turns stick and drag input into yaw and pitch, then finds the longest camera offset
 * with a clear view and eases the position toward it. Behaviours steer it by changing the targets,
 * and the frame update moves the smoothed values after them. Rotation is applied at once; only
 * offsets and field of view are eased.
 */
#include "onfoot/ThirdPersonOrbitCamBasicMobile.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "onfoot/VirtualInputRegistry.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/EventSystem.hpp"

using platform::Vec3;

void ThirdPersonOrbitCamBasicMobile::onCreate() {
  camera_ = gameObject().getComponent<platform::Camera>();
  const Vec3 base = player ? player->transform().position() : Vec3{};
  transform().setPosition(base + pivotOffset + camOffset);
  transform().setRotation(platform::Quat::identity());
  smoothedPivotOffset = pivotOffset;
  smoothedCamOffset = camOffset;
  // Must be read before ResetFOV, which copies defaultFov into the target.
  if (platform::Camera* cam = camera_.get()) defaultFov = cam->fieldOfView;
  // Starting from the character's own yaw puts the camera behind it.
  angleHorizontal = player ? player->transform().eulerAngles().y : 0.0f;
  ResetTargetOffsets();
  ResetFOV();
  ResetMaxVerticalAngle();
  if (camOffset.y > 0)
    platform::log::warn(
        "Vertical Cam Offset (Y) will be ignored during collisions!\nIt is recommended to set all vertical offset in "
        "Pivot Offset.");
}

void ThirdPersonOrbitCamBasicMobile::SetTargetOffsets(const Vec3& newPivotOffset, const Vec3& newCamOffset) {
  targetPivotOffset = newPivotOffset;
  targetCamOffset = newCamOffset;
  // Tells the collision code that these offsets come from a behaviour, which changes how a blocked
  // view is handled in onUpdate.
  customOffsetActive = true;
}

void ThirdPersonOrbitCamBasicMobile::ResetTargetOffsets() {
  targetPivotOffset = pivotOffset;
  targetCamOffset = camOffset;
  customOffsetActive = false;
}

// Gives the index of the touch, not its finger id, or -1. Fingers held by on-screen controls are
// skipped, as are those that did not move this frame.
int ThirdPersonOrbitCamBasicMobile::FindCameraTouch() const {
  const platform::Input* input = world().service<platform::Input>();
  if (!input || input->touchCount() == 0) return -1;
  const std::vector<std::string> held = VirtualInputRegistry::GetActivePointerIds();
  for (int i = 0; i < input->touchCount(); ++i) {
    const platform::Touch t = input->getTouch(i);
    if (t.phase != platform::TouchPhase::Moved) continue;
    if (std::find(held.begin(), held.end(), std::to_string(t.fingerId)) == held.end()) return i;
  }
  return -1;
}

bool ThirdPersonOrbitCamBasicMobile::mouseDrag(platform::Vec2& delta) const {
  const platform::Input* input = world().service<platform::Input>();
  if (!input || !input->getMouseButton(0)) return false;
  // A press that landed on a control belongs to it.
  if (const auto* events = world().service<platform::EventSystem>(); events && events->pressedObject(-1)) return false;
  delta = {};
  bool moved = false;
  // Several moves can arrive within one frame, so their deltas are added up.
  for (const platform::PointerAction& a : input->pointerActions())
    if (a.pointerId == -1 && a.kind == platform::PointerAction::Kind::Move) {
      delta = delta + a.delta;
      moved = true;
    }
  return moved;
}

void ThirdPersonOrbitCamBasicMobile::onUpdate() {
  const float t = time().deltaTime;
  // At full stick the default speed of 6 gives 6 x 60 = 360 degrees per second, or 6 degrees in a
  // frame of 1/60 s.
  angleHorizontal += t * horizontalAimingSpeed * std::clamp(VirtualInputRegistry::GetAxis(XAxis), -1.0f, 1.0f) * 60.0f;
  angleVertical += t * verticalAimingSpeed * std::clamp(VirtualInputRegistry::GetAxis(YAxis), -1.0f, 1.0f) * 60.0f;
  if (camTouchscreen) {
    // Screen y runs downwards here: a finger moving up looks up.
    platform::Vec2 drag;
    bool dragged = false;
    if (const int i = FindCameraTouch(); i >= 0) {
      drag = world().service<platform::Input>()->getTouch(i).deltaPosition;
      dragged = true;
    } else {
      dragged = mouseDrag(drag);
    }
    if (dragged) {
      // A drag is already a distance per frame, so it is not scaled by time: 10 pixels at speed 6
      // turn the view 6 degrees.
      angleHorizontal += horizontalAimingSpeed * drag.x / 10.0f;
      angleVertical += verticalAimingSpeed * -drag.y / 10.0f;
    }
  }
  angleVertical = std::clamp(angleVertical, minVerticalAngle, targetMaxVerticalAngle);

  const platform::Quat yawRotation = platform::Quat::euler(0, angleHorizontal, 0);
  // angleVertical grows upwards while a positive pitch rotation tilts the view down, hence the
  // minus.
  const platform::Quat aimRotation = platform::Quat::euler(-angleVertical, angleHorizontal, 0);
  transform().setRotation(aimRotation);
  // Closes a share t of the gap each frame: going from 60 to 80 degrees, a 0.02 s frame adds 0.4.
  if (platform::Camera* cam = camera_.get())
    cam->fieldOfView += (targetFov - cam->fieldOfView) * std::clamp(t, 0.0f, 1.0f);

  const Vec3 playerPos = player ? player->transform().position() : Vec3{};
  const Vec3 base = playerPos + yawRotation * targetPivotOffset;
  Vec3 offset = targetCamOffset;
  // Tries the full offset first, then shorter ones along the same line: 3.0 m, 2.8 m, 2.6 m and so
  // on. If none is clear, the remainder falls below one step and becomes zero, which puts the
  // camera at the pivot.
  while (offset.length() >= kCollisionStep) {
    if (SightClearBothWays(base + aimRotation * offset)) break;
    offset -= offset.normalized() * kCollisionStep;
  }
  if (offset.length() < kCollisionStep) offset = {};
  clearOffset_ = offset;
  // When a behaviour's own offset had to be shortened, the camera heads for the default pivot with
  // no offset, instead of a shortened version of the custom framing.
  const bool customCollision = customOffsetActive && offset.sqrLength() < targetCamOffset.sqrLength();

  // With smooth at 10, a 0.02 s frame covers 0.2 of the gap. The clamp stops a long frame from
  // overshooting the target.
  const float k = std::clamp(smooth * t, 0.0f, 1.0f);
  smoothedPivotOffset = Vec3::lerp(smoothedPivotOffset, customCollision ? pivotOffset : targetPivotOffset, k);
  smoothedCamOffset = Vec3::lerp(smoothedCamOffset, customCollision ? Vec3{} : offset, k);
  transform().setPosition(playerPos + yawRotation * smoothedPivotOffset + aimRotation * smoothedCamOffset);
}

// Child objects count as well, so the character's own limbs or gear do not push the camera in.
bool ThirdPersonOrbitCamBasicMobile::isPlayer(const platform::GameObject* g) const {
  const platform::GameObject* p = player.get();
  return g && p && (g == p || g->transform().isChildOf(p->transform()));
}

// A hit on the backward cast spares the forward one.
bool ThirdPersonOrbitCamBasicMobile::SightClearBothWays(const Vec3& p) const {
  return BackwardSightClear(p) && ForwardSightClear(p);
}

// Casts a sphere from the default pivot to the candidate point, whatever pivot a behaviour has
// set. Hits on the player, a trigger or the camera's own object leave the view clear, and so does
// having no physics world.
bool ThirdPersonOrbitCamBasicMobile::ForwardSightClear(const Vec3& p) const {
  const platform::PhysicsWorld* physics = world().service<platform::PhysicsWorld>();
  if (!physics) return true;
  const Vec3 origin = (player ? player->transform().position() : Vec3{}) + pivotOffset;
  const Vec3 d = p - origin;
  platform::RaycastHit hit;
  if (!physics->sphereCast(origin, kCollisionStep, d, hit, d.length())) return true;
  if (isPlayer(hit.gameObject)) return true;
  return hit.gameObject == &gameObject() || (hit.collider && hit.collider->isTrigger());
}

bool ThirdPersonOrbitCamBasicMobile::BackwardSightClear(const Vec3& p) const {
  const platform::PhysicsWorld* physics = world().service<platform::PhysicsWorld>();
  if (!physics) return true;
  const Vec3 origin = (player ? player->transform().position() : Vec3{}) + pivotOffset;
  const Vec3 d = origin - p;
  platform::RaycastHit hit;
  if (!physics->sphereCast(p, kCollisionStep, d, hit, d.length())) return true;
  if (isPlayer(hit.gameObject)) return true;
  return hit.collider && hit.collider->isTrigger();
}
