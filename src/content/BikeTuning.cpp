/*
 * Turns a bike's JSON file into a filled BikeTuning, or into logged faults and no bike at all.
 * bikeTuningPath resolves the file name, loadBikeTuning puts an exception guard around the work,
 * and readBikeTuning does it: one TuningReader is asked for each field by its dotted name together
 * with the range it may have. The reader carries the faults along from field to field, so the
 * verdict is given once, after the last read. Callers therefore get either a complete tuning or
 * nullopt, never a partly filled one.
 */
#include "content/BikeTuning.hpp"

#include <algorithm>
#include <iterator>

#include <cstdlib>
#include <limits>

#include "content/TuningReader.hpp"
#include "platform/core/Assets.hpp"
#include "platform/core/Log.hpp"

namespace content {

namespace {
// Stands for "no limit" on that side of a range: 0 to kInf takes any non-negative number, while
// -kInf to kInf leaves a position free in both directions.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kSmall = 1e-4f;  // the least a size or mass may be
}  // namespace

// The empty check has to come first, because front() on an empty string is undefined.
// "street.json" is looked up as the asset "bikes/street.json", while "/tmp/street.json" comes back
// unchanged.
std::string bikeTuningPath(const std::string& fileName) {
  if (!fileName.empty() && fileName.front() == '/') return fileName;
  return platform::assetPath("bikes/" + fileName);
}

namespace {
// Declared ahead because loadBikeTuning calls it before its definition; both unnamed namespaces in
// this file are the same one.
std::optional<BikeTuning> readBikeTuning(const std::string& path);
}  // namespace

std::optional<BikeTuning> loadBikeTuning(const std::string& path) {
  // The reader turns every fault of a file into a refusal line; this is the last guard so that
  // no file, however it is made, can take the game down with it.
  try {
    return readBikeTuning(path);
  } catch (const std::exception& e) {
    platform::log::error("Bike tuning {}: cannot be read ({})", path, e.what());
    // The count is a fixed 1 because the reader, and any faults it had gathered, were destroyed
    // when the exception left readBikeTuning. The wording matches the ordinary refusal there, so
    // keep the two lines alike.
    platform::log::error("Bike tuning {} refused: 1 fault(s); the bike is not built", path);
    return std::nullopt;
  }
}

namespace {
std::optional<BikeTuning> readBikeTuning(const std::string& path) {
  TuningReader r = TuningReader::load(path);
  BikeTuning t;
  t.file = path;
  // When loading already failed, no field is read, so the log shows the load's own faults without
  // a string of follow-up ones for fields.
  if (r.ok()) {
    t.name = r.string("name");

    t.chassis.mass = r.number("chassis.mass", kSmall, kInf);
    t.chassis.drag = r.number("chassis.drag", 0, kInf);
    t.chassis.angularDrag = r.number("chassis.angularDrag", 0, kInf);
    t.chassis.solverIterations = r.integer("chassis.solverIterations", 1, 255);
    t.chassis.boxCenter = r.vec3("chassis.boxCenter", -kInf, kInf);
    t.chassis.boxSize = r.vec3("chassis.boxSize", kSmall, kInf);
    t.chassis.riderCenter = r.vec3("chassis.riderCenter", -kInf, kInf);
    t.chassis.riderRadius = r.number("chassis.riderRadius", kSmall, kInf);
    t.chassis.riderHeight = r.number("chassis.riderHeight", kSmall, kInf);

    t.wheels.radius = r.number("wheels.radius", 0.05f, 2.0f);
    t.wheels.width = r.number("wheels.width", kSmall, 2.0f);
    t.wheels.mass = r.number("wheels.mass", kSmall, kInf);
    t.wheels.drag = r.number("wheels.drag", 0, kInf);
    t.wheels.angularDrag = r.number("wheels.angularDrag", 0, kInf);
    t.wheels.front = r.vec3("wheels.front", -kInf, kInf);
    t.wheels.rear = r.vec3("wheels.rear", -kInf, kInf);
    // Compared only while there are no faults at all so far, since a refused field leaves nothing
    // meaningful to compare. The negated form also refuses equal values and NaN: front z 0.6 with
    // rear z 0.6 fails, 0.7 with -0.7 passes.
    if (r.ok() && !(t.wheels.front.z > t.wheels.rear.z))
      r.fail("wheels.front", "must lie ahead of wheels.rear (a larger z)");

    t.swingarm.pivot = r.vec3("swingarm.pivot", -kInf, kInf);
    t.swingarm.mass = r.number("swingarm.mass", kSmall, kInf);
    t.swingarm.drag = r.number("swingarm.drag", 0, kInf);
    t.swingarm.angularDrag = r.number("swingarm.angularDrag", 0, kInf);
    if (r.ok() && !(t.swingarm.pivot.z > t.wheels.rear.z))
      r.fail("swingarm.pivot", "must lie ahead of wheels.rear (a larger z)");

    t.suspension.enable = r.boolean("suspension.enable");
    t.suspension.frontSpring = r.number("suspension.frontSpring", 0, kInf);
    t.suspension.frontDamper = r.number("suspension.frontDamper", 0, kInf);
    t.suspension.rearSpring = r.number("suspension.rearSpring", 0, kInf);
    t.suspension.rearDamper = r.number("suspension.rearDamper", 0, kInf);
    t.suspension.jointProjectionDistance = r.number("suspension.jointProjectionDistance", kSmall, kInf);
    t.suspension.jointProjectionAngle = r.number("suspension.jointProjectionAngle", kSmall, 180);

    t.engine.numOfGears = r.integer("engine.numOfGears", 1, 10);
    t.engine.torque = r.number("engine.torque", 0, kInf);
    t.engine.accelerationCurve = r.curve("engine.accelerationCurve");
    t.engine.topSpeed = r.number("engine.topSpeed", 0, kInf);
    t.engine.reversingSpeed = r.number("engine.reversingSpeed", 0, kInf);

    t.controller.steerAngle = r.curve("controller.steerAngle");
    t.controller.steerControls = r.vec2("controller.steerControls", 0, kInf);
    t.controller.leanCurve = r.curve("controller.leanCurve");
    t.controller.axisAngle = r.number("controller.axisAngle", -90, 90);
    t.controller.centerOfMassOffset = r.vec3("controller.centerOfMassOffset", -kInf, kInf);
    t.controller.groundConformity = r.boolean("controller.groundConformity");
    t.controller.wheelieFactor = r.number("controller.wheelieFactor", 0, kInf);

    t.airTime.freestyle = r.boolean("airTime.freestyle");
    t.airTime.airTimeRotationSensitivity = r.number("airTime.airTimeRotationSensitivity", 0, kInf);
    t.airTime.flipRotationSensitivity = r.number("airTime.flipRotationSensitivity", 0, kInf);
    t.airTime.heightThreshold = r.number("airTime.heightThreshold", 1.5f, kInf);
    t.airTime.groundSnapSensitivity = r.number("airTime.groundSnapSensitivity", 0, kInf);

    t.friction.fFriction = r.vec2("friction.fFriction", 0, kInf);
    t.friction.rFriction = r.vec2("friction.rFriction", 0, kInf);
    t.friction.bounciness = r.number("friction.bounciness", 0, 1);

    // The "crash" group of the file has no struct of its own: its threshold, nose and boxes go
    // straight into members of BikeTuning.
    t.impactThreshold = r.number("crash.impactThreshold", 0, kInf);
    t.noseBox = {r.vec3("crash.nose.center", -kInf, kInf), r.vec3("crash.nose.size", kSmall, kInf)};
    const size_t boxes = r.listSize("crash.boxes", 0);
    // List entries are addressed by index within the dotted name, so the second box is read from
    // "crash.boxes.1.center" and "crash.boxes.1.size". With a size of 0 the loop is skipped and
    // crashBoxes stays empty.
    for (size_t i = 0; i < boxes; ++i) {
      const std::string f = "crash.boxes." + std::to_string(i);
      t.crashBoxes.push_back({r.vec3(f + ".center", -kInf, kInf), r.vec3(f + ".size", kSmall, kInf)});
    }

    t.look.steeringHead = r.vec3("look.steeringHead", -kInf, kInf);
    t.look.handlebarWidth = r.number("look.handlebarWidth", kSmall, 3);
    t.look.seatHeight = r.number("look.seatHeight", 0, 3);
    t.look.body = r.color("look.body");
    t.look.frame = r.color("look.frame");
    t.look.seat = r.color("look.seat");
    t.look.metal = r.color("look.metal");
    t.look.rim = r.color("look.rim");
    t.look.tyre = r.color("look.tyre");
    t.look.style = r.string("look.style");
    // The comparison is by content, as style is a std::string. The message below spells the names
    // out by hand, so a style added to kBikeStyles must be added there too.
    if (std::find(std::begin(kBikeStyles), std::end(kBikeStyles), t.look.style) == std::end(kBikeStyles))
      r.fail("look.style", "is not one of naked, scooter, trail, sport, cruiser");

    // Keep this after the last read and before the final check: new fields belong above it, and
    // whatever it reports still counts towards the refusal.
    r.reportUnknownFields();
  }
  // Stands outside the block above so that a failed load and a bad field leave by the same exit.
  if (!r.ok()) {
    for (const auto& e : r.errors()) platform::log::error("{}", e);
    platform::log::error("Bike tuning {} refused: {} fault(s); the bike is not built", path, r.errors().size());
    return std::nullopt;
  }
  return t;
}
}  // namespace

}  // namespace content
