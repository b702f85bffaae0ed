#pragma once
#include <functional>
#include <string>

#include "content/BikePrefab.hpp"
#include "content/BikeTuning.hpp"
#include "content/characters/RiderPrefab.hpp"
#include "controls/RidingHud.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

class CameraToggler;

namespace TarvoScripts {
class MotoCamera;
}

namespace content {

// What addRiderCameras made, for the scene and the tests.
struct RiderCameras {
  CameraToggler* toggler = nullptr;
  platform::GameObject* chase = nullptr;
  platform::GameObject* helmet = nullptr;     // first person, at the rider's visor
  platform::GameObject* trackside = nullptr;  // a low spectator's camera by the track
  platform::GameObject* button = nullptr;     // the HUD's camera button (C on a keyboard)
};

// The message shown when the rider is back on the bike after a crash (the rider status's
// paymotos): a banner on the HUD that a tap, or 4 s, hides.
platform::GameObject& buildBackOnBikeBanner(platform::Scene& scene, platform::GameObject& canvas);

// The action of the HUD's leave-the-bike button for `bike`: the rider's own mount toggle when
// an animated rider sits on it, else the rider status's flag.
std::function<void()> leaveBikeAction(platform::GameObject& bike);

// Makes `cameraObject` a bike-sized chase camera (MotoCamera) carrying the listener.
void addChaseCamera(platform::GameObject& cameraObject);

// The bike's three cameras under a CameraToggler: the chase camera (given, with its
// MotoCamera), one at the rider's helmet and a trackside one; a camera button on the HUD cycles
// them. The chase camera also gets the switch that points it at the ragdoll in a crash.
RiderCameras addRiderCameras(platform::Scene& scene, BikeParts& bike, const RidingHud& hud,
                             platform::GameObject& chaseCamera);

// Gives the rider seated on `bike` his animation driver and procedural posture, builds the
// ragdoll thrown off in a crash (kept inactive, on a layer that never touches the bike) with
// the pose it follows, and the rider standing on his own shown while he is off the bike.
void addRiderBody(platform::Scene& scene, BikeParts& bike, const RiderParts& rider);

// The simple rider figure seated on `bikeRoot` in the skin he wears, the stored helmet and
// backpack shown by their loaders. It stays on the bike in a crash.
void seatRider(platform::Scene& scene, platform::GameObject& bikeRoot, const BikeTuning& tuning);

// The ridden bike's rider: the animated one (addRiderBody: his posture, crash and ragdoll),
// wearing the stored helmet and backpack of the catalogue on his head and upper back, which go
// with the ragdoll while a crash has him on the ground. Without the animated rider (a refused
// character file) the simple figure sits there instead.
void seatAnimatedRider(platform::Scene& scene, BikeParts& bike, const BikeTuning& tuning);

// The back-on-the-bike banner on `hud` as the status's paymotos, shown when a crash is over.
void addBackOnBikeBanner(platform::Scene& scene, BikeParts& bike, const RidingHud& hud);

// The riding scene's adverts, as on every riding scene: the advert manager (its banner at the top
// and its interstitial asked for at start, the rewarded advert the rider status asks for after
// a crash) and, with the touch controls, the control-mode panel in the HUD's left column, whose
// buttons show the interstitial and the scene's second rewarded offer.
void addRidingAdverts(platform::Scene& scene, const RidingHud& hud);

// Writes the bike's telemetry to `path`, the rider's state in the last two columns.
void attachTelemetry(platform::GameObject& bike, const std::string& path);

}  // namespace content
