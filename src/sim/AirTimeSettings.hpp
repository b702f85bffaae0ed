#pragma once

namespace TarvoScripts {

// Airborne tuning of one bike.
struct AirTimeSettings {
  // Allows stunt mode in the air and selects the smoothed orientation control.
  bool freestyle = false;
  // Scale of the pitch impulse (N·m·s per unit throttle, times 3) applied while in stunt mode.
  float airTimeRotationSensitivity = 0;
  // The same scale while the front-wheelie control is held too (the rider throwing his weight
  // back or forward): throttle and wheelie together flip the bike backwards, brake and wheelie
  // forwards. Larger than airTimeRotationSensitivity, so that a held throttle alone only raises
  // the nose and a flip takes the second control.
  float flipRotationSensitivity = 0;
  // Ray length in metres, from one unit above the chassis origin to the ground, above which
  // stunt mode starts.
  float heightThreshold = 0;
  // Rate of the orientation control's approach to upright, per second (times 10 on the ground).
  float groundSnapSensitivity = 0;
};

}  // namespace TarvoScripts
