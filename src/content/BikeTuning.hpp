#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Curve.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/core/Vec3.hpp"
#include "sim/AirTimeSettings.hpp"
#include "sim/EngineSettings.hpp"

namespace content {

// Everything that makes one bike: its physical build, its simulation tuning and its look, as
// read from assets/bikes/*.json (units and ranges are documented in assets/bikes/base.json).
// Positions are metres in the chassis frame.
struct BikeTuning {
  std::string name;
  std::string file;

  struct Chassis {
    float mass = 0, drag = 0, angularDrag = 0;
    int solverIterations = 0;
    platform::Vec3 boxCenter, boxSize;
    platform::Vec3 riderCenter;
    float riderRadius = 0, riderHeight = 0;
  } chassis;

  struct Wheels {
    float radius = 0, width = 0, mass = 0, drag = 0, angularDrag = 0;
    platform::Vec3 front, rear;
  } wheels;

  struct Swingarm {
    platform::Vec3 pivot;
    float mass = 0, drag = 0, angularDrag = 0;
  } swingarm;

  struct Suspension {
    bool enable = false;
    float frontSpring = 0, frontDamper = 0, rearSpring = 0, rearDamper = 0;
    float jointProjectionDistance = 0, jointProjectionAngle = 0;
  } suspension;

  // numOfGears, torque, accelerationCurve, topSpeed, reversingSpeed; the gear state stays zero.
  TarvoScripts::EngineSettings engine;

  struct Controller {
    platform::Curve steerAngle;
    platform::Vec2 steerControls;
    platform::Curve leanCurve;
    float axisAngle = 0;
    platform::Vec3 centerOfMassOffset;
    bool groundConformity = false;
    float wheelieFactor = 0;
  } controller;

  TarvoScripts::AirTimeSettings airTime;

  struct Friction {
    platform::Vec2 fFriction, rFriction;
    float bounciness = 0;
  } friction;

  struct Box {
    platform::Vec3 center, size;
  };
  // Colliders that are active only while the bike lies crashed.
  std::vector<Box> crashBoxes;
  // Contact speed of the chassis above which the rider is thrown off, m/s.
  float impactThreshold = 0;
  // The headlamp: the chassis' foremost collider, above the front tyre.
  Box noseBox;

  struct Look {
    platform::Vec3 steeringHead;
    float handlebarWidth = 0, seatHeight = 0;
    platform::Color body, frame, seat, metal, rim, tyre;
    std::string style;  // one of kBikeStyles: which bodywork the look adds
  } look;
};

inline constexpr const char* kBikeStyles[] = {"naked", "scooter", "trail", "sport", "cruiser"};

// Reads a bike's tuning file merged over its base. Every fault is logged as an error naming
// the file and the field, and the bike is refused (nullopt): no bike rides on zeros.
std::optional<BikeTuning> loadBikeTuning(const std::string& path);

// A file of the bikes folder of the game's assets ($EMPINA_ASSETS/bikes when set, else the
// source tree's); an absolute path is taken as it is.
std::string bikeTuningPath(const std::string& fileName);

}  // namespace content
