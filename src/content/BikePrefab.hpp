#pragma once
#include <string>

#include "content/BikeTuning.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/render/Material.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace TarvoScripts {
class MotoController;
class MotoSuspensionManager;
class MotoStatus;
}  // namespace TarvoScripts

namespace content {

// The objects of one built bike, for the scene to wire up and the tests to reach.
struct BikeParts {
  platform::GameObject* root = nullptr;             // chassis body, box collider, MotoController
  TarvoScripts::MotoController* controller = nullptr;
  TarvoScripts::MotoSuspensionManager* suspension = nullptr;
  platform::GameObject* frontWheel = nullptr;       // physics wheel: body, sphere collider, joint to the chassis
  platform::GameObject* rearWheel = nullptr;        // physics wheel: body, sphere collider, joint to the swingarm
  platform::GameObject* swingarm = nullptr;         // body with the rear suspension joint to the chassis
  platform::GameObject* handlebar = nullptr;
  platform::GameObject* fork = nullptr;             // visible fork, follows the handlebar
  platform::GameObject* frontVisualWheel = nullptr; // pivot; its first child is the rim
  platform::GameObject* rearVisualWheel = nullptr;  // child of the rear physics wheel
  platform::GameObject* rearShock = nullptr;        // visible spring, shortened with the swingarm
  platform::GameObject* bodywork = nullptr;         // the static look: frame, tank, seat, engine, exhaust
  platform::GameObject* crashColliders = nullptr;   // inactive group, active while crashed
  platform::GameObject* mirrors = nullptr;          // the rear-view mirrors' group on the handlebar
  platform::GameObject* topCaseLid = nullptr;       // hinge of the top case's lid (scooters)
  platform::GameObject* topCase = nullptr;
  platform::MaterialPtr paint;                      // the bodywork's paint, shared by its parts
  TarvoScripts::MotoStatus* status = nullptr;       // the rider's status; crashes once given a ragdoll
};

// Builds a bike from its tuning standing on the ground point `position` (the chassis origin,
// on the axle line, ends up one wheel radius above it) facing `yawDegrees` about Y. Every collider of the bike sits on
// the ignore-ray-casts layer, so that the simulation's downward rays see only the ground.
BikeParts buildBike(platform::Scene& scene, const BikeTuning& tuning, const platform::Vec3& position,
                    float yawDegrees);

// Loads assets/bikes/<fileName> and builds it; a refused tuning file builds nothing (the faults
// are logged) and returns empty parts.
BikeParts spawnBike(platform::Scene& scene, const std::string& fileName, const platform::Vec3& position,
                    float yawDegrees);

// A bike to look at, standing on `parent`'s origin facing its +Z: the look without bodies,
// joints or the simulation (garage, workshop stand).
BikeParts buildBikeModel(platform::Scene& scene, const BikeTuning& tuning, platform::GameObject* parent);

// Adds the visible parts (meshes) to a bike built by buildBike.
void addBikeLook(platform::Scene& scene, BikeParts& parts, const BikeTuning& tuning);

}  // namespace content
