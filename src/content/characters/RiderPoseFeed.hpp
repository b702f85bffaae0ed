#pragma once
// A stand-in driver for the rider on the bike: each frame it gives the rider's animator the
// bike's forward speed ("Speed", m/s, negative rolling back) and "isAirborne", and moves the
// left foot between the ground (standing still) and its peg (riding) at 3 per second. The
// rider's own animation component takes its place when the game has one.
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace TarvoScripts {
class MotoController;
}

namespace content {

class RiderPoseFeed : public platform::Component {
 public:
  platform::Ref<platform::GameObject> leftFootIK, leftFootIdleIK;
  float footBlendRate = 3.0f;  // weight per second

  void onStart() override;
  void onUpdate() override;

 private:
  TarvoScripts::MotoController* bike_ = nullptr;
};

}  // namespace content
