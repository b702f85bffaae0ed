/*
 * Opens the CSV at start, adds a row per physics step and closes it on destruction. The step takes
 * its position and velocity from the character if that is active in the hierarchy, otherwise from
 * the vehicle. A failed open leaves file_ null, which turns the later steps into no-ops.
 */
#include "onfoot/OnFootTelemetry.hpp"

#include "onfoot/AimBehaviourBasicMobile.hpp"
#include "onfoot/BasicBehaviourMobile.hpp"
#include "onfoot/FlyBehaviourMobile.hpp"
#include "onfoot/MoveBehaviourMobile.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/RigidBody.hpp"

namespace {
// An override is asked about by instance, the behaviour in control by its class code. A character
// without the component gives false.
template <class T>
bool is(BasicBehaviourMobile& m, bool overriding) {
  T* b = m.gameObject().getComponent<T>();
  return b && (overriding ? m.IsOverriding(b) : m.IsCurrentBehaviour(b->GetBehaviourCode()));
}
}  // namespace

std::string OnFootTelemetry::behaviourInControl(BasicBehaviourMobile& m) {
  // Under a temporary lock the override is passed over, so a jump is still reported as
  // MoveBehaviourMobile.
  if (m.IsOverriding() && !m.GetTempLockStatus()) {
    if (is<AimBehaviourBasicMobile>(m, true)) return "AimBehaviourBasicMobile";
    return "override";
  }
  if (is<FlyBehaviourMobile>(m, false)) return "FlyBehaviourMobile";
  if (is<MoveBehaviourMobile>(m, false)) return "MoveBehaviourMobile";
  return "none";
}

void OnFootTelemetry::onStart() {
  file_.reset(std::fopen(path.c_str(), "w"));
  if (!file_) {
    platform::log::error("telemetry: cannot write {}", path);
    return;
  }
  std::fprintf(file_.get(), "%s\n", kHeader);
}

void OnFootTelemetry::onFixedUpdate() {
  if (!file_) return;
  platform::GameObject* ch = character.get();
  const bool onFoot = ch && ch->activeInHierarchy();
  platform::GameObject* source = onFoot ? ch : vehicle.get();
  if (!source) return;
  const platform::RigidBody* body = source->getComponent<platform::RigidBody>();
  const platform::Vec3 p = source->transform().position();
  const platform::Vec3 v = body ? body->velocity() : platform::Vec3{};
  // Riding rows leave the grounded column empty but keep its comma, so the columns stay aligned
  // with kHeader.
  std::string grounded = "", behaviour = "riding";
  if (onFoot) {
    BasicBehaviourMobile* m = ch->getComponent<BasicBehaviourMobile>();
    grounded = m && m->IsGrounded() ? "1" : "0";
    behaviour = m ? behaviourInControl(*m) : "none";
  }
  // Nine significant digits are enough to read a 32-bit float back unchanged.
  std::fprintf(file_.get(), "%.9g,%s,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%s,%s\n", time().fixedTime, onFoot ? "foot" : "moto",
               p.x, p.y, p.z, v.x, v.y, v.z, grounded.c_str(), behaviour.c_str());
  ++rows_;
}

void OnFootTelemetry::onDestroy() {
  if (file_) std::fflush(file_.get());
  file_.reset();
}
