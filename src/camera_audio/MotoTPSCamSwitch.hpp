#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace TarvoScripts {

class MotoCamera;
class MotoStatus;

// Points the chase camera, after all frame work, at what the player should watch: the rider
// standing beside the bike, the ragdoll's hips while he is thrown off, or else the bike.
class MotoTPSCamSwitch : public platform::Component {
 public:
  // Any object of the bike; its root is what the camera follows while riding.
  platform::Ref<platform::GameObject> target;
  // The rider as a free-standing character; may be empty.
  platform::Ref<platform::GameObject> externalCharacter;
  platform::Ref<MotoCamera> motoCamera;
  platform::Ref<MotoStatus> motoStatus;

  void onStart() override;
  void onLateUpdate() override;
};

}  // namespace TarvoScripts
