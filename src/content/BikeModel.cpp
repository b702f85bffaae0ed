// A bike to look at (the garage's turntable, the workshop's stand): the objects buildBike
// makes for the look, without bodies, joints or the simulation.
#include <cmath>

#include "content/BikePrefab.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/Quat.hpp"
#include "platform/scene/Transform.hpp"

namespace content {

using platform::GameObject;
using platform::Quat;
using platform::Vec3;

BikeParts buildBikeModel(platform::Scene& scene, const BikeTuning& t, GameObject* parent) {
  BikeParts parts;
  auto child = [&](GameObject& p, const char* name, const Vec3& at) -> GameObject& {
    GameObject& g = scene.createObject(name, &p);
    g.transform().setLocalPosition(at);
    return g;
  };
  GameObject& root = scene.createObject("Moto", parent);
  // Standing on the parent's ground: the axle line one wheel radius up.
  root.transform().setLocalPosition({0, t.wheels.radius - (t.wheels.front.y + t.wheels.rear.y) * 0.5f, 0});
  parts.root = &root;
  const Vec3 headToAxle = t.wheels.front - t.look.steeringHead;
  const float rake = std::atan2(headToAxle.z, -headToAxle.y) * platform::kRad2Deg;
  parts.handlebar = &child(root, "Handlebar", t.look.steeringHead);
  parts.handlebar->transform().setLocalRotation(Quat::euler(-rake, 0, 0));
  parts.fork = &child(root, "Fork", t.look.steeringHead);
  parts.fork->transform().setLocalRotation(Quat::euler(-rake, 0, 0));
  parts.frontVisualWheel = &child(root, "FrontWheelVisual", t.wheels.front);
  child(*parts.frontVisualWheel, "FrontRim", {});
  parts.swingarm = &child(root, "Swingarm", t.swingarm.pivot);
  parts.rearWheel = &child(root, "RearWheel", t.wheels.rear);
  parts.rearVisualWheel = &child(*parts.rearWheel, "RearWheelVisual", {});
  parts.rearShock = &child(root, "RearShock", t.swingarm.pivot + Vec3{0, 0.42f, -0.08f});
  parts.bodywork = &child(root, "Bodywork", {});
  addBikeLook(scene, parts, t);
  return parts;
}

}  // namespace content
