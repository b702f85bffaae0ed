/*
 * Records the bike's state as CSV: the start step opens the file and writes the header, each
 * physics step appends a row, and destruction flushes and closes the file. An open file is the
 * sign that recording is on, so an empty path or a failed open turns the later steps into no-ops.
 * Both wheel gaps come from a downward ray, and write failures share one flag.
 */
#include "sim/MotoTelemetry.hpp"

#include <algorithm>
#include <cmath>
#include <string>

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

// Casts from the wheel centre and takes off the tyre radius: a hit at 0.5 m with a 0.3 m radius
// gives 0.2. A missing wheel or no hit gives NaN, which becomes an empty field. Without a sphere
// collider the gap is measured from the centre.
float MotoTelemetry::wheelGap(const platform::Ref<platform::GameObject>& wheel) const {
  platform::GameObject* w = wheel.get();
  if (!w) return NAN;
  float radius = 0;
  if (auto* s = w->getComponent<platform::SphereCollider>()) {
    const platform::Vec3 sc = w->transform().lossyScale();
    // The collider's radius is in local units, so it is scaled by the largest world axis, whatever
    // its sign.
    radius = s->radius() * std::max({std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)});
  }
  platform::RaycastHit hit;
  if (!platform::PhysicsWorld::of(world()).raycast(w->transform().position(), platform::Vec3::down(), hit)) return NAN;
  return hit.distance - radius;
}

namespace {
// A wheel with no ground below it has no gap: its field is left empty.
std::string gapField(float gap) {
  if (!std::isfinite(gap)) return {};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", gap);
  return buf;
}
}  // namespace

void MotoTelemetry::onFixedUpdate() {
  MotoController* m = motoController.get();
  if (!file_ || !m) return;
  const platform::Transform& t = m->transform();
  const platform::Vec3 p = t.position();
  const platform::Vec3 e = t.eulerAngles();
  // These defaults stand when no callback is set.
  bool onBike = true, dislodged = false;
  if (riderState) riderState(onBike, dislodged);
  const std::string front = gapField(wheelGap(m->motoGeometry.fPhysicsWheel));
  const std::string rear = gapField(wheelGap(m->motoGeometry.rPhysicsWheel));
  // The 22 values must stay in the order of kHeader, and each format must match its argument's
  // type.
  const int n = std::fprintf(
      file_.get(), "%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%d,%d,%.9g,%d,%d,%.9g,%s,%s,%.9g,%.9g,%.9g,%.9g,%d,%d\n",
      time().fixedTime, p.x, p.y, p.z, e.x, e.y, e.z, m->currentSpeed, m->computedGear, m->engineSettings.currentGear,
      m->engineSettings.gearRatio, m->isAirborne ? 1 : 0, m->stuntMode ? 1 : 0, m->wheeliePower, front.c_str(),
      rear.c_str(), m->customSteerAxis, m->customLeanAxis, m->customAccelerationAxis, m->rawCustomAccelerationAxis,
      onBike ? 1 : 0, dislodged ? 1 : 0);
  // The flag keeps a full disk from logging an error at every step.
  if (n < 0 && !failed_) {
    failed_ = true;
    platform::log::error("Telemetry file {} could not be written (disk full?); later rows are lost", path);
  }
  ++rows_;
}

void MotoTelemetry::onDestroy() {
  if (!file_) return;
  // Buffered rows reach the disk only here; a failure now is as real as one mid-ride.
  const bool ok = std::fflush(file_.get()) == 0 && !std::ferror(file_.get());
  // release() gives up ownership first, so the smart pointer does not close the same file again.
  if (std::fclose(file_.release()) != 0 || !ok) {
    if (!failed_) platform::log::error("Telemetry file {} could not be written completely (disk full?)", path);
    failed_ = true;
  }
}

}  // namespace TarvoScripts
