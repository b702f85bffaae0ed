#pragma once
#include <string>

#include "content/BikePrefab.hpp"
#include "content/RiderSetup.hpp"
#include "controls/RidingHud.hpp"
#include "platform/core/Color.hpp"
#include "platform/scene/Scene.hpp"

class CARHORN;
class AerialView;

namespace content {

// How the ground answers the tyres in a riding scene.
struct RidingSurface {
  platform::Color dust{0.62f, 0.6f, 0.56f, 0.45f};  // the puff a landing throws up
  float trail = 0.0f;  // particles per second of dust behind a rolling tyre (dirt tracks)
};

// What buildRidingRig made; empty when the bike's tuning file was refused (the scene then
// shows why).
struct RidingRig {
  BikeParts bike;
  RidingHud hud;
  platform::GameObject* camera = nullptr;
  RiderCameras cameras;  // the chase, helmet and trackside cameras and the HUD's camera button
  CARHORN* horn = nullptr;
  platform::GameObject* hornButton = nullptr;
  AerialView* aerial = nullptr;  // the developer's view from above (F2)
};

// Gives every interface button under `root` (the riding buttons, which are held rather than
// clicked, aside) its press and release clicks through a ButtonSound.
void addButtonSounds(platform::Scene& scene, platform::GameObject& root);

// The ridden bike of a riding scene, standing at `position` facing `yaw` degrees: the bike
// from assets/bikes/<bikeFile> or, with an empty name, the one chosen in the garage with the
// rider in his skin, the stored helmet, backpack and paint; the riding HUD with a horn button (H on a keyboard), the
// scene's adverts (addRidingAdverts), the chase
// camera with the listener and the rider's other cameras behind a camera button (C), the
// engine sound, tyre, landing and scrape effects, and the telemetry the command line asks for.
RidingRig buildRidingRig(platform::Scene& scene, const platform::Vec3& position, float yaw,
                         const RidingSurface& surface = {}, const std::string& bikeFile = "");

}  // namespace content
