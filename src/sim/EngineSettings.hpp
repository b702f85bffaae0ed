#pragma once
#include "platform/core/Curve.hpp"

namespace TarvoScripts {

// Engine and gear tuning of one bike, plus the gear state the physics step keeps in it.
struct EngineSettings {
  // Count of gears and also the width of each gear band in speed units; at least 1.
  int numOfGears = 0;
  // Drive torque about the chassis right axis on the rear wheel body per unit throttle, N·m.
  float torque = 0;
  // Drive force along the chassis forward axis, N: evaluated at gearRatio (0..1) when driving,
  // at the throttle axis (-1..0) when braking or reversing.
  platform::Curve accelerationCurve;
  // Copied into MotoController::currentTopSpeed; the simulation sets no top-speed limit.
  float topSpeed = 0;
  // Below this speed (units per second) negative throttle also pushes the bike backwards.
  float reversingSpeed = 0;
  // State: the gear in effect, 0 during a gear-shift pause.
  int currentGear = 0;
  // State: position 0..1 inside the current gear band.
  float gearRatio = 0;
};

}  // namespace TarvoScripts
