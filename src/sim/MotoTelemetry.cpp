#include "sim/MotoTelemetry.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"
#include "sim/MotoController.hpp"

namespace TarvoScripts {

void MotoTelemetry::onStart() {
  if (!motoController) motoController = gameObject().getComponent<MotoController>();
  if (path.empty()) return;
  file_.reset(std::fopen(path.c_str(), "wb"));
  if (!file_) {
    platform::log::error("Telemetry file {} cannot be written; no telemetry is recorded", path);
    return;
  }
  std::fprintf(file_.get(), "%s\n", kHeader);
}

float MotoTelemetry::wheelGap(const platform::Ref<platform::GameObject>& wheel) const {
  platform::GameObject* w = wheel.get();
  if (!w) return NAN;
  float radius = 0;
  if (auto* s = w->getComponent<platform::SphereCollider>()) {
    const platform::Vec3 sc = w->transform().lossyScale();
    radius = s->radius() * std::max({std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)});
  }
  platform::RaycastHit hit;
  if (!platform::PhysicsWorld::of(world()).raycast(w->transform().position(), platform::Vec3::down(), hit)) return NAN;
  return hit.distance - radius;
}

void MotoTelemetry::onFixedUpdate() {
  MotoController* m = motoController.get();
  if (!file_ || !m) return;
  const platform::Transform& t = m->transform();
  const platform::Vec3 p = t.position();
  const platform::Vec3 e = t.eulerAngles();
  bool onBike = true, dislodged = false;
  if (riderState) riderState(onBike, dislodged);
  std::fprintf(file_.get(),
               "%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%d,%d,%.9g,%d,%d,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%d,%d\n",
               time().fixedTime, p.x, p.y, p.z, e.x, e.y, e.z, m->currentSpeed, m->computedGear,
               m->engineSettings.currentGear, m->engineSettings.gearRatio, m->isAirborne ? 1 : 0, m->stuntMode ? 1 : 0,
               m->wheeliePower, wheelGap(m->motoGeometry.fPhysicsWheel), wheelGap(m->motoGeometry.rPhysicsWheel),
               m->customSteerAxis, m->customLeanAxis, m->customAccelerationAxis, m->rawCustomAccelerationAxis,
               onBike ? 1 : 0, dislodged ? 1 : 0);
  ++rows_;
}

void MotoTelemetry::onDestroy() {
  if (file_) std::fflush(file_.get());
  file_.reset();
}

}  // namespace TarvoScripts
