#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace platform {
class RigidBody;
}
class BasicBehaviourMobile;

// The on-foot character's stride: the playing clips' root motion moves the body (with no
// animated character, the animator's "Speed", 0 standing, 1 running, 2 sprinting, moves it
// along its facing at the tuned speeds), in every physics step before the behaviours act; the
// vertical velocity is the physics' own. While flying the flight
// push moves the body instead, against `flyDrag`, which keeps the flight speed finite.
class CharacterRootMotion : public platform::Component {
 public:
  float runMetresPerSecond = 3.6f;     // at "Speed" 1
  float sprintMetresPerSecond = 6.5f;  // at "Speed" 2
  // 1/s while flying, 0..15: terminal speed = push / drag. Above about 15 the physics' float
  // damping rounds to a full stop.
  float flyDrag = 14.0f;
  float groundDrag = 0.0f;             // 1/s otherwise

  float strideSpeed(float speedParam) const;

  void onStart() override;
  void onFixedUpdate() override;

 private:
  platform::Ref<BasicBehaviourMobile> manager_;
  platform::Ref<platform::RigidBody> body_;
};
