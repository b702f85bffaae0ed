#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

class BasicBehaviourMobile;

// Writes one CSV row per physics step of a scene with the on-foot mode: the character's state
// while on foot ("foot"), the vehicle's body while riding ("moto"). Put it on an object that
// stays active in both modes. Floats are printed with 9 significant digits, so that a replay of
// the same input gives the same file byte for byte.
class OnFootTelemetry : public platform::Component {
 public:
  static constexpr const char* kHeader = "t,mode,x,y,z,vx,vy,vz,grounded,behaviour";

  std::string path;  // created (or truncated) at first enable
  platform::Ref<platform::GameObject> character;  // carries the behaviour manager
  platform::Ref<platform::GameObject> vehicle;    // carries the vehicle's rigid body

  OnFootTelemetry() = default;
  explicit OnFootTelemetry(std::string file) : path(std::move(file)) {}
  OnFootTelemetry(const OnFootTelemetry& o)
      : platform::Component(o), path(o.path), character(o.character), vehicle(o.vehicle) {}

  // The name of the behaviour acting for `m`: an overriding one, else the one in control.
  static std::string behaviourInControl(BasicBehaviourMobile& m);

  bool isWriting() const { return file_ != nullptr; }
  long rowsWritten() const { return rows_; }

  void onStart() override;
  void onFixedUpdate() override;
  void onDestroy() override;

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  long rows_ = 0;
};
