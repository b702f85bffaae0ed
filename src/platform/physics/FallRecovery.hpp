#pragma once
#include <cstdint>
#include <deque>
#include <limits>

#include <vector>

#include "platform/core/MathUtil.hpp"
#include "platform/core/Quat.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {

// Put on the root of what the player rides or walks as (a vehicle, a character, a ragdoll): when
// it falls below the world (off the edge of the map, through a gap in the ground) it is put
// back, upright and at rest, on the nearest spot where it stood on the ground, facing back the
// way it came, with a log line. Every rigid body under the root stops and goes back to the
// place it had under the root at the start, so a vehicle of several bodies and joints comes
// back whole.
//
// Safe spots are remembered as it goes: each physics step in which a downward ray from the root
// meets the ground within groundReach metres while it stands within maxTiltDegrees of upright,
// at least spotSpacing metres from the last spot kept and with ground spotClearance metres
// around it. Its pose at its first physics step is the first spot.
class FallRecovery : public Component {
 public:
  // World height, metres, below which the object has fallen. NaN (the default): 10 m below the
  // lowest static collider of the scene at the first physics step, or 50 m below the object
  // when the scene has none.
  float fallHeight = std::numeric_limits<float>::quiet_NaN();
  float groundReach = 2.0f;      // metres, > 0
  float maxTiltDegrees = 35.0f;  // 0..90
  float spotSpacing = 2.0f;      // metres between kept spots, > 0
  // Metres of ground a kept spot needs on every side (ahead, behind, left, right), so that
  // nothing is put back hanging over the edge it fell from.
  float spotClearance = 3.0f;
  int maxSpots = 512;            // the oldest spot goes when a new one would exceed it
  uint32_t groundLayers = PhysicsWorld::kDefaultRaycastLayers;

  // How many times the object has been put back.
  int recoveries() const { return recoveries_; }
  size_t spotCount() const { return spots_.size(); }
  float effectiveFallHeight() const { return fallHeight_; }

  void onFixedUpdate() override;

 private:
  struct Spot {
    Vec3 position;  // of the root, as it stood
  };
  void begin();
  bool standsOnGround() const;
  bool groundBelow(const Vec3& from) const;
  void keepSpot();
  void recover();

  // The bodies under the root, each with its local pose at the first physics step: the shape
  // it is put back in, whatever a crash or the fall did to its joints.
  struct Part {
    Ref<GameObject> object;
    Vec3 localPosition;
    Quat localRotation;
  };
  std::vector<Part> parts_;
  std::deque<Spot> spots_;
  float fallHeight_ = 0;
  bool begun_ = false;
  int recoveries_ = 0;
};

}  // namespace platform
