#pragma once
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace TarvoScripts {

class MotoController;

// Writes one CSV row per physics step of the bike's state, for plots and determinism checks.
// Put it on the bike's root after MotoController, so that each row shows the state the step
// has just computed. Angles are degrees read back from the rotation (0..360), booleans 0 or 1,
// wheel heights the gap in metres between the tyre and the ground below the wheel centre
// (an empty field when there is no ground below the wheel). Floats are printed with 9 significant digits, so that a replay of
// the same input gives the same file byte for byte.
class MotoTelemetry : public platform::Component {
 public:
  static constexpr const char* kHeader =
      "t,x,y,z,pitch,yaw,roll,currentSpeed,computedGear,currentGear,gearRatio,isAirborne,stuntMode,"
      "wheeliePower,frontWheelHeight,rearWheelHeight,customSteerAxis,customLeanAxis,customAccelerationAxis,"
      "rawCustomAccelerationAxis,onBike,dislodged";

  // The CSV file to write; created (or truncated) at first enable.
  std::string path;
  // The bike; found on the same object at first enable when unset.
  platform::Ref<MotoController> motoController;
  // Fills the rider's two flags for the last columns; unset, the rider reads as on the bike.
  std::function<void(bool& onBike, bool& dislodged)> riderState;

  MotoTelemetry() = default;
  explicit MotoTelemetry(std::string file) : path(std::move(file)) {}
  // A copy writes to the same path but opens its own file.
  MotoTelemetry(const MotoTelemetry& o)
      : platform::Component(o), path(o.path), motoController(o.motoController), riderState(o.riderState) {}

  void onStart() override;
  void onFixedUpdate() override;
  void onDestroy() override;

  bool isWriting() const { return file_ != nullptr; }
  // False once a row could not be written (a full disk), with an error line.
  bool writeOk() const { return !failed_; }
  long rowsWritten() const { return rows_; }

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  float wheelGap(const platform::Ref<platform::GameObject>& wheel) const;

  std::unique_ptr<std::FILE, Closer> file_;
  long rows_ = 0;
  bool failed_ = false;  // a write failed; logged once
};

}  // namespace TarvoScripts
