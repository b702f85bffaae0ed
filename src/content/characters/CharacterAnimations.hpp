#pragma once
// The animator controllers of the game's characters, built from the clip files of
// assets/characters/clips and the generated gait clips. Clips are loaded once per process and
// shared; a refused clip file gives no controller (null), and the character is not built.
//
// Rider (float "Speed" m/s along the bike, bool "isAirborne"): states "OnBike" (clip
// "MotoIdle"), "Riding" ("MotoIdleToStart", held at its end), "Reverse" ("MotoReverse"),
// "Air" ("MotoAir") and "OffBike" ("MotoOffBike"); "OnBike" and "OffBike" are played by name.
//
// On foot (floats "Speed" 0..2, "H", "V"; bools "Jump", "Grounded", "Aim", "Fly"): state
// "Locomotion" blends "Idle" (0), "Walk" (0.35), "Run" (1) and "Sprint" (2) by "Speed";
// "Jump", "Fall", "Land", "Aim" and "Fly" follow their parameters.
#include "platform/animation/AnimatorController.hpp"

namespace content {

platform::ControllerPtr riderController();
platform::ControllerPtr onFootController(float height);

// Speeds (m/s) at which the rider's clips change.
inline constexpr float kRiderStartSpeed = 0.5f;
inline constexpr float kRiderStopSpeed = 0.25f;
inline constexpr float kRiderReverseSpeed = -0.2f;

}  // namespace content
